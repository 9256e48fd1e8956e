#!/usr/bin/env python3
"""Writes the cargo items: a base template per category (<category>_cargo_base) and the six
templates of each series (<category>_cargo_<index>) as instances of it with overrides, plus their
pictures (assets/sprites/cargo_*).

Units: world units (about metres) and kg. Every item fits the beds of the rigs that carry its
category (tools/rig_layout.py) and the heaviest unit stays well under the smallest planned load
of those rigs; sizes and masses grow along each series.
"""
import argparse
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cargo_machines  # noqa: E402
import garage_art as art  # noqa: E402

PPU = 100  # picture units per world unit

# Per category: kind of item, and per index (width, height, mass). Machinery (4) is driven aboard
# under its own power: tools/cargo_machines.py draws and builds those six (the rows here give
# their masses and rough sizes). Beds (length, smallest planned
# load): crates 2.35 / 600 kg (rig 1), logs 3.8 / 2500, skips 5.15 / 2500, gravel 3.35 / 1500,
# machinery 8.0 / 8000 (lowboy), pipes 5.95 / 2500, containers 6.15 / 2500.
# Gravel is many small rocks: a rock's mass follows its drawn area (62 kg at 0.32 across), so the
# small tipper's body filled to its sides (24 rocks: more heap over them and spill on the road)
# weighs its planned 1500 kg; truck 6 and trailer 3 reach their 3000 kg three quarters full (48).
# An order is 24-36 rocks (map_layout.py ORDERS), a load of 24-36 s at the hopper's rock a second.
SERIES = {
    0: ("crate", [(0.6, 0.5, 40), (0.7, 0.6, 60), (0.8, 0.7, 80), (0.9, 0.8, 100), (1.0, 0.9, 130), (1.1, 1.0, 160)]),
    1: ("log", [(3.0, 0.3, 120), (3.2, 0.34, 160), (3.4, 0.38, 200), (3.5, 0.42, 250), (3.6, 0.46, 300), (3.7, 0.5, 360)]),
    2: ("skip", [(2.4, 1.0, 300), (2.8, 1.1, 450), (3.2, 1.2, 600), (3.6, 1.3, 800), (4.0, 1.4, 1000), (4.4, 1.5, 1200)]),
    3: ("rock", [(0.32, 0.32, 62), (0.33, 0.33, 66), (0.34, 0.34, 70), (0.35, 0.35, 74), (0.36, 0.36, 78), (0.37, 0.37, 83)]),
    4: ("machine", [(2.4, 1.6, 1500), (2.8, 1.8, 2200), (3.4, 2.0, 3000), (4.0, 2.2, 3800), (4.6, 2.4, 4800), (5.2, 2.6, 6000)]),
    5: ("pipe", [(4.0, 0.25, 150), (4.4, 0.3, 220), (4.8, 0.35, 300), (5.0, 0.4, 380), (5.3, 0.45, 460), (5.6, 0.5, 550)]),
    6: ("container", [(3.0, 1.3, 700), (3.6, 1.5, 900), (4.2, 1.8, 1200), (4.8, 2.0, 1500), (5.4, 2.3, 1900), (6.0, 2.6, 2300)]),
}
# Containers hang off one hook of the yards' gantry (tools/yard_gantry.py), whose 40 kN hoist lifts
# the heaviest with its 400 kg hook at the driven speed; their eyes sit at the hoists' fixed spacing.

