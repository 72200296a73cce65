#!/usr/bin/env bash
# Kills the game at random moments and checks that the saved progress survives: runs
# headless autopilot plays through the menus on one data folder per lane, each run
# SIGKILLed at a random moment (half of them in the first 150 ms, where the store is
# opened or created; the rest spread over a whole run, some late enough to let the run
# finish), then
#   - checks the store as the kill left it (a copy, PRAGMA integrity_check),
#   - starts the game on the folder (it must exit 0, and not move the store aside),
#   - compares the progress with the last one committed: the purse never below what
#     a finished run or an earlier check saw, no star or car lost.
# Prints the counts.
#   scripts/kill_test.sh [RUNS]      (default 1000)
# KILL_LANES=N runs N lanes at once (default 3), each on its own data folder;
# KILL_SEED=N repeats a set of kill moments; KILL_BIN=PROGRAM uses that build,
# otherwise a release build in build/rel is made when missing.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = --lane ]; then
    lane=$2 runs=$3
else
    runs=${1:-1000}
fi
lanes=${KILL_LANES:-3}
seed=${KILL_SEED:-$RANDOM}
bin=${KILL_BIN:-build/rel/app/sidestunt}
early_ms=150

# The store as the kill left it, read from a copy so that nothing here changes the
# folder the next run opens: one line "verdict purse stars cars" (stars and cars as
# comma lists of the levels finished and the cars owned).
check_store() {  # data-folder
    python3 - "$1" <<'EOF'
import os, shutil, sqlite3, sys, tempfile
folder = sys.argv[1]
store = os.path.join(folder, "settings.db")
if not os.path.exists(store):
    print("ok 0 - -")
    sys.exit()
with tempfile.TemporaryDirectory() as copy:
    for suffix in ("", "-wal", "-journal"):
        if os.path.exists(store + suffix):
            shutil.copy(store + suffix, os.path.join(copy, "settings.db" + suffix))
    try:
        db = sqlite3.connect(os.path.join(copy, "settings.db"))
        verdict = db.execute("PRAGMA integrity_check").fetchone()[0]
        rows = db.execute("SELECT key, value FROM settings").fetchall() if verdict == "ok" else []
    except sqlite3.Error as error:
        verdict, rows = "error:" + str(error).replace(" ", "_"), []
    if verdict == "ok":
        values = dict(rows)
    elif verdict.startswith("error:no_such_table"):
        values, verdict = {}, "ok"  # killed before the table was made
    else:
        values = {}
    stars = sorted(k for k, v in values.items()
                   if k[:-2] in ("desert", "portarea") and k[-2:].isdigit() and v)
    cars = sorted(k for k, v in values.items() if k.startswith("Player_Pucharse_status_of_") and v == 1)
    print(verdict.replace(" ", "_"), values.get("TotalCurrency", 0),
          ",".join(stars) or "-", ",".join(cars) or "-")
EOF
}

