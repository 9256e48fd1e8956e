#!/usr/bin/env python3
# Writes the message pictures into assets/sprites: msg_* (the notice and gift icons) and
# chr_pic_* (the speaking characters of the tips). Run: tools/message_art.py
import os

from picture_layers import circle, lin, line, paint, poly, rect
from picture_layers import write as write_picture

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sprites")


def rad(c, r, stops):
    return {"radial": {"center": c, "radius": r, "stops": stops}}


def ellipse(cx, cy, rx, ry, fill=None, opacity=None, outline=None, ow=None):
    return paint({"type": "ellipse", "center": [cx, cy], "radii": [rx, ry]}, fill, outline, ow, opacity)


def write(name, size, layers):
    write_picture(OUT, name, size, layers)


# --- notice: a short stack of coins with a red warning badge ----------------------------------
def coin(cx, cy):
    return [ellipse(cx, cy - 5, 34, 12, "#a86f12"), rect(cx - 34, cy - 5, 68, 10, "#c4861a"),
            ellipse(cx, cy + 5, 34, 12, lin([cx - 34, 0], [cx + 34, 0], [[0, "#f0b735"], [1, "#ffe07a"]]), outline="#a86f12", ow=2),
            ellipse(cx, cy + 5, 20, 6, outline="#d39a24", ow=2)]
cash = [ellipse(58, 14, 46, 8, "#000000", opacity=0.22)]
for k in range(4):
    cash += coin(56, 26 + 15 * k)
cash += [circle(96, 94, 28, lin([0, 66], [0, 122], [[0, "#b8342a"], [1, "#f0645a"]]), "#7d1812", 3),
         rect(92, 100, 8, 18, "#ffffff", radius=3), circle(96, 82, 5, "#ffffff")]
write("msg_cash", [128, 128], cash)

# --- gift: a wrapped box with a bow ----------------------------------------------------------
write("msg_gift", [128, 128], [
    ellipse(64, 12, 50, 8, "#000000", opacity=0.22),
    rect(18, 12, 92, 64, lin([0, 12], [0, 76], [[0, "#c0392b"], [1, "#ef5b4c"]]), radius=6, outline="#7d1812", ow=2),
    rect(12, 70, 104, 22, lin([0, 70], [0, 92], [[0, "#d8463a"], [1, "#ff7466"]]), radius=6, outline="#7d1812", ow=2),
    rect(56, 12, 16, 80, lin([0, 12], [0, 92], [[0, "#e9b52c"], [1, "#ffe07a"]])),
    poly([(64, 92), (34, 118), (26, 102), (44, 92)], "#f2c230", "#a8790f", 2),
    poly([(64, 92), (94, 118), (102, 102), (84, 92)], "#f2c230", "#a8790f", 2),
    circle(64, 94, 9, "#ffd75a", "#a8790f", 2)])

# --- the speaking characters: chr_pic_N shows character N ("chr_N" names it) -------------------
SKIN, SKIN_DARK = "#f1c6a0", "#d9a57c"
TAN, TAN_DARK = "#d9a074", "#b8805a"
INK = "#2b2b33"

def face(skin, dark, brows=INK, smile="#9c3b32"):
    """Ears, neck, head, eyes, nose, smile and cheeks, centred on x 128."""
    return [circle(82, 136, 11, dark), circle(174, 136, 11, dark),
            ellipse(128, 138, 46, 54, skin),
            ellipse(110, 144, 6, 7, INK), ellipse(146, 144, 6, 7, INK),
            circle(112, 147, 2, "#ffffff"), circle(148, 147, 2, "#ffffff"),
            line([(100, 158), (110, 161), (120, 158)], brows, 4), line([(136, 158), (146, 161), (156, 158)], brows, 4),
            line([(128, 138), (124, 124), (131, 122)], dark, 3),
            line([(112, 110), (120, 104), (128, 102), (136, 104), (144, 110)], smile, 4),
            circle(100, 122, 9, "#ff8f8f", opacity=0.35), circle(156, 122, 9, "#ff8f8f", opacity=0.35)]

