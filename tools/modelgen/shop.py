"""The mall and its furniture: the building's outer shell, a shelf unit, the shopping cart, the cash desk
and the cash machine. Each builder takes the measures the gameplay scene lays the mall out by (passed in
by tools/gen_models.py from tools/scenegen), so a model always fits the colliders and zones around it.
Every model stands on its origin and faces +z.
"""
from .geometry import Mesh
from .glb import Node

CLADDING = "#e8743b"  # a warm orange that no sky has
CLADDING_DARK = "#c95a2a"
CREAM = "#f6efe0"
PLINTH = "#5b5f66"
GLASS = "#35577a"
FRAME = "#f4f4f0"
RED = "#d8342c"
STEEL = "#b9c0c8"
DARK = "#2e3138"

SHELL_DEPTH = 0.15  # how far the cladding stands out from the walls
PARAPET = 1.2       # how far the facade rises above the walls, hiding the flat roof


def mall_shell(width, depth, height, entrance_x, entrance_half, entrance_height):
    """The hall's outside: a shop front round the entrance (glass windows, pillars, a canopy, a cornice
    and a parapet), and plain cladding on the sides and the back. `width` and `depth` are the walls'
    outer measures; the origin is the middle of the footprint, the front at z = depth / 2."""
    m = Mesh()
    hw, hd, top = width / 2, depth / 2, height + PARAPET
    t = SHELL_DEPTH
    fz = hd + t / 2  # middle of the front cladding
    door_l, door_r = entrance_x - entrance_half, entrance_x + entrance_half
    window_top = entrance_height - 0.2
    # The front, in three pieces round the entrance: the opening stays as wide and tall as the wall's.
    for x0, x1 in ((-hw - t, door_l), (door_r, hw + t)):
        w = x1 - x0
        m.box(((x0 + x1) / 2, (window_top + top) / 2, fz), (w, top - window_top, t), CLADDING)
        m.box(((x0 + x1) / 2, 0.2, fz + 0.02), (w, 0.4, t + 0.04), PLINTH)
        # Shop windows between the plinth and the cladding, with white mullions.
        glass_l, glass_r = x0 + 0.6, x1 - 0.6
        if glass_r - glass_l > 1.0:
            m.box(((glass_l + glass_r) / 2, (0.4 + window_top) / 2, fz), (glass_r - glass_l, window_top - 0.4, t * 0.6),
                  GLASS)
            panes = max(1, round((glass_r - glass_l) / 2.2))
            for k in range(panes + 1):
                x = glass_l + (glass_r - glass_l) * k / panes
                m.box((x, (0.4 + window_top) / 2, fz + 0.03), (0.12, window_top - 0.4, t), FRAME)
            m.box(((glass_l + glass_r) / 2, window_top, fz + 0.03), (glass_r - glass_l + 0.12, 0.12, t), FRAME)
            for x in (x0 + 0.3, x1 - 0.3):  # the glass's side piers
                m.box((x, (0.4 + window_top) / 2, fz), (0.6, window_top - 0.4, t), CLADDING)
    m.box((entrance_x, (entrance_height + top) / 2, fz), (door_r - door_l, top - entrance_height, t), CLADDING)
    # Pillars at the corners and either side of the entrance.
    for x in (-hw, hw, door_l - 0.3, door_r + 0.3):
        m.box((x, top / 2, fz + 0.12), (0.6, top, 0.3), CREAM, bevel=0.06)
    # Cornice and the parapet's coping, right round the building.
    m.box((0, height + 0.15, fz + 0.1), (width + 2 * t + 0.3, 0.3, t + 0.3), CREAM, bevel=0.05)
    m.box((0, top + 0.06, fz), (width + 2 * t + 0.1, 0.12, t + 0.1), CREAM)
    # The canopy over the entrance, with a red fascia, and the glass doors slid open either side.
    canopy_w, canopy_d = 2 * entrance_half + 2.4, 2.0
    cy = entrance_height + 0.25
    m.box((entrance_x, cy, fz + canopy_d / 2), (canopy_w, 0.22, canopy_d), FRAME, bevel=0.05)
    m.box((entrance_x, cy, fz + canopy_d), (canopy_w + 0.04, 0.34, 0.08), RED)
    for side in (-1, 1):
        x = entrance_x + side * (entrance_half + 0.35)
        m.box((x, entrance_height / 2, fz + 0.09), (0.7, entrance_height - 0.05, 0.05), GLASS)
        m.box((x, entrance_height / 2, fz + 0.12), (0.74, entrance_height, 0.04), FRAME)
    m.box((entrance_x, entrance_height + 0.05, fz + 0.08), (2 * entrance_half, 0.1, t), FRAME)  # the door head
    # Sides and back: cladding with a plinth and pilasters.
    for side in (-1, 1):
        x = side * (hw + t / 2)
        m.box((x, top / 2, 0), (t, top, depth), CLADDING)
        m.box((x + side * 0.02, 0.2, 0), (t + 0.04, 0.4, depth), PLINTH)
        m.box((x, height + 0.15, 0), (t + 0.3, 0.3, depth + 2 * t), CREAM)
        m.box((x, top + 0.06, 0), (t + 0.1, 0.12, depth + 2 * t), CREAM)
        n = max(1, round(depth / 6))
        for k in range(1, n):
            m.box((x + side * 0.08, top / 2, -hd + depth * k / n), (t, top, 0.45), CLADDING_DARK)
    bz = -hd - t / 2
    m.box((0, top / 2, bz), (width + 2 * t, top, t), CLADDING)
    m.box((0, 0.2, bz - 0.02), (width + 2 * t, 0.4, t + 0.04), PLINTH)
    m.box((0, height + 0.15, bz), (width + 2 * t + 0.3, 0.3, t + 0.3), CREAM)
    # The parapet's inner face, so it does not show the sky through it from above.
    m.box((0, height + PARAPET / 2, hd - 0.3), (width - 0.2, PARAPET, 0.1), CLADDING_DARK)
    return [Node("Shell", "Shell")], {"Shell": m}


