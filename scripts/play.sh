#!/usr/bin/env bash
# Sets up, builds and runs the game. With a display it opens a window at the
# start scene; without one it drives the first level headless with the
# autopilot and prints the run's summary. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DSIDESTUNT_TESTS=OFF
cmake --build build/release -j "$(nproc)" --target sidestunt
game=build/release/app/sidestunt
if [ $# -gt 0 ]; then
  exec "$game" "$@"
elif [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$game"
else
  echo "No display found: running desert01 headless with the autopilot." >&2
  exec "$game" --headless --autopilot --scene desert01 --until-end
fi
