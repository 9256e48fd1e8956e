#!/usr/bin/env python3
# Writes assets/scenes/Map.json, the road map (edit the network here, not in the JSON): 43 nodes
# in four regions, the links between them with their weights, road-section and backdrop ids,
# the region art behind, the marker of the current node, the panels and the buttons.
# Run: tools/map_layout.py
import json
import math
import os
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "scenes", "Map.json")

# Map content in map units; node positions are offsets from its centre. The content is drawn at
# ZOOM canvas units a map unit (its parent carries the scale, so the marker's negated position
# still centres a node). The margins around the nodes are more than half a 21:9 screen at that
# zoom, so the content covers the view centred on any node.
MAP_W, MAP_H = 7200, 3900
ZOOM = 0.55
# The region pictures' quarter and margin in picture units (tools/map_art.py).
ART_QUARTER, ART_MARGIN = (2902, 1802), 260

# Road-section ids (the road scene's list of section templates, in this order) and backdrop ids.
PLAIN, STATION, TOLL, GRAVEL, STEEP, MUD = range(6)
FIELDS, FOREST, MOUNTAINS, COAST = range(4)

# Node number -> (x, y, picture kind). Regions: 0-11 and garage 39 farmland (south-west), 12-20
# and 40 forest (north-west), 21-29 and 41 mountains (north-east), 30-38 and 42 coast (south-east).
NODES = {
    0: (-1850, -250, "farm"), 1: (-1480, -120, "town"), 2: (-1080, -260, "farm"), 3: (-680, -180, "town"),
    4: (-280, -330, "farm"), 5: (-1900, -720, "farm"), 6: (-1520, -560, "farm"), 7: (-760, -640, "town"),
    8: (-360, -800, "farm"), 9: (-1700, -1150, "farm"), 10: (-1220, -1080, "town"), 11: (-620, -1160, "farm"),
    12: (-1860, 380, "forest"), 13: (-1420, 300, "forest"), 14: (-700, 320, "town"), 15: (-300, 560, "farm"),
    16: (-1920, 900, "forest"), 17: (-1540, 1160, "forest"), 18: (-700, 840, "town"), 19: (-1060, 1200, "forest"),
    20: (-340, 1120, "forest"),
    21: (300, 420, "town"), 22: (720, 280, "quarry"), 23: (1320, 330, "quarry"), 24: (1820, 430, "town"),
    25: (460, 900, "quarry"), 26: (860, 1180, "quarry"), 27: (1360, 900, "quarry"), 28: (1860, 860, "quarry"),
    29: (1480, 1220, "quarry"),
    30: (300, -300, "town"), 31: (760, -220, "town"), 32: (1260, -320, "farm"), 33: (1720, -260, "town"),
    34: (420, -820, "town"), 35: (1340, -720, "town"), 36: (1840, -780, "farm"), 37: (620, -1170, "town"),
    38: (1240, -1170, "port"),
    39: (-1140, -640, "garage"), 40: (-1080, 680, "garage"), 41: (1020, 650, "garage"), 42: (900, -640, "garage"),
}

# Links (a, b, terrain). Weights follow the length (1 up to 400 map units, one more for every 200
# beyond) with one more for the
# slow roads, steep hills and mud, from 1 to 5; the backdrop follows the region the link's middle
# lies in.
LINKS = [
    # farmland
    (39, 2, PLAIN), (39, 6, MUD), (39, 7, PLAIN), (39, 10, STATION), (0, 1, PLAIN), (0, 5, MUD),
    (1, 2, PLAIN), (1, 6, MUD), (2, 3, STATION), (3, 4, PLAIN), (3, 7, MUD), (4, 8, MUD),
    (5, 9, MUD), (7, 8, PLAIN), (8, 11, MUD), (9, 10, PLAIN), (10, 11, PLAIN),
    # forest
    (40, 13, GRAVEL), (40, 14, PLAIN), (40, 18, STATION), (40, 19, GRAVEL), (12, 13, MUD), (12, 16, GRAVEL),
    (16, 17, MUD), (17, 19, GRAVEL), (19, 18, STEEP), (18, 20, GRAVEL), (14, 15, PLAIN), (15, 20, STEEP),
    # mountains
    (41, 22, GRAVEL), (41, 23, STEEP), (41, 25, STEEP), (41, 27, STATION), (21, 22, PLAIN), (21, 25, STEEP),
    (25, 26, GRAVEL), (26, 29, STEEP), (29, 27, GRAVEL), (27, 28, STEEP), (28, 24, GRAVEL), (23, 24, PLAIN),
    # coast
    (42, 31, PLAIN), (42, 34, STATION), (42, 35, PLAIN), (42, 37, MUD), (30, 31, PLAIN), (30, 34, PLAIN),
    (31, 32, STATION), (32, 33, PLAIN), (33, 36, GRAVEL), (35, 36, PLAIN), (35, 38, TOLL), (37, 38, PLAIN),
    (34, 37, PLAIN),
    # between the regions: the highways carry the tolls
    (1, 13, TOLL), (4, 15, GRAVEL), (4, 30, TOLL), (11, 37, TOLL), (15, 21, TOLL), (20, 25, STEEP),
    (22, 31, TOLL), (24, 33, STEEP),
]


