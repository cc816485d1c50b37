# Cross build for Windows on x86-64 with Debian's MinGW-w64 toolchain (g++-mingw-w64-x86-64-posix).
#
#   cmake -G Ninja -S . -B build-win \
#       -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-w64-x86_64.cmake \
#       -DVANTLE_MINGW_DEPS=<folder with the MinGW builds of zlib, libpng, libjpeg and GoogleTest>
#
# The "posix" variant uses winpthreads for std::thread and std::mutex, which JUCE relies on. The C++
# runtime, libgcc and winpthreads are linked statically, so the plug-in DLL and the test programs
# depend on nothing but system DLLs.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VANTLE_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${VANTLE_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VANTLE_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${VANTLE_MINGW_TRIPLET}-windres)
set(CMAKE_AR ${VANTLE_MINGW_TRIPLET}-gcc-ar-posix CACHE FILEPATH "Archiver")
set(CMAKE_RANLIB ${VANTLE_MINGW_TRIPLET}-gcc-ranlib-posix CACHE FILEPATH "Archive indexer")

# Try-compile projects get the same settings.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VANTLE_MINGW_DEPS)

# Libraries and packages for the target come from the toolchain's own folder and from our MinGW
# builds of the third-party libraries; programs (juceaide) from the build machine.
# Ours come first, so that a MinGW zlib from another package never takes their place.
set(CMAKE_FIND_ROOT_PATH ${VANTLE_MINGW_DEPS} /usr/${VANTLE_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# JUCE itself (modules, CMake functions and the juceaide helper) is the build machine's Debian
# package; its CMake folder is named directly because packages are otherwise searched for the target.
if(NOT JUCE_DIR)
    file(GLOB _vantle_juce_dirs /usr/lib/*/cmake/JUCE-* /usr/lib/cmake/JUCE-*)
    if(_vantle_juce_dirs)
        list(GET _vantle_juce_dirs 0 _vantle_juce_dir)
        set(JUCE_DIR ${_vantle_juce_dir} CACHE PATH "JUCE's CMake package folder")
    endif()
endif()

# The VST 2 interface headers (Debian fst-dev) are plain declarations shared by every platform; only
# their own folder goes on the include path, never the build machine's /usr/include.
set(VANTLE_FST_INCLUDE_DIR /usr/include/pluginterfaces CACHE PATH "FST's VST 2 headers")

# Everything is linked statically except the Windows system libraries, which are import libraries.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")
# Release DLLs and programs go without their symbol tables (the plug-in shrinks by almost half).
set(CMAKE_MODULE_LINKER_FLAGS_RELEASE_INIT "-s")
set(CMAKE_SHARED_LINKER_FLAGS_RELEASE_INIT "-s")
