"""The pipe yards (category 5): an overhead crane over the whole bay that carries pipes over the
cab onto the bed and off it again (tools/yard_layout.py writes the scenes). The loading yard has
the pipe rack ahead of the truck, the unloading yard timbers on the ground in the same place.

The crane: a runway girder on two lattice columns; a trolley under the girder on a motorised
slider (CraneLoader.Horizontal); a hook block hanging on two cables under it on a vertical slider
(Vertical); a magnet spreader on a motorised hinge under the block (Grip), whose catch area is a
thin trigger under its two magnets (Coupler). Positive inputs move the trolley toward +x, raise
the block and turn the spreader clockwise (its hinge turns the block against the spreader).

World units (about metres), kg, newtons. Screen units of the 1280 x 720 reference canvas.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import garage_art as art  # noqa: E402
import operator_art as op  # noqa: E402
import yard_common as yc  # noqa: E402

RACK_X = 40  # the pipe rack (loading) and the timbers (unloading), ahead of the cab

# The runway: girder underside at GIRDER_Y between two columns.
COLUMN_L, COLUMN_R = 8.5, 47.5
GIRDER_Y, GIRDER_H = 9.2, 0.7
# The trolley hangs under the girder; its travel keeps the block over the bay.
TROLLEY_Y = GIRDER_Y - 0.4
TROLLEY_MIN, TROLLEY_MAX = 12.0, 45.0
# The hook block: its centre TROLLEY_Y - HANG at the top of its travel, down to BLOCK_LOW.
BLOCK_HIGH = TROLLEY_Y - 1.05
BLOCK_LOW = 1.7
BLOCK_START = 6.5
# The spreader under the block: hinge at the block's foot, the beam PIN_DROP below it, magnets
# under the beam's ends; the catch area a thin band under the magnets' faces.
SPREADER_W = 4.6
PIN_DROP = 0.75
MAGNET_X, MAGNET_W, MAGNET_H = 1.45, 0.8, 0.3
BEAM_H = 0.24
CATCH_H = 0.16
# Masses (kg) and motor maxima: the sliders' force lifts block, spreader and the heaviest pipe
# (550 kg) with room to spare and the trolley reaches its speed within about 0.3 s; the hinge's
# torque turns the heaviest pipe held at one magnet.
TROLLEY_MASS, BLOCK_MASS, SPREADER_MASS = 400, 150, 250
SLIDE_FORCE, HOIST_FORCE, TURN_TORQUE = 15000, 25000, 30000
TURN_LIMIT = 30  # degrees either way
# Inputs sent by the controls (motor speed = input x 1 units/s, x 0.8 units/s, x 16 deg/s).
TROLLEY_INPUT, HOIST_INPUT, TURN_INPUT = 3.0, 3.125, 1.5

# Sorting orders: the steelwork behind the truck, the moving parts in front of the cargo (10).
ORDER_STEEL, ORDER_RACK, ORDER_CABLE, ORDER_TROLLEY, ORDER_BLOCK, ORDER_SPREADER = -6, 6, 13, 14, 15, 16

YELLOW = "#E8B21E"
STEEL = "#59636C"
STEEL_DARK = "#333B42"
CABLE = "#23292E"
TIMBER = "#8B5E34"


def sprite(name, order, **extra):
    return dict({"type": "SpriteRenderer", "sprite": name, "sortingOrder": order}, **extra)


def body(mass, constraints):
    return {"type": "Rigidbody2D", "Mass": mass, "Constraints": constraints, "AngularDamping": 2}


def steelwork():
    """The static runway: the girder the trolley's slider is connected to, and its columns."""
    length = COLUMN_R - COLUMN_L + 1.0
    mid = (COLUMN_L + COLUMN_R) / 2
    columns = [{"name": "Column_%d" % i, "position": [x, 0],
                "components": [sprite("yard_crane_column", ORDER_STEEL - 1, drawMode=2, size=[0.7, GIRDER_Y + GIRDER_H])]}
               for i, x in enumerate((COLUMN_L, COLUMN_R))]
    return {"name": "Runway", "position": [mid, GIRDER_Y + GIRDER_H / 2],
            "components": [{"type": "Rigidbody2D", "BodyType": 2},
                           sprite("yard_crane_girder", ORDER_STEEL, drawMode=2, size=[length, GIRDER_H])],
            "children": [dict(c, position=[c["position"][0] - mid, -(GIRDER_Y + GIRDER_H / 2)]) for c in columns]}


