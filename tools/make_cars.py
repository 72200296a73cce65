#!/usr/bin/env python3
"""Writes the player cars of Side Stunt (assets/templates/Car1.json ... Car4.json), the
small effect templates they use (the explosion is the crash effects' own), the
buggy's door animation (assets/animations/BuggyDoors.json), the pickups, and the
driving test track (assets/scenes/dev_track.json) from the tables below. Run it after
changing a car; the files are committed.

Car1 to Car3 are driven by the drive model (CarController with CarUserControl); Car4,
the buggy, is the raycast car (Car with CarRayControl): one torque on all four
wheels, a nitrous tank with its flame, and doors that its animator swings.

Car frame: the root faces its own +Z (the template's rotation [0, 90, 0] turns that to
world +X), +Y up, +X across the car. The root sits at the middle of the body box.
Wheel order: 0 front-left, 1 front-right, 2 rear-left, 3 rear-right.

Everything is deterministic: the same tables give the same files.
"""

import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TEMPLATES = os.path.join(ROOT, "assets", "templates")
SCENES = os.path.join(ROOT, "assets", "scenes")
ANIMATIONS = os.path.join(ROOT, "assets", "animations")

# Handling and looks of each car. Lengths in metres, masses in kilograms, torques in
# newton metres over all wheels, top speeds in km/h, springs in N/m, dampers in N s/m.
CARS = {
    "Car1": {
        "comment": "Red sports car: low and light, four-wheel drive, the quickest to the highest top speed.",
        "model": "car1", "paint": [0.82, 0.08, 0.07], "trim": [0.12, 0.12, 0.13], "glass": [0.18, 0.24, 0.3],
        "mass": 1100, "body": [1.8, 0.42, 4.2], "cabin": [1.5, 0.38, 1.8, -0.25],
        "wheel_radius": 0.34, "wheel_width": 0.28, "track": 0.78, "front": 1.35, "rear": -1.3,
        "mount": -0.12, "travel": 0.22, "spring": 40000, "damper": 4200,
        "drive": "FourWheelDrive", "torque": 2200, "traction": 0.2, "slip": 0.45,
        "topspeed": 70, "downforce": 90, "com": [0, -0.3, 0.025], "brake": 2500, "reverse": 900,
        "tyre_grip": 1.15,
    },
    "Car2": {
        "comment": "Blue pickup: heavy and steady on its springs, rear-wheel drive and slow off the line, a load bed behind the cab.",
        "model": "car2", "paint": [0.1, 0.3, 0.72], "trim": [0.16, 0.16, 0.18], "glass": [0.2, 0.26, 0.32],
        "mass": 1400, "body": [1.9, 0.6, 4.8], "cabin": [1.8, 0.6, 1.7, 0.45],
        "wheel_radius": 0.42, "wheel_width": 0.32, "track": 0.82, "front": 1.55, "rear": -1.45,
        "mount": -0.2, "travel": 0.28, "spring": 45000, "damper": 5200,
        "drive": "RearWheelDrive", "torque": 2200, "traction": 0.1, "slip": 0.5,
        "topspeed": 60, "downforce": 80, "com": [0, -0.4, 0.05], "brake": 3000, "reverse": 1200,
        "tyre_grip": 1.1, "bed": True,
    },
    "Car3": {
        "comment": "Yellow monster truck: big wheels on long soft springs, four-wheel drive, twin tyres.",
        "model": "car3", "paint": [0.95, 0.78, 0.05], "trim": [0.1, 0.1, 0.1], "glass": [0.2, 0.25, 0.3],
        "mass": 1500, "body": [1.9, 0.6, 3.9], "cabin": [1.6, 0.55, 1.7, -0.2],
        "wheel_radius": 0.7, "wheel_width": 0.45, "track": 1.05, "front": 1.4, "rear": -1.4,
        "mount": -0.35, "travel": 0.4, "spring": 30000, "damper": 4800,
        "drive": "FourWheelDrive", "torque": 5600, "traction": 0.0, "slip": 0.6,
        "topspeed": 64, "downforce": 60, "com": [0, -0.7, 0], "brake": 4000, "reverse": 2000,
        "tyre_grip": 1.2, "twins": True,
    },
}

WHEELS = [("WheelFL", -1, "front"), ("WheelFR", 1, "front"), ("WheelRL", -1, "rear"), ("WheelRR", 1, "rear")]


