#!/usr/bin/env python3
"""Draws the browser version's home-screen icons: a cyan wave over the game's background.

Writes app/web/page/icon-192.png and icon-512.png, the wave across the whole square, and
icon-maskable-512.png, the wave inside the middle 60 %, so that a launcher's mask (at most a
circle of 80 % of the width) never cuts it; run from the repository root."""
import math
import struct
import zlib

BACKGROUND = (13, 15, 31)
WAVE = (92, 214, 242)
TARGET = (97, 99, 110)


def png(width, height, rows):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    raw = b"".join(b"\0" + bytes(row) for row in rows)
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def coverage(size, x, y, phase, amplitude, thickness):
    # Distance to the curve along y, scaled by its slope: close enough for a smooth edge.
    t = x / size * 2 * math.pi * 1.5
    curve = size / 2 - amplitude * size * math.sin(t + phase)
    slope = amplitude * size * math.cos(t + phase) * 2 * math.pi * 1.5 / size
    distance = abs(y - curve) / math.sqrt(1 + slope * slope)
    return max(0.0, min(1.0, thickness * size / 2 - distance + 0.5))


def icon(size, drawn=1.0):
    """The icon as a PNG, its wave drawn in the middle `drawn` share of the square."""
    inner = size * drawn
    margin = (size - inner) / 2
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            colour = BACKGROUND
            ix, iy = x + 0.5 - margin, y + 0.5 - margin
            if 0 <= ix < inner and 0 <= iy < inner:
                for wave, phase, amplitude, thickness in ((TARGET, 0.9, 0.2, 0.035),
                                                          (WAVE, 0.0, 0.22, 0.06)):
                    share = coverage(inner, ix, iy, phase, amplitude, thickness)
                    colour = tuple(round(c + (w - c) * share) for c, w in zip(colour, wave))
            row.extend(colour)
        rows.append(row)
    return png(size, size, rows)


for name, size, drawn in (("icon-192", 192, 1.0), ("icon-512", 512, 1.0),
                          ("icon-maskable-512", 512, 0.6)):
    with open(f"app/web/page/{name}.png", "wb") as out:
        out.write(icon(size, drawn))
