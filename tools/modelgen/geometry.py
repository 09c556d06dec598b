"""Low-poly meshes built from primitives, in the game's axes (y up, z forward, x right).

Every face is flat-shaded unless asked otherwise, and every triangle faces outward: cross(b - a, c - a)
points out of the shape, which is the engine's convention. Colours are display values, "#rrggbb" or
(r, g, b[, a]) in 0..1.
"""
import contextlib
import math

# While set, new meshes are built coarse: the far version of a model, drawn in its place once it is
# small in the view (see coarse() and Mesh.coarse).
_COARSE = [False]


@contextlib.contextmanager
def coarse():
    """Builds the meshes made inside it as far versions: boxes without bevels, cylinders and cones with
    fewer sides, the finest spheres one step coarser, and none of the small details a builder leaves out
    when `Mesh.coarse` is set. Coarser spheres than that would show their facets."""
    _COARSE.append(True)
    try:
        yield
    finally:
        _COARSE.pop()


def coarse_segments(segments):
    """The sides a round shape keeps in a far version: two thirds, at least six."""
    return max(6, round(segments * 2 / 3)) if segments > 6 else segments


def rgb(c):
    if isinstance(c, str):
        c = c.lstrip("#")
        return (int(c[0:2], 16) / 255, int(c[2:4], 16) / 255, int(c[4:6], 16) / 255, 1.0)
    return tuple(c) if len(c) == 4 else (c[0], c[1], c[2], 1.0)


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def scale(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def normalize(a):
    n = math.sqrt(dot(a, a))
    return (a[0] / n, a[1] / n, a[2] / n) if n > 1e-12 else (0.0, 1.0, 0.0)


def rotation(deg):
    """3x3 rows of the engine's Euler rotation R = Ry * Rx * Rz (degrees)."""
    x, y, z = (math.radians(d) for d in deg)
    cx, sx, cy, sy, cz, sz = math.cos(x), math.sin(x), math.cos(y), math.sin(y), math.cos(z), math.sin(z)
    ry = ((cy, 0, sy), (0, 1, 0), (-sy, 0, cy))
    rx = ((1, 0, 0), (0, cx, -sx), (0, sx, cx))
    rz = ((cz, -sz, 0), (sz, cz, 0), (0, 0, 1))

    def mul(a, b):
        return tuple(tuple(sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)) for i in range(3))

    return mul(mul(ry, rx), rz)


def apply(m, v):
    return (dot(m[0], v), dot(m[1], v), dot(m[2], v))


