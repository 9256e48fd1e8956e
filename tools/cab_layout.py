#!/usr/bin/env python3
"""Writes assets/templates/CabPanel.json, the truck's dashboard that the "Vehicle" scene puts into
the vehicle manager's cab panel (/VehicleManager/Cab/Dashboard).

Usage: tools/cab_layout.py [--assets DIR]

Canvas units of the 1280 x 720 reference. The left thumb works the selector lever in the lower
left corner; the right thumb the brake and drive pedals in the lower right, with the manual gear
buttons side by side above the brake pedal. Dials, lamps and the gear display run along the top centre under
the route progress bar; the key sits top left, the headlight and all-wheel-drive switches top
right, the service button (shown only at a service station) at the bottom centre. Every control a thumb presses is at least 142 units across (about 9 mm on a phone).
Each control carries its desktop key and controller button (KeyPress, SliderKeys; the map is in
the README).
"""
import argparse
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = "/CabPanel"
CAB = ROOT + ":VehicleControl"
MAX_GEAR = 8


def rect(anchor, pos, size, pivot=None):
    r = {"anchorMin": anchor, "anchorMax": anchor, "anchoredPosition": pos, "sizeDelta": size}
    if pivot:
        r["pivot"] = pivot
    return r


def image(sprite, **extra):
    c = {"type": "Image", "sprite": sprite}
    c.update(extra)
    return c


def call(op, arg=None):
    c = {"target": CAB, "op": op}
    if arg is not None:
        c["arg"] = arg
    return c


def keys(key, button):
    return {"type": "KeyPress", "Key": key, "Button": button}


def held_control(name, anchor, pos, size, sprite, op, key, button, pivot=None):
    return {"name": name, "rect": rect(anchor, pos, size, pivot),
            "components": [image(sprite), {"type": "PointerCalls", "OnHold": [call(op, True)]}, keys(key, button)]}


def pressed_control(name, anchor, pos, size, sprite, calls, key, button, ignored=False):
    return {"name": name, "rect": rect(anchor, pos, size),
            "components": [image(sprite), {"type": "EventButton", "IsIgnore": ignored, "Event": calls}, keys(key, button)]}


def dial(name, pos, size, face, needle):
    return {"name": name, "rect": rect([0.5, 1], pos, [size, size]),
            "components": [image(face, raycastTarget=False)],
            "children": [{"name": "Needle", "rotation": 120,
                          "rect": {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.14],
                                   "anchoredPosition": [0, 0], "sizeDelta": [size * 0.12, size * 0.5]},
                          "components": [image(needle, raycastTarget=False)]}]}


def lamp(name, pos, sprite):
    return {"name": name, "rect": rect([0.5, 1], pos, [54, 54]),
            "components": [image("cab_lamp_socket", raycastTarget=False)],
            "children": [{"name": "Lit", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                          "components": [image(sprite, raycastTarget=False, enabled=False)]}]}


# The lever's drawn size (200 × 420) scaled so its top stays below the trip's button under the key
# (Revoke, 180–244 units from the top) on phones up to about 2.3 : 1, whose canvas is only some
# 630 units high (reference 1280 × 720, matched half by width).
LEVER_SCALE = 0.87


def lever():
    # Value 0 (parking) at the top to 3 (automatic) at the bottom; the handle's track is the slot.
    k = LEVER_SCALE
    return {"name": "Selector", "rect": rect([0, 0], [20, 20], [round(200 * k), round(420 * k)], pivot=[0, 0]),
            "components": [
                image("cab_selector"),
                {"type": "Slider", "minValue": 0, "maxValue": 3, "wholeNumbers": True, "direction": 3,
                 "handleRect": "Slot/Knob:RectTransform", "OnValueChanged": [call("Selector")]},
                {"type": "SliderKeys", "LessKey": "w", "MoreKey": "s", "LessButton": "dpup", "MoreButton": "dpdown"}],
            "children": [{"name": "Slot", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                                                   "anchoredPosition": [0, 0], "sizeDelta": [0, -round(100 * k)]},
                          "children": [{"name": "Knob", "rect": {"anchorMin": [0.66, 1], "anchorMax": [0.66, 1],
                                                                 "anchoredPosition": [0, 0], "sizeDelta": [round(140 * k), round(90 * k)]},
                                        "components": [image("cab_knob", raycastTarget=False)]}]}]}


