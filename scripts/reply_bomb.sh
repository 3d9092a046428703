#!/usr/bin/env bash
# Plays the headless client against a stand-in server whose every reply is half a megabyte of
# gzip that inflates to 512 MiB, and reports the client's peak memory. The guest sign-in's
# reply must be refused (the client logs "reply larger than ... bytes, refused" and offers
# RETRY) and the client must stay under 100 MB; the exit status says whether both held.
#
#   scripts/reply_bomb.sh [BUILD_DIR] [OUT_DIR]     (a Release build: build/release)
set -euo pipefail

BUILD=${1:-build/release}
OUT=${2:-/tmp/marrowind_reply_bomb}
LIMIT_KB=$((100 * 1000))
mkdir -p "$OUT"
rm -rf "$OUT"/data "$OUT"/port "$OUT"/client.log "$OUT"/time.txt

python3 - "$OUT/port" >"$OUT/server.log" 2>&1 <<'EOF' &
import http.server, sys, zlib

z = zlib.compressobj(9, zlib.DEFLATED, 16 + 15)
zeros = bytes(1 << 20)
body = b"".join(z.compress(zeros) for _ in range(512)) + z.flush()

class Bomb(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        self.rfile.read(int(self.headers.get("Content-Length") or 0))
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

server = http.server.HTTPServer(("127.0.0.1", 0), Bomb)
with open(sys.argv[1], "w") as f:
    f.write(str(server.server_port))
print(f"serving {len(body)} bytes of gzip", flush=True)
server.serve_forever()
EOF
SERVER=$!
trap 'kill "$SERVER" 2>/dev/null || true; wait 2>/dev/null || true' EXIT
for _ in $(seq 200); do [[ -s "$OUT/port" ]] && break; sleep 0.1; done
PORT=$(cat "$OUT/port")

SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy /usr/bin/time -v -o "$OUT/time.txt" \
    "$BUILD/marrowind" --headless --realtime --seconds 8 --size 1280x720 \
    --server "http://127.0.0.1:$PORT" --data-dir "$OUT/data" --log "$OUT/client.log" \
    --click LoginGuest@1 --screenshot "7:$OUT/refused.png" >"$OUT/client.out" 2>&1

peak=$(awk -F: '/Maximum resident/ {gsub(/ /, "", $2); print $2}' "$OUT/time.txt")
echo "$(head -1 "$OUT/server.log")"
echo "client peak RSS: $peak kB (limit $LIMIT_KB kB)"
grep -m1 "reply larger than" "$OUT/client.log" || { echo "FAIL: no reply was refused"; exit 1; }
(( peak < LIMIT_KB )) || { echo "FAIL: the client grew past the limit"; exit 1; }
echo "ok"
