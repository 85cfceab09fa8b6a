"""The pictograms of the icon bar, the menus and the screens: one drawing per
name on a unit canvas, white on a transparent ground, rasterised at any size
by draw.Canvas. `PICTOGRAMS[name](canvas)` draws one."""
import math

from draw import Canvas, text

W = 0.075  # usual stroke width


def _clock(c, cx=0.5, cy=0.52, r=0.36, bells=False):
    c.ring(cx, cy, r, W)
    for k in range(12):
        a = k * math.pi / 6
        c.line([(cx + 0.8 * r * math.cos(a), cy + 0.8 * r * math.sin(a)),
                (cx + 0.9 * r * math.cos(a), cy + 0.9 * r * math.sin(a))], 0.035)
    c.line([(cx, cy), (cx, cy - 0.62 * r)], W)
    c.line([(cx, cy), (cx + 0.45 * r, cy + 0.2 * r)], W)
    if bells:
        c.arc(cx - r * 0.8, cy - r * 0.95, 0.16, 180, 300, 0.08)
        c.arc(cx + r * 0.8, cy - r * 0.95, 0.16, 240, 360, 0.08)


def _magnifier(c, grey=False):
    c.ring(0.42, 0.42, 0.24, 0.09)
    c.line([(0.6, 0.6), (0.86, 0.86)], 0.13)


def _gear(c, cx=0.5, cy=0.5, r=0.4, teeth=8):
    pts = []
    for i in range(teeth * 4):
        a = i * 2 * math.pi / (teeth * 4)
        rr = r if (i % 4) in (1, 2) else r * 0.76
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    c.poly(pts)
    c.cut().disc(cx, cy, r * 0.34).ink()


def _telescope(c):
    c.poly([(0.12, 0.5), (0.72, 0.16), (0.8, 0.3), (0.2, 0.64)])
    c.poly([(0.72, 0.12), (0.86, 0.05), (0.95, 0.22), (0.81, 0.3)])
    c.line([(0.48, 0.45), (0.3, 0.92)], 0.055)
    c.line([(0.48, 0.45), (0.66, 0.92)], 0.055)
    c.line([(0.48, 0.45), (0.48, 0.92)], 0.055)


def _globe(c):
    c.ring(0.5, 0.5, 0.38, W)
    c.ring(0.5, 0.5, 0.0001, 0.0001)
    c.d.ellipse([c.p(0.33, 0.12), c.p(0.67, 0.88)], outline=255, width=c.px(0.05))
    c.line([(0.12, 0.5), (0.88, 0.5)], 0.05)
    c.arc(0.5, 0.9, 0.5, 235, 305, 0.045)
    c.arc(0.5, 0.1, 0.5, 55, 125, 0.045)
    c.line([(0.5, 0.12), (0.5, 0.88)], 0.05)


def _planet(c):
    ring = [c.p(0.04, 0.36), c.p(0.96, 0.64)]
    c.disc(0.5, 0.5, 0.25)
    c.cut().d.arc(ring, 0, 180, fill=0, width=c.px(0.12))
    c.ink().d.ellipse(ring, outline=255, width=c.px(0.05))
    c.d.pieslice([c.p(0.25, 0.25), c.p(0.75, 0.75)], 180, 360, fill=255)


def _constellation(c, names=False):
    pts = [(0.1, 0.72), (0.3, 0.48), (0.52, 0.56), (0.7, 0.3), (0.9, 0.16)]
    c.line(pts, 0.04)
    for x, y in pts:
        c.disc(x, y, 0.075)
    if names:
        c.rect(0.08, 0.84, 0.92, 0.92)


def _cloud(c, cx=0.5, cy=0.55, s=1.0):
    c.disc(cx - 0.18 * s, cy + 0.02 * s, 0.17 * s)
    c.disc(cx + 0.05 * s, cy - 0.1 * s, 0.23 * s)
    c.disc(cx + 0.24 * s, cy + 0.04 * s, 0.15 * s)
    c.rect(cx - 0.18 * s, cy + 0.02 * s, cx + 0.24 * s, cy + 0.19 * s, 0.0)


