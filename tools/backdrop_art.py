#!/usr/bin/env python3
# Writes the road's region backdrops into assets/sprites: for each region R (0 fields and
# villages, 1 forest and hills, 2 mountains and quarries, 3 coast and port) bkd_R_sky (a soft
# gradient that stays on screen), bkd_R_far, bkd_R_mid, bkd_R_near (tileable bands of scenery,
# far to near) and bkd_R_lit (the near band's windows and lamps alone, for the night), and the
# road signs rsn_start and rsn_finish. Ten picture units make one world unit; bands are 40 world
# units wide and tile seamlessly. Soft art at low raster density (2 pixels a picture unit at most)
# keeps a backdrop under 3 MiB of textures. Run: tools/backdrop_art.py
import json
import math
import os
import random
from picture_layers import circle, lin, line, poly, rect
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sprites")
U = 10           # picture units per world unit
TILE = 40 * U    # band width
LIT = "#FFD77A"


def write(name, size, layers, density, tile=False, pivot=(0, 0)):
    os.makedirs(OUT, exist_ok=True)
    head = {"size": size, "pixelsPerUnit": U, "pivot": list(pivot), "tile": tile, "density": density}
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        f.write("{\n" + "".join(f'  "{k}": {json.dumps(v)},\n' for k, v in head.items()) + '  "layers": [\n')
        f.write(",\n".join("    " + json.dumps(layer, ensure_ascii=False) for layer in layers))
        f.write("\n  ]\n}\n")


def ridge(seed, base, amp, bumps, h, sharp=False, n=80):
    """A closed outline along the band's width: heights from a sum of whole-period sines (so the
    band tiles), or jagged peaks when sharp."""
    rnd = random.Random(seed)
    waves = [(k, rnd.uniform(0.3, 1) * amp / k ** 0.7, rnd.uniform(0, 2 * math.pi)) for k in bumps]
    pts = [(0, 0)]
    for i in range(n + 1):
        x = TILE * i / n
        y = base + sum(a * math.sin(2 * math.pi * k * x / TILE + p) for k, a, p in waves)
        if sharp: y += amp * 0.35 * (1 - abs((i % 8) - 4) / 2)
        pts.append((x, max(2, min(h - 2, y))))
    pts.append((TILE, 0))
    return pts


def band_height(pts, x):
    """Height of an outline from ridge() at x (linear between points)."""
    for (x0, y0), (x1, y1) in zip(pts[1:-1], pts[2:-1]):
        if x0 <= x <= x1: return y0 + (y1 - y0) * (x - x0) / max(1e-6, x1 - x0)
    return pts[1][1]


def sky(region):
    tops = ["#6FA8DC", "#7DA9C9", "#8FAFD0", "#5FA3D8"]
    lows = ["#DCEBF2", "#D6E6E4", "#E4E9F0", "#E6F1F4"]
    layers = [rect(0, 0, 40 * U, 60 * U, fill=lin([0, 60 * U], [0, 0], [[0, tops[region]], [0.75, lows[region]], [1, lows[region]]]))]
    rnd = random.Random(region + 40)
    for _ in range(5):  # soft clouds
        cx, cy = rnd.uniform(40, 360), rnd.uniform(200, 420)
        for dx, dy, r in ((0, 0, 22), (-24, -6, 16), (26, -4, 18), (10, 10, 16)):
            layers.append(circle(cx + dx, cy + dy, r, fill="#FFFFFF", opacity=0.55))
    write(f"bkd_{region}_sky", [40 * U, 60 * U], layers, 0.15)


