#!/bin/bash
# Frames per second of the game's window against the peer X-Moto's, as a machine
# without a graphics card draws them: one Xvfb screen of 1280x720, Mesa's software
# rasteriser on one thread, each game replaying a run of one of its own levels as
# fast as it can. The peer comes from Debian and keeps all its files in a
# temporary home; nothing of it is kept afterwards.
#   scripts/compare_peer.sh BIN [ASSETS] [LEVEL]
# Prints the peer's figure, ours at the default settings for the window and at the
# top quality, and the ratios. TOP_QUALITY_OPTIONS= measures a build older than the
# --quality option (whose only quality was the top one).
set -euo pipefail
[ -z "${COMPARE_PEER_TRACE:-}" ] || set -x
bin=$(realpath "$1")
assets=$(realpath "${2:-assets}")
level=${3:-desert01}
peer=/usr/games/xmoto
peer_level=tut1  # "Basics": the throttle held carries the bike to the finish, which keeps the run

if [ ! -x "$peer" ] || ! command -v xdotool >/dev/null; then
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
        --no-install-recommends xmoto xdotool xvfb xauth >/dev/null
fi

# One X server for both games: the script runs itself again inside it.
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$bin" "$assets" "$level"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The peer records replays only of runs a player drove: hold the throttle for a
# while on a level, then leave it; the run is kept as its "Latest" replay. On a
# loaded machine the peer can still be starting when the keys arrive and keep
# nothing, so the run is tried again a few times.
record_peer() {
    # The first start fills the peer's level database; done apart, it cannot eat
    # into the time the throttle is held.
    HOME="$work/peer" "$peer" --nowww --listlevels >/dev/null 2>&1
    local attempt
    for attempt in 1 2 3; do
        drive_peer
        if ls "$work"/peer/.local/share/xmoto/Replays/Latest.rpl >/dev/null 2>&1; then
            return
        fi
    done
    echo "compare_peer: the peer kept no replay of its run" >&2
    exit 1
}

drive_peer() {
    HOME="$work/peer" LP_NUM_THREADS=1 timeout 90 "$peer" --nowww --nosound -win \
        -res 1280x720 --level "$peer_level" >"$work/peer-record.log" 2>&1 &
    local pid=$!
    sleep 8
    xdotool keydown Up
    sleep 20
    xdotool keyup Up
    sleep 2
    xdotool key Escape
    sleep 2
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

peer_fps() {
    HOME="$work/peer" LP_NUM_THREADS=1 timeout 300 "$peer" --nowww --nosound -win -res 1280x720 \
        --timedemo --benchmark --replay Latest 2>/dev/null |
        sed -n 's/.*Average framerate: \([0-9.]*\) fps.*/\1/p'
}

# Ours: a headless autopilot run records the replay the window plays back.
record_ours() {
    ALSOFT_DRIVERS=null "$bin" --assets "$assets" --scene "$level" --headless --autopilot \
        --until-end --data-dir "$work/ours" --record "$work/ours.replay" >/dev/null
}

ours_fps() {  # extra options
    LP_NUM_THREADS=1 ALSOFT_DRIVERS=null "$bin" --assets "$assets" --replay "$work/ours.replay" \
        --benchmark --width 1280 --height 720 --data-dir "$work/ours" "$@" 2>/dev/null |
        sed -n 's/.*"fps":\([0-9.]*\).*/\1/p'
}

run() {
    mkdir -p "$work/peer" "$work/ours"
    record_peer
    record_ours
    local peer_figure default_figure top_figure
    peer_figure=$(peer_fps)
    if [ -z "$peer_figure" ]; then
        echo "compare_peer: the peer's benchmark printed no figure" >&2
        exit 1
    fi
    default_figure=$(ours_fps)
    top_figure=$(ours_fps ${TOP_QUALITY_OPTIONS---quality high})
    printf 'peer X-Moto %s, %s: %.1f fps\n' "$("$peer" --help 2>&1 | head -1 | cut -d' ' -f2)" \
        "$peer_level" "$peer_figure"
    printf 'ours, %s, default settings: %.1f fps (%.2fx the peer)\n' "$level" "$default_figure" \
        "$(echo "$default_figure / $peer_figure" | bc -l)"
    printf 'ours, %s, top quality: %.1f fps (%.2fx the peer)\n' "$level" "$top_figure" \
        "$(echo "$top_figure / $peer_figure" | bc -l)"
}

run
