"""The self-propelled machines of category 4 (machinery), written by tools/cargo_layout.py: six
templates "4_cargo_0" .. "4_cargo_5" with `CargoSpecific` in place of `Cargo`, growing along the
series (compact tractor, mini excavator, road roller, wheel loader, backhoe loader, crawler
dozer), and their pictures (assets/sprites/cargo_machine_<index>, cargo_roller, cargo_drum).

Units: world units (about metres), kg, N·m. A template's origin is the middle of the machine at
the ground line (wheels stand on y = 0); it faces +x. The driven wheels of one machine share a
radius, so one motor speed drives them all at the same ground speed; the small front wheels of
the tractor and the backhoe are listed in `WheelList` too but with a token motor torque
(FREE_TORQUE), so they roll nearly free while driving and lock with the others at rest.
"""
import math

import garage_art as art
import rig_layout
import yard_equipment

# Ground speed at full input (units/s): a brisk walk; 1.6 felt slow by hand (9 s from the place
# onto the deck) and 2.0 still stops within 0.3 on the deck when the control is let go.
DRIVE_SPEED = 2.0
# Driven torque as a share of the weight × wheel radius: 0.5 pulls up a grade of 50 %, over twice the
# ramp's (1.06 over 4.7), without lifting the front on a start.
TORQUE_SHARE = 0.5
GRAVITY = 9.81
# The loading yard's place for the machine, a little above the ground so the wheels settle onto it.
SPAWN = (yard_equipment.MACHINE_X, 0.03)
FREE_TORQUE = 1  # N·m: a listed wheel that is not driven (its motor speed does not fit its radius)
TYRE_MATERIAL = "Tyre"  # friction 1.2: the deck's plain steel (0.4) gives 0.69 together
BODY_ORDER, WHEEL_ORDER = 10, 11

YELLOW, GREEN, ORANGE = "#E6B422", "#3F8D3A", "#E07B1F"
DARK = "#2E3236"
GLASS = art.vgrad(0, 1, art.GLASS_TOP, art.GLASS_BOTTOM)

# Per machine: mass (kg); wheels (x, radius, driven, kind: "tyre", "roller" or "drum"); body boxes
# (x0, y0, x1, y1, density) of the root's colliders; smoke (the exhaust's mouth); colour.
MACHINES = [
    dict(name="tractor", mass=1500, colour=GREEN, smoke=(0.62, 1.5),
         wheels=[(-0.62, 0.5, True, "tyre"), (0.82, 0.32, False, "tyre")],
         boxes=[(-0.75, 0.45, 1.15, 0.95, 4), (-1.12, 0.95, -0.25, 1.72, 0.4)]),
    dict(name="excavator", mass=2200, colour=YELLOW, smoke=(-0.78, 1.3),
         wheels=[(-0.95, 0.22, True, "roller"), (-0.32, 0.22, True, "roller"), (0.32, 0.22, True, "roller"),
                 (0.95, 0.22, True, "roller")],
         boxes=[(-1.15, 0.3, 1.15, 0.52, 4), (-1.0, 0.56, 0.62, 1.02, 3), (-0.55, 1.02, 0.38, 1.82, 0.4)]),
    dict(name="roller", mass=3000, colour=YELLOW, smoke=(-1.1, 1.62),
         wheels=[(-1.05, 0.58, True, "tyre"), (1.08, 0.58, True, "drum")],
         boxes=[(-1.66, 0.55, 0.42, 1.15, 4), (0.42, 1.2, 1.72, 1.42, 2), (-1.3, 1.15, -0.25, 2.0, 0.4)]),
    dict(name="loader", mass=3800, colour=YELLOW, smoke=(-1.35, 1.75),
         wheels=[(-0.98, 0.62, True, "tyre"), (0.88, 0.62, True, "tyre")],
         boxes=[(-1.8, 0.62, 0.22, 1.32, 4), (0.22, 0.62, 1.45, 1.12, 3), (-0.72, 1.32, 0.28, 2.2, 0.4),
                (1.76, 0.44, 2.3, 1.04, 0.3)]),  # the bucket, carried high
    dict(name="backhoe", mass=4800, colour=YELLOW, smoke=(0.55, 2.1),
         wheels=[(-0.9, 0.72, True, "tyre"), (1.2, 0.5, False, "tyre")],
         boxes=[(-1.55, 0.62, 1.75, 1.22, 4), (-1.3, 1.22, -0.05, 2.35, 0.4),
                (1.86, 0.72, 2.35, 1.27, 0.3), (-2.3, 0.86, -1.56, 2.3, 0.3)]),  # loader bucket, folded backhoe
    dict(name="dozer", mass=6000, colour=ORANGE, smoke=(0.62, 2.0),
         wheels=[(-1.4, 0.3, True, "roller"), (-0.7, 0.3, True, "roller"), (0.0, 0.3, True, "roller"),
                 (0.7, 0.3, True, "roller"), (1.4, 0.3, True, "roller")],
         boxes=[(-1.6, 0.45, 1.6, 0.72, 4), (-1.65, 0.76, 1.3, 1.52, 3), (-1.35, 1.52, -0.15, 2.6, 0.4),
                (2.0, 0.7, 2.45, 1.67, 0.5), (-2.25, 0.5, -1.65, 1.0, 0.5)]),  # blade (its edge free), ripper
]
# A wheel's picture across its collider's diameter: the shared tyre picture has a margin around
# the tyre (tools/rig_layout.py); track rollers are drawn smaller so the track shows around them.
PICTURE_SCALE = {"tyre": rig_layout.wheel_canvas(), "roller": 0.82, "drum": 1.0}
WHEEL_MASS = {"tyre": 0.035, "roller": 0.02, "drum": 0.06}  # share of the machine's mass per wheel


