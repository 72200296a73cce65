#!/bin/bash
# Start-up of a headless run of one frame, as the player waits for it: from the launch
# (the time read just before exec, handed to the program in SIDESTUNT_STARTUP_CLOCK)
# to the end of the first frame, split into before main() (exec, the dynamic loader,
# static constructors) and main() to the first frame; then the exit (the end of the
# first frame to the process's end) and the whole run, and the process as perf counts
# it (CPU time and page faults). Medians of RUNS runs of one level, each with a data
# folder made by an earlier run.
#   scripts/startup_time.sh BIN [ASSETS] [LEVEL] [RUNS]
set -euo pipefail
bin=$1
assets=${2:-assets}
level=${3:-desert01}
runs=${4:-21}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
arguments=(--assets "$assets" --scene "$level" --headless --frames 1 --data-dir "$data")
"$bin" "${arguments[@]}" >/dev/null 2>&1  # lays out the settings file, as a player's second start finds it

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
field() { sed -n "s/.*\"$1\":\([0-9.e+-]*\).*/\1/p" "$2"; }

# Microseconds since the epoch, read without starting a process (the decimal mark of
# EPOCHREALTIME follows the locale). The launch is read in the process that then
# becomes the program, so fork and the shell's own work stay out of it.
out=$data/summary
for _ in $(seq "$runs"); do
    (
        launch=${EPOCHREALTIME/[.,]/}
        echo "$launch" >"$out.launch"
        SIDESTUNT_STARTUP_CLOCK=${launch}000 exec "$bin" "${arguments[@]}" >"$out" 2>/dev/null
    )
    ended=${EPOCHREALTIME/[.,]/}
    launch=$(<"$out.launch")
    awk -v startup="$(field startup_ms "$out")" -v main="$(field startup_main_ms "$out")" \
        -v whole="$(( ended - launch ))" \
        'BEGIN { print startup, startup - main, main, whole / 1000 - startup, whole / 1000 }'
done >"$data/figures"
column() { cut -d' ' -f"$1" "$data/figures" | median | xargs printf "$2: %.2f ms\n"; }
column 1 'launch to the first frame (startup_ms)'
column 2 '  before main() (exec, loader, constructors)'
column 3 '  main() to the first frame (startup_main_ms)'
column 4 'first frame to the end of the process (exit)'
column 5 'whole run, wall'

if command -v perf >/dev/null && perf stat -e task-clock true >/dev/null 2>&1; then
    counts=$data/counts
    for _ in $(seq "$runs"); do
        perf stat -x, -e task-clock,page-faults -o "$counts" "$bin" "${arguments[@]}" >/dev/null 2>&1
        awk -F, '/task-clock/ { cpu = $1 } /page-faults/ { faults = $1 }
                 END { print cpu, faults }' "$counts"
    done >"$counts.all"
    cut -d' ' -f1 "$counts.all" | median | xargs printf 'whole run, CPU: %.2f ms\n'
    cut -d' ' -f2 "$counts.all" | median | xargs printf 'whole run, page faults: %d\n'
fi
