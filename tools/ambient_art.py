#!/usr/bin/env python3
"""Writes the pictures of the road's ambient life into assets/sprites: amb_night (the night
overlay, a dark blue square stretched over the road camera's view), amb_bird (a small flock),
amb_plane, amb_train, amb_boat (passing events that cross the view), amb_beacon (the flashing
light of a toll gate) and amb_glow (the soft yellow light of a lit window or lamp at night);
and the templates that use them into assets/templates: Event_Birds, Event_Plane, Event_Train,
Event_Boat (an EventMotion each: spawned left of the camera, crossing to the right), Beacon (a
flashing light for a gate post) and Lamp (a glow that lights up with the night, Blackout).

Usage: tools/ambient_art.py [--assets DIR]

A picture's y axis points up; 100 picture units make one world unit unless pixelsPerUnit says
otherwise. The passing events face right (+x), the way they travel.
"""
import argparse
import json
import os

from picture_layers import write

HERE = os.path.dirname(os.path.abspath(__file__))

NIGHT = "#0b1233"
INK = "#2b3440"
STEEL, STEEL_DARK = "#c9d2dc", "#7d8894"
RED, CREAM = "#b8432f", "#f1e6c8"
HULL, DECK = "#27415e", "#e9edf1"
AMBER, AMBER_CORE = "#ffb43a", "#fff2c4"


def night():
    # One world unit square; the cover component scales it over the view.
    return [{"type": "rect", "rect": [0, 0, 16, 16], "fill": NIGHT}]


def bird(x, y, s):
    # Two wing strokes meeting at the body: a shallow "m" seen from the side.
    return {"type": "polyline", "points": [[x - 9 * s, y + 4 * s], [x - 4 * s, y + 6 * s], [x, y],
                                           [x + 4 * s, y + 6 * s], [x + 9 * s, y + 4 * s]],
            "width": 2.2 * s, "stroke": INK}


def flock():
    return [bird(20, 30, 1.0), bird(44, 40, 0.8), bird(64, 26, 0.9), bird(84, 44, 0.7), bird(100, 32, 0.75)]


def plane():
    return [
        {"type": "polygon", "points": [[8, 20], [150, 20], [170, 26], [150, 32], [20, 32]], "fill": STEEL},
        {"type": "polygon", "points": [[8, 20], [26, 20], [14, 44], [4, 44]], "fill": RED},
        {"type": "polygon", "points": [[70, 24], [110, 24], [84, 4], [72, 4]], "fill": STEEL_DARK},
        {"type": "rect", "rect": [40, 26, 100, 2.5], "fill": RED},
        {"type": "scatter", "shape": "rect", "count": 12, "seed": 3, "area": [44, 28.5, 96, 2],
         "size": [2, 2], "aspect": [1, 1], "fill": INK},
    ]


def wagon(x):
    return [
        {"type": "rect", "rect": [x, 10, 118, 38], "radius": 4, "fill": CREAM, "outline": INK, "outlineWidth": 2},
        {"type": "rect", "rect": [x, 36, 118, 6], "fill": RED},
        {"type": "scatter", "shape": "rect", "count": 6, "seed": int(x), "area": [x + 10, 24, 98, 9],
         "size": [9, 9], "aspect": [0.8, 0.8], "fill": "#5d7186"},
        {"type": "circle", "center": [x + 20, 8], "radius": 7, "fill": INK},
        {"type": "circle", "center": [x + 98, 8], "radius": 7, "fill": INK},
    ]


def train():
    engine = [
        {"type": "polygon", "points": [[372, 10], [430, 10], [440, 26], [430, 50], [372, 50]], "fill": RED,
         "outline": INK, "outlineWidth": 2},
        {"type": "rect", "rect": [404, 32, 22, 12], "radius": 2, "fill": "#5d7186"},
        {"type": "circle", "center": [390, 8], "radius": 7, "fill": INK},
        {"type": "circle", "center": [420, 8], "radius": 7, "fill": INK},
    ]
    return wagon(4) + wagon(126) + wagon(248) + engine


