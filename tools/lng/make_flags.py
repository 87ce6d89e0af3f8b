#!/usr/bin/env python3
"""Draws the 24x17 flag pictures of the language files as 24-bit BMP files.

    make_flags.py [FOLDER]     (default: data/Languages)

Each flag is drawn from its geometry, sampled 8x8 times per pixel and averaged, so the
thin stripes of the Union Flag stay visible at this size.
"""

import math
import struct
import sys
from pathlib import Path

WIDTH, HEIGHT = 24, 17
SAMPLES = 8

BLUE_UK = (0x01, 0x21, 0x69)
RED_UK = (0xC8, 0x10, 0x2E)
WHITE = (0xFF, 0xFF, 0xFF)
BLACK = (0x00, 0x00, 0x00)
RED_DE = (0xDD, 0x00, 0x00)
GOLD_DE = (0xFF, 0xCE, 0x00)
BLUE_FR = (0x00, 0x23, 0x95)
RED_FR = (0xED, 0x29, 0x39)


def union_flag(u, v):
    """Colour at (u, v) in the flag's own 60 x 30 units, y growing downwards."""
    x, y = u * 60.0, v * 30.0
    # Signed distance below each diagonal (corner to corner), in flag units.
    norm = math.sqrt(1.25)
    below1 = (y - x / 2.0) / norm
    below2 = (y - (30.0 - x / 2.0)) / norm
    colour = BLUE_UK
    if abs(below1) <= 3.0 or abs(below2) <= 3.0:
        colour = WHITE
    # The red saltire is counterchanged: below the centre line in the hoist half,
    # above it in the fly half, with the broad white on the other side.
    if x < 30.0:
        red = 0.0 <= below1 <= 2.0 or 0.0 <= below2 <= 2.0
    else:
        red = -2.0 <= below1 <= 0.0 or -2.0 <= below2 <= 0.0
    if red:
        colour = RED_UK
    if 25.0 <= x <= 35.0 or 10.0 <= y <= 20.0:
        colour = WHITE
    if 27.0 <= x <= 33.0 or 12.0 <= y <= 18.0:
        colour = RED_UK
    return colour


def german_flag(_u, v):
    # 17 rows do not split into thirds: 6 black, 5 red, 6 gold keeps the bands crisp.
    return BLACK if v < 6 / 17 else RED_DE if v < 11 / 17 else GOLD_DE


def french_flag(u, _v):
    return BLUE_FR if u < 1 / 3 else WHITE if u < 2 / 3 else RED_FR


def render(shape):
    rows = []
    for py in range(HEIGHT):
        row = []
        for px in range(WIDTH):
            total = [0, 0, 0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    u = (px + (sx + 0.5) / SAMPLES) / WIDTH
                    v = (py + (sy + 0.5) / SAMPLES) / HEIGHT
                    for i, c in enumerate(shape(u, v)):
                        total[i] += c
            row.append(tuple(round(t / (SAMPLES * SAMPLES)) for t in total))
        rows.append(row)
    return rows


def write_bmp(path, rows):
    stride = (WIDTH * 3 + 3) & ~3
    pixels = bytearray()
    for row in reversed(rows):  # BMP rows run bottom-up
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        line += b"\0" * (stride - len(line))
        pixels += line
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    path.write_bytes(header + info + pixels)


def main(argv):
    folder = Path(argv[1]) if len(argv) > 1 else Path(__file__).resolve().parents[2] / "data" / "Languages"
    for name, shape in (("english.bmp", union_flag), ("german.bmp", german_flag), ("french.bmp", french_flag)):
        write_bmp(folder / name, render(shape))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
