"""The yards' own pictures, written by tools/yard_layout.py with the machines' pictures:

- yard_bg_sky: the sky, a tileable gradient with soft clouds (40 x 30 world units);
- yard_bg_<c>_far: category c's distant scenery, a tileable band (40 x 16 units);
- yard_bg_<c>: category c's yard buildings behind the play area (80 x 15.4 units; its ground line
  1.4 units above its bottom edge, as in the road's near bands);
- yard_bg_fence: the yard's perimeter fence, tileable (4 x 2.4 units);
- yard_ground, yard_ground_edge: the paved yard ground (concrete) and its surface strip, drawn like
  the road's ground textures (2 x 2 and 2 x 0.5 units, 64 picture units a unit);
- yard_eq_bollard: a yellow and black bollard marking the truck's bay; yard_eq_stakes: a stake of
  the log deck; yard_eq_hopper: the gravel hopper on its frame; yard_eq_sign: the bay's sign.

Ten picture units make one world unit in the backdrops (as tools/backdrop_art.py); shapes from
there (houses, trees, containers, heaps, cranes) are reused at yard scale.
"""
import math
import random

import backdrop_art as bk
from picture_layers import circle, lin, line, poly, rect

U = bk.U
BASE = 14            # picture units: the ground line of the buildings picture above its bottom edge
MAIN_W = 80 * U      # the buildings picture's width
MAIN_H = 154         # and height
MAIN_LEFT = -10      # world x of its left edge
FAR_W, FAR_H = 40 * U, 160
shade = bk.shade


def pic(size, layers, density, tile=False, pivot=(0, 0), ppu=U):
    return {"size": list(size), "pixelsPerUnit": ppu, "pivot": list(pivot), "tile": tile, "density": density,
            "layers": layers}


def sky():
    layers = [rect(0, 0, 400, 300, fill=lin([0, 300], [0, 0], [[0, "#6FA8DC"], [0.7, "#CFE3EE"], [1, "#E2EEF2"]]))]
    rnd = random.Random(7)
    for _ in range(4):
        cx, cy = rnd.uniform(30, 370), rnd.uniform(170, 270)
        for dx, dy, r in ((0, 0, 16), (-18, -5, 12), (19, -3, 13), (7, 8, 12)):
            layers.append(circle(cx + dx, cy + dy, r, fill="#FFFFFF", opacity=0.6))
    return pic((400, 300), layers, 0.2, tile=True)


# --- distant scenery (tileable) ---------------------------------------------------------------

def far_hills(seed, colour, trees=None):
    outline = bk.ridge(seed, 70, 20, (1, 2, 3), FAR_H)
    layers = [poly(outline, fill=colour)]
    if trees:
        rnd = random.Random(seed + 1)
        for _ in range(70):
            x = rnd.uniform(0, FAR_W)
            layers += bk.tree(x, bk.band_height(outline, x) - 10, rnd.uniform(14, 24), rnd.choice(trees), "pine")
    return layers


def far_town(seed):
    layers = far_hills(seed, "#A9BDB6")
    rnd = random.Random(seed + 2)
    x = 6
    while x < FAR_W - 30:
        w, h = rnd.uniform(16, 34), rnd.uniform(20, 55)
        layers.append(rect(x, 0, w, h, fill=rnd.choice(["#B7C2C8", "#AEB9BF", "#C3CBCF"])))
        for wy in range(12, int(h) - 6, 10):
            for wx in range(int(x + 4), int(x + w - 5), 8):
                layers.append(rect(wx, wy, 3.5, 4, fill="#98A6AE"))
        x += w + rnd.uniform(6, 24)
    return layers


def far_quarry(seed):
    outline = bk.ridge(seed, 95, 28, (1, 2, 4), FAR_H, sharp=True)
    layers = [poly(outline, fill="#A7A090")]
    for k, x0 in enumerate((60, 250)):
        layers += bk.terraces(x0, bk.band_height(outline, x0 + 40) - 4, 5, seed + k)
    return layers


