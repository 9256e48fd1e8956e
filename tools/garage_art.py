#!/usr/bin/env python3
"""Generates the garage art: the vehicle and trailer side views (pictures assets/sprites/veh_*.json
and trl_*.json, one look template per vehicle and trailer, assets/templates/Look_Vehicle_<id>.json
and Look_Trailer_<id>.json) and the workshop backdrop of the garage screens (grg_*.json).

Usage: tools/garage_art.py [--assets DIR] [--preview DIR]

Every look is drawn from the same parts (cabs, frames, beds, equipment, wheels) with one palette,
so the fleet stays consistent when a part changes. Geometry is in metres (1 world unit), with the
ground at y = 0 and the vehicle's front towards +x; pictures use 100 picture units per metre.
A look template's root sits on the ground at the middle of the vehicle's length. --preview also
writes each whole look as one picture (for a quick look at the art without the game).
"""
import argparse
import json
import math
import os

PPU = 100  # picture units per metre
OUTLINE = 0.025  # metres


# ---------------------------------------------------------------- colours

def rgb(h):
    return tuple(int(h[i:i + 2], 16) for i in (1, 3, 5))


def hexc(c):
    return "#%02X%02X%02X" % tuple(max(0, min(255, round(v))) for v in c)


def mix(a, b, t):
    a, b = rgb(a), rgb(b)
    return hexc(tuple(x + (y - x) * t for x, y in zip(a, b)))


def dark(c, t):
    return mix(c, "#101418", t)


def light(c, t):
    return mix(c, "#FFFFFF", t)


INK = "#1C2228"          # outlines of dark parts
STEEL = "#5B6670"        # frames, arms
STEEL_LIGHT = "#9AA6B0"
CHROME = "#D5DDE3"
TYRE = "#24282D"
GLASS_TOP = "#CFE9F7"
GLASS_BOTTOM = "#5D8DB0"
HEADLIGHT = "#FFF4C8"
TAIL = "#D8342B"
AMBER = "#F3A83B"
WOOD = "#A9743F"
SAFETY = "#F0B429"


# ---------------------------------------------------------------- pictures

def vgrad(y0, y1, top, bottom):
    return {"linear": [[0, y1], [0, y0]], "stops": [[0, top], [1, bottom]]}


def hgrad(x0, x1, left, right):
    return {"linear": [[x0, 0], [x1, 0]], "stops": [[0, left], [1, right]]}


def body_paint(c, y0, y1):
    return {"linear": [[0, y1], [0, y0]], "stops": [[0, light(c, 0.3)], [0.45, c], [1, dark(c, 0.3)]]}


class Pic:
    """Layers in metres; drawn in order."""

    def __init__(self):
        self.layers = []

    def add(self, layer, fill, outline, ow, opacity):
        if fill is not None:
            layer["fill"] = fill
        if outline is not None:
            layer["outline"] = outline
            layer["outlineWidth"] = ow
        if opacity != 1:
            layer["opacity"] = opacity
        self.layers.append(layer)
        return self

    def rect(self, x0, y0, x1, y1, fill, r=0.0, outline=None, ow=OUTLINE, opacity=1):
        return self.add({"rect": [x0, y0, x1, y1], "radius": r}, fill, outline, ow, opacity)

    def poly(self, pts, fill, outline=None, ow=OUTLINE, opacity=1):
        return self.add({"polygon": [list(p) for p in pts]}, fill, outline, ow, opacity)

    def circle(self, cx, cy, r, fill, outline=None, ow=OUTLINE, opacity=1):
        return self.add({"ellipse": [cx, cy, r, r]}, fill, outline, ow, opacity)

    def line(self, pts, width, color, closed=False, opacity=1):
        return self.add({"polyline": [list(p) for p in pts], "width": width, "closed": closed}, None, None, 0,
                        opacity) and self._stroke(color)

    def _stroke(self, color):
        self.layers[-1]["stroke"] = color
        return self

    def extend(self, other, dx=0.0, dy=0.0, s=1.0):
        for layer in other.layers:
            self.layers.append(transform_layer(layer, dx, dy, s))
        return self


def transform_layer(layer, dx, dy, s):
    def pt(p):
        return [p[0] * s + dx, p[1] * s + dy]

    out = json.loads(json.dumps(layer))
    if "rect" in out:
        x0, y0, x1, y1 = out["rect"]
        out["rect"] = pt([x0, y0]) + pt([x1, y1])
        out["radius"] = out.get("radius", 0) * s
    if "ellipse" in out:
        cx, cy, rx, ry = out["ellipse"]
        out["ellipse"] = pt([cx, cy]) + [rx * s, ry * s]
    for key in ("polygon", "polyline"):
        if key in out:
            out[key] = [pt(p) for p in out[key]]
    if "width" in out:
        out["width"] *= s
    if "outlineWidth" in out:
        out["outlineWidth"] *= s
    for key in ("fill", "outline", "stroke"):
        paint = out.get(key)
        if isinstance(paint, dict):
            if "linear" in paint:
                paint["linear"] = [pt(p) for p in paint["linear"]]
            if "radial" in paint:
                paint["radial"] = pt(paint["radial"])
                paint["radius"] *= s
    return out


def arc(cx, cy, r, a0, a1, n=16):
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


# ---------------------------------------------------------------- parts

def wheel(stage):
    """A wheel of radius 0.5 m centred on the origin; stages 0 to 2 are the upgrade stages."""
    p = Pic()
    r = 0.5
    tread = {0: 18, 1: 22, 2: 14}[stage]
    lug = {0: 0.035, 1: 0.03, 2: 0.06}[stage]
    lugs = []
    for i in range(tread):
        a = 2 * math.pi * i / tread
        w = math.pi / tread * 0.55
        pts = [(math.cos(a + s * w) * rr, math.sin(a + s * w) * rr) for s, rr in
               ((-1, r - lug - 0.01), (-1, r), (1, r), (1, r - lug - 0.01))]
        lugs.append(pts)
    for pts in lugs:
        p.poly(pts, TYRE)
    p.circle(0, 0, r - lug * 0.7, {"radial": [0, 0], "radius": r, "stops": [[0.55, "#3C4249"], [0.9, TYRE], [1, "#15181B"]]},
             outline="#111417", ow=0.02)
    rim_r = {0: 0.3, 1: 0.33, 2: 0.3}[stage]
    if stage == 0:  # steel disc with hand holes
        p.circle(0, 0, rim_r, {"radial": [-0.08, 0.1], "radius": rim_r * 1.3,
                               "stops": [[0, "#C9D0D6"], [0.7, "#8D979F"], [1, "#5F6870"]]}, outline="#3A4148", ow=0.02)
        for i in range(6):
            a = math.radians(60 * i + 30)
            p.circle(math.cos(a) * 0.2, math.sin(a) * 0.2, 0.045, "#2C3137")
        hub = "#707A83"
    elif stage == 1:  # polished alloy with spokes
        p.circle(0, 0, rim_r, {"radial": [-0.1, 0.12], "radius": rim_r * 1.4,
                               "stops": [[0, "#FFFFFF"], [0.5, "#C8D2DA"], [1, "#7E8A94"]]}, outline="#4A545C", ow=0.02)
        p.circle(0, 0, rim_r - 0.035, None, outline="#9AA6B0", ow=0.012)  # rim lip
        for i in range(6):  # openings between six spokes
            a = math.radians(60 * i + 30)
            pts = arc(0, 0, 0.255, math.degrees(a) - 14, math.degrees(a) + 14, 6) + \
                list(reversed(arc(0, 0, 0.14, math.degrees(a) - 9, math.degrees(a) + 9, 4)))
            p.poly(pts, {"radial": [0, 0], "radius": 0.26, "stops": [[0.5, "#2A3137"], [1, "#444E57"]]})
        hub = "#AEB8C1"
    else:  # off-road beadlock rim
        p.circle(0, 0, rim_r, {"radial": [-0.08, 0.1], "radius": rim_r * 1.3,
                               "stops": [[0, "#4A5158"], [0.8, "#2A2F34"], [1, "#1A1E22"]]}, outline="#0E1113", ow=0.02)
        p.circle(0, 0, rim_r - 0.03, None, outline="#E2A93A", ow=0.025)
        for i in range(10):
            a = math.radians(36 * i)
            p.circle(math.cos(a) * (rim_r - 0.03), math.sin(a) * (rim_r - 0.03), 0.012, CHROME)
        hub = "#E2A93A"
    p.circle(0, 0, 0.1, {"radial": [-0.03, 0.03], "radius": 0.12, "stops": [[0, light(hub, 0.4)], [1, dark(hub, 0.3)]]},
             outline="#2A2F34", ow=0.015)
    for i in range(6):
        a = math.radians(60 * i)
        p.circle(math.cos(a) * 0.065, math.sin(a) * 0.065, 0.013, "#2A2F34")
    return p


