#!/usr/bin/env python3
"""Writes the tow truck: the template assets/templates/Hepler.json and its pictures (tow_*: body
with the recovery crane, cable, hook), and the help button's pictures for the road's panel
(tow_call, tow_send, tow_fee_bar).

Usage: tools/tow_layout.py [--assets DIR]

Drawn in the rigs' style from tools/garage_art.py's parts. Look coordinates as in
tools/rig_layout.py: metres, ground at y = 0, x = 0 at the rear end, the front towards +x; the
template's root is the chassis body at the middle of the length on the ground.

The tow truck drives in the lane behind the player's rig: every object is on layer 7, which meets
only itself and the road's ground (assets/settings.json), and it draws behind the rigs (orders
-12 to -8, over the ground's -19). Its crane reaches back over the towed truck: the tip hangs
1.45 above the ground and 3.4 behind the tow truck's rear, so it comes within the 2 units that
hook on over the middle of the rig while its own rear stays near the rig's front.
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import garage_art as art  # noqa: E402
import rig_layout as rigs  # noqa: E402

LENGTH = 8.2
RADIUS = 0.55
AXLES = (1.55, 2.95, 7.0)
COLOR, ACCENT = "#C8302A", art.SAFETY
FRAME_Y = 0.95
MASS = 12000       # kg, the chassis; heavy enough to pull the heaviest loaded rig up the steepest road
WHEEL_MASS = 160   # kg each
TORQUE_SCALE = 150  # N·m of hinge torque per command unit: 80 (towing) gives 12 000 N·m a wheel
LAYER = 7
TIP = (-3.4, 1.45)   # crane tip, look coordinates
HOOK_DROP = 0.55     # hook below the tip at rest
CABLE_WIDTH = 0.06
PIVOT = (2.25, 3.05)  # the boom's foot on the turret
# Collider boxes (x0, y0, x1, y1, density): frame, cab, bonnet, turret, rear deck.
BOXES = [(0.2, 0.75, 7.9, 1.2, 4), (5.0, 1.2, 6.3, 3.2, 0.5), (6.3, 1.2, 8.2, 2.0, 1),
         (1.4, 1.2, 3.1, 2.6, 2), (0.0, 1.2, 1.4, 1.5, 1)]
ORDER_BODY, ORDER_CABLE, ORDER_WHEEL = -12, -11, -8


def boom(p):
    """The recovery crane: slewing turret between the rear axles, a two-stage boom reaching back
    and down over the towed truck, its lift ram, and the sheave at the tip."""
    c, dc = ACCENT, art.dark(ACCENT, 0.5)
    p.rect(1.35, FRAME_Y + 0.25, 3.15, FRAME_Y + 0.55, art.vgrad(FRAME_Y + 0.25, FRAME_Y + 0.55, "#4A535C", "#22282D"),
           r=0.04, outline=art.INK)
    p.poly([(1.55, FRAME_Y + 0.55), (2.95, FRAME_Y + 0.55), (2.7, PIVOT[1] + 0.2), (1.85, PIVOT[1] + 0.2)],
           art.body_paint(c, FRAME_Y + 0.55, PIVOT[1] + 0.2), outline=dc)
    p.rect(1.9, FRAME_Y + 0.9, 2.6, FRAME_Y + 1.25, "#2E353B", r=0.03, opacity=0.55)  # slewing gear cover
    # outer boom (wide, from the turret) and the inner boom sliding out of it to the tip
    tx, ty = TIP
    mid = (PIVOT[0] + (tx - PIVOT[0]) * 0.55, PIVOT[1] + (ty - PIVOT[1]) * 0.55)
    p.poly([(PIVOT[0] + 0.3, PIVOT[1] + 0.25), (PIVOT[0] + 0.3, PIVOT[1] - 0.2), (mid[0], mid[1] - 0.15),
            (mid[0], mid[1] + 0.2)], art.body_paint(c, mid[1] - 0.2, PIVOT[1] + 0.25), outline=dc)
    p.poly([(mid[0] + 0.2, mid[1] + 0.12), (mid[0] + 0.2, mid[1] - 0.1), (tx + 0.1, ty - 0.08), (tx + 0.1, ty + 0.1)],
           art.vgrad(ty - 0.1, mid[1] + 0.12, art.STEEL_LIGHT, art.STEEL), outline=art.INK, ow=0.02)
    p.line([(PIVOT[0] + 0.15, PIVOT[1] + 0.18), (mid[0] + 0.1, mid[1] + 0.14)], 0.025, "#FFFFFF", opacity=0.4)
    for k in range(1, 4):  # warning chevrons on the outer boom
        t = k / 4.5
        x = PIVOT[0] + (mid[0] - PIVOT[0]) * t
        y = PIVOT[1] + (mid[1] - PIVOT[1]) * t
        p.poly([(x, y + 0.17), (x - 0.18, y + 0.02), (x - 0.1, y + 0.02), (x + 0.08, y + 0.17)], "#2E353B", opacity=0.8)
    # lift ram from the turret's foot to the outer boom
    p.line([(2.85, FRAME_Y + 0.7), (mid[0] + 1.2, mid[1] + 0.35)], 0.14, "#4A545C")
    p.line([(2.85, FRAME_Y + 0.7), (1.2, (FRAME_Y + 0.7 + mid[1] + 0.35) / 2 + 0.15)], 0.08, art.CHROME)
    p.circle(PIVOT[0], PIVOT[1], 0.09, "#2A3036", outline=art.INK, ow=0.015)
    # the sheave the cable runs over, and the winch drum on the turret
    p.circle(tx + 0.05, ty + 0.02, 0.13, art.vgrad(ty - 0.1, ty + 0.15, "#7A848D", "#2A3036"), outline=art.INK, ow=0.02)
    p.circle(tx + 0.05, ty + 0.02, 0.04, art.CHROME)
    p.rect(1.75, FRAME_Y + 0.6, 2.45, FRAME_Y + 0.85, art.vgrad(FRAME_Y + 0.6, FRAME_Y + 0.85, "#5B6670", "#2A3036"),
           r=0.1, outline=art.INK, ow=0.015)
    p.line([(2.45, FRAME_Y + 0.8), (mid[0] + 0.6, mid[1] + 0.05), (tx + 0.05, ty + 0.15)], 0.03, "#2A2F34")


def body_picture():
    p = art.Pic()
    for x in AXLES:
        art.wheel_well(p, x, RADIUS)
    art.frame(p, 0.15, LENGTH - 0.35, FRAME_Y - 0.15, 0.24)
    # tool lockers along the frame between the axles and the cab
    p.rect(3.45, FRAME_Y - 0.35, 4.95, FRAME_Y + 0.55, art.body_paint(COLOR, FRAME_Y - 0.35, FRAME_Y + 0.55), r=0.05,
           outline=art.dark(COLOR, 0.55))
    for x0 in (3.55, 4.25):
        p.rect(x0, FRAME_Y - 0.25, x0 + 0.6, FRAME_Y + 0.45, None, r=0.03, outline=art.dark(COLOR, 0.45), ow=0.02)
        p.rect(x0 + 0.22, FRAME_Y + 0.05, x0 + 0.38, FRAME_Y + 0.1, "#2A3036", r=0.02)
    p.rect(3.45, FRAME_Y + 0.55, 4.95, FRAME_Y + 0.63, ACCENT, r=0.02)
    art.fuel_tank(p, 5.1, 5.9, FRAME_Y - 0.45, 0.42)
    # rear deck with its under-lift folded up and the spade at the back
    p.rect(0.05, FRAME_Y + 0.1, 1.4, FRAME_Y + 0.5, art.vgrad(FRAME_Y + 0.1, FRAME_Y + 0.5, "#6C767F", "#2E353B"), r=0.03,
           outline=art.INK)
    p.poly([(0.0, FRAME_Y + 0.1), (0.25, FRAME_Y + 0.1), (0.15, FRAME_Y - 0.55), (-0.05, FRAME_Y - 0.55)],
           art.vgrad(FRAME_Y - 0.55, FRAME_Y + 0.1, art.light(ACCENT, 0.2), art.dark(ACCENT, 0.3)), outline="#6A4A08", ow=0.02)
    for y in (FRAME_Y - 0.4, FRAME_Y - 0.15):
        p.poly([(0.0, y), (0.2, y + 0.12), (0.2, y + 0.05), (0.0, y - 0.07)], "#2E353B", opacity=0.6)
    boom(p)
    art.cab_bonnet(p, 5.0, LENGTH, FRAME_Y + 0.25, FRAME_Y + 1.1, FRAME_Y + 2.3, COLOR, stripe=ACCENT, bull_bar=True)
    # light bar on the roof, the upright exhaust behind the cab
    p.rect(5.25, FRAME_Y + 2.3, 6.35, FRAME_Y + 2.36, "#2E353B", r=0.02)
    for x in (5.4, 5.8, 6.2):
        p.rect(x - 0.12, FRAME_Y + 2.35, x + 0.12, FRAME_Y + 2.47, art.vgrad(FRAME_Y + 2.35, FRAME_Y + 2.47, "#FFD27A", "#E07B10"),
               r=0.04, outline="#8A4B05", ow=0.012)
    art.exhaust(p, 4.95, FRAME_Y + 0.2, FRAME_Y + 2.6)
    for x in AXLES[:2]:
        art.mudguard(p, x, RADIUS, "#2E353B")
    art.mudguard(p, AXLES[2], RADIUS, COLOR)
    art.side_markers(p, art.frange(0.6, 3.3, 1.35), FRAME_Y - 0.03)
    art.rear_end(p, 0.3, FRAME_Y + 0.12, 0.3)
    return p


def cable_picture():
    """A steel rope, drawn stretched between the crane tip (its top) and the hook (sliced)."""
    p = art.Pic()
    w, h = CABLE_WIDTH, 0.4
    p.rect(0, 0, w, h, art.hgrad(0, w, "#9AA6B0", "#2A3036"))
    for y in art.frange(0.02, h - 0.02, 0.05):
        p.line([(0.005, y), (w - 0.005, y + 0.025)], 0.008, "#1E2328", opacity=0.5)
    doc = art.picture_json(p, origin=(w / 2, h), box=(0, 0, w, h))
    doc["border"] = [0, 2, 0, 2]
    return doc


def hook_picture():
    """The recovery hook with its swivel block above it; the pivot is the inside of the bowl, the
    point that holds (the towed truck's root once hooked on)."""
    p = art.Pic()
    p.rect(-0.09, -0.26, 0.09, 0.0, art.vgrad(-0.26, 0, art.light(ACCENT, 0.2), art.dark(ACCENT, 0.35)), r=0.03,
           outline="#6A4A08", ow=0.018)
    p.circle(0.0, -0.13, 0.03, "#2A3036")
    p.line(art.arc(0.0, -0.42, 0.12, 100, 330, 16), 0.06, "#3A4249")
    p.line([(0.0, -0.26), (0.0, -0.3)], 0.05, "#3A4249")
    p.poly([(0.1, -0.36), (0.16, -0.3), (0.08, -0.31)], "#3A4249")
    return art.picture_json(p, origin=(0.0, -0.51))


def icon(kind):
    """The help button's picture (128 units): a tow truck's crane and hook on a rounded badge,
    amber to call help, with a red cross over it to send it away."""
    p = art.Pic()
    badge = "#2E3A46" if kind == "call" else "#5A2A2A"
    p.rect(4, 4, 124, 124, art.vgrad(4, 124, art.light(badge, 0.25), art.dark(badge, 0.2)), r=22, outline="#11161B", ow=3)
    y = 34
    p.rect(22, y, 104, y + 14, "#1C2228", r=4)
    for x in (38, 90):
        p.circle(x, y, 11, "#1C2228")
        p.circle(x, y, 5, "#9AA6B0")
    p.poly([(70, y + 14), (104, y + 14), (104, y + 40), (92, y + 52), (70, y + 52)], art.SAFETY, outline="#1C2228", ow=3)
    p.rect(80, y + 32, 98, y + 46, "#CFE9F7", r=3)
    p.line([(64, y + 16), (28, y + 68)], 9, art.SAFETY)
    p.line([(28, y + 68), (28, y + 40)], 3, "#E8EEF2")
    p.line(art.arc(28, y + 32, 7, 90, 330, 12), 4, "#E8EEF2")
    if kind == "send":
        p.line([(84, 100), (116, 68)], 8, "#F2F2F2")
        p.line([(84, 68), (116, 100)], 8, "#F2F2F2")
    return {"size": [128, 128], "pixelsPerUnit": 100, "pivot": [0.5, 0.5], "density": 1,
            "layers": art.round_all([art.to_file_layer(layer) for layer in p.layers])}


def fee_bar():
    """The fee panel's bar: a rounded amber strip, filled horizontally by the time to the charge."""
    p = art.Pic()
    p.rect(1, 1, 159, 23, art.vgrad(1, 23, "#FFD98A", "#E08A10"), r=10, outline="#7A4A08", ow=2)
    return {"size": [160, 24], "pixelsPerUnit": 100, "pivot": [0.5, 0.5], "density": 1,
            "layers": art.round_all([art.to_file_layer(layer) for layer in p.layers])}


def rnd(v):
    return round(v, 3)


def on_layer(obj):
    obj["layer"] = LAYER
    for child in obj.get("children", []):
        on_layer(child)
    return obj


def template():
    origin = (LENGTH / 2, 0.0)
    local = lambda pt: rigs.local(pt, origin)  # noqa: E731
    children = [{"name": "Body", "position": [0.0, 0.0],
                 "components": [{"type": "SpriteRenderer", "sprite": "tow_body", "sortingOrder": ORDER_BODY}]}]
    for n, box in enumerate(BOXES):
        children.append(rigs.box_child("Collider_%d" % n, box, origin))
    names = []
    size = rnd(rigs.wheel_canvas() * RADIUS * 2)
    for i, x in enumerate(AXLES, 1):
        name = "Wheel_%d" % i
        names.append(name)
        children.append({"name": name, "position": local((x, RADIUS)), "components": [
            {"type": "Rigidbody2D", "Mass": WHEEL_MASS},
            {"type": "CircleCollider2D", "Radius": RADIUS, "Material": "Tyre_1"},
            {"type": "HingeJoint2D", "ConnectedBody": "..:Rigidbody2D", "UseMotor": True,
             "Motor": {"MotorSpeed": 0, "MaxMotorTorque": 1}},
            {"type": "SpriteRenderer", "sprite": rigs.WHEEL_SPRITES[0], "drawMode": 1, "size": [size, size],
             "sortingOrder": ORDER_WHEEL},
            {"type": "HelperWheel", "WheelRb": ":Rigidbody2D", "WheelComponent": ":HingeJoint2D",
             "TorqueScale": TORQUE_SCALE}]})
    tip = local(TIP)
    children.append({"name": "Crane", "position": tip, "children": [
        {"name": "Cable", "components": [
            {"type": "SpriteRenderer", "sprite": "tow_cable", "drawMode": 1, "size": [CABLE_WIDTH, HOOK_DROP + 0.5],
             "sortingOrder": ORDER_CABLE}]}]})
    children.append({"name": "Coupler", "position": [tip[0], rnd(tip[1] - HOOK_DROP - 0.5)],
                     "components": [{"type": "SpriteRenderer", "sprite": "tow_hook", "sortingOrder": ORDER_CABLE}]})
    children.append({"name": "Beeper", "components": [{"type": "AudioSource", "clip": "TowBeep", "volume": 0.6}]})
    children.append({"name": "Beacon", "position": local((5.8, FRAME_Y + 2.5)), "template": "Beacon"})
    comps = [
        {"type": "Rigidbody2D", "Mass": MASS},
        {"type": "Helper", "CraneTransform": "Crane", "CouplerTransform": "Coupler",
         "CouplerImage": "Crane/Cable:SpriteRenderer", "WheelList": [n + ":HelperWheel" for n in names],
         "BeepSound": "Beeper:AudioSource"},
        {"type": "AudioSource", "clip": "TowEngine", "volume": 0, "loop": True, "playOnAwake": True},
    ]
    return on_layer({"name": "Hepler", "components": comps, "children": children})


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--assets", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets"))
    args = ap.parse_args()
    sprites = os.path.join(args.assets, "sprites")
    art.write_json(os.path.join(args.assets, "templates", "Hepler.json"), template())
    art.write_json(os.path.join(sprites, "tow_body.json"), art.picture_json(body_picture(), origin=(LENGTH / 2, 0.0)),
                   compact=True)
    art.write_json(os.path.join(sprites, "tow_cable.json"), cable_picture(), compact=True)
    art.write_json(os.path.join(sprites, "tow_hook.json"), hook_picture(), compact=True)
    art.write_json(os.path.join(sprites, "tow_call.json"), icon("call"), compact=True)
    art.write_json(os.path.join(sprites, "tow_send.json"), icon("send"), compact=True)
    art.write_json(os.path.join(sprites, "tow_fee_bar.json"), fee_bar(), compact=True)


if __name__ == "__main__":
    main()
