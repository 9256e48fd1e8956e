#!/usr/bin/env python3
"""Writes the pictures of the truck's cab panel into assets/sprites (cab_*): the three dial faces
and the needle, the warning lamps, the engine key, the headlight and all-wheel-drive switches in
both states, the pedals up and held, the selector plate with its knob, the gear buttons and the
gear display (P, R and the forward gears 1 to 8).

Usage: tools/cab_art.py [--assets DIR]

A picture's y axis points up. Needle angles follow the cab: degrees counter-clockwise from
straight up, so a dial's scale runs from its rest mark at the lower left (120) over the top to
the lower right (-120). Letters and digits are drawn as strokes, so no font is needed.
"""
import argparse
import math
import os

from picture_layers import write

HERE = os.path.dirname(os.path.abspath(__file__))

FACE, FACE_EDGE, RIM = "#1b2129", "#0c1015", "#8a96a3"
TICK, TICK_DIM = "#eef2f6", "#8d99a6"
RED, AMBER, GREEN, BLUE = "#e0452f", "#ffb21e", "#48d16b", "#5fb4ff"
PLATE, PLATE_EDGE = "#26303b", "#10161d"
METAL_TOP, METAL_BOTTOM = "#cfd6dd", "#7f8a96"
LCD, LCD_EDGE, LCD_ON = "#0f1d14", "#061008", "#7dff9a"
MAX_GEAR = 8  # the largest gearbox (6) plus two upgrade stages


def r2(v):
    return round(v, 2)


def polar(cx, cy, radius, degrees):
    a = math.radians(degrees)
    return [r2(cx - radius * math.sin(a)), r2(cy + radius * math.cos(a))]


def arc(cx, cy, radius, start, end, steps=24):
    return [polar(cx, cy, radius, start + (end - start) * i / steps) for i in range(steps + 1)]


def dial(ticks, major_every, bands=(), icon=None):
    """A round dial on a 200 x 200 canvas; `ticks` angles of the marks, `bands` coloured arcs."""
    c = 100
    layers = [
        {"type": "circle", "center": [c, c], "radius": 98, "fill": FACE_EDGE},
        {"type": "circle", "center": [c, c], "radius": 94,
         "fill": {"radial": {"center": [c, 120], "radius": 110, "stops": [[0, "#2a323c"], [1, FACE]]}},
         "outline": RIM, "outlineWidth": 4},
    ]
    for start, end, colour in bands:
        layers.append({"type": "polyline", "points": arc(c, c, 74, start, end), "width": 9, "stroke": colour})
    for i, a in enumerate(ticks):
        major = i % major_every == 0
        inner = 66 if major else 74
        layers.append({"type": "polyline", "points": [polar(c, c, inner, a), polar(c, c, 86, a)],
                       "width": 5 if major else 3, "stroke": TICK if major else TICK_DIM})
    if icon:
        layers += icon
    return layers


def speed_dial():
    return dial([120 - 20 * s for s in range(13)], 2, bands=[(-100, -120, AMBER)])


def rpm_dial():
    return dial([90 - 18 * i for i in range(11)], 5, bands=[(-63, -90, RED)],
                icon=[{"type": "circle", "center": [100, 46], "radius": 10, "fill": "#3a4552"}])


def pump(x, y, s, colour):
    """A small fuel pump: body, window and hose; (x, y) lower left, s its height."""
    return [{"type": "rect", "rect": [x, y, s * 0.55, s], "radius": s * 0.06, "fill": colour},
            {"type": "rect", "rect": [x + s * 0.1, y + s * 0.58, s * 0.35, s * 0.28], "fill": FACE},
            {"type": "polyline", "points": [[x + s * 0.55, y + s * 0.8], [x + s * 0.8, y + s * 0.7],
                                            [x + s * 0.8, y + s * 0.2]], "width": s * 0.1, "stroke": colour}]


def fuel_dial():
    return dial([120 - 60 * i for i in range(5)], 2, bands=[(120, 90, RED)], icon=pump(86, 34, 32, TICK_DIM))