def wheel_well(p, x, r):
    """Dark arch behind a wheel and the mudguard around it."""
    p.poly(arc(x, r, r + 0.09, 0, 180, 20), "#20262B")


def mudguard(p, x, r, color):
    pts = arc(x, r, r + 0.13, 10, 170, 20) + list(reversed(arc(x, r, r + 0.06, 10, 170, 20)))
    p.poly(pts, vgrad(r, r * 2 + 0.13, light(color, 0.2), dark(color, 0.25)), outline=dark(color, 0.55), ow=0.02)


def frame(p, x0, x1, y, h=0.22):
    p.rect(x0, y, x1, y + h, vgrad(y, y + h, "#4A535C", "#22282D"), r=0.03, outline=INK)
    for x in frange(x0 + 0.35, x1 - 0.2, 0.55):
        p.circle(x, y + h / 2, 0.018, "#6C767F")


def frange(a, b, step):
    out = []
    x = a
    while x <= b + 1e-6:
        out.append(x)
        x += step
    return out


def fuel_tank(p, x0, x1, y0, h=0.42):
    p.rect(x0, y0, x1, y0 + h, vgrad(y0, y0 + h, "#F2F5F7", "#8E99A3"), r=h / 2.2, outline="#56606A")
    p.rect(x0 + 0.1, y0 + h * 0.32, x1 - 0.1, y0 + h * 0.4, "#B3BCC4", r=0.01)
    p.rect(x0 + 0.15, y0 + h - 0.02, x0 + 0.3, y0 + h + 0.05, "#3A4249", r=0.02)


def tail_light(p, x, y):
    p.rect(x - 0.06, y, x + 0.08, y + 0.16, vgrad(y, y + 0.16, "#FF8A7A", TAIL), r=0.03, outline="#6A1712")
    p.rect(x - 0.06, y + 0.17, x + 0.08, y + 0.23, AMBER, r=0.02, outline="#7A4A10", ow=0.015)


def rear_end(p, x, y, drop=0.32):
    """Tail light at (x, y) and the under-run guard hanging `drop` metres below it."""
    p.rect(x + 0.02, y - drop + 0.05, x + 0.1, y, "#2E353B")
    p.rect(x - 0.04, y - drop - 0.06, x + 0.2, y - drop + 0.07, vgrad(y - drop - 0.06, y - drop + 0.07, "#7A848D", "#2A3036"),
           r=0.02, outline=INK, ow=0.018)
    p.rect(x - 0.03, y - drop - 0.05, x + 0.05, y - drop + 0.06, "#D8342B", opacity=0.8)  # reflector
    tail_light(p, x, y)


def side_markers(p, xs, y):
    """Amber side reflectors along a frame or bed edge."""
    for x in xs:
        p.rect(x - 0.05, y - 0.035, x + 0.05, y + 0.035, AMBER, r=0.015, outline="#7A4A10", ow=0.012)


def front_guard(p, x, r, step=True):
    """Black mudguard over a steered wheel under a cab, with a step at its rear end."""
    pts = arc(x, r, r + 0.14, 15, 165, 20) + list(reversed(arc(x, r, r + 0.06, 15, 165, 20)))
    p.poly(pts, vgrad(r, r * 2 + 0.14, "#3E464E", "#1A1F24"), outline="#0E1114", ow=0.02)
    if step:
        sx = x - (r + 0.1)
        p.rect(sx - 0.34, r + 0.2, sx + 0.04, r + 0.28, vgrad(r + 0.2, r + 0.28, "#9AA6B0", "#4A535C"), r=0.015,
               outline=INK, ow=0.015)


def air_lines(p, x0, y0, x1, y1):
    """The air and power lines hanging from the back of a tractor's cab (x0, y0) to their holder
    post at (x1, y1), just ahead of the coupling."""
    p.rect(x1 - 0.04, y1 - 0.45, x1 + 0.04, y1 + 0.05, vgrad(y1 - 0.45, y1, "#5B6670", "#2A3036"), r=0.015)
    for k, c in enumerate(("#C8402F", SAFETY, "#2F6DB5")):
        dy = k * 0.05
        pts = []
        for i in range(17):
            t = i / 16
            pts.append((x0 + (x1 - x0) * t, y0 + (y1 - y0) * t - math.sin(math.pi * t) * 0.28 - dy))
        p.line(pts, 0.03, c)
    p.rect(x1 - 0.07, y1 - 0.12, x1 + 0.07, y1 + 0.02, "#2A3036", r=0.02)


def beacon(p, x, y):
    p.rect(x - 0.11, y, x + 0.11, y + 0.06, "#2E353B", r=0.02)
    p.rect(x - 0.08, y + 0.05, x + 0.08, y + 0.17, vgrad(y, y + 0.17, "#FFD27A", "#E07B10"), r=0.05,
           outline="#8A4B05", ow=0.015)


def exhaust(p, x, y0, y1):
    p.rect(x - 0.05, y0, x + 0.05, y1, hgrad(x - 0.05, x + 0.05, "#F4F7F9", "#8A949D"), r=0.03, outline="#4C555E", ow=0.018)
    p.rect(x - 0.07, y1 - 0.05, x + 0.07, y1, "#3A4249", r=0.02)


def exhaust_pipe(p, x0, x1, y):
    """A silencer under the frame with its tail pipe turned down (small trucks)."""
    p.rect(x0, y - 0.14, x1, y, vgrad(y - 0.14, y, "#C9D0D6", "#6C767F"), r=0.06, outline="#4C555E", ow=0.018)
    p.line([(x0 + 0.02, y - 0.07), (x0 - 0.2, y - 0.07), (x0 - 0.26, y - 0.16)], 0.045, "#5B6670")


def air_intake(p, x, y0, y1):
    """The tall air-intake pipe behind the cab of an off-road truck, its cap turned to the rear."""
    p.rect(x - 0.07, y0, x + 0.07, y1, hgrad(x - 0.07, x + 0.07, "#4A535C", "#1E2328"), r=0.03, outline=INK, ow=0.018)
    p.rect(x - 0.16, y1 - 0.04, x + 0.1, y1 + 0.14, vgrad(y1, y1 + 0.14, "#5B6670", "#2A3036"), r=0.04, outline=INK,
           ow=0.018)


def mirror(p, x, y):
    """A side mirror on a short arm; (x, y) is where the arm meets the cab."""
    p.line([(x, y), (x + 0.14, y + 0.06)], 0.03, "#2A3036")
    p.rect(x + 0.1, y - 0.04, x + 0.19, y + 0.2, vgrad(y - 0.04, y + 0.2, "#5C666F", "#1E2328"), r=0.035)