def rnd(v):
    return round(v, 4)


def speed_ratio(m):
    """Wheel motor degrees per second per unit of input for DRIVE_SPEED at the driven radius."""
    r = next(r for _, r, driven, _ in m["wheels"] if driven)
    return rnd(math.degrees(DRIVE_SPEED / r))


def wheel_masses(m):
    return [round(m["mass"] * WHEEL_MASS[kind]) for _, _, _, kind in m["wheels"]]


def driven(m):
    return [i for i, (_, _, d, _) in enumerate(m["wheels"]) if d]


# ---------------------------------------------------------------- pictures

def tyre_sprite(kind):
    return {"tyre": "veh_wheel_0", "roller": "cargo_roller", "drum": "cargo_drum"}[kind]


def roller_picture():
    """A track roller of radius 0.5 (drawn to size): a steel wheel with a dark rim and bolts, so
    its turning shows."""
    p = art.Pic()
    p.circle(0, 0, 0.5, {"radial": [0, 0], "radius": 0.5, "stops": [[0.6, "#6E7780"], [1, "#3A4147"]]},
             outline=art.INK, ow=0.05)
    p.circle(0, 0, 0.3, "#8C969F", outline="#4A535B", ow=0.04)
    for i in range(4):
        a = math.radians(90 * i + 45)
        p.circle(math.cos(a) * 0.18, math.sin(a) * 0.18, 0.06, "#2F353B")
    p.circle(0, 0, 0.09, "#C9D0D6")
    return art.picture_json(p, box=(-0.5, -0.5, 0.5, 0.5))


def drum_picture():
    """The roller's steel drum of radius 0.5 seen end on: the drum face with its hub plate."""
    p = art.Pic()
    p.circle(0, 0, 0.5, {"radial": [-0.1, 0.12], "radius": 0.6, "stops": [[0, "#C7CED4"], [0.7, "#8A949D"], [1, "#4E575F"]]},
             outline=art.INK, ow=0.03)
    p.circle(0, 0, 0.34, YELLOW, outline=art.dark(YELLOW, 0.5), ow=0.03)
    for i in range(8):
        a = math.radians(45 * i)
        p.circle(math.cos(a) * 0.25, math.sin(a) * 0.25, 0.03, "#3B3F44")
    p.circle(0, 0, 0.12, DARK)
    return art.picture_json(p, box=(-0.5, -0.5, 0.5, 0.5))


