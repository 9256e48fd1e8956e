"""The working equipment of the road rigs, for tools/rig_layout.py: the loader arm of truck 3, the
hook lifts of trucks 4 and 11, the tipping bodies of trucks 5 and 6 (6 with a cover on a `lid`
hinge) and of trailer 3, the lowboy's ramp (trailer 4, on a `lid` hinge: up on the road, down in
the yards), their hydraulic cylinders and their pictures.

Coordinates are look coordinates (metres, ground at y = 0, x = 0 at the rear end). Each piece of
equipment is one object (the equipment's component) under the rig's root holding its moving
bodies, each on a hinge or slider to the body it rides on; the look's fixed picture of that piece
(`REPLACES`) and the chassis collider boxes it carries (`MOVED_BOXES`) leave the chassis.

Joint angles are the connected body's rotation minus the part's (degrees), so a part turning
anticlockwise (seen with the front to the right) has a falling angle. Units: kg, N·m, N.
"""
import garage_art as art

# Look parts the moving equipment replaces, per rig.
REPLACES = {("Truck", 3): ("Arm",), ("Truck", 4): ("Hook",), ("Truck", 11): ("Hook",), ("Truck", 5): ("Tipper",),
            ("Truck", 6): ("Tipper", "lid"), ("Trailer", 3): ("Tipper",), ("Trailer", 4): ("Ramp",)}
# Indices into the rig's collider boxes that now ride on the equipment (a tipper's floor and walls).
# (The lowboy's block where the look folds its ramps would stand in the way of a machine.)
MOVED_BOXES = {("Truck", 5): (3, 4, 5), ("Truck", 6): (2, 3, 4), ("Trailer", 3): (1, 3, 4), ("Trailer", 4): (3,)}

HYDRAULIC = {"type": "AudioSource", "clip": "Hydraulic", "volume": 0.6, "loop": True, "playOnAwake": False}
COUPLED = {"type": "AudioSource", "clip": "Coupled", "volume": 0.8, "loop": False, "playOnAwake": False}


def sound(name, source):
    """A sound of the equipment on an object of its own (a component names it by path)."""
    return {"name": name, "components": [source]}
LEG = 0.35  # units: an outrigger leg's length under its slider
# N: a leg's push on the ground. It props the parked truck without lifting it off its braked
# wheels (that would let it slide parked on a slope).
LEG_FORCE = 3000
OUTRIGGER_SPEED = -0.2  # units/s: drawn in until the first brake change (the parking brake pushes them out)


def rnd(v):
    return round(v, 3)


def at(pt, origin):
    return [rnd(pt[0] - origin[0]), rnd(pt[1] - origin[1])]


def body(mass):
    return {"type": "Rigidbody2D", "Mass": mass}


def box(x0, y0, x1, y1, density=1):
    return {"type": "BoxCollider2D", "Offset": [rnd((x0 + x1) / 2), rnd((y0 + y1) / 2)],
            "Size": [rnd(x1 - x0), rnd(y1 - y0)], "Density": density}


# Physics layer of the arms' frames: they meet nothing (settings: physics layerCollisions), their
# shapes only give the bodies their centre of mass and inertia (a body without shapes has both
# at its hinge and next to no inertia, and its motor stalls once it has pressed on a limit).
FRAME_LAYER = 9


def frame_box(x0, y0, x1, y1):
    return box(x0, y0, x1, y1)


def sprite(name, order, **extra):
    return dict({"type": "SpriteRenderer", "sprite": name, "sortingOrder": order}, **extra)


def hinge(connected, torque, limits=None, speed=0, collide=False):
    h = {"type": "HingeJoint2D", "ConnectedBody": connected, "UseMotor": True,
         "Motor": {"MotorSpeed": speed, "MaxMotorTorque": torque}}
    if collide:  # the part rests on the body it is hinged to
        h["EnableCollision"] = True
    if limits:
        h["UseLimits"] = True
        h["Limits"] = {"Min": limits[0], "Max": limits[1]}
    return h