def cab_over(p, x0, x1, base, roof, color, sleeper=0.0, stripe=None, beacon_on=False, visor=True, stack=True):
    """Flat-fronted cab over the front axle; x1 is the front face. `stack` draws the upright
    exhaust behind the cab."""
    h = roof - base
    if stack:
        exhaust(p, x0 - 0.09, base - 0.35, roof + 0.18)
    p.rect(x0 - 0.05, base - 0.15, x1 - 0.3, base + 0.05, "#2A3036", r=0.03)  # cab mount
    outline = dark(color, 0.55)
    pts = [(x0, base), (x0, roof - 0.08), (x0 + 0.1, roof), (x1 - 0.25, roof), (x1 - 0.08, roof - 0.12),
           (x1, base + h * 0.55), (x1 + 0.04, base + 0.25), (x1, base)]
    p.poly(pts, body_paint(color, base, roof), outline=outline)
    if sleeper > 0:
        p.line([(x0 + sleeper, base + 0.35), (x0 + sleeper, roof - 0.05)], 0.02, dark(color, 0.4))
        p.rect(x0 + 0.15, roof - 0.55, x0 + sleeper - 0.15, roof - 0.3, vgrad(roof - 0.55, roof - 0.3, GLASS_TOP, GLASS_BOTTOM),
               r=0.05, outline=INK, ow=0.02)
    door0 = x0 + sleeper + 0.12
    door1 = x1 - 0.28
    # windows: door window and the slanted windscreen edge
    wy0 = base + h * 0.52
    p.poly([(door0 + 0.08, wy0), (door0 + 0.08, roof - 0.14), (x1 - 0.3, roof - 0.14), (x1 - 0.12, wy0 + 0.04)],
           vgrad(wy0, roof - 0.14, GLASS_TOP, GLASS_BOTTOM), outline=INK, ow=0.025)
    p.poly([(door0 + 0.16, roof - 0.2), (door0 + 0.36, roof - 0.2), (door0 + 0.22, wy0 + 0.06), (door0 + 0.14, wy0 + 0.06)],
           "#FFFFFF", opacity=0.35)
    # door and handle
    p.poly([(door0, base + 0.1), (door0, wy0 - 0.04), (door1, wy0 - 0.04), (door1, base + 0.1)], None,
           outline=dark(color, 0.45), ow=0.02)
    p.rect(door1 - 0.22, wy0 - 0.2, door1 - 0.08, wy0 - 0.16, "#2A3036", r=0.02)
    if stripe:
        p.rect(x0, base + h * 0.3, x1 + 0.02, base + h * 0.38, stripe)
    # volume: the rear corner turns away from the light, the roof edge catches it
    p.rect(x0 + 0.01, base + 0.02, x0 + 0.14, roof - 0.1, "#000000", opacity=0.16)
    p.line([(x0 + 0.14, roof - 0.03), (x1 - 0.27, roof - 0.03)], 0.03, "#FFFFFF", opacity=0.35)
    # front: grille corner with its slats, headlight, bumper
    gy0, gy1 = base + 0.38, base + h * 0.5
    p.rect(x1 - 0.1, gy0, x1 + 0.04, gy1, vgrad(gy0, gy1, "#2A3036", "#59636C"), r=0.02, outline=INK, ow=0.015)
    for y in frange(gy0 + 0.07, gy1 - 0.05, 0.09):
        p.line([(x1 - 0.08, y), (x1 + 0.02, y)], 0.025, "#A7B1BA")
    p.rect(x1 - 0.12, base + 0.12, x1 + 0.06, base + 0.3, vgrad(base + 0.12, base + 0.3, "#FFFFFF", HEADLIGHT), r=0.04,
           outline="#6A6040", ow=0.015)
    p.rect(x1 - 0.3, base - 0.22, x1 + 0.12, base + 0.08, vgrad(base - 0.22, base + 0.08, "#6E7881", "#2A3036"), r=0.04,
           outline=INK)
    p.rect(x1 - 0.1, base + 0.31, x1 + 0.05, base + 0.37, AMBER, r=0.02)
    if visor:
        p.poly([(x1 - 0.45, roof + 0.02), (x1 + 0.06, roof - 0.02), (x1 + 0.04, roof - 0.1), (x1 - 0.45, roof - 0.04)],
               dark(color, 0.35))
    mirror(p, x1 - 0.02, roof - 0.5)
    if beacon_on:
        beacon(p, x0 + sleeper * 0.5 + 0.4, roof)


def cab_bonnet(p, x0, x1, base, hood, roof, color, stripe=None, beacon_on=False, bull_bar=False, crew=False):
    """Cab behind an engine bonnet; x1 is the front of the bonnet."""
    outline = dark(color, 0.55)
    ws = x0 + (x1 - x0) * (0.55 if crew else 0.48)  # foot of the windscreen
    top = ws - 0.45
    pts = [(x0, base), (x0, roof - 0.1), (x0 + 0.12, roof), (top, roof), (ws, hood + 0.05), (x1 - 0.25, hood),
           (x1 - 0.04, hood - 0.1), (x1, base + 0.2), (x1 - 0.05, base)]
    p.poly(pts, body_paint(color, base, roof), outline=outline)
    # windows
    wy0 = hood + 0.08
    if crew:
        mid = x0 + (top - x0) * 0.5
        p.poly([(x0 + 0.12, wy0), (x0 + 0.12, roof - 0.12), (mid - 0.04, roof - 0.12), (mid - 0.04, wy0)],
               vgrad(wy0, roof, GLASS_TOP, GLASS_BOTTOM), outline=INK, ow=0.025)
        p.poly([(mid + 0.04, wy0), (mid + 0.04, roof - 0.12), (top - 0.02, roof - 0.12), (ws - 0.12, wy0)],
               vgrad(wy0, roof, GLASS_TOP, GLASS_BOTTOM), outline=INK, ow=0.025)
        doors = [(x0 + 0.06, mid), (mid, ws - 0.04)]
    else:
        p.poly([(x0 + 0.2, wy0), (x0 + 0.2, roof - 0.12), (top - 0.02, roof - 0.12), (ws - 0.12, wy0)],
               vgrad(wy0, roof, GLASS_TOP, GLASS_BOTTOM), outline=INK, ow=0.025)
        doors = [(x0 + 0.1, ws - 0.04)]
    p.poly([(x0 + 0.3, roof - 0.18), (x0 + 0.48, roof - 0.18), (x0 + 0.36, wy0 + 0.05), (x0 + 0.28, wy0 + 0.05)],
           "#FFFFFF", opacity=0.35)
    for d0, d1 in doors:
        p.poly([(d0, base + 0.08), (d0, wy0 - 0.03), (d1, wy0 - 0.03), (d1, base + 0.08)], None,
               outline=dark(color, 0.45), ow=0.02)
        p.rect(d1 - 0.2, wy0 - 0.16, d1 - 0.07, wy0 - 0.12, "#2A3036", r=0.02)
    if stripe:
        p.poly([(x0, base + 0.3), (x1 - 0.02, base + 0.3), (x1 - 0.02, base + 0.38), (x0, base + 0.38)], stripe)
    # bonnet details: vents, grille, headlight
    for i in range(3):
        vx = ws + 0.3 + i * 0.12
        p.line([(vx, hood - 0.12), (vx + 0.06, hood - 0.32)], 0.025, dark(color, 0.35))
    gy0, gy1 = base + 0.15, hood - 0.3  # between the bumper and the headlight
    p.rect(x1 - 0.1, gy0, x1 + 0.03, gy1, vgrad(gy0, gy1, "#2A3036", "#5E6870"), r=0.02, outline=INK, ow=0.015)
    for y in frange(gy0 + 0.07, gy1 - 0.05, 0.09):  # grille slats seen at the corner
        p.line([(x1 - 0.08, y), (x1 + 0.01, y)], 0.025, "#A7B1BA")
    # volume: the cab's rear corner in shade, the roof edge and the bonnet's crown in the light
    p.rect(x0 + 0.01, base + 0.02, x0 + 0.13, roof - 0.12, "#000000", opacity=0.16)
    p.line([(x0 + 0.14, roof - 0.03), (top - 0.03, roof - 0.03)], 0.03, "#FFFFFF", opacity=0.35)
    p.line([(ws + 0.05, hood + 0.0), (x1 - 0.28, hood - 0.04)], 0.03, "#FFFFFF", opacity=0.3)
    p.rect(x1 - 0.16, hood - 0.3, x1 + 0.03, hood - 0.12, vgrad(hood - 0.3, hood - 0.12, "#FFFFFF", HEADLIGHT), r=0.05,
           outline="#6A6040", ow=0.015)
    p.rect(x1 - 0.3, base - 0.15, x1 + 0.1, base + 0.12, vgrad(base - 0.15, base + 0.12, "#7A848D", "#2A3036"), r=0.04,
           outline=INK)
    if bull_bar:
        p.line([(x1 + 0.08, base + 0.05), (x1 + 0.14, hood - 0.05), (x1 - 0.05, hood + 0.02)], 0.05, "#2E353B")
        p.line([(x1 + 0.11, base + 0.3), (x1 - 0.1, base + 0.3)], 0.04, "#2E353B")
    mirror(p, ws - 0.1, hood + 0.12)
    if beacon_on:
        beacon(p, x0 + 0.45, roof)


def flat_deck(p, x0, x1, y, sides=0.0, side_color="#C5CDD4"):
    p.rect(x0, y, x1, y + 0.14, vgrad(y, y + 0.14, light(WOOD, 0.15), dark(WOOD, 0.35)), r=0.02, outline=dark(WOOD, 0.6))
    p.rect(x0, y - 0.08, x1, y, "#3A4249")
    for x in frange(x0 + 0.3, x1 - 0.1, 0.6):
        p.rect(x - 0.04, y - 0.16, x + 0.04, y - 0.08, "#2E353B")
    if sides > 0:
        p.rect(x0, y + 0.14, x1, y + 0.14 + sides, vgrad(y, y + sides, light(side_color, 0.4), dark(side_color, 0.25)),
               r=0.02, outline=dark(side_color, 0.55))
        for x in frange(x0 + 0.5, x1 - 0.3, 0.8):
            p.line([(x, y + 0.18), (x, y + 0.1 + sides)], 0.02, dark(side_color, 0.35))
        p.line([(x0 + 0.05, y + 0.14 + sides * 0.55), (x1 - 0.05, y + 0.14 + sides * 0.55)], 0.015, dark(side_color, 0.3))


