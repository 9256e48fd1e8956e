#!/usr/bin/env python3
# Writes assets/scenes/Startup.json (edit the layout here, not in the JSON): the title world, the
# title screen, settings panel, age question with its digit pad, and the busy indicator.
# Run: tools/startup_layout.py
import json
import os
P = "/Preset:PresetManager"
MC, ML, MR = 4, 3, 5  # text anchors

def R(pos=(0, 0), size=(100, 100), amin=(0.5, 0.5), amax=None, pivot=None):
    r = {"anchorMin": list(amin), "anchorMax": list(amax or amin), "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot: r["pivot"] = list(pivot)
    return r
FULL = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
def Image_(sprite, color=None, sliced=False, ray=True, aspect=False):
    d = [("type", "Image"), ("sprite", sprite)]
    if sliced: d.append(("imageType", 1))
    if color: d.append(("color", color))
    if not ray: d.append(("raycastTarget", False))
    if aspect: d.append(("preserveAspect", True))
    return dict(d)

def text(s, size, color="#ffffff", align=MC, shrink=True, wrap=False):
    d = {"type": "Text", "text": s, "fontSize": size, "color": color, "alignment": align, "wrapping": wrap, "raycastTarget": False}
    if shrink: d["autoShrink"] = True; d["minFontSize"] = max(10, size // 2)
    return d
def label(name, key, size, rect, color="#ffffff", align=MC, wrap=False):
    return {"name": name, "rect": rect, "components": [text("", size, color, align, True, wrap), {"type": "GetContent", "ContentKey": key}]}
def obj(name, rect, components=(), children=(), active=True):
    o = {"name": name}
    if not active: o["active"] = False
    o["rect"] = rect
    if components: o["components"] = list(components)
    if children: o["children"] = list(children)
    return o
def calls(op, arg=None):
    c = {"target": P, "op": op}
    if arg is not None: c["arg"] = arg
    return [c]
def button(name, rect, sprite, op, arg=None, children=(), sliced=True):
    return obj(name, rect, [Image_(sprite, sliced=sliced), {"type": "EventButton", "Event": calls(op, arg)}], children)

languages = ["English", "Русский", "Español", "Italiano", "Deutsch", "Nederlands", "Polski",
             "Português", "Türkçe", "Українська", "Français", "Čeština"]

def sprite(name, spr, pos, order, scale=None, extra=None):
    c = {"type": "SpriteRenderer", "sprite": spr, "sortingOrder": order}
    if extra: c.update(extra)
    o = {"name": name, "position": list(pos)}
    if scale: o["scale"] = list(scale)
    o["components"] = [c]
    return o

# The world behind the screen: one unit per 72 pixels of a 720-pixel-high screen, wide enough
# for 21:9. The truck is a vehicle look of the garage.
HILL_LEFT, PIECE = -1700 / 2 / 72, 340 / 72
world = [
    {"name": "Camera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#3f7fc8"}]},
    {"name": "Backdrop", "children": [
        sprite("Sky", "title_sky", (0, 0), -100, (115, 2.85)),
        sprite("Sun", "title_sun", (4.7, 2.65), -95, (1.17, 1.17)),
        sprite("Cloud_1", "title_cloud", (-5.3, 3.3), -90, None, {"color": "#ffffffee"}),
        sprite("Cloud_2", "title_cloud", (2.7, 2.35), -90, (0.7, 0.7), {"color": "#ffffffcc"}),
        sprite("Cloud_3", "title_cloud", (-8.4, 1.7), -90, (0.55, 0.55), {"color": "#ffffffb0"}),
        sprite("Cloud_4", "title_cloud", (8.8, 3.7), -90, (0.6, 0.6), {"color": "#ffffffc0"}),
        *[sprite(f"HillsFar_{k}", f"title_hills_far_{k}", (round(HILL_LEFT + PIECE * k, 4), -2.92), -80) for k in range(5)],
        *[sprite(f"HillsNear_{k}", f"title_hills_near_{k}", (round(HILL_LEFT + PIECE * k, 4), -3.33), -70) for k in range(5)],
        *[sprite(f"Road_{k}", "title_road", (round(-3.5 * 280 / 72 + 280 / 72 * k, 4), -5), -60) for k in range(7)],
    ]},
    {"name": "Truck", "template": "Look_Vehicle_6", "position": [-2.8, -4.3]},
]

