#!/usr/bin/env python3
"""Draws the screens' pictograms of res/icons: white shapes on a transparent
ground (TGA for the list icons, PNG for the back arrow and the deep-sky
legend). Run once by hand after a change; the pictures are kept in res/icons.

    python3 resources/make_icons.py resources/res/icons
"""
import math
import os
import struct
import sys
import zlib

SS = 4  # supersampling per axis


class Canvas:
    def __init__(self, size):
        self.size = size
        self.n = size * SS
        self.cov = bytearray(self.n * self.n)  # 0/1 coverage at the fine grid
        self.colour = {}  # optional per-fine-pixel colour override (r, g, b)

    def plot(self, x, y, rgb=None):
        if 0 <= x < self.n and 0 <= y < self.n:
            self.cov[y * self.n + x] = 1
            if rgb:
                self.colour[y * self.n + x] = rgb

    def shape(self, inside, rgb=None):
        """Fills every fine pixel whose centre (in icon units 0..1) is inside."""
        for y in range(self.n):
            v = (y + 0.5) / self.n
            for x in range(self.n):
                u = (x + 0.5) / self.n
                if inside(u, v):
                    self.plot(x, y, rgb)

    def disc(self, cx, cy, r, rgb=None):
        self.shape(lambda u, v: (u - cx) ** 2 + (v - cy) ** 2 <= r * r, rgb)

    def ring(self, cx, cy, r, w, rgb=None):
        self.shape(lambda u, v: abs(math.hypot(u - cx, v - cy) - r) <= w / 2, rgb)

    def ellipse_ring(self, cx, cy, rx, ry, w, angle=0.0, rgb=None):
        ca, sa = math.cos(angle), math.sin(angle)

        def inside(u, v):
            x, y = u - cx, v - cy
            x, y = x * ca + y * sa, -x * sa + y * ca
            d = math.hypot(x / rx, y / ry)
            return abs(d - 1.0) * min(rx, ry) <= w / 2

        self.shape(inside, rgb)

    def rect(self, x0, y0, x1, y1, rgb=None):
        self.shape(lambda u, v: x0 <= u <= x1 and y0 <= v <= y1, rgb)

    def frame(self, x0, y0, x1, y1, w):
        self.shape(lambda u, v: (x0 <= u <= x1 and y0 <= v <= y1) and
                   not (x0 + w < u < x1 - w and y0 + w < v < y1 - w))

    def line(self, pts, w, rgb=None):
        segs = list(zip(pts, pts[1:]))

        def inside(u, v):
            for (ax, ay), (bx, by) in segs:
                dx, dy = bx - ax, by - ay
                t = ((u - ax) * dx + (v - ay) * dy) / (dx * dx + dy * dy)
                t = max(0.0, min(1.0, t))
                if math.hypot(u - ax - t * dx, v - ay - t * dy) <= w / 2:
                    return True
            return False

        self.shape(inside, rgb)

    def polygon(self, pts, rgb=None):
        def inside(u, v):
            c = False
            j = len(pts) - 1
            for i in range(len(pts)):
                xi, yi = pts[i]
                xj, yj = pts[j]
                if (yi > v) != (yj > v) and u < (xj - xi) * (v - yi) / (yj - yi) + xi:
                    c = not c
                j = i
            return c

        self.shape(inside, rgb)

    def star(self, cx, cy, r, points=5, inner=0.45):
        pts = []
        for i in range(points * 2):
            a = -math.pi / 2 + i * math.pi / points
            rr = r if i % 2 == 0 else r * inner
            pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        self.polygon(pts)

    def pixels(self):
        """RGBA rows at the icon size, white unless a colour was given."""
        out = []
        for y in range(self.size):
            row = []
            for x in range(self.size):
                n = 0
                r = g = b = 0
                for sy in range(SS):
                    for sx in range(SS):
                        i = (y * SS + sy) * self.n + x * SS + sx
                        if self.cov[i]:
                            n += 1
                            cr, cg, cb = self.colour.get(i, (255, 255, 255))
                            r += cr
                            g += cg
                            b += cb
                if n:
                    row.append((r // n, g // n, b // n, 255 * n // (SS * SS)))
                else:
                    row.append((0, 0, 0, 0))
            out.append(row)
        return out


def write_tga(path, rows):
    h, w = len(rows), len(rows[0])
    header = struct.pack('<BBBHHBHHHHBB', 0, 0, 2, 0, 0, 0, 0, 0, w, h, 32, 0x28)
    body = bytearray()
    for row in rows:
        for r, g, b, a in row:
            body += bytes((b, g, r, a))
    footer = struct.pack('<II', 0, 0) + b'TRUEVISION-XFILE.\0'  # TGA 2.0, which Qt's reader asks for
    with open(path, 'wb') as f:
        f.write(header + body + footer)


def write_png(path, rows):
    h, w = len(rows), len(rows[0])
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for px in row:
            raw += bytes(px)

    def chunk(kind, data):
        c = struct.pack('>I', len(data)) + kind + data
        return c + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)

    png = b'\x89PNG\r\n\x1a\n'
    png += chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(bytes(raw), 9))
    png += chunk(b'IEND', b'')
    with open(path, 'wb') as f:
        f.write(png)


