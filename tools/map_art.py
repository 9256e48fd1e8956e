#!/usr/bin/env python3
# Writes the road map's pictures into assets/sprites: map_region_0..3 (the ground of the four
# regions: fields and villages, forest and hills, mountains, coast and sea), the node badges
# map_node and map_node_garage, the order points' badges map_node_export (green: load here) and
# map_node_import (orange: deliver here), the place pictures map_farm, map_town, map_forest, map_quarry,
# map_port and map_garage, the notice's signpost (map_sign), the marker of the current node
# (map_marker) and the quick-move icon (map_quick). Run: tools/map_art.py
import json
import math
import os
import random
from picture_layers import circle, lin, line, poly, rect
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sprites")
INK = "#2A2620"


def write(name, size, layers, density=None):
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        f.write("{\n" + f'  "size": {json.dumps(size)},\n')
        if density is not None: f.write(f'  "density": {density},\n')
        f.write('  "layers": [\n')
        f.write(",\n".join("    " + json.dumps(layer, ensure_ascii=False) for layer in layers))
        f.write("\n  ]\n}\n")


def scatter(area, count, seed, size, fills, shape="circle", aspect=None, opacity=None):
    d = {"type": "scatter", "shape": shape, "count": count, "seed": seed, "area": area, "size": size, "fills": fills}
    if aspect: d["aspect"] = aspect
    if opacity: d["opacity"] = opacity
    return d


# --- region ground ----------------------------------------------------------------------------
# Each region's quarter of the map is W x H picture units; its picture adds a margin M on every
# side, into which the ground reaches with a ragged edge on the sides that meet other regions, so
# the regions interlock instead of meeting on straight lines. Soft art: 0.16 pixels a unit (0.3 took 11 MB of textures for the four; the map stays under 32 MiB).
W, H, M = 2902, 1802, 260
DENSITY = 0.16
# Which sides of each quarter face another region: (left, bottom, right, top). Quarters: fields
# south-west, forest north-west, mountains north-east, coast south-east.
INNER = {0: (False, False, True, True), 1: (False, True, True, False),
         2: (True, True, False, False), 3: (True, False, False, True)}


def ragged(region, seed):
    """The region's ground outline in its picture: the quarter [M, M, W, H] with its inner sides
    pushed out and in by up to M * 0.8 on a gentle random wave."""
    rnd = random.Random(seed)
    left, bottom, right, top = INNER[region]
    def wave(n):
        # A smooth wave from a few random bumps; 0 at both ends so corners meet the neighbours.
        bumps = [rnd.uniform(-1, 1) for _ in range(5)]
        return [sum(b * math.sin((k + 1) * math.pi * i / n) for k, b in enumerate(bumps)) / 2.2 for i in range(n + 1)]
    pts = []
    n = 24
    # bottom edge, left to right
    wv = wave(n)
    for i in range(n + 1):
        x = M + W * i / n
        pts.append((x, M - (wv[i] * M * 0.8 if bottom else M)))
    wv = wave(n)
    for i in range(n + 1):  # right edge, bottom to top
        y = M + H * i / n
        pts.append((M + W + (wv[i] * M * 0.8 if right else M), y))
    wv = wave(n)
    for i in range(n + 1):  # top edge, right to left
        x = M + W - W * i / n
        pts.append((x, M + H + (wv[i] * M * 0.8 if top else M)))
    wv = wave(n)
    for i in range(n + 1):  # left edge, top to bottom
        y = M + H - H * i / n
        pts.append((M - (wv[i] * M * 0.8 if left else M), y))
    return pts


def ground(region, seed, fill):
    return poly(ragged(region, seed), fill)


