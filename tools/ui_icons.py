#!/usr/bin/env python3
"""Writes the garage's small icons into assets/sprites: the cargo category badges cat_0 … cat_6
(one per cargo category of the content plan) and the price mark ui_price.

Usage: tools/ui_icons.py [--assets DIR]

Every badge is the same rounded slate square with a soft top light; the pictogram on it is drawn
from one small palette, with one dark outline width, so the seven read as a set. Coordinates are
picture units with y up on a 128 × 128 canvas (rasterised at 128 pixels).
"""
import argparse
import json
import math
import os

from garage_art import Pic, round_all, to_file_layer, vgrad

SIZE = 128
DENSITY = 1.0  # 128 raster pixels: the icons are shown at about 64–128 pixels

INK = "#15202B"       # outlines of every pictogram
OW = 3.0              # outline width, picture units
BADGE_TOP, BADGE_BOTTOM, BADGE_EDGE = "#4B6076", "#22303E", "#0F1822"
PALE = "#F4F1E8"
AMBER = "#F3A83B"
ORANGE = "#E07B24"
RED = "#C8402F"
BLUE = "#2F6DB5"
GREEN = "#4C8A3E"
STEEL = "#9AA6B0"
STEEL_DARK = "#5B6670"
WOOD = "#C98A4B"
WOOD_DARK = "#8A5A2B"
BARK = "#6B4423"
STONE = ["#B8B2A6", "#9C958A", "#CFC8BA", "#857E73"]


def one(pic):
    """The single layer of `pic` in the picture file format."""
    return to_file_layer(pic.layers[0])


def rect(x0, y0, x1, y1, fill, r=0.0, outline=INK, ow=OW, opacity=1):
    return one(Pic().rect(x0, y0, x1, y1, fill, r=r, outline=outline, ow=ow, opacity=opacity))


def circle(cx, cy, r, fill, outline=INK, ow=OW, opacity=1):
    return one(Pic().circle(cx, cy, r, fill, outline=outline, ow=ow, opacity=opacity))


def poly(pts, fill, outline=INK, ow=OW, opacity=1):
    return one(Pic().poly(pts, fill, outline=outline, ow=ow, opacity=opacity))


def line(pts, width, color, opacity=1):
    return one(Pic().line(pts, width, color, opacity=opacity))


def lin(y0, y1, bottom, top):
    return vgrad(y0, y1, top, bottom)


def radial(cx, cy, r, stops):
    return {"radial": [cx, cy], "radius": r, "stops": stops}


def badge():
    """The rounded square every category icon sits on."""
    return [rect(4, 2, 124, 122, "#000000", r=26, outline=None, opacity=0.3),
            rect(4, 6, 124, 124, lin(6, 124, BADGE_BOTTOM, BADGE_TOP), r=26, outline=BADGE_EDGE, ow=3),
            rect(14, 84, 114, 116, "#FFFFFF", r=16, outline=None, opacity=0.08),
            rect(16, 20, 112, 24, "#000000", r=2, outline=None, opacity=0.25)]  # ground line


def crate(x0, y0, w, h):
    x1, y1 = x0 + w, y0 + h
    out = [rect(x0, y0, x1, y1, lin(y0, y1, WOOD_DARK, WOOD), r=2)]
    for k in (1, 2):
        y = y0 + h * k / 3
        out.append(line([(x0 + 2, y), (x1 - 2, y)], 2, WOOD_DARK))
    out.append(line([(x0 + 4, y0 + 4), (x1 - 4, y1 - 4)], 4, WOOD_DARK))
    out.append(rect(x0, y0, x1, y1, None, r=2))
    return out


def cat_crates():
    out = [rect(18, 24, 110, 30, WOOD_DARK, r=1),  # pallet: bottom boards, blocks, top deck
           rect(22, 30, 32, 38, WOOD, r=1), rect(59, 30, 69, 38, WOOD, r=1), rect(96, 30, 106, 38, WOOD, r=1),
           rect(18, 38, 110, 44, lin(38, 44, WOOD_DARK, WOOD), r=1)]
    out += crate(22, 44, 42, 36)
    out += crate(64, 44, 42, 36)
    out += crate(42, 80, 42, 32)
    return out


