#!/usr/bin/env python3
# Writes the start-up screen pictures into assets/sprites (title_*, ui_*): the world backdrop
# of the title (sky, sun, cloud, hills, road) and the screen controls. Run: tools/startup_art.py
import json, math, os, random
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sprites")
os.makedirs(OUT, exist_ok=True)

def lin(a, b, stops):
    return {"linear": {"from": a, "to": b, "stops": stops}}
def rad(c, r, stops):
    return {"radial": {"center": c, "radius": r, "stops": stops}}
def rect(x, y, w, h, fill=None, radius=None, outline=None, ow=None, opacity=None):
    l = {"type": "rect", "rect": [x, y, w, h]}
    if radius: l["radius"] = radius
    if fill is not None: l["fill"] = fill
    if outline: l["outline"] = outline; l["outlineWidth"] = ow or 2
    if opacity is not None: l["opacity"] = opacity
    return l
def circle(cx, cy, r, fill=None, outline=None, ow=None, opacity=None):
    l = {"type": "circle", "center": [cx, cy], "radius": r}
    if fill is not None: l["fill"] = fill
    if outline: l["outline"] = outline; l["outlineWidth"] = ow or 2
    if opacity is not None: l["opacity"] = opacity
    return l
def ellipse(cx, cy, rx, ry, fill, opacity=None):
    l = {"type": "ellipse", "center": [cx, cy], "radii": [rx, ry], "fill": fill}
    if opacity is not None: l["opacity"] = opacity
    return l
def poly(pts, fill=None, outline=None, ow=None, opacity=None):
    l = {"type": "polygon", "points": [[round(x, 2), round(y, 2)] for x, y in pts]}
    if fill is not None: l["fill"] = fill
    if outline: l["outline"] = outline; l["outlineWidth"] = ow or 2
    if opacity is not None: l["opacity"] = opacity
    return l
def line(pts, stroke, width, closed=False, opacity=None):
    l = {"type": "polyline", "points": [[round(x, 2), round(y, 2)] for x, y in pts], "stroke": stroke, "width": width}
    if closed: l["closed"] = True
    if opacity is not None: l["opacity"] = opacity
    return l
def write(name, size, layers, **extra):
    doc = {"size": size, **extra, "layers": layers}
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        f.write("{\n")
        head = [f'"{k}": {json.dumps(v)}' for k, v in doc.items() if k != "layers"]
        f.write("".join(f"  {h},\n" for h in head))
        f.write('  "layers": [\n')
        f.write(",\n".join("    " + json.dumps(l, ensure_ascii=False) for l in layers))
        f.write("\n  ]\n}\n")

# --- backdrop -------------------------------------------------------------------------------
# Drawn in the world at 72 picture units per world unit (one unit per 72 pixels of a 720-pixel
# screen). The hills come in five pieces of 340 units: a screen-wide textured quad draws wrongly
# on the software renderer of headless runs, narrower ones draw true.
PPU = 72
write("title_sky", [16, 256], [
    rect(-1, -1, 18, 258, lin([0, 0], [0, 256], [[0, "#fde3b5"], [0.28, "#bfe0f0"], [0.65, "#77b6e3"], [1, "#3f7fc8"]]))],
    pixelsPerUnit=PPU)

write("title_sun", [256, 256], [
    circle(128, 128, 126, rad([128, 128], 126, [[0, "#fff6d8ff"], [0.35, "#ffe9a880"], [1, "#ffd58000"]])),
    circle(128, 128, 44, rad([128, 128], 44, [[0, "#fffdf2"], [0.8, "#fff0b8"], [1, "#ffe28a"]]))], pixelsPerUnit=PPU)

def cloud(name, puffs, w, h):
    layers = [ellipse(x, y - 6, rx, ry, "#c9d9e6", 0.9) for x, y, rx, ry in puffs]
    layers += [ellipse(x, y, rx, ry, lin([0, 10], [0, h], [[0, "#eef4f9"], [1, "#ffffff"]])) for x, y, rx, ry in puffs]
    write(name, [w, h], layers, pixelsPerUnit=PPU)
cloud("title_cloud", [(70, 48, 55, 30), (130, 64, 60, 44), (190, 52, 55, 32), (240, 42, 40, 24), (110, 36, 70, 22)], 300, 120)

def hill_fill(pts, paint):
    # Slices from the ground up to the crest, each a small convex piece overlapping the next.
    return [poly([(x0, 0), (x1 + 0.6, 0), (x1 + 0.6, y1), (x0, y0)], paint) for (x0, y0), (x1, y1) in zip(pts, pts[1:])]