def painted(p, x0, y0, x1, y1, colour, r=0.05):
    p.rect(x0, y0, x1, y1, art.body_paint(colour, y0, y1), r=r, outline=art.dark(colour, 0.55), ow=0.025)


def cab(p, x0, x1, y0, y1, colour, glass=True):
    """A safety cab: a roof and posts in the machine's colour, glass between."""
    if glass:
        p.rect(x0 + 0.05, y0, x1 - 0.05, y1 - 0.08, art.vgrad(y0, y1, art.GLASS_TOP, art.GLASS_BOTTOM),
               r=0.04, outline=art.INK, ow=0.02)
    for x in (x0, x1 - 0.07):
        p.rect(x, y0, x + 0.07, y1, art.dark(colour, 0.15), outline=art.dark(colour, 0.55), ow=0.015)
    p.rect(x0 - 0.06, y1 - 0.1, x1 + 0.06, y1, art.body_paint(colour, y1 - 0.1, y1), r=0.03,
           outline=art.dark(colour, 0.55), ow=0.02)
    p.rect(x0 + 0.3, y0 + 0.02, x0 + 0.42, y0 + 0.3, DARK, r=0.03)  # the seat's back


def stack(p, x, y0, y1):
    p.rect(x - 0.04, y0, x + 0.04, y1, art.hgrad(x - 0.04, x + 0.04, "#7D868E", "#2E3439"), r=0.02)
    p.rect(x - 0.05, y1 - 0.04, x + 0.05, y1, "#22272C")


def fender(p, x, r, colour):
    pts = art.arc(x, r, r + 0.12, 0, 180, 20) + list(reversed(art.arc(x, r, r + 0.04, 0, 180, 20)))
    p.poly(pts, art.body_paint(colour, r, 2 * r + 0.12), outline=art.dark(colour, 0.55), ow=0.02)


def track(p, x0, x1, h):
    """A crawler track around the rollers: the dark band with its grousers, the sprocket at the
    rear and the idler at the front drawn in by the rollers themselves."""
    p.rect(x0, 0, x1, h, "#2A2E33", r=h / 2, outline="#15181B", ow=0.03)
    p.rect(x0 + 0.1, 0.08, x1 - 0.1, h - 0.08, "#3E444A", r=h / 2 - 0.08)
    n = int((x1 - x0) / 0.16)
    for i in range(n + 1):
        x = x0 + h / 2 + (x1 - x0 - h) * i / n
        p.rect(x - 0.03, -0.01, x + 0.03, 0.05, "#15181B")
        p.rect(x - 0.03, h - 0.05, x + 0.03, h + 0.01, "#15181B")


def bucket(p, x, y, w, h, colour, facing=1):
    """A digging bucket whose open side faces `facing` (+1: forward), its teeth at the bottom."""
    back, mouth = x - facing * w / 2, x + facing * w / 2
    pts = [(back, y + h), (back, y + 0.15 * h), (back + facing * 0.2 * w, y), (mouth, y), (mouth, y + 0.25 * h)]
    p.poly(pts, art.body_paint(colour, y, y + h), outline=art.dark(colour, 0.6), ow=0.025)
    for i in range(3):
        tx = back + facing * w * (0.45 + 0.2 * i)
        p.poly([(tx, y), (tx + facing * 0.06, y - 0.06), (tx + facing * 0.1, y)], "#7A828A")


def arm(p, pts, width, colour):
    p.line(pts, width + 0.04, art.dark(colour, 0.6))
    p.line(pts, width, colour)


def ram(p, a, b):
    p.line([a, b], 0.06, "#30363B")
    mid = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
    p.line([mid, b], 0.035, art.CHROME)