def shelf_unit(length, depth, height, boards, board_thickness):
    """A gondola shelf along z: end frames, a back panel, boards with coloured price rails, a kick plate
    and a header. The origin is the middle of its foot; `boards` are the boards' top heights."""
    m = Mesh()
    hl, hd = length / 2, depth / 2
    for z in (-hl, hl):
        m.box((0, height / 2, z), (depth, height, 0.08), STEEL, bevel=0.02)
        m.box((0, height + 0.04, z), (depth + 0.04, 0.08, 0.12), DARK)
    m.box((0, height / 2 + 0.05, 0), (0.06, height - 0.1, length), "#e3e6ea")
    m.box((0, 0.07, 0), (depth, 0.14, length), DARK)  # the kick plate
    for y in boards:
        m.box((0, y - board_thickness / 2, 0), (depth, board_thickness, length), "#fbfbf8")
        for side in (-1, 1):  # the price rail on each board's front edge
            m.box((side * (hd - 0.01), y - board_thickness - 0.03, 0), (0.02, 0.06, length), "#2f6fbf")
    m.box((0, height + 0.2, 0), (0.1, 0.3, length * 0.96), RED)  # the header along the top
    return [Node("Unit", "Unit")], {"Unit": m}


def shelf_stock(boxes, origin):
    """The goods on one shelf: plain boxes (`boxes` as (centre, size, colour) in the scene's metres), in
    the axes of the shelf's `origin`."""
    m = Mesh()
    ox, oy, oz = origin
    for (x, y, z), size, colour in boxes:
        m.box((x - ox, y - oy, z - oz), size, tuple(colour))
    return [Node("Stock", "Stock")], {"Stock": m}


