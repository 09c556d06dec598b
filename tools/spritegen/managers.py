"""The result dialog's manager pictures: a happy and a sad face under a delivery cap."""
import math
import os

from .png import write_png

SIZE = 128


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


def generate(out_dir):
    for name, smile in (("manager_happy", True), ("manager_sad", False)):
        write_png(os.path.join(out_dir, name + ".png"), SIZE, SIZE, face(smile))