def gear(c):
    teeth = 8

    def inside(u, v):
        x, y = u - 0.5, v - 0.5
        r = math.hypot(x, y)
        a = math.atan2(y, x)
        outer = 0.40 if (math.floor(a / (2 * math.pi) * teeth * 2) % 2 == 0) else 0.32
        return 0.13 <= r <= outer

    c.shape(inside)


def icons():
    d = {}

    def make(name, draw, size=48):
        c = Canvas(size)
        draw(c)
        d[name] = c

    make('const', lambda c: (c.line([(0.12, 0.75), (0.35, 0.45), (0.55, 0.55), (0.85, 0.2)], 0.05),
                             [c.disc(x, y, 0.08) for x, y in [(0.12, 0.75), (0.35, 0.45), (0.55, 0.55), (0.85, 0.2)]]))
    make('star', lambda c: c.star(0.5, 0.53, 0.45))
    make('nebulae', lambda c: (c.ellipse_ring(0.5, 0.5, 0.4, 0.22, 0.07, 0.5), c.disc(0.5, 0.5, 0.12)))
    make('coords', lambda c: (c.ring(0.5, 0.5, 0.38, 0.06), c.ellipse_ring(0.5, 0.5, 0.16, 0.38, 0.05),
                              c.rect(0.12, 0.48, 0.88, 0.52), c.rect(0.48, 0.12, 0.52, 0.88)))
    make('milkyway', lambda c: c.shape(lambda u, v: abs((v - 0.5) - 0.35 * math.sin((u - 0.5) * 3)) < 0.06 + 0.1 * (1 - abs(u - 0.5) * 2)))
    make('landscape', lambda c: c.polygon([(0.05, 0.85), (0.35, 0.35), (0.5, 0.55), (0.68, 0.25), (0.95, 0.85)]))
    make('settings', gear)
    make('planet', lambda c: (c.disc(0.5, 0.5, 0.24), c.ellipse_ring(0.5, 0.5, 0.44, 0.13, 0.05, -0.4)))
    make('satellite', lambda c: (c.rect(0.4, 0.4, 0.6, 0.6), c.rect(0.06, 0.44, 0.34, 0.56), c.rect(0.66, 0.44, 0.94, 0.56),
                                 c.line([(0.5, 0.4), (0.5, 0.15)], 0.04)))
    make('asteroid', lambda c: c.polygon([(0.2, 0.4), (0.4, 0.18), (0.7, 0.22), (0.85, 0.5), (0.7, 0.8), (0.35, 0.82), (0.15, 0.62)]))
    make('comet', lambda c: (c.disc(0.72, 0.28, 0.13), c.polygon([(0.62, 0.2), (0.8, 0.38), (0.12, 0.9)])))
    make('galaxy', lambda c: (c.disc(0.5, 0.5, 0.1), c.shape(lambda u, v: any(
        abs(math.hypot(u - 0.5, v - 0.5) - 0.08 * math.exp(0.35 * ((math.atan2(v - 0.5, u - 0.5) + k * math.pi) % (2 * math.pi) + 0)))
        < 0.035 for k in (0, 1)))))
    make('3d', lambda c: (c.frame(0.15, 0.3, 0.65, 0.8, 0.05), c.line([(0.15, 0.3), (0.35, 0.12), (0.85, 0.12), (0.85, 0.62), (0.65, 0.8)], 0.05),
                          c.line([(0.65, 0.3), (0.85, 0.12)], 0.05)))
    make('font', lambda c: (c.line([(0.15, 0.85), (0.5, 0.12), (0.85, 0.85)], 0.1), c.rect(0.3, 0.55, 0.7, 0.63)))
    make('modules', lambda c: (c.frame(0.12, 0.12, 0.45, 0.45, 0.06), c.frame(0.55, 0.12, 0.88, 0.45, 0.06),
                               c.frame(0.12, 0.55, 0.45, 0.88, 0.06), c.rect(0.55, 0.55, 0.88, 0.88)))
    make('photo', lambda c: (c.frame(0.08, 0.25, 0.92, 0.82, 0.06), c.ring(0.5, 0.53, 0.17, 0.06), c.rect(0.3, 0.15, 0.5, 0.25)))
    make('telescope', lambda c: (c.line([(0.12, 0.62), (0.78, 0.2)], 0.14), c.line([(0.45, 0.45), (0.3, 0.9)], 0.05),
                                 c.line([(0.45, 0.45), (0.62, 0.9)], 0.05)))
    make('occul', lambda c: (c.ring(0.5, 0.5, 0.36, 0.08), c.disc(0.5, 0.5, 0.1)))
    make('play', lambda c: c.polygon([(0.25, 0.15), (0.85, 0.5), (0.25, 0.85)]))
    make('rapport', lambda c: (c.frame(0.1, 0.22, 0.9, 0.78, 0.06), c.line([(0.12, 0.25), (0.5, 0.55), (0.88, 0.25)], 0.06)))
    make('maintenance', lambda c: (c.line([(0.2, 0.8), (0.6, 0.4)], 0.12), c.ring(0.68, 0.32, 0.16, 0.1)))
    make('about', lambda c: (c.ring(0.5, 0.5, 0.4, 0.07), c.rect(0.45, 0.42, 0.55, 0.75), c.disc(0.5, 0.3, 0.06)))
    make('exit', lambda c: (c.frame(0.12, 0.12, 0.55, 0.88, 0.06), c.line([(0.4, 0.5), (0.9, 0.5)], 0.07),
                            c.polygon([(0.92, 0.5), (0.74, 0.34), (0.74, 0.66)])))
    make('camera', lambda c: (c.rect(0.08, 0.28, 0.66, 0.72), c.polygon([(0.68, 0.5), (0.92, 0.3), (0.92, 0.7)])))
    return d


