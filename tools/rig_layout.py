#!/usr/bin/env python3
"""Writes the road rigs: the truck templates assets/templates/Vehicle_<id>.json (0-11), the
trailer templates Trailer_<id>.json (1-6), their base templates Rig_*.json, the wheel friction materials assets/materials/Tyre_<stage>.json
(wheel upgrade stages 0-2), the equipment's materials Rig_Rollers (hook-lift beds) and Rig_Ramp (the lowboy's ramp) and the rigs' own small pictures (rig_*: headlight beam, coupling marker).

Usage: tools/rig_layout.py [--assets DIR]

Every rig is built by one function per kind from one table of per-rig values (RIGS, TRAILERS),
then written as an instance of its base template (Rig_Truck_<n>Axle, Rig_Trailer_<n>Axle, also
written here) with overrides; see split_rigs.
The pictures and the wheel positions come from tools/garage_art.py, the same geometry the
showroom looks are drawn from, so a truck on the road is the truck in the garage.

Coordinates in the tables are look coordinates (metres, ground at y = 0, x = 0 at the rear end,
the front towards +x). A truck template's root is its chassis body, at the look's root (the
middle of its length, on the ground). A trailer template's root is its hitch eye or kingpin,
where the truck's coupling point holds it; its body reaches back towards -x.
"""
import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import garage_art as art  # noqa: E402
import rig_equipment as equipment  # noqa: E402

# Friction of the tyre materials by wheel upgrade stage; the road's material is 0.9 and touching
# colliders use the geometric mean (about 0.95, 1.04, 1.14 on the road).
TYRE_FRICTION = (1.0, 1.2, 1.45)

# Service braking on level ground, fully loaded (units/s², by the torque alone: the trial rigs
# measure 2.6-6.8, median 3.8; less would let the heaviest semi-trailers run past 12 units
# stopping on the steepest downhill): a felt slowing over a few truck lengths.
# Every wheel's BrakePower (N·m) is sized from it, so a trailer brakes its own mass and payload.
BRAKE_DECEL = 3.5


def brake_torque(mass, wheel_mass, payload, wheels):
    """Per-wheel braking torque (N·m) that slows the whole loaded body at BRAKE_DECEL."""
    total = mass + payload + wheel_mass * len(wheels)
    radius = sum(r for x, r in wheels) / len(wheels)
    return int(round(BRAKE_DECEL * total * radius / len(wheels), -1))


# Every truck starts its driving scenes here: far enough from the road's start at x = 5 for the
# longest rig (tractor and semi-trailer, about 17 units), a little above the flat start.
START = [26.0, 0.2, 0.0]

