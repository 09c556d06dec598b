#!/usr/bin/env python3
"""Writes the game's small sprites to assets/sprites (the result dialog's manager pictures).

    python3 tools/gen_sprites.py
"""
import math
import os
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "sprites")
SIZE = 128


def write_png(path, pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    rows = b"".join(b"\x00" + bytes(row) for row in pixels)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def face(smile):
    skin, ink, cap = (255, 214, 160, 255), (40, 30, 30, 255), (200, 60, 50, 255)
    pixels = []
    c = SIZE / 2
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            dx, dy = x - c + 0.5, y - c + 0.5
            r = math.hypot(dx, dy)
            px = (0, 0, 0, 0)
            if r < 56:
                px = skin
                if dy < -30 and r < 56:
                    px = cap  # the delivery cap
                for ex in (-20, 20):
                    if math.hypot(dx - ex, dy + 8) < 7:
                        px = ink
                # The mouth: an arc bowed down (smile) or up (frown).
                bend = 1 if smile else -1
                mouth_y = 22 + bend * (12 - (dx * dx) / 40.0) * 0.6
                if abs(dx) < 24 and abs(dy - mouth_y) < 3:
                    px = ink
            elif r < 59:
                px = ink
            row.extend(px)
        pixels.append(row)
    return pixels


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, smile in (("manager_happy", True), ("manager_sad", False)):
        path = os.path.join(OUT, name + ".png")
        write_png(path, face(smile))
        print("wrote", os.path.relpath(path, ROOT))


if __name__ == "__main__":
    main()