def _mountains(c, sun=False, moon=False):
    c.poly([(0.04, 0.86), (0.34, 0.38), (0.5, 0.6), (0.66, 0.3), (0.96, 0.86)])
    if sun:
        c.disc(0.2, 0.22, 0.11)
    if moon:
        c.disc(0.8, 0.2, 0.13)
        c.cut().disc(0.86, 0.15, 0.12).ink()


def _sun_rays(c, cx, cy, r, rays=8, long=0.14):
    c.disc(cx, cy, r)
    for k in range(rays):
        a = k * 2 * math.pi / rays
        c.line([(cx + (r + 0.06) * math.cos(a), cy + (r + 0.06) * math.sin(a)),
                (cx + (r + long) * math.cos(a), cy + (r + long) * math.sin(a))], 0.055)


def _crescent(c, cx=0.5, cy=0.5, r=0.36):
    c.disc(cx, cy, r)
    c.cut().disc(cx + 0.42 * r, cy - 0.25 * r, r * 0.88).ink()


def _triangle(c, right=True, x0=0.25, x1=0.82):
    if right:
        c.poly([(x0, 0.18), (x1, 0.5), (x0, 0.82)])
    else:
        c.poly([(x1, 0.18), (x0, 0.5), (x1, 0.82)])


def _double(c, right=True):
    if right:
        c.poly([(0.1, 0.22), (0.5, 0.5), (0.1, 0.78)])
        c.poly([(0.5, 0.22), (0.9, 0.5), (0.5, 0.78)])
    else:
        c.poly([(0.9, 0.22), (0.5, 0.5), (0.9, 0.78)])
        c.poly([(0.5, 0.22), (0.1, 0.5), (0.5, 0.78)])


def _folder(c, open_=False):
    c.poly([(0.08, 0.24), (0.36, 0.24), (0.44, 0.32), (0.9, 0.32), (0.9, 0.82), (0.08, 0.82)])
    if open_:
        c.cut().poly([(0.14, 0.42), (0.84, 0.42), (0.84, 0.76), (0.14, 0.76)]).ink()
        c.poly([(0.2, 0.48), (0.98, 0.48), (0.84, 0.82), (0.08, 0.82)])


def _floppy(c):
    c.poly([(0.12, 0.12), (0.74, 0.12), (0.88, 0.26), (0.88, 0.88), (0.12, 0.88)])
    c.cut().rect(0.26, 0.12, 0.66, 0.36).rect(0.24, 0.56, 0.76, 0.88).ink()
    c.rect(0.52, 0.16, 0.6, 0.32)


def _arrow(c, angle):
    a = math.radians(angle)
    dx, dy = math.cos(a), -math.sin(a)
    c.arrow(0.5 - 0.34 * dx, 0.5 - 0.34 * dy, 0.5 + 0.36 * dx, 0.5 + 0.36 * dy, 0.1, head=0.34)


def _letter(c, ch):
    c.ring(0.5, 0.5, 0.4, 0.06)
    text(c, ch, 0.5 - 0.36 * 0.62 / 2, 0.32, 0.36, 0.08)


def _news(c):
    c.frame(0.1, 0.16, 0.9, 0.84, 0.06, 0.04)
    c.rect(0.2, 0.28, 0.46, 0.5)
    for y in (0.3, 0.4, 0.5):
        c.rect(0.54, y - 0.02, 0.8, y + 0.02)
    for y in (0.62, 0.72):
        c.rect(0.2, y - 0.02, 0.8, y + 0.02)


def _info(c):
    c.ring(0.5, 0.5, 0.38, 0.07)
    c.rect(0.45, 0.42, 0.55, 0.74)
    c.disc(0.5, 0.3, 0.06)


