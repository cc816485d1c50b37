# The parameter controls and the envelope and shape displays. GUI tests: run under Xvfb.
file(GLOB VANTLE_WIDGETS_CONTROLS_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/widgets/controls/*.cpp)
if(VANTLE_WIDGETS_CONTROLS_TEST_SOURCES AND NOT WIN32)
    add_executable(vantle_widgets_controls_tests ${VANTLE_WIDGETS_CONTROLS_TEST_SOURCES})
    target_link_libraries(vantle_widgets_controls_tests PRIVATE vantle_test_support vantle_ui vantle_warnings
        ${CMAKE_DL_LIBS})
    gtest_discover_tests(vantle_widgets_controls_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
        PROPERTIES LABELS gui RESOURCE_LOCK vantle_display_focus)
endif()
