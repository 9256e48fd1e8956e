#!/bin/bash
# Delivers a gravel order by hand in a real window with real key presses: the game runs windowed
# with tools/window_gravel.script (menus by taps), and this script presses the keys through the X
# server with xdotool as the game's log asks: H starts the hopper over the tipper's body; on the
# road K, S three times to automatic and Right held to the import town; in the unloading yard K,
# S to reverse, Right held until the wheel stop halts the truck at the pit, W back to P, then R
# held tips the body until every rock has left it and F lowers it again.
# Needs a display: xvfb-run -a -s "-screen 0 1280x720x24" tools/window_gravel.sh [OUT_DIR]
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/tools/window_game.sh"
start_game "$root" "$root/tools/window_gravel.script" "${1:-/tmp/window_gravel}"
waitfor "SceneID = 3" || exit 1
sleep 0.5
focus_window
waitfor "/Canvas/Controls/Load = true" || exit 1
tap h
waitfor "StatusID=3 = " || exit 1
drive_the_road || exit 1
waitfor "SceneID = 4" || exit 1
sleep 0.5
press k
waitfor "IsEngine = true" 2 || exit 1
press s
waitfor "SelectorID = 1" || exit 1
hold Right "@Vehicle x = " 1 || exit 1
sleep 2
press w
waitfor "SelectorID = 0" || exit 1
waitfor "ControlA = true" || exit 1
hold r "StatusID=0 = " || exit 1
xdotool keydown f; sleep 3; xdotool keyup f
finish_game
