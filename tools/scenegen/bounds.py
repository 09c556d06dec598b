"""The edge of the world: a wall all round the ground, so nothing drives or walks off it.

The walls follow the city's Ground, whatever its size, so the two cannot drift apart."""

from .widgets import BOX, mesh, obj

HEIGHT = 2.5      # more than a car can climb or be thrown over
THICKNESS = 1.0
COLOR = [0.62, 0.6, 0.58, 1]  # concrete, darker than the sky and the grass


def materials():
    return [obj("Barrier", [{"type": "Material", "color": COLOR}])]


def _collider_extent(o):
    """Centre (x, z) and half sizes of the object's BoxCollider in the world, or None without one."""
    collider = next((c for c in o.get("components", []) if c["type"] == "BoxCollider"), None)
    if collider is None:
        return None
    pos = o.get("position", [0, 0, 0])
    scale = o.get("scale", [1, 1, 1])
    centre = collider.get("center", [0, 0, 0])
    size = collider["size"]
    return ((pos[0] + centre[0] * scale[0], pos[2] + centre[2] * scale[2]),
            (size[0] * scale[0] / 2, size[2] * scale[2] / 2))


def _ground_extent(city):
    """Centre (x, z) and half sizes of the city's Ground in the world: its own BoxCollider, or the pieces
    it is made of (the banks either side of a river)."""
    ground = next((c for c in city.get("children", []) if c["name"] == "Ground"), None)
    if ground is None:
        raise ValueError("bounds: the city has no object named Ground to close in")
    extents = [e for e in [_collider_extent(ground)] + [_collider_extent(c) for c in ground.get("children", [])] if e]
    if not extents:
        raise ValueError("bounds: the city's Ground has no BoxCollider")
    x0 = min(c[0] - h[0] for c, h in extents)
    x1 = max(c[0] + h[0] for c, h in extents)
    z0 = min(c[1] - h[1] for c, h in extents)
    z1 = max(c[1] + h[1] for c, h in extents)
    return (((x0 + x1) / 2, (z0 + z1) / 2), ((x1 - x0) / 2, (z1 - z0) / 2))


def _wall(name, pos, size):
    return obj(name, [mesh(BOX, "Barrier"), {"type": "BoxCollider", "size": [1, 1, 1]}], position=pos,
               scale=size)


def barriers(city):
    (cx, cz), (hx, hz) = _ground_extent(city)
    y = HEIGHT / 2
    inset = THICKNESS / 2
    return obj("WorldEdge", None, [
        _wall("North", [cx, y, cz + hz - inset], [2 * hx, HEIGHT, THICKNESS]),
        _wall("South", [cx, y, cz - hz + inset], [2 * hx, HEIGHT, THICKNESS]),
        _wall("East", [cx + hx - inset, y, cz], [THICKNESS, HEIGHT, 2 * hz - 2 * THICKNESS]),
        _wall("West", [cx - hx + inset, y, cz], [THICKNESS, HEIGHT, 2 * hz - 2 * THICKNESS]),
    ])
