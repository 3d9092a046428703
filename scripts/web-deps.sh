#!/usr/bin/env bash
# Builds the libraries the web client links (SDL2, SDL2_mixer, libsodium, GoogleTest) for
# WebAssembly from Debian's source packages, once, into build/web-deps/prefix. A library whose
# stamp file is there is not built again.
#   scripts/web-deps.sh [DEPS_DIR]
set -eEuo pipefail
shopt -s inherit_errexit
cd "$(dirname "$0")/.."
root=$PWD
deps=${1:-build/web-deps}
mkdir -p "$deps"
deps=$(cd "$deps" && pwd)
prefix=$deps/prefix
jobs=$(nproc)
# Debian's emscripten runs its JavaScript tools on the system node, whose modules live here.
export NODE_PATH=/usr/share/nodejs NODE_OPTIONS=--no-experimental-fetch
mkdir -p "$prefix" "$deps/src"

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi

# apt-get source needs deb-src entries: the machine's own deb entries, as deb-src, in a file of
# their own.
ensure_deb_src() {
    if apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package:'; then
        return
    fi
    local list=/etc/apt/sources.list.d/marrowind-deb-src.sources
    local legacy=/etc/apt/sources.list.d/marrowind-deb-src.list
    local tmp
    tmp=$(mktemp)
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] && [ "$f" != "$list" ] || continue
        # Each deb822 stanza of binary packages, again for sources.
        awk 'BEGIN { RS = ""; ORS = "\n\n" } /(^|\n)Types:[^\n]*[ :]deb([ \n]|$)/ {
                 sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f" >>"$tmp"
    done
    if [ -s "$tmp" ]; then
        "${sudo_cmd[@]}" install -m 0644 "$tmp" "$list"
    fi
    : >"$tmp"
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] && [ "$f" != "$legacy" ] || continue
        grep -E '^deb\s' "$f" | sed -E 's/^deb(\s)/deb-src\1/' >>"$tmp" || true
    done
    if [ -s "$tmp" ]; then
        "${sudo_cmd[@]}" install -m 0644 "$tmp" "$legacy"
    fi
    rm -f "$tmp"
    "${sudo_cmd[@]}" apt-get update -qq
}

# Unpacks a Debian source package into src/NAME (once); prints its folder.
fetch_source() {
    local package=$1
    local dest=$deps/src/$package
    if [ ! -f "$dest/.unpacked" ]; then
        ensure_deb_src
        rm -rf "$dest"
        mkdir -p "$dest"
        (cd "$dest" && apt-get source -qq "$package" >/dev/null)
        touch "$dest/.unpacked"
    fi
    find "$dest" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

stamp() { echo "$deps/.$1-built"; }

build_sdl2() {
    [ -f "$(stamp sdl2)" ] && return
    local src
    src=$(fetch_source libsdl2)
    echo "web-deps: building SDL2 for WebAssembly"
    rm -rf "$deps/build-sdl2"
    emcmake cmake -S "$src" -B "$deps/build-sdl2" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
        -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF >"$deps/sdl2.log" 2>&1
    cmake --build "$deps/build-sdl2" -j "$jobs" >>"$deps/sdl2.log" 2>&1
    cmake --install "$deps/build-sdl2" >>"$deps/sdl2.log" 2>&1
    touch "$(stamp sdl2)"
}

build_mixer() {
    [ -f "$(stamp mixer)" ] && return
    local src
    src=$(fetch_source libsdl2-mixer)
    echo "web-deps: building SDL2_mixer for WebAssembly"
    rm -rf "$deps/build-mixer"
    # The game plays clips it synthesises itself: no decoders are needed.
    emcmake cmake -S "$src" -B "$deps/build-mixer" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
        -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF \
        -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
        -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVPACK=OFF \
        -DSDL2_DIR="$prefix/lib/cmake/SDL2" >"$deps/mixer.log" 2>&1
    cmake --build "$deps/build-mixer" -j "$jobs" >>"$deps/mixer.log" 2>&1
    cmake --install "$deps/build-mixer" >>"$deps/mixer.log" 2>&1
    touch "$(stamp mixer)"
}

build_sodium() {
    [ -f "$(stamp sodium)" ] && return
    local src
    src=$(fetch_source libsodium)
    echo "web-deps: building libsodium for WebAssembly"
    rm -rf "$deps/build-sodium"
    cp -a "$src" "$deps/build-sodium"
    (
        cd "$deps/build-sodium"
        [ -x configure ] || autoreconf -fi >"$deps/sodium.log" 2>&1
        emconfigure ./configure --prefix="$prefix" --disable-shared --enable-static \
            --disable-ssp --disable-asm --without-pthreads --enable-minimal=no \
            --host=wasm32-unknown-emscripten CFLAGS="-O2" >>"$deps/sodium.log" 2>&1
        emmake make -j "$jobs" >>"$deps/sodium.log" 2>&1
        emmake make install >>"$deps/sodium.log" 2>&1
    )
    touch "$(stamp sodium)"
}

build_gtest() {
    [ -f "$(stamp gtest)" ] && return
    echo "web-deps: building GoogleTest for WebAssembly"
    rm -rf "$deps/build-gtest"
    emcmake cmake -S /usr/src/googletest -B "$deps/build-gtest" -G Ninja \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
        -DCMAKE_CXX_FLAGS="-fexceptions" -Dgtest_disable_pthreads=ON >"$deps/gtest.log" 2>&1
    cmake --build "$deps/build-gtest" -j "$jobs" >>"$deps/gtest.log" 2>&1
    cmake --install "$deps/build-gtest" >>"$deps/gtest.log" 2>&1
    touch "$(stamp gtest)"
}

step=sources
failed() {
    echo "web-deps: building $step failed; the log is $deps/$step.log" >&2
    tail -n 30 "$deps/$step.log" >&2 || true
}
trap failed ERR

step=sdl2 build_sdl2
step=mixer build_mixer
step=sodium build_sodium
step=gtest build_gtest
echo "web-deps: libraries in $prefix"
cd "$root"