def r3(values):
    return [round(v, 3) for v in values]


def mesh(name, mesh_name, size, colour, position=(0, 0, 0), rotation=None, shadow=True):
    obj = {"name": name, "position": r3(position),
           "components": [{"type": "MeshRenderer", "mesh": mesh_name, "size": r3(size), "color": colour,
                           "castShadow": shadow}]}
    if rotation:
        obj["rotation"] = rotation
    return obj


def model(name, path, position=(0, 0, 0), size=None, shadow=True):
    # A modelled part: its materials carry the colours, so the renderer's colour stays white.
    renderer = {"type": "MeshRenderer", "model": path, "color": [1.0, 1.0, 1.0], "castShadow": shadow}
    if size:
        renderer["size"] = r3(size)
    return {"name": name, "position": r3(position), "components": [renderer]}


def body_visuals(car):
    # The body, cabin, glass, bumpers, lights and wheel arches of tools/make_models.py.
    return {"name": "Body", "children": [model("Shell", f"models/{car['model']}.gltf")]}


def rest_drop(car):
    # Where the wheel hangs below its mount with the car at rest (half its travel).
    return car["travel"] * 0.5


def wheel(car, name, side, axle):
    r, width = car["wheel_radius"], car["wheel_width"]
    z = car["front"] if axle == "front" else car["rear"]
    x = side * car["track"]
    grip = car["tyre_grip"]
    # The tyre, rim and spokes of tools/make_models.py, turning with the wheel.
    mesh_children = [model("Tyre", f"models/{car['model']}_wheel.gltf")]
    children = [{"name": "Mesh", "position": r3([0, -rest_drop(car), 0]), "children": mesh_children}]
    if car.get("twins"):
        # A second tyre outside the first; WheelScript turns it with the wheel's mesh.
        children.append({"name": "Twin", "position": r3([side * width * 0.85, -rest_drop(car), 0]),
                         "children": [model("Tyre", f"models/{car['model']}_twin.gltf")]})
    return {
        "name": name,
        "position": r3([x, car["mount"], z]),
        "components": [
            {"type": "WheelCollider", "radius": r, "mass": round(20 + 30 * r, 1),
             "suspensionDistance": car["travel"],
             "suspensionSpring": {"spring": car["spring"], "damper": car["damper"], "targetPosition": 0.5},
             "forwardFriction": {"peakSlip": 0.4, "peakGrip": 1.0, "slidingSlip": 0.8,
                                 "slidingGrip": 0.6, "stiffness": grip},
             "sidewaysFriction": {"peakSlip": 0.2, "peakGrip": 1.0, "slidingSlip": 0.5,
                                  "slidingGrip": 0.75, "stiffness": grip}},
            {"type": "WheelEffects", "skidTrailTemplate": "SkidTrail", "tyreSmoke": f"{name}/Smoke"},
        ],
        "children": children + [
            # A faint haze that lifts off the tyre and is gone: the car lays a puff at
            # every step above skid speed, and puffs that stayed at the wheel's height
            # would hang behind it as a dotted strip along the road. The pool's size and
            # the puffs' lifetime set how many puffs take the world's random numbers,
            # which the whole run shares: only the puffs' look is free to change.
            {"name": "Smoke", "position": r3([0, -rest_drop(car) - r, 0]),
             "components": [{"type": "ParticleSystem", "autoplay": False, "looping": False,
                             "emissionRate": 0, "capacity": 40, "lifetime": 0.9,
                             "startSpeed": 3.0, "startSize": 0.35 + 0.4 * r, "randomness": 0.4,
                             "direction": [0, 1, 0], "spreadAngle": 60, "gravity": -0.3, "drag": 1.5,
                             "startColor": [0.82, 0.8, 0.76, 0.28], "endColor": [0.88, 0.86, 0.82, 0.0],
                             "worldSpace": True}]},
        ],
    }


