#!/usr/bin/env python3
"""Writes a copy of the game's assets in which one level's course runs several times
over, end to end, for the benchmark that checks a frame costs the same however long
the level is. Everything but that one scene is linked to the shipped files, so the
copy is small and the shipped assets are never touched.

    tools/make_long_level.py OUT [LEVEL] [LENGTHS]   (default: portarea24, 10 lengths)

The course is repeated until the level is at least LENGTHS times as long as the
shipped one (the start and the run-out past the finish are not repeated).
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_levels  # noqa: E402


COURSE_ENDS = ("crossing", "coin_gate")


def link_assets(out):
    assets = os.path.join(make_levels.ROOT, "assets")
    os.makedirs(os.path.join(out, "scenes"), exist_ok=True)
    for entry in os.listdir(assets):
        if entry != "scenes" and not os.path.lexists(os.path.join(out, entry)):
            os.symlink(os.path.join(assets, entry), os.path.join(out, entry))
    for scene in os.listdir(make_levels.SCENES):
        target = os.path.join(out, "scenes", scene)
        if not os.path.lexists(target):
            os.symlink(os.path.join(make_levels.SCENES, scene), target)


def main(arguments):
    if not arguments:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    out = arguments[0]
    level = arguments[1] if len(arguments) > 1 else "portarea24"
    lengths = float(arguments[2]) if len(arguments) > 2 else 10.0
    world, pieces = make_levels.LEVELS[level]
    seed = sum(map(ord, level))
    scene, coins, shipped = make_levels.build(level, world, pieces, seed)
    link_assets(out)
    # A course that ends at a gate or a crossing ends there only the last time round.
    through = [piece for piece in pieces if piece[0] not in COURSE_ENDS]
    times, length = 1, shipped
    while length < lengths * shipped:
        times += 1
        # The same name as the shipped level, so its world, coin count and saved key apply.
        scene, coins, length = make_levels.build(level, world, through * (times - 1) + pieces,
                                                 seed)
    path = os.path.join(out, "scenes", level + ".json")
    if os.path.lexists(path):
        os.remove(path)
    with open(path, "w", encoding="utf-8") as file:
        json.dump(scene, file, ensure_ascii=False)
    print(f"{level} x{times}: {coins} coins, {length:.0f} m ({length / shipped:.1f} times "
          f"{shipped:.0f} m) -> {path}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
