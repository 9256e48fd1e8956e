#!/bin/bash
# Works hook-lift truck 4 by hand in a real window: the game runs windowed with
# tools/window_skips.script (menus by taps), and this script works the truck through the X server
# with xdotool as the game's log asks: the operator panel's arrows and Grip by mouse (they carry
# no keys), the cab by its keys (K the key, S/W the selector, Right drive, Left brake): the hook
# swung back down to the eye's height, the truck reversed until the hook is in the eye, Grip, the
# skip pulled aboard, Finish; at the import town the skip swung down behind the truck, Grip.
# Needs a display: xvfb-run -a -s "-screen 0 1280x720x24" tools/window_skips.sh [OUT_DIR]
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/tools/window_game.sh"
start_game "$root" "$root/tools/window_skips.script" "${1:-/tmp/window_skips}"
press() { xdotool key --delay 120 "$@"; }
# Screen points of the controls on the 1280 x 720 window: panel B's arrows, panel C's Grip and
# the yard's Finish button.
UP="455 236"; DOWN="455 344"; GRIP="389 494"; FINISH="144 215"
click() { xdotool mousemove --window "$win" $1 click 1; }
# Holds the mouse on a control until waitfor PATTERN N is met.
hold_at() {
  xdotool mousemove --window "$win" $1 mousedown 1
  waitfor "$2" "${3:-1}" || { xdotool mouseup 1; return 1; }
  xdotool mouseup 1
}
waitfor "SceneID = 3" || exit 1
sleep 0.5
win=$(xdotool search --sync --class "." | head -1)
xdotool windowfocus --sync "$win" 2>/dev/null
hold_at "$UP" "/Arm/Hook = " 1 || exit 1
press k
waitfor "IsEngine = true" || exit 1
press s
waitfor "SelectorID = 1" || exit 1
hold Right "/Arm/Hook = " 2 || exit 1
hold Left "VehicleSpeed = " || exit 1
press w
waitfor "SelectorID = 0" || exit 1
waitfor "Eye_0 = " || exit 1
click "$GRIP"
waitfor "IsCoupled = true" || exit 1
hold_at "$DOWN" "/Arm/Hook = " 4 || exit 1
waitfor "StatusID=2" || exit 1
click "$FINISH"
waitfor "SceneID = 4" || exit 1
sleep 1
hold_at "$UP" "@Cargo = " || exit 1
sleep 0.5
click "$GRIP"
waitfor "IsCoupled = false" || exit 1
waitfor "StatusID=0" || exit 1
click "$FINISH"
waitfor "2_imn" || exit 1
finish_game
