"""Interface pictures: panels and buttons (9-slice), bars, icons at 64 and 128 px, gauges with
needles, joystick, throttle, arrows, tutorial hand, roadmap markers, the damage picture and the
thumbnails of enemies. Drawn as pixel art and scaled up whole (2x for 64 px icons, 4x for 128 px).
"""
import math

import palette as P
from layers import DRAW
from pixlib import Canvas, Mask, Sheet, shade, outline_all, text, text_width

C = P.c
R = P.ramp
UI = 2  # interface art pixels are drawn 2x2 on the reference screen


def sh_mask(c, fn, *args, mat="brass", style="edge", outline=True):
    m = Mask(c.w, c.h)
    getattr(m, fn)(*args, 1)
    shade(c, m, R(mat), style=style, outline=outline)
    return m


def sh_poly(c, pts, mat, style="edge"):
    return sh_mask(c, "poly", pts, mat=mat, style=style)


# ---------------------------------------------------------------------------------------------
# Panels, buttons, bars


def panel(w, h, fill="olive_dark", inner=False):
    c = Canvas(w, h)
    c.rect(0, 0, w, h, C("rust_dark"))
    c.rect(1, 1, w - 2, h - 2, C("brass_dark"))
    c.rect(1, 1, w - 2, 1, C("brass_light"))
    c.rect(1, 1, 1, h - 2, C("brass_light"))
    c.rect(2, 2, w - 4, h - 4, C("brass"))
    c.rect(3, 3, w - 6, h - 6, C("brass_dark"))
    c.rect(4, 4, w - 8, h - 8, C(fill))
    c.rect(4, 4, w - 8, 1, C("olive_outline"))
    c.rect(4, 4, 1, h - 8, C("olive_outline"))
    if not inner:
        for (x, y) in ((2, 2), (w - 3, 2), (2, h - 3), (w - 3, h - 3)):
            c.set(x, y, C("brass_light"))
    return c


def button(w, h, mat, pressed=False):
    c = Canvas(w, h)
    r = R(mat)
    off = 1 if pressed else 0
    c.rect(0, 1, w, h - 1, C("black"))
    body_h = h - 2 - (0 if pressed else 1)
    c.rect(1, 1 + off, w - 2, body_h, r[1] if pressed else r[2])
    if not pressed:
        c.rect(1, h - 2, w - 2, 1, r[0])       # the button's thickness below
        c.rect(2, 2, w - 4, 1, r[3])            # light on the top edge
        c.rect(1, 2, 1, h - 5, r[3])
    else:
        c.rect(2, 2 + off, w - 4, 1, r[2])
    c.rect(1, 0 + off, w - 2, 1, C("brass"))
    c.set(1, 1 + off, C("brass_light"))
    return c


def bar(w, h, mat):
    c = Canvas(w, h)
    r = R(mat)
    c.rect(0, 0, w, h, r[0])
    c.rect(1, 1, w - 2, h - 2, r[2])
    c.rect(1, 1, w - 2, 1, r[3])
    c.rect(1, h - 2, w - 2, 1, r[1])
    return c


# ---------------------------------------------------------------------------------------------
# Icons (32x32 art)


def star_pts(cx, cy, ro, ri, n=5, rot=-90):
    pts = []
    for k in range(n * 2):
        a = math.radians(rot + k * 180 / n)
        r = ro if k % 2 == 0 else ri
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def coin(c, cx, cy, r):
    sh_mask(c, "circle", cx, cy, r, mat="brass")
    m = Mask(c.w, c.h)
    m.ring(cx, cy, r - 2.6, r - 1.6, 1)
    for i, v in enumerate(m.px):
        if v:
            c.px[i] = C("brass_dark")
    c.poly(star_pts(cx, cy, r * 0.5, r * 0.22), C("brass_light"))


def i_coin(c):
    coin(c, 16, 16, 13)


def i_coin_pile(c):
    for i, (x, y) in enumerate(((10, 22), (22, 22), (16, 19), (16, 13))):
        sh_mask(c, "ellipse", x, y, 8, 4, mat="brass")
        c.hline(x - 5, x + 5, y, C("brass_light"))
    coin(c, 16, 9, 7)


def i_coin_bag(c):
    sh_mask(c, "ellipse", 16, 20, 12, 10, mat="khaki")
    sh_poly(c, [(11, 11), (21, 11), (23, 5), (9, 5)], "khaki")
    c.hline(11, 21, 11, C("rust"))
    coin(c, 16, 21, 6)


def i_coin_chest(c):
    for x, y in ((9, 9), (16, 6), (23, 9), (12, 4), (20, 4)):
        coin(c, x, y, 5)
    sh_mask(c, "rect", 3, 12, 26, 17, mat="wood")
    c.rect(3, 17, 26, 2, C("brass"))
    sh_mask(c, "rect", 13, 15, 6, 7, mat="brass")
    c.set(16, 18, C("black"))


def i_watch_ad(c):
    sh_mask(c, "rect", 3, 6, 26, 19, mat="dark")
    c.rect(6, 9, 20, 13, C("sky_deep"))
    c.poly([(13, 11), (13, 20), (21, 15.5)], C("white"))
    c.line(10, 6, 7, 2, C("charcoal"))
    c.line(22, 6, 25, 2, C("charcoal"))
    c.rect(10, 26, 12, 2, C("charcoal"))