def weld(connected):
    """Powered parts leave the garage welded where they are, as the equipment's stop leaves them;
    the first movement removes the weld."""
    return {"type": "FixedJoint2D", "ConnectedBody": connected}


def slider(connected, force, travel):
    """A leg sliding straight down by up to `travel` units (a positive speed puts it out)."""
    return {"type": "SliderJoint2D", "ConnectedBody": connected, "Angle": 90, "UseMotor": True,
            "Motor": {"MotorSpeed": OUTRIGGER_SPEED, "MaxMotorTorque": force},
            "UseLimits": True, "Limits": {"Min": 0, "Max": travel}}


def obj(name, position, components, children=None, rotation=None, layer=None):
    o = {"name": name, "position": [rnd(position[0]), rnd(position[1])], "components": components}
    if layer is not None:
        o["layer"] = layer
    if rotation is not None:
        o["rotation"] = rotation
    if children:
        o["children"] = children
    return o


def cylinder(name, position, target, order, difference=0.2):
    """A hydraulic ram drawn from its own position to the target object (a path from the ram)."""
    return obj(name, position, [sprite("rig_ram", order, drawMode=1, size=[1.0, 0.16]),
                                {"type": "Cilinder", "Difference": difference, "TargetTransform": target}])


# ---------------------------------------------------------------- tipping bodies

# hinge (look), length, height, front extra, body mass, gate mass, picture, colour, the ram's foot
# (look), the floor's top over the hinge (level with the bed) and the ram's eye on the front wall.
# The floor keeps clear of the wheels below: a wheel collides with every body but its own chassis.
TIPPERS = {
    ("Truck", 5): dict(hinge=(0.1, 1.03), floor=0.05, eye=(3.5, 0.55), length=3.55, height=1.05, front=0.15, mass=300, gate=40,
                       picture="veh_5_tipper", color=art.dark(art.PALETTE[5][0], 0.05), ram=(3.62, 0.9)),
    ("Truck", 6): dict(hinge=(0.1, 1.17), floor=0.08, eye=(5.9, 1.1), length=5.9, height=1.45, front=0.15, mass=600, gate=70,
                       picture="veh_6_tipper", color=art.PALETTE[6][0], ram=(6.05, 1.04)),
    ("Trailer", 3): dict(hinge=(0.15, 1.16), floor=0.14, eye=(4.8, 0.45), length=4.75, height=1.3, front=0.05, mass=450, gate=55,
                         picture="trl_3_tipper", color=art.PALETTE[3][0], ram=(5.0, 1.0)),
}
TIP_LIMIT = 50    # degrees the body tips up
GATE_LIMIT = 100  # degrees the tail gate swings open
COVER_LIMIT = 80  # degrees the cover stands up from the body
COVER_SPEED = -25  # LidSpeed: closing on the road, opening at 26 degrees/s in the yards
COVER_LENGTH = 1.8  # units: a hatch over the front of the load; standing open it stays below 2.5 units


def gate_sprite(key):
    return "veh_6_lid" if key == ("Truck", 6) else "rig_%s_gate" % key_name(key)


def key_name(key):
    return ("t%d" if key[0] == "Trailer" else "%d") % key[1]


