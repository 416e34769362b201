"""Ground enemies (figures and vehicles), the train, fuel depots, searchlights and projectiles.

Figures are animated sheets in the frame-tag format; vehicles are still pictures with a separate
turning gun part. Everything faces +x (right); guns point along +x at rotation 0. The stage mirrors
figures with a negative x scale where they must face the other way.
"""
import math
import random

import palette as P
from pixlib import box, polyp, Canvas, Mask, Sheet, FigureSheet, shade, outline_all, rnd, darker
from gen_airplanes import wreck

C = P.c
R = P.ramp
PPU = 16


# Field grey one step lighter than it is drawn: the drawn grey has the value of the grass behind it.
LIFT = {C(a): C(b) for a, b in (("fgrey_outline", "fgrey_dark"), ("fgrey_dark", "fgrey"), ("fgrey", "fgrey_light"),
                                ("fgrey_light", "grey_light"))}


def rim(c):
    """An enemy as it stands in the field: lighter field grey inside a black outline, so that it reads
    against grass, soil and sky alike."""
    out = outline_all(c, col=C("black"))
    out.px = [LIFT.get(v, v) for v in out.px]
    return out


# ---------------------------------------------------------------------------------------------
# Figures


def limb(c, a, b, col, thick=2):
    c.line(a[0], a[1], b[0], b[1], col, thick)


def figure(pose, fw=32, fh=32, rifle=True, flash=False):
    """Draw one soldier from joint positions (a dict), before rotation. Colours: field grey."""
    c = Canvas(fw, fh)
    ug = R("fgrey")
    dark = ug[1]
    # back leg and arm in shadow
    limb(c, pose["hip"], pose["knee_b"], dark)
    limb(c, pose["knee_b"], pose["foot_b"], dark)
    c.rect(pose["foot_b"][0] - 1, pose["foot_b"][1] - 1, 3, 2, C("black"))
    limb(c, pose["sh"], pose["elb_b"], dark)
    limb(c, pose["elb_b"], pose["hand_b"], dark)
    # torso
    hx, hy = pose["hip"]
    nx, ny = pose["neck"]
    c.line(hx, hy, nx, ny, ug[2], 3)
    c.line(hx + 1, hy, nx + 1, ny, ug[2], 1)
    c.set(nx - 1, ny + 1, ug[3])
    # belt and pouch
    c.set(hx, hy - 1, C("rust_dark"))
    c.set(hx + 1, hy - 1, C("rust_dark"))
    # front leg
    limb(c, pose["hip"], pose["knee_f"], ug[2])
    limb(c, pose["knee_f"], pose["foot_f"], ug[2])
    c.rect(pose["foot_f"][0] - 1, pose["foot_f"][1] - 1, 3, 2, C("black"))
    # head with helmet
    hdx, hdy = pose["head"]
    c.rect(hdx - 1, hdy - 1, 3, 3, C("skin"))
    c.set(hdx + 1, hdy, C("rust_light"))
    c.rect(hdx - 2, hdy - 3, 5, 2, ug[2])
    c.set(hdx - 1, hdy - 3, ug[3])
    c.set(hdx - 2, hdy - 1, ug[1])
    c.set(hdx + 2, hdy - 1, ug[1])
    # rifle
    if rifle and "rifle" in pose:
        (rx0, ry0), (rx1, ry1) = pose["rifle"]
        c.line(rx0, ry0, rx1, ry1, C("charcoal"), 1)
        # wooden stock: the back third
        sx = rx0 + (rx1 - rx0) * 0.3
        sy = ry0 + (ry1 - ry0) * 0.3
        c.line(rx0, ry0, sx, sy, C("rust"), 2)
        if flash:
            dx, dy = rx1 - rx0, ry1 - ry0
            ln = math.hypot(dx, dy) or 1
            ux, uy = dx / ln, dy / ln
            for k, col in ((1, C("cream")), (2, C("fire_yellow")), (3, C("fire_orange"))):
                c.set(rx1 + ux * k, ry1 + uy * k, col)
            c.set(rx1 + ux * 2 - uy, ry1 + uy * 2 + ux, C("fire_yellow"))
            c.set(rx1 + ux * 2 + uy, ry1 + uy * 2 - ux, C("fire_yellow"))
    # front arm over the rifle
    limb(c, pose["sh"], pose["elb_f"], ug[2])
    limb(c, pose["elb_f"], pose["hand_f"], ug[2])
    c.set(pose["hand_f"][0], pose["hand_f"][1], C("skin"))
    return rim(c)