def i_rocket_engine(c):
    sh_poly(c, [(2, 13), (6, 10), (6, 22), (2, 19)], "fire")
    sh_mask(c, "rect", 6, 9, 14, 14, mat="metal", style="cyl")
    sh_poly(c, [(20, 9), (28, 12), (28, 20), (20, 23)], "steel")
    c.rect(12, 9, 2, 14, C("fire_red"))
    c.poly([(0, 15), (3, 12), (3, 20), (0, 17)], C("fire_yellow"))


def i_missile_strike(c):
    for k, (x, y) in enumerate(((6, 4), (14, 9), (22, 4))):
        pts = [(x, y), (x + 3, y + 3), (x + 3, y + 14), (x + 1.5, y + 17), (x, y + 14), (x, y + 3)]
        sh_poly(c, [(p[0] - 1.5, p[1]) for p in pts], "fgrey_light")
        c.rect(x - 2, y + 1, 4, 2, C("fire_red"))
    for x in range(6, 28, 4):
        c.set(x, 29, C("fire_orange"))
        c.set(x + 1, 28, C("fire_yellow"))


def i_speed(c):
    for k in range(3):
        x = 4 + k * 8
        sh_poly(c, [(x, 6), (x + 6, 6), (x + 14, 16), (x + 6, 26), (x, 26), (x + 8, 16)],
                ["khaki", "brass", "fire"][k])


def i_armor(c):
    sh_poly(c, [(5, 5), (27, 5), (27, 15), (16, 29), (5, 15)], "steel")
    sh_poly(c, [(9, 8), (16, 8), (16, 24), (9, 15)], "olive")
    for x, y in ((7, 7), (25, 7), (16, 27)):
        c.set(x, y, C("brass_light"))


def i_attack(c):
    m = Mask(32, 32)
    m.ring(16, 16, 9, 12, 1)
    shade(c, m, R("red"), outline=True)
    for (x, y, w, h) in ((15, 1, 3, 10), (15, 22, 3, 10), (1, 15, 10, 3), (22, 15, 10, 3)):
        sh_mask(c, "rect", x, y, w, h, mat="red")
    sh_mask(c, "circle", 16.5, 16.5, 2.5, mat="red")


