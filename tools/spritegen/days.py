"""The ten day pictures of the day selection: each day's errand in the city, at its own time of day."""
import math
import os
import random

from .canvas import Canvas, hex_colour, mix
from .font import draw_text, measure

WIDTH, HEIGHT = 384, 216
INK = hex_colour("2b1d14")
HORIZON = 150

# Sky top, sky bottom, light (sun or moon), skyline colour, window colour, extras.
DAYS = [
    dict(sky=("7ec8ff", "d8f0ff"), sun=("fff1a8", 300, 50), city="6f8fb0", lit=None, mall=True, car="e03c3c"),
    dict(sky=("4aa8f0", "bfe6ff"), sun=("fffbe0", 190, 30), city="7d8ea0", lit=None, market=True, car="3c7be0"),
    dict(sky=("8fd0ff", "e8f6ff"), sun=("fff1a8", 80, 40), city=None, lit=None, houses=True, car="2fa84f"),
    dict(sky=("6b7788", "aab3bf"), sun=None, city="59626e", lit="ffe27a", rain=True, car="f2b01e"),
    dict(sky=("f07a3a", "ffd08a"), sun=("ffe0a0", 200, 118), city="4a3250", lit="ffd27a", mall=True, car="7a3cc8"),
    dict(sky=("0e1633", "2a3a6e"), sun=("f4f1dc", 320, 40), city="1c2440", lit="ffd95e", stars=True, car="e03c3c"),
    dict(sky=("5fb6f5", "cdeeff"), sun=("fff1a8", 60, 36), city="8090a8", lit=None, traffic=True, car="f2b01e"),
    dict(sky=("a9c4dc", "eef4fa"), sun=None, city="8ea0b4", lit="ffe9a8", snow=True, car="3c7be0"),
    dict(sky=("5aa9ee", "d2ecff"), sun=("fff1a8", 330, 44), city="6a82a0", lit=None, volocopter=True, car=None),
    dict(sky=("120d2e", "3b2460"), sun=None, city="241a3c", lit="ffd95e", stars=True, fireworks=True, mall=True,
         car="2fa84f"),
]


def skyline(c, rng, colour, lit):
    x = -10
    while x < WIDTH + 10:
        w = rng.randint(22, 46)
        h = rng.randint(30, 90)
        c.rect(x, HORIZON - h, x + w - 2, HORIZON, colour)
        if lit:
            for wy in range(HORIZON - h + 6, HORIZON - 6, 10):
                for wx in range(x + 4, x + w - 8, 9):
                    if rng.random() < 0.55:
                        c.rect(wx, wy, wx + 4, wy + 5, hex_colour(lit))
        x += w


def mall(c, night):
    c.rect(120, 96, 300, HORIZON, hex_colour("5d8fc7" if not night else "3b5a86"))
    c.rect(120, 90, 300, 100, hex_colour("f7931e"))
    c.rect(180, 118, 240, HORIZON, hex_colour("bfe3ff" if not night else "ffe28a"))
    for x in range(130, 290, 24):
        if not 176 < x < 240:
            c.rect(x, 108, x + 14, 124, hex_colour("d8efff" if not night else "ffd95e"))
    c.rounded(170, 70, 250, 90, 6, INK)
    c.rounded(172, 72, 248, 88, 5, hex_colour("ffd23f"))
    draw_text(c, "MALL", 187, 76, 2, INK)


def house(c, x, body, roof):
    c.rect(x, HORIZON - 34, x + 40, HORIZON, hex_colour(body))
    c.polygon([(x - 4, HORIZON - 34), (x + 20, HORIZON - 56), (x + 44, HORIZON - 34)], hex_colour(roof))
    c.rect(x + 8, HORIZON - 26, x + 18, HORIZON - 16, hex_colour("d8efff"))
    c.rect(x + 24, HORIZON - 20, x + 33, HORIZON, hex_colour("7a4a2a"))


def tree(c, x, y, green="3f9a4a"):
    c.rect(x - 2, y - 6, x + 2, y + 8, hex_colour("7a4a2a"))
    c.circle(x, y - 12, 10, hex_colour(green))


def car(c, x, y, colour, scale=1.0):
    s = scale
    c.rounded(x, y - 14 * s, x + 56 * s, y, 5 * s, hex_colour(colour))
    c.rounded(x + 12 * s, y - 24 * s, x + 42 * s, y - 12 * s, 5 * s, hex_colour(colour))
    c.rect(x + 16 * s, y - 21 * s, x + 38 * s, y - 14 * s, hex_colour("cfeaff"))
    for wx in (x + 13 * s, x + 43 * s):
        c.circle(wx, y, 6 * s, INK)
        c.circle(wx, y, 2.5 * s, hex_colour("c9ccd6"))


def road(c, night, snow):
    c.rect(0, HORIZON, WIDTH, HEIGHT, hex_colour("e8eef5" if snow else ("2f3a2c" if night else "6cbf5a")))
    c.polygon([(150, HORIZON), (234, HORIZON), (330, HEIGHT), (54, HEIGHT)], hex_colour("3a3a44"))
    for k in range(4):
        t0, t1 = 0.1 + k * 0.24, 0.2 + k * 0.24
        y0, y1 = HORIZON + (HEIGHT - HORIZON) * t0, HORIZON + (HEIGHT - HORIZON) * t1
        w0, w1 = 1.5 + 3 * t0, 1.5 + 3 * t1
        c.polygon([(192 - w0, y0), (192 + w0, y0), (192 + w1, y1), (192 - w1, y1)], (1, 1, 1, 0.85))


