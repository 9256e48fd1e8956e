"""The yards of the categories worked with the truck's own equipment or driven aboard: logs (1),
skips (2), gravel (3) and machinery (4). They hold the spawners and the places the truck works
at; the equipment itself is on the trucks (tools/yard_layout.py writes the scenes).

World units; the truck stands with its root at x = 26 facing +x (tools/yard_common.py). In the
yards of categories 1-3 the truck is driven from the cab (the camera follows it); in category 4
it stands and the machine drives up or down the ramp behind the lowboy.
"""
import math

import rig_equipment
import yard_art
import yard_common as yc

# Logs (category 1): the log deck right behind the truck, where timber truck 3's loader arm
# (its column at 27.9, boom and jib 8.8 long) reaches from where the truck stands: two bunks
# (squared timbers seen end on) and a stake at each end, 4.1 apart, so the longest log (3.7) lies
# between them. The near stake stands at 21.75, 0.35 behind the truck's rear (22.1). In the
# unloading yard the same deck is where the logs are put down.
DECK_X = 19.7
BUNK_TOP = 0.3
STAKE_GAP = 4.1
# The log yards' fixed view: the road's scale (half height 8.5), its centre 4.3 behind the truck,
# so the deck shows between the arm's grip button and the cab's pedals (the truck stands to load).
LOG_VIEW, LOG_DIFFERENCE = 8.5, (-4.3, 3.5, -10)
# Skips (category 2): one skip a visit, since the hook lift carries one; its place behind the
# truck, far enough that every skip needs a short reverse to reach its eye with the hook swung
# back (the eye 0.5 behind the skip's front, 1.82 up: 13.7 to 14.7 along the series; the hook
# reaches it from truck 4's root at 21.8-22.8 and truck 11's at 24.6-25.6).
SKIP_X = 13.0
# The unloading yard's place is where the arm, swung back from the truck as it stands, sets a skip
# down (no reversing): the first skip's middle lands at 18.9 behind truck 4 and 16.3 behind truck
# 11, the longest at 17.8 and 17.3.
SKIP_DROP_X = 17.1
# The skip yards' view follows the truck 6 units behind its middle (the road's is 1.3): the hook
# meets the eye and sets the skip down behind the truck, which the operator panels would cover.
SKIP_FOLLOW_DX = -6.0
# Gravel (category 3): the hopper over the bay, its outlet over the tipping bodies of trucks 5
# (bed 23.25-26.6) and 6 (22.15-27.8) as they stand; the tipper trailer behind truck 6 is brought
# under it by pulling forward. The mouth is 3.7 above the ground, clear of truck 6's cab (3.15).
HOPPER_X = 24.8
HOPPER_MOUTH = 3.7
# The unloading yard's tipping pit behind the bay: the tipper trailer's rear is at 15.3 and the
# small tipper's at 23.1 as they stand; a wheel stop at the pit's edge halts a reversing truck
# with its body's tail over the pit (a low kerb was climbed even by a slow truck in reverse, and
# the truck fell into the pit).
PIT = (8.8, 14.2, -1.5)  # left edge, right edge, floor
KERB = 0.42  # height of the wheel stop; the rigs' wheels are 0.45-0.6 in radius
# Machinery (category 4): the lowboy behind truck 9 has its rear at 13.4, its deck at 1.08; the
# concrete ramp climbs to the deck's height from 8.6 and ends 0.1 short of the deck. The machine
# waits (its template's SpawnPosition, tools/cargo_machines.py) or is driven off to its place
# well left of it.
RAMP = (8.6, 13.3, 1.06)
# The lowboy's own steel ramp (tools/rig_equipment.py RAMP: hinged at the deck's rear edge, 0.12
# thick) folds down onto the concrete. The concrete under it is cut back by the plate's thickness
# along the plate's line at the concrete's own slope, so the plate lies in that rebate with its
# top flush with the concrete before it: a wheel meets no step to climb, and nothing prises the
# plate's end up (the small rollers and the loaders' buckets did against a plate lying on top).
LOWBOY_REAR = 13.4
PLATE_THICKNESS = 0.12
# The machine's place, far enough back that the steel ramp (lowering at 30 degrees/s from the
# yard's start, about 4 s) is down before a machine driven off at once gets there: from x 4 the
# loaders' buckets met it half-way down and held it up.
MACHINE_X = 0.0
# The camera follows the machine (SpecificControl), a little ahead of it so the ramp and the deck
# it drives to show: about 17 units wide on a 16:9 screen.
MACHINE_VIEW, MACHINE_DIFFERENCE = 4.8, (3.5, 2.2, -10)
# The drive controls: thumb-sized arrows in the lower corners, held to drive (the cab's pedal keys).
DRIVE_SIZE, DRIVE_INSET = 150, 110


