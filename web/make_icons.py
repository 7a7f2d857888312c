#!/usr/bin/env python3
"""Draws the browser build's app icons (web/icons/: icon-192.png, icon-512.png, a maskable
icon-maskable-512.png and favicon.png) with the standard library: a tower crane in dark grey on
the game's yellow. Run it again after changing the drawing; the PNGs are kept in the tree."""
import os
import struct
import zlib

YELLOW = (245, 194, 31, 255)
DARK = (31, 35, 46, 255)
CLEAR = (0, 0, 0, 0)


def crane(u, v):
    """True where the crane is, for u, v in 0..1 of the picture (v down)."""
    mast = 0.30 <= u <= 0.38 and 0.22 <= v <= 0.86
    jib = 0.14 <= u <= 0.86 and 0.22 <= v <= 0.28
    base = 0.20 <= u <= 0.48 and 0.84 <= v <= 0.90
    cab = 0.38 <= u <= 0.46 and 0.28 <= v <= 0.34
    cable = 0.735 <= u <= 0.755 and 0.28 <= v <= 0.58
    load = 0.66 <= u <= 0.83 and 0.58 <= v <= 0.70
    weight = 0.14 <= u <= 0.22 and 0.28 <= v <= 0.36
    # The mast's lattice: diagonals cut out of it.
    if mast and 0.30 < u < 0.38 and 0.24 < v < 0.84:
        t = ((v - 0.24) / 0.08) % 1.0
        along = (u - 0.30) / 0.08
        if abs(along - t) > 0.22 and abs(along - (1 - t)) > 0.22:
            mast = False
    return mast or jib or base or cab or cable or load or weight


def pixel(x, y, size, margin, rounded):
    u, v = (x + 0.5) / size, (y + 0.5) / size
    if rounded:
        r, cx, cy = 0.18, min(max(u, 0.18), 0.82), min(max(v, 0.18), 0.82)
        if (u - cx) ** 2 + (v - cy) ** 2 > r * r:
            return CLEAR
    inner = (u - margin) / (1 - 2 * margin), (v - margin) / (1 - 2 * margin)
    return DARK if crane(*inner) else YELLOW


def png(size, margin, rounded):
    raw = b"".join(b"\0" + b"".join(bytes(pixel(x, y, size, margin, rounded)) for x in range(size))
                   for y in range(size))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "icons")
    os.makedirs(folder, exist_ok=True)
    # A maskable icon keeps its drawing inside the middle 80 %, which every mask shape leaves.
    for name, size, margin, rounded in [("favicon.png", 32, 0.0, True), ("icon-192.png", 192, 0.04, True),
                                        ("icon-512.png", 512, 0.04, True),
                                        ("icon-maskable-512.png", 512, 0.14, False)]:
        with open(os.path.join(folder, name), "wb") as f:
            f.write(png(size, margin, rounded))


if __name__ == "__main__":
    main()
