#!/bin/bash
# Drives truck 0 from garage 39 to the quarry 25 in a real window with real key presses: the
# game runs windowed with tools/window_drive.script (menus by taps, fixed frame time), and this
# script presses the cab's keys through the X server with xdotool as the game's log asks (K the
# key, S three times to automatic, Right held, Left to brake before the finish, Right again).
# Needs a display: xvfb-run -a -s "-screen 0 1280x720x24" tools/window_drive.sh [OUT_DIR]
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-/tmp/window_drive}
rm -rf "$out" && mkdir -p "$out"
sed "s#SHOTS/#$out/#g" "$root/tools/window_drive.script" > "$out/drive.script"
log=$out/game.log
stdbuf -oL "$root/build/haulroad" --data-dir "$out/data" --script "$out/drive.script" --language English > "$log" 2>&1 &
game=$!
# Waits until the log holds a line matching $1 (at least $2 times); fails when the game ended.
waitfor() {
  until [ "$(grep -c -- "$1" "$log")" -ge "${2:-1}" ]; do
    kill -0 $game 2>/dev/null || { echo "game ended before: $1"; return 1; }
    sleep 0.05
  done
}
press() { xdotool key --delay 120 "$@"; }
waitfor "SceneID = 2" || exit 1
sleep 0.5
win=$(xdotool search --sync --class "." | head -1)
xdotool windowfocus --sync "$win" 2>/dev/null
press k
waitfor "IsEngine = true" || exit 1
press s; sleep 0.2; press s; sleep 0.2; press s
waitfor "SelectorID = 3" || exit 1
xdotool keydown Right
waitfor "@Vehicle x = " || exit 1
xdotool keyup Right
xdotool keydown Left
waitfor "@Vehicle x = " 2 || exit 1
xdotool keyup Left
xdotool keydown Right
waitfor "0_bkd" || exit 1
xdotool keyup Right
wait $game
rc=$?
grep -v "^ok\|ALSA\|audio device" "$log"
echo "game exit code $rc; screenshots in $out"
exit $rc
