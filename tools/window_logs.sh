#!/bin/bash
# Works timber truck 3's loader arm by hand in a real window with real key presses: the game runs
# windowed with tools/window_logs.script (menus by taps), and this script holds the keys through
# the X server with xdotool as the game's log asks: S then W (selector to R and back to P: the
# outriggers go down), R/F the boom (panel A), U/J the jib (panel B), G the grip (panel C); one
# log off the deck, over the rear stake and onto the bed.
# Needs a display: xvfb-run -a -s "-screen 0 1280x720x24" tools/window_logs.sh [OUT_DIR]
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/tools/window_game.sh"
start_game "$root" "$root/tools/window_logs.script" "${1:-/tmp/window_logs}"
waitfor "SceneID = 3" || exit 1
sleep 0.5
focus_window
press s; sleep 0.3; press w
waitfor "LegA =" || exit 1
hold r "Boom/Jib =" 1 || exit 1
hold u "Jaw =" 1 || exit 1
sleep 1; tap g
waitfor "IsCoupled = true" || exit 1
hold r "Jaw =" 2 || exit 1
hold j "Jaw =" 3 || exit 1
hold r "Jaw =" 4 || exit 1
hold j "Jaw =" 5 || exit 1
hold r "Jaw =" 6 || exit 1
hold j "Jaw =" 7 || exit 1
hold r "Jaw =" 8 || exit 1
hold j "Jaw =" 9 || exit 1
hold r "Jaw =" 10 || exit 1
hold j "Jaw =" 11 || exit 1
hold r "Jaw =" 12 || exit 1
hold j "Jaw =" 13 || exit 1
hold r "Jaw =" 14 || exit 1
hold j "Jaw =" 15 || exit 1
hold r "Jaw =" 16 || exit 1
hold j "Jaw =" 17 || exit 1
hold r "Jaw =" 18 || exit 1
hold j "Jaw =" 19 || exit 1
hold r "Jaw =" 20 || exit 1
hold j "Jaw =" 21 || exit 1
hold r "Jaw =" 22 || exit 1
hold j "Jaw =" 23 || exit 1
hold j "Jaw =" 24 || exit 1
hold f "Jaw =" 25 || exit 1
sleep 0.5; tap g
waitfor "IsCoupled = false" || exit 1
finish_game
