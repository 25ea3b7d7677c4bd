#!/usr/bin/env python3
"""Builds the asset archive data/Android/mainab.hirez from assets/: the font, the sounds and the pictures.

Format: the line "WGPACK1", one line of JSON index {"entries": [{name, kind, offset, size}], ...}, then the
entries' bytes. Kinds: "font", "audio" (Ogg Vorbis), "picture" (a PNG), "text" (the licences shipped with the
game: the pictures' and its attribution, the font's).
Sounds are the WAVs of assets/sounds/, encoded by oggenc (Debian's vorbis-tools) with a fixed stream serial,
so the same WAV gives the same bytes; the index records the encoder's version and each WAV's SHA-256.
Pictures are the SVGs listed in assets/icons/manifest.json, rasterised by rsvg-convert (Debian's
librsvg2-bin) to square PNGs; the index records the rasteriser's version and each SVG's SHA-256, so the
build's check (cmake/check_pictures.cmake) can tell a stale archive. Two runs on one machine give the same
bytes: entries are sorted and the PNGs keep only the chunks that carry pixels.

Run after synthesize_sounds.py, copy_font.sh or a change under assets/icons/:
  python3 tools/assets/build_asset_pack.py [--icons DIR] [--out FILE] [--rasterizer PROGRAM] [--encoder PROGRAM]
"""
import argparse
import hashlib
import json
import os
import struct
import subprocess
import sys

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "data", "Android", "mainab.hirez")
ICONS = os.path.join(ROOT, "assets", "icons")
# The chunks a decoder needs; anything else (a time, a background colour, text) is dropped.
PNG_KEPT = {b"IHDR", b"PLTE", b"tRNS", b"IDAT", b"IEND"}
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
# Quality 4 (about 64 kbit/s at 22 kHz mono) keeps the soft tones clean; the music is a small part of the download.
OGG_QUALITY = "4"
OGG_SERIAL = "1"


class PackError(Exception):
    pass


def strip_png(data, label):
    if not data.startswith(PNG_SIGNATURE):
        raise PackError(f"{label}: the rasteriser did not write a PNG")
    out, pos = [PNG_SIGNATURE], len(PNG_SIGNATURE)
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        end = pos + 12 + length
        if end > len(data):
            raise PackError(f"{label}: the rasteriser wrote a cut PNG")
        if kind in PNG_KEPT:
            out.append(data[pos:end])
        pos = end
    return b"".join(out)


def tool_version(program, package):
    try:
        run = subprocess.run([program, "--version"], capture_output=True, check=True, text=True)
    except (OSError, subprocess.CalledProcessError) as e:
        raise PackError(f"cannot run {program} (install {package}): {e}") from e
    return run.stdout.strip()


def sound_entries(sounds, program):
    """(name, "audio", Ogg bytes, extra index fields) of every WAV in the sounds folder."""
    out = []
    for name in sorted(os.listdir(sounds)):
        if not name.endswith(".wav"):
            continue
        wav = os.path.join(sounds, name)
        with open(wav, "rb") as f:
            digest = hashlib.sha256(f.read()).hexdigest()
        run = subprocess.run([program, "-Q", "-q", OGG_QUALITY, "--serial", OGG_SERIAL, "-o", "-", wav],
                             capture_output=True)
        if run.returncode != 0 or not run.stdout.startswith(b"OggS"):
            raise PackError(f"{name}: {program} failed: {run.stderr.decode(errors='replace')}")
        out.append((name[:-4], "audio", run.stdout, {"source": name, "sha256": digest}))
    return out


def read_manifest(icons):
    path = os.path.join(icons, "manifest.json")
    try:
        with open(path, encoding="utf-8") as f:
            manifest = json.load(f)
    except (OSError, ValueError) as e:
        raise PackError(f"cannot read {path}: {e}") from e
    pictures = manifest.get("pictures")
    if not isinstance(pictures, list) or not all(isinstance(p, dict) and "name" in p and "file" in p
                                                 for p in pictures):
        raise PackError(f"{path}: \"pictures\" must list objects with a name and a file")
    return manifest


def picture_entries(icons, manifest, program):
    """(name, kind, bytes, extra index fields) of every picture and of the licence texts."""
    pictures = manifest["pictures"]
    # Every missing source is named at once, so one run tells the whole story.
    missing = [p["name"] for p in pictures if not os.path.isfile(os.path.join(icons, p["file"]))]
    if missing:
        raise PackError("missing picture source: " + ", ".join(
            f"{p['name']} ({p['file']})" for p in pictures if p["name"] in missing))
    size = str(int(manifest.get("pixels", 256)))
    out = []
    for p in pictures:
        svg = os.path.join(icons, p["file"])
        with open(svg, "rb") as f:
            digest = hashlib.sha256(f.read()).hexdigest()
        run = subprocess.run([program, "-w", size, "-h", size, "-f", "png", svg], capture_output=True)
        if run.returncode != 0:
            raise PackError(f"{p['name']}: {program} failed on {p['file']}: {run.stderr.decode(errors='replace')}")
        out.append((p["name"], "picture", strip_png(run.stdout, p["name"]), {"source": p["file"], "sha256": digest}))
    for name, key in (("PicturesLicense", "licenseFile"), ("PicturesAttribution", "attributionFile")):
        if key not in manifest:
            continue
        path = os.path.join(icons, manifest[key])
        if not os.path.isfile(path):
            raise PackError(f"missing {name} text: {manifest[key]}")
        with open(path, "rb") as f:
            out.append((name, "text", f.read(), {}))
    return out


def build(icons, out_path, program, encoder):
    fonts = os.path.join(ROOT, "assets", "fonts")
    files = [("GameFont", "font", os.path.join(fonts, "Comfortaa-Bold.ttf")),
             ("FontLicense", "text", os.path.join(fonts, "Comfortaa-OFL.txt"))]
    items = sound_entries(os.path.join(ROOT, "assets", "sounds"), encoder)
    for name, kind, path in files:
        with open(path, "rb") as f:
            items.append((name, kind, f.read(), {}))
    manifest = read_manifest(icons)
    version = tool_version(program, "librsvg2-bin")
    items += picture_entries(icons, manifest, program)
    items.sort(key=lambda item: (item[1], item[0]))
    entries, offset = [], 0
    for name, kind, data, extra in items:
        entries.append({"name": name, "kind": kind, "offset": offset, "size": len(data), **extra})
        offset += len(data)
    index = {"entries": entries, "rasterizer": version, "encoder": tool_version(encoder, "vorbis-tools"),
             "pictures": {"set": manifest.get("set", ""), "version": manifest.get("version", ""),
                          "source": manifest.get("source", "")}}
    os.makedirs(os.path.dirname(os.path.abspath(out_path)), exist_ok=True)
    with open(out_path, "wb") as f:
        f.write(b"WGPACK1\n")
        f.write(json.dumps(index, separators=(",", ":"), sort_keys=True).encode() + b"\n")
        for item in items:
            f.write(item[2])
    print(f"{out_path}: {len(entries)} entries, {offset} bytes ({version})")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--icons", default=ICONS, help="folder of the SVGs and manifest.json")
    parser.add_argument("--out", default=OUT, help="the archive to write")
    parser.add_argument("--rasterizer", default="rsvg-convert")
    parser.add_argument("--encoder", default="oggenc")
    args = parser.parse_args()
    try:
        build(args.icons, args.out, args.rasterizer, args.encoder)
    except PackError as e:
        print(f"build_asset_pack: {e}", file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
