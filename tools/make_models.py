#!/usr/bin/env python3
"""Writes the modelled meshes of Side Stunt (assets/models/*.gltf): the four cars' bodies
and wheels and the props, as glTF 2.0 files, each with its buffer beside it (NAME.bin). Each material
of a model is one primitive, so the game draws a model as a few instanced meshes.

Models are built in the game's frame (+X right, +Y up, +Z forward, left-handed) and
written in glTF's (right-handed, +X to the model's left): X is mirrored on the way out.
Lengths are metres and match the shapes the templates collide with, which stay boxes,
spheres and capsules. Plain Python and rounded numbers: the same run writes the same
bytes, which tests/tools checks against the files in the repository.
"""

import json
import math
import os
import struct
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MODELS = os.path.join(ROOT, "assets", "models")
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import make_cars  # noqa: E402

TYRE = [0.07, 0.07, 0.08]
RIM = [0.78, 0.78, 0.8]
HUB = [0.35, 0.35, 0.38]
HEADLIGHT = [1.0, 0.97, 0.82]
TAIL = [0.85, 0.05, 0.05]
CHROME = [0.82, 0.82, 0.85]


def sub(a, b):
    return [a[0] - b[0], a[1] - b[1], a[2] - b[2]]


def cross(a, b):
    return [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def unit(v):
    n = math.sqrt(dot(v, v))
    return [v[0] / n, v[1] / n, v[2] / n] if n > 1e-9 else [0.0, 1.0, 0.0]


class Model:
    """Triangles gathered per material; a material is (name, colour, roughness, texture)."""

    def __init__(self):
        self.materials = {}
        self.order = []

    def part(self, name, colour, roughness=1.0, texture=None):
        if name not in self.materials:
            self.materials[name] = {"colour": colour, "roughness": roughness, "texture": texture,
                                    "positions": [], "normals": [], "indices": []}
            self.order.append(name)
        return self.materials[name]

    def triangle(self, part, corners, normals):
        # Wound counter-clockwise around the normals once mirrored into glTF's frame.
        base = len(part["positions"])
        mirrored = [[-p[0], p[1], p[2]] for p in corners]
        mirrored_n = [[-n[0], n[1], n[2]] for n in normals]
        face = cross(sub(mirrored[1], mirrored[0]), sub(mirrored[2], mirrored[0]))
        mean = [sum(n[i] for n in mirrored_n) for i in range(3)]
        order = [0, 1, 2] if dot(face, mean) >= 0 else [0, 2, 1]
        for i in order:
            part["positions"].append(mirrored[i])
            part["normals"].append(unit(mirrored_n[i]))
        part["indices"] += [base, base + 1, base + 2]

    def grid(self, part, points, normals):
        # points[i][j]: a quad mesh of rows, each quad split in two.
        for i in range(len(points) - 1):
            for j in range(len(points[i]) - 1):
                a, b, c, d = (i, j), (i + 1, j), (i + 1, j + 1), (i, j + 1)
                for tri in ((a, b, c), (a, c, d)):
                    pts = [points[r][s] for r, s in tri]
                    if len({tuple(round(v, 5) for v in p) for p in pts}) < 3:
                        continue
                    self.triangle(part, pts, [normals[r][s] for r, s in tri])

    # ---- shapes

    def box(self, part, centre, size, turn=None):
        self.rounded_box(part, centre, size, 0.0, segments=0, turn=turn)

    def rounded_box(self, part, centre, size, radius, segments=2, taper=(1.0, 1.0), lean=0.0, turn=None):
        """A box with edges rounded by `radius`; `taper` narrows its top across and along,
        `lean` moves the top along Z (a cabin's raked screen). `turn`: degrees about Z."""
        half = [s / 2 for s in size]
        inner = [max(h - radius, 0.0) for h in half]
        n = segments * 2 + 1
        for axis in range(3):
            u, v = [k for k in range(3) if k != axis]
            for sign in (-1, 1):
                pts, nrm = [], []
                for i in range(n + 1):
                    row_p, row_n = [], []
                    for j in range(n + 1):
                        q = [0.0, 0.0, 0.0]
                        q[axis] = sign
                        q[u] = -1 + 2 * i / n
                        q[v] = -1 + 2 * j / n
                        s = [q[k] * half[k] for k in range(3)]
                        c = [max(-inner[k], min(inner[k], s[k])) for k in range(3)]
                        d = sub(s, c)
                        normal = unit(d) if radius > 0 else [float(k == axis) * sign for k in range(3)]
                        p = [c[k] + normal[k] * radius for k in range(3)] if radius > 0 else s
                        lift = (p[1] + half[1]) / size[1]
                        p = [p[0] * (1 + (taper[0] - 1) * lift), p[1],
                             p[2] * (1 + (taper[1] - 1) * lift) + lean * lift]
                        row_p.append(self.place(p, centre, turn))
                        row_n.append(self.spin(normal, turn))
                    pts.append(row_p)
                    nrm.append(row_n)
                self.grid(part, pts, nrm)

    def lathe(self, part, centre, profile, segments=20, axis="y", turn=None, smooth=True):
        """Turns a profile of (radius, height) points about an axis through `centre`."""
        pts, nrm = [], []
        for k in range(segments + 1):
            a = 2 * math.pi * k / segments
            ca, sa = math.cos(a), math.sin(a)
            row_p, row_n = [], []
            for idx, (r, h) in enumerate(profile):
                prev = profile[max(idx - 1, 0)]
                nxt = profile[min(idx + 1, len(profile) - 1)]
                dr, dh = nxt[0] - prev[0], nxt[1] - prev[1]
                nr, nh = dh, -dr  # outward in the profile's plane
                local = self.axis_point(axis, r * ca, h, r * sa)
                normal = self.axis_point(axis, nr * ca, nh, nr * sa)
                row_p.append(self.place(local, centre, turn))
                row_n.append(self.spin(unit(normal), turn))
            pts.append(row_p)
            nrm.append(row_n)
        self.grid(part, pts, nrm)

    @staticmethod
    def axis_point(axis, a, h, b):
        if axis == "y":
            return [a, h, b]
        if axis == "x":
            return [h, a, b]
        return [a, b, h]

    @staticmethod
    def spin(v, turn):
        if not turn:
            return v
        a = math.radians(turn)
        return [v[0] * math.cos(a) - v[1] * math.sin(a), v[0] * math.sin(a) + v[1] * math.cos(a), v[2]]

    def place(self, p, centre, turn):
        q = self.spin(p, turn)
        return [q[0] + centre[0], q[1] + centre[1], q[2] + centre[2]]

    def loft(self, part, stations, segments=16, roundness=4.0):
        """A closed body through cross-sections (z, bottom, top, half width), each a
        superellipse (`roundness` 2: an ellipse, higher: squarer), capped at both ends."""
        first, last = stations[0], stations[-1]
        ends = [(first[0] - 0.001, (first[1] + first[2]) / 2, (first[1] + first[2]) / 2, 0.0)]
        ends_last = [(last[0] + 0.001, (last[1] + last[2]) / 2, (last[1] + last[2]) / 2, 0.0)]
        rings = []
        for z, bottom, top, half in ends + list(stations) + ends_last:
            mid, hh = (bottom + top) / 2, (top - bottom) / 2
            ring = []
            for k in range(segments + 1):
                t = 2 * math.pi * k / segments
                c, s_ = math.cos(t), math.sin(t)
                x = half * math.copysign(abs(c) ** (2 / roundness), c)
                y = mid + hh * math.copysign(abs(s_) ** (2 / roundness), s_)
                ring.append([x, y, z])
            rings.append(ring)
        self.surface(part, rings)

    def surface(self, part, points):
        """A grid of points with normals taken from its neighbours, pointing away from
        the grid's centre (closed shapes)."""
        rows, cols = len(points), len(points[0])
        centre = [sum(p[i] for row in points for p in row) / (rows * cols) for i in range(3)]
        normals = []
        for i in range(rows):
            row_n = []
            for j in range(cols):
                a = points[min(i + 1, rows - 1)][j]
                b = points[max(i - 1, 0)][j]
                c = points[i][(j + 1) % (cols - 1) if cols > 2 else j]
                d = points[i][(j - 1) % (cols - 1) if cols > 2 else j]
                raw = cross(sub(a, b), sub(c, d))
                n = unit(raw) if dot(raw, raw) > 1e-12 else unit(sub(points[i][j], centre))
                if dot(n, sub(points[i][j], centre)) < 0:
                    n = [-n[0], -n[1], -n[2]]
                row_n.append(n)
            normals.append(row_n)
        self.grid(part, points, normals)

    def arch(self, part, side, x, y, z, radius, floor, ends, segments=16):
        """A flat half disc facing `side` (+1: +X), cut off below `floor` and beyond
        `ends` (the body's tail and nose along Z)."""
        normal = [float(side), 0.0, 0.0]
        centre = [x, max(y, floor), z]
        rim = [[x, max(y + radius * math.sin(math.pi * k / segments), floor),
                max(ends[0], min(ends[1], z + radius * math.cos(math.pi * k / segments)))]
               for k in range(segments + 1)]
        for a, b in zip(rim, rim[1:]):
            if abs(a[1] - floor) < 1e-6 and abs(b[1] - floor) < 1e-6:
                continue
            self.triangle(part, [centre, a, b], [normal] * 3)

    def frame_box(self, part, centre, axes, half):
        """A box whose edges run along three unit `axes`, `half` its half sizes along them."""
        for k in range(3):
            u, v = [a for a in range(3) if a != k]
            for sign in (-1, 1):
                normal = [sign * axes[k][i] for i in range(3)]
                pts = [[[centre[i] + sign * half[k] * axes[k][i] + su * half[u] * axes[u][i]
                         + sv * half[v] * axes[v][i] for i in range(3)] for sv in (-1, 1)] for su in (-1, 1)]
                self.grid(part, pts, [[normal] * 2] * 2)

    def strut(self, part, a, b, thickness, across=None):
        """A square bar from `a` to `b`: lattice members, rails, ties. `across` gives the
        direction one pair of its faces looks (default: the one nearest +Z)."""
        along = unit(sub(b, a))
        side = across or ([0.0, 0.0, 1.0] if abs(along[2]) < 0.9 else [1.0, 0.0, 0.0])
        up = unit(cross(side, along))
        side = unit(cross(along, up))
        centre = [(a[i] + b[i]) / 2 for i in range(3)]
        length = math.sqrt(dot(sub(b, a), sub(b, a)))
        self.frame_box(part, centre, [along, up, side], [length / 2, thickness / 2, thickness / 2])

    def cylinder(self, part, centre, radius, height, segments=16, axis="y", turn=None):
        h = height / 2
        self.lathe(part, centre, [(0, -h), (radius, -h), (radius, -h), (radius, h), (radius, h), (0, h)],
                   segments, axis, turn)

    # ---- the file

    def indexed(self, part):
        # Corners shared by neighbouring triangles (same place, same normal once rounded)
        # are stored once: a smooth surface keeps about a quarter of its corners.
        seen, positions, normals, indices = {}, [], [], []
        for at in part["indices"]:
            p = tuple(round(v, 4) + 0.0 for v in part["positions"][at])
            n = tuple(round(v, 4) + 0.0 for v in part["normals"][at])
            if (p, n) not in seen:
                seen[(p, n)] = len(positions)
                positions.append(p)
                normals.append(n)
            indices.append(seen[(p, n)])
        return positions, normals, indices

    def gltf(self, name):
        """The file's JSON and its buffer, which sits beside it as NAME.bin."""
        blob = bytearray()
        views, accessors, meshes_primitives, materials = [], [], [], []

        def add_view(data, target):
            while len(blob) % 4:
                blob.append(0)
            views.append({"buffer": 0, "byteOffset": len(blob), "byteLength": len(data), "target": target})
            blob.extend(data)
            return len(views) - 1

        for material_name in self.order:
            part = self.materials[material_name]
            if not part["indices"]:
                continue
            pos, nor, indices = self.indexed(part)
            vertex_data = b"".join(struct.pack("<3f", *p) for p in pos)
            normal_data = b"".join(struct.pack("<3f", *n) for n in nor)
            index_data = struct.pack(f"<{len(indices)}H", *indices)
            lo = [min(p[i] for p in pos) for i in range(3)]
            hi = [max(p[i] for p in pos) for i in range(3)]
            lo = [struct.unpack("<f", struct.pack("<f", v))[0] for v in lo]
            hi = [struct.unpack("<f", struct.pack("<f", v))[0] for v in hi]
            accessors.append({"bufferView": add_view(vertex_data, 34962), "componentType": 5126,
                              "count": len(pos), "type": "VEC3", "min": lo, "max": hi})
            accessors.append({"bufferView": add_view(normal_data, 34962), "componentType": 5126,
                              "count": len(nor), "type": "VEC3"})
            accessors.append({"bufferView": add_view(index_data, 34963), "componentType": 5123,
                              "count": len(indices), "type": "SCALAR"})
            material = {"name": material_name, "pbrMetallicRoughness": {
                "baseColorFactor": [round(c, 3) for c in part["colour"][:3]] + [1.0],
                "metallicFactor": 0.0, "roughnessFactor": part["roughness"]}}
            if part["texture"]:
                material["extras"] = {"texture": part["texture"]}
            materials.append(material)
            meshes_primitives.append({"attributes": {"POSITION": len(accessors) - 3, "NORMAL": len(accessors) - 2},
                                      "indices": len(accessors) - 1, "material": len(materials) - 1})
        while len(blob) % 4:
            blob.append(0)
        return {
            "asset": {"version": "2.0", "generator": "Side Stunt tools/make_models.py"},
            "scene": 0, "scenes": [{"nodes": [0]}], "nodes": [{"mesh": 0}],
            "meshes": [{"primitives": meshes_primitives}],
            "materials": materials, "accessors": accessors, "bufferViews": views,
            "buffers": [{"byteLength": len(blob), "uri": name + ".bin"}],
        }, bytes(blob)

    def triangles(self):
        return sum(len(p["indices"]) // 3 for p in self.materials.values())


# ---- the cars

# Side profiles of the shells: stations from the tail (-1) to the nose (1) of the body
# box, each with its bottom and top (fractions of half the height) and half width
# (fraction of half the width); then how square the cross-section is.
SHELLS = {
    # A wedge: a high tail, the bonnet falling to a low nose.
    "sports": ([(-1.0, -0.6, 0.55, 0.9), (-0.92, -0.85, 0.95, 0.97), (-0.5, -1, 1, 1), (0.25, -1, 0.95, 1),
                (0.65, -1, 0.6, 0.99), (0.92, -0.85, 0.15, 0.94), (1.0, -0.6, -0.1, 0.86)], 3.0),
    # A box on wheels: square ends, a flat bonnet.
    "pickup": ([(-1.0, -0.9, 0.9, 0.97), (-0.96, -1, 1, 1), (0.86, -1, 1, 1), (0.96, -0.95, 0.85, 0.98),
                (1.0, -0.75, 0.6, 0.94)], 6.0),
    # Tall and blunt, the bonnet sloping down to a grille.
    "monster": ([(-1.0, -0.8, 0.9, 0.95), (-0.92, -1, 1, 1), (0.45, -1, 1, 1), (0.85, -1, 0.75, 1),
                 (1.0, -0.85, 0.45, 0.95)], 5.0),
}


def car_body(car, kind):
    """The body in the car's frame: the root at the middle of the body box, +Z forward."""
    w, h, l = car["body"]
    cw, ch, cl, cz = car["cabin"]
    m = Model()
    paint = m.part("paint", car["paint"], 0.35)
    trim = m.part("trim", car["trim"])
    glass = m.part("glass", car["glass"], 0.1)
    lights = m.part("lights", HEADLIGHT, 0.2)
    tail = m.part("taillights", TAIL, 0.3)
    arch = m.part("arches", [0.05, 0.05, 0.05])
    top = h / 2
    if kind == "buggy":
        # An open frame: a floor pan with a raked nose, a seat, a roll cage of tubes.
        m.rounded_box(paint, [0, -h * 0.1, 0], [w, h * 0.8, l], 0.12)
        m.rounded_box(paint, [0, top * 0.6, l / 2 - 0.5], [w * 0.85, h * 0.7, 1.0], 0.15, taper=(0.9, 0.5), lean=-0.25)
        m.rounded_box(trim, [0, top + 0.18, cz - 0.2], [cw * 0.65, 0.35, 0.5], 0.1)
        bar = 0.035
        frame = m.part("cage", car["trim"], 0.5)
        for side in (-1, 1):
            x = side * cw / 2
            m.cylinder(frame, [x, top + ch / 2, cz + cl / 2 - 0.15], bar, ch, 8, turn=side * -4)
            m.cylinder(frame, [x, top + ch / 2, cz - cl / 2], bar, ch, 8)
            m.cylinder(frame, [x, top + ch, cz - 0.07], bar, cl - 0.15, 8, axis="z")
            m.cylinder(frame, [x, top + 0.1, cz], bar, cl, 8, axis="z")
        m.cylinder(frame, [0, top + ch, cz + cl / 2 - 0.15], bar, cw, 8, axis="x")
        m.cylinder(frame, [0, top + ch, cz - cl / 2], bar, cw, 8, axis="x")
        m.cylinder(m.part("tank", CHROME, 0.2), [0, top + 0.2, -l / 2 + 0.35], 0.15, 0.7, 14, axis="z")
        m.rounded_box(trim, [0, -h * 0.3, l / 2 + 0.05], [w * 0.9, 0.16, 0.14], 0.05)
        for side in (-1, 1):
            m.rounded_box(lights, [side * (w / 2 - 0.3), h * 0.25, l / 2 - 0.02], [0.24, 0.12, 0.06], 0.03)
    else:
        # A rounded shell, bonnet and boot lower than the waist, a glasshouse with
        # pillars and a roof in the paint.
        shape, roundness = SHELLS[kind]
        m.loft(paint, [(z * l / 2, b * h / 2, t * h / 2, x * w / 2) for z, b, t, x in shape], 20, roundness)
        rake = {"sports": -0.35, "pickup": -0.1, "monster": -0.15}[kind]
        taper = {"sports": (0.86, 0.55), "pickup": (0.95, 0.85), "monster": (0.92, 0.8)}[kind]
        cabin_centre = [0, top + ch / 2 - 0.02, cz]
        m.rounded_box(glass, cabin_centre, [cw * 0.98, ch, cl], 0.1, taper=taper, lean=rake)
        roof_len = cl * taper[1]
        m.rounded_box(paint, [0, top + ch - 0.04, cz + rake], [cw * taper[0] * 1.0, 0.05, roof_len * 1.02], 0.02)
        for side in (-1, 1):
            # The sill under the doors.
            m.rounded_box(trim, [side * (w / 2 + 0.005), -h * 0.15, 0], [0.03, 0.08, l * 0.6], 0.01)
        if kind == "pickup":
            bed_len = l / 2 - (cz + cl / 2) - 0.6 + l / 2 - 0.1
            bed_z = -l / 2 + bed_len / 2 + 0.05
            for side in (-1, 1):
                m.rounded_box(paint, [side * (w / 2 - 0.04), top + 0.15, bed_z], [0.08, 0.3, bed_len], 0.03)
            m.rounded_box(paint, [0, top + 0.15, -l / 2 + 0.04], [w, 0.3, 0.08], 0.03)
            m.box(m.part("bed", [0.15, 0.15, 0.16]), [0, top + 0.005, bed_z], [w - 0.16, 0.02, bed_len - 0.1])
        elif kind == "monster":
            m.cylinder(trim, [0, top + ch + 0.12, cz - cl / 2 + 0.1], 0.04, cw, 8, axis="x")
            for side in (-1, 1):
                m.cylinder(trim, [side * cw / 2, top + ch / 2 + 0.06, cz - cl / 2 + 0.1], 0.04, ch + 0.12, 8)
            m.rounded_box(lights, [0, top + ch + 0.06, cz + cl / 2 - 0.15 + rake], [cw * 0.7, 0.1, 0.12], 0.03)
        else:
            # The sports car's wing on two struts.
            m.rounded_box(trim, [0, top + 0.2, -l / 2 + 0.2], [w * 0.9, 0.05, 0.3], 0.02)
            for side in (-1, 1):
                m.box(trim, [side * w * 0.3, top + 0.09, -l / 2 + 0.22], [0.05, 0.18, 0.12])
        bumper_h = h * 0.35
        for end in (-1, 1):
            m.rounded_box(trim, [0, -h * 0.3, end * (l / 2 + 0.05)], [w * 1.02, bumper_h, 0.16], 0.06)
        # Headlights sit in the nose, below where its top ends.
        nose = SHELLS[kind][0][-1][2] * h / 2
        for side in (-1, 1):
            m.rounded_box(lights, [side * (w / 2 - 0.3), nose - 0.07, l / 2 - 0.03], [0.34, 0.1, 0.08], 0.04)
            m.rounded_box(tail, [side * (w / 2 - 0.26), h * 0.15, -l / 2 + 0.02], [0.3, 0.11, 0.08], 0.03)
        if kind != "monster":
            m.rounded_box(trim, [0, -h * 0.05, l / 2 + 0.01], [w * 0.4, h * 0.25, 0.04], 0.02)
    # Wheel arches: dark wells on the body's sides above the tyres, a hair outside the
    # paint so the tyre and its rim stand in front of them.
    r = car["wheel_radius"]
    bottom = -h / 2
    for z in (car["front"], car["rear"]):
        for side in (-1, 1):
            m.arch(arch, side, side * (w / 2 + 0.004), car["mount"] - car["travel"] * 0.5, z, r * 1.14, bottom,
                   (-l / 2, l / 2))
    return m


def car_wheel(car, twin=False):
    """A tyre with a rim and spokes, axle along X, so the wheel turns about its centre."""
    r, width = car["wheel_radius"], car["wheel_width"]
    if twin:
        width *= 0.7
    m = Model()
    tyre = m.part("tyre", TYRE)
    rim = m.part("rim", RIM, 0.3)
    hub = m.part("hub", HUB, 0.4)
    hw = width / 2
    inner = r * 0.62
    # The tyre's section: tread rounded into the sidewalls, down to the rim's lip.
    profile = [(inner, -hw * 0.92), (r * 0.9, -hw), (r * 0.98, -hw * 0.85), (r, -hw * 0.5), (r, hw * 0.5),
               (r * 0.98, hw * 0.85), (r * 0.9, hw), (inner, hw * 0.92)]
    m.lathe(tyre, [0, 0, 0], profile, 24, axis="x")
    for side in (-1, 1):
        face = side * hw * 0.97
        # Profile order sets the face's normal: outward on each side.
        disc = [(inner, -side * 0.03), (inner, 0.0), (0, 0)]
        m.lathe(rim, [face, 0, 0], disc if side > 0 else disc[::-1], 20, axis="x")
        m.cylinder(hub, [face + side * 0.01, 0, 0], inner * 0.3, 0.04, 10, axis="x")
        for k in range(5):
            a = 2 * math.pi * k / 5
            m.box(hub, [face + side * 0.012, inner * 0.55 * math.cos(a), inner * 0.55 * math.sin(a)],
                  [0.03, 0.07, 0.07])
    return m


CAR_MODELS = [("car1", make_cars.CARS["Car1"], "sports"), ("car2", make_cars.CARS["Car2"], "pickup"),
              ("car3", make_cars.CARS["Car3"], "monster"), ("car4", make_cars.BUGGY, "buggy")]


# ---- the props. Their main material is white, so the template's colour paints them;
# the details are shades that darken it. Sizes match the colliders the templates use.

WHITE = [1.0, 1.0, 1.0]
SHADE = [0.62, 0.62, 0.62]
DARK = [0.35, 0.35, 0.35]


def barrel():
    # 0.8 across, 1 m high: a bulging drum with two hoops and a rimmed lid.
    m = Model()
    body, hoop = m.part("body", WHITE, 0.5), m.part("hoops", SHADE, 0.4)
    m.lathe(body, [0, 0, 0], [(0, -0.5), (0.37, -0.5), (0.38, -0.45), (0.4, -0.2), (0.4, 0.2), (0.38, 0.45),
                              (0.37, 0.5), (0.3, 0.5), (0.3, 0.47), (0, 0.47)], 20)
    for y in (-0.28, 0.28):
        m.lathe(hoop, [0, y, 0], [(0.398, -0.03), (0.41, -0.03), (0.41, 0.03), (0.398, 0.03)], 20)
    m.cylinder(hoop, [0.15, 0.48, 0.05], 0.05, 0.04, 8)
    return m


def bomb():
    # A 0.8 m iron ball with a neck for the fuse.
    m = Model()
    ball, neck = m.part("iron", WHITE, 0.45), m.part("neck", WHITE, 0.3)
    ring = 10
    m.lathe(ball, [0, 0, 0], [(0.4 * math.sin(math.pi * k / ring), -0.4 * math.cos(math.pi * k / ring))
                              for k in range(ring + 1)], 18)
    m.cylinder(neck, [0, 0.39, 0], 0.11, 0.1, 12)
    return m


def coin():
    # Axis along Y (the template stands it up): a raised rim, a sunken face, a star.
    m = Model()
    gold, dark = m.part("gold", [1.0, 0.8, 0.15], 0.25), m.part("rim", [0.93, 0.62, 0.08], 0.3)
    m.lathe(dark, [0, 0, 0], [(0.3, 0.06), (0.45, 0.06), (0.45, -0.06), (0.3, -0.06)], 24)
    m.lathe(dark, [0, 0, 0], [(0.45, 0.06), (0.45, 0.08), (0.38, 0.08), (0.36, 0.06)], 24)
    m.lathe(dark, [0, 0, 0], [(0.36, -0.06), (0.38, -0.08), (0.45, -0.08), (0.45, -0.06)], 24)
    for side in (-1, 1):
        m.lathe(gold, [0, 0, 0], [(0.36, side * 0.06), (0.3, side * 0.065)] + [(0, side * 0.065)]
                if side > 0 else [(0, side * 0.065), (0.3, side * 0.065), (0.36, side * 0.06)], 24)
        points = []
        for k in range(10):
            a = math.pi * k / 5 + math.pi / 2
            radius = 0.24 if k % 2 == 0 else 0.1
            points.append([radius * math.cos(a), side * 0.08, radius * math.sin(a)])
        normal = [0.0, float(side), 0.0]
        centre = [0.0, side * 0.08, 0.0]
        for a, b in zip(points, points[1:] + points[:1]):
            m.triangle(dark, [centre, a, b], [normal] * 3)
    return m


def crate():
    # A unit crate (the template scales it): planks in a frame with a brace across each side.
    m = Model()
    boards, frame = m.part("boards", WHITE, texture="wood"), m.part("frame", SHADE, texture="wood")
    m.box(boards, [0, 0, 0], [0.96, 0.96, 0.96])
    edge = 0.09
    for a in (-1, 1):
        for b in (-1, 1):
            m.box(frame, [a * (0.5 - edge / 2), b * (0.5 - edge / 2), 0], [edge, edge, 1.0])
            m.box(frame, [a * (0.5 - edge / 2), 0, b * (0.5 - edge / 2)], [edge, 1.0, edge])
            m.box(frame, [0, a * (0.5 - edge / 2), b * (0.5 - edge / 2)], [1.0, edge, edge])
    for side in (-1, 1):
        m.box(frame, [0, 0, side * 0.49], [1.1, edge * 0.9, 0.03], turn=45)
        m.box(frame, [side * 0.49, 0, 0], [0.03, edge * 0.9, 0.96])
    return m


def container():
    # A unit shipping container (the level scales it to 6.1 x 2.6 m): corrugated long
    # sides, doors with locking bars at the ends, a flat roof to drive on.
    m = Model()
    walls, frame = m.part("walls", WHITE, 0.6, texture="rust"), m.part("frame", SHADE, 0.6, texture="rust")
    bars = m.part("bars", DARK, 0.4)
    m.box(walls, [0, 0.0, 0], [0.98, 0.97, 0.96])
    m.box(walls, [0, 0.49, 0], [0.99, 0.02, 0.98])
    ribs = 22
    for side in (-1, 1):
        for k in range(ribs):
            x = -0.46 + 0.92 * (k + 0.5) / ribs
            m.box(walls, [x, 0, side * 0.485], [0.92 / ribs * 0.5, 0.9, 0.012])
    post = 0.03
    for a in (-1, 1):
        for b in (-1, 1):
            m.box(frame, [a * (0.5 - post / 2), 0, b * (0.5 - post)], [post, 1.0, post * 2])
        for b in (-1, 1):
            m.box(frame, [0, a * (0.5 - 0.02), b * 0.49], [1.0, 0.04, 0.03])
    for end in (-1, 1):
        x = end * 0.495
        m.box(frame, [x, 0, 0], [0.012, 0.94, 0.012])
        for z in (-0.3, -0.12, 0.12, 0.3):
            m.box(bars, [x + end * 0.006, 0, z], [0.012, 0.9, 0.02])
    return m


def cactus():
    # A saguaro one metre high (the level stretches it), trunk 0.45 across, two arms.
    m = Model()
    skin, ribs = m.part("skin", [0.24, 0.52, 0.26], 0.7), m.part("ribs", [0.18, 0.42, 0.2], 0.7)
    trunk = [(0, -0.5), (0.22, -0.5), (0.225, 0.3), (0.2, 0.44), (0.12, 0.49), (0, 0.5)]
    m.lathe(skin, [0, 0, 0], trunk, 12)
    for k in range(6):
        a = 2 * math.pi * k / 6
        m.box(ribs, [0.215 * math.cos(a), -0.05, 0.215 * math.sin(a)], [0.03, 0.85, 0.03])
    for side, height, reach in ((1, 0.0, 0.38), (-1, 0.15, 0.32)):
        m.cylinder(skin, [side * 0.32, height, 0], 0.09, 0.2, 10, axis="x")
        m.lathe(skin, [side * reach + side * 0.08, height + 0.14, 0],
                [(0, -0.16), (0.1, -0.16), (0.1, 0.1), (0.07, 0.16), (0, 0.17)], 10)
    return m


def rock():
    # A lumpy unit boulder (the level sizes and turns it), textured like the cliffs.
    m = Model()
    stone = m.part("stone", WHITE, 1.0, texture="rock")
    rings, around = 8, 14
    rings_points = []
    for i in range(rings + 1):
        polar = math.pi * i / rings
        row = []
        for j in range(around + 1):
            az = 2 * math.pi * (j % around) / around
            lump = 1 + 0.12 * math.sin(3 * az + 2 * polar) + 0.08 * math.cos(5 * az - 3 * polar)
            y = -math.cos(polar)
            flat = 0.75 if y < -0.5 else 1.0
            row.append([0.5 * lump * math.sin(polar) * math.cos(az), 0.5 * max(y, -0.8) * flat,
                        0.5 * lump * math.sin(polar) * math.sin(az)])
        rings_points.append(row)
    m.surface(stone, rings_points)
    return m


def checkpoint_flag():
    # The pole's centre is the origin (4 m high); a green cloth waving off its top
    # and a gold ball on it.
    m = Model()
    pole = m.part("pole", [0.85, 0.85, 0.85], 0.5)
    cloth = m.part("cloth", [0.1, 0.8, 0.3], 0.9)
    tip = m.part("tip", [1.0, 0.85, 0.1], 0.3)
    m.cylinder(pole, [0, 0, 0], 0.06, 4.0, 10)
    m.cylinder(pole, [0, -1.98, 0], 0.16, 0.04, 12)
    ring = 8
    m.lathe(tip, [0, 2.05, 0], [(0.11 * math.sin(math.pi * k / ring), -0.11 * math.cos(math.pi * k / ring))
                                for k in range(ring + 1)], 12)
    across, down = 10, 3
    for side in (-1, 1):
        points, normals = [], []
        for i in range(across + 1):
            x = 0.05 + 1.1 * i / across
            wave = 0.09 * math.sin(x * 5.0) * x
            slope = 0.09 * (5.0 * x * math.cos(x * 5.0) + math.sin(x * 5.0))
            row_p, row_n = [], []
            for j in range(down + 1):
                y = 1.1 + 0.7 * j / down - 0.05 * x
                row_p.append([x, y, wave + side * 0.012])
                row_n.append(unit([-slope * side, 0.0, float(side)]))
            points.append(row_p)
            normals.append(row_n)
        m.grid(cloth, points, normals)
    return m


# ---- the mechanisms: their colours are their own (the templates draw them white).

CRANE_YELLOW = [0.95, 0.72, 0.1]
CONCRETE = [0.62, 0.6, 0.56]
SIGNAL_RED = [0.95, 0.08, 0.05]
STRIPE_WHITE = [0.95, 0.95, 0.95]
STEEL = [0.42, 0.44, 0.47]
BLACK = [0.06, 0.06, 0.07]


def lattice_mast(m, part, x_axis, base, top, half, panel, bar):
    """A square lattice: four chords from `base` to `top` (heights) at +-`half` about
    the upright axis through (x_axis, 0), a zigzag brace and a ring on each face every `panel`."""
    corners = [(x_axis - half, -half), (x_axis + half, -half), (x_axis + half, half), (x_axis - half, half)]
    for x, z in corners:
        m.strut(part, [x, base, z], [x, top, z], bar * 1.4)
    rings = max(1, round((top - base) / panel))
    step = (top - base) / rings
    for k in range(rings + 1):
        y = base + k * step
        for (x0, z0), (x1, z1) in zip(corners, corners[1:] + corners[:1]):
            m.strut(part, [x0, y, z0], [x1, y, z1], bar)
            if k < rings:
                low, high = ((x0, z0), (x1, z1)) if k % 2 == 0 else ((x1, z1), (x0, z0))
                m.strut(part, [low[0], y, low[1]], [high[0], y + step, high[1]], bar)


def lamp(m, part, centre, radius, axis, sign):
    # A domed lens bulging towards `sign` along `axis` from a flat back at `centre`.
    profile = [(0, 0), (radius, 0), (radius, 0.2 * radius), (0, 0.45 * radius)]
    if sign < 0:
        profile = [(r, -h) for r, h in reversed(profile)]
    m.lathe(part, centre, profile, 12, axis=axis)


def crane():
    # A tower crane beside the road, placed at the hanging container's starting centre
    # (2.2 m above the road): its jib runs over the container's whole swing (x +-7 m,
    # the cable's top 11.5 to 13.5 m above that centre), the tower stands clear of it.
    m = Model()
    steel = m.part("steel", CRANE_YELLOW, 0.6)
    weight = m.part("counterweight", CONCRETE, 1.0, texture="concrete")
    cab = m.part("cab", [0.92, 0.92, 0.9], 0.5)
    glass = m.part("glass", [0.12, 0.16, 0.2], 0.1)
    tower_x, foot, head = -10.5, -9.0, 12.4
    jib_low, jib_high = 12.6, 14.1
    # The tower: a lattice mast on a concrete footing, slewing ring and cab at the top.
    lattice_mast(m, steel, tower_x, foot, head, 0.9, 2.2, 0.12)
    m.box(weight, [tower_x, foot - 0.3, 0], [3.0, 0.6, 3.0])
    m.cylinder(steel, [tower_x, head + 0.1, 0], 1.05, 0.2, 12)
    m.rounded_box(cab, [tower_x + 1.5, head - 0.6, -1.35], [1.7, 1.9, 1.5], 0.12)
    m.box(glass, [tower_x + 2.36, head - 0.45, -1.35], [0.04, 1.0, 1.2])
    m.box(glass, [tower_x + 1.5, head - 0.45, -2.11], [1.3, 1.0, 0.04])
    # The jib: a triangular truss, two bottom chords and a top one, braced every 2 m,
    # from the tower out past the container's reach.
    end, start = 9.0, tower_x - 0.9
    m.strut(steel, [start, jib_low, -0.7], [end, jib_low, -0.7], 0.16)
    m.strut(steel, [start, jib_low, 0.7], [end, jib_low, 0.7], 0.16)
    m.strut(steel, [start, jib_high, 0], [end - 0.5, jib_high, 0], 0.16)
    bays = round((end - start) / 2.0)
    for k in range(bays + 1):
        x = start + (end - start) * k / bays
        nxt = start + (end - start) * (k + 1) / bays
        m.strut(steel, [x, jib_low, -0.7], [x, jib_low, 0.7], 0.08)
        if k < bays:
            top_x = min(nxt, end - 0.5)
            m.strut(steel, [x, jib_low, -0.7], [top_x, jib_high, 0], 0.08)
            m.strut(steel, [x, jib_low, 0.7], [top_x, jib_high, 0], 0.08)
    # The counter-jib with its concrete blocks, and the apex that ties both arms.
    back = tower_x - 7.5
    for z in (-0.7, 0.7):
        m.strut(steel, [start, jib_low, z], [back, jib_low, z], 0.18)
        m.strut(steel, [start, jib_low + 0.7, z], [back + 1.5, jib_low + 0.7, z], 0.1)
    for k in range(4):
        x = start - 1.5 * (k + 1)
        m.strut(steel, [x, jib_low, -0.7], [x, jib_low, 0.7], 0.1)
        m.strut(steel, [x, jib_low, 0.7], [x + 0.75, jib_low + 0.7, 0.7], 0.08)
        m.strut(steel, [x, jib_low, -0.7], [x + 0.75, jib_low + 0.7, -0.7], 0.08)
    for k in range(3):
        m.box(weight, [back + 0.6 + k * 0.75, jib_low - 0.9, 0], [0.7, 1.8, 1.6])
    apex = [tower_x, jib_high + 4.5, 0]
    for x, z in ((-0.9, -0.9), (0.9, -0.9), (0.9, 0.9), (-0.9, 0.9)):
        m.strut(steel, [tower_x + x, head + 0.2, z], apex, 0.12)
    m.strut(steel, apex, [end - 3.0, jib_high, 0], 0.05)
    m.strut(steel, apex, [back + 0.4, jib_low + 0.7, 0], 0.05)
    return m


def hook():
    # The load hook over the container's roof (the origin): a pulley block, a hook,
    # four slings down to the corner castings.
    m = Model()
    block = m.part("block", CRANE_YELLOW, 0.5)
    steel = m.part("slings", [0.2, 0.2, 0.22], 0.4)
    m.rounded_box(block, [0, 2.2, 0], [0.35, 0.7, 0.6], 0.08)
    m.cylinder(steel, [0, 2.35, 0], 0.22, 0.4, 12, axis="x")
    m.strut(steel, [0, 1.85, 0], [0, 1.55, 0], 0.07)
    for a, b in ((0, 1), (1, 2), (2, 3), (3, 4)):
        ta, tb = math.pi * (a / 4 + 0.75), math.pi * (b / 4 + 0.75)
        m.strut(steel, [0.15 * math.cos(ta) + 0.1, 1.35 + 0.2 * math.sin(ta), 0],
                [0.15 * math.cos(tb) + 0.1, 1.35 + 0.2 * math.sin(tb), 0], 0.06, across=[0, 0, 1])
    for x in (-2.8, 2.8):
        for z in (-1.05, 1.05):
            m.strut(steel, [x, 0.02, z], [0.05, 1.3, 0], 0.04)
    return m


def lift_platform():
    # The 8 x 0.5 x 6 m platform: a steel deck, hazard stripes on its edges, a guard
    # rail along the far side and a kerb along the near one.
    m = Model()
    deck = m.part("deck", STEEL, 0.6, texture="concrete")
    yellow = m.part("stripes", CRANE_YELLOW, 0.5)
    black = m.part("black", BLACK, 0.7)
    rail = m.part("rail", CRANE_YELLOW, 0.4)
    m.box(deck, [0, 0, 0], [8.0, 0.5, 6.0])
    for k in range(16):
        x = -3.75 + 0.5 * k
        m.box(yellow if k % 2 == 0 else black, [x, 0, -3.005], [0.5, 0.36, 0.01])
    for k in range(12):
        z = -2.75 + 0.5 * k
        for x in (-3.85, 3.85):
            m.box(yellow if k % 2 == 0 else black, [x, 0.255, z], [0.3, 0.01, 0.5])
    m.box(rail, [0, 0.3, -2.9], [8.0, 0.1, 0.2])
    for k in range(5):
        m.box(rail, [-3.9 + 1.95 * k, 0.75, 2.85], [0.08, 1.0, 0.08])
    m.box(rail, [0, 1.25, 2.85], [8.0, 0.08, 0.08])
    m.box(rail, [0, 0.75, 2.85], [8.0, 0.06, 0.06])
    return m


def lift_rails():
    # The guides the platform rides in, behind the road: a unit high (the level
    # stretches them from the shaft floor to above the upper road), 8 m apart, braced
    # across by a cross of ties and capped by a yellow beam.
    m = Model()
    steel = m.part("guides", STEEL, 0.5)
    yellow = m.part("head", CRANE_YELLOW, 0.5)
    for x in (-4.3, 4.3):
        for z in (3.1, 3.7):
            m.box(steel, [x, 0.5, z], [0.36, 1.0, 0.08])
        m.box(steel, [x, 0.5, 3.4], [0.1, 1.0, 0.56])
    for a, b in (([-4.1, 0.0, 3.72], [4.1, 0.97, 3.72]), ([4.1, 0.0, 3.72], [-4.1, 0.97, 3.72])):
        m.strut(steel, a, b, 0.05, across=[0, 0, 1])
    m.box(yellow, [0, 0.985, 3.4], [9.0, 0.03, 0.6])
    m.box(yellow, [0, 0.015, 3.4], [9.0, 0.03, 0.6])
    return m


def train():
    # A 24 m train crossing the road along Z (the origin at its middle, 2 m above the
    # rails): a locomotive with its cab at the +Z end, a coach with a driving cab at
    # the -Z end, both on two-axle bogies.
    m = Model()
    paint = m.part("paint", [0.15, 0.3, 0.55], 0.4)
    nose = m.part("nose", CRANE_YELLOW, 0.4)
    stripe = m.part("stripe", STRIPE_WHITE, 0.4)
    roof = m.part("roof", [0.55, 0.57, 0.6], 0.6)
    glass = m.part("glass", [0.1, 0.13, 0.17], 0.1)
    under = m.part("underframe", [0.12, 0.12, 0.13], 0.8)
    wheel = m.part("wheels", [0.3, 0.3, 0.32], 0.3)
    lamps = m.part("lamps", HEADLIGHT, 0.2)
    floor, top = -1.0, 1.9
    for z0, z1, end in ((0.25, 12.0, 1), (-12.0, -0.25, -1)):
        mid, length = (z0 + z1) / 2, z1 - z0
        m.rounded_box(paint, [0, (floor + top) / 2, mid], [2.9, top - floor, length], 0.3)
        m.box(roof, [0, top + 0.08, mid], [2.3, 0.16, length - 1.5])
        m.box(stripe, [0, 0.05, mid], [2.94, 0.18, length - 0.6])
        m.box(under, [0, floor - 0.15, mid], [2.5, 0.3, length - 0.4])
        # The cab end: a yellow face, a two-pane screen, lamps low on each side.
        face = z1 if end > 0 else z0
        m.box(nose, [0, -0.05, face + end * 0.01], [2.75, 1.5, 0.04])
        for side in (-1, 1):
            m.box(glass, [side * 0.65, 1.05, face + end * 0.012], [1.15, 0.9, 0.04])
            m.box(lamps, [side * 1.0, -0.5, face + end * 0.035], [0.3, 0.18, 0.04])
            m.box(under, [side * 0.95, floor - 0.1, face + end * 0.2], [0.2, 0.2, 0.4])
        # Side windows: the cab's, then a row along the body.
        cab = face - end * 1.3
        for side in (-1, 1):
            m.box(glass, [side * 1.455, 1.05, cab], [0.02, 0.8, 1.0])
        if end < 0:
            for k in range(6):
                m.box(glass, [0, 0.95, -9.6 + 1.6 * k], [2.92, 0.75, 1.1])
        else:
            for k in range(4):
                m.box(under, [0, 1.0, 2.5 + 1.6 * k], [2.92, 0.5, 1.0])
        # Two bogies, each two wheelsets under a frame.
        for bogie in (mid - length * 0.32, mid + length * 0.32):
            m.box(under, [0, -1.45, bogie], [2.2, 0.35, 2.8])
            for axle in (-0.95, 0.95):
                for side in (-1, 1):
                    m.cylinder(wheel, [side * 0.72, -1.55, bogie + axle], 0.45, 0.14, 12, axis="x")
    return m


def tracks():
    # 60 m of track along Z on the road surface: sleepers in ballast, two rails.
    m = Model()
    ballast = m.part("ballast", [0.45, 0.42, 0.38], 1.0, texture="rock")
    sleepers = m.part("sleepers", [0.4, 0.3, 0.2], 1.0, texture="wood")
    rails = m.part("rails", [0.7, 0.7, 0.72], 0.3)
    m.box(ballast, [0, -0.01, 0], [3.0, 0.02, 60.0])
    for k in range(60):
        m.box(sleepers, [0, 0.005, -29.5 + k], [2.4, 0.03, 0.25])
    for x in (-0.72, 0.72):
        m.box(rails, [x, 0.03, 0], [0.08, 0.06, 60.0])
    return m


def gate_door():
    # The door that lifts off the road (0.4 x 4 x 6 m about its middle): a crossing
    # barrier of red and white striped booms in a frame, lamps along its top.
    m = Model()
    red = m.part("red", SIGNAL_RED, 0.4)
    white = m.part("white", STRIPE_WHITE, 0.4)
    frame = m.part("frame", [0.2, 0.2, 0.22], 0.5)
    lens = m.part("lamps", [1.0, 0.35, 0.1], 0.2)
    for y in (-1.6, -0.55, 0.55, 1.6):
        for k in range(8):
            z = -2.625 + 0.75 * k
            m.box(red if (k + round(y)) % 2 == 0 else white, [0, y, z], [0.3, 0.5, 0.75])
    for z in (-2.9, 0.0, 2.9):
        m.box(frame, [0, 0, z], [0.36, 4.0, 0.2])
    for z in (-2.1, -0.7, 0.7, 2.1):
        m.lathe(lens, [0, 1.95, z], [(0, 0), (0.14, 0), (0.14, 0.1), (0.08, 0.16), (0, 0.17)], 10)
    return m


def gate_post():
    # A gate post (0.5 x 7 m about its middle): striped red and white, a black board
    # at its top with two red lamps under hoods, facing the road and the car.
    m = Model()
    red = m.part("red", SIGNAL_RED, 0.4)
    white = m.part("white", STRIPE_WHITE, 0.4)
    board = m.part("board", BLACK, 0.6)
    lens = m.part("lamps", [1.0, 0.12, 0.06], 0.15)
    bands = 10
    for k in range(bands):
        y = -3.5 + 6.0 * (k + 0.5) / bands
        m.box(red if k % 2 == 0 else white, [0, y, 0], [0.5, 6.0 / bands, 0.5])
    m.box(board, [0, 3.0, 0], [0.6, 1.0, 0.6])
    for face in (-1, 1):
        m.box(board, [face * 0.31, 3.0, 0], [0.02, 0.9, 1.5])
        for z in (-0.4, 0.4):
            lamp(m, lens, [face * 0.32, 3.0, z], 0.16, "x", face)
            m.box(board, [face * 0.4, 3.2, z], [0.18, 0.04, 0.38])
    m.box(board, [0, -3.45, 0], [0.8, 0.1, 0.8])
    return m


def crossing_signal():
    # A level crossing's signal beside the tracks (its foot at the origin): a post
    # with a white and red cross, two flashing lamps on a black board facing the road.
    m = Model()
    post = m.part("post", [0.85, 0.85, 0.87], 0.4)
    white = m.part("white", STRIPE_WHITE, 0.4)
    red = m.part("red", SIGNAL_RED, 0.4)
    board = m.part("board", BLACK, 0.6)
    lens = m.part("lamps", [1.0, 0.12, 0.06], 0.15)
    m.cylinder(post, [0, 2.0, 0], 0.07, 4.0, 10)
    m.box(board, [0, 0.05, 0], [0.5, 0.1, 0.5])
    for turn in (40, -40):
        m.box(white, [0, 3.6, 0], [1.6, 0.22, 0.04], turn=turn)
        m.box(red, [0, 3.6, -0.025], [0.4, 0.23, 0.02], turn=turn)
    m.box(board, [0, 2.7, -0.05], [1.2, 0.5, 0.06])
    for x in (-0.38, 0.38):
        lamp(m, lens, [x, 2.7, -0.08], 0.17, "z", -1)
        m.box(board, [x, 2.92, -0.2], [0.4, 0.04, 0.26])
    return m


def finish_arch():
    # The finish line (the origin on the road at its middle): two square pillars and a
    # banner across the road at 5.2 m, chequered on every face the camera or the
    # driver sees, and a chequered line on the road.
    m = Model()
    white = m.part("white", [0.96, 0.96, 0.96], 0.4)
    black = m.part("black", [0.08, 0.08, 0.1], 0.5)
    frame = m.part("frame", [0.85, 0.1, 0.08], 0.4)
    square = 0.4
    depth = 0.8
    for z in (-3.6, 3.6):
        m.box(frame, [0, 2.6, z], [depth, 5.2, 0.4])
        m.box(frame, [0, 0.1, z], [depth + 0.2, 0.2, 0.6])
    # The banner: two rows of squares on its sides, one row underneath.
    columns = 19
    for j in range(columns):
        z = -3.8 + (j + 0.5) * square
        for i in range(2):
            colour = black if (i + j) % 2 == 0 else white
            m.box(colour, [0, 5.2 + (i - 0.5) * square, z], [depth, square, square])
    m.box(frame, [0, 5.65, 0], [depth + 0.04, 0.1, 7.8])
    m.box(frame, [0, 4.75, 0], [depth + 0.04, 0.1, 7.8])
    # The pillars' faces towards the road's sides, chequered in two columns.
    for z, face in ((-3.6, -1), (3.6, 1)):
        for i in range(12):
            for k in range(2):
                colour = black if (i + k) % 2 == 0 else white
                m.box(colour, [(k - 0.5) * square, 0.4 + (i + 0.5) * square, z + face * 0.205],
                      [square, square, 0.01])
    for i in range(2):
        for j in range(12):
            colour = black if (i + j) % 2 == 0 else white
            m.box(colour, [(i - 0.5) * 0.3, 0.01, -3.0 + (j + 0.5) * 0.5], [0.3, 0.02, 0.5])
    return m


PROPS = {"barrel": barrel, "bomb": bomb, "coin": coin, "crate": crate, "container": container,
         "cactus": cactus, "rock": rock, "checkpoint": checkpoint_flag, "crane": crane, "hook": hook,
         "lift": lift_platform, "lift_rails": lift_rails, "train": train, "tracks": tracks, "gate_door": gate_door,
         "gate_post": gate_post, "crossing_signal": crossing_signal, "finish_arch": finish_arch}


def models():
    out = {}
    for name, car, kind in CAR_MODELS:
        out[name] = car_body(car, kind)
        out[name + "_wheel"] = car_wheel(car)
        if car.get("twins"):
            out[name + "_twin"] = car_wheel(car, twin=True)
    for name, make in PROPS.items():
        out[name] = make()
    return out


def files_of(name, model):
    """The text of NAME.gltf and the bytes of NAME.bin, as the tool writes them."""
    document, blob = model.gltf(name)
    return json.dumps(document, indent=1, sort_keys=True) + "\n", blob


def main():
    os.makedirs(MODELS, exist_ok=True)
    for name, model in models().items():
        text, blob = files_of(name, model)
        with open(os.path.join(MODELS, name + ".gltf"), "w", encoding="utf-8") as out:
            out.write(text)
        with open(os.path.join(MODELS, name + ".bin"), "wb") as out:
            out.write(blob)
        print(f"{name}: {model.triangles()} triangles, {len(blob) // 1024} KiB")


if __name__ == "__main__":
    main()