def house(x, y, w, h, wall, roof, lit, day):
    """A house: wall, roof and windows (dark by day on the band, lit on the night layer)."""
    shapes = [rect(x, y, w, h, fill=wall), poly([(x - 4, y + h), (x + w / 2, y + h + h * 0.6), (x + w + 4, y + h)], fill=roof)]
    for i in range(max(1, int(w // 14))):
        wx = x + 5 + i * 14
        if wx + 6 > x + w - 3: break
        win = rect(wx, y + h * 0.45, 6, 7, fill="#3E4A55")
        shapes.append(win)
        lit.append(rect(wx, y + h * 0.45, 6, 7, fill=LIT))
    return shapes


def tree(x, y, s, colour, kind="round"):
    if kind == "pine":
        return [rect(x - 1, y, 2, s * 0.3, fill="#4B3A2A"),
                poly([(x - s * 0.35, y + s * 0.2), (x, y + s * 1.2), (x + s * 0.35, y + s * 0.2)], fill=colour)]
    return [rect(x - 1.2, y, 2.4, s * 0.5, fill="#5A4632"), circle(x, y + s * 0.75, s * 0.45, fill=colour)]


def shade(colour, k):
    """The colour darkened (k < 1) or lightened (k > 1), channel by channel."""
    c = [int(colour[i:i + 2], 16) for i in (1, 3, 5)]
    c = [max(0, min(255, round(v * k if k <= 1 else v + (255 - v) * (k - 1)))) for v in c]
    return "#%02X%02X%02X" % tuple(c)


def container(x, y, w, h, colour, doors=False):
    """A box container side: corrugation ribs, top and bottom rails, the doors' bars on its end."""
    dark = shade(colour, 0.72)
    shapes = [rect(x, y, w, h, fill=colour), rect(x, y + h - 1.2, w, 1.2, fill=shade(colour, 1.25)),
              rect(x, y, w, 1, fill=dark)]
    for rx in range(int(x + 2), int(x + w - 1), 2):
        shapes.append(rect(rx, y + 1, 0.6, h - 2.2, fill=dark, opacity=0.6))
    if doors:  # the end seen square on: two doors, their locking bars and the seam
        shapes += [rect(x, y, w, h, fill=shade(colour, 0.9)), rect(x + w / 2 - 0.3, y + 1, 0.6, h - 2, fill=dark)]
        for bx in (x + w * 0.18, x + w * 0.38, x + w * 0.62, x + w * 0.82):
            shapes.append(rect(bx - 0.3, y + 1, 0.6, h - 2, fill="#4A4F55"))
        shapes.append(rect(x, y + h - 1.2, w, 1.2, fill=shade(colour, 1.25)))
    return shapes


def stack(x, y, cols, rows, w, h, seed, colours):
    """Containers stacked cols by rows from (x, y); the outermost column shows its doors."""
    rnd = random.Random(seed)
    shapes = []
    for r in range(rows):
        for c in range(cols - (1 if r == rows - 1 and cols > 1 else 0)):
            shapes += container(x + c * (w + 1), y + r * (h + 0.5), w, h, rnd.choice(colours), doors=c == cols - 1 and w < 14)
    return shapes


def ship(x, y, colours):
    """A container ship afloat at y: hull with its waterline, deck stacks, the bridge and funnel."""
    shapes = [poly([(x, y + 10), (x + 6, y - 2), (x + 118, y - 2), (x + 128, y + 12), (x, y + 12)], fill="#2F3B4A"),
              rect(x + 4, y - 2, 116, 3, fill="#9A3B32"),  # antifouling at the waterline
              rect(x + 2, y + 10.5, 124, 1.5, fill="#E8E8E2")]
    for i in range(5):
        shapes += stack(x + 24 + i * 17, y + 12, 2, 2 + (i % 2), 7.5, 5, 70 + i, colours)
    shapes += [rect(x + 6, y + 12, 14, 16, fill="#ECEAE2"), rect(x + 4, y + 28, 18, 2.5, fill="#D9D6CC")]
    for wy in (y + 17, y + 22):
        shapes.append(rect(x + 8, wy, 10, 2.4, fill="#3E4A55"))
    shapes += [rect(x + 10, y + 30.5, 5, 7, fill="#C44B3F"), rect(x + 10, y + 35.5, 5, 2, fill="#2F3B4A")]
    return shapes


def quay_crane(x, reach, colour):
    """A gantry crane on the quay at x: legs with bracing, the girder and its boom out over the
    water (to -x), the cabin and trolley, and the hoist cables down to a spreader."""
    dark = shade(colour, 0.75)
    shapes = [rect(x, 14, 3.5, 56, fill=colour), rect(x + 24, 14, 3.5, 56, fill=colour),
              line([(x + 3, 20), (x + 24, 44)], dark, 1.5), line([(x + 24, 20), (x + 3, 44)], dark, 1.5),
              rect(x, 44, 27.5, 2.5, fill=colour),
              rect(x - reach, 68, reach + 44, 4.5, fill=colour), rect(x - reach, 68, reach + 44, 1, fill=dark),
              rect(x + 1, 72.5, 2.5, 8, fill=colour), rect(x + 24, 72.5, 2.5, 8, fill=colour)]
    for top in (x + 2.2, x + 25.2):  # stays from the tower top to the boom and the back girder
        shapes += [line([(top, 80), (x - reach + 4, 72)], "#55595E", 0.8), line([(top, 80), (x + 42, 72)], "#55595E", 0.8)]
    for bx in range(int(x - reach + 6), int(x + 42), 8):  # the girder's lattice
        shapes.append(line([(bx, 68.5), (bx + 4, 72)], dark, 0.7))
    tx = x - reach * 0.55
    shapes += [rect(tx - 4, 64, 8, 4, fill="#4A4F55"), rect(x + 28, 62, 7, 6, fill="#ECEAE2"),
               rect(x + 29, 64, 5, 2.5, fill="#3E4A55"),
               line([(tx - 2, 64), (tx - 2, 40)], "#3A3E44", 0.7), line([(tx + 2, 64), (tx + 2, 40)], "#3A3E44", 0.7),
               rect(tx - 6, 38.5, 12, 1.5, fill="#4A4F55")]
    return shapes


def heap(x0, w, h, seed, colour):
    """A heap of loose stone: lit and shaded flanks, a crest and scattered pebbles."""
    rnd = random.Random(seed)
    top = (x0 + w * rnd.uniform(0.42, 0.58), 14 + h)
    shapes = [poly([(x0, 14), top, (x0 + w, 14)], fill=colour),
              poly([(top[0], 14), top, (x0 + w, 14)], fill=shade(colour, 0.8)),
              line([(top[0] - 3, top[1] - 2), top, (top[0] + 4, top[1] - 3)], shade(colour, 1.2), 1.2)]
    for _ in range(int(w * h / 60)):
        px, py = rnd.uniform(x0 + 3, x0 + w - 3), rnd.uniform(15, 14 + h * 0.85)
        half = (top[1] - py) / h * (w / 2)
        if abs(px - top[0]) > half: continue
        shapes.append(circle(px, py, rnd.uniform(0.6, 1.4), fill=shade(colour, rnd.choice((0.65, 0.75, 1.15)))))
    return shapes


def conveyor(x0, y0, x1, y1, legs):
    """An inclined belt conveyor from (x0, y0) up to (x1, y1): the frame and belt, trestle legs to
    the ground, the head drum and a chute."""
    shapes = [line([(x0, y0), (x1, y1)], "#5B5F66", 3.2), line([(x0, y0 + 1.8), (x1, y1 + 1.8)], "#2E3136", 1.1)]
    for i in range(1, legs + 1):
        t = i / (legs + 1)
        lx, ly = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
        shapes += [rect(lx - 2.5, 14, 1.2, ly - 14, fill="#6B7077"), rect(lx + 1.5, 14, 1.2, ly - 14, fill="#6B7077"),
                   line([(lx - 2, 15), (lx + 2, ly - 1)], "#6B7077", 0.6)]
    shapes += [circle(x1, y1, 2.2, fill="#3A3E44"), circle(x0, y0, 1.6, fill="#3A3E44"),
               poly([(x1 + 1, y1 - 1), (x1 + 5, y1 - 1), (x1 + 4, y1 - 7), (x1 + 2, y1 - 7)], fill="#6B7077")]
    return shapes


def terraces(x0, top, steps, seed):
    """Benches cut into a quarry face from the slope at height top, wider going down: each a lit
    floor, a shaded face darkening to its foot and a few cracks."""
    rnd = random.Random(seed)
    shapes = []
    for s in range(steps):
        x, w, y = x0 + s * 8 - (steps - 1) * 4, 60 + s * 16, top - 8 - s * 9
        base = ["#C9BBA0", "#BBAD93"][s % 2]
        shapes += [rect(x, y, w, 9, fill=lin([0, y], [0, y + 9], [[0, shade(base, 0.78)], [1, base]])),
                   rect(x - 2, y + 8, w + 4, 1.6, fill=shade(base, 1.25))]
        for _ in range(3):
            cx = rnd.uniform(x + 4, x + w - 4)
            shapes.append(line([(cx, y + 8), (cx + rnd.uniform(-2, 2), y + 4), (cx + rnd.uniform(-2, 2), y + 1)],
                               shade(base, 0.62), 0.6))
    return shapes


def fields():
    far = ridge(1, 55, 18, (1, 2, 3), 120)
    write("bkd_0_far", [TILE, 120], [poly(far, fill="#A9C3B6")], 1.2, tile=True)
    mid = ridge(2, 40, 10, (1, 2, 4), 80)
    layers = [poly(mid, fill="#8DB36A")]
    for i in range(10):  # hedgerows
        x = i * 40 + 8
        layers.append(line([(x, band_height(mid, x) - 6), (x + 26, band_height(mid, x + 26) - 10)], "#5E8A45", 3))
    rnd = random.Random(3)
    for i in range(14):
        x = rnd.uniform(0, TILE)
        layers += tree(x, band_height(mid, x) - 2, rnd.uniform(10, 16), "#5F8F4A")
    write("bkd_0_mid", [TILE, 80], layers, 1.5, tile=True)
    lit, layers = [], [rect(0, 0, TILE, 14, fill="#7FA85A")]
    layers += [rect(0, 12, TILE, 3, fill="#A9C77C")]
    for x, w, h, wall, roof in ((20, 34, 18, "#E8DCC4", "#B3543F"), (62, 26, 15, "#F0E6D2", "#8E4A3A"),
                                (150, 40, 20, "#DDD2BA", "#A4513C"), (240, 30, 16, "#EADFCB", "#7B4B3C"),
                                (300, 36, 19, "#E2D7BF", "#B05A42")):
        layers += house(x, 14, w, h, wall, roof, lit, True)
    layers += [rect(110, 14, 12, 44, fill="#D8CDB5"), poly([(108, 58), (116, 78), (124, 58)], fill="#6E5A4C")]  # church
    lit.append(rect(114, 40, 4, 6, fill=LIT))
    for x in (95, 200, 275, 350, 385):
        layers += tree(x, 14, 22, "#4E8040")
    for x in range(0, TILE, 8):  # fence
        layers.append(rect(x, 10, 1.5, 8, fill="#8A7458"))
    layers.append(rect(0, 15, TILE, 1.2, fill="#8A7458"))
    for x in (135, 225, 330):  # street lamps
        layers += [rect(x, 14, 1.5, 26, fill="#4A4F55"), rect(x - 3, 39, 7, 2, fill="#4A4F55")]
        lit.append(circle(x + 1, 37.5, 3, fill=LIT))
    write("bkd_0_near", [TILE, 80], layers, 2, tile=True)
    write("bkd_0_lit", [TILE, 80], lit, 1, tile=True)


def forest():
    far = ridge(11, 70, 22, (1, 2, 3), 120)
    write("bkd_1_far", [TILE, 120], [poly(far, fill="#8FA8B4")], 1.2, tile=True)
    mid = ridge(12, 48, 14, (1, 2, 3), 90)
    layers = [poly(mid, fill="#4F7A55")]
    rnd = random.Random(13)
    for i in range(60):
        x = rnd.uniform(0, TILE)
        layers += tree(x, band_height(mid, x) - 8, rnd.uniform(10, 18), rnd.choice(["#35603F", "#3E6B47", "#2E5538"]), "pine")
    write("bkd_1_mid", [TILE, 90], layers, 1.5, tile=True)
    lit, layers = [], [rect(0, 0, TILE, 14, fill="#3F6A3C")]
    rnd = random.Random(14)
    for i in range(34):
        x = rnd.uniform(0, TILE)
        if 180 < x < 240: continue  # the clearing with the hut
        layers += tree(x, 12, rnd.uniform(26, 40), rnd.choice(["#2C5233", "#24472C", "#335C3A"]), "pine")
    layers += house(190, 14, 36, 16, "#8A6A4A", "#5A3E2C", lit, True)
    layers += [rect(236, 14, 1.5, 24, fill="#4A4F55")]
    lit.append(circle(237, 38, 3, fill=LIT))
    write("bkd_1_near", [TILE, 80], layers, 2, tile=True)
    write("bkd_1_lit", [TILE, 80], lit, 1, tile=True)


def mountains():
    far = ridge(21, 80, 30, (2, 3, 5), 140, sharp=True)
    layers = [poly(far, fill="#9AA6B8")]
    for i in range(1, len(far) - 1):  # snow on the high points
        x, y = far[i]
        if y > 100: layers.append(poly([(x - 10, y - 12), (x, y), (x + 10, y - 12)], fill="#F2F5F8"))
    write("bkd_2_far", [TILE, 140], layers, 1.2, tile=True)
    mid = ridge(22, 52, 16, (1, 3, 4), 90, sharp=True)
    layers = [poly(mid, fill="#8C8576")]
    for k, x0 in enumerate((70, 270)):  # quarry benches cut into the slope
        layers += terraces(x0, band_height(mid, x0 + 40) - 4, 4, 23 + k)
    write("bkd_2_mid", [TILE, 90], layers, 1.5, tile=True)
    lit, layers = [], [rect(0, 0, TILE, 14, fill="#8E8A78")]
    layers += heap(18, 84, 30, 24, "#B3A58C") + heap(248, 74, 22, 25, "#A69A82") + heap(60, 40, 12, 26, "#9E927A")
    layers += conveyor(104, 18, 176, 56, 3)
    layers += house(190, 14, 44, 18, "#9BA3A8", "#5C6368", lit, True)
    layers += [rect(345, 14, 3, 50, fill="#C58A2A"), line([(346, 62), (392, 62)], "#C58A2A", 3),
               line([(388, 62), (388, 40)], "#55595E", 1)]  # crane
    for x in (130, 300):
        layers += [rect(x, 14, 1.5, 26, fill="#4A4F55")]
        lit.append(circle(x + 1, 40, 3, fill=LIT))
    write("bkd_2_near", [TILE, 80], layers, 2, tile=True)
    write("bkd_2_lit", [TILE, 80], lit, 1, tile=True)


def coast():
    far = [(0, 0), (0, 40), (TILE, 40), (TILE, 0)]
    layers = [poly(far, fill="#6E9CC0")]
    for x0, w, h in ((30, 70, 16), (220, 110, 24)):  # islands on the horizon
        layers.append(poly([(x0, 40), (x0 + w * 0.3, 40 + h), (x0 + w * 0.7, 40 + h * 0.8), (x0 + w, 40)], fill="#8FA7B8"))
    write("bkd_3_far", [TILE, 120], layers, 1.2, tile=True)
    layers = [rect(0, 0, TILE, 34, fill=lin([0, 34], [0, 0], [[0, "#5B8DB8"], [1, "#3F6F99"]]))]
    rnd = random.Random(31)
    for _ in range(24):  # wave glints
        x, y = rnd.uniform(0, TILE), rnd.uniform(4, 30)
        layers.append(line([(x, y), (x + 8, y)], "#A9C9E2", 1.2, opacity=0.7))
    layers += [rect(300, 30, 10, 40, fill="#F2F2EE"), rect(300, 44, 10, 6, fill="#C44B3F"), rect(298, 70, 14, 6, fill="#3E4A55")]
    layers += ship(130, 24, ["#C44B3F", "#3F7FB5", "#E0A93A", "#4E8F5A", "#D9D6CC"])
    write("bkd_3_mid", [TILE, 90], layers, 1.5, tile=True)
    lit, layers = [], [rect(0, 0, TILE, 14, fill="#B8AE98")]
    colours = ["#C44B3F", "#3F7FB5", "#E0A93A", "#4E8F5A"]
    layers += stack(18, 14, 3, 3, 24, 10, 32, colours) + stack(92, 14, 2, 2, 10, 10, 33, colours)
    for x in (120, 270):  # quay cranes, their booms out over the water behind
        layers += quay_crane(x, 22, "#D7A23A")
    for x in range(8, TILE, 36):  # bollards on the quay's edge
        layers.append(rect(x, 13, 3, 3, fill="#3A3E44", radius=1))
    layers += house(170, 14, 60, 22, "#C9C2B2", "#7A746A", lit, True)
    layers += house(320, 14, 40, 18, "#D9CFBD", "#8E5A44", lit, True)
    for x in (100, 240, 380):
        layers += [rect(x, 14, 1.5, 26, fill="#4A4F55")]
        lit.append(circle(x + 1, 40, 3, fill=LIT))
    write("bkd_3_near", [TILE, 80], layers, 2, tile=True)
    write("bkd_3_lit", [TILE, 80], lit, 1, tile=True)


def signs():
    post = [rect(13, 0, 4, 60, fill="#5B6066")]
    write("rsn_start", [30, 90], post + [rect(0, 56, 30, 26, fill="#2F6FB0", radius=3, outline="#F2F2F2", ow=2),
                                          poly([(8, 69), (18, 62), (18, 76)], fill="#F2F2F2"), rect(17, 67, 7, 4, fill="#F2F2F2")],
          4, pivot=(0.5, 0))
    squares = [rect(1 + c * 7, 57 + r * 6, 7, 6, fill="#1E1E1E" if (r + c) % 2 else "#F4F4F4") for r in range(4) for c in range(4)]
    write("rsn_finish", [30, 90], post + [rect(0, 56, 30, 26, fill="#F4F4F4", radius=2)] + squares +
          [rect(0, 56, 30, 26, radius=2, outline="#1E1E1E", ow=1.5)], 4, pivot=(0.5, 0))


if __name__ == "__main__":
    for region in range(4): sky(region)
    fields(); forest(); mountains(); coast(); signs()
