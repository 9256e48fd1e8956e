#!/usr/bin/env python3
# Writes the message pictures into assets/sprites: msg_* (the notice and gift icons) and
# chr_pic_* (the speaking characters of the tips). Run: tools/message_art.py
import json, os
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sprites")
os.makedirs(OUT, exist_ok=True)

def lin(a, b, stops):
    return {"linear": {"from": a, "to": b, "stops": stops}}
def rad(c, r, stops):
    return {"radial": {"center": c, "radius": r, "stops": stops}}
def paint(l, fill, outline, ow, opacity):
    if fill is not None: l["fill"] = fill
    if outline: l["outline"] = outline; l["outlineWidth"] = ow or 2
    if opacity is not None: l["opacity"] = opacity
    return l
def rect(x, y, w, h, fill=None, radius=None, outline=None, ow=None, opacity=None):
    l = {"type": "rect", "rect": [x, y, w, h]}
    if radius: l["radius"] = radius
    return paint(l, fill, outline, ow, opacity)
def circle(cx, cy, r, fill=None, outline=None, ow=None, opacity=None):
    return paint({"type": "circle", "center": [cx, cy], "radius": r}, fill, outline, ow, opacity)
def ellipse(cx, cy, rx, ry, fill=None, outline=None, ow=None, opacity=None):
    return paint({"type": "ellipse", "center": [cx, cy], "radii": [rx, ry]}, fill, outline, ow, opacity)
def poly(pts, fill=None, outline=None, ow=None, opacity=None):
    return paint({"type": "polygon", "points": [[round(x, 2), round(y, 2)] for x, y in pts]}, fill, outline, ow, opacity)
def line(pts, stroke, width, opacity=None):
    l = {"type": "polyline", "points": [[round(x, 2), round(y, 2)] for x, y in pts], "stroke": stroke, "width": width}
    if opacity is not None: l["opacity"] = opacity
    return l
def write(name, size, layers):
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        f.write("{\n" + f'  "size": {json.dumps(size)},\n' + '  "layers": [\n')
        f.write(",\n".join("    " + json.dumps(l, ensure_ascii=False) for l in layers))
        f.write("\n  ]\n}\n")

# --- notice: a short stack of coins with a red warning badge ----------------------------------
def coin(cx, cy):
    return [ellipse(cx, cy - 5, 34, 12, "#a86f12"), rect(cx - 34, cy - 5, 68, 10, "#c4861a"),
            ellipse(cx, cy + 5, 34, 12, lin([cx - 34, 0], [cx + 34, 0], [[0, "#f0b735"], [1, "#ffe07a"]]), "#a86f12", 2),
            ellipse(cx, cy + 5, 20, 6, None, "#d39a24", 2)]
cash = [ellipse(58, 14, 46, 8, "#000000", opacity=0.22)]
for k in range(4):
    cash += coin(56, 26 + 15 * k)
cash += [circle(96, 94, 28, lin([0, 66], [0, 122], [[0, "#b8342a"], [1, "#f0645a"]]), "#7d1812", 3),
         rect(92, 100, 8, 18, "#ffffff", radius=3), circle(96, 82, 5, "#ffffff")]
write("msg_cash", [128, 128], cash)
print("ok")
