#!/usr/bin/env bash
# Builds the game and the reference server, starts the server on a local port with its own
# database, and plays. Extra arguments go to the game (see README.md).
set -euo pipefail
cd "$(dirname "$0")"

./scripts/install-deps.sh

# --web: the game in a browser, served by the local server.
web=0
if [ "${1:-}" = "--web" ]; then
    web=1
    shift
    ./scripts/web-build.sh
fi

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DMARROWIND_TESTS=OFF -DMARROWIND_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"

data=run-data
mkdir -p "$data/server" "$data/client" out
rm -f "$data/server/port"
web_root=()
[ "$web" = 1 ] && web_root=(--web-root build/web)
"$build/marrowind-server" --db "$data/server/marrowind.db" --outbox "$data/server/outbox" \
    --port 0 --port-file "$data/server/port" "${web_root[@]}" >"$data/server/server.log" 2>&1 &
server_pid=$!
trap 'kill $server_pid 2>/dev/null || true; wait $server_pid 2>/dev/null || true' EXIT

for _ in $(seq 100); do
    [ -s "$data/server/port" ] && break
    kill -0 $server_pid 2>/dev/null || { cat "$data/server/server.log" >&2; exit 1; }
    sleep 0.05
done
[ -s "$data/server/port" ] || { echo "error: the server did not start" >&2; exit 1; }
server="http://127.0.0.1:$(cat "$data/server/port")"
# The server made its own signing key beside the database; the platform sign-in stand-in signs
# its codes with it. Passed as a path, so the key stays out of the process list.
key_file="$data/server/marrowind.db.signing-key"
echo "Server at $server (log: $data/server/server.log)"

if [ "$web" = 1 ]; then
    echo "Open $server/ in a browser to play; Ctrl-C stops the server."
    wait $server_pid
elif [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: playing one headless minute against the local server,"
    echo "signed in as a new guest. Screenshots go to out/."
    # A fresh client folder each time, so the guest button is there to press.
    rm -rf "$data/headless-client"
    "$build/marrowind" --server "$server" --data-dir "$data/headless-client" \
        --signing-key-file "$key_file" \
        --headless --realtime --seconds 60 --click LoginGuest@2 \
        --screenshot 1:out/minute-01s.png --screenshot 10:out/minute-10s.png \
        --screenshot 30:out/minute-30s.png --screenshot 59:out/minute-59s.png "$@"
else
    "$build/marrowind" --server "$server" --data-dir "$data/client" \
        --signing-key-file "$key_file" "$@"
fi
