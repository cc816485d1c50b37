# AddressSanitizer and UndefinedBehaviorSanitizer for our code (VANTLE_SANITIZE), and libFuzzer's
# coverage instrumentation on top of them (VANTLE_FUZZ, clang only).
#
# Included after the JUCE libraries are defined, so the flags given here through add_compile_options
# reach only the targets defined later: our libraries, the plug-in, the tests and the fuzz targets.
# JUCE itself is built plainly: it is not ours to fix, and instrumenting its GUI modules would double
# the cost of a cold build. The sanitizer runtime still watches every allocation JUCE makes for us, and
# JUCE's copies (memcpy and friends) are checked by the runtime's interceptors.
if(VANTLE_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "VANTLE_FUZZ needs clang (e.g. -DCMAKE_CXX_COMPILER=clang++-14)")
    endif()
    set(VANTLE_SANITIZE ON CACHE BOOL "" FORCE)
endif()

if(VANTLE_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        # Line tables are enough for symbolised stack traces and cost little to build.
        add_compile_options(-gline-tables-only)
    else()
        add_compile_options(-g1)
    endif()
endif()

if(VANTLE_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
