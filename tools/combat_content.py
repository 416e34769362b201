"""Combat content that the stage and airplane generators take in:

- stage_enemies(stage): the enemies, fuel depots and searchlights of one week's stage, as prefab
  instances ({"prefab": "prefabs/enemies/<kind>.json"}), denser week by week through the war and
  stronger week by week throughout: infantry and flak first, rocket launchers from week 3 (the
  four-rail battery in groups of three, which sound the siren), armoured cars and a train later on.
- airplane_parts(...): the damageable hull parts of a player airplane and their list for
  AirplaneDamageCtrl.

Deterministic: the placement depends only on the week and the stage's geometry.
"""
import random

# Kind and the first week it appears.
UNLOCK = [
    ("soldier", 1), ("stand_gun_1", 1), ("machine_gun_guy", 2), ("chain_shoot_vehicle_1", 2),
    ("rocket_launcher_1", 3), ("stand_gun_2", 4), ("rocket_launcher_2", 4), ("chain_shoot_vehicle_2", 6),
    ("rocket_launcher_9", 6), ("rocket_launcher_4", 8),
]
INFANTRY = {"soldier", "machine_gun_guy"}
INFANTRY_KINDS = ["soldier", "soldier", "machine_gun_guy"]
# Past the flat ground after a runway the airplane is still climbing, slow and low: only infantry
# there. Guns and armour right after a take-off shot the airplane down before it could do anything.
CLIMB_CLEAR = 250


def r2(v):
    return round(v, 2)


def stage_enemies(stage, include_train=True):
    """stage: an object with week, runways (dicts with x), flat_zone(runway) -> (lo, hi), height(x), x1."""
    week = max(stage.week, 1)
    rng = random.Random(9000 + stage.week)
    kinds = [k for k, w in UNLOCK if w <= week]
    # Enemies per 100 units of ground between the runways.
    # The second campaign keeps the density of the last week of the war: its heavier kinds (the
    # rocket batteries) make it harder already.
    density = 0.3 + 0.06 * min(week, 7)
    entries = []
    zones = [stage.flat_zone(r) for r in stage.runways]

    def free(x, margin=10):
        return not any(lo - margin <= x <= hi + margin for lo, hi in zones)

    def place(kind, x, name=None):
        y = stage.height(x)
        entries.append({"name": name or "%s_%d" % (kind, len(entries)), "prefab": "prefabs/enemies/%s.json" % kind,
                        "transform": {"position": [r2(x), r2(y - 0.1), 0.4]}})

    # The week's first mission is its warm-up: infantry only, so that a new airplane can be tried out.
    first_end = stage.starts[1] if len(getattr(stage, "starts", [])) > 1 else 1
    for leg, ((_, a), (b, _)) in enumerate(zip(zones, zones[1:])):
        kinds = [k for k in INFANTRY_KINDS] if leg < first_end else [k for k, w in UNLOCK if w <= week]
        length = b - a
        if length < 80:
            continue
        n = max(2, int(length / 100.0 * density))
        for i in range(n):
            x = a + 30 + (length - 60) * (i + rng.uniform(0.1, 0.9)) / n
            if not free(x):
                continue
            kind = kinds[rng.randrange(len(kinds))]
            if kind not in INFANTRY and x < a + CLIMB_CLEAR:
                kind = INFANTRY_KINDS[i % len(INFANTRY_KINDS)]
            if kind == "rocket_launcher_4":
                # A battery: three together.
                for k in range(3):
                    if free(x + 7 * k):
                        place(kind, x + 7 * k)
                continue
            place(kind, x)
            if kind in INFANTRY and rng.random() < 0.5 and free(x + 2.5):
                place(kind, x + 2.5)
        # One fuel depot and, at night, a searchlight per leg.
        xd = a + length * rng.uniform(0.3, 0.7)
        if leg >= first_end and free(xd):
            place("fuel_depot" if rng.random() < 0.5 else "fuel_barrels", xd)
        if leg >= first_end and stage.week >= 5 and free(xd + 20):
            place("searchlight", xd + 20)
    if include_train and week >= 3 and len(zones) >= 2:
        # The supply train waits on the flat ahead of the first landing and rolls as the airplane nears.
        lo, hi = zones[0]
        x = hi + 120
        if free(x, 0) and x < zones[1][0] - 60:
            place("train_engine", x, "Train")
    return entries


