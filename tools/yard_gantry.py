"""The container yards (category 6): containers stacked on a plinth ahead of the truck in the
loading yard, the same plinth as the set-down pad in the unloading yard, and the wheeled gantry
whose two hoists lift a container by its two lugs (tools/yard_layout.py writes the scenes).

The gantry straddles the truck: its legs and wheels are on physics layer 8, which touches only the
ground layers, so it rolls over the truck and the containers; its hooks and what they carry are on
layer 0 and meet both. World units; the gantry's root is its frame body at the axles' height.

Hoists (src/cargo/MovableLoader.h): each hook hangs under its cable's top at 1.8 + the slider's
translation (0 to 4.4), so the hooks reach from 9.0 - 1.8 = 7.2 down to 2.8. That span is fixed, so
the containers stand on a plinth 1.1 high (the stack's spot and the set-down pad): the smallest
container's roof there is 2.4 (its hooks rest at 2.9), and the tallest (2.6) hangs with its bottom
at 7.2 - 0.5 - 2.6 = 4.1, clear of every cab that brings a container bed (truck 8's 3.15, the
tractors' 3.75).

Masses are kilograms: the hoists' forces are command units times ForceScale (80 down, 100 up:
32 and 40 kN a hoist), enough to raise the heaviest container (2300 kg) with its hook at the
driven speed and to let it down no faster; about 3.6 t on one hook no longer rises. Each hook is
heavy and cannot turn (its rotation frozen), so the weld to a container hanging off one lug holds
it level without sway, and the frame is ten times the container's mass.
"""
import math

import garage_art as art
import operator_art
import yard_common as yc

STACK_X = 42  # the containers' spot in the loading yard, and the set-down pad in the unloading yard
START_X = 35  # the gantry's start, between the truck's bed (x 22-28) and the spot
PLINTH = (7.0, 1.1)  # width, height of the concrete plinth the containers stand on at STACK_X
LAYER = 8  # the gantry's frame and wheels: the ground layers only (assets/settings.json)

WHEEL_R = 0.45
LEG_X = 5.0  # legs left and right of the middle
LEG_W = 0.36
BEAM_Y = 9.0  # world height of the beam's underside: the cables' tops
BEAM_H = 0.6
BEAM_HALF = 5.5
HOUSE = (1.9, 0.85)  # winch house on the beam: half width, height
HOOK_X = 1.2  # hooks left and right of the middle: the containers' lug spacing (cargo_layout.py)
SLACK = 1.8  # cable length at slider translation 0
MAX_TRAVEL = 4.4
HOOK_MASS = 400  # kg: heavy enough that the weld to a 2300 kg container stays stiff
FRAME_MASS = 12000
WHEEL_MASS = 800
WHEEL_TORQUE = 18000  # N·m per wheel: it stops from full speed within about 0.5, loaded or not
FORCE_SCALE = 400  # N per hoist command unit: lowering 32 kN, raising 40 kN a hoist

# Control arguments: drive 5 -> 300 deg/s, 2.4 units/s on the 0.45 wheels; hoist 4 -> 1.6 units/s.
DRIVE = 5
HOIST = 4

STEEL_YELLOW = "#E9B526"
STEEL_EDGE = "#6E5208"
SHADE = "#B98A12"


def pic_doc(pic, origin=(0.0, 0.0), box=None):
    return art.picture_json(pic, origin, box)


def leg_picture():
    """A box-girder leg with its bogie: from the wheel's axle (0) up to the beam's underside."""
    h = BEAM_Y - WHEEL_R
    p = art.Pic()
    p.rect(-0.85, -0.05, 0.85, 0.4, art.body_paint("#5B6670", -0.05, 0.4), r=0.06, outline=art.INK)  # bogie
    p.rect(-LEG_W / 2, 0.35, LEG_W / 2, h, art.hgrad(-LEG_W / 2, LEG_W / 2, art.light(STEEL_YELLOW, 0.25), SHADE),
           outline=STEEL_EDGE)
    n = int(h / 0.9)
    for i in range(n):  # lattice of the girder
        y0 = 0.5 + i * (h - 0.7) / n
        y1 = y0 + (h - 0.7) / n
        p.line([(-LEG_W / 2 + 0.05, y0), (LEG_W / 2 - 0.05, y1)], 0.035, STEEL_EDGE, opacity=0.7)
    p.rect(-0.3, h - 0.15, 0.3, h, STEEL_EDGE)  # head plate
    p.rect(-0.7, 0.12, -0.45, 0.26, "#F0B429")  # buffer
    p.rect(0.45, 0.12, 0.7, 0.26, "#F0B429")
    return pic_doc(p, (0, 0), (-0.9, -0.1, 0.9, h + 0.05))


