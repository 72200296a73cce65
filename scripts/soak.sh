#!/usr/bin/env bash
# Memory over a long run of one process: the autopilot plays the desert's levels
# through the menus (crashes and continues on the way, a scene load for every level
# and every return to the menu), and the process's resident memory is sampled each
# minute of wall time. Prints the samples and the growth from the first minute.
#   scripts/soak.sh [MINUTES]       (default 60)
# SOAK_BIN=PROGRAM uses that build; otherwise a release build in build/rel is made
# when missing.
#
# Back at the menu after a level the autopilot goes on to the next one, through the
# desert and then the port area; an input script presses the developer key Q every
# 2,400 s of game time, which erases the progress so that the round starts again at
# desert01.
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:-60}

bin=${SOAK_BIN:-build/rel/app/sidestunt}
if [ -z "${SOAK_BIN:-}" ] && [ ! -x "$bin" ]; then
    cmake -S . -B build/rel -DCMAKE_BUILD_TYPE=Release -DSIDESTUNT_TESTS=OFF >/dev/null
    cmake --build build/rel -j "${JOBS:-3}" --target sidestunt >/dev/null
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/sidestunt-soak.XXXXXX")
pid=
finish() {
    if [ -n "$pid" ]; then kill -TERM "$pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap finish EXIT

# Headless frames run a few hundred times faster than real time: the script and the
# run are made long enough for the wall-clock limit to end the run.
game_seconds=$((minutes * 60 * 300 + 600))
python3 - "$game_seconds" >"$work/input.json" <<'EOF'
import json, sys
end = int(sys.argv[1])
events = []
def press(t, key):
    events.append({"t": t, "key": key, "down": True})
    events.append({"t": t + 0.1, "key": key, "down": False})
for t in range(2400, end, 2400):
    press(t + 15, "Q")
json.dump(sorted(events, key=lambda e: e["t"]), sys.stdout)
EOF

ALSOFT_DRIVERS=null "$bin" --assets assets --headless --autopilot --dev --date 2026-12-24 \
    --seconds "$game_seconds" --data-dir "$work/data" --input-script "$work/input.json" \
    >"$work/out" 2>"$work/err" &
pid=$!

rss_kib() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status" 2>/dev/null || true; }
levels_loaded() { grep -c "scene '\(desert\|portarea\)[0-9]*' loaded" "$work/err" || true; }

printf 'minute  rss_MiB  level_loads\n'
first=
last=
for ((minute = 1; minute <= minutes; minute++)); do
    for ((s = 0; s < 60; s++)); do
        kill -0 "$pid" 2>/dev/null || break 2
        sleep 1
    done
    rss=$(rss_kib "$pid")
    [ -n "$rss" ] || break
    [ -n "$first" ] || first=$rss
    last=$rss
    printf '%6d  %7.1f  %11d\n' "$minute" "$(echo "$rss / 1024" | bc -l)" "$(levels_loaded)"
done

status=running
if kill -0 "$pid" 2>/dev/null; then
    kill -TERM "$pid"
    wait "$pid" 2>/dev/null || true
else
    wait "$pid" && status="ended by itself (exit 0)" || status="ended by itself (exit $?)"
fi
pid=
[ "$status" = running ] && status="stopped after $minutes minutes"
echo "run: $status; level loads: $(levels_loaded); menu loads: $(grep -c "scene 'menu' loaded" "$work/err" || true)"
if [ -n "$first" ]; then
    printf 'growth from minute 1 to the last sample: %.1f MiB\n' "$(echo "($last - $first) / 1024" | bc -l)"
fi
