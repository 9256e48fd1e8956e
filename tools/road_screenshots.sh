#!/usr/bin/env bash
# Takes the road's screenshots to judge by eye: the cab on the road by day, at dusk and at night
# (headlights on), each region's backdrop, truck 3 with a medium trailer, the route-progress bar half-way and the abandon
# confirmation, in English and German. Each shot is a new game driven as a player drives (the
# cab's keys); only the clock ("dtm") and, for the other regions, the garage the truck leaves
# from ("nid") are set in the save before the truck is taken out. Slow (a minute); not in CTest.
#   tools/road_screenshots.sh [OUT_DIR]   (default /tmp/road_shots; needs build/haulroad)
set -euo pipefail
cd "$(dirname "$0")/.."
OUT=${1:-/tmp/road_shots}
EXE=build/haulroad
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$OUT"

BUY="tap /Showroom/Controls/BuyButton"
APPROVE="tap /Canvas/ApprovePanel/Panel/Approve"
NEXT=$'tap /Showroom/Controls/Following\n'
# script NAME CLOCK NODE TARGET TAIL: a new game takes truck 0 out at clock CLOCK from garage
# NODE, commits the route to TARGET, opens the road, starts the engine, selects automatic and
# then runs TAIL (commands; FILE stands for the picture's path without its extension). The "rig"
# shots take the longest medium rig instead, truck 3 (showroom index 4) with the tipper trailer
# (entry 3), bought with cash the script adds: the whole rig must show between the lever panel
# and the pedals.
script() {
  local name=$1 clock=$2 node=$3 target=$4 tail=$5 truck="" trailer="tap /Showroom/Controls/SelectPanel/Select"
  if [[ ${name%_*} == rig ]]; then
    truck=$(printf 'add cash 1000000\n'; printf "$NEXT%.0s" 1 2 3 4; printf 'expect play VehicleID 3\n')$'\n'
    trailer=$(printf "$NEXT%.0s" 1 2 3; printf '%s\n' 'expect play TrailerID 3' "$BUY" "$APPROVE" "tap /Showroom/Controls/SelectPanel/Select")
  fi
  cat <<S
# The first orders are drawn from the seed; this one leaves the shots' destinations free of them.
seed 1
frames 2
tap /Canvas/Play
tap /Canvas/WelcomePanel/Panel/Pad/Key_3
tap /Canvas/WelcomePanel/Panel/Pad/Key_0
tap /Canvas/WelcomePanel/Panel/Continue
scene Garage
until active /Tip_0 true timeout 2
tap /Tip_0/Tip
tap /Tip_0/Tip
until active /Tip_0 false timeout 1
${truck}$BUY
$APPROVE
set var dtm $clock
set var nid $node
tap /Showroom/Controls/SelectPanel/Select
$trailer
until scene Map timeout 2
until active /Tip_1 true timeout 2
tap /Tip_1/Tip
tap /Tip_1/Tip
until active /Tip_1 false timeout 1
tap /Canvas/Map/Zoom/Content/Nodes/Node_$target
tap /Canvas/NoticePanel/Button
tap /Canvas/Ready
until scene Route timeout 2
until active /Tip_2 true timeout 2
tap /Tip_2/Tip
tap /Tip_2/Tip
tap /Tip_2/Tip
tap /Tip_2/Tip
until active /Tip_2 false timeout 1
seconds 5
key k down
frames 1
key k up
frames 1
key s down
frames 1
key s up
frames 1
key s down
frames 1
key s up
frames 1
key s down
frames 1
key s up
frames 1
${tail//FILE/$OUT/$name}
S
}

DRIVE=$'key right down\nseconds 6\nscreenshot FILE.png'
# name|clock|garage|destination, and what the shot does once under way.
shots=(day\|1000\|39\|2 dusk\|1300\|39\|2 night\|1500\|39\|2 forest\|1000\|40\|13 mountains\|1000\|41\|22
       coast\|1000\|42\|31 progress\|1000\|39\|2 rig\|1000\|39\|2)
tail_of() {
  case $1 in
    night) printf 'key l down\nframes 1\nkey l up\n%s' "$DRIVE" ;;
    # Route to town 2: one link of 120 units from x 5, the truck starting at about x 2.
    progress) printf '%s\n' 'key right down' 'until pos @Vehicle x > 62 timeout 120' 'screenshot FILE.png' 'key right up' \
      'tap @VehicleManager/Route/Revoke' 'until active /Revoke true timeout 1' 'frames 2' 'screenshot FILE_revoke.png' ;;
    *) printf '%s' "$DRIVE" ;;
  esac
}
for language in English German; do
  for shot in "${shots[@]}"; do
    IFS='|' read -r name clock node target <<<"$shot"
    script "${name}_$language" "$clock" "$node" "$target" "$(tail_of "$name")" >"$WORK/$name.script"
    rm -rf "$WORK/data"
    if ! "$EXE" --headless --data-dir "$WORK/data" --language "$language" --script "$WORK/$name.script" >"$WORK/$name.log" 2>&1; then
      echo "$name ($language) failed:"; grep -v '^ok' "$WORK/$name.log" | tail -5; exit 1
    fi
  done
done
ls "$OUT"
