"""Pictures of the menus: the campaign map, the map markers of a mission (open, won, selected) and
the path between two missions. Pixel art drawn at quarter size and scaled 4x on the reference
screen (the map fills 1360 x 900 there), in the shared palette. Written as the `menus` sheet.
"""
import math
import random

import palette as P
from pixlib import Canvas, Mask, Sheet, shade

C = P.c
R = P.ramp
MAP_W, MAP_H = 340, 225  # art pixels; 4x on screen
K = 4                    # art pixel to screen pixel
MARK = 32                # marker canvas (art pixels)


def _noise_line(rng, n, amp):
    """A smooth random wiggle of n samples, between -amp and amp."""
    pts = [rng.uniform(-amp, amp) for _ in range(n // 8 + 3)]
    out = []
    for i in range(n):
        f = i / 8.0
        k = int(f)
        t = f - k
        t = t * t * (3 - 2 * t)
        out.append(pts[k] * (1 - t) + pts[k + 1] * t)
    return out


def campaign_map():
    """A field map on old paper: sea and coast on the left, rivers, woods, hills, roads and towns,
    and the front line in rust. No lettering (page 2 shows it mirrored)."""
    rng = random.Random(8101)
    c = Canvas(MAP_W, MAP_H, C("khaki_light"))
    # Paper: a few darker fibres and stains.
    for _ in range(900):
        c.set(rng.randrange(MAP_W), rng.randrange(MAP_H), C("khaki"))
    # Sea with a wiggly coast along the left edge.
    coast = _noise_line(rng, MAP_H, 10)
    for y in range(MAP_H):
        edge = int(34 + coast[y] + 10 * math.sin(y / 30.0))
        c.rect(0, y, edge, 1, C("sky_light"))
        c.set(edge, y, C("sky_deep"))
        c.set(edge + 1, y, C("sand"))
        c.set(edge + 2, y, C("sand"))
        if y % 7 == 3:
            for x in range(4 + (y * 5) % 9, edge - 6, 13):
                c.hline(x, x + 3, y, C("sky_pale"))
    # Grid of the map sheet.
    for x in range(0, MAP_W, 34):
        for y in range(0, MAP_H, 3):
            if c.get(x, y) in (C("khaki_light"), C("khaki"), C("cream")):
                c.set(x, y, C("khaki"))
    for y in range(0, MAP_H, 34):
        for x in range(0, MAP_W, 3):
            if c.get(x, y) in (C("khaki_light"), C("khaki"), C("cream")):
                c.set(x, y, C("khaki"))
    land = (C("khaki_light"), C("khaki"), C("cream"))
    # Hills: rings of contour lines.
    for _ in range(7):
        cx, cy = rng.randrange(90, MAP_W - 20), rng.randrange(20, MAP_H - 20)
        for r in (14, 10, 6):
            for a in range(0, 360, 4):
                x = cx + r * 1.4 * math.cos(math.radians(a))
                y = cy + r * math.sin(math.radians(a))
                if c.get(int(x), int(y)) in land:
                    c.set(x, y, C("earth_light"))
    # Mountains in the north-east corner.
    for i in range(9):
        mx, my = 230 + i * 11 + rng.randint(-3, 3), 22 + (i % 3) * 9 + rng.randint(-2, 2)
        m = Mask(MAP_W, MAP_H)
        m.poly([(mx - 7, my + 6), (mx, my - 6), (mx + 7, my + 6)], 1)
        shade(c, m, R("mountain"))
        c.set(mx, my - 5, C("white"))
        c.set(mx - 1, my - 4, C("white"))
    # Woods: clusters of small round trees.
    for _ in range(16):
        cx, cy = rng.randrange(60, MAP_W - 10), rng.randrange(50, MAP_H - 8)
        for _ in range(rng.randint(4, 9)):
            x, y = cx + rng.randint(-8, 8), cy + rng.randint(-5, 5)
            if c.get(x, y) in land:
                c.circle(x + 0.5, y + 0.5, 2.2, C("grass_light"))
                c.set(x, y, C("grass"))
                c.set(x + 1, y + 1, C("grass_dark"))
    # Two rivers from the mountains to the sea.
    for start in ((250, 40), (170, 0)):
        x, y = start
        while x > 30 and 0 <= y < MAP_H:
            for dx in (0, 1):
                if c.get(int(x) + dx, int(y)) != C("sky_light"):
                    c.set(x + dx, y, C("sky"))
            x -= 1.0
            y += 0.55 + 0.9 * math.sin(x / 17.0)
    # Towns.
    towns = [(88, 180), (140, 120), (205, 170), (262, 95), (310, 190), (120, 40), (190, 60)]
    for x, y in towns:
        c.rect(x - 2, y - 2, 5, 4, C("rust"))
        c.rect(x - 2, y - 2, 5, 1, C("rust_light"))
        c.rect(x + 3, y - 1, 1, 3, C("earth_dark"))
    # The front line: a dashed rust zig-zag with teeth toward the enemy side.
    wig = _noise_line(rng, MAP_H, 12)
    for y in range(2, MAP_H - 2):
        x = int(276 + wig[y])
        if (y // 4) % 2 == 0:
            c.set(x, y, C("fire_red"))
            c.set(x + 1, y, C("rust_dark"))
        if y % 10 == 0:
            c.set(x + 2, y, C("fire_red"))
            c.set(x + 3, y, C("fire_red"))
    # Frame: a dark rule and a brass edge.
    for i, col in enumerate(("rust_dark", "brass", "brass_light", "khaki_dark")):
        c.rect(i, i, MAP_W - 2 * i, 1, C(col))
        c.rect(i, MAP_H - 1 - i, MAP_W - 2 * i, 1, C(col))
        c.rect(i, i, 1, MAP_H - 2 * i, C(col))
        c.rect(MAP_W - 1 - i, i, 1, MAP_H - 2 * i, C(col))
    return c


def _disc(c, cx, cy, r, mat):
    m = Mask(c.w, c.h)
    m.circle(cx, cy, r, 1)
    shade(c, m, R(mat))


def marker_open():
    """A mission still to fly: an olive disc with a brass rim."""
    c = Canvas(MARK, MARK)
    _disc(c, 16, 17, 12, "brass")
    _disc(c, 16, 17, 9.5, "olive")
    return c


def marker_won():
    """A won mission: a green disc with a pennant on a pole."""
    c = Canvas(MARK, MARK)
    _disc(c, 16, 17, 12, "brass")
    _disc(c, 16, 17, 9.5, "grass")
    c.rect(24, 0, 1, 9, C("earth_dark"))
    m = Mask(MARK, MARK)
    m.poly([(25, 0), (31, 2.5), (25, 5)], 1)
    shade(c, m, R("red"), style="flat")
    return c


def marker_selected():
    """The chosen mission: a bright gold disc with a red map pin on top."""
    c = Canvas(MARK, MARK)
    _disc(c, 16, 18, 13, "yellow")
    _disc(c, 16, 18, 10, "brass")
    m = Mask(MARK, MARK)
    m.circle(16, 3.5, 3.5, 1)
    m.poly([(13, 5), (16, 10), (19, 5)], 1)
    shade(c, m, R("red"))
    c.set(15, 2, C("cream"))
    return c


def path_piece():
    """A stretch of the route between two missions, white so that the path colour tints it."""
    c = Canvas(4, 3)
    c.rect(0, 0, 4, 3, C("charcoal"))
    c.rect(0, 1, 4, 1, C("white"))
    return c


def share_icon():
    """Three linked dots: pass the game on (32 art px, shown at 64)."""
    c = Canvas(32, 32)
    pts = [(23, 7), (8, 16), (23, 25)]
    for (x0, y0), (x1, y1) in ((pts[0], pts[1]), (pts[1], pts[2])):
        c.line(x0, y0, x1, y1, C("black"), thick=4)
        c.line(x0, y0, x1, y1, C("cream"), thick=2)
    for x, y in pts:
        _disc(c, x + 0.5, y + 0.5, 5.5, "cream")
    return c


def build(outdir):
    sh = Sheet("menus", ppu=100, width=1024, scale=2)
    sh.add("campaign_map", campaign_map().scaled(K))
    sh.add("campaign_marker_open", marker_open().scaled(K))
    sh.add("campaign_marker_won", marker_won().scaled(K))
    sh.add("campaign_marker_selected", marker_selected().scaled(K))
    sh.add("campaign_path", path_piece().scaled(K), border=[4, 4, 4, 4])
    sh.add("icon_share_64", share_icon().scaled(2))
    return sh.save(outdir)
