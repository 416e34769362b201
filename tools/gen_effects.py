"""Effect textures: soft particles (RGBA, tinted by the particle system), fire, flashes, debris,
the searchlight beam, and a pixel explosion animation in the frame-tag format."""
import math
import random

import palette as P
from pixlib import Canvas, RGBA, Sheet, FigureSheet, outline_all

C = P.c


def radial(n, fn, col="white"):
    img = RGBA(n, n)
    c = (n - 1) / 2
    for y in range(n):
        for x in range(n):
            d = math.hypot(x - c, y - c) / (n / 2)
            a = fn(d, math.atan2(y - c, x - c))
            if a > 0:
                img.put(x, y, C(col), a)
    return img


def smooth(t):
    t = max(0.0, min(1.0, t))
    return t * t * (3 - 2 * t)


def value_noise(seed, n, cells):
    rng = random.Random(seed)
    g = [[rng.random() for _ in range(cells)] for _ in range(cells)]

    def at(x, y):
        fx, fy = x / n * cells, y / n * cells
        x0, y0 = int(fx) % cells, int(fy) % cells
        x1, y1 = (x0 + 1) % cells, (y0 + 1) % cells
        tx, ty = smooth(fx - int(fx)), smooth(fy - int(fy))
        a = g[y0][x0] * (1 - tx) + g[y0][x1] * tx
        b = g[y1][x0] * (1 - tx) + g[y1][x1] * tx
        return a * (1 - ty) + b * ty
    return at