def volocopter(c, x, y):
    c.ellipse(x, y, 26, 12, hex_colour("f2f4f8"))
    c.ellipse(x + 8, y - 2, 10, 6, hex_colour("7ec8ff"))
    c.line(x - 40, y - 18, x + 40, y - 18, 3, INK)
    c.line(x, y - 12, x, y - 18, 3, INK)
    for rx in (-40, -14, 14, 40):
        c.ellipse(x + rx, y - 20, 12, 2.5, (0.2, 0.2, 0.25, 0.8))


def firework(c, x, y, colour, rng):
    for k in range(14):
        a = k * math.tau / 14 + rng.random() * 0.2
        c.line(x + math.cos(a) * 6, y + math.sin(a) * 6, x + math.cos(a) * 24, y + math.sin(a) * 24, 2.4,
               hex_colour(colour))
    c.circle(x, y, 3, (1, 1, 1, 1))


def badge(c, day):
    text = str(day)
    cell = 5 if day < 10 else 3.4
    w, h = measure(text, cell)
    c.circle(34, 34, 26, INK)
    c.circle(34, 34, 23, hex_colour("ffd23f"))
    draw_text(c, text, 34 - w / 2, 34 - h / 2, cell, INK)


def picture(day, spec):
    rng = random.Random(day * 7919)
    night = spec["sky"][0] in ("0e1633", "120d2e")
    c = Canvas(WIDTH, HEIGHT)
    c.gradient(0, 0, WIDTH, HORIZON, hex_colour(spec["sky"][0]), hex_colour(spec["sky"][1]))
    if spec.get("stars"):
        for _ in range(40):
            c.circle(rng.uniform(0, WIDTH), rng.uniform(0, HORIZON - 40), rng.uniform(0.6, 1.4), (1, 1, 1, 0.9))
    if spec["sun"]:
        colour, sx, sy = spec["sun"]
        c.circle(sx, sy, 30, mix(hex_colour(colour), (1, 1, 1, 0), 0.7))
        c.circle(sx, sy, 20, hex_colour(colour))
    if not night and not spec.get("rain"):
        for _ in range(3):
            cx, cy = rng.uniform(40, WIDTH - 40), rng.uniform(20, 70)
            for dx, r in ((-14, 10), (0, 14), (14, 10)):
                c.circle(cx + dx, cy, r, (1, 1, 1, 0.85))
    if spec["city"]:
        skyline(c, rng, hex_colour(spec["city"]), spec["lit"])
    if spec.get("fireworks"):
        for fx, fy, col in ((90, 50, "ff5e8a"), (290, 40, "7ef0ff"), (200, 30, "ffd23f")):
            firework(c, fx, fy, col, rng)
    if spec.get("mall"):
        mall(c, night)
    if spec.get("market"):
        for k, col in enumerate(("e03c3c", "3c7be0", "2fa84f", "f2b01e")):
            x = 40 + k * 84
            c.rect(x, HORIZON - 30, x + 60, HORIZON, hex_colour("f5e6c8"))
            for s in range(6):
                c.rect(x + s * 10, HORIZON - 42, x + s * 10 + 10, HORIZON - 30,
                       hex_colour(col if s % 2 == 0 else "ffffff"))
    if spec.get("houses"):
        for k, (body, roof) in enumerate((("f5e6c8", "c0392b"), ("d8efff", "7a3b10"), ("ffe0b0", "2f5f8a"),
                                           ("e8f6d8", "8e44ad"))):
            house(c, 24 + k * 92, body, roof)
        for x in (76, 168, 262, 352):
            tree(c, x, HORIZON - 6)
    road(c, night, spec.get("snow"))
    if spec.get("traffic"):
        car(c, 40, 196, "3c7be0", 0.8)
        car(c, 290, 186, "2fa84f", 0.7)
        car(c, 214, 174, "e03c3c", 0.55)
    if spec["car"]:
        car(c, 160, 204, spec["car"], 1.15)
    if spec.get("volocopter"):
        volocopter(c, 210, 92)
    if spec.get("rain"):
        for _ in range(90):
            x, y = rng.uniform(0, WIDTH), rng.uniform(0, HEIGHT)
            c.line(x, y, x - 4, y + 10, 1.2, (0.85, 0.9, 1.0, 0.55))
    if spec.get("snow"):
        for _ in range(80):
            c.circle(rng.uniform(0, WIDTH), rng.uniform(0, HEIGHT), rng.uniform(1, 2.4), (1, 1, 1, 0.95))
    badge(c, day)
    c.rect(0, 0, WIDTH, 3, INK)
    c.rect(0, HEIGHT - 3, WIDTH, HEIGHT, INK)
    c.rect(0, 0, 3, HEIGHT, INK)
    c.rect(WIDTH - 3, 0, WIDTH, HEIGHT, INK)
    return c


def sprite_name(day):
    return "day_%d" % day


def generate(out_dir):
    paths = []
    for day, spec in enumerate(DAYS, start=1):
        path = os.path.join(out_dir, sprite_name(day) + ".png")
        picture(day, spec).save(path)
        paths.append(path)
    return paths
