# The picture store, the artwork and the fonts. GUI tests: run under Xvfb, on Linux only like the other
# GUI tests (the Windows cross build runs the engine and VST 2 tests under Wine).
file(GLOB VANTLE_WIDGETS_ART_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/widgets/art/*.cpp)
if(VANTLE_WIDGETS_ART_TEST_SOURCES AND NOT WIN32)
    add_executable(vantle_widgets_art_tests ${VANTLE_WIDGETS_ART_TEST_SOURCES})
    target_link_libraries(vantle_widgets_art_tests PRIVATE vantle_test_support vantle_ui vantle_warnings)
    # The artwork test runs the generator into a temporary folder and compares its output with the
    # committed pictures.
    add_dependencies(vantle_widgets_art_tests vantle_generate_pictures)
    target_compile_definitions(vantle_widgets_art_tests PRIVATE
        VANTLE_PICTURE_GENERATOR="$<TARGET_FILE:vantle_generate_pictures>"
        VANTLE_COMMITTED_PICTURES_DIR="${PROJECT_SOURCE_DIR}/resources/pictures")
    gtest_discover_tests(vantle_widgets_art_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
        PROPERTIES LABELS gui)
endif()

# The snapshot tool renders a scene at two zooms, and refuses a name that matches no scene.
if(TARGET vantle_snapshot AND NOT WIN32)
    add_test(NAME SnapshotTool.RendersASceneAtEachScale
        COMMAND vantle_snapshot --out ${CMAKE_CURRENT_BINARY_DIR}/snapshot-test --scale 1.0,1.5 knob_painter)
    add_test(NAME SnapshotTool.UnknownSceneIsAnError COMMAND vantle_snapshot --out
        ${CMAKE_CURRENT_BINARY_DIR}/snapshot-test no_such_scene)
    set_tests_properties(SnapshotTool.UnknownSceneIsAnError PROPERTIES WILL_FAIL TRUE)
    set_tests_properties(SnapshotTool.RendersASceneAtEachScale SnapshotTool.UnknownSceneIsAnError
        PROPERTIES LABELS gui)
endif()