# The series of six orders of each cargo category: (customer character, units, pay per unit before
# the distance factor) by order index. Characters with a portrait only: 0 dispatcher, 4 quarry
# foreman, 5 mechanic, 6 harbour master, 7 mayor. Balanced against the garage prices in
# docs/content.md ("Orders and pay"): at factor 1 an order pays about 1/15 of the category's
# cheapest rig at index 0, rising to about 1/8 at index 5.
CATEGORIES = 7
ORDERS = [
    # 0 crates (LF-35, 12000)
    [(0, 4, 200), (7, 4, 210), (0, 5, 220), (6, 5, 230), (7, 6, 240), (0, 6, 250)],
    # 1 logs (TL-180, 46000)
    [(0, 3, 1000), (4, 3, 1050), (7, 4, 1000), (0, 4, 1050), (4, 5, 1000), (7, 5, 1100)],
    # 2 skips (HL-200, 52000)
    [(7, 1, 3500), (4, 2, 2000), (0, 2, 2100), (7, 2, 2300), (4, 3, 1800), (6, 3, 1900)],
    # 3 bulk loads (TK-75, 27000): rocks, paid per rock; order 0 fills the small tipper once
    # (1488 kg), the later ones the 6x4 tipper (1716 up to 2988 kg) or two small loads.
    [(4, 24, 75), (4, 26, 77), (7, 30, 80), (0, 32, 84), (4, 34, 94), (7, 36, 94)],
    # 4 machines (TR-400 with the lowboy, 122000)
    [(5, 1, 8000), (4, 1, 9000), (7, 1, 10000), (5, 2, 6000), (0, 2, 6500), (4, 2, 7500)],
    # 5 pipes (PT-280, 68000)
    [(4, 4, 1100), (7, 5, 1000), (0, 5, 1100), (4, 6, 1050), (6, 6, 1150), (7, 8, 1000)],
    # 6 containers (CC-300, 78000)
    [(6, 1, 5000), (6, 2, 2700), (0, 2, 2900), (6, 3, 2200), (7, 3, 2400), (6, 4, 2100)],
]
PORTRAITS = {0, 4, 5, 6, 7}


def region_of(x, y):
    if x < 0:
        return FIELDS if y < 0 else FOREST
    return COAST if y < 0 else MOUNTAINS


def weight(a, b, terrain):
    (ax, ay, _), (bx, by, _) = NODES[a], NODES[b]
    w = max(1, 1 + round((math.hypot(bx - ax, by - ay) - 300) / 200))
    return min(5, w + (1 if terrain in (STEEP, MUD) else 0))


