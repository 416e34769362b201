#!/usr/bin/env python3
"""Writes the eleven player airplane templates into assets/prefabs/airplanes/.

    python3 tools/gen_airplanes_prefabs.py            write assets/prefabs/airplanes/airplane_<id>.json
    python3 tools/gen_airplanes_prefabs.py --check    compare a fresh run with assets/ (or --out), exit 1 on a difference
    python3 tools/gen_airplanes_prefabs.py --out DIR  write under DIR instead of assets/

Deterministic. The parts are placed from the `assembly` section of each airplane sheet
(assets/sprites/airplane_<id>.json); the flight values grow with the airplane's speed and weight
abilities in assets/appconfig.txt, so that later airplanes are faster and heavier.

Layout of a template (root at the bottom of the main wheel, so that an airplane placed at a
runway's height stands on it):
- the root: rigid body, AirplaneCtrl and the flight, fuel, damage, effects, input and camera
  components, and the two wheel joints (main wheel first: it is WheelJointFront, moved by the gear);
- Hull: solid polygons of the fuselage, the nose and the tail (tag "Player");
- WheelMain and WheelTail: wheel bodies with a circle each; the wheel pictures follow them;
- GroundCheck: a trigger box just below the main wheel;
- Engine (two on the twin): thrust along +x; Graphics: the sprites in drawing order, the
  propeller with its spin animation; the landing arrow, the launchers and the named points.
"""

import json
import math
import os
import struct
import sys
import zlib

import combat_content  # the damageable parts and the launchers' projectiles
import config_records  # the shipped configuration document's records
import gencheck
import layers as layer_table  # the game's layer numbers and drawing orders


HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

# Campaign order: sheet name, airplane id.
AIRPLANES = [("1", 88), ("2", 134), ("2s", 173), ("3", 135), ("4", 136), ("4s", 174), ("5", 137),
             ("6", 138), ("6s", 175), ("7", 139), ("8", 140)]

PLAYER_LAYER = "Player"
# Ground outlines and runways; the ground check reports ground on these layers.
GROUND_LAYERS = ("Ground", "Runway")
ABILITY_SPEED, ABILITY_WEIGHT = "91", "94"

START_DRAG = 0.1         # the body's linear drag before speed, brakes and attitude add theirs
START_ANGULAR_DRAG = 0.05
GEAR_TRAVEL = 0.35       # how far the main wheel rises when the gear is retracted
GEAR_TIME = 2.0          # seconds for the whole travel
CLEARANCE = 0.05         # the wheels start this far above the runway
TAIL_WHEEL_RADIUS = 0.1
# How far ahead the camera looks at speed (the rig trails the airplane by its damping): far enough to
# see what the guns reach before it is under the nose.
POS_OFFSET_X = 28
# The camera keeps the ground in view while the airplane flies at most this high over it (world units).
GROUND_FRAME_HEIGHT = 40


# Lift by attitude over maxAngle. Gravity scale is (1.15 - lift) / 2 at speed: the level nose
# carries nearly the whole weight, so a stick left at the centre holds the height (a slow settle
# of about 1 m a second at cruise) instead of sinking 15-20 m a second; nose down falls faster.
LIFT_CURVE = [[-1, 0.3], [0, 1.05], [0.5, 1.15], [1, 1.15]]


def r4(v):
    v = round(float(v), 4)
    return 0.0 if v == 0 else v


def load_layers():
    """The game's layer numbers by name (tools/layers.py)."""
    missing = [n for n in (PLAYER_LAYER,) + GROUND_LAYERS if n not in layer_table.OBJECT]
    if missing:
        sys.exit("%s names no layer %s" % (layer_table.TABLE, ", ".join(missing)))
    return layer_table.OBJECT


def load_abilities():
    return {r["id"]: {k: v for entry in r["data"]["C"]["dab"] for k, v in entry.items()}
            for r in config_records.records() if "dab" in r["data"].get("C", {})}


