"""The character's outfit textures: one shirt pattern per colour, wrapped round the preview's body
(rings across the texture's height become stripes round the torso)."""
import os

from .canvas import Canvas, hex_colour, mix

SIZE = 128
# Base, trim and pattern of each outfit, colour 1 first; the names match tools/scenegen/outfits.py.
OUTFITS = [
    ("d9342b", "ffffff", "rings"),
    ("2f6fd6", "ffd23f", "band"),
    ("2fa84f", "e8f5e0", "checks"),
    ("f2c21e", "2b1d14", "rings"),
    ("7a3cc8", "f4d8ff", "band"),
    ("f7931e", "ffffff", "checks"),
]


def outfit(base, trim, pattern):
    c = Canvas(SIZE, SIZE, hex_colour(base))
    base_c, trim_c = hex_colour(base), hex_colour(trim)
    # A slightly darker hem and a collar in the trim colour.
    c.rect(0, SIZE - 14, SIZE, SIZE, mix(base_c, (0, 0, 0, 1), 0.25))
    c.rect(0, 0, SIZE, 10, trim_c)
    if pattern == "rings":
        for y in range(22, SIZE - 20, 24):
            c.rect(0, y, SIZE, y + 9, trim_c)
    elif pattern == "band":
        c.rect(0, 48, SIZE, 76, trim_c)
        c.rect(0, 54, SIZE, 70, base_c)
    else:
        for gy in range(12, SIZE - 14, 16):
            for gx in range(0, SIZE, 16):
                if (gx // 16 + gy // 16) % 2 == 0:
                    c.rect(gx, gy, gx + 16, gy + 16, mix(base_c, trim_c, 0.45))
    return c


def generate(out_dir):
    for i, (base, trim, pattern) in enumerate(OUTFITS):
        outfit(base, trim, pattern).save(os.path.join(out_dir, "outfit_%d.png" % (i + 1)))
