"""The HUD's icons, white so a button's colour tints them (pause, shopping list, the driving pads and the
horn), and the gold coin shown beside the cash on every screen.

Icons are drawn from signed distances (negative inside, in pixels), so their edges are smooth at any
size; the renderer mipmaps sprites for the small sizes.
"""
import math
import os

from .png import write_png

SIZE = 128


# ---- signed distances (x right, y down, pixels from the picture's centre) ----------------------------

def box(px, py, cx, cy, hw, hh, r=0.0):
    qx, qy = abs(px - cx) - hw + r, abs(py - cy) - hh + r
    return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r


def circle(px, py, cx, cy, r):
    return math.hypot(px - cx, py - cy) - r


def segment(px, py, ax, ay, bx, by, r):
    """A stroke from a to b with round ends, r thick on each side."""
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy) - r


def polygon(px, py, pts):
    """Distance to a closed polygon, negative inside."""
    d = float("inf")
    inside = False
    n = len(pts)
    for i in range(n):
        ax, ay = pts[i]
        bx, by = pts[(i + 1) % n]
        ex, ey = bx - ax, by - ay
        t = max(0.0, min(1.0, ((px - ax) * ex + (py - ay) * ey) / (ex * ex + ey * ey)))
        d = min(d, math.hypot(px - ax - t * ex, py - ay - t * ey))
        if (ay > py) != (by > py) and px < ax + (py - ay) * ex / ey:
            inside = not inside
    return -d if inside else d


def rounded(d, r):
    return d - r


def union(*ds):
    return min(ds)


def cut(a, b):
    """a with b taken out."""
    return max(a, -b)


def coverage(d):
    return max(0.0, min(1.0, 0.5 - d))


def white_icon(shape):
    """A white icon: alpha from the shape; the colour stays white everywhere so mipmaps never darken."""
    pixels = []
    h = SIZE / 2
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            a = coverage(shape(x + 0.5 - h, y + 0.5 - h))
            row.extend((255, 255, 255, int(round(a * 255))))
        pixels.append(row)
    return pixels


# ---- the icons ----------------------------------------------------------------------------------------

def pause(x, y):
    return union(box(x, y, -17, 0, 10, 36, 6), box(x, y, 17, 0, 10, 36, 6))


def checklist(x, y):
    """Three rows of a tick in a box and a line: the shopping list."""
    ds = []
    for row in (-32, 0, 32):
        frame = cut(box(x, y, -30, row, 11, 11, 3), box(x, y, -30, row, 6.5, 6.5, 1))
        if row == -32:
            frame = cut(frame, box(x, y, -20, -40, 8, 8))  # room for the tick to stand out of its box
        ds.append(frame)
        ds.append(box(x, y, 16, row, 30, 5, 5))
    tick = union(segment(x, y, -37, -34, -30, -26, 3.5), segment(x, y, -30, -26, -16, -48, 3.5))
    return union(*ds, tick)


def arrow(direction):
    def shape(x, y):
        x *= direction
        head = rounded(polygon(x, y, [(-34, -38), (-34, 38), (30, 0)]), 6)
        return head
    return shape


def arrow_up(direction):
    """An arrow pointing up (1) or down (-1); the picture's y grows downwards."""
    right = arrow(1)
    return lambda x, y: right(-y * direction, x)


def climb(direction):
    """Engine up (1) or down (-1): an arrow over (or under) a bar, like a lift's button."""
    def shape(x, y):
        y *= direction
        head = rounded(polygon(x, y, [(-34, 12), (34, 12), (0, -40)]), 5)
        return union(head, box(x, y, 0, 34, 34, 7, 4))
    return shape


def turn(direction):
    """A turn to the left (-1) or right (1): three quarters of a ring ending in an arrow head."""
    def shape(x, y):
        x *= direction
        ring = abs(math.hypot(x, y) - 30) - 8
        angle = math.atan2(y, x)  # the gap at the top right, where the head sits
        arc = max(ring, -(angle + 1.2) * 30) if angle < -0.2 else ring
        head = rounded(polygon(x, y, [(18, -52), (18, -8), (52, -30)]), 3)
        return union(arc, head)
    return shape


def crank(x, y):
    """A pedal crank: a chain ring with teeth and an arm to a pedal (the bicycle's race button)."""
    teeth = min(box(x, y, 26 * math.cos(a), 26 * math.sin(a), 6, 6, 2) for a in
                [k * math.pi / 4 for k in range(8)])
    ring = cut(union(circle(x, y, 0, 0, 26), teeth), circle(x, y, 0, 0, 10))
    arm = segment(x, y, 0, 0, 30, 34, 6)
    pedal = box(x, y, 34, 40, 16, 6, 3)
    return union(ring, arm, pedal)


