#!/usr/bin/env python3
"""Writes the world textures of Side Stunt (assets/textures/<name>.png): tiling
256 x 256 detail images that the renderer multiplies into a mesh's colour, projected
along the mesh's own faces, so the level tool never writes texture coordinates.

Each image averages about 0.8 grey-scale brightness (the shader scales it back to 1),
so a textured mesh keeps the colour the level tool gave it and gains only detail. The
clouds are the sky's cover density instead.

  make_textures.py [--out DIR]   writes every texture to assets/textures, or to DIR

Everything is deterministic: the same seeds give the same files.
"""

import math
import os
import random
import struct
import sys
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TEXTURES = os.path.join(ROOT, "assets", "textures")
SIZE = 256


def write_png(path, pixels):
    # pixels: rows of (r, g, b) floats 0..1; 8-bit RGB, no filter.
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for r, g, b in row:
            raw.extend(max(0, min(255, int(round(c * 255)))) for c in (r, g, b))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                  chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


class Noise:
    """Value noise that tiles over the image: lattice values wrap at the period."""

    def __init__(self, seed, period):
        rng = random.Random(seed)
        self.period = period
        self.values = [[rng.random() for _ in range(period)] for _ in range(period)]

    def at(self, u, v):
        # u, v in 0..1 over the whole image.
        x, y = u * self.period, v * self.period
        x0, y0 = int(math.floor(x)), int(math.floor(y))
        fx, fy = x - x0, y - y0
        fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        p = self.period
        a = self.values[y0 % p][x0 % p]
        b = self.values[y0 % p][(x0 + 1) % p]
        c = self.values[(y0 + 1) % p][x0 % p]
        d = self.values[(y0 + 1) % p][(x0 + 1) % p]
        return (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy


def fractal(seed, base_period, octaves):
    layers = [Noise(seed + i, base_period * 2 ** i) for i in range(octaves)]

    def at(u, v):
        total, weight, amount = 0.0, 0.0, 1.0
        for layer in layers:
            total += layer.at(u, v) * amount
            weight += amount
            amount *= 0.5
        return total / weight
    return at


def image(shade):
    return [[shade(x / SIZE, y / SIZE) for x in range(SIZE)] for y in range(SIZE)]


def grey(value, tint=(1.0, 1.0, 1.0)):
    return tuple(value * t for t in tint)


def sand():
    # Wind ripples: bands across the image, bent by broad noise, over fine grain.
    bend = fractal(11, 2, 3)
    grain = Noise(12, 128)

    def shade(u, v):
        ripple = math.sin(2 * math.pi * (v * 12 + bend(u, v) * 2.5))
        return grey(0.8 + 0.07 * ripple + 0.08 * (grain.at(u, v) - 0.5), (1.02, 1.0, 0.96))
    return image(shade)


def rock():
    # Layered sandstone: strata lines, cracks where ridged noise folds, speckle.
    strata = fractal(21, 4, 4)
    ridge = fractal(22, 4, 3)
    speck = Noise(23, 128)

    def shade(u, v):
        band = 0.06 * math.sin(2 * math.pi * (v * 6 + strata(u, v) * 1.5))
        crack = abs(ridge(u, v) - 0.5)
        dark = 0.25 * max(0.0, 0.04 - crack) / 0.04
        return grey(0.82 + band + 0.2 * (strata(u, v) - 0.5) + 0.08 * (speck.at(u, v) - 0.5) - dark)
    return image(shade)


def concrete():
    # Slabs two to a side, dark joints between them, each slab a shade of its own.
    stain = fractal(31, 4, 4)
    grain = Noise(32, 128)
    rng = random.Random(33)
    slab_shade = [[rng.uniform(-0.05, 0.05) for _ in range(2)] for _ in range(2)]

    def shade(u, v):
        joint_u = min(u * 2 % 1.0, 1 - u * 2 % 1.0)
        joint_v = min(v * 2 % 1.0, 1 - v * 2 % 1.0)
        joint = 0.0 if min(joint_u, joint_v) > 0.012 else 0.35
        slab = slab_shade[int(v * 2) % 2][int(u * 2) % 2]
        return grey(0.82 + slab + 0.14 * (stain(u, v) - 0.5) + 0.06 * (grain.at(u, v) - 0.5) - joint)
    return image(shade)


def rust():
    # Corrugated sheet: vertical ribs, with rust blooms eating into the paint.
    bloom = fractal(41, 4, 4)
    grain = Noise(42, 128)

    def shade(u, v):
        rib = 0.1 * math.cos(2 * math.pi * u * 16)
        eaten = max(0.0, bloom(u, v) - 0.55) * 2.2
        base = 0.82 + rib + 0.05 * (grain.at(u, v) - 0.5)
        rusty = (0.75 + 0.2 * grain.at(u, v), 0.5, 0.32)
        return tuple(base * ((1 - eaten) + eaten * c) for c in rusty)
    return image(shade)


def asphalt():
    # Fine aggregate with lighter stones, patched and worn in broad blotches.
    grain = Noise(51, 128)
    stones = Noise(52, 64)
    wear = fractal(53, 4, 3)

    def shade(u, v):
        stone = 0.12 if stones.at(u, v) > 0.82 else 0.0
        return grey(0.78 + 0.14 * (grain.at(u, v) - 0.5) + 0.14 * (wear(u, v) - 0.5) + stone)
    return image(shade)


def water():
    # Long low swells with choppy crossing ripples; lighter crests.
    swell = fractal(61, 2, 3)
    chop = fractal(62, 8, 2)

    def shade(u, v):
        wave = math.sin(2 * math.pi * (u * 4 + swell(u, v) * 2)) * 0.5 + 0.5
        crest = max(0.0, chop(u, v) - 0.62) * 0.5
        return grey(0.72 + 0.14 * wave + crest, (0.95, 1.0, 1.05))
    return image(shade)


def wood():
    # Crate planks: four boards a side with dark gaps, long grain along each board.
    grain = fractal(81, 2, 4)
    rng = random.Random(82)
    board_shade = [rng.uniform(-0.06, 0.06) for _ in range(4)]

    def shade(u, v):
        board = int(v * 4) % 4
        across = v * 4 % 1.0
        gap = 0.3 if across < 0.03 or across > 0.97 else 0.0
        streak = 0.08 * math.sin(2 * math.pi * (v * 40 + grain(u, v) * 6))
        return grey(0.8 + board_shade[board] + streak - gap, (1.04, 1.0, 0.94))
    return image(shade)


def quay_wall():
    # The harbour wall's face, one course of the texture to the wall's height: a pale
    # coping along the top, staggered blocks with dark joints, rust run down from the
    # iron set in the coping, and the wet dark band the tide leaves at the foot. The
    # wall's face is laid upward from its foot, so the image's first rows are the foot.
    stain = fractal(91, 4, 4)
    grain = Noise(92, 128)
    drip = fractal(93, 16, 2)
    rng = random.Random(94)
    courses = 3
    block_shade = [[rng.uniform(-0.06, 0.06) for _ in range(4)] for _ in range(courses)]
    irons = [rng.uniform(0.05, 0.95) for _ in range(3)]

    def shade(u, v):
        height = v  # 0 at the foot, 1 at the top
        value = 0.84 + 0.12 * (stain(u, v) - 0.5) + 0.07 * (grain.at(u, v) - 0.5)
        tint = (1.0, 1.0, 0.98)
        if height > 0.9:
            value += 0.08 - (0.3 if height < 0.915 else 0.0)  # the coping and its joint
        else:
            course = min(courses - 1, int(height / 0.9 * courses))
            across = (u * 2 + (0.5 if course % 2 else 0.0)) % 2.0
            block = int(across) % 2 + 2 * (course % 2)
            value += block_shade[course][block]
            up = height / 0.9 * courses % 1.0
            side = across % 1.0
            if up < 0.03 or min(side, 1 - side) < 0.012:
                value -= 0.32
        for iron in irons:
            # A streak under each iron, widest at the top, fading downward.
            off = abs(((u - iron + 0.5) % 1.0) - 0.5)
            width = 0.012 + 0.02 * height
            run = max(0.0, 1 - off / width) * max(0.0, height - 0.25) * (0.6 + 0.8 * drip(u, v))
            if run > 0:
                amount = min(0.8, run)
                tint = tuple(t * (1 - amount) + amount * c for t, c in zip(tint, (0.95, 0.62, 0.4)))
        if height < 0.22:
            wet = (0.22 - height) / 0.22
            value -= 0.28 * wet
            tint = (1.0 - 0.12 * wet, 1.0, 1.0 - 0.08 * wet)
        return grey(value, tint)
    return [[shade(x / SIZE, y / SIZE) for x in range(SIZE)] for y in range(SIZE)]


def windows():
    # Office fronts for the far city: floors of window bands, a pane in each bay,
    # some lit, some with blinds down, the wall between them lighter.
    rng = random.Random(101)
    floors, bays = 8, 8
    panes = [[rng.choice((0.38, 0.42, 0.5, 0.62, 0.95)) for _ in range(bays)] for _ in range(floors)]
    grain = Noise(102, 64)

    def shade(u, v):
        floor, bay = int(v * floors), int(u * bays)
        up, across = v * floors % 1.0, u * bays % 1.0
        wall = 0.97 + 0.05 * (grain.at(u, v) - 0.5)
        if 0.3 < up < 0.85 and 0.12 < across < 0.88:
            pane = panes[floor][bay]
            return grey(pane, (0.92, 0.97, 1.06) if pane < 0.9 else (1.05, 1.0, 0.85))
        return grey(wall)
    return image(shade)


def clouds():
    # Not a detail image: the sky reads its density (red) and draws cover above a
    # threshold, so only the billows of the noise become clouds.
    billow = fractal(71, 4, 5)

    def shade(u, v):
        return grey(min(1.0, max(0.0, (billow(u, v) - 0.5) * 2.2 + 0.5)))
    return image(shade)


TEXTURES_MADE = {"sand": sand, "rock": rock, "concrete": concrete, "rust": rust,
                 "asphalt": asphalt, "water": water, "wood": wood, "quaywall": quay_wall,
                 "windows": windows,
                 "clouds": clouds}


def main(arguments):
    folder = TEXTURES
    if arguments[:1] == ["--out"]:
        folder = arguments[1]
    os.makedirs(folder, exist_ok=True)
    for name, make in TEXTURES_MADE.items():
        path = os.path.join(folder, name + ".png")
        write_png(path, make())
        print(f"{name} -> {os.path.relpath(path, ROOT)}")


if __name__ == "__main__":
    main(sys.argv[1:])