rim = [obj(f"Rim_{i}", R((dx, dy), (900, 130)), [text("Haul Road", 112, "#1b2838", MC, False)])
       for i, (dx, dy) in enumerate([(-4, 0), (4, 0), (0, -4), (0, 4), (-3, -3), (3, -3), (-3, 3), (3, 3)])]
title = obj("Title", R((0, -120), (900, 150), (0.5, 1)), [], [
    obj("Shadow", R((6, -10), (900, 130)), [text("Haul Road", 112, "#0d1620a0", MC, False)]),
    *rim,
    obj("Name", R((0, 0), (900, 130)), [text("Haul Road", 112, "#ffd447", MC, False)]),
    label("Tagline", "smp", 30, R((0, -92), (900, 44)), "#1b2838"),
])

play = button("Play", R((-230, 250), (320, 110), (1, 0)), "ui_button_green", "Next", None,
              [label("Caption", "st_0", 50, R((0, 4), (280, 90)))])
gear = button("Settings", R((-70, -70), (96, 96), (1, 1)), "ui_gear", "Menu", None, sliced=False)
privacy = button("Privacy", R((-170, 50), (300, 64), (1, 0)), "ui_button_dark", "Privacy", None,
                 [obj("Icon", R((-118, 0), (40, 40)), [Image_("ui_shield", ray=False, aspect=True)]),
                  label("Caption", "st_6", 24, R((20, 2), (220, 50)))])

shade = lambda: Image_("ui_shade", "#0b1320b0")

menu = obj("MenuPanel", FULL, [shade()], [
    obj("Panel", R((0, 0), (700, 470)), [Image_("ui_panel", sliced=True)], [
        label("Title", "st_1", 44, R((0, 175), (600, 64))),
        obj("Rule", R((0, 136), (620, 3)), [Image_("ui_shade", "#5d7c9b", ray=False)]),
        label("LanguageLabel", "st_2", 30, R((-170, 70), (260, 50)), "#cfe0ee", ML),
        button("Previous", R((35, 70), (70, 70)), "ui_arrow_left", "Content", -1, sliced=False),
        obj("Language", R((165, 70), (180, 56)), [text("English", 30, "#ffffff", MC, True)]),
        button("Following", R((295, 70), (70, 70)), "ui_arrow_right", "Content", 1, sliced=False),
        obj("Caption", R((-100, -40), (400, 56)), [text("", 30, "#cfe0ee", ML, True)]),
        button("Toggle", R((230, -40), (130, 66)), "ui_toggle_off", "Backup", None, sliced=False),
        button("Play", R((0, -160), (300, 90)), "ui_button_green", "Next", None,
               [label("Caption", "st_0", 40, R((0, 3), (260, 70)))]),
    ]),
    obj("Close", R((330, 215), (80, 80)), [Image_("ui_close"), {"type": "ShutPanel", "IsDestroy": False}]),
], active=False)

keys = []
for i, d in enumerate(["1", "2", "3", "4", "5", "6", "7", "8", "9"]):
    col, row = i % 3, i // 3
    keys.append(button("Key_" + d, R((-110 + col * 110, 150 - row * 95), (100, 84)), "ui_key", "Enter", d,
                       [obj("Digit", R((0, 3), (80, 70)), [text(d, 44, "#1b2838", MC, False)])]))
keys.append(button("Delete", R((110, -135), (100, 84)), "ui_key", "Delete", None,
                   [obj("Icon", R((0, 3), (64, 48)), [Image_("ui_backspace", ray=False, aspect=True)])]))
