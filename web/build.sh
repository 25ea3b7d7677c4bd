#!/usr/bin/env bash
# The game in the browser: installs what is missing, builds the libraries from Debian's sources (once), the
# game with emscripten, and the site in build-web/site/ (page, manifest, icons, service worker, game files).
#   web/build.sh                                 builds and prints where the site is
#   web/build.sh --serve [--host ADDR] [--port N] then serves it (web/serve.py; default 127.0.0.1:8080)
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="$ROOT/build-web"
JOBS="${WG_JOBS:-$(nproc)}"
[ "$JOBS" -gt 6 ] && JOBS=6  # the machine is shared

serve="" host=127.0.0.1 port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --serve) serve=1 ;;
    --host) host="${2:?--host needs an address}" && shift ;;
    --port) port="${2:?--port needs a number}" && shift ;;
    *) echo "web/build.sh: unknown option $1 (--serve [--host ADDR] [--port N])" >&2 && exit 2 ;;
  esac
  shift
done
if [ -n "$serve" ]; then
  [[ "$port" =~ ^[0-9]+$ ]] || { echo "web/build.sh: --port needs a number, not \"$port\"" >&2; exit 2; }
  # A taken port is told now, not after the build.
  python3 "$ROOT/web/serve.py" --check --host "$host" --port "$port" "$ROOT" || exit 1
fi

# shellcheck source=scripts/setup.sh
source "$ROOT/scripts/setup.sh"
PACKAGES=(emscripten cmake ninja-build pkg-config python3 tcl dpkg-dev xz-utils nlohmann-json3-dev libcli11-dev
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev libsqlite3-dev libfreetype-dev
  "${WEB_SITE_PACKAGES[@]}")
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
configure=(emcmake cmake -S "$ROOT" -B "$OUT/game" -G Ninja -DCMAKE_BUILD_TYPE=Release
  -DCMAKE_CXX_FLAGS_RELEASE="-Os -DNDEBUG" -DCMAKE_C_FLAGS_RELEASE="-Os -DNDEBUG"
  -DWG_BUILD_TESTS=OFF -DWG_BUILD_BENCH=OFF -DWG_BUILD_TOOLS=OFF
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fexceptions"
  -DCMAKE_FIND_ROOT_PATH="$SYSROOT" -DCMAKE_PREFIX_PATH="$SYSROOT")
# Configured again only when the command or the sysroot changed: ninja reruns cmake itself when a
# CMakeLists.txt changes.
stamp="$(printf '%s\n' "${configure[@]}" "$(cat "$SYSROOT/.stamp" 2>/dev/null)" | sha256sum | cut -c1-16)"
if [ ! -f "$OUT/game/build.ninja" ] || [ "$(cat "$OUT/game/.configured" 2>/dev/null)" != "$stamp" ]; then
  "${configure[@]}" >/dev/null
  echo "$stamp" >"$OUT/game/.configured"
fi
cmake --build "$OUT/game" -j "$JOBS"

SITE="$OUT/site"
python3 "$ROOT/web/make_site.py" "$OUT/game/app" "$SITE"
echo "The site is in $SITE (test.html has the browser test's interface); the harness for node is" \
  "$OUT/game/app/wordgame-node.js"

if [ -n "$serve" ]; then
  exec python3 "$ROOT/web/serve.py" --host "$host" --port "$port" "$SITE"
fi
