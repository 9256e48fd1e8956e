#!/usr/bin/env bash
# Builds everything (warnings are errors) and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
# Include rules between source folders and the SDL/Box2D seam (docs/architecture.md).
python3 tools/check_includes.py
jobs=$(nproc)
cmake -S . -B build -G Ninja -DHR_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure -j "$jobs")
# Generated files (art, layouts, the field reference) must match what their generators write.
python3 tools/check_generated.py --haulroad build/haulroad
# Short fixed fuzz runs of the save-file readers (clang 14, libFuzzer).
bash tools/fuzz.sh
# The browser build and its test: the page in Debian's headless chromium, a phone's walk by touch,
# then every automation script inside the page (tests/web/run.sh).
bash tests/web/run.sh
