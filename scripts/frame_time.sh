#!/bin/bash
# Frame time of levels as a machine without a graphics card renders them: 1280x720
# frames drawn by Mesa's software rasteriser on one thread, under Xvfb. A windowed run
# is paced to 60 frames a second, which would hide the cost, so the run is headless
# and draws every frame because it writes a screenshot at its end. Each level is
# driven by the autopilot; the time of a short run (loading, the first frames) is
# taken from that of a long one, so the figure is per frame of driving, game and
# drawing together.
#   scripts/frame_time.sh BIN [ASSETS] [LEVEL...]
set -euo pipefail
bin=$1
assets=${2:-assets}
shift $(( $# > 1 ? 2 : 1 ))
levels=("$@")
[ ${#levels[@]} -gt 0 ] || levels=(desert01 portarea01)
short=30
long=330

seconds_for() {  # level frames
    local data start end
    data=$(mktemp -d)
    start=$(date +%s.%N)
    LP_NUM_THREADS=1 ALSOFT_DRIVERS=null "$bin" --assets "$assets" --scene "$1" --headless \
        --autopilot --frames "$2" --width 1280 --height 720 --data-dir "$data" --screenshot "$data/last.png" >/dev/null 2>&1
    end=$(date +%s.%N)
    rm -rf "$data"
    echo "$end - $start" | bc -l
}

run() {
    for level in "${levels[@]}"; do
        a=$(seconds_for "$level" "$short")
        b=$(seconds_for "$level" "$long")
        printf '%s: %.2f ms a frame\n' "$level" "$(echo "($b - $a) * 1000 / ($long - $short)" | bc -l)"
    done
}

if [ -z "${DISPLAY:-}" ]; then
    export -f run seconds_for
    export bin assets short long
    levels_list="${levels[*]}"
    exec xvfb-run -a -s "-screen 0 1280x720x24" bash -c "levels=($levels_list); $(declare -f run seconds_for); run"
fi
run
