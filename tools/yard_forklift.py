"""The crate yards (category 0): a stack of crates on pallets in the loading yard, and the forklift
that lifts them onto the truck's bed and off it again (tools/yard_layout.py writes the scenes).

The forklift faces +x, toward the truck's bed. Its forks (layer FORK_LAYER) slide into a pallet
through its skids (cargo_layout.PALLET_LAYER) and lift the crate's bottom; they touch only crates
and the ground, so they pass over a bed's rails into a load. The body (layer BODY_LAYER) drives in
the lane in front of the stack: it touches the ground and the truck but no crate, so it drives past
the rest of the stack with the top crate lifted over it. Units: world units (about metres), kg.
"""
import math

import cargo_layout
import operator_art
import yard_common as yc

STACK_X = 10        # world x of the crate stack (export yard)
START_X = {True: 3.5, False: 10.0}  # the forklift's root, export / import yard
DROP_X = (9.0, 17.0)  # the import yard's drop-off area marked on the ground
FORK_LAYER, BODY_LAYER = cargo_layout.FORK_LAYER, 14

WHEEL_R = 0.3
WHEELS = {"Wheel_Rear": -0.85, "Wheel_Front": 0.5}
WHEEL_TORQUE = 1500   # N·m per wheel: stops from full speed within about 0.15 units
CARRIAGE = (0.97, 0.04)  # fork heel, root space: the forks' bottom just above the ground
FORK_LENGTH = 2.8  # long forks: a row of four of the first orders' crates, as long as truck 0's bed
FORK_THICK = 0.05
LIFT = 2.5            # units of fork travel
FORK_FORCE = 4500     # N: the carriage and two of the heaviest crates
DRIVE, FORK = 1.8, 2.0  # inputs sent by the controls: 1.8 x 140 deg/s (about 1.3 units/s), 2 x 0.3 units/s

PPU = 100
YELLOW, YELLOW_DARK, YELLOW_EDGE = "#F0B52A", "#C98E12", "#6B4A08"
STEEL, STEEL_DARK, STEEL_EDGE = "#6C737B", "#474D54", "#25292E"
IRON = "#33383D"


def box(name, centre, size, layer, density=None, material=None):
    comp = {"type": "BoxCollider2D", "Size": [round(size[0], 4), round(size[1], 4)]}
    if density is not None:
        comp["Density"] = density
    if material:
        comp["Material"] = material
    return {"name": name, "layer": layer, "position": [round(centre[0], 4), round(centre[1], 4)], "components": [comp]}


def look(name, sprite, at, order):
    return {"name": name, "position": list(at), "components": [{"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": order}]}


def wheel(name, x):
    return {"name": name, "layer": BODY_LAYER, "position": [x, WHEEL_R], "components": [
        {"type": "Rigidbody2D", "Mass": 40},
        {"type": "CircleCollider2D", "Radius": WHEEL_R, "Material": "Tyre"},
        {"type": "HingeJoint2D", "ConnectedBody": "..:Rigidbody2D", "UseMotor": True,
         "Motor": {"MotorSpeed": 0, "MaxMotorTorque": WHEEL_TORQUE}},
        {"type": "SpriteRenderer", "sprite": "yard_forklift_wheel", "sortingOrder": 14}]}


def carriage():
    """The fork carriage on the mast's slider: the slider's axis points down in its space, so a
    positive speed moves the mast down against it (the forks rise) and the travel counts up."""
    fx, fy = 0.08 + FORK_LENGTH / 2, FORK_THICK / 2
    return {"name": "Carriage", "layer": FORK_LAYER, "position": list(CARRIAGE), "components": [
        {"type": "Rigidbody2D", "Mass": 60},
        {"type": "SliderJoint2D", "ConnectedBody": "..:Rigidbody2D", "Angle": -90, "UseMotor": True,
         "Motor": {"MotorSpeed": 0, "MaxMotorTorque": FORK_FORCE}, "UseLimits": True,
         "Limits": {"Min": 0, "Max": LIFT}}],
        "children": [
            box("Backrest", (0.04, 0.5), (0.08, 1.0), FORK_LAYER, density=1),
            box("Forks", (fx, fy), (FORK_LENGTH, FORK_THICK), FORK_LAYER, density=1, material="Ground"),
            # Drawn behind the crates (which sit on the forks, the pallet's blocks over them) and the
            # inner mast behind the outer one, so it shows as the forks rise.
            look("InnerMast", "yard_forklift_inner", (-0.06, 1.275), 11),
            look("Look", "yard_forklift_carriage", ((FORK_LENGTH + 0.16) / 2, 0.55), 9),
        ]}