def _help(c):
    c.ring(0.5, 0.5, 0.4, 0.07)
    c.arc(0.5, 0.4, 0.13, 180, 420, 0.08)
    c.line([(0.5 + 0.13 * math.cos(math.radians(60)), 0.4 + 0.13 * math.sin(math.radians(60))),
            (0.5, 0.6)], 0.08)
    c.disc(0.5, 0.74, 0.055)


def _exit(c):
    c.frame(0.12, 0.1, 0.55, 0.9, 0.065)
    c.cut().rect(0.45, 0.38, 0.6, 0.62).ink()
    c.arrow(0.32, 0.5, 0.94, 0.5, 0.08, head=0.24)


def _camera(c):
    c.rect(0.06, 0.3, 0.66, 0.74, 0.05)
    c.poly([(0.68, 0.52), (0.94, 0.32), (0.94, 0.72)])
    c.disc(0.2, 0.18, 0.1)
    c.disc(0.48, 0.18, 0.1)


def _photo(c):
    c.rect(0.08, 0.28, 0.92, 0.82, 0.06)
    c.rect(0.3, 0.18, 0.52, 0.3)
    c.cut().disc(0.5, 0.55, 0.19).ink()
    c.disc(0.5, 0.55, 0.11)


def _laptop(c):
    c.frame(0.18, 0.2, 0.82, 0.64, 0.06, 0.03)
    c.poly([(0.08, 0.72), (0.92, 0.72), (0.98, 0.84), (0.02, 0.84)])
    for y in (0.32, 0.42, 0.52):
        c.rect(0.28, y - 0.015, 0.72, y + 0.015)


def _eyepiece(c):
    c.ring(0.5, 0.5, 0.38, 0.07)
    c.ring(0.5, 0.5, 0.2, 0.04)
    c.disc(0.62, 0.42, 0.05)
    c.disc(0.38, 0.6, 0.035)
    c.disc(0.45, 0.36, 0.03)


def _comet(c):
    c.disc(0.72, 0.28, 0.14)
    c.poly([(0.6, 0.18), (0.82, 0.4), (0.1, 0.92)])
    c.poly([(0.62, 0.36), (0.66, 0.42), (0.12, 0.7)])


def _asteroid(c):
    c.poly([(0.2, 0.4), (0.38, 0.18), (0.64, 0.16), (0.84, 0.36), (0.86, 0.62), (0.66, 0.84),
            (0.36, 0.82), (0.14, 0.64)])
    c.cut().disc(0.4, 0.42, 0.07).disc(0.62, 0.6, 0.09).disc(0.64, 0.34, 0.05).ink()


def _orbit(c):
    c.disc(0.5, 0.5, 0.12)
    c.d.ellipse([c.p(0.08, 0.26), c.p(0.92, 0.74)], outline=255, width=c.px(0.045))
    c.disc(0.86, 0.4, 0.07)


def _satellite(c):
    c.rect(0.4, 0.4, 0.6, 0.6)
    c.rect(0.06, 0.42, 0.34, 0.58)
    c.rect(0.66, 0.42, 0.94, 0.58)
    c.line([(0.34, 0.5), (0.4, 0.5)], 0.04, caps=False)
    c.line([(0.6, 0.5), (0.66, 0.5)], 0.04, caps=False)
    c.line([(0.5, 0.4), (0.5, 0.18)], 0.04)
    c.disc(0.5, 0.16, 0.05)


def _galaxy(c):
    c.disc(0.5, 0.5, 0.1)
    for k in (0, 1):
        pts = []
        for i in range(40):
            t = i / 39 * 3.6
            r = 0.08 + 0.09 * t
            a = t + k * math.pi
            pts.append((0.5 + r * math.cos(a), 0.5 + 0.75 * r * math.sin(a)))
        c.line(pts, 0.055)


def _nebula(c):
    c.d.ellipse([c.p(0.1, 0.28), c.p(0.9, 0.72)], outline=255, width=c.px(0.06))
    c.disc(0.5, 0.5, 0.1)


