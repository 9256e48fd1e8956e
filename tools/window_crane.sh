#!/bin/bash
# Works the pipe crane by hand in a real window with real key presses: the game runs windowed
# with tools/window_crane.script (menus by taps), and this script holds the crane's keys through
# the X server with xdotool as the game's log asks: Down onto the stack, Space to couple, Up,
# Left over the cab to the bed, Down, Space to release, Up and Right back to the rack.
# Needs a display: xvfb-run -a -s "-screen 0 1280x720x24" tools/window_crane.sh [OUT_DIR]
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/tools/window_game.sh"
start_game "$root" "$root/tools/window_crane.script" "${1:-/tmp/window_crane}"
# A press of a finger's length (the game reads held keys once a frame).
tap() { xdotool keydown "$1"; sleep 0.15; xdotool keyup "$1"; }
waitfor "SceneID = 3" || exit 1
sleep 0.5
win=$(xdotool search --sync --class "." | head -1)
xdotool windowfocus --sync "$win" 2>/dev/null
hold Down "/Crane/Spreader =" 1 || exit 1
sleep 0.3
tap space
waitfor "IsCoupled = true" || exit 1
hold Up "/Crane/Block =" 1 || exit 1
hold Left "/Crane/Trolley =" 1 || exit 1
sleep 0.5
hold Down "/Crane/Spreader =" 2 || exit 1
sleep 0.3
tap space
waitfor "IsCoupled = false" || exit 1
hold Up "/Crane/Block =" 2 || exit 1
hold Right "/Crane/Trolley =" 3 || exit 1
finish_game