def surface_effects(wheel_paths):
    """The dust, landing puff and metal sparks the car throws up, for the eye only:
    small pools, and random numbers of their own so that they change nothing of a run."""
    component = {"type": "CarSurfaceEffects", "wheels": wheel_paths, "dust": "Dust",
                 "landingPuff": "LandingPuff", "scrapeSparks": "ScrapeSparks"}
    common = dict(autoplay=False, looping=False, emissionRate=0, randomOfItsOwn=True, worldSpace=True)
    children = [
        {"name": "Dust", "components": [particles(
            **common, capacity=48, lifetime=1.1, startSpeed=1.2, startSize=0.45, randomness=0.5,
            direction=[0, 1, -0.6], spreadAngle=50, gravity=-0.02, drag=1.8,
            startColor=[0.86, 0.74, 0.52, 0.5], endColor=[0.9, 0.8, 0.62, 0.0])]},
        {"name": "LandingPuff", "components": [particles(
            **common, capacity=36, lifetime=0.8, startSpeed=3.0, startSize=0.5, randomness=0.5,
            direction=[0, 1, 0], spreadAngle=80, gravity=0.05, drag=3.0,
            startColor=[0.8, 0.76, 0.68, 0.6], endColor=[0.85, 0.82, 0.76, 0.0])]},
        {"name": "ScrapeSparks", "components": [particles(
            **common, capacity=40, lifetime=0.35, startSpeed=4.5, startSize=0.07, randomness=0.5,
            direction=[0, 1, 0], spreadAngle=75, gravity=1.0, startColor=[1.0, 0.9, 0.45, 1.0],
            endColor=[1.0, 0.45, 0.05, 0.0], additive=True)]},
    ]
    return component, children


def car_template(name, car):
    w, h, l = car["body"]
    cw, ch, cl, cz = car["cabin"]
    wheel_paths = [w_name for w_name, _, _ in WHEELS]
    root_components = [
        # First, so the stored upgrade steps are in the car before anything reads it.
        {"type": "CarUpgrades"},
        {"type": "Rigidbody", "mass": car["mass"], "drag": 0, "angularDrag": 0.05},
        {"type": "BoxCollider", "size": r3([w, h, l])},
        {"type": "CarController", "m_CarDriveType": car["drive"],
         "m_WheelColliders": wheel_paths,
         "m_WheelMeshes": [f"{p}/Mesh" for p in wheel_paths],
         "m_WheelEffects": wheel_paths,
         "m_CentreOfMassOffset": car["com"],
         "m_TractionControl": car["traction"],
         "m_FullTorqueOverAllWheels": car["torque"],
         "m_ReverseTorque": car["reverse"],
         "m_Downforce": car["downforce"],
         "m_SpeedType": "KPH", "m_Topspeed": car["topspeed"],
         "m_RevRangeBoundary": 1, "m_SlipLimit": car["slip"], "m_BrakeTorque": car["brake"]},
        {"type": "CarUserControl", "CoinEffect": "CoinSparkle"},
        {"type": "CollisionHandler", "hitParticleTemplate": "HitSparks", "explosionTemplate": "Explosion"},
        {"type": "CarCrashScript"},
        {"type": "CarHitSound"},
        {"type": "CarCheckPoint"},
        {"type": "carEngineAudio", "EngineSound": "EngineNote"},
    ]
    children = [
        body_visuals(car),
        # The cab is part of the body the car lands on when it rolls over.
        {"name": "CabinCollider", "position": r3([0, h / 2 + ch / 2, cz]),
         "components": [{"type": "BoxCollider", "size": r3([cw, ch, cl])}]},
        # Touches the ground first when the car lies on its roof (the flip test).
        {"name": "RoofSensor", "position": r3([0, h / 2 + ch + 0.1, cz]),
         "components": [{"type": "BoxCollider", "isTrigger": True, "size": r3([cw * 0.9, 0.25, cl * 0.9])}]},
    ]
    children += [wheel(car, n, side, axle) for n, side, axle in WHEELS]
    mark_y = car["mount"] - rest_drop(car) - car["wheel_radius"] + 0.02
    children.append({
        "name": "WheelsOnGround",
        "components": [{"type": "IsWheelsOnGround", "colliders": wheel_paths,
                        "Skidmarks": "WheelsOnGround/Skidmarks"}],
        "children": [{"name": "Skidmarks", "active": False, "children": [
            mesh("MarkLeft", "box", [car["wheel_width"], 0.01, 1.2], [0.05, 0.05, 0.05, 0.7],
                 (-car["track"], mark_y, car["rear"] - 0.8), shadow=False),
            mesh("MarkRight", "box", [car["wheel_width"], 0.01, 1.2], [0.05, 0.05, 0.05, 0.7],
                 (car["track"], mark_y, car["rear"] - 0.8), shadow=False)]}],
    })
    effects, effect_children = surface_effects(wheel_paths)
    root_components.append(effects)
    children += effect_children
    if car.get("twins"):
        root_components.append({
            "type": "WheelScript",
            "WheelsFront": ["WheelFL/Twin", "WheelFR/Twin"],
            "WheelsRear": ["WheelRL/Twin", "WheelRR/Twin"],
            "MainWheels": [f"{p}/Mesh" for p in wheel_paths],
        })
    return {"name": name, "tag": "Player", "rotation": [0, 90, 0], "comment": car["comment"],
            "components": root_components, "children": children}


