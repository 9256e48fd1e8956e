#!/usr/bin/env bash
# Writes the MS-NRBF reference fixtures (tests/fixtures/nrbf/*.bin) with the .NET BinaryFormatter
# under Mono, then checks both directions: BinaryFormatter reads a file written by the engine's
# writer, and the engine's reader reads every fixture; both must print the same fields.
# Only this tool needs Mono; it installs mono-mcs and mono-runtime when they are missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
fixtures="$root/tests/fixtures/nrbf"

missing=()
for p in mono-mcs mono-runtime; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Run: sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The assembly name is the library name the engine writes ("HrBackup").
mcs -nologo -out:"$work/HrBackup.exe" "$root/tools/nrbf-reference/ReserveReference.cs"
g++ -std=c++20 -O1 -Wall -Wextra -Werror -I"$root/src" "$root/tools/nrbf_tool.cpp" \
  "$root"/src/platform/nrbf/*.cpp -o "$work/nrbf_tool"

mkdir -p "$fixtures"
mono "$work/HrBackup.exe" generate "$fixtures"
echo "Wrote $(ls "$fixtures"/*.bin | wc -l) fixtures into tests/fixtures/nrbf"

status=0
compare() { # label, file
  if ! mono "$work/HrBackup.exe" dump "$2" >"$work/ref.txt"; then
    echo "FAIL $1: BinaryFormatter could not read $(basename "$2")"; status=1; return
  fi
  if ! "$work/nrbf_tool" dump "$2" >"$work/ours.txt"; then
    echo "FAIL $1: the engine's reader could not read $(basename "$2")"; status=1; return
  fi
  if cmp -s "$work/ref.txt" "$work/ours.txt"; then
    echo "ok   $1: $(basename "$2") reads the same in both ($(grep -c '^key' "$work/ref.txt") keys)"
  else
    echo "FAIL $1: $(basename "$2") reads differently"; diff "$work/ref.txt" "$work/ours.txt" | head -20
    status=1
  fi
}

# A file from the engine's writer: non-ASCII text, a key longer than 127 bytes (two-byte length
# prefix), int32 extremes.
long_key=$(printf 'L%.0s' $(seq 1 300))
"$work/nrbf_tool" write "$work/engine.bin" "é€ cypher" 1234.5 \
  Alpha 1 "Größe" -2 "$long_key" 2147483647 "速度" -2147483648 "" 0
compare "engine writer -> BinaryFormatter" "$work/engine.bin"
# And BinaryFormatter saw exactly what was written.
printf 'text\té€ cypher\nnumber\t449a5000\nkey\tAlpha\nkey\tGröße\nkey\t%s\nkey\t速度\nkey\t\n' "$long_key" \
  >"$work/expected.txt"
printf 'value\t1\nvalue\t-2\nvalue\t2147483647\nvalue\t-2147483648\nvalue\t0\n' >>"$work/expected.txt"
if cmp -s "$work/expected.txt" "$work/ref.txt"; then
  echo "ok   engine writer -> BinaryFormatter: every field as written"
else
  echo "FAIL engine writer -> BinaryFormatter: fields differ from what was written"
  diff "$work/expected.txt" "$work/ref.txt" | head -20; status=1
fi
"$work/nrbf_tool" write "$work/engine-empty.bin" "" 0
compare "engine writer -> BinaryFormatter" "$work/engine-empty.bin"

for f in "$fixtures"/*.bin; do compare "BinaryFormatter -> engine reader" "$f"; done
exit $status