# Per-truck values. mass: chassis (kg, payload not included); wheel: each wheel's mass;
# power: MotorPower (N·m); fuel (the showroom's tank size), rate, gears,
# brake_sound: the cab's template settings; front / rear: all-wheel-drive shares for chassis stage 0 (each wheel);
# boxes: collider boxes of the chassis (x0, y0, x1, y1, density) - frame, cab, bed, headboard,
# rear lip; bed: (x0, x1, top) of the load bed, where cargo sits; smoke: the exhaust's mouth;
# light: the headlight; coupler: the coupling point (None: the truck tows nothing);
# payload: the heaviest load it is tuned to carry alone (kg, on the bed).
RIGS = {
    0: dict(mass=1300, wheel=60, power=9000, fuel=80, rate=0.034, gears=4, brake_sound=False,
            front=0.0, rear=1.0, payload=700,
            boxes=[(0.15, 0.55, 5.2, 0.8, 4), (3.45, 0.75, 4.6, 2.15, 0.5), (4.6, 0.75, 5.6, 1.4, 1),
                   (0.05, 0.86, 3.35, 1.14, 1), (3.22, 1.14, 3.38, 1.85, 0.5), (0.05, 1.14, 0.15, 1.34, 0.5)],
            bed=(0.15, 3.2, 1.14), smoke=(2.69, 0.34), light=(5.55, 1.2), coupler=(-0.1, 0.55)),
    1: dict(mass=1500, wheel=70, power=10000, fuel=90, rate=0.038, gears=4, brake_sound=False,
            front=0.5, rear=0.5, payload=600,
            boxes=[(0.15, 0.7, 5.1, 0.95, 4), (2.85, 0.95, 4.3, 2.25, 0.5), (4.3, 0.95, 5.4, 1.45, 1),
                   (0.05, 0.95, 2.85, 1.62, 1), (0.05, 1.62, 0.15, 1.8, 0.5), (2.6, 1.62, 2.85, 1.95, 0.5)],
            bed=(0.2, 2.55, 1.62), smoke=(0.3, 0.62), light=(5.35, 1.3), coupler=(-0.1, 0.55)),
    2: dict(mass=3200, wheel=90, power=26000, fuel=160, rate=0.072, gears=5, brake_sound=True,
            front=0.0, rear=0.5, payload=2000,
            boxes=[(0.1, 0.7, 7.2, 1.0, 4), (5.95, 1.0, 7.6, 3.0, 0.5), (0.0, 1.0, 5.75, 1.34, 1),
                   (5.64, 1.34, 5.8, 2.45, 0.5), (0.0, 1.34, 0.12, 1.6, 0.5)],
            bed=(0.12, 5.6, 1.34), smoke=(5.86, 3.2), light=(7.6, 1.5), coupler=(-0.15, 0.7)),
    3: dict(mass=4200, wheel=100, power=30000, fuel=200, rate=0.09, gears=5, brake_sound=True,
            front=0.0, rear=0.5, payload=2500,
            boxes=[(0.1, 0.72, 7.6, 1.04, 4), (6.35, 1.04, 8.0, 3.05, 0.5), (0.0, 1.04, 5.4, 1.2, 1),
                   (5.37, 1.2, 5.53, 2.9, 0.5), (0.55, 1.2, 0.65, 2.75, 0.3), (4.85, 1.2, 4.95, 2.75, 0.3)],
            bed=(0.65, 4.85, 1.2), smoke=(6.26, 3.28), light=(8.0, 1.55), coupler=(-0.15, 0.7)),
    4: dict(mass=4000, wheel=100, power=30000, fuel=220, rate=0.09, gears=5, brake_sound=True,
            front=0.0, rear=0.5, payload=2500,
            boxes=[(0.1, 0.72, 7.4, 1.04, 4), (5.95, 1.04, 7.8, 2.9, 0.5), (0.1, 1.04, 5.6, 1.3, 1),
                   (0.1, 1.3, 0.3, 1.5, 0.5), (5.5, 1.3, 5.7, 2.5, 0.5)],
            bed=(0.35, 5.5, 1.3), smoke=(5.86, 3.45), light=(7.8, 1.5), coupler=(-0.15, 0.7)),
    5: dict(mass=2200, wheel=75, power=18000, fuel=120, rate=0.05, gears=4, brake_sound=False,
            front=0.0, rear=1.0, payload=1500,
            boxes=[(0.1, 0.62, 5.4, 0.92, 4), (3.9, 0.8, 5.0, 2.2, 0.5), (5.0, 0.8, 5.8, 1.45, 1),
                   (0.1, 0.92, 3.65, 1.08, 1), (0.0, 1.08, 0.12, 1.9, 0.3), (3.55, 1.08, 3.7, 2.05, 0.3)],
            bed=(0.15, 3.5, 1.08), smoke=(2.94, 0.46), light=(5.75, 1.3), coupler=(-0.1, 0.55)),
    6: dict(mass=4600, wheel=100, power=32000, fuel=260, rate=0.1, gears=5, brake_sound=True,
            front=0.0, rear=0.5, payload=3000,
            boxes=[(0.1, 0.72, 7.6, 1.06, 4), (6.35, 1.06, 8.0, 3.15, 0.5), (0.1, 1.06, 6.0, 1.25, 1),
                   (0.0, 1.25, 0.12, 2.55, 0.3), (5.85, 1.25, 6.05, 2.7, 0.3)],
            bed=(0.15, 5.8, 1.25), smoke=(6.26, 3.37), light=(8.0, 1.5), coupler=(-0.15, 0.7)),
    7: dict(mass=3600, wheel=95, power=28000, fuel=280, rate=0.09, gears=5, brake_sound=True,
            front=0.0, rear=0.5, payload=2500,
            boxes=[(0.1, 0.7, 7.8, 1.02, 4), (6.55, 1.02, 8.2, 3.05, 0.5), (0.0, 1.02, 6.3, 1.36, 1),
                   (6.22, 1.36, 6.38, 2.7, 0.5), (0.15, 1.36, 0.25, 2.4, 0.3)],
            bed=(0.25, 6.2, 1.36), smoke=(6.46, 3.28), light=(8.2, 1.5), coupler=(-0.15, 0.7)),
    8: dict(mass=3800, wheel=95, power=28000, fuel=300, rate=0.09, gears=5, brake_sound=True,
            front=0.0, rear=0.5, payload=2500,
            boxes=[(0.05, 0.7, 8.0, 1.02, 4), (6.8, 1.02, 8.4, 3.15, 0.5), (0.0, 1.02, 6.75, 1.24, 1),
                   (6.44, 1.24, 6.6, 2.6, 0.5), (0.07, 1.24, 0.23, 1.37, 0.3)],
            bed=(0.25, 6.4, 1.24), smoke=(6.71, 3.38), light=(8.4, 1.5), coupler=None),
    9: dict(mass=4200, wheel=100, power=42000, fuel=400, rate=0.1, gears=6, brake_sound=True,
            front=0.0, rear=0.5, payload=0,
            boxes=[(0.1, 0.74, 6.1, 1.06, 4), (3.75, 1.06, 6.4, 3.5, 0.5), (1.0, 1.06, 2.2, 1.42, 1)],
            bed=None, smoke=(3.66, 3.77), light=(6.4, 1.5), coupler=(1.6, 1.42)),
    10: dict(mass=5600, wheel=130, power=54000, fuel=500, rate=0.12, gears=6, brake_sound=True,
             front=0.3333, rear=0.3333, payload=0,
             boxes=[(0.1, 0.9, 6.9, 1.22, 4), (3.75, 1.25, 5.3, 3.75, 0.5), (5.3, 1.25, 7.2, 2.55, 1),
                    (1.0, 1.22, 2.2, 1.58, 1)],
             bed=None, smoke=(3.6, 3.95), light=(7.2, 2.2), coupler=(1.6, 1.58)),
    11: dict(mass=7000, wheel=140, power=60000, fuel=600, rate=0.14, gears=6, brake_sound=True,
             front=0.25, rear=0.25, payload=4000,
             boxes=[(0.1, 0.9, 9.0, 1.26, 4), (7.35, 1.26, 9.4, 3.7, 0.5), (0.1, 1.26, 7.2, 1.5, 1),
                    (0.1, 1.5, 0.3, 1.72, 0.5), (7.0, 1.5, 7.3, 3.0, 0.5)],
             bed=(0.35, 7.0, 1.5), smoke=(6.0, 0.82), light=(9.4, 1.7), coupler=(2.0, 1.5)),
}

