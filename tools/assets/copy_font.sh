#!/usr/bin/env bash
# Copies the game's font (Comfortaa Bold, SIL Open Font License) and its licence from Debian's fonts-comfortaa.
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
src=/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf
[ -f "$src" ] || { echo "install fonts-comfortaa first (apt-get install fonts-comfortaa)"; exit 1; }
mkdir -p "$ROOT/assets/fonts"
cp "$src" "$ROOT/assets/fonts/Comfortaa-Bold.ttf"
zcat /usr/share/doc/fonts-comfortaa/OFL.txt.gz > "$ROOT/assets/fonts/Comfortaa-OFL.txt"
cp /usr/share/doc/fonts-comfortaa/copyright "$ROOT/assets/fonts/Comfortaa-copyright.txt"
