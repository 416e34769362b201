#!/usr/bin/env python3
"""Writes the hangar's airplane pictures, one prefab per airplane, in the order the hangar pages:

    assets/prefabs/ui/airplanes/AirplaneUI_<n>.json   the airplane built from its sheet's parts; the
                                                      engine, fuel tank, armour, guns and propeller
                                                      each show the sprite of their upgrade level

    python3 tools/gen_ui_airplane_pictures.py            # write into assets/
    python3 tools/gen_ui_airplane_pictures.py --check    # compare with the shipped files

The parts are placed from the `assembly` section of assets/sprites/airplane_<n>.json; every level of
a part shares the level-1 pivot point, and the images keep their sprites' own size (pixelScale), so a
level's sprite replaces another in place.
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import gencheck  # noqa: E402
import menus_layout as L  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# Sheet names and airplane ids in the hangar's paging order (the game's airplane enumeration).
AIRPLANES = [("1", 88), ("2", 134), ("2s", 173), ("3", 135), ("4", 136), ("4s", 174), ("5", 137), ("6", 138),
             ("6s", 175), ("7", 139), ("8", 140)]
# Drawing order (back to front) and the upgrade type each upgradable part follows.
PARTS = ["elevator", "hull", "armor", "fuel_tank", "gear_leg", "wheel", "wing", "guns", "engine", "propeller",
         "propeller_2"]
UPGRADES = {"engine": 102, "fuel_tank": 103, "armor": 108, "propeller": 109, "propeller_2": 109, "guns": 110}
FIT = (680, 320)  # the largest picture, in reference pixels (the unlock card's frame is 700 x 340)
PPU = 16


def level_sprite(n, part, level):
    if part.startswith("propeller"):
        return "airplane_%s_propeller_%d_1" % (n, level)
    return "airplane_%s_%s_%d" % (n, part, level)


def picture(n, item_id):
    with open(os.path.join(ROOT, "assets", "sprites", "airplane_%s.json" % n)) as f:
        sheet = json.load(f)
    sprites, asm, levels = sheet["sprites"], sheet["assembly"], sheet["levels"]
    whole, biggest = sprites["airplane_" + n], sprites["airplane_%s_max" % n]
    k = max(1, int(min(FIT[0] / max(whole["w"], biggest["w"]), FIT[1] / max(whole["h"], biggest["h"]))))
    w, h = whole["w"] * k, whole["h"] * k
    ox, oy = whole["pivot"][0] * w, whole["pivot"][1] * h  # the airplane's origin in the picture
    sheet_ref = "sprites/airplane_%s.json#" % n
    children, elements = [], []
    for part in PARTS:
        if part not in asm:
            continue
        a = asm[part]
        x, y = ox + a["pos"][0] * PPU * k, oy + a["pos"][1] * PPU * k
        name = part.title().replace("_", "")
        sprite = level_sprite(n, part, 1) if part in UPGRADES else a["sprite"]
        node = L.node(name, L._rt((0, 0), (0, 0), (0.5, 0.5), (x, y), (0, 0)), [
            {"type": "Image", "sprite": {"asset": sheet_ref + sprite}, "pixelScale": k, "raycastTarget": False}])
        if part in UPGRADES:
            L.add_component(node, "AirplaneUIElementCtrl", {
                "Image": L.ref(name), "upgradableId": UPGRADES[part],
                "levelSprites": [{"asset": sheet_ref + level_sprite(n, part, lv)} for lv in range(1, levels + 1)]})
            elements.append(L.ref(name))
        children.append(node)
    root = L.node("AirplaneUI_" + n, L._rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (w, h)), children=children)
    L.add_component(root, "AirplaneUICtrl", {"elements": elements, "itemId": item_id})
    return root


def template_paths():
    """The prefabs in paging order, as UI.json lists them."""
    return ["prefabs/ui/airplanes/AirplaneUI_%s.json" % n for n, _ in AIRPLANES]


def generate(out):
    folder = os.path.join(out, "prefabs", "ui", "airplanes")
    os.makedirs(folder, exist_ok=True)
    for n, item_id in AIRPLANES:
        with open(os.path.join(folder, "AirplaneUI_%s.json" % n), "w") as f:
            f.write(gencheck.dump(picture(n, item_id)))


if __name__ == "__main__":
    sys.exit(gencheck.run(generate, __doc__, os.path.join(ROOT, "assets"), "gen_ui_airplane_pictures_"))
