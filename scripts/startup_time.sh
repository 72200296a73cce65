#!/bin/bash
# Start-up of a headless run, to the end of its first frame: the program's own clock
# (from main(), SIDESTUNT_STARTUP_CLOCK), and the whole process as perf counts it
# (CPU time, wall time and page faults, exec and the dynamic loader included).
# Medians of RUNS runs of one level, each with a data folder made by an earlier run.
#   scripts/startup_time.sh BIN [ASSETS] [LEVEL] [RUNS]
set -euo pipefail
bin=$1
assets=${2:-assets}
level=${3:-desert01}
runs=${4:-21}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
run() { "$bin" --assets "$assets" --scene "$level" --headless --frames 1 --data-dir "$data" "$@"; }
run >/dev/null 2>&1  # lays out the settings file, as a player's second start finds it

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

for _ in $(seq "$runs"); do
    SIDESTUNT_STARTUP_CLOCK=1 run 2>/dev/null | sed -n 's/.*"startup_ms":\([0-9.e+-]*\).*/\1/p'
done | median | xargs printf 'main() to the first frame: %.2f ms\n'

if command -v perf >/dev/null && perf stat -e task-clock true >/dev/null 2>&1; then
    counts=$(mktemp)
    for _ in $(seq "$runs"); do
        perf stat -x, -e task-clock,page-faults -o "$counts" "$bin" --assets "$assets" \
            --scene "$level" --headless --frames 1 --data-dir "$data" >/dev/null 2>&1
        awk -F, '/task-clock/ { cpu = $1 } /page-faults/ { faults = $1 }
                 END { print cpu, faults }' "$counts"
    done >"$counts.all"
    cut -d' ' -f1 "$counts.all" | median | xargs printf 'whole run, CPU: %.2f ms\n'
    cut -d' ' -f2 "$counts.all" | median | xargs printf 'whole run, page faults: %d\n'
    rm -f "$counts" "$counts.all"
fi
for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    run >/dev/null 2>&1
    echo $(( ($(date +%s%N) - start) / 1000 ))
done | median | awk '{ printf "whole run, wall: %.2f ms\n", $1 / 1000 }'