def particles(**fields):
    part = {"type": "ParticleSystem"}
    part.update(fields)
    return part


EFFECTS = {
    "CoinSparkle": {
        "name": "CoinSparkle",
        "comment": "Golden sparkle where the car picks up a coin; the car removes the copy after 2 s.",
        "components": [particles(looping=False, duration=0.1, emissionRate=0, burstCount=14, capacity=14,
                                 lifetime=0.6, startSpeed=2.5, startSize=0.18, randomness=0.5,
                                 spreadAngle=180, gravity=0.3, drag=2.0, startColor=[1.0, 0.88, 0.3, 1.0],
                                 endColor=[1.0, 0.7, 0.1, 0.0], additive=True)],
    },
    "HitSparks": {
        "name": "HitSparks",
        "comment": "Sparks at the contact points of a hit; the car removes the copy after 2 s.",
        "components": [particles(looping=False, duration=0.1, emissionRate=0, burstCount=10, capacity=10,
                                 lifetime=0.4, startSpeed=4.0, startSize=0.08, randomness=0.5,
                                 spreadAngle=70, gravity=1.0, startColor=[1.0, 0.85, 0.4, 1.0],
                                 endColor=[1.0, 0.4, 0.05, 0.0], additive=True)],
    },
    "SkidTrail": {
        "name": "SkidTrail",
        "comment": "A tyre mark drawn under a skidding wheel; left on the ground it fades and goes.",
        "components": [
            {"type": "TrailRenderer", "time": 0, "minVertexDistance": 0.25, "startWidth": 0.25,
             "endWidth": 0.25, "color": [0.06, 0.06, 0.06, 0.75], "tailAlpha": 1.0, "maxPoints": 96,
             "flat": True},
            {"type": "SkidTrail", "persistTime": 4, "fadeDuration": 3, "startAlpha": 0.75},
        ],
    },
}


# ---- the buggy: the raycast car

BUGGY = {
    "comment": "Green dune buggy: a light open frame on long springs, one torque on all four wheels, "
               "a nitrous tank with its flame, and doors that open on landing and close in the air.",
    "model": "car4", "paint": [0.2, 0.62, 0.25], "trim": [0.12, 0.12, 0.13], "glass": [0.2, 0.26, 0.32],
    "mass": 950, "body": [1.7, 0.4, 3.8], "cabin": [1.5, 0.5, 1.6, -0.2],
    "wheel_radius": 0.42, "wheel_width": 0.3, "track": 0.82, "front": 1.3, "rear": -1.3,
    "mount": -0.15, "travel": 0.3, "spring": 36000, "damper": 4200,
    "com": [0, -0.35, 0.05], "tyre_grip": 1.15,
    # Per wheel at full throttle (newton metres); body drag per second, always and when braking.
    "torque": 520, "drag": 0.12, "brake_drag": 1.5, "angular_drag": 3.0,
    # Probes: how far below the front and back of the frame the ground must be found.
    "probe_length": 1.0, "air_turn": 0.5,
}

DOOR_SWING = 70  # degrees the doors open about their front hinges
DOOR_TIME = 0.35  # seconds to open or close