def picture(name, sprite, at, order):
    return {"name": name, "position": list(at), "components": [{"type": "SpriteRenderer", "sprite": sprite, "sortingOrder": order}]}


def solid(name, at, size, sprite=None, order=-5):
    """A static block the cargo rests or stops against (no body: static)."""
    comps = [{"type": "BoxCollider2D", "Size": list(size), "Offset": [0, size[1] / 2]}]
    return {"name": name, "position": list(at), "layer": 20, "components": comps,
            "children": [picture("Picture", sprite, (0, 0), order)] if sprite else []}


def log_deck(spawn):
    """The bunks and stakes, and in the loading yard the refilling pile on them. The pile's check
    area lies between the stakes and above the bunks, so only logs keep it from refilling."""
    children = [solid("StakeA", (-STAKE_GAP / 2, 0), (0.12, 2.6), "yard_eq_stake"),
                solid("StakeB", (STAKE_GAP / 2, 0), (0.12, 2.6), "yard_eq_stake")]
    for i, dx in enumerate((-1.1, 1.1)):
        children.append(solid(f"Bunk{i}", (dx, 0), (0.3, BUNK_TOP), "yard_eq_bunk", order=-4))
    deck = {"name": "LogDeck", "position": [DECK_X, 0], "children": children}
    if spawn:
        children.append({"name": "Pile", "position": [0, BUNK_TOP], "components": [
            {"type": "BoxCollider2D", "IsTrigger": True, "Size": [STAKE_GAP - 0.4, 2], "Offset": [0, 1.05]},
            {"type": "CargoRespawn", "SpawnHeight": 2.2, "CheckFilter": {"UseTriggers": False}}]})
    return deck


def place(name, x, half, children=()):
    """A marked place on the ground: a bollard at each end, behind the play area."""
    return {"name": name, "position": [x, 0], "children": [
        picture("BollardA", "yard_eq_bollard", (-half, 0), -22), picture("BollardB", "yard_eq_bollard", (half, 0), -22)]
        + list(children)}


def hopper():
    """The hopper: its area finds a bed under the outlet (the start button shows), the drop point
    sits in the mouth, its own sound runs while it pours."""
    return {"name": "Hopper", "position": [HOPPER_X, 0], "components": [
        {"type": "BoxCollider2D", "IsTrigger": True, "Size": [1.2, 2.4], "Offset": [0, 2.0]},
        {"type": "Transporter", "SpawnTransform": "/Hopper/Drop", "LoaderButton": "/Canvas/Controls/Load"},
        {"type": "AudioSource", "clip": "Gravel", "loop": True, "playOnAwake": False, "volume": 0.8}],
        "children": [{"name": "Drop", "position": [0, HOPPER_MOUTH - 0.25]},
                     picture("Picture", "yard_eq_hopper", (0, HOPPER_MOUTH), -6)]}