def beam_picture():
    """The top beam with a truss face, the winch house and a warning beacon."""
    p = art.Pic()
    w, top = BEAM_HALF, BEAM_H
    p.rect(-w, 0, w, top, art.body_paint(STEEL_YELLOW, 0, top), r=0.04, outline=STEEL_EDGE)
    n = 18
    for i in range(n):
        x0 = -w + 0.15 + i * (2 * w - 0.3) / n
        x1 = x0 + (2 * w - 0.3) / n
        a, b = (0.1, top - 0.1) if i % 2 == 0 else (top - 0.1, 0.1)
        p.line([(x0, a), (x1, b)], 0.04, STEEL_EDGE, opacity=0.6)
    p.rect(-w, top - 0.08, w, top, art.dark(STEEL_YELLOW, 0.3))
    hw, hh = HOUSE
    p.rect(-hw, top, hw, top + hh, art.body_paint("#D9DEE2", top, top + hh), r=0.05, outline=art.INK)
    for x in (-1.3, -0.45, 0.4):
        p.rect(x, top + 0.3, x + 0.6, top + 0.65, art.vgrad(top + 0.3, top + 0.65, art.GLASS_TOP, art.GLASS_BOTTOM),
               r=0.04, outline=art.INK, ow=0.02)
    p.rect(1.2, top + 0.1, 1.7, top + 0.7, "#8C969E", r=0.03, outline=art.INK, ow=0.02)  # door
    p.rect(-hw - 0.05, top + hh - 0.05, hw + 0.05, top + hh + 0.05, "#3A4148")  # roof edge
    p.circle(0, top + hh + 0.15, 0.1, art.AMBER, outline=art.INK, ow=0.02)  # beacon
    for x in (-HOOK_X, HOOK_X):  # sheaves under the beam, where the cables come out
        p.circle(x, 0, 0.16, "#3A4148", outline=art.INK, ow=0.02)
        p.circle(x, 0, 0.06, "#9AA6B0")
    return pic_doc(p, (0, 0), (-w - 0.05, -0.2, w + 0.05, top + hh + 0.3))


def wheel_picture():
    """A flanged steel wheel of radius WHEEL_R."""
    p = art.Pic()
    r = WHEEL_R
    p.circle(0, 0, r, {"radial": [0, 0], "radius": r, "stops": [[0.6, "#3C4249"], [0.92, "#24282D"], [1, "#15181B"]]},
             outline="#111417", ow=0.02)
    p.circle(0, 0, r * 0.72, {"radial": [-0.05, 0.06], "radius": r, "stops": [[0, "#C9D0D6"], [1, "#6B747C"]]},
             outline="#3A4148", ow=0.02)
    for i in range(5):
        a = math.radians(72 * i)
        p.circle(math.cos(a) * r * 0.45, math.sin(a) * r * 0.45, 0.05, "#2C3137")
    p.circle(0, 0, 0.09, "#F0B429", outline="#2A2F34", ow=0.015)
    return pic_doc(p, (0, 0), (-r - 0.02, -r - 0.02, r + 0.02, r + 0.02))


def hook_picture():
    """A hook block: the cable's end at the top (the object's origin), a twistlock pin below."""
    p = art.Pic()
    p.rect(-0.3, -0.3, 0.3, -0.02, art.body_paint("#D8342B", -0.3, -0.02), r=0.05, outline=art.INK, ow=0.02)
    p.circle(0, -0.1, 0.07, "#3A4148")
    p.rect(-0.06, -0.5, 0.06, -0.28, "#2C3137", r=0.02)  # the pin into the lug
    p.rect(-0.3, -0.3, -0.22, -0.02, "#F0B429")
    p.rect(0.22, -0.3, 0.3, -0.02, "#F0B429")
    return pic_doc(p, (0, 0), (-0.32, -0.52, 0.32, 0.0))


def lamp_picture(lit):
    """The hook's signal lamp, a small dome on the block's top: green and glowing while the gantry
    holds a load, dark otherwise."""
    p = art.Pic()
    if lit:
        p.circle(0, 0, 0.26, "#7CFF8A", opacity=0.35)
    p.circle(0, 0, 0.13, "#4BE05A" if lit else "#2F4A34", outline=art.INK, ow=0.02)
    if lit:
        p.circle(-0.04, 0.04, 0.045, "#E8FFE9")
    return pic_doc(p, (0, 0), (-0.27, -0.27, 0.27, 0.27))


