#!/bin/bash
# Works the first crate of the crate yard in a real window with real key presses: the game runs
# windowed with tools/window_forklift.script (menus by taps), and this script holds the
# forklift's keys through the X server with xdotool as the game's log asks: Up to the top
# crate's pallet, Right until it sits on the forks, Up to lift it, Right to the truck, Down to
# set it on the bed, Left to back off.
# Needs a display: xvfb-run -a -s "-screen 0 1280x720x24" tools/window_forklift.sh [OUT_DIR]
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-/tmp/window_forklift}
rm -rf "$out" && mkdir -p "$out"
sed "s#SHOTS/#$out/#g" "$root/tools/window_forklift.script" > "$out/yard.script"
log=$out/game.log
stdbuf -oL "$root/build/haulroad" --data-dir "$out/data" --script "$out/yard.script" --language English > "$log" 2>&1 &
game=$!
waitfor() {
  until [ "$(grep -c -- "$1" "$log")" -ge "${2:-1}" ]; do
    kill -0 $game 2>/dev/null || { echo "game ended before: $1"; return 1; }
    sleep 0.02
  done
}
waitfor "SceneID = 3" || exit 1
sleep 0.6
win=$(xdotool search --sync --class "." | head -1)
xdotool windowfocus --sync "$win" 2>/dev/null
t0=$(date +%s.%N)
xdotool keydown Up; waitfor "Carriage y =" 1; xdotool keyup Up
xdotool keydown Right; waitfor "Forklift x =" 1; xdotool keyup Right
waitfor "Forklift x =" 2
xdotool keydown Up; waitfor "Carriage y =" 2; xdotool keyup Up
xdotool keydown Right; waitfor "Forklift x =" 4; xdotool keyup Right
sleep 1.6
xdotool keydown Down; waitfor "Carriage y =" 3; xdotool keyup Down
sleep 0.6
xdotool keydown Left; waitfor "Cargo StatusID=3 =" 1; xdotool keyup Left
wait $game
t1=$(date +%s.%N)
echo "yard work took $(echo "$t1 - $t0" | bc) s"
