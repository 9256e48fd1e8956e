#!/usr/bin/env python3
# Writes the pictures of the garage's upgrade and service panels into assets/sprites: upg_stage_*
# (the upgrade button by stage: an arrow while there is a stage to buy, a tick at the top, one
# lit level bar per stage from 0), upg_* (the five upgrade icons), srv_* (the repair and fuel
# icons, the bar fill). Run: tools/panel_art.py
import math, os
from picture_layers import circle, lin, line, poly, rect, write as write_in
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sprites")

INK = "#1C2228"
STEEL, STEEL_LIGHT, CHROME = "#5B6670", "#9AA6B0", "#D5DDE3"
TYRE, GOLD, GOLD_DARK = "#24282D", "#FFD447", "#7A5A10"
PALE = "#CFE0EE"

def write(name, size, layers):
    write_in(OUT, name, size, layers)
def shadow(w):
    return [circle(w / 2, w / 2, w / 2 - 2, "#000000", opacity=0.22)]

# --- upgrade button by stage: 180 x 80 ---------------------------------------------------------
BODY = {0: ("#256b20", "#3c9e34", "#86e06f"), 1: ("#256b20", "#3c9e34", "#86e06f"),
        2: ("#15202b", "#2b3a4b", "#4b6076")}
for s in range(3):
    edge, low, high = BODY[s]
    layers = [rect(2, 0, 176, 74, edge, radius=24),
              rect(2, 6, 176, 72, lin([0, 6], [0, 78], [[0, low], [1, high]]), radius=24, outline=edge, ow=3),
              rect(14, 50, 152, 22, "#ffffff", radius=11, opacity=0.2)]
    if s < 2:  # something to buy: an arrow up
        layers.append(poly([(50, 64), (70, 42), (58, 42), (58, 20), (42, 20), (42, 42), (30, 42)], "#ffffff", edge, 2))
    else:  # the top stage: a tick
        layers.append(line([(32, 42), (46, 28), (70, 58)], "#ffffff", 9))
    for k in range(3):
        h = 18 + 10 * k
        if k <= s:
            layers.append(rect(96 + 24 * k, 18, 18, h, GOLD, radius=3, outline=GOLD_DARK, ow=2))
        else:
            layers.append(rect(96 + 24 * k, 18, 18, h, "#000000", radius=3, opacity=0.3))
    write(f"upg_stage_{s}", [180, 80], layers)

# --- upgrade icons: 96 x 96 ---------------------------------------------------------------------
steel = lin([0, 20], [0, 76], [[0, STEEL], [1, STEEL_LIGHT]])
engine = shadow(96) + [
    rect(30, 12, 40, 12, STEEL, radius=4, outline=INK),                       # oil pan
    rect(16, 22, 64, 40, steel, radius=6, outline=INK),                       # block
    rect(22, 62, 52, 12, STEEL_LIGHT, radius=3, outline=INK),                 # head
    *[rect(26 + 16 * k, 74, 12, 8, "#F0B429", radius=2, outline=INK) for k in range(3)],
    rect(6, 32, 12, 20, STEEL, radius=3, outline=INK),                        # intake
    circle(84, 44, 9, CHROME, INK), circle(84, 44, 3, INK),                   # pulley
    *[line([(26, 28 + 8 * k), (70, 28 + 8 * k)], INK, 2, 0.5) for k in range(4)],
]
write("upg_engine", [96, 96], engine)

gearbox = shadow(96) + [
    line([(26, 22), (26, 70)], PALE, 9), line([(48, 22), (48, 70)], PALE, 9), line([(70, 22), (70, 70)], PALE, 9),
    line([(26, 46), (70, 46)], PALE, 9),
    line([(48, 46), (48, 70)], STEEL, 6),
    circle(48, 70, 13, lin([0, 58], [0, 84], [[0, "#C4861A"], [1, "#FFE07A"]]), GOLD_DARK, 2.5),
]
write("upg_gearbox", [96, 96], gearbox)

def tyre(x, y, driven):
    return rect(x, y, 14, 22, TYRE, radius=4, outline=GOLD if driven else INK, ow=2.5)