def hill_line(w, base, waves):
    pts = []
    for i in range(0, 107):
        x = w * i / 106
        pts.append((x, base + sum(a * math.sin(2 * math.pi * (x / wl) + ph) for a, wl, ph in waves)))
    return pts

HILLS_W, PIECES = 1700, 5
PIECE_W = HILLS_W // PIECES
far = hill_line(HILLS_W, 210, [(42, 900, 0.6), (22, 420, 2.0), (9, 190, 1.1)])
near = hill_line(HILLS_W, 150, [(38, 1100, 2.4), (20, 520, 0.3), (7, 230, 1.7)])
random.seed(7)
trees = []
for i in range(2, len(near) - 2, 3):
    if random.random() < 0.45: continue
    x, y = near[i]
    trees.append((x, y, random.uniform(16, 30)))
def tree(x, y, s):
    return [rect(x - 2.5, y - 4, 5, s * 0.7, "#5b4330"),
            ellipse(x, y + s * 0.85, s * 0.55, s * 0.8, lin([0, y], [0, y + s * 1.6], [[0, "#2f6b32"], [1, "#4f9a46"]]))]
def piece(pts, k):
    x0 = PIECE_W * k
    return [(x - x0, y) for x, y in pts if x0 - 40 <= x <= x0 + PIECE_W + 40]
for k in range(PIECES):
    f = piece(far, k)
    # Each piece is 4 units wider than the spacing, so neighbours overlap and no seam shows.
    write(f"title_hills_far_{k}", [PIECE_W + 4, 320],
          hill_fill(f, lin([0, 0], [0, 300], [[0, "#6d9f86"], [1, "#94c2a6"]])) + [line(f, "#a9d2b8", 3, opacity=0.6)],
          pixelsPerUnit=PPU, pivot=[0, 0])
    n = piece(near, k)
    layers = hill_fill(n, lin([0, 0], [0, 200], [[0, "#3f7f35"], [1, "#69ad4f"]]))
    for x, y, sz in trees:
        if -30 <= x - PIECE_W * k <= PIECE_W + 30: layers += tree(x - PIECE_W * k, y, sz)
    layers.append(line(n, "#8cc96a", 3, opacity=0.7))
    write(f"title_hills_near_{k}", [PIECE_W + 4, 260], layers, pixelsPerUnit=PPU, pivot=[0, 0])

# The road: a stretch of 280 units with two lane dashes, laid side by side (2 units of overlap).
road = [rect(-1, 0, 284, 24, lin([0, 0], [0, 24], [[0, "#4e7a2c"], [1, "#5f8f35"]])),
        rect(-1, 24, 284, 104, lin([0, 24], [0, 128], [[0, "#3a3f46"], [1, "#51575f"]])),
        rect(-1, 120, 284, 8, "#e9e4d6"), rect(-1, 30, 284, 5, "#e9e4d6", opacity=0.85),
        rect(-1, 128, 284, 32, lin([0, 128], [0, 160], [[0, "#5a9138"], [1, "#78b04b"]]))]
road += [rect(x, 72, 64, 7, "#f4d35e", radius=2) for x in (38, 178)]
write("title_road", [282, 160], road, pixelsPerUnit=PPU, pivot=[0, 0])

# --- screen controls ------------------------------------------------------------------------
write("ui_shade", [4, 4], [rect(0, 0, 4, 4, "#ffffff")])
write("ui_panel", [96, 96], [
    rect(2, 0, 92, 92, "#000000", radius=26, opacity=0.25),
    rect(2, 4, 92, 90, lin([0, 4], [0, 94], [[0, "#17222f"], [1, "#263748"]]), radius=26, outline="#5d7c9b", ow=3)],
    border=[32, 32, 32, 32])
def button(name, top, bottom, edge):
    write(name, [96, 96], [
        rect(2, 0, 92, 90, edge, radius=28),
        rect(2, 6, 92, 88, lin([0, 6], [0, 94], [[0, bottom], [1, top]]), radius=28, outline=edge, ow=3),
        rect(12, 56, 72, 30, "#ffffff", radius=15, opacity=0.22)], border=[34, 34, 34, 34])
button("ui_button_green", "#86e06f", "#3c9e34", "#256b20")
button("ui_button_blue", "#7cc3f5", "#2f7fc4", "#1c5388")
button("ui_button_dark", "#4b6076", "#2b3a4b", "#15202b")
write("ui_key", [96, 96], [
    rect(2, 0, 92, 90, "#7d8a97", radius=20),
    rect(2, 5, 92, 89, lin([0, 5], [0, 94], [[0, "#d6dee6"], [1, "#fbfcfd"]]), radius=20, outline="#8e9ba8", ow=2)],
    border=[30, 30, 30, 30])