def fields():
    rnd = random.Random(7)
    layers = [ground(0, 21, lin([0, 0], [0, H], [[0, "#9CC26A"], [1, "#B5D17A"]]))]
    colours = ["#C9D98A", "#A8C766", "#D9C779", "#8FB85C", "#E0D08C", "#B7CF74"]
    for gx in range(8):
        for gy in range(5):
            x, y = M + gx * 360 + rnd.randint(0, 40), M + gy * 350 + rnd.randint(0, 30)
            w, h = rnd.randint(230, 320), rnd.randint(220, 300)
            layers.append(rect(x, y, min(w, M + W - 120 - x), min(h, M + H - 120 - y), rnd.choice(colours), radius=18, opacity=0.85))
    layers.append(line([(M, M + 1500), (M + 600, M + 1350), (M + 1200, M + 1420), (M + 1700, M + 1200),
                        (M + 2300, M + 1300), (M + W, M + 1100)], "#6FA3C9", 26))
    layers.append(scatter([M, M, W - 100, H - 100], 160, 11, [14, 26], ["#5E8F3E", "#6E9E48"]))
    return layers


def forest():
    layers = [ground(1, 22, lin([0, 0], [0, H], [[0, "#6E9A52"], [1, "#4F7E44"]]))]
    layers.append(scatter([M + 100, M + 100, W - 200, H - 200], 26, 3, [180, 320], ["#5F8C4C", "#80A860"],
                          shape="ellipse", aspect=[0.5, 0.8]))
    layers.append(scatter([M + 40, M + 40, W - 80, H - 80], 900, 5, [22, 40], ["#2F5E34", "#3C6E3A", "#275030"]))
    layers.append(scatter([M + 40, M + 40, W - 80, H - 80], 400, 9, [12, 22], ["#4A7D40", "#5C9448"]))
    layers.append(line([(M + 300, M - 40), (M + 500, M + 500), (M + 420, M + 900), (M + 700, M + 1400), (M + 650, M + H + 120)],
                       "#6FA3C9", 24))
    layers.append(circle(M + 2000, M + 1200, 140, "#7FB2D6", "#5E8DB0", 6))
    return layers


def mountains():
    rnd = random.Random(4)
    layers = [ground(2, 23, lin([0, 0], [0, H], [[0, "#A8A78A"], [1, "#C9C3AE"]]))]
    for k in range(34):
        x, y = M + rnd.randint(250, W - 100), M + rnd.randint(250, H - 100)
        w, h = rnd.randint(260, 460), rnd.randint(200, 380)
        layers.append(poly([(x - w / 2, y - h / 2), (x, y + h / 2), (x + w / 2, y - h / 2)], "#8C857A", "#6E675E", 6))
        layers.append(poly([(x - w / 2, y - h / 2), (x, y + h / 2), (x + 30, y - h / 2)], "#A39C90", opacity=0.9))
        layers.append(poly([(x - w * 0.12, y + h * 0.26), (x, y + h / 2), (x + w * 0.12, y + h * 0.26)], "#F4F6F8"))
    layers.append(scatter([M + 100, M + 100, W - 200, H - 200], 200, 8, [14, 24], ["#5E7F4C", "#6B8A56"]))
    return layers


def coast():
    layers = [ground(3, 24, "#C8CF8E")]
    sea = [(M + 1700, 0), (M + 1500, M + 300), (M + 1650, M + 650), (M + 2100, M + 900), (M + 2400, M + 1300),
           (M + W + M, M + 1450), (M + W + M, 0)]
    beach = [(x - 60, y) if i < len(sea) - 1 else (x, y) for i, (x, y) in enumerate(sea)]
    layers.append(poly(beach, "#EADBA6"))
    layers.append(poly(sea, lin([M + W, 0], [M + 1600, M + 900], [[0, "#2F6E9E"], [1, "#5D9FCB"]])))
    layers.append(poly([(0, 0), (M + 1100, 0), (M + 900, M + 140), (M + 400, M + 200), (0, M + 160)], "#5D9FCB"))
    layers.append(scatter([M + 1900, M + 40, 900, 900], 60, 12, [10, 18], ["#8FC1E0"], shape="rect", aspect=[0.15, 0.25]))
    layers.append(scatter([M + 100, M + 400, 1400, 1300], 120, 13, [14, 24], ["#6E9E48", "#7DAA52"]))
    return layers