def rect(pos=(0, 0), size=(100, 100), amin=(0.5, 0.5), amax=None, pivot=None):
    r = {"anchorMin": list(amin), "anchorMax": list(amax or amin), "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot: r["pivot"] = list(pivot)
    return r


FULL = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def image(sprite, color=None, ray=True, sliced=False, enabled=True, aspect=False):
    d = {"type": "Image", "sprite": sprite}
    if sliced: d["imageType"] = 1
    if color: d["color"] = color
    if not ray: d["raycastTarget"] = False
    if aspect: d["preserveAspect"] = True
    if not enabled: d["enabled"] = False
    return d


def text(key=None, size=30, color="#FFFFFF", align=4, wrap=False, value=""):
    t = {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align,
         "autoShrink": True, "minFontSize": 16}
    if wrap: t["wrapping"] = True
    comps = [t]
    if key: comps.append({"type": "GetContent", "ContentKey": key})
    return comps


def obj(name, r=None, comps=(), children=(), active=True):
    o = {"name": name}
    if r is not None: o["rect"] = r
    if not active: o["active"] = False
    if comps: o["components"] = list(comps)
    if children: o["children"] = list(children)
    return o


def segment(name, a, b, width, comps):
    (ax, ay, _), (bx, by, _) = NODES[a], NODES[b]
    o = obj(name, rect(((ax + bx) / 2, (ay + by) / 2), (round(math.hypot(bx - ax, by - ay), 1), width)), comps)
    o["rotation"] = round(math.degrees(math.atan2(by - ay, bx - ax)), 3)
    return o


def links_of(n):
    """Neighbours and link indexes of node n, in the order the links are listed."""
    nodes, tracks = [], []
    for i, (a, b, _) in enumerate(LINKS):
        if n in (a, b):
            nodes.append(b if a == n else a)
            tracks.append(i)
    return nodes, tracks


MANAGER = "/MapManager:MapManager"
TASKS = "/TaskManager:TaskManager"


def node(n):
    x, y, kind = NODES[n]
    nodes, tracks = links_of(n)
    size = 150 if kind == "garage" else 128
    return obj(f"Node_{n}", rect((x, y), (size, size)), [
        image("map_node_garage" if kind == "garage" else "map_node"),
        {"type": "Node", "NodeID": n, "_mapManager": MANAGER, "NodeList": nodes, "TrackList": tracks},
    ], [obj("Icon", rect((0, 0), (size - 28, size - 28)), [image(f"map_{kind}", ray=False, aspect=True)])])


def region_art():
    # Four quarters of ground art; they take the drags that pan the map.
    # Each picture is its quarter plus a margin of ART_MARGIN / ART_QUARTER of it on every side.
    qw, qh = MAP_W / 2, MAP_H / 2
    mw, mh = qw * ART_MARGIN / ART_QUARTER[0], qh * ART_MARGIN / ART_QUARTER[1]
    q = [obj(f"Region_{r}", rect((sx * MAP_W / 4, sy * MAP_H / 4), (round(qw + 2 * mw, 1), round(qh + 2 * mh, 1))),
             [image(f"map_region_{r}")])
         for r, (sx, sy) in enumerate([(-1, -1), (-1, 1), (1, 1), (1, -1)])]
    return obj("Regions", FULL, children=q)


def panel_shell(name, size, children):
    return obj(name, FULL, [image("ui_shade", "#0b1320a0")], [
        obj("Panel", rect((0, 0), size), [image("ui_panel", sliced=True)], children),
        obj("Close", rect((size[0] / 2 - 10, size[1] / 2 - 10), (80, 80)), [image("ui_close"), {"type": "ShutPanel"}]),
    ], active=False)


def caption(name, pos, size, key, value_name, font):
    """A grey caption over a figure: the figure object is named value_name."""
    return obj(name, rect(pos, size), children=[
        obj("Caption", rect((0, size[1] / 4), (size[0], size[1] / 2)), text(key, 22, "#AEB8C4")),
        obj(value_name, rect((0, -size[1] / 4), (size[0], size[1] / 2)), text(None, font)),
    ])


def order_panel():
    """The order panel: category, customer and message, the units, the pay, the series done so
    far and the one action that fits. Modal: its shade takes every touch outside the panel."""
    w, h = 920, 560
    return panel_shell("TaskPanel", (w, h), [
        obj("Category", rect((-w / 2 + 90, h / 2 - 80), (104, 104)), [image("cat_0", ray=False, aspect=True)]),
        obj("Task", rect((60, h / 2 - 80), (w - 300, 64)), text(None, 34, align=3)),
        obj("Character", rect((-w / 2 + 130, 70), (170, 170)), [image("chr_pic_0", ray=False, aspect=True)]),
        obj("Name", rect((-w / 2 + 130, -36), (220, 36)), text(None, 24, "#F2D28A")),
        obj("Message", rect((90, 50), (w - 340, 140)), text(None, 28, align=3, wrap=True)),
        caption("Cargo", (-260, -120), (240, 84), "ord_0", "Amount", 36),
        caption("Delivered", (0, -120), (240, 84), "ord_1", "Amount", 36),
        caption("Pay", (260, -120), (240, 84), "ord_2", "Amount", 36),
        obj("Progress", rect((-170, -h / 2 + 60), (480, 24)), [image("white", "#2A3442", ray=False)], [
            obj("Fill", FULL, [dict(image("white", "#6CC46A", ray=False), imageType=2, fillMethod=0, fillOrigin=0,
                                    fillAmount=0)])]),
        obj("Button", rect((w / 2 - 180, -h / 2 + 60), (300, 92)), [image("ui_button_green", sliced=True),
                                                                  {"type": "ActionButton"}],
            [obj("Caption", rect((0, 0), (-28, -16), (0, 0), (1, 1)), text(None, 32))]),
    ])


def tasks():
    panel = "/Canvas/TaskPanel/Panel/"
    children = []
    for k, series in enumerate(ORDERS):
        children.append(obj(f"Task_{k}", None, [{
            "type": "Task", "CategoryID": k, "_mapManager": MANAGER,
            "CharacterID": [c for c, _, _ in series], "CargoAmount": [n for _, n, _ in series],
            "AwardAmount": [a for _, _, a in series],
            "NodeSprite": ["map_node_export", "map_node_import", "map_node"]}]))
    return obj("TaskManager", None, [{
        "type": "TaskManager", "_mapManager": MANAGER, "TaskPanel": "/Canvas/TaskPanel",
        "CategoryImage": panel + "Category:Image", "CharacterImage": panel + "Character:Image",
        "ProgressImage": panel + "Progress/Fill:Image",
        "ImportSprite": "ui_button_blue", "ExportSprite": "ui_button_blue", "RouteSprite": "ui_button_green",
        "CompleteSprite": "ui_button_green",
        "CharacterText": panel + "Name:Text", "MessageText": panel + "Message:Text", "TaskText": panel + "Task:Text",
        "ExportText": panel + "Cargo/Amount:Text", "ImportText": panel + "Delivered/Amount:Text",
        "AwardText": panel + "Pay/Amount:Text", "ButtonText": panel + "Button/Caption:Text",
        "TaskButton": panel + "Button:ActionButton",
        "TaskList": [f"/TaskManager/Task_{k}:Task" for k in range(CATEGORIES)],
        "CategorySprite": [f"cat_{k}" for k in range(CATEGORIES)],
        "CharacterSprite": [f"chr_pic_{c}" if c in PORTRAITS else None for c in range(max(PORTRAITS) + 1)]}],
        children)


def scene():
    tracks = [segment(f"Track_{i}", a, b, 22, [image("white", "#FFB42EEE", ray=False, enabled=False),
                                               {"type": "Track", "TrackWeight": weight(a, b, t), "TrackID": t,
                                                "SceneryID": region_of((NODES[a][0] + NODES[b][0]) / 2,
                                                                       (NODES[a][1] + NODES[b][1]) / 2)}])
              for i, (a, b, t) in enumerate(LINKS)]
    roads = []
    for i, (a, b, t) in enumerate(LINKS):
        roads.append(segment(f"Edge_{i}", a, b, 16, [image("white", "#5A4A3A", ray=False)]))
    for i, (a, b, t) in enumerate(LINKS):
        colour = {STEEP: "#E8C79A", GRAVEL: "#D9CDB8", MUD: "#B89368", TOLL: "#F4F0E6"}.get(t, "#F2EBDD")
        roads.append(segment(f"Road_{i}", a, b, 9, [image("white", colour, ray=False)]))
    # The marker's ring is centred on its position (the pin stands above the node).
    marker = obj("Marker", rect((0, 0), (200, 260), pivot=(0.5, 100 / 260)), [image("map_marker", ray=False), {"type": "Attention"}])
    content = obj("Content", rect((0, 0), (MAP_W, MAP_H)), children=[
        region_art(),
        obj("Roads", FULL, children=roads),
        obj("Tracks", FULL, children=tracks),
        obj("Nodes", FULL, children=[node(n) for n in sorted(NODES)] + [marker]),
    ])
    canvas = obj("Canvas", None, [{"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5,
                                   "sortOrder": 0}], [
        obj("Map", FULL, [{"type": "ScrollView", "content": "Zoom/Content:RectTransform"}],
            [dict(obj("Zoom", rect((0, 0), (0, 0)), children=[content]), scale=[ZOOM, ZOOM])]),
        obj("Cash", FULL, children=[{"name": "CashDisplay", "template": "CashDisplay"}]),
        # The quick move sits inside the Ready button, so it looks locked while Ready is (it only
        # moves along a committed route).
        obj("Ready", rect((-32, 32), (250, 92), (1, 0), pivot=(1, 0)),
            [image("ui_button_green", sliced=True),
             {"type": "GroupButton", "ButtonEvent": [{"target": MANAGER, "op": "Ready"}]}],
            [obj("Caption", rect((0, 0), (-28, -16), (0, 0), (1, 1)), text("map_1", 32)),
             obj("QuickMove", rect((-18, 0), (110, 92), (0, 0), pivot=(1, 0)),
                 [image("ui_button_blue", sliced=True),
                  {"type": "GroupButton", "ButtonEvent": [{"target": MANAGER, "op": "QuickMove"}]}],
                 [obj("Icon", rect((0, 0), (64, 64)), [image("map_quick", ray=False, aspect=True)])])]),
        panel_shell("NoticePanel", (620, 380), [
            obj("Icon", rect((0, 105), (110, 110)), [image("map_sign", ray=False, aspect=True)]),
            obj("Message", rect((0, 2), (540, 90)), text("map_0", 30, wrap=True)),
        ]),
        panel_shell("GaragePanel", (620, 380), [
            obj("Icon", rect((0, 95), (130, 130)), [image("map_garage", ray=False, aspect=True)]),
            obj("Title", rect((0, 5), (540, 50)), text("grg_0", 36)),
            obj("Description", rect((0, -45), (540, 44)), text("map_2", 26, "#D6DEE6")),
            obj("Button", rect((0, -130), (330, 92)), [image("ui_button_green", sliced=True), {"type": "ActionButton"}],
                [obj("Caption", rect((0, 0), (-28, -16), (0, 0), (1, 1)), text(None, 32))]),
        ]),
    ])
    canvas["children"].append(order_panel())
    # The notice panel's button drives there: a press commits the route and, as a direct child of
    # the panel, closes it.
    notice = canvas["children"][3]
    notice["children"].append(obj("Button", rect((0, -125), (330, 92)), [
        image("ui_button_green", sliced=True),
        {"type": "GroupButton", "ButtonEvent": [{"target": MANAGER, "op": "Route"}]},
        {"type": "ShutPanel"}], [obj("Caption", rect((0, 0), (-28, -16), (0, 0), (1, 1)), text("wd_37", 32))]))
    manager = obj("MapManager", None, [{
        "type": "MapManager",
        "NodeList": [f"/Canvas/Map/Zoom/Content/Nodes/Node_{n}:Node" for n in sorted(NODES)],
        "TrackList": [f"/Canvas/Map/Zoom/Content/Tracks/Track_{i}:Track" for i in range(len(LINKS))],
        "MapTransform": "/Canvas/Map/Zoom/Content:RectTransform",
        "LabelTransform": "/Canvas/Map/Zoom/Content/Nodes/Marker:RectTransform",
        "_taskManager": TASKS, "NoticePanel": "/Canvas/NoticePanel", "GaragePanel": "/Canvas/GaragePanel",
        "ReadyButton": "/Canvas/Ready:GroupButton", "NoticeButton": "/Canvas/NoticePanel/Button:GroupButton",
        "GarageButton": "/Canvas/GaragePanel/Panel/Button:ActionButton",
        "RouteSprite": "ui_button_green", "GarageSprite": "ui_button_blue"}])
    return {"objects": [
        obj("Camera", None, [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#6E9E5A"}]),
        manager,
        tasks(),
        obj("EventManager", None, [{"type": "EventManager", "TipIndex": 1}]),
        canvas,
    ]}


def check():
    assert sorted(NODES) == list(range(43)), "nodes 0-42"
    assert len(ORDERS) == CATEGORIES and all(len(s) == 6 for s in ORDERS), "six orders per category"
    assert all(c in PORTRAITS and n > 0 and a > 0 for s in ORDERS for c, n, a in s), "orders need a portrait, units, pay"
    seen = set()
    for a, b, _ in LINKS:
        assert a != b and (min(a, b), max(a, b)) not in seen, f"link {a}-{b} twice"
        seen.add((min(a, b), max(a, b)))
    names = list(NODES)
    for i, a in enumerate(names):
        for b in names[i + 1:]:
            d = math.hypot(NODES[a][0] - NODES[b][0], NODES[a][1] - NODES[b][1])
            assert d >= 250, f"nodes {a} and {b} overlap ({d:.0f})"


if __name__ == "__main__":
    check()
    with open(OUT, "w") as f:
        json.dump(scene(), f, indent=1, ensure_ascii=False)
        f.write("\n")
