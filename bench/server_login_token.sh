#!/usr/bin/env bash
# Throughput of the reference server over kept-alive loopback connections, side by side with
# nginx serving a static reply of the same size.
# Usage: bench/server_login_token.sh [build-dir] [seconds] [wrk-threads]
# Builds nothing: point it at a Release build (cmake -DCMAKE_BUILD_TYPE=Release).
# Runs: login-token.php at 64 and at 5,000 connections, nginx at 64, getRaces.php?future=1 at 64.
# nginx is installed here if missing (nginx-light) and run on a loopback port with a config in a
# temporary folder, never as a system service.
#
# Figures on the 15-thread development machine (Release, 5 s each, 4 wrk threads, load average
# about 6 from other work):
#   login-token.php, 64 connections:      85,400 req/s, p50 0.75 ms, p99 0.92 ms
#   login-token.php, 5,000 connections:   81,700 req/s, p50 30 ms, no errors
#   nginx, same 172-byte reply, 64:      304,800 req/s, p99 3.6 ms  (ratio 0.28)
#   getRaces.php?future=1 (23 KB), 64:    56,200 req/s, p99 1.8 ms
# Before the event-driven server and the shared programme cache, getRaces.php?future=1 served
# about 1,600 req/s.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/release}"
seconds="${2:-10}"
threads="${3:-8}"
server="$build/marrowind-server"
[ -x "$server" ] || { echo "error: $server not found (build it first)" >&2; exit 1; }
command -v wrk >/dev/null || { echo "error: wrk is not installed" >&2; exit 1; }
if ! command -v nginx >/dev/null && [ ! -x /usr/sbin/nginx ]; then
    echo "Installing nginx-light for the side-by-side run"
    sudo_cmd=()
    [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends \
        nginx-light >/dev/null
    # The package starts a system service; this benchmark wants none.
    "${sudo_cmd[@]}" systemctl disable --now nginx >/dev/null 2>&1 || true
fi
nginx_bin="$(command -v nginx || echo /usr/sbin/nginx)"
ulimit -n 65536 2>/dev/null || ulimit -n "$(ulimit -Hn)"

work="$(mktemp -d)"
pid=""
nginx_pid=""
cleanup() {
    [ -n "$pid" ] && { kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; }
    [ -n "$nginx_pid" ] && { kill "$nginx_pid" 2>/dev/null || true; wait "$nginx_pid" 2>/dev/null || true; }
    rm -rf "$work"
}
trap cleanup EXIT
"$server" --db "$work/bench.db" --port 0 --port-file "$work/port" --log "$work/server.log" &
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

# One wrk script per target: METHOD, the address (with a counter as cache-buster when POST) and
# the text that every good reply holds.
write_lua() {
    local file="$1" method="$2" address="$3" marker="$4"
    cat >"$file" <<LUA
wrk.method = "$method"
wrk.body = ""
wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"
local n = 0
request = function()
    n = n + 1
    if wrk.method == "GET" then return wrk.format(nil, "$address") end
    return wrk.format(nil, "$address" .. "&chc=" .. n)
end
local failures = 0
response = function(status, headers, body)
    if status ~= 200 or not string.find(body, '$marker', 1, true) then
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
}

run() {
    local title="$1" connections="$2" lua="$3" url="$4"
    echo "== $title: $connections connections, $threads wrk threads, ${seconds}s"
    wrk -t"$threads" -c"$connections" -d"${seconds}s" --timeout 10s -s "$lua" "$url" |
        grep -E 'requests/s|p50|p99|errors'
}

login="/app/login-token.php?tok=$tok&ver=1.6&pfrm=1"
write_lua "$work/login.lua" POST "$login" '"success"'
run "login-token.php" 64 "$work/login.lua" "$base"
run "login-token.php" 5000 "$work/login.lua" "$base"

# nginx: the same reply as a static file.
mkdir -p "$work/nginx/html" "$work/nginx/tmp"
# nginx's workers drop root: they must be able to read the reply.
chmod a+rx "$work" "$work/nginx" "$work/nginx/html"
curl -s -d '' "$base$login&chc=0" >"$work/nginx/html/reply.json"
chmod a+r "$work/nginx/html/reply.json"
nginx_port=$((20000 + RANDOM % 20000))
cat >"$work/nginx/nginx.conf" <<CONF
daemon off;
worker_processes auto;
pid $work/nginx/nginx.pid;
error_log $work/nginx/error.log;
events { worker_connections 8192; }
http {
    access_log off;
    client_body_temp_path $work/nginx/tmp;
    proxy_temp_path $work/nginx/tmp;
    fastcgi_temp_path $work/nginx/tmp;
    uwsgi_temp_path $work/nginx/tmp;
    scgi_temp_path $work/nginx/tmp;
    keepalive_requests 1000000;
    server {
        listen 127.0.0.1:$nginx_port;
        root $work/nginx/html;
        default_type application/json;
    }
}
CONF
"$nginx_bin" -c "$work/nginx/nginx.conf" -p "$work/nginx" &
nginx_pid=$!
sleep 0.5
write_lua "$work/nginx.lua" GET "/reply.json" '"success"'
echo "(static reply of $(wc -c <"$work/nginx/html/reply.json") bytes)"
run "nginx static" 64 "$work/nginx.lua" "http://127.0.0.1:$nginx_port"

write_lua "$work/future.lua" POST "/app/getRaces.php?future=1&tok=$tok&ver=1.6&pfrm=1" '"races"'
echo "(getRaces.php?future=1 reply of $(curl -s -d '' "$base/app/getRaces.php?future=1&tok=$tok&ver=1.6&pfrm=1" | wc -c) bytes)"
run "getRaces.php?future=1" 64 "$work/future.lua" "$base"

if grep -q "$tok" "$work/server.log"; then
    echo "error: the session token appears in the server log" >&2
    exit 1
fi
