#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (configures build/fuzz with -DMARROWIND_FUZZ=ON) and
# runs one of them for a number of seconds.
#
#   scripts/fuzz.sh [--fuzz] TARGET [SECONDS] [extra libFuzzer flags...]
#   scripts/fuzz.sh --fuzz json_readers 180
#   scripts/fuzz.sh --list            # the targets there are (fuzz/*.cpp)
#
# TARGET is the name of a file in fuzz/ without .cpp; SECONDS defaults to 60. The corpus grows
# in build/fuzz/corpus/TARGET, starting from the seeds in fuzz/seeds/TARGET when there are any,
# with the dictionary fuzz/TARGET.dict when there is one; crashes are written to
# build/fuzz/crashes/TARGET. Undefined behaviour counts as a crash. The exit status is
# libFuzzer's: non-zero when it found a crash.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

if [[ "${1:-}" == "--list" ]]; then
    for f in fuzz/*.cpp; do basename "$f" .cpp; done
    exit 0
fi
[[ "${1:-}" == "--fuzz" ]] && shift
target="${1:?usage: scripts/fuzz.sh [--fuzz] TARGET [SECONDS]}"
seconds="${2:-60}"
shift $(( $# >= 2 ? 2 : 1 ))
[[ -f "fuzz/$target.cpp" ]] || { echo "no fuzz target fuzz/$target.cpp" >&2; exit 2; }

build=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DMARROWIND_FUZZ=ON -DMARROWIND_TESTS=OFF -DMARROWIND_BENCH=OFF >/dev/null
cmake --build "$build" --target "fuzz_$target" -j8

corpus="$build/corpus/$target"
crashes="$build/crashes/$target"
mkdir -p "$corpus" "$crashes"
extra=()
[[ -f "fuzz/$target.dict" ]] && extra+=(-dict="fuzz/$target.dict")
seeds=()
[[ -d "fuzz/seeds/$target" ]] && seeds+=("fuzz/seeds/$target")
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
exec "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -artifact_prefix="$crashes/" \
    -print_final_stats=1 "${extra[@]}" "$@" "$corpus" "${seeds[@]}"
