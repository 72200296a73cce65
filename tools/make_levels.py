#!/usr/bin/env python3
"""Writes the level scenes of Side Stunt (assets/scenes/<level>.json) from short
course descriptions. Run it after changing a course; the scene files are committed.

A course is a list of pieces laid end to end along +X, each starting where the last
one ended, at the height it ended:

  ("flat", length)                      level road
  ("up", length, rise)                  ramp up (a wedge)
  ("down", length, drop)                ramp down
  ("table", up_len, rise, top_len, down_len)   jump onto a table top and off again
  ("gap", length, depth)                a pit the car must jump; a danger zone lies in it
  ("containers", count, high)           a run of containers (port) or crate stacks (desert)
                                        to drive over
  ("checkpoint",)                       a reset checkpoint here
  ("coins", count, spacing, height)     a row of coins over the road from here
  ("arc", count, length, height)        coins on an arc (over a jump) from here
  ("hazard", template, offset)          a hazard on the road, offset metres ahead
  ("pit_hazard", template)              a hazard in the last pit (bombs under a jump)
  ("gate", distance)                    a shut gate distance metres ahead, opened by a
                                        sensor here that the car drives through
  ("pendulum", offset)                  a weight swinging high over the road, offset ahead
  ("glider", offset)                    a deck gliding along the road surface, offset ahead
  ("lift", rise)                        a lift the car drives onto, up to road rise metres higher
  ("crane", offset)                     a container swinging beside the road, offset ahead
  ("spinning", count, spacing, height)  a row of spinning coins over the road from here
  ("placer", offset)                    an obstacle handed out by the world's stock, offset ahead
  ("pickup", template, offset)          a nitrous or magnet pickup over the road, offset ahead:
                                        only the buggy takes it, the other cars pass through
  ("crossing",)                         ends the course: a railway crossing whose coin must be
                                        taken first, its finish where the finish line stands
  ("coin_gate",)                        ends the course: a gate that lets only a car with
                                        coins through to the finish

Every level ends at a finish line that fires fireworks when the car arrives.

The later levels are written in phrases (road, jump, table_top, lift_up, stacks,
gate_run, obstacles, moving) that each give the pieces of one stretch of course; no
two levels may share a course.

  make_levels.py [--out DIR] [LEVEL...]   writes every level (or the named ones) to
                                          assets/scenes, or to DIR

Everything is deterministic: the same course gives the same file.
"""

import json
import math
import os
import random
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENES = os.path.join(ROOT, "assets", "scenes")

ROAD_WIDTH = 6.0       # metres along Z
GROUND_DEPTH = 4.0     # thickness of the road's ground boxes
MAX_BOX = 36.0         # ground boxes stay short: long boxes break ray casts
START_WALL_THICKNESS = 1.0  # the wall behind the start, along X
START_WALL_HEIGHT = 5.0     # above the road: higher than any car standing on its tail
PENDULUM_PIVOT_HEIGHT = 7.5  # above the road: the bob's lowest point is 2.8 m up
PENDULUM_REACH = 2.6        # how far the bob swings to each side of the pivot
GLIDER_TRAVEL = 8.0         # how far the deck glides along the course
GLIDER_THICKNESS = 0.4
GLIDER_LIFT = 0.02          # the deck's top above the road: no step for a wheel, no flicker
LIFT_LENGTH = 8.0           # the lift's platform along the course
LIFT_SHAFT_DEPTH = 1.0      # the shaft's floor below the lower road
CRANE_SIDE = 4.6            # the swinging container's centre behind the road, along Z
CRANE_HEIGHT = 2.2          # its centre above the road
CROSSING_FINISH = 12.0      # the crossing's own finish past its tracks
COIN_GATE_FINISH = 10.0     # the coin gate's own finish behind it

WORLDS = {
    "desert": {
        "ground": [0.86, 0.72, 0.49],
        "ground_side": [0.76, 0.6, 0.38],
        "ramp": [0.8, 0.62, 0.4],
        "sky_top": [0.33, 0.55, 0.86],
        "sky_horizon": [0.98, 0.86, 0.66],
        "sun": [1.0, 0.95, 0.85],
        "music": "BG_MUSIC",
        "ground_tag": "Ground",
        # texture of the road's top, of its sides and fills, of the ramps
        "road_texture": "sand",
        "side_texture": "rock",
        "ramp_texture": "sand",
    },
    "portarea": {
        "ground": [0.62, 0.63, 0.62],
        "ground_side": [0.48, 0.49, 0.5],
        "ramp": [0.55, 0.52, 0.45],
        "sky_top": [0.38, 0.56, 0.78],
        "sky_horizon": [0.85, 0.9, 0.94],
        "sun": [1.0, 0.98, 0.93],
        "music": "PortAreaMusic",
        "ground_tag": "Ground",
        "road_texture": "asphalt",
        "side_texture": "concrete",
        "ramp_texture": "concrete",
    },
}

OBSTACLE_STOCK = "Obstacles"
FINISH_AHEAD = 6.0  # the finish line past the end of the last piece

CRATE_COLOURS = [[0.62, 0.44, 0.24], [0.55, 0.38, 0.2], [0.68, 0.5, 0.3]]

# Facades of the city across the bay: concrete, sandstone, blue glass, brick.
CITY_TINTS = [[1.0, 1.0, 1.02], [1.12, 1.0, 0.86], [0.86, 0.98, 1.18], [1.15, 0.9, 0.8]]

CONTAINER_COLOURS = [[0.75, 0.18, 0.12], [0.1, 0.35, 0.65], [0.15, 0.55, 0.3],
                     [0.85, 0.55, 0.1], [0.55, 0.55, 0.58], [0.45, 0.2, 0.5]]


def box(name, position, size, colour, tag=None, collider=True, shadow=False, rotation=None,
        trigger=False):
    obj = {"name": name, "position": [round(v, 3) for v in position]}
    if tag:
        obj["tag"] = tag
    if rotation:
        obj["rotation"] = rotation
    parts = [{"type": "MeshRenderer", "mesh": "box", "size": [round(v, 3) for v in size],
              "color": colour, "castShadow": shadow}]
    if collider:
        collider_part = {"type": "BoxCollider", "size": [round(v, 3) for v in size]}
        if trigger:
            collider_part["isTrigger"] = True
        parts.append(collider_part)
    obj["components"] = parts
    return obj


def modelled(obj, path):
    # Draws an object's own mesh as a model of tools/make_models.py (a unit model the
    # mesh's size stretches); its collider stays the box it was.
    mesh = next(part for part in obj["components"] if part["type"] == "MeshRenderer")
    del mesh["mesh"]
    mesh["model"] = path
    return obj


def dressed(obj, texture, tile=4.0, specular=0.0, contact=0.0):
    # Gives an object's own mesh a surface: a world texture laid over its colour, a
    # highlight, a darkening where it stands on the ground. Looks only: no physics.
    mesh = next(part for part in obj["components"] if part["type"] == "MeshRenderer")
    if texture:
        mesh["texture"] = texture
        mesh["textureTile"] = tile
    if specular:
        mesh["specular"] = specular
    if contact:
        mesh["contactShade"] = contact
    return obj


def wedge(name, position, size, colour, tag, facing_back=False):
    # A wedge rises towards +X; turned half round it falls towards +X.
    obj = {"name": name, "tag": tag, "position": [round(v, 3) for v in position],
           "components": [
               {"type": "MeshRenderer", "mesh": "wedge", "size": [round(v, 3) for v in size],
                "color": colour},
               {"type": "MeshCollider", "mesh": "wedge", "size": [round(v, 3) for v in size]}]}
    if facing_back:
        obj["rotation"] = [0, 180, 0]
    return obj