# Per-trailer values. mass: body (kg, payload not included); wheel: each wheel's mass; hitch: the hitch eye or kingpin in look coordinates (the
# template's root); boxes, bed: as for the trucks; payload: the heaviest load it is tuned for.
TRAILERS = {
    1: dict(mass=400, wheel=40, payload=700, hitch=(3.95, 0.55),
            boxes=[(0.1, 0.5, 2.9, 0.82, 3), (0.0, 0.82, 2.95, 0.96, 1), (2.9, 0.5, 3.9, 0.62, 1),
                   (0.0, 0.96, 0.1, 1.16, 0.5), (2.85, 0.96, 2.95, 1.26, 0.5)],
            bed=(0.1, 2.85, 0.96)),
    2: dict(mass=1800, wheel=90, payload=2500, hitch=(6.35, 0.7),
            boxes=[(0.1, 0.72, 5.0, 1.04, 3), (0.0, 1.04, 4.6, 1.2, 1), (5.0, 0.62, 6.3, 0.9, 1),
                   (0.45, 1.2, 0.55, 2.75, 0.3), (4.35, 1.2, 4.45, 2.75, 0.3)],
            bed=(0.55, 4.35, 1.2)),
    3: dict(mass=2200, wheel=90, payload=3000, hitch=(6.55, 0.7),
            boxes=[(0.1, 0.72, 5.2, 1.16, 3), (0.15, 1.16, 4.9, 1.3, 1), (5.2, 0.62, 6.5, 0.9, 1),
                   (0.05, 1.3, 0.17, 2.45, 0.3), (4.85, 1.3, 5.0, 2.5, 0.3)],
            bed=(0.2, 4.8, 1.3)),
    4: dict(mass=3500, wheel=90, payload=8000, hitch=(11.0, 1.1),
            boxes=[(0.0, 0.82, 9.0, 1.08, 3), (9.0, 1.3, 12.0, 1.55, 1), (8.95, 1.08, 9.25, 1.55, 1),
                   (0.05, 1.08, 0.85, 2.4, 0.3)],
            bed=(0.9, 8.9, 1.08)),
    5: dict(mass=3200, wheel=90, payload=6000, hitch=(11.0, 0.98),
            boxes=[(0.1, 1.3, 11.5, 1.45, 3), (0.0, 1.45, 11.6, 1.59, 1), (0.15, 1.59, 0.25, 2.55, 0.3),
                   (11.35, 1.59, 11.45, 2.55, 0.3)],
            bed=(0.25, 11.35, 1.59)),
    6: dict(mass=3000, wheel=90, payload=7000, hitch=(11.4, 1.0),
            boxes=[(0.0, 1.3, 12.2, 1.36, 3), (0.2, 0.92, 4.4, 1.3, 3), (0.0, 1.36, 0.12, 1.6, 0.5),
                   (12.08, 1.36, 12.2, 1.6, 0.5)],
            bed=(0.15, 12.05, 1.36)),
}

