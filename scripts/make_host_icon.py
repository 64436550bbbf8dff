#!/usr/bin/env python3
"""Draws the host program's icon (host/win32/resources/app_icon.ico).

A rounded square in the brand blue with a white globe: ten images from 16 to
256 pixels, each a PNG inside the icon file. Standard library only; run it
again after changing the drawing.
"""
import math
import struct
import sys
import zlib
from pathlib import Path

SIZES = [16, 20, 24, 32, 40, 48, 64, 96, 128, 256]
SUPERSAMPLE = 4
TOP = (0x25, 0x63, 0xEB)
BOTTOM = (0x1E, 0x3A, 0x8A)


def coverage(x, y):
    """(background alpha, white alpha) at a point of the unit square."""
    # Rounded square.
    r = 0.2
    dx = max(abs(x - 0.5) - (0.5 - r), 0.0)
    dy = max(abs(y - 0.5) - (0.5 - r), 0.0)
    inside = math.hypot(dx, dy) <= r
    if not inside:
        return 0.0, 0.0
    cx, cy, radius, stroke = 0.5, 0.5, 0.3, 0.045
    distance = math.hypot(x - cx, y - cy)
    white = abs(distance - radius) <= stroke / 2
    if distance < radius:
        # Meridian (an ellipse) and the equator and two parallels.
        ex = (x - cx) / (radius * 0.45)
        ey = (y - cy) / radius
        if abs(math.hypot(ex, ey) - 1.0) * radius * 0.45 <= stroke / 2:
            white = True
        if abs(x - cx) <= stroke / 2:
            white = True
        for py in (cy, cy - radius * 0.5, cy + radius * 0.5):
            if abs(y - py) <= stroke / 2:
                white = True
    return 1.0, 1.0 if white else 0.0


def render(size):
    rows = []
    for j in range(size):
        row = bytearray([0])  # PNG filter: none
        for i in range(size):
            bg = fg = 0.0
            for sj in range(SUPERSAMPLE):
                for si in range(SUPERSAMPLE):
                    x = (i + (si + 0.5) / SUPERSAMPLE) / size
                    y = (j + (sj + 0.5) / SUPERSAMPLE) / size
                    b, w = coverage(x, y)
                    bg += b
                    fg += w
            n = SUPERSAMPLE * SUPERSAMPLE
            bg /= n
            fg /= n
            t = j / max(size - 1, 1)
            base = [TOP[k] * (1 - t) + BOTTOM[k] * t for k in range(3)]
            mix = fg / bg if bg else 0.0
            color = [round(base[k] * (1 - mix) + 255 * mix) for k in range(3)]
            row += bytes(color + [round(255 * bg)])
        rows.append(bytes(row))
    raw = b"".join(rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "host/win32/resources/app_icon.ico"
    images = [render(size) for size in SIZES]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries = b""
    for size, png in zip(SIZES, images):
        dim = 0 if size >= 256 else size
        entries += struct.pack("<BBBBHHII", dim, dim, 0, 0, 1, 32, len(png), offset)
        offset += len(png)
    out.write_bytes(directory + entries + b"".join(images))
    print(f"{out}: {len(images)} images")


if __name__ == "__main__":
    main()