def cable_picture():
    """Steel rope hanging from its top, the same all the way down: drawn sliced (stretched) to the
    cable's length."""
    p = art.Pic()
    p.rect(-0.035, 0, 0.035, 0.2, art.hgrad(-0.035, 0.035, "#C3CCD3", "#3A4148"))
    p.rect(-0.035, 0, -0.02, 0.2, "#2A2F34", opacity=0.5)
    return pic_doc(p, (0, 0.2), (-0.035, 0, 0.035, 0.2))


def plinth_picture():
    """The concrete plinth the containers stand on: a block with painted corners and a shadowed
    foot, its top at the origin's PLINTH height."""
    w, h = PLINTH[0] / 2, PLINTH[1]
    p = art.Pic()
    p.rect(-w, 0, w, h, art.vgrad(0, h, "#8A8E90", "#B9BCBD"), outline="#5E6366", ow=0.02)
    p.rect(-w, h - 0.08, w, h, "#C9CCCD")
    p.rect(-w, 0, w, 0.1, "#6E7376", opacity=0.6)
    for x in (-w, w - 0.6):
        for i in range(3):
            x0 = x + i * 0.2
            p.poly([(x0, h - 0.3), (x0 + 0.1, h - 0.3), (x0 + 0.2, h - 0.08), (x0 + 0.1, h - 0.08)], "#F0B429")
    for x in (-w / 2, 0, w / 2):  # joints between the cast blocks
        p.line([(x, 0.1), (x, h - 0.08)], 0.02, "#6E7376", opacity=0.7)
    return pic_doc(p, (0, 0), (-w - 0.05, -0.05, w + 0.05, h + 0.05))


def sideways(right):
    """Amber drive buttons in the operator controls' style, the arrow pointing left or right."""
    tip, base = (74, 22) if right else (22, 74)
    return {"size": [96, 96], "layers": [operator_art.disc(), operator_art.shine(),
                                         {"type": "polygon", "points": [[base, 24], [base, 72], [tip, 48]],
                                          "fill": operator_art.INK}]}


def pictures():
    return {"yard_gantry_leg": leg_picture(), "yard_gantry_beam": beam_picture(),
            "yard_gantry_wheel": wheel_picture(), "yard_gantry_hook": hook_picture(),
            "yard_gantry_cable": cable_picture(), "yard_gantry_plinth": plinth_picture(),
            "yard_gantry_lamp_on": lamp_picture(True), "yard_gantry_lamp_off": lamp_picture(False),
            "yard_gantry_left": sideways(False), "yard_gantry_right": sideways(True)}


def sprite(name, order, **extra):
    return dict({"type": "SpriteRenderer", "sprite": name, "sortingOrder": order}, **extra)


def box(name, x0, y0, x1, y1):
    return {"name": name, "layer": LAYER, "position": [round((x0 + x1) / 2, 3), round((y0 + y1) / 2, 3)],
            "components": [{"type": "BoxCollider2D", "Size": [round(x1 - x0, 3), round(y1 - y0, 3)]}]}


def wheel(name, x):
    return {"name": name, "layer": LAYER, "position": [x, 0], "components": [
        {"type": "Rigidbody2D", "Mass": WHEEL_MASS},
        {"type": "CircleCollider2D", "Radius": WHEEL_R, "Material": "Tyre_0"},
        {"type": "HingeJoint2D", "ConnectedBody": "..:Rigidbody2D", "UseMotor": True,
         "Motor": {"MotorSpeed": 0, "MaxMotorTorque": WHEEL_TORQUE}},
        sprite("yard_gantry_wheel", -6)]}


def hoist(side, x):
    """The cable's top under the beam (its picture hangs from there) and the hook body on a
    vertical slider to the frame; hoist A's hook carries the grab point."""
    # The signal lamp on the block's top, lit while the gantry holds a load.
    hook_children = [{"name": "Lamp", "position": [0.14, 0.06], "components": [
        sprite("yard_gantry_lamp_off", 14),
        {"type": "CouplerLamp", "Loader": "/Gantry:MovableLoader", "LampRenderer": ".:SpriteRenderer",
         "LampOn": "yard_gantry_lamp_on", "LampOff": "yard_gantry_lamp_off"}]}]
    if side == "A":
        # The lug's middle when the hook rests on a container's roof (the lugs' radius is 0.25).
        hook_children.append({"name": "Check", "position": [0, -0.25]})
    hook = {"name": "Hook", "position": [0, -SLACK], "children": hook_children, "components": [
        {"type": "Rigidbody2D", "Mass": HOOK_MASS, "Constraints": 4},
        {"type": "BoxCollider2D", "Size": [0.6, 0.3], "Offset": [0, -0.35]},
        {"type": "SliderJoint2D", "ConnectedBody": "../..:Rigidbody2D", "Angle": 90, "UseMotor": True,
         "Motor": {"MotorSpeed": 0, "MaxMotorTorque": 0}, "UseLimits": True, "Limits": {"Min": 0, "Max": 0}},
        sprite("yard_gantry_hook", 13)]}
    return {"name": "Hoist" + side, "position": [x, BEAM_Y - WHEEL_R],
            "components": [sprite("yard_gantry_cable", 12, drawMode=1, size=[0.07, SLACK])], "children": [hook]}