def stand_pose(bob=0, lean=0, cx=15, ground=31):
    hip = (cx, ground - 9 + bob)
    neck = (cx + lean, ground - 15 + bob)
    return {
        "hip": hip, "neck": neck, "head": (cx + lean + 1, ground - 18 + bob),
        "knee_f": (cx + 1, ground - 5), "foot_f": (cx + 1, ground - 1),
        "knee_b": (cx - 1, ground - 5), "foot_b": (cx - 1, ground - 1),
        "sh": (neck[0], neck[1] + 1),
    }


def soldier_frames():
    g = 31
    idle = []
    for bob in (0, 0, 1, 1):
        p = stand_pose(bob)
        p.update(elb_f=(16, 21 + bob), hand_f=(18, 19 + bob), elb_b=(13, 20 + bob), hand_b=(15, 23 + bob),
                 rifle=((13, 26 + bob), (21, 12 + bob)))
        idle.append(figure(p))
    run = []
    cyc = [(-3, 3), (-1, 2), (1, 0), (3, -3), (1, -2), (-1, 0)]
    for i, (a, b) in enumerate(cyc):
        bob = 1 if i % 3 == 1 else 0
        p = stand_pose(bob, lean=2)
        hx, hy = p["hip"]
        p["knee_f"] = (hx + a + 1, hy + 4)
        p["foot_f"] = (hx + a * 1.4 + (1 if a > 0 else -1), g - (1 if abs(a) < 3 else 2))
        p["knee_b"] = (hx - a + 1, hy + 4)
        p["foot_b"] = (hx - a * 1.4, g - (1 if abs(a) < 3 else 2))
        p.update(elb_f=(hx + 3, hy - 3), hand_f=(hx + 5, hy - 4), elb_b=(hx - 1, hy - 3), hand_b=(hx + 2, hy - 2),
                 rifle=((hx - 1, hy), (hx + 9, hy - 7)))
        run.append(figure(p))
    attack = []
    for i in range(4):
        p = stand_pose(0, lean=-1)
        k = 1 if i == 3 else 0
        p["knee_f"] = (17, g - 5)
        p["foot_f"] = (19, g - 1)
        p.update(elb_f=(17 - k, 16 + k), hand_f=(19 - k, 14 + k), elb_b=(15, 18), hand_b=(17 - k, 15 + k))
        if i == 0:
            p.update(elb_f=(17, 20), hand_f=(19, 18), rifle=((13, 24), (22, 13)))
        else:
            p["rifle"] = ((13 - k, 19 + k), (22 - k, 8 + k))
        attack.append(figure(p, flash=(i == 2)))
    reload_ = []
    for i in range(6):
        p = stand_pose(1 if i in (2, 3) else 0)
        hy = p["hip"][1]
        ph = [0, 1, 2, 2, 1, 0][i]
        p.update(elb_f=(17, hy - 4), hand_f=(17 + (ph % 2), hy - 6 + ph), elb_b=(13, hy - 3), hand_b=(16, hy - 1),
                 rifle=((15, hy + 2), (18, hy - 9)))
        reload_.append(figure(p))
    base = stand_pose(0)
    base.update(elb_f=(17, 19), hand_f=(19, 17), elb_b=(13, 19), hand_b=(15, 22), rifle=((12, 24), (22, 12)))
    die = []
    for ang in (0, -20, -45, -70, -90, -90):
        f = figure(base)
        die.append(fall(f, ang, 15, 31, last=(ang == -90 and len(die) == 5)))
    dieback = []
    for ang in (0, 20, 45, 70, 90, 90):
        f = figure(base)
        dieback.append(fall(f, ang, 15, 31, last=(ang == 90 and len(dieback) == 5)))
    return idle, run, attack, reload_, die, dieback


def fall(f, ang, px, py, last=False):
    """Rotate a figure about its feet (negative = forward, clockwise on screen) and rest it on the ground."""
    if ang == 0:
        return f
    pad = f.w
    big = Canvas(f.w + 2 * pad, f.h + 2 * pad)
    big.blit(f, pad, pad)
    r = big.rotated(ang, px + pad + 0.5, py + pad + 0.5)
    bb = r.bbox()
    out = Canvas(f.w, f.h)
    if bb:
        dy = (f.h - 1) - (bb[3] - 1)
        dx = -pad
        if bb[0] + dx < 0:
            dx = -bb[0]
        if bb[2] + dx > f.w:
            dx = f.w - bb[2]
        out.blit(r, dx, dy)
    if last:
        # a small dark pool under the body
        for x in range(4, f.w - 4):
            if out.get(x, f.h - 1) == 0 and out.get(x, f.h - 2):
                out.set(x, f.h - 1, C("rust_dark"))
    return out