def needle():
    # 24 x 100, pivot 14 units up (the dial's centre); the tip points up.
    return [{"type": "polygon", "points": [[9, 14], [15, 14], [13.2, 96], [10.8, 96]], "fill": RED},
            {"type": "polygon", "points": [[8, 14], [16, 14], [14, 0], [10, 0]], "fill": "#8c2418"},
            {"type": "circle", "center": [12, 14], "radius": 10, "fill": "#d5dce3", "outline": "#4b5561", "outlineWidth": 2}]


def socket():
    return [{"type": "circle", "center": [32, 32], "radius": 30, "fill": "#0d1116", "outline": "#3d4752", "outlineWidth": 3}]


def lamp(colour, symbol):
    return [{"type": "circle", "center": [32, 32], "radius": 30,
             "fill": {"radial": {"center": [32, 36], "radius": 32, "stops": [[0, "#ffffff"], [0.25, colour], [1, colour]]}},
             "outline": "#3d4752", "outlineWidth": 3}] + symbol


def lock_symbol():
    # Four wheels joined by two axles and a shaft: all wheels driven.
    ink = "#10331a"
    wheels = [{"type": "rect", "rect": [x, y, 8, 14], "radius": 2, "fill": ink} for x in (16, 40) for y in (12, 38)]
    return wheels + [{"type": "polyline", "points": [[24, 19], [40, 19]], "width": 3, "stroke": ink},
                     {"type": "polyline", "points": [[24, 45], [40, 45]], "width": 3, "stroke": ink},
                     {"type": "polyline", "points": [[32, 19], [32, 45]], "width": 3, "stroke": ink}]


def wrench_symbol():
    ink = "#3b0c05"
    return [{"type": "polyline", "points": [[18, 18], [40, 40]], "width": 7, "stroke": ink},
            {"type": "circle", "center": [43, 43], "radius": 9, "fill": ink},
            {"type": "circle", "center": [47, 47], "radius": 5, "fill": RED}]


def round_button(symbol, lit=None):
    ring = lit or "#56616d"
    return [{"type": "circle", "center": [64, 64], "radius": 62, "fill": PLATE_EDGE},
            {"type": "circle", "center": [64, 64], "radius": 58,
             "fill": {"linear": {"from": [0, 6], "to": [0, 122], "stops": [[0, "#1e262f"], [1, "#3b4654"]]}},
             "outline": ring, "outlineWidth": 6}] + symbol


def key_symbol():
    ink = METAL_TOP
    return [{"type": "circle", "center": [44, 64], "radius": 20, "outline": ink, "outlineWidth": 9, "fill": "#00000000"},
            {"type": "polyline", "points": [[64, 64], [102, 64]], "width": 9, "stroke": ink},
            {"type": "polyline", "points": [[92, 64], [92, 50]], "width": 8, "stroke": ink},
            {"type": "polyline", "points": [[80, 64], [80, 52]], "width": 8, "stroke": ink}]


def light_symbol(on):
    ink = "#ffe48a" if on else "#9aa5b1"
    beams = [{"type": "polyline", "points": [[70, y], [100, y - 6]], "width": 6, "stroke": ink} for y in (44, 64, 84)]
    return [{"type": "ellipse", "center": [50, 64], "radii": [20, 28], "fill": ink}] + beams


def awd_symbol(on):
    ink = GREEN if on else "#9aa5b1"
    wheels = [{"type": "rect", "rect": [x, y, 14, 24], "radius": 4, "fill": ink} for x in (30, 84) for y in (28, 76)]
    return wheels + [{"type": "polyline", "points": [[44, 40], [84, 40]], "width": 5, "stroke": ink},
                     {"type": "polyline", "points": [[44, 88], [84, 88]], "width": 5, "stroke": ink},
                     {"type": "polyline", "points": [[64, 40], [64, 88]], "width": 5, "stroke": ink}]