COLOURS = {  # fill, edge, detail
    "crate": ("#B9874B", "#6E4A22", "#8F6331"),
    "log": ("#8A5A34", "#4E3118", "#D9B27C"),
    "skip": ("#D88A1C", "#6B4410", "#3A3F44"),
    "rock": ("#8E8C86", "#4F4D48", "#B3B0A8"),
    "machine": ("#E0B420", "#5C4A0C", "#2E3236"),
    "pipe": ("#7D8894", "#3B434B", "#B7C0C8"),
    "container": ("#2F6DA8", "#173A5C", "#5B93C7"),
}
EYE = 0.14  # radius of a lifting eye's catch area
# A log's catch area is a flat box over its middle (units): the loader's grab closes on it
# anywhere there, but only just above the log's top, so it never takes the log under it.
LOG_GRIP = (0.8, 0.26)
# Crates stand on pallets: the forklift's forks (layer FORK_LAYER) pass through the pallet's skids
# (layer PALLET_LAYER, which every other layer touches: ground, beds, crates below) into the gap
# under the crate's bottom, which they then lift. The item's height (its picture's) includes the
# pallet, so stacks and beds count it.
PALLET = 0.16  # pallet height, units: the 0.05 forks go in with 0.055 to spare above and below
# Crates themselves are on CRATE_LAYER, which the forklift's body (its own layer) does not touch:
# it drives in the lane in front of the stack.
PALLET_LAYER, FORK_LAYER, CRATE_LAYER = 12, 13, 15
# Rough wood (assets/materials/Crate.json, friction 0.8).
# A skip's eye stands on a post at one height over the skip's bottom whatever its size, as the hook
# lifts' hooks do when stowed over their beds (1.75 over truck 4's, 1.9 over truck 11's), and
# SKIP_EYE_BACK behind its front face: hooked and stowed, the skip's front clears truck 11's
# headboard by 0.35 (a skip swung aboard nose up does not catch on it) and truck 4's by 0.45.
# The catch area SKIP_EYE spares the reversing driver centimetre work; a skip released on the bed
# lies with its eye within it, so it can be hooked again where it lies.
SKIP_EYE_HEIGHT = 1.82
SKIP_EYE_BACK = 0.5
SKIP_EYE = 0.22
CONTAINER_EYE = 0.25  # a container's eyes: the gantry's grab point must be inside one
CONTAINER_EYES = 1.2  # units left and right of a container's middle: half the hoists' spacing


def rnd(v):
    return round(v, 4)


def pallet_layers(W, P):
    """A pallet's side, W x P picture units from the picture's bottom: a deck board on three
    blocks, open between them (where the forks go in)."""
    wood, dark = "#C9A66B", "#7A5A2E"
    line = max(1.5, P * 0.08)
    deck = P * 0.32
    block = W * 0.14
    layers = [{"type": "rect", "rect": [0, P - deck, W, deck], "fill": wood, "outline": dark, "outlineWidth": line}]
    for x in (0, (W - block) / 2, W - block):
        layers.append({"type": "rect", "rect": [rnd(x), 0, rnd(block), rnd(P - deck + line / 2)], "fill": wood,
                       "outline": dark, "outlineWidth": line})
    return layers


def picture(kind, w, h):
    """A flat side view w x h world units, centred on the item's origin (crates: on their pallet,
    PALLET more)."""
    fill, edge, detail = COLOURS[kind]
    if kind == "crate":
        W, P = w * PPU, PALLET * PPU
        top = picture_body(kind, fill, edge, detail, W, h * PPU)
        shifted = [shift(layer, P) for layer in top]
        return {"size": [rnd(W), rnd(h * PPU + P)], "pixelsPerUnit": PPU, "pivot": [0.5, 0.5],
                "layers": pallet_layers(W, P) + shifted}
    W, H = w * PPU, h * PPU
    return {"size": [rnd(W), rnd(H)], "pixelsPerUnit": PPU, "pivot": [0.5, 0.5],
            "layers": picture_body(kind, fill, edge, detail, W, H)}


def shift(layer, dy):
    """The layer moved dy picture units up (rects and circles only)."""
    out = dict(layer)
    if "rect" in out:
        x, y, w, h = out["rect"]
        out["rect"] = [x, rnd(y + dy), w, h]
    if "center" in out:
        out["center"] = [out["center"][0], rnd(out["center"][1] + dy)]
    return out


def picture_body(kind, fill, edge, detail, W, H):
    line = max(2.0, min(W, H) * 0.06)
    layers = []
    if kind == "rock":
        layers.extend(rock_layers(W, line, fill, edge, detail))
    elif kind == "log":
        layers.append({"type": "rect", "rect": [line / 2, line / 2, W - line, H - line], "radius": H / 2 - line,
                       "fill": fill, "outline": edge, "outlineWidth": line})
        layers.append({"type": "circle", "center": [W - H / 2, H / 2], "radius": H / 2 - line, "fill": detail,
                       "outline": edge, "outlineWidth": line / 2})
    else:
        radius = {"pipe": H / 2 - line, "skip": line}.get(kind, line / 2)
        layers.append({"type": "rect", "rect": [line / 2, line / 2, W - line, H - line], "radius": max(0.0, radius),
                       "fill": fill, "outline": edge, "outlineWidth": line})
        if kind == "crate":  # slats
            for f in (0.33, 0.66):
                layers.append({"type": "rect", "rect": [line, H * f - line / 2, W - 2 * line, line], "fill": detail})
        elif kind == "container":  # ribs
            n = max(4, int(W / PPU / 0.4))
            for i in range(1, n):
                layers.append({"type": "rect", "rect": [W * i / n - line / 4, line, line / 2, H - 2 * line], "fill": detail})
        elif kind == "skip":  # a band along the rim
            layers.append({"type": "rect", "rect": [line, H - 3 * line, W - 2 * line, line], "fill": detail})
        elif kind == "machine":  # cab window and track
            layers.append({"type": "rect", "rect": [W * 0.55, H * 0.5, W * 0.3, H * 0.35], "fill": "#9FC6DA"})
            layers.append({"type": "rect", "rect": [line, line, W - 2 * line, H * 0.25], "radius": H * 0.12, "fill": detail})
        elif kind == "pipe":  # the bore at the near end
            layers.append({"type": "circle", "center": [W - H / 2, H / 2], "radius": H * 0.3, "fill": "#2A3036"})
    return layers