def headboard(p, x, y0, y1, grid=True):
    p.rect(x - 0.08, y0, x + 0.08, y1, vgrad(y0, y1, STEEL_LIGHT, STEEL), r=0.02, outline=INK)
    if grid:
        for yy in frange(y0 + 0.15, y1 - 0.1, 0.18):
            p.line([(x - 0.06, yy), (x + 0.06, yy)], 0.015, "#3A4249")


def stakes(p, xs, y0, y1, color=STEEL):
    for x in xs:
        p.rect(x - 0.05, y0, x + 0.05, y1, hgrad(x - 0.05, x + 0.05, light(color, 0.3), dark(color, 0.3)), r=0.02,
               outline=INK, ow=0.018)
        p.rect(x - 0.08, y0 - 0.06, x + 0.08, y0 + 0.04, "#2E353B", r=0.015)


def bunk(p, x, y, h):
    """A log bunk: a cross beam with two stakes seen as one post in side view."""
    p.rect(x - 0.14, y, x + 0.14, y + 0.16, vgrad(y, y + 0.16, STEEL_LIGHT, STEEL), r=0.02, outline=INK)
    p.rect(x - 0.05, y + 0.14, x + 0.05, y + h, hgrad(x - 0.05, x + 0.05, STEEL_LIGHT, "#3A4249"), r=0.02, outline=INK,
           ow=0.018)
    p.circle(x, y + h, 0.05, SAFETY, outline="#7A5A10", ow=0.012)


def twistlocks(p, xs, y):
    """Container locks: a base block and the turning cone above it."""
    for x in xs:
        p.rect(x - 0.08, y, x + 0.08, y + 0.06, "#E8B030", r=0.015, outline="#6A4A08", ow=0.012)
        p.poly([(x - 0.05, y + 0.06), (x - 0.035, y + 0.13), (x + 0.035, y + 0.13), (x + 0.05, y + 0.06)], "#C98E12",
               outline="#6A4A08", ow=0.012)


def fifth_wheel(p, x, y):
    """The coupling plate of a tractor unit; y is the frame's top."""
    for bx in (x - 0.35, x + 0.25):  # mounting brackets
        p.rect(bx, y, bx + 0.1, y + 0.2, vgrad(y, y + 0.2, "#5B6670", "#2A3036"), r=0.01, outline=INK, ow=0.015)
    p.poly([(x - 0.62, y + 0.2), (x + 0.62, y + 0.2), (x + 0.55, y + 0.36), (x - 0.72, y + 0.3)],
           vgrad(y + 0.2, y + 0.36, "#2A3036", "#8A959E"), outline=INK, ow=0.02)
    p.poly([(x - 0.72, y + 0.3), (x - 0.55, y + 0.34), (x - 0.1, y + 0.35), (x - 0.1, y + 0.3)], "#141719",
           opacity=0.8)  # the jaw's throat, open to the rear
    p.rect(x - 0.1, y + 0.34, x + 0.5, y + 0.37, "#4A3A1A", r=0.01, opacity=0.7)  # grease on the plate
    p.rect(x + 0.45, y + 0.2, x + 0.6, y + 0.27, "#C8402F", r=0.01)  # release handle


def tipper_box(c, length, height, front_extra=0.15, ribs=4):
    """A tipping body with its hinge at the origin (rear, bottom)."""
    p = Pic()
    x0, x1 = 0.0, length
    top = height
    pts = [(x0 - 0.05, 0.08), (x0 - 0.12, top), (x1 + 0.05, top + front_extra), (x1, 0.0), (x0 + 0.2, 0.0)]
    p.poly(pts, body_paint(c, 0, top), outline=dark(c, 0.55))
    p.poly([(x1 - 0.05, top + front_extra), (x1 + 0.35, top + front_extra), (x1 + 0.35, top + front_extra - 0.08),
            (x1 + 0.02, top - 0.06)], dark(c, 0.2), outline=dark(c, 0.55), ow=0.02)  # cab guard
    p.rect(x0 - 0.1, top - 0.12, x1 + 0.04, top, light(c, 0.35), r=0.02, outline=dark(c, 0.5), ow=0.02)
    for i in range(1, ribs + 1):
        x = x0 + (x1 - x0) * i / (ribs + 1)
        p.rect(x - 0.05, 0.05, x + 0.05, top - 0.12, vgrad(0, top, light(c, 0.15), dark(c, 0.35)), r=0.02,
               outline=dark(c, 0.5), ow=0.015)
    p.rect(x0 + 0.1, -0.1, x1 - 0.1, 0.02, vgrad(-0.1, 0.02, "#4A535C", "#22282D"), r=0.02, outline=INK)
    p.circle(0, 0, 0.07, "#3A4249", outline=INK, ow=0.015)
    return p


def tailgate(c, height):
    """The lid at the back of a tipping body, hinged at its top (the origin)."""
    p = Pic()
    p.rect(-0.12, -height, 0.02, 0, body_paint(dark(c, 0.1), -height, 0), r=0.03, outline=dark(c, 0.6))
    for y in (-height * 0.3, -height * 0.7):
        p.rect(-0.14, y - 0.04, 0.04, y + 0.04, "#3A4249", r=0.015)
    p.circle(-0.05, 0, 0.05, "#2A3036", outline=INK, ow=0.012)
    return p


def tip_ram(p, x, y0, y1):
    p.rect(x - 0.09, y0, x + 0.09, y1, hgrad(x - 0.09, x + 0.09, CHROME, "#7D8790"), r=0.04, outline="#4A545C", ow=0.018)
    p.rect(x - 0.12, y0, x + 0.12, y0 + 0.12, "#2E353B", r=0.02)


def loader_arm(color):
    """A folded timber crane: column pivot at the origin (top of its base)."""
    p = Pic()
    dc = dark(color, 0.5)
    p.rect(-0.3, -0.35, 0.3, 0.0, vgrad(-0.35, 0, "#4A535C", "#22282D"), r=0.04, outline=INK)  # slewing base
    p.rect(-0.14, 0.0, 0.14, 1.9, hgrad(-0.14, 0.14, light(color, 0.35), dark(color, 0.25)), r=0.05, outline=dc)
    # main boom folded back over the load, outer boom hanging down
    p.poly([(0.05, 1.75), (0.15, 1.95), (-3.2, 2.2), (-3.3, 2.02)], body_paint(color, 1.9, 2.2), outline=dc)
    p.poly([(-3.05, 2.18), (-3.3, 2.0), (-3.45, 0.9), (-3.25, 0.88)], body_paint(color, 0.9, 2.2), outline=dc)
    p.line([(0.1, 0.7), (-1.2, 1.98)], 0.09, CHROME)
    p.line([(0.1, 0.7), (-0.5, 1.3)], 0.13, "#4A545C")
    # rotator and grapple
    p.rect(-3.42, 0.7, -3.28, 0.9, "#2E353B", r=0.03)
    p.poly([(-3.35, 0.72), (-3.7, 0.45), (-3.62, 0.1), (-3.52, 0.14), (-3.56, 0.42), (-3.35, 0.58)], "#3A4249",
           outline=INK, ow=0.015)
    p.poly([(-3.35, 0.72), (-3.0, 0.45), (-3.08, 0.1), (-3.18, 0.14), (-3.14, 0.42), (-3.35, 0.58)], "#3A4249",
           outline=INK, ow=0.015)
    p.circle(0.0, 1.82, 0.06, "#2A3036")
    p.circle(-3.2, 2.1, 0.05, "#2A3036")
    p.rect(-0.06, 1.9, 0.06, 2.3, "#2A3036", r=0.02)  # high seat on the column
    p.rect(-0.26, 2.28, 0.14, 2.38, "#2A3036", r=0.03)
    p.rect(-0.3, 2.3, -0.2, 2.72, vgrad(2.3, 2.72, "#3A4249", "#1E2328"), r=0.04)
    p.line([(0.12, 2.36), (0.2, 2.5), (0.2, 2.6)], 0.03, "#2A3036")  # control levers
    p.line([(0.07, 2.36), (0.13, 2.52)], 0.03, "#2A3036")
    return p


def outrigger(p, x, y):
    """The crane's support leg beside the frame, drawn up for the road; y is the frame's top."""
    p.rect(x - 0.22, y - 0.05, x + 0.22, y + 0.12, vgrad(y - 0.05, y + 0.12, "#4A535C", "#22282D"), r=0.02, outline=INK)
    p.rect(x - 0.09, y - 0.62, x + 0.09, y + 0.02, hgrad(x - 0.09, x + 0.09, light(SAFETY, 0.2), dark(SAFETY, 0.3)),
           r=0.02, outline="#6A4A08", ow=0.018)
    p.rect(x - 0.17, y - 0.7, x + 0.17, y - 0.62, "#2E353B", r=0.02)  # foot plate
    for yy in (y - 0.45, y - 0.25):
        p.poly([(x - 0.09, yy), (x + 0.09, yy + 0.1), (x + 0.09, yy + 0.05), (x - 0.09, yy - 0.05)], "#2E353B", opacity=0.6)