BED_HEIGHT = 1.2  # units: the load space over a bed

# The cargo category each bed carries (content plan), and the categories whose items are released
# onto the bed by a hoist, crane or arm: those beds take items by scanning (PlatformRecurrent),
# the others as items enter (Platform).
TRUCK_CATEGORY = {0: 0, 1: 0, 2: 0, 3: 1, 4: 2, 5: 3, 6: 3, 7: 5, 8: 6, 11: 2}
TRAILER_CATEGORY = {1: 0, 2: 1, 3: 3, 4: 4, 5: 5, 6: 6}
RELEASED_ONTO = (1, 2, 5, 6)
RECURRENT_STATUS = 4  # the StatusID a scanning bed gives its items
DRIVEN_ONTO = (4,)  # categories whose self-propelled units drive aboard (PlatformSpecific)

# The station detector's height over the ground at the chassis' middle and its side (units).
DETECTOR_Y, DETECTOR_SIZE = 1.0, 0.5

WHEEL_SPRITES = ["veh_wheel_0", "veh_wheel_1", "veh_wheel_2"]
# The wheel pictures are 1 unit across the tyre at scale 1 plus their margin: drawn stretched to
# the wheel's size, their canvas is this many times the wheel's diameter.
WHEEL_CANVAS = None


def wheel_canvas():
    global WHEEL_CANVAS
    if WHEEL_CANVAS is None:
        x0, y0, x1, y1 = art.bounds(art.wheel(0))
        WHEEL_CANVAS = round(x1 - x0, 4)
    return WHEEL_CANVAS


def rnd(v):
    return round(v, 3)


def local(pt, origin):
    return [rnd(pt[0] - origin[0]), rnd(pt[1] - origin[1])]


def box_child(name, box, origin):
    x0, y0, x1, y1, density = box
    return {"name": name, "position": local(((x0 + x1) / 2, (y0 + y1) / 2), origin),
            "components": [{"type": "BoxCollider2D", "Size": [rnd(x1 - x0), rnd(y1 - y0)], "Density": density}]}


def sprite_child(name, sprite, at, order):
    return {"name": name, "position": at,
            "components": [{"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": order}]}


def look_children(look, origin, kind, rid):
    """The look's body and fixed pictures on the chassis; the moving equipment (rig_equipment.py)
    draws its own parts, and the cargo shown in the showroom (a skip) stays out."""
    half = look.length / 2
    out = []
    for obj, sprite, pic, x, y, scale, order in look.parts:
        if obj.startswith("Wheel_") or obj == "Skip" or obj in equipment.REPLACES.get((kind, rid), ()):
            continue
        at = [rnd(half - origin[0]), rnd(-origin[1])] if obj == "Body" else local((x, y), origin)
        out.append(sprite_child(obj, sprite, at, order))
    return out


def wheel_child(i, x, r, mass, origin, drive):
    size = rnd(wheel_canvas() * r * 2)
    comps = [
        {"type": "Rigidbody2D", "Mass": mass},
        {"type": "CircleCollider2D", "Radius": r, "Material": "Tyre_0"},
        {"type": "HingeJoint2D", "ConnectedBody": "..:Rigidbody2D", "UseMotor": True,
         "Motor": {"MotorSpeed": 0, "MaxMotorTorque": 1}},
        {"type": "SpriteRenderer", "sprite": WHEEL_SPRITES[0], "drawMode": 1, "size": [size, size], "sortingOrder": 3},
        drive,
    ]
    return {"name": "Wheel_%d" % i, "position": local((x, r), origin), "components": comps}