def far_port(seed):
    colours = ["#C98A7F", "#8FAAC4", "#D9BE86", "#93B59A"]
    layers = [rect(0, 0, FAR_W, 14, fill="#9AA7AD")]
    # One crane a tile, where the band's repeats (from x -70) fall beside the yards' machines
    # (world x 12-19, 52-59), in a muted red apart from the gantry's yellow.
    layers += bk.quay_crane(50, 26, "#B98A7E")
    layers += bk.stack(90, 14, 4, 3, 22, 9, seed, colours) + bk.stack(300, 14, 3, 2, 22, 9, seed + 1, colours)
    return layers


def far_industry(seed):
    layers = far_hills(seed, "#AFB7B9")
    for x, w, h in ((30, 90, 45), (180, 120, 60), (330, 60, 38)):
        layers += [rect(x, 0, w, h, fill="#A6AEB2"), poly([(x, h), (x + w / 2, h + 12), (x + w, h)], fill="#9AA2A6")]
    for x, h in ((150, 110), (165, 96), (310, 120)):
        layers += [rect(x, 0, 7, h, fill="#9C9490"), rect(x, h - 8, 7, 3, fill="#C46A5A")]
    return layers


def far(category):
    return {0: lambda: far_town(101), 1: lambda: far_hills(111, "#7F9C8A", ["#4F7658", "#5A8062", "#46694F"]),
            2: lambda: far_town(121), 3: lambda: far_quarry(131), 4: lambda: far_town(141),
            5: lambda: far_industry(151), 6: lambda: far_port(161)}[category]()


# --- the yard's buildings (one picture per category) ------------------------------------------

def px(world_x):
    """Picture x of a world x in the buildings picture."""
    return (world_x - MAIN_LEFT) * U


def hall(x, w, h, wall, roof, doors=(), windows=True):
    """A steel-clad hall: ribbed wall, a low-pitched roof edge, high windows and roller doors
    (doors: (x offset, width, height) in picture units)."""
    g = BASE
    layers = [rect(x, g, w, h, fill=wall), rect(x - 2, g + h, w + 4, 4, fill=roof),
              poly([(x - 2, g + h + 4), (x + w / 2, g + h + 14), (x + w + 2, g + h + 4)], fill=shade(roof, 1.1))]
    for rx in range(int(x + 3), int(x + w - 1), 4):
        layers.append(rect(rx, g, 0.7, h, fill=shade(wall, 0.88), opacity=0.7))
    if windows:
        for wx in range(int(x + 8), int(x + w - 14), 22):
            layers.append(rect(wx, g + h - 12, 14, 6, fill="#7E98A8", outline=shade(wall, 0.7), ow=0.8))
    for dx, dw, dh in doors:
        layers += [rect(x + dx, g, dw, dh, fill="#C9CCCF", outline="#6B7077", ow=1)]
        for ry in range(int(g + 3), int(g + dh), 3):
            layers.append(rect(x + dx + 1, ry, dw - 2, 0.6, fill="#9EA3A8"))
    return layers


def office(x, w, h, wall, lit=None):
    g = BASE
    layers = [rect(x, g, w, h, fill=wall), rect(x - 1, g + h, w + 2, 2.5, fill=shade(wall, 0.7))]
    for wy in range(int(g + 8), int(g + h - 6), 12):
        for wx in range(int(x + 4), int(x + w - 8), 11):
            layers.append(rect(wx, wy, 7, 6, fill="#5E7585"))
    layers.append(rect(x + w / 2 - 4, g, 8, 13, fill="#4A5A66"))
    return layers


def lamp(x, h=60):
    g = BASE
    return [rect(x, g, 1.6, h, fill="#4A4F55"), rect(x - 5, g + h - 1, 8, 2, fill="#4A4F55"),
            rect(x - 5, g + h - 3, 5, 2, fill="#F2E9C4")]


