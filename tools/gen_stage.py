"""Stage pieces (runways, hut, wind sock, fuel station, obstacles, signs, clouds), ground textures and
the parallax layers. Backgrounds and ground come in the four times of day through palette remaps.
"""
import math
import os
import random

import palette as P
from pixlib import box, polyp, Canvas, Mask, Sheet, shade, outline_all, dither, text, text_width, png_indexed, \
    write_bytes, write_json, rnd

C = P.c
R = P.ramp
PPU = 16
LAYER_W = 512


def periodic(x, terms, period=LAYER_W):
    return sum(a * math.sin(2 * math.pi * k * x / period + ph) for k, a, ph in terms)


# ---------------------------------------------------------------------------------------------
# Parallax layers (each tiles horizontally: every shape repeats with the layer width)


def sky(time, h=256):
    c = Canvas(LAYER_W, h)
    cols = [C(n) for n in P.SKY[time]]
    n = len(cols)
    for y in range(h):
        f = y / (h - 1) * (n - 1)
        i = min(n - 2, int(f))
        t = f - i
        # ordered dither between the two neighbouring bands
        dither(c, 0, y, LAYER_W, 1, cols[i], cols[i + 1], min(1.0, max(0.0, (t - 0.35) / 0.3)))
    if time == "night":
        rng = random.Random(404)
        for _ in range(140):
            x, y = rng.randrange(LAYER_W), rng.randrange(int(h * 0.7))
            c.set(x, y, C("cream") if rng.random() < 0.25 else C("sky_light"))
        # the moon stays put as the layer barely moves
        m = Mask(LAYER_W, h)
        m.circle(380, 48, 10, 1)
        shade(c, m, R("cream"), outline=False)
        c.circle(384, 45, 8, C("night_blue"))
    return c


def mountains(h=128):
    c = Canvas(LAYER_W, h)
    terms = [(1, 14, 0.3), (2, 10, 1.7), (3, 8, 2.9), (5, 6, 0.8), (8, 3.5, 2.2), (13, 2.0, 4.1), (21, 1.2, 0.5)]
    top = [h * 0.42 - periodic(x, terms) for x in range(LAYER_W)]
    n = LAYER_W

    def slope(x):
        # smoothed: positive where the ground rises to the right (a face turned to the light)
        return (top[(x - 4) % n] - top[(x + 4) % n]) / 8

    for x in range(LAYER_W):
        t0 = int(top[x])
        for y in range(max(0, t0), h):
            d = y - t0
            s_ = slope(int(x - d * 0.7))
            if d < 5 and top[x] < h * 0.24:
                v = C("white") if s_ > 0 or d < 2 else C("grey_light")  # snow
            elif s_ > 0.15 and d < 30:
                v = C("mountain_light")
            elif s_ < -0.35 and d < 40:
                v = C("mountain_dark")
            else:
                v = C("mountain")
            c.set(x, y, v)
    # a lower, nearer ridge in the darker tone
    terms2 = [(2, 8, 2.0), (3, 6, 0.4), (7, 3, 1.1), (11, 2, 3.3)]
    for x in range(LAYER_W):
        t0 = int(h * 0.72 - periodic(x, terms2))
        for y in range(max(0, t0), h):
            c.set(x, y, C("mountain_dark") if y - t0 > 1 else C("mountain"))
    return c