def _coords(c):
    c.ring(0.5, 0.5, 0.38, 0.06)
    c.d.ellipse([c.p(0.34, 0.12), c.p(0.66, 0.88)], outline=255, width=c.px(0.045))
    c.rect(0.12, 0.48, 0.88, 0.52)
    c.d.arc([c.p(0.12, 0.3), c.p(0.88, 1.3)], 205, 335, fill=255, width=c.px(0.04))
    c.d.arc([c.p(0.12, -0.3), c.p(0.88, 0.7)], 25, 155, fill=255, width=c.px(0.04))


def _milkyway(c):
    for i in range(90):
        t = i / 89
        x = 0.05 + 0.9 * t
        y = 0.72 - 0.44 * t + 0.06 * math.sin(t * 7)
        r = 0.035 + 0.06 * math.sin(math.pi * t)
        c.disc(x, y, r)
    for x, y in ((0.2, 0.3), (0.75, 0.78), (0.35, 0.85), (0.85, 0.2), (0.12, 0.12)):
        c.disc(x, y, 0.03)


def _night(c):
    _crescent(c, 0.42, 0.52, 0.34)
    c.star(0.78, 0.26, 0.12)
    c.star(0.84, 0.6, 0.07)


def _day(c):
    _mountains(c, sun=True)


def _compass(c):
    c.ring(0.5, 0.5, 0.4, 0.06)
    c.poly([(0.5, 0.14), (0.58, 0.5), (0.42, 0.5)])
    c.poly([(0.5, 0.86), (0.58, 0.5), (0.42, 0.5)])
    c.cut().poly([(0.5, 0.78), (0.545, 0.53), (0.455, 0.53)]).ink()


def _swap(c):
    c.arrow(0.15, 0.32, 0.86, 0.32, 0.08, head=0.22)
    c.arrow(0.85, 0.68, 0.14, 0.68, 0.08, head=0.22)


def _zoom(c, sign):
    _magnifier(c)
    c.rect(0.3, 0.39, 0.54, 0.45)
    if sign == "+":
        c.rect(0.39, 0.3, 0.45, 0.54)


def _zoom_1x(c):
    c.frame(0.06, 0.2, 0.94, 0.8, 0.06, 0.08)
    text(c, "1x", 0.26, 0.32, 0.36, 0.08)


def _realtime(c):
    _clock(c, 0.5, 0.54, 0.34)
    c.poly([(0.5, 0.02), (0.66, 0.12), (0.5, 0.22)])


def _reverse(c):
    c.arc(0.5, 0.52, 0.3, 200, 500, 0.09)
    c.poly([(0.13, 0.34), (0.4, 0.38), (0.2, 0.6)])
    c.poly([(0.44, 0.36), (0.66, 0.52), (0.44, 0.68)])


def _stop(c):
    c.rect(0.24, 0.24, 0.76, 0.76, 0.04)


def _menu(c):
    for y in (0.27, 0.5, 0.73):
        c.rect(0.14, y - 0.06, 0.86, y + 0.06, 0.04)


def _top(c):
    c.poly([(0.5, 0.08), (0.86, 0.46), (0.64, 0.46), (0.64, 0.68), (0.36, 0.68), (0.36, 0.46), (0.14, 0.46)])
    c.d.arc([c.p(0.02, 0.74), c.p(0.98, 1.4)], 195, 345, fill=255, width=c.px(0.07))


def _sound(c, on):
    c.poly([(0.08, 0.38), (0.26, 0.38), (0.5, 0.16), (0.5, 0.84), (0.26, 0.62), (0.08, 0.62)])
    if on:
        c.arc(0.5, 0.5, 0.18, -50, 50, 0.065)
        c.arc(0.5, 0.5, 0.34, -50, 50, 0.065)
    else:
        c.line([(0.62, 0.34), (0.9, 0.66)], 0.07)
        c.line([(0.9, 0.34), (0.62, 0.66)], 0.07)


