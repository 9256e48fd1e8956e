#!/usr/bin/env python3
# Writes the message templates into assets/templates (edit the layouts here, not in the JSON):
# "Notice" (not enough cash). Run: tools/message_layout.py
import json
import os
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "templates")
MC, ML = 4, 3  # text anchors
# Messages draw over every screen of the scene: their canvases sit above the scenes' own (0).
MESSAGE_ORDER = 100

def R(pos=(0, 0), size=(100, 100), amin=(0.5, 0.5), amax=None):
    return {"anchorMin": list(amin), "anchorMax": list(amax or amin), "anchoredPosition": list(pos), "sizeDelta": list(size)}
FULL = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}
def image(sprite, color=None, sliced=False, ray=True, aspect=False):
    d = {"type": "Image", "sprite": sprite}
    if sliced: d["imageType"] = 1
    if color: d["color"] = color
    if not ray: d["raycastTarget"] = False
    if aspect: d["preserveAspect"] = True
    return d
def text(size, color="#ffffff", align=MC, wrap=False, min_size=None):
    return {"type": "Text", "text": "", "fontSize": size, "color": color, "alignment": align, "wrapping": wrap,
            "raycastTarget": False, "autoShrink": True, "minFontSize": min_size or max(10, size // 2)}
def label(name, key, size, rect, color="#ffffff", align=MC, wrap=False):
    return obj(name, rect, [text(size, color, align, wrap), {"type": "GetContent", "ContentKey": key}])
def obj(name, rect=None, components=(), children=()):
    o = {"name": name}
    if rect: o["rect"] = rect
    if components: o["components"] = list(components)
    if children: o["children"] = list(children)
    return o
def canvas():
    return {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5, "sortOrder": MESSAGE_ORDER}
# Dims the scene and takes every touch that misses the panel, so nothing behind reacts.
def shade():
    return obj("Shade", FULL, [image("ui_shade", "#0b1320b0")])
# The red cross at a panel's upper right corner; a direct child of the instance's root, so its
# ShutPanel destroys the whole instance.
def close(panel_w, panel_h, centre=(0, 0)):
    return obj("Close", R((centre[0] + panel_w / 2 - 10, centre[1] + panel_h / 2 - 10), (80, 80)),
               [image("ui_close"), {"type": "ShutPanel", "IsDestroy": True}])
def write(doc):
    with open(os.path.join(OUT, doc["name"] + ".json"), "w") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")

# --- Notice: not enough cash ----------------------------------------------------------------
NW, NH = 680, 300
write(obj("Notice", None, [canvas()], [
    shade(),
    obj("Panel", R((0, 0), (NW, NH)), [image("ui_panel", sliced=True)], [
        obj("Icon", R((-220, 0), (150, 150)), [image("msg_cash", ray=False, aspect=True)]),
        label("Message", "ntc_2", 40, R((80, 0), (400, 220)), "#ffffff", MC, True),
    ]),
    close(NW, NH),
]))
print("ok")
