#!/usr/bin/env bash
# Builds everything under AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh
# The web build and its test programs; their tests run in the suite below.
./scripts/web-build.sh --tests

jobs=$(nproc)
build=build/asan
# Line tables are all a sanitizer report needs; full debug info only slows a small machine down.
cmake -S . -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
    -DMARROWIND_SANITIZE=ON -DMARROWIND_TESTS=ON -DMARROWIND_BENCH=ON \
    -DMARROWIND_WEB_BUILD="$PWD/build/web-cmake" -DMARROWIND_WEB_ROOT="$PWD/build/web"
cmake --build "$build" -j "$jobs"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 600
