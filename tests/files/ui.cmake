# The library manager window and its pages, driven through real components in a window (run under Xvfb)
# against a real processor.
file(GLOB VANTLE_LIBRARY_UI_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/files/ui/*.cpp)
if(VANTLE_LIBRARY_UI_TEST_SOURCES AND TARGET Vantle AND NOT WIN32)
    add_executable(vantle_library_tests ${VANTLE_LIBRARY_UI_TEST_SOURCES})
    target_link_libraries(vantle_library_tests PRIVATE vantle_test_support Vantle vantle_warnings ${CMAKE_DL_LIBS})
    gtest_discover_tests(vantle_library_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
        PROPERTIES LABELS gui RESOURCE_LOCK vantle_display_focus)
endif()