def _stop_course(c):
    c.poly([(0.5, 0.16), (0.96, 0.36), (0.5, 0.56), (0.04, 0.36)])
    c.poly([(0.22, 0.46), (0.22, 0.66), (0.5, 0.78), (0.78, 0.66), (0.78, 0.46), (0.5, 0.58)])
    c.line([(0.88, 0.4), (0.88, 0.62)], 0.04)
    c.cut().line([(0.16, 0.9), (0.84, 0.1)], 0.16).ink()
    c.line([(0.16, 0.9), (0.84, 0.1)], 0.07)


def _pointer(c):
    for a in (0, 90, 180, 270):
        t = math.radians(a)
        c.line([(0.5 + 0.22 * math.cos(t), 0.5 + 0.22 * math.sin(t)),
                (0.5 + 0.46 * math.cos(t), 0.5 + 0.46 * math.sin(t))], 0.06)
    c.ring(0.5, 0.5, 0.3, 0.05)


def _ne(c):
    c.frame(0.12, 0.12, 0.88, 0.88, 0.08)


def _ga(c):
    c.d.ellipse([c.p(0.06, 0.3), c.p(0.94, 0.7)], outline=255, width=c.px(0.08))


def _ao(c):
    for k in range(16):
        if k % 2 == 0:
            c.arc(0.5, 0.5, 0.38, k * 22.5, k * 22.5 + 16, 0.08)


def _ag(c):
    c.ring(0.5, 0.5, 0.38, 0.08)
    c.rect(0.1, 0.46, 0.9, 0.54)
    c.rect(0.46, 0.1, 0.54, 0.9)


def _modules(c):
    for x, y in ((0.1, 0.1), (0.55, 0.1), (0.1, 0.55)):
        c.frame(x, y, x + 0.35, y + 0.35, 0.06, 0.04)
    c.rect(0.55, 0.55, 0.9, 0.9, 0.04)


def _three_d(c):
    c.frame(0.12, 0.32, 0.64, 0.84, 0.055)
    c.line([(0.12, 0.32), (0.36, 0.12), (0.88, 0.12), (0.88, 0.62), (0.64, 0.84)], 0.055)
    c.line([(0.64, 0.32), (0.88, 0.12)], 0.055)


def _font(c):
    c.frame(0.08, 0.08, 0.92, 0.92, 0.06, 0.14)
    text(c, "A", 0.5 - 0.5 * 0.62 / 2, 0.24, 0.5, 0.1)


def _copy(c):
    c.frame(0.3, 0.08, 0.84, 0.7, 0.06, 0.05)
    c.cut().rect(0.12, 0.26, 0.7, 0.94).ink()
    c.frame(0.16, 0.3, 0.7, 0.92, 0.06, 0.05)


def _report(c):
    c.frame(0.08, 0.2, 0.92, 0.8, 0.06, 0.04)
    c.line([(0.12, 0.26), (0.5, 0.56), (0.88, 0.26)], 0.06)


def _maintenance(c):
    c.line([(0.18, 0.82), (0.58, 0.42)], 0.13)
    c.disc(0.68, 0.32, 0.22)
    c.cut().poly([(0.66, 0.3), (0.8, 0.04), (0.94, 0.18)]).disc(0.74, 0.26, 0.06).ink()


def _about(c):
    _info(c)


def _play2(c):
    _double(c, right=False)


def _term(c):
    c.ring(0.4, 0.76, 0.14, 0.07)
    c.disc(0.4, 0.76, 0.1)
    c.frame(0.32, 0.08, 0.48, 0.66, 0.06, 0.08)
    c.rect(0.37, 0.36, 0.43, 0.7)
    for y in (0.2, 0.32, 0.44):
        c.rect(0.56, y - 0.02, 0.74, y + 0.02)
    c.ring(0.82, 0.68, 0.08, 0.05)