def hook_lift(length, height, color):
    """The hook arm lying on its subframe; the tilting hinge is at the origin (rear end)."""
    p = Pic()
    dc = dark(color, 0.5)
    p.rect(0.0, 0.0, length, 0.2, vgrad(0, 0.2, light(color, 0.2), dark(color, 0.3)), r=0.03, outline=dc)
    for x in frange(0.5, length - 0.4, 0.9):
        p.rect(x - 0.03, 0.04, x + 0.03, 0.16, dark(color, 0.35))
    p.rect(0.05, 0.2, 0.3, 0.34, "#2E353B", r=0.03)  # rear rollers
    p.circle(0.18, 0.1, 0.1, "#3A4249", outline=INK, ow=0.015)
    # the L-arm at the front: upright, top beam and the hook
    xf = length
    p.poly([(xf - 0.45, 0.15), (xf - 0.1, 0.15), (xf - 0.15, height), (xf - 0.48, height)], body_paint(color, 0, height),
           outline=dc)
    p.poly([(xf - 0.48, height - 0.22), (xf - 0.15, height), (xf - 1.15, height + 0.02), (xf - 1.15, height - 0.22)],
           body_paint(color, height - 0.22, height), outline=dc)
    hook = arc(xf - 1.2, height - 0.05, 0.16, 90, 290, 14)
    p.line(hook, 0.07, "#2A3036")
    p.line([(xf - 0.35, 0.4), (xf - 1.5, 0.2)], 0.12, "#4A545C")
    p.line([(xf - 0.45, 0.45), (xf - 1.1, 0.32)], 0.08, CHROME)
    return p


def skip(color, length, height):
    """An empty skip shown in the hook-lift look so the equipment reads at a glance."""
    p = Pic()
    pts = [(0.1, 0.0), (-0.15, height), (length + 0.1, height), (length - 0.2, 0.0)]
    p.poly(pts, body_paint(color, 0, height), outline=dark(color, 0.55))
    p.rect(-0.18, height - 0.12, length + 0.14, height, light(color, 0.3), r=0.02, outline=dark(color, 0.5), ow=0.02)
    for i in range(1, 4):
        x = length * i / 4
        p.rect(x - 0.05, 0.05, x + 0.05, height - 0.12, dark(color, 0.15), outline=dark(color, 0.5), ow=0.015)
    p.line(arc(length + 0.05, height - 0.35, 0.13, -90, 90, 10), 0.06, "#2A3036")
    return p


# ---------------------------------------------------------------- vehicles

class Look:
    """One vehicle or trailer: its parts with their sprites, positions and sort orders."""

    def __init__(self, name, key, length):
        self.name, self.key, self.length = name, key, length
        self.parts = []  # (object name, sprite name, picture, x, y, scale, order)

    def part(self, obj, sprite, pic, x=0.0, y=0.0, scale=1.0, order=0):
        self.parts.append((obj, sprite, pic, x, y, scale, order))


def assemble(name, key, length, body, extras, wheels):
    """The look of a body picture, its equipment (object, sprite, picture, x, y, order) and its
    wheels (x, radius); the body's sprite is the key followed by "_body"."""
    look = Look(name, key, length)
    look.part("Body", key + "_body", body, order=0)
    for obj, sprite, pic, x, y, order in extras:
        look.part(obj, sprite, pic, x, y, order=order)
    for i, (x, r) in enumerate(wheels):
        look.part("Wheel_%d" % (i + 1), "veh_wheel_0", None, x, r, scale=r / 0.5, order=3)
    return look


PALETTE = {
    0: ("#3A78C2", None), 1: ("#C8402F", "#F2F2F2"), 2: ("#2E8C86", "#F2F2F2"), 3: ("#4C8A3E", SAFETY),
    4: ("#E07B24", "#2E353B"), 5: ("#E8B42A", "#2E353B"), 6: ("#D95B2A", "#F2F2F2"), 7: ("#4C6E91", SAFETY),
    8: ("#ECEFF1", "#2F6DB5"), 9: ("#A8322B", "#F2F2F2"), 10: ("#4A5560", SAFETY), 11: ("#66763A", SAFETY),
}


