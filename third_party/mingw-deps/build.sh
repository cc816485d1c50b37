#!/usr/bin/env bash
# Builds the third-party libraries of the Windows cross build as static MinGW-w64 libraries:
# zlib, libpng and libjpeg(-turbo) from Debian's own source packages (JUCE's Debian package has its
# bundled copies removed) and GoogleTest from Debian's googletest package (/usr/src/googletest).
#
#   third_party/mingw-deps/build.sh PREFIX
#
# PREFIX receives include/, lib/ and GoogleTest's CMake package. The result is reused as long as this
# script, the toolchain file and the compiler are unchanged; otherwise it is built again. Needs
# g++-mingw-w64-x86-64-posix, cmake, ninja-build, dpkg-dev, googletest and a deb-src entry for the
# Debian archive (apt-get source).
set -euo pipefail

prefix=${1:?usage: build.sh PREFIX}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$here/../.." && pwd)
toolchain=$repo/cmake/toolchain-mingw-w64-x86_64.cmake
mkdir -p "$(dirname "$prefix")"
prefix=$(cd "$(dirname "$prefix")" && pwd)/$(basename "$prefix")

key=$( {
    cat "${BASH_SOURCE[0]}" "$toolchain"
    x86_64-w64-mingw32-g++-posix --version | head -n 1
    dpkg-query -W -f='${Version}\n' googletest
} | sha256sum | cut -d' ' -f1)

if [[ -f $prefix/.key && $(cat "$prefix/.key") == "$key" ]]; then
    echo "mingw-deps: reusing $prefix"
    exit 0
fi

work=$(mktemp -d "${prefix}.work.XXXXXX")
trap 'rm -rf "$work"' EXIT
stage=$work/stage
mkdir -p "$work/build"
mkdir -p "$stage/include" "$stage/lib"

# apt-get source, newest version first; a mirror may lack the sources of the newest security update,
# so older versions of the same release are tried in turn.
fetch_source() {
    local pkg=$1 version
    for version in $(apt-cache showsrc --only-source "$pkg" | awk '/^Version:/ { print $2 }' | sort -Vru); do
        if (cd "$work" && apt-get source -qq -o APT::Sandbox::User=root "$pkg=$version" >"$work/$pkg.log" 2>&1); then
            echo "$pkg $version" >>"$stage/SOURCES"
            return 0
        fi
    done
    echo "mingw-deps: could not fetch the source of $pkg (is there a deb-src entry?)" >&2
    cat "$work/$pkg.log" >&2 || true
    return 1
}

source_dir() { find "$work" -mindepth 1 -maxdepth 1 -type d -name "$1-*" | head -n 1; }

configure() { # configure SOURCE BUILD [cmake options...]
    local src=$1 build=$2
    shift 2
    cmake -G Ninja -S "$src" -B "$build" -Wno-dev \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release "$@" >"$build.log" 2>&1 ||
        { cat "$build.log" >&2; return 1; }
}

compile() { # compile BUILD TARGET...
    local build=$1
    shift
    cmake --build "$build" --target "$@" >>"$build.log" 2>&1 || { cat "$build.log" >&2; return 1; }
}

# apt-get source needs a deb-src entry for the Debian archive that the machine installs from. When
# there is none, one is added beside the existing entries: the same archives, suites and keys, for
# source packages (deb822 .sources files and one-line sources.list entries alike).
ensure_deb_src() {
    [[ -n $(apt-cache showsrc --only-source zlib 2>/dev/null) ]] && return 0
    local list=/etc/apt/sources.list.d/vantle-deb-src
    local f
    for f in /etc/apt/sources.list.d/*.sources; do
        [[ -f $f && $f != "$list.sources" ]] || continue
        awk 'BEGIN { RS = ""; ORS = "\n\n" }
             /(^|\n)Types:[^\n]*deb/ && /(^|\n)URIs:[^\n]*debian/ && !/(^|\n)Types:[^\n]*deb-src/ {
                 sub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' "$f"
    done >"$list.sources"
    [[ -s $list.sources ]] || rm -f "$list.sources"
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        if [[ -f $f ]]; then sed -n 's/^deb \(.*debian.*\)$/deb-src \1/p' "$f"; fi
    done >"$list.list"
    [[ -s $list.list ]] || rm -f "$list.list"
    apt-get update -qq || true
}

ensure_deb_src
for pkg in zlib libpng1.6 libjpeg-turbo; do
    fetch_source "$pkg"
done

# zlib: Debian's source has no win32/ folder (the DLL's resource file), so only the static library.
src=$(source_dir zlib)
configure "$src" "$work/build/zlib"
compile "$work/build/zlib" zlibstatic
cp "$src/zlib.h" "$work/build/zlib/zconf.h" "$stage/include/"
cp "$(find "$work/build/zlib" -maxdepth 1 -name 'lib*.a' | head -n 1)" "$stage/lib/libz.a"

# libpng, against that zlib.
src=$(source_dir libpng1.6)
configure "$src" "$work/build/png" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_INCLUDE_DIR="$stage/include" -DZLIB_LIBRARY="$stage/lib/libz.a"
compile "$work/build/png" png_static
cp "$src/png.h" "$src/pngconf.h" "$work/build/png/pnglibconf.h" "$stage/include/"
cp "$(find "$work/build/png" -maxdepth 1 -name 'libpng*.a' | head -n 1)" "$stage/lib/libpng.a"

# libjpeg-turbo, plain C (no SIMD, so no assembler needed).
src=$(source_dir libjpeg-turbo)
configure "$src" "$work/build/jpeg" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF \
    -DCMAKE_INSTALL_PREFIX="$work/unused"
compile "$work/build/jpeg" jpeg-static
# JUCE's JPEG loader includes jpeglib.h with JPEG_INTERNALS inside a namespace of its own, so it needs
# the internal jpegint.h beside the public headers, and the `boolean` type declared in that
# namespace. The Windows jconfig.h skips the declaration once windows.h (rpcndr.h) has declared it
# globally; the type is the same unsigned char either way, so the declaration is made unconditional.
cp "$src/jpeglib.h" "$src/jmorecfg.h" "$src/jerror.h" "$src/jpegint.h" "$stage/include/"
sed -e 's|^#ifndef __RPCNDR_H__ .*|#if 1 /* declared even after rpcndr.h: same type */|' \
    "$work/build/jpeg/jconfig.h" >"$stage/include/jconfig.h"
grep -q '^#if 1 /\* declared even after rpcndr.h' "$stage/include/jconfig.h" ||
    { echo "mingw-deps: unexpected jconfig.h layout" >&2; exit 1; }
cp "$work/build/jpeg/libjpeg.a" "$stage/lib/libjpeg.a"

# GoogleTest for the test programs, installed with its CMake package (GTest::gtest, GTest::gmock).
configure /usr/src/googletest "$work/build/gtest" -DCMAKE_INSTALL_PREFIX="$stage" -DBUILD_GMOCK=ON \
    -DINSTALL_GTEST=ON -DBUILD_SHARED_LIBS=OFF
compile "$work/build/gtest" install
echo "googletest $(dpkg-query -W -f='${Version}' googletest)" >>"$stage/SOURCES"

echo "$key" >"$stage/.key"
rm -rf "$prefix"
mv "$stage" "$prefix"
echo "mingw-deps: built into $prefix:"
sed 's/^/  /' "$prefix/SOURCES"
