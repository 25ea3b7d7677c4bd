#!/usr/bin/env bash
# Builds the browser build's libraries from Debian's source packages, each at the version of the native
# package: SDL2, SDL2_ttf with FreeType, SDL2_mixer (WAV, Ogg Vorbis), SDL2_image (PNG) and SQLite. Every library
# is kept in build-web/deps/NAME-VERSION-RECIPE/, so a second run reuses them and the sysroot (see its stamp below).
#   web/deps/build_deps.sh [DEPS_FOLDER]    prints the sysroot folder (include/, lib/, lib/pkgconfig/) last
set -euo pipefail
HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
ROOT="$(cd "$HERE/../.." && pwd)"
DEPS="${1:-$ROOT/build-web/deps}"
JOBS="${WG_JOBS:-$(nproc)}"
[ "$JOBS" -gt 6 ] && JOBS=6  # the machine is shared
mkdir -p "$DEPS"

# The source package and version of a native package: the installed one, else the one apt would install.
source_version() {
  local binary="$1" line
  if line=$(dpkg-query -W -f='${db:Status-Abbrev} ${source:Package} ${source:Version}' "$binary" 2>/dev/null) &&
    [ "${line:0:2}" = "ii" ]; then
    echo "${line#* }" | sed 's/^ *//'
    return
  fi
  local version source
  version=$(apt-cache policy "$binary" | sed -n 's/^ *Candidate: //p')
  source=$(apt-cache show "$binary=$version" | sed -n 's/^Source: \([^ ]*\).*/\1/p' | head -n 1)
  echo "${source:-$binary} $version"
}

