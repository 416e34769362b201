"""Player airplanes: one sheet per airplane with every part, per-level upgrade parts and wrecks.

Each airplane is drawn in one frame (nose to the right, +x), then cut into parts. The sheet JSON
gets an "assembly" section that says where each part goes relative to the airplane's origin (the
fuselage centre line above the wing), in world units, y up, so the game can build the airplane.
"""
import math

import palette as P
from pixlib import Canvas, Mask, Sheet, shade, rnd, darker

C = P.c
R = P.ramp
LEVELS = 8
PROP_FRAMES = 4
PPU = 16


def interp(ctrl, t):
    """Cosine interpolation through (t, v) control points."""
    if t <= ctrl[0][0]:
        return ctrl[0][1]
    for (t0, v0), (t1, v1) in zip(ctrl, ctrl[1:]):
        if t <= t1:
            f = (t - t0) / (t1 - t0) if t1 > t0 else 0
            f = (1 - math.cos(f * math.pi)) / 2
            return v0 + (v1 - v0) * f
    return ctrl[-1][1]


# id, length, body height (top, bottom), nose, canopy, wing, fin, scheme
PLANES = {
    "1": dict(L=52, ht=6, hb=5, nose="radial", cowl_r=6, canopy="open", wing="high", fin="round",
              top="khaki", bottom="khaki", accent="olive", pattern=None, band="red", prop=8),
    "2": dict(L=58, ht=6, hb=5, nose="inline", cowl_r=5, canopy="framed", wing="low", fin="round",
              top="olive", bottom="khaki", accent="olive", pattern=None, band=None, prop=9),
    "2S": dict(L=58, ht=6, hb=5, nose="inline", cowl_r=5, canopy="framed", wing="low", fin="round",
               top="sand", bottom="khaki", accent="red", pattern="camo_earth", band="red", prop=9),
    "3": dict(L=60, ht=7, hb=6, nose="radial", cowl_r=7, canopy="framed", wing="low", fin="square",
              top="olive", bottom="olive_light", accent="yellow", pattern=None, band="yellow", prop=10),
    "4": dict(L=64, ht=7, hb=6, nose="inline", cowl_r=6, canopy="framed", wing="low", fin="swept",
              top="olive", bottom="khaki", accent="olive", pattern="camo", band=None, prop=10),
    "4S": dict(L=64, ht=7, hb=6, nose="inline", cowl_r=6, canopy="framed", wing="low", fin="swept",
               top="navy", bottom="white", accent="yellow", pattern=None, band="yellow", prop=10),
    "5": dict(L=68, ht=8, hb=6, nose="radial", cowl_r=8, canopy="bubble", wing="low", fin="square",
              top="olive_light", bottom="khaki", accent="olive", pattern="stripes", band=None, prop=11),
    "6": dict(L=72, ht=8, hb=7, nose="inline", cowl_r=7, canopy="bubble", wing="low", fin="swept",
              top="olive", bottom="khaki", accent="red", pattern="camo", band=None, prop=11),
    "6S": dict(L=72, ht=8, hb=7, nose="inline", cowl_r=7, canopy="bubble", wing="low", fin="swept",
               top="dark", bottom="metal", accent="red", pattern="shark", band="red", prop=11),
    "7": dict(L=76, ht=9, hb=7, nose="radial", cowl_r=9, canopy="bubble", wing="low", fin="tall",
              top="olive", bottom="khaki", accent="yellow", pattern="checker", band="yellow", prop=12),
    "8": dict(L=86, ht=9, hb=8, nose="glazed", cowl_r=6, canopy="long", wing="mid", fin="tall",
              top="olive", bottom="khaki", accent="olive", pattern="camo", band="white", prop=11,
              twin=True),
}
ORDER = ["1", "2", "2S", "3", "4", "4S", "5", "6", "6S", "7", "8"]


def pid(k):
    return k.lower()


