# Shared by the window drives (tools/window_drive.sh, tools/window_crane.sh): source it, then
#   start_game ROOT SCRIPT OUT_DIR   runs the game windowed on SCRIPT (SHOTS/ → OUT_DIR/), log in $log
#   waitfor PATTERN [N]              waits until the log holds N lines matching PATTERN
#   hold KEY PATTERN [N]             holds KEY (xdotool) until waitfor PATTERN N is met
#   finish_game                      waits for the game to end, prints its log and exit code
#   press KEY...  tap KEY            xdotool key presses; tap holds KEY a finger's length
#   focus_window                     gives the game's window the keyboard
#   start_on_automatic               on the road: K turns the key, S three times to automatic
#   drive_the_road                   once the road opens: automatic, the drive pedal held until
#                                    the script prints the map's "NodeID = "
start_game() {
  local root=$1 script=$2
  out=$3
  rm -rf "$out" && mkdir -p "$out"
  sed "s#SHOTS/#$out/#g" "$script" > "$out/game.script"
  log=$out/game.log
  stdbuf -oL "$root/build/haulroad" --data-dir "$out/data" --script "$out/game.script" --language English > "$log" 2>&1 &
  game=$!
}
# Fails when the game ended first.
waitfor() {
  until [ "$(grep -c -- "$1" "$log")" -ge "${2:-1}" ]; do
    kill -0 $game 2>/dev/null || { echo "game ended before: $1"; return 1; }
    sleep 0.02
  done
}
hold() {
  xdotool keydown "$1"
  waitfor "$2" "${3:-1}" || { xdotool keyup "$1"; return 1; }
  xdotool keyup "$1"
}
finish_game() {
  wait $game
  local rc=$?
  grep -v "^ok\|ALSA\|audio device" "$log"
  echo "game exit code $rc; screenshots in $out"
  return $rc
}
focus_window() {
  local win
  win=$(xdotool search --sync --class "." | head -1)
  xdotool windowfocus --sync "$win" 2>/dev/null
}
start_on_automatic() {
  xdotool key --delay 120 k
  waitfor "IsEngine = true" || return 1
  xdotool key --delay 120 s; sleep 0.2; xdotool key --delay 120 s; sleep 0.2; xdotool key --delay 120 s
  waitfor "SelectorID = 3"
}
drive_the_road() {
  waitfor "SceneID = 2" || return 1
  sleep 0.5
  start_on_automatic || return 1
  hold Right "NodeID = " 1
}
press() { xdotool key --delay 120 "$@"; }
# A press of a finger's length (the game reads held keys once a frame).
tap() { xdotool keydown "$1"; sleep 0.15; xdotool keyup "$1"; }