def sound(name, clip, loop):
    return {"name": name, "components": [{"type": "AudioSource", "clip": clip, "loop": loop, "volume": 0.6}]}


def gantry(x):
    top = BEAM_Y - WHEEL_R
    children = [
        {"name": "LegL", "position": [-LEG_X, 0], "components": [sprite("yard_gantry_leg", -8)]},
        {"name": "LegR", "position": [LEG_X, 0], "components": [sprite("yard_gantry_leg", -8)]},
        {"name": "Beam", "position": [0, top], "components": [sprite("yard_gantry_beam", -7)]},
        box("ColliderL", -LEG_X - LEG_W / 2, 0.35, -LEG_X + LEG_W / 2, top),
        box("ColliderR", LEG_X - LEG_W / 2, 0.35, LEG_X + LEG_W / 2, top),
        box("ColliderBeam", -BEAM_HALF, top, BEAM_HALF, top + BEAM_H),
        wheel("WheelL", -LEG_X), wheel("WheelR", LEG_X),
        hoist("A", -HOOK_X), hoist("B", HOOK_X),
        sound("DriveSound", "GantryDrive", True), sound("HoistSound", "Crane", True),
        sound("CoupleSound", "Coupled", False),
    ]
    loader = {"type": "MovableLoader", "WheelA": "WheelL:HingeJoint2D", "WheelB": "WheelR:HingeJoint2D",
              "LiftA": "HoistA/Hook:SliderJoint2D", "LiftB": "HoistB/Hook:SliderJoint2D",
              "CouplerA": "HoistA/Hook", "CouplerB": "HoistB/Hook",
              "CableA": "HoistA:SpriteRenderer", "CableB": "HoistB:SpriteRenderer",
              "WheelSound": "DriveSound:AudioSource", "LiftSound": "HoistSound:AudioSource",
              "CouledSound": "CoupleSound:AudioSource", "CheckTransform": "HoistA/Hook/Check",
              "ForceScale": FORCE_SCALE}
    return {"name": "Gantry", "layer": LAYER, "position": [x, WHEEL_R],
            "components": [{"type": "Rigidbody2D", "Mass": FRAME_MASS}, loader], "children": children}


def controls():
    """Thumb-sized: drive at the lower left, hoist and couple at the lower right."""
    target = "/Gantry:MovableLoader"
    size = (150, 150)
    return [
        yc.held("Left", (0, 0), (110, 110), size, "yard_gantry_left", target, "Wheel", -float(DRIVE), key="left"),
        yc.held("Right", (0, 0), (280, 110), size, "yard_gantry_right", target, "Wheel", float(DRIVE), key="right"),
        yc.held("Up", (1, 0), (-110, 280), size, "op_arrow_up", target, "Lift", -float(HOIST), key="up"),
        yc.held("Down", (1, 0), (-110, 110), size, "op_arrow_down", target, "Lift", float(HOIST), key="down"),
        yc.pressed("Couple", (1, 0), (-280, 110), size, "op_grip", target, "Coupler", key="space"),
    ]


def plinth():
    """Static, on layer 0: the containers and hooks meet it, the gantry's wheels roll through."""
    w, h = PLINTH
    return {"name": "Plinth", "position": [STACK_X, 0], "components": [
        {"type": "BoxCollider2D", "Size": [w, h], "Offset": [0, h / 2]}, sprite("yard_gantry_plinth", -18)]}


def contents(category, export):
    objects = [gantry(START_X), plinth()]
    if export:
        # Refills from the rest of the order once its spot (the plinth's top) is emptied; the
        # gantry's frame and wheels (layer 8) are not asked about, only what stands on layer 0.
        top = PLINTH[1]
        objects.append({"name": "Stack", "position": [STACK_X, top], "components": [
            {"type": "BoxCollider2D", "IsTrigger": True, "Size": [6.4, 3], "Offset": [0, 1.5]},
            {"type": "CargoRespawn", "SpawnHeight": 5.5 + top,
             "CheckFilter": {"UseTriggers": False, "UseLayerMask": True, "LayerMask": 1}}]})
    return yc.contents(objects, controls(), camera=("/Gantry", "/Gantry"), view=7.5,
                       difference=(0, 3.4, -10))
