#!/usr/bin/env python3
"""Writes the stage templates, their moving scenery and the main scene into assets/.

    python3 tools/gen_stages.py            write assets/prefabs/stages/*.json and assets/scenes/MainScene.json
    python3 tools/gen_stages.py --check    compare a fresh run with assets/ (or --out), exit 1 on a difference
    python3 tools/gen_stages.py --out DIR  write under DIR instead of assets/

Deterministic: one seeded generator per stage. One stage per campaign week (13) and the tutorial
stage; the mission table (39 missions and the tutorial record) is written into the main scene
next to the stage list, so the two always agree. The whole main scene comes from here: the managers
of the other subsystems are listed in main_scene.py.

Layout of a stage, along x (world units):
- runways, each with a flat stretch of ground around it for the take-off roll and the approach;
  the missions of a week start on runways 0, 1, 2 ... in turn, and the longer missions of the later
  weeks stop once at a fuel station half way;
- rolling hills between the flat stretches, higher in the later weeks;
- a height mark every MARK_STEP units, its y a little above the highest ground of the stretch
  before it (the flight ceiling is the mark's y + 10);
- obstacles (trees, rocks, houses, ruins) on the hills, never near a runway;
- the background (sky, mountains, hills, grass strip) and two cloud layers, each with its
  parallax share of the camera's movement.
"""

import json
import math
import os
import random
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)
import palette  # noqa: E402  (the week to time-of-day table)
import combat_content  # noqa: E402  (enemies by week)
import gencheck  # noqa: E402
from layers import DRAW  # noqa: E402
import main_scene as main_scene_managers  # noqa: E402  (the other subsystems' managers)


WEEKS = 13
MISSIONS_PER_WEEK = 3



# Component types the files may name (an entry written only for a type in this set).
HAVE = {"EdgeCollider2D", "BoxCollider2D", "SpriteRenderer", "QuadMesh", "PlatformCtrl", "AirplaneCtrl",
        "OrthographicCamera", "FollowCamera", "CameraController"}

# ---------------------------------------------------------------- campaign shape

MARK_STEP = 120.0        # distance between height marks
FLAT_BEFORE = 320.0      # flat ground before a runway's landing zone (the approach)
FLAT_AFTER = 220.0       # flat ground after it (the take-off roll)
LEAD_IN = 260.0          # ground before the first runway
RUN_OUT = 700.0          # ground after the last runway
GROUND_DEPTH = 60.0      # how far the ground picture reaches below the outline


def week_time(week):
    return palette.WEEK_TIME[week]


SCHOOL_RANGE = 150.0     # half-length of the flight school's landing zones


def runway_range(week):
    return 50.0 if week <= 4 else (45.0 if week <= 9 else 40.0)


FIRST_LEG = 2500.0       # mission 1's leg


def leg_length(week, slot):
    """Length of one leg: the first mission of a week is the shortest, but for the first of all.

    Mission 1's slow-down hint shows at nine tenths of the leg: on a leg of 1500 that was 100 units
    before the landing zone, over it at cruising speed. On 2500 it shows 200 units before the zone."""
    if week == 1 and slot == 0:
        return FIRST_LEG
    base = 1500.0 + 150.0 * (week - 1)
    return base * (1.0, 1.12, 1.25)[slot]


def legs_of(week, slot):
    """Legs of a mission (two legs: a fuel-station stop half way)."""
    if week >= 3 and slot == 2:
        return 2
    if week >= 8 and slot == 1:
        return 2
    return 1


def fuel_of(slot, legs):
    # Fuel is in percent of one leg; the last mission of a week leaves less spare.
    return (130.0, 118.0, 108.0)[slot] if legs == 1 else 112.0


def hill_amplitude(week):
    return 5.0 + 0.8 * week


def clearance(week):
    """Height of the ceiling marks above the highest ground before them."""
    return 38.0 + 0.5 * week


def distance_reward(mission):
    return 40 + 20 * mission


OBSTACLES = {
    "morning": ["tree_pine", "tree_round", "bush", "rock_small", "rock_big", "house", "barn"],
    "noon": ["tree_round", "tree_pine", "bush", "rock_small", "rock_big", "house", "barn", "sandbags"],
    "dusk": ["tree_dead", "tree_round", "ruin_house", "ruin_wall", "rock_big", "crater", "sandbags", "tank_trap"],
    "night": ["tree_dead", "ruin_wall", "ruin_house", "bunker", "tank_trap", "barbed_wire", "crater", "rock_big"],
}
MOVING = ["cloud_small_1", "cloud_small_2", "cloud_small_3", "cloud_big_1", "cloud_big_2", "barrage_balloon",
          "birds"]

