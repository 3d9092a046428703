#!/usr/bin/env bash
# Plays the game headless against the game server in real time: a guest signs in with the
# sign-in screen's button and the race scene runs the programme (a race every 45 s, result
# seeds published 5 s before the start). Saves screenshots of a countdown, of races under way
# and at their finishes, samples the client's memory every 5 s, and fails unless at least three
# consecutive races finished.
#
#   scripts/race_run.sh [BUILD_DIR] [OUT_DIR]    (SECONDS_RUN=300 by default)
set -euo pipefail

BUILD=${1:-build/release}
OUT=${2:-/tmp/marrowind_race_run}
RUN=${SECONDS_RUN:-300}
INTERVAL=45
mkdir -p "$OUT"
rm -rf "$OUT"/*.png "$OUT"/data "$OUT"/server.db* "$OUT"/port "$OUT"/client.log "$OUT"/rss.txt

"$BUILD/marrowind-server" --db "$OUT/server.db" --port 0 --port-file "$OUT/port" \
    --race-interval "$INTERVAL" --result-lead 5 >"$OUT/server.log" 2>&1 &
SERVER=$!
CLIENT=
cleanup() {
    [[ -n "$CLIENT" ]] && kill "$CLIENT" 2>/dev/null || true
    kill "$SERVER" 2>/dev/null || true
    wait 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 100); do [[ -s "$OUT/port" ]] && break; sleep 0.1; done
PORT=$(cat "$OUT/port")

# Start 15 s before a race, so the first countdown is on screen from the start.
while (( $(date +%s) % INTERVAL != INTERVAL - 15 )); do sleep 0.1; done

SHOTS=(--screenshot "6:$OUT/countdown.png")
for t in $(seq 20 4 140); do SHOTS+=(--screenshot "$t:$OUT/shot_$t.png"); done

SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy /usr/bin/time -v -o "$OUT/time.txt" \
    "$BUILD/marrowind" --headless --realtime --seconds "$RUN" \
    --server "http://127.0.0.1:$PORT" --data-dir "$OUT/data" --log "$OUT/client.log" \
    --click LoginGuest@1.5 "${SHOTS[@]}" >"$OUT/client.out" 2>&1 &
TIMER=$!
# The client is the time command's child.
for _ in $(seq 50); do CLIENT=$(pgrep -P "$TIMER" || true); [[ -n "$CLIENT" ]] && break; sleep 0.1; done

: >"$OUT/rss.txt"
START=$(date +%s)
while kill -0 "$TIMER" 2>/dev/null; do
    if [[ -n "$CLIENT" && -r /proc/$CLIENT/status ]]; then
        rss=$(awk '/VmRSS/ {print $2}' "/proc/$CLIENT/status" 2>/dev/null || echo 0)
        races=$(grep -c "Race finished" "$OUT/client.log" 2>/dev/null || true)
        echo "$(( $(date +%s) - START )) ${rss:-0} ${races:-0}" >>"$OUT/rss.txt"
    fi
    sleep 5
done
wait "$TIMER"
CLIENT=

grep "Race finished" "$OUT/client.log" | sed 's/.*Race finished: #\([0-9]*\).*/\1/' >"$OUT/finished.txt"
echo "races finished: $(tr '\n' ' ' <"$OUT/finished.txt")"
echo "peak RSS: $(awk -F: '/Maximum resident/ {print $2}' "$OUT/time.txt") kB"
echo "RSS at each race count (s rss_kB races):"
awk '$3 != last {print; last = $3}' "$OUT/rss.txt"
python3 - "$OUT/finished.txt" <<'EOF'
import sys
ids = [int(x) for x in open(sys.argv[1]).read().split()]
best = cur = 1 if ids else 0
for a, b in zip(ids, ids[1:]):
    cur = cur + 1 if b == a + 1 else 1
    best = max(best, cur)
if best < 3:
    sys.exit(f"fewer than three consecutive races finished: {ids}")
print(f"{best} consecutive races finished")
EOF