def template(name, position, extra=None):
    obj = {"template": name, "position": [round(v, 3) for v in position]}
    if extra:
        obj.update(extra)
    return obj


class Course:
    def __init__(self, level, world, seed):
        self.level = level
        self.world = world
        self.style = WORLDS[world]
        self.rng = random.Random(seed)
        self.x = 0.0
        self.y = 0.0
        self.track = []
        self.coins = []
        self.spinning = []
        self.hazards = []
        self.checkpoints = []
        self.scenery = []
        self.pits = []
        self.scripted = []
        self.pickups = []
        self.props = {}  # how many of each scripted prop, for their names
        self.level_stretches = []  # (x0, x1, top) of every flat piece of road
        self.level_checks = []
        self.count = 0

    def name(self, what):
        self.count += 1
        return f"{what}_{self.count}"

    # ---- road pieces

    def flat(self, length, width=ROAD_WIDTH):
        # Ground under the road: boxes no longer than MAX_BOX, top at self.y.
        self.level_stretches.append((self.x, self.x + length, self.y))
        remaining = length
        while remaining > 1e-6:
            piece = min(MAX_BOX, remaining)
            centre = self.x + piece / 2
            self.track.append(box(self.name("ground"),
                                  [centre, self.y - GROUND_DEPTH / 2, 0],
                                  [piece, GROUND_DEPTH, width], self.style["ground"],
                                  tag=self.style["ground_tag"]))
            self.x += piece
            remaining -= piece

    def fill_below(self, x0, x1, top):
        # Solid ground under a raised piece, so nothing looks like it floats.
        if top <= 0.01:
            return
        length = x1 - x0
        self.track.append(box(self.name("ground_fill"), [(x0 + x1) / 2, top / 2 - 0.01 - GROUND_DEPTH / 2, 0],
                              [length, top + GROUND_DEPTH - 0.02, ROAD_WIDTH - 0.2],
                              self.style["ground_side"], tag=self.style["ground_tag"]))

    def up(self, length, rise):
        self.fill_below(self.x, self.x + length, self.y)
        self.track.append(wedge(self.name("ground_ramp"), [self.x + length / 2, self.y + rise / 2, 0],
                                [length, rise, ROAD_WIDTH], self.style["ramp"], self.style["ground_tag"]))
        self.x += length
        self.y += rise

    def down(self, length, drop):
        self.y -= drop
        self.fill_below(self.x, self.x + length, self.y)
        self.track.append(wedge(self.name("ground_ramp"), [self.x + length / 2, self.y + drop / 2, 0],
                                [length, drop, ROAD_WIDTH], self.style["ramp"], self.style["ground_tag"],
                                facing_back=True))
        self.x += length

    def raised_flat(self, length):
        # A flat stretch above the base level, on a block reaching down to it.
        if self.y <= 0.01:
            self.flat(length)
            return
        self.level_stretches.append((self.x, self.x + length, self.y))
        self.fill_below(self.x, self.x + length, self.y)
        self.track.append(box(self.name("ground_top"), [self.x + length / 2, self.y - 0.25, 0],
                              [length, 0.5, ROAD_WIDTH], self.style["ground"],
                              tag=self.style["ground_tag"]))
        self.x += length

    def table(self, up_len, rise, top_len, down_len):
        self.up(up_len, rise)
        self.raised_flat(top_len)
        self.down(down_len, rise)

    def gap(self, length, depth):
        # A pit: its floor is a danger zone; falling in blows the car up.
        floor = self.y - depth
        self.track.append(box(self.name("ground_pit"), [self.x + length / 2, floor - GROUND_DEPTH / 2, 0],
                              [length, GROUND_DEPTH, ROAD_WIDTH], self.style["ground_side"],
                              tag=self.style["ground_tag"]))
        self.hazards.append(template("DangerZone", [self.x + length / 2, floor + 0.5, 0],
                                     {"scale": [length, 1, 1]}))
        self.pits.append((self.x, self.x + length, floor))
        self.x += length

    def containers(self, count, high):
        # Port: a row of shipping containers to drive over (their tops are metal). The
        # desert stacks wooden crates of the same size instead, so a run of them rides
        # the same; wood is ground to the car, not metal.
        length, height = 6.1, 2.6
        port = self.world == "portarea"
        self.up(6.0, height)
        for i in range(count):
            stack = 2 if high and i % 2 == 1 else 1
            top = height * stack
            if stack == 2 and self.y < top:
                self.up(5.0, top - self.y)
            elif stack == 1 and self.y > top:
                self.down(5.0, self.y - top)
            colours = CONTAINER_COLOURS if port else CRATE_COLOURS
            colour = colours[self.rng.randrange(len(colours))]
            for level in range(stack):
                self.track.append(modelled(box(self.name("Container" if port else "Crate"),
                                               [self.x + length / 2, height * level + height / 2, 0],
                                               [length, height, ROAD_WIDTH - 0.4], colour,
                                               tag="metal" if port else self.style["ground_tag"]),
                                           "models/container.gltf" if port else "models/crate.gltf"))
            self.y = top
            self.x += length
        # Off a double stack the drop is twice as high: twice the length keeps it as
        # gentle as off a single one, where a car nosing down does not tip over.
        self.down(7.0 * self.y / height, self.y)

    # ---- things on the road

    def checkpoint(self):
        self.checkpoints.append(template("CHECKPOINT", [self.x, self.y + 2.0, 0]))

    def coin_row(self, count, spacing, height):
        for i in range(count):
            self.coins.append([self.x + 2 + i * spacing, self.y + height, 0])

    def coin_arc(self, count, length, height):
        for i in range(count):
            t = (i + 1) / (count + 1)
            self.coins.append([self.x + t * length, self.y + 1.2 + 4 * height * t * (1 - t), 0])

    def hazard(self, name, offset):
        self.hazards.append(template(name, [self.x + offset, self.y + 0.5, 0]))

    def pit_hazard(self, name):
        x0, x1, floor = self.pits[-1]
        self.hazards.append(template(name, [(x0 + x1) / 2, floor + 0.5, 0]))

    # ---- scripted props (trigger actions, tweens and movers)

    def gate(self, distance):
        # The sensor raises a script call; the gate answers it by starting its door's
        # tween. Each gate has its own call, so one sensor opens one gate. The door's
        # tween is worked out from where it is placed, so gates stand at height 0.
        name = self.prop_name("Gate")
        call = f"open{name}"
        x = self.x + distance
        self.needs_level_road(self.x, x + 1, 0.0, name)
        self.scripted.append({
            "name": f"{name}Sensor", "position": [round(self.x, 3), 2.0, 0],
            "components": [
                {"type": "BoxCollider", "size": [1, 8, ROAD_WIDTH], "isTrigger": True},
                {"type": "ZorAction", "SelectionState": "TriggerEnter",
                 "SelectedObject": "SpecifiedTag", "otherObjectName": "Player",
                 "selectedTask": "ZorActionScriptCall", "ScriptName": call}]})
        self.scripted.append(template("TweenGate", [x, 0, 0], {
            "name": name,
            "override": {"Door": {"ZorTweener": {"ScriptName": call}}},
            "components": [
                {"type": "ZorAction", "SelectionState": "ScriptCall", "ScriptName": call,
                 "SelectionActionType": "BoundEvents",
                 "BoundAction": [{"target": f"Scripted/{name}/Door", "method": "beginTween"}]}]}))

    def pendulum(self, offset):
        # Hung high enough that the bob clears the car at the bottom of its swing: a
        # hit would throw the car off, and nothing on the road lets a player time it.
        x = self.x + offset
        self.needs_level_road(x - PENDULUM_REACH, x + PENDULUM_REACH, self.y, "pendulum")
        self.scripted.append(template("Pendulum", [x, self.y + PENDULUM_PIVOT_HEIGHT, 0],
                                      {"name": self.prop_name("Pendulum")}))

    def glider(self, offset):
        # The deck's top sits just above the road, so the car drives across it wherever
        # it happens to be on its way.
        x = self.x + offset
        self.needs_level_road(x - 2, x + GLIDER_TRAVEL + 2, self.y, "glider")
        y = round(self.y + GLIDER_LIFT - GLIDER_THICKNESS / 2, 3)
        positions = [
            {"tweenValue": [round(x + GLIDER_TRAVEL, 3), y, 0], "delay": 0, "totalTime": 2,
             "ease": "EaseInOutQuad"},
            {"tweenValue": [round(x, 3), y, 0], "delay": 2.5, "totalTime": 2,
             "ease": "EaseInOutQuad"}]
        self.scripted.append(template("GlidingPlatform", [x, y, 0], {
            "name": self.prop_name("Glider"), "override": {".": {"Tweener": {"positions": positions}}}}))

    def lift(self, rise):
        # The upper road's face stops the car on the platform, so it rides up and not
        # across; the lift waits at the top long enough for the car to drive off.
        x, y = self.x, self.y
        self.track.append(box(self.name("ground_shaft"),
                              [x + LIFT_LENGTH / 2, y - LIFT_SHAFT_DEPTH - GROUND_DEPTH / 2, 0],
                              [LIFT_LENGTH, GROUND_DEPTH, ROAD_WIDTH], self.style["ground_side"],
                              tag=self.style["ground_tag"]))
        limits = [round(y - 0.25, 3), round(y + rise - 0.25, 3)]
        # Its guides reach from the shaft's floor to a metre above the upper road.
        rails = [1, round(rise + LIFT_SHAFT_DEPTH + 1, 3), 1]
        self.scripted.append(template("Lift", [x, y, 0], {
            "name": self.prop_name("Lift"),
            "override": {"Trigger": {"LiftMechanics": {"HeightLimits": limits}},
                         "Rails": {"MeshRenderer": {"size": rails}}}}))
        self.x += LIFT_LENGTH
        self.y += rise

    def crane(self, offset):
        # Swinging behind the road, clear of the car: a near miss, seen side on.
        x = self.x + offset
        centre = [x, self.y + CRANE_HEIGHT, CRANE_SIDE]
        self.scripted.append(template("SwingingContainer", centre, {"name": self.prop_name("Crane")}))
        # The crane it hangs from: only to look at, its jib over the whole swing.
        self.scripted.append({"name": self.prop_name("CraneTower"), "position": [round(v, 3) for v in centre],
                              "components": [{"type": "MeshRenderer", "model": "models/crane.gltf"}]})

    def spinning_row(self, count, spacing, height):
        for i in range(count):
            self.spinning.append([self.x + 2 + i * spacing, self.y + height, 0])

    def placer(self, offset):
        # One stock per level, made with the first spot that asks for it.
        if not any(h.get("name") == OBSTACLE_STOCK for h in self.hazards):
            self.hazards.append({"name": OBSTACLE_STOCK, "components": [
                {"type": "ObjectsHolder", "Objects": ["BreakableBox", "Barrel"]}]})
        self.hazards.append({"name": self.prop_name("Spot"),
                             "position": [round(self.x + offset, 3), round(self.y + 0.5, 3), 0],
                             "components": [{"type": "ObjectPlacer", "holderName": OBSTACLE_STOCK}]})

    def pickup(self, template_name, offset):
        # Floating at the height of the road's coins, where the buggy's body meets it.
        self.pickups.append(template(template_name, [self.x + offset, self.y + 1.0, 0]))

    def course_end(self, template_name, finish_offset, extra=None):
        # The mechanism's own finish stands where the level's finish line does, so the
        # run ends at the finish line either way.
        finish_x = self.x + FINISH_AHEAD
        x = finish_x - finish_offset
        self.needs_level_road(x - 1, finish_x, self.y, template_name)
        self.scripted.append(template(template_name, [x, self.y, 0],
                                      dict({"name": self.prop_name(template_name)}, **(extra or {}))))

    def crossing(self):
        self.course_end("RailwayCrossing", CROSSING_FINISH)

    def coin_gate(self):
        self.course_end("CoinGate", COIN_GATE_FINISH,
                        {"override": {"Gate": {"CoinChecker": {"inGameUIScript": "/InGameUI"}}}})

    def prop_name(self, kind):
        # Numbered apart from the road pieces, so adding a prop leaves their names be.
        self.props[kind] = self.props.get(kind, 0) + 1
        return f"{kind}{self.props[kind]}"

    def needs_level_road(self, x0, x1, top, what):
        # Checked once the whole course is laid: the road ahead is not known yet.
        self.level_checks.append((x0, x1, top, what))

    def check_level_road(self):
        for x0, x1, top, what in self.level_checks:
            covered = x0
            for a, b, y in sorted(self.level_stretches):
                if a <= covered + 1e-6 and b > covered and abs(y - top) < 0.01:
                    covered = b
            if covered < x1 - 1e-6:
                raise ValueError(f"{self.level}: the {what} at {x0:.1f}..{x1:.1f} m needs "
                                 f"level road at height {top}")

    # ---- scenery

    def dress_track(self):
        # Track pieces are told apart by their names: the road's top, the blocks and
        # walls at its sides, the ramps, and what is stacked on it.
        style = self.style
        for obj in self.track:
            name = obj.get("name", "")
            if name.startswith("ground_ramp"):
                dressed(obj, style["ramp_texture"], tile=5.0)
            elif name.startswith(("ground_fill", "ground_pit", "ground_end_wall", "ground_start_wall")):
                dressed(obj, style["side_texture"], tile=6.0)
            elif name.startswith("ground"):
                dressed(obj, style["road_texture"], tile=6.0)
            elif name.startswith("Container"):
                dressed(obj, "rust", tile=3.0, specular=0.15, contact=0.45)
            elif name.startswith("Crate"):
                dressed(obj, "wood", tile=2.6, contact=0.45)

    def face_quay(self):
        # The port's road is the top of a harbour wall: each block of it gets a thin
        # facing of wall over the side the camera sees, its blocks, rust and tide line
        # laid from the water up. Looks only: the facing has no collider.
        for obj in self.track:
            name = obj.get("name", "")
            if not name.startswith("ground") or \
                    name.startswith(("ground_ramp", "ground_end_wall", "ground_start_wall")):
                continue
            mesh = next(part for part in obj["components"] if part["type"] == "MeshRenderer")
            length, height, width = mesh["size"]
            x, y, z = obj["position"]
            front = z - width / 2 - 0.03
            self.scenery.append(dressed(box(self.name("QuayFace"), [x, y, front], [length, height, 0.06],
                                            [0.56, 0.56, 0.54], collider=False), "quaywall", tile=4.0))

    def add_backdrop(self):
        # Layers far behind the road, each farther one sliding past slower as the
        # camera follows the car, fading into the haze of the horizon.
        end = self.x
        span = end + 600
        if self.world == "desert":
            # The far layers stay untextured: the haze hides detail there, and a
            # texture over that much of the screen costs a software renderer dearly.
            self.scenery.append(box(self.name("FarSand"), [end / 2, -4.6, 330], [span, 1, 580],
                                    [0.9, 0.77, 0.55], collider=False))
            for i in range(int(span / 70)):
                x = i * 70 - 300 + self.rng.uniform(-20, 20)
                w, h = self.rng.uniform(50, 110), self.rng.uniform(14, 26)
                self.scenery.append({"name": self.name("FarDune"),
                                     "position": [round(x, 1), -4, round(self.rng.uniform(110, 160), 1)],
                                     "components": [{"type": "MeshRenderer", "mesh": "sphere",
                                                     "size": [round(w, 1), round(h, 1), 40],
                                                     "color": [0.93, 0.76, 0.52], "castShadow": False}]})
            for i in range(int(span / 150) + 1):
                # Mesas: flat-topped rock with a sloping skirt of scree.
                x = i * 150 - 280 + self.rng.uniform(-40, 40)
                z = self.rng.uniform(260, 380)
                w, h = self.rng.uniform(50, 120), self.rng.uniform(35, 70)
                mesa = {"name": self.name("Mesa"), "position": [round(x, 1), -4, round(z, 1)], "children": [
                    dressed(box("Cliff", [0, h / 2, 0], [w, h, 40], [0.72, 0.42, 0.28], collider=False),
                            "rock", tile=18.0),
                    dressed(box("Cap", [0, h + 1.5, 0], [w * 1.06, 3, 44], [0.66, 0.38, 0.25],
                                collider=False), "rock", tile=18.0),
                    {"name": "Scree", "position": [0, h * 0.18, -10],
                     "components": [{"type": "MeshRenderer", "mesh": "sphere",
                                     "size": [round(w * 1.5, 1), round(h * 0.5, 1), 40],
                                     "color": [0.8, 0.55, 0.38], "castShadow": False,
                                     "texture": "rock", "textureTile": 14.0}]}]}
                self.scenery.append(mesa)
        else:
            self.scenery.append(dressed(box(self.name("Sea"), [end / 2, -5.2, 320], [span, 0.5, 560],
                                            [0.14, 0.34, 0.5], collider=False), None, specular=0.3))
            for i in range(int(span / 90) + 1):
                # Ships at anchor: a hull, a white bridge at the stern, a deck of boxes.
                x = i * 90 - 250 + self.rng.uniform(-25, 25)
                z = self.rng.uniform(90, 170)
                length = self.rng.uniform(60, 110)
                hull = CONTAINER_COLOURS[self.rng.randrange(len(CONTAINER_COLOURS))]
                ship = {"name": self.name("Ship"), "position": [round(x, 1), -5, round(z, 1)], "children": [
                    dressed(box("Hull", [0, 3, 0], [length, 8, 16], [hull[0] * 0.5, hull[1] * 0.5, hull[2] * 0.5],
                                collider=False), "rust", tile=6.0),
                    box("Bridge", [length * 0.38, 12, 0], [10, 10, 14], [0.92, 0.92, 0.9], collider=False),
                    box("Funnel", [length * 0.42, 19, 0], [3, 5, 3], [0.8, 0.2, 0.12], collider=False)]}
                for j in range(int(length / 14) - 1):
                    colour = CONTAINER_COLOURS[self.rng.randrange(len(CONTAINER_COLOURS))]
                    ship["children"].append(dressed(box("Load", [-length / 2 + 8 + j * 13, 8.5, 0],
                                                         [12, 3 * self.rng.randrange(1, 3), 14], colour,
                                                         collider=False), "rust", tile=3.0))
                self.scenery.append(ship)
            # The far shore the city stands on, closing the bay.
            self.scenery.append(box(self.name("FarShore"), [end / 2, -4.4, 280], [span, 1.2, 180],
                                    [0.42, 0.43, 0.42], collider=False))
            for row, (near, far, darkest) in enumerate(((200, 250, 0.12), (265, 320, 0.18))):
                # The city across the water: offices with floors of windows, a roof
                # block on some, a mast on a few; the back row paler in the haze.
                for i in range(int(span / 40) + 1):
                    x = i * 40 - 300 + row * 20 + self.rng.uniform(-8, 8)
                    z = self.rng.uniform(near, far)
                    w, h = self.rng.uniform(18, 34), self.rng.uniform(24, 90) * (1.15 if row else 1.0)
                    shade = self.rng.uniform(darkest, darkest + 0.14)
                    hue = CITY_TINTS[self.rng.randrange(len(CITY_TINTS))]
                    colour = [round(shade * t, 3) for t in hue]
                    tower = {"name": self.name("Tower"), "position": [round(x, 1), -4, round(z, 1)], "children": [
                        dressed(box("Block", [0, h / 2, 0], [w, h, w], colour, collider=False),
                                "windows", tile=24.0)]}
                    if self.rng.random() < 0.5:
                        tower["children"].append(box("Roof", [0, h + 2, 0], [w * 0.6, 4, w * 0.6],
                                                     [round(c * 0.8, 3) for c in colour], collider=False))
                    if self.rng.random() < 0.25:
                        tower["children"].append(box("Mast", [w * 0.2, h + 8, 0], [0.8, 16, 0.8],
                                                     [0.3, 0.3, 0.32], collider=False))
                    self.scenery.append(tower)
            for i in range(int(span / 120) + 1):
                # Gantry cranes along the far quay, taller than the ones beside the road.
                x = i * 120 - 200 + self.rng.uniform(-20, 20)
                crane = {"name": self.name("FarCrane"), "position": [round(x, 1), -4, 34], "children": []}
                colour = [0.85, 0.3, 0.15] if i % 2 else [0.95, 0.72, 0.1]
                for dx in (-7, 7):
                    crane["children"].append(box("Leg", [dx, 20, 0], [1.6, 40, 1.6], colour, collider=False))
                crane["children"].append(box("Boom", [0, 40, -8], [4, 2.4, 60], colour, collider=False))
                self.scenery.append(crane)

    def add_scenery(self):
        end = self.x
        if self.world == "desert":
            for i in range(int(end / 9)):
                x = i * 9 + self.rng.uniform(-3, 3)
                z = self.rng.uniform(5, 14)
                kind = self.rng.random()
                if kind < 0.45:
                    s = self.rng.uniform(0.8, 2.6)
                    self.scenery.append(dressed(modelled(
                        box(self.name("Rock"), [x, s * 0.35, z], [s * 1.4, s, s * 1.1],
                            [0.62, 0.45, 0.33], collider=False, shadow=True,
                            rotation=[0, self.rng.uniform(0, 90), self.rng.uniform(-8, 8)]),
                        "models/rock.gltf"), "rock", tile=2.5, contact=0.5))
                elif kind < 0.8:
                    h = self.rng.uniform(1.8, 3.5)
                    cactus = {"name": self.name("Cactus"), "position": [round(x, 2), h / 2, round(z, 2)],
                              "components": [{"type": "MeshRenderer", "model": "models/cactus.gltf",
                                              "size": [1.0, round(h, 3), 1.0], "color": [1.0, 1.0, 1.0],
                                              "castShadow": True, "contactShade": 0.5}]}
                    self.scenery.append(cactus)
            for i in range(int(end / 40) + 3):
                x = i * 40 - 40 + self.rng.uniform(-10, 10)
                w = self.rng.uniform(40, 70)
                self.scenery.append({"name": self.name("Dune"), "position": [round(x, 1), -2, round(self.rng.uniform(45, 70), 1)],
                                     "components": [{"type": "MeshRenderer", "mesh": "sphere",
                                                     "size": [round(w, 1), round(self.rng.uniform(10, 18), 1), 30],
                                                     "color": [0.9, 0.74, 0.5],
                                                     "texture": "sand", "textureTile": 8.0}]})
            # The desert floor that stretches away behind and in front of the road.
            for i in range(int(end / MAX_BOX) + 3):
                self.scenery.append(dressed(box(self.name("Sand"), [i * MAX_BOX - MAX_BOX, -4.2, 20],
                                                [MAX_BOX, 1, 40], [0.88, 0.75, 0.52], collider=False),
                                            "sand", tile=6.0))
                self.scenery.append(dressed(box(self.name("Sand"), [i * MAX_BOX - MAX_BOX, -4.2, -14],
                                                [MAX_BOX, 1, 20], [0.85, 0.72, 0.5], collider=False),
                                            "sand", tile=6.0))
        else:
            self.face_quay()
            for i in range(int(end / 7)):
                x = i * 7 + self.rng.uniform(-1, 1)
                rows = self.rng.randrange(1, 4)
                colour = CONTAINER_COLOURS[self.rng.randrange(len(CONTAINER_COLOURS))]
                for r in range(rows):
                    self.scenery.append(dressed(
                        box(self.name("Stack"), [x, 1.3 + r * 2.6 - 4, 9 + (i % 2) * 2.6], [6.0, 2.5, 2.4],
                            CONTAINER_COLOURS[(self.rng.randrange(6))] if r else colour,
                            collider=False, shadow=True),
                        "rust", tile=3.0, contact=0.5 if r == 0 else 0.0))
            for i in range(int(end / 60) + 1):
                x = 30 + i * 60
                crane_colour = [0.95, 0.72, 0.1]
                crane = {"name": self.name("Crane"), "position": [x, -4, 18], "children": []}
                for dx in (-4, 4):
                    crane["children"].append(dressed(box("Leg", [dx, 11, 0], [0.8, 22, 0.8], crane_colour,
                                                         collider=False, shadow=True), None, contact=0.5))
                crane["children"].append(box("Boom", [0, 22, -6], [10, 1.2, 30], crane_colour,
                                             collider=False, shadow=True))
                crane["children"].append(box("Cab", [0, 20.5, 0], [3, 2, 3], [0.2, 0.2, 0.22],
                                             collider=False))
                self.scenery.append(crane)
            for i in range(int(end / MAX_BOX) + 3):
                self.scenery.append(dressed(box(self.name("Quay"), [i * MAX_BOX - MAX_BOX, -4.2, 22],
                                                [MAX_BOX, 1, 36], [0.6, 0.61, 0.6], collider=False),
                                            "concrete", tile=6.0))
                self.scenery.append(dressed(box(self.name("Water"), [i * MAX_BOX - MAX_BOX, -5.0, -11],
                                                [MAX_BOX, 0.5, 30], [0.16, 0.36, 0.52], collider=False),
                                            "water", tile=8.0, specular=0.3))
        self.add_backdrop()