# Damageable parts: id, name, which sprite of the assembly they sit on, offset (fraction of the sprite
# size from its centre), box size (fraction).
PARTS = [
    (72, "BODY_FRONT", "hull", (0.42, 0.0), (0.16, 0.6)),
    (73, "BODY_BTM_LEFT", "hull", (-0.2, -0.25), (0.3, 0.3)),
    (74, "BODY_BTM_RIGHT", "hull", (0.15, -0.25), (0.3, 0.3)),
    (75, "BODY_TOP_LEFT", "hull", (-0.2, 0.22), (0.3, 0.3)),
    (76, "BODY_TOP_RIGHT", "hull", (0.15, 0.22), (0.3, 0.3)),
    (84, "ELEVATOR_LINKAGE", "hull", (-0.35, 0.0), (0.12, 0.25)),
    (85, "PILOT", "hull", (0.05, 0.3), (0.1, 0.25)),
    (86, "PILOT_SEAT_LEFT", "hull", (-0.02, 0.18), (0.06, 0.2)),
    (87, "PILOT_SEAT_BTM", "hull", (0.05, 0.08), (0.1, 0.08)),
    (77, "WING_LEFT", "wing", (-0.25, 0.0), (0.5, 1.0)),
    (78, "WING_RIGHT", "wing", (0.25, 0.0), (0.5, 1.0)),
    (79, "ELEVATOR_LEFT", "elevator", (-0.25, 0.0), (0.5, 1.0)),
    (80, "ELEVATOR_RIGHT", "elevator", (0.25, 0.0), (0.5, 1.0)),
    (81, "GUN", "guns", (0.0, 0.0), (1.0, 1.0)),
    (82, "FUEL_TANK", "fuel_tank", (0.0, 0.0), (1.0, 1.0)),
    (83, "ENGINE", "engine", (0.0, 0.0), (1.0, 1.0)),
    (71, "PROPELLER", "propeller", (0.0, 0.0), (1.0, 1.0)),
    (70, "LANDING_GEAR", "gear_leg", (0.0, 0.0), (1.0, 1.0)),
]


def airplane_parts(part, lift, layer):
    """part(key) -> {"x", "y", "w", "h"} of an assembly sprite's rectangle centre; lift moves y like the
    airplane generator does. Returns (children entry "DamageParts", list of refs for damageableParts).
    The parts are triggers: they take hits, and the solid hull polygons (also parts) take the crashes."""
    children, refs = [], []
    for pid, name, key, (ox, oy), (sx, sy) in PARTS:
        p = part(key)
        cx = (p["x0"] + p["x1"]) / 2 + ox * p["w"]
        cy = (p["y0"] + p["y1"]) / 2 + oy * p["h"] + lift
        children.append({"name": name, "tag": "Player", "layer": layer,
                         "transform": {"position": [round(cx, 4), round(cy, 4), 0]},
                         "components": [
                             {"type": "BoxCollider2D", "isTrigger": True,
                              "size": [round(max(sx * p["w"], 0.15), 4), round(max(sy * p["h"], 0.15), 4)]},
                             {"type": "BulletTargetCtrl", "isEnemy": False, "physicalType": 0},
                             {"type": "DamageablePartCtrl", "itemId": pid}]})
        refs.append({"ref": "DamageParts/" + name, "component": "DamageablePartCtrl"})
    return {"name": "DamageParts", "children": children}, refs


# The hull polygons crash into the ground: which part each one is.
HULL_PARTS = {"Fuselage": 73, "Nose": 72, "Tail": 79}


def hull_part_components(name):
    pid = HULL_PARTS.get(name)
    if pid is None:
        return []
    return [{"type": "BulletTargetCtrl", "isEnemy": False, "physicalType": 0},
            {"type": "DamageablePartCtrl", "itemId": pid}]


def launchers():
    """Projectile and aim of the three launchers (by child name)."""
    return {
        "PlayerShoot": {"Bullet": {"asset": "prefabs/projectiles/player_bullet.json"},
                        "GunPoint": {"ref": "PlayerShoot"}, "GunParent": {"ref": "PlayerShoot"}},
        "MissileLauncher": {"Bullet": {"asset": "prefabs/projectiles/player_missile.json"},
                            "GunPoint": {"ref": "MissileLauncher"}, "GunParent": {"ref": "MissileLauncher"},
                            "shootType": 1},
        "MissileStrikeBoosterLauncher": {"Bullet": {"asset": "prefabs/projectiles/player_homing_missile.json"},
                                         "GunPoint": {"ref": "MissileStrikeBoosterLauncher"},
                                         "GunParent": {"ref": "MissileStrikeBoosterLauncher"}, "shootType": 1},
    }