BG_LAYERS = ["sky", "mountains", "hills"]
CLOUD_LAYERS = ["clouds_far", "clouds_near"]


def r2(v):
    """Rounded for the file (floats would otherwise come back as long double expansions)."""
    v = round(float(v), 2)
    return 0.0 if v == 0 else v


def load_sheet(path):
    with open(os.path.join(ROOT, "assets", "sprites", path)) as f:
        return json.load(f)


STAGE_SHEET = load_sheet("stage.json")

# Drawing order inside the default sorting layer, by the parts of a stage (numbers: layers.py).
ORDER = {"sky": DRAW["Sky"], "mountains": DRAW["Mountains"], "clouds_far": DRAW["CloudsFar"], "hills": DRAW["Hills"],
         "clouds_near": DRAW["CloudsNear"], "ground": DRAW["Ground"], "decor": DRAW["Decor"],
         "obstacle": DRAW["Obstacle"], "runway": DRAW["Runway"], "runway_lamp": DRAW["RunwayLamp"],
         "moving": DRAW["MovingScenery"], "grass": DRAW["Grass"]}
# Parallax layers: world scale, height of the pivot (bottom centre) above the group, copies each side.
LAYER_PLACE = {"sky": (4.0, -24.0, 1), "mountains": (2.0, -4.0, 2), "hills": (2.0, -7.0, 2),
               "clouds_far": (2.0, 14.0, 2), "clouds_near": (2.0, 8.0, 2)}
# Layers whose bottom row continues downwards, so that no sky shows between them and the ground.
LAYER_FILL = {"mountains": 12.0, "hills": 20.0}
SOLID = {"house", "barn", "bunker", "ruin_house", "ruin_wall", "rock_big", "tank_trap"}


def sprite_ref(sheet, name):
    return {"asset": "sprites/%s#%s" % (sheet, name)}


def sprite_renderer(sheet, name, order, **extra):
    c = {"type": "SpriteRenderer", "sprite": sprite_ref(sheet, name), "sortingOrder": order}
    c.update(extra)
    return c