def fireworks_finish(x):
    # Named "Finish": the car and the camera's fly-over find the finish by that name.
    return template("FinishFireworks", [x, 0, 0], {"name": "Finish"})


def build(level, world, pieces, seed, flyover=None):
    course = Course(level, world, seed)
    course.flat(14)  # the start: the car spawns on level road
    for piece in pieces:
        kind, args = piece[0], piece[1:]
        if kind == "flat":
            course.raised_flat(*args) if course.y > 0.01 else course.flat(*args)
        elif kind == "up":
            course.up(*args)
        elif kind == "down":
            course.down(*args)
        elif kind == "table":
            course.table(*args)
        elif kind == "gap":
            course.gap(*args)
        elif kind == "containers":
            course.containers(*args)
        elif kind == "checkpoint":
            course.checkpoint()
        elif kind == "coins":
            course.coin_row(*args)
        elif kind == "arc":
            course.coin_arc(*args)
        elif kind == "hazard":
            course.hazard(*args)
        elif kind == "pit_hazard":
            course.pit_hazard(*args)
        elif kind == "gate":
            course.gate(*args)
        elif kind == "pendulum":
            course.pendulum(*args)
        elif kind == "glider":
            course.glider(*args)
        elif kind == "lift":
            course.lift(*args)
        elif kind == "crane":
            course.crane(*args)
        elif kind == "spinning":
            course.spinning_row(*args)
        elif kind == "placer":
            course.placer(*args)
        elif kind == "pickup":
            course.pickup(*args)
        elif kind == "crossing":
            course.crossing()
        elif kind == "coin_gate":
            course.coin_gate()
        else:
            raise ValueError(f"{level}: unknown piece {kind}")
    finish_x = course.x + FINISH_AHEAD
    # Past the finish nothing holds the car in the play plane any more (the car's
    # controller is off behind the scorecard): a wide run-out, closed by a wall,
    # keeps it on the ground until it rolls to a stop.
    course.flat(12)
    course.flat(40, width=24.0)
    course.track.append(box("ground_end_wall", [course.x + 0.5, course.y + 2.5, 0], [1.0, 5.0, 24.0],
                            course.style["ground_side"], tag=course.style["ground_tag"], shadow=True))
    # The road starts just behind the spawn point: a car braking (and so reversing) at
    # the start would back off its end and fall; a wall there stops it instead.
    course.track.append(box("ground_start_wall", [-START_WALL_THICKNESS / 2, START_WALL_HEIGHT / 2, 0],
                            [START_WALL_THICKNESS, START_WALL_HEIGHT, ROAD_WIDTH],
                            course.style["ground_side"], tag=course.style["ground_tag"], shadow=True))
    course.check_level_road()
    course.dress_track()
    course.add_scenery()

    style = course.style
    objects = [
        {"name": "Level", "children": course.track},
        {"name": "Scenery", "children": course.scenery},
        {"name": "SpawnPoint", "tag": "SpawnPoint", "position": [4, 1.2, 0]},
        {"name": "StartPoint", "tag": "StartPoint", "position": [4, 1.2, 0], "rotation": [0, 90, 0]},
        {"name": "Coins", "children": [template("Coin", c) for c in course.coins] +
                                      [template("SpinningCoin", c) for c in course.spinning]},
        {"name": "Hazards", "children": course.hazards},
        {"name": "CheckPoints", "children": course.checkpoints},
        {"name": "Scripted", "children": course.scripted},
        fireworks_finish(finish_x),
        {"name": "Sun", "rotation": [50, -35, 0],
         "components": [{"type": "Light", "color": style["sun"], "intensity": 1.1, "ambient": [0.42, 0.42, 0.46],
                         "shadows": True}]},
        template("MainCamera", [4, 3, -14], {"override": {".": {"Camera": {
            "skyTop": style["sky_top"], "skyHorizon": style["sky_horizon"]}}}}),
        template("GameController", [0, 0, 0]),
        template("SoundController", [0, 0, 0]),
        template("InGameUI", [0, 0, 0]),
    ]
    if course.pickups:
        # Beside the scripted props; levels without pickups keep the objects they had.
        objects.insert(objects.index(next(o for o in objects if o.get("name") == "Scripted")) + 1,
                       {"name": "Pickups", "children": course.pickups})
    return {"comment": f"{level}: made by tools/make_levels.py; edit the course there",
            "objects": objects}, len(course.coins) + len(course.spinning), course.x


