#!/usr/bin/env python3
# Writes the message templates into assets/templates (edit the layouts here, not in the JSON):
# "Notice" (not enough cash), "Gift" (the one-time gift), "Revoke" (abandoning a trip), "Ticket"
# (the fine of a toll gate) and "Tip_0"... (the tips, one per scene
# kind in the order a new player meets them). Run: tools/message_layout.py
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

# --- Gift: the one-time gift in the garage ---------------------------------------------------
GW, GH = 760, 400
write(obj("Gift", None, [canvas(), {"type": "Gift"}], [
    shade(),
    obj("Panel", R((0, 0), (GW, GH)), [image("ui_panel", sliced=True)], [
        obj("Icon", R((-262, 10), (180, 180)), [image("msg_gift", ray=False, aspect=True)]),
        label("Title", "msg_2", 44, R((100, 130), (520, 64)), "#ffd447"),
        label("Line", "msg_3", 30, R((100, 25), (520, 130)), "#ffffff", MC, True),
        obj("Accept", R((100, -115), (320, 96)), [image("ui_button_green", sliced=True),
                                                {"type": "EventButton", "Event": [{"target": "../..:Gift", "op": "Proceed"}]}], [
            label("Caption", "msg_4", 40, R((0, 3), (280, 76)))]),
    ]),
    close(GW, GH),
]))

# --- Revoke: abandoning a trip on the road --------------------------------------------------
# Confirm loads the map (the truck stays at the node the trip left); Keep driving is a ShutPanel
# on a direct child of the root, so it destroys the whole instance.
RW, RH = 760, 380
write(obj("Revoke", None, [canvas(), {"type": "Revoke"}], [
    shade(),
    obj("Panel", R((0, 0), (RW, RH)), [image("ui_panel", sliced=True)], [
        label("Title", "wd_41", 44, R((0, 132), (680, 64)), "#ffd447"),
        label("Message", "rvk_0", 32, R((0, 30), (680, 130)), "#ffffff", MC, True),
        obj("Confirm", R((175, -115), (300, 96)), [image("ui_button_green", sliced=True),
                                                 {"type": "EventButton", "Event": [{"target": "../..:Revoke", "op": "LoadScene"}]}], [
            label("Caption", "rvk_2", 36, R((0, 3), (270, 76)))]),
    ]),
    obj("Stay", R((-175, -115), (300, 96)), [image("ui_button_blue", sliced=True), {"type": "ShutPanel", "IsDestroy": True}], [
        label("Caption", "rvk_1", 36, R((0, 3), (270, 76)))]),
]))

# --- Ticket: the fine for rushing through a toll gate ------------------------------------------
# No shade: the truck is still rolling and the cab must stay usable, so the slip takes only the
# touches on itself and sits at the top centre over the dials, where it hides neither the truck
# (the camera keeps it in the middle) nor a control; a tap on it closes it (ShutPanel on a direct
# child of the root), and it closes itself after TICKET_SECONDS. FINE is TerminalStation::kFine
# (tests/content check the two agree).
FINE, TICKET_SECONDS = 600, 5
TW, TH = 330, 290
INK = "#2b2b33"
write(obj("Ticket", None, [canvas(), {"type": "Ticket", "Amount": FINE, "CloseSeconds": TICKET_SECONDS,
                                      "AmountText": "Slip/Amount:Text"}], [
    obj("Slip", R((0, -10 - TH / 2), (TW, TH), (0.5, 1)), [image("msg_ticket"), {"type": "ShutPanel", "IsDestroy": True}], [
        label("Title", "stn_2", 28, R((-7, 94), (290, 44)), "#ffffff"),
        obj("Camera", R((-106, 25), (76, 76)), [image("msg_ticket_camera", ray=False, aspect=True)]),
        label("Line", "stn_3", 20, R((41, 25), (210, 76)), INK, MC, True),
        label("Fine", "stn_4", 24, R((-86, -43), (118, 40)), "#6b5a3a", ML),
        obj("Amount", R((50, -43), (172, 54)), [text(42, "#c0392b", 5)]),
        label("Hint", "stn_5", 18, R((-4, -106), (270, 28)), "#8a7b5c"),
    ]),
]))

# --- Tips ------------------------------------------------------------------------------------
# Pages as (character, tip text): "chr_N" names the speaker, chr_pic_N shows them, "tip_N" is
# the line. Tip n belongs to the scene kind a new player meets n-th.
TIPS = [
    [(0, 0), (5, 10)],                  # 0 garage: the dispatcher welcomes, the mechanic on upgrades
    [(0, 1), (7, 5)],                   # 1 map: choosing an order, the mayor on toll gates
    [(5, 2), (5, 3), (5, 4), (0, 6)],   # 2 road: starting, pedals, fuel; the dispatcher on the tow truck
    [(4, 7), (5, 9)],                   # 3 export yards: loading every unit, all-wheel drive
    [(6, 8)],                           # 4 import yards: cargo lost on the way is not paid
]
PW, PH = 1080, 260
for n, pages in enumerate(TIPS):
    tip = {"type": "Tip", "CharText": "Panel/Name/Label:Text", "TipText": "Panel/Line:Text", "CharImage": "Panel/Portrait:Image",
           "CharList": [c for c, _ in pages], "TipList": [t for _, t in pages],
           "CharSprite": [f"chr_pic_{c}" for c, _ in pages]}
    write(obj(f"Tip_{n}", None, [canvas()], [
        # The whole screen takes the tap that turns the page.
        obj("Tip", FULL, [image("ui_shade", "#0b132080"), tip], [
            obj("Panel", R((0, 175), (PW, PH), (0.5, 0)), [image("ui_panel", sliced=True)], [
                obj("Portrait", R((-400, 55), (230, 230)), [image(f"chr_pic_{pages[0][0]}", ray=False, aspect=True)]),
                obj("Name", R((-400, -95), (250, 54)), [image("ui_button_blue", sliced=True, ray=False)], [
                    obj("Label", R((0, 2), (230, 46)), [text(28)])]),
                obj("Line", R((135, 15), (760, 180)), [text(36, "#ffffff", ML, True, 20)]),
                label("Hint", "msg_1", 24, R((335, -100), (360, 36)), "#9fb7cc", 5),
            ]),
        ]),
    ]))
print("ok")