def vehicle(vid):
    color, accent = PALETTE[vid]
    body = Pic()
    wheels = []  # (x, radius)
    extras = []  # (object, sprite, picture, x, y, order)

    def axles(r, *xs):
        for x in xs:
            wheel_well(body, x, r)
            wheels.append((x, r))

    def guards(r, *xs, c=None):
        for x in xs:
            mudguard(body, x, r, c or "#2E353B")

    def markers(x0, x1, y):
        side_markers(body, frange(x0, x1, 1.6), y)

    if vid == 0:  # light flatbed
        L, r = 5.6, 0.42
        axles(r, 1.25, 4.55)
        frame(body, 0.15, 5.2, 0.62, 0.18)
        flat_deck(body, 0.05, 3.35, 1.0, sides=0.32)
        headboard(body, 3.3, 1.1, 1.85)
        fuel_tank(body, 2.0, 2.9, 0.45, 0.3)
        exhaust_pipe(body, 2.95, 3.45, 0.5)
        cab_bonnet(body, 3.45, L, 0.75, 1.42, 2.2, color)
        guards(r, 4.55, c=color)
        rear_end(body, 0.1, 0.75, 0.22)
    elif vid == 1:  # 4x4 pickup
        L, r = 5.4, 0.46
        axles(r, 1.05, 4.35)
        frame(body, 0.15, 5.1, 0.78, 0.16)
        body.rect(0.05, 0.95, 2.85, 1.45, body_paint(color, 0.95, 1.45), r=0.06, outline=dark(color, 0.55))
        body.rect(0.05, 1.35, 2.85, 1.45, light(color, 0.3), r=0.03)
        flat_deck(body, 0.25, 2.7, 1.48, sides=0.0)
        body.line([(0.4, 1.62), (0.4, 1.95), (2.6, 1.95), (2.6, 1.62)], 0.06, "#2A3036")  # roll bar
        cab_bonnet(body, 2.85, L, 0.95, 1.5, 2.3, color, stripe=accent, crew=True, bull_bar=True)
        body.rect(3.1, 2.3, 4.0, 2.38, "#2A3036", r=0.02)  # light bar
        for x in (3.25, 3.5, 3.75):
            body.rect(x - 0.07, 2.38, x + 0.07, 2.48, "#FFF4C8", r=0.02, outline="#5A5030", ow=0.01)
        body.line([(4.45, 1.5), (4.45, 2.35)], 0.07, "#2A3036")  # snorkel
        guards(r, 1.05, 4.35, c=color)
        rear_end(body, 0.08, 1.05, 0.2)
    elif vid == 2:  # medium flatbed
        L, r = 7.6, 0.5
        axles(r, 1.2, 2.35, 6.6)
        frame(body, 0.1, 7.2, 0.78)
        flat_deck(body, 0.0, 5.75, 1.2, sides=0.45, side_color=light(color, 0.5))
        headboard(body, 5.72, 1.3, 2.45)
        markers(0.5, 5.5, 1.05)
        fuel_tank(body, 3.4, 4.6, 0.55)
        cab_over(body, 5.95, L, 1.2, 3.05, color, stripe=accent)
        front_guard(body, 6.6, r)
        guards(r, 1.2, 2.35)
        rear_end(body, 0.05, 0.85)
    elif vid == 3:  # timber truck with loader arm
        L, r = 8.0, 0.52
        axles(r, 1.3, 2.5, 7.0)
        frame(body, 0.1, 7.6, 0.82)
        body.rect(0.0, 1.04, 5.4, 1.2, vgrad(1.04, 1.2, STEEL_LIGHT, STEEL), r=0.02, outline=INK)
        for x in (0.6, 2.0, 3.5, 4.9):
            bunk(body, x, 1.2, 1.55)
        headboard(body, 5.45, 1.1, 2.9)
        markers(0.4, 3.5, 1.12)
        fuel_tank(body, 3.9, 5.0, 0.6)
        cab_over(body, 6.35, L, 1.25, 3.1, color, stripe=accent, beacon_on=True)
        front_guard(body, 7.0, r)
        guards(r, 1.3, 2.5)
        rear_end(body, 0.05, 0.9)
        outrigger(body, 5.9, 1.1)
        extras.append(("Arm", "veh_3_arm", loader_arm(SAFETY), 5.9, 1.45, 1))
    elif vid in (4, 11):  # hook-lift trucks
        heavy = vid == 11
        L, r = (9.4, 0.58) if heavy else (7.8, 0.5)
        xs = (1.3, 2.7, 6.6, 7.95) if heavy else (1.2, 2.45, 6.75)
        axles(r, *xs)
        y = 1.0 if heavy else 0.82
        frame(body, 0.1, L - 0.4, y, 0.26 if heavy else 0.22)
        markers(0.5, 5.0, y + 0.05)
        fuel_tank(body, 3.45 if heavy else 3.3, 4.6, y - 0.3)
        if heavy:  # off-road heavy: taller cab, air intake, a guard over each steered axle
            cab_over(body, L - 2.05, L, y + 0.5, y + 2.7, color, stripe=accent, beacon_on=True, stack=False)
            air_intake(body, L - 2.13, y + 0.2, y + 2.75)
            exhaust_pipe(body, L - 3.2, L - 2.3, y - 0.02)
        else:
            cab_over(body, L - 1.85, L, y + 0.45, y + 2.45, color, stripe=accent, beacon_on=True)
        for x in xs[2:]:
            front_guard(body, x, r, step=x == xs[-1])
        guards(r, *xs[:2])
        rear_end(body, 0.05, y + 0.05)
        arm_len = (L - 2.2)
        extras.append(("Skip", "veh_%d_skip" % vid, skip("#B8413A" if heavy else "#2F6DB5", arm_len - 1.4, 1.25 if heavy else 1.05),
                       0.25, y + 0.48, 1))
        extras.append(("Hook", "veh_%d_hook" % vid, hook_lift(arm_len, 2.0 if heavy else 1.75, dark(SAFETY if heavy else color, 0.15)),
                       0.1, y + 0.24, 2))
    elif vid in (5, 6):  # tippers
        big = vid == 6
        L, r = (8.0, 0.52) if big else (5.8, 0.45)
        xs = (1.3, 2.65, 7.0) if big else (1.3, 4.75)
        axles(r, *xs)
        y = 0.84 if big else 0.7
        frame(body, 0.1, L - 0.4, y)
        if big:
            cab_over(body, 6.35, L, y + 0.4, y + 2.35, color, stripe=accent, beacon_on=True)
            front_guard(body, 7.0, r)
            tip_ram(body, 6.05, y + 0.2, y + 1.1)
            fuel_tank(body, 3.6, 4.9, y - 0.3)
        else:
            exhaust_pipe(body, 3.2, 3.9, y - 0.08)
            cab_bonnet(body, 3.9, L, y + 0.1, y + 0.75, y + 1.55, color, beacon_on=True)
            tip_ram(body, 3.62, y + 0.2, y + 0.85)
            guards(r, 4.75, c=color)
        guards(r, *xs[:2] if big else xs[:1])
        rear_end(body, 0.05, y + 0.05, 0.25 if big else 0.2)
        box_len, box_h = (5.9, 1.45) if big else (3.55, 1.05)
        extras.append(("Tipper", "veh_%d_tipper" % vid, tipper_box(light(color, 0.05) if big else dark(color, 0.05), box_len, box_h),
                       0.1, y + 0.33, 1))
        if big:
            extras.append(("lid", "veh_6_lid", tailgate(color, box_h - 0.1), 0.0, y + 0.33 + box_h - 0.05, 2))
    elif vid == 7:  # pipe truck
        L, r = 8.2, 0.5
        axles(r, 1.3, 2.55, 7.2)
        frame(body, 0.1, 7.8, 0.8)
        flat_deck(body, 0.0, 6.3, 1.22)
        stakes(body, (0.2, 1.8, 3.4, 5.0, 6.15), 1.36, 2.4, color=light(color, 0.1))
        headboard(body, 6.3, 1.3, 2.7)
        markers(0.5, 5.5, 1.1)
        fuel_tank(body, 3.6, 4.8, 0.58)
        cab_over(body, 6.55, L, 1.2, 3.1, color, stripe=accent)
        front_guard(body, 7.2, r)
        guards(r, 1.3, 2.55)
        rear_end(body, 0.05, 0.88)
    elif vid == 8:  # container carrier
        L, r = 8.4, 0.5
        axles(r, 1.3, 2.55, 7.4)
        frame(body, 0.05, 8.0, 0.8)
        # the container bed: a rail in the accent colour, its cross members, locks and a cab guard
        body.rect(0.0, 1.02, 6.75, 1.24, vgrad(1.02, 1.24, dark(accent, 0.3), light(accent, 0.2)), r=0.02,
                  outline=dark(accent, 0.55))
        for x in frange(0.3, 6.5, 0.75):
            body.rect(x - 0.03, 1.06, x + 0.03, 1.2, dark(accent, 0.45))
        twistlocks(body, (0.15, 3.2, 6.25), 1.24)
        headboard(body, 6.52, 1.2, 2.6)
        markers(0.5, 5.5, 0.92)
        fuel_tank(body, 3.5, 4.8, 0.58)
        cab_over(body, 6.8, L, 1.2, 3.2, color, stripe=accent)
        front_guard(body, 7.4, r)
        guards(r, 1.3, 2.55)
        rear_end(body, 0.05, 0.88)
    elif vid in (9, 10):  # tractor units
        heavy = vid == 10
        L, r = (7.2, 0.58) if heavy else (6.4, 0.52)
        xs = (1.0, 2.35, 6.1) if heavy else (0.9, 2.15, 5.4)
        axles(r, *xs)
        y = 1.0 if heavy else 0.84
        frame(body, 0.1, L - 0.3, y)
        fuel_tank(body, 2.85, 3.65, y - 0.32, 0.5)
        if heavy:
            cab_bonnet(body, 3.75, L, y + 0.25, y + 1.55, y + 2.75, color, stripe=accent, bull_bar=True)
            exhaust(body, 3.6, y + 0.2, y + 2.95)
            guards(r, 6.1, c=color)
            air_lines(body, 3.7, y + 1.5, 2.45, y + 0.75)
        else:
            cab_over(body, 3.75, L, y + 0.4, y + 2.75, color, stripe=accent, sleeper=0.75)
            body.poly([(3.85, y + 2.75), (3.95, y + 3.15), (5.6, y + 3.15), (6.0, y + 2.75)],
                      body_paint(color, y + 2.75, y + 3.15), outline=dark(color, 0.55))  # roof deflector
            front_guard(body, 5.4, r)
            air_lines(body, 3.7, y + 1.5, 2.45, y + 0.75)
        guards(r, *xs[:2], c="#2E353B")
        fifth_wheel(body, 1.6, y + 0.22)
        rear_end(body, 0.12, y + 0.05, 0.25)
    else:
        raise ValueError(vid)
    return assemble("Look_Vehicle_%d" % vid, "veh_%d" % vid, L, body, extras, wheels)


TRAILER_COLORS = {1: "#8A96A0", 2: "#4C8A3E", 3: "#D95B2A", 4: "#E8B42A", 5: "#4C6E91", 6: "#2F6DB5"}


def drawbar(p, x0, y0, x1, y1):
    p.line([(x0, y0), (x1, y1)], 0.12, "#2E353B")
    p.rect(x1 - 0.12, y1 - 0.1, x1 + 0.08, y1 + 0.1, "#1E2328", r=0.05)


def jockey_wheel(p, x, y):
    """The small wheel on a drawbar that holds it up when the trailer stands alone, wound up
    for the road; y is the bar's height."""
    p.rect(x - 0.05, y - 0.2, x + 0.05, y + 0.16, vgrad(y - 0.2, y + 0.16, STEEL_LIGHT, STEEL), r=0.02, outline=INK,
           ow=0.015)
    p.line([(x, y + 0.16), (x + 0.08, y + 0.24), (x + 0.16, y + 0.24)], 0.03, "#2A3036")  # crank
    p.circle(x, y - 0.24, 0.1, TYRE, outline="#111417", ow=0.015)
    p.circle(x, y - 0.24, 0.04, CHROME)


def landing_legs(p, x, y0, y1):
    p.rect(x - 0.07, y0, x + 0.07, y1, vgrad(y0, y1, STEEL_LIGHT, STEEL), r=0.02, outline=INK, ow=0.018)
    p.rect(x - 0.16, y0 - 0.05, x + 0.16, y0 + 0.03, "#2E353B", r=0.02)