def tipper(key, origin, payload):
    t = TIPPERS[key]
    L, H, gate_h = t["length"], t["height"], t["height"] - 0.1
    torque = int(round((t["mass"] + payload) * 9.81 * L * 0.6 * 2, -3))  # twice the loaded body at 60 % of its length
    gate = obj("Gate", (-0.1, H - 0.05),
               [body(t["gate"]), box(-0.12, -gate_h, 0.02, 0), sprite(gate_sprite(key), 2),
                hinge("..:Rigidbody2D", 4000, (0, GATE_LIMIT)), weld("..:Rigidbody2D")])
    parts = [gate, obj("RamEye", t["eye"], [])]
    if key == ("Truck", 6):
        parts.append(obj("Cover", (L + 0.05, H + t["front"]),
                         [body(60), box(-COVER_LENGTH, -0.05, 0, 0.05), sprite("rig_6_cover", 2), hinge("..:Rigidbody2D", 6000, (0, COVER_LIMIT)),
                          {"type": "lid", "LidSpeed": COVER_SPEED}]))
    tip = obj("Tipper", at(t["hinge"], origin),
              [body(t["mass"]), box(0.0, t["floor"] - 0.08, L, t["floor"]), box(L - 0.15, t["floor"], L, H + t["front"]),
               sprite(t["picture"], 2), hinge("../..:Rigidbody2D", torque, (-TIP_LIMIT, 0)), weld("../..:Rigidbody2D")], parts)
    ram = cylinder("Ram", at(t["ram"], origin), "../Tipper/RamEye", 1)
    comp = "TrailerDumper" if key[0] == "Trailer" else "VehicleDumper"
    dumper = obj("Dumper", (0, 0), [{"type": comp, "MotorSound": "Motor:AudioSource", "HingeA": "Tipper:HingeJoint2D",
                                     "HingeB": "Tipper/Gate:HingeJoint2D"}], [tip, ram, sound("Motor", HYDRAULIC)])
    mass = t["mass"] + t["gate"] + (60 if key == ("Truck", 6) else 0)
    return dumper, mass


# ---------------------------------------------------------------- hook lifts

HOOKLIFTS = {  # bed (x0, x1, top), hinge (look), arm length, hook height over the hinge, legs (look x), mass
    4: dict(bed=(0.35, 5.5, 1.3), hinge=(0.15, 1.1), length=5.6, hook=1.95, legs=(0.3, 5.0), frame=0.6, mass=500, color="#C9691E"),
    11: dict(bed=(0.35, 7.0, 1.5), hinge=(0.15, 1.3), length=7.2, hook=2.1, legs=(0.35, 5.2), frame=0.74, mass=800, color="#D9A21C"),
}
LIFT_LIMIT = 165  # degrees the arm swings back over the rear


# The roller rails along a hook-lift bed: a skip pulled aboard standing on its rear end slides
# back on them as the hook comes down, until it lies flat (on a gripping deck it would jam).
ROLLER_FRICTION = 0.15  # on the skip's 0.4: 0.24 mixed; less lets a load slide hard into the headboard on braking
ROLLERS = "Rig_Rollers"


def rails(h, origin):
    x0, x1, top = h["bed"]
    return obj("Rails", at(((x0 + x1) / 2, top + 0.01), origin),
               [dict(box(-(x1 - x0) / 2, -0.01, (x1 - x0) / 2, 0.01), Material=ROLLERS)])


def hook_lift(vid, origin, payload):
    h = HOOKLIFTS[vid]
    L = h["length"]
    torque = int(round((h["mass"] + payload) * 9.81 * L * 1.5, -3))
    hook = obj("Hook", (L - 1.2, h["hook"]),
               [body(40), frame_box(-0.12, -0.3, 0.12, 0.05), sprite("rig_hook", 3), hinge("..:Rigidbody2D", 1500)], layer=FRAME_LAYER)
    arm = obj("Arm", at(h["hinge"], origin),
              [body(h["mass"]), frame_box(0.0, 0.0, L, 0.2), frame_box(L - 0.45, 0.2, L - 0.1, h["hook"]),
               sprite("rig_%d_hookarm" % vid, 2),
               hinge("../..:Rigidbody2D", torque, (-LIFT_LIMIT, 0)), weld("../..:Rigidbody2D")], [hook, obj("RamEye", (L * 0.45, 0.1), [])],
              layer=FRAME_LAYER)
    legs = [obj("Leg%s" % n, at((x, h["frame"]), origin),
                [body(30), box(-0.09, -LEG, 0.09, 0.0), sprite("rig_leg", 1), slider("../..:Rigidbody2D", LEG_FORCE, 0.45)])
            for n, x in zip("AB", h["legs"])]
    ram = cylinder("Ram", at((h["hinge"][0] + L * 0.7, h["hinge"][1] - 0.05), origin), "../Arm/RamEye", 1)
    comp = {"type": "VehicleMultilift", "LoaderHinge": "Arm:HingeJoint2D",
            "SliderA": "LegA:SliderJoint2D", "SliderB": "LegB:SliderJoint2D",
            "CouplerGO": "Arm/Hook", "SoundA": "Motor:AudioSource", "SoundB": "Coupling:AudioSource"}
    lift = obj("HookLift", (0, 0), [comp], [arm, ram, rails(h, origin)] + legs +
               [sound("Motor", HYDRAULIC), sound("Coupling", COUPLED)])
    return lift, h["mass"] + 40 + 60


