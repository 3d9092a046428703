#!/usr/bin/env bash
# Race generation and the result draw in the web build (node) against the native build, in one
# run: microseconds per race in each and their ratio (target: the web build at most 2x).
#   bench/web_race_speed.sh [NATIVE_BUILD=build/release] [WEB_BUILD=build/web-cmake] [RACES=5000]
# The native build must have MARROWIND_BENCH=ON (Release for a fair figure); the web build comes
# from scripts/web-build.sh --tests.
set -euo pipefail
cd "$(dirname "$0")/.."
native=${1:-build/release} web=${2:-build/web-cmake} races=${3:-5000}
export NODE_PATH=/usr/share/nodejs NODE_OPTIONS=--no-experimental-fetch
cmake --build "$native" --target race_speed >/dev/null
n=$("$native/bench/race_speed" "$races")
w=$(node "$web/race_speed.js" "$races")
python3 - "$n" "$w" <<'PY'
import json, sys
n, w = json.loads(sys.argv[1]), json.loads(sys.argv[2])
for key, what in (("generate_us", "race generation"), ("result_us", "result draw")):
    print(f"{what:16} native {n[key]:8.2f} us  wasm {w[key]:8.2f} us  ratio {w[key] / n[key]:.2f}x")
PY