def portrait(n, back, body, head, front=()):
    layers = [rect(0, 0, 256, 256, rad([128, 150], 190, [[0, back[0]], [1, back[1]]]), radius=36)]
    layers += body + head + list(front)
    layers.append(rect(2, 2, 252, 252, None, radius=34, outline="#ffffff", ow=4, opacity=0.85))
    write(f"chr_pic_{n}", [256, 256], layers)

# The neck first: the collar drawn over it.
def torso(fill, outline, skin_dark=SKIN_DARK):
    return [rect(110, 60, 36, 50, skin_dark), ellipse(128, 0, 92, 88, fill, outline=outline, ow=3)]

# 0 dispatcher: hair in a bun, a headset with its microphone, a light blue shirt.
HAIR0 = "#6b3f22"
portrait(0, ("#d7ecfa", "#7fb7e0"),
         [*torso(lin([0, 0], [0, 88], [[0, "#4f8fd0"], [1, "#8cc2f0"]]), "#2f6aa6"),
          poly([(104, 84), (128, 60), (116, 90)], "#ffffff"), poly([(152, 84), (128, 60), (140, 90)], "#ffffff")],
         [circle(128, 198, 22, HAIR0), ellipse(128, 150, 54, 60, HAIR0)] + face(SKIN, SKIN_DARK, HAIR0),
         [poly([(80, 160), (92, 186), (128, 194), (168, 184), (178, 158), (150, 176), (110, 176)], HAIR0),
          line([(78, 140), (86, 182), (128, 204), (170, 182), (178, 140)], "#3b4654", 7),
          rect(68, 122, 20, 34, "#3b4654", radius=8), rect(168, 122, 20, 34, "#3b4654", radius=8),
          line([(80, 124), (94, 108), (108, 102)], "#3b4654", 4), circle(110, 102, 6, "#1f262f")])

# 4 quarry foreman: a yellow hard hat, a moustache, a high-visibility vest.
portrait(4, ("#f7e6c4", "#d9b77a"),
         [*torso(lin([0, 0], [0, 88], [[0, "#e8741c"], [1, "#ff9a3c"]]), "#a84f0e", TAN_DARK),
          rect(56, 40, 144, 10, "#dfe5ea", opacity=0.9), rect(44, 16, 168, 10, "#dfe5ea", opacity=0.9),
          poly([(106, 86), (128, 58), (150, 86)], "#6c7480")],
         face(TAN, TAN_DARK) + [ellipse(128, 116, 22, 8, "#5a3a22")],
         [ellipse(128, 194, 52, 32, lin([0, 162], [0, 226], [[0, "#e6b800"], [1, "#ffe24a"]]), outline="#a88700", ow=2),
          rect(66, 168, 124, 14, "#f2c800", radius=7, outline="#a88700", ow=2),
          rect(122, 184, 12, 36, "#ffe97a", radius=5)])

# 5 mechanic: a red cap, blue overalls with a bib, a smudge of grease.
portrait(5, ("#e4efe6", "#9fc2a8"),
         [*torso(lin([0, 0], [0, 88], [[0, "#8c9aa8"], [1, "#b8c4cf"]]), "#5d6a77"),
          rect(94, 0, 68, 70, lin([0, 0], [0, 70], [[0, "#24528a"], [1, "#3a73b8"]]), radius=10, outline="#173a63", ow=2),
          line([(100, 66), (86, 86)], "#24528a", 10), line([(156, 66), (170, 86)], "#24528a", 10),
          circle(104, 58, 5, "#e9b52c"), circle(152, 58, 5, "#e9b52c")],
         [ellipse(128, 150, 50, 54, "#4a3324")] + face(SKIN, SKIN_DARK, "#4a3324"),
         [ellipse(150, 122, 9, 4, "#5b6169", opacity=0.5),
          ellipse(128, 180, 50, 30, lin([0, 150], [0, 210], [[0, "#b8241c"], [1, "#e84a3c"]]), outline="#7d1812", ow=2),
          ellipse(156, 168, 36, 9, "#9e1f18"), circle(128, 208, 5, "#7d1812")])