# A rock's outline: radii (fractions of the collider's) at nine even angles, so it reads as a
# stone and not a ball while it rolls as a circle; its facets lit from the upper left.
ROCK_OUTLINE = [1.0, 0.9, 0.97, 0.86, 0.95, 0.99, 0.88, 0.94, 0.9]


def rock_layers(W, line, fill, edge, detail):
    c, r = W / 2, W / 2 - line / 2

    def at(i, scale=1.0):
        a = 2 * math.pi * i / len(ROCK_OUTLINE) + 0.3
        k = ROCK_OUTLINE[i % len(ROCK_OUTLINE)] * scale
        return [rnd(c + r * k * math.cos(a)), rnd(c + r * k * math.sin(a))]

    body = [at(i) for i in range(len(ROCK_OUTLINE))]
    facet = [[rnd(c - r * 0.05), rnd(c + r * 0.1)]] + [at(i, 0.78) for i in (2, 3, 4)]
    shade = {"radial": {"center": [rnd(W * 0.35), rnd(W * 0.68)], "radius": rnd(W * 0.75),
                        "stops": [[0, detail], [1, fill]]}}
    return [{"type": "polygon", "points": body, "fill": shade, "outline": edge, "outlineWidth": line},
            {"type": "polygon", "points": facet, "fill": detail, "opacity": 0.55},
            {"type": "circle", "center": [rnd(W * 0.62), rnd(W * 0.36)], "radius": rnd(W * 0.06), "fill": edge,
             "opacity": 0.5}]


def eye_picture():
    return {"size": [32, 32], "pixelsPerUnit": PPU * 1.15, "pivot": [0.5, 0.5],
            "layers": [{"type": "circle", "center": [16, 16], "radius": 12, "fill": "#00000000",
                        "outline": "#2B2F33", "outlineWidth": 5}]}


def lug_picture():
    """A container's lifting lug: a steel plate with a hole, CONTAINER_EYE across its hole's rim."""
    return {"size": [50, 50], "pixelsPerUnit": PPU, "pivot": [0.5, 0.5],
            "layers": [{"type": "rect", "rect": [6, 0, 38, 30], "radius": 4, "fill": "#4A5560",
                        "outline": "#222A31", "outlineWidth": 3},
                       {"type": "circle", "center": [25, 28], "radius": 16, "fill": "#4A5560",
                        "outline": "#222A31", "outlineWidth": 3},
                       {"type": "circle", "center": [25, 28], "radius": 8, "fill": "#1A2026"}]}


def eyes(kind, w, h):
    """Local positions of the lifting eyes ("Coupler"): logs one at the balance point, skips one on
    the front end, containers one at each top corner (the gantry's two hoists)."""
    if kind == "log":
        return [(0.0, h / 2 + EYE)]
    if kind == "skip":
        return [(w / 2 - SKIP_EYE_BACK, SKIP_EYE_HEIGHT - h / 2)]
    if kind == "container":
        return [(-CONTAINER_EYES, h / 2 + CONTAINER_EYE), (CONTAINER_EYES, h / 2 + CONTAINER_EYE)]
    return []


def post_child(w, h):
    """The skip's hook post, from its top up to the eye."""
    x, top = w / 2 - SKIP_EYE_BACK, SKIP_EYE_HEIGHT - EYE
    return {"name": "Post", "position": [rnd(x), rnd(h / 2)],
            "components": [{"type": "SpriteRenderer", "sprite": "cargo_skip_post", "sortingOrder": 9,
                            "drawMode": 1, "size": [0.14, rnd(top - h)]}]}


def post_picture():
    """A steel post 0.14 wide, its foot at the pivot; sliced, so it stretches to any height."""
    return {"size": [14, 100], "pixelsPerUnit": PPU, "pivot": [0.5, 0.0], "border": [0, 6, 0, 6],
            "layers": [{"type": "rect", "rect": [2, 0, 10, 100], "fill": "#3A3F44", "outline": "#22262A",
                        "outlineWidth": 2}]}


