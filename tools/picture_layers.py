"""Layers of the vector picture format (docs/content.md, "Pictures") for the art generators:
paints, shapes and the writer of one picture file, one layer a line."""
import json
import os


def lin(a, b, stops):
    return {"linear": {"from": a, "to": b, "stops": stops}}


def paint(layer, fill, outline, ow, opacity):
    if fill is not None: layer["fill"] = fill
    if outline: layer["outline"] = outline; layer["outlineWidth"] = ow or 2
    if opacity is not None: layer["opacity"] = opacity
    return layer


def rect(x, y, w, h, fill=None, radius=None, outline=None, ow=None, opacity=None):
    layer = {"type": "rect", "rect": [x, y, w, h]}
    if radius: layer["radius"] = radius
    return paint(layer, fill, outline, ow, opacity)


def circle(cx, cy, r, fill=None, outline=None, ow=None, opacity=None):
    return paint({"type": "circle", "center": [round(cx, 2), round(cy, 2)], "radius": r}, fill, outline, ow, opacity)


def poly(pts, fill=None, outline=None, ow=None, opacity=None):
    return paint({"type": "polygon", "points": [[round(x, 2), round(y, 2)] for x, y in pts]}, fill, outline, ow, opacity)


def line(pts, stroke, width, opacity=None):
    layer = {"type": "polyline", "points": [[round(x, 2), round(y, 2)] for x, y in pts], "stroke": stroke, "width": width}
    if opacity is not None: layer["opacity"] = opacity
    return layer


def write(folder, name, size, layers, **head):
    # `head`: further top-level keys written after the size (pixelsPerUnit, density, ...).
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + ".json"), "w") as f:
        f.write("{\n" + f'  "size": {json.dumps(size)},\n')
        for key, value in head.items():
            if value is not None:  # an unset pivot or border is left out
                f.write(f'  "{key}": {json.dumps(value)},\n')
        f.write('  "layers": [\n')
        f.write(",\n".join("    " + json.dumps(layer, ensure_ascii=False) for layer in layers))
        f.write("\n  ]\n}\n")
