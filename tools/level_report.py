#!/usr/bin/env python3
"""Writes the level report: docs/levels.md, a table of every level of the build list
(its course read from the scene file, its autopilot run played by the game itself),
and docs/level-difficulty.png, the difficulty of each world's levels in order, so a
designer sees the curve at a glance.

    tools/level_report.py --bin build/rel/app/sidestunt [--jobs 3]

Each level is played headless with the autopilot in a fresh data folder, exactly as
a player's first attempt: `--scene NAME --headless --autopilot --until-end`.
The chart is drawn here, pixel by pixel, and written by tools/pngfile.py: the report
needs nothing beyond Python's standard library.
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
DOCS = os.path.join(ROOT, "docs")
WORLDS = [("desert", "Desert", (222, 140, 50)), ("portarea", "Port area", (50, 120, 200))]

# What crashes a car or stands in its way, by template.
HAZARDS = {"Bomb", "Barrel", "DeathBarrel", "DangerZone", "Pendulum", "SwingingContainer",
           "RailwayCrossing", "BreakableBox"}
# Hazards that move: they ask for timing, not only for a line.
MOVING = {"Pendulum", "SwingingContainer", "RailwayCrossing", "GlidingPlatform", "Lift",
          "TweenGate"}
COINS = {"Coin", "SpinningCoin"}


# ---- the course, from the scene file


def course_of(scene_file):
    with open(scene_file, encoding="utf-8") as source:
        scene = json.load(source)
    found = {"templates": {}, "pits": 0, "tables": 0, "spawn": 0.0, "finish": None}

    def walk(node, x):
        x += node.get("position", [0, 0, 0])[0]
        template = node.get("template")
        if template:
            found["templates"][template] = found["templates"].get(template, 0) + 1
        name = node.get("name", "")
        if name.startswith("ground_pit"):
            found["pits"] += 1
        elif name.startswith("ground_top"):
            found["tables"] += 1
        elif name == "SpawnPoint":
            found["spawn"] = x
        if name == "Finish" or template == "Finish":
            found["finish"] = x
        for child in node.get("children", []):
            walk(child, x)

    for node in scene["objects"]:
        walk(node, 0.0)
    templates = found["templates"]
    return {
        "length": (found["finish"] or 0.0) - found["spawn"],
        # A jump is a pit to clear or a table top to land on.
        "jumps": found["pits"] + found["tables"],
        "hazards": sum(count for name, count in templates.items() if name in HAZARDS),
        "moving": sum(count for name, count in templates.items() if name in MOVING),
        "checkpoints": templates.get("CHECKPOINT", 0),
        "coins": sum(count for name, count in templates.items() if name in COINS),
    }


# ---- the autopilot's run, by the game


def autopilot_run(binary, level):
    with tempfile.TemporaryDirectory(prefix="level-report-") as data:
        done = subprocess.run(
            [binary, "--assets", ASSETS, "--scene", level, "--headless", "--autopilot",
             "--until-end", "--data-dir", data],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, timeout=900,
            env=dict(os.environ, ALSOFT_DRIVERS="null"))
    lines = [line for line in done.stdout.splitlines() if line.startswith("{")]
    if not lines:
        raise RuntimeError(f"{level}: the game printed no summary (exit {done.returncode})")
    return json.loads(lines[-1])


def difficulty(row):
    # What the course asks of a driver (a moving piece asks for timing as well as a
    # line, and every hundred metres is one more stretch to get through), plus what
    # the autopilot paid for it: each continue. Stars rate the coins taken, not the
    # course, so they stay out.
    asked = row["jumps"] + row["hazards"] + 2 * row["moving"] + row["length"] / 100.0
    return round(asked + 3 * row["continues"], 1)


def report_rows(binary, jobs):
    with open(os.path.join(ASSETS, "build.json"), encoding="utf-8") as source:
        levels = [name for name in json.load(source)["scenes"]
                  if any(name.startswith(prefix) for prefix, _, _ in WORLDS)]
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        runs = dict(zip(levels, pool.map(lambda level: autopilot_run(binary, level), levels)))
    rows = []
    for level in levels:
        row = course_of(os.path.join(ASSETS, "scenes", level + ".json"))
        run = runs[level]
        row.update(level=level, finished=run.get("state") == "Succeeded",
                   time=run.get("time", 0.0), continues=run.get("continues", 0),
                   stars=run.get("stars", 0), taken=run.get("coins", 0))
        row["difficulty"] = difficulty(row)
        rows.append(row)
    return rows


# ---- the table


def write_table(rows, path):
    lines = [
        "# Levels",
        "",
        "Written by `tools/level_report.py` from the scene files and one autopilot run of",
        "each level (headless, a fresh data folder). Length runs from the spawn point to",
        "the finish; a jump is a pit to clear or a table top to land on; hazards are the",
        "bombs, barrels, danger zones, pendulums, cranes, crossings and boxes; moving",
        "counts what moves on its own (pendulums, cranes, trains, gliders, lifts, gates).",
        "Difficulty adds a tenth of the jumps, hazards and twice the moving pieces per",
        "kilometre to two points for each continue and one for each star the autopilot",
        "missed. The chart `level-difficulty.png` draws it across each world.",
        "",
        "| level | length (m) | jumps | hazards | moving | checkpoints | coins | autopilot time (s)"
        " | continues | stars | coins taken | difficulty |",
        "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|",
    ]
    for row in rows:
        time = f"{row['time']:.1f}" if row["finished"] else f"not finished ({row['time']:.0f})"
        lines.append(
            f"| {row['level']} | {row['length']:.0f} | {row['jumps']} | {row['hazards']} |"
            f" {row['moving']} | {row['checkpoints']} | {row['coins']} | {time} |"
            f" {row['continues']} | {row['stars']} | {row['taken']} | {row['difficulty']} |")
    with open(path, "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")


# ---- the chart

# A 5 x 7 pixel font for the chart's labels; each glyph is seven rows of five bits.
FONT = {
    "0": "01110 10001 10011 10101 11001 10001 01110", "1": "00100 01100 00100 00100 00100 00100 01110",
    "2": "01110 10001 00001 00010 00100 01000 11111", "3": "11110 00001 00001 01110 00001 00001 11110",
    "4": "00010 00110 01010 10010 11111 00010 00010", "5": "11111 10000 11110 00001 00001 10001 01110",
    "6": "00110 01000 10000 11110 10001 10001 01110", "7": "11111 00001 00010 00100 01000 01000 01000",
    "8": "01110 10001 10001 01110 10001 10001 01110", "9": "01110 10001 10001 01111 00001 00010 01100",
    "A": "01110 10001 10001 11111 10001 10001 10001", "C": "01110 10001 10000 10000 10000 10001 01110",
    "D": "11110 10001 10001 10001 10001 10001 11110", "E": "11111 10000 10000 11110 10000 10000 11111",
    "F": "11111 10000 10000 11110 10000 10000 10000", "I": "01110 00100 00100 00100 00100 00100 01110",
    "L": "10000 10000 10000 10000 10000 10000 11111", "O": "01110 10001 10001 10001 10001 10001 01110",
    "P": "11110 10001 10001 11110 10000 10000 10000", "R": "11110 10001 10001 11110 10100 10010 10001",
    "S": "01111 10000 10000 01110 00001 00001 11110", "T": "11111 00100 00100 00100 00100 00100 00100",
    "U": "10001 10001 10001 10001 10001 10001 01110", "V": "10001 10001 10001 10001 10001 01010 00100",
    "Y": "10001 10001 01010 00100 00100 00100 00100", "W": "10001 10001 10001 10101 10101 10101 01010",
    "N": "10001 11001 10101 10011 10001 10001 10001", "H": "10001 10001 10001 11111 10001 10001 10001",
    "K": "10001 10010 10100 11000 10100 10010 10001", "M": "10001 11011 10101 10101 10001 10001 10001",
    "G": "01110 10001 10000 10111 10001 10001 01111", "B": "11110 10001 10001 11110 10001 10001 11110",
    ".": "00000 00000 00000 00000 00000 01100 01100", " ": "00000 00000 00000 00000 00000 00000 00000",
}


class Canvas:
    def __init__(self, width, height, background):
        self.width, self.height = width, height
        self.pixels = bytearray(bytes(background) * (width * height))

    def plot(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            at = 3 * (y * self.width + x)
            self.pixels[at:at + 3] = bytes(colour)

    def fill(self, x0, y0, x1, y1, colour):
        for y in range(max(0, y0), min(self.height, y1)):
            for x in range(max(0, x0), min(self.width, x1)):
                self.plot(x, y, colour)

    def line(self, x0, y0, x1, y1, colour, thickness=3):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        half = thickness // 2
        for step in range(steps + 1):
            x = round(x0 + (x1 - x0) * step / steps)
            y = round(y0 + (y1 - y0) * step / steps)
            self.fill(x - half, y - half, x + half + 1, y + half + 1, colour)

    def text(self, x, y, words, colour, scale=2):
        for character in words.upper():
            rows = FONT.get(character, FONT[" "]).split()
            for row, bits in enumerate(rows):
                for column, bit in enumerate(bits):
                    if bit == "1":
                        self.fill(x + column * scale, y + row * scale,
                                  x + (column + 1) * scale, y + (row + 1) * scale, colour)
            x += 6 * scale

    def text_width(self, words, scale=2):
        return len(words) * 6 * scale - scale


def draw_chart(rows, path):
    width, height = 1000, 520
    left, right, top, bottom = 80, 30, 70, 70
    canvas = Canvas(width, height, (250, 248, 242))
    ink, grid = (40, 40, 48), (215, 212, 205)
    title = "LEVEL DIFFICULTY"
    canvas.text((width - canvas.text_width(title, 3)) // 2, 18, title, ink, 3)

    per_world = max(sum(1 for row in rows if row["level"].startswith(p)) for p, _, _ in WORLDS)
    highest = max([row["difficulty"] for row in rows] + [1.0])
    step = 2 if highest <= 12 else 5
    ceiling = step * (int(highest // step) + 1)
    plot_width, plot_height = width - left - right, height - top - bottom

    def at(index, value):
        x = left + round(plot_width * index / max(per_world - 1, 1))
        y = top + plot_height - round(plot_height * value / ceiling)
        return x, y

    for value in range(0, ceiling + 1, step):
        _, y = at(0, value)
        canvas.fill(left, y, width - right, y + 1, grid)
        label = str(value)
        canvas.text(left - 12 - canvas.text_width(label), y - 7, label, ink)
    for index in range(per_world):
        x, _ = at(index, 0)
        canvas.fill(x, top + plot_height, x + 1, top + plot_height + 6, ink)
        if index % 2 == 0 or per_world <= 12:
            label = str(index + 1)
            canvas.text(x - canvas.text_width(label) // 2, top + plot_height + 12, label, ink)
    canvas.fill(left, top, left + 2, top + plot_height + 1, ink)
    canvas.fill(left, top + plot_height, width - right, top + plot_height + 2, ink)
    axis = "LEVEL"
    canvas.text(left + (plot_width - canvas.text_width(axis)) // 2, height - 28, axis, ink)

    legend_x = left + 20
    for prefix, label, colour in WORLDS:
        points = [at(i, row["difficulty"])
                  for i, row in enumerate(r for r in rows if r["level"].startswith(prefix))]
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            canvas.line(x0, y0, x1, y1, colour)
        for x, y in points:
            canvas.fill(x - 4, y - 4, x + 5, y + 5, colour)
        canvas.fill(legend_x, top - 22, legend_x + 24, top - 10, colour)
        canvas.text(legend_x + 32, top - 23, label, ink)
        legend_x += 60 + canvas.text_width(label)
    pngfile.write(path, canvas.width, canvas.height, canvas.pixels)


def main(arguments):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin", required=True, help="the game's program (app/sidestunt)")
    parser.add_argument("--jobs", type=int, default=3, help="levels played at once")
    options = parser.parse_args(arguments)
    rows = report_rows(os.path.abspath(options.bin), options.jobs)
    write_table(rows, os.path.join(DOCS, "levels.md"))
    draw_chart(rows, os.path.join(DOCS, "level-difficulty.png"))
    unfinished = [row["level"] for row in rows if not row["finished"]]
    if unfinished:
        print("not finished by the autopilot: " + ", ".join(unfinished), file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
