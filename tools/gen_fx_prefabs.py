#!/usr/bin/env python3
"""Writes the pooled effect prefabs (assets/prefabs/fx/*.json) and prints nothing.

    python3 tools/gen_fx_prefabs.py            write assets/prefabs/fx/
    python3 tools/gen_fx_prefabs.py --check    compare a fresh run with assets/ (or --out), exit 1 on a difference
    python3 tools/gen_fx_prefabs.py --out DIR  write under DIR instead of assets/

Each effect is a root with FXItemCtrl (its default lifetime) and one child per particle layer.
Deterministic: the same run writes the same bytes. Colours follow the palette's fire oranges and
smoke greys (tools/palette.py)."""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import gencheck  # noqa: E402
from layers import DRAW  # noqa: E402  (the drawing orders)

ROOT = os.path.dirname(HERE)
SHEET = "sprites/effects.json#"

FIRE_WHITE = "#FFF4C8"
FIRE_YELLOW = "#FFD24A"
FIRE_ORANGE = "#F08A24"
FIRE_RED = "#B8381C"
SMOKE_DARK = "#3A3632"
SMOKE_MID = "#6E6860"
SMOKE_LIGHT = "#A8A096"
EARTH = "#5E4530"


def fade(color, alpha_start=1.0, end=None):
    end = end or color
    return [
        {"time": 0, "color": color + "%02X" % int(alpha_start * 255)},
        {"time": 1, "color": end + "00"},
    ]


def emitter(name, sprite, order, **fields):
    base = {
        "type": "ParticleEmitter",
        "sortingLayerName": "Default",
        "sortingOrder": order,
        "playOnAwake": True,
        "looping": False,
        "duration": 0.1,
        "rateOverTime": 0,
        "sprite": {"asset": SHEET + sprite},
    }
    base.update(fields)
    return {"name": name, "components": [base]}


def flash(size, order=DRAW["Flash"]):
    return emitter("Flash", "flash", order, bursts=[{"time": 0, "count": 1}], maxParticles=1,
                   lifetime=[0.12, 0.12], speed=[0, 0], startSize=[size, size], spread=0,
                   colorOverLife=fade(FIRE_WHITE), sizeOverLife=[[0, 0.6], [1, 1.2]], blend="Additive")


def fireballs(count, size, speed, order=DRAW["Fireball"]):
    return emitter("Fireball", "fireball", order, bursts=[{"time": 0, "count": count}], maxParticles=count,
                   lifetime=[0.35, 0.7], speed=[speed * 0.3, speed], startSize=[size * 0.6, size],
                   startRotation=[0, 360], spin=[-90, 90], spread=360, radius=size * 0.2, drag=2.5,
                   colorOverLife=[{"time": 0, "color": FIRE_YELLOW + "FF"},
                                  {"time": 0.5, "color": FIRE_ORANGE + "E0"},
                                  {"time": 1, "color": FIRE_RED + "00"}],
                   sizeOverLife=[[0, 0.5], [0.3, 1.0], [1, 1.3]])


def smoke(count, size, life, order=DRAW["Smoke"], rise=0.8, rate=0, looping=False, duration=0.1, color=SMOKE_MID):
    return emitter("Smoke", "smoke_puff_1", order, bursts=[] if rate else [{"time": 0, "count": count}],
                   maxParticles=max(count, int(rate * life[1]) + 2), looping=looping, duration=duration,
                   rateOverTime=rate, lifetime=life, speed=[0.3, 1.2], startSize=[size * 0.6, size],
                   startRotation=[0, 360], spin=[-30, 30], direction=90, spread=70 if not rate else 25,
                   radius=size * 0.25, gravity=[0.6, rise], drag=1.5,
                   colorOverLife=[{"time": 0, "color": color + "C0"}, {"time": 1, "color": SMOKE_LIGHT + "00"}],
                   sizeOverLife=[[0, 0.6], [1, 2.0]])


def debris(count, speed, order=DRAW["Debris"], size=(0.25, 0.5), color="#2A2622", name="Debris"):
    return emitter(name, "debris_1", order, bursts=[{"time": 0, "count": count}], maxParticles=count,
                   lifetime=[0.8, 1.4], speed=[speed * 0.5, speed], startSize=list(size),
                   startRotation=[0, 360], spin=[-360, 360], direction=90, spread=120, gravity=[0, -14],
                   colorOverLife=[{"time": 0, "color": color + "FF"}, {"time": 0.8, "color": color + "FF"},
                                  {"time": 1, "color": color + "00"}])


def sparks(count, speed, order=DRAW["Sparks"]):
    return emitter("Sparks", "spark", order, bursts=[{"time": 0, "count": count}], maxParticles=count,
                   lifetime=[0.2, 0.5], speed=[speed * 0.5, speed], startSize=[0.2, 0.4], spread=360,
                   gravity=[0, -6], drag=1.0, colorOverLife=fade(FIRE_YELLOW, 1.0, FIRE_ORANGE), blend="Additive")


