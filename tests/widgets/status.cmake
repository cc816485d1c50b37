# The status and small widgets (buttons, labels, program display, program list, top bar, category
# chooser, rename box, progress and about overlays, window tools). GUI tests: run under Xvfb.
file(GLOB VANTLE_WIDGETS_STATUS_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/widgets/status/*.cpp)
# Linux only: the Windows cross build runs the engine and host tests under Wine and builds no target of
# this file (an unbuilt target would show up there as a failing test).
if(VANTLE_WIDGETS_STATUS_TEST_SOURCES AND NOT WIN32)
    add_executable(vantle_widgets_status_tests ${VANTLE_WIDGETS_STATUS_TEST_SOURCES})
    target_link_libraries(vantle_widgets_status_tests PRIVATE vantle_test_support vantle_ui vantle_warnings ${CMAKE_DL_LIBS})
    gtest_discover_tests(vantle_widgets_status_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
        PROPERTIES LABELS gui RESOURCE_LOCK vantle_display_focus)
endif()