def crane(trolley_x):
    """The moving parts, each its own body, and the CraneLoader that drives them."""
    block_top = 0.3  # the block's cable sheaves, above its centre
    trolley = {
        "name": "Trolley", "position": [trolley_x, TROLLEY_Y],
        "components": [
            body(TROLLEY_MASS, 5),
            {"type": "BoxCollider2D", "Size": [1.8, 0.6], "Density": 0},
            {"type": "SliderJoint2D", "ConnectedBody": "/Runway:Rigidbody2D", "Angle": 180, "UseMotor": True,
             "Motor": {"MotorSpeed": 0, "MaxMotorTorque": SLIDE_FORCE}, "UseLimits": True,
             "Limits": {"Min": TROLLEY_MIN - trolley_x, "Max": TROLLEY_MAX - trolley_x}},
            sprite("yard_crane_trolley", ORDER_TROLLEY),
            {"type": "AudioSource", "clip": "Crane", "loop": True, "volume": 0.45, "pitch": 1.15}],
        "children": [{"name": "Cable_%d" % i, "position": [x, -0.3],
                      "components": [sprite("yard_crane_cable", ORDER_CABLE, drawMode=2, size=[0.06, 1]),
                                     {"type": "CableSprite", "Target": "/Crane/Block/Sheave"}]}
                     for i, x in enumerate((-0.32, 0.32))],
    }
    block = {
        "name": "Block", "position": [trolley_x, BLOCK_START],
        "components": [
            body(BLOCK_MASS, 6),
            {"type": "BoxCollider2D", "Size": [1.0, 0.7]},
            {"type": "SliderJoint2D", "ConnectedBody": "/Crane/Trolley:Rigidbody2D", "Angle": 270, "UseMotor": True,
             "Motor": {"MotorSpeed": 0, "MaxMotorTorque": HOIST_FORCE}, "UseLimits": True,
             "Limits": {"Min": BLOCK_LOW - BLOCK_START, "Max": BLOCK_HIGH - BLOCK_START}},
            sprite("yard_crane_block", ORDER_BLOCK),
            {"type": "AudioSource", "clip": "Crane", "loop": True, "volume": 0.4, "pitch": 0.8}],
        "children": [{"name": "Sheave", "position": [0, block_top]}],
    }
    beam_y = BLOCK_START - 0.35 - PIN_DROP
    magnets = [{"name": "Magnet_%d" % i, "position": [x, -BEAM_H / 2 - MAGNET_H / 2],
                "components": [{"type": "BoxCollider2D", "Size": [MAGNET_W, MAGNET_H]}]}
               for i, x in enumerate((-MAGNET_X, MAGNET_X))]
    catch_w = 2 * MAGNET_X + MAGNET_W
    spreader = {
        "name": "Spreader", "position": [trolley_x, beam_y],
        "components": [
            body(SPREADER_MASS, 4),
            {"type": "BoxCollider2D", "Size": [SPREADER_W, BEAM_H]},
            {"type": "HingeJoint2D", "ConnectedBody": "/Crane/Block:Rigidbody2D", "Anchor": [0, PIN_DROP],
             "UseMotor": True, "Motor": {"MotorSpeed": 0, "MaxMotorTorque": TURN_TORQUE},
             "UseLimits": True, "Limits": {"Min": -TURN_LIMIT, "Max": TURN_LIMIT}},
            sprite("yard_crane_spreader_off", ORDER_SPREADER),
            {"type": "AudioSource", "clip": "Hydraulic", "loop": True, "volume": 0.4, "pitch": 1.2}],
        "children": magnets + [
            {"name": "Catch", "position": [0, -BEAM_H / 2 - MAGNET_H - CATCH_H / 2 + 0.04],
             # The coupling sound sits here, so the spreader's own source stays the turn's.
             "components": [{"type": "BoxCollider2D", "Size": [catch_w, CATCH_H], "IsTrigger": True, "Density": 0},
                            {"type": "AudioSource", "clip": "Coupled", "volume": 0.7}]}],
    }
    loader = {"type": "CraneLoader",
              "HorizontalSlider": "Trolley:SliderJoint2D", "VerticalSlider": "Block:SliderJoint2D",
              "GripJoint": "Spreader:HingeJoint2D",
              "HorizontalRb": "Trolley:Rigidbody2D", "VerticalRb": "Block:Rigidbody2D", "GripRb": "Spreader:Rigidbody2D",
              "HorizontalSound": "Trolley:AudioSource", "VerticalSound": "Block:AudioSource",
              "GripSound": "Spreader:AudioSource", "CouledSound": "Spreader/Catch:AudioSource",
              "GripOn": "yard_crane_spreader_on", "GripOff": "yard_crane_spreader_off",
              "GripRenderer": "Spreader:SpriteRenderer", "CheckCollider": "Spreader/Catch:BoxCollider2D",
              "CheckFilter": {"UseTriggers": False}}
    return {"name": "Crane", "components": [loader], "children": [trolley, block, spreader]}


