"""The versus arena: a ring of ground with a runway for each seat, written beside the week stages by
gen_stages.py.

Every airplane flies left to right, so the arena closes on itself: past the right end it comes in
again at the left (ArenaCtrl moves it back by `period`). Along x:
- runway 0 (the first seat's) at 0, runway 1 (the second seat's) at `period` / 2, and runway 2 at
  `period`, the same place as runway 0 seen once round the ring: an airplane crossing it is moved
  onto runway 0, where ground, runway and decor look the same;
- each seat's ground guns on the stretch its runway begins (they fire at the other seat's airplane);
- hills and obstacles between the runways, never on their flat ground.
"""

import random

import gen_stages as gs

HALF = 520.0             # from one seat's runway to the other's
FLAT = 110.0             # flat ground each side of a runway's landing zone
RANGE = 50.0             # half-length of a landing zone
WEEK = 6                 # the look (time of day, obstacles) of that week's stage
# The guns of a side: kind and distance after the side's runway's flat ground.
GUNS = [("stand_gun_1", 40.0), ("machine_gun_guy", 70.0), ("stand_gun_2", 130.0), ("stand_gun_1", 190.0)]
# Fuel of a sortie, in percent of the run from one runway to the other.
FUEL_PERCENT = 600.0


class Arena(gs.Stage):
    def __init__(self):
        self.week = WEEK
        self.time = gs.week_time(WEEK)
        self.rng = random.Random(2000)
        self.range = RANGE
        self.runways = [{"x": 0.0, "y": 0.0, "fuel": False}, {"x": HALF, "y": 0.0, "fuel": False},
                        {"x": 2 * HALF, "y": 0.0, "fuel": False}]
        self.starts = [0, 1]
        self.x0 = -gs.LEAD_IN
        self.x1 = 2 * HALF + gs.RUN_OUT
        self._build_ground()
        self._build_marks()
        self._build_obstacles()
        # No week sign: runway 0 and runway 2 must look alike.
        self.week = 0

    def flat_zone(self, r):
        return (r["x"] - self.range - FLAT, r["x"] + self.range + FLAT)

    def guns(self):
        entries = []
        for side, start in enumerate((0.0, HALF)):
            after = start + self.range + FLAT
            for k, (kind, dx) in enumerate(GUNS):
                x = after + dx
                entries.append({"name": "Side%d_%s_%d" % (side, kind, k), "prefab": "prefabs/enemies/%s.json" % kind,
                                "transform": {"position": [gs.r2(x), gs.r2(self.height(x) - 0.1), 0.4]}})
        return entries

    def document(self, name):
        doc = super().document(name)
        for child in doc["children"]:
            if child["name"] == "Enemies":
                child["children"] = self.guns()
        doc["components"].append({"type": "ArenaCtrl", "period": gs.r2(2 * HALF)})
        return doc


def record(mission):
    """The arena's mission record: its own number, outside the campaign's."""
    return {"mission": mission, "weekIndex": 0, "runwayIndex": 0, "fuelPercentage": FUEL_PERCENT,
            "rewards": [{"resourceItem": 112, "count": 0}], "distance": HALF}
