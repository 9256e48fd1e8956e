#!/bin/bash
# Works hook-lift truck 4 by hand in a real window: the game runs windowed with
# tools/window_skips.script (menus by taps), and this script works the truck through the X server
# with xdotool as the game's log asks: the operator panels by their keys (U/J panel B's arrows,
# G Grip), the cab by its keys (K the key, S/W the selector, Right drive, Left brake), Finish by
# a click: the hook
# swung back down to the eye's height, the truck reversed until the hook is in the eye, Grip, the
# skip pulled aboard, Finish; at the import town the skip swung down behind the truck, Grip.
# Needs a display: xvfb-run -a -s "-screen 0 1280x720x24" tools/window_skips.sh [OUT_DIR]
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/tools/window_game.sh"
start_game "$root" "$root/tools/window_skips.script" "${1:-/tmp/window_skips}"
press() { xdotool key --delay 120 "$@"; }
# A press of a finger's length (the game reads held keys once a frame).
tap() { xdotool keydown "$1"; sleep 0.15; xdotool keyup "$1"; }
# The yard's Finish button on the 1280 x 720 window (it has no key).
FINISH="144 215"
click() { xdotool mousemove --window "$win" $1 click 1; }
waitfor "SceneID = 3" || exit 1
sleep 0.5
win=$(xdotool search --sync --class "." | head -1)
xdotool windowfocus --sync "$win" 2>/dev/null
hold u "/Arm/Hook = " 1 || exit 1
press k
waitfor "IsEngine = true" || exit 1
press s
waitfor "SelectorID = 1" || exit 1
hold Right "/Arm/Hook = " 2 || exit 1
hold Left "VehicleSpeed = " || exit 1
press w
waitfor "SelectorID = 0" || exit 1
waitfor "Eye_0 = " || exit 1
tap g
waitfor "IsCoupled = true" || exit 1
hold j "/Arm/Hook = " 4 || exit 1
waitfor "StatusID=2" || exit 1
click "$FINISH"
waitfor "SceneID = 4" || exit 1
sleep 1
hold u "@Cargo = " || exit 1
sleep 0.5
tap g
waitfor "IsCoupled = false" || exit 1
waitfor "StatusID=0" || exit 1
click "$FINISH"
waitfor "2_imn" || exit 1
finish_game