def build(outdir):
    docs = {}
    sh = Sheet("effects", ppu=16, rgba=True)
    sh.add("soft_circle", radial(32, lambda d, a: (1 - smooth(d)) ** 1.5))
    sh.add("glow", radial(64, lambda d, a: (1 - smooth(d)) ** 3))
    sh.add("flash", radial(64, lambda d, a: max((1 - smooth(d * 1.6)) ** 2,
                                                 (1 - smooth(d)) * (0.5 + 0.5 * math.cos(8 * a)) ** 6)))
    sh.add("spark", radial(12, lambda d, a: max(0, 1 - d * 1.3) * (0.35 + 0.65 * abs(math.cos(2 * a)) ** 8)))
    sp = RGBA(16, 4)
    for x in range(16):
        for y in range(4):
            a = (x / 15) * (1 - abs(y - 1.5) / 2.0)
            sp.put(x, y, C("white"), a)
    sh.add("spark_streak", sp)
    for i in range(3):
        nz = value_noise(100 + i, 32, 5)
        sh.add("smoke_puff_%d" % (i + 1), radial(32, lambda d, a, nz=nz: 0 if d >= 1 else
                                                 (1 - smooth(d)) * (0.45 + 0.75 * nz(16 + d * 16 * math.cos(a),
                                                                                    16 + d * 16 * math.sin(a)))
                                                 * 0.9, "white"))
    # fireball: coloured, yellow core, orange body, red rim
    fb = RGBA(32, 32)
    nz = value_noise(7, 32, 6)
    for y in range(32):
        for x in range(32):
            d = math.hypot(x - 15.5, y - 15.5) / 16 + (nz(x, y) - 0.5) * 0.35
            if d < 1:
                col = "cream" if d < 0.25 else "fire_yellow" if d < 0.5 else "fire_orange" if d < 0.75 else "fire_red"
                fb.put(x, y, C(col), 1.0 if d < 0.85 else (1 - d) / 0.15)
    sh.add("fireball", fb)
    # muzzle flashes and rocket flames (coloured; they point along +x)
    for f in range(3):
        mf = RGBA(16, 10)
        ln = [10, 14, 12][f]
        for x in range(16):
            for y in range(10):
                t = x / ln
                half = 4.5 * (1 - t) * (0.6 + 0.4 * math.sin(t * math.pi * (2 + f)))
                if t <= 1 and abs(y - 4.5) <= half + 0.3:
                    col = "cream" if t < 0.3 and abs(y - 4.5) < 1.5 else "fire_yellow" if t < 0.6 else "fire_orange"
                    mf.put(x, y, C(col), 1.0)
        sh.add("muzzle_flash_%d" % f, mf, pivot=(0.0, 0.5))
    for f in range(3):
        rf = RGBA(24, 8)
        ln = [18, 22, 20][f]
        for x in range(24):
            for y in range(8):
                t = (23 - x) / ln  # flame runs toward -x from the nozzle at the right edge
                half = 3.5 * (1 - t) + 0.3
                if 0 <= t <= 1 and abs(y - 3.5) <= half:
                    col = "cream" if t < 0.2 else "fire_yellow" if t < 0.45 else "fire_orange" if t < 0.75 else "fire_red"
                    rf.put(x, y, C(col), 1.0 if t < 0.8 else (1 - t) / 0.2)
        sh.add("rocket_flame_%d" % f, rf, pivot=(1.0, 0.5))
    tr = RGBA(32, 2)
    for x in range(32):
        for y in range(2):
            tr.put(x, y, C("fire_yellow") if x < 28 else C("cream"), (x / 31) ** 1.5)
    sh.add("tracer", tr, pivot=(1.0, 0.5))
    # searchlight beam: a cone running along -x from its pivot at the right edge
    bw, bh = 192, 64
    beam = RGBA(bw, bh)
    for x in range(bw):
        t = (bw - 1 - x) / (bw - 1)
        half = 3 + t * (bh / 2 - 3)
        for y in range(bh):
            e = abs(y - (bh - 1) / 2) / half
            if e < 1:
                beam.put(x, y, C("cream"), 0.55 * (1 - t) ** 0.7 * (1 - smooth(e)))
    sh.add("searchlight_beam", beam, pivot=(1.0, 0.5))
    # debris bits (opaque palette colours)
    rng = random.Random(3)
    for i, mat in enumerate(("metal", "metal", "wood", "earth", "fgrey", "olive")):
        c = Canvas(8, 8)
        pts = [(4 + math.cos(a) * rng.uniform(1.5, 3.6), 4 + math.sin(a) * rng.uniform(1.5, 3.6))
               for a in [k * 2 * math.pi / 5 + rng.uniform(0, 0.8) for k in range(5)]]
        c.poly(pts, P.ramp(mat)[2])
        c.set(3, 3, P.ramp(mat)[3])
        sh.add("debris_%d" % (i + 1), RGBA.from_canvas(outline_all(c)))
    docs["effects"] = sh.save(outdir)

    # pixel explosion, 8 frames of 48x48 ("Explode")
    fs = FigureSheet("explosion", 48, 48, ppu=16, fps=16)
    frames = []
    rng = random.Random(21)
    puffs = [(rng.uniform(-10, 10), rng.uniform(-10, 6), rng.uniform(5, 9)) for _ in range(9)]
    for f in range(8):
        c = Canvas(48, 48)
        grow = 0.7 + f * 0.16
        for k, (px, py, r) in enumerate(puffs):
            rr = r * grow * (1.1 if k % 2 else 0.9)
            cx, cy = 24 + px * grow, 26 + py * grow - f * 1.2
            if f < 3:
                cols = ("fire_red", "fire_orange", "fire_yellow", "cream")
            elif f < 5:
                cols = ("grey_dark", "fire_red", "fire_orange", "fire_yellow")
            else:
                cols = ("charcoal", "grey_dark", "grey", "grey_light")
            c.circle(cx, cy, rr, C(cols[0]))
            c.circle(cx - rr * 0.15, cy - rr * 0.15, rr * 0.75, C(cols[1]))
            c.circle(cx - rr * 0.25, cy - rr * 0.25, rr * 0.45, C(cols[2]))
            if f < 5:
                c.circle(cx - rr * 0.3, cy - rr * 0.3, rr * 0.2, C(cols[3]))
        if f >= 6:  # the smoke thins out
            for y in range(48):
                for x in range(48):
                    if (x + y * 3 + f) % (9 - f) == 0:
                        c.set(x, y, 0)
        frames.append(c)
    fs.tag("Explode", frames)
    docs["explosion"] = fs.save(outdir)
    return docs


if __name__ == "__main__":
    import os
    import sys
    import gencheck
    here = os.path.dirname(os.path.abspath(__file__))
    sys.exit(gencheck.run_folder(build, os.path.join(os.path.dirname(here), "assets", "sprites"), sys.argv[1:]))