def boat():
    return [
        {"type": "polygon", "points": [[4, 22], [176, 22], [160, 2], [18, 2]], "fill": HULL},
        {"type": "rect", "rect": [4, 20, 172, 4], "fill": RED},
        {"type": "rect", "rect": [30, 24, 60, 16], "fill": DECK},
        {"type": "rect", "rect": [100, 24, 30, 26], "radius": 2, "fill": DECK},
        {"type": "rect", "rect": [108, 50, 10, 14], "fill": RED},
        {"type": "scatter", "shape": "rect", "count": 5, "seed": 7, "area": [34, 30, 52, 4],
         "size": [4, 4], "aspect": [1, 1], "fill": "#5d7186"},
    ]


def beacon():
    return [{"type": "circle", "center": [24, 24], "radius": 23,
             "fill": {"radial": {"center": [24, 24], "radius": 23,
                                 "stops": [[0, AMBER_CORE], [0.35, AMBER], [1, AMBER + "00"]]}}}]


def glow():
    return [{"type": "circle", "center": [32, 32], "radius": 31,
             "fill": {"radial": {"center": [32, 32], "radius": 31,
                                 "stops": [[0, "#fff6d0"], [0.4, "#ffd97acc"], [1, "#ffd97a00"]]}}}]


# name: (size, pixelsPerUnit or None for the default, density or None, layers)
PICTURES = {
    "amb_night": ([16, 16], 16, 1, night()),
    "amb_bird": ([112, 52], None, None, flock()),
    "amb_plane": ([174, 48], None, None, plane()),
    "amb_train": ([444, 56], None, None, train()),
    "amb_boat": ([180, 66], None, None, boat()),
    "amb_beacon": ([48, 48], None, None, beacon()),
    "amb_glow": ([64, 64], None, None, glow()),
}


# Passing events: (sprite, speed in world units per second to the right, spawn x offset from the
# camera, spawn height, sorting order). Heights are world y over a road whose sections start and
# end at 0; birds fly in front of the backdrops, the plane between the far and middle bands, and
# the train and the boat pass behind the road (ground -20, near band -30) on its horizon.
EVENTS = {
    "Event_Birds": ("amb_bird", 3.0, -14.0, 5.5, -5),
    "Event_Plane": ("amb_plane", 9.0, -16.0, 8.0, -45),
    "Event_Train": ("amb_train", 7.0, -18.0, 0.4, -25),
    "Event_Boat": ("amb_boat", 1.5, -14.0, 0.35, -25),
}
OVERLAY_ORDER = 50  # the night overlay's sorting order: night-lit sprites draw above it


def event_template(name, sprite, speed, spawn_x, height, order):
    return {"name": name, "components": [
        {"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": order},
        {"type": "EventMotion", "Speed": [speed, 0, 0], "SpawnPosition": [spawn_x, height, 0]}]}


def beacon_template():
    # The Beacon slides its own object by ±0.04 about the parent: a gate post places the template.
    return {"name": "Beacon", "components": [
        {"type": "SpriteRenderer", "sprite": "amb_beacon", "sortingOrder": OVERLAY_ORDER + 2},
        {"type": "Beacon"}]}


def lamp_template():
    return {"name": "Lamp", "components": [
        {"type": "SpriteRenderer", "sprite": "amb_glow", "sortingOrder": OVERLAY_ORDER + 1, "color": [1, 1, 1, 0]},
        {"type": "Blackout"}]}


def write_template(out, doc):
    with open(os.path.join(out, doc["name"] + ".json"), "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--assets", default=os.path.join(HERE, "..", "assets"))
    args = ap.parse_args()
    out = os.path.join(args.assets, "sprites")
    for name, (size, ppu, density, layers) in PICTURES.items():
        head = {k: v for k, v in (("pixelsPerUnit", ppu), ("density", density)) if v}
        write(out, name, size, layers, **head)
    templates = os.path.join(args.assets, "templates")
    for name, row in EVENTS.items():
        write_template(templates, event_template(name, *row))
    write_template(templates, beacon_template())
    write_template(templates, lamp_template())


if __name__ == "__main__":
    main()
