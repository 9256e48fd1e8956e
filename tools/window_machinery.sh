#!/bin/bash
# Delivers a machine by hand in a real window with real key presses: the game runs windowed with
# tools/window_machinery.script (menus by taps), and this script holds the keys through the X
# server with xdotool as the game's log asks: Right drives the tractor up the ramp onto the
# lowboy, then on the road K starts the engine, S three times to automatic and Right holds the
# drive pedal to the import town, where Left backs the machine down the ramp to its place.
# Needs a display: xvfb-run -a -s "-screen 0 1280x720x24" tools/window_machinery.sh [OUT_DIR]
# The machine passes the lowboy's rear only once the trailer has no block there (the box of the
# folded ramps before the ramp became a part of its own, tools/rig_layout.py TRAILERS[4]).
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
. "$root/tools/window_game.sh"
start_game "$root" "$root/tools/window_machinery.script" "${1:-/tmp/window_machinery}"
waitfor "SceneID = 3" || exit 1
sleep 0.5
focus_window
hold Right "@CargoSpecific = " 1 || exit 1
drive_the_road || exit 1
waitfor "SceneID = 4" || exit 1
sleep 0.5
hold Left "@CargoSpecific = " 2 || exit 1
finish_game