LEVELS = {
    "desert01": ("desert", [
        ("coins", 5, 2.5, 1.0), ("flat", 30),
        ("arc", 4, 24, 3.0), ("table", 8, 1.6, 10, 8),
        ("flat", 20), ("checkpoint",), ("coins", 4, 3, 1.0), ("flat", 24),
        ("hazard", "Barrel", 10), ("flat", 16),
        ("arc", 5, 26, 3.5), ("table", 9, 2.0, 8, 10),
        ("coins", 4, 3, 1.0), ("flat", 26),
    ]),
    "desert02": ("desert", [
        ("coins", 4, 3, 1.0), ("flat", 24),
        ("arc", 4, 24, 3.5), ("table", 9, 2.0, 8, 9),
        ("flat", 16), ("checkpoint",), ("coins", 3, 3, 1.0), ("flat", 40),
        ("up", 6, 1.0), ("arc", 5, 20, 3.5), ("gap", 7, 2.0), ("pit_hazard", "Bomb"),
        ("flat", 4), ("down", 6, 1.0), ("flat", 10), ("checkpoint",), ("coins", 4, 3, 1.0),
        ("flat", 36),
        ("up", 6, 1.0), ("arc", 5, 20, 3.5), ("gap", 7, 2.0), ("flat", 6), ("down", 6, 1.0),
        ("coins", 3, 3, 1.0), ("flat", 24),
    ]),
    "desert03": ("desert", [
        ("coins", 4, 3, 1.0), ("flat", 22),
        ("arc", 4, 26, 4.0), ("table", 10, 2.4, 8, 10), ("flat", 12),
        ("arc", 5, 28, 4.5), ("table", 11, 2.8, 6, 11), ("flat", 16), ("checkpoint",),
        ("coins", 3, 6, 3.6), ("containers", 3, False), ("flat", 16),
        ("arc", 4, 24, 3.5), ("table", 9, 2.0, 6, 9), ("flat", 6),
        ("arc", 4, 26, 4.0), ("table", 10, 2.4, 6, 10), ("flat", 6),
        ("arc", 5, 28, 4.5), ("table", 11, 2.8, 6, 11), ("coins", 4, 3, 1.0), ("flat", 24),
    ]),
    "portarea01": ("portarea", [
        ("coins", 5, 2.5, 1.0), ("flat", 30),
        ("arc", 4, 24, 3.0), ("table", 8, 1.6, 10, 8), ("flat", 20), ("checkpoint",),
        ("coins", 4, 3, 1.0), ("flat", 24), ("hazard", "Barrel", 10), ("flat", 16),
        ("coins", 3, 6, 3.6), ("containers", 3, False), ("coins", 4, 3, 1.0), ("flat", 24),
    ]),
    "portarea02": ("portarea", [
        ("coins", 4, 3, 1.0), ("flat", 22),
        ("coins", 4, 6, 3.6), ("containers", 4, False), ("flat", 16), ("checkpoint",),
        ("coins", 3, 3, 1.0), ("flat", 40),
        ("up", 6, 1.0), ("arc", 5, 20, 3.5), ("gap", 7, 2.0), ("pit_hazard", "Bomb"), ("flat", 4),
        ("down", 6, 1.0), ("flat", 10), ("checkpoint",), ("coins", 4, 3, 1.0), ("flat", 36),
        ("up", 6, 1.0), ("arc", 5, 20, 3.5), ("gap", 7, 2.0), ("flat", 6), ("down", 6, 1.0),
        ("coins", 4, 3, 1.0), ("flat", 20),
    ]),
    "portarea03": ("portarea", [
        ("coins", 4, 3, 1.0), ("flat", 22),
        ("coins", 6, 6, 6.2), ("containers", 6, True), ("hazard", "Barrel", 6),
        ("hazard", "BreakableBox", 12), ("flat", 20), ("checkpoint",), ("coins", 3, 3, 1.0),
        ("flat", 20), ("arc", 4, 26, 4.0), ("table", 10, 2.4, 8, 10), ("flat", 14),
        ("arc", 5, 28, 4.5), ("table", 11, 2.8, 6, 11), ("flat", 16),
        ("coins", 4, 6, 6.2), ("containers", 4, True), ("coins", 4, 3, 1.0), ("flat", 22),
    ]),
}


