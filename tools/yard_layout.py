#!/usr/bin/env python3
"""Writes the fourteen yard scenes, "Export_0" ... "Export_6" and "Import_0" ... "Import_6"
(assets/scenes). Each holds the ground the truck stands on, the yard camera, the yard's tip
(EventManager 3 in the loading yards, 4 in the unloading yards), and a canvas with the cash
display and the button back to the map ("Finish"), around what the category's module adds: its
machine, spawners and operator controls (tools/yard_<machine>.py, each with
`contents(category, export)` and optionally `pictures()`, written as assets/sprites/yard_*.json).

Run: tools/yard_layout.py [--assets DIR]
"""
import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import route_layout  # noqa: E402
import yard_common as yc  # noqa: E402
import yard_crane  # noqa: E402
import yard_equipment  # noqa: E402
import yard_forklift  # noqa: E402
import yard_gantry  # noqa: E402

MODULES = {0: yard_forklift, 1: yard_equipment, 2: yard_equipment, 3: yard_equipment, 4: yard_equipment,
           5: yard_crane, 6: yard_gantry}
SKY = "#A9C6DC"
# Categories worked from the cab: the cab covers the top of the screen, so the yard's own
# buttons sit below it as on the road.
CAB_CATEGORIES = (1, 2, 3)
CAB_DROP = 170  # screen units


def canvas(category, controls):
    drop = CAB_DROP if category in CAB_CATEGORIES else 0
    full = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
    return {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720],
                                              "matchWidthOrHeight": 0.5, "sortOrder": 0}],
            "children": [
                {"name": "Controls", "rect": full, "children": controls},
                {"name": "Cash", "rect": dict(full, anchoredPosition=[0, -drop]),
                 "children": [{"name": "CashDisplay", "template": "CashDisplay"}]},
                # The label is set by the button itself ("Finish" in a yard).
                {"name": "Revoke", "rect": yc.rect((0, 1), (14, -14 - drop), (260, 64), pivot=(0, 1)),
                 "components": [{"type": "Image", "sprite": "ui_button_dark", "imageType": 1},
                                {"type": "RevokeButton"}],
                 "children": [{"name": "Label", "rect": yc.rect((0.5, 0.5), (0, 2), (236, 52)),
                               "components": [{"type": "Text", "text": "", "fontSize": 28, "color": "#ffffff",
                                               "alignment": 4, "wrapping": False, "raycastTarget": False,
                                               "autoShrink": True, "minFontSize": 14}]}]},
            ]}


def camera(c):
    comps = [{"type": "Camera", "orthographicSize": c["view"], "backgroundColor": SKY}]
    if c["camera"]:
        tx, ty = c["camera"]
        comps.append({"type": "LoaderCamera", "TargetX": tx, "TargetY": ty, "Difference": c["difference"]})
    return {"name": "Camera", "position": [yc.TRUCK_X + c["difference"][0], c["difference"][1], -10], "components": comps}


def scene(category, export):
    c = MODULES[category].contents(category, export)
    ground = route_layout.ground("Ground", yc.GROUND_LEFT, 0, yc.GROUND_RIGHT - yc.GROUND_LEFT)
    return {"objects": [camera(c),
                        {"name": "EventManager", "components": [{"type": "EventManager", "TipIndex": 3 if export else 4}]},
                        ground] + c["objects"] + [canvas(category, c["controls"])]}


def write_pictures(sprites):
    """Each module's pictures (`pictures()` → {name: picture}); names start with "yard_"."""
    os.makedirs(sprites, exist_ok=True)
    for module in dict.fromkeys(MODULES.values()):
        for name, doc in getattr(module, "pictures", dict)().items():
            assert name.startswith("yard_"), name
            with open(os.path.join(sprites, name + ".json"), "w", encoding="utf-8") as f:
                f.write(json.dumps(doc, separators=(",", ":")) + "\n")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--assets", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets"))
    args = ap.parse_args()
    write_pictures(os.path.join(args.assets, "sprites"))
    for category in range(7):
        for export in (True, False):
            route_layout.dump(os.path.join(args.assets, "scenes", "%s_%d.json" % ("Export" if export else "Import", category)),
                              scene(category, export))


if __name__ == "__main__":
    main()
