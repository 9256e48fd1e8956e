#!/bin/bash
# Drives truck 0 from garage 39 to the quarry 25 in a real window with real key presses: the
# game runs windowed with tools/window_drive.script (menus by taps, fixed frame time), and this
# script presses the cab's keys through the X server with xdotool as the game's log asks (K the
# key, S three times to automatic, Right held, Left to brake before the finish, Right again).
# Needs a display: xvfb-run -a -s "-screen 0 1280x720x24" tools/window_drive.sh [OUT_DIR]
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/tools/window_game.sh"
start_game "$root" "$root/tools/window_drive.script" "${1:-/tmp/window_drive}"
waitfor "SceneID = 2" || exit 1
sleep 0.5
focus_window
start_on_automatic || exit 1
xdotool keydown Right
waitfor "@Vehicle x = " || exit 1
xdotool keyup Right
xdotool keydown Left
waitfor "@Vehicle x = " 2 || exit 1
xdotool keyup Left
xdotool keydown Right
waitfor "0_bkd" || exit 1
xdotool keyup Right
finish_game
