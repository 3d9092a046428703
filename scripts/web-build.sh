#!/usr/bin/env bash
# Builds the web client into build/web/: the page index.html beside the script, the wasm and
# the data file (the game's fonts and settings). The libraries are built once into
# build/web-deps/ (scripts/web-deps.sh), the CMake tree is build/web-cmake/.
#   scripts/web-build.sh [--tests]
# --tests also builds the JSON and race test programs, the race dump and the race speed
# benchmark for node, and installs the browser test's npm packages (tests/web).
set -euo pipefail
cd "$(dirname "$0")/.."

tests=OFF
for arg in "$@"; do
    case "$arg" in
        --tests) tests=ON ;;
        *) echo "usage: scripts/web-build.sh [--tests]" >&2; exit 2 ;;
    esac
done

./scripts/install-deps.sh
# Debian's emscripten runs its JavaScript tools on the system node, whose modules live here.
export NODE_PATH=/usr/share/nodejs NODE_OPTIONS=--no-experimental-fetch
jobs=$(nproc)

./scripts/web-deps.sh build/web-deps
tree=build/web-cmake
emcmake cmake -S . -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DMARROWIND_WEB_DEPS="$PWD/build/web-deps/prefix" -DMARROWIND_TESTS=$tests \
    -DMARROWIND_BENCH=OFF >"$tree.log" 2>&1 || { cat "$tree.log" >&2; exit 1; }
targets=(marrowind)
[ "$tests" = ON ] && targets+=(test_json test_race race_dump race_speed)
cmake --build "$tree" -j "$jobs" --target "${targets[@]}"

out=build/web
mkdir -p "$out"
for f in index.html marrowind.js marrowind.wasm marrowind.data; do
    cp -f "$tree/page/$f" "$out/$f.tmp"
    mv -f "$out/$f.tmp" "$out/$f"
done

if [ "$tests" = ON ] && [ ! -f tests/web/node_modules/.package-lock.json ]; then
    (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
fi

size() { stat -c %s "$1"; }
wasm=$(size "$out/marrowind.wasm")
gz=$(gzip -9 -c "$out/marrowind.wasm" | wc -c)
data=$(size "$out/marrowind.data")
echo "web build in $out: wasm $((wasm / 1024)) KiB ($((gz / 1024)) KiB gzipped), data $((data / 1024)) KiB"