def truck(vid):
    v = RIGS[vid]
    look = art.vehicle(vid)
    half = look.length / 2
    origin = (half, 0.0)
    wheels = [(x, y) for obj, sprite, pic, x, y, scale, order in look.parts if obj.startswith("Wheel_")]
    children = look_children(look, origin, "Truck", vid)
    for n, box in enumerate(v["boxes"]):
        if n not in equipment.MOVED_BOXES.get(("Truck", vid), ()):
            children.append(box_child("Collider_%d" % n, box, origin))
    parts, parts_mass = equipment.equipment("Truck", vid, origin, v["payload"])
    children += parts
    names = []
    for i, (x, r) in enumerate(wheels, 1):
        front = x > half
        children.append(wheel_child(i, x, r, v["wheel"], origin, {"type": "VehicleWheel", "IsFront": front}))
        names.append("Wheel_%d" % i)
    # Headlight: a soft beam ahead of the cab, switched by the cab. Night-lit (Blackout: as strong
    # as the night is dark) and drawn above the night overlay (order 50), so it glows at night.
    children.append({"name": "Headlight", "position": local(v["light"], origin), "active": False,
                     "components": [{"type": "SpriteRenderer", "sprite": "rig_headlight", "sortingOrder": 51},
                                    {"type": "Blackout"}]})
    children.append(smoke_child(local(v["smoke"], origin)))
    children.append(detector_child())
    if v["coupler"] is not None:
        children.append({"name": "Coupler", "position": local(v["coupler"], origin),
                         "components": [{"type": "SpriteRenderer", "sprite": "rig_coupler", "sortingOrder": 2},
                                        {"type": "TrailerManager"}]})
    if v["bed"] is not None:
        children.append(bed_child(v["bed"], origin, v["payload"], TRUCK_CATEGORY[vid]))
    comps = [
        {"type": "Rigidbody2D", "Mass": v["mass"] - parts_mass},  # the equipment's bodies weigh the rest
        {"type": "Vehicle", "IsBrakeSound": v["brake_sound"], "Fuelbox": v["fuel"], "FuelRate": v["rate"],
         "Gearbox": v["gears"], "MotorPower": v["power"], "BrakePower": brake_torque(v["mass"], v["wheel"], v["payload"], wheels), "StartPosition": START,
         "VehicleLight": "Headlight", "SmokeParticles": "Smoke:ParticleSystem",
         "WheelList": [n + ":VehicleWheel" for n in names],
         "WheelPhysic": ["Tyre_%d" % s for s in range(3)],
         "WheelA": [WHEEL_SPRITES[0]] * len(names), "WheelB": [WHEEL_SPRITES[1]] * len(names),
         "WheelC": [WHEEL_SPRITES[2]] * len(names),
         "FrontRatio": v["front"], "RearRatio": v["rear"]},
        {"type": "AudioSource", "clip": "EngineLoop", "volume": 0.5, "loop": True, "playOnAwake": True},
    ]
    return {"name": "Vehicle_%d" % vid, "components": comps, "children": children}


def detector_child():
    """The service-station detector: a small massless trigger in the middle of the chassis, on a
    child of its own so only its own contacts reach StationDetect."""
    return {"name": "Detector", "position": [0.0, DETECTOR_Y],
            "components": [{"type": "BoxCollider2D", "Size": [DETECTOR_SIZE, DETECTOR_SIZE], "IsTrigger": True, "Density": 0},
                           {"type": "StationDetect"}]}


def bed_child(bed, origin, payload, category):
    """The load space over the bed: a trigger without mass, its bottom on the deck, with the
    heaviest load the rig is tuned for and the area that takes cargo onto the rig."""
    x0, x1, top = bed
    area = ({"type": "PlatformRecurrent", "PaltformID": RECURRENT_STATUS} if category in RELEASED_ONTO
            else {"type": "Platform"})
    comps = [{"type": "BoxCollider2D", "Size": [rnd(x1 - x0), BED_HEIGHT], "IsTrigger": True, "Density": 0},
             {"type": "LoadBed", "PlannedLoad": payload}, area]
    if category in DRIVEN_ONTO:  # self-propelled units are taken aboard by their own area
        comps.append({"type": "PlatformSpecific"})
    return {"name": "Bed", "position": local(((x0 + x1) / 2, top + BED_HEIGHT / 2), origin), "components": comps}


