"""The program's icon for the desktop menu: the player's fighter-bomber climbing over the hills,
on a brass-rimmed badge, in the hicolor theme's sizes.

    python3 tools/gen_icon.py                 write dist/icons/hicolor/<N>x<N>/apps/<id>.png
    python3 tools/gen_icon.py --out DIR       write them under DIR/hicolor instead
    python3 tools/gen_icon.py --check         compare a fresh run with dist/icons, exit 1 on a difference

Drawn three times, at 16, 24 and 32 art pixels (small icons get their own pixels rather than a
shrunk picture), and scaled whole with nearest neighbour for the larger sizes.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import gencheck  # noqa: E402
import palette as P  # noqa: E402
from pixlib import Canvas, Mask, dither, png_indexed, shade, write_bytes  # noqa: E402

C = P.c
R = P.ramp
APP_ID = "example.skyrend.Skyrend"
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# icon size -> (art size, scale)
SIZES = {16: (16, 1), 24: (24, 1), 32: (32, 1), 48: (24, 2), 64: (32, 2), 128: (32, 4), 256: (32, 8)}


def rounded_square(n, inset, radius):
    m = Mask(n, n)
    r = max(0.0, radius - inset)
    lo, hi = inset, n - inset
    for y in range(n):
        for x in range(n):
            px, py = x + 0.5, y + 0.5
            if not (lo <= px <= hi and lo <= py <= hi):
                continue
            cx = min(max(px, lo + r), hi - r)
            cy = min(max(py, lo + r), hi - r)
            if math.hypot(px - cx, py - cy) <= r + 0.01:
                m.px[y * n + x] = 1
    return m


def airplane_points(n, pts, angle, cx, cy, scale=0.85):
    """Points of the airplane drawn on a 32 grid around its centre, turned nose-up by angle."""
    k = n / 32.0 * scale
    a = math.radians(angle)
    ca, sa = math.cos(a), math.sin(a)
    return [(cx + (x * ca + y * sa) * k, cy + (-x * sa + y * ca) * k) for x, y in pts]


# The airplane on a 32 grid, nose toward +x, y down, centred on its wing root.
FUSELAGE = [(-12, -1.2), (-5, -2.4), (3, -3.0), (8, -2.8), (11, -1.6), (11.5, 0), (11, 1.6), (8, 2.8),
            (0, 3.0), (-7, 1.8), (-12, 0.4)]
FIN = [(-12.5, -0.8), (-13, -6.5), (-10, -6.5), (-6.5, -2.2)]
ELEVATOR = [(-13, -0.2), (-7.5, -0.2), (-7.5, 1.1), (-13, 1.1)]
WING = [(-5, 1.0), (5, 0.6), (6.5, 2.2), (5, 4.0), (-5, 3.6)]
CANOPY = [(-0.5, -2.7), (1.5, -5.2), (4.5, -5.2), (6.5, -2.7)]
COWL = [(7, -2.9), (8, -2.8), (11, -1.6), (11.5, 0), (11, 1.6), (8, 2.8), (7, 2.9)]
PROP = [(11.4, -7), (12.5, -7), (12.5, 7), (11.4, 7)]


def draw(n):
    c = Canvas(n, n)
    # sky: bands from deep blue at the top to pale at the horizon, dithered between
    bands = [C("sky_deep"), C("sky"), C("sky_light"), C("sky_pale")]
    step = n / 4.0
    for i, col in enumerate(bands):
        y0 = int(round(i * step))
        c.rect(0, y0, n, n - y0, col)
        if i and n >= 24:
            dither(c, 0, y0, n, max(1, n // 16), bands[i - 1], col, 0.5)
    # far mountains, then the green hills of the battlefield
    k = n / 32.0
    c.poly([(0, 23 * k), (5 * k, 19.5 * k), (9 * k, 21 * k), (15 * k, 18 * k), (21 * k, 21.5 * k),
            (26 * k, 19 * k), (32 * k, 22 * k), (32 * k, 32 * k), (0, 32 * k)], C("mountain"))
    hills = Mask(n, n)
    hills.poly([(0, 25.5 * k), (8 * k, 23.5 * k), (16 * k, 25 * k), (24 * k, 23 * k), (32 * k, 24.5 * k),
                (32 * k, 32 * k), (0, 32 * k)], 1)
    shade(c, hills, R("grass"), outline=False)
    # a cloud behind, a smoke trail behind the tail
    if n >= 24:
        cloud = Mask(n, n)
        cloud.ellipse(7 * k, 8 * k, 4.5 * k, 2.2 * k, 1)
        cloud.ellipse(10 * k, 6.8 * k, 3 * k, 2.2 * k, 1)
        shade(c, cloud, R("white"), outline=False)
    for i, (x, y, r) in enumerate(((2.2, 23.5, 2.0), (5.2, 21.2, 1.5))):
        if n < 24 and i == 0:
            continue
        puff = Mask(n, n)
        puff.circle(x * k, y * k, max(1.0, r * k), 1)
        shade(c, puff, R("steel"), outline=n >= 32)
    # the airplane, climbing toward the upper right
    angle, cx, cy = 20, 16.5 * k, 15.5 * k
    pts = lambda p: airplane_points(n, p, angle, cx, cy)  # noqa: E731
    body = Mask(n, n)
    for part in (FUSELAGE, FIN, ELEVATOR):
        body.poly(pts(part), 1)
    shade(c, body, R("olive"), outline=n >= 24)
    if n >= 32:  # the player's roundel, as on the airplanes of the game
        (rx, ry), = pts([(-5.5, 0)])
        c.circle(int(rx) + 0.5, int(ry) + 0.5, 1.5, C("cream"))
        c.set(int(rx), int(ry), C("fire_red"))
    cowl = Mask(n, n)
    cowl.poly(pts(COWL), 1)
    shade(c, cowl, R("dark"), outline=n >= 24)
    wing = Mask(n, n)
    wing.poly(pts(WING), 1)
    shade(c, wing, R("khaki"), outline=n >= 24)
    canopy = Mask(n, n)
    canopy.poly(pts(CANOPY), 1)
    shade(c, canopy, R("glass"))
    prop = Mask(n, n)
    prop.poly(pts(PROP), 1)
    shade(c, prop, R("white"), outline=False, style="flat")
    # the badge: clip to a rounded square, then a brass rim with a dark edge
    radius = n * 0.22
    inner = rounded_square(n, 1 if n < 32 else 2, radius)
    for i in range(n * n):
        if not inner.px[i]:
            c.px[i] = 0
    outer = rounded_square(n, 0, radius)
    rim = Mask(n, n)
    for i in range(n * n):
        rim.px[i] = 1 if outer.px[i] and not inner.px[i] else 0
    if n < 32:
        for i in range(n * n):
            if rim.px[i]:
                c.px[i] = C("brass_dark")
    else:
        brass = R("brass")
        for y in range(n):
            for x in range(n):
                if not rim.px[y * n + x]:
                    continue
                edge = not (outer.get(x - 1, y) and outer.get(x + 1, y) and outer.get(x, y - 1) and outer.get(x, y + 1))
                if edge:
                    c.set(x, y, brass[0])
                else:
                    c.set(x, y, brass[3] if x + y < n else brass[1])
    return c


def generate(out):
    art = {a: draw(a) for a in sorted({a for a, _ in SIZES.values()})}
    for size, (a, k) in sorted(SIZES.items()):
        img = art[a] if k == 1 else art[a].scaled(k)
        write_bytes(os.path.join(out, "hicolor", "%dx%d" % (size, size), "apps", APP_ID + ".png"), png_indexed(img))


if __name__ == "__main__":
    sys.exit(gencheck.run(generate, __doc__, os.path.join(ROOT, "dist", "icons"), "skyrend-icon-"))