keys.append(button("Key_0", R((0, -135), (100, 84)), "ui_key", "Enter", "0",
                   [obj("Digit", R((0, 3), (80, 70)), [text("0", 44, "#1b2838", MC, False)])]))

welcome = obj("WelcomePanel", FULL, [shade()], [
    obj("Panel", R((0, 0), (940, 540)), [Image_("ui_panel", sliced=True)], [
        label("Question", "st_3", 44, R((-200, 190), (480, 70))),
        label("Hint", "st_4", 28, R((-200, 130), (480, 44)), "#cfe0ee"),
        obj("Display", R((-200, 20), (240, 130)), [Image_("ui_display", sliced=True, ray=False)], [
            obj("Age", R((0, 2), (220, 110)), [text("0", 84, "#ffe28a", MC, False)])]),
        obj("Continue", R((-200, -120), (340, 96)), [Image_("ui_button_green", sliced=True),
            {"type": "GroupButton", "ButtonEvent": calls("Agree")}],
            [label("Caption", "st_5", 40, R((0, 3), (300, 76)))]),
        obj("Privacy", R((-200, -220), (300, 54)), [Image_("ui_button_dark", sliced=True), {"type": "EventButton", "Event": calls("Privacy")}],
            [obj("Icon", R((-125, 0), (34, 34)), [Image_("ui_shield", ray=False, aspect=True)]),
             label("Caption", "st_6", 22, R((18, 2), (230, 44)))]),
        obj("Pad", R((250, 0), (340, 480)), [], keys),
    ]),
], active=False)

watch = obj("WatchImage", FULL, [shade()], [
    obj("Watch", R((0, 40), (150, 150)), [Image_("ui_watch", ray=False, aspect=True)]),
    label("Loading", "st_7", 36, R((0, -80), (600, 60))),
], active=False)

preset = {"type": "PresetManager",
          "ReserveDataManager": "ReserveDataManager",
          "MenuPanel": "/Canvas/MenuPanel", "WelcomePanel": "/Canvas/WelcomePanel", "WatchImage": "/Canvas/WatchImage",
          "ContinueButton": "/Canvas/WelcomePanel/Panel/Continue:GroupButton",
          "AgeText": "/Canvas/WelcomePanel/Panel/Display/Age:Text",
          "ContentText": "/Canvas/MenuPanel/Panel/Language:Text",
          "ReserveText": "/Canvas/MenuPanel/Panel/Caption:Text",
          "ButtonOn": "ui_toggle_on", "ButtonOff": "ui_toggle_off",
          "ReserveButton": "/Canvas/MenuPanel/Panel/Toggle:Image",
          "ContentList": languages}

scene = {"objects": [
    {"name": "GameDataManager", "components": [{"type": "GameDataManager"}]},
    {"name": "SoundManager", "template": "SoundManager"},
    {"name": "ParticlesManager", "template": "ParticlesManager"},
    {"name": "Preset", "components": [preset]},
    *world,
    {"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5}],
     "children": [title, play, gear, privacy, menu, welcome, watch]},
]}

def dump(o, ind=0):
    # one object per line where it stays short, so diffs stay readable
    s = json.dumps(o, ensure_ascii=False)
    if len(s) + ind <= 110: return s
    pad = "  " * (ind + 1)
    if isinstance(o, dict):
        return "{\n" + ",\n".join(pad + json.dumps(k) + ": " + dump(v, ind + 1) for k, v in o.items()) + "\n" + "  " * ind + "}"
    if isinstance(o, list):
        return "[\n" + ",\n".join(pad + dump(v, ind + 1) for v in o) + "\n" + "  " * ind + "]"
    return s

text_out = dump(scene)
open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "scenes", "Startup.json"), "w", encoding="utf-8").write(text_out + "\n")
print("ok")