def mg_frames():
    """Machine-gun crew: a kneeling gunner behind a gun on a tripod, aiming up to the right."""
    W, H = 48, 32

    def gun(c, recoil=0, flash=False, tilt=0):
        ax, ay = 26, 25  # tripod head
        ang = math.radians(35 + tilt)
        ux, uy = math.cos(ang), -math.sin(ang)
        bx, by = ax - ux * (4 - recoil), ay - uy * (4 - recoil)
        ex, ey = ax + ux * (12 - recoil), ay + uy * (12 - recoil)
        c.line(ax, ay, ax - 4, 31, C("charcoal"))
        c.line(ax, ay, ax + 4, 31, C("charcoal"))
        c.line(ax, ay, ax, 31, C("grey_dark"))
        c.line(bx, by, ax + ux * 3, ay + uy * 3, C("fgrey_dark"), 3)
        c.line(bx, by, ex, ey, C("charcoal"), 1)
        c.line(ax + ux * 3, ay + uy * 3 - 1, ex, ey - 1, C("grey_dark"), 1)
        c.rect(int(ax - 3), int(ay + 1), 3, 3, C("olive_dark") if False else C("fgrey"))  # ammo box
        if flash:
            for k, col in ((1, C("cream")), (2, C("fire_yellow")), (3, C("fire_orange")), (4, C("fire_red"))):
                c.set(ex + ux * k, ey + uy * k, col)
            c.set(ex + ux * 2 - uy * 1.5, ey + uy * 2 + ux * 1.5, C("fire_yellow"))
            c.set(ex + ux * 2 + uy * 1.5, ey + uy * 2 - ux * 1.5, C("fire_yellow"))
        return (ex, ey)

    def gunner(c, bob=0, arm=0, lean=0):
        ug = R("fgrey")
        hip = (18, 26 + bob)
        neck = (20 + lean, 20 + bob)
        # kneeling legs
        c.line(hip[0], hip[1], 14, 31, ug[1], 2)
        c.line(hip[0], hip[1], 22, 29, ug[2], 2)
        c.line(22, 29, 22, 31, ug[2], 2)
        c.rect(12, 30, 3, 2, C("black"))
        c.line(hip[0], hip[1], neck[0], neck[1], ug[2], 3)
        hd = (neck[0] + 1, neck[1] - 3)
        c.rect(hd[0] - 1, hd[1] - 1, 3, 3, C("skin"))
        c.rect(hd[0] - 2, hd[1] - 3, 5, 2, ug[2])
        c.set(hd[0] - 1, hd[1] - 3, ug[3])
        c.line(neck[0], neck[1] + 1, 24, 22 + arm, ug[2], 2)
        c.set(25, 22 + arm, C("skin"))

    frames = {}
    frames["Idle"] = []
    for bob in (0, 0, 1, 1):
        c = Canvas(W, H)
        gun(c)
        gunner(c, bob)
        frames["Idle"].append(rim(c))
    frames["Run"] = []
    for i in range(6):
        c = Canvas(W, H)
        a = [-3, -1, 1, 3, 1, -1][i]
        ug = R("fgrey")
        hip = (20, 22 + (1 if i % 3 == 1 else 0))
        c.line(hip[0], hip[1], hip[0] + a, 27, ug[2], 2)
        c.line(hip[0] + a, 27, hip[0] + a * 1.3, 30, ug[2], 2)
        c.line(hip[0], hip[1], hip[0] - a, 27, ug[1], 2)
        c.line(hip[0] - a, 27, hip[0] - a * 1.3, 30, ug[1], 2)
        c.line(hip[0], hip[1], hip[0] + 2, hip[1] - 6, ug[2], 3)
        hd = (hip[0] + 3, hip[1] - 9)
        c.rect(hd[0] - 1, hd[1] - 1, 3, 3, C("skin"))
        c.rect(hd[0] - 2, hd[1] - 3, 5, 2, ug[2])
        # the gun carried on the shoulder
        c.line(hip[0] - 6, hip[1] - 4, hip[0] + 10, hip[1] - 9, C("charcoal"), 2)
        c.line(hip[0] + 2, hip[1] - 5, hip[0] + 5, hip[1] - 3, ug[2], 2)
        frames["Run"].append(rim(c))
    frames["Attack"] = []
    muzzle = None
    for i in range(4):
        c = Canvas(W, H)
        m = gun(c, recoil=1 if i in (1, 3) else 0, flash=i in (0, 2))
        muzzle = muzzle or m
        gunner(c, 0, arm=1 if i in (1, 3) else 0, lean=1)
        frames["Attack"].append(rim(c))
    frames["Reload"] = []
    for i in range(6):
        c = Canvas(W, H)
        gun(c, tilt=-8 if i in (2, 3) else 0)
        gunner(c, 1 if i in (1, 2, 3, 4) else 0, arm=[0, 2, 4, 4, 2, 0][i], lean=-1 if i in (2, 3) else 0)
        c.rect(14, 24 + (2 if i in (2, 3) else 0), 4, 3, C("fgrey_dark"))
        frames["Reload"].append(rim(c))
    for name, sgn in (("Die", -1), ("DieBack", 1)):
        frames[name] = []
        for k, ang in enumerate((0, 25, 50, 75, 90, 90)):
            c = Canvas(W, H)
            gun(c, tilt=-k * 7)
            g = Canvas(W, H)
            gunner(g, 0)
            g = rim(g)
            if ang:
                g = fall(g, sgn * ang, 18, 31, last=(k == 5))
                if sgn > 0:
                    shift = Canvas(W, H)
                    shift.blit(g, -3, 0)
                    g = shift
            c = rim(c)
            c.blit(g, 0, 0)
            frames[name].append(c)
    return frames, muzzle