def hills(h=96):
    c = Canvas(LAYER_W, h)
    terms = [(1, 6, 1.0), (3, 7, 0.2), (4, 4, 2.5), (9, 2, 1.4)]
    rng = random.Random(77)
    top = [h * 0.45 - periodic(x, terms) for x in range(LAYER_W)]
    for x in range(LAYER_W):
        t0 = int(top[x])
        slope = top[(x + 1) % LAYER_W] - top[x - 1]
        for y in range(max(0, t0), h):
            d = y - t0
            if d == 0:
                v = C("grass_light") if slope >= 0 else C("grass")
            elif d < 5 and slope > 0:
                v = C("grass_light")
            else:
                v = C("grass")
            c.set(x, y, v)
    # clumps of trees along the crest and field hedges
    for _ in range(46):
        x = rng.randrange(LAYER_W)
        t0 = top[x]
        r = rng.uniform(2.5, 5)
        for dx in (-LAYER_W, 0, LAYER_W):
            m = Mask(LAYER_W, h)
            m.ellipse(x + dx, t0 - r * 0.5 + rng.uniform(2, 8), r, r * 0.9, 1)
            shade(c, m, [C("olive_outline"), C("grass_dark"), C("grass"), C("grass_light")], outline=False)
    # a few darker fields on the lower slopes
    for k in range(9):
        x0 = rng.randrange(LAYER_W)
        w = rng.randint(20, 50)
        y0 = int(h * 0.62 + rng.randint(0, 18))
        for y in range(y0, min(h, y0 + rng.randint(4, 8))):
            for x in range(x0, x0 + w):
                xx = x % LAYER_W
                if c.get(xx, y) == C("grass") and (x + y) % 2 == 0:
                    c.set(xx, y, C("grass_dark"))
    return c