def layout():
    displays = [f"cab_display_{g}" for g in range(1, MAX_GEAR + 1)]
    children = [
        # Route progress along the very top.
        {"name": "Progress", "rect": rect([0.5, 1], [0, -22], [440, 22]),
         "components": [image("cab_bar_back", imageType=1, raycastTarget=False)],
         "children": [{"name": "Fill", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-6, -6]},
                       "components": [image("cab_bar_fill", imageType=2, fillMethod=0, fillAmount=1, raycastTarget=False)]}]},
        dial("Rpm", [-215, -128], 170, "cab_dial_rpm", "cab_needle"),
        dial("Speed", [0, -128], 190, "cab_dial_speed", "cab_needle"),
        dial("Fuel", [195, -120], 140, "cab_dial_fuel", "cab_needle"),
        {"name": "Gear", "rect": rect([0.5, 1], [-370, -112], [104, 104]),
         "components": [image("cab_display_P", raycastTarget=False)]},
        lamp("LampFuel", [-60, -255], "cab_lamp_fuel"),
        lamp("LampLock", [0, -255], "cab_lamp_lock"),
        lamp("LampBroken", [60, -255], "cab_lamp_broken"),
        pressed_control("Key", [0, 1], [92, -92], [142, 142], "cab_key", [call("Engine")], "k", "start"),
        pressed_control("Light", [1, 1], [-92, -92], [142, 142], "cab_light_off", [call("Light")], "l", "y"),
        pressed_control("AWD", [1, 1], [-244, -92], [142, 142], "cab_awd_off", [call("AllWheelDrive")], "v", "x",
                        ignored=True),
        lever(),
        # Over the brake pedal, beside the drive pedal: the right thumb shifts without leaving them.
        {"name": "Shift", "active": False, "rect": rect([1, 0], [-305, 360], [300, 150]),
         "children": [pressed_control("Down", [0, 0.5], [75, 0], [142, 142], "cab_gear_down",
                                      [call("ManualGearbox", -1)], "down", "leftshoulder"),
                      pressed_control("Up", [1, 0.5], [-75, 0], [142, 142], "cab_gear_up", [call("ManualGearbox", 1)],
                                      "up", "rightshoulder")]},
        held_control("Brake", [1, 0], [-210, 30], [200, 190], "cab_pedal_brake", "Brake", "left", "b", pivot=[1, 0]),
        held_control("Drive", [1, 0], [-30, 30], [150, 250], "cab_pedal_drive", "Drive", "right", "a", pivot=[1, 0]),
        # Shown by the road stations while the truck stands at a service station; each press opens
        # a fresh roadside service panel (it reads the cab when it starts). Bottom centre, over the
        # ground between the lever and the pedals, where no other control is and the truck is not.
        {"name": "Service", "active": False, "rect": rect([0.5, 0], [0, 110], [142, 142]),
         "components": [image("stn_badge"), {"type": "ResourcesButton", "ResourceName": "ServiceStation"},
                        keys("e", "back")]},
        {"name": "Sounds", "components": [{"type": "AudioSource", "volume": 0.8}]},
        {"name": "Beeper", "components": [{"type": "AudioSource", "clip": "Beep", "volume": 0.5, "loop": True}]},
    ]
    control = {
        "type": "VehicleControl",
        "GearboxSelector": "Selector:Slider",
        "SwitchButton": "Shift",
        "ServiceButton": "Service",
        "ArrowSpeed": "Speed/Needle", "ArrowFuel": "Fuel/Needle", "ArrowRpm": "Rpm/Needle",
        "IndicatorFuel": "LampFuel/Lit:Image", "IndicatorLock": "LampLock/Lit:Image",
        "IndicatorBroken": "LampBroken/Lit:Image",
        "AWDButton": "AWD:Image", "LightButton": "Light:Image",
        "DisplayImage": "Gear:Image", "DistanceImage": "Progress/Fill:Image",
        "DrivePedal": "Drive:Image", "BrakePedal": "Brake:Image",
        "BrakeClip": "AirBrake", "StartClip": "EngineStart", "StopClip": "EngineStop", "SelectorClip": "Click",
        "ToggleClip": "Switch", "AWDClip": "Engage",
        "ShortSource": "Sounds:AudioSource", "ReverseSound": "Beeper:AudioSource",
        "AWDOn": "cab_awd_on", "AWDOff": "cab_awd_off", "LightOn": "cab_light_on", "LightOff": "cab_light_off",
        "ParkingDisplay": "cab_display_P", "ReverseDisplay": "cab_display_R", "DisplayList": displays,
        "DriveUp": "cab_pedal_drive", "DriveDown": "cab_pedal_drive_held",
        "BrakeUp": "cab_pedal_brake", "BrakeDown": "cab_pedal_brake_held",
    }
    return {"name": "CabPanel", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            "components": [control], "children": children}


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--assets", default=os.path.join(HERE, "..", "assets"))
    args = ap.parse_args()
    with open(os.path.join(args.assets, "templates", "CabPanel.json"), "w", encoding="utf-8") as f:
        json.dump(layout(), f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()
