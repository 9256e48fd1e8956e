"""The yards of the categories worked with the truck's own equipment or driven aboard: logs (1),
skips (2), gravel (3) and machinery (4). They hold the spawners and the places the truck works
at; the equipment itself is on the trucks (tools/yard_layout.py writes the scenes).

World units; the truck stands with its root at x = 26 facing +x (tools/yard_common.py). In the
yards of categories 1-3 the truck is driven from the cab (the camera follows it); in category 4
it stands and the machine drives up or down the ramp behind the lowboy.
"""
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
# truck, where the truck reverses to hook it (the longest skip, 4.4, ends 1.6 units behind the
# longest skip truck's rear at 21.3, clear of the cab's selector on the screen).
SKIP_X = 17.5
# Gravel (category 3): the hopper over the bay, its outlet over the tipping bodies of trucks 5
# (bed 23.25-26.6) and 6 (22.15-27.8) as they stand; the tipper trailer behind truck 6 is brought
# under it by pulling forward. The mouth is 3.7 above the ground, clear of truck 6's cab (3.15).
HOPPER_X = 24.8
HOPPER_MOUTH = 3.7
# The unloading yard's tipping pit behind the bay: the tipper trailer's rear is at 15.3 and the
# small tipper's at 23.1 as they stand; a kerb at the pit's edge tells a reversing driver where
# to stop.
PIT = (8.8, 14.2, -1.5)  # left edge, right edge, floor
# Machinery (category 4): the lowboy behind truck 9 has its rear at 13.4, its deck at 1.08; the
# concrete ramp climbs to the deck's height from 8.6 and ends 0.1 short of the deck. The machine
# waits (or is set down) left of it.
RAMP = (8.6, 13.3, 1.06)
MACHINE_X = 4.0
# The fixed view of the machinery yard: from the machine's place to truck 9's front (29.2).
MACHINE_VIEW, MACHINE_DIFFERENCE = 8.2, (-10.7, 4.0, -10)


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
        objects.append(place("SkipPlace", SKIP_X, 2.8, spot))
    elif category == 3 and export:
        objects.append(hopper())
        controls.append(load_button())
    elif category == 3:
        left, right, floor = PIT
        objects.append(picture("Pit", "yard_eq_pit", (left - 0.2, 0), -21))
        ground = [(left - 0.2, 0), (left, floor), (right, floor), (right + 0.2, 0),
                  (right + 0.5, 0), (right + 0.55, 0.2), (right + 0.85, 0.2), (right + 0.9, 0)]
    if category == 1:
        return yc.contents(objects, controls, view=LOG_VIEW, difference=LOG_DIFFERENCE)
    if category in (2, 3):
        return yc.contents(objects, controls, camera=yc.FOLLOW_TRUCK, ground=ground)
    x0, x1, top = RAMP
    ground = [(x0, 0), (x1, top), (x1 + 0.05, 0)]  # a back face not quite upright: the ground stays a height field
    spot = [{"name": "Machine", "components": [{"type": "CargoSpawn", "SpawnHeight": 1}]}] if export else []
    objects.append(place("MachinePlace", MACHINE_X, 3.2, spot))
    return yc.contents(objects, controls, view=MACHINE_VIEW, difference=MACHINE_DIFFERENCE, ground=ground)


def pictures():
    left, right, floor = PIT
    return {"yard_eq_pit": yard_art.pit(right - left + 0.4, -floor)}
