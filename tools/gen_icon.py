#!/usr/bin/env python3
"""Draws the game's application icon (a loaded shopping cart before a city skyline) to
packaging/errandcity.png, 256x256 with alpha. The desktop entry beside it names it.

    python3 tools/gen_icon.py
"""
import math
import os
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "packaging", "errandcity.png")
SIZE = 256
SAMPLES = 4  # per axis, for smooth edges

SKY_TOP, SKY_BOTTOM = (126, 204, 255), (58, 138, 226)
CITY = (52, 104, 180)
ROAD = (88, 92, 104)
WINDOW = (255, 226, 120)
BASKET, OUTLINE, WHEEL = (255, 200, 48), (46, 46, 58), (46, 46, 58)
GOODS = ((232, 72, 60), (80, 190, 90), (250, 250, 250))


def rounded_rect(x, y, x0, y0, x1, y1, r):
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def in_polygon(x, y, points):
    inside = False
    j = len(points) - 1
    for i, (xi, yi) in enumerate(points):
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def near_segment(x, y, a, b, width):
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - ax - t * dx, y - ay - t * dy) <= width / 2


BUILDINGS = [(20, 96, 58), (52, 60, 92), (96, 110, 126), (128, 44, 170), (172, 80, 204), (204, 112, 240)]
BASKET_SHAPE = [(62, 112), (206, 112), (188, 172), (82, 172)]
FRAME = [((62, 112), (40, 88)), ((30, 86), (48, 86)), ((82, 172), (88, 190)), ((88, 190), (186, 190))]
WHEELS = [(100, 204), (174, 204)]


def colour_at(x, y):
    """The icon's colour at a point, or None outside it."""
    if not rounded_rect(x, y, 8, 8, 248, 248, 46):
        return None
    for cx, cy in WHEELS:
        d = math.hypot(x - cx, y - cy)
        if d <= 13:
            return (200, 200, 210) if d <= 5 else WHEEL
    for a, b in FRAME:
        if near_segment(x, y, a, b, 9):
            return OUTLINE
    # Goods heaped above the basket's rim.
    for (cx, cy, r), colour in zip(((100, 106, 22), (140, 98, 26), (176, 108, 18)), GOODS):
        if math.hypot(x - cx, y - cy) <= r and y < 116:
            return colour
    if in_polygon(x, y, BASKET_SHAPE):
        # The basket's wire grid.
        if any(near_segment(x, y, (gx, 112), (gx + (10 if gx > 134 else -10) * 0.6, 172), 4)
               for gx in (98, 122, 146, 170)) or abs(y - 142) < 2:
            return OUTLINE
        return BASKET
    for a, b in zip(BASKET_SHAPE, BASKET_SHAPE[1:] + BASKET_SHAPE[:1]):
        if near_segment(x, y, a, b, 8):
            return OUTLINE
    for x0, top, x1 in BUILDINGS:
        if x0 <= x < x1 - 6 and y >= top:
            # Lit windows in a grid on every building.
            wx, wy = (x - x0) % 12, (y - top) % 16
            if 4 <= wx < 8 and 5 <= wy < 11 and y < 214:
                return WINDOW
            return CITY
    if y >= 222:
        return ROAD
    t = (y - 8) / 240
    return tuple(round(SKY_TOP[i] + (SKY_BOTTOM[i] - SKY_TOP[i]) * t) for i in range(3))


def render():
    rows = []
    step = 1.0 / SAMPLES
    for py in range(SIZE):
        row = bytearray()
        for px in range(SIZE):
            acc = [0, 0, 0]
            hits = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = colour_at(px + (sx + 0.5) * step, py + (sy + 0.5) * step)
                    if c is not None:
                        hits += 1
                        for i in range(3):
                            acc[i] += c[i]
            if hits:
                row += bytes((acc[0] // hits, acc[1] // hits, acc[2] // hits, 255 * hits // SAMPLES ** 2))
            else:
                row += b"\x00\x00\x00\x00"
        rows.append(bytes(row))
    return rows


def write_png(path, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + row for row in rows)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def main():
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    write_png(OUT, render())
    print("wrote", os.path.relpath(OUT, ROOT))


if __name__ == "__main__":
    main()
