# The editor's shell, main component and section panel, driven through real components and windows
# (run under Xvfb); the end-to-end tests play the simulated synthesizer through the processor. They
# drive windows on an X display and so build for Linux only.
file(GLOB VANTLE_EDITOR_UI_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/editor/ui/*.cpp)
if(VANTLE_EDITOR_UI_TEST_SOURCES AND TARGET Vantle AND NOT WIN32)
    add_executable(vantle_editor_tests ${VANTLE_EDITOR_UI_TEST_SOURCES})
    target_link_libraries(vantle_editor_tests PRIVATE vantle_test_support Vantle vantle_warnings ${CMAKE_DL_LIBS})
    gtest_discover_tests(vantle_editor_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
        PROPERTIES LABELS gui RESOURCE_LOCK vantle_display_focus)
endif()
