#!/usr/bin/env bash
# Builds the libFuzzer targets in fuzz/ with clang 14 (address and undefined-behaviour sanitizers)
# from the few sources each needs, and runs each for a fixed number of inputs from a fixed seed,
# starting from the fixture files. Exits non-zero when a target crashes.
#   HR_FUZZ_RUNS (default 20000) inputs per target, HR_FUZZ_SEED (default 1).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
runs=${HR_FUZZ_RUNS:-20000}
seed=${HR_FUZZ_SEED:-1}
out="$root/build-fuzz"
mkdir -p "$out"
cxx=clang++-14
flags=(-std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
  -Wall -Wextra -I"$root/src")

# Compiles the sources in parallel into one target.
build() { # target, sources...
  local target=$1; shift
  local objects=() pids=() src obj
  for src in "$@"; do
    obj="$out/$target.$(echo "$src" | tr '/' '_').o"
    objects+=("$obj")
    "$cxx" "${flags[@]}" -c "$src" -o "$obj" &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do wait "$pid"; done
  "$cxx" "${flags[@]}" "${objects[@]}" -o "$out/$target"
}

# Runs a target on a scratch corpus (new inputs go there) plus the given seed folders.
run() { # target, seed folders...
  local target=$1; shift
  local corpus="$out/$target.corpus"
  rm -rf "$corpus"
  mkdir -p "$corpus"
  local start=$SECONDS
  "$out/$target" -runs="$runs" -seed="$seed" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 "$corpus" "$@" >"$out/$target.log" 2>&1 || {
    tail -n 60 "$out/$target.log"
    echo "fuzz: $target crashed (log: $out/$target.log)" >&2
    exit 1
  }
  local execs
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/$target.log" | grep -o '[0-9]*$')
  echo "fuzz: $target ok, $execs inputs in $((SECONDS - start)) s, corpus $(ls "$corpus" | wc -l) new"
}

build fuzz_nrbf_reader fuzz/fuzz_nrbf_reader.cpp src/platform/nrbf/*.cpp
run fuzz_nrbf_reader tests/fixtures/nrbf

# The JSON save-record reader and what it links against; a link error here means this list needs
# the file that now holds a missing symbol.
json_sources=(src/state/SaveData.cpp src/state/GameData.cpp src/platform/scene/JsonRecord.cpp
  src/platform/core/JsonNesting.cpp src/platform/scene/ValueJson.cpp src/platform/scene/JsonReader.cpp
  src/platform/core/TypeInfo.cpp src/platform/core/Object.cpp src/platform/core/StaticReset.cpp
  src/platform/core/Subscription.cpp)
missing=()
for f in src/state/SaveData.h "${json_sources[@]}"; do [ -f "$f" ] || missing+=("$f"); done
if [ ${#missing[@]} -eq 0 ]; then
  build fuzz_save_json fuzz/fuzz_save_json.cpp "${json_sources[@]}"
  run fuzz_save_json fuzz/corpus/save_json
else
  echo "fuzz: fuzz_save_json skipped: not in the tree yet: ${missing[*]}"
fi