def cart(inside, floor, handle_y, handle_z, handle_half, post_x, wheel_spots, wheel_radius):
    """The shopping cart: a wire basket `inside` = (width, height, length) on a frame, a red handle at the
    pushing end (+z), and four castors."""
    m = Mesh()
    w, h, l = inside
    bar = 0.025
    y0, y1 = floor, floor + h
    # The rim and the bottom frame, then the wires of the sides, the ends and the floor.
    for y in (y0, y1):
        m.box((0, y, -l / 2), (w + bar, bar, bar), STEEL)
        m.box((0, y, l / 2), (w + bar, bar, bar), STEEL)
        for x in (-w / 2, w / 2):
            m.box((x, y, 0), (bar, bar, l + bar), STEEL)
    for k in range(1, 7):
        z = -l / 2 + l * k / 7
        for x in (-w / 2, w / 2):
            m.box((x, (y0 + y1) / 2, z), (bar * 0.6, h, bar * 0.6), STEEL)
        m.box((0, y0, z), (w, bar * 0.6, bar * 0.6), STEEL)
    for k in range(1, 5):
        x = -w / 2 + w * k / 5
        for z in (-l / 2, l / 2):
            m.box((x, (y0 + y1) / 2, z), (bar * 0.6, h, bar * 0.6), STEEL)
    m.box((0, y0 - 0.01, 0), (w, 0.012, l), "#8d959e")  # the floor plate under the wires
    for x in (-w / 2, w / 2):  # red corner guards
        for z in (-l / 2, l / 2):
            m.box((x, y1, z), (0.06, 0.06, 0.06), RED)
    # The frame: rails under the basket, posts up to the handle.
    for x in (-post_x, post_x):
        m.box((x, 0.2, 0), (0.035, 0.035, l), STEEL)
        m.box((x, (0.2 + handle_y) / 2, handle_z - 0.04), (0.035, handle_y - 0.2, 0.035), STEEL, rot=(8, 0, 0))
    m.cylinder((0, handle_y, handle_z), 0.035, 2 * handle_half, RED, segments=8, rot=(0, 0, 90))
    for x, z in wheel_spots:
        m.box((x, wheel_radius + 0.06, z), (0.04, 0.1, 0.04), STEEL)  # the castor's fork
        m.cylinder((x, wheel_radius, z), wheel_radius, 0.035, DARK, segments=8, rot=(0, 0, 90))
    return [Node("Cart", "Cart")], {"Cart": m}


def cash_desk(size, top_height):
    """The checkout desk: a cabinet with a wooden front, a belt on the top towards the customer's side
    (+z), the till and a card terminal. `size` is the cabinet's (width, height, depth)."""
    w, h, d = size
    m = Mesh()
    m.box((0, h / 2, 0), (w, h, d), "#2f5f9e", bevel=0.05)
    m.box((0, h * 0.55, d / 2 + 0.01), (w - 0.3, h * 0.6, 0.03), "#c98b4e")  # the wooden front panel
    m.box((0, 0.05, 0), (w + 0.04, 0.1, d + 0.04), DARK)
    m.box((0, top_height, 0), (w + 0.1, 0.04, d + 0.1), "#f2f2ee", bevel=0.015)
    m.box((-0.35, top_height + 0.03, 0.1), (w * 0.55, 0.03, d * 0.5), "#222428")  # the belt
    till = (w / 2 - 0.7, top_height)
    m.box((till[0], till[1] + 0.12, -0.1), (0.5, 0.22, 0.4), "#3a3f48", bevel=0.03)
    m.box((till[0], till[1] + 0.38, -0.15), (0.42, 0.28, 0.04), "#1d2b3a", rot=(-15, 0, 0))  # its screen
    m.box((till[0], till[1] + 0.38, -0.128), (0.36, 0.22, 0.01), "#6fd3f0", rot=(-15, 0, 0))
    m.box((till[0] + 0.45, till[1] + 0.06, 0.2), (0.12, 0.1, 0.18), DARK, rot=(-20, 0, 0))  # card terminal
    return [Node("Desk", "Desk")], {"Desk": m}


def cash_machine(size):
    """The cash machine: a cabinet (`size` = width, height, depth) with a bezel round the screen (the
    screen itself is the scene's sign), a keypad shelf, a card slot, a cash slot and a lit header."""
    w, h, d = size
    m = Mesh()
    m.box((0, h / 2, 0), (w, h, d), "#27406b", bevel=0.05)
    m.box((0, h + 0.12, 0), (w + 0.04, 0.24, d + 0.04), "#f2c14e", bevel=0.03)  # the header
    m.box((0, 1.35, d / 2), (w - 0.08, 0.52, 0.02), DARK)  # bezel behind the screen
    m.box((0, 0.95, d / 2 + 0.12), (w - 0.1, 0.05, 0.26), STEEL, rot=(15, 0, 0))  # keypad shelf
    for k in range(9):
        x, y = -0.12 + (k % 3) * 0.12, 0.985
        m.box((x, y, d / 2 + 0.06 + (k // 3) * 0.07), (0.08, 0.02, 0.05), "#e8ecf0", rot=(15, 0, 0))
    m.box((0.22, 1.08, d / 2 + 0.01), (0.12, 0.02, 0.03), "#58d16b")  # card slot with its light
    m.box((0, 0.72, d / 2 + 0.01), (0.4, 0.04, 0.03), DARK)  # cash slot
    return [Node("Machine", "Machine")], {"Machine": m}

