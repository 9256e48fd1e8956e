#!/usr/bin/env bash
# Builds the WebAssembly page into build-web/ with Debian's emscripten; --serve then serves it.
# The libraries the platform layer links are built once per machine from Debian's source packages
# (Emscripten's own ports download from the network) into ~/.cache/haulroad-web, reused after.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
cache=${HR_WEB_CACHE:-$HOME/.cache/haulroad-web}
prefix=$cache/prefix
port=${HR_WEB_PORT:-8080}
jobs=$(nproc)

if [[ ${1:-} == --serve ]]; then
  [[ -f build-web/haulroad.wasm ]] || { echo "build-web/haulroad.wasm missing: run tools/web.sh first" >&2; exit 1; }
  exec python3 tools/web_serve.py "$port" build-web
fi

as_root() { if [[ $(id -u) == 0 ]]; then "$@"; else sudo "$@"; fi; }

# Tools a fresh machine lacks. Debian's node modules (acorn) serve emscripten's JS optimiser.
need=()
for p in emscripten dpkg-dev cmake ninja-build pkg-config python3 node-acorn; do
  dpkg -s "$p" >/dev/null 2>&1 || need+=("$p")
done
if ((${#need[@]})); then
  as_root apt-get update
  as_root apt-get install -y "${need[@]}"
fi
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# Source lists: apt-get source needs deb-src entries; add them beside the binary ones if missing.
enable_sources() {
  if grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then return; fi
  local f=/etc/apt/sources.list.d/debian.sources
  [[ -f $f ]] || { echo "no deb-src entries and no $f to copy them from" >&2; exit 1; }
  sed 's/^Types: deb$/Types: deb-src/' "$f" | as_root tee /etc/apt/sources.list.d/haulroad-src.sources >/dev/null
  as_root apt-get update
}

# Unpacks Debian source package $1 into $cache/src/$1 (once); prints the unpacked folder.
fetch_source() {
  local pkg=$1 dir=$cache/src/$1
  if [[ ! -f $dir/.unpacked ]]; then
    enable_sources
    rm -rf "$dir" && mkdir -p "$dir"
    # The newest source first; a mirror without the security sources falls back to the release's.
    local codename; codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    (cd "$dir" && { apt-get source "$pkg" || { rm -rf ./*; apt-get source "$pkg/$codename"; }; } \
      >"$cache/logs/$pkg.source.log" 2>&1) || { tail -20 "$cache/logs/$pkg.source.log" >&2; exit 1; }
    touch "$dir/.unpacked"
  fi
  find "$dir" -mindepth 1 -maxdepth 1 -type d | head -1
}

# Builds one dependency with CMake (emcmake) into the prefix; a stamp marks it done.
cmake_dep() {
  local pkg=$1; shift
  [[ -f $cache/stamps/$pkg ]] && return
  local src; src=$(fetch_source "$pkg")
  local start=$SECONDS
  rm -rf "$cache/build/$pkg"
  emcmake cmake -S "$src" -B "$cache/build/$pkg" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$cache/logs/$pkg.configure.log" 2>&1 \
    || { tail -30 "$cache/logs/$pkg.configure.log"; exit 1; }
  cmake --build "$cache/build/$pkg" -j "$jobs" >"$cache/logs/$pkg.build.log" 2>&1 \
    && cmake --install "$cache/build/$pkg" >>"$cache/logs/$pkg.build.log" 2>&1 \
    || { tail -30 "$cache/logs/$pkg.build.log"; exit 1; }
  mkdir -p "$cache/stamps" && touch "$cache/stamps/$pkg"
  echo "built $pkg in $((SECONDS - start)) s"
}

# Builds one dependency with its configure script (emconfigure), in a copy of the source.
configure_dep() {
  local pkg=$1; shift
  [[ -f $cache/stamps/$pkg ]] && return
  local src; src=$(fetch_source "$pkg")
  local start=$SECONDS b=$cache/build/$pkg
  rm -rf "$b" && cp -a "$src" "$b"
  (cd "$b" && emconfigure ./configure --prefix="$prefix" "$@" && emmake make -j "$jobs" && emmake make install) \
    >"$cache/logs/$pkg.build.log" 2>&1 || { tail -30 "$cache/logs/$pkg.build.log"; exit 1; }
  mkdir -p "$cache/stamps" && touch "$cache/stamps/$pkg"
  echo "built $pkg in $((SECONDS - start)) s"
}

mkdir -p "$cache/logs" "$cache/build" "$prefix"
# pkg-config sees only the prefix: never the host's .pc files (they name host include folders).
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig:$prefix/share/pkgconfig
export EM_PKG_CONFIG_PATH=$PKG_CONFIG_LIBDIR
deps_start=$SECONDS
configure_dep zlib --static
cmake_dep libpng1.6 -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_TOOLS=OFF \
  -DZLIB_ROOT="$prefix"
cmake_dep freetype -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix"
cmake_dep libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
cmake_dep libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DBUILD_SHARED_LIBS=OFF
# SDL2_ttf's CMake writes its .pc file only for a shared library; the static one gets it here.
ttf_pc=$prefix/lib/pkgconfig/SDL2_ttf.pc
if [[ ! -f $ttf_pc ]]; then
  cat >"$ttf_pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: SDL2_ttf
Description: TrueType font rendering for SDL2 (static, emscripten)
Version: $(basename "$(fetch_source libsdl2-ttf)" | sed 's/^libsdl2-ttf-//')
Requires: sdl2 freetype2
Libs: -L\${libdir} -lSDL2_ttf
Cflags: -I\${includedir}/SDL2
PC
fi
cmake_dep box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
cmake_dep nlohmann-json3 -DJSON_BuildTests=OFF
echo "dependencies ready in $((SECONDS - deps_start)) s ($cache)"

# The baked pictures come from the native bake tool (a host program), built in its own folder
# against the host's libraries (not the prefix's WebAssembly ones: a folder configured so by an
# older run starts afresh); deflated, as the page holds its whole package in memory.
# HR_WEB_BAKE names a bake tool built already (tests/web/run.sh passes the native build's), which
# saves building the host folder: it bakes afresh into the same place (the tool makes the folder
# and removes rasters a former bake left).
if [[ -n ${HR_WEB_BAKE:-} ]]; then
  [[ -x $HR_WEB_BAKE ]] || { echo "HR_WEB_BAKE=$HR_WEB_BAKE is not a program" >&2; exit 1; }
  "$HR_WEB_BAKE" --deflate assets/sprites build-web-host/pictures
else
  if grep -qs -- "$prefix" build-web-host/CMakeCache.txt; then rm -rf build-web-host; fi
  env -u PKG_CONFIG_LIBDIR -u EM_PKG_CONFIG_PATH \
    cmake -S . -B build-web-host -G Ninja -DHR_TESTS=OFF -DHR_BENCH=OFF -DHR_DEFLATE_PICTURES=ON >/dev/null
  cmake --build build-web-host --target pictures -j "$jobs"
fi

emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DHR_TESTS=OFF -DHR_BENCH=OFF \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DHR_WEB_PICTURES="$root/build-web-host/pictures" >/dev/null
cmake --build build-web -j "$jobs"
# Precompressed copies: tools/web_serve.py sends FILE.gz to a browser that accepts gzip. A copy
# is made again only when its file changed since (gzip gives it the file's time; the 134 MB
# package takes seconds to pack).
for f in index.html haulroad.js haulroad.wasm haulroad.data; do
  if [[ ! -f build-web/$f.gz || build-web/$f -nt build-web/$f.gz ]]; then gzip -9 -n -k -f "build-web/$f"; fi
done
ls -l build-web/index.html* build-web/haulroad.js* build-web/haulroad.wasm* build-web/haulroad.data*
