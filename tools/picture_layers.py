"""Layer builders for the picture generators (startup_art.py, message_art.py): paints, shapes and
the writer of assets/sprites/NAME.json in the committed form (one layer a line)."""
import json
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sprites")


def lin(a, b, stops):
    return {"linear": {"from": a, "to": b, "stops": stops}}
def rad(c, r, stops):
    return {"radial": {"center": c, "radius": r, "stops": stops}}
def _paint(l, fill, outline, ow, opacity):
    if fill is not None: l["fill"] = fill
    if outline: l["outline"] = outline; l["outlineWidth"] = ow or 2
    if opacity is not None: l["opacity"] = opacity
    return l
def rect(x, y, w, h, fill=None, radius=None, outline=None, ow=None, opacity=None):
    l = {"type": "rect", "rect": [x, y, w, h]}
    if radius: l["radius"] = radius
    return _paint(l, fill, outline, ow, opacity)
def circle(cx, cy, r, fill=None, outline=None, ow=None, opacity=None):
    return _paint({"type": "circle", "center": [cx, cy], "radius": r}, fill, outline, ow, opacity)
def ellipse(cx, cy, rx, ry, fill=None, opacity=None, outline=None, ow=None):
    return _paint({"type": "ellipse", "center": [cx, cy], "radii": [rx, ry]}, fill, outline, ow, opacity)
def poly(pts, fill=None, outline=None, ow=None, opacity=None):
    return _paint({"type": "polygon", "points": [[round(x, 2), round(y, 2)] for x, y in pts]}, fill, outline, ow, opacity)
def line(pts, stroke, width, closed=False, opacity=None):
    l = {"type": "polyline", "points": [[round(x, 2), round(y, 2)] for x, y in pts], "stroke": stroke, "width": width}
    if closed: l["closed"] = True
    if opacity is not None: l["opacity"] = opacity
    return l
def write(name, size, layers, **extra):
    os.makedirs(OUT, exist_ok=True)
    doc = {"size": size, **extra, "layers": layers}
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        f.write("{\n")
        head = [f'"{k}": {json.dumps(v)}' for k, v in doc.items() if k != "layers"]
        f.write("".join(f"  {h},\n" for h in head))
        f.write('  "layers": [\n')
        f.write(",\n".join("    " + json.dumps(l, ensure_ascii=False) for l in layers))
        f.write("\n  ]\n}\n")
