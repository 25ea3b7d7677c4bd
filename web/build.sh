#!/usr/bin/env bash
# The game in the browser: installs what is missing, builds the libraries from Debian's sources (once), the
# game with emscripten, and the site in build-web/site/ (page, manifest, icons, service worker, game files).
#   web/build.sh            builds and prints where the site is
#   web/build.sh --serve    then serves it on http://127.0.0.1:8080/
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="$ROOT/build-web"
JOBS="${WG_JOBS:-$(nproc)}"
[ "$JOBS" -gt 6 ] && JOBS=6  # the machine is shared

PACKAGES=(emscripten cmake ninja-build pkg-config python3 tcl dpkg-dev xz-utils nlohmann-json3-dev libcli11-dev
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libsqlite3-dev libfreetype-dev)
missing=()
for p in "${PACKAGES[@]}"; do dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p"); done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing Debian packages: ${missing[*]}" >&2
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
fi

SYSROOT=$(WG_JOBS="$JOBS" "$ROOT/web/deps/build_deps.sh" "$OUT/deps" | tail -n 1)
# Debian's emscripten finds its JavaScript tools (acorn, terser) through NODE_PATH; the libraries through
# our sysroot and nothing of the host's.
export NODE_PATH=/usr/share/nodejs PKG_CONFIG_LIBDIR="$SYSROOT/lib/pkgconfig" PKG_CONFIG_PATH=
flags="-fexceptions -isystem $SYSROOT/include -Wno-deprecated-experimental-coroutine"
# Optimised for size: the page's download is most of a first start's wait (the link's -Os is in web_build.cmake).
emcmake cmake -S "$ROOT" -B "$OUT/game" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="-Os -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="-Os -DNDEBUG" \
  -DWG_BUILD_TESTS=OFF -DWG_BUILD_BENCH=OFF -DWG_BUILD_TOOLS=OFF \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fexceptions" \
  -DCMAKE_FIND_ROOT_PATH="$SYSROOT" -DCMAKE_PREFIX_PATH="$SYSROOT" >/dev/null
cmake --build "$OUT/game" -j "$JOBS"

SITE="$OUT/site"
rm -rf "$SITE.new"
mkdir -p "$SITE.new"
cp "$ROOT/web/site/index.html" "$ROOT/web/site/manifest.webmanifest" "$ROOT/data/privacy.html" "$SITE.new/"
python3 "$ROOT/web/make_icons.py" "$SITE.new"
cp "$OUT/game/app/wordgame.js" "$OUT/game/app/wordgame.wasm" "$OUT/game/app/wordgame.data" "$SITE.new/"
# The loading bar's whole: the sizes of what the page fetches for the game.
for f in js wasm data; do
  sed -i "s/@${f^^}_BYTES@/$(wc -c <"$SITE.new/wordgame.$f")/" "$SITE.new/index.html"
done
version=$(cd "$SITE.new" && cat ./* | sha256sum | cut -c1-16)
sed "s/@VERSION@/$version/" "$ROOT/web/site/sw.js" >"$SITE.new/sw.js"
rm -rf "$SITE" && mv "$SITE.new" "$SITE"
gzipped=$(cd "$SITE" && for f in ./*; do gzip -9c "$f" | wc -c; done | awk '{s += $1} END {printf "%.2f", s / 1048576}')
echo "The site is in $SITE ($gzipped MB gzipped); the harness for node is $OUT/game/app/wordgame-node.js"

if [ "${1:-}" = "--serve" ]; then
  echo "Serving it on http://127.0.0.1:8080/ (Ctrl-C ends)"
  cd "$SITE" && exec python3 -m http.server 8080 --bind 127.0.0.1
fi
