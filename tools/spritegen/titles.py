"""The title pictures of the menu's camera views: a ribbon with the view's name."""
import os

from .canvas import Canvas, hex_colour
from .font import draw_centered, measure

WIDTH, HEIGHT = 640, 128
INK = hex_colour("2b1d14")


def ribbon(name, words, colour_top, colour_bottom, out_dir):
    c = Canvas(WIDTH, HEIGHT)
    dark = hex_colour("7a3b10")
    # The folded tails behind the band.
    for side in (-1, 1):
        x_in = WIDTH / 2 + side * (WIDTH / 2 - 70)
        x_out = WIDTH / 2 + side * (WIDTH / 2 - 4)
        tail = [(x_in, 34), (x_out, 34), (x_out - side * 26, 70), (x_out, 106), (x_in, 106)]
        c.polygon(tail, dark)
    c.rounded(44, 14, WIDTH - 44, 96, 14, INK)
    c.rounded(48, 18, WIDTH - 48, 92, 11, lambda x, y: tuple(
        colour_top[i] + (colour_bottom[i] - colour_top[i]) * (y - 18) / 74 for i in range(4)))
    c.rect(60, 24, WIDTH - 60, 30, (1, 1, 1, 0.25))
    cell = 8
    while measure(words, cell)[0] > WIDTH - 130 and cell > 3:
        cell -= 1
    draw_centered(c, words, WIDTH / 2, 55, cell, (1, 1, 1, 1), outline=INK, outline_width=cell * 0.35,
                  shadow=(0, 0, 0, 0.35))
    path = os.path.join(out_dir, name + ".png")
    c.save(path)
    return path


# View number, title. The menu scene lists the same names in its camera's titleSprites.
TITLES = [
    (0, "ERRAND CITY"), (1, "BICYCLES"), (2, "MOTORBIKES"), (3, "CARS"), (4, "VANS"), (5, "VOLOCOPTERS"),
    (6, "SETTINGS"), (7, "SELECT A DAY"), (8, "LEAVE?"), (9, "COLOURS"), (10, "GARAGE"),
]


def sprite_name(view):
    return "title_%d" % view


def generate(out_dir):
    orange_top, orange_bottom = hex_colour("ffc23d"), hex_colour("f07818")
    blue_top, blue_bottom = hex_colour("7ec8ff"), hex_colour("2f7fd8")
    paths = []
    for view, words in TITLES:
        top, bottom = (orange_top, orange_bottom) if view in (0, 7, 8) else (blue_top, blue_bottom)
        paths.append(ribbon(sprite_name(view), words, top, bottom, out_dir))
    return paths
