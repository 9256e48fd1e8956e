#!/usr/bin/env bash
# The browser test: builds the page (tools/web.sh), finds where the controls lie on a phone's
# screen with the native build (phone_spots.script), serves build-web on a free port and runs
# phone_test.js in Debian's headless chromium through puppeteer-core, then the automation scripts
# of tests/scripts inside the page (script_test.js), then stops the server.
# puppeteer-core is installed from npm into the web cache once; it never downloads a browser.
# HR_WEB_SHOTS names the folder for the screenshots (default /tmp/haulroad-web-shots).
set -euo pipefail
cd "$(dirname "$0")/../.."
cache=${HR_WEB_CACHE:-$HOME/.cache/haulroad-web}
shots=${HR_WEB_SHOTS:-/tmp/haulroad-web-shots}
[[ -x /usr/bin/chromium ]] || { echo "no /usr/bin/chromium (apt-get install chromium)" >&2; exit 1; }
puppeteer=24.43.1  # the version this test was written against
if ! grep -qs "\"version\": \"$puppeteer\"" "$cache/node/node_modules/puppeteer-core/package.json"; then
  mkdir -p "$cache/node"
  PUPPETEER_SKIP_DOWNLOAD=1 npm install --prefix "$cache/node" --no-audit --no-fund "puppeteer-core@$puppeteer" >/dev/null
fi

[[ -x build/haulroad ]] || { echo "build/haulroad missing: build the native game first" >&2; exit 1; }
# The native build's bake tool bakes the page's pictures (no second host build).
HR_WEB_BAKE=$(pwd)/build/bake_pictures tools/web.sh >/dev/null
mkdir -p "$shots"
spots=$shots/spots.txt
build/haulroad --headless --language English --script tests/web/phone_spots.script --data-dir "$(mktemp -d)" >"$spots"

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
HR_WEB_PORT=$port tools/web.sh --serve >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  curl -sf "http://127.0.0.1:$port/" >/dev/null && break
  sleep 0.1
done
NODE_PATH=$cache/node/node_modules node tests/web/phone_test.js "http://127.0.0.1:$port/" "$spots" "$shots"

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