def draw_tractor(p, m):
    c = m["colour"]
    painted(p, -0.25, 0.5, 1.18, 1.02, c, r=0.12)  # bonnet
    p.rect(1.05, 0.58, 1.16, 0.94, "#3A3F44", r=0.03)  # grille
    p.rect(-0.8, 0.48, 0.2, 0.78, DARK, r=0.04)  # frame and step
    stack(p, 0.62, 1.0, 1.5)
    cab(p, -1.1, -0.27, 0.98, 1.74, c)
    p.rect(-1.18, 0.92, -0.18, 1.0, art.dark(c, 0.2), r=0.02)  # cab floor
    fender(p, -0.62, 0.5, c)
    fender(p, 0.82, 0.32, c)
    p.rect(1.12, 0.9, 1.2, 0.98, art.HEADLIGHT, r=0.02)


def draw_excavator(p, m):
    c = m["colour"]
    track(p, -1.2, 1.2, 0.46)
    p.rect(-0.3, 0.48, 0.3, 0.58, DARK)  # slewing ring
    painted(p, -1.02, 0.56, 0.64, 1.04, c, r=0.08)  # house
    p.rect(-1.0, 0.56, -0.86, 1.0, art.dark(c, 0.35), r=0.04)  # counterweight's edge
    stack(p, -0.78, 1.0, 1.3)
    cab(p, -0.55, 0.38, 1.02, 1.82, c)
    boom = [(0.5, 0.95), (1.05, 1.65), (1.45, 1.5)]
    arm(p, boom, 0.14, c)
    arm(p, [(1.45, 1.5), (1.55, 0.72)], 0.1, c)
    ram(p, (0.42, 0.8), (0.9, 1.45))
    bucket(p, 1.52, 0.35, 0.36, 0.4, c, facing=-1)
    painted(p, 1.02, 0.12, 1.18, 0.44, c, r=0.02)  # the small dozer blade


def draw_roller(p, m):
    c = m["colour"]
    painted(p, -1.68, 0.58, 0.45, 1.18, c, r=0.1)  # engine and frame
    for i in range(5):  # louvres
        x = -1.55 + 0.16 * i
        p.rect(x, 0.75, x + 0.08, 1.02, art.dark(c, 0.4), r=0.02)
    stack(p, -1.1, 1.15, 1.62)
    painted(p, 0.42, 1.2, 1.74, 1.44, c, r=0.06)  # the drum's yoke (its side plate: roller_front)
    cab(p, -1.3, -0.25, 1.15, 2.0, c, glass=False)
    p.rect(-1.24, 1.15, -0.32, 1.22, DARK)
    p.rect(-0.72, 1.2, -0.62, 1.55, DARK)  # the steering column
    p.circle(-0.62, 1.56, 0.08, None, outline=DARK, ow=0.03)
    fender(p, -1.05, 0.58, c)


def draw_loader(p, m):
    c = m["colour"]
    painted(p, -1.82, 0.62, 0.25, 1.34, c, r=0.1)  # rear frame and engine
    painted(p, 0.22, 0.62, 1.45, 1.12, c, r=0.06)  # front frame
    p.circle(0.23, 0.9, 0.09, DARK)  # the articulation
    for i in range(4):
        x = -1.7 + 0.16 * i
        p.rect(x, 0.85, x + 0.08, 1.2, art.dark(c, 0.4), r=0.02)
    stack(p, -1.35, 1.3, 1.75)
    cab(p, -0.72, 0.3, 1.32, 2.22, c)
    arm(p, [(0.6, 1.3), (1.55, 1.0), (1.9, 0.72)], 0.16, c)  # lift arm to the bucket
    ram(p, (0.55, 0.8), (1.35, 0.95))
    bucket(p, 2.02, 0.42, 0.55, 0.62, c)
    fender(p, -0.98, 0.62, c)
    fender(p, 0.88, 0.62, c)


