"""A small RGBA painter: shapes are drawn at twice the size and averaged down, for smooth edges.

Colours are (r, g, b, a) tuples of 0..1 floats; coordinates are in output pixels, origin top-left.
"""
import math

from .png import write_png

SS = 2  # samples per output pixel along each axis


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(4))


def hex_colour(h, alpha=1.0):
    h = h.lstrip("#")
    return (int(h[0:2], 16) / 255, int(h[2:4], 16) / 255, int(h[4:6], 16) / 255, alpha)


class Canvas:
    def __init__(self, width, height, background=(0, 0, 0, 0)):
        self.width, self.height = width, height
        self.w, self.h = width * SS, height * SS
        self.px = [list(background) for _ in range(self.w * self.h)]

    # ---- blending -------------------------------------------------------------------------------------
    def _blend(self, i, c):
        a = c[3]
        if a <= 0:
            return
        d = self.px[i]
        if a >= 1:
            d[0], d[1], d[2], d[3] = c[0], c[1], c[2], 1.0
            return
        out_a = a + d[3] * (1 - a)
        for k in range(3):
            d[k] = (c[k] * a + d[k] * d[3] * (1 - a)) / out_a if out_a > 0 else 0
        d[3] = out_a

    def _span(self, x0, y0, x1, y1):
        return (max(0, int(math.floor(x0 * SS))), min(self.w, int(math.ceil(x1 * SS))),
                max(0, int(math.floor(y0 * SS))), min(self.h, int(math.ceil(y1 * SS))))

    def shade(self, box, inside, colour):
        """Fills the samples of box (x0, y0, x1, y1) for which inside(x, y) holds; colour may be a function."""
        sx0, sx1, sy0, sy1 = self._span(*box)
        fn = callable(colour)
        for sy in range(sy0, sy1):
            y = (sy + 0.5) / SS
            row = sy * self.w
            for sx in range(sx0, sx1):
                x = (sx + 0.5) / SS
                if inside(x, y):
                    self._blend(row + sx, colour(x, y) if fn else colour)

    # ---- shapes ---------------------------------------------------------------------------------------
    def rect(self, x0, y0, x1, y1, colour):
        self.shade((x0, y0, x1, y1), lambda x, y: True, colour)

    def gradient(self, x0, y0, x1, y1, top, bottom):
        self.rect(x0, y0, x1, y1, lambda x, y: mix(top, bottom, (y - y0) / max(1e-6, y1 - y0)))

    def rounded(self, x0, y0, x1, y1, r, colour):
        def inside(x, y):
            cx = min(max(x, x0 + r), x1 - r)
            cy = min(max(y, y0 + r), y1 - r)
            return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
        self.shade((x0, y0, x1, y1), inside, colour)

    def circle(self, cx, cy, r, colour):
        self.shade((cx - r, cy - r, cx + r, cy + r), lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, colour)

    def ring(self, cx, cy, r_out, r_in, colour):
        def inside(x, y):
            d = (x - cx) ** 2 + (y - cy) ** 2
            return r_in * r_in <= d <= r_out * r_out
        self.shade((cx - r_out, cy - r_out, cx + r_out, cy + r_out), inside, colour)

    def ellipse(self, cx, cy, rx, ry, colour):
        self.shade((cx - rx, cy - ry, cx + rx, cy + ry),
                   lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1, colour)

    def polygon(self, points, colour):
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        n = len(points)

        def inside(x, y):
            c = False
            j = n - 1
            for i in range(n):
                xi, yi = points[i]
                xj, yj = points[j]
                if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    c = not c
                j = i
            return c
        self.shade((min(xs), min(ys), max(xs), max(ys)), inside, colour)

    def line(self, x0, y0, x1, y1, width, colour):
        dx, dy = x1 - x0, y1 - y0
        length2 = dx * dx + dy * dy or 1e-9
        half = width / 2

        def inside(x, y):
            t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / length2))
            px, py = x0 + t * dx, y0 + t * dy
            return (x - px) ** 2 + (y - py) ** 2 <= half * half
        self.shade((min(x0, x1) - half, min(y0, y1) - half, max(x0, x1) + half, max(y0, y1) + half), inside, colour)

    # ---- output ---------------------------------------------------------------------------------------
    def rows(self):
        out = []
        n = SS * SS
        for y in range(self.height):
            row = bytearray()
            for x in range(self.width):
                r = g = b = a = 0.0
                for oy in range(SS):
                    base = (y * SS + oy) * self.w + x * SS
                    for ox in range(SS):
                        p = self.px[base + ox]
                        r += p[0] * p[3]
                        g += p[1] * p[3]
                        b += p[2] * p[3]
                        a += p[3]
                if a > 0:
                    row += bytes((round(r / a * 255), round(g / a * 255), round(b / a * 255), round(a / n * 255)))
                else:
                    row += b"\x00\x00\x00\x00"
            out.append(row)
        return out

    def save(self, path):
        write_png(path, self.width, self.height, self.rows())
