# The on-screen keyboard, the key play strip and the split-point keyboards: GUI tests that open windows
# (run under Xvfb) and play the simulated synthesizer.
file(GLOB VANTLE_KEYBOARD_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/widgets/keyboard/*.cpp)
# They drive windows on an X display and so build for Linux only.
if(VANTLE_KEYBOARD_TEST_SOURCES AND NOT WIN32)
    add_executable(vantle_keyboard_tests ${VANTLE_KEYBOARD_TEST_SOURCES})
    target_link_libraries(vantle_keyboard_tests PRIVATE vantle_test_support vantle_ui vantle_warnings)
    # They move the display's keyboard focus, so they run one at a time (other GUI tests may take the same
    # lock).
    gtest_discover_tests(vantle_keyboard_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
        PROPERTIES LABELS gui RESOURCE_LOCK vantle_display_focus)
endif()
