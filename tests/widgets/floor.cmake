# Widgets are the lowest floor of the user interface: no widget source includes the MIDI link, the files,
# the plug-in or the editor's pages. A source check, no display needed; the Windows cross build leaves it
# to the Linux run.
if(NOT WIN32)
    add_test(NAME WidgetFloor.IncludesOnlyTheModelAndOtherWidgets
        COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}/src
            -P ${PROJECT_SOURCE_DIR}/cmake/CheckWidgetIncludes.cmake)
endif()