# A private apt configuration with deb-src lines for the machine's Debian entries; the system's stays untouched.
APT="$DEPS/apt"
apt_private() {
  apt-get -o Dir::Etc::SourceList="$APT/sources.list" -o Dir::Etc::SourceParts="$APT/none" \
    -o Dir::State::Lists="$APT/lists" -o Dir::Cache="$APT/cache" -o APT::Sandbox::User=root "$@"
}
apt_ready=""
fetch_source() {  # fetch_source SOURCE VERSION -> prints the unpacked folder
  local source="$1" version="$2" folder="$DEPS/src/$1-$2"
  if [ ! -f "$folder/.unpacked" ]; then
    if [ -z "$apt_ready" ]; then
      mkdir -p "$APT/lists/partial" "$APT/cache/archives/partial" "$APT/none"
      python3 "$HERE/apt_sources.py" >"$APT/sources.list"
      apt_private update -qq >&2
      apt_ready=1
    fi
    rm -rf "$folder" "$folder.download"
    mkdir -p "$folder.download"
    (cd "$folder.download" && apt_private source -qq --download-only "$source=$version" >&2 &&
      dpkg-source -q --no-check -x ./*.dsc unpacked >&2)
    mv "$folder.download/unpacked" "$folder"
    rm -rf "$folder.download"
    touch "$folder/.unpacked"
  fi
  echo "$folder"
}

# compile NAME SRC_FOLDER LIST FLAGS… -> builds lib/libNAME.a in $prefix
compile() {
  local name="$1" src="$2" list="$3"
  shift 3
  make -s -j "$JOBS" -f "$HERE/static_lib.mk" SRC="$src" LIST="$list" OUT="$prefix/lib/lib$name.a" \
    OBJ="$prefix/obj" FLAGS="$*" >&2
  rm -rf "$prefix/obj"
}

# Release flags for every library, for size as the game is.
CFLAGS=(-Os -DNDEBUG -w)
RECIPE_HASH=$( (cat "$HERE"/*.files "$HERE"/*.h "$HERE/static_lib.mk" "${BASH_SOURCE[0]}"; emcc --version | head -n 1) |
  sha256sum | cut -c1-10)

# library NAME NATIVE_PACKAGE: sets $prefix to the cache folder; returns 0 when it must still be built.
library() {
  local name="$1" sv
  sv=$(source_version "$2")
  srcpkg="${sv% *}" version="${sv#* }"
  prefix="$DEPS/$name-${version//[^A-Za-z0-9.+-]/_}-$RECIPE_HASH"
  [ -f "$prefix/.built" ] && return 1
  echo "Building $name $version from Debian's source package $srcpkg" >&2
  rm -rf "$prefix"
  mkdir -p "$prefix/lib" "$prefix/include"
  src=$(fetch_source "$srcpkg" "$version")
  return 0
}

# The sysroot is assembled again only when a recipe or a package's version changed (its stamp), so that the
# game's objects do not all rebuild; the copies keep the files' times (cp -p), so a reassembly rebuilds only
# what includes a header that did change. The native packages of every library below are listed here.
SYSROOT="$DEPS/sysroot"
STAMP_PACKAGES=(libsdl2-dev libfreetype-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev libsqlite3-dev
  nlohmann-json3-dev libcli11-dev)
stamp=$(for p in "${STAMP_PACKAGES[@]}"; do echo "$p $(source_version "$p")"; done; echo "$RECIPE_HASH")
stamp=$(echo "$stamp" | sha256sum | cut -c1-16)
if [ "$(cat "$SYSROOT/.stamp" 2>/dev/null)" = "$stamp" ]; then
  echo "$SYSROOT"
  exit 0
fi
rm -rf "$SYSROOT"
mkdir -p "$SYSROOT/include/SDL2" "$SYSROOT/lib/pkgconfig"
use() {  # links a built library's headers and archives into the sysroot
  cp -rp "$prefix/include/." "$SYSROOT/include/"
  cp -p "$prefix"/lib/*.a "$SYSROOT/lib/"
}

if library sdl2 libsdl2-dev; then
  cp "$src"/include/*.h "$prefix/include/"
  compile SDL2 "$src" "$HERE/sdl2.files" "${CFLAGS[@]}" -I"$src/include" -I"$src/src"
  echo "$version" >"$prefix/.version" && touch "$prefix/.built"
fi
mkdir -p "$SYSROOT/include/SDL2"
cp -rp "$prefix/include/." "$SYSROOT/include/SDL2/"
cp -p "$prefix"/lib/*.a "$SYSROOT/lib/"
SDL_INCLUDE="$SYSROOT/include/SDL2"
sdl_version=$(cat "$prefix/.version")

if library freetype libfreetype-dev; then
  cp -r "$src/include/." "$prefix/include/freetype2/"
  cp "$HERE/ftmodule_web.h" "$prefix/include/freetype2/"
  compile freetype "$src" "$HERE/freetype.files" "${CFLAGS[@]}" -DFT2_BUILD_LIBRARY \
    "-DFT_CONFIG_MODULES_H='<ftmodule_web.h>'" -I"$prefix/include/freetype2"
  touch "$prefix/.built"
fi
use
FT_INCLUDE="$SYSROOT/include/freetype2"

if library sdl2_ttf libsdl2-ttf-dev; then
  cp "$src/SDL_ttf.h" "$prefix/include/"
  compile SDL2_ttf "$src" "$HERE/sdl2_ttf.files" "${CFLAGS[@]}" -I"$SDL_INCLUDE" -I"$FT_INCLUDE" -DTTF_USE_HARFBUZZ=0
  echo "$version" >"$prefix/.version" && touch "$prefix/.built"
fi
cp -p "$prefix/include/SDL_ttf.h" "$SDL_INCLUDE/" && cp -p "$prefix"/lib/*.a "$SYSROOT/lib/"
ttf_version=$(cat "$prefix/.version")

if library sdl2_mixer libsdl2-mixer-dev; then
  cp "$src/include/SDL_mixer.h" "$prefix/include/"
  compile SDL2_mixer "$src" "$HERE/sdl2_mixer.files" "${CFLAGS[@]}" -I"$SDL_INCLUDE" -I"$src/include" -I"$src/src" \
    -I"$src/src/codecs" -DMUSIC_WAV -DMUSIC_OGG -DOGG_USE_STB
  echo "$version" >"$prefix/.version" && touch "$prefix/.built"
fi
cp -p "$prefix/include/SDL_mixer.h" "$SDL_INCLUDE/" && cp -p "$prefix"/lib/*.a "$SYSROOT/lib/"
mixer_version=$(cat "$prefix/.version")

if library sdl2_image libsdl2-image-dev; then
  cp "$src/SDL_image.h" "$prefix/include/"
  compile SDL2_image "$src" "$HERE/sdl2_image.files" "${CFLAGS[@]}" -I"$SDL_INCLUDE" -DLOAD_PNG -DUSE_STBIMAGE \
    -DSAVE_PNG
  echo "$version" >"$prefix/.version" && touch "$prefix/.built"
fi
cp -p "$prefix/include/SDL_image.h" "$SDL_INCLUDE/" && cp -p "$prefix"/lib/*.a "$SYSROOT/lib/"
image_version=$(cat "$prefix/.version")

if library sqlite3 libsqlite3-dev; then
  # The amalgamation is generated from the source tree (tclsh and the host compiler).
  (mkdir -p "$prefix/obj/amalgamation" && cd "$prefix/obj/amalgamation" &&
    make -s -j "$JOBS" -f "$src/Makefile.linux-gcc" TOP="$src" sqlite3.c >&2 &&
    cp sqlite3.c sqlite3.h "$prefix/include/")
  mv "$prefix/include/sqlite3.c" "$prefix/sqlite3.c"
  rm -rf "$prefix/obj"
  # No threads and no shared memory on the web: no WAL, so the store runs with journal_mode=DELETE there.
  compile sqlite3 "$prefix" "$HERE/sqlite3.files" "${CFLAGS[@]}" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_WAL \
    -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0
  rm -f "$prefix/sqlite3.c"
  touch "$prefix/.built"
fi
use

# Header-only libraries from the Debian packages' headers, with nlohmann-json's CMake package files.
cp -rp /usr/include/nlohmann /usr/include/CLI "$SYSROOT/include/"
mkdir -p "$SYSROOT/share/cmake"
cp -rp /usr/share/cmake/nlohmann_json "$SYSROOT/share/cmake/"

pc() {  # pc NAME VERSION LIBS
  printf 'prefix=%s\nName: %s\nDescription: %s for the browser build\nVersion: %s\nCflags: -I${prefix}/include/SDL2 -D_REENTRANT\nLibs: -L${prefix}/lib %s\n' \
    "$SYSROOT" "$1" "$1" "$2" "$3" >"$SYSROOT/lib/pkgconfig/$1.pc"
}
pc sdl2 "${sdl_version%%+*}" "-lSDL2"
pc SDL2_ttf "${ttf_version%%+*}" "-lSDL2_ttf -lfreetype"
pc SDL2_mixer "${mixer_version%%+*}" "-lSDL2_mixer"
pc SDL2_image "${image_version%%+*}" "-lSDL2_image"
echo "$stamp" >"$SYSROOT/.stamp"
echo "$SYSROOT"