def forklift(x):
    sound = {"type": "AudioSource", "loop": True, "volume": 0.6}
    return {"name": "Forklift", "layer": BODY_LAYER, "position": [x, 0], "components": [
        {"type": "Rigidbody2D", "Mass": 1800},
        {"type": "ForkLoader", "WheelA": "Wheel_Rear:HingeJoint2D", "WheelB": "Wheel_Front:HingeJoint2D",
         "ForkSlider": "Carriage:SliderJoint2D", "MotorSound": "MotorSound:AudioSource",
         "ForkSound": "ForkSound:AudioSource"}],
        "children": [
            # The counterweight's density puts the centre of mass between the wheels, nearer the
            # rear one, so the loaded forks never tip it forward.
            box("Frame", (-0.08, 0.62), (1.75, 0.62), BODY_LAYER, density=1),
            box("Counterweight", (-1.11, 0.72), (0.52, 1.0), BODY_LAYER, density=3),
            box("Mast", (0.875, 1.36), (0.15, 2.48), BODY_LAYER, density=0.5),
            look("Look", "yard_forklift_body", (-0.2, 1.2), 13),
            {"name": "MotorSound", "components": [dict(sound, clip="ForkliftMotor")]},
            {"name": "ForkSound", "components": [dict(sound, clip="Hydraulic", volume=0.5)]},
        ] + [wheel(n, wx) for n, wx in WHEELS.items()] + [carriage()]}


# A wheel chock just ahead of the truck's rear wheel (trucks 0 and 1; truck 2's second axle), so the
# forklift butting the bed does not push the standing truck along: x range and height, units.
CHOCK = (25.1, 25.35, 0.25)


def chock():
    x0, x1, h = CHOCK
    return {"name": "Chock", "position": [(x0 + x1) / 2, h / 2], "components": [
        {"type": "BoxCollider2D", "Size": [x1 - x0, h], "Material": "Ground"},
        {"type": "SpriteRenderer", "sprite": "yard_forklift_chock", "sortingOrder": 6}]}


def drop_area():
    """The import yard's marked drop-off area, painted on the ground."""
    x0, x1 = DROP_X
    return {"name": "DropArea", "position": [(x0 + x1) / 2, 0.02], "components": [
        {"type": "SpriteRenderer", "sprite": "yard_forklift_drop", "drawMode": 2, "size": [x1 - x0, 0.1],
         "sortingOrder": 2}]}


def controls():
    target = "/Forklift:ForkLoader"
    size = (150, 150)  # about 2 cm on a phone: one thumb each
    return [
        yc.held("Left", (0, 0), (95, 95), size, "yard_forklift_left", target, "Motor", -DRIVE, key="Left"),
        yc.held("Right", (0, 0), (265, 95), size, "yard_forklift_right", target, "Motor", DRIVE, key="Right"),
        yc.held("Down", (1, 0), (-95, 95), size, "op_arrow_down", target, "Loader", -FORK, key="Down"),
        yc.held("Up", (1, 0), (-95, 265), size, "op_arrow_up", target, "Loader", FORK, key="Up"),
    ]


def contents(category, export):
    objects = [forklift(START_X[export]), chock()]
    if export:
        # Crate tops stay under 3.2: the 0.64 crates of the first orders stack four high, the top
        # one's bottom within the forks' reach.
        objects.append({"name": "Stack", "position": [STACK_X, 0], "components": [{"type": "CargoSpawn", "SpawnHeight": 3.2}]})
    else:
        objects.append(drop_area())
    return yc.contents(objects, controls(), camera=("/Forklift", "/Forklift"), view=4.2, difference=(2.2, 2.5, -10))


# Pictures: picture units, y up, PPU per world unit.

def rr(x0, y0, x1, y1, fill, outline=None, width=3, radius=0):
    """A rectangle from world-like corners (picture units)."""
    layer = {"type": "rect", "rect": [round(x0, 2), round(y0, 2), round(x1 - x0, 2), round(y1 - y0, 2)], "fill": fill}
    if radius:
        layer["radius"] = radius
    if outline:
        layer["outline"] = outline
        layer["outlineWidth"] = width
    return layer