def log_pile(x, w, rows, seed):
    """Logs seen end on, stacked in a pyramid, between two stakes."""
    rnd = random.Random(seed)
    layers = []
    for r in range(rows):
        n = int((w - r * 5) // 5)
        for i in range(n):
            cx, cy, rr = x + r * 2.5 + 2.5 + i * 5, BASE + 2.4 + r * 4.3, rnd.uniform(2.1, 2.5)
            layers += [circle(cx, cy, rr, fill="#B98C5A", outline="#6E4B2C", ow=0.6), circle(cx, cy, rr * 0.45, fill="#D4AE7E")]
    layers += [rect(x - 1.5, BASE, 1.4, rows * 4.5 + 4, fill="#5E4A36"), rect(x + w + 0.1, BASE, 1.4, rows * 4.5 + 4, fill="#5E4A36")]
    return layers


def scrap_heap(x, w, h, seed):
    rnd = random.Random(seed)
    layers = bk.heap(x, w, h, seed, "#8A7F74")
    for _ in range(int(w / 3)):
        px_, py = rnd.uniform(x + 6, x + w - 6), rnd.uniform(BASE + 2, BASE + h * 0.5)
        layers.append(line([(px_, py), (px_ + rnd.uniform(-5, 5), py + rnd.uniform(1, 4))],
                           rnd.choice(["#6B7077", "#A0522D", "#4E6A8A", "#8C8C8C"]), 1.2))
    return layers


def excavator(x, colour):
    """A parked excavator: tracks, the house with its cab and the arm folded down."""
    g = BASE
    return [rect(x, g, 34, 6, fill="#3A3E44", radius=3), circle(x + 4, g + 3, 2.2, fill="#55595E"),
            circle(x + 30, g + 3, 2.2, fill="#55595E"), rect(x + 4, g + 6, 28, 10, fill=colour),
            rect(x + 20, g + 16, 11, 12, fill=colour), rect(x + 22, g + 18, 7, 8, fill="#5E7585"),
            line([(x + 8, g + 14), (x - 6, g + 30), (x - 16, g + 10)], shade(colour, 0.85), 3.2),
            poly([(x - 20, g + 2), (x - 12, g + 2), (x - 14, g + 10), (x - 19, g + 10)], fill="#55595E")]


def pipe_rack(x, n, rows):
    g = BASE
    layers = [rect(x, g, 2, 22, fill="#4A4F55"), rect(x + n * 5 + 2, g, 2, 22, fill="#4A4F55"),
              rect(x, g + 3, n * 5 + 4, 2, fill="#6B7077")]
    for r in range(rows):
        for i in range(n - r % 2):
            cx, cy = x + 4.5 + i * 5 + (2.5 if r % 2 else 0), g + 7.3 + r * 4.3
            layers += [circle(cx, cy, 2.3, fill="#8A9198", outline="#4A4F55", ow=0.6), circle(cx, cy, 1.5, fill="#3A3E44")]
    return layers


def chimney(x, w, h):
    g = BASE
    return [rect(x, g, w, h, fill="#8E8680"), rect(x, g + h - 10, w, 3, fill="#C46A5A"), rect(x, g + h - 4, w, 2, fill="#C46A5A")]


def main_picture(category):
    L = []
    if category == 0:  # a warehouse with a loading dock and its canopy
        L += office(px(-8), 60, 54, "#D8D2C4")
        L += hall(px(-2), 330, 78, "#C8CDD0", "#6E7B85", doors=[(40, 34, 30), (90, 34, 30), (220, 34, 30), (270, 34, 30)])
        L += [rect(px(1), BASE, 300, 9, fill="#A9A59B"), rect(px(1), BASE + 8, 300, 1.5, fill="#8A867C")]  # the dock
        for x in range(int(px(1)), int(px(1) + 300), 6):  # its edge painted yellow and black
            L.append(rect(x, BASE + 7, 6, 1.2, fill="#2B2D30" if (x // 6) % 2 else "#E2C04A"))
        for dx in (38, 88, 218, 268):
            L += [rect(px(-2) + dx, BASE + 2, 2.5, 7, fill="#2F3236"), rect(px(-2) + dx + 36, BASE + 2, 2.5, 7, fill="#2F3236")]
        for x0 in (px(-2) + 32, px(-2) + 212):  # a canopy over each pair of doors, on brackets
            L += [rect(x0, BASE + 40, 96, 3, fill="#5C6770"), rect(x0, BASE + 43, 96, 1, fill="#7C8790")]
            for bx in (x0 + 6, x0 + 48, x0 + 90):
                L.append(line([(bx, BASE + 40), (bx - 4, BASE + 34)], "#4A545C", 1))
        L += office(px(58), 70, 40, "#E2DBCB") + lamp(px(36)) + lamp(px(54))
    elif category == 1:  # a timber yard: the sawmill shed, log decks, the forest behind
        rnd = random.Random(12)
        for _ in range(26):
            x = rnd.uniform(0, MAIN_W)
            L += bk.tree(x, BASE - 2, rnd.uniform(36, 56), rnd.choice(["#2C5233", "#24472C", "#335C3A"]), "pine")
        L += hall(px(-6), 190, 56, "#9A7A56", "#5A3E2C", doors=[(30, 40, 36)], windows=False)
        L += [rect(px(-6) + 190, BASE + 20, 60, 3, fill="#6B5A48"), line([(px(-6) + 190, BASE + 36), (px(-6) + 250, BASE + 23)], "#6B5A48", 2)]
        L += log_pile(px(14), 60, 4, 13) + log_pile(px(44), 50, 3, 14) + log_pile(px(58), 70, 5, 15)
        L += lamp(px(29)) + lamp(px(52))
    elif category == 2:  # a recycling yard: sorting sheds, heaps, skips waiting
        L += hall(px(-8), 150, 46, "#7F9A8A", "#4F6458", doors=[(20, 40, 34), (80, 40, 34)])
        L += scrap_heap(px(8), 90, 26, 21) + scrap_heap(px(20), 70, 18, 22)
        L += hall(px(30), 170, 40, "#8FA39A", "#56695F", doors=[(30, 40, 30), (100, 40, 30)])
        L += scrap_heap(px(36), 100, 30, 23)
        L += office(px(52), 50, 30, "#E3DCCB") + hall(px(58), 140, 50, "#A7B1AE", "#596469", doors=[(40, 50, 36)])
        L += lamp(px(16)) + lamp(px(48))
    elif category == 3:  # a quarry yard: heaps of graded stone, the crusher house, a conveyor
        L += bk.heap(px(-8), 140, 50, 31, "#B3A58C") + bk.heap(px(16), 110, 36, 32, "#A69A82")
        L += hall(px(4), 70, 52, "#9BA3A8", "#5C6368", doors=[(15, 30, 30)])
        L += bk.conveyor(px(11), BASE + 30, px(24), BASE + 78, 3)
        L += bk.heap(px(52), 160, 44, 33, "#BDB094") + office(px(46), 40, 28, "#D9D2C2")
        L += lamp(px(30)) + lamp(px(60))
    elif category == 4:  # a machinery depot: workshop halls, a parked machine
        L += hall(px(-8), 200, 70, "#D0C9B8", "#B3543F", doors=[(20, 60, 50), (110, 60, 50)])
        L += office(px(36), 50, 36, "#E6E0D2")
        L += hall(px(44), 260, 64, "#B9C0C4", "#6E7B85", doors=[(30, 60, 46), (150, 60, 46)])
        L += excavator(px(72), "#E0A93A")  # parked well away from the bay, where it cannot pass for cargo
        L += lamp(px(18)) + lamp(px(42))
    elif category == 5:  # a steel works: the rolling hall, chimneys, pipe racks
        L += chimney(px(4), 8, 130) + chimney(px(58), 9, 120)  # clear of the crane over the rack (x 34-44)
        L += hall(px(-8), 420, 88, "#8D979C", "#4F5A60", doors=[(60, 60, 60), (250, 60, 60)])
        L += pipe_rack(px(8), 10, 4) + pipe_rack(px(28), 8, 3)
        L += hall(px(46), 300, 70, "#A2A9AC", "#5C6368", doors=[(80, 60, 50)])
        L += pipe_rack(px(62), 9, 4) + lamp(px(22)) + lamp(px(50))
    else:  # a container port: stacks away from the bay (near it they would pass for cargo), the cranes far behind
        colours = ["#C44B3F", "#3F7FB5", "#E0A93A", "#4E8F5A", "#7A5E9E"]
        L += bk.stack(px(-8), BASE, 5, 4, 24, 10, 61, colours) + bk.stack(px(8), BASE, 3, 2, 24, 10, 62, colours)
        L += office(px(24), 50, 34, "#ECEAE2")
        L += bk.stack(px(52), BASE, 6, 4, 24, 10, 64, colours)
        L += lamp(px(20), 90) + lamp(px(46), 90)
    return pic((MAIN_W, MAIN_H), L, 2)


def fence():
    """A mesh fence on posts, tileable: 4 units wide, its foot at the bottom edge."""
    L = [rect(0, 0, 40, 24, fill="#8D9499", opacity=0.18)]
    for x in range(0, 40, 3):
        L += [line([(x, 0), (x + 12, 24)], "#7B8288", 0.4, opacity=0.8), line([(x + 12, 0), (x, 24)], "#7B8288", 0.4, opacity=0.8)]
    L += [rect(0, 0, 1.4, 24, fill="#5E656B"), rect(0, 22.6, 40, 1.4, fill="#5E656B"), rect(0, 1, 40, 1, fill="#5E656B")]
    return pic((40, 24), L, 4, tile=True)


def ground():
    L = [rect(0, 0, 128, 128, fill="#8E8C86"),
         {"type": "scatter", "shape": "ellipse", "count": 26, "seed": 91, "size": [8, 20], "aspect": [0.3, 0.6],
          "fills": ["#888680", "#95938D"], "opacity": [0.5, 0.9]},
         {"type": "scatter", "shape": "circle", "count": 600, "seed": 92, "size": [0.35, 0.9],
          "fills": ["#A3A19B", "#7A7872", "#6E6C67", "#9A9892"], "opacity": [0.6, 1]},
         rect(63, 0, 1.2, 128, fill="#76746E", opacity=0.3)]
    return pic((128, 128), L, 2, tile=True, pivot=(0.5, 0.5), ppu=64)


def ground_edge():
    """The yard's surface strip: the slab's lit top, a painted kerb line and joints every unit."""
    L = [rect(0, 6, 128, 14, fill=lin([0, 20], [0, 6], [[0, "#6F6D68"], [0.4, "#8E8C8600"], [1, "#8E8C8600"]])),
         rect(0, 17.6, 128, 2.8, fill="#B4B2AB"), rect(0, 20, 128, 0.6, fill="#D2D0C9"),
         rect(0, 13, 128, 1.6, fill="#E2C04A", opacity=0.85)]
    for x in (0, 64):
        L.append(rect(x, 8, 1.2, 12, fill="#6A6863", opacity=0.8))
    return pic((128, 32), L, 2, tile=True, pivot=(0.5, 0.625), ppu=64)


def bollard():
    """1.2 units tall, its foot at the pivot."""
    L = [rect(2, 0, 8, 120, fill="#E2C04A", radius=3)]
    for y in range(8, 112, 24):
        L.append(poly([(2, y), (10, y + 6), (10, y + 14), (2, y + 8)], fill="#2B2D30"))
    L += [rect(1, 116, 10, 6, fill="#3A3E44", radius=2), rect(2, 0, 8, 120, radius=3, outline="#7A6A2A", ow=0.8)]
    return pic((12, 122), L, 2, pivot=(0.5, 0), ppu=100)


def stake():
    """A steel stake of the log deck, 2.6 units tall, its foot at the pivot."""
    L = [rect(4, 0, 10, 260, fill="#6B7077"), rect(4, 0, 3, 260, fill="#858A91"), rect(0, 0, 18, 10, fill="#4A4F55"),
         rect(3, 250, 12, 10, fill="#E2C04A")]
    return pic((18, 260), L, 2, pivot=(0.5, 0), ppu=100)


def bunk():
    """A squared timber of the log deck seen end on: 0.3 x 0.3 units, its foot at the pivot."""
    L = [rect(0, 0, 30, 30, fill="#8A6A44", radius=2), rect(0, 24, 30, 6, fill="#A5835A", radius=2),
         circle(15, 14, 7, fill="#9C7A52", outline="#6A4E30", ow=1), circle(15, 14, 3, fill="#7D5E3A")]
    return pic((30, 30), L, 2, pivot=(0.5, 0), ppu=100)


def hopper():
    """The gravel hopper on its frame: legs from the ground, the bin and its outlet chute, 5.8 units
    wide and 6.6 tall; the pivot is the outlet's mouth (2.9 units from the left edge, 3.7 above
    the bottom), where the gravel falls."""
    steel, dark, bin_ = "#C58A2A", "#8E6420", "#8A9198"
    L = [rect(2, 0, 14, 640, fill=steel), rect(564, 0, 14, 640, fill=steel),
         line([(16, 40), (564, 300)], dark, 8), line([(564, 40), (16, 300)], dark, 8),
         rect(0, 300, 580, 16, fill=steel),
         poly([(30, 640), (550, 640), (550, 560), (340, 430), (240, 430), (30, 560)], fill=bin_, outline="#4A4F55", ow=4),
         rect(250, 370, 80, 60, fill="#6B7077", outline="#4A4F55", ow=4),
         poly([(60, 640), (200, 662), (300, 668), (420, 660), (520, 640)], fill="#B3A58C"),
         rect(20, 630, 540, 14, fill="#6B7077")]
    for x in range(90, 540, 70):
        L.append(rect(x, 540, 6, 90, fill="#6B7077", opacity=0.6))
    L += [rect(0, 0, 26, 16, fill="#4A4F55"), rect(554, 0, 26, 16, fill="#4A4F55")]
    return pic((580, 670), L, 0.6, pivot=(290 / 580, 370 / 670), ppu=100)  # 60 pixels a unit: the yard shows it at about 42


def pit(width, depth):
    """The back wall of the tipping pit, seen through the hole in the ground: shuttered concrete
    darkening to the floor, `width` x `depth` units, its top edge at the pivot."""
    w, d = width * 100, depth * 100
    L = [rect(0, 0, w, d, fill=lin([0, d], [0, 0], [[0, "#8A8882"], [1, "#55534F"]]))]
    for x in range(0, int(w), 120):
        L.append(rect(x, 0, 1.5, d, fill="#6A6863", opacity=0.7))
    for y in range(int(d) - 40, 0, -40):
        L.append(rect(0, y, w, 1, fill="#6A6863", opacity=0.4))
    return pic((w, d), L, 1, pivot=(0, 1), ppu=100)


def sign(category):
    """The bay's sign on a post: a blue plate with the category's mark (as the garage's badges:
    a crate, a log end, a skip, a heap, a machine, pipe ends, a container) and an arrow in."""
    L = [rect(7, 0, 6, 200, fill="#5B6066"), rect(0, 130, 110, 70, fill="#2F6FB0", radius=6, outline="#F2F2F2", ow=3)]
    x, y = 18, 145
    mark = {
        0: [rect(x, y, 40, 36, fill="#F2F2F2"), line([(x, y), (x + 40, y + 36)], "#2F6FB0", 3)],
        1: [circle(x + 20, y + 18, 18, fill="#F2F2F2"), circle(x + 20, y + 18, 8, fill="#2F6FB0")],
        2: [poly([(x, y + 34), (x + 6, y), (x + 34, y), (x + 40, y + 34)], fill="#F2F2F2")],
        3: [poly([(x - 2, y), (x + 20, y + 36), (x + 42, y)], fill="#F2F2F2")],
        4: [rect(x, y, 40, 10, fill="#F2F2F2", radius=4), rect(x + 6, y + 12, 22, 16, fill="#F2F2F2"),
            line([(x + 28, y + 24), (x + 40, y + 34)], "#F2F2F2", 5)],
        5: [circle(x + 8, y + 8, 8, fill="#F2F2F2"), circle(x + 26, y + 8, 8, fill="#F2F2F2"), circle(x + 17, y + 24, 8, fill="#F2F2F2")],
        6: [rect(x - 2, y + 2, 44, 32, fill="#F2F2F2")] + [rect(x + 4 + i * 8, y + 6, 2.5, 24, fill="#2F6FB0") for i in range(5)],
    }[category]
    L += mark + [poly([(70, 150), (92, 165), (70, 180)], fill="#F2F2F2"), rect(60, 160, 12, 10, fill="#F2F2F2")]
    return pic((110, 200), L, 2, pivot=(7 / 110, 0), ppu=100)


def pictures():
    out = {"yard_bg_sky": sky(), "yard_bg_fence": fence(), "yard_ground": ground(), "yard_ground_edge": ground_edge(),
           "yard_eq_bollard": bollard(), "yard_eq_stake": stake(), "yard_eq_bunk": bunk(), "yard_eq_hopper": hopper()}
    for c in range(7):
        out[f"yard_bg_{c}_far"] = pic((FAR_W, FAR_H), far(c), 1.2, tile=True)
        out[f"yard_bg_{c}"] = main_picture(c)
        out[f"yard_eq_sign_{c}"] = sign(c)
    return out
