#!/bin/bash
# Works the first crate of the crate yard in a real window with real key presses: the game runs
# windowed with tools/window_forklift.script (menus by taps), and this script holds the
# forklift's keys through the X server with xdotool as the game's log asks: Up to the top
# crate's pallet, Right until it sits on the forks, Up to lift it, Right to the truck, Down to
# set it on the bed, Left to back off.
# Needs a display: xvfb-run -a -s "-screen 0 1280x720x24" tools/window_forklift.sh [OUT_DIR]
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/tools/window_game.sh"
start_game "$root" "$root/tools/window_forklift.script" "${1:-/tmp/window_forklift}"
waitfor "SceneID = 3" || exit 1
sleep 0.6
win=$(xdotool search --sync --class "." | head -1)
xdotool windowfocus --sync "$win" 2>/dev/null
t0=$(date +%s.%N)
hold Up "Carriage y =" 1 || exit 1
hold Right "Forklift x =" 1 || exit 1
waitfor "Forklift x =" 2 || exit 1
hold Up "Carriage y =" 2 || exit 1
hold Right "Forklift x =" 4 || exit 1
sleep 1.6
hold Down "Carriage y =" 3 || exit 1
sleep 0.6
hold Left "Cargo StatusID=3 =" 1 || exit 1
finish_game
echo "the first crate onto the bed and back took $(echo "$(date +%s.%N) - $t0" | bc) s"
