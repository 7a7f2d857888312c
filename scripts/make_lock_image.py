#!/usr/bin/env python3
"""Draws the padlock picture of the level list (data/images/lock.png) with the standard library.
Takes the data folder as its argument, like the level generators (see levelgen)."""
import struct
import zlib

import levelgen

SIZE = 96


def pixel(x, y):
    cx = SIZE / 2
    # Shackle: a ring above the body.
    dx, dy = x - cx, y - 38
    r = (dx * dx + dy * dy) ** 0.5
    if y < 44 and 18 <= r <= 27:
        return (205, 210, 220, 255)
    # Body: a rounded box with a keyhole.
    if 40 <= y <= 86 and 18 <= x <= SIZE - 18:
        kx, ky = x - cx, y - 58
        if kx * kx + ky * ky <= 36 or (abs(kx) <= 3 and 58 <= y <= 72):
            return (40, 40, 48, 255)
        return (240, 185, 40, 255)
    return (0, 0, 0, 0)


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


if __name__ == "__main__":
    out = levelgen.Output(__file__)
    rows = [[pixel(x, y) for x in range(SIZE)] for y in range(SIZE)]
    out.write_bytes("images/lock.png", png(SIZE, SIZE, rows))