def _star2(c):
    c.star(0.38, 0.56, 0.3)
    c.star(0.78, 0.26, 0.16)


def _planetarium(c):
    c.d.pieslice([c.p(0.08, 0.18), c.p(0.92, 1.02)], 180, 360, fill=255)
    c.cut().d.pieslice([c.p(0.16, 0.26), c.p(0.84, 0.94)], 180, 360, fill=0)
    c.ink()
    c.rect(0.04, 0.6, 0.96, 0.68)
    c.rect(0.1, 0.68, 0.18, 0.88)
    c.rect(0.82, 0.68, 0.9, 0.88)
    c.star(0.5, 0.4, 0.09)
    c.star(0.32, 0.48, 0.05)
    c.star(0.68, 0.46, 0.05)


def _find2(c):
    _magnifier(c)
    c.star(0.42, 0.42, 0.13)


def _bas(c):
    _menu(c)


def _rise(c, setting=False):
    c.d.pieslice([c.p(0.26, 0.42), c.p(0.74, 0.9)], 180, 360, fill=255)
    c.rect(0.06, 0.7, 0.94, 0.76)
    if setting:
        c.arrow(0.5, 0.06, 0.5, 0.44, 0.07, head=0.16)
    else:
        c.arrow(0.5, 0.44, 0.5, 0.04, 0.07, head=0.16)
    for a in (200, 235, 305, 340):
        t = math.radians(a)
        c.line([(0.5 + 0.31 * math.cos(t), 0.66 + 0.31 * math.sin(t)),
                (0.5 + 0.42 * math.cos(t), 0.66 + 0.42 * math.sin(t))], 0.05)


def _hand(c):
    c.rect(0.3, 0.5, 0.7, 0.92, 0.06)
    for i, (x, top) in enumerate(((0.34, 0.26), (0.45, 0.12), (0.56, 0.14), (0.66, 0.26))):
        c.line([(x, top), (x, 0.6)], 0.095)
    c.line([(0.3, 0.66), (0.14, 0.5)], 0.095)


def _manual(c):
    c.poly([(0.1, 0.2), (0.48, 0.28), (0.48, 0.86), (0.1, 0.78)])
    c.poly([(0.9, 0.2), (0.52, 0.28), (0.52, 0.86), (0.9, 0.78)])
    c.cut()
    for y in (0.38, 0.5, 0.62):
        c.line([(0.18, y), (0.4, y + 0.04)], 0.03)
        c.line([(0.82, y), (0.6, y + 0.04)], 0.03)
    c.ink()


def _nebulaen(c):
    _nebula(c)
    c.rect(0.16, 0.82, 0.84, 0.9)


def _newspaper(c):
    _news(c)


def _close(c):
    c.line([(0.3, 0.18), (0.7, 0.82)], 0.09)
    c.line([(0.7, 0.18), (0.3, 0.82)], 0.09)


def _voyager(c):
    c.d.chord([c.p(0.2, 0.12), c.p(0.8, 0.5)], 0, 180, fill=255)
    c.line([(0.5, 0.32), (0.5, 0.1)], 0.03)
    c.rect(0.4, 0.5, 0.6, 0.64)
    c.line([(0.4, 0.58), (0.06, 0.9)], 0.035)
    c.line([(0.6, 0.58), (0.94, 0.78)], 0.035)
    c.rect(0.02, 0.86, 0.14, 0.96)
    c.line([(0.5, 0.64), (0.5, 0.96)], 0.03)


def _hubble(c):
    c.poly([(0.22, 0.3), (0.62, 0.1), (0.78, 0.42), (0.38, 0.62)])
    c.cut().poly([(0.6, 0.18), (0.7, 0.13), (0.8, 0.33), (0.7, 0.38)]).ink()
    c.poly([(0.06, 0.56), (0.3, 0.44), (0.44, 0.72), (0.2, 0.84)])
    c.poly([(0.56, 0.34), (0.8, 0.22), (0.94, 0.5), (0.7, 0.62)])
    c.cut().line([(0.13, 0.7), (0.37, 0.58)], 0.02).line([(0.63, 0.48), (0.87, 0.36)], 0.02).ink()