def rack():
    """Two trestles whose top bars carry the pipe stack; the stack refills on the spot between."""
    top = 0.7
    trestles = [{"name": "Trestle_%d" % i, "position": [x, 0],
                 "components": [{"type": "BoxCollider2D", "Size": [0.5, top], "Offset": [0, top / 2]},
                                sprite("yard_crane_trestle", ORDER_RACK)]}
                for i, x in enumerate((RACK_X - 1.4, RACK_X + 1.4))]
    spot = {"name": "Rack", "position": [RACK_X, top], "components": [
        {"type": "BoxCollider2D", "IsTrigger": True, "Size": [4.0, 2.4], "Offset": [0, 1.2]},
        {"type": "CargoRespawn", "SpawnHeight": 3.0, "CheckFilter": {"UseTriggers": False}}]}
    return trestles + [spot]


def timbers():
    """Two timbers on the ground where the unloaded pipes are put down."""
    return [{"name": "Timber_%d" % i, "position": [x, 0],
             "components": [{"type": "BoxCollider2D", "Size": [0.5, 0.3], "Offset": [0, 0.15]},
                            sprite("yard_crane_timber", ORDER_RACK)]}
            for i, x in enumerate((RACK_X - 1.4, RACK_X + 1.4))]


CONTROL = 132  # a thumb-sized control, screen units


def controls():
    """Left thumb: trolley left and right, spreader turns above them. Right thumb: hoist up and
    down, and the magnets' couple/release button beside them."""
    t = "/Crane:CraneLoader"
    s = [CONTROL, CONTROL]
    left, right = (0, 0), (1, 0)
    return [
        yc.held("Left", left, (100, 100), s, "yard_crane_left", t, "Horizontal", -TROLLEY_INPUT, key="left"),
        yc.held("Right", left, (250, 100), s, "yard_crane_right", t, "Horizontal", TROLLEY_INPUT, key="right"),
        yc.held("TurnLeft", left, (100, 250), s, "yard_crane_turn_left", t, "Grip", -TURN_INPUT, key="q"),
        yc.held("TurnRight", left, (250, 250), s, "yard_crane_turn_right", t, "Grip", TURN_INPUT, key="e"),
        yc.held("Up", right, (-100, 250), s, "op_arrow_up", t, "Vertical", HOIST_INPUT, key="up"),
        yc.held("Down", right, (-100, 100), s, "op_arrow_down", t, "Vertical", -HOIST_INPUT, key="down"),
        yc.pressed("Magnet", right, (-250, 100), s, "yard_crane_magnet", t, "Coupler", key="space"),
    ]


def contents(category, export):
    start = RACK_X if export else yc.TRUCK_X - 1
    objects = [steelwork(), crane(start)] + (rack() if export else timbers())
    # The camera rides with the trolley, its centre 3.85 under it: the runway at the top, the
    # ground at the bottom.
    return yc.contents(objects, controls(), camera=("/Crane/Trolley", "/Crane/Trolley"), view=6.2,
                       difference=(0, -3.85, -10))