chassis = shadow(96) + [
    line([(48, 20), (48, 76)], STEEL, 5),                                     # drive shaft
    line([(24, 24), (72, 24)], STEEL_LIGHT, 5), line([(24, 72), (72, 72)], STEEL_LIGHT, 5),  # axles
    rect(34, 10, 8, 76, steel, radius=2, outline=INK), rect(54, 10, 8, 76, steel, radius=2, outline=INK),  # rails
    *[rect(34, y, 28, 5, STEEL, outline=INK, ow=1.5) for y in (36, 48, 60)],  # cross members
    tyre(12, 13, True), tyre(70, 13, True), tyre(12, 61, True), tyre(70, 61, True),
]
write("upg_chassis", [96, 96], chassis)

red = lin([0, 8], [0, 80], [[0, "#B8342A"], [1, "#F0645A"]])
fuelbox = shadow(96) + [
    poly([(20, 10), (76, 10), (76, 64), (62, 80), (20, 80)], red, "#7D1812", 3),   # can
    rect(28, 66, 22, 8, "#7D1812", radius=3),                                      # handle slot
    rect(62, 80, 12, 8, "#F0B429", radius=2, outline=INK),                         # cap
    line([(28, 18), (68, 58)], "#7D1812", 4, 0.8), line([(28, 58), (68, 18)], "#7D1812", 4, 0.8),
    rect(24, 14, 48, 48, None, radius=4, outline="#7D1812", ow=2),
]
write("upg_fuelbox", [96, 96], fuelbox)

wheel = shadow(96) + [circle(48, 48, 40, TYRE, INK, 2)]
for k in range(12):
    a = 2 * math.pi * k / 12
    wheel.append(circle(48 + 35 * math.cos(a), 48 + 35 * math.sin(a), 4, "#3A4047"))
wheel += [circle(48, 48, 24, lin([0, 24], [0, 72], [[0, STEEL_LIGHT], [1, CHROME]]), INK, 2),
          circle(48, 48, 9, STEEL, INK, 1.5)]
for k in range(5):
    a = 2 * math.pi * k / 5 + math.pi / 2
    wheel.append(circle(48 + 16 * math.cos(a), 48 + 16 * math.sin(a), 2.6, INK))
write("upg_wheel", [96, 96], wheel)

# --- service icons ------------------------------------------------------------------------------
def wrench_head(cx, cy, r, half, depth):
    # An open-end jaw facing up-right: the ring minus a slot `half` wide either side of the axis.
    ax, ay = math.cos(math.pi / 4), math.sin(math.pi / 4)
    px, py = -ay, ax
    start = math.degrees(math.asin(half / r))
    pts = []
    for k in range(25):
        a = math.radians(45 + start + (360 - 2 * start) * k / 24)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    pts += [(cx - px * half - ax * depth, cy - py * half - ay * depth),
            (cx + px * half - ax * depth, cy + py * half - ay * depth)]
    return pts
repair = shadow(96) + [
    line([(22, 22), (58, 58)], STEEL_LIGHT, 14),
    poly(wrench_head(64, 64, 20, 8, 4), lin([0, 44], [0, 84], [[0, STEEL_LIGHT], [1, CHROME]]), INK, 2),
    circle(22, 22, 10, CHROME, INK, 2), circle(22, 22, 4, INK),
]
write("srv_repair", [96, 96], repair)

green = lin([0, 8], [0, 84], [[0, "#2B7A26"], [1, "#5CBF4E"]])
pump = shadow(96) + [
    rect(14, 8, 46, 6, INK, radius=2),                                  # foot
    rect(18, 12, 38, 70, green, radius=6, outline="#1E5A1B", ow=3),     # body
    rect(24, 54, 26, 20, "#E8F3E0", radius=3, outline="#1E5A1B", ow=2),  # display
    rect(28, 62, 18, 4, "#2B7A26", radius=1),
    line([(56, 30), (68, 30), (74, 36), (74, 58), (70, 64)], STEEL_LIGHT, 5),  # hose
    poly([(62, 62), (80, 62), (84, 70), (80, 76), (62, 76)], CHROME, INK, 2),  # nozzle on its hook
    rect(56, 66, 8, 6, STEEL, outline=INK, ow=1.5),
]
write("srv_fuel", [96, 96], pump)

# The bar's fill: white, tinted by its image.
write("srv_bar", [400, 40], [rect(0, 0, 400, 40, lin([0, 0], [0, 40], [[0, "#C8D0D8"], [1, "#FFFFFF"]]), radius=16),
                             rect(10, 24, 380, 10, "#FFFFFF", radius=5, opacity=0.45)])
print("ok")
