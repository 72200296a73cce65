#!/usr/bin/env bash
# Renders the game's fixed set of views at 1280x720 into docs/screenshots/ and a
# contact sheet of them (docs/screenshots/contact-sheet.png): the menus, each car in
# the showroom, each world at the start, a jump, a crash and the scorecard. Each view
# is one headless run on a fresh data folder that writes one frame; the menus are
# clicked through by input scripts, at the buttons' places on a 1280x720 screen.
#   scripts/screenshots.sh
# SHOTS_BIN=PROGRAM uses that build, otherwise a release build in build/rel is made
# when missing. SHOTS_JOBS=N renders N views at once (default 3).
set -euo pipefail
cd "$(dirname "$0")/.."

bin=${SHOTS_BIN:-build/rel/app/sidestunt}
if [ -z "${SHOTS_BIN:-}" ] && [ ! -x "$bin" ]; then
    cmake -S . -B build/rel -DCMAKE_BUILD_TYPE=Release -DSIDESTUNT_TESTS=OFF >/dev/null
    cmake --build build/rel -j "${JOBS:-3}" --target sidestunt >/dev/null
fi
out=docs/screenshots
mkdir -p "$out"
work=$(mktemp -d "${TMPDIR:-/tmp}/sidestunt-shots.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Input scripts: a click is a press and a release a tenth of a second apart, x y in
# screen pixels. The menu scene opens on the daily bonus, whose first day is open.
click() { echo "{\"t\":$1,\"pointer\":\"down\",\"x\":$2,\"y\":$3},{\"t\":$(echo "$1 + 0.1" | bc),\"pointer\":\"up\",\"x\":$2,\"y\":$3}"; }
script() {  # name events...
    local IFS=,
    echo "[{\"t\":0.5,\"pointer\":\"move\",\"x\":640,\"y\":360},${*:2}]" >"$work/$1.json"
}
bonus=$(click 1 396 384)
play=$(click 2 640 280)
next_car() { click "$1" 948 340; }
script main "$bonus"
script car1 "$bonus" "$play"
script car2 "$bonus" "$play" "$(next_car 3)"
script car3 "$bonus" "$play" "$(next_car 3)" "$(next_car 3.5)"
script store "$bonus" "$(click 2 548 380)"
script settings "$bonus" "$(click 2 548 464)"
# Full throttle and the nose held back: the car loops over on the first jump.
cat >"$work/crash.json" <<'EOF'
[{"t":0.1,"axis":"Vertical","value":1},{"t":0.1,"axis":"Horizontal","value":-1}]
EOF

# name frames options...: one view.
views=(
    "menu-daily-bonus 20 --scene menu"
    "menu-main 120 --scene menu --input-script $work/main.json"
    "showroom-car1 150 --scene menu --input-script $work/car1.json"
    "showroom-car2 150 --scene menu --input-script $work/car2.json"
    "showroom-car3 150 --scene menu --input-script $work/car3.json"
    "menu-level-page 150 --autopilot"
    "menu-store 120 --scene menu --input-script $work/store.json"
    "menu-settings 120 --scene menu --input-script $work/settings.json"
    "desert-start 300 --scene desert01"
    "port-start 300 --scene portarea01"
    # The autopilot's car over the bombs of each world's first pit.
    "desert-mid-air 535 --scene desert02 --autopilot"
    "port-mid-air 555 --scene portarea02 --autopilot"
    "crash 700 --scene desert03 --input-script $work/crash.json"
    "scorecard 760 --scene desert01 --autopilot"
)
render() {  # name frames options...
    local name=$1 frames=$2
    shift 2
    # shellcheck disable=SC2086
    SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null LP_NUM_THREADS=2 "$bin" --assets assets \
        --headless --date 2026-12-24 --seed 1 --width 1280 --height 720 \
        --data-dir "$work/data-$name" --frames "$frames" --screenshot "$out/$name.png" "$@" \
        >/dev/null 2>"$work/$name.err" || { echo "$name: failed: $(tail -1 "$work/$name.err")" >&2; return 1; }
    echo "$out/$name.png"
}
export -f render
export bin work out
printf '%s\n' "${views[@]}" | xargs -P "${SHOTS_JOBS:-3}" -L 1 bash -c 'render "$@"' render

# The contact sheet: every view at a quarter of its size, four to a row, read and
# written with the content tools' PNG module (no imaging library needed).
names=()
for view in "${views[@]}"; do names+=("$out/${view%% *}.png"); done
python3 - "$out/contact-sheet.png" 4 "${names[@]}" <<'EOF'
import sys
sys.path.insert(0, "tools")
import pngfile

target, columns, files = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
tile_w, tile_h, gap = 320, 180, 4
rows = (len(files) + columns - 1) // columns
width = columns * tile_w + (columns + 1) * gap
height = rows * tile_h + (rows + 1) * gap
sheet = bytearray(b"\x20" * (width * height * 3))
for index, name in enumerate(files):
    w, h, channels, pixels = pngfile.read(name)
    left = gap + (index % columns) * (tile_w + gap)
    top = gap + (index // columns) * (tile_h + gap)
    for y in range(tile_h):
        source = (y * h // tile_h) * w * channels
        row = ((top + y) * width + left) * 3
        for x in range(tile_w):
            at = source + (x * w // tile_w) * channels
            sheet[row + 3 * x:row + 3 * x + 3] = pixels[at:at + 3]
pngfile.write(target, width, height, sheet)
EOF
echo "$out/contact-sheet.png"