def eye_child(kind, i, at):
    radius, sprite = {"container": (CONTAINER_EYE, "cargo_lug"), "skip": (SKIP_EYE, "cargo_eye")}.get(kind, (EYE, "cargo_eye"))
    area = ({"type": "BoxCollider2D", "Size": list(LOG_GRIP), "IsTrigger": True, "Density": 0} if kind == "log" else
            {"type": "CircleCollider2D", "Radius": radius, "IsTrigger": True, "Density": 0})
    return {"name": "Eye_%d" % i, "tag": "Coupler", "position": [rnd(at[0]), rnd(at[1])],
            "components": [area, {"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": 11}]}


def shape(kind, w, h):
    if kind == "rock":
        return {"type": "CircleCollider2D", "Radius": rnd(w / 2)}
    if kind == "crate":  # above its pallet: the origin is the middle of crate and pallet
        return {"type": "BoxCollider2D", "Size": [rnd(w), rnd(h)], "Offset": [0, rnd(PALLET / 2)], "Material": "Crate"}
    return {"type": "BoxCollider2D", "Size": [rnd(w), rnd(h)]}


def pallet_child(w, h):
    """The pallet's skids: a collider of the item's body on the layer the forks pass through."""
    return {"name": "Pallet", "layer": PALLET_LAYER, "position": [0, rnd(-h / 2)],
            "components": [{"type": "BoxCollider2D", "Size": [rnd(w), PALLET], "Material": "Crate"}]}


def item(category, index):
    kind, series = SERIES[category]
    w, h, mass = series[index]
    return {"name": "%d_cargo_%d" % (category, index), "layer": CRATE_LAYER if kind == "crate" else 0,
            "components": [{"type": "Rigidbody2D", "Mass": mass},
                           shape(kind, w, h),
                           {"type": "Cargo", "IsLoss": kind != "machine"},
                           {"type": "SpriteRenderer", "sprite": "cargo_%s_%d" % (kind, index), "sortingOrder": 10}],
            "children": ([pallet_child(w, h)] if kind == "crate" else [])
            + ([post_child(w, h)] if kind == "skip" else [])
            + [eye_child(kind, i, at) for i, at in enumerate(eyes(kind, w, h))]}


def component_overrides(base, inst):
    """`:Type` overrides for the root's fields that differ from the base."""
    out = {}
    for b, c in zip(base["components"], inst["components"]):
        diff = {k: v for k, v in c.items() if k != "type" and b.get(k) != v}
        if diff:
            out[":" + c["type"]] = diff
    return out


def series_docs(category):
    """The base (index 0's values) and six instances overriding what grows."""
    base = item(category, 0)
    base["name"] = "%d_cargo_base" % category
    docs = [base]
    for index in range(6):
        full = item(category, index)
        overrides = component_overrides(base, full)
        for b, c in zip(base["children"], full["children"]):
            if b["position"] != c["position"]:
                overrides[b["name"]] = {"position": c["position"]}
            for key, diff in component_overrides(b, c).items():
                overrides[b["name"] + key] = diff
        doc = {"name": full["name"], "template": base["name"]}
        if overrides:
            doc["overrides"] = overrides
        docs.append(doc)
    return docs


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--assets", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets"))
    args = ap.parse_args()
    templates = os.path.join(args.assets, "templates")
    sprites = os.path.join(args.assets, "sprites")
    for d in (templates, sprites):
        os.makedirs(d, exist_ok=True)
    for category, (kind, series) in SERIES.items():
        if category == 4:
            continue
        for doc in series_docs(category):
            art.write_json(os.path.join(templates, doc["name"] + ".json"), doc)
        for index, (w, h, _) in enumerate(series):
            art.write_json(os.path.join(sprites, "cargo_%s_%d.json" % (kind, index)), picture(kind, w, h), compact=True)
    art.write_json(os.path.join(sprites, "cargo_eye.json"), eye_picture(), compact=True)
    art.write_json(os.path.join(sprites, "cargo_lug.json"), lug_picture(), compact=True)
    art.write_json(os.path.join(sprites, "cargo_skip_post.json"), post_picture(), compact=True)
    for doc in cargo_machines.templates():
        art.write_json(os.path.join(templates, doc["name"] + ".json"), doc)
    for name, doc in cargo_machines.pictures().items():
        art.write_json(os.path.join(sprites, name + ".json"), doc, compact=True)
    stale = os.path.join(templates, "4_cargo_base.json")
    if os.path.exists(stale):
        os.remove(stale)


if __name__ == "__main__":
    main()