for r, make in enumerate([fields, forest, mountains, coast]):
    write(f"map_region_{r}", [W + 2 * M, H + 2 * M], make(), DENSITY)

# --- node badges -------------------------------------------------------------------------------
write("map_node", [128, 128], [
    circle(64, 60, 60, "#000000", opacity=0.25),
    circle(64, 66, 58, "#FFFFFF", "#3B3F46", 6),
    circle(64, 66, 50, lin([0, 16], [0, 116], [[0, "#E7E1D2"], [1, "#FFFDF6"]])),
])
# An order point: the plain badge with a thick ring in the order's colour.
for name, ring in (("map_node_export", "#2E9E4F"), ("map_node_import", "#E07B22")):
    write(name, [128, 128], [
        circle(64, 60, 60, "#000000", opacity=0.25),
        circle(64, 66, 58, ring, "#3B3F46", 4),
        circle(64, 66, 44, lin([0, 22], [0, 110], [[0, "#E7E1D2"], [1, "#FFFDF6"]])),
    ])
write("map_node_garage", [150, 150], [
    rect(6, 2, 138, 138, "#000000", radius=30, opacity=0.25),
    rect(6, 10, 138, 134, "#FFFFFF", radius=30, outline="#1E3A5F", ow=7),
    rect(14, 18, 122, 118, lin([0, 18], [0, 136], [[0, "#BFD7EE"], [1, "#EAF3FB"]]), radius=24),
])

# --- place pictures: 100 x 100 -----------------------------------------------------------------
def house(x, y, w, h, wall, roof):
    return [rect(x, y, w, h, wall, outline=INK, ow=2),
            poly([(x - 4, y + h), (x + w / 2, y + h + w * 0.55), (x + w + 4, y + h)], roof, INK, 2),
            rect(x + w * 0.35, y, w * 0.3, h * 0.5, "#6B4A2E")]


write("map_town", [100, 100],
      house(8, 18, 26, 24, "#F3E3C3", "#C4482F") + house(60, 16, 30, 28, "#EAD7B0", "#9E3B2A") +
      [rect(38, 18, 20, 52, "#E9E2D4", outline=INK, ow=2), poly([(35, 70), (48, 92), (61, 70)], "#5B6D8A", INK, 2),
       circle(48, 56, 5, "#F0C64A", INK, 1.5), rect(44, 18, 8, 14, "#6B4A2E"), rect(4, 12, 92, 6, "#8A7E6A", radius=3)])

write("map_farm", [100, 100], [
    rect(4, 10, 92, 6, "#8A6A3E", radius=3),
    rect(14, 16, 44, 36, "#B8412E", outline=INK, ow=2),
    poly([(10, 52), (36, 74), (62, 52)], "#7A2A20", INK, 2),
    rect(28, 16, 16, 22, "#F4EBDD", outline=INK, ow=2), line([(28, 16), (44, 38)], INK, 2), line([(44, 16), (28, 38)], INK, 2),
    rect(66, 16, 20, 54, "#CFD6DC", outline=INK, ow=2, radius=4), circle(76, 70, 10, "#AEB8C0", INK, 2),
    *[line([(8 + 12 * k, 4), (14 + 12 * k, 10)], "#D9B45A", 3) for k in range(7)],
])

def fir(x, y, s):
    return [rect(x - s * 0.08, y, s * 0.16, s * 0.25, "#6B4A2E"),
            poly([(x - s * 0.5, y + s * 0.2), (x, y + s * 0.75), (x + s * 0.5, y + s * 0.2)], "#2F6B3A", INK, 2),
            poly([(x - s * 0.38, y + s * 0.55), (x, y + s * 1.05), (x + s * 0.38, y + s * 0.55)], "#3E8246", INK, 2)]


write("map_forest", [100, 100], fir(30, 16, 56) + fir(70, 12, 62) + [
    *[circle(30 + 12 * k, 14, 7, "#C49A62", INK, 1.5) for k in range(4)],
    *[circle(36 + 12 * k, 25, 7, "#C49A62", INK, 1.5) for k in range(3)],
])