# ---------------------------------------------------------------- loader arm

ARM = dict(column=(5.9, 1.45), top=3.3, boom=4.4, jib=4.4, legs=(5.6, 6.2), frame=0.62,
           boom_mass=180, jib_mass=110, grab_mass=50)
BOOM_LIMITS = (-25, 75)  # degrees: down behind the truck .. raised
JIB_LIMITS = (0, 200)     # degrees: folded forward under the boom .. past straight out
GRAB_DAMPING = 20  # N·m held against the grab's swing: below its own weight's pull, so it hangs


def loader_arm(origin):
    a = ARM
    cx, cy = a["column"]
    top = (cx, cy + a["top"] - 1.45)
    jaw = obj("Jaw", (0, -0.55), [])
    grab = obj("Grab", (a["jib"], 0), [body(a["grab_mass"]), frame_box(-0.3, -0.8, 0.3, -0.2), sprite("rig_grab", 4),
                                       hinge("..:Rigidbody2D", GRAB_DAMPING)], [jaw], layer=FRAME_LAYER)
    jib = obj("Jib", (-a["boom"], 0), [body(a["jib_mass"]), frame_box(0.0, -0.1, a["jib"], 0.1), sprite("rig_jib", 3), hinge("..:Rigidbody2D", 60000, JIB_LIMITS), weld("..:Rigidbody2D")],
              [grab, obj("RamEye", (0.6, 0.05), [])], layer=FRAME_LAYER)
    boom = obj("Boom", at(top, origin), [body(a["boom_mass"]), frame_box(-a["boom"], -0.13, 0.0, 0.13), sprite("rig_boom", 3),
                                         hinge("../..:Rigidbody2D", 120000, BOOM_LIMITS), weld("../..:Rigidbody2D")],
               [jib, obj("RamEye", (-1.5, -0.05), []),
                # the jib's ram rides on the boom, drawn from its foot there to the jib's eye
                obj("JibRam", (-a["boom"] + 1.2, 0.14), [sprite("rig_ram", 3, drawMode=1, size=[1.0, 0.12]),
                                                         {"type": "Cilinder", "Difference": 0.15, "TargetTransform": "../Jib/RamEye"}])],
               layer=FRAME_LAYER)
    column = obj("Column", at((cx, cy), origin), [sprite("rig_column", 2)])
    legs = [obj("Leg%s" % n, at((x, a["frame"]), origin),
                [body(30), box(-0.09, -LEG, 0.09, 0.0), sprite("rig_leg", 1), slider("../..:Rigidbody2D", LEG_FORCE, 0.45)])
            for n, x in zip("AB", a["legs"])]
    ram = cylinder("BoomRam", at((cx, cy + 0.7), origin), "../Boom/RamEye", 2)
    comp = {"type": "VehicleManipulator", "HingeA": "Boom:HingeJoint2D", "HingeB": "Boom/Jib:HingeJoint2D",
            "SliderA": "LegA:SliderJoint2D", "SliderB": "LegB:SliderJoint2D",
            "CouplerGO": "Boom/Jib/Grab/Jaw", "SoundA": "MotorA:AudioSource",
            "SoundB": "MotorB:AudioSource", "SoundC": "Coupling:AudioSource"}
    arm = obj("LoaderArm", (0, 0), [comp], [column, boom, ram] + legs +
              [sound("MotorA", HYDRAULIC), sound("MotorB", HYDRAULIC), sound("Coupling", COUPLED)])
    return arm, a["boom_mass"] + a["jib_mass"] + a["grab_mass"] + 60