class Geometry:
    def __init__(self, p):
        self.p = p
        L = p["L"]
        self.W = L + 34
        self.H = 56
        self.cy = 24
        self.x_tail = 6
        self.x_nose = self.x_tail + L
        self.x_cowl = self.x_nose - (int(L * 0.16) if p["nose"] != "glazed" else int(L * 0.14))
        ht, hb = p["ht"], p["hb"]
        nose_top = p["cowl_r"] if p["nose"] == "radial" else ht * 0.8
        nose_bot = p["cowl_r"] if p["nose"] == "radial" else hb * 0.85
        if p["nose"] == "glazed":
            nose_top, nose_bot = ht * 0.5, hb * 0.7
        self.top = [(0, 1.5), (0.3, ht * 0.55), (0.55, ht), (0.8, ht * 0.92), (0.86, nose_top + 0.3),
                    (1.0, nose_top * (0.95 if p["nose"] == "radial" else 0.55))]
        self.bot = [(0, 0.5), (0.25, hb * 0.55), (0.5, hb), (0.8, hb * 0.95), (0.86, nose_bot + 0.3),
                    (1.0, nose_bot * (0.95 if p["nose"] == "radial" else 0.5))]
        self.wing_cx = self.x_tail + int(L * 0.58)
        self.wing_chord = int(L * (0.3 if p["wing"] != "high" else 0.4))
        if p["wing"] == "low":
            self.wing_y = int(self.bot_y(self.wing_cx)) + 1
        elif p["wing"] == "mid":
            self.wing_y = self.cy + 1
        else:
            self.wing_y = self.cy - ht - 1
        self.gear_x = self.wing_cx + int(self.wing_chord * 0.22)
        self.gear_top = self.wing_y + 2 if p["wing"] != "high" else self.cy + hb
        self.wheel_r = 3 if L < 60 else (4 if L < 80 else 5)
        self.gear_len = 5 + L // 24
        self.wheel_y = self.gear_top + self.gear_len
        self.origin = (self.wing_cx, self.cy)  # airplane origin in frame pixels (pixel centre)

    def t(self, x):
        return (x + 0.5 - self.x_tail) / (self.x_nose - self.x_tail)

    def top_y(self, x):
        return self.cy - interp(self.top, self.t(x))

    def bot_y(self, x):
        return self.cy + interp(self.bot, self.t(x))


def fuselage_mask(g, x0, x1):
    m = Mask(g.W, g.H)
    pts = []
    for x in range(x0, x1 + 1):
        pts.append((x, g.top_y(x)))
    for x in range(x1, x0 - 1, -1):
        pts.append((x + 1, g.bot_y(x) + 1))
    m.poly(pts, 1)
    return m


def fin_mask(g):
    p, m = g.p, Mask(g.W, g.H)
    x0, base = g.x_tail, g.cy - 1
    L = p["L"]
    h = {"round": 9, "square": 10, "swept": 11, "tall": 13}[p["fin"]] + L // 40
    c = int(L * 0.17)
    if p["fin"] == "round":
        m.poly([(x0 + 1, base), (x0 + c, base), (x0 + c - 3, base - h * 0.6), (x0 + 3, base - h)], 1)
        m.ellipse(x0 + 4, base - h + 3, 3.5, 3.5, 1)
    elif p["fin"] == "square":
        m.poly([(x0, base), (x0 + c, base), (x0 + c - 4, base - h), (x0 + 1, base - h)], 1)
    elif p["fin"] == "swept":
        m.poly([(x0, base), (x0 + c + 2, base), (x0 + 5, base - h), (x0 + 1, base - h)], 1)
    else:
        m.poly([(x0, base), (x0 + c + 3, base), (x0 + c - 5, base - h * 0.7), (x0 + 4, base - h),
                (x0 + 1, base - h)], 1)
    return m


def camo(c, mask, k, rng_seed, col_a, col_b):
    """Blotchy camouflage over the lighter (fill/light) pixels of a mask."""
    import random
    rng = random.Random(rng_seed)
    blobs = [(rng.uniform(0, c.w), rng.uniform(0, c.h), rng.uniform(2.5, 5.5)) for _ in range(k)]
    for y in range(c.h):
        for x in range(c.w):
            if not mask.get(x, y):
                continue
            v = c.get(x, y)
            if v not in (col_a,):
                continue
            for bx, by, br in blobs:
                if (x - bx) ** 2 + ((y - by) * 1.6) ** 2 < br * br:
                    c.set(x, y, col_b)
                    break