# Whether every name in the comma list $1 is in the comma list $2.
all_kept() {
    [ "$1" = - ] && return 0
    local name
    for name in ${1//,/ }; do
        [[ ",$2," == *",$name,"* ]] || return 1
    done
}

seconds_of() { printf '%d.%03d' $(($1 / 1000)) $(($1 % 1000)); }
now_ms() { echo $(($(date +%s%N) / 1000000)); }

run_lane() {
    local data=$work/lane$lane
    mkdir -p "$data"
    RANDOM=$((seed + lane))
    local floor=0 stars=- cars=- run_ms=400 late_misses=0
    local done_runs=0 early=0 integrity=0 failed_starts=0 lost=0 finished=0
    for ((i = 0; i < runs; i++)); do
        local delay
        if ((RANDOM % 2 == 0)); then
            delay=$((RANDOM % early_ms))
        else
            delay=$((early_ms + (RANDOM * 32768 + RANDOM) % (3 * run_ms / 2)))
        fi
        local began status=0
        began=$(now_ms)
        ALSOFT_DRIVERS=null "$bin" --assets assets --headless --autopilot --until-end \
            --date 2026-12-24 --data-dir "$data" >"$data.out" 2>"$data.err" &
        local pid=$!
        sleep "$(seconds_of "$delay")"
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || status=$?
        done_runs=$((done_runs + 1))
        if ((status == 137)); then
            ((delay < early_ms)) && early=$((early + 1))
            ((delay >= early_ms)) && late_misses=$((late_misses + 1))
        elif ((status == 0)); then
            finished=$((finished + 1))
            run_ms=$(($(now_ms) - began))
            late_misses=0
            local reported
            reported=$(tail -1 "$data.out" | python3 -c 'import json,sys; print(json.load(sys.stdin)["purse"])')
            ((reported > floor)) && floor=$reported
        else
            echo "lane $lane run $i: the run exited $status: $(tail -1 "$data.err")" >&2
            failed_starts=$((failed_starts + 1))
        fi
        # A run longer than the kill window would never finish: widen it (up to a
        # limit, as a run that has no level left to play never finishes).
        ((late_misses >= 6 && run_ms < 3000)) && run_ms=$((run_ms * 3 / 2)) && late_misses=0

        local verdict purse now_stars now_cars
        read -r verdict purse now_stars now_cars <<<"$(check_store "$data")"
        if [ "$verdict" != ok ]; then
            echo "lane $lane run $i (killed at ${delay} ms): integrity: $verdict" >&2
            integrity=$((integrity + 1))
        fi
        local start_status=0
        ALSOFT_DRIVERS=null "$bin" --assets assets --headless --scene menu --frames 2 \
            --date 2026-12-24 --data-dir "$data" >"$data.out" 2>"$data.err" || start_status=$?
        if ((start_status != 0)) || compgen -G "$data/settings.db.damaged-*" >/dev/null; then
            echo "lane $lane run $i (killed at ${delay} ms): start exited $start_status: $(grep -m1 error "$data.err" || true)" >&2
            failed_starts=$((failed_starts + 1))
            rm -f "$data"/settings.db.damaged-*
        fi
        if ((purse < floor)) || ! all_kept "$stars" "$now_stars" || ! all_kept "$cars" "$now_cars"; then
            echo "lane $lane run $i (killed at ${delay} ms): lost progress: purse $purse (at least $floor)," \
                "stars $now_stars (had $stars), cars $now_cars (had $cars)" >&2
            lost=$((lost + 1))
        fi
        ((purse > floor)) && floor=$purse
        [ "$now_stars" != - ] && stars=$now_stars
        [ "$now_cars" != - ] && cars=$now_cars
    done
    local levels=0
    [ "$stars" != - ] && levels=$(tr ',' '\n' <<<"$stars" | wc -l)
    echo "$done_runs $early $integrity $failed_starts $lost $finished $floor $levels" >"$work/lane$lane.counts"
}

if [ -n "${lane:-}" ]; then
    run_lane
    exit 0
fi

if [ -z "${KILL_BIN:-}" ] && [ ! -x "$bin" ]; then
    cmake -S . -B build/rel -DCMAKE_BUILD_TYPE=Release -DSIDESTUNT_TESTS=OFF >/dev/null
    cmake --build build/rel -j "${JOBS:-3}" --target sidestunt >/dev/null
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/sidestunt-kill.XXXXXX")
trap 'rm -rf "$work"' EXIT
export work bin KILL_SEED=$seed
echo "kill test: $runs runs in $lanes lanes, seed $seed"
for ((l = 0; l < lanes; l++)); do
    echo "$l $(((runs + l) / lanes))"
done | xargs -P "$lanes" -L 1 bash -c 'exec bash "$0" --lane "$1" "$2"' "$0"

read -r total early integrity failed lost finished <<<"$(cat "$work"/lane*.counts |
    awk '{for (i = 1; i <= 6; i++) s[i] += $i} END {print s[1], s[2], s[3], s[4], s[5], s[6]}')"
echo "runs: $total (finished before the kill: $finished)"
echo "kill points in the first $early_ms ms: $early"
echo "integrity failures: $integrity"
echo "failed starts: $failed"
echo "lost progress: $lost"
echo "levels finished per lane: $(cut -d' ' -f8 "$work"/lane*.counts | tr '\n' ' ')"
[ $((integrity + failed + lost)) -eq 0 ]