def door_controller():
    def swing(start, end):
        return [{"path": f"Door{side}", "property": "rotation.y",
                 "curve": [{"time": 0, "value": sign * start, "inTangent": 0, "outTangent": 0},
                           {"time": DOOR_TIME, "value": sign * end, "inTangent": 0, "outTangent": 0}]}
                for side, sign in (("L", -1), ("R", 1))]

    def hold(angle):
        return [{"path": f"Door{side}", "property": "rotation.y",
                 "curve": [{"time": 0, "value": sign * angle, "inTangent": 0, "outTangent": 0}]}
                for side, sign in (("L", -1), ("R", 1))]

    shut = [{"parameter": "doorState", "is": True}]
    opened = [{"parameter": "doorState", "is": False}]
    return {
        "parameters": [{"name": "doorState", "type": "bool", "default": False}],
        "clips": [{"name": "Open", "length": 0.01, "curves": hold(DOOR_SWING)},
                  {"name": "Closing", "length": DOOR_TIME, "curves": swing(DOOR_SWING, 0)},
                  {"name": "Shut", "length": 0.01, "curves": hold(0)},
                  {"name": "Opening", "length": DOOR_TIME, "curves": swing(0, DOOR_SWING)}],
        # "doorState" true while the car flies: the doors shut; false again on the
        # ground: they swing open.
        "entry": "Open",
        "states": [
            {"name": "Open", "clip": "Open", "transitions": [{"to": "Closing", "when": shut}]},
            {"name": "Closing", "clip": "Closing", "transitions": [{"to": "Shut", "atEnd": True},
                                                                   {"to": "Opening", "when": opened}]},
            {"name": "Shut", "clip": "Shut", "transitions": [{"to": "Opening", "when": opened}]},
            {"name": "Opening", "clip": "Opening", "transitions": [{"to": "Open", "atEnd": True},
                                                                   {"to": "Closing", "when": shut}]},
        ],
    }


def buggy_visuals(car):
    # The floor pan, nose, seat, roll cage and tank of tools/make_models.py.
    return {"name": "Body", "children": [model("Frame", f"models/{car['model']}.gltf")]}


def buggy_doors(car):
    w, h, l = car["body"]
    cw, ch, cl, cz = car["cabin"]
    # Each door hangs from a hinge at its front edge, so turning the hinge about Y
    # swings the door out.
    door_len = cl * 0.6
    hinge_z = cz + cl / 2 - 0.05

    def door(side, sign):
        return {"name": f"Door{side}", "position": r3([sign * (w / 2 + 0.02), h / 2 + 0.2, hinge_z]),
                "children": [mesh("Panel", "box", [0.05, 0.4, door_len], car["paint"], (0, 0, -door_len / 2))]}

    return {"name": "Doors",
            "components": [{"type": "Animator", "controller": "BuggyDoors"}],
            "children": [door("L", -1), door("R", 1)]}


def buggy_wheel(car, name, side, axle):
    full = wheel(car, name, side, axle)
    # The raycast car turns its wheels itself and leaves no skid trails.
    full["components"] = [full["components"][0]]
    full["children"] = [child for child in full["children"] if child["name"] != "Smoke"]
    return full


