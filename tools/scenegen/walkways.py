"""Where pedestrians may walk: the ground less the roads and the car park.

The navigation mesh is baked from walkable colliders. The ground itself stays solid but is not walkable;
thin walkable floor pieces lie level with its top everywhere but on the asphalt, so the mesh holds the
pavements, the grass, the promenade and the mall, and a walker's path never leads across a road, where the
traffic and the player drive. The town has no crossings, so nowhere is a road to be crossed on foot.
"""

from modelgen.catalog import CAR_PARK_CENTRE, CAR_PARK_SIZE

from . import districts as D
from . import streets as S
from .widgets import obj

THICKNESS = 0.02  # as the ground's own collider, whose top they share


def road_rects():
    """Ground-plan rectangles (x0, z0, x1, z1) where vehicles drive: every road with its kerbs, the
    junction squares and the car park."""
    reach = D.HALF + D.KERB
    rects = [(S.ROAD_X - reach, S.ROAD_FROM, S.ROAD_X + reach, S.ROAD_TO)]
    for s in D.STREETS:
        lo, hi = sorted((s.start, s.end))
        a, b = D.point(s, lo, -reach), D.point(s, hi, reach)
        rects.append((min(a[0], b[0]), min(a[1], b[1]), max(a[0], b[0]), max(a[1], b[1])))
    rects += [(x - reach, z - reach, x + reach, z + reach) for x, z in D.JUNCTIONS]
    cx, _, cz = CAR_PARK_CENTRE
    w, d = CAR_PARK_SIZE
    rects.append((cx - w / 2, cz - d / 2, cx + w / 2, cz + d / 2))
    return rects


def subtract(area, holes):
    """Disjoint rectangles that cover `area` less the `holes` (all (x0, z0, x1, z1)): cut into strips
    along x at every hole's edge, the open spans of each strip merged with the next strip's when equal."""
    ax0, az0, ax1, az1 = area
    holes = [(max(x0, ax0), max(z0, az0), min(x1, ax1), min(z1, az1)) for x0, z0, x1, z1 in holes]
    holes = [h for h in holes if h[0] < h[2] and h[1] < h[3]]
    xs = sorted({ax0, ax1} | {h[0] for h in holes} | {h[2] for h in holes})
    strips = []
    for x0, x1 in zip(xs, xs[1:]):
        cuts = sorted((h[1], h[3]) for h in holes if h[0] < x1 and x0 < h[2])
        spans, z = [], az0
        for c0, c1 in cuts:
            if c0 > z:
                spans.append((z, c0))
            z = max(z, c1)
        if z < az1:
            spans.append((z, az1))
        if strips and strips[-1][2] == spans and strips[-1][1] == x0:
            strips[-1][1] = x1
        else:
            strips.append([x0, x1, spans])
    return [(x0, z0, x1, z1) for x0, x1, spans in strips for z0, z1 in spans]


def floor(city):
    """Makes the city's ground pieces solid but not walkable, and returns the walkable floor that covers
    them less the roads."""
    ground = next(c for c in city["children"] if c["name"] == "Ground")
    pieces = ground.get("children") or [ground]
    holes = road_rects()
    out = []
    for piece in pieces:
        collider = next(c for c in piece["components"] if c["type"] == "BoxCollider")
        collider["walkable"] = False
        px, _, pz = piece["position"]
        sx, _, sz = piece["scale"]
        hx, hz = collider["size"][0] * sx / 2, collider["size"][2] * sz / 2
        for x0, z0, x1, z1 in subtract((px - hx, pz - hz, px + hx, pz + hz), holes):
            out.append(obj("Floor%d" % (len(out) + 1), [{
                "type": "BoxCollider", "size": [round(x1 - x0, 3), THICKNESS, round(z1 - z0, 3)],
                "center": [0, -THICKNESS / 2, 0], "walkable": True}],
                position=[round((x0 + x1) / 2, 3), 0, round((z0 + z1) / 2, 3)]))
    return obj("Walkways", None, out)