def flight_values(speed, weight_ability):
    """The template's flight numbers from the airplane's speed and weight abilities (0..1 bars)."""
    max_mph = 80 + 150 * speed
    weight = 30 * weight_ability
    drag_factor = 0.010 - 0.006 * speed
    # Full throttle in level flight settles at 93 % of the top speed: thrust / mass = v * drag.
    v_top = 0.93 * max_mph / 2.23694
    max_force = weight * v_top * (START_DRAG + drag_factor * v_top + 0.015)
    return {
        "maxMph": r4(max_mph),
        "takeOffMph": r4(34 + 20 * speed),
        "dragFactor": r4(drag_factor),
        "weight": r4(weight),
        "maxForce": r4(max_force),
        "maxAngle": r4(14 + 8 * speed),
        # A hard landing pulls the wheel off; a firm one does not.
        "tyreBrakeForce": r4(weight * 9.81 * 40),
    }


class Sheet:
    def __init__(self, name):
        self.name = name
        with open(os.path.join(ROOT, "assets", "sprites", "airplane_%s.json" % name)) as f:
            self.doc = json.load(f)
        self.sprites = self.doc["sprites"]
        self.assembly = self.doc["assembly"]
        self.ppu = self.doc["ppu"]

    def pixels(self):
        """The sheet's palette indices by row (0 is transparent); the sheets are 8-bit indexed PNGs."""
        with open(os.path.join(ROOT, "assets", "sprites", self.doc["image"]), "rb") as f:
            data = f.read()
        pos_, idat, width, height = 8, b"", 0, 0
        while pos_ < len(data):
            n, = struct.unpack(">I", data[pos_:pos_ + 4])
            tag, body = data[pos_ + 4:pos_ + 8], data[pos_ + 8:pos_ + 8 + n]
            pos_ += 12 + n
            if tag == b"IHDR":
                width, height, depth, colour = struct.unpack(">IIBB", body[:10])
                if (depth, colour) != (8, 3):
                    sys.exit("%s: expected an 8-bit indexed picture" % self.doc["image"])
            elif tag == b"IDAT":
                idat += body
        raw = zlib.decompress(idat)
        rows = []
        for y in range(height):
            if raw[y * (width + 1)] != 0:
                sys.exit("%s: row %d uses a PNG filter this reader does not know" % (self.doc["image"], y))
            rows.append(raw[y * (width + 1) + 1:(y + 1) * (width + 1)])
        return rows

    def tail_wheel(self, hull):
        """Bottom centre of the tail wheel the hull picture draws: its lowest pixel in the rear third."""
        s = self.sprites[hull["sprite"]]
        rows = self.pixels()
        best = None
        for cx in range(int(s["w"] * 0.3)):
            for cy in range(s["h"] - 1, -1, -1):
                if rows[s["y"] + cy][s["x"] + cx]:
                    if best is None or cy > best[1]:
                        best = (cx, cy)
                    break
        return hull["x0"] + (best[0] + 0.5) / self.ppu, hull["y1"] - (best[1] + 1) / self.ppu

    def part(self, key):
        a = self.assembly[key]
        s = self.sprites[a["sprite"]]
        w, h = s["w"] / self.ppu, s["h"] / self.ppu
        px, py = s["pivot"]
        x, y = a["pos"]
        # Rectangle of the picture around its pivot.
        return {"sprite": a["sprite"], "x": x, "y": y, "z": a["z"], "w": w, "h": h,
                "x0": x - px * w, "x1": x + (1 - px) * w, "y0": y - py * h, "y1": y + (1 - py) * h}


def sprite_ref(sheet, sprite):
    return {"asset": "sprites/airplane_%s.json#%s" % (sheet.name, sprite)}


def pos(x, y, z=0.0):
    return {"position": [r4(x), r4(y), r4(z)]}