def buggy_template(name, car):
    w, h, l = car["body"]
    cw, ch, cl, cz = car["cabin"]
    wheel_paths = [w_name for w_name, _, _ in WHEELS]
    probe_y = -h / 2
    root_components = [
        {"type": "Rigidbody", "mass": car["mass"], "drag": car["drag"], "angularDrag": car["angular_drag"]},
        {"type": "BoxCollider", "size": r3([w, h, l])},
        {"type": "Car", "maxTorque": car["torque"], "brakeForce": car["brake_drag"],
         "centerOfMass": "CentreOfMass", "fire": "Flame",
         "wheelColliders": wheel_paths, "tireMeshes": [f"{p}/Mesh" for p in wheel_paths]},
        {"type": "CarRayControl", "FrontRaytranfrom": "FrontProbe", "BackRayTransfrom": "BackProbe",
         "DrawRayLength": car["probe_length"], "InAirRotationSpeed": car["air_turn"],
         "Playeranimator": "Doors"},
        # The raycast car leaves the side-on course's plane unless something holds it there.
        {"type": "KeepInPlayPlane"},
        # Hazards, flips and checkpoints act on the buggy as on the other cars: a barrel
        # or crate it runs into breaks, a bomb blows it up, a continue puts it back.
        {"type": "CollisionHandler", "hitParticleTemplate": "HitSparks", "explosionTemplate": "Explosion"},
        {"type": "CarCrashScript"},
        {"type": "CarHitSound"},
        {"type": "CarCheckPoint"},
        {"type": "carEngineAudio", "EngineSound": "EngineNote"},
    ]
    children = [
        buggy_visuals(car),
        buggy_doors(car),
        {"name": "CabinCollider", "position": r3([0, h / 2 + ch / 2, cz]),
         "components": [{"type": "BoxCollider", "size": r3([cw, ch, cl])}]},
        # Touches the ground first when the buggy lies on its roof cage (the flip test).
        {"name": "RoofSensor", "position": r3([0, h / 2 + ch + 0.1, cz]),
         "components": [{"type": "BoxCollider", "isTrigger": True, "size": r3([cw * 0.9, 0.25, cl * 0.9])}]},
        {"name": "CentreOfMass", "position": r3(car["com"])},
        # The front probe looks down from under the nose; the back probe is turned
        # over (its up points at the ground), as the in-air turn expects.
        {"name": "FrontProbe", "position": r3([0, probe_y, car["front"]])},
        {"name": "BackProbe", "position": r3([0, probe_y, car["rear"]]), "rotation": [180, 0, 0]},
        {"name": "Flame", "position": r3([0, h / 2 + 0.2, -l / 2 - 0.05]),
         "components": [particles(autoplay=False, looping=True, emissionRate=60, capacity=40,
                                  lifetime=0.3, startSpeed=5.0, startSize=0.3, randomness=0.3,
                                  direction=[0, 0, -1], spreadAngle=12, drag=1.0,
                                  startColor=[0.4, 0.7, 1.0, 0.95], endColor=[1.0, 0.45, 0.1, 0.0],
                                  additive=True)]},
    ]
    children += [buggy_wheel(car, n, side, axle) for n, side, axle in WHEELS]
    effects, effect_children = surface_effects(wheel_paths)
    root_components.append(effects)
    children += effect_children
    return {"name": name, "tag": "Player", "rotation": [0, 90, 0], "comment": car["comment"],
            "components": root_components, "children": children}


# ---- pickups the raycast car collects by name

def pickup(name, colour, comment):
    return {
        "name": name, "comment": comment,
        "components": [{"type": "BoxCollider", "isTrigger": True, "size": [1.2, 1.2, 1.2]}],
        "children": [mesh("Crate", "box", [0.8, 0.8, 0.8], colour, shadow=False)],
    }


PICKUPS = {
    "NitrousPickup": pickup("NitrousPickup", [0.3, 0.75, 1.0],
                            "A nitrous bottle: the raycast car takes it on board (its loop plays) and may boost."),
    "MagnetPickup": pickup("MagnetPickup", [0.9, 0.2, 0.25],
                           "A magnet: the raycast car picks it up with a one-shot sound."),
}


# ---- the driving test track

GROUND = [0.78, 0.76, 0.7]
RAMP = [0.72, 0.6, 0.45]
ROAD_WIDTH = 6.0
DEPTH = 4.0


def ground_box(name, x0, x1, top):
    # Boxes stay short: long boxes break ray casts.
    length = x1 - x0
    obj = mesh(name, "box", [length, DEPTH, ROAD_WIDTH], GROUND, ((x0 + x1) / 2, top - DEPTH / 2, 0), shadow=False)
    obj["tag"] = "Ground"
    obj["components"].append({"type": "BoxCollider", "size": r3([length, DEPTH, ROAD_WIDTH])})
    return obj


def ramp(name, x0, length, base, rise, falling=False):
    obj = {"name": name, "tag": "Ground", "position": r3([x0 + length / 2, base + rise / 2, 0]),
           "components": [{"type": "MeshRenderer", "mesh": "wedge", "size": r3([length, rise, ROAD_WIDTH]),
                           "color": RAMP},
                          {"type": "MeshCollider", "mesh": "wedge", "size": r3([length, rise, ROAD_WIDTH])}]}
    if falling:
        obj["rotation"] = [0, 180, 0]
    return obj


