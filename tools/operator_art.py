#!/usr/bin/env python3
"""Writes the pictures of the operator controls into assets/sprites: op_arrow_up and
op_arrow_down (the arrows of panels A and B, held to move equipment), op_grip (panel C's one-press
button that couples or releases the load) and op_panel (the plate each panel sits on).

Usage: tools/operator_art.py [--assets DIR]

The buttons are amber discs with a dark rim, so they read apart from the blue showroom arrows
and the cab's controls; a picture's y axis points up on a 96 x 96 canvas.
"""
import argparse
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))

RIM = "#7a4a12"
TOP, BOTTOM = "#ffd27a", "#e8952a"
INK = "#3a2308"
PLATE, PLATE_EDGE = "#1d2733", "#0e141b"


def disc():
    return {"type": "circle", "center": [48, 48], "radius": 44,
            "fill": {"linear": {"from": [0, 4], "to": [0, 92], "stops": [[0, BOTTOM], [1, TOP]]}},
            "outline": RIM, "outlineWidth": 3}


def shine():
    return {"type": "circle", "center": [48, 66], "radius": 22, "fill": "#ffffff", "opacity": 0.18}


def arrow(up):
    tip, base = (74, 30) if up else (22, 66)
    return [disc(), shine(), {"type": "polygon", "points": [[24, base], [72, base], [48, tip]], "fill": INK}]


def grip():
    # A crane hook: a shank from the top into a round bend that ends in a short barb.
    bend = [[48 + 14 * math.cos(math.radians(a)), 40 + 14 * math.sin(math.radians(a))] for a in range(0, -181, -20)]
    pts = [[62, 74]] + [[round(x, 2), round(y, 2)] for x, y in bend] + [[34, 48]]
    return [disc(), shine(),
            {"type": "rect", "rect": [54, 70, 16, 8], "radius": 3, "fill": INK},
            {"type": "polyline", "points": pts, "width": 8, "stroke": INK}]


def plate():
    return [{"type": "rect", "rect": [2, 0, 92, 94], "radius": 26, "fill": PLATE_EDGE},
            {"type": "rect", "rect": [2, 4, 92, 90], "radius": 26, "fill": PLATE, "outline": PLATE_EDGE,
             "outlineWidth": 3, "opacity": 0.92}]


PICTURES = {
    "op_arrow_up": ([96, 96], None, arrow(True)),
    "op_arrow_down": ([96, 96], None, arrow(False)),
    "op_grip": ([96, 96], None, grip()),
    "op_panel": ([96, 96], [32, 32, 32, 32], plate()),
}


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--assets", default=os.path.join(HERE, "..", "assets"))
    args = ap.parse_args()
    out = os.path.join(args.assets, "sprites")
    for name, (size, border, layers) in PICTURES.items():
        doc = {"size": size}
        if border:
            doc["border"] = border
        doc["layers"] = layers
        with open(os.path.join(out, name + ".json"), "w", encoding="utf-8") as f:
            f.write("{\n")
            f.write(f'  "size": {json.dumps(size)},\n')
            if border:
                f.write(f'  "border": {json.dumps(border)},\n')
            f.write('  "layers": [\n')
            f.write(",\n".join("    " + json.dumps(layer) for layer in layers))
            f.write("\n  ]\n}\n")


if __name__ == "__main__":
    main()