def build_figures(outdir):
    docs = {}
    idle, run, attack, reload_, die, dieback = soldier_frames()
    fs = FigureSheet("soldier", 32, 32, ppu=PPU, fps=10)
    for name, fr in (("Idle", idle), ("Run", run), ("Attack", attack), ("Reload", reload_), ("Die", die),
                     ("DieBack", dieback)):
        fs.tag(name, fr)
    fs.extra.update({"feet": {"x": 15, "y": 31}, "gunPoint": {"x": 22, "y": 8}})
    build_figures.first = {"soldier": idle[0]}
    docs["soldier"] = fs.save(outdir)
    frames, muzzle = mg_frames()
    fs = FigureSheet("machine_gun_guy", 48, 32, ppu=PPU, fps=10)
    for name in ("Idle", "Run", "Attack", "Reload", "Die", "DieBack"):
        fs.tag(name, frames[name])
    fs.extra.update({"feet": {"x": 18, "y": 31}, "gunPoint": {"x": int(muzzle[0]), "y": int(muzzle[1])}})
    build_figures.first["machine_gun_guy"] = frames["Idle"][0]
    docs["machine_gun_guy"] = fs.save(outdir)
    return docs


# ---------------------------------------------------------------------------------------------
# Vehicles and guns (still pictures: intact, wrecked, and a turning gun part)


def wheel(c, cx, cy, r):
    m = Mask(c.w, c.h)
    m.circle(cx, cy, r, 1)
    shade(c, m, R("tyre"))
    h = Mask(c.w, c.h)
    h.circle(cx, cy, max(1.0, r * 0.45), 1)
    shade(c, h, R("fgrey_light"))


def truck(W, H, bed_len, cab="fgrey", ground=None):
    """A field-grey lorry: cab at the right, a flat bed at the left. Returns canvas and the bed top."""
    c = Canvas(W, H)
    g = ground or H - 1
    r = 4
    chassis_y = g - r - 3
    box(c, 2, chassis_y, W - 6, 3, "dark")
    # cab
    cx0 = W - 18
    polyp(c, [(cx0, chassis_y), (cx0, chassis_y - 10), (cx0 + 8, chassis_y - 10), (cx0 + 11, chassis_y - 5),
              (W - 3, chassis_y - 4), (W - 2, chassis_y), ], cab)
    box(c, cx0 + 2, chassis_y - 8, 5, 3, "glass")
    box(c, W - 6, chassis_y - 3, 3, 2, "fire")  # head lamp
    # bed
    box(c, 3, chassis_y - 4, bed_len, 4, "rust" if cab == "fgrey" else "fgrey")
    for wx in (8, 8 + 2 * r + 1, W - 9):
        if wx < W - 4:
            wheel(c, wx, g - r, r)
    return c, chassis_y - 4


def rocket_tube(c, x0, y0, ln, mat="fgrey", tip=True):
    box(c, x0, y0, ln, 3, mat, style="cyl")
    if tip:
        c.set(x0 + ln, y0 + 1, C("rust"))


def rack_part(kind):
    """The turning launcher rack; pivot at its axle; points along +x."""
    if kind == 1:
        c = Canvas(22, 7)
        rocket_tube(c, 0, 2, 18)
        box(c, 3, 5, 4, 2, "dark")
        return c, (5, 5), (21, 3)
    if kind == 2:
        c = Canvas(28, 10)
        rocket_tube(c, 0, 1, 24)
        rocket_tube(c, 0, 5, 24)
        box(c, 4, 8, 5, 2, "dark")
        return c, (6, 8), (27, 4)
    if kind == 4:
        c = Canvas(30, 14)
        for i in range(4):
            rocket_tube(c, 0 + (i % 2), 1 + i * 3, 26)
        box(c, 2, 0, 3, 14, "dark")
        box(c, 20, 0, 3, 14, "dark")
        return c, (8, 8), (29, 6)
    c = Canvas(34, 16)  # nine tubes in a box frame
    box(c, 0, 0, 30, 16, "fgrey")
    for j in range(3):
        for i in range(3):
            c.circle(24 + i * 0.1, 3.5 + j * 4.5, 1.6, C("black"))
    for j in range(3):
        c.hline(1, 22, 2 + j * 5, C("fgrey_dark"))
    c.rect(29, 1, 4, 14, C("fgrey_dark"))
    for j in range(3):
        c.set(32, 3 + j * 5, C("rust"))
    return c, (10, 10), (33, 8)