def pedal(w, h, held):
    """A ribbed pedal seen from the driver; held it is darker and sits lower on its plate."""
    drop = 10 if held else 0
    top = ("#6f7a86", "#4a535d") if held else (METAL_TOP, METAL_BOTTOM)
    layers = [{"type": "rect", "rect": [0, 0, w, h], "radius": 18, "fill": PLATE_EDGE},
              {"type": "rect", "rect": [8, 8 - drop * 0.3 + 0, w - 16, h - 24 - drop], "radius": 14,
               "fill": {"linear": {"from": [0, 8], "to": [0, h - 16], "stops": [[0, top[1]], [1, top[0]]]}},
               "outline": "#2d353e", "outlineWidth": 3}]
    for i in range(1, 6):
        y = 8 + (h - 24 - drop) * i / 6
        layers.append({"type": "polyline", "points": [[22, r2(y)], [w - 22, r2(y)]], "width": 5,
                       "stroke": "#3a434d" if not held else "#2a3138"})
    return layers


# Stroke letters on a 40 x 60 box.
LETTERS = {
    "P": [[[0, 0], [0, 60], [28, 60], [40, 50], [40, 38], [28, 30], [0, 30]]],
    "R": [[[0, 0], [0, 60], [28, 60], [40, 50], [40, 38], [28, 30], [0, 30]], [[20, 30], [40, 0]]],
    "M": [[[0, 0], [0, 60], [20, 28], [40, 60], [40, 0]]],
    "A": [[[0, 0], [20, 60], [40, 0]], [[7, 22], [33, 22]]],
}


def letter(ch, x, y, scale, colour, width):
    return [{"type": "polyline", "points": [[r2(x + px * scale), r2(y + py * scale)] for px, py in stroke],
             "width": width, "stroke": colour} for stroke in LETTERS[ch]]


def selector_plate():
    # 200 x 420: the slot on the right, the positions P R M A from top to bottom on the left.
    layers = [{"type": "rect", "rect": [0, 0, 200, 420], "radius": 28, "fill": PLATE_EDGE},
              {"type": "rect", "rect": [4, 4, 192, 412], "radius": 26, "fill": PLATE, "opacity": 0.94},
              {"type": "rect", "rect": [118, 50, 28, 320], "radius": 14, "fill": "#090c10", "outline": "#4b5561", "outlineWidth": 2}]
    for i, ch in enumerate("PRMA"):
        y = 370 - i * (320 / 3)
        colour = RED if ch == "R" else TICK
        layers += letter(ch, 28, y - 18, 0.6, colour, 6)
        layers.append({"type": "polyline", "points": [[78, r2(y)], [104, r2(y)]], "width": 4, "stroke": TICK_DIM})
    return layers


def knob():
    return [{"type": "rect", "rect": [2, 2, 136, 86], "radius": 30, "fill": "#0a0d11"},
            {"type": "rect", "rect": [6, 8, 128, 78], "radius": 28,
             "fill": {"linear": {"from": [0, 8], "to": [0, 86], "stops": [[0, METAL_BOTTOM], [1, METAL_TOP]]}},
             "outline": "#3a434d", "outlineWidth": 3},
            {"type": "polyline", "points": [[30, 46], [110, 46]], "width": 6, "stroke": "#4a535d"}]


def shift_button(up):
    tip, base = (96, 40) if up else (32, 88)
    return [{"type": "circle", "center": [64, 64], "radius": 62, "fill": PLATE_EDGE},
            {"type": "circle", "center": [64, 64], "radius": 58,
             "fill": {"linear": {"from": [0, 6], "to": [0, 122], "stops": [[0, "#2b5e8f"], [1, BLUE]]}},
             "outline": "#173553", "outlineWidth": 4},
            {"type": "polygon", "points": [[34, base], [94, base], [64, tip]], "fill": "#0d2136"}]


# Seven segments on a 40 x 70 digit box: a top, b upper right, c lower right, d bottom,
# e lower left, f upper left, g middle.
SEGMENTS = {
    "a": [[4, 66], [36, 66]], "b": [[38, 64], [38, 37]], "c": [[38, 33], [38, 6]], "d": [[4, 4], [36, 4]],
    "e": [[2, 6], [2, 33]], "f": [[2, 37], [2, 64]], "g": [[4, 35], [36, 35]],
}
DIGITS = {"0": "abcdef", "1": "bc", "2": "abged", "3": "abgcd", "4": "fgbc", "5": "afgcd", "6": "afgedc",
          "7": "abc", "8": "abcdefg", "9": "abcdfg", "P": "abgfe", "R": "eg"}