def draw_backhoe(p, m):
    c = m["colour"]
    painted(p, -1.58, 0.62, 1.8, 1.24, c, r=0.1)
    painted(p, 0.05, 1.2, 1.8, 1.7, c, r=0.14)  # bonnet
    p.rect(1.7, 1.28, 1.8, 1.62, "#3A3F44", r=0.03)
    stack(p, 0.55, 1.6, 2.1)
    cab(p, -1.3, -0.05, 1.22, 2.36, c)
    # The loader arm and bucket in front, carried high.
    arm(p, [(0.0, 1.65), (1.7, 1.45), (2.1, 1.0)], 0.14, c)
    bucket(p, 2.1, 0.72, 0.5, 0.55, c)
    # The backhoe folded over the rear, its stabiliser legs up.
    arm(p, [(-1.55, 1.0), (-1.85, 2.25), (-2.15, 2.05)], 0.15, c)
    arm(p, [(-2.15, 2.05), (-2.2, 1.15)], 0.11, c)
    ram(p, (-1.45, 1.2), (-1.75, 2.05))
    bucket(p, -2.18, 0.85, 0.3, 0.35, c)
    p.rect(-1.72, 0.55, -1.56, 1.0, DARK, r=0.03)  # stabiliser
    p.rect(-1.78, 0.52, -1.5, 0.58, DARK, r=0.02)
    fender(p, -0.9, 0.72, c)
    fender(p, 1.2, 0.5, c)


def draw_dozer(p, m):
    c = m["colour"]
    track(p, -1.75, 1.75, 0.64)
    painted(p, -1.66, 0.74, 1.34, 1.54, c, r=0.1)  # body and engine
    for i in range(6):
        x = 0.25 + 0.16 * i
        p.rect(x, 0.95, x + 0.08, 1.38, art.dark(c, 0.4), r=0.02)
    stack(p, 0.62, 1.5, 2.0)
    cab(p, -1.35, -0.15, 1.52, 2.62, c)
    arm(p, [(0.2, 0.55), (2.05, 0.6)], 0.12, c)  # push arm, the blade raised for the ride
    ram(p, (1.1, 1.4), (1.95, 1.35))
    blade = [(2.0, 0.4), (2.35, 0.36), (2.42, 0.58), (2.3, 1.15), (2.36, 1.65), (2.08, 1.67), (2.02, 1.05)]
    p.poly(blade, art.body_paint(c, 0.36, 1.67), outline=art.dark(c, 0.6), ow=0.03)
    p.rect(2.3, 0.32, 2.46, 0.42, "#7A828A")  # cutting edge
    # The ripper at the rear, lifted.
    p.poly([(-1.65, 1.0), (-2.05, 0.98), (-2.22, 0.55), (-2.14, 0.5), (-1.95, 0.85), (-1.65, 0.88)], DARK)
    ram(p, (-1.66, 1.3), (-2.0, 0.98))


def roller_front(p, m):
    """The yoke's side plate down to the drum's hub, drawn in front of the turning drum."""
    c = m["colour"]
    x, r = m["wheels"][1][0], m["wheels"][1][1]
    p.poly([(x - 0.2, 1.24), (x + 0.2, 1.24), (x + 0.1, r), (x - 0.1, r)], art.body_paint(c, r, 1.24),
           outline=art.dark(c, 0.55), ow=0.02)
    p.circle(x, r, 0.13, art.dark(c, 0.15), outline=art.dark(c, 0.6), ow=0.02)
    p.circle(x, r, 0.05, DARK)


# Parts drawn in front of the wheels, as a picture of their own.
FRONT = {"roller": roller_front}

DRAW = {"tractor": draw_tractor, "excavator": draw_excavator, "roller": draw_roller, "loader": draw_loader,
        "backhoe": draw_backhoe, "dozer": draw_dozer}


def body_picture(m):
    """The machine without its wheels (those turn as their own sprites), origin at the ground
    line in the middle."""
    p = art.Pic()
    DRAW[m["name"]](p, m)
    return art.picture_json(p, origin=(0.0, 0.0))


def pictures():
    out = {"cargo_machine_%d" % i: body_picture(m) for i, m in enumerate(MACHINES)}
    for i, m in enumerate(MACHINES):
        if m["name"] in FRONT:
            p = art.Pic()
            FRONT[m["name"]](p, m)
            out["cargo_machine_%d_front" % i] = art.picture_json(p, origin=(0.0, 0.0))
    out["cargo_roller"] = roller_picture()
    out["cargo_drum"] = drum_picture()
    return out