def log_end(cx, cy, r):
    return [circle(cx, cy, r, BARK),
            circle(cx, cy, r - 4.5, radial(cx, cy, r, [[0, "#F0CF98"], [1, WOOD]]),
                   outline=None),
            circle(cx, cy, r * 0.55, None, outline=WOOD_DARK, ow=1.5),
            circle(cx, cy, r * 0.25, None, outline=WOOD_DARK, ow=1.5)]


def cat_logs():
    r = 16
    out = []
    for i, (cx, cy) in enumerate([(31, 40), (64, 40), (97, 40), (47.5, 69), (80.5, 69), (64, 98)]):
        out += log_end(cx, cy, r)
    return out


def cat_skip():
    out = [poly([(26, 28), (14, 80), (114, 80), (102, 28)], lin(28, 80, "#B85A14", ORANGE)),
           rect(11, 76, 117, 84, AMBER, r=2)]
    for x in (40, 64, 88):
        out.append(rect(x - 3, 30, x + 3, 76, "#B85A14", r=1, ow=2))
    out.append(line([(108 + 8 * math.cos(math.radians(a)), 62 + 8 * math.sin(math.radians(a))) for a in range(-90, 91, 15)],
                    4, INK))  # lifting eye at the front
    out += [rect(26, 22, 38, 28, STEEL_DARK, r=2, ow=2), rect(90, 22, 102, 28, STEEL_DARK, r=2, ow=2)]  # skids
    return out


def cat_gravel():
    heap = [(14, 24), (30, 46), (48, 70), (64, 82), (80, 70), (98, 46), (114, 24)]
    out = [poly(heap, lin(24, 82, "#8E877B", "#C9C1B2"))]
    out.append({"type": "scatter", "shape": "circle", "count": 45, "seed": 7, "area": [40, 28, 48, 28],
                "size": [2.5, 5], "fills": STONE, "outline": "#5E584F", "outlineWidth": 1})
    for cx, cy, r, c in [(22, 30, 7, STONE[1]), (36, 28, 6, STONE[2]), (94, 29, 6.5, STONE[0]), (107, 30, 6, STONE[3]),
                         (64, 74, 5, STONE[2])]:
        out.append(circle(cx, cy, r, c, ow=2))
    out.append(line(heap, OW, INK))  # the heap's slope, over the stones' edges
    return out


def cat_machinery():
    """A small excavator: tracks, turntable cab, boom, stick and bucket."""
    body = "#F0B429"
    out = [rect(14, 24, 86, 42, "#2E353B", r=9),
           circle(24, 33, 6, STEEL, ow=2), circle(76, 33, 6, STEEL, ow=2), circle(42, 33, 4, STEEL_DARK, ow=1.5),
           circle(59, 33, 4, STEEL_DARK, ow=1.5),
           rect(28, 42, 72, 48, "#2E353B", r=2),
           poly([(22, 48), (22, 66), (40, 66), (40, 90), (64, 90), (74, 70), (74, 48)], lin(48, 90, "#C98E12", body)),
           poly([(44, 86), (61, 86), (69, 70), (44, 70)], {"linear": [[44, 70], [60, 86]],
                                                                       "stops": [[0, "#5D8DB0"], [1, "#CFE9F7"]]}, ow=2),
           rect(22, 48, 40, 58, "#3A4249", r=2, ow=2),  # counterweight
           # boom up and out, stick down to the bucket
           poly([(66, 58), (74, 54), (100, 98), (92, 102)], lin(54, 102, "#C98E12", body)),
           poly([(92, 102), (100, 96), (110, 60), (104, 58)], lin(58, 102, "#C98E12", body)),
           poly([(104, 62), (114, 60), (116, 44), (102, 40), (96, 50)], "#3A4249"),
           line([(75, 62), (92, 88)], 4, "#D5DDE3"), circle(96, 100, 3, INK, outline=None)]
    return out


