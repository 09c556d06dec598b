"""The mall's printed pictures and the HUD's guidance: a price tag for every product (from the product
list of tools/scenegen), the signs of the mall, its cash machine, its shelves and its cash desk, and the
guidance arrow and marker.
"""
import os

from scenegen.mall import SHELVES
from scenegen.products import PRODUCTS, tag_sprite

from .canvas import Canvas, hex_colour
from .font import draw_centered, measure

BLUE, WHITE, RED = hex_colour("1e5aaa"), (1, 1, 1, 1), hex_colour("c81e1e")
PAPER, INK = hex_colour("fffffa"), hex_colour("19202b")


def fit(text, width, height, cell):
    """The largest font cell up to `cell` at which `text` fits the box."""
    while cell > 1 and (measure(text, cell)[0] > width or measure(text, cell)[1] > height):
        cell -= 1
    return cell


def price_tag(name, price, out_dir):
    """A shelf-edge tag: the name on a blue band, the price big and red below it."""
    w, h = 320, 128
    c = Canvas(w, h, PAPER)
    c.rect(0, 0, w, 44, BLUE)
    draw_centered(c, name, w / 2, 22, fit(name, w - 24, 34, 4), WHITE)
    draw_centered(c, str(price), w / 2, 44 + (h - 44) / 2, fit(str(price), w - 24, h - 56, 9), RED)
    for x0, y0, x1, y1 in ((0, 0, w, 4), (0, h - 4, w, h), (0, 0, 4, h), (w - 4, 0, w, h)):
        c.rect(x0, y0, x1, y1, BLUE)
    c.save(os.path.join(out_dir, tag_sprite(name) + ".png"))


def sign(name, text, width, height, background, ink, out_dir):
    c = Canvas(width, height, background)
    draw_centered(c, text, width / 2, height / 2, fit(text, width - 30, height - 30, 16), ink)
    for x0, y0, x1, y1 in ((0, 0, width, 6), (0, height - 6, width, height), (0, 0, 6, height),
                           (width - 6, 0, width, height)):
        c.rect(x0, y0, x1, y1, ink)
    c.save(os.path.join(out_dir, name + ".png"))


def arrow(out_dir, size=128):
    """An arrow pointing up, yellow with a dark edge; the HUD turns it towards the target."""
    c = Canvas(size, size)
    s = size / 128
    head = [(64 * s, 8 * s), (118 * s, 66 * s), (84 * s, 66 * s), (84 * s, 120 * s), (44 * s, 120 * s),
            (44 * s, 66 * s), (10 * s, 66 * s)]
    c.polygon(head, INK)
    inner = [(64 * s, 22 * s), (102 * s, 60 * s), (76 * s, 60 * s), (76 * s, 112 * s), (52 * s, 112 * s),
             (52 * s, 60 * s), (26 * s, 60 * s)]
    c.polygon(inner, hex_colour("ffdc3c"))
    c.save(os.path.join(out_dir, "arrow.png"))


def marker(out_dir, size=96):
    """A pin pointing down at the target, standing over it on the screen."""
    c = Canvas(size, size)
    cx = size / 2
    c.polygon([(cx - 26, 46), (cx + 26, 46), (cx, 92)], INK)
    c.circle(cx, 36, 30, INK)
    c.polygon([(cx - 21, 48), (cx + 21, 48), (cx, 86)], hex_colour("f05a28"))
    c.circle(cx, 36, 26, hex_colour("f05a28"))
    c.circle(cx, 36, 11, WHITE)
    c.save(os.path.join(out_dir, "marker.png"))


def generate(out_dir):
    for name, price, _, _ in PRODUCTS:
        price_tag(name, price, out_dir)
    sign("sign_mall", "MALL", 512, 144, BLUE, WHITE, out_dir)
    sign("sign_atm", "ATM", 192, 128, INK, hex_colour("5ae678"), out_dir)
    sign("sign_pay", "PAY HERE", 384, 144, hex_colour("fab428"), INK, out_dir)
    for r in range(SHELVES):
        sign("sign_shelf%d" % (r + 1), str(r + 1), 144, 96, BLUE, WHITE, out_dir)
    arrow(out_dir)
    marker(out_dir)
