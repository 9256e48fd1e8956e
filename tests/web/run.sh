#!/usr/bin/env bash
# The browser test: builds the page (tools/web.sh), finds where the controls lie on a phone's
# screen with the native build (phone_spots.script), measures the native frame cost in a window
# (native_cost.script, xvfb-run), serves build-web on a free port and runs phone_test.js in
# Debian's headless chromium through puppeteer-core, then the automation scripts of tests/scripts
# inside the page (script_test.js), then stops the server.
# puppeteer-core is installed from npm into the web cache once; it never downloads a browser.
# HR_WEB_SHOTS names the folder for the screenshots (default /tmp/haulroad-web-shots).
set -euo pipefail
cd "$(dirname "$0")/../.."
cache=${HR_WEB_CACHE:-$HOME/.cache/haulroad-web}
shots=${HR_WEB_SHOTS:-/tmp/haulroad-web-shots}
[[ -x /usr/bin/chromium ]] || { echo "no /usr/bin/chromium (apt-get install chromium)" >&2; exit 1; }
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "no $tool (apt-get install xvfb xdotool): the native frame cost runs in a window" >&2; exit 1; }
done
puppeteer=24.43.1  # the version this test was written against
if ! grep -qs "\"version\": \"$puppeteer\"" "$cache/node/node_modules/puppeteer-core/package.json"; then
  mkdir -p "$cache/node"
  PUPPETEER_SKIP_DOWNLOAD=1 npm install --prefix "$cache/node" --no-audit --no-fund "puppeteer-core@$puppeteer" >/dev/null
fi

[[ -x build/haulroad ]] || { echo "build/haulroad missing: build the native game first" >&2; exit 1; }
# The native build's bake tool bakes the page's pictures (no second host build).
HR_WEB_BAKE=$(pwd)/build/bake_pictures tools/web.sh >/dev/null
mkdir -p "$shots"
# The first order both runs draw: the spots script takes the order this seed draws.
seed=11
spots=$shots/spots.txt
build/haulroad --headless --language English --seed "$seed" --script tests/web/phone_spots.script --data-dir "$(mktemp -d)" >"$spots" 2>/dev/null \
  || { cat "$spots"; echo "phone_spots.script failed" >&2; exit 1; }
# The native frame cost: the game in a window of the phone's pixel size under Xvfb (software GL,
# llvmpipe), its CPU printed around the same screens' frames (native_cost.script). SDL's dummy
# audio device: the game mixes its sound as the page does, with no sound card needed. SDL's
# OpenGL ES 2 renderer: the one the page draws WebGL with, the same shaders (SDL's desktop OpenGL
# renderer costs about 10 % less here, which would count against the page).
native=$shots/native-cost.txt
SDL_RENDER_DRIVER=opengles2 SDL_AUDIODRIVER=dummy HR_SEED=$seed HR_OUT=$native xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
  build/haulroad --language English --seed "$HR_SEED" --script tests/web/native_cost.script \
    --data-dir "$(mktemp -d)" >"$HR_OUT" 2>&1 &
  game=$!
  xdotool search --sync --class . windowsize 1688 780 >/dev/null
  wait $game' || { cat "$native"; echo "native_cost.script failed" >&2; exit 1; }

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
HR_WEB_PORT=$port tools/web.sh --serve >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  curl -sf "http://127.0.0.1:$port/" >/dev/null && break
  sleep 0.1
done
NODE_PATH=$cache/node/node_modules node tests/web/phone_test.js "http://127.0.0.1:$port/?seed=$seed" "$spots" "$native" "$shots"

# Every automation script but these runs in the page as under CTest:
# - delivery_pipes: the towns of its next order are drawn from the random source after a drive, and
#   the drive's physics rounds slightly differently in the two builds' maths libraries (the truck
#   ends at x 120.4975 natively and 120.4914 in the page after the same presses), so the effects on
#   the way take different draws and the check that neither town repeats does not hold there.
browser_skip=" delivery_pipes "
names=()
for f in tests/scripts/*.script; do
  n=$(basename "$f" .script)
  [[ $browser_skip == *" $n "* ]] || names+=("$n")
done
NODE_PATH=$cache/node/node_modules node tests/web/script_test.js "http://127.0.0.1:$port/" "${names[@]}"
