#!/usr/bin/env bash
# Installs the Debian packages the build needs. Quiet and quick when nothing is missing.
set -euo pipefail
packages=(g++ cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libpng-dev fonts-dejavu-core
  libbox2d-dev nlohmann-json3-dev libgtest-dev libbenchmark-dev
  clang libclang-rt-14-dev python3
  chromium nodejs xvfb xauth xdotool)  # the browser test (tests/web/run.sh); tools/web.sh installs emscripten

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
# Debian's nodejs comes without npm (a package of its own); some installs bundle it.
command -v npm >/dev/null 2>&1 || missing+=(npm)
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Run:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
