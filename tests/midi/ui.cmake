# The MIDI setup, output delay, device scan and global settings panels, and the main component's side of
# them: GUI tests that open windows (run under Xvfb) and talk to the simulated synthesizer. Linux only,
# like the other GUI test programs.
file(GLOB VANTLE_MIDI_UI_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/midi/ui/*.cpp)
if(VANTLE_MIDI_UI_TEST_SOURCES AND NOT WIN32)
    add_executable(vantle_midi_ui_tests ${VANTLE_MIDI_UI_TEST_SOURCES})
    target_link_libraries(vantle_midi_ui_tests PRIVATE vantle_test_support vantle_ui vantle_warnings ${CMAKE_DL_LIBS})
    gtest_discover_tests(vantle_midi_ui_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
        PROPERTIES LABELS gui RESOURCE_LOCK vantle_display_focus)
endif()
