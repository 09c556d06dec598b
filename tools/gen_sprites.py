#!/usr/bin/env python3
"""Writes the game's small sprites to assets/sprites: the result dialog's manager pictures, the HUD's
guidance arrow and marker, the mall's price tags (from the product list of tools/scenegen) and signs.

    python3 tools/gen_sprites.py
"""
import math
import os
import struct
import zlib

from scenegen.mall import SHELVES
from scenegen.products import PRODUCTS, tag_sprite
from spritegen.font import HEIGHT, draw_centred, text_width

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "sprites")
SIZE = 128


def write_png(path, pixels):
    """pixels: rows top first, each a flat list of RGBA bytes (or a list of RGBA tuples)."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    flat = [row if not row or isinstance(row[0], int) else [v for px in row for v in px] for row in pixels]
    height, width = len(flat), len(flat[0]) // 4
    rows = b"".join(b"\x00" + bytes(row) for row in flat)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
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


def canvas(width, height, colour):
    return [[colour] * width for _ in range(height)]


def frame(pixels, colour, thickness):
    h, w = len(pixels), len(pixels[0])
    for y in range(h):
        for x in range(w):
            if x < thickness or y < thickness or x >= w - thickness or y >= h - thickness:
                pixels[y][x] = colour


def price_tag(name, price):
    """A shelf-edge price tag: the name on a coloured band, the price big below it."""
    w, h = 320, 128
    px = canvas(w, h, (255, 255, 250, 255))
    for y in range(44):
        for x in range(w):
            px[y][x] = (30, 90, 170, 255)
    draw_centred(px, name, 22, 4, (255, 255, 255, 255))
    scale = 9 if text_width(str(price), 9) < w - 20 else 7
    draw_centred(px, str(price), 44 + (h - 44) // 2, scale, (200, 30, 30, 255))
    frame(px, (30, 90, 170, 255), 4)
    return px


def sign(text, width, height, background, ink):
    px = canvas(width, height, background)
    scale = max(1, min((height - 24) // HEIGHT, (width - 24) // max(1, text_width(text, 1))))
    draw_centred(px, text, height // 2, scale, ink)
    frame(px, ink, 6)
    return px


def arrow(size=128):
    """An arrow pointing up, white with a dark edge, for the HUD's guidance."""
    px = canvas(size, size, (0, 0, 0, 0))
    c = size / 2
    for y in range(size):
        for x in range(size):
            u, v = (x + 0.5 - c) / c, (c - (y + 0.5)) / c   # -1..1, v up
            head = v > 0.05 and abs(u) < (0.95 - v) * 0.9
            shaft = -0.9 < v <= 0.1 and abs(u) < 0.28
            if head or shaft:
                edge = (v > 0.05 and abs(u) > (0.95 - v) * 0.9 - 0.12) or (shaft and not head and (
                    abs(u) > 0.2 or v < -0.82)) or v > 0.8
                px[y][x] = (40, 40, 50, 255) if edge else (255, 220, 60, 255)
    return px


def marker(size=96):
    """A pin pointing down at the target."""
    px = canvas(size, size, (0, 0, 0, 0))
    c = size / 2
    for y in range(size):
        for x in range(size):
            u, v = (x + 0.5 - c) / c, (y + 0.5 - c) / c     # v down
            ring = math.hypot(u, v + 0.25)
            tip = v > 0.1 and abs(u) < (0.95 - v) * 0.75
            if ring < 0.62 or tip:
                px[y][x] = (255, 255, 255, 255) if ring < 0.28 else (240, 90, 40, 255)
            elif ring < 0.7 or (tip and abs(u) > (0.95 - v) * 0.75 - 0.08):
                px[y][x] = (60, 30, 20, 255)
    return px


def sprites():
    out = {"manager_happy": face(True), "manager_sad": face(False), "arrow": arrow(), "marker": marker()}
    for name, price, _, _ in PRODUCTS:
        out[tag_sprite(name)] = price_tag(name, price)
    white, blue, dark = (255, 255, 255, 255), (30, 90, 170, 255), (25, 30, 40, 255)
    out["sign_mall"] = sign("MALL", 512, 144, blue, white)
    out["sign_atm"] = sign("ATM", 192, 128, dark, (90, 230, 120, 255))
    out["sign_pay"] = sign("PAY HERE", 384, 144, (250, 180, 40, 255), dark)
    for r in range(SHELVES):
        out["sign_shelf%d" % (r + 1)] = sign(str(r + 1), 144, 96, blue, white)
    return out


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, pixels in sprites().items():
        path = os.path.join(OUT, name + ".png")
        write_png(path, pixels)
        print("wrote", os.path.relpath(path, ROOT))


if __name__ == "__main__":
    main()
