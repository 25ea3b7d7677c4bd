#!/usr/bin/env python3
"""Builds the asset archive data/Android/mainab.hirez from assets/ (the font and the sounds).

Format: the line "WGPACK1", one line of JSON index {"entries": [{name, kind, offset, size}]},
then the entries' bytes. Pictures are drawn by the game itself (ui/assets/sprite_painter.cpp).
Run after synthesize_sounds.py or copy_font.sh: python3 tools/assets/build_asset_pack.py
"""
import json
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "data", "Android", "mainab.hirez")


def main():
    files = [("GameFont", "font", os.path.join(ROOT, "assets", "fonts", "Comfortaa-Bold.ttf"))]
    sounds = os.path.join(ROOT, "assets", "sounds")
    for name in sorted(os.listdir(sounds)):
        if name.endswith(".wav"):
            files.append((name[:-4], "audio", os.path.join(sounds, name)))
    entries, blobs, offset = [], [], 0
    for name, kind, path in files:
        with open(path, "rb") as f:
            data = f.read()
        entries.append({"name": name, "kind": kind, "offset": offset, "size": len(data)})
        blobs.append(data)
        offset += len(data)
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "wb") as f:
        f.write(b"WGPACK1\n")
        f.write(json.dumps({"entries": entries}, separators=(",", ":")).encode() + b"\n")
        for blob in blobs:
            f.write(blob)
    print(f"{OUT}: {len(entries)} entries, {offset} bytes")


if __name__ == "__main__":
    main()