def build_vehicles(outdir):
    sh = Sheet("enemies", ppu=PPU)
    build_vehicles.whole = {}

    def add_unit(name, base, gun=None, gun_pivot=None, muzzle=None, mount=None, ground_px=None):
        """base: intact picture; mount: where the gun's pivot sits in the base picture."""
        base = rim(base)
        if gun is not None:
            gun = rim(gun)
        H = base.h
        pivot_base = (0.5, 0.0)
        sh.add(name, base, pivot=pivot_base)
        m = Mask(base.w, base.h)
        m.px = [1 if v else 0 for v in base.px]
        wr = wreck(base, m, seed=len(name))
        # a wreck sits lower and lists
        wr2 = Canvas(base.w, base.h)
        wr2.blit(wr, 0, 1)
        sh.add(name + "_wrecked", wr2, pivot=pivot_base)
        if gun is not None:
            gp = (gun_pivot[0] + 0.5, gun_pivot[1] + 0.5)
            pts = {"muzzle": ((muzzle[0] + 0.5 - gp[0]) / PPU, (gp[1] - muzzle[1] - 0.5) / PPU)}
            sh.add(name + "_gun", gun, pivot=(gp[0] / gun.w, 1 - gp[1] / gun.h), points=pts)
            sh.extra.setdefault("mounts", {})[name] = {
                "gun": name + "_gun",
                "pos": [rnd((mount[0] + 0.5 - base.w / 2) / PPU), rnd((H - mount[1] - 0.5) / PPU)],
                "restAngle": 30}
            gw = wreck(gun, _mask(gun), seed=9)
            # a whole picture (gun raised) for thumbnails
            pad = gun.w
            whole = Canvas(base.w + 2 * pad, base.h + 2 * pad)
            whole.blit(base, pad, pad)
            big = Canvas(gun.w * 3, gun.h * 3)
            big.blit(gun, gun.w, gun.h)
            rg = big.rotated(30, gun.w + gp[0], gun.h + gp[1])
            whole.blit(rg, pad + mount[0] - gun.w - gun_pivot[0], pad + mount[1] - gun.h - gun_pivot[1])
            bb = whole.bbox()
            build_vehicles.whole[name] = whole.crop(bb[0], bb[1], bb[2] - bb[0], bb[3] - bb[1])
            sh.add(name + "_gun_wrecked", gw, pivot=(gp[0] / gun.w, 1 - gp[1] / gun.h))

    # rocket launcher 1: a towed single-rail launcher on two wheels
    c = Canvas(40, 20)
    box(c, 6, 12, 26, 3, "fgrey")
    c.line(6, 14, 1, 18, C("fgrey_dark"), 2)
    wheel(c, 24, 15.5, 4)
    box(c, 17, 8, 4, 5, "fgrey")
    gun, gp, mz = rack_part(1)
    add_unit("rocket_launcher_1", c, gun, gp, mz, mount=(19, 8))
    # rocket launcher 2: a trailer with two rails
    c = Canvas(48, 22)
    box(c, 3, 13, 40, 4, "fgrey")
    c.line(3, 15, 0, 20, C("fgrey_dark"), 2)
    wheel(c, 12, 17.5, 4)
    wheel(c, 34, 17.5, 4)
    polyp(c, [(18, 13), (22, 7), (27, 7), (31, 13)], "fgrey")
    gun, gp, mz = rack_part(2)
    add_unit("rocket_launcher_2", c, gun, gp, mz, mount=(24, 8))
    # rocket launcher 4: a lorry with four tubes
    c, bed = truck(64, 26, 40)
    box(c, 16, bed - 4, 8, 4, "fgrey")
    gun, gp, mz = rack_part(4)
    add_unit("rocket_launcher_4", c, gun, gp, mz, mount=(20, bed - 4))
    # rocket launcher 9: a heavy lorry with a box of nine
    c, bed = truck(80, 28, 54)
    box(c, 22, bed - 5, 12, 5, "fgrey")
    c.rect(4, bed + 1, 50, 1, C("rust_dark"))
    gun, gp, mz = rack_part(9)
    add_unit("rocket_launcher_9", c, gun, gp, mz, mount=(28, bed - 5))

    # stand gun 1: pedestal anti-aircraft gun with a shield
    c = Canvas(40, 24)
    polyp(c, [(4, 23), (12, 17), (28, 17), (36, 23)], "fgrey")
    box(c, 17, 10, 6, 8, "fgrey", style="cyl")
    g = Canvas(30, 12)
    box(g, 0, 2, 10, 8, "fgrey")
    box(g, 8, 4, 20, 2, "dark", style="flat")
    g.rect(26, 3, 3, 4, C("charcoal"))
    polyp(g, [(0, 0), (4, 0), (4, 11), (0, 11)], "fgrey_light")
    add_unit("stand_gun_1", c, g, (5, 6), (29, 5), mount=(20, 10))
    # stand gun 2: twin barrels on a cross base with sandbags
    c = Canvas(48, 24)
    for i in range(6):
        m = Mask(48, 24)
        m.ellipse(5 + i * 7.5, 20.5, 4.2, 2.8, 1)
        shade(c, m, R("khaki"))
    box(c, 20, 9, 8, 9, "fgrey", style="cyl")
    g = Canvas(34, 14)
    box(g, 0, 3, 12, 9, "fgrey")
    box(g, 10, 3, 22, 2, "dark", style="flat")
    box(g, 10, 8, 22, 2, "dark", style="flat")
    g.rect(31, 2, 3, 4, C("charcoal"))
    g.rect(31, 7, 3, 4, C("charcoal"))
    add_unit("stand_gun_2", c, g, (6, 7), (33, 5), mount=(24, 9))

    # chain-shoot vehicle 1: a half-track with a quad gun mount
    c = Canvas(64, 26)
    m = Mask(64, 26)
    m.ellipse(19, 20.5, 17, 5, 1)
    shade(c, m, R("dark"))
    for x in (8, 14, 20, 26, 31):
        wheel(c, x, 20.5, 2.6)
    polyp(c, [(2, 17), (2, 9), (40, 9), (44, 11), (58, 12), (61, 17)], "fgrey")
    box(c, 44, 6, 9, 6, "fgrey")
    box(c, 46, 7, 4, 3, "glass")
    wheel(c, 52, 21.5, 4)
    c.hline(4, 38, 12, C("fgrey_dark"))
    g = Canvas(26, 12)
    box(g, 0, 2, 9, 8, "fgrey")
    for j in range(4):
        g.hline(8, 24 - (j % 2) * 2, 2 + j * 2, C("charcoal"))
    add_unit("chain_shoot_vehicle_1", c, g, (4, 6), (25, 3), mount=(22, 9))
    # chain-shoot vehicle 2: an armoured car with a rotary-cannon turret
    c = Canvas(72, 28)
    polyp(c, [(3, 22), (3, 12), (12, 8), (58, 8), (68, 13), (69, 22)], "fgrey")
    c.hline(5, 66, 15, C("fgrey_dark"))
    for x in range(10, 64, 6):
        c.set(x, 10, C("fgrey_light"))
    for x in (12, 26, 46, 60):
        wheel(c, x, 22.5, 4.5)
    box(c, 28, 3, 18, 6, "fgrey")
    c.rect(5, 17, 3, 2, C("rust"))
    g = Canvas(30, 10)
    box(g, 0, 1, 10, 8, "fgrey")
    box(g, 9, 2, 18, 6, "dark", style="cyl")
    for j in range(3):
        g.hline(10, 28, 3 + j * 2, C("charcoal") if j != 1 else C("grey"))
    add_unit("chain_shoot_vehicle_2", c, g, (5, 5), (29, 5), mount=(37, 4))

    # the train: engine and wagons (wheels at the bottom, buffers at the ends)
    c = Canvas(96, 40)
    rail_wheels(c, [14, 28, 44, 60, 76], 33.5, 5)
    box(c, 4, 24, 88, 5, "dark")
    box(c, 4, 4, 26, 21, "fgrey")                       # cab
    box(c, 8, 8, 7, 6, "glass")
    box(c, 18, 8, 7, 6, "glass")
    polyp(c, [(2, 4), (32, 4), (32, 1), (2, 1)], "dark")   # cab roof
    m = Mask(96, 40)
    m.rect(30, 10, 56, 14, 1)
    m.ellipse(86, 17, 5, 7, 1)
    shade(c, m, R("fgrey"), style="cyl")                  # boiler
    box(c, 70, 2, 6, 9, "dark", style="cyl")              # chimney
    box(c, 50, 5, 8, 6, "fgrey", style="cyl")             # dome
    box(c, 89, 26, 6, 4, "dark")                          # buffer
    c.rect(92, 14, 3, 3, C("fire_yellow"))
    for x in range(36, 84, 8):
        c.vline(x, 11, 22, C("fgrey_dark"))
    c.rect(36, 20, 40, 1, C("rust_dark"))
    c.hline(4, 90, 29, C("rust"))
    sh.add("train_engine", c, pivot=(0.5, 0.0))
    wr = wreck(c, _mask(c), seed=11)
    sh.add("train_engine_wrecked", wr, pivot=(0.5, 0.0))
    for kind in ("boxcar", "tanker", "flatcar"):
        c = Canvas(80, 36)
        rail_wheels(c, [12, 24, 56, 68], 29.5, 4.5)
        box(c, 2, 21, 76, 4, "dark")
        if kind == "boxcar":
            box(c, 4, 4, 72, 17, "rust")
            polyp(c, [(3, 4), (77, 4), (75, 1), (5, 1)], "dark")
            box(c, 32, 7, 16, 13, "rust")
            c.line(32, 7, 47, 19, C("rust_dark"))
            c.line(47, 7, 32, 19, C("rust_dark"))
        elif kind == "tanker":
            m = Mask(80, 36)
            m.rect(8, 7, 64, 13, 1)
            m.ellipse(8, 13.5, 4, 6.5, 1)
            m.ellipse(72, 13.5, 4, 6.5, 1)
            shade(c, m, R("dark"), style="cyl")
            box(c, 36, 3, 8, 5, "dark")
            c.rect(20, 12, 40, 3, C("fire_yellow"))
            c.rect(22, 13, 36, 1, C("brass"))
        else:
            for i, (x, w, h, mat) in enumerate(((6, 16, 10, "wood"), (24, 12, 14, "khaki"), (40, 18, 9, "wood"),
                                                  (60, 14, 12, "fgrey"))):
                box(c, x, 21 - h, w, h, mat)
                c.line(x + 1, 21 - h + 1, x + w - 2, 19, darker(R(mat)[2]))
        c.rect(0, 22, 3, 2, C("charcoal"))
        c.rect(77, 22, 3, 2, C("charcoal"))
        sh.add("train_wagon_" + kind, c, pivot=(0.5, 0.0))
        sh.add("train_wagon_" + kind + "_wrecked", wreck(c, _mask(c), seed=12 + len(kind)), pivot=(0.5, 0.0))

    # explosive fuel depots
    c = Canvas(48, 32)
    for x in (6, 38):
        c.rect(x, 18, 2, 14, C("charcoal"))
    m = Mask(48, 32)
    m.rect(5, 6, 38, 13, 1)
    m.ellipse(5, 12.5, 4, 6.5, 1)
    m.ellipse(43, 12.5, 4, 6.5, 1)
    shade(c, m, R("rust"), style="cyl")
    c.rect(12, 10, 24, 4, C("fire_yellow"))
    for i in range(3):  # a warning flame mark
        c.set(22 + i, 11, C("fire_red"))
    c.set(23, 12, C("fire_red"))
    for i, x in enumerate((10, 18, 26)):
        m = Mask(48, 32)
        m.rect(x, 24, 7, 8, 1)
        shade(c, m, R("fgrey" if i != 1 else "rust"))
        c.hline(x + 1, x + 5, 27, darker(R("fgrey")[1]))
    sh.add("fuel_depot", c, pivot=(0.5, 0.0))
    sh.add("fuel_depot_wrecked", wreck(c, _mask(c), seed=21), pivot=(0.5, 0.0))
    c = Canvas(24, 16)
    for i, (x, y) in enumerate(((2, 7), (10, 7), (6, 0))):
        m = Mask(24, 16)
        m.rect(x, y, 8, 9, 1)
        shade(c, m, R("rust" if i != 2 else "fgrey"), style="cyl")
        c.hline(x + 1, x + 6, y + 4, C("rust_dark"))
    sh.add("fuel_barrels", c, pivot=(0.5, 0.0))
    sh.add("fuel_barrels_wrecked", wreck(c, _mask(c), seed=22), pivot=(0.5, 0.0))

    # searchlight: a tripod stand and a drum head whose lens faces -x (the beam runs along -x)
    c = Canvas(24, 22)
    c.line(12, 10, 4, 21, C("fgrey_dark"), 2)
    c.line(12, 10, 20, 21, C("fgrey_dark"), 2)
    box(c, 9, 8, 7, 4, "fgrey")
    box(c, 2, 19, 20, 3, "khaki")
    sh.add("searchlight_base", c, pivot=(0.5, 0.0))
    sh.extra.setdefault("mounts", {})["searchlight"] = {"gun": "searchlight_head",
                                                        "pos": [rnd((12.5 - 12) / PPU), rnd((22 - 8.5) / PPU)]}
    c = Canvas(16, 14)
    m = Mask(16, 14)
    m.rect(3, 2, 11, 10, 1)
    m.ellipse(3, 7, 2.5, 5, 1)
    shade(c, m, R("fgrey"), style="cyl")
    m = Mask(16, 14)
    m.ellipse(2, 7, 2, 4.2, 1)
    shade(c, m, R("yellow"))
    c.rect(7, 0, 3, 2, C("fgrey_dark"))
    sh.add("searchlight_head", c, pivot=(9.5 / 16, 1 - 7.5 / 14), points={"lens": (-8 / PPU, 0)})
    sh.add("searchlight_head_wrecked", wreck(c, _mask(c), seed=23), pivot=(9.5 / 16, 1 - 7.5 / 14))

    # thumbnails for the result window's destroyed list are made from these pictures (gen_ui)
    build_vehicles.sheet = sh
    return sh.save(outdir)