def trailer(tid):
    color = TRAILER_COLORS[tid]
    body = Pic()
    wheels = []
    extras = []

    def axles(r, *xs):
        for x in xs:
            wheel_well(body, x, r)
            wheels.append((x, r))
            mudguard(body, x, r, "#2E353B")

    if tid == 1:  # small flatbed trailer, ball hitch
        L, r = 4.0, 0.38
        axles(r, 1.45)
        frame(body, 0.1, 2.9, 0.5, 0.16)
        flat_deck(body, 0.0, 2.95, 0.82, sides=0.3, side_color=color)
        drawbar(body, 2.9, 0.58, 3.95, 0.55)
        jockey_wheel(body, 3.55, 0.56)
        rear_end(body, 0.06, 0.58, 0.18)
    elif tid == 2:  # timber trailer, drawbar
        L, r = 6.4, 0.5
        axles(r, 1.3, 2.5)
        frame(body, 0.1, 5.0, 0.82)
        body.rect(0.0, 1.04, 4.6, 1.2, vgrad(1.04, 1.2, STEEL_LIGHT, STEEL), r=0.02, outline=INK)
        for x in (0.5, 1.9, 3.3, 4.4):
            bunk(body, x, 1.2, 1.55)
        drawbar(body, 5.0, 0.95, 6.35, 0.7)
        side_markers(body, (0.5, 3.6), 1.12)
        rear_end(body, 0.06, 0.88)
    elif tid == 3:  # tipper trailer, drawbar
        L, r = 6.6, 0.5
        axles(r, 1.35, 2.55)
        frame(body, 0.1, 5.2, 0.82)
        tip_ram(body, 5.0, 1.0, 1.6)
        drawbar(body, 5.2, 0.95, 6.55, 0.7)
        side_markers(body, (0.5, 3.5, 4.8), 0.9)
        rear_end(body, 0.06, 0.88)
        extras.append(("Tipper", "trl_3_tipper", tipper_box(color, 4.75, 1.3, front_extra=0.05), 0.15, 1.16, 1))
    elif tid == 4:  # lowboy semi-trailer with ramps
        L, r = 12.0, 0.4
        axles(r, 0.9, 1.8, 2.7)
        body.poly([(0.0, 0.82), (0.0, 1.08), (9.0, 1.08), (9.6, 1.55), (12.0, 1.55), (12.0, 1.2), (9.8, 1.2),
                   (9.2, 0.82)], body_paint(color, 0.82, 1.55), outline=dark(color, 0.55))
        body.rect(0.0, 1.02, 9.0, 1.12, vgrad(1.02, 1.12, light(WOOD, 0.15), dark(WOOD, 0.35)), r=0.02)
        for x in frange(3.6, 8.8, 0.7):
            body.line([(x, 0.86), (x, 1.0)], 0.02, dark(color, 0.45))
        ramps = Pic()  # folded up at the back; a part of its own, as the rig's ramp moves
        extras.append(("Ramp", "trl_4_ramp", ramps, 0.0, 0.0, 1))
        for x0 in (0.05, 0.55):
            ramps.poly([(x0, 1.1), (x0 + 0.35, 1.1), (x0 + 0.1, 2.6), (x0 - 0.05, 2.6)], vgrad(1.1, 2.6, STEEL_LIGHT, STEEL),
                      outline=INK)
            for y in frange(1.3, 2.4, 0.25):
                ramps.line([(x0 + 0.02, y), (x0 + 0.26 - (y - 1.1) * 0.15, y)], 0.02, "#3A4249")
        landing_legs(body, 9.9, 0.25, 1.2)
        body.rect(10.9, 1.1, 11.1, 1.22, "#1E2328")  # kingpin
        side_markers(body, frange(3.6, 8.6, 1.6), 0.95)
        rear_end(body, 0.12, 0.86, 0.3)
    elif tid == 5:  # pipe semi-trailer
        L, r = 11.6, 0.5
        axles(r, 1.2, 2.4, 3.6)
        frame(body, 0.1, 11.5, 1.1, 0.24)
        flat_deck(body, 0.0, 11.6, 1.45)
        stakes(body, frange(0.2, 11.4, 1.6), 1.6, 2.55, color=light(color, 0.1))
        landing_legs(body, 8.8, 0.25, 1.1)
        body.rect(10.9, 0.98, 11.1, 1.1, "#1E2328")
        side_markers(body, frange(4.8, 10.8, 1.6), 1.22)
        rear_end(body, 0.06, 1.0, 0.45)
    elif tid == 6:  # container semi-trailer
        L, r = 12.2, 0.5
        axles(r, 1.2, 2.4, 3.6)
        body.rect(0.0, 1.12, 12.2, 1.36, vgrad(1.12, 1.36, light(color, 0.25), dark(color, 0.35)), r=0.03,
                  outline=dark(color, 0.55))
        for x in frange(0.4, 11.9, 0.9):
            body.rect(x - 0.03, 1.16, x + 0.03, 1.32, dark(color, 0.45))
        body.rect(0.2, 0.92, 4.4, 1.12, "#2E353B", r=0.02)
        twistlocks(body, (0.1, 6.05, 12.05), 1.36)
        body.rect(4.4, 0.98, 11.9, 1.12, vgrad(0.98, 1.12, "#4A535C", "#22282D"), r=0.02, outline=INK)  # centre beam
        for x in frange(5.2, 11.4, 1.2):  # cross members seen end on
            body.rect(x - 0.05, 0.98, x + 0.05, 1.12, "#1E2328")
        landing_legs(body, 9.2, 0.25, 1.12)
        body.rect(11.3, 1.0, 11.5, 1.12, "#1E2328")
        side_markers(body, frange(4.8, 10.8, 1.6), 1.24)
        rear_end(body, 0.06, 0.95, 0.4)
    else:
        raise ValueError(tid)
    return assemble("Look_Trailer_%d" % tid, "trl_%d" % tid, L, body, extras, wheels)


# ---------------------------------------------------------------- workshop backdrop

def workshop(width=30.0, height=13.5, floor=4.2):
    """The inside of the garage hall: wall, windows, roof trusses, floor. Origin lower-left; the
    floor line is `floor` metres up. Drawn behind the looks, so everything is muted."""
    p = Pic()
    w, h, f = width, height, floor
    p.rect(0, f, w, h, vgrad(f, h, "#9FB0BE", "#C9D3DB"))
    for x in frange(0.0, w, 0.6):  # corrugated cladding
        p.rect(x, f + 0.45, x + 0.06, h - 2.2, "#B4C0CA", opacity=0.7)
        p.rect(x + 0.3, f + 0.45, x + 0.33, h - 2.2, "#D7DFE5", opacity=0.5)
    count = int(w / 3.95)
    first = (w - (count * 3.95 - 0.55)) / 2
    for i in range(count):  # high window band, centred
        x0 = first + i * 3.95
        p.rect(x0, h - 4.1, x0 + 3.4, h - 2.5, vgrad(h - 4.1, h - 2.5, "#EAF4FA", "#B9D3E3"), r=0.05,
               outline="#6F7F8C", ow=0.09)
        for k in (1, 2):
            xx = x0 + 3.4 * k / 3
            p.rect(xx - 0.03, h - 4.1, xx + 0.03, h - 2.5, "#6F7F8C")
        p.poly([(x0 + 0.3, h - 2.6), (x0 + 0.9, h - 2.6), (x0 + 0.4, h - 4.0), (x0 + 0.2, h - 4.0)], "#FFFFFF", opacity=0.35)
    p.rect(0, h - 2.35, w, h - 2.1, "#55636F")  # roof beam
    top = h - 2.1
    pts = []
    for i in range(17):
        x = i * w / 16
        pts.append((x, top + (1.6 if i % 2 else 0.1)))
    p.line(pts, 0.1, "#55636F")
    p.rect(0, h - 0.5, w, h, "#55636F")
    for i in range(17):
        x = i * w / 16
        p.line([(x, top), (x, h - 0.5)], 0.07, "#66747F")
    for x in (w / 6, w / 2, w * 5 / 6):  # lamps with their light
        p.line([(x, h - 0.5), (x, h - 1.6)], 0.04, "#3E4A54")
        p.poly([(x - 0.45, h - 1.95), (x + 0.45, h - 1.95), (x + 0.2, h - 1.6), (x - 0.2, h - 1.6)], "#3E4A54")
        p.poly([(x - 0.45, h - 1.95), (x + 0.45, h - 1.95), (x + 2.6, f), (x - 2.6, f)],
               vgrad(f, h - 1.95, "#FFF6D8", "#FFF6D8"), opacity=0.12)
    p.rect(0, f, w, f + 0.45, "#F0B429")  # hazard band along the wall's foot
    for x in frange(-0.3, w, 0.6):
        p.poly([(x, f), (x + 0.3, f), (x + 0.6, f + 0.45), (x + 0.3, f + 0.45)], "#2E353B")
    # tyre stack and tool cabinet at the sides
    for i in range(4):
        p.rect(0.5, f + i * 0.42, 1.9, f + i * 0.42 + 0.4, vgrad(f, f + 0.4, "#3C4249", "#1E2226"), r=0.18)
    p.rect(w - 2.2, f, w - 0.5, f + 1.6, vgrad(f, f + 1.6, "#E0503C", "#A8322B"), r=0.06, outline="#6A1F18", ow=0.04)
    for k in range(4):
        y = f + 0.2 + k * 0.35
        p.rect(w - 2.1, y, w - 0.6, y + 0.28, None, outline="#7A241B", ow=0.03)
        p.rect(w - 1.55, y + 0.11, w - 1.15, y + 0.16, "#D5DDE3", r=0.02)
    p.rect(0, 0, w, f, vgrad(0, f, "#6C757D", "#8C959C"))  # concrete floor
    for y in (f * 0.35, f * 0.7):
        p.rect(0, y, w, y + 0.03, "#7A838A", opacity=0.6)
    p.rect(0, f - 0.75, w, f - 0.68, "#F0B429", opacity=0.85)  # bay line behind the parked vehicle
    return p


