#!/usr/bin/env bash
# Throughput of login-token.php over kept-alive loopback connections.
# Usage: bench/server_login_token.sh [build-dir] [seconds] [connections] [wrk-threads]
# Builds nothing: point it at a Release build (cmake -DCMAKE_BUILD_TYPE=Release).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/release}"
seconds="${2:-10}"
connections="${3:-64}"
threads="${4:-8}"
server="$build/marrowind-server"
[ -x "$server" ] || { echo "error: $server not found (build it first)" >&2; exit 1; }
command -v wrk >/dev/null || { echo "error: wrk is not installed" >&2; exit 1; }

work="$(mktemp -d)"
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
"$server" --db "$work/bench.db" --port 0 --port-file "$work/port" --log "$work/server.log" \
    --threads "$((connections + 8))" &
pid=$!
for _ in $(seq 100); do
    [ -s "$work/port" ] && break
    sleep 0.05
done
[ -s "$work/port" ] || { echo "error: the server did not start" >&2; exit 1; }
base="http://127.0.0.1:$(cat "$work/port")"

tok="$(curl -s -d '' "$base/app/createGuest.php?ver=1.6&pfrm=1&chc=1" |
    sed -n 's/.*"tok":"\([0-9a-f]*\)".*/\1/p')"
[ -n "$tok" ] || { echo "error: createGuest.php gave no token" >&2; exit 1; }

cat >"$work/login.lua" <<LUA
wrk.method = "POST"
wrk.body = ""
wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"
local n = 0
request = function()
    n = n + 1
    return wrk.format(nil, "/app/login-token.php?tok=$tok&ver=1.6&pfrm=1&chc=" .. n)
end
local failures = 0
response = function(status, headers, body)
    if status ~= 200 or not string.find(body, '"success"', 1, true) then
        failures = failures + 1
    end
end
done = function(summary, latency, requests)
    io.write(string.format("requests/s: %.0f\n", summary.requests / (summary.duration / 1e6)))
    io.write(string.format("p50 latency: %.3f ms\n", latency:percentile(50) / 1000))
    io.write(string.format("p99 latency: %.3f ms\n", latency:percentile(99) / 1000))
    io.write(string.format("errors: %d (socket %d/%d/%d/%d, status %d)\n",
        summary.errors.connect + summary.errors.read + summary.errors.write +
        summary.errors.timeout + summary.errors.status,
        summary.errors.connect, summary.errors.read, summary.errors.write,
        summary.errors.timeout, summary.errors.status))
end
LUA
echo "login-token.php: $connections connections, $threads wrk threads, ${seconds}s"
wrk -t"$threads" -c"$connections" -d"${seconds}s" --latency -s "$work/login.lua" "$base"
if grep -q "$tok" "$work/server.log"; then
    echo "error: the session token appears in the server log" >&2
    exit 1
fi