def display(text):
    layers = [{"type": "rect", "rect": [0, 0, 120, 120], "radius": 16, "fill": LCD_EDGE},
              {"type": "rect", "rect": [6, 6, 108, 108], "radius": 12, "fill": LCD, "outline": "#24402c", "outlineWidth": 2}]
    width = 40 * len(text) + 14 * (len(text) - 1)
    x0 = 60 - width / 2
    for i, ch in enumerate(text):
        x = x0 + i * 54
        for seg in "abcdefg":
            on = seg in DIGITS[ch]
            pts = [[r2(x + px), r2(25 + py)] for px, py in SEGMENTS[seg]]
            layers.append({"type": "polyline", "points": pts, "width": 8, "stroke": LCD_ON if on else "#1b3322"})
    return layers


def bar_back():
    return [{"type": "rect", "rect": [0, 0, 96, 32], "radius": 10, "fill": "#0d1116", "opacity": 0.85,
             "outline": "#4b5561", "outlineWidth": 2}]


def bar_fill():
    return [{"type": "rect", "rect": [0, 0, 96, 32], "radius": 10,
             "fill": {"linear": {"from": [0, 0], "to": [0, 32], "stops": [[0, "#2f9a4c"], [1, GREEN]]}}}]


def picture(size, layers, border=None, pivot=None):
    return (size, border, pivot, layers)


PICTURES = {
    "cab_dial_speed": picture([200, 200], speed_dial()),
    "cab_dial_rpm": picture([200, 200], rpm_dial()),
    "cab_dial_fuel": picture([200, 200], fuel_dial()),
    "cab_needle": picture([24, 100], needle(), pivot=[0.5, 0.14]),
    "cab_lamp_socket": picture([64, 64], socket()),
    "cab_lamp_fuel": picture([64, 64], lamp(AMBER, pump(22, 14, 34, "#3b2606"))),
    "cab_lamp_lock": picture([64, 64], lamp(GREEN, lock_symbol())),
    "cab_lamp_broken": picture([64, 64], lamp(RED, wrench_symbol())),
    "cab_key": picture([128, 128], round_button(key_symbol())),
    "cab_light_on": picture([128, 128], round_button(light_symbol(True), lit="#ffe48a")),
    "cab_light_off": picture([128, 128], round_button(light_symbol(False))),
    "cab_awd_on": picture([128, 128], round_button(awd_symbol(True), lit=GREEN)),
    "cab_awd_off": picture([128, 128], round_button(awd_symbol(False))),
    "cab_pedal_drive": picture([150, 250], pedal(150, 250, False)),
    "cab_pedal_drive_held": picture([150, 250], pedal(150, 250, True)),
    "cab_pedal_brake": picture([200, 190], pedal(200, 190, False)),
    "cab_pedal_brake_held": picture([200, 190], pedal(200, 190, True)),
    "cab_selector": picture([200, 420], selector_plate()),
    "cab_knob": picture([140, 90], knob()),
    "cab_gear_up": picture([128, 128], shift_button(True)),
    "cab_gear_down": picture([128, 128], shift_button(False)),
    "cab_display_P": picture([120, 120], display("P")),
    "cab_display_R": picture([120, 120], display("R")),
    "cab_bar_back": picture([96, 32], bar_back(), border=[12, 12, 12, 12]),
    "cab_bar_fill": picture([96, 32], bar_fill(), border=[12, 12, 12, 12]),
}
for g in range(1, MAX_GEAR + 1):
    PICTURES[f"cab_display_{g}"] = picture([120, 120], display(str(g)))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--assets", default=os.path.join(HERE, "..", "assets"))
    args = ap.parse_args()
    out = os.path.join(args.assets, "sprites")
    for name, (size, border, pivot, layers) in PICTURES.items():
        write(out, name, size, layers, pivot=pivot, border=border)


if __name__ == "__main__":
    main()