def _mask(c):
    m = Mask(c.w, c.h)
    m.px = [1 if v else 0 for v in c.px]
    return m


def rail_wheels(c, xs, cy, r):
    for x in xs:
        wheel(c, x, cy, r)
    c.hline(xs[0], xs[-1], int(cy), C("rust"))


# ---------------------------------------------------------------------------------------------
# Projectiles (point along +x)


def build_projectiles(outdir):
    sh = Sheet("projectiles", ppu=PPU)
    c = Canvas(6, 3)
    c.hline(0, 2, 1, C("fire_orange"))
    c.hline(3, 5, 1, C("fire_yellow"))
    c.set(5, 1, C("cream"))
    c.set(4, 0, C("fire_yellow"))
    c.set(4, 2, C("fire_yellow"))
    sh.add("soldier_bullet", c)
    # The player's tracer reads on a wide view: three pixels tall, a bright core in an orange rim,
    # the tail thinning toward the gun.
    c = Canvas(24, 3)
    for x in range(24):
        col = C("fire_red") if x < 6 else C("fire_orange") if x < 12 else C("fire_yellow") if x < 21 else C("cream")
        c.set(x, 1, col)
        if x >= 10:
            rim = C("fire_orange") if x < 22 else C("fire_yellow")
            c.set(x, 0, rim)
            c.set(x, 2, rim)
    sh.add("player_bullet", c)

    def missile(name, ln, dia, body, nose, fins, band=None):
        W, H = ln + 2, dia + 4
        c = Canvas(W, H)
        cy = H / 2
        m = Mask(W, H)
        m.rect(2, cy - dia / 2, ln - 4, dia, 1)
        m.ellipse(ln - 2, cy, 3.2, dia / 2, 1)
        shade(c, m, R(body), style="cyl")
        nm = Mask(W, H)
        nm.ellipse(ln - 1.5, cy, 2.6, dia / 2 - 0.5, 1)
        for y in range(H):
            for x in range(W):
                if x < ln - 2:
                    nm.set(x, y, 0)
        shade(c, nm, R(nose))
        fm = Mask(W, H)
        fm.poly([(0, 0), (fins, cy - dia / 2), (fins, cy + dia / 2), (0, H)], 1)
        fm.rect(0, 0, 2, H, 1)
        for y in range(H):
            for x in range(W):
                if abs(y + 0.5 - cy) < dia / 2 - 0.5:
                    fm.set(x, y, 0)
        shade(c, fm, R(body))
        if band:
            c.vline(ln // 2, int(cy - dia / 2) + 1, int(cy + dia / 2) - 1, C(band))
        sh.add(name, c, pivot=(0.5, 0.5), points={"tail": (-W / 2 / PPU, 0)})

    missile("missile_1", 14, 3, "fgrey", "rust", 3)
    missile("missile_2", 18, 4, "fgrey", "red", 4, band="fire_yellow")
    missile("missile_3", 24, 5, "fgrey_light", "rust", 5, band="fire_red")
    missile("player_missile", 16, 4, "olive", "khaki", 4, band="fire_yellow")
    missile("player_homing_missile", 20, 4, "white", "red", 4, band="fire_red")
    for i, (ln, dia) in enumerate(((9, 4), (12, 5), (15, 6)), 1):
        W, H = ln + 3, dia + 4
        c = Canvas(W, H)
        cy = H / 2
        m = Mask(W, H)
        m.ellipse(ln / 2 + 3, cy, ln / 2, dia / 2, 1)
        shade(c, m, R("olive"), style="cyl")
        fm = Mask(W, H)
        fm.poly([(0, 1), (4, cy - 1), (4, cy + 1), (0, H - 1)], 1)
        shade(c, fm, R("olive_light"))
        c.vline(int(ln * 0.7) + 3, int(cy - dia / 2) + 1, int(cy + dia / 2) - 1, C("fire_yellow"))
        sh.add("bomb_%d" % i, c)
    return sh.save(outdir)


def build(outdir):
    docs = build_figures(outdir)
    docs["enemies"] = build_vehicles(outdir)
    docs["projectiles"] = build_projectiles(outdir)
    return docs


if __name__ == "__main__":
    import os
    import sys
    import gencheck
    here = os.path.dirname(os.path.abspath(__file__))
    sys.exit(gencheck.run_folder(build, os.path.join(os.path.dirname(here), "assets", "sprites"), sys.argv[1:]))
