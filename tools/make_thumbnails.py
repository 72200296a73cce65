#!/usr/bin/env python3
"""Renders a thumbnail of every level with the game itself and writes
assets/thumbnails/<level>.png, the pictures of the level grid's buttons.

    tools/make_thumbnails.py --bin build/rel/app/sidestunt [--jobs 3] [level ...]

Each level is drawn headless (SDL's offscreen driver) one second after it starts,
from a camera beside the road looking across it at the liveliest stretch of the
course: the window of the course holding the most ramps, table tops, pits, hazards
and moving pieces. The frame is rendered at four times the thumbnail's size and
averaged down, which smooths its edges. The pictures are committed; run this again
after changing a course.
"""

import argparse
import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile

import pngfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")
OUTPUT = os.path.join(ASSETS, "thumbnails")
WORLDS = ("desert", "portarea")
SIZE = (256, 144)  # pixels of a thumbnail
SUPERSAMPLE = 4
WINDOW = 40.0  # metres of course the camera frames
START = 30.0  # metres past the spawn point that no window shows
# Beside the road, a little above it, looking across it and slightly down.
CAMERA_HEIGHT, CAMERA_DISTANCE, CAMERA_PITCH, CAMERA_FOV = 7.0, -22.0, 14.0, 50.0
FEATURES = ("ground_ramp", "ground_top", "ground_pit")
# How much each piece draws the camera: what moves tells levels apart most, then the
# hazards; ramps, table tops and pits are in every level.
WEIGHTS = {"Pendulum": 6, "SwingingContainer": 6, "RailwayCrossing": 6, "GlidingPlatform": 6,
           "Lift": 6, "TweenGate": 6, "CoinGate": 6, "Bomb": 2, "Barrel": 2, "DeathBarrel": 2,
           "BreakableBox": 2}


def feature_positions(scene_file):
    with open(scene_file, encoding="utf-8") as source:
        scene = json.load(source)
    found, spawn = [], 0.0

    def walk(node, x):
        nonlocal spawn
        x += node.get("position", [0, 0, 0])[0]
        name = node.get("name", "")
        if name == "SpawnPoint":
            spawn = x
        if node.get("template") in WEIGHTS:
            found.append((x, WEIGHTS[node["template"]]))
        elif name.startswith(FEATURES):
            found.append((x, 1))
        for child in node.get("children", []):
            walk(child, x)

    for node in scene["objects"]:
        walk(node, 0.0)
    return spawn, sorted(found)


def camera_x(scene_file):
    # The centre of the window whose features weigh most; the earliest such window.
    # Every level starts alike, so the window begins past the start.
    spawn, features = feature_positions(scene_file)
    features = [(x, weight) for x, weight in features if x >= spawn + START]
    if not features:
        return spawn + WINDOW / 2
    best, best_weight = features[0][0], 0
    for start, _ in features:
        weight = sum(each for x, each in features if start - 4 <= x < start - 4 + WINDOW)
        if weight > best_weight:
            best, best_weight = start - 4, weight
    return best + WINDOW / 2


def shrink(width, height, channels, pixels, factor):
    # The average of each factor x factor block, as RGB.
    out_width, out_height = width // factor, height // factor
    out = bytearray(out_width * out_height * 3)
    stride = width * channels
    area = factor * factor
    for y in range(out_height):
        rows = [pixels[(y * factor + dy) * stride:(y * factor + dy + 1) * stride]
                for dy in range(factor)]
        for x in range(out_width):
            for channel in range(3):
                total = 0
                for row in rows:
                    total += sum(row[(x * factor + dx) * channels + channel]
                                 for dx in range(factor))
                out[(y * out_width + x) * 3 + channel] = (total + area // 2) // area
    return out_width, out_height, out


def render(binary, level):
    x = camera_x(os.path.join(ASSETS, "scenes", level + ".json"))
    pose = f"{x:.1f},{CAMERA_HEIGHT},{CAMERA_DISTANCE},{CAMERA_PITCH},0,{CAMERA_FOV}"
    with tempfile.TemporaryDirectory(prefix="thumbnail-") as work:
        frame = os.path.join(work, "frame.png")
        done = subprocess.run(
            [binary, "--assets", ASSETS, "--scene", level, "--headless", "--frames", "30",
             "--data-dir", work, "--screenshot", frame, "--camera-pose", pose,
             "--width", str(SIZE[0] * SUPERSAMPLE), "--height", str(SIZE[1] * SUPERSAMPLE)],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, timeout=300,
            env=dict(os.environ, SDL_VIDEODRIVER="offscreen", ALSOFT_DRIVERS="null"))
        if done.returncode != 0:
            raise RuntimeError(f"{level}: the game could not draw it:\n{done.stderr}")
        width, height, pixels = shrink(*pngfile.read(frame), SUPERSAMPLE)
    pngfile.write(os.path.join(OUTPUT, level + ".png"), width, height, pixels)
    return level


def main(arguments):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin", required=True, help="the game's program (app/sidestunt)")
    parser.add_argument("--jobs", type=int, default=3, help="levels drawn at once")
    parser.add_argument("levels", nargs="*", help="only these levels (default: all)")
    options = parser.parse_args(arguments)
    levels = options.levels
    if not levels:
        with open(os.path.join(ASSETS, "build.json"), encoding="utf-8") as source:
            levels = [name for name in json.load(source)["scenes"] if name.startswith(WORLDS)]
    os.makedirs(OUTPUT, exist_ok=True)
    binary = os.path.abspath(options.bin)
    with concurrent.futures.ThreadPoolExecutor(max_workers=options.jobs) as pool:
        for level in pool.map(lambda name: render(binary, name), levels):
            print(f"assets/thumbnails/{level}.png")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