def load_button():
    """The hopper's start button, hidden until a bed is under the outlet; between the cab's
    selector (left) and pedals (right)."""
    return {"name": "Load", "active": False, "rect": yc.rect((0.5, 0), (-60, 120), (240, 88)), "components": [
        {"type": "Image", "sprite": "ui_button_green", "imageType": 1},
        {"type": "EventButton", "Event": [{"target": "/Hopper:Transporter", "op": "Load", "arg": True}]},
        yc.keys("h")],
        "children": [{"name": "Label", "rect": yc.rect((0.5, 0.5), (0, 2), (220, 70)), "components": [
            {"type": "Text", "text": "", "fontSize": 34, "color": "#ffffff", "alignment": 4, "wrapping": False,
             "raycastTarget": False, "autoShrink": True, "minFontSize": 16},
            {"type": "GetContent", "ContentKey": "wd_38"}]}]}


def contents(category, export):
    objects, controls, ground = [], [], []
    if category == 1:
        objects.append(log_deck(spawn=export))
    elif category == 2:
        spot = [{"name": "Skip", "components": [{"type": "CargoSpawn", "SpawnHeight": 1.6}]}] if export else []
        objects.append(place("SkipPlace", SKIP_X if export else SKIP_DROP_X, 2.8, spot))
    elif category == 3 and export:
        objects.append(hopper())
        controls.append(load_button())
    elif category == 3:
        left, right, floor = PIT
        objects.append(picture("Pit", "yard_eq_pit", (left - 0.2, 0), -21))
        ground = [(left - 0.2, 0), (left, floor), (right, floor), (right + 0.2, 0),
                  (right + 0.5, 0), (right + 0.52, KERB), (right + 0.82, KERB), (right + 0.84, 0)]
    if category == 1:
        return yc.contents(objects, controls, view=LOG_VIEW, difference=LOG_DIFFERENCE)
    if category == 2:
        return yc.contents(objects, controls, camera=yc.FOLLOW_TRUCK, follow_dx=SKIP_FOLLOW_DX)
    if category == 3:
        return yc.contents(objects, controls, camera=yc.FOLLOW_TRUCK, ground=ground)
    ground = machinery_ramp()
    objects.append(place("MachinePlace", MACHINE_X, 3.2))
    dx, dy, _ = MACHINE_DIFFERENCE
    return yc.contents(objects, drive_controls(), camera=yc.FOLLOW_MACHINE, view=MACHINE_VIEW,
                       difference=MACHINE_DIFFERENCE, ground=ground, camera_at=(MACHINE_X + dx, dy, -10))


def machinery_ramp():
    """The concrete ramp's surface points, left to right: up from RAMP's foot to the steel plate's
    lower end, down by the plate's thickness into its rebate, along the plate's underside to RAMP's
    top end, and down its back face (not quite upright: the ground stays a height field)."""
    x0, x1, top = RAMP
    hx, hy = rig_equipment.RAMP["hinge"]
    hinge = (LOWBOY_REAR + hx, hy)
    length = rig_equipment.RAMP["length"]
    slope = math.atan2(top, x1 - x0)
    c, s = math.cos(slope), math.sin(slope)
    half = PLATE_THICKNESS / 2

    def face(along, side):  # a point on the plate's top (side +1) or underside (-1)
        return (hinge[0] - along * c - side * half * s, hinge[1] - along * s + side * half * c)

    end_top, end_under = face(length, 1), face(length, -1)
    under_at_top = face((hinge[0] - x1) / c, -1)
    pts = [(x0, 0), end_top, end_under, (x1, under_at_top[1]), (x1 + 0.05, 0)]
    return [(round(x, 3), round(y, 3)) for x, y in pts]


def drive_controls():
    """Back (left) and forward (right), held: the machine's wheels turn while a finger is on one
    and lock when it lifts."""
    control = "/Camera:SpecificControl"
    return [yc.held("Back", (0, 0), (DRIVE_INSET, DRIVE_INSET), (DRIVE_SIZE, DRIVE_SIZE), "ui_arrow_left",
                    control, "Motor", -1, key="Left"),
            yc.held("Forward", (1, 0), (-DRIVE_INSET, DRIVE_INSET), (DRIVE_SIZE, DRIVE_SIZE), "ui_arrow_right",
                    control, "Motor", 1, key="Right")]


def pictures():
    left, right, floor = PIT
    return {"yard_eq_pit": yard_art.pit(right - left + 0.4, -floor)}
