#!/usr/bin/env python3
"""Writes the modelled meshes of Side Stunt (assets/models/*.gltf): the four cars' bodies
and wheels and the props, as glTF 2.0 files with their buffer embedded. Each material
of a model is one primitive, so the game draws a model as a few instanced meshes.

Models are built in the game's frame (+X right, +Y up, +Z forward, left-handed) and
written in glTF's (right-handed, +X to the model's left): X is mirrored on the way out.
Lengths are metres and match the shapes the templates collide with, which stay boxes,
spheres and capsules. Plain Python and rounded numbers: the same run writes the same
bytes, which tests/tools checks against the files in the repository.
"""

import base64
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

    def cylinder(self, part, centre, radius, height, segments=16, axis="y", turn=None):
        h = height / 2
        self.lathe(part, centre, [(0, -h), (radius, -h), (radius, -h), (radius, h), (radius, h), (0, h)],
                   segments, axis, turn)

    # ---- the file

    def gltf(self):
        blob = bytearray()
        views, accessors, meshes_primitives, materials = [], [], [], []

        def add_view(data, target):
            while len(blob) % 4:
                blob.append(0)
            views.append({"buffer": 0, "byteOffset": len(blob), "byteLength": len(data), "target": target})
            blob.extend(data)
            return len(views) - 1

        for name in self.order:
            part = self.materials[name]
            if not part["indices"]:
                continue
            pos = [[round(v, 4) for v in p] for p in part["positions"]]
            nor = [[round(v, 4) for v in n] for n in part["normals"]]
            vertex_data = b"".join(struct.pack("<3f", *p) for p in pos)
            normal_data = b"".join(struct.pack("<3f", *n) for n in nor)
            index_data = struct.pack(f"<{len(part['indices'])}H", *part["indices"])
            lo = [min(p[i] for p in pos) for i in range(3)]
            hi = [max(p[i] for p in pos) for i in range(3)]
            lo = [struct.unpack("<f", struct.pack("<f", v))[0] for v in lo]
            hi = [struct.unpack("<f", struct.pack("<f", v))[0] for v in hi]
            accessors.append({"bufferView": add_view(vertex_data, 34962), "componentType": 5126,
                              "count": len(pos), "type": "VEC3", "min": lo, "max": hi})
            accessors.append({"bufferView": add_view(normal_data, 34962), "componentType": 5126,
                              "count": len(nor), "type": "VEC3"})
            accessors.append({"bufferView": add_view(index_data, 34963), "componentType": 5123,
                              "count": len(part["indices"]), "type": "SCALAR"})
            material = {"name": name, "pbrMetallicRoughness": {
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
            "buffers": [{"byteLength": len(blob),
                         "uri": "data:application/octet-stream;base64," + base64.b64encode(bytes(blob)).decode()}],
        }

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


PROPS = {"barrel": barrel, "bomb": bomb, "coin": coin, "crate": crate, "container": container,
         "cactus": cactus, "rock": rock, "checkpoint": checkpoint_flag}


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


def text_of(model):
    return json.dumps(model.gltf(), indent=1, sort_keys=True) + "\n"


def main():
    os.makedirs(MODELS, exist_ok=True)
    for name, model in models().items():
        with open(os.path.join(MODELS, name + ".gltf"), "w", encoding="utf-8") as out:
            out.write(text_of(model))
        print(f"{name}: {model.triangles()} triangles")


if __name__ == "__main__":
    main()