def draw_hull(g, destroyed=False):
    p = g.p
    c = Canvas(g.W, g.H)
    body = fuselage_mask(g, g.x_tail, g.x_cowl)
    fin = fin_mask(g)
    shade(c, fin, R(p["top"]))
    # top colour above the centre line, bottom colour below; then re-shade the outline as one piece
    top = Mask(g.W, g.H)
    bot = Mask(g.W, g.H)
    for y in range(g.H):
        for x in range(g.W):
            if body.get(x, y):
                (top if y <= g.cy + 1 else bot).set(x, y, 1)
    shade(c, body, R(p["top"]), style="cyl")
    rb, rt = R(p["bottom"]), R(p["top"])
    for y in range(g.H):
        for x in range(g.W):
            if bot.get(x, y) and c.get(x, y) != rt[0]:
                v = c.get(x, y)
                c.set(x, y, rb[1] if v == rt[1] else rb[2])
    # belly shadow line just above the outline
    for x in range(g.x_tail + 2, g.x_cowl):
        yb = int(g.bot_y(x))
        if c.get(x, yb - 1) not in (0, rt[0]):
            c.set(x, yb - 1, rb[1])
    # pattern
    if p["pattern"] in ("camo", "camo_earth"):
        cb = C("olive_dark") if p["pattern"] == "camo" else C("earth_light")
        ca = rt[2]
        camo(c, top, 9 + p["L"] // 10, p["L"] + (7 if p["pattern"] == "camo" else 3), ca, cb)
        camo(c, fin, 3, 11, ca, cb)
    if p["pattern"] == "stripes":
        xs = g.x_tail + int(p["L"] * 0.2)
        for i in range(4):
            col = C("white") if i % 2 == 0 else C("black")
            for x in range(xs + i * 3, xs + i * 3 + 3):
                for y in range(g.H):
                    if body.get(x, y) and c.get(x, y) != rt[0]:
                        c.set(x, y, col)
    if p["pattern"] == "shark" and not destroyed:
        pass  # the mouth is on the cowling
    # tail band
    if p["band"]:
        bx = g.x_tail + int(p["L"] * 0.12)
        rr = R(p["band"])
        for x in range(bx, bx + 2):
            for y in range(g.H):
                if body.get(x, y) and c.get(x, y) != rt[0]:
                    c.set(x, y, rr[2] if y < g.cy else rr[1])
    # rudder hinge line and panel lines
    fx = g.x_tail + int(p["L"] * 0.07)
    for y in range(g.H):
        if fin.get(fx, y) and not body.get(fx, y) and c.get(fx, y) != rt[0]:
            c.set(fx, y, rt[1])
    for px_ in (g.x_tail + int(p["L"] * 0.38), g.x_cowl - 3):
        for y in range(int(g.top_y(px_)) + 2, int(g.bot_y(px_)) - 1):
            if c.get(px_, y) not in (0, rt[0]):
                c.set(px_, y, rt[1] if y <= g.cy + 1 else rb[1])
    # roundel: a ring with a chevron
    rx = g.x_tail + int(p["L"] * 0.3)
    ry = g.cy
    rad = 2.2 + p["L"] / 90
    c.circle(rx, ry, rad + 1, C("white") if p["top"] != "white" else C("olive"))
    c.circle(rx, ry, rad, C("olive_dark") if p["top"] not in ("olive", "olive_light") else C("khaki"))
    c.circle(rx, ry, rad - 1.6, C("fire_red"))
    # canopy with the pilot
    canopy(c, g, body)
    # exhaust-stained panel, tail wheel
    tw = Mask(g.W, g.H)
    tby = int(g.bot_y(g.x_tail + 5))
    c.vline(g.x_tail + 5, tby, tby + 2, C("charcoal"))
    c.rect(g.x_tail + 4, tby + 3, 2, 2, C("black"))
    # firewall at the cowling joint
    if g.p["nose"] != "glazed":
        for y in range(g.H):
            if body.get(g.x_cowl, y):
                c.set(g.x_cowl, y, R("metal")[1])
    if destroyed:
        c = wreck(c, body, seed=1)
    return c


def canopy(c, g, body):
    p = g.p
    L = p["L"]
    kind = p["canopy"]
    cx0 = g.x_tail + int(L * (0.5 if kind != "long" else 0.55))
    cl = {"open": 6, "framed": 10, "bubble": 11, "long": 16}[kind] + L // 30
    hh = {"open": 3, "framed": 4, "bubble": 5, "long": 4}[kind]
    if g.p["nose"] == "glazed":
        cx0 = g.x_cowl - cl - 1
    m = Mask(g.W, g.H)
    base = int(g.top_y(cx0 + cl // 2)) + 1
    if kind == "bubble":
        m.ellipse(cx0 + cl / 2, base, cl / 2, hh, 1)
    elif kind == "open":
        m.poly([(cx0 + cl - 2, base), (cx0 + cl, base), (cx0 + cl - 2, base - hh)], 1)
    else:
        m.poly([(cx0, base + 1), (cx0 + 2, base - hh + 1), (cx0 + cl - 5, base - hh), (cx0 + cl, base + 1)], 1)
    # keep it above the fuselage line
    for y in range(g.H):
        for x in range(g.W):
            if m.get(x, y) and y > g.top_y(x) + 1.5:
                m.set(x, y, 0)
    shade(c, m, R("glass"))
    # pilot head (leather helmet, goggles)
    hx = cx0 + (cl // 2 if kind != "open" else cl - 5)
    hy = base - 2
    c.rect(hx - 1, hy - 1, 3, 3, C("rust_dark"))
    c.set(hx + 1, hy, C("skin"))
    c.set(hx, hy - 1, C("rust"))
    if kind in ("framed", "long"):
        for fx in range(cx0 + 3, cx0 + cl - 2, 4):
            for y in range(g.H):
                if m.get(fx, y) and c.get(fx, y) != R("glass")[0]:
                    c.set(fx, y, R("metal")[1])
    # glint
    for x in range(g.W):
        for y in range(g.H):
            if m.get(x, y) and not m.get(x, y - 1):
                if m.get(x - 1, y + 1) and x > cx0 + cl * 0.55 and x < cx0 + cl * 0.8:
                    c.set(x, y + 1, C("sky_pale"))
                break


def wreck(c, mask, seed):
    """Destroyed look: charred colours, a hatch of scorch lines and a few holes (pattern changes too)."""
    import random
    rng = random.Random(seed * 977 + c.w)
    out = Canvas(c.w, c.h)
    for y in range(c.h):
        for x in range(c.w):
            v = c.get(x, y)
            if not v:
                continue
            # two steps darker keeps the hue; scorch stripes change the pattern as well
            nv = darker(darker(v)) if v not in (C("fire_yellow"), C("cream")) else C("grey_dark")
            if (x + y) % 5 == 0:
                nv = C("black")
            elif (x + y) % 5 == 1 and rng.random() < 0.5:
                nv = C("charcoal")
            out.set(x, y, nv)
    bb = c.bbox()
    if bb:
        x0, y0, x1, y1 = bb
        for _ in range(max(2, (x1 - x0) // 12)):
            hx, hy = rng.randint(x0 + 2, max(x0 + 2, x1 - 3)), rng.randint(y0 + 1, max(y0 + 1, y1 - 2))
            if out.get(hx, hy):
                out.ellipse(hx, hy, 1.6, 1.2, 0)
                for ox, oy in ((-2, 0), (2, 0), (0, -2), (0, 2), (-1, -1), (1, 1), (1, -1), (-1, 1)):
                    if out.get(hx + ox, hy + oy):
                        out.set(hx + ox, hy + oy, C("fire_orange") if rng.random() < 0.3 else C("black"))
    return out


def draw_wing(g, destroyed=False):
    p = g.p
    c = Canvas(g.W, g.H)
    m = Mask(g.W, g.H)
    ch = g.wing_chord
    x0 = g.wing_cx - ch // 2
    th = 3 + p["L"] // 24
    y = g.wing_y
    # airfoil: thick round leading edge to the right, thin trailing edge to the left
    m.poly([(x0, y + 0.2), (x0 + ch * 0.55, y - th * 0.55), (x0 + ch - 2, y - th * 0.5),
            (x0 + ch + 0.5, y + th * 0.1), (x0 + ch - 2, y + th * 0.55), (x0 + ch * 0.4, y + th * 0.5),
            (x0, y + 1.2)], 1)
    m.ellipse(x0 + ch - 2.5, y, 2.6, th * 0.55, 1)
    t = R(p["top"])
    shade(c, m, [t[0], t[0], t[1], t[2]])
    rb = R(p["bottom"])
    for yy in range(y + 1, y + th + 1):
        for xx in range(x0 + 1, x0 + ch + 2):
            if m.get(xx, yy) and m.get(xx, yy + 1) and c.get(xx, yy) != R(p["top"])[0]:
                c.set(xx, yy, rb[2])
    # aileron line
    for xx in range(x0 + 1, x0 + ch // 3):
        if m.get(xx, y) and c.get(xx, y) != R(p["top"])[0]:
            c.set(xx, y, R(p["top"])[1])
    if p["wing"] == "high":
        strut = Mask(g.W, g.H)
        strut.line(g.wing_cx - 2, y + 2, g.wing_cx + 3, g.cy + p["hb"] - 1, 1)
        strut.line(g.wing_cx + 4, y + 2, g.wing_cx + 6, g.cy + p["hb"] - 1, 1)
        shade(c, strut, R("metal"), outline=False, style="flat")
    if p.get("twin"):
        # engine nacelle on the wing with its own small cowling ring
        n = Mask(g.W, g.H)
        nx = g.wing_cx + ch // 2 - 2
        n.ellipse(nx, y - 1, 7, 4.5, 1)
        n.rect(nx - 10, y - 4, 10, 7, 1)
        shade(c, n, R(p["top"]), style="cyl")
        ring = Mask(g.W, g.H)
        ring.ellipse(nx + 5, y - 1, 2.5, 4.5, 1)
        shade(c, ring, R("metal"))
    if destroyed:
        c = wreck(c, m, seed=2)
    return c


def draw_elevator(g, destroyed=False):
    p = g.p
    c = Canvas(g.W, g.H)
    m = Mask(g.W, g.H)
    ln = int(p["L"] * 0.2)
    x0 = g.x_tail - 1
    y = g.cy - 1
    m.poly([(x0, y), (x0 + ln * 0.6, y - 1.6), (x0 + ln, y - 0.3), (x0 + ln * 0.6, y + 1.6), (x0, y + 1.2)], 1)
    shade(c, m, R(p["top"]))
    if destroyed:
        c = wreck(c, m, seed=3)
    return c


def engine_mask(g, level):
    p = g.p
    m = Mask(g.W, g.H)
    x0, x1 = g.x_cowl, g.x_nose
    grow = 1 if level >= 6 else 0
    if p["nose"] == "radial":
        r = p["cowl_r"] + grow
        m.poly([(x0, g.cy - r + 1), (x1 - 2, g.cy - r), (x1, g.cy - r + 2), (x1 + 1, g.cy),
                (x1, g.cy + r - 1), (x1 - 2, g.cy + r + 1), (x0, g.cy + r)], 1)
    elif p["nose"] == "inline":
        pts = []
        for x in range(x0, x1 + 1):
            pts.append((x, g.top_y(x) - grow * 0.5))
        for x in range(x1, x0 - 1, -1):
            pts.append((x + 1, g.bot_y(x) + 1 + grow * 0.5))
        m.poly(pts, 1)
        m.rect(x1 - 1, int(g.cy - 2), 2, 4, 1)
    else:  # glazed bomber nose
        pts = []
        for x in range(x0, x1 + 1):
            pts.append((x, g.top_y(x)))
        for x in range(x1, x0 - 1, -1):
            pts.append((x + 1, g.bot_y(x) + 1))
        m.poly(pts, 1)
    if level >= 7 and p["nose"] != "glazed":
        m.rect(x0 + 2, int(g.top_y(x0 + 4)) - 2, 5, 3, 1)  # intake scoop
    return m


def draw_engine(g, level, destroyed=False):
    p = g.p
    c = Canvas(g.W, g.H)
    m = engine_mask(g, level)
    acc = p["accent"] if level < 8 else "metal"
    if p["nose"] == "glazed":
        shade(c, m, R(p["top"]), style="cyl")
        # glazing frames
        g2 = Mask(g.W, g.H)
        for y in range(g.H):
            for x in range(g.x_cowl + 3, g.x_nose):
                if m.get(x, y) and y < g.cy + 2 and m.get(x, y - 1) and m.get(x + 1, y):
                    g2.set(x, y, 1)
        shade(c, g2, R("glass"), outline=False)
        for x in range(g.x_cowl + 4, g.x_nose, 3):
            for y in range(g.H):
                if g2.get(x, y):
                    c.set(x, y, R("metal")[1])
    else:
        shade(c, m, R(p["top"] if level < 8 else "metal"), style="cyl")
    x0, x1 = g.x_cowl, g.x_nose
    rmp = R(acc)
    if p["nose"] != "glazed":
        # the accent colour goes on the front ring of the cowling
        ring_w = 3 if p["nose"] == "radial" else 2
        for y in range(g.H):
            for x in range(x1 - ring_w - 1, x1 + 2):
                v = c.get(x, y)
                if m.get(x, y) and v not in (R(p["top"])[0], R("metal")[0]):
                    c.set(x, y, rmp[3] if y < g.cy - 2 else (rmp[1] if y > g.cy + 2 else rmp[2]))
    if p["nose"] == "radial":
        # front ring and cylinder heads peeking out
        for y in range(g.H):
            for x in (x1 - 2, x1 - 1):
                if m.get(x, y) and c.get(x, y) != rmp[0]:
                    c.set(x, y, R("metal")[2] if x == x1 - 1 else rmp[1])
        if level >= 5:
            for x in range(x0 + 2, x1 - 3, 2):
                for y in range(g.H):
                    if m.get(x, y) and y > g.cy and c.get(x, y) != rmp[0]:
                        c.set(x, y, rmp[1])
    # exhaust stacks
    if level >= 2 and p["nose"] != "glazed":
        n = {2: 1, 3: 2, 4: 2, 5: 3, 6: 3, 7: 3, 8: 4}[level]
        ey = int(g.cy + 1)
        for i in range(n):
            ex = x0 + 2 + i * 3
            c.rect(ex, ey, 2, 2, C("charcoal"))
            c.set(ex, ey, C("grey_dark"))
            if level >= 8:
                c.set(ex - 1, ey + 1, C("fire_orange"))
                c.set(ex - 2, ey + 1, C("fire_yellow"))
    if level >= 4 and p["nose"] != "glazed":
        for y in range(g.H):
            if m.get(x0 + 1, y):
                c.set(x0 + 1, y, C("brass") if level < 6 else C("fire_red"))
    if level >= 3 and p["nose"] == "inline":
        for x in range(x0 + 1, x1 - 2, 4):
            yy = int(g.top_y(x)) + 1
            if m.get(x, yy):
                c.set(x, yy, rmp[1])
    if p["pattern"] == "shark" and p["nose"] != "glazed":
        # a toothed mouth under the nose
        for x in range(x0, x1 - 1):
            yb = int(g.bot_y(x)) - 1
            if m.get(x, yb):
                c.set(x, yb, C("fire_red"))
                c.set(x, yb - 1, C("white") if x % 2 == 0 else C("fire_red"))
        c.set(x1 - 4, int(g.cy) - 1, C("white"))
        c.set(x1 - 4, int(g.cy) - 2, C("black"))
    if p["pattern"] == "checker" and level < 8:
        for x in range(x0 + 1, x0 + 5):
            for y in range(g.H):
                if m.get(x, y) and c.get(x, y) != rmp[0]:
                    c.set(x, y, C("black") if ((x // 2) + (y // 2)) % 2 else C("fire_yellow"))
    if destroyed:
        c = wreck(c, m, seed=4)
    return c


def draw_tank(g, level, destroyed=False):
    c = Canvas(g.W, g.H)
    m = Mask(g.W, g.H)
    ln = 6 + int(level * 1.5)
    dia = 3 + (level + 1) // 3
    cx = g.wing_cx - 5 - level // 2
    base = g.wing_y + 3 + g.p["L"] // 48 if g.p["wing"] != "high" else g.cy + g.p["hb"] + 2
    cy = base + dia / 2 + 0.5
    m.ellipse(cx, cy, ln / 2, dia / 2 + 0.3, 1)
    if level >= 6:
        m.poly([(cx - ln / 2 + 1, cy), (cx - ln / 2 - 2, cy - dia / 2 - 1), (cx - ln / 2 - 1, cy + 0.5)], 1)
    shade(c, m, R(g.p["bottom"] if level < 4 else "metal"), style="cyl")
    # pylon up to the wing
    top_y = int(cy - dia / 2)
    y0 = g.wing_y + 1 if g.p["wing"] != "high" else int(g.bot_y(int(cx)))
    c.rect(int(cx) - 1, y0, 3, max(1, top_y - y0), C("charcoal"))
    if level >= 3:
        for y in range(g.H):
            for x in (int(cx) + 1, int(cx) + 2):
                if m.get(x, y) and c.get(x, y) not in (R("metal")[0], R(g.p["bottom"])[0]):
                    c.set(x, y, C("fire_yellow") if level >= 5 else C("khaki_light"))
    if level >= 7:
        for y in range(g.H):
            x = int(cx - ln / 2 + 3)
            if m.get(x, y):
                c.set(x, y, C("fire_red"))
    if destroyed:
        c = wreck(c, m, seed=5)
    return c


def draw_armor(g, level):
    """Armour plates riveted onto the fuselage; each level adds or thickens plates."""
    p = g.p
    body = fuselage_mask(g, g.x_tail, g.x_cowl)
    c = Canvas(g.W, g.H)
    L = p["L"]
    plates = []
    ck = g.x_tail + int(L * 0.5)
    plates.append((ck, g.cy - 2, 9, 4))                      # cockpit side
    if level >= 2:
        plates.append((g.x_cowl - 9, g.cy - 3, 8, 5))         # engine bay
    if level >= 3:
        plates.append((ck - 4, g.cy + p["hb"] - 3, 18, 3))    # belly
    if level >= 5:
        plates.append((ck - 12, g.cy - 2, 8, 4))              # behind the cockpit
    if level >= 6:
        plates.append((g.x_tail + int(L * 0.15), g.cy - 1, 8, 3))
    if level >= 7:
        plates.append((ck + 9, g.cy + 1, 10, 3))
    base = R(p["top"])
    rmp = [base[0], base[0], base[1], base[2]] if level < 5 else R("metal")
    for (x, y, w, h) in plates:
        m = Mask(g.W, g.H)
        m.rect(x, y, w + (1 if level >= 4 else 0), h + (1 if level >= 8 else 0), 1)
        for yy in range(g.H):
            for xx in range(g.W):
                if m.get(xx, yy) and not body.get(xx, yy):
                    m.set(xx, yy, 0)
        shade(c, m, rmp)
        for xx in range(x + 1, x + w, 2 if level >= 4 else 3):
            if m.get(xx, y + 1):
                c.set(xx, y + 1, C("brass_light") if level >= 8 else C("grey_light"))
    return c


def draw_guns(g, level):
    p = g.p
    c = Canvas(g.W, g.H)
    lead = g.wing_cx + g.wing_chord // 2
    wy = g.wing_y
    wing_guns = {1: 1, 2: 2, 3: 2, 4: 3, 5: 3, 6: 2, 7: 2, 8: 2}[level]
    cannons = {6: 1, 7: 2, 8: 2}.get(level, 0)
    nose_guns = 1 if level in (3, 4) else (2 if level >= 5 else 0)
    ln = 5 + level // 2
    for i in range(wing_guns):
        y = wy - 1 + i
        x0 = lead - 1
        c.hline(x0, x0 + ln - i, y, C("charcoal"))
        c.set(x0 + ln - i, y, C("grey"))
    for i in range(cannons):
        y = wy + (1 if i == 0 else -1)
        x0 = lead - 2
        c.rect(x0, y, ln + 3, 2, C("grey_dark"))
        c.hline(x0, x0 + ln + 2, y, C("grey"))
        c.rect(x0 + ln + 2, y - (1 if level >= 8 else 0), 2, 2 + (1 if level >= 8 else 0), C("charcoal"))
    for i in range(nose_guns):
        y = int(g.top_y(g.x_cowl)) + 2 + i * 2
        c.hline(g.x_cowl, g.x_nose + 2, y, C("charcoal"))
    return c


def draw_propeller(g, level, frame, blur=False, destroyed=False):
    """Propeller with its spinner; seen from the side the blades sweep up and down."""
    p = g.p
    rad = p["prop"] + (level + 1) // 3
    blades = {1: 2, 2: 2, 3: 3, 4: 3, 5: 3, 6: 4, 7: 4, 8: 4}[level]
    W = 9
    H = rad * 2 + 3
    c = Canvas(W, H)
    hx, hy = 2, rad + 1
    blade_r = R("dark" if level < 5 else "metal")
    tip = C("fire_yellow") if level < 7 else C("fire_red")
    if blur:
        for y in range(H):
            d = abs(y - hy) / (rad + 0.5)
            if d <= 1 and (y % 2 == 0):
                c.set(hx, y, C("grey_light") if d < 0.8 else C("grey"))
                if d < 0.9 and y % 4 == 0:
                    c.set(hx + 1, y, C("grey_light"))
    else:
        for b in range(blades):
            a = math.radians(frame * (360 / blades) / PROP_FRAMES + b * 360 / blades + 15)
            length = rad * math.cos(a) * (0.45 if destroyed and b == 0 else 1.0)
            width = 1 + int(round(1.6 * abs(math.sin(a))))
            y1 = hy - length
            ys = range(int(round(min(hy, y1))), int(round(max(hy, y1))) + 1)
            for y in ys:
                for k in range(width):
                    c.set(hx - k + 1 if width > 1 else hx, y, blade_r[2] if k == 0 else blade_r[1])
            if abs(length) > 2:
                c.set(hx, int(round(y1)), tip)
    # spinner
    sm = Mask(W, H)
    sl = 3 + level // 3
    sm.poly([(hx - 1, hy - 2.5), (hx + sl - 1, hy - 0.6), (hx + sl, hy + 0.5), (hx + sl - 1, hy + 1.6),
             (hx - 1, hy + 3.5)], 1)
    spin = {"red": "red", "yellow": "yellow"}.get(p["accent"], "metal")
    if level >= 4:
        spin = "red" if p["accent"] != "red" else "white"
    if level >= 8:
        spin = "steel"
    shade(c, sm, R(spin))
    if destroyed:
        c = wreck(c, sm, seed=6)
    return c, (hx + 0.5, hy + 0.5)


def draw_gear(g, destroyed=False):
    c = Canvas(g.W, g.H)
    m = Mask(g.W, g.H)
    x, y0, y1 = g.gear_x, g.gear_top, g.wheel_y
    m.rect(x, y0, 2, y1 - y0, 1)
    m.rect(x - 1, y0 + (y1 - y0) // 2, 4, 2, 1)
    shade(c, m, R("metal"), outline=True)
    if g.p["L"] <= 52:  # the trainer has spats over its fixed wheels
        s = Mask(g.W, g.H)
        s.ellipse(x + 1, y1 - 1, g.wheel_r + 2, g.wheel_r - 0.5, 1)
        for yy in range(g.H):
            for xx in range(g.W):
                if yy > y1 - 1:
                    s.set(xx, yy, 0)
        shade(c, s, R(g.p["top"]))
    if destroyed:
        c = wreck(c, m, seed=7)
    return c


def draw_wheel(g):
    r = g.wheel_r
    d = 2 * r + 1
    c = Canvas(d, d)
    m = Mask(d, d)
    m.circle(r + 0.5, r + 0.5, r + 0.5, 1)
    shade(c, m, R("tyre"))
    hub = Mask(d, d)
    hub.circle(r + 0.5, r + 0.5, max(1.2, r * 0.45), 1)
    shade(c, hub, R("metal"))
    c.set(r, r, C("grey_light"))
    return c


def part_sprite(sheet, name, frame, g, pivot_px=None, z=0, assembly=None, akey=None):
    """Crop a part out of the airplane frame, add it, and record where it sits."""
    bb = frame.bbox()
    if bb is None:
        return
    x0, y0, x1, y1 = bb
    img = frame.crop(x0, y0, x1 - x0, y1 - y0)
    if pivot_px is None:
        pivot_px = ((x0 + x1) / 2, (y0 + y1) / 2)
    pv = ((pivot_px[0] - x0) / img.w, 1 - (pivot_px[1] - y0) / img.h)
    sheet.add(name, img, pivot=pv)
    if assembly is not None:
        ox, oy = g.origin[0] + 0.5, g.origin[1] + 0.5
        assembly[akey or name] = {"sprite": name, "pos": [rnd((pivot_px[0] - ox) / PPU), rnd((oy - pivot_px[1]) / PPU)],
                                  "z": z}


def compose(g, level):
    """The whole airplane at one upgrade level (used for menu pictures)."""
    c = Canvas(g.W, g.H)
    for layer in (draw_elevator(g), draw_hull(g), draw_armor(g, level), draw_tank(g, level), draw_gear(g)):
        c.blit(layer, 0, 0)
    w = draw_wheel(g)
    c.blit(w, g.gear_x + 1 - g.wheel_r, g.wheel_y - g.wheel_r)
    c.blit(draw_wing(g), 0, 0)
    c.blit(draw_guns(g, level), 0, 0)
    c.blit(draw_engine(g, level), 0, 0)
    prop, (hx, hy) = draw_propeller(g, level, 1)
    px_, py_ = prop_hub(g)
    c.blit(prop, int(px_ - hx + 0.5), int(py_ - hy + 0.5))
    if g.p.get("twin"):
        nx, ny = nacelle_hub(g)
        c.blit(prop, int(nx - hx + 0.5), int(ny - hy + 0.5))
    return c


def prop_hub(g):
    return (g.x_nose + 1.5, g.cy + 0.5)


def nacelle_hub(g):
    return (g.wing_cx + g.wing_chord // 2 + 5.5, g.wing_y - 0.5)


def build(outdir):
    docs = {}
    for key in ORDER:
        p = PLANES[key]
        g = Geometry(p)
        n = "airplane_" + pid(key)
        sheet = Sheet(n, ppu=PPU)
        asm = {}
        part_sprite(sheet, n + "_hull", draw_hull(g), g, z=0, assembly=asm, akey="hull")
        part_sprite(sheet, n + "_hull_destroyed", draw_hull(g, True), g)
        part_sprite(sheet, n + "_wing", draw_wing(g), g, z=3, assembly=asm, akey="wing")
        part_sprite(sheet, n + "_wing_destroyed", draw_wing(g, True), g)
        part_sprite(sheet, n + "_elevator", draw_elevator(g), g, z=-1, assembly=asm, akey="elevator")
        part_sprite(sheet, n + "_elevator_destroyed", draw_elevator(g, True), g)
        part_sprite(sheet, n + "_gear_leg", draw_gear(g), g, pivot_px=(g.gear_x + 1, g.gear_top),
                    z=1, assembly=asm, akey="gear_leg")
        part_sprite(sheet, n + "_gear_leg_destroyed", draw_gear(g, True), g, pivot_px=(g.gear_x + 1, g.gear_top))
        wheel = draw_wheel(g)
        sheet.add(n + "_wheel", wheel)
        asm["wheel"] = {"sprite": n + "_wheel",
                        "pos": [rnd((g.gear_x + 1 - g.origin[0] - 0.5) / PPU),
                                rnd((g.origin[1] + 0.5 - g.wheel_y - 0.5) / PPU)], "z": 2}
        # Every level of a part keeps the level-1 part's pivot point, so that a level's sprite
        # drawn about its pivot replaces another in place (the hangar's upgrade pictures).
        level_parts = (("engine", draw_engine, 4), ("fuel_tank", draw_tank, 2), ("armor", draw_armor, 1),
                       ("guns", draw_guns, 2))
        first = {}
        for key, draw, _ in level_parts:
            bb = draw(g, 1).bbox()
            first[key] = ((bb[0] + bb[2]) / 2, (bb[1] + bb[3]) / 2) if bb else None
        for lv in range(1, LEVELS + 1):
            for key, draw, z in level_parts:
                part_sprite(sheet, "%s_%s_%d" % (n, key, lv), draw(g, lv), g, pivot_px=first[key], z=z,
                            assembly=asm if lv == 1 else None, akey=key)
            for f in range(PROP_FRAMES):
                img, hub = draw_propeller(g, lv, f)
                sheet.add("%s_propeller_%d_%d" % (n, lv, f), img, pivot=(hub[0] / img.w, 1 - hub[1] / img.h))
            img, hub = draw_propeller(g, lv, 0, blur=True)
            sheet.add("%s_propeller_%d_blur" % (n, lv), img, pivot=(hub[0] / img.w, 1 - hub[1] / img.h))
        img, hub = draw_propeller(g, 1, 1, destroyed=True)
        sheet.add(n + "_propeller_destroyed", img, pivot=(hub[0] / img.w, 1 - hub[1] / img.h))
        part_sprite(sheet, n + "_engine_destroyed", draw_engine(g, 1, True), g)
        part_sprite(sheet, n + "_fuel_tank_destroyed", draw_tank(g, 1, True), g)
        hx, hy = prop_hub(g)
        asm["propeller"] = {"sprite": n + "_propeller_1_0", "pos": [rnd((hx - g.origin[0] - 0.5) / PPU),
                                                                  rnd((g.origin[1] + 0.5 - hy) / PPU)], "z": 5}
        if p.get("twin"):
            nx, ny = nacelle_hub(g)
            asm["propeller_2"] = {"sprite": n + "_propeller_1_0",
                                  "pos": [rnd((nx - g.origin[0] - 0.5) / PPU), rnd((g.origin[1] + 0.5 - ny) / PPU)],
                                  "z": 6}
        for lv, suffix in ((1, ""), (LEVELS, "_max")):
            full = compose(g, lv)
            bb = full.bbox()
            img = full.crop(bb[0], bb[1], bb[2] - bb[0], bb[3] - bb[1])
            ox, oy = g.origin[0] + 0.5 - bb[0], g.origin[1] + 0.5 - bb[1]
            sheet.add(n + suffix, img, pivot=(ox / img.w, 1 - oy / img.h))
        sheet.extra["assembly"] = asm
        sheet.extra["levels"] = LEVELS
        sheet.extra["propellerFrames"] = PROP_FRAMES
        sheet.extra["lengthUnits"] = rnd(p["L"] / PPU)
        docs[n] = sheet.save(outdir)
    return docs


if __name__ == "__main__":
    import os
    import sys
    import gencheck
    here = os.path.dirname(os.path.abspath(__file__))
    sys.exit(gencheck.run_folder(build, os.path.join(os.path.dirname(here), "assets", "sprites"), sys.argv[1:]))