class Mesh:
    def __init__(self, textured=False):
        self.vertices = []  # (position, normal, colour, uv)
        self.indices = []
        self.textured = textured
        self.coarse = _COARSE[-1]  # a far version: builders leave small details out of it
        self.dropped = 0.0  # in a far version, the largest detail left out, metres

    def keeps(self, size):
        """Whether a detail `size` metres across goes into this mesh: always, but in a far version, which
        leaves it out and remembers the largest it left out."""
        if self.coarse:
            self.dropped = max(self.dropped, size)
        return not self.coarse

    @property
    def triangles(self):
        return len(self.indices) // 3

    def vertex(self, p, n, c, uv=(0.0, 0.0)):
        self.vertices.append((tuple(p), tuple(n), rgb(c), tuple(uv)))
        return len(self.vertices) - 1

    def poly(self, points, color, outward=None, uvs=None, normals=None):
        """A flat convex polygon, wound so that it faces `outward` when that is given."""
        points = list(points)
        uvs = list(uvs) if uvs else [(0.0, 0.0)] * len(points)
        n = cross(sub(points[1], points[0]), sub(points[2], points[0]))
        if len(points) > 3 and dot(n, n) < 1e-12:
            n = cross(sub(points[2], points[0]), sub(points[3], points[0]))
        if outward is not None and dot(n, outward) < 0:
            points.reverse()
            uvs.reverse()
            if normals:
                normals = list(reversed(normals))
            n = scale(n, -1)
        n = normalize(n)
        base = len(self.vertices)
        for i, p in enumerate(points):
            self.vertex(p, normals[i] if normals else n, color, uvs[i])
        for i in range(1, len(points) - 1):
            self.indices += [base, base + i, base + i + 1]

    def extend(self, other, offset=(0, 0, 0), rot=None):
        m = rotation(rot) if rot else None
        base = len(self.vertices)
        for (p, n, c, uv) in other.vertices:
            if m:
                p, n = apply(m, p), apply(m, n)
            self.vertices.append((add(p, offset), n, c, uv))
        self.indices += [base + i for i in other.indices]
        self.dropped = max(self.dropped, other.dropped)
        return self

    # ---- primitives, each built around its own centre then turned by `rot` and moved to `at` ----------

    def box(self, at, size, color, bevel=0.0, rot=None, colors=None):
        """A box with chamfered edges. `colors` may give "top", "bottom" or "side" colours."""
        colors = colors or {}
        part = Mesh()
        h = [s / 2 for s in size]
        b = min(bevel, *[x * 0.49 for x in h])
        if b > 0 and not self.keeps(b):
            b = 0.0
        inner = [x - b for x in h]
        for axis in range(3):
            for sign in (1, -1):
                a1, a2 = (axis + 1) % 3, (axis + 2) % 3
                pts = []
                for u, v in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                    p = [0.0, 0.0, 0.0]
                    p[axis] = sign * h[axis]
                    p[a1] = u * inner[a1]
                    p[a2] = v * inner[a2]
                    pts.append(tuple(p))
                out = [0.0, 0.0, 0.0]
                out[axis] = sign
                face = "top" if (axis == 1 and sign > 0) else "bottom" if axis == 1 else "side"
                part.poly(pts, colors.get(face, color), tuple(out))
        if b > 0:
            edge_color = colors.get("side", color)
            for a1 in range(3):
                for a2 in range(a1 + 1, 3):
                    a3 = 3 - a1 - a2
                    for s1 in (1, -1):
                        for s2 in (1, -1):
                            pts = []
                            for s3, first in ((-1, True), (1, True), (1, False), (-1, False)):
                                p = [0.0, 0.0, 0.0]
                                p[a1] = s1 * (h[a1] if first else inner[a1])
                                p[a2] = s2 * (inner[a2] if first else h[a2])
                                p[a3] = s3 * inner[a3]
                                pts.append(tuple(p))
                            out = [0.0, 0.0, 0.0]
                            out[a1], out[a2] = s1, s2
                            top = (a1 == 1 and s1 > 0) or (a2 == 1 and s2 > 0)
                            part.poly(pts, colors.get("top", edge_color) if top and "top" in colors else edge_color,
                                      tuple(out))
            for sx in (1, -1):
                for sy in (1, -1):
                    for sz in (1, -1):
                        s = (sx, sy, sz)
                        pts = []
                        for full in range(3):
                            pts.append(tuple(s[k] * (h[k] if k == full else inner[k]) for k in range(3)))
                        part.poly(pts, colors.get("side", color), s)
        return self.extend(part, at, rot)

    def cylinder(self, at, radius, height, color, segments=12, rot=None, cap_color=None, smooth=True,
                 radius_top=None, bevel=0.0):
        """Upright around y (turn it with `rot`), centred on `at`. A top radius makes a truncated cone;
        `bevel` chamfers both rims."""
        part = Mesh()
        if self.coarse:
            fewer = coarse_segments(segments)
            # What fewer sides cut off the outline: the sagitta of the longer chord.
            self.keeps(max(radius, radius_top or 0.0) * (1 - math.cos(math.pi / fewer)))
            if bevel > 0:
                self.keeps(bevel)
            segments, bevel = fewer, 0.0
        rt = radius if radius_top is None else radius_top
        y0, y1 = -height / 2, height / 2
        rings = [(radius, y0), (rt, y1)]
        if bevel > 0:
            rings = [(radius - bevel, y0), (radius, y0 + bevel), (rt, y1 - bevel), (rt - bevel, y1)]
        for r in range(len(rings) - 1):
            (ra, ya), (rb, yb) = rings[r], rings[r + 1]
            slope = (ra - rb) / max(yb - ya, 1e-9)
            for i in range(segments):
                t0 = 2 * math.pi * i / segments
                t1 = 2 * math.pi * (i + 1) / segments
                pts = [(ra * math.sin(t0), ya, ra * math.cos(t0)), (ra * math.sin(t1), ya, ra * math.cos(t1)),
                       (rb * math.sin(t1), yb, rb * math.cos(t1)), (rb * math.sin(t0), yb, rb * math.cos(t0))]
                mid = (t0 + t1) / 2
                out = (math.sin(mid), slope, math.cos(mid))
                normals = None
                if smooth:
                    normals = [normalize((math.sin(t), slope, math.cos(t))) for t in (t0, t1, t1, t0)]
                if ra < 1e-9:
                    pts, normals = pts[1:], normals[1:] if normals else None
                elif rb < 1e-9:
                    pts, normals = pts[:3], normals[:3] if normals else None
                part.poly(pts, color, out, normals=normals)
        cap = cap_color or color
        for (r, y), sign in ((rings[0], -1), (rings[-1], 1)):
            if r > 1e-9:
                part.poly([(r * math.sin(2 * math.pi * i / segments), y, r * math.cos(2 * math.pi * i / segments))
                           for i in range(segments)], cap, (0, sign, 0))
        return self.extend(part, at, rot)

    def cone(self, at, radius, height, color, segments=10, smooth=False):
        """An upright cone; `at` is the centre of its base."""
        return self.cylinder(add(at, (0, height / 2, 0)), radius, height, color, segments, smooth=smooth,
                             radius_top=0.0)

    def paint_uv(self, uv, first=0):
        """Points the texture coordinates of vertices from `first` on at one spot of the atlas (a solid
        colour cell), so untextured parts can share a textured mesh."""
        for i in range(first, len(self.vertices)):
            p, n, c, _ = self.vertices[i]
            self.vertices[i] = (p, n, c, tuple(uv))
        return self

    def sphere(self, at, radius, color, size=None, detail=1, rot=None, smooth=False):
        """A low-poly icosphere; `size` stretches it into an ellipsoid (x, y, z radii)."""
        part = Mesh()
        if self.coarse and detail >= 2:
            detail -= 1
            self.keeps(max(size or (radius,)) * 0.05)  # roughly how far the coarser faces sink in
        t = (1 + math.sqrt(5)) / 2
        verts = [normalize(v) for v in [(-1, t, 0), (1, t, 0), (-1, -t, 0), (1, -t, 0), (0, -1, t), (0, 1, t),
                                        (0, -1, -t), (0, 1, -t), (t, 0, -1), (t, 0, 1), (-t, 0, -1), (-t, 0, 1)]]
        faces = [(0, 11, 5), (0, 5, 1), (0, 1, 7), (0, 7, 10), (0, 10, 11), (1, 5, 9), (5, 11, 4), (11, 10, 2),
                 (10, 7, 6), (7, 1, 8), (3, 9, 4), (3, 4, 2), (3, 2, 6), (3, 6, 8), (3, 8, 9), (4, 9, 5),
                 (2, 4, 11), (6, 2, 10), (8, 6, 7), (9, 8, 1)]
        for _ in range(detail):
            cache = {}

            def mid(a, b):
                key = (min(a, b), max(a, b))
                if key not in cache:
                    verts.append(normalize(scale(add(verts[a], verts[b]), 0.5)))
                    cache[key] = len(verts) - 1
                return cache[key]

            nxt = []
            for a, b, c in faces:
                ab, bc, ca = mid(a, b), mid(b, c), mid(c, a)
                nxt += [(a, ab, ca), (b, bc, ab), (c, ca, bc), (ab, bc, ca)]
            faces = nxt
        rx, ry, rz = size if size else (radius, radius, radius)
        for a, b, c in faces:
            pts = [(verts[i][0] * rx, verts[i][1] * ry, verts[i][2] * rz) for i in (a, b, c)]
            centre = scale(add(add(pts[0], pts[1]), pts[2]), 1 / 3)
            normals = None
            if smooth:
                normals = [normalize((verts[i][0] / rx, verts[i][1] / ry, verts[i][2] / rz)) for i in (a, b, c)]
            part.poly(pts, color, centre, normals=normals)
        return self.extend(part, at, rot)

    def quad(self, corners, color, uvs=None, outward=(0, 1, 0)):
        """A flat quad (decals: road lines, bay markings, facades with an atlas cell)."""
        self.poly(corners, color, outward, uvs)
        return self