def png_bottom_colour(path):
    """The colour in the middle of the last row of an 8-bit indexed or RGBA PNG, as "#RRGGBB"."""
    import struct
    import zlib
    with open(os.path.join(ROOT, "assets", "sprites", path), "rb") as f:
        data = f.read()
    pos, chunks = 8, {}
    idat = b""
    while pos < len(data):
        n, tag = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if tag == b"IDAT":
            idat += body
        else:
            chunks[tag] = body
        pos += 12 + n
    w, h, depth, ctype = struct.unpack(">IIBB", chunks[b"IHDR"][:10])
    bpp = {3: 1, 6: 4, 2: 3}[ctype]
    raw = zlib.decompress(idat)
    stride = w * bpp
    prev = bytearray(stride)
    for y in range(h):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p_ = a + b - c
                pa, pb, pc = abs(p_ - a), abs(p_ - b), abs(p_ - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prev = line
    x = w // 2
    if ctype == 3:
        k = prev[x]
        rgb = chunks[b"PLTE"][3 * k:3 * k + 3]
    else:
        rgb = prev[x * bpp:x * bpp + 3]
    return "#%02X%02X%02X" % tuple(rgb)


def sprite_size(sheet_doc, name):
    sp = sheet_doc["sprites"][name]
    ppu = sp.get("ppu", sheet_doc.get("ppu", 16))
    return sp["w"] / ppu, sp["h"] / ppu


# ---------------------------------------------------------------- one stage


class Stage:
    def __init__(self, week, legs_per_mission, seed, landing_range=None):
        """legs_per_mission: list of leg lengths per mission; consecutive missions share runways."""
        self.week = week
        self.time = week_time(week)
        self.rng = random.Random(seed)
        self.range = landing_range or runway_range(max(week, 1))
        # Runways: x, elevation, fuel station.
        self.runways = []
        x = 0.0
        self.runways.append({"x": x, "y": 0.0, "fuel": False})
        self.starts = []  # index of each mission's starting runway
        for legs in legs_per_mission:
            self.starts.append(len(self.runways) - 1)
            for i, length in enumerate(legs):
                x += length
                y = r2(self.rng.uniform(-3.0, 6.0))
                self.runways.append({"x": r2(x), "y": y, "fuel": i < len(legs) - 1})
        self.x0 = -LEAD_IN
        self.x1 = self.runways[-1]["x"] + RUN_OUT
        self._build_ground()
        self._build_marks()
        self._build_obstacles()

    # -- ground

    def flat_zone(self, r):
        return (r["x"] - self.range - FLAT_BEFORE, r["x"] + self.range + FLAT_AFTER)

    def _build_ground(self):
        amp = hill_amplitude(max(self.week, 1))
        phases = [self.rng.uniform(0, 2 * math.pi) for _ in range(3)]
        waves = [(1.0, 380.0), (0.45, 170.0), (0.2, 70.0)]

        def hills(x):
            return sum(a * math.sin(2 * math.pi * x / wl + p) for (a, wl), p in zip(waves, phases))

        def height(x):
            zones = [(self.flat_zone(r), r["y"]) for r in self.runways]
            for (lo, hi), y in zones:
                if lo <= x <= hi:
                    return y
            # Between two flat zones: blend the two elevations and let the hills rise in the middle.
            before = [(z, y) for z, y in zones if z[1] < x]
            after = [(z, y) for z, y in zones if z[0] > x]
            if not before:
                (lo, _), y = after[0]
                t = min(1.0, (lo - x) / 200.0)
                return y + amp * 0.6 * t * (0.5 + 0.5 * math.sin(x / 60.0))
            if not after:
                (_, hi), y = before[-1]
                t = min(1.0, (x - hi) / 200.0)
                return y + amp * t * (0.6 + 0.4 * hills(x) / 1.65)
            (_, a), ya = before[-1]
            (b, _), yb = after[0]
            u = (x - a) / (b - a)
            smooth = u * u * (3 - 2 * u)
            envelope = math.sin(math.pi * u) ** 0.7
            # Hills mostly rise above the line between the runways; valleys stay shallow.
            return ya + (yb - ya) * smooth + envelope * amp * (0.55 + 0.45 * hills(x) / 1.65)

        step = 8.0
        n = int(math.ceil((self.x1 - self.x0) / step))
        self.outline = [(r2(self.x0 + i * step), r2(height(self.x0 + i * step))) for i in range(n + 1)]
        self.height = height

    def ground_max(self, lo, hi):
        return max(y for x, y in self.outline if lo - 8 <= x <= hi + 8)

    # -- marks

    def _build_marks(self):
        c = clearance(max(self.week, 1))
        self.marks = []
        x = self.x0 + MARK_STEP
        while x <= self.x1:
            self.marks.append((r2(x), r2(self.ground_max(x - MARK_STEP, x) + c)))
            x += MARK_STEP

    # -- obstacles

    def _build_obstacles(self):
        kinds = OBSTACLES[self.time]
        self.obstacles = []
        x = self.x0 + 40
        while x < self.x1 - 40:
            x += self.rng.uniform(18, 70)
            if any(lo - 20 <= x <= hi + 20 for lo, hi in (self.flat_zone(r) for r in self.runways)):
                continue
            kind = kinds[self.rng.randrange(len(kinds))]
            self.obstacles.append((kind, r2(x), r2(self.height(x) - 0.15)))

    # -- pictures and colliders

    def platform(self):
        """The ground: one outline (solid from above) and its picture in pieces of CHUNK units."""
        entry = {"name": "Platform", "layer": "Ground"}
        if "EdgeCollider2D" in HAVE:
            entry["components"] = [{"type": "EdgeCollider2D", "points": [[x, y] for x, y in self.outline],
                                    "friction": 0.6}]
        if "PlatformCtrl" in HAVE:
            # The picture is built from the outline when the stage is copied into the scene.
            entry.setdefault("components", []).append({
                "type": "PlatformCtrl",
                "grassSprite": sprite_ref("ground.json", "ground_grass_" + self.time),
                "earthSprite": sprite_ref("ground.json", "ground_earth_" + self.time),
                "depth": r2(GROUND_DEPTH), "sortingOrder": ORDER["ground"]})
        return entry

    def runway_pieces(self, i, r):
        if "SpriteRenderer" not in HAVE:
            return []
        rng = self.range
        pieces = []
        tiles = int(math.ceil(2 * rng / 4.0))
        start = -tiles * 2.0 + 2.0
        for k in range(tiles):
            kind = "runway_threshold" if k in (0, tiles - 1) else "runway_strip"
            extra = {"flipX": True} if k == tiles - 1 else {}
            pieces.append({"name": "Strip_%d" % k, "transform": {"position": [r2(start + 4.0 * k), 0.06, 0]},
                           "components": [sprite_renderer("stage.json", kind, ORDER["runway"], **extra)]})
        end = tiles * 2.0
        pieces.append({"name": "EndLeft", "transform": {"position": [r2(-end - 0.75), 0.1, 0]},
                       "components": [sprite_renderer("stage.json", "runway_end_left", ORDER["runway"])]})
        pieces.append({"name": "EndRight", "transform": {"position": [r2(end + 0.75), 0.1, 0]},
                       "components": [sprite_renderer("stage.json", "runway_end_right", ORDER["runway"])]})
        for k, lx in enumerate(range(int(-end), int(end) + 1, 12)):
            pieces.append({"name": "Lamp_%d" % k, "transform": {"position": [float(lx), 0.06, 0]},
                           "components": [sprite_renderer("stage.json", "runway_lamp", ORDER["runway_lamp"])]})
        decor = [("ControlHut", "control_hut", -end - 12), ("WindSock", "wind_sock_0", end + 10)]
        if r["fuel"]:
            decor += [("FuelPump", "fuel_pump", end + 16), ("FuelTank", "fuel_tank", end + 24),
                      ("FuelFlag", "fuel_flag_0", end + 33)]
        if i == 0 and self.week >= 1:
            decor.append(("WeekSign", "sign_week_%d" % self.week, -end - 26))
        for name, sprite, dx in decor:
            pieces.append({"name": name, "transform": {"position": [r2(dx), 0, 0]},
                           "components": [sprite_renderer("stage.json", sprite, ORDER["decor"])]})
        return pieces

    # -- document

    def document(self, name):
        mult = {}
        for layer in BG_LAYERS + CLOUD_LAYERS:
            with open(os.path.join(ROOT, "assets", "sprites", "parallax", "%s_%s.json" % (layer, self.time))) as f:
                mult[layer] = json.load(f)["parallax"]["multiplier"]

        runways = []
        for i, r in enumerate(self.runways):
            runways.append({
                "name": "Runway_%d" % i,
                "transform": {"position": [r["x"], r["y"], 0]},
                "components": [{"type": "RunwayCtrl", "index": i, "range": self.range, "isFuelStation": r["fuel"]}],
                "children": self.runway_pieces(i, r),
            })
        marks = [{"name": "HeightMark_%d" % i, "transform": {"position": [x, y, 0]}}
                 for i, (x, y) in enumerate(self.marks)]
        obstacles = []
        for i, (kind, x, y) in enumerate(self.obstacles):
            entry = {"name": "%s_%d" % (kind, i), "transform": {"position": [x, y, 0.5]}}
            comps = []
            if "SpriteRenderer" in HAVE:
                comps.append(sprite_renderer("stage.json", kind, ORDER["obstacle"]))
            if kind in SOLID and "BoxCollider2D" in HAVE:
                w, h = sprite_size(STAGE_SHEET, kind)
                comps.append({"type": "BoxCollider2D", "size": [r2(w * 0.8), r2(h * 0.9)], "offset": [0, r2(h * 0.45)]})
                entry["layer"] = "Obstacle"
            if comps:
                entry["components"] = comps
            obstacles.append(entry)

        def layer(lname, order):
            scale, lift, copies = LAYER_PLACE[lname]
            entry = {"name": lname, "transform": {"position": [0, lift, 10 - order], "scale": [scale, scale]},
                     "components": [{"type": "ParallaxBackgroundCtrl",
                                     "parallaxEffectMultiplier": [r2(mult[lname][0]), r2(mult[lname][1])]}]}
            if "SpriteRenderer" in HAVE:
                sheet = "parallax/%s_%s.json" % (lname, self.time)
                name = "%s_%s" % (lname, self.time)
                entry["components"].insert(0, sprite_renderer(sheet, name, ORDER[lname]))
                width = 32.0  # every layer is 512 px wide
                entry["children"] = [
                    {"name": "%s_%+d" % (lname, k), "transform": {"position": [k * width, 0, 0]},
                     "components": [sprite_renderer(sheet, name, ORDER[lname])]}
                    for k in range(-copies, copies + 1) if k != 0]
                if lname in LAYER_FILL and "QuadMesh" in HAVE:
                    # The picture's bottom row continues downwards under all the copies.
                    half = (copies + 0.5) * width
                    depth = LAYER_FILL[lname] / scale
                    colour = png_bottom_colour("parallax/%s_%s.png" % (lname, self.time))
                    entry["children"].append({"name": lname + "_fill", "components": [{
                        "type": "QuadMesh", "texture": None, "sortingOrder": ORDER[lname],
                        "vertices": [[-half, -depth], [half, 0.05], [half, -depth], [-half, 0.05]],
                        "colors": [colour] * 4}]})
            return entry

        doc = {
            "name": name,
            "components": [{
                "type": "StageItemCtrl",
                "MovingObjectsTemplates": [{"asset": "prefabs/stages/moving/%s.json" % m} for m in MOVING],
                "BG": {"ref": "BG"},
                "Clouds": {"ref": "Clouds"},
                "HeightBenchMarks": [{"ref": "HeightMarks/HeightMark_%d" % i} for i in range(len(self.marks))],
                "Runways": [{"ref": "Runways/Runway_%d" % i} for i in range(len(self.runways))],
            }],
            "children": [
                self.platform(),
                {"name": "Runways", "children": runways},
                {"name": "HeightMarks", "children": marks},
                {"name": "Obstacles", "children": obstacles},
                {"name": "Enemies", "children": combat_content.stage_enemies(self) if self.week >= 1 else []},
                {"name": "BG", "children": [layer(n, i) for i, n in enumerate(BG_LAYERS)]},
                {"name": "Clouds", "children": [layer(n, 3 + i) for i, n in enumerate(CLOUD_LAYERS)]},
            ],
        }
        return doc


# ---------------------------------------------------------------- campaign


def campaign():
    """Stages by week and the mission table."""
    stages = {}
    missions = []
    for week in range(1, WEEKS + 1):
        legs = []
        for slot in range(MISSIONS_PER_WEEK):
            n = legs_of(week, slot)
            length = leg_length(week, slot)
            legs.append([r2(length / n * (1.0 + 0.04 * k)) for k in range(n)])
        stage = Stage(week, legs, seed=1000 + week)
        stages[week] = stage
        for slot in range(MISSIONS_PER_WEEK):
            mission = (week - 1) * MISSIONS_PER_WEEK + slot + 1
            start = stage.starts[slot]
            missions.append({
                "mission": mission,
                "weekIndex": week,
                "runwayIndex": start,
                "fuelPercentage": fuel_of(slot, len(legs[slot])),
                "rewards": [{"resourceItem": 112, "count": distance_reward(mission)}],
                "distance": r2(sum(legs[slot])),
            })
    # The flight school's runways take a long landing: a first approach seldom comes down on the spot.
    tutorial = Stage(0, [[900.0], [1000.0]], seed=1000, landing_range=SCHOOL_RANGE)
    tutorial_record = {"mission": -1, "weekIndex": 0, "runwayIndex": 0, "fuelPercentage": 150.0,
                       "rewards": [{"resourceItem": 112, "count": 0}], "distance": 900.0}
    return stages, tutorial, missions, tutorial_record


def moving_document(sprite):
    doc = {"name": sprite}
    if "SpriteRenderer" in HAVE:
        doc["components"] = [sprite_renderer("stage.json", sprite, ORDER["moving"])]
    return doc


# The airplane templates in hangar order (their place prices the armour, the first is index 0).
AIRPLANE_FILES = ["1", "2", "2s", "3", "4", "4s", "5", "6", "6s", "7", "8"]


def camera_rig():
    comps = []
    if "OrthographicCamera" in HAVE:
        comps.append({"type": "OrthographicCamera", "size": 10, "backgroundColor": "#6F9FD8"})
    if "FollowCamera" in HAVE:
        # Three entries for the airplane's framing points (they take them over when it is placed): behind,
        # ahead and the ground below. The view widens as far as a leg's cruising heights need.
        comps.append({"type": "FollowCamera", "targets": [{"target": None, "weight": 1}, {"target": None, "weight": 1.5},
                                                          {"target": None, "weight": 1}],
                      "damping": 0.35, "minSize": 12, "maxSize": 32, "framing": 0.8, "offset": [4, 3],
                      "noiseFrequency": 6, "noiseScale": 0.08})
    if "CameraController" in HAVE:
        comps.append({"type": "CameraController"})
    return {"name": "CameraRig", "children": [
        {"name": "Main Camera", "transform": {"position": [0, 6, -10]}, "components": comps}]}


ARENA_MISSION = 100  # the versus arena's mission number (SceneController::kArenaMission)


def main_scene(missions, tutorial_record):
    import gen_arena
    controller = {
        "type": "SceneController",
        "StageItems": [{"asset": "prefabs/stages/week_%02d.json" % w} for w in range(1, WEEKS + 1)],
        "TutorialStage": {"asset": "prefabs/stages/tutorial.json"},
        "ArenaStage": {"asset": "prefabs/stages/arena.json"},
        "arenaMissionConfig": gen_arena.record(ARENA_MISSION),
        "MissionsContainer": {"ref": "World/MissionsContainer"},
        "FXContainer": {"ref": "World/FXContainer"},
        "PlayerContainer": {"ref": "World/PlayerContainer"},
        "StageContainer": {"ref": "World/StageContainer"},
        "Designs": {"ref": "Designs"},
        "PlayerSpawnPosition": {"ref": "World/PlayerSpawnPosition"},
        # The development key M drops one where the pointer is.
        "PlayerMissile": {"asset": "prefabs/projectiles/player_missile.json"},
        "tutorialMissionConfig": tutorial_record,
        "missionConfigs": missions,
        "maxHeight": 400,
        "TakeOffCurve": {"keys": [[0, 0, 0, 0.4], [1, 1, 2.2, 0]]},
        "AirDensityCurve": [[0, 1], [1, 0.6]],
    }
    if "AirplaneCtrl" in HAVE:
        controller = {"type": "SceneController",
                      "AirplaneItems": [{"asset": "prefabs/airplanes/airplane_%s.json" % n} for n in AIRPLANE_FILES],
                      **{k: v for k, v in controller.items() if k != "type"}}
    if "OrthographicCamera" in HAVE:
        controller["MainCamera"] = {"ref": "CameraRig/Main Camera"}
        controller["CameraTargetGroup"] = {"ref": "CameraRig/Main Camera"}
    managers = main_scene_managers.managers_before() + [
        {"name": "UpgradesController", "components": [{"type": "UpgradesController"}]},
        {"name": "AbilityController", "components": [{"type": "AbilityController"}]},
        {"name": "SceneController", "components": [controller]},
    ] + main_scene_managers.managers_after()
    roots = [
        {"name": "Managers", "children": managers},
        {"name": "World", "children": [
            {"name": "StageContainer"},
            {"name": "PlayerContainer"},
            {"name": "PlayerSpawnPosition"},
            {"name": "MissionsContainer"},
            {"name": "FXContainer"},
        ]},
        camera_rig(),
        {"name": "Designs", "active": False},
    ] + main_scene_managers.roots_after_designs() + [
        {"name": "UI", "prefab": "prefabs/ui/UI.json"},
    ]
    return {"objects": roots}


# ---------------------------------------------------------------- output


dump = gencheck.dump


def write(path, doc):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", newline="\n") as f:
        f.write(dump(doc))


def generate(out):
    stages, tutorial, missions, tutorial_record = campaign()
    base = os.path.join(out, "prefabs", "stages")
    for week, stage in stages.items():
        write(os.path.join(base, "week_%02d.json" % week), stage.document("Stage_Week%02d" % week))
    write(os.path.join(base, "tutorial.json"), tutorial.document("Stage_Tutorial"))
    import gen_arena
    write(os.path.join(base, "arena.json"), gen_arena.Arena().document("Stage_Arena"))
    for sprite in MOVING:
        write(os.path.join(base, "moving", sprite + ".json"), moving_document(sprite))
    write(os.path.join(out, "scenes", "MainScene.json"), main_scene(missions, tutorial_record))


def main():
    return gencheck.run(generate, __doc__, os.path.join(ROOT, "assets"), "gen_stages_")


if __name__ == "__main__":
    sys.exit(main())