# ---------------------------------------------------------------- pictures

def girder():
    """One 2-unit bay of the runway's box girder (drawn tiled): flanges, web, stiffeners."""
    p = art.Pic()
    h = GIRDER_H
    p.rect(0, 0, 2, h, art.vgrad(0, h, art.light(YELLOW, 0.15), art.dark(YELLOW, 0.25)))
    p.rect(0, h - 0.09, 2, h, art.dark(YELLOW, 0.35))
    p.rect(0, 0, 2, 0.09, art.dark(YELLOW, 0.45))
    for x in (0.0, 1.0):
        p.rect(x + 0.47, 0.09, x + 0.53, h - 0.09, art.dark(YELLOW, 0.2))
    p.line([(0.05, h / 2 + 0.02), (1.95, h / 2 + 0.02)], 0.02, art.light(YELLOW, 0.4), opacity=0.6)
    return art.picture_json(p, origin=(1, h / 2), box=(0, 0, 2, h))


def column():
    """One 2-unit storey of a lattice column (drawn tiled from its foot)."""
    p = art.Pic()
    w = 0.7
    p.rect(0, 0, 0.1, 2, STEEL)
    p.rect(w - 0.1, 0, w, 2, STEEL)
    for y0 in (0.0, 1.0):
        p.line([(0.08, y0 + 0.05), (w - 0.08, y0 + 0.5), (0.08, y0 + 0.95)], 0.045, STEEL_DARK)
    p.rect(0.02, 0, 0.05, 2, art.light(STEEL, 0.3), opacity=0.6)
    return art.picture_json(p, origin=(w / 2, 0), box=(0, 0, w, 2))


def trolley():
    """The trolley under the girder: wheels on the flange, a yellow frame with the hoist drum."""
    p = art.Pic()
    p.rect(-0.95, -0.3, 0.95, 0.2, art.body_paint(YELLOW, -0.3, 0.2), r=0.06, outline=art.INK)
    for x in (-0.6, 0.6):
        p.circle(x, 0.3, 0.13, STEEL_DARK, outline=art.INK)
        p.circle(x, 0.3, 0.05, art.CHROME)
    p.rect(-0.55, -0.22, 0.55, 0.08, art.hgrad(-0.55, 0.55, STEEL, art.dark(STEEL, 0.3)), r=0.1, outline=art.INK)
    for x in (-0.35, -0.15, 0.05, 0.25, 0.45):
        p.line([(x, -0.2), (x, 0.06)], 0.018, CABLE, opacity=0.7)
    p.rect(0.62, -0.2, 0.86, 0.1, "#3C4A56", r=0.03, outline=art.INK)
    p.circle(-0.78, -0.05, 0.05, "#F25A2A")
    return art.picture_json(p)


def cable():
    """A steel cable, drawn tiled downwards from the trolley (pivot at the top)."""
    p = art.Pic()
    p.rect(0, 0, 0.06, 0.5, CABLE)
    for y in (0.05, 0.2, 0.35):
        p.line([(0.0, y), (0.06, y + 0.08)], 0.014, "#59636C")
    return art.picture_json(p, origin=(0.03, 0.5), box=(0, 0, 0.06, 0.5))


def block():
    """The hook block: two sheaves in side plates, a pin at the foot for the spreader."""
    p = art.Pic()
    p.rect(-0.5, -0.35, 0.5, 0.3, art.body_paint(YELLOW, -0.35, 0.3), r=0.12, outline=art.INK)
    for x in (-0.32, 0.32):
        p.circle(x, 0.22, 0.14, STEEL_DARK, outline=art.INK)
        p.circle(x, 0.22, 0.05, art.CHROME)
    p.rect(-0.36, -0.12, 0.36, 0.0, "#20262B", r=0.04)
    for x in (-0.2, 0.0, 0.2):
        p.rect(x - 0.06, -0.12, x + 0.06, 0.0, "#FFFFFF" if x == 0 else "#20262B", opacity=0.85 if x == 0 else 1)
    p.rect(-0.1, -0.5, 0.1, -0.33, STEEL, outline=art.INK)
    return art.picture_json(p)