def _iss(c):
    c.rect(0.04, 0.47, 0.96, 0.53)
    for x in (0.06, 0.26, 0.62, 0.82):
        c.rect(x, 0.16, x + 0.14, 0.42)
        c.rect(x, 0.58, x + 0.14, 0.84)
    c.rect(0.42, 0.36, 0.58, 0.64, 0.03)
    c.rect(0.47, 0.24, 0.53, 0.76)


def _high_scale(c):
    import random
    rnd = random.Random(7)
    for _ in range(46):
        x, y = rnd.random(), rnd.random()
        if (x - 0.5) ** 2 + (y - 0.5) ** 2 > 0.2:
            continue
        c.ellipse(x, y, 0.012 + 0.03 * rnd.random(), 0.01 + 0.015 * rnd.random())
    c.ring(0.5, 0.5, 0.46, 0.03)


PICTOGRAMS = {
    # The icon bar's commands.
    "const": _constellation,
    "constn": lambda c: _constellation(c, names=True),
    "star": lambda c: c.star(0.5, 0.54, 0.44),
    "planet": _planet,
    "nebulaen": _nebulaen,
    "comet": _comet,
    "asteroid": _asteroid,
    "landscape": lambda c: _mountains(c, moon=True),
    "day": _day,
    "cloud": lambda c: _cloud(c),
    "coords": _coords,
    "orbit": _orbit,
    "camera": _camera,
    "play2": _play2,
    "stop": _stop,
    "realtime": _realtime,
    "play": lambda c: _triangle(c),
    "reverse": _reverse,
    "occul": _eyepiece,
    "laptop": _laptop,
    "find": _magnifier,
    "photo": _photo,
    "planetarium": _planetarium,
    "night": _night,
    "open": lambda c: _folder(c, open_=True),
    "save": _floppy,
    "time": lambda c: _clock(c, bells=True),
    "back": lambda c: _arrow(c, 180),
    "forward": lambda c: _arrow(c, 0),
    "upward": lambda c: _arrow(c, 90),
    "downward": lambda c: _arrow(c, 270),
    "zoom_in": lambda c: _zoom(c, "+"),
    "zoom_out": lambda c: _zoom(c, "-"),
    "zoom_1x": _zoom_1x,
    "n": lambda c: _letter(c, "N"),
    "e": lambda c: _letter(c, "E"),
    "s": lambda c: _letter(c, "S"),
    "w": lambda c: _letter(c, "W"),
    "swap2": _swap,
    "compass": _compass,
    "newspaper": _newspaper,
    "inf": _info,
    "settings": _gear,
    "help": _help,
    "exit": _exit,
    "sound_on": lambda c: _sound(c, True),
    "sound_off": lambda c: _sound(c, False),
    "stop_cours": _stop_course,
    "menu": _menu,
    "top": _top,
    "pointeur": _pointer,
    # Deep-sky symbols.
    "ne": _ne,
    "ga": _ga,
    "ao": _ao,
    "ag": _ag,
    # Menus and screens.
    "term": _term,
    "star2": _star2,
    "milkyway": _milkyway,
    "satellite": _satellite,
    "3d": _three_d,
    "font": _font,
    "modules": _modules,
    "telescope": _telescope,
    "maintenance": _maintenance,
    "about": _about,
    "galaxy": _galaxy,
    "nebulae": _nebula,
    "rapport": _report,
    "copy": _copy,
    "bas": _bas,
    "find2": _find2,
    "rise": _rise,
    "set": lambda c: _rise(c, setting=True),
    "manual": _manual,
    "hand": _hand,
    "globe": _globe,
    "close": _close,
    "voyager": _voyager,
    "hubble": _hubble,
    "iss": _iss,
    "highscale": _high_scale,
}