def prefab(sheet_name, item_id, abilities, layers):
    sheet = Sheet(sheet_name)
    values = flight_values(abilities[ABILITY_SPEED], abilities[ABILITY_WEIGHT])
    hull, wheel, engine, elevator = (sheet.part(k) for k in ("hull", "wheel", "engine", "elevator"))
    radius = wheel["w"] / 2
    # Everything moves up so that the bottom of the main wheel sits just above the root.
    up = -(wheel["y"] - radius) + CLEARANCE

    def Y(y):
        return y + up

    wheel_x, wheel_y = wheel["x"], Y(wheel["y"])
    # The hull picture draws its own tail wheel: the physical one sits right under it.
    skid_x, skid_y = sheet.tail_wheel(hull)
    tail_r = TAIL_WHEEL_RADIUS
    tail_x, tail_y = skid_x, Y(skid_y) + tail_r
    suspension = {"frequency": 8.0, "dampingRatio": 0.9, "angle": 90}

    damage_parts, damage_refs = combat_content.airplane_parts(sheet.part, up, PLAYER_LAYER)
    damage_refs = [{"ref": "Hull/" + n, "component": "DamageablePartCtrl"} for n in combat_content.HULL_PARTS] + damage_refs
    components = [
        # Drawn between physics steps: the hull, its pictures and the wheel pictures under it.
        {"type": "Rigidbody2D", "mass": values["weight"], "linearDrag": START_DRAG,
         "angularDrag": START_ANGULAR_DRAG, "gravityScale": 1, "interpolate": True},
        {"type": "AirplaneCtrl",
         "Input": {"ref": ".", "component": "BaseAirplaneInputCtrl"},
         "Characteristics": {"ref": ".", "component": "AirplaneCharacteristicsCtrl"},
         "PlayerShoot": {"ref": "PlayerShoot"},
         "MissileLauncher": {"ref": "MissileLauncher"},
         "MissileStrikeBoosterLauncher": {"ref": "MissileStrikeBoosterLauncher"},
         "TestCharacteristics": {"ref": ".", "component": "TestCharacteristicsCtrl"},
         "Damage": {"ref": ".", "component": "AirplaneDamageCtrl"},
         "GroundCheck": {"ref": "GroundCheck"},
         "Fuel": {"ref": ".", "component": "AirplaneFuelCtrl"},
         "FX": {"ref": ".", "component": "AirplaneFXCtrl"},
         "CenterOfGravity": {"ref": "CenterOfGravity"},
         "Engines": [{"ref": e} for e in (["Engine", "Engine_2"] if "propeller_2" in sheet.assembly else ["Engine"])],
         "Wheels": [{"ref": "WheelMain"}, {"ref": "WheelTail"}],
         "WheelJointFront": {"ref": ".", "component": "WheelJoint2D"},
         "GunTarget": {"ref": "GunTarget"},
         "PropellerAnimator": {"ref": "Graphics/Propeller", "component": "Animator"},
         "itemId": item_id,
         "weight": values["weight"],
         "tyreBrakeForce": values["tyreBrakeForce"],
         "frontWheelAnchorYLandingGear": r4(wheel_y),
         "frontWheelAnchorYNotLandingGear": r4(wheel_y + GEAR_TRAVEL),
         "_totalTimeForLandingGearChange": GEAR_TIME},
        {"type": "BaseAirplaneInputCtrl"},
        {"type": "AirplaneCharacteristicsCtrl", "maxMph": values["maxMph"], "takeOffMph": values["takeOffMph"],
         "dragFactor": values["dragFactor"]},
        {"type": "TestCharacteristicsCtrl", "Characteristics": {"ref": ".", "component": "AirplaneCharacteristicsCtrl"},
         "maxAngle": values["maxAngle"], "angleOfAttackVsLiftCurve": LIFT_CURVE},
        {"type": "AirplaneFuelCtrl"},
        {"type": "AirplaneDamageCtrl", "damageableParts": damage_refs},
        {"type": "AirplaneFXCtrl", "EngineFirePos": {"ref": "EngineFirePos"}, "RocketFirePos": {"ref": "RocketFirePos"}},
        {"type": "CameraSolverCtrl", "ClampPointLeft": {"ref": "ClampPointLeft"},
         "ClampPointRight": {"ref": "ClampPointRight"}, "posOffsetX": POS_OFFSET_X, "minRangeRadius": 10,
         "maxRangeRadius": 15, "GroundPoint": {"ref": "GroundPoint"}, "groundFrameHeight": GROUND_FRAME_HEIGHT,
         "groundPointWeight": 1, "groundMargin": 8},
        {"type": "WheelJoint2D", "connectedBody": {"ref": "WheelMain", "component": "Rigidbody2D"},
         "anchor": [r4(wheel_x), r4(wheel_y)], "suspension": suspension,
         "breakForce": values["tyreBrakeForce"]},
        {"type": "WheelJoint2D", "connectedBody": {"ref": "WheelTail", "component": "Rigidbody2D"},
         "anchor": [r4(tail_x), r4(tail_y)], "suspension": suspension,
         "breakForce": values["tyreBrakeForce"]},
    ]

    # Hull: fuselage with a pointed tail, the nose with the engine, the tail plane.
    hx0, hx1, hy0, hy1 = hull["x0"], hull["x1"], Y(hull["y0"]), Y(hull["y1"])
    hh = hy1 - hy0
    fuselage = [[hx0, hy0 + 0.55 * hh], [hx0 + 0.3 * (hx1 - hx0), hy0 + 0.1 * hh], [hx1, hy0 + 0.15 * hh],
                [hx1, hy1 - 0.2 * hh], [hx0 + 0.3 * (hx1 - hx0), hy1 - 0.1 * hh], [hx0, hy1 - 0.2 * hh]]
    nose = [[engine["x0"], Y(engine["y0"]) + 0.1 * engine["h"]], [engine["x1"], Y(engine["y0"]) + 0.2 * engine["h"]],
            [engine["x1"], Y(engine["y1"]) - 0.2 * engine["h"]], [engine["x0"], Y(engine["y1"]) - 0.1 * engine["h"]]]
    tail = [[elevator["x0"], Y(elevator["y0"])], [elevator["x1"], Y(elevator["y0"])],
            [elevator["x1"], Y(elevator["y1"])], [elevator["x0"], Y(elevator["y1"])]]

    def poly(points):
        return [[r4(x), r4(y)] for x, y in points]

    def collider_child(name, points):
        return {"name": name, "tag": "Player", "layer": PLAYER_LAYER,
                "components": [{"type": "PolygonCollider2D", "points": poly(points), "friction": 0.6}]
                + combat_content.hull_part_components(name)}

    def wheel_child(name, x, y, r, graphic):
        wheel_ctrl = {"type": "AirplaneWheelCtrl"}
        if graphic:
            wheel_ctrl["GraphicTransform"] = {"ref": graphic}
        return {"name": name, "tag": "Player", "layer": PLAYER_LAYER, "transform": pos(x, y),
                "components": [
                    {"type": "Rigidbody2D", "mass": r4(values["weight"] * 0.1), "linearDrag": 0, "angularDrag": 0.05},
                    {"type": "CircleCollider2D", "radius": r4(r), "friction": 1.0}, wheel_ctrl]}

    def sprite_child(name, part, order_bonus=0, extra=None):
        entry = {"name": name, "transform": pos(part["x"], Y(part["y"])),
                 "components": [{"type": "SpriteRenderer", "sprite": sprite_ref(sheet, part["sprite"]),
                                 "sortingOrder": layer_table.DRAW["Airplane"] + part["z"] + order_bonus}]}
        if extra:
            entry["components"].extend(extra)
        return entry

    graphics = []
    for key, name in (("elevator", "Elevator"), ("hull", "Hull"), ("armor", "Armor"), ("gear_leg", "GearLeg"),
                      ("fuel_tank", "FuelTank"), ("guns", "Guns"), ("wing", "Wing"), ("engine", "EngineCowling")):
        graphics.append(sprite_child(name, sheet.part(key)))
    wheel_pic = sprite_child("WheelMainPicture", wheel)
    graphics.append(wheel_pic)

    def propeller(key, name):
        part = sheet.part(key)
        frames = [sprite_ref(sheet, "airplane_%s_propeller_1_%d" % (sheet.name, f))
                  for f in range(sheet.doc["propellerFrames"])]
        return sprite_child(name, part, extra=[{"type": "Animator",
                                                "states": [{"name": "Spin", "sprites": frames, "frameRate": 24}]}])
    graphics.append(propeller("propeller", "Propeller"))
    if "propeller_2" in sheet.assembly:
        graphics.append(propeller("propeller_2", "Propeller_2"))

    gun = sheet.part("guns")
    children = [
        {"name": "Hull", "children": [collider_child("Fuselage", fuselage), collider_child("Nose", nose),
                                      collider_child("Tail", tail)]},
        wheel_child("WheelMain", wheel_x, wheel_y, radius, "Graphics/WheelMainPicture"),
        wheel_child("WheelTail", tail_x, tail_y, tail_r, None),
        # Just ahead of the main wheel (clear of it, or the wheel's own reports would win; ahead,
        # so that the nose-up attitude on the tail wheel lowers it), reaching a little above the
        # bottom of the wheel so that it dips into the ground on touch-down.
        {"name": "GroundCheck", "tag": "Player", "layer": PLAYER_LAYER,
         "transform": pos(wheel_x + radius + 0.35, CLEARANCE - 0.05),
         "components": [{"type": "BoxCollider2D", "isTrigger": True, "size": [0.5, 0.3]},
                        {"type": "GroundCheckCtrl",
                         "groundLayerMask": sum(1 << layers[name] for name in GROUND_LAYERS)}]},
        {"name": "Engine", "transform": pos(engine["x"], Y(engine["y"])),
         "components": [{"type": "AirplaneEngineCtrl",
                         "maxForce": r4(values["maxForce"] / (2 if "propeller_2" in sheet.assembly else 1)),
                         "powerCurve": [[0, 0], [0.6, 0.75], [1, 1]]}]},
    ]
    if "propeller_2" in sheet.assembly:
        p2 = sheet.part("propeller_2")
        children.append({"name": "Engine_2", "transform": pos(p2["x"] - 0.3, Y(p2["y"])),
                         "components": [{"type": "AirplaneEngineCtrl", "maxForce": r4(values["maxForce"] / 2),
                                         "powerCurve": [[0, 0], [0.6, 0.75], [1, 1]]}]})
    children += [
        {"name": "CenterOfGravity", "transform": pos(wheel_x - 0.35, Y(hull["y"]) - 0.1)},
        {"name": "GunTarget", "transform": pos(7, Y(gun["y"]))},
        {"name": "PlayerShoot", "transform": pos(gun["x1"], Y(gun["y"])),
         "components": [dict({"type": "PlayerShootBaseCtrl"}, **combat_content.launchers()["PlayerShoot"])]},
        {"name": "MissileLauncher", "transform": pos(wheel_x - 0.2, Y(hull["y0"]) - 0.1),
         "components": [dict({"type": "PlayerShootBaseCtrl"}, **combat_content.launchers()["MissileLauncher"])]},
        {"name": "MissileStrikeBoosterLauncher", "transform": pos(hull["x"], Y(hull["y1"]) + 0.3),
         "components": [dict({"type": "PlayerShootBaseCtrl"},
                             **combat_content.launchers()["MissileStrikeBoosterLauncher"])]},
        damage_parts,
        {"name": "EngineFirePos", "transform": pos(engine["x"] - 0.2, Y(engine["y"]) + 0.2)},
        {"name": "RocketFirePos", "transform": pos(hull["x0"], Y(hull["y"]))},
        {"name": "ClampPointLeft", "transform": pos(-10, Y(0))},
        {"name": "ClampPointRight", "transform": pos(10, Y(0))},
        {"name": "GroundPoint", "transform": pos(0, Y(0))},
        {"name": "LandingIndicator", "transform": pos(0, Y(hull["y1"]) + 1.2),
         "components": [{"type": "LandingIndicatorCtrl", "Arrow": {"ref": "LandingIndicator/Arrow"}}],
         "children": [{"name": "Arrow", "active": False, "transform": {"position": [1.2, 0, 0], "scale": [1.5, 1.5]},
                       "components": [{"type": "SpriteRenderer", "sprite": {"asset": "sprites/ui.json#arrow_right"},
                                       "sortingOrder": layer_table.DRAW["AirplaneMarks"]}]}]},
        {"name": "Graphics", "children": graphics},
    ]
    return {"name": "Airplane_%s" % sheet_name.upper(), "tag": "Player", "layer": PLAYER_LAYER,
            "components": components, "children": children}


dump = gencheck.dump


def generate(out):
    abilities = load_abilities()
    layers = load_layers()
    base = os.path.join(out, "prefabs", "airplanes")
    os.makedirs(base, exist_ok=True)
    for sheet_name, item_id in AIRPLANES:
        doc = prefab(sheet_name, item_id, abilities[item_id], layers)
        with open(os.path.join(base, "airplane_%s.json" % sheet_name), "w", newline="\n") as f:
            f.write(dump(doc))


def main():
    return gencheck.run(generate, __doc__, os.path.join(ROOT, "assets"), "gen_airplanes_prefabs_")


if __name__ == "__main__":
    sys.exit(main())
