#!/usr/bin/env python3
# Writes the "Route" scene (assets/scenes/Route.json) and the region backdrops it shows
# (assets/templates/Backdrop_0 … Backdrop_3) with their passing events (Event_*). The scene holds the camera that follows the truck,
# the scenery manager (which lays one section per link of the committed route and moves the
# finish to its end), the ground and sign behind the start, the finish with its sign and 45 units
# of run-off ground, the road's tip (EventManager 2) and the screen-wide touch area that drags
# the look-ahead.
# Pictures: tools/backdrop_art.py. Run: tools/route_layout.py
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
SECTIONS = ["Section_Plain", "Section_Station", "Section_Toll", "Section_Gravel", "Section_Steep", "Section_Mud"]
REGIONS = 4
# Backdrop bands cover a route of up to MAX_LINKS sections and the run-off, seen from a camera
# that looks up to 12 units ahead or behind on a 21:9 screen: MARGIN units beyond each end.
MAX_LINKS = 24
ROUTE_END = 5 + 120 * MAX_LINKS + 45
MARGIN = 60
# name, parallax value, bottom y, height (world units), sorting order
LAYERS = [("Far", 0.85, -2.5, 12.0, -50), ("Mid", 0.65, -3.0, 8.0, -40), ("Near", 0.4, -2.6, 8.0, -30)]
SKY_ORDER = -60
# At night a backdrop darkens itself (its own night overlay, just above the near band) and its
# windows and lamps shine above that; the day clock's overlay over the whole view (order 50, the
# Vehicle scene) then takes only its OverlayShare (0.5) of the night level, so the windows glow
# brightly: a backdrop is darkened by 1 - (1 - level)(1 - share × level), the road and the truck
# by share × level.
# The passing event each region's backdrop may spawn (tools/ambient_art.py): fields and villages,
# forest and hills, mountains and quarries, coast and port.
EVENTS = ["Event_Birds", "Event_Plane", "Event_Train", "Event_Boat"]


def ground(name, x, y, length, extra=None):
    """A flat stretch of road ground `length` units long, left end at (x, y)."""
    obj = {"name": name, "position": [x, y], "layer": 20, "components": [
        {"type": "MeshRenderer", "texture": "grass", "sortingOrder": -20},
        {"type": "SplineShape", "Spline": {"Points": [{"Position": p} for p in
                                                      ([0, -12, 0], [0, 0, 0], [length, 0, 0], [length, -12, 0])]},
         "FillRenderer": ".:MeshRenderer", "EdgeRenderer": "Edge:MeshRenderer", "FillTile": 2, "EdgeTile": 2,
         "EdgeHeight": 0.5, "EdgeRise": 0.1875},
        {"type": "ChainCollider2D", "Material": "Ground"}],
        "children": [{"name": "Edge", "components": [{"type": "MeshRenderer", "texture": "asphalt_edge", "sortingOrder": -19}]}]}
    if extra: obj.update(extra)
    return obj


def sign(name, picture, finish, position, sprite_y):
    return {"name": name, "position": position, "components": [
        {"type": "BoxCollider2D", "IsTrigger": True, "Size": [1, 14], "Offset": [0, 5]},
        {"type": "RoadSign", "IsFinish": finish}],
        "children": [{"name": "Sign", "position": [0, sprite_y],
                      "components": [{"type": "SpriteRenderer", "sprite": picture, "sortingOrder": -21}]}]}


def backdrop(region):
    sky = {"name": "Sky", "components": [{"type": "Parallax", "ParallaxValue": 1}],
           "children": [{"name": "Picture", "position": [-20, -15],
                         "components": [{"type": "SpriteRenderer", "sprite": f"bkd_{region}_sky", "sortingOrder": SKY_ORDER}]}]}
    children, renderers, lits = [sky], ["Sky/Picture:SpriteRenderer"], []
    for name, value, bottom, height, order in LAYERS:
        width = round((1 - value) * ROUTE_END + 2 * MARGIN)
        band = {"type": "SpriteRenderer", "sprite": f"bkd_{region}_{name.lower()}", "sortingOrder": order,
                "drawMode": 2, "size": [width, height]}
        kids = [{"name": "Picture", "position": [-MARGIN, 0], "components": [band]}]
        if name == "Near":
            # Windows and lamps: clear by day; Blackout tints them with the night level, the
            # backdrop's fade scales that (LitList), so they come and go with their houses.
            lit = dict(band, sprite=f"bkd_{region}_lit", sortingOrder=order + 2, color=[1, 1, 1, 0])
            lits.append(f"{name}/Lit:SpriteRenderer")
            kids.append({"name": "Lit", "tag": "NightLit", "position": [-MARGIN, 0], "components": [lit, {"type": "Blackout"}]})
        children.append({"name": name, "position": [0, bottom],
                         "components": [{"type": "Parallax", "ParallaxValue": value}], "children": kids})
        renderers.append(f"{name}/Picture:SpriteRenderer")
    # The backdrop's own night, kept over the view like the day clock's overlay, between the near
    # band and its windows; it fades with the backdrop.
    children.append({"name": "Dark", "components": [
        {"type": "SpriteRenderer", "sprite": "amb_night", "sortingOrder": LAYERS[-1][4] + 1, "color": [1, 1, 1, 0]},
        {"type": "CameraCover", "Margin": 1.2}, {"type": "Blackout"}]})
    lits.append("Dark:SpriteRenderer")
    return {"name": f"Backdrop_{region}",
            "components": [{"type": "Scenery", "RendererList": renderers, "LitList": lits, "EventName": EVENTS[region], "EventParent": "."}],
            "children": children}


def scene():
    return {"objects": [
        {"name": "Camera", "position": [30, 2, -10], "components": [
            # Half a view 8.5 units high, centred 1.3 behind the truck's middle: a truck with a
            # medium trailer (about 14.5 units) fits between the cab's lever panel (the left
            # 230 of 1280 pixels) and the pedals, with about 10 units of road ahead.
            {"type": "Camera", "orthographicSize": 8.5, "backgroundColor": "#A9C6DC"},
            {"type": "VehicleCamera", "Difference": [-1.3, 2, -10]}]},
        {"name": "SceneryManager", "components": [
            {"type": "SceneryManager", "TrackList": SECTIONS, "SceneryList": [f"Backdrop_{r}" for r in range(REGIONS)],
             "FinishTransform": "/Finish"}]},
        # The road's tip (starting, pedals, fuel, the tow truck), once, on the first drive.
        {"name": "EventManager", "components": [{"type": "EventManager", "TipIndex": 2}]},
        ground("StartGround", -45, -1, 50),
        sign("StartSign", "rsn_start", False, [-30, 0], -1),
        sign("Finish", "rsn_finish", True, [125, 0], -1) | {"children": [
            {"name": "Sign", "position": [0, -1], "components": [{"type": "SpriteRenderer", "sprite": "rsn_finish", "sortingOrder": -21}]},
            ground("RunOff", 0, -1, 45)]},
        {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5,
                                           "sortOrder": 0}],
         "children": [{"name": "Look", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                       "components": [{"type": "Image", "color": [1, 1, 1, 0], "raycastTarget": True},
                                      {"type": "CameraDifference", "_vehicleCamera": "/Camera:VehicleCamera"}]}]},
    ]}


def dump(path, doc):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    dump(os.path.join(ROOT, "scenes", "Route.json"), scene())
    for r in range(REGIONS):
        dump(os.path.join(ROOT, "templates", f"Backdrop_{r}.json"), backdrop(r))
