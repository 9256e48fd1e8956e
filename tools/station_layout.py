#!/usr/bin/env python3
"""Writes the road sections and the road stations: the six section templates
assets/templates/Section_*.json (ground kinds, road profile settings), the roadside service
station on Section_Station and the toll gate on Section_Toll with their pictures
assets/sprites/stn_*.json, and the roadside service panel template "ServiceStation" that the
cab's service button opens.

Usage: tools/station_layout.py [--assets DIR]

Section coordinates are world units from the section's left road end (x 0 to 120, the road at
y = 0). The flat station stretch that TrackCreator keeps for the stations runs from x 2 to 28;
the stations stand on it. Their pictures are drawn behind the ground (sorting order below the
ground's -20), so their feet sink into the road's edge whatever its ripple. The truck's own
start (x 26 of the road, 21 of the first section) lies past the gate, so a trip that starts on a
toll section does not pay at its start.
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import garage_art as art  # noqa: E402  (the shared JSON writer)
from picture_layers import circle, lin, line, poly, rect
from picture_layers import write as write_picture

HERE = os.path.dirname(os.path.abspath(__file__))

# Section template: (ground layer, fill picture, edge picture, station stretch, LengthDelta,
# HeightDelta, GrowthDelta). The layer is the ground kind the wheels read.
SECTIONS = {
    "Section_Plain": (20, "grass", "asphalt_edge", False, 2.0, 0.04, 0.06),
    "Section_Station": (20, "grass", "asphalt_edge", True, 2.0, 0.04, 0.06),
    "Section_Toll": (20, "grass", "asphalt_edge", True, 2.0, 0.04, 0.06),
    "Section_Gravel": (21, "gravel", "gravel_edge", False, 1.6, 0.1, 0.05),
    "Section_Steep": (22, "grass", "grass_edge", False, 2.4, 0.04, 0.12),
    "Section_Mud": (23, "mud", "mud_edge", False, 1.8, 0.07, 0.05),
}
LENGTH, DEPTH = 120, 12

BEACON_SCALE = 1.8
ART_ORDER = -22          # station pictures: behind the ground (-20) and its edge (-19)
SINK = 0.35              # world units a picture's foot reaches below the road line
DENSITY = 0.6            # raster pixels per picture unit: about what the road camera shows
# The service area (tag "Respawn"): the truck's detector inside it offers the service button.
SERVICE_AREA = dict(x=15, width=22, height=3)
# The toll gate: its trigger across the road at GATE_X, tall enough for any rig and its load.
GATE_X = 12
GATE_TRIGGER = (0.4, 10)

INK = "#26303a"
CONCRETE, CONCRETE_DARK = "#c3c7c9", "#8e959a"
GLASS = lin([0, 0], [0, 100], [[0, "#5d87a8"], [1, "#a9d0ea"]])


def section(name):
    layer, fill, edge, station, length_delta, height_delta, growth_delta = SECTIONS[name]
    doc = {"name": name, "layer": layer, "components": [
        {"type": "MeshRenderer", "texture": fill, "sortingOrder": -20},
        {"type": "SplineShape", "Spline": {"Points": [{"Position": p} for p in
                                                      ([0, -DEPTH, 0], [0, 0, 0], [LENGTH, 0, 0], [LENGTH, -DEPTH, 0])]},
         "FillRenderer": ".:MeshRenderer", "EdgeRenderer": "Edge:MeshRenderer", "FillTile": 2, "EdgeTile": 2,
         "EdgeHeight": 0.5, "EdgeRise": 0.1875},
        {"type": "ChainCollider2D", "Material": "Ground"},
        {"type": "TrackCreator", "IsStation": station, "LengthDelta": length_delta, "HeightDelta": height_delta,
         "GrowthDelta": growth_delta, "m_Controller": ".:SplineShape"}],
        "children": [{"name": "Edge", "components": [{"type": "MeshRenderer", "texture": edge, "sortingOrder": -19}]}]}
    doc["children"] += STATIONS.get(name, lambda: [])()
    return doc


def picture(name, x, sprite, order=ART_ORDER):
    return {"name": name, "position": [x, -SINK, 0],
            "components": [{"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": order}]}


def lamp(name, x, y):
    """A glow that lights up with the night (template "Lamp")."""
    return {"name": name, "template": "Lamp", "position": [x, y, 0]}


def beacon(name, x, y):
    """A flashing amber light: the template "Beacon" slides and scales itself about its parent,
    so a mount object places it (and draws it larger, to read from the cab's view)."""
    return {"name": name, "position": [x, y, 0], "scale": [BEACON_SCALE, BEACON_SCALE, 1],
            "children": [{"name": "Beacon", "template": "Beacon"}]}


# --- the service station: fuel canopy with two pumps, workshop, sign pylon -------------------
STATION_X = 3.0  # left end of the station picture (section units)
STATION_W, STATION_H = 2400, 820


def station_children():
    area = {"name": "ServiceArea", "tag": "Respawn", "position": [SERVICE_AREA["x"], SERVICE_AREA["height"] / 2, 0],
            "components": [{"type": "BoxCollider2D", "IsTrigger": True,
                            "Size": [SERVICE_AREA["width"], SERVICE_AREA["height"]]}]}
    top = STATION_H / 100 - SINK
    return [picture("Station", STATION_X, "stn_station"), area,
            lamp("CanopyLight_1", STATION_X + 6.2, top - 3.3), lamp("CanopyLight_2", STATION_X + 9.6, top - 3.3),
            lamp("WorkshopLight", STATION_X + 21.4, top - 4.6)]


def pump(x):
    return [rect(x, 0, 120, 30, "#3c4650", radius=4),
            rect(x + 10, 26, 100, 190, lin([x + 10, 0], [x + 110, 0], [[0, "#e9eef0"], [1, "#c9d2d7"]]),
                 radius=10, outline=INK, ow=3),
            rect(x + 10, 180, 100, 36, "#2f9e5a", radius=10),
            rect(x + 24, 120, 72, 44, "#1c2833", radius=5, outline="#0d141a", ow=2),
            rect(x + 30, 140, 60, 16, "#7ff0a5", radius=2, opacity=0.85),
            rect(x + 30, 126, 40, 8, "#7ff0a5", radius=2, opacity=0.6),
            rect(x + 108, 70, 22, 60, "#3c4650", radius=6),
            line([(x + 124, 72), (x + 150, 40), (x + 150, 10)], "#1d1f22", 7),
            rect(x + 140, 110, 20, 40, "#2f9e5a", radius=5, outline=INK, ow=2)]


def station_picture():
    layers = []
    # Sign pylon: a fuel drop over a wrench on a tall panel.
    layers += [rect(120, 0, 30, 560, CONCRETE_DARK),
               rect(40, 520, 190, 290, lin([0, 520], [0, 810], [[0, "#227a45"], [1, "#36b36a"]]), radius=18,
                    outline="#124d2a", ow=4),
               poly([(135, 770), (100, 715), (100, 690), (135, 660), (170, 690), (170, 715)], "#ffffff"),
               circle(135, 695, 35, "#ffffff"),
               line([(85, 585), (185, 625)], "#ffffff", 16),
               circle(80, 583, 17, "#ffffff"), circle(80, 583, 8, "#227a45"),
               circle(190, 627, 17, "#ffffff"), circle(190, 627, 8, "#227a45")]
    # Fuel canopy on two columns, lights under the roof, two pumps on an island.
    layers += [rect(360, 0, 36, 520, lin([360, 0], [396, 0], [[0, CONCRETE], [1, CONCRETE_DARK]])),
               rect(1214, 0, 36, 520, lin([1214, 0], [1250, 0], [[0, CONCRETE], [1, CONCRETE_DARK]])),
               rect(290, 500, 1030, 120, lin([0, 500], [0, 620], [[0, "#d9dfe3"], [1, "#ffffff"]]), radius=8,
                    outline=INK, ow=3),
               rect(290, 540, 1030, 34, "#2f9e5a"),
               rect(290, 578, 1030, 10, "#f2c230")]
    for x in (560, 700, 900, 1040):
        layers.append(rect(x - 40, 492, 80, 10, "#fff6cc", radius=4))
    layers.append(rect(480, 0, 660, 46, "#aab0b4", radius=6, outline="#6e767c", ow=2))
    layers += pump(540) + pump(880)
    # Workshop: brick wall, a roll-up door half open on a lit bay, a window, a roof sign.
    wx0, wx1 = 1400, 2380
    layers += [rect(wx0, 0, wx1 - wx0, 560, lin([0, 0], [0, 560], [[0, "#a8553e"], [1, "#c46a4f"]]), outline=INK, ow=3),
               {"type": "scatter", "shape": "rect", "count": 120, "seed": 11, "area": [wx0 + 10, 10, wx1 - wx0 - 20, 540],
                "size": [16, 22], "aspect": [0.4, 0.5], "fill": "#8f4431", "opacity": [0.35, 0.6]},
               rect(wx0 - 30, 540, wx1 - wx0 + 60, 50, "#4a5561", radius=6, outline=INK, ow=3),
               rect(wx0 + 80, 0, 460, 430, "#2a2f35", outline=INK, ow=4),
               rect(wx0 + 90, 0, 440, 200, lin([0, 0], [0, 200], [[0, "#f4d98a"], [1, "#7a6a45"]]), opacity=0.55),
               rect(wx0 + 200, 0, 16, 150, "#d9dde0"), rect(wx0 + 400, 0, 16, 150, "#d9dde0"),
               rect(wx0 + 180, 140, 260, 16, "#f2c230")]
    for k in range(9):
        y = 200 + k * 25
        layers.append(rect(wx0 + 90, y, 440, 20, "#b9c1c7" if k % 2 else "#a3abb1"))
    layers += [rect(wx0 + 640, 220, 260, 190, GLASS, radius=6, outline=INK, ow=5),
               rect(wx0 + 766, 220, 8, 190, INK), rect(wx0 + 640, 312, 260, 8, INK),
               circle(wx0 + 760, 140, 46, "#1d1f22"), circle(wx0 + 760, 140, 22, "#6c737a"),
               circle(wx0 + 850, 118, 46, "#1d1f22"), circle(wx0 + 850, 118, 22, "#6c737a"),
               rect(wx0 + 300, 620, 380, 150, lin([0, 620], [0, 770], [[0, "#1f4f86"], [1, "#3b78c2"]]), radius=14,
                    outline="#0f2a4a", ow=4),
               rect(wx0 + 320, 590, 14, 40, "#4a5561"), rect(wx0 + 646, 590, 14, 40, "#4a5561"),
               line([(wx0 + 400, 660), (wx0 + 580, 730)], "#ffffff", 18),
               circle(wx0 + 393, 657, 22, "#ffffff"), circle(wx0 + 393, 657, 10, "#2c63a4"),
               circle(wx0 + 587, 733, 22, "#ffffff"), circle(wx0 + 587, 733, 10, "#2c63a4")]
    # Oil drum by the door.
    layers += [rect(wx0 + 560, 0, 60, 90, "#2b6cb0", radius=6, outline=INK, ow=2),
               rect(wx0 + 560, 28, 60, 6, "#1a4a80"), rect(wx0 + 560, 60, 60, 6, "#1a4a80")]
    return layers


# --- the toll gate: booth, raised barrier, plaza roof with its beacons, speed camera -----------
GATE_W, GATE_H = 1200, 560
GATE_LEFT = GATE_X - 6  # left end of the gate picture; the barrier post stands at GATE_X


def toll_children():
    top = GATE_H / 100 - SINK
    gate = {"name": "Gate", "position": [GATE_X, GATE_TRIGGER[1] / 2, 0],
            "components": [{"type": "BoxCollider2D", "IsTrigger": True, "Size": list(GATE_TRIGGER)},
                           {"type": "TerminalStation"}]}
    return [picture("TollPlaza", GATE_LEFT, "stn_toll"), gate,
            beacon("Beacon_1", GATE_LEFT + 0.75, top - 0.3), beacon("Beacon_2", GATE_LEFT + 11.25, top - 0.3),
            beacon("BoothBeacon", GATE_LEFT + 2.9, 3.1 - SINK), beacon("PostBeacon", GATE_X, 1.55 - SINK),
            lamp("BoothLight", GATE_LEFT + 2.7, 2.2)]


def stripes(x0, y0, x1, y1, n, width):
    out = []
    for k in range(n):
        a, b = k / n, (k + 1) / n
        out.append(line([(x0 + (x1 - x0) * a, y0 + (y1 - y0) * a), (x0 + (x1 - x0) * b, y0 + (y1 - y0) * b)],
                        "#d8322a" if k % 2 == 0 else "#ffffff", width))
    return out


def toll_picture():
    layers = []
    # Plaza roof on two pillars: a red-white band and a dark board with a coin mark in the middle.
    for x in (50, 1100):
        layers += [rect(x, 0, 50, 420, lin([x, 0], [x + 50, 0], [[0, CONCRETE], [1, CONCRETE_DARK]]), outline=INK, ow=2),
                   rect(x - 10, 410, 70, 20, "#4a5561")]
    layers += [rect(0, 420, 1200, 80, lin([0, 420], [0, 500], [[0, "#dfe4e7"], [1, "#ffffff"]]), radius=6,
                    outline=INK, ow=3)]
    for k in range(12):
        layers.append(rect(k * 100, 432, 100, 24, "#d8322a" if k % 2 == 0 else "#ffffff"))
    layers += [rect(430, 460, 340, 76, "#1f3550", radius=10, outline="#0d1a2a", ow=3),
               circle(600, 498, 28, "#f2c230", "#a8790f", 3), circle(600, 498, 16, None, "#a8790f", 3),
               rect(470, 484, 90, 28, "#ffffff", radius=4), rect(640, 484, 90, 28, "#ffffff", radius=4),
               poly([(640, 498), (660, 512), (660, 484)], "#1f3550")]
    # Booth: a cabin with a wide window and a lit counter.
    layers += [rect(160, 0, 260, 300, lin([0, 0], [0, 300], [[0, "#e0e4e6"], [1, "#f6f8f9"]]), radius=6,
                    outline=INK, ow=3),
               rect(145, 290, 290, 36, "#2f5f8f", radius=6, outline=INK, ow=2),
               rect(190, 140, 200, 120, GLASS, radius=6, outline=INK, ow=4),
               rect(190, 136, 200, 14, "#8e959a"),
               rect(300, 0, 80, 120, "#9aa3aa", outline=INK, ow=2), circle(366, 60, 5, INK),
               rect(175, 20, 110, 80, "#f2c230", radius=6, outline="#a8790f", ow=2),
               rect(188, 60, 84, 10, "#a8790f")]
    # The barrier post at the trigger (x 600) with its arm raised.
    layers += [rect(560, 0, 80, 140, "#f2c230", radius=8, outline=INK, ow=3),
               rect(572, 100, 56, 24, "#1d1f22", radius=4), circle(584, 112, 7, "#ff4a3a"), circle(616, 112, 7, "#49e07a")]
    layers += stripes(600, 130, 670, 400, 8, 22)
    layers += [circle(600, 130, 16, "#4a5561", INK, 2)]
    # Speed camera on the right pillar, looking at the lane.
    layers += [rect(1000, 300, 100, 14, "#4a5561"),
               rect(930, 280, 100, 60, "#5a646e", radius=8, outline=INK, ow=3),
               rect(905, 290, 28, 40, "#2a2f35", radius=4), circle(918, 310, 12, "#7fc6ff", "#0d1a2a", 2),
               rect(960, 340, 40, 10, "#f2c230")]
    # Traffic cones and the kerb of the booth island.
    layers.append(rect(130, 0, 320, 24, "#aab0b4", radius=4, outline="#6e767c", ow=2))
    for x in (760, 860):
        layers += [poly([(x - 26, 0), (x + 26, 0), (x + 8, 90), (x - 8, 90)], "#ff7a1a", INK, 2),
                   rect(x - 18, 30, 36, 14, "#ffffff"), rect(x - 34, 0, 68, 10, INK)]
    return layers


STATIONS = {"Section_Station": station_children, "Section_Toll": toll_children}
PICTURES = {"stn_station": ([STATION_W, STATION_H], station_picture),
            "stn_toll": ([GATE_W, GATE_H], toll_picture)}


# --- the roadside service panel (template "ServiceStation") -----------------------------------
# The garage's service panel laid out again around ServiceStation: a modal instance with its own
# canvas over the cab (sort order 10), a full-screen shade that takes every touch, and the close
# control as a direct child of the root, so it destroys the whole instance.
PANEL_ORDER = 100
MC, ML, MR = 4, 3, 5
R_PANEL = "/ServiceStation/Panel"


def rect_ui(pos, size, anchor=(0.5, 0.5)):
    return {"anchorMin": list(anchor), "anchorMax": list(anchor), "anchoredPosition": list(pos), "sizeDelta": list(size)}


FULL = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def image(sprite, color=None, sliced=False, ray=True, **extra):
    d = {"type": "Image", "sprite": sprite}
    if sliced:
        d["imageType"] = 1
    if color:
        d["color"] = color
    if not ray:
        d["raycastTarget"] = False
    d.update(extra)
    return d


def text(size, color, align, min_size):
    return {"type": "Text", "text": "", "fontSize": size, "color": color, "alignment": align, "wrapping": False,
            "raycastTarget": False, "autoShrink": True, "minFontSize": min_size}


def obj(name, rect=None, components=(), children=()):
    o = {"name": name}
    if rect:
        o["rect"] = rect
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def service_row(name, y, icon, caption, colour, button_caption, op):
    return obj(name, rect_ui((0, y), (900, 150)), children=[
        obj("Icon", rect_ui((-400, -10), (84, 84)), [image(icon, ray=False, preserveAspect=True)]),
        obj("Caption", rect_ui((-185, 36), (250, 44)), [text(30, "#cfe0ee", ML, 15), {"type": "GetContent", "ContentKey": caption}]),
        obj("Value", rect_ui((15, 36), (150, 44)), [text(30, "#ffffff", MR, 15)]),
        obj("Bar", rect_ui((-100, -16), (380, 48)), [image("ui_display", sliced=True, ray=False)], [
            obj("Fill", {"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [0, 0], "sizeDelta": [-10, -10]},
                [image("srv_bar", colour, ray=False, imageType=2, fillMethod=0, fillOrigin=0)])]),
        obj("Button", rect_ui((300, 0), (240, 110)),
            [image("ui_button_green", sliced=True), {"type": "GroupButton", "ButtonEvent": [{"target": "/ServiceStation:ServiceStation", "op": op}]}], [
                obj("Caption", rect_ui((0, 22), (210, 44)), [text(32, "#ffffff", MC, 16), {"type": "GetContent", "ContentKey": button_caption}]),
                obj("Chip", rect_ui((0, -24), (170, 40)), [image("ui_display", sliced=True, ray=False)], [
                    obj("Price", rect_ui((0, 0), (156, 36)), [text(28, "#ffe28a", MC, 14)])])])])


def service_panel():
    p = R_PANEL
    station = {"type": "ServiceStation",
               "serviceImage": p + "/Condition/Bar/Fill:Image", "refuelImage": p + "/Fuel/Bar/Fill:Image",
               "serviceText": p + "/Condition/Value:Text", "refuelText": p + "/Fuel/Value:Text",
               "servicePrice": p + "/Condition/Button/Chip/Price:Text", "refuelPrice": p + "/Fuel/Button/Chip/Price:Text"}
    canvas = {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5, "sortOrder": PANEL_ORDER}
    return obj("ServiceStation", None, [canvas, station], [
        obj("Shade", FULL, [image("ui_shade", "#0b1320b0")]),
        obj("Panel", rect_ui((0, -30), (980, 480)), [image("ui_panel", sliced=True)], [
            obj("Badge", rect_ui((-410, 192), (64, 64)), [image("stn_badge", ray=False, preserveAspect=True)]),
            obj("Title", rect_ui((0, 192), (700, 64)), [text(44, "#ffffff", MC, 22), {"type": "GetContent", "ContentKey": "stn_1"}]),
            obj("Rule", rect_ui((0, 155), (900, 3)), [image("ui_shade", "#5d7c9b", ray=False)]),
            service_row("Condition", 50, "srv_repair", "srv_1", "#5cbf4e", "srv_3", "Service"),
            service_row("Fuel", -120, "srv_fuel", "srv_2", "#f0b429", "srv_4", "Refuel"),
        ]),
        obj("Close", rect_ui((488, 198), (80, 80)), [image("ui_close"), {"type": "ShutPanel", "IsDestroy": True}]),
    ])


def badge_picture():
    """The station's mark on the panel and the cab's service button: a fuel drop and a wrench."""
    return [circle(64, 64, 62, lin([0, 0], [0, 128], [[0, "#227a45"], [1, "#3cc476"]]), "#124d2a", 4),
            poly([(52, 110), (30, 76), (30, 62), (52, 42), (74, 62), (74, 76)], "#ffffff"),
            circle(52, 66, 22, "#ffffff"),
            line([(64, 30), (104, 70)], "#ffe07a", 12),
            circle(60, 26, 12, "#ffe07a"), circle(60, 26, 5, "#2f9e5a"),
            circle(108, 74, 12, "#ffe07a"), circle(108, 74, 5, "#2f9e5a")]


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--assets", default=os.path.join(HERE, "..", "assets"))
    args = ap.parse_args()
    templates = os.path.join(args.assets, "templates")
    sprites = os.path.join(args.assets, "sprites")
    for name in SECTIONS:
        art.write_json(os.path.join(templates, name + ".json"), section(name))
    art.write_json(os.path.join(templates, "ServiceStation.json"), service_panel())
    for name, (size, layers) in PICTURES.items():
        write_picture(sprites, name, size, layers(), pivot=[0, 0], density=DENSITY)
    write_picture(sprites, "stn_badge", [128, 128], badge_picture())


if __name__ == "__main__":
    main()
