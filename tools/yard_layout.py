#!/usr/bin/env python3
"""Writes the fourteen yard scenes, "Export_0" ... "Export_6" and "Import_0" ... "Import_6"
(assets/scenes). Each holds the yard camera, the yard's tip (EventManager 3 in the loading
yards, 4 in the unloading yards), a static backdrop (sky, distant scenery, fence, the category's
buildings, the truck's bay with its sign and bollards; pictures from tools/yard_art.py), the paved
ground the truck stands on (shaped where the module asks: a pit, a ramp), and a canvas with the
cash display and the button back to the map ("Finish"), around what the category's module adds:
its machine, spawners and operator controls (tools/yard_<machine>.py, each with
`contents(category, export)` and optionally `pictures()`, written as assets/sprites/yard_*.json).

Run: tools/yard_layout.py [--assets DIR]
"""
import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import route_layout  # noqa: E402
import yard_art  # noqa: E402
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
# Drawing order behind the play area (trucks draw at 0..10, cargo at 10): sky, distant scenery,
# the perimeter fence, the yard's buildings, the bay's sign and bollards, then the ground.
SKY_ORDER, FAR_ORDER, FENCE_ORDER, MAIN_ORDER, BAY_ORDER = -60, -50, -35, -30, -22
GROUND_ORDER = -20
# The backdrop's tiled bands reach past the ground's ends, for views wider than the yard.
BAND_LEFT, BAND_WIDTH = yc.GROUND_LEFT - 40, yc.GROUND_RIGHT - yc.GROUND_LEFT + 80
# The truck's bay: a sign and two bollards a little ahead of the longest truck's front (9.4 units
# long, its root in the middle), behind the play area.
BAY_FRONT = yc.TRUCK_X + 5.6
# The road's view on the truck (tools/route_layout.py) for the yards worked from the cab, a little
# higher, so what stands over the truck (the hopper's mouth) shows below the cab's dials.
FOLLOW_VIEW, FOLLOW_DIFFERENCE = 8.5, [-1.3, 3.5, -10]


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
    if c["camera"] == yc.FOLLOW_TRUCK:
        follow = [c.get("follow_dx", FOLLOW_DIFFERENCE[0])] + FOLLOW_DIFFERENCE[1:]
        comps = [{"type": "Camera", "orthographicSize": FOLLOW_VIEW, "backgroundColor": SKY},
                 {"type": "VehicleCamera", "Difference": follow}]
        return {"name": "Camera", "position": [yc.TRUCK_X + follow[0], follow[1], -10],
                "components": comps}
    comps = [{"type": "Camera", "orthographicSize": c["view"], "backgroundColor": SKY}]
    if c["camera"] == yc.FOLLOW_MACHINE:
        comps.append({"type": "SpecificControl", "Difference": c["difference"]})
        return {"name": "Camera", "position": c["camera_at"], "components": comps}
    if c["camera"]:
        tx, ty = c["camera"]
        comps.append({"type": "LoaderCamera", "TargetX": tx, "TargetY": ty, "Difference": c["difference"]})
    return {"name": "Camera", "position": [yc.TRUCK_X + c["difference"][0], c["difference"][1], -10], "components": comps}


def sprite(name, picture, at, order, tiled=None):
    r = {"type": "SpriteRenderer", "sprite": picture, "sortingOrder": order}
    if tiled:
        r.update(drawMode=2, size=list(tiled))
    return {"name": name, "position": list(at), "components": [r]}


def backdrop(category):
    """Static pictures behind the play area: the sky, the distant scenery, the perimeter fence,
    the yard's buildings, and the truck's bay (its sign and bollards)."""
    return {"name": "Backdrop", "children": [
        sprite("Sky", "yard_bg_sky", (BAND_LEFT, -2), SKY_ORDER, (BAND_WIDTH, 30)),
        sprite("Far", f"yard_bg_{category}_far", (BAND_LEFT, 0), FAR_ORDER, (BAND_WIDTH, yard_art.FAR_H / yard_art.U)),
        sprite("Fence", "yard_bg_fence", (BAND_LEFT, 0), FENCE_ORDER, (BAND_WIDTH, 2.4)),
        sprite("Yard", f"yard_bg_{category}", (yard_art.MAIN_LEFT, -yard_art.BASE / yard_art.U), MAIN_ORDER),
        sprite("Sign", f"yard_eq_sign_{category}", (BAY_FRONT + 0.8, 0), BAY_ORDER),
        sprite("BollardA", "yard_eq_bollard", (BAY_FRONT, 0), BAY_ORDER),
        sprite("BollardB", "yard_eq_bollard", (BAY_FRONT + 2.2, 0), BAY_ORDER)]}


def ground(surface):
    """The paved yard ground, its top at y = 0 from GROUND_LEFT to GROUND_RIGHT but for the
    module's `surface` points (world units), 12 units deep."""
    length = yc.GROUND_RIGHT - yc.GROUND_LEFT
    top = [[0, 0]] + [[round(x - yc.GROUND_LEFT, 3), y] for x, y in surface] + [[length, 0]]
    points = [[0, -12]] + top + [[length, -12]]
    return {"name": "Ground", "position": [yc.GROUND_LEFT, 0], "layer": 20, "components": [
        {"type": "MeshRenderer", "texture": "yard_ground", "sortingOrder": GROUND_ORDER},
        {"type": "SplineShape", "Spline": {"Points": [{"Position": [x, y, 0]} for x, y in points]},
         "FillRenderer": ".:MeshRenderer", "EdgeRenderer": "Edge:MeshRenderer", "FillTile": 2, "EdgeTile": 2,
         "EdgeHeight": 0.5, "EdgeRise": 0.1875},
        {"type": "ChainCollider2D", "Material": "Ground"}],
        "children": [{"name": "Edge", "components": [
            {"type": "MeshRenderer", "texture": "yard_ground_edge", "sortingOrder": GROUND_ORDER + 1}]}]}


def scene(category, export):
    c = MODULES[category].contents(category, export)
    return {"objects": [camera(c),
                        {"name": "EventManager", "components": [{"type": "EventManager", "TipIndex": 3 if export else 4}]},
                        backdrop(category), ground(c.get("ground", []))] + c["objects"] + [canvas(category, c["controls"])]}


def write_pictures(sprites):
    """Each module's pictures (`pictures()` → {name: picture}); names start with "yard_"."""
    os.makedirs(sprites, exist_ok=True)
    for module in [yard_art] + list(dict.fromkeys(MODULES.values())):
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