def vertical(top, bottom):
    return {"linear": {"from": [0, 0], "to": [0, 1], "stops": [[0, bottom], [1, top]]}}


def body_picture():
    """The truck of the forklift, root space x -1.4 .. 1.0, y 0 .. 2.4 (drawn centred at (-0.2, 1.2))."""
    def p(x, y):
        return [round((x + 1.4) * PPU, 2), round(y * PPU, 2)]

    def rect(x0, y0, x1, y1, fill, outline=None, width=3, radius=0):
        a, b = p(x0, y0), p(x1, y1)
        return rr(a[0], a[1], b[0], b[1], fill, outline, width, radius)

    layers = [
        # Overhead guard: two posts and the roof.
        {"type": "polygon", "points": [p(-0.9, 0.95), p(-0.83, 0.95), p(-0.78, 2.12), p(-0.86, 2.12)], "fill": IRON},
        {"type": "polygon", "points": [p(0.42, 0.95), p(0.5, 0.95), p(0.62, 2.12), p(0.54, 2.12)], "fill": IRON},
        rect(-0.95, 2.08, 0.7, 2.2, IRON, radius=4),
        # Outer mast rails, the lift cylinder in front of them.
        rect(0.8, 0.12, 0.95, 2.6, vertical(STEEL, STEEL_DARK), STEEL_EDGE, 3),
        rect(0.84, 2.5, 0.91, 2.6, STEEL_EDGE),
        rect(0.7, 0.5, 0.76, 1.9, "#B9C0C7", STEEL_EDGE, 2),
        # Seat and steering wheel.
        {"type": "polygon", "points": [p(-0.6, 0.95), p(-0.2, 0.95), p(-0.25, 1.1), p(-0.55, 1.1)], "fill": IRON},
        {"type": "polygon", "points": [p(-0.6, 1.05), p(-0.5, 1.05), p(-0.62, 1.55), p(-0.72, 1.5)], "fill": IRON},
        {"type": "polyline", "points": [p(0.18, 0.95), p(0.3, 1.35)], "width": 6, "stroke": IRON},
        {"type": "polyline", "points": [p(0.18, 1.42), p(0.42, 1.3)], "width": 7, "stroke": "#1C1F22"},
        # Body: frame, hood and counterweight, with the wheel arches cut dark.
        {"type": "polygon", "points": [p(-0.95, 0.3), p(0.8, 0.3), p(0.8, 0.82), p(0.55, 0.98), p(-0.95, 0.98)],
         "fill": vertical(YELLOW, YELLOW_DARK), "outline": YELLOW_EDGE, "outlineWidth": 4},
        {"type": "polygon", "points": [p(-1.38, 0.22), p(-0.86, 0.22), p(-0.86, 1.3), p(-1.2, 1.3), p(-1.38, 1.1)],
         "fill": vertical("#4B5157", "#2B2F34"), "outline": "#1C1F22", "outlineWidth": 4},
        rect(-1.3, 0.45, -0.95, 0.55, "#1C1F22"),
        rect(-1.3, 0.65, -0.95, 0.75, "#1C1F22"),
        {"type": "circle", "center": p(-0.85, 0.3), "radius": 0.38 * PPU, "fill": "#1C1F22"},
        {"type": "circle", "center": p(0.5, 0.3), "radius": 0.38 * PPU, "fill": "#1C1F22"},
        # Stripe, warning beacon and rear lamp.
        rect(-0.7, 0.62, 0.25, 0.7, YELLOW_EDGE),
        {"type": "circle", "center": p(-0.3, 2.27), "radius": 0.07 * PPU, "fill": "#FF8A1E", "outline": "#8A3E00", "outlineWidth": 2},
        rect(-1.38, 1.0, -1.33, 1.12, "#D8342C"),
    ]
    return {"size": [2.4 * PPU, 2.4 * PPU], "pixelsPerUnit": PPU, "pivot": [0.5, 0.5], "layers": layers}