def spreader(on):
    """The magnet spreader: slings from the pin to the beam, two magnets whose faces glow when
    they hold (GripOn) and stay dark when off, and a lamp on the beam."""
    p = art.Pic()
    w2 = SPREADER_W / 2
    pin = PIN_DROP
    for x in (-w2 + 0.3, w2 - 0.3):
        p.line([(0, pin - 0.05), (x, BEAM_H / 2)], 0.04, CABLE)
    p.circle(0, pin - 0.05, 0.07, STEEL, outline=art.INK)
    p.rect(-w2, -BEAM_H / 2, w2, BEAM_H / 2, art.body_paint(YELLOW, -BEAM_H / 2, BEAM_H / 2), r=0.04, outline=art.INK)
    for x in (-w2 + 0.5, -0.6, 0.6, w2 - 0.5):
        p.rect(x - 0.02, -BEAM_H / 2 + 0.03, x + 0.02, BEAM_H / 2 - 0.03, art.dark(YELLOW, 0.3))
    face = "#FF8A2A" if on else "#4A5258"
    for x in (-MAGNET_X, MAGNET_X):
        top, bottom = -BEAM_H / 2, -BEAM_H / 2 - MAGNET_H
        p.rect(x - MAGNET_W / 2, bottom + 0.06, x + MAGNET_W / 2, top,
               art.vgrad(bottom, top, "#5E6870", "#2E353B"), r=0.04, outline=art.INK)
        p.rect(x - MAGNET_W / 2 + 0.03, bottom, x + MAGNET_W / 2 - 0.03, bottom + 0.07, face, r=0.02, outline=art.INK)
        for dx in (-0.2, 0.0, 0.2):
            p.rect(x + dx - 0.03, bottom + 0.1, x + dx + 0.03, top - 0.05, "#262C31")
        p.line([(x - 0.15, top), (x - 0.25, top + 0.1)], 0.03, CABLE)
    lamp = "#5BE06A" if on else "#2C4A30"
    p.circle(0, 0, 0.07, lamp, outline=art.INK)
    if on:
        p.circle(0, 0, 0.16, "#5BE06A", opacity=0.25)
        for x in (-MAGNET_X, MAGNET_X):
            p.rect(x - MAGNET_W / 2 - 0.06, -BEAM_H / 2 - MAGNET_H - 0.07, x + MAGNET_W / 2 + 0.06,
                   -BEAM_H / 2 - MAGNET_H + 0.1, "#FFB45A", r=0.06, opacity=0.45)
            for dx in (-0.25, 0.25):  # field arcs at the magnet's sides
                p.line([(x + dx * 1.9, -BEAM_H / 2 - 0.05), (x + dx * 2.3, -BEAM_H / 2 - MAGNET_H / 2),
                        (x + dx * 1.9, -BEAM_H / 2 - MAGNET_H - 0.02)], 0.025, "#FFB45A", opacity=0.8)
    box = (-w2 - 0.05, -BEAM_H / 2 - MAGNET_H - 0.08, w2 + 0.05, pin + 0.05)
    return art.picture_json(p, origin=(0, 0), box=box)


def trestle():
    """A pipe rack trestle: two splayed legs and a top bar with chocks."""
    p = art.Pic()
    p.poly([(-0.3, 0), (-0.12, 0), (-0.02, 0.6), (-0.14, 0.6)], STEEL, outline=art.INK)
    p.poly([(0.3, 0), (0.12, 0), (0.02, 0.6), (0.14, 0.6)], STEEL, outline=art.INK)
    p.rect(-0.3, 0.58, 0.3, 0.7, "#2E353B", outline=art.INK)
    p.rect(-0.32, 0.7, -0.24, 0.78, TIMBER, outline=art.INK)
    p.rect(0.24, 0.7, 0.32, 0.78, TIMBER, outline=art.INK)
    p.rect(-0.2, 0.25, 0.2, 0.3, STEEL_DARK)
    return art.picture_json(p, origin=(0, 0))