def legend():
    d = {}
    red = (255, 90, 90)
    blue = (130, 170, 255)
    green = (120, 230, 120)
    c = Canvas(40)
    c.ring(0.5, 0.5, 0.38, 0.08, red)
    c.rect(0.12, 0.47, 0.88, 0.53, red)
    c.rect(0.47, 0.12, 0.53, 0.88, red)
    d['ag'] = c
    c = Canvas(40)
    c.shape(lambda u, v: abs(math.hypot(u - 0.5, v - 0.5) - 0.38) <= 0.04 and
            (math.floor((math.atan2(v - 0.5, u - 0.5) + math.pi) / (2 * math.pi) * 16) % 2 == 0), blue)
    d['ao'] = c
    c = Canvas(40)
    c.ellipse_ring(0.5, 0.5, 0.42, 0.2, 0.08, -0.4, (255, 200, 90))
    d['ga'] = c
    c = Canvas(40)
    c.frame(0.12, 0.12, 0.88, 0.88, 0.08)
    for i in list(c.colour.keys()) + [k for k, v in enumerate(c.cov) if v]:
        c.colour[i] = green
    d['ne'] = c
    return d


def arrow():
    c = Canvas(108)
    c.line([(0.2, 0.5), (0.82, 0.5)], 0.09)
    c.line([(0.48, 0.2), (0.18, 0.5), (0.48, 0.8)], 0.09)
    return c


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), 'res', 'icons')
    os.makedirs(out, exist_ok=True)
    for name, c in icons().items():
        write_tga(os.path.join(out, name + '.tga'), c.pixels())
    for name, c in legend().items():
        write_png(os.path.join(out, name + '.png'), c.pixels())
    write_png(os.path.join(out, 'ic_arrow_back_white_36pt_3x.png'), arrow().pixels())


if __name__ == '__main__':
    main()