def reverse_picture(colour):
    """The bicycle's reverse button: a backwards arrow, white on a coloured disc."""
    def pixels():
        out = []
        h = SIZE / 2
        back = arrow(-1)
        for y in range(SIZE):
            row = []
            for x in range(SIZE):
                px, py = x + 0.5 - h, y + 0.5 - h
                disc = coverage(circle(px, py, 0, 0, 58))
                mark = coverage(union(back(px * 1.5 + 8, py * 1.5), box(px, py, 14, 0, 22, 9, 3)))
                col = tuple(int(c + (255 - c) * mark) for c in colour)
                row.extend((*col, int(round(disc * 255))))
            out.append(row)
        return out
    return pixels


def gas_pedal(x, y):
    """A tall pedal plate with ribs, tipped forward a little."""
    plate = box(x, y, 0, 0, 26, 48, 12)
    ribs = min(box(x, y, 0, row, 15, 3.2, 3) for row in (-30, -15, 0, 15, 30))
    return cut(plate, ribs)


def brake_pedal(x, y):
    """A wide pedal plate with ribs."""
    plate = box(x, y, 0, 4, 46, 34, 12)
    ribs = min(box(x, y, 0, row, 32, 3.2, 3) for row in (-14, 0, 14, 28))
    return cut(plate, ribs)


def horn(x, y):
    """A horn: a mouthpiece, a narrow tube and a flared bell opening to the right, with two sound waves."""
    flare = [(-6, -5), (6, -9), (16, -16), (24, -27), (24, 27), (16, 16), (6, 9), (-6, 5)]
    body = union(box(x, y, -26, 0, 22, 5, 2), rounded(polygon(x, y, flare), 1.5), circle(x, y, -48, 0, 8))
    d = body
    for r in (14, 26):
        ring = abs(math.hypot(x - 24, y) - r) - 3.5
        # Only the arc on the right, within 45 degrees of the axis.
        angle = abs(math.atan2(y, x - 24))
        d = union(d, max(ring, (angle - 0.8) * r))
    return d


def clock(x, y):
    """A stopwatch face: a ring, a crown on top and two hands, for the day's time."""
    ring = abs(circle(x, y, 0, 6, 44)) - 7
    crown = union(box(x, y, 0, -46, 9, 6, 2), box(x, y, 0, -56, 16, 5, 3))
    hands = union(segment(x, y, 0, 6, 0, -22, 5), segment(x, y, 0, 6, 20, 18, 5))
    return union(ring, crown, hands)


def coin():
    """A gold coin: a rim, a lighter face, an embossed star, and a highlight at the top left."""
    gold, rim, light, deep = (250, 196, 40), (196, 120, 16), (255, 226, 110), (214, 146, 20)
    pixels = []
    h = SIZE / 2
    star = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        r = 30 if i % 2 == 0 else 13
        star.append((r * math.cos(a), r * math.sin(a)))
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            px, py = x + 0.5 - h, y + 0.5 - h
            outer = circle(px, py, 0, 0, 60)
            face_d = circle(px, py, 0, 0, 48)
            col = rim
            f = coverage(face_d)
            shine = max(0.0, min(1.0, (-(px + py) / 90.0)))  # brighter towards the top left
            face_col = tuple(int(g + (l - g) * shine * 0.8) for g, l in zip(gold, light))
            col = tuple(int(r_ + (fc - r_) * f) for r_, fc in zip(rim, face_col))
            s = coverage(rounded(polygon(px, py, star), 2))
            col = tuple(int(c + (d - c) * s) for c, d in zip(col, deep))
            a = coverage(outer)
            row.extend((*col, int(round(a * 255))))
        pixels.append(row)
    return pixels


ICONS = {
    "icon_pause": pause,
    "icon_list": checklist,
    "icon_left": arrow(-1),
    "icon_right": arrow(1),
    "icon_gas": gas_pedal,
    "icon_brake": brake_pedal,
    "icon_horn": horn,
    "icon_clock": clock,
    "icon_up": arrow_up(1),
    "icon_down": arrow_up(-1),
    "icon_climb": climb(1),
    "icon_descend": climb(-1),
    "icon_turn_left": turn(-1),
    "icon_turn_right": turn(1),
    "icon_pedal": crank,
}
# Pictures in their own colours, not tinted by their button.
PICTURES = {
    "reverse_green": reverse_picture((46, 170, 80)),
    "reverse_red": reverse_picture((214, 58, 48)),
}


def generate(out_dir):
    write_png(os.path.join(out_dir, "coin.png"), SIZE, SIZE, coin())
    for name, shape in ICONS.items():
        write_png(os.path.join(out_dir, name + ".png"), SIZE, SIZE, white_icon(shape))
    for name, draw in PICTURES.items():
        write_png(os.path.join(out_dir, name + ".png"), SIZE, SIZE, draw())