write("map_quarry", [100, 100], [
    poly([(4, 14), (16, 44), (84, 44), (96, 14)], "#9E958A", INK, 2),
    poly([(16, 14), (24, 34), (76, 34), (84, 14)], "#B9B0A3"),
    poly([(28, 14), (32, 24), (68, 24), (72, 14)], "#D2CABD"),
    line([(60, 44), (60, 88), (90, 88)], "#F0B429", 5), line([(60, 80), (76, 88)], "#F0B429", 3),
    line([(86, 88), (86, 66)], INK, 2), rect(80, 58, 12, 8, "#6C737A", outline=INK, ow=1.5),
    circle(22, 52, 8, "#8C857A", INK, 1.5), circle(34, 50, 6, "#A39C90", INK, 1.5),
])

write("map_port", [100, 100], [
    rect(0, 0, 100, 30, "#4F8EC0", radius=6),
    line([(6, 14), (20, 18), (34, 14), (48, 18)], "#BFE0F5", 2),
    poly([(46, 18), (52, 8), (94, 8), (98, 18)], "#B3412F", INK, 2),
    rect(56, 18, 12, 10, "#F0B429", outline=INK, ow=1.5), rect(70, 18, 12, 10, "#3F7FB3", outline=INK, ow=1.5),
    rect(6, 30, 40, 8, "#8A7E6A"),
    line([(16, 38), (16, 90)], "#E06C2A", 5), line([(16, 88), (64, 88)], "#E06C2A", 5), line([(16, 70), (34, 88)], "#E06C2A", 3),
    line([(56, 88), (56, 62)], INK, 2), rect(50, 54, 12, 8, "#F0B429", outline=INK, ow=1.5),
])

write("map_garage", [100, 100], [
    rect(8, 10, 84, 54, "#DCE3EA", outline=INK, ow=2),
    poly([(4, 64), (50, 90), (96, 64)], "#2E5E8E", INK, 2),
    rect(20, 10, 60, 42, "#7C8894", outline=INK, ow=2),
    *[line([(22, 18 + 8 * k), (78, 18 + 8 * k)], "#5C6670", 2) for k in range(5)],
    circle(50, 73, 8, "#F0B429", INK, 1.5),
])

# --- the notice's signpost: 100 x 100 -----------------------------------------------------------
write("map_sign", [100, 100], [
    rect(46, 4, 8, 84, "#8A6A3E", outline=INK, ow=2),
    poly([(14, 66), (78, 66), (92, 76), (78, 86), (14, 86)], "#2E7D4F", INK, 2),
    poly([(86, 38), (22, 38), (8, 48), (22, 58), (86, 58)], "#2E5E8E", INK, 2),
    line([(24, 76), (66, 76)], "#FFFFFF", 3), line([(34, 48), (76, 48)], "#FFFFFF", 3),
    rect(30, 2, 40, 6, "#6E9E48", radius=3),
])

# --- marker: a ring round the current node, a pin with a truck above it (200 x 260) -------------
write("map_marker", [200, 260], [
    circle(100, 100, 90, None, "#FFB42E", 10),
    circle(100, 100, 90, None, "#7A4A00", 2),
    poly([(100, 150), (78, 186), (122, 186)], "#D2453A", INK, 3),
    circle(100, 208, 44, "#D2453A", INK, 4),
    circle(100, 208, 32, "#FFFFFF"),
    rect(76, 198, 30, 18, "#2E5E8E", radius=3), rect(106, 198, 16, 14, "#2E5E8E", radius=3),
    circle(86, 196, 5, INK), circle(114, 196, 5, INK),
])

# --- quick move: two forward triangles (64 x 64) -----------------------------------------------
write("map_quick", [64, 64], [
    poly([(6, 12), (32, 32), (6, 52)], "#FFFFFF"), poly([(32, 12), (58, 32), (32, 52)], "#FFFFFF"),
])