def fore_grass(h=32):
    c = Canvas(LAYER_W, h)
    rng = random.Random(5)
    for x in range(LAYER_W):
        base = h - 6 + int(2 * math.sin(2 * math.pi * 6 * x / LAYER_W))
        for y in range(base, h):
            c.set(x, y, C("grass_dark") if y > base + 1 else C("olive_outline"))
    for _ in range(420):
        x = rng.randrange(LAYER_W)
        ht = rng.randint(4, 14)
        lean = rng.choice((-1, 0, 1, 1))
        col = rng.choice((C("grass_dark"), C("olive_outline"), C("grass")))
        for i in range(ht):
            xx = (x + (lean * i) // 4) % LAYER_W
            c.set(xx, h - 5 - i, col)
    for _ in range(18):  # a few flowers
        x = rng.randrange(LAYER_W)
        y = h - rng.randint(8, 14)
        c.set(x, y, C("fire_yellow") if rng.random() < 0.6 else C("cream"))
    return c


def cloud(c, x, y, w, h, rng, wrap=True):
    """A puffy cloud with a flat base: light from the upper left, grey underside."""
    m = Mask(c.w, c.h)
    n = max(3, int(w / 9))
    for i in range(n):
        cx = x + w * (i + 0.5) / n + rng.uniform(-1.5, 1.5)
        r = min(h * 0.95, (w / n) * (0.4 + 0.95 * math.sin(math.pi * (i + 0.5) / n)) * rng.uniform(0.85, 1.15))
        for dx in ((-c.w, 0, c.w) if wrap else (0,)):
            m.circle(cx + dx, y + h - r * 0.8, r, 1)
    for dx in ((-c.w, 0, c.w) if wrap else (0,)):
        m.ellipse(x + w / 2 + dx, y + h - 2, w / 2 + 2, 3, 1)
    for yy in range(c.h):
        for xx in range(c.w):
            if yy > y + h and m.get(xx, yy):
                m.set(xx, yy, 0)
    shade(c, m, [C("grey_light"), C("grey_light"), C("white"), C("cream")], outline=False)
    for yy in range(c.h):
        for xx in range(c.w):
            if m.get(xx, yy) and yy >= y + h - 3:
                c.set(xx, yy, C("grey_light") if yy > y + h - 2 else c.get(xx, yy))


def clouds_layer(h, count, wmin, wmax, seed):
    c = Canvas(LAYER_W, h)
    rng = random.Random(seed)
    for i in range(count):
        w = rng.randint(wmin, wmax)
        x = int(i * LAYER_W / count + rng.uniform(0, LAYER_W / count - w / 2))
        y = rng.randint(2, h - int(w * 0.45) - 4)
        cloud(c, x, y, w, int(w * 0.38), rng)
    return c


def build_parallax(outdir):
    layers = {
        "sky": (sky, [1.0, 1.0], 0),
        "mountains": (lambda t: mountains(), [0.9, 0.95], 1),
        "hills": (lambda t: hills(), [0.7, 0.85], 2),
        "grass": (lambda t: fore_grass(), [-0.2, 0.0], 5),
        "clouds_far": (lambda t: clouds_layer(96, 6, 26, 48, 31), [0.85, 0.9], 3),
        "clouds_near": (lambda t: clouds_layer(128, 4, 48, 90, 32), [0.6, 0.8], 4),
    }
    docs = {}
    base_cache = {}
    for lname, (fn, mult, order) in layers.items():
        for t in P.TIMES:
            if lname == "sky":
                img = fn(t)
            else:
                if lname not in base_cache:
                    base_cache[lname] = fn(t)
                img = base_cache[lname].remapped(P.REMAP[t])
            name = "%s_%s" % (lname, t)
            write_bytes(os.path.join(outdir, "parallax", name + ".png"), png_indexed(img))
            doc = {"image": name + ".png", "size": {"w": img.w, "h": img.h}, "ppu": PPU,
                   "sprites": {name: {"x": 0, "y": 0, "w": img.w, "h": img.h, "pivot": [0.5, 0.0],
                                      "ppu": PPU}},
                   "parallax": {"multiplier": mult, "order": order, "time": t, "tileX": True}}
            write_json(os.path.join(outdir, "parallax", name + ".json"), doc)
            docs[name] = doc
    return docs


# ---------------------------------------------------------------------------------------------
# Ground textures


def earth_tile(n=64):
    c = Canvas(n, n)
    rng = random.Random(9)
    for y in range(n):
        for x in range(n):
            s = math.sin(2 * math.pi * (y / n * 2 + 0.08 * math.sin(2 * math.pi * x / n * 3)))
            c.set(x, y, C("earth") if s > -0.85 or (x * 7 + y) % 5 == 0 else C("earth_dark"))
    for _ in range(60):
        x, y = rng.randrange(n), rng.randrange(n)
        r = rng.choice((0.8, 1.2, 1.6))
        for dx in (-n, 0, n):
            for dy in (-n, 0, n):
                c.circle(x + dx, y + dy, r, C("earth_light"))
        c.set((x + 1) % n, (y + 1) % n, C("earth_dark"))
    for _ in range(90):
        c.set(rng.randrange(n), rng.randrange(n), C("earth_dark"))
    return c


def grass_top(n=64, h=16):
    c = Canvas(n, h)
    rng = random.Random(10)
    for x in range(n):
        edge = 5 + int(1.5 * math.sin(2 * math.pi * 2 * x / n) + 0.8 * math.sin(2 * math.pi * 5 * x / n))
        for y in range(edge, h):
            d = y - edge
            if d == 0:
                v = C("grass_light")
            elif d < 4:
                v = C("grass")
            elif d < 6:
                v = C("grass_dark")
            else:
                v = C("earth") if (x + y) % 3 else C("earth_dark")
            c.set(x, y, v)
        if d >= 0:
            pass
    for _ in range(40):
        x = rng.randrange(n)
        top = 5 + int(1.5 * math.sin(2 * math.pi * 2 * x / n) + 0.8 * math.sin(2 * math.pi * 5 * x / n))
        hgt = rng.randint(1, 4)
        for i in range(hgt):
            c.set(x, top - 1 - i, C("grass_light") if i < hgt - 1 else C("grass"))
    for x in range(n):  # roots fade into earth on the last rows
        for y in (h - 6, h - 5):
            if (x + y) % 2:
                c.set(x, y, C("grass_dark"))
    return c


def build_ground(outdir):
    sh = Sheet("ground", ppu=PPU)
    e, g = earth_tile(), grass_top()
    for t in P.TIMES:
        sh.add("ground_earth_" + t, e.remapped(P.REMAP[t]), pivot=(0.5, 0.5))
        sh.add("ground_grass_" + t, g.remapped(P.REMAP[t]), pivot=(0.5, 1.0))
    sh.extra["tiles"] = {"earth": {"tileX": True, "tileY": True}, "grass": {"tileX": True,
                                                                           "surfaceY": 5}}
    return sh.save(outdir)


# ---------------------------------------------------------------------------------------------
# Stage pieces


def runway_pieces(sh):
    W, H = 64, 12
    c = Canvas(W, H)
    c.rect(0, 0, W, 2, C("grey_light"))
    c.rect(0, 2, W, 7, C("grey"))
    c.rect(0, 9, W, 3, C("grey_dark"))
    for x in range(0, W, 16):
        c.vline(x, 2, 8, C("grey_dark"))
        c.set(x + 1, 2, C("white"))
    for x in range(4, W, 32):
        c.rect(x, 0, 14, 1, C("white"))  # centre line dashes
    rng = random.Random(3)
    for _ in range(14):
        c.set(rng.randrange(W), rng.randrange(3, 9), C("grey_dark"))
    sh.add("runway_strip", c, pivot=(0.5, 1.0))
    th = c.copy()
    for x in range(4, W - 4, 6):
        th.rect(x, 0, 4, 1, C("white"))
        th.rect(x, 1, 4, 1, C("grey_light"))
    th.rect(W - 3, 0, 3, 9, C("fire_yellow"))
    sh.add("runway_threshold", th, pivot=(0.5, 1.0))
    for side, flip in (("right", False), ("left", True)):
        e = Canvas(24, 16)
        e.blit(c.crop(0, 0, 18, H), 0, 4)
        polyp(e, [(18, 4), (22, 16), (18, 16)], "metal")
        for i in range(3):  # chevrons say "end here"
            e.line(3 + i * 5, 5, 5 + i * 5, 7, C("fire_yellow"))
        # edge lamp
        e.rect(19, 1, 2, 3, C("fire_red"))
        e.vline(20, 4, 5, C("charcoal"))
        sh.add("runway_end_" + side, e.flip_h() if flip else e, pivot=(0.5, 0.25))
    lamp = Canvas(4, 6)
    lamp.vline(1, 2, 5, C("charcoal"))
    lamp.rect(0, 0, 3, 2, C("fire_yellow"))
    sh.add("runway_lamp", lamp, pivot=(0.5, 0.0))


def control_hut(sh):
    c = Canvas(48, 44)
    box(c, 6, 18, 34, 24, "wood")
    for y in range(20, 41, 3):
        c.hline(7, 38, y, C("earth"))
    polyp(c, [(3, 19), (43, 19), (40, 13), (6, 13)], "olive")
    box(c, 10, 23, 10, 7, "glass")
    c.vline(15, 23, 29, C("earth_dark"))
    box(c, 26, 26, 8, 15, "earth")
    c.set(32, 33, C("brass_light"))
    c.line(38, 13, 38, 0, C("charcoal"))
    c.line(38, 2, 44, 6, C("charcoal"))
    c.set(38, 0, C("fire_red"))
    for i in range(4):
        m = Mask(48, 44)
        m.ellipse(4 + i * 6, 41.5, 3.5, 2.5, 1)
        shade(c, m, R("khaki"))
    c.rect(0, 43, 48, 1, 0)
    sh.add("control_hut", c, pivot=(0.5, 0.0))


def wind_sock(sh):
    for f in range(3):
        c = Canvas(28, 34)
        c.vline(3, 2, 33, C("grey"))
        c.vline(4, 2, 33, C("grey_dark"))
        c.rect(2, 32, 4, 2, C("charcoal"))
        droop = [0, 1, 2][f]
        wob = [0, 1, 0][f]
        for i in range(20):
            x = 5 + i
            y0 = 3 + (droop * i) // 10 + (wob if i > 12 else 0)
            hgt = max(1, 5 - i // 5)
            col = C("fire_red") if (i // 4) % 2 == 0 else C("white")
            for j in range(hgt):
                c.set(x, y0 + j + (5 - hgt) // 2, col)
        sh.add("wind_sock_%d" % f, outline_all(c), pivot=(0.125, 0.0))


def fuel_station(sh):
    c = Canvas(56, 44)
    for x in (10, 24, 38):
        c.rect(x, 28, 3, 16, C("charcoal"))
    c.line(10, 43, 24, 30, C("grey_dark"))
    c.line(38, 43, 24, 30, C("grey_dark"))
    m = Mask(56, 44)
    m.rect(8, 8, 40, 20, 1)
    m.ellipse(8, 18, 5, 10, 1)
    m.ellipse(48, 18, 5, 10, 1)
    shade(c, m, R("olive"), style="cyl")
    c.rect(4, 15, 48, 5, C("fire_yellow"))
    c.rect(4, 19, 48, 1, C("brass"))
    drop(c, 28, 17, C("fire_red"))
    box(c, 24, 3, 8, 6, "olive")
    for y in range(9, 28, 3):  # ladder
        c.hline(48, 51, y, C("grey"))
    c.vline(48, 8, 28, C("grey_dark"))
    c.vline(51, 8, 28, C("grey_dark"))
    sh.add("fuel_tank", c, pivot=(0.5, 0.0))
    c = Canvas(18, 28)
    box(c, 3, 6, 11, 22, "red")
    box(c, 5, 9, 7, 5, "white")
    c.circle(8.5, 11.5, 2, C("grey_light"))
    c.line(8, 12, 9, 10, C("black"))
    polyp(c, [(2, 7), (15, 7), (13, 3), (4, 3)], "fire")
    c.line(14, 16, 17, 20, C("black"))
    c.line(17, 20, 16, 26, C("black"))
    c.rect(15, 17, 2, 3, C("charcoal"))
    sh.add("fuel_pump", c, pivot=(0.5, 0.0))
    for f in range(4):
        c = Canvas(34, 52)
        c.vline(2, 0, 51, C("grey_light"))
        c.vline(3, 0, 51, C("grey"))
        c.rect(1, 0, 4, 2, C("brass_light"))
        for x in range(26):
            wave = int(round(1.5 * math.sin(2 * math.pi * (x / 18 - f / 4)) * (x / 26)))
            for y in range(16):
                col = C("fire_yellow") if y + x * 0.6 < 15 else C("fire_red")
                c.set(4 + x, 3 + y + wave, col)
        drop(c, 15, 10 + int(round(1.5 * math.sin(2 * math.pi * (11 / 18 - f / 4)) * (11 / 26))), C("black"))
        sh.add("fuel_flag_%d" % f, outline_all(c), pivot=(2.5 / 34, 0.0))


def drop(c, cx, cy, col):
    """A fuel drop symbol centred near (cx, cy)."""
    c.circle(cx, cy + 1, 2.6, col)
    c.poly([(cx - 2, cy), (cx + 0.5, cy - 4.5), (cx + 3, cy)], col)


def obstacles(sh):
    rng = random.Random(12)
    # trees
    c = Canvas(26, 44)
    c.rect(12, 34, 3, 10, C("earth_dark"))
    for i, (w, y) in enumerate(((22, 28), (18, 20), (13, 12), (8, 5))):
        polyp(c, [(13 - w / 2, y + 9), (13 + w / 2 + 1, y + 9), (13.5, y - 2)], "grass")
    sh.add("tree_pine", c, pivot=(0.5, 0.0))
    c = Canvas(34, 38)
    box(c, 15, 24, 4, 14, "wood")
    m = Mask(34, 38)
    for (x, y, r) in ((17, 14, 10), (9, 19, 7), (26, 18, 7), (14, 8, 6), (22, 9, 6)):
        m.circle(x, y, r, 1)
    shade(c, m, R("grass"))
    for _ in range(16):
        x, y = rng.randrange(6, 28), rng.randrange(4, 24)
        if m.get(x, y) and m.get(x, y - 2):
            c.set(x, y, C("grass_dark"))
    sh.add("tree_round", c, pivot=(0.5, 0.0))
    c = Canvas(22, 34)
    c.line(11, 33, 11, 6, C("earth"), 3)
    c.line(11, 18, 4, 10, C("earth"), 2)
    c.line(11, 14, 18, 7, C("earth"), 2)
    c.line(4, 10, 2, 4, C("earth"), 1)
    c.line(18, 7, 20, 2, C("earth"), 1)
    sh.add("tree_dead", outline_all(c), pivot=(0.5, 0.0))
    c = Canvas(22, 12)
    m = Mask(22, 12)
    for (x, y, r) in ((6, 8, 5), (12, 6, 6), (17, 8, 4.5)):
        m.circle(x, y, r, 1)
    m.rect(0, 11, 22, 1, 0)
    shade(c, m, R("grass"))
    sh.add("bush", c, pivot=(0.5, 0.0))
    # rocks
    c = Canvas(16, 10)
    polyp(c, [(1, 10), (3, 4), (8, 1), (13, 3), (15, 10)], "metal")
    sh.add("rock_small", c, pivot=(0.5, 0.0))
    c = Canvas(34, 22)
    polyp(c, [(1, 22), (4, 10), (12, 2), (21, 1), (28, 6), (33, 22)], "metal")
    c.line(14, 5, 18, 14, C("grey_dark"))
    c.line(18, 14, 16, 21, C("grey_dark"))
    sh.add("rock_big", c, pivot=(0.5, 0.0))
    # buildings and ruins
    c = Canvas(50, 42)
    box(c, 4, 16, 42, 26, "khaki")
    polyp(c, [(1, 17), (49, 17), (40, 4), (10, 4)], "rust")
    for x in (9, 33):
        box(c, x, 22, 8, 8, "glass")
        c.vline(x + 4, 22, 29, C("khaki_dark"))
    box(c, 21, 28, 8, 14, "wood")
    box(c, 34, 0, 5, 8, "rust")
    sh.add("house", c, pivot=(0.5, 0.0))
    c = Canvas(58, 42)
    box(c, 3, 14, 52, 28, "rust")
    polyp(c, [(1, 15), (57, 15), (29, 1)], "wood")
    box(c, 21, 22, 16, 20, "wood")
    c.line(21, 22, 36, 41, C("earth_dark"))
    c.line(36, 22, 21, 41, C("earth_dark"))
    for x in range(5, 54, 4):
        c.vline(x, 16, 21, C("rust_dark"))
    sh.add("barn", c, pivot=(0.5, 0.0))
    c = Canvas(50, 24)
    polyp(c, [(1, 24), (6, 6), (44, 6), (49, 24)], "metal")
    box(c, 14, 12, 22, 4, "dark")
    for i in range(5):
        m = Mask(50, 24)
        m.ellipse(6 + i * 9.5, 4, 5, 3, 1)
        shade(c, m, R("khaki"))
    sh.add("bunker", c, pivot=(0.5, 0.0))
    c = Canvas(36, 40)
    wall = Mask(36, 40)
    wall.poly([(2, 40), (2, 12), (7, 8), (10, 14), (14, 4), (18, 16), (22, 18), (26, 10), (31, 22), (34, 40)], 1)
    shade(c, wall, R("khaki"))
    for y in range(14, 40, 4):
        for x in range(3 + (y // 4 % 2) * 3, 34, 6):
            if wall.get(x, y) and c.get(x, y) != R("khaki")[0]:
                c.set(x, y, C("khaki_dark"))
    box(c, 9, 22, 7, 7, "dark")
    for i in range(5):
        box(c, 3 + i * 6, 36 - (i % 2) * 2, 5, 4 - (i % 2) * 0, "metal")
    sh.add("ruin_house", c, pivot=(0.5, 0.0))
    c = Canvas(34, 24)
    wall = Mask(34, 24)
    wall.poly([(1, 24), (1, 6), (6, 3), (9, 9), (15, 5), (20, 12), (26, 11), (33, 18), (33, 24)], 1)
    shade(c, wall, R("metal"))
    for y in range(8, 24, 4):
        for x in range(2 + (y // 4 % 2) * 3, 32, 6):
            if wall.get(x, y):
                c.set(x, y, C("grey_dark"))
    sh.add("ruin_wall", c, pivot=(0.5, 0.0))
    c = Canvas(34, 10)
    for row, n in ((0, 5), (1, 4)):
        for i in range(n):
            m = Mask(34, 10)
            m.ellipse(5 + i * 6 + row * 3, 7.5 - row * 4, 3.8, 2.6, 1)
            shade(c, m, R("khaki"))
    sh.add("sandbags", c, pivot=(0.5, 0.0))
    c = Canvas(18, 16)
    c.line(2, 15, 15, 2, C("grey"), 2)
    c.line(2, 2, 15, 15, C("grey_dark"), 2)
    c.line(9, 0, 9, 15, C("grey"), 2)
    sh.add("tank_trap", outline_all(c), pivot=(0.5, 0.0))
    c = Canvas(34, 12)
    for x in (2, 17, 31):
        c.vline(x, 2, 11, C("earth"))
    for k in range(0, 34):
        y = 5 + int(round(2 * math.sin(k / 2.0)))
        c.set(k, y, C("grey_light"))
        if k % 4 == 0:
            c.set(k, y - 1, C("grey"))
            c.set(k, y + 1, C("grey"))
    sh.add("barbed_wire", c, pivot=(0.5, 0.0))
    c = Canvas(30, 8)
    m = Mask(30, 8)
    m.ellipse(15, 4, 14, 4, 1)
    shade(c, m, R("earth"))
    c.ellipse(15, 3, 10, 2.5, C("earth_dark"))
    sh.add("crater", c, pivot=(0.5, 0.5))


def week_signs(sh, weeks=13):
    for w in range(1, weeks + 1):
        c = Canvas(24, 30)
        box(c, 10, 10, 3, 20, "wood")
        plate = box(c, 1, 1, 22, 12, "cream")
        s = "W%d" % w
        text(c, s, 12 - text_width(s) // 2, 4, C("fire_red") if w in (7, 13) else C("olive_dark"))
        sh.add("sign_week_%d" % w, c, pivot=(0.5, 0.0))


def moving_items(sh):
    rng = random.Random(44)
    for i, (w, h) in enumerate(((28, 14), (36, 17), (44, 20)), 1):
        c = Canvas(w + 6, h + 6)
        cloud(c, 3, 2, w, h, rng, wrap=False)
        sh.add("cloud_small_%d" % i, c)
    for i, (w, h) in enumerate(((72, 32), (96, 40)), 1):
        c = Canvas(w + 8, h + 8)
        cloud(c, 4, 3, w, h, rng, wrap=False)
        sh.add("cloud_big_%d" % i, c)
    c = Canvas(40, 30)
    m = Mask(40, 30)
    m.ellipse(18, 10, 15, 8, 1)
    m.poly([(2, 6), (8, 8), (8, 12), (2, 14)], 1)
    shade(c, m, R("metal"), style="cyl")
    c.line(18, 18, 18, 29, C("charcoal"))
    sh.add("barrage_balloon", c)
    c = Canvas(26, 12)
    for (x, y) in ((3, 6), (10, 3), (16, 8), (22, 4)):
        c.set(x - 2, y - 1, C("charcoal"))
        c.set(x - 1, y, C("charcoal"))
        c.set(x, y, C("black"))
        c.set(x + 1, y, C("charcoal"))
        c.set(x + 2, y - 1, C("charcoal"))
    sh.add("birds", c)


def build(outdir):
    docs = build_parallax(outdir)
    docs["ground"] = build_ground(outdir)
    sh = Sheet("stage", ppu=PPU)
    runway_pieces(sh)
    control_hut(sh)
    wind_sock(sh)
    fuel_station(sh)
    obstacles(sh)
    week_signs(sh)
    moving_items(sh)
    docs["stage"] = sh.save(outdir)
    return docs


if __name__ == "__main__":
    import os
    import sys
    import gencheck
    here = os.path.dirname(os.path.abspath(__file__))
    sys.exit(gencheck.run_folder(build, os.path.join(os.path.dirname(here), "assets", "sprites"), sys.argv[1:]))