def cat_steel():
    """An I-beam lying under a stack of pipe ends."""
    out = [poly([(14, 24), (114, 24), (114, 28), (108, 28), (108, 36), (114, 36), (114, 40), (14, 40), (14, 36),
                 (20, 36), (20, 28), (14, 28)], lin(24, 40, STEEL_DARK, STEEL))]
    for cx, cy in [(37, 54), (64, 54), (91, 54), (50.5, 78), (77.5, 78), (64, 102)]:
        out += [circle(cx, cy, 13, radial(cx - 4, cy + 4, 15, [[0, "#E4EAEE"], [1, STEEL_DARK]])),
                circle(cx, cy, 7.5, "#2A3137", ow=2)]
    return out


def cat_container():
    x0, y0, x1, y1 = 12, 28, 116, 92
    out = [rect(x0, y0, x1, y1, lin(y0, y1, "#8E2A20", RED), r=2)]
    for x in range(20, 110, 8):  # corrugation
        out.append(rect(x, y0 + 6, x + 3, y1 - 6, "#FFFFFF", outline=None, opacity=0.16))
    out += [rect(x0, y0, x1, y0 + 6, "#7A241B", outline=None), rect(x0, y1 - 6, x1, y1, "#7A241B", outline=None),
            line([(92, 34), (92, 86)], 3, INK), line([(104, 34), (104, 86)], 3, INK),  # door bars
            rect(88, 56, 96, 62, AMBER, r=1, ow=2), rect(100, 56, 108, 62, AMBER, r=1, ow=2)]
    for cx, cy in [(x0 + 5, y0 + 5), (x1 - 5, y0 + 5), (x0 + 5, y1 - 5), (x1 - 5, y1 - 5)]:
        out.append(rect(cx - 5, cy - 5, cx + 5, cy + 5, "#D5DDE3", r=1, ow=2))  # corner castings
    out.append(rect(x0, y0, x1, y1, None, r=2))
    return out


def price():
    """A gold coin in front of a banknote: the mark beside every price."""
    note_y = lin(40, 100, "#3C7A3A", "#7CC36A")
    out = [poly([(8, 58), (86, 104), (112, 60), (34, 14)], note_y, outline="#1F4A22"),
           poly([(20, 58), (84, 95), (100, 60), (36, 23)], None, outline="#E8F4DC", ow=2),
           circle(60, 59, 13, "#5FA352", outline="#E8F4DC", ow=2)]
    cx, cy, r = 78, 46, 34
    out += [circle(cx, cy - 3, r, "#A8731A", outline="#5A3C08"),  # coin edge seen below the face
            circle(cx, cy, r, radial(cx - 10, cy + 12, r * 1.3, [[0, "#FFF1B0"], [0.5, "#F5C542"], [1, "#C98E12"]]), outline="#7A5208"),
            circle(cx, cy, r - 7, None, outline="#B07A12", ow=2.5)]
    star = []
    for k in range(10):
        a = math.radians(90 + 36 * k)
        rr = 16 if k % 2 == 0 else 7
        star.append((round(cx + rr * math.cos(a), 2), round(cy + rr * math.sin(a), 2)))
    out.append(poly(star, "#FFE27A", outline="#9A6A0E", ow=2))
    return out


CATEGORIES = [cat_crates, cat_logs, cat_skip, cat_gravel, cat_machinery, cat_steel, cat_container]


def write(sprites, name, layers):
    doc = {"size": [SIZE, SIZE], "density": DENSITY, "layers": round_all(layers)}
    with open(os.path.join(sprites, name + ".json"), "w", encoding="utf-8") as f:
        f.write('{\n  "size": %s,\n  "density": %s,\n  "layers": [\n' % (json.dumps(doc["size"]), json.dumps(DENSITY)))
        f.write(",\n".join("    " + json.dumps(layer) for layer in doc["layers"]))
        f.write("\n  ]\n}\n")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--assets", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets"))
    args = ap.parse_args()
    sprites = os.path.join(args.assets, "sprites")
    os.makedirs(sprites, exist_ok=True)
    for cid, draw in enumerate(CATEGORIES):
        write(sprites, "cat_%d" % cid, badge() + draw())
    write(sprites, "ui_price", price())


if __name__ == "__main__":
    main()