def carriage_picture():
    """Backrest and forks, carriage space x 0 .. FORK_LENGTH + 0.16, y 0 .. 1.1 (drawn centred)."""
    W, H = (FORK_LENGTH + 0.16) * PPU, 1.1 * PPU
    tip = (0.08 + FORK_LENGTH) * PPU
    t = FORK_THICK * PPU
    layers = [
        rr(0, 0, 8, 100, vertical(STEEL, STEEL_DARK), STEEL_EDGE, 2),
        # The load backrest: a grille above the plate.
        rr(1, 60, 7, 108, "#00000000", STEEL_EDGE, 3),
        rr(0, 20, 14, 28, STEEL_EDGE),
        rr(0, 72, 14, 80, STEEL_EDGE),
        # The fork: shank up the carriage and the blade, tapered at the tip.
        rr(8, 0, 14, 62, vertical(STEEL, STEEL_DARK), STEEL_EDGE, 2),
        {"type": "polygon", "points": [[8, 0], [tip - 10, 0], [tip, t * 0.3], [tip, t * 0.55], [tip - 6, t], [8, t]],
         "fill": vertical("#5E656C", "#2E3338"), "outline": "#16191C", "outlineWidth": 1.5},
    ]
    return {"size": [W, H], "pixelsPerUnit": PPU, "pivot": [0.5, 0.5], "layers": layers}


def inner_mast_picture():
    """The inner mast rails that ride up with the carriage: 0.12 wide, from the carriage's heel to
    2.55 above it, just over the outer mast's top while the forks are down."""
    W, H = 0.12 * PPU, 2.55 * PPU
    return {"size": [W, H], "pixelsPerUnit": PPU, "pivot": [0.5, 0.5], "layers": [
        rr(1, 0, W - 1, H, vertical("#8A9199", STEEL_DARK), STEEL_EDGE, 2),
        rr(3, H - 10, W - 3, H - 2, STEEL_EDGE)]}


def wheel_picture():
    r = WHEEL_R * PPU
    c = [r + 2, r + 2]
    spokes = []
    for k in range(5):
        a = math.radians(90 + 72 * k)
        spokes.append({"type": "circle", "center": [round(c[0] + 0.28 * r * math.cos(a), 2), round(c[1] + 0.28 * r * math.sin(a), 2)],
                       "radius": 0.06 * r, "fill": "#2A2E33"})
    return {"size": [2 * r + 4, 2 * r + 4], "pixelsPerUnit": PPU, "pivot": [0.5, 0.5], "layers": [
        {"type": "circle", "center": c, "radius": r, "fill": "#22262A", "outline": "#111315", "outlineWidth": 3},
        {"type": "circle", "center": c, "radius": r * 0.55, "fill": vertical("#D9DEE3", "#8E969E"), "outline": "#3C4248", "outlineWidth": 2},
        {"type": "circle", "center": c, "radius": r * 0.16, "fill": "#50575E"}] + spokes}


def drive_arrow(right):
    """An amber disc like the operator arrows, pointing left or right."""
    tip, base = (74, 26) if right else (22, 70)
    return {"size": [96, 96], "pixelsPerUnit": 100, "pivot": [0.5, 0.5], "layers": [
        operator_art.disc(), operator_art.shine(),
        {"type": "polygon", "points": [[base, 24], [base, 72], [tip, 48]], "fill": operator_art.INK}]}


def drop_picture():
    """A tile of the drop-off marking: yellow and black hatching, 1 x 0.1 units."""
    layers = [rr(0, 0, 100, 10, "#F2C12E")]
    for x in (0, 50):
        layers.append({"type": "polygon", "points": [[x, 0], [x + 20, 0], [x + 30, 10], [x + 10, 10]], "fill": "#2B2B2B"})
    return {"size": [100, 10], "pixelsPerUnit": PPU, "pivot": [0.5, 0.5], "layers": layers}


def chock_picture():
    x0, x1, h = CHOCK
    W, H = (x1 - x0) * PPU, h * PPU
    return {"size": [W, H], "pixelsPerUnit": PPU, "pivot": [0.5, 0.5], "layers": [
        {"type": "polygon", "points": [[0, 0], [W, 0], [W, H * 0.45], [W * 0.35, H]], "fill": "#F2C12E",
         "outline": "#5A4305", "outlineWidth": 2},
        {"type": "polygon", "points": [[W * 0.45, 0], [W * 0.7, 0], [W * 0.7, H * 0.7], [W * 0.45, H * 0.95]], "fill": "#2B2B2B"}]}


def pictures():
    return {"yard_forklift_body": body_picture(), "yard_forklift_carriage": carriage_picture(),
            "yard_forklift_inner": inner_mast_picture(), "yard_forklift_wheel": wheel_picture(),
            "yard_forklift_left": drive_arrow(False), "yard_forklift_right": drive_arrow(True),
            "yard_forklift_drop": drop_picture(), "yard_forklift_chock": chock_picture()}