def effect(name, lifetime, children):
    return {"name": name, "components": [{"type": "FXItemCtrl", "time": lifetime}], "children": children}


EFFECTS = {
    # Small hit puffs where bullets strike.
    "FXBulletHit": effect("FXBulletHit", 0.6, [
        sparks(6, 5),
        smoke(3, 0.4, [0.3, 0.5], rise=0.4, color=SMOKE_LIGHT),
    ]),
    # Missile hits: growing with the weapon.
    "FXExplosion1": effect("FXExplosion1", 2.0, [
        flash(2.5), fireballs(8, 1.0, 3.0), smoke(6, 1.2, [1.0, 1.6]), sparks(10, 7),
    ]),
    "FXExplosion2": effect("FXExplosion2", 2.5, [
        flash(3.5), fireballs(12, 1.4, 4.0), smoke(8, 1.6, [1.2, 2.0]), debris(8, 8), sparks(14, 9),
    ]),
    # Enemies destroyed and fuel depots going up.
    "FXExplosion3": effect("FXExplosion3", 3.0, [
        flash(5.0), fireballs(16, 2.0, 5.0), smoke(12, 2.2, [1.5, 2.6]), debris(12, 10), sparks(20, 11),
    ]),
    # A bomb on the ground: as wide as the blast reaches (8 units), earth thrown up, a tall cloud,
    # so that a drop reads from cruising height.
    "FXBombBlast": effect("FXBombBlast", 4.0, [
        flash(12.0), fireballs(26, 3.2, 9.0), smoke(16, 3.4, [2.5, 4.0], rise=1.6, color=SMOKE_DARK),
        debris(24, 16, size=(0.4, 0.8), color=EARTH, name="Earth"), debris(12, 12), sparks(24, 14),
    ]),
    # Burning wrecks and a burning engine: a steady column.
    "FXSmokeFire": effect("FXSmokeFire", 10.0, [
        emitter("Fire", "fireball", DRAW["Fire"], looping=True, duration=1.0, rateOverTime=14, maxParticles=16,
                lifetime=[0.4, 0.8], speed=[0.5, 1.5], startSize=[0.5, 0.9], startRotation=[0, 360],
                spin=[-60, 60], direction=90, spread=30, radius=0.3,
                colorOverLife=[{"time": 0, "color": FIRE_YELLOW + "E0"}, {"time": 0.6, "color": FIRE_ORANGE + "A0"},
                               {"time": 1, "color": FIRE_RED + "00"}],
                sizeOverLife=[[0, 1.0], [1, 0.4]], blend="Additive"),
        smoke(0, 1.2, [2.0, 3.0], order=DRAW["SmokeColumn"], rise=1.2, rate=8, looping=True, duration=1.0, color=SMOKE_DARK),
    ]),
    # The engine's first cough.
    "FXSmoke1": effect("FXSmoke1", 2.0, [
        smoke(10, 0.9, [0.8, 1.5], rise=0.3, color=SMOKE_MID),
    ]),
    # The rocket booster's flame: short bright particles streaming backwards.
    "FXRocketFire": effect("FXRocketFire", 5.0, [
        emitter("Flame", "rocket_flame_0", DRAW["RocketFlame"], looping=True, duration=1.0, rateOverTime=40, maxParticles=24,
                lifetime=[0.15, 0.3], speed=[4, 6], startSize=[0.6, 0.9], direction=180, spread=10,
                colorOverLife=fade(FIRE_YELLOW, 1.0, FIRE_ORANGE), sizeOverLife=[[0, 1.0], [1, 0.3]],
                blend="Additive"),
        smoke(0, 0.6, [0.6, 1.0], order=DRAW["SmokeTrail"], rise=0.2, rate=12, looping=True, duration=1.0, color=SMOKE_LIGHT),
    ]),
}

# Pool sizes for a busy battle: every gun firing, several wrecks burning at once.
POOLS = {"FXBulletHit": 40, "FXExplosion1": 12, "FXExplosion2": 12, "FXExplosion3": 16, "FXBombBlast": 8,
         "FXSmokeFire": 16, "FXSmoke1": 3, "FXRocketFire": 2}


def pools():
    """The object pool's list in the main scene (tools/main_scene.py)."""
    return [{"tag": t, "template": {"asset": "prefabs/fx/%s.json" % t}, "size": n} for t, n in POOLS.items()]


def generate(out):
    folder = os.path.join(out, "prefabs", "fx")
    os.makedirs(folder, exist_ok=True)
    for name, doc in EFFECTS.items():
        with open(os.path.join(folder, name + ".json"), "w", newline="\n") as f:
            json.dump(doc, f, indent=1)
            f.write("\n")


def main():
    return gencheck.run(generate, __doc__, os.path.join(ROOT, "assets"), "gen_fx_prefabs_")


if __name__ == "__main__":
    sys.exit(main())