def smoke_child(at):
    return {"name": "Smoke", "position": at, "components": [{
        "type": "ParticleSystem", "playOnAwake": False, "emissionRate": 14, "lifetimeMin": 1.2, "lifetimeMax": 1.8,
        "startSpeedMin": 0.6, "startSpeedMax": 1.0, "direction": 100, "spread": 20, "emitRadius": 0.05,
        "gravity": [-0.3, 0.25], "startSize": 0.18, "endSize": 0.9, "startColor": "#5A5E62B0",
        "endColor": "#9AA0A500", "maxParticles": 40, "sprite": "circle", "sortingOrder": 5}]}


def trailer(tid):
    t = TRAILERS[tid]
    look = art.trailer(tid)
    origin = t["hitch"]
    wheels = [(x, y) for obj, sprite, pic, x, y, scale, order in look.parts if obj.startswith("Wheel_")]
    children = look_children(look, origin, "Trailer", tid)
    for n, box in enumerate(t["boxes"]):
        if n not in equipment.MOVED_BOXES.get(("Trailer", tid), ()):
            children.append(box_child("Collider_%d" % n, box, origin))
    parts, parts_mass = equipment.equipment("Trailer", tid, origin, t["payload"])
    for i, (x, r) in enumerate(wheels, 1):
        children.append(wheel_child(i, x, r, t["wheel"], origin, {"type": "TrailerWheel", "BrakePower": brake_torque(t["mass"], t["wheel"], t["payload"], wheels)}))
    children.append(bed_child(t["bed"], origin, t["payload"], TRAILER_CATEGORY[tid]))
    comps = [{"type": "Rigidbody2D", "Mass": t["mass"] - parts_mass}, {"type": "HingeJoint2D"}]
    doc = {"name": "Trailer_%d" % tid, "components": comps, "children": children}
    # Trailer wheels roll free until the truck brakes: their motors start with no torque.
    for child in children:
        for comp in child.get("components", []):
            if comp["type"] == "HingeJoint2D":
                comp["Motor"] = {"MotorSpeed": 0, "MaxMotorTorque": 0}
    doc["children"] += parts  # the equipment keeps its motors
    return doc


def headlight_picture():
    p = art.Pic()
    p.poly([(0.0, -0.08), (3.2, -0.75), (3.2, 0.55), (0.0, 0.08)],
           {"linear": [[0, 0], [3.2, 0]], "stops": [[0, "#FFF4C8A0"], [1, "#FFF4C800"]]})
    p.circle(0.0, 0.0, 0.1, "#FFF8D8")
    return art.picture_json(p)


def coupler_picture():
    """The coupling point's marker: a hitch plate with a ball, hidden once a trailer is coupled."""
    p = art.Pic()
    p.rect(-0.12, -0.1, 0.12, 0.02, "#2E353B", r=0.03, outline=art.INK)
    p.circle(0.0, 0.07, 0.07, art.CHROME, outline="#4C555E", ow=0.015)
    return art.picture_json(p)


def material(friction):
    return {"friction": friction, "bounciness": 0}


# The rigs are written as instances of a few base templates, one per kind and axle count
# (Rig_Truck_<n>Axle, Rig_Trailer_<n>Axle). A base holds the parts every rig of its kind has, with
# the values of the first rig of the table that uses it; an instance overrides what differs and
# adds its own parts (equipment pictures, collider boxes, coupling point, a truck's bed) as children.
BASE_PARTS = {"Truck": ("Body", "Wheel_", "Headlight", "Smoke", "Detector"), "Trailer": ("Body", "Wheel_")}
OBJECT_PROPS = ("tag", "layer", "active", "position", "rotation", "scale")


def is_base_part(kind, name):
    return any(name == p or (p.endswith("_") and name.startswith(p)) for p in BASE_PARTS[kind])


def wheel_count(doc):
    return sum(1 for c in doc["children"] if c["name"].startswith("Wheel_"))


def base_name(kind, doc):
    return "Rig_%s_%dAxle" % (kind, wheel_count(doc))


