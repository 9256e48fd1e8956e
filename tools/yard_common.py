"""Pieces shared by the yard scenes (tools/yard_layout.py) and the yard machines
(tools/yard_<machine>.py): screen controls and world objects.

World units (about metres); the ground's top is at y = 0 from GROUND_LEFT to GROUND_RIGHT and the
truck stands with its root at x = 26 facing +x (its start position), a trailer behind it.
Screen units are those of the 1280 x 720 reference canvas.
"""

GROUND_LEFT, GROUND_RIGHT = -30, 100
TRUCK_X = 26


def rect(anchor, pos, size, pivot=None):
    r = {"anchorMin": list(anchor), "anchorMax": list(anchor), "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def keys(key):
    return {"type": "KeyPress", "Key": key}


def held(name, anchor, pos, size, sprite, target, op, arg, key=None):
    """A control held to run a machine part: `op(arg)` on touch, `op(0)` on release."""
    comps = [{"type": "Image", "sprite": sprite},
             {"type": "PointerCalls", "OnHold": [{"target": target, "op": op, "arg": arg}]}]
    if key:
        comps.append(keys(key))
    return {"name": name, "rect": rect(anchor, pos, size), "components": comps}


def pressed(name, anchor, pos, size, sprite, target, op, key=None):
    """A control pressed once (couple or release)."""
    comps = [{"type": "Image", "sprite": sprite},
             {"type": "EventButton", "Event": [{"target": target, "op": op}]}]
    if key:
        comps.append(keys(key))
    return {"name": name, "rect": rect(anchor, pos, size), "components": comps}


# The camera of the yards worked from the cab follows the truck as on the road.
FOLLOW_TRUCK = "truck"
# The camera of the machinery yards follows the self-propelled unit (SpecificControl, which also
# takes the yard's drive controls at "/Camera:SpecificControl").
FOLLOW_MACHINE = "machine"


def contents(objects=(), controls=(), camera=None, view=6.0, difference=(0, 2.5, -10), ground=(), camera_at=None,
             follow_dx=None):
    """What a yard module returns for one scene.

    objects: world roots; controls: children of /Canvas/Controls (full-screen rect);
    camera: (TargetX path, TargetY path) for the LoaderCamera, FOLLOW_TRUCK for the road's camera
    on the registered truck, FOLLOW_MACHINE for the self-propelled unit (standing at
    `camera_at` until it has one), or None for a fixed view;
    view: the camera's half height; difference: the camera's offset from the followed point (the
    fixed view stands at the truck's start plus it);
    follow_dx: with FOLLOW_TRUCK, the view's sideways offset from the truck in place of the road's
    (to show work done behind the truck clear of the operator panels);
    ground: the ground's surface where it is not flat at y = 0, as world points (x, y) from left
    to right strictly inside GROUND_LEFT..GROUND_RIGHT (a pit, a ramp); empty: flat.
    """
    xs = [x for x, _ in ground]
    assert xs == sorted(xs) and all(GROUND_LEFT < x < GROUND_RIGHT for x in xs), ground
    out = {"objects": list(objects), "controls": list(controls), "camera": camera, "view": view,
           "difference": list(difference), "ground": [list(p) for p in ground]}
    if camera_at is not None:
        out["camera_at"] = list(camera_at)
    if follow_dx is not None:
        out["follow_dx"] = follow_dx
    return out