# ---------------------------------------------------------------- lowboy ramp

RAMP = dict(hinge=(0.05, 1.08), length=2.7, mass=160)
# The ramp's cleated plate: wheels must grip it at its 24 degrees (tan 24° = 0.45; a plain 0.4
# tyre on it mixes to 0.69).
RAMP_FRICTION = 1.2
RAMP_MATERIAL = "Rig_Ramp"
RAMP_SPEED = 31      # LidSpeed: folding up on the road, lowering at 30 degrees/s in the yards
RAMP_LIMITS = (-125, 0)  # degrees: down on the ground (it rests there first) .. folded up


def ramp(origin):
    r = RAMP
    L = r["length"]
    return obj("Ramp", at(r["hinge"], origin),
               [body(r["mass"]), dict(box(-0.06, 0.0, 0.06, L, 1), Material=RAMP_MATERIAL), sprite("rig_ramp", 2),
                hinge("..:Rigidbody2D", 8000, RAMP_LIMITS), {"type": "lid", "LidSpeed": RAMP_SPEED}]), r["mass"]


def equipment(kind, rid, origin, payload):
    """(children, mass taken off the chassis) for one rig."""
    key = (kind, rid)
    if key in TIPPERS:
        part, mass = tipper(key, origin, payload)
    elif kind == "Truck" and rid in HOOKLIFTS:
        part, mass = hook_lift(rid, origin, payload)
    elif key == ("Truck", 3):
        part, mass = loader_arm(origin)
    elif key == ("Trailer", 4):
        part, mass = ramp(origin)
    else:
        return [], 0
    return [part], mass


# ---------------------------------------------------------------- pictures

def ram_picture():
    """A ram, 1 unit long at its drawn size: barrel and rod, eyes at both ends; sliced, so the
    eyes keep their size as it stretches."""
    p = art.Pic()
    p.rect(0.0, -0.08, 0.55, 0.08, art.hgrad(0, 0.55, "#3A4249", "#59636C"), r=0.04, outline=art.INK, ow=0.015)
    p.rect(0.5, -0.045, 1.0, 0.045, art.vgrad(-0.045, 0.045, art.CHROME, "#7D8790"), r=0.02, outline="#4A545C", ow=0.012)
    p.circle(0.06, 0.0, 0.05, "#2A3036")
    p.circle(0.94, 0.0, 0.04, "#2A3036")
    doc = art.picture_json(p, (0.0, 0.0), box=(0.0, -0.09, 1.0, 0.09))
    doc["border"] = [14, 0, 10, 0]
    return doc


def hook_arm_picture(vid):
    h = HOOKLIFTS[vid]
    return art.hook_lift(h["length"], h["hook"] + 0.05, h["color"])


def hook_picture():
    p = art.Pic()
    p.line(art.arc(0.0, -0.02, 0.15, 100, 300, 14), 0.07, "#2A3036")
    p.circle(0.0, 0.0, 0.05, "#4A545C")
    return p


def leg_picture():
    p = art.Pic()
    p.rect(-0.09, -LEG + 0.07, 0.09, 0.0, art.hgrad(-0.09, 0.09, art.light(art.SAFETY, 0.2), art.dark(art.SAFETY, 0.3)),
           r=0.02, outline="#6A4A08", ow=0.018)
    p.rect(-0.17, -LEG, 0.17, -LEG + 0.07, "#2E353B", r=0.02)  # foot plate
    return p


