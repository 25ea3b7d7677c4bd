#!/usr/bin/env python3
"""Draws the home-screen icons (a 3 x 3 letter board with one found word) as PNG files: make_icons.py FOLDER.

The maskable icon is the same board drawn smaller: a launcher may cut it to any shape that holds the circle of
80 % of its width around the centre, so every tile and the word's pill lie inside that circle.
"""
import struct
import sys
import zlib

BACK = (74, 42, 138)
TILE = (255, 255, 255)
FOUND = (255, 183, 77)


def inside_rounded(x, y, x0, y0, x1, y1, r):
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r and x0 <= x <= x1 and y0 <= y <= y1


# The board's scale in the maskable icon: its farthest tile corner at 0.42 of the width from the centre becomes
# 0.38, inside the safe circle's 0.40.
MASKABLE_SCALE = 0.9


def pixel(x, y, size, scale=1.0):
    u, v = 0.5 + (x / size - 0.5) / scale, 0.5 + (y / size - 0.5) / scale
    # The found word: a pill across the middle row, under the tiles' faces.
    if inside_rounded(u, v, 0.14, 0.40, 0.86, 0.60, 0.10):
        colour = FOUND
    else:
        colour = BACK
    for row in range(3):
        for col in range(3):
            x0, y0 = 0.19 + col * 0.22, 0.19 + row * 0.22
            if inside_rounded(u, v, x0, y0, x0 + 0.18, y0 + 0.18, 0.04):
                colour = FOUND if row == 1 else TILE
    return colour


def png(size, scale=1.0):
    rows = b"".join(b"\0" + bytes(c for x in range(size) for c in pixel(x + 0.5, y + 0.5, size, scale))
                    for y in range(size))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


for name, size, scale in (("icon-192", 192, 1.0), ("icon-512", 512, 1.0), ("icon-maskable-512", 512, MASKABLE_SCALE)):
    with open(f"{sys.argv[1]}/{name}.png", "wb") as out:
        out.write(png(size, scale))