# ---------------------------------------------------------------- output

def bounds(pic, pad=0.06):
    xs, ys = [], []
    for layer in pic.layers:
        grow = layer.get("outlineWidth", 0) / 2 + layer.get("width", 0) / 2
        pts = []
        if "rect" in layer:
            x0, y0, x1, y1 = layer["rect"]
            pts = [(x0, y0), (x1, y1)]
        if "ellipse" in layer:
            cx, cy, rx, ry = layer["ellipse"]
            pts = [(cx - rx, cy - ry), (cx + rx, cy + ry)]
        pts += [tuple(p) for p in layer.get("polygon", []) + layer.get("polyline", [])]
        for x, y in pts:
            xs += [x - grow, x + grow]
            ys += [y - grow, y + grow]
    return min(xs) - pad, min(ys) - pad, max(xs) + pad, max(ys) + pad


def to_file_paint(paint):
    if isinstance(paint, str):
        return paint
    if "linear" in paint:
        a, b = paint["linear"]
        return {"linear": {"from": a, "to": b, "stops": paint["stops"]}}
    return {"radial": {"center": paint["radial"], "radius": paint["radius"], "stops": paint["stops"]}}


def to_file_layer(layer):
    """One layer in the picture file format of docs/content.md."""
    out = {}
    if "rect" in layer:
        x0, y0, x1, y1 = layer["rect"]
        out = {"type": "rect", "rect": [x0, y0, x1 - x0, y1 - y0]}
        if layer.get("radius"):
            out["radius"] = layer["radius"]
    elif "ellipse" in layer:
        cx, cy, rx, ry = layer["ellipse"]
        out = {"type": "circle", "center": [cx, cy], "radius": rx} if rx == ry else \
            {"type": "ellipse", "center": [cx, cy], "radii": [rx, ry]}
    elif "polygon" in layer:
        out = {"type": "polygon", "points": layer["polygon"]}
    else:
        out = {"type": "polyline", "points": layer["polyline"], "width": layer["width"],
               "stroke": to_file_paint(layer["stroke"])}
        if layer.get("closed"):
            out["closed"] = True
    if "fill" in layer:
        out["fill"] = to_file_paint(layer["fill"])
    if "outline" in layer:
        out["outline"] = to_file_paint(layer["outline"])
        out["outlineWidth"] = layer["outlineWidth"]
    if "opacity" in layer:
        out["opacity"] = layer["opacity"]
    return out


# Raster pixels per picture unit: crisp at showroom size on a 1080p screen, about 1 MB a picture.
DENSITY = 1.1


def picture_json(pic, origin=(0.0, 0.0), box=None):
    """The sprite document: the picture moved so its canvas starts at 0, in picture units. The
    canvas is the picture's bounds, or `box` (x0, y0, x1, y1) when given."""
    x0, y0, x1, y1 = box or bounds(pic)
    moved = Pic().extend(pic, -x0, -y0)
    layers = [to_file_layer(transform_layer(layer, 0, 0, PPU)) for layer in moved.layers]
    w, h = (x1 - x0), (y1 - y0)
    return {
        "size": [round(w * PPU, 2), round(h * PPU, 2)],
        "pixelsPerUnit": PPU,
        "pivot": [round((origin[0] - x0) / w, 5), round((origin[1] - y0) / h, 5)],
        "density": DENSITY,
        "layers": round_all(layers),
    }


def round_all(v):
    if isinstance(v, float):
        return round(v, 2)
    if isinstance(v, list):
        return [round_all(x) for x in v]
    if isinstance(v, dict):
        return {k: round_all(x) for k, x in v.items()}
    return v


def template_json(look):
    half = look.length / 2
    # A soft contact shadow on the ground under the whole length ("circle" is 1 unit across).
    children = [{"name": "Shadow", "position": [0.0, 0.02], "scale": [round(look.length + 0.6, 3), 0.45],
                 "components": [{"type": "SpriteRenderer", "sprite": "circle", "color": "#10141838", "sortingOrder": -1}]}]
    for obj, sprite, pic, x, y, scale, order in look.parts:
        # The body's pivot is the look's origin; every other part's pivot is its own hinge or hub.
        at = [0.0, 0.0] if obj == "Body" else [round(x - half, 3), round(y, 3)]
        child = {"name": obj, "position": at}
        if scale != 1:
            child["scale"] = [round(scale, 3), round(scale, 3)]
        child["components"] = [{"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": order}]
        children.append(child)
    return {"name": look.name, "components": [{"type": "VehicleLook", "NameKey": look.key}], "children": children}


def write_json(path, doc, compact=False):
    with open(path, "w", encoding="utf-8") as f:
        if compact:
            f.write(json.dumps(doc, separators=(",", ":")) + "\n")
        else:
            f.write(json.dumps(doc, indent=2) + "\n")


# The backdrop is cut into tiles so no drawn triangle is very large: software renderers lose
# texture precision on big textured triangles.
WORKSHOP_TILES = (6, 3)


def write_workshop(sprites, templates):
    """Tiles grg_workshop_<column>_<row> and the template "Workshop" that lays them out, its root
    at the middle of the wall's foot."""
    w, h, f = 30.0, 13.5, 4.2
    pic = workshop(w, h, f)
    cols, rows = WORKSHOP_TILES
    tw, th = w / cols, h / rows
    children = []
    for c in range(cols):
        for r in range(rows):
            name = "grg_workshop_%d_%d" % (c, r)
            box = (c * tw, r * th, (c + 1) * tw, (r + 1) * th)
            doc = picture_json(pic, origin=(box[0], box[1]), box=box)
            doc["density"] = 0.6  # a large, soft picture behind everything
            write_json(os.path.join(sprites, name + ".json"), doc, compact=True)
            children.append({"name": "Tile_%d_%d" % (c, r), "position": [round(box[0] - w / 2, 3), round(box[1] - f, 3)],
                             "components": [{"type": "SpriteRenderer", "sprite": name, "sortingOrder": -100}]})
    write_json(os.path.join(templates, "Workshop.json"), {"name": "Workshop", "children": children})


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--assets", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets"))
    ap.add_argument("--preview")
    args = ap.parse_args()
    sprites = os.path.join(args.assets, "sprites")
    templates = os.path.join(args.assets, "templates")
    os.makedirs(sprites, exist_ok=True)
    os.makedirs(templates, exist_ok=True)
    for stage in range(3):
        write_json(os.path.join(sprites, "veh_wheel_%d.json" % stage), picture_json(wheel(stage)), compact=True)
    write_workshop(sprites, templates)
    looks = [vehicle(v) for v in range(12)] + [trailer(t) for t in range(1, 7)]
    for look in looks:
        for obj, sprite, pic, x, y, scale, order in look.parts:
            if pic is not None:
                origin = (look.length / 2, 0.0) if obj == "Body" else (0.0, 0.0)
                write_json(os.path.join(sprites, sprite + ".json"), picture_json(pic, origin), compact=True)
        write_json(os.path.join(templates, look.name + ".json"), template_json(look))
        if args.preview:
            whole = Pic()
            for obj, sprite, pic, x, y, scale, order in sorted(look.parts, key=lambda p: p[6]):
                whole.extend(pic if pic is not None else wheel(0), x, y, scale)
            doc = picture_json(whole)
            os.makedirs(args.preview, exist_ok=True)
            write_json(os.path.join(args.preview, look.name + ".json"), doc)


if __name__ == "__main__":
    main()