def column_picture():
    c = art.SAFETY
    p = art.Pic()
    p.rect(-0.3, -0.35, 0.3, 0.0, art.vgrad(-0.35, 0, "#4A535C", "#22282D"), r=0.04, outline=art.INK)
    p.rect(-0.14, 0.0, 0.14, ARM["top"] - 1.45 + 0.1, art.hgrad(-0.14, 0.14, art.light(c, 0.35), art.dark(c, 0.25)),
           r=0.05, outline=art.dark(c, 0.5))
    top = ARM["top"] - 1.45
    p.rect(-0.06, top, 0.06, top + 0.45, "#2A3036", r=0.02)  # the operator's high seat
    p.rect(-0.26, top + 0.4, 0.14, top + 0.5, "#2A3036", r=0.03)
    p.rect(-0.3, top + 0.42, -0.2, top + 0.85, art.vgrad(top + 0.42, top + 0.85, "#3A4249", "#1E2328"), r=0.04)
    return p


def beam_picture(x0, x1, y0, y1, pin):
    c = art.SAFETY
    p = art.Pic()
    p.rect(x0, y0, x1, y1, art.body_paint(c, y0, y1), r=0.06, outline=art.dark(c, 0.5))
    p.circle(pin[0], pin[1], 0.06, "#2A3036")
    p.circle(0.0, 0.0, 0.07, "#2A3036")
    return p


def grab_picture():
    p = art.Pic()
    p.rect(-0.07, -0.25, 0.07, 0.0, "#2E353B", r=0.03)  # rotator
    for s in (-1, 1):
        p.poly([(0.0, -0.22), (s * 0.38, -0.45), (s * 0.3, -0.85), (s * 0.2, -0.8), (s * 0.24, -0.5), (0.0, -0.36)],
               "#3A4249", outline=art.INK, ow=0.015)
    p.circle(0.0, 0.0, 0.05, "#4A545C")
    return p


def cover_picture():
    """A tarpaulin hatch on its bow, hinged at the front top of the body, lying back over the load."""
    L = COVER_LENGTH
    p = art.Pic()
    p.rect(-L, -0.06, 0.0, 0.05, art.vgrad(-0.06, 0.05, "#56724A", "#33452C"), r=0.03, outline="#1F2A1B", ow=0.015)
    for x in art.frange(-L + 0.4, -0.3, 1.0):
        p.line([(x, -0.06), (x, 0.05)], 0.02, "#1F2A1B")
    p.circle(0.0, 0.0, 0.06, "#2A3036")
    return p


def ramp_picture():
    L = RAMP["length"]
    p = art.Pic()
    p.rect(-0.06, 0.0, 0.06, L, art.hgrad(-0.06, 0.06, art.STEEL_LIGHT, art.STEEL), r=0.03, outline=art.INK, ow=0.015)
    for y in art.frange(0.25, L - 0.1, 0.25):
        p.rect(-0.09, y - 0.015, 0.09, y + 0.015, "#3A4249")
    p.circle(0.0, 0.0, 0.05, "#2A3036")
    return p


def pictures():
    """{sprite name: picture document} of the equipment's own pictures."""
    out = {"rig_ram": ram_picture(), "rig_hook": art.picture_json(hook_picture()),
           "rig_leg": art.picture_json(leg_picture()), "rig_column": art.picture_json(column_picture()),
           "rig_boom": art.picture_json(beam_picture(-ARM["boom"] - 0.1, 0.15, -0.13, 0.13, (-ARM["boom"], 0))),
           "rig_jib": art.picture_json(beam_picture(-0.1, ARM["jib"] + 0.1, -0.1, 0.1, (ARM["jib"], 0))),
           "rig_grab": art.picture_json(grab_picture()), "rig_6_cover": art.picture_json(cover_picture()),
           "rig_ramp": art.picture_json(ramp_picture())}
    for vid in HOOKLIFTS:
        out["rig_%d_hookarm" % vid] = art.picture_json(hook_arm_picture(vid))
    for key, t in TIPPERS.items():
        if key != ("Truck", 6):
            out[gate_sprite(key)] = art.picture_json(art.tailgate(t["color"], t["height"] - 0.1))
    return out