def dev_track():
    track = []
    # 0..60: level road from the start (two boxes).
    track += [ground_box("Flat_1", -10, 25, 0), ground_box("Flat_2", 25, 60, 0)]
    # 60..86: a table top 2 m high: 8 m up, 10 m top, 8 m down.
    track += [ramp("TableUp", 60, 8, 0, 2.0), ground_box("TableTop", 68, 78, 2.0),
              ground_box("TableFill", 68, 78, 0.0), ramp("TableDown", 78, 8, 0, 2.0, falling=True)]
    # 86..116: level road.
    track += [ground_box("Flat_3", 86, 116, 0)]
    # 116..148: a pit jump as in the levels: 8 m up to 1.6 m, an 8 m pit, 8 m raised, 8 m down.
    track += [ramp("PitUp", 116, 8, 0, 1.6), ground_box("PitFloor", 124, 132, -1.0),
              ground_box("PitLanding", 132, 140, 1.6), ground_box("PitLandingFill", 132, 140, -0.4),
              ramp("PitDown", 140, 8, 0, 1.6, falling=True)]
    # 148..210: level road to the finish and past it.
    track += [ground_box("Flat_4", 148, 180, 0), ground_box("Flat_5", 180, 210, 0)]

    coins = [{"template": "Coin", "name": f"Coin{i + 1}", "position": r3([16 + 2.5 * i, 1.0, 0])} for i in range(5)]
    coins += [{"template": "Coin", "name": f"Coin{i + 6}", "position": r3([95 + 3 * i, 1.0, 0])} for i in range(3)]
    sounds = [{"name": n, "clip": n, "volume": v} for n, v in
              [("CoinPickup", 0.6), ("carHit", 0.5), ("carHitMedium", 0.6), ("carHitFinal", 0.7),
               ("BombExplode", 0.8), ("CrateBreak", 0.6), ("Click", 0.5), ("Claps", 0.6)]]
    return {
        "comment": "Driving test track for the cars (not in the build list): a flat run, a 2 m table top, "
                   "a pit jump as in the levels, coins, a CheckPoint and the Finish. Made by tools/make_cars.py.",
        "objects": [
            {"name": "Level", "children": track},
            {"name": "SpawnPoint", "tag": "SpawnPoint", "position": [4, 1.2, 0]},
            {"name": "StartPoint", "tag": "StartPoint", "position": [4, 1.2, 0], "rotation": [0, 90, 0]},
            {"name": "Coins", "children": coins},
            {"name": "CheckPoint", "position": [100, 2, 0],
             "components": [{"type": "BoxCollider", "isTrigger": True, "size": [1, 6, 6]}]},
            {"template": "Finish", "position": [185, 0, 0]},
            {"name": "Sun", "rotation": [50, -35, 0],
             "components": [{"type": "Light", "color": [1.0, 0.96, 0.9], "intensity": 1.1,
                             "ambient": [0.42, 0.42, 0.46], "shadows": True}]},
            {"name": "MainCamera", "tag": "MainCamera", "position": [7, 2.2, -9], "rotation": [8, -8, 0],
             "components": [{"type": "Camera", "fieldOfView": 50}]},
            {"name": "GameController",
             "components": [{"type": "Gamecontroller", "PlayerTemplates": ["Car1", "Car2", "Car3"]}]},
            {"name": "SoundController",
             "components": [{"type": "SoundController", "audioSources": ["SoundController/ChannelA",
                                                                         "SoundController/ChannelB"],
                             "loopSounds": [], "SingleShotSounds": sounds}],
             "children": [{"name": "ChannelA", "components": [{"type": "AudioSource", "autoplay": False}]},
                          {"name": "ChannelB", "components": [{"type": "AudioSource", "autoplay": False}]},
                          {"name": "CarEngine", "components": [{"type": "AudioSource", "autoplay": False,
                                                                 "volume": 0.6}]}]},
        ],
    }


def write(path, content):
    with open(path, "w") as out:
        json.dump(content, out, indent=1)
        out.write("\n")


def main():
    for name, car in CARS.items():
        write(os.path.join(TEMPLATES, f"{name}.json"), car_template(name, car))
    write(os.path.join(TEMPLATES, "Car4.json"), buggy_template("Car4", BUGGY))
    write(os.path.join(ANIMATIONS, "BuggyDoors.json"), door_controller())
    for name, effect in EFFECTS.items():
        write(os.path.join(TEMPLATES, f"{name}.json"), effect)
    for name, item in PICKUPS.items():
        write(os.path.join(TEMPLATES, f"{name}.json"), item)
    write(os.path.join(SCENES, "dev_track.json"), dev_track())


if __name__ == "__main__":
    main()