# ---------------------------------------------------------------- templates

def wheel_child(i, x, r, mass, kind, torque):
    size = rnd(2 * r * PICTURE_SCALE[kind])
    return {"name": "Wheel_%d" % i, "position": [rnd(x), rnd(r)], "components": [
        {"type": "Rigidbody2D", "Mass": mass},
        {"type": "CircleCollider2D", "Radius": r, "Material": TYRE_MATERIAL},
        {"type": "HingeJoint2D", "ConnectedBody": "..:Rigidbody2D", "UseMotor": False,
         "Motor": {"MotorSpeed": 0, "MaxMotorTorque": torque}},
        {"type": "SpriteRenderer", "sprite": tyre_sprite(kind), "drawMode": 1, "size": [size, size],
         "sortingOrder": WHEEL_ORDER}]}


def box_child(n, box):
    x0, y0, x1, y1, density = box
    return {"name": "Collider_%d" % n, "position": [rnd((x0 + x1) / 2), rnd((y0 + y1) / 2)],
            "components": [{"type": "BoxCollider2D", "Size": [rnd(x1 - x0), rnd(y1 - y0)], "Density": density}]}


def smoke_child(at):
    return {"name": "Smoke", "position": [rnd(at[0]), rnd(at[1])], "components": [{
        "type": "ParticleSystem", "playOnAwake": False, "emissionRate": 16, "lifetimeMin": 1.0, "lifetimeMax": 1.6,
        "startSpeedMin": 0.7, "startSpeedMax": 1.1, "direction": 95, "spread": 18, "emitRadius": 0.04,
        "gravity": [-0.25, 0.3], "startSize": 0.14, "endSize": 0.7, "startColor": "#4A4E52B8",
        "endColor": "#9AA0A500", "maxParticles": 40, "sprite": "circle", "sortingOrder": BODY_ORDER - 1}]}


def template(index):
    m = MACHINES[index]
    masses = wheel_masses(m)
    body_mass = m["mass"] - sum(masses)
    drive = driven(m)
    weight = m["mass"] * GRAVITY
    children = []
    for i, ((x, r, is_driven, kind), mass) in enumerate(zip(m["wheels"], masses)):
        torque = round(TORQUE_SHARE * weight * r / len(drive)) if is_driven else FREE_TORQUE
        children.append(wheel_child(i, x, r, mass, kind, torque))
    children += [box_child(n, b) for n, b in enumerate(m["boxes"])]
    children.append(smoke_child(m["smoke"]))
    if m["name"] in FRONT:
        children.append({"name": "Front", "components": [
            {"type": "SpriteRenderer", "sprite": "cargo_machine_%d_front" % index, "sortingOrder": WHEEL_ORDER + 1}]})
    wheels = ["Wheel_%d" % i for i in range(len(m["wheels"]))]
    return {"name": "4_cargo_%d" % index, "layer": 0, "components": [
        {"type": "Rigidbody2D", "Mass": body_mass},
        {"type": "SpriteRenderer", "sprite": "cargo_machine_%d" % index, "sortingOrder": BODY_ORDER},
        {"type": "AudioSource", "clip": "MachineEngine", "loop": True, "playOnAwake": False, "volume": 0.55},
        {"type": "CargoSpecific", "SpeedRatio": speed_ratio(m), "SpawnPosition": [SPAWN[0], SPAWN[1], 0],
         "SmokeParticles": "Smoke:ParticleSystem", "MotorSound": ".:AudioSource",
         "WheelList": ["Wheel_%d:HingeJoint2D" % i for i in range(len(m["wheels"]))],
         "WheelRb": ["Wheel_%d:Rigidbody2D" % i for i in range(len(m["wheels"]))],
         "RepositionList": wheels}],
        "children": children}


def templates():
    return [template(i) for i in range(len(MACHINES))]