write("ui_display", [96, 96], [
    rect(0, 0, 96, 96, lin([0, 0], [0, 96], [[0, "#0d151e"], [1, "#16222e"]]), radius=18, outline="#7fa3c4", ow=3)],
    border=[28, 28, 28, 28])

gear = []
for k in range(16):
    a0 = 2 * math.pi * k / 16
    r = 30 if k % 2 == 0 else 22
    for d in (-0.09, 0.09):
        gear.append((48 + r * math.cos(a0 + d), 48 + r * math.sin(a0 + d)))
write("ui_gear", [96, 96], [circle(48, 48, 46, "#000000", opacity=0.22),
                            poly(gear, "#ffffff"), circle(48, 48, 10, "#2b3a4b")])
write("ui_arrow_left", [96, 96], [circle(48, 48, 44, lin([0, 4], [0, 92], [[0, "#2f7fc4"], [1, "#7cc3f5"]]), "#1c5388", 3),
                                  poly([(60, 22), (60, 74), (28, 48)], "#ffffff")])
write("ui_arrow_right", [96, 96], [circle(48, 48, 44, lin([0, 4], [0, 92], [[0, "#2f7fc4"], [1, "#7cc3f5"]]), "#1c5388", 3),
                                   poly([(36, 22), (36, 74), (68, 48)], "#ffffff")])
write("ui_toggle_on", [160, 80], [rect(4, 6, 152, 68, lin([0, 6], [0, 74], [[0, "#3c9e34"], [1, "#86e06f"]]), radius=34, outline="#256b20", ow=3),
                                  circle(118, 40, 28, lin([0, 12], [0, 68], [[0, "#dfe5ea"], [1, "#ffffff"]]), "#256b20", 2),
                                  line([(34, 40), (46, 28), (66, 52)], "#ffffff", 7)])
write("ui_toggle_off", [160, 80], [rect(4, 6, 152, 68, lin([0, 6], [0, 74], [[0, "#55626f"], [1, "#8795a3"]]), radius=34, outline="#2f3a45", ow=3),
                                   circle(42, 40, 28, lin([0, 12], [0, 68], [[0, "#c9d1d8"], [1, "#f4f6f8"]]), "#2f3a45", 2),
                                   line([(104, 30), (124, 50)], "#e9edf1", 6), line([(104, 50), (124, 30)], "#e9edf1", 6)])
write("ui_close", [96, 96], [circle(48, 48, 42, lin([0, 6], [0, 90], [[0, "#b8342a"], [1, "#f0645a"]]), "#7d1812", 3),
                             line([(32, 32), (64, 64)], "#ffffff", 9), line([(32, 64), (64, 32)], "#ffffff", 9)])
write("ui_backspace", [128, 96], [poly([(40, 16), (116, 16), (116, 80), (40, 80), (10, 48)], "#2b3a4b", "#15202b", 3),
                                  line([(60, 32), (92, 64)], "#ffffff", 8), line([(60, 64), (92, 32)], "#ffffff", 8)])
watch = [rect(56, 108, 16, 14, "#c9d1d8", radius=3, outline="#4c535a", ow=2),
         line([(30, 98), (20, 108)], "#c9d1d8", 8), line([(98, 98), (108, 108)], "#c9d1d8", 8),
         circle(64, 60, 50, lin([0, 10], [0, 110], [[0, "#cfd6dd"], [1, "#ffffff"]]), "#f2c230", 7)]
for k in range(12):
    a = 2 * math.pi * k / 12
    r0 = 34 if k % 3 else 30
    watch.append(line([(64 + r0 * math.cos(a), 60 + r0 * math.sin(a)), (64 + 40 * math.cos(a), 60 + 40 * math.sin(a))], "#2b3a4b", 3))
watch += [line([(64, 60), (64, 92)], "#2b3a4b", 5), line([(64, 60), (86, 48)], "#d9382c", 4), circle(64, 60, 5, "#2b3a4b")]
write("ui_watch", [128, 128], watch)
write("ui_shield", [96, 96], [poly([(48, 90), (84, 76), (80, 36), (48, 6), (16, 36), (12, 76)], "#ffffff"),
                              line([(32, 48), (44, 36), (66, 62)], "#2f7fc4", 8)])
print("ok")