def timber():
    p = art.Pic()
    p.rect(-0.25, 0, 0.25, 0.3, art.vgrad(0, 0.3, art.light(TIMBER, 0.2), art.dark(TIMBER, 0.25)), r=0.03, outline=art.INK)
    for y in (0.1, 0.2):
        p.line([(-0.2, y), (0.2, y + 0.01)], 0.012, art.dark(TIMBER, 0.4))
    return art.picture_json(p, origin=(0, 0))


def arrow_side(right):
    """Trolley controls: amber discs with an arrow to the side."""
    a, b = (74, 22) if right else (22, 74)
    return {"size": [96, 96], "layers": [op.disc(), op.shine(), {"type": "polygon", "points": [[b, 24], [b, 72], [a, 48]], "fill": op.INK}]}


def spreader_glyph():
    """A small spreader beam with its two magnets, under the turn arrows."""
    return [{"type": "rect", "rect": [26, 24, 44, 6], "radius": 2, "fill": op.INK},
            {"type": "rect", "rect": [30, 16, 10, 9], "radius": 2, "fill": op.INK},
            {"type": "rect", "rect": [56, 16, 10, 9], "radius": 2, "fill": op.INK}]


def arrow_turn(clockwise):
    """Spreader controls: a curved arrow over the spreader, turning it one way or the other."""
    sweep = range(160, 19, -10) if clockwise else range(20, 161, 10)
    cx, cy, r = 48, 40, 28
    pts = [[round(cx + r * math.cos(math.radians(a)), 2), round(cy + r * math.sin(math.radians(a)), 2)] for a in sweep]
    end = math.radians(20 if clockwise else 160)
    ex, ey = cx + r * math.cos(end), cy + r * math.sin(end)
    # Along the arc at its end: clockwise runs toward -angle.
    tx, ty = (math.sin(end), -math.cos(end)) if clockwise else (-math.sin(end), math.cos(end))
    nx, ny = -ty, tx
    head = [[round(ex + tx * 15, 2), round(ey + ty * 15, 2)],
            [round(ex + nx * 11, 2), round(ey + ny * 11, 2)],
            [round(ex - nx * 11, 2), round(ey - ny * 11, 2)]]
    return {"size": [96, 96], "layers": [op.disc(), op.shine(),
                                         {"type": "polyline", "points": pts, "width": 8, "stroke": op.INK},
                                         {"type": "polygon", "points": head, "fill": op.INK}] + spreader_glyph()}


def magnet_button():
    """Couple/release: a horseshoe magnet with its field lines."""
    u = [[34, 70], [34, 46]] + [[round(48 - 14 * math.cos(math.radians(a)), 2), round(46 - 14 * math.sin(math.radians(a)), 2)]
                                for a in range(0, 181, 15)] + [[62, 70]]
    return {"size": [96, 96], "layers": [op.disc(), op.shine(),
                                         {"type": "polyline", "points": u, "width": 12, "stroke": op.INK},
                                         {"type": "rect", "rect": [28, 64, 12, 10], "radius": 1, "fill": "#C8D0D6"},
                                         {"type": "rect", "rect": [56, 64, 12, 10], "radius": 1, "fill": "#C8D0D6"},
                                         {"type": "polyline", "points": [[22, 80], [18, 86]], "width": 4, "stroke": op.INK},
                                         {"type": "polyline", "points": [[48, 82], [48, 89]], "width": 4, "stroke": op.INK},
                                         {"type": "polyline", "points": [[74, 80], [78, 86]], "width": 4, "stroke": op.INK}]}


def pictures():
    return {
        "yard_crane_girder": girder(), "yard_crane_column": column(), "yard_crane_trolley": trolley(),
        "yard_crane_cable": cable(), "yard_crane_block": block(),
        "yard_crane_spreader_on": spreader(True), "yard_crane_spreader_off": spreader(False),
        "yard_crane_trestle": trestle(), "yard_crane_timber": timber(),
        "yard_crane_left": arrow_side(False), "yard_crane_right": arrow_side(True),
        "yard_crane_turn_left": arrow_turn(False), "yard_crane_turn_right": arrow_turn(True),
        "yard_crane_magnet": magnet_button(),
    }
