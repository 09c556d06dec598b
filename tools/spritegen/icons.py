"""Small pictures of the menus: the splash logo and icon, the lock and gem, the day marker and the video
badge of the reward button."""
import math
import os

from .canvas import Canvas, hex_colour
from .font import draw_centered

INK = hex_colour("2b1d14")
ORANGE = hex_colour("f7931e")
YELLOW = hex_colour("ffd23f")


def logo(out_dir):
    """A round badge: a skyline and a shopping bag inside a ring of dashes (it turns on the splash)."""
    s = 512
    c = Canvas(s, s)
    m = s / 2
    c.circle(m, m, 250, INK)
    c.circle(m, m, 240, hex_colour("1f6fb5"))
    c.circle(m, m, 200, lambda x, y: (0.45 + 0.3 * (y / s), 0.75 + 0.15 * (y / s), 1.0, 1.0))
    for k in range(24):
        a = k * math.tau / 24
        c.line(m + math.cos(a) * 212, m + math.sin(a) * 212, m + math.cos(a) * 232, m + math.sin(a) * 232, 12,
               YELLOW)
    # Skyline: blocks of different heights standing on the lower part of the disc.
    blocks = [(-170, 60), (-130, 120), (-90, 80), (-50, 150), (-10, 100), (30, 170), (70, 90), (110, 130),
              (150, 70)]
    def in_disc(x, y):
        return (x - m) ** 2 + (y - m) ** 2 <= 198 * 198
    for bx, bh in blocks:
        x0, x1 = m + bx, m + bx + 38
        y0, y1 = m + 120 - bh, m + 200
        c.shade((x0, y0, x1, y1), in_disc, hex_colour("274060"))
        for wy in range(int(y0) + 12, int(m + 110), 22):
            for wx in (x0 + 8, x0 + 22):
                c.shade((wx, wy, wx + 8, wy + 10), in_disc, YELLOW)
    c.shade((m - 200, m + 112, m + 200, m + 200), in_disc, hex_colour("3a3a44"))
    c.shade((m - 200, m + 150, m + 200, m + 158), in_disc, (1, 1, 1, 0.8))
    # The bag in front.
    c.rounded(m - 70, m - 40, m + 70, m + 110, 18, INK)
    c.rounded(m - 62, m - 32, m + 62, m + 102, 14, ORANGE)
    c.ring(m, m - 40, 44, 30, INK)
    c.rect(m - 62, m - 40, m + 62, m - 30, ORANGE)
    draw_centered(c, "EC", m, m + 36, 11, (1, 1, 1, 1), outline=INK, outline_width=4)
    c.save(os.path.join(out_dir, "logo.png"))


def icon(out_dir):
    """A shopping cart in white, so the image's colour tints it."""
    s = 256
    c = Canvas(s, s)
    w = (1, 1, 1, 1)
    c.line(28, 52, 62, 52, 14, w)
    c.line(62, 52, 92, 170, 14, w)
    c.polygon([(78, 76), (228, 76), (206, 150), (96, 150)], w)
    c.line(96, 170, 206, 170, 14, w)
    for cx in (108, 192):
        c.circle(cx, 204, 18, w)
    c.save(os.path.join(out_dir, "cart_icon.png"))


def lock(out_dir):
    s = 128
    c = Canvas(s, s)
    c.circle(64, 64, 62, (0.05, 0.06, 0.1, 0.55))
    c.ring(64, 52, 30, 18, INK)
    c.ring(64, 52, 26, 22, hex_colour("c9ccd6"))
    c.rounded(28, 52, 100, 108, 10, INK)
    c.rounded(32, 56, 96, 104, 8, lambda x, y: (1.0, 0.78 - 0.25 * (y - 56) / 48, 0.2, 1.0))
    c.circle(64, 76, 8, INK)
    c.rect(61, 78, 67, 94, INK)
    c.save(os.path.join(out_dir, "lock.png"))


def gem(out_dir):
    s = 64
    c = Canvas(s, s)
    c.polygon([(12, 24), (22, 10), (42, 10), (52, 24), (32, 56)], hex_colour("1b4f8a"))
    c.polygon([(16, 24), (24, 13), (40, 13), (48, 24), (32, 50)], hex_colour("4fb3ff"))
    c.polygon([(16, 24), (48, 24), (32, 50)], hex_colour("2a86e0"))
    c.polygon([(24, 13), (32, 24), (40, 13)], (1, 1, 1, 0.5))
    c.save(os.path.join(out_dir, "gem.png"))


def marker(out_dir):
    """The frame around the chosen day's button; see-through inside so the picture shows."""
    w, h = 200, 140
    c = Canvas(w, h)
    c.shade((0, 0, w, h), lambda x, y: not (10 <= x <= w - 10 and 10 <= y <= h - 10), YELLOW)
    for x, y in ((0, 0), (w - 24, 0), (0, h - 24), (w - 24, h - 24)):
        c.rect(x, y, x + 24, y + 24, ORANGE)
    c.save(os.path.join(out_dir, "day_marker.png"))


def video(out_dir):
    s = 64
    c = Canvas(s, s)
    c.rounded(4, 12, 60, 52, 8, INK)
    c.rounded(8, 16, 56, 48, 6, hex_colour("e03c3c"))
    c.polygon([(26, 22), (26, 42), (42, 32)], (1, 1, 1, 1))
    c.save(os.path.join(out_dir, "video.png"))


def generate(out_dir):
    for draw in (logo, icon, lock, gem, marker, video):  # the coin is the HUD's (hud.py)
        draw(out_dir)
