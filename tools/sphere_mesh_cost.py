#!/usr/bin/env python3
# What a globe's latitude-longitude mesh (the lod spheres of the 3D view: rings x segments, vertices as
# SphereSimpleArrays places them) costs and how close its outline comes to the sphere's, for a disc of a
# given radius in pixels:
# - the outline's largest gap to the true circle, in pixels: at its worst angle the outline passes through
#   the middle of a cell, at the cell's corner distance rho from the nearest vertex, r (1 - cos rho); and the
#   largest gap over some random angles, found from the projected hull (the outline of a convex mesh);
# - the shader runs a pixel of the disc when every triangle is shaded in whole 4x4 blocks (the software
#   renderer's unit), the globe seen with its axis up (orthographic, front faces only).
# Also the fewest rings (segments twice as many) whose outline stays within 0.5 and 1 pixel.
# Not a test. Usage: tools/sphere_mesh_cost.py [disc radius px (219.7)] [rings ...]
import math
import random
import sys


def vertices(rings, segments):
    rows = []
    for i in range(rings + 1):
        a = (i / rings - 0.5) * math.pi * 0.9999
        row = []
        for j in range(segments + 1):
            t = 2 * math.pi * j / segments + math.pi / 2
            row.append((math.cos(a) * math.cos(t), -math.cos(a) * math.sin(t), math.sin(a)))
        rows.append(row)
    return rows


def worst_gap(rings, segments, r):
    rho = math.acos(math.cos(math.pi / (2 * rings)) * math.cos(math.pi / segments))
    return r * (1 - math.cos(rho))


def sampled_gap(rows, r, views=40):
    points = [p for row in rows for p in row]
    rng = random.Random(1)
    worst = 0.0
    for _ in range(views):
        d = [rng.gauss(0, 1) for _ in range(3)]
        n = math.sqrt(sum(x * x for x in d))
        d = [x / n for x in d]
        a = (d[1] * 0.8 - d[2] * 0.5, d[2] * 0.3 - d[0] * 0.8, d[0] * 0.5 - d[1] * 0.3)
        n = math.sqrt(sum(x * x for x in a))
        a = [x / n for x in a]
        b = (d[1] * a[2] - d[2] * a[1], d[2] * a[0] - d[0] * a[2], d[0] * a[1] - d[1] * a[0])
        for s in range(360):
            c, sn = math.cos(math.radians(s)), math.sin(math.radians(s))
            u = [c * a[k] + sn * b[k] for k in range(3)]
            h = max(p[0] * u[0] + p[1] * u[1] + p[2] * u[2] for p in points)
            worst = max(worst, (1 - h) * r)
    return worst


def block_runs(rows, r):
    # Screen: x right, y up; the viewer on -y looks along +y (the mesh's z is the axis, up on screen).
    def screen(p):
        return (p[0] * r, p[2] * r, p[1])

    runs = 0
    for i in range(len(rows) - 1):
        for j in range(len(rows[i]) - 1):
            quad = [rows[i][j], rows[i][j + 1], rows[i + 1][j + 1], rows[i + 1][j]]
            for tri in ((quad[0], quad[1], quad[2]), (quad[0], quad[2], quad[3])):
                s = [screen(p) for p in tri]
                area = (s[1][0] - s[0][0]) * (s[2][1] - s[0][1]) - (s[2][0] - s[0][0]) * (s[1][1] - s[0][1])
                if sum(p[2] for p in s) > 0 or abs(area) < 1e-9:
                    continue  # back face or degenerate
                sign = 1 if area > 0 else -1

                def inside(x, y):
                    for k in range(3):
                        (ax, ay, _), (bx, by, _) = s[k], s[(k + 1) % 3]
                        if sign * ((bx - ax) * (y - ay) - (by - ay) * (x - ax)) < 0:
                            return False
                    return True

                x0, x1 = min(p[0] for p in s), max(p[0] for p in s)
                y0, y1 = min(p[1] for p in s), max(p[1] for p in s)
                for bx in range(int(math.floor(x0 / 4)), int(math.floor(x1 / 4)) + 1):
                    for by in range(int(math.floor(y0 / 4)), int(math.floor(y1 / 4)) + 1):
                        if any(inside(bx * 4 + u + 0.5, by * 4 + v + 0.5) for u in range(4) for v in range(4)):
                            runs += 16
    return runs / (math.pi * r * r)


def main():
    r = float(sys.argv[1]) if len(sys.argv) > 1 else 219.7
    ring_counts = [int(a) for a in sys.argv[2:]] or [20, 24, 30, 33]
    print("disc radius %.1f px" % r)
    print("| rings x segments | outline gap, worst angle | outline gap, sampled | shader runs a pixel (4x4 blocks) |")
    print("|---|---|---|---|")
    for rings in ring_counts:
        rows = vertices(rings, 2 * rings)
        print("| %d x %d | %.2f px | %.2f px | %.2f |" % (rings, 2 * rings, worst_gap(rings, 2 * rings, r),
                                                     sampled_gap(rows, r), block_runs(rows, r)))
    for tolerance in (0.5, 1.0):
        n = math.pi / (2 * math.acos(math.sqrt(1 - tolerance / r)))
        print("outline within %.1f px: %.2f rings, so %d x %d" % (tolerance, n, math.ceil(n), 2 * math.ceil(n)))


if __name__ == "__main__":
    main()