# ---- course phrases: the stretches the later levels are written in. Each gives the
# pieces of one stretch; a level is a run of stretches.


def road(coins=4, length=24):
    return [("coins", coins, 3, 1.0), ("flat", length)]


def jump(gap, rise=1.4, under=None, land=6, depth=2.5):
    # The ramp up faces the pit, so the pit is in sight before the car leaves the road;
    # the coins arc over it along the line the car flies.
    pieces = [("up", 8, rise), ("arc", 5, gap + 14, 3.5 + (gap - 7) * 0.4), ("gap", gap, depth)]
    if under:
        pieces.append(("pit_hazard", under))
    return pieces + [("flat", land), ("down", 8, rise)]


def table_top(rise, top, coins=5):
    ramp = round(6 + 1.7 * rise)
    return [("arc", coins, 2 * ramp + top, 3.0 + rise / 2), ("table", ramp, rise, top, ramp)]


def lift_up(rise, after=12):
    # The higher road runs on long enough for the car to leave the lift at speed.
    return [("flat", 10), ("lift", rise), ("spinning", 3, 3, 1.0), ("flat", after),
            ("down", round(5 * rise), rise)]


def stacks(count, high=False):
    return [("coins", count, 6, 6.2 if high else 3.6), ("containers", count, high)]