def component_keys(comps):
    """(type, n) for each component: the n-th of its type on the object, as an override names it."""
    seen = {}
    out = []
    for c in comps:
        n = seen.get(c["type"], 0)
        seen[c["type"]] = n + 1
        out.append((c["type"], n))
    return out


def common_object(name, objs):
    """The part of an object every rig of a base shares the structure of: its properties and
    component fields where all have them, with the first rig's values."""
    first = objs[0]
    keys = component_keys(first.get("components", []))
    for o in objs:
        if component_keys(o.get("components", [])) != keys:
            raise SystemExit("%s: %s has other components in one rig than in another; it needs a base of its own"
                             % (name, first["name"]))
        if o.get("children"):
            raise SystemExit("%s: %s has children; a base part cannot hold them" % (name, first["name"]))
    base = {"name": first["name"]}
    for k in OBJECT_PROPS:
        if all(k in o for o in objs):
            base[k] = first[k]
    comps = []
    for i, comp in enumerate(first.get("components", [])):
        comps.append({k: v for k, v in comp.items() if all(k in o["components"][i] for o in objs)})
    if comps:
        base["components"] = comps
    return base


def object_overrides(path, base, obj):
    """Overrides that turn a base object into the rig's: properties and fields that differ."""
    out = {}
    props = {k: obj[k] for k in OBJECT_PROPS if k in obj and base.get(k) != obj[k]}
    if props:
        out[path] = props
    comps = obj.get("components", [])
    for (ctype, n), bc, c in zip(component_keys(comps), base.get("components", []), comps):
        fields = {k: v for k, v in c.items() if k != "type" and bc.get(k) != v}
        if fields:
            out["%s:%s%s" % (path, ctype, "#%d" % n if n else "")] = fields
    return out


def split_rigs(kind, docs):
    """The base templates and the instances that rebuild each rig's doc from its base."""
    groups = {}
    for doc in docs:
        groups.setdefault(base_name(kind, doc), []).append(doc)
    bases, instances = {}, []
    for name, members in groups.items():
        parts = [c["name"] for c in members[0]["children"] if is_base_part(kind, c["name"])]
        for m in members:
            if [c["name"] for c in m["children"] if is_base_part(kind, c["name"])] != parts:
                raise SystemExit("%s: %s has other parts than %s" % (name, m["name"], members[0]["name"]))
        root = common_object(name, [{k: v for k, v in m.items() if k != "children"} for m in members])
        root["name"] = name
        children = [common_object(name, [next(c for c in m["children"] if c["name"] == p) for m in members])
                    for p in parts]
        bases[name] = dict(root, children=children)
        for m in members:
            inst = {"name": m["name"], "template": name}
            overrides = object_overrides("", root, m)
            for child, base_child in zip((c for c in m["children"] if is_base_part(kind, c["name"])), children):
                overrides.update(object_overrides(child["name"], base_child, child))
            if overrides:
                inst["overrides"] = overrides
            inst["children"] = [c for c in m["children"] if not is_base_part(kind, c["name"])]
            instances.append(inst)
    return bases, instances


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--assets", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets"))
    args = ap.parse_args()
    templates = os.path.join(args.assets, "templates")
    sprites = os.path.join(args.assets, "sprites")
    materials = os.path.join(args.assets, "materials")
    for d in (templates, sprites, materials):
        os.makedirs(d, exist_ok=True)
    for kind, docs in (("Truck", [truck(vid) for vid in RIGS]), ("Trailer", [trailer(tid) for tid in TRAILERS])):
        bases, instances = split_rigs(kind, docs)
        for doc in list(bases.values()) + instances:
            art.write_json(os.path.join(templates, doc["name"] + ".json"), doc)
    for stage, f in enumerate(TYRE_FRICTION):
        art.write_json(os.path.join(materials, "Tyre_%d.json" % stage), material(f))
    art.write_json(os.path.join(materials, equipment.ROLLERS + ".json"), material(equipment.ROLLER_FRICTION))
    art.write_json(os.path.join(materials, equipment.RAMP_MATERIAL + ".json"), material(equipment.RAMP_FRICTION))
    art.write_json(os.path.join(sprites, "rig_headlight.json"), headlight_picture(), compact=True)
    art.write_json(os.path.join(sprites, "rig_coupler.json"), coupler_picture(), compact=True)
    for name, doc in equipment.pictures().items():
        art.write_json(os.path.join(sprites, name + ".json"), doc, compact=True)


if __name__ == "__main__":
    main()