# 6 harbour master: a white beard, a captain's cap, a navy jacket with gold buttons.
portrait(6, ("#d6f0f0", "#6fb3b8"),
         [*torso(lin([0, 0], [0, 88], [[0, "#1d2c4a"], [1, "#2f4470"]]), "#111a2e"),
          poly([(106, 86), (128, 50), (150, 86)], "#ffffff"),
          circle(128, 40, 5, "#f2c230"), circle(128, 22, 5, "#f2c230")],
         face(SKIN, SKIN_DARK, "#e8e8e8") + [ellipse(128, 108, 46, 34, "#f0f0f0"),
                                              ellipse(128, 110, 16, 7, "#c9c9c9"),
                                              line([(116, 112), (128, 106), (140, 112)], "#9c3b32", 4)],
         [rect(80, 166, 96, 22, "#1d2c4a", radius=4),
          ellipse(128, 192, 58, 18, "#ffffff", outline="#b9c3cc", ow=2),
          ellipse(128, 166, 52, 8, "#111a2e"),
          circle(128, 178, 7, "#f2c230", "#a8790f", 2)])

# 7 mayor: grey hair at the sides, round glasses, a suit with a red tie and the chain of office.
portrait(7, ("#ece3f4", "#b39cd0"),
         [*torso(lin([0, 0], [0, 88], [[0, "#3a3f4a"], [1, "#565d6b"]]), "#22262e"),
          poly([(104, 86), (128, 44), (152, 86)], "#ffffff"),
          poly([(122, 80), (134, 80), (138, 30), (128, 18), (118, 30)], "#c0392b"),
          line([(70, 72), (98, 40), (128, 30), (158, 40), (186, 72)], "#e9b52c", 6),
          circle(128, 26, 12, "#f2c230", "#a8790f", 2)],
         [ellipse(86, 150, 14, 26, "#b0b4ba"), ellipse(170, 150, 14, 26, "#b0b4ba")] + face(SKIN, SKIN_DARK, "#8d9299"),
         [ellipse(128, 186, 34, 8, "#b0b4ba"),
          circle(110, 144, 15, None, INK, 3), circle(146, 144, 15, None, INK, 3),
          line([(124, 146), (132, 146)], INK, 3)])

# --- ticket: the speeding ticket's paper slip and its speed-camera mark -------------------------
# The slip: cream paper with a torn (zig-zag) top edge, a red header band, ruled lines
# and a faint round stamp behind the amount; the labels go over it (tools/message_layout.py, "Ticket").
TW, TH = 360, 320
teeth = [(0, TH - 14)] + [(x, TH - 14 + (8 if (x // 12) % 2 else 0)) for x in range(12, TW, 12)] + [(TW, TH - 14)]
write("msg_ticket", [TW, TH], [
    rect(6, 0, TW - 6, TH - 20, "#000000", radius=6, opacity=0.25),
    poly([(0, 8)] + [(x, y) for x, y in teeth] + [(TW - 6, 8)], lin([0, 0], [0, TH], [[0, "#efe6cf"], [1, "#fffaf0"]]),
         "#b9ab8a", 2),
    rect(10, TH - 84, TW - 26, 56, lin([0, TH - 84], [0, TH - 28], [[0, "#b8342a"], [1, "#e0493d"]]), radius=6),
    line([(20, 150), (TW - 26, 150)], "#d5c8a6", 2), line([(20, 78), (TW - 26, 78)], "#d5c8a6", 2),
    circle(TW - 50, 112, 30, None, "#c0392b", 4, opacity=0.3), circle(TW - 50, 112, 20, None, "#c0392b", 2, opacity=0.3)])
write("msg_ticket_camera", [128, 128], [
    circle(64, 64, 60, "#ffffff", "#c0392b", 10),
    rect(34, 50, 60, 36, "#4a5561", radius=6, outline=INK, ow=3),
    rect(18, 56, 20, 24, "#2a2f35", radius=3), circle(26, 68, 8, "#7fc6ff", "#0d1a2a", 2),
    rect(58, 26, 12, 26, "#4a5561"), rect(44, 86, 40, 6, "#f2c230"),
    poly([(98, 92), (108, 104), (88, 104)], "#f2c230", "#a8790f", 2)])
print("ok")
