#!/usr/bin/env python3
"""Writes the combat templates: the eleven enemy kinds and the props that fight
(assets/prefabs/enemies/), and the seven projectiles (assets/prefabs/projectiles/).

    python3 tools/gen_combat_prefabs.py            write assets/prefabs/enemies/ and assets/prefabs/projectiles/
    python3 tools/gen_combat_prefabs.py --check    compare a fresh run with assets/ (or --out), exit 1 on a difference
    python3 tools/gen_combat_prefabs.py --out DIR  write under DIR instead of assets/

Deterministic: the output depends only on the sprite sheet descriptions in assets/sprites/.
Layer numbers and drawing orders come from the game's table (tools/layers.py).
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gencheck  # noqa: E402
from layers import DRAW, OBJECT  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
ASSETS = os.path.join(ROOT, "assets")
PLAYER, ENEMY, OBSTACLE = OBJECT["Player"], OBJECT["Enemy"], OBJECT["Obstacle"]
PLAYER_PROJECTILE, ENEMY_PROJECTILE, SCENERY = OBJECT["PlayerProjectile"], OBJECT["EnemyProjectile"], OBJECT["Scenery"]

# Scene item ids and projectile ids of the configuration.
SOLDIER, ROCKET_LAUNCHER_9, ROCKET_LAUNCHER_2, CHAIN_SHOOT_VEHICLE_2, STAND_GUN_1 = 55, 59, 60, 61, 62
MACHINE_GUN_GUY, ROCKET_LAUNCHER_1, CHAIN_SHOOT_VEHICLE_1, ROCKET_LAUNCHER_4, STAND_GUN_2 = 63, 64, 65, 66, 67
TRAIN_ENGINE = 145
SOLDIER_BULLET, MISSILE_1, MISSILE_2, PLAYER_MISSILE, MISSILE_3, PLAYER_HOMING_MISSILE, PLAYER_BULLET = (
    56, 57, 68, 141, 143, 161, 176)

# Projectile file, record, sprite, kind.
PROJECTILES = [
    ("soldier_bullet", SOLDIER_BULLET, "soldier_bullet", "enemy"),
    ("missile_1", MISSILE_1, "missile_1", "enemy"),
    ("missile_2", MISSILE_2, "missile_2", "enemy"),
    ("missile_3", MISSILE_3, "missile_3", "enemy"),
    ("player_missile", PLAYER_MISSILE, "bomb_1", "bomb"),
    ("player_homing_missile", PLAYER_HOMING_MISSILE, "player_homing_missile", "missile"),
    ("player_bullet", PLAYER_BULLET, "player_bullet", "bullet"),
]

# Vehicles and guns: file, record, sprite, projectile, shots per request, aim offset above the airplane.
ARMOUR = [
    ("stand_gun_1", STAND_GUN_1, "stand_gun_1", "missile_1", 1),
    ("stand_gun_2", STAND_GUN_2, "stand_gun_2", "missile_2", 1),
    ("rocket_launcher_1", ROCKET_LAUNCHER_1, "rocket_launcher_1", "missile_1", 1),
    ("rocket_launcher_2", ROCKET_LAUNCHER_2, "rocket_launcher_2", "missile_2", 2),
    ("rocket_launcher_4", ROCKET_LAUNCHER_4, "rocket_launcher_4", "missile_3", 4),
    ("rocket_launcher_9", ROCKET_LAUNCHER_9, "rocket_launcher_9", "missile_2", 3),
    ("chain_shoot_vehicle_1", CHAIN_SHOOT_VEHICLE_1, "chain_shoot_vehicle_1", "soldier_bullet", 3),
    ("chain_shoot_vehicle_2", CHAIN_SHOOT_VEHICLE_2, "chain_shoot_vehicle_2", "soldier_bullet", 4),
]
INFANTRY = [("soldier", SOLDIER, "soldier", 1), ("machine_gun_guy", MACHINE_GUN_GUY, "machine_gun_guy", 3)]


def r4(v):
    return round(v, 4)


def load(name):
    with open(os.path.join(ASSETS, "sprites", name + ".json")) as f:
        return json.load(f)


def sprite(sheet, name, order, **extra):
    c = {"type": "SpriteRenderer", "sortingOrder": order, "sprite": {"asset": "sprites/%s.json#%s" % (sheet, name)}}
    c.update(extra)
    return c


def size_of(doc, name):
    s = doc["sprites"][name]
    ppu = s.get("ppu", doc.get("ppu", 16))
    return s["w"] / ppu, s["h"] / ppu


def projectile(fname, record, sprite_name, kind, sheets):
    w, h = size_of(sheets["projectiles"], sprite_name)
    enemy = kind == "enemy"
    layer = ENEMY_PROJECTILE if enemy else PLAYER_PROJECTILE
    targets = (1 << PLAYER) if enemy else (1 << ENEMY) | (1 << OBSTACLE)
    body = {"type": "Rigidbody2D", "mass": 1, "gravityScale": 1 if kind == "bomb" else 0, "angularDrag": 0,
            "interpolate": True}
    comps = [body]
    bullet = {"type": "BulletBaseCtrl", "configId": record, "Graphics": {"ref": "Graphics"},
              "targetLayerMask": targets}
    if enemy:
        # Big enough that a shot at 60 units/s cannot step over a hull part between two physics steps.
        comps.append({"type": "BoxCollider2D", "isTrigger": True, "size": [1.2, 1.2]})
        bullet["BoxCollider"] = {"ref": ".", "component": "BoxCollider2D"}
    elif kind in ("bomb", "missile"):
        comps.append({"type": "CircleCollider2D", "isTrigger": True, "radius": r4(max(w, h) / 2)})
    comps.append(bullet)
    return {"name": "Projectile_" + fname, "tag": "Bullet", "layer": layer, "components": comps,
            "children": [{"name": "Graphics", "components": [sprite("projectiles", sprite_name, DRAW["Projectile"])]}]}


def armour(fname, record, base, shot, count, sheets):
    doc = sheets["enemies"]
    w, h = size_of(doc, base)
    mount = doc["mounts"][base]
    gun = mount["gun"]
    muzzle = doc["sprites"][gun].get("points", {}).get("muzzle", [1, 0])
    shooter = {"type": "PlayerShootBaseCtrl", "Bullet": {"asset": "prefabs/projectiles/%s.json" % shot},
               "GunPoint": {"ref": "Gun/GunPoint"}, "GunParent": {"ref": "Gun"}, "countPerShoot": count,
               "shootType": 0 if shot == "soldier_bullet" else 1}
    return {
        "name": "Enemy_" + fname, "tag": "Enemy", "layer": ENEMY,
        "components": [
            {"type": "BoxCollider2D", "size": [r4(w * 0.8), r4(h * 0.8)], "offset": [0, r4(h * 0.4)]},
            {"type": "BulletTargetCtrl", "isEnemy": True, "physicalType": 0},
            {"type": "EnemyFinderCtrl", "targetingFactor": [2, 0, 0]},
            shooter,
            {"type": "EnemyBaseCtrl", "configId": record, "EnemyFinder": {"ref": ".", "component": "EnemyFinderCtrl"},
             "PlayerShoot": {"ref": ".", "component": "PlayerShootBaseCtrl"},
             "BulletTarget": {"ref": ".", "component": "BulletTargetCtrl"},
             "NormalSprite": {"ref": "Normal"}, "DamagedSprite": {"ref": "Damaged"}},
        ],
        "children": [
            {"name": "Normal", "components": [sprite("enemies", base, DRAW["Enemy"])]},
            {"name": "Damaged", "active": False, "components": [sprite("enemies", base + "_wrecked", DRAW["Enemy"])]},
            {"name": "Gun", "transform": {"position": [mount["pos"][0], mount["pos"][1], 0],
                                          "rotation": mount.get("restAngle", 30)},
             "components": [sprite("enemies", gun, DRAW["EnemyGun"])],
             "children": [{"name": "GunPoint", "transform": {"position": [muzzle[0], muzzle[1], 0]}}]},
        ],
    }


def infantry(fname, record, sheet_name, count, sheets):
    meta = sheets[sheet_name]["meta"]
    fw, fh = sheets[sheet_name]["frames"][0]["frame"]["w"], sheets[sheet_name]["frames"][0]["frame"]["h"]
    ppu = meta["pixelsPerUnit"]
    # The plane is centred on the frame; put the feet on the object's origin.
    feet = meta["feet"]
    cx, cy = (fw / 2 - feet["x"]) / ppu, (feet["y"] - fh / 2 + 1) / ppu
    gp = meta["gunPoint"]
    gun = [r4((gp["x"] - feet["x"]) / ppu), r4((feet["y"] - gp["y"]) / ppu), 0]
    return {
        "name": "Enemy_" + fname, "tag": "Character", "layer": ENEMY,
        "components": [
            # A trigger: the airplane passes through infantry and they die of it.
            {"type": "BoxCollider2D", "isTrigger": True, "size": [1.0, 1.8], "offset": [0, 0.9]},
            {"type": "BulletTargetCtrl", "isEnemy": True, "physicalType": 1},
            {"type": "EnemyFinderCtrl", "targetingFactor": [3, 0, 0]},
            {"type": "PlayerShootBaseCtrl", "Bullet": {"asset": "prefabs/projectiles/soldier_bullet.json"},
             "GunPoint": {"ref": "GunPoint"}, "countPerShoot": count, "shootType": 0},
            {"type": "EnemyBaseCtrl", "configId": record, "EnemyFinder": {"ref": ".", "component": "EnemyFinderCtrl"},
             "PlayerShoot": {"ref": ".", "component": "PlayerShootBaseCtrl"},
             "BulletTarget": {"ref": ".", "component": "BulletTargetCtrl"},
             "PixelSprite": {"ref": "Figure", "component": "SceneItemPixelSpriteCtrl"}},
        ],
        "children": [
            {"name": "GunPoint", "transform": {"position": gun}},
            {"name": "Figure", "components": [
                {"type": "SceneItemPixelSpriteCtrl", "SpriteSheetData": "sprites/%s.json" % sheet_name,
                 "texture": {"asset": "sprites/%s" % meta["image"]}, "pixelsPerUnit": ppu, "fps": meta["fps"],
                 "sortingOrder": DRAW["Infantry"], "GunPoint": {"ref": "GunPoint"}}],
             "children": [{"name": "Container", "transform": {"position": [r4(cx), r4(cy), 0]}}]},
        ],
    }


def train(sheets):
    doc = sheets["enemies"]
    w, h = size_of(doc, "train_engine")
    wagons = []
    x = w / 2
    for i, kind in enumerate(("tanker", "boxcar", "flatcar", "tanker")):
        ww, wh = size_of(doc, "train_wagon_" + kind)
        x += ww / 2 + 0.3
        # Wagons trail behind the engine (the train rolls to the right).
        wagons.append({"name": "Wagon%d" % (i + 1), "transform": {"position": [-r4(x), 0, 0]},
                       "components": [sprite("enemies", "train_wagon_" + kind, DRAW["TrainWagon"])]})
        x += ww / 2
    return {
        "name": "Enemy_train_engine", "tag": "Enemy", "layer": ENEMY,
        "components": [
            {"type": "BoxCollider2D", "size": [r4(w * 0.9), r4(h * 0.8)], "offset": [0, r4(h * 0.4)]},
            {"type": "BulletTargetCtrl", "isEnemy": True, "physicalType": 0},
            {"type": "EnemyBaseCtrl", "configId": TRAIN_ENGINE,
             "BulletTarget": {"ref": ".", "component": "BulletTargetCtrl"},
             "NormalSprite": {"ref": "Normal"}, "DamagedSprite": {"ref": "Damaged"}},
            {"type": "TrainItemCtrl"},
        ],
        "children": [
            {"name": "Normal", "components": [sprite("enemies", "train_engine", DRAW["Enemy"])]},
            {"name": "Damaged", "active": False, "components": [sprite("enemies", "train_engine_wrecked", DRAW["Enemy"])]},
        ] + wagons,
    }


def depot(name, base, radius, hit_points, sheets):
    w, h = size_of(sheets["enemies"], base)
    return {
        "name": "Explosive_" + name, "tag": "Untagged", "layer": OBSTACLE,
        "components": [
            {"type": "BoxCollider2D", "size": [r4(w * 0.9), r4(h * 0.8)], "offset": [0, r4(h * 0.4)]},
            {"type": "ExplosiveBulletTargetCtrl", "isEnemy": False, "physicalType": 0,
             "Graphics": {"ref": "Intact"}, "GraphicsDamaged": {"ref": "Wrecked"},
             "targetLayerMask": (1 << PLAYER), "splashAttackRadius": radius, "hitPoints": hit_points},
        ],
        "children": [
            {"name": "Intact", "components": [sprite("enemies", base, DRAW["Depot"])]},
            {"name": "Wrecked", "active": False, "components": [sprite("enemies", base + "_wrecked", DRAW["Depot"])]},
        ],
    }


def searchlight(sheets):
    mount = sheets["enemies"]["mounts"]["searchlight"]
    return {
        "name": "Searchlight", "layer": SCENERY,
        "components": [],
        "children": [
            {"name": "Base", "components": [sprite("enemies", "searchlight_base", DRAW["SearchlightBase"])]},
            {"name": "Head", "transform": {"position": [mount["pos"][0], mount["pos"][1], 0], "rotation": -60},
             "components": [sprite("enemies", "searchlight_head", DRAW["SearchlightHead"]), {"type": "LookingLightCtrl"}],
             "children": [{"name": "Beam", "transform": {"position": [-9, 0, 0], "scale": [18, 1.6]},
                           "components": [{"type": "QuadMesh", "sortingOrder": DRAW["SearchlightBeam"], "blend": "Additive",
                                           "colors": ["#FFF6C040", "#FFF6C000", "#FFF6C000", "#FFF6C040"]}]}]},
        ],
    }


def week_sign():
    return {
        "name": "WeekSign", "layer": SCENERY,
        "components": [
            {"type": "SpriteRenderer", "sortingOrder": DRAW["WeekSign"], "sprite": {"asset": "sprites/stage.json#sign_week_1"}},
            {"type": "TextureChangerOnWeeksCtrl", "Renderer": {"ref": ".", "component": "SpriteRenderer"},
             "Sprites": [{"asset": "sprites/stage.json#sign_week_%d" % w} for w in range(1, 14)]},
        ],
    }


def documents():
    sheets = {n: load(n) for n in ("enemies", "projectiles", "soldier", "machine_gun_guy")}
    out = {}
    for p in PROJECTILES:
        out["projectiles/%s.json" % p[0]] = projectile(*p, sheets)
    for a in ARMOUR:
        out["enemies/%s.json" % a[0]] = armour(*a, sheets)
    for i in INFANTRY:
        out["enemies/%s.json" % i[0]] = infantry(*i, sheets)
    out["enemies/train_engine.json"] = train(sheets)
    out["enemies/fuel_depot.json"] = depot("fuel_depot", "fuel_depot", 7, 14, sheets)
    out["enemies/fuel_barrels.json"] = depot("fuel_barrels", "fuel_barrels", 5, 9, sheets)
    out["enemies/searchlight.json"] = searchlight(sheets)
    out["enemies/week_sign.json"] = week_sign()
    return out


def generate(out):
    for rel, doc in sorted(documents().items()):
        path = os.path.join(out, "prefabs", rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", newline="\n") as f:
            f.write(json.dumps(doc, indent=1) + "\n")


def main():
    return gencheck.run(generate, __doc__, ASSETS, "gen_combat_prefabs_")


if __name__ == "__main__":
    sys.exit(main())