def i_weight(c):
    sh_poly(c, [(6, 28), (9, 11), (23, 11), (26, 28)], "dark")
    m = Mask(32, 32)
    m.ring(16, 23, 6, 9, 1, 20, 160)
    shade(c, m, R("dark"))
    text(c, "KG", 16 - text_width("KG") // 2, 17, C("grey_light"))


def i_fuel(c):
    sh_poly(c, [(16, 2), (26, 18), (16, 30), (6, 18)], "yellow")
    sh_mask(c, "circle", 16, 20, 10, mat="yellow")
    c.line(11, 16, 12, 22, C("cream"))


def jerrycan(c, x=5, y=4, mat="olive"):
    sh_poly(c, [(x, y + 6), (x + 6, y), (x + 20, y), (x + 22, y + 2), (x + 22, y + 25), (x, y + 25)], mat)
    sh_mask(c, "rect", x + 8, y - 2, 10, 4, mat="metal")
    c.line(x + 4, y + 10, x + 18, y + 22, R(mat)[1])
    c.line(x + 18, y + 10, x + 4, y + 22, R(mat)[1])


def i_engine(c):
    sh_mask(c, "circle", 16, 16, 14, mat="metal")
    for k in range(7):
        a = math.radians(k * 360 / 7 - 90)
        sh_mask(c, "circle", 16 + 9 * math.cos(a), 16 + 9 * math.sin(a), 3.6, mat="steel")
    sh_mask(c, "circle", 16, 16, 4, mat="red")


def i_amount_of_fuel(c):
    jerrycan(c)
    c.rect(9, 13, 6, 2, C("fire_yellow"))


def i_fuel_tank_armor(c):
    jerrycan(c, 2, 4)
    sh_poly(c, [(16, 14), (30, 14), (30, 22), (23, 30), (16, 22)], "steel")
    c.set(23, 18, C("brass_light"))


def i_light_weight(c):
    sh_poly(c, [(4, 28), (8, 18), (16, 8), (26, 3), (24, 12), (18, 20), (8, 26)], "white")
    c.line(4, 28, 22, 8, C("grey"))
    for k in range(4):
        c.line(9 + k * 3, 22 - k * 3, 7 + k * 3, 18 - k * 3, C("grey_light"))


def i_gears(c):
    c.line(20, 2, 14, 16, C("grey_dark"), 3)
    sh_mask(c, "rect", 18, 1, 8, 4, mat="metal")
    sh_mask(c, "circle", 13, 21, 9, mat="tyre")
    sh_mask(c, "circle", 13, 21, 4, mat="metal")


def i_bombs(c):
    sh_mask(c, "ellipse", 14, 18, 10, 7, mat="olive", style="cyl")
    sh_poly(c, [(24, 15), (30, 10), (30, 26), (24, 21)], "olive_light")
    c.vline(8, 12, 24, C("fire_yellow"))
    c.rect(3, 17, 2, 2, C("grey_dark"))
    c.line(10, 5, 13, 10, C("grey"))
    c.set(9, 4, C("fire_orange"))
    c.set(10, 3, C("fire_yellow"))


def i_armor_plate(c):
    sh_poly(c, [(3, 7), (24, 4), (29, 9), (29, 27), (8, 28), (3, 24)], "steel")
    for x, y in ((6, 9), (25, 8), (26, 24), (7, 25), (16, 7), (16, 26)):
        c.rect(x, y, 2, 2, C("grey_dark"))
        c.set(x, y, C("white"))


def i_propeller(c):
    for k in range(3):
        a = math.radians(k * 120 - 90)
        pts = [(16 + 3 * math.cos(a - 1.2), 16 + 3 * math.sin(a - 1.2)),
               (16 + 14 * math.cos(a - 0.22), 16 + 14 * math.sin(a - 0.22)),
               (16 + 15 * math.cos(a + 0.12), 16 + 15 * math.sin(a + 0.12)),
               (16 + 3 * math.cos(a + 1.2), 16 + 3 * math.sin(a + 1.2))]
        sh_poly(c, pts, "wood")
        c.set(int(16 + 13 * math.cos(a + 0.2)), int(16 + 13 * math.sin(a + 0.2)), C("fire_yellow"))
    sh_mask(c, "circle", 16, 16, 4.5, mat="red")


def i_machine_guns(c):
    for k, y in enumerate((9, 19)):
        sh_mask(c, "rect", 3, y, 10, 7, mat="fgrey")
        sh_mask(c, "rect", 12, y + 2, 17, 3, mat="dark")
        c.rect(27, y + 1, 3, 5, C("charcoal"))


def cartridge(c, x, y):
    sh_mask(c, "rect", x, y + 6, 5, 14, mat="brass")
    sh_poly(c, [(x, y + 6), (x + 2.5, y), (x + 5, y + 6)], "rust")


def i_ammo(c):
    for k in range(4):
        cartridge(c, 3 + k * 7, 6 - (k % 2) * 2)
    c.rect(2, 24, 28, 3, C("olive_dark"))


def infinity(c, cx, cy, col):
    m = Mask(32, 32)
    m.ring(cx - 4, cy, 2, 4, 1)
    m.ring(cx + 4, cy, 2, 4, 1)
    for i, v in enumerate(m.px):
        if v:
            c.px[i] = col


def i_unlimited_ammo(c):
    for k in range(3):
        cartridge(c, 4 + k * 7, 2)
    infinity(c, 22, 25, C("fire_yellow"))


def i_unlimited_bombs(c):
    i_bombs(c)
    infinity(c, 22, 27, C("fire_yellow"))


def i_remove_ads(c):
    sh_mask(c, "rect", 3, 7, 26, 18, mat="white")
    text(c, "AD", 16 - text_width("AD", 2) // 2, 11, C("charcoal"), scale=2)
    c.line(4, 27, 28, 4, C("fire_red"), 3)


def i_lock(c):
    m = Mask(32, 32)
    m.ring(16, 14, 6, 9, 1, 0, 180)
    m.rect(7, 13, 3, 3, 1)
    m.rect(22, 13, 3, 3, 1)
    shade(c, m, R("steel"))
    sh_mask(c, "rect", 5, 15, 22, 15, mat="brass")
    sh_mask(c, "circle", 16, 21, 2.5, mat="dark")
    c.rect(15, 22, 3, 5, C("black"))


def i_star(c):
    sh_poly(c, star_pts(16, 17, 15, 6.5), "yellow")


def i_check(c):
    sh_poly(c, [(3, 16), (8, 11), (13, 17), (25, 4), (30, 9), (13, 27)], "grass")


def i_close(c):
    c.line(7, 7, 24, 24, C("white"), 5)
    c.line(24, 7, 7, 24, C("white"), 5)


def i_back(c):
    sh_poly(c, [(3, 16), (15, 4), (15, 11), (28, 11), (28, 21), (15, 21), (15, 28)], "white")


def i_pause(c):
    sh_mask(c, "rect", 7, 5, 7, 22, mat="white")
    sh_mask(c, "rect", 18, 5, 7, 22, mat="white")


def i_play(c):
    sh_poly(c, [(8, 4), (27, 16), (8, 28)], "white")


def i_retry(c):
    m = Mask(32, 32)
    m.ring(16, 16, 7, 12, 1, 100, 400)
    shade(c, m, R("white"))
    sh_poly(c, [(11, 1), (19, 7), (11, 12)], "white")


def i_home(c):
    sh_poly(c, [(2, 16), (16, 3), (30, 16)], "red")
    sh_mask(c, "rect", 6, 15, 20, 14, mat="white")
    sh_mask(c, "rect", 13, 19, 6, 10, mat="wood")


def i_music(c):
    sh_mask(c, "ellipse", 9, 24, 5, 4, mat="white")
    sh_mask(c, "ellipse", 23, 21, 5, 4, mat="white")
    c.rect(13, 6, 2, 18, C("white"))
    c.rect(27, 3, 2, 18, C("white"))
    c.poly([(13, 6), (29, 2), (29, 7), (13, 11)], C("white"))


def i_sound(c):
    sh_poly(c, [(3, 12), (9, 12), (17, 5), (17, 27), (9, 20), (3, 20)], "white")
    m = Mask(32, 32)
    m.ring(17, 16, 6, 8, 1, 300, 60)
    m.ring(17, 16, 11, 13, 1, 310, 50)
    for i, v in enumerate(m.px):
        if v:
            c.px[i] = C("white")


def i_settings(c):
    sh_mask(c, "circle", 16, 16, 10, mat="steel")
    for k in range(8):
        a = math.radians(k * 45)
        sh_mask(c, "rect", 16 + 11 * math.cos(a) - 2, 16 + 11 * math.sin(a) - 2, 5, 5, mat="steel")
    sh_mask(c, "circle", 16, 16, 4, mat="dark")


def i_shoot(c):
    m = Mask(32, 32)
    m.ring(16, 16, 8, 11, 1)
    shade(c, m, R("white"))
    for (x, y, w, h) in ((15, 2, 3, 8), (15, 22, 3, 8), (2, 15, 8, 3), (22, 15, 8, 3)):
        sh_mask(c, "rect", x, y, w, h, mat="white")
    c.circle(16.5, 16.5, 2, C("fire_red"))


def i_boost(c):
    for k in range(2):
        y = 16 - k * 9
        sh_poly(c, [(4, y + 12), (16, y + 2), (28, y + 12), (28, y + 17), (16, y + 8), (4, y + 17)], "fire")


def i_brake(c):
    m = Mask(32, 32)
    m.ring(16, 16, 6, 13, 1)
    shade(c, m, R("steel"))
    for k in range(6):
        a = math.radians(k * 60)
        c.circle(16 + 9.5 * math.cos(a), 16 + 9.5 * math.sin(a), 1.3, C("grey_dark"))
    sh_poly(c, [(3, 8), (10, 3), (14, 9), (7, 14)], "red")


def i_gear_toggle(c):
    i_gears(c)
    sh_poly(c, [(22, 14), (30, 14), (30, 22), (26, 27), (22, 22)], "yellow")


I_ICONS = {
    "coin": i_coin, "coin_pile": i_coin_pile, "coin_bag": i_coin_bag, "coin_chest": i_coin_chest,
    "watch_ad": i_watch_ad,
    "booster_rocket_engine": i_rocket_engine, "booster_missile_strike": i_missile_strike,
    "ability_speed": i_speed, "ability_armor": i_armor, "ability_attack": i_attack, "ability_weight": i_weight,
    "ability_fuel": i_fuel,
    "upgrade_engine": i_engine, "upgrade_amount_of_fuel": i_amount_of_fuel,
    "upgrade_fuel_tank_armor": i_fuel_tank_armor, "upgrade_light_weight_materials": i_light_weight,
    "upgrade_gears": i_gears, "upgrade_bombs": i_bombs, "upgrade_armor": i_armor_plate,
    "upgrade_propeller": i_propeller, "upgrade_gun_machine_amount": i_machine_guns,
    "upgrade_gun_ammo_amount": i_ammo,
    "unlimited_ammo": i_unlimited_ammo, "unlimited_bombs": i_unlimited_bombs, "remove_ads": i_remove_ads,
    "lock": i_lock, "star": i_star, "check": i_check,
    "close": i_close, "back": i_back, "pause": i_pause, "play": i_play, "retry": i_retry, "home": i_home,
    "music": i_music, "sound": i_sound, "settings": i_settings,
    "shoot": i_shoot, "bomb": i_bombs, "boost": i_boost, "brake": i_brake, "landing_gear": i_gear_toggle,
}
UPGRADE_TYPES = ["engine", "amount_of_fuel", "fuel_tank_armor", "light_weight_materials", "gears", "bombs",
                 "armor", "propeller", "gun_machine_amount", "gun_ammo_amount"]
LEVELS = 8


def icon(fn):
    c = Canvas(32, 32)
    fn(c)
    return outline_all(c, C("black"))


def level_badge(c, level):
    """Level pips along the bottom of an upgrade thumbnail (shape, not only colour, tells the level)."""
    out = c.copy()
    w = LEVELS * 3 + 1
    x0 = (32 - w) // 2
    out.rect(x0 - 1, 27, w + 2, 5, C("black"))
    for k in range(LEVELS):
        col = C("fire_yellow") if k < level else C("grey_dark")
        out.rect(x0 + 1 + k * 3, 28, 2, 3, col)
    return out


# ---------------------------------------------------------------------------------------------
# Gauges and controls


def gauge(kind):
    """Round dial, 64 art px. The needle (gauge_needle) points up at rotation 0.

    speed and altitude: rotation 130 is zero and -80 full scale (500 km/h, 700);
    fuel: full at rotation 0, empty at +90 (fuelIndicatorMaxAngle 120 with the default min 210)."""
    n = 64
    c = Canvas(n, n)
    cx = cy = 32
    sh_mask(c, "circle", cx, cy, 31, mat="brass")
    m = Mask(n, n)
    m.circle(cx, cy, 27, 1)
    shade(c, m, [C("black"), C("charcoal"), C("charcoal"), C("grey_dark")])
    c.circle(cx, cy, 25, C("charcoal"))

    def mark(rot, r0, r1, col, thick=1):
        a = math.radians(90 + rot)
        c.line(cx + 0.5 + r0 * math.cos(a) - 0.5, cy + 0.5 - r0 * math.sin(a) - 0.5,
               cx + 0.5 + r1 * math.cos(a) - 0.5, cy + 0.5 - r1 * math.sin(a) - 0.5, col, thick)

    def label(rot, r, s, col):
        a = math.radians(90 + rot)
        x = cx + r * math.cos(a) - text_width(s) / 2
        y = cy - r * math.sin(a) - 2.5
        text(c, s, int(round(x)), int(round(y)), col)

    if kind in ("speed", "altitude"):
        top = 500 if kind == "speed" else 700
        step = 50 if kind == "speed" else 100
        for v in range(0, top + 1, step // 2):
            rot = 130 - v / top * 210
            major = v % step == 0
            mark(rot, 20 if major else 22, 25, C("white") if major else C("grey_light"))
        for v in range(0, top + 1, step * 2 if kind == "speed" else step * 2):
            rot = 130 - v / top * 210
            label(rot, 14, str(v // 100) if kind == "altitude" else str(v // 100), C("cream"))
        # red zone at the top of the scale
        for k in range(8):
            mark(-80 + k * 2, 24, 25, C("fire_red"))
        tag = "KMH" if kind == "speed" else "M"
        text(c, tag if kind == "altitude" else "KM", cx - text_width(tag if kind == "altitude" else "KM") // 2,
             cy + 10, C("khaki"))
        if kind == "speed":
            text(c, "H", cx - 1, cy + 16, C("khaki"))
    else:
        for k in range(0, 11):
            rot = k * 9
            mark(rot, 21 if k % 5 == 0 else 23, 25, C("white"))
        for k in range(12):
            mark(90 - k * 1.5 + 0, 23, 25, C("fire_red"))
        label(0, 15, "F", C("cream"))
        label(90, 15, "E", C("fire_red"))
        label(45, 15, "/", C("grey_light"))
        drop = [(cx + 8, cy + 7), (cx + 10.5, cy + 11), (cx + 8, cy + 14), (cx + 5.5, cy + 11)]
        c.poly(drop, C("fire_yellow"))
        c.circle(cx + 8, cy + 11.5, 2.6, C("fire_yellow"))
    # glass glint
    m = Mask(n, n)
    m.ring(cx, cy, 22, 24, 1, 110, 150)
    for i, v in enumerate(m.px):
        if v:
            c.px[i] = C("grey_dark")
    return c


def needle():
    c = Canvas(6, 30)
    c.poly([(2, 0), (4, 0), (5, 22), (1, 22)], C("fire_red"))
    c.vline(2, 1, 21, C("fire_orange"))
    c.rect(0, 22, 6, 6, C("grey_light"))
    c.rect(1, 23, 4, 4, C("grey"))
    c.rect(2, 24, 2, 2, C("charcoal"))
    return outline_all(c, C("black")), (3.0 / 6, 1 - 25.0 / 30)


def joystick_base():
    n = 56
    c = Canvas(n, n)
    m = Mask(n, n)
    m.ring(28, 28, 22, 27, 1)
    shade(c, m, R("brass"))
    m = Mask(n, n)
    m.circle(28, 28, 22, 1)
    for i, v in enumerate(m.px):
        if v and not c.px[i]:
            c.px[i] = C("olive_outline") if (i % n + i // n) % 2 else C("olive_dark")
    for a in (0, 90, 180, 270):
        r = math.radians(a)
        x, y = 28 + 17 * math.cos(r), 28 - 17 * math.sin(r)
        c.poly([(x + 3 * math.cos(r), y - 3 * math.sin(r)),
                (x + 3 * math.cos(r + 2.2), y - 3 * math.sin(r + 2.2)),
                (x + 3 * math.cos(r - 2.2), y - 3 * math.sin(r - 2.2))], C("khaki"))
    return c


def joystick_knob():
    c = Canvas(24, 24)
    sh_mask(c, "circle", 12, 12, 11, mat="red")
    c.circle(9, 9, 3, C("fire_orange"))
    c.set(8, 8, C("cream"))
    return outline_all(c, C("black"))


def throttle_arc():
    """A curved track (bottom = idle, top = full) with tick marks."""
    W, H = 28, 72
    c = Canvas(W, H)
    m = Mask(W, H)
    m.ring(-40, 36, 52, 58, 1, -38, 38)
    shade(c, m, R("brass"))
    m2 = Mask(W, H)
    m2.ring(-40, 36, 53.5, 56.5, 1, -36, 36)
    for i, v in enumerate(m2.px):
        if v:
            c.px[i] = C("black")
    for k in range(7):
        a = math.radians(-33 + k * 11)
        x0, y0 = -40 + 59 * math.cos(a), 36 - 59 * math.sin(a)
        x1, y1 = -40 + 62 * math.cos(a), 36 - 62 * math.sin(a)
        c.line(x0, y0, x1, y1, C("fire_red") if k == 6 else C("cream"))
    return c


def throttle_lever():
    c = Canvas(28, 14)
    sh_mask(c, "rect", 0, 5, 16, 4, mat="metal")
    sh_mask(c, "ellipse", 20, 7, 7, 6, mat="red")
    c.rect(17, 4, 2, 2, C("fire_orange"))
    return outline_all(c, C("black"))


def arrow(direction):
    c = Canvas(16, 16)
    sh_poly(c, [(2, 8), (9, 1), (9, 5), (14, 5), (14, 11), (9, 11), (9, 15)], "yellow")
    c = outline_all(c, C("black"))
    if direction == "right":
        c = c.flip_h()
    elif direction in ("up", "down"):
        c = c.rotated(-90 if direction == "up" else 90, 8, 8)
    return c


def landing_indicator():
    c = Canvas(32, 32)
    sh_poly(c, [(10, 2), (22, 2), (22, 12), (28, 12), (16, 24), (4, 12), (10, 12)], "grass")
    sh_mask(c, "rect", 1, 26, 30, 4, mat="metal")
    for x in range(4, 28, 6):
        c.rect(x, 27, 3, 1, C("white"))
    return outline_all(c, C("black"))


def pointer_hand():
    c = Canvas(24, 28)
    m = Mask(24, 28)
    m.rect(8, 1, 5, 14, 1)         # pointing finger
    m.rect(5, 11, 16, 12, 1)
    m.rect(13, 8, 4, 6, 1)
    m.rect(17, 9, 4, 6, 1)
    m.rect(2, 13, 4, 6, 1)          # thumb
    m.rect(7, 22, 12, 5, 1)         # cuff
    shade(c, m, R("white"))
    c.rect(7, 23, 12, 4, C("sky_deep"))
    c.rect(7, 23, 12, 1, C("sky_light"))
    for x in (13, 17):
        c.vline(x, 12, 15, C("grey_light"))
    return outline_all(c, C("black"))


def roadmap_markers(sh):
    c = Canvas(12, 16)
    sh_poly(c, [(1, 1), (11, 1), (11, 9), (6, 15), (1, 9)], "white")
    c.rect(3, 4, 6, 2, C("grey_dark"))
    sh.add("roadmap_runway", outline_all(c, C("black")).scaled(UI), pivot=(0.5, 0.0))
    c = Canvas(12, 16)
    sh_poly(c, [(1, 1), (11, 1), (11, 9), (6, 15), (1, 9)], "yellow")
    c.circle(6, 6, 2.4, C("fire_red"))
    c.poly([(4, 5.5), (6, 2), (8, 5.5)], C("fire_red"))
    sh.add("roadmap_fuel_station", outline_all(c, C("black")).scaled(UI), pivot=(0.5, 0.0))
    c = Canvas(16, 10)
    sh_poly(c, [(0, 5), (4, 2), (12, 3), (15, 5), (12, 7), (4, 8)], "olive_light")
    c.rect(6, 0, 4, 10, C("olive"))
    sh.add("roadmap_plane", outline_all(c, C("black")).scaled(UI))
    sh.add("roadmap_track", bar(16, 6, "dark").scaled(UI), border=[6, 4, 6, 4])


# ---------------------------------------------------------------------------------------------
# The damage picture: the airplane from above, one image per damageable part


DAMAGE_PARTS = {
    # part: (kind, geometry in a 64x64 top view; the nose points up)
    "WING_LEFT": ("poly", [(4, 30), (26, 24), (26, 36), (6, 36)]),
    "WING_RIGHT": ("poly", [(38, 24), (60, 30), (58, 36), (38, 36)]),
    "ELEVATOR_LEFT": ("poly", [(16, 54), (28, 52), (28, 58), (17, 58)]),
    "ELEVATOR_RIGHT": ("poly", [(36, 52), (48, 54), (47, 58), (36, 58)]),
    "BODY_FRONT": ("rect", (28, 12, 8, 8)),
    "BODY_TOP_LEFT": ("rect", (27, 20, 5, 10)),
    "BODY_TOP_RIGHT": ("rect", (32, 20, 5, 10)),
    "BODY_BTM_LEFT": ("rect", (28, 36, 4, 14)),
    "BODY_BTM_RIGHT": ("rect", (32, 36, 4, 14)),
    "ELEVATOR_LINKAGE": ("rect", (29, 50, 6, 8)),
    "PILOT": ("circle", (32, 32, 2.8)),
    "PILOT_SEAT_LEFT": ("rect", (27, 30, 3, 6)),
    "PILOT_SEAT_BTM": ("rect", (30, 35, 4, 2)),
    "ENGINE": ("rect", (28, 6, 8, 6)),
    "PROPELLER": ("rect", (20, 2, 24, 3)),
    "FUEL_TANK": ("rect", (33, 30, 4, 6)),
    "GUN": ("rect", (12, 22, 2, 7)),
    "LANDING_GEAR": ("rect", (20, 36, 4, 4)),
}


def damage_picture(sh):
    layout = {}
    for part, (kind, geo) in DAMAGE_PARTS.items():
        for destroyed in (False, True):
            c = Canvas(64, 64)
            m = Mask(64, 64)
            if kind == "poly":
                m.poly(geo, 1)
            elif kind == "rect":
                m.rect(*geo, 1)
            else:
                m.circle(*geo, 1)
            shade(c, m, R("white"), outline=True)
            if destroyed:  # a hatch, so a destroyed part reads without colour
                for i, v in enumerate(m.px):
                    x, y = i % 64, i // 64
                    if v and (x + y) % 3 == 0:
                        c.px[i] = C("black")
            bb = c.bbox()
            img = c.crop(bb[0], bb[1], bb[2] - bb[0], bb[3] - bb[1]).scaled(UI)
            name = "dmg_" + part.lower() + ("_destroyed" if destroyed else "")
            sh.add(name, img)
            if not destroyed:
                cx = (bb[0] + bb[2]) / 2 - 32
                cy = 32 - (bb[1] + bb[3]) / 2
                layout[part] = {"sprite": name, "destroyed": name + "_destroyed",
                                "pos": [cx * UI, cy * UI]}
    sh.extra["damagePicture"] = {"size": [64 * UI, 64 * UI], "parts": layout}


def fit(img, box):
    """Scale a picture by a whole factor up, or by nearest sampling down, to fit a square box."""
    k = min(box / img.w, box / img.h)
    if k >= 1:
        return img.scaled(max(1, int(k)))
    w, h = max(1, int(img.w * k)), max(1, int(img.h * k))
    out = Canvas(w, h)
    for y in range(h):
        for x in range(w):
            out.px[y * w + x] = img.get(int((x + 0.5) / k), int((y + 0.5) / k))
    return out


def thumbs(sh, pictures):
    """64 px thumbnails of the enemies for the result window's list (their own sheet: shrunk
    pictures are no 2x art)."""
    for name, img in pictures.items():
        bb = img.bbox()
        if bb:
            img = img.crop(bb[0], bb[1], bb[2] - bb[0], bb[3] - bb[1])
        s = fit(img, 56)
        c = Canvas(64, 64)
        c.blit(s, (64 - s.w) // 2, 60 - s.h)
        sh.add("thumb_" + name, outline_all(c, C("black")))


def build(outdir, enemy_pictures=None):
    sh = Sheet("ui", ppu=100, width=512, scale=UI)
    p = panel(24, 24)
    sh.add("panel", p.scaled(UI), border=[8 * UI, 8 * UI, 8 * UI, 8 * UI])
    sh.add("panel_inner", panel(24, 24, fill="olive_outline", inner=True).scaled(UI),
           border=[6 * UI, 6 * UI, 6 * UI, 6 * UI])
    for mat, nm in (("olive", "button"), ("brass", "button_gold"), ("red", "button_red"), ("metal", "button_grey")):
        for pressed in (False, True):
            b = button(24, 14, mat, pressed)
            sh.add("%s_%s" % (nm, "pressed" if pressed else "normal"), b.scaled(UI),
                   border=[5 * UI, 5 * UI, 5 * UI, 5 * UI])
    sh.add("bar_bg", bar(16, 8, "dark").scaled(UI), border=[3 * UI, 3 * UI, 3 * UI, 3 * UI])
    for mat in ("grass", "yellow", "red", "blue"):
        sh.add("bar_fill_" + mat, bar(16, 8, mat).scaled(UI), border=[3 * UI, 3 * UI, 3 * UI, 3 * UI])
    for name, fn in I_ICONS.items():
        ic = icon(fn)
        sh.add("icon_%s_64" % name, ic.scaled(2))
        sh.add("icon_%s_128" % name, ic.scaled(4))
    for t in UPGRADE_TYPES:
        base = icon(I_ICONS["upgrade_" + t])
        for lv in range(1, LEVELS + 1):
            b = level_badge(base, lv)
            sh.add("upgrade_%s_%d_64" % (t, lv), b.scaled(2))
            sh.add("upgrade_%s_%d_128" % (t, lv), b.scaled(4))
    for kind in ("speed", "altitude", "fuel"):
        sh.add("gauge_" + kind, gauge(kind).scaled(UI))
    nd, pv = needle()
    sh.add("gauge_needle", nd.scaled(UI), pivot=pv)
    sh.add("joystick_base", joystick_base().scaled(UI))
    sh.add("joystick_knob", joystick_knob().scaled(UI))
    sh.add("throttle_arc", throttle_arc().scaled(UI), pivot=(0.0, 0.5))
    sh.add("throttle_lever", throttle_lever().scaled(UI), pivot=(0.2, 0.5))
    for d in ("left", "right", "up", "down"):
        sh.add("arrow_" + d, arrow(d).scaled(UI))
    sh.add("landing_indicator", landing_indicator().scaled(UI))
    sh.add("pointer_hand", pointer_hand().scaled(UI), pivot=(10.5 / 24, 1.0))
    roadmap_markers(sh)
    damage_picture(sh)
    if enemy_pictures:
        th = Sheet("thumbs", ppu=100, width=256)
        thumbs(th, enemy_pictures)
        th.save(outdir)
    sh.extra["gauges"] = {"needleRestAngle": 0, "speed": {"zero": 130, "full": -80, "max": 500},
                          "altitude": {"zero": 130, "full": -80, "max": 700},
                          "fuel": {"full": 0, "empty": 90, "fuelIndicatorMaxAngle": 120}}
    return sh.save(outdir)


# ---------------------------------------------------------------------------------------------
# The interface root prefab, assets/prefabs/ui/UI.json (the sheet above is written by
# generate_all.py): the canvas with the two window layers, the shared components "CoinResourcePanel"
# and "BackButton", the tooltip template, the named sprite list and one template field for every
# window prefab in assets/prefabs/ui/windows/.

WINDOW_FIELDS = (
    "SplashScreenWindow", "MainMenuWindow", "MissionsWindow", "SettingsWindow", "AccessibilityWindow", "UpgradesWindow",
    "UpgradeActionWindow", "UpgradeActionWindowNew", "UnlockWindow", "MissionLoadingWindow", "StoryWindow",
    "GameOverlayWindow", "ResultWindow", "PauseWindow", "ShopWindow", "PurchaseMapWindow",
    "BoosterSelectionWindow", "DealPopupWindow", "TutorialsWindow", "RateAppWindow", "ShareAppWindow",
    "MoreGamesWindow", "OverlayMessageWindow", "ReplaysWindow",
    "TwoPlayersWindow", "HostGameWindow", "JoinGameWindow",
)
NAMED_PREFIXES = ("icon_", "upgrade_", "thumb_")


def sprite_names(assets):
    """Every icon of the ui sheet and every enemy thumbnail, then each airplane's whole picture (the
    airplane records' thumbnails), by name."""
    import json
    import os
    refs = []
    for sheet in ("ui.json", "thumbs.json"):
        with open(os.path.join(assets, "sprites", sheet)) as f:
            names = json.load(f)["sprites"]
        refs += ["sprites/%s#%s" % (sheet, n) for n in names if n.startswith(NAMED_PREFIXES)]
    sprites = os.path.join(assets, "sprites")
    for fn in sorted(os.listdir(sprites)):
        stem = fn[:-5]
        if fn.startswith("airplane_") and fn.endswith(".json"):
            with open(os.path.join(sprites, fn)) as f:
                if stem in json.load(f).get("sprites", {}):
                    refs.append("sprites/%s#%s" % (fn, stem))
    return refs


def coin_panel():
    import uilayout as L
    item = L.node("ResourceItem", L.stretch(), [{"type": "ResourceItemCtrl", "Icon": L.ref(
        "SafeArea/Components/CoinResourcePanel/ResourceItem/Icon"), "CountText": L.ref(
        "SafeArea/Components/CoinResourcePanel/ResourceItem/Count")}], [
        L.image("Icon", "icon_coin_64", L.rect((0, 0.5), pivot=(0, 0.5), pos=(14, 0), size=(64, 64))),
        L.text("Count", "0", L.stretch(left=88, right=78, top=8, bottom=12), size=46, align="MiddleRight"),
        L.node("Add", L.rect((1, 0.5), pivot=(1, 0.5), pos=(-16, 0), size=(48, 48)),
               [L.image_component("button_gold_normal", sliced=True, raycast=False)],
               [L.text("Plus", "+", L.stretch(bottom=4), size=40, color=L.TEXT_DARK)]),
    ])
    return L.panel("CoinResourcePanel", L.rect((1, 1), pivot=(1, 1), pos=(-28, -24), size=(410, 92)),
                   children=[item], extra=[
                       {"type": "Button", "transition": "ColorTint",
                        "colors": {"pressedColor": "#C8C0A8"}},
                       {"type": "ResourcePanelCtrl", "resourceItemId": 112,  # COIN
                        "ResourceItem": L.ref("SafeArea/Components/CoinResourcePanel/ResourceItem")},
                       default_button()])


def back_button():
    import uilayout as L
    return L.button("BackButton", L.rect((0, 1), pivot=(0, 1), pos=(28, -24), size=(132, 92)),
                    icon="icon_back_64", extra=[{"type": "BackButtonCtrl"}, default_button()])


def tooltip():
    import uilayout as L
    box = L.panel("Box", L.rect((0.5, 0.5), pivot=(0.5, 0), size=(420, 120)), "panel_inner", raycast=False,
                  children=[L.text("Label", "", L.stretch(inset=22), size=30, wrap=True)])
    return L.node("ToolTipComponent", L.rect(size=(0, 0)), [{
        "type": "ToolTipComponentCtrl", "BoxImage": L.ref("Designs/ToolTipComponent/Box"),
        "Text": L.ref("Designs/ToolTipComponent/Box/Label")}], [box])


def button_animator():
    """The shared button look: a quick squeeze while pressed, back out on release (unscaled time, so
    it also plays while the game is paused)."""
    def state(name, frm, to):
        return {"name": name, "curves": [{"property": "scale", "curve": [[0, frm], [0.08, to]]}], "loop": False}
    states = [state("Normal", 0.95, 1), state("Highlighted", 1, 1.03), state("Pressed", 1, 0.92),
              state("Selected", 1, 1), state("Disabled", 1, 1)]
    return {"name": "ButtonAnimator", "components": [{
        "type": "Animator", "states": states,
        "transitions": [{"from": "*", "trigger": st["name"], "to": st["name"]} for st in states],
        "useUnscaledTime": True}]}


BUTTON_ANIMATOR = "prefabs/ui/components/ButtonAnimator.json"


def default_button():
    return {"type": "DefaultButtonCtrl", "AnimatorController": {"asset": BUTTON_ANIMATOR}}


def ui_root(assets):
    import os
    import uilayout as L
    windows = os.path.join(assets, "prefabs", "ui", "windows")
    controller = {
        "type": "UIController",
        "WindowManager": L.ref("."),
        "MainBG": L.ref("MainBG"),
        "Designs": L.ref("Designs"),
        "Components": L.ref("SafeArea/Components"),
        "ScreenRect": L.ref("."),
        "ToolTipComponent": L.ref("Designs/ToolTipComponent"),
    }
    for field in WINDOW_FIELDS:
        if os.path.exists(os.path.join(windows, field + ".json")):
            controller[field] = L.asset("prefabs/ui/windows/%s.json" % field)
    # The hangar's airplane pictures, in paging order, once their generator has written them.
    import gen_ui_airplane_pictures
    pictures = [t for t in gen_ui_airplane_pictures.template_paths() if os.path.exists(os.path.join(assets, t))]
    if pictures:
        controller["AirplaneUITemplates"] = [L.asset(t) for t in pictures]
    controller["sprites"] = [L.asset(r) for r in sprite_names(assets)]
    manager = {"type": "WindowManager", "WindowsContainer": L.ref("WindowsContainer"),
               "TopWindowsContainer": L.ref("TopWindowsContainer")}
    return L.node("UI", L.rect(), [{"type": "Canvas", "sortingOrder": DRAW["InterfaceCanvas"]}, manager, controller], [
        L.node("MainBG", L.stretch(), [L.image_component(None, "#1E2314", raycast=False)]),
        L.node("WindowsContainer", L.stretch()),
        L.node("SafeArea", L.stretch(), [{"type": "SafeAreaFitter"}], [
            L.node("Components", L.stretch(), children=[coin_panel(), back_button()])]),
        L.node("TopWindowsContainer", L.stretch()),
        L.node("Designs", L.stretch(), children=[tooltip()], active=False),
    ])


def write_ui_prefab(out):
    import os
    import gencheck
    here = os.path.dirname(os.path.abspath(__file__))
    assets = os.path.join(os.path.dirname(here), "assets")
    for rel, doc in ((BUTTON_ANIMATOR, button_animator()), ("prefabs/ui/UI.json", ui_root(assets))):
        path = os.path.join(out, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", newline="\n") as f:
            f.write(gencheck.dump(doc))


if __name__ == "__main__":
    import os
    import sys
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    if len(sys.argv) > 1 and not sys.argv[1].startswith("-"):
        build(sys.argv[1])  # the sprite sheet alone, into a folder
        sys.exit(0)
    import gencheck
    sys.exit(gencheck.run(write_ui_prefab, "Writes assets/prefabs/ui/UI.json (the interface root); the ui "
                          "sprite sheet itself comes from generate_all.py.",
                          os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "assets"),
                          "gen_ui_"))
