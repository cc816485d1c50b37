# JUCE's modules are compiled once, into two static libraries that the plug-in, the tools and the
# tests all link:
#   vantle_juce_base  core, events, data structures, audio basics and MIDI devices (no display needed)
#   vantle_juce_gui   graphics, GUI, audio processors and utilities, on top of the base
# The model, file and MIDI code links only the base, so it builds and tests without any GUI module.

get_target_property(_juce_core_path juce::juce_core INTERFACE_JUCE_MODULE_PATH)
get_filename_component(VANTLE_JUCE_MODULES_DIR "${_juce_core_path}" ABSOLUTE)

set(VANTLE_JUCE_BASE_MODULES juce_core juce_events juce_data_structures juce_audio_basics juce_audio_devices)
set(VANTLE_JUCE_GUI_MODULES juce_graphics juce_gui_basics juce_gui_extra juce_audio_formats
    juce_audio_processors juce_audio_utils)

# Settings shared by every translation unit that sees JUCE headers; they must agree everywhere.
set(VANTLE_JUCE_CONFIG_DEFS
    JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_USE_DARK_SPLASH_SCREEN=1
    JUCE_REPORT_APP_USAGE=0
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_USE_MP3AUDIOFORMAT=0
    JUCE_USE_LAME_AUDIO_FORMAT=0
    JUCE_USE_WINDOWS_MEDIA_FORMAT=0
    JUCE_PLUGINHOST_VST=0
    JUCE_PLUGINHOST_VST3=0
    JUCE_PLUGINHOST_LV2=0
    JUCE_PLUGINHOST_LADSPA=0
    JUCE_PLUGINHOST_AU=0
    $<$<CONFIG:Debug>:DEBUG=1>
    $<$<CONFIG:Debug>:_DEBUG=1>
    $<$<NOT:$<CONFIG:Debug>>:NDEBUG=1>
    $<$<NOT:$<CONFIG:Debug>>:_NDEBUG=1>)
if(WIN32)
    # MIDI ports are the Windows multimedia (midiIn/midiOut) devices, not WinRT MIDI.
    list(APPEND VANTLE_JUCE_CONFIG_DEFS JUCE_INCLUDE_PNGLIB_CODE=0 JUCE_INCLUDE_JPEGLIB_CODE=0
        JUCE_INCLUDE_ZLIB_CODE=0 JUCE_USE_WINRT_MIDI=0)
endif()

# Modal loops: inside a plug-in a modal loop (or a component left in modal state) lets the host close the
# editor under our feet. Everything of ours, the plug-in wrappers included, is compiled without them
# (JUCE_MODAL_LOOPS_PERMITTED left undefined, which JUCE takes as 0), so no modal call compiles. JUCE's own
# libraries keep them, only because the tests and benchmarks drive the message loop with
# MessageManager::runDispatchLoopUntil, which JUCE offers only then; they link vantle_test_message_loop to
# see it. The setting only adds or removes declarations of functions (and one virtual function of
# MultiDocumentPanel, which we do not use), so both kinds of translation units agree on every layout.
add_library(vantle_test_message_loop INTERFACE)
target_compile_definitions(vantle_test_message_loop INTERFACE JUCE_MODAL_LOOPS_PERMITTED=1)

function(vantle_module_defs out_var)
    set(defs)
    foreach(m IN LISTS ARGN)
        list(APPEND defs JUCE_MODULE_AVAILABLE_${m}=1)
    endforeach()
    set(${out_var} ${defs} PARENT_SCOPE)
endfunction()

function(vantle_module_sources out_var)
    set(srcs)
    foreach(m IN LISTS ARGN)
        file(GLOB _cpps "${VANTLE_JUCE_MODULES_DIR}/${m}/${m}*.cpp")
        list(APPEND srcs ${_cpps})
    endforeach()
    set(${out_var} ${srcs} PARENT_SCOPE)
endfunction()

function(vantle_juce_library target)
    cmake_parse_arguments(ARG "" "" "MODULES;AVAILABLE" ${ARGN})
    vantle_module_sources(srcs ${ARG_MODULES})
    add_library(${target} STATIC ${srcs})
    vantle_module_defs(avail ${ARG_AVAILABLE})
    target_compile_definitions(${target} PUBLIC ${VANTLE_JUCE_CONFIG_DEFS} ${avail} PRIVATE JUCE_MODAL_LOOPS_PERMITTED=1)
    target_include_directories(${target} SYSTEM PUBLIC "${VANTLE_JUCE_MODULES_DIR}")
    target_compile_features(${target} PUBLIC cxx_std_20)
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    # JUCE's own sources are not ours to keep warning-free.
    target_compile_options(${target} PRIVATE -w)
endfunction()

vantle_juce_library(vantle_juce_base
    MODULES ${VANTLE_JUCE_BASE_MODULES}
    AVAILABLE ${VANTLE_JUCE_BASE_MODULES})

vantle_juce_library(vantle_juce_gui
    MODULES ${VANTLE_JUCE_GUI_MODULES}
    AVAILABLE ${VANTLE_JUCE_BASE_MODULES} ${VANTLE_JUCE_GUI_MODULES})

# The plug-in format headers (VST 3, LV2, ARA) that JUCE's audio-processor module and wrappers include.
target_link_libraries(vantle_juce_gui PUBLIC juce::juce_vst3_headers juce::juce_lilv_headers juce::juce_ara_headers)

find_package(Threads REQUIRED)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(VANTLE_ALSA REQUIRED IMPORTED_TARGET alsa)
    pkg_check_modules(VANTLE_FREETYPE REQUIRED IMPORTED_TARGET freetype2)
    pkg_check_modules(VANTLE_FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
    # Debian's JUCE uses the system's image codecs and zlib instead of bundled copies.
    pkg_check_modules(VANTLE_IMAGE_LIBS REQUIRED IMPORTED_TARGET libpng libjpeg)
    pkg_check_modules(VANTLE_ZLIB REQUIRED IMPORTED_TARGET zlib)
    target_link_libraries(vantle_juce_base PUBLIC PkgConfig::VANTLE_ALSA PkgConfig::VANTLE_ZLIB Threads::Threads
        ${CMAKE_DL_LIBS} rt)
    target_link_libraries(vantle_juce_gui PUBLIC vantle_juce_base PkgConfig::VANTLE_FREETYPE
        PkgConfig::VANTLE_FONTCONFIG PkgConfig::VANTLE_IMAGE_LIBS)
    # X11 and friends are loaded at run time by JUCE; only their headers are needed.
    pkg_check_modules(VANTLE_X11 REQUIRED x11 xrandr xinerama xcursor xext)
    target_include_directories(vantle_juce_gui SYSTEM PRIVATE ${VANTLE_X11_INCLUDE_DIRS})
elseif(WIN32)
    # Debian's JUCE has no bundled zlib, libpng or libjpeg: the cross build links static MinGW builds
    # of them (third_party/mingw-deps), found through the toolchain file's search paths.
    find_package(ZLIB REQUIRED)
    find_package(PNG REQUIRED)
    find_package(JPEG REQUIRED)
    target_link_libraries(vantle_juce_base PUBLIC ZLIB::ZLIB winmm ws2_32 wsock32 wininet version shlwapi
        ole32 oleaut32 uuid imm32 comdlg32 rpcrt4 Threads::Threads)
    target_link_libraries(vantle_juce_gui PUBLIC vantle_juce_base PNG::PNG JPEG::JPEG dxgi)
    # Windows plug-ins are named without MinGW's "lib" prefix ("Prophet 12 Vantle.dll").
    set(CMAKE_SHARED_MODULE_PREFIX "")
endif()