def gate_run(length=40):
    return [("coins", 3, 3, 1.0), ("gate", 14), ("flat", length)]


def obstacles(*names):
    return [("hazard", name, 6 + 8 * i) for i, name in enumerate(names)] + \
        [("flat", 12 + 8 * len(names))]


def moving(*kinds):
    # Pendulums, gliders and cranes along one level stretch, 16 m apart.
    pieces = [("coins", 4, 3, 1.0)]
    for i, kind in enumerate(kinds):
        pieces.append((kind, 8 + 16 * i))
    return pieces + [("flat", 20 + 16 * len(kinds))]


def pickup(kind, offset=16):
    # Into the road stretch that follows, clear of its coins.
    return [("pickup", kind, offset)]


NITROUS = pickup("NitrousPickup")
MAGNET = pickup("MagnetPickup")


def course(*stretches):
    # A stretch is a list of pieces, or one piece on its own.
    pieces = []
    for stretch in stretches:
        pieces.extend([stretch] if isinstance(stretch, tuple) else stretch)
    return pieces


CP = [("checkpoint",)]
END_CROSSING = [("flat", 10), ("crossing",)]
END_COIN_GATE = [("coins", 4, 3, 1.0), ("flat", 24), ("coin_gate",)]

# The later levels, in the order a player meets them: first one new thing each, then
# the things met so far together, with longer jumps, shorter landings and more that
# moves. Every jump has a level run-up of at least 30 m, so a car that stopped anywhere
# before it can still clear it at full throttle.
LEVELS.update({
    "desert04": ("desert", course(
        road(5, 26), table_top(1.6, 12), road(3, 20), CP, NITROUS, road(4, 36),
        jump(7, 1.0, land=8), road(4, 24), table_top(2.0, 10), road(3, 20))),
    "desert05": ("desert", course(
        road(4, 26), table_top(1.6, 10), road(3, 16), CP, lift_up(2.0),
        road(4, 36), jump(7, 1.2, "Bomb", land=8), road(4, 24))),
    "desert06": ("desert", course(
        road(4, 30), stacks(3), road(3, 20), CP, obstacles("Barrel", "BreakableBox"),
        road(3, 30), jump(8, 1.4, land=8), road(4, 26))),
    "desert07": ("desert", course(
        road(4, 26), table_top(2.0, 10), road(3, 18), CP, gate_run(),
        jump(8, 1.6, "Bomb"), road(3, 20), obstacles("BreakableBox"), road(4, 20))),
    "desert08": ("desert", course(
        road(4, 30), moving("crane"), CP, road(3, 24), jump(8, 1.4, "DeathBarrel"),
        road(3, 18), table_top(2.2, 9), END_COIN_GATE)),
    "desert09": ("desert", course(
        road(4, 30), table_top(1.8, 10), road(3, 14), CP, moving("pendulum", "glider"),
        road(3, 20), jump(8, 1.6, "Bomb"), road(4, 22), table_top(2.4, 8), road(3, 20))),
    "desert10": ("desert", course(
        road(4, 28), obstacles("Barrel"), CP, MAGNET, road(3, 30), jump(8, 1.4, "Bomb"),
        road(3, 20), ("placer", 12), ("flat", 24), CP, road(3, 30),
        jump(9, 1.6, "DeathBarrel"), road(4, 16), END_CROSSING)),
    "desert11": ("desert", course(
        road(4, 30), stacks(4, True), road(3, 18), CP, lift_up(2.4), road(3, 50),
        jump(9, 1.6, "Bomb"), road(4, 22), table_top(2.2, 8), road(3, 20))),
    "desert12": ("desert", course(
        road(4, 30), table_top(2.0, 9), road(3, 14), CP, road(3, 30),
        jump(8, 1.6, "Bomb", land=12), CP, road(2, 30), jump(9, 1.6, "DeathBarrel"), road(3, 16),
        CP, moving("pendulum"), obstacles("BreakableBox", "Barrel"), road(3, 20))),
    "desert13": ("desert", course(
        road(4, 28), table_top(1.6, 8), ("flat", 6), table_top(2.0, 8), ("flat", 6),
        table_top(2.4, 8), road(3, 16), CP, gate_run(), moving("pendulum", "pendulum"),
        road(3, 14), jump(9, 1.6, "Bomb"), road(4, 22))),
    "desert14": ("desert", course(
        road(4, 30), moving("crane", "glider"), CP, road(3, 30), jump(9, 1.6, "Bomb"),
        road(3, 20), moving("crane", "crane"), CP, road(3, 30), jump(9, 1.8, "DeathBarrel"),
        road(3, 16), END_COIN_GATE)),
    "desert15": ("desert", course(
        road(4, 30), stacks(5, True), road(3, 20), CP, lift_up(2.4, after=16), road(3, 50),
        jump(10, 1.8, "Bomb"), road(3, 20), CP, table_top(2.4, 9), NITROUS, road(3, 24),
        ("placer", 10), ("flat", 20), road(3, 24), jump(10, 1.8, "DeathBarrel"), road(4, 14),
        END_CROSSING)),
    "desert16": ("desert", course(
        road(4, 30), table_top(2.2, 8), road(3, 14), CP, road(3, 30),
        jump(9, 1.6, "Bomb", land=5), road(3, 22), CP, gate_run(36), jump(10, 1.8, "Bomb"),
        road(3, 16), CP, moving("glider", "pendulum"), road(4, 22))),
    "desert17": ("desert", course(
        road(4, 30), table_top(2.0, 10), ("flat", 8), table_top(2.6, 8), road(3, 16), CP,
        road(3, 30), jump(10, 1.8, "Bomb"), road(3, 20), lift_up(2.0), CP, road(3, 30),
        jump(10, 1.8, "DeathBarrel", land=5), road(3, 14), CP, moving("crane", "pendulum"),
        road(4, 22))),
    "desert18": ("desert", course(
        road(4, 30), stacks(4), road(3, 18), CP, road(3, 30), jump(10, 1.8, "Bomb"),
        road(3, 22), obstacles("Barrel", "BreakableBox", "Barrel"), CP, gate_run(36),
        jump(10, 1.8, "DeathBarrel", land=5), road(3, 16), table_top(2.6, 8), END_COIN_GATE)),
    "desert19": ("desert", course(
        road(4, 30), table_top(2.2, 8), road(3, 14), CP, road(3, 30),
        jump(10, 1.8, "Bomb", land=5), CP, road(3, 30), jump(10, 2.0, "Bomb", land=5), road(3, 16),
        CP, moving("pendulum", "glider", "crane"), ("placer", 12), ("flat", 24), road(4, 20))),
    "desert20": ("desert", course(
        road(4, 30), stacks(6, True), road(3, 20), CP, lift_up(2.4, after=16), road(3, 50),
        jump(10, 2.0, "Bomb"), road(3, 20), CP, table_top(2.6, 8), ("flat", 6),
        table_top(2.2, 8), road(3, 22), gate_run(36), jump(11, 2.0, "DeathBarrel", land=5),
        road(3, 16), END_CROSSING)),
    "desert21": ("desert", course(
        road(4, 30), table_top(2.4, 7), road(3, 14), CP, road(3, 30),
        jump(10, 2.0, "DeathBarrel", land=5), road(3, 16), moving("glider", "glider"), CP,
        road(3, 24), jump(11, 2.0, "Bomb", land=5), CP, road(3, 30),
        jump(11, 2.0, "Bomb", land=5), road(4, 20))),
    "desert22": ("desert", course(
        road(4, 30), stacks(5, True), road(3, 18), CP, road(3, 30),
        jump(11, 2.0, "Bomb", land=5), road(3, 16), CP, moving("pendulum", "crane", "pendulum"),
        lift_up(2.4), road(3, 50), jump(11, 2.0, "DeathBarrel", land=4), road(3, 16),
        END_COIN_GATE)),
    "desert23": ("desert", course(
        road(4, 30), table_top(2.6, 7), ("flat", 6), table_top(2.6, 7), road(3, 14), CP,
        gate_run(36), jump(11, 2.0, "Bomb", land=4), road(3, 16), CP,
        obstacles("BreakableBox", "Barrel"), ("placer", 10), ("flat", 22), road(3, 24),
        jump(11, 2.0, "DeathBarrel", land=4), road(3, 16), CP, moving("glider", "pendulum"),
        road(4, 20))),
    "desert24": ("desert", course(
        road(4, 30), stacks(6, True), road(3, 20), CP, road(3, 30),
        jump(11, 2.0, "Bomb", land=4), road(3, 16), CP, lift_up(2.4, after=16), road(3, 50),
        jump(11, 2.0, "DeathBarrel", land=4), road(3, 16), CP,
        moving("crane", "pendulum", "glider"), gate_run(36), jump(11, 2.0, "Bomb", land=4),
        road(3, 16), END_CROSSING)),
    "portarea04": ("portarea", course(
        road(5, 26), table_top(1.6, 12), road(3, 20), CP, road(4, 36),
        jump(7, 1.0, land=8), road(4, 20), stacks(3), road(3, 20))),
    "portarea05": ("portarea", course(
        road(4, 26), stacks(3), road(3, 16), CP, lift_up(2.0), MAGNET, road(4, 36),
        jump(7, 1.2, "Bomb", land=8), road(4, 24))),
    "portarea06": ("portarea", course(
        road(4, 30), table_top(1.8, 10), road(3, 18), CP, obstacles("BreakableBox", "Barrel"),
        road(3, 30), jump(8, 1.4, land=8), road(3, 18), END_CROSSING)),
    "portarea07": ("portarea", course(
        road(4, 30), stacks(4, True), road(3, 20), CP, gate_run(), jump(8, 1.6, "Bomb"),
        road(3, 20), lift_up(2.0), road(3, 20), moving("crane"), END_COIN_GATE)),
    "portarea08": ("portarea", course(
        road(4, 30), moving("pendulum"), CP, road(3, 28), jump(8, 1.4, "DeathBarrel"),
        road(3, 18), ("placer", 12), ("flat", 24), road(4, 20))),
    "portarea09": ("portarea", course(
        road(4, 30), stacks(4), road(3, 14), CP, moving("glider", "crane"), road(3, 20),
        jump(8, 1.6, "Bomb"), road(4, 22), table_top(2.2, 8), road(3, 20))),
    "portarea10": ("portarea", course(
        road(4, 28), table_top(2.0, 9), road(3, 16), CP, road(3, 30), jump(9, 1.6, "Bomb"),
        road(3, 20), gate_run(), CP, road(3, 24), jump(9, 1.6, "DeathBarrel"), road(4, 16),
        END_CROSSING)),
    "portarea11": ("portarea", course(
        road(4, 30), stacks(5, True), road(3, 18), CP, obstacles("Barrel", "Barrel"),
        lift_up(2.4), road(3, 50), jump(9, 1.6, "Bomb"), road(4, 22), END_COIN_GATE)),
    "portarea12": ("portarea", course(
        road(4, 30), table_top(2.2, 9), road(3, 14), CP, road(3, 30),
        jump(9, 1.6, "Bomb", land=12), CP, road(2, 30), jump(9, 1.6, "Bomb"), road(3, 16), CP,
        moving("crane", "pendulum"), road(3, 20))),
    "portarea13": ("portarea", course(
        road(4, 28), stacks(3), road(3, 12), table_top(2.0, 8), ("flat", 6), table_top(2.4, 8),
        road(3, 16), CP, gate_run(), moving("glider", "pendulum"), road(3, 14),
        jump(9, 1.6, "DeathBarrel"), road(4, 22))),
    "portarea14": ("portarea", course(
        road(4, 30), moving("crane", "crane"), CP, road(3, 30), jump(9, 1.8, "Bomb"),
        road(3, 20), ("placer", 10), ("placer", 22), ("flat", 36), CP, NITROUS, road(3, 30),
        jump(10, 1.8, "DeathBarrel"), road(3, 16), END_CROSSING)),
    "portarea15": ("portarea", course(
        road(4, 30), stacks(5, True), road(3, 20), CP, road(3, 30), jump(10, 1.8, "Bomb"),
        road(3, 20), CP, lift_up(2.4, after=16), road(3, 30), moving("pendulum", "glider"),
        jump(10, 1.8, "DeathBarrel", land=5), road(4, 14), END_COIN_GATE)),
    "portarea16": ("portarea", course(
        road(4, 30), table_top(2.4, 8), road(3, 14), CP, road(3, 30),
        jump(10, 1.8, "Bomb", land=5), road(3, 22), obstacles("BreakableBox", "Barrel", "Barrel"),
        CP, gate_run(36), jump(10, 1.8, "Bomb"), road(4, 22))),
    "portarea17": ("portarea", course(
        road(4, 30), stacks(6, True), road(3, 18), CP, road(3, 30),
        jump(10, 1.8, "DeathBarrel", land=5), road(3, 16), moving("crane", "glider", "crane"), CP,
        road(3, 24), jump(10, 2.0, "Bomb", land=5), road(3, 16), END_CROSSING)),
    "portarea18": ("portarea", course(
        road(4, 30), table_top(2.2, 9), ("flat", 6), table_top(2.6, 8), road(3, 16), CP,
        road(3, 30), jump(10, 2.0, "Bomb"), road(3, 20), CP, stacks(5, True), road(3, 20),
        lift_up(2.4, after=16), road(3, 50), jump(11, 2.0, "DeathBarrel", land=5), road(3, 16),
        CP, moving("pendulum", "crane"), END_COIN_GATE)),
    "portarea19": ("portarea", course(
        road(4, 30), stacks(4), road(3, 14), CP, road(3, 30), jump(10, 2.0, "Bomb", land=5),
        CP, road(3, 30), jump(10, 2.0, "DeathBarrel", land=5), road(3, 16),
        CP, moving("glider", "pendulum", "glider"), ("placer", 12), ("flat", 24), road(4, 20))),
    "portarea20": ("portarea", course(
        road(4, 30), table_top(2.4, 7), road(3, 14), CP, gate_run(36),
        jump(11, 2.0, "Bomb", land=5), road(3, 16), CP, stacks(6, True), road(3, 20),
        jump(11, 2.0, "DeathBarrel", land=5), road(3, 16), END_CROSSING)),
    "portarea21": ("portarea", course(
        road(4, 30), stacks(5, True), road(3, 18), CP, road(3, 30),
        jump(11, 2.0, "Bomb", land=5), road(3, 16), CP, moving("pendulum", "crane", "pendulum"),
        lift_up(2.4), road(3, 50), jump(11, 2.0, "Bomb", land=4), road(4, 20))),
    "portarea22": ("portarea", course(
        road(4, 30), table_top(2.6, 7), ("flat", 6), table_top(2.6, 7), road(3, 14), CP,
        MAGNET, road(3, 30), jump(11, 2.0, "DeathBarrel", land=4), road(3, 16), CP,
        obstacles("Barrel", "BreakableBox"), ("placer", 10), ("flat", 22), gate_run(36),
        jump(11, 2.0, "Bomb", land=4), road(3, 16), END_COIN_GATE)),
    "portarea23": ("portarea", course(
        road(4, 30), stacks(6, True), road(3, 20), CP, road(3, 30),
        jump(11, 2.0, "Bomb", land=4), road(3, 16), CP, moving("glider", "crane", "glider"),
        road(3, 24), jump(11, 2.0, "DeathBarrel", land=4), road(3, 16), CP,
        lift_up(2.4, after=16), road(3, 20), END_CROSSING)),
    "portarea24": ("portarea", course(
        road(4, 30), table_top(2.6, 7), road(3, 14), stacks(6, True), road(3, 20), CP,
        road(3, 30), jump(11, 2.0, "Bomb", land=4), road(3, 16), CP,
        moving("pendulum", "crane", "glider"), gate_run(36), jump(11, 2.0, "DeathBarrel", land=4),
        road(3, 16), CP, lift_up(2.4, after=16), road(3, 50), jump(11, 2.0, "Bomb", land=4),
        road(3, 16), END_COIN_GATE)),
})

def check_distinct():
    seen = {}
    for level, (world, pieces) in LEVELS.items():
        key = tuple(pieces)
        if key in seen:
            raise ValueError(f"{level} repeats the course of {seen[key]}")
        seen[key] = level


def main(arguments):
    # --out DIR writes the scenes there instead, to compare a run with the shipped files.
    folder = SCENES
    if arguments[:1] == ["--out"]:
        folder, arguments = arguments[1], arguments[2:]
    names = arguments
    check_distinct()
    for level, (world, pieces) in LEVELS.items():
        if names and level not in names:
            continue
        scene, coins, length = build(level, world, pieces, seed=sum(map(ord, level)))
        path = os.path.join(folder, level + ".json")
        with open(path, "w", encoding="utf-8") as out:
            json.dump(scene, out, indent=1, ensure_ascii=False)
            out.write("\n")
        print(f"{level}: {coins} coins, {length:.0f} m -> {os.path.relpath(path, ROOT)}")


if __name__ == "__main__":
    main(sys.argv[1:])
