#!/usr/bin/env python3
"""Draws the game's icon at every size it is shown: a cyan wave over the game's background.

Writes the browser's home-screen icons app/web/page/icon-192.png and icon-512.png, the desktop's
hicolor icons packaging/icons/<size>.png and the window icon assets/icons/window.png; run from
the repository root."""
import math
import os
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


def icon(size):
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            colour = BACKGROUND
            for wave, phase, amplitude, thickness in ((TARGET, 0.9, 0.2, 0.035),
                                                      (WAVE, 0.0, 0.22, 0.06)):
                share = coverage(size, x + 0.5, y + 0.5, phase, amplitude, thickness)
                colour = tuple(round(c + (w - c) * share) for c, w in zip(colour, wave))
            row.extend(colour)
        rows.append(row)
    return png(size, size, rows)


OUTPUTS = {f"app/web/page/icon-{size}.png": size for size in (192, 512)}
OUTPUTS.update({f"packaging/icons/{size}.png": size for size in (16, 24, 32, 48, 64, 128, 256, 512)})
OUTPUTS["assets/icons/window.png"] = 64

for path, size in OUTPUTS.items():
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(icon(size))
