#!/usr/bin/env python3
"""Writes the two upgrade action windows opened from the hangar:

    assets/prefabs/ui/windows/UpgradeActionWindowNew.json  one upgrade of the airplane (a card on the
                                                           top layer): its level, the stats after the
                                                           next level, the price and the upgrade button
    assets/prefabs/ui/windows/UpgradeActionWindow.json     every level of one upgrade to inspect, buy or
                                                           install again; for armour, the nine plates

    python3 tools/gen_ui_upgrade_actions.py            # write into assets/
    python3 tools/gen_ui_upgrade_actions.py --check    # compare with the shipped files
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import config_records  # noqa: E402
import gencheck  # noqa: E402
import menus_layout as L  # noqa: E402
from gen_ui_menus import BRASS, CREAM, KHAKI, backdrop, caption_button, hexcol, shadowed_text  # noqa: E402
from gen_ui_upgrades import STATS, resource_item, stats_panel  # noqa: E402

UI = "sprites/ui.json#"
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The armour plates as the game numbers them, with the damage-picture shape that stands for each.
ARMOR_PARTS = [(125, "dmg_body_btm_left"), (126, "icon_upgrade_armor_64"), (127, "dmg_body_btm_right"),
               (128, "dmg_body_front"), (129, "dmg_body_top_left"), (130, "dmg_body_top_right"),
               (131, "dmg_elevator_linkage"), (132, "dmg_pilot_seat_left"), (133, "dmg_pilot_seat_btm")]


def armor_part_names():
    """The plates' names from the configuration document ("%" stands for a space there)."""
    return {r["id"]: r["data"]["C"]["n"].replace("%", " ") for r in config_records.records()
            if isinstance(r["id"], int) and 125 <= r["id"] <= 133}


def stats_block(base, rect):
    return L.panel(base.split("/")[-1], rect, children=[
        stats_panel("StatsPanel" + key, 240 - i * 76, caption, icon, fill, base)
        for i, (key, caption, icon, fill) in enumerate(STATS)])


def stats_refs(base):
    return {"StatsPanel" + key: base + "/StatsPanel" + key for key, _, _, _ in STATS}


def plate(name, rect, caption, icon, size=40, active=True, wrap=False):
    """A status shown where a button would be (it is not pressed)."""
    w, h = rect["sizeDelta"]
    n = L.image(name, rect, UI + "button_grey_normal", sliced=True, active=active)
    n["children"] = [L.image("Icon", L.at_left(24, 64, 64), UI + icon),
                     L.text("Label", L.fill(left=100, right=20), caption, size, color=CREAM, wrap=wrap)]
    return n


def close_button(rect, on_click):
    return L.button("CloseButton", rect, "button_red", on_click=on_click,
                    children=[L.image("Icon", L.fill(left=12, right=12, bottom=12, top=12), UI + "icon_close_64")])


def upgrade_burst(rect):
    """Stars that spring out of the picture for a moment after a purchase."""
    w, h = rect["sizeDelta"]
    stars = []
    for i, (x, y, s) in enumerate(((0.1, 0.8, 70), (0.85, 0.85, 60), (0.9, 0.2, 80), (0.05, 0.15, 56),
                                   (0.5, 0.95, 64), (0.5, 0.02, 48))):
        stars.append(L.image("Star%d" % i, L.rect(x * w - s / 2, y * h - s / 2, s, s), UI + "icon_star_64"))
    n = L.node("UpgradeParticle", rect, children=stars, active=False)
    pulse = [[0, 0.6], [0.25, 1.25], [0.6, 1.0], [1.0, 1.1]]
    L.add_component(n, "Animator", {"states": [{"name": "Burst", "curves": [{"property": "scale", "curve": pulse}],
                                                "loop": False}]})
    return n


def single_upgrade_window():
    N = "UpgradeActionWindowNewCtrl."
    card = L.panel("Card", L.rect(330, 90, 1260, 800), children=[
        shadowed_text("Name", L.rect(0, 690, 1260, 96), "ENGINE", 64, color=BRASS, ref_name="NameText"),
        close_button(L.rect(1160, 700, 84, 84), N + "OnClickBackButton"),
        L.panel("ThumbFrame", L.rect(50, 300, 360, 360), inner=True, children=[
            L.image("ThumbImage", L.fill(left=30, right=30, bottom=30, top=30), UI + "icon_upgrade_engine_128"),
        ]),
        upgrade_burst(L.rect(20, 270, 420, 420)),
        L.text("LevelText", L.rect(50, 230, 360, 60), "Lv. 1/8", 52, color=CREAM),
        caption_button("LevelsButton", L.rect(1000, 580, 230, 90), "LEVELS", 34, "button", on_click=N + "OnClickLevelsButton"),
        L.text("DescriptionText", L.rect(450, 580, 530, 100), "", 34, color=KHAKI, align="UpperLeft", wrap=True),
        stats_block("Card/Stats", L.rect(450, 230, 640, 330)),
        L.panel("PricePanel", L.rect(50, 50, 620, 140), inner=True, children=[
            L.text("Caption", L.rect(30, 0, 250, 140), "NEXT LEVEL", 36, color=KHAKI, align="MiddleLeft"),
            resource_item("CostResourceItem", L.rect(280, 40, 240, 60), "Card/PricePanel/CostResourceItem", 48),
            L.image("CostLockIcon", L.rect(530, 42, 56, 56), UI + "icon_lock_64", active=False),
        ]),
        caption_button("UpgradeButton", L.rect(700, 50, 510, 140), "UPGRADE", 60, "button_gold", icon="icon_play_64",
                       on_click=N + "OnClickUpgradeButton"),
        plate("MaxedOutLabel", L.rect(700, 50, 510, 140), "MAXED OUT", "icon_check_64", 52, active=False),
    ])
    # The dim leaves the top strip free: the coin panel and the back button stay in sight there.
    children = [L.overlay_image("Dim", L.rect(0, 0, 1920, 940), None, color=[0, 0, 0, 0.6], raycast=True), card]
    refs = {"NameText": "Card/Name/NameText", "DescriptionText": "Card/DescriptionText",
            "ThumbImage": "Card/ThumbFrame/ThumbImage", "LevelText": "Card/LevelText",
            "CostResourceItem": "Card/PricePanel/CostResourceItem", "CostLockIcon": "Card/PricePanel/CostLockIcon",
            "PricePanel": "Card/PricePanel",
            "UpgradeButton": "Card/UpgradeButton", "MaxedOutLabel": "Card/MaxedOutLabel",
            "UpgradeParticle": "Card/UpgradeParticle", "DefaultSelection": ["Card/UpgradeButton", "Card/LevelsButton"]}
    refs.update(stats_refs("Card/Stats"))
    return L.window("UpgradeActionWindowNew", "UpgradeActionWindowNewCtrl", refs, children)


def level_item():
    """The template of one listed level: its picture, its number and the installed mark."""
    n = L.button("UpgradeActionWindowItem", L.rect(0, 0, 200, 160), "button",
                 on_click="UpgradeActionWindowItemCtrl.OnClickThis", children=[
                     L.overlay_image("SelectionIndicator", L.fill(left=-6, right=-6, bottom=-6, top=-6),
                             UI + "button_gold_normal", sliced=True, active=False),
                     L.image("IconImage", L.rect(50, 50, 100, 100), UI + "upgrade_engine_1_128"),
                     L.text("LevelText", L.rect(0, 6, 200, 44), "Lv. 1", 30, color=CREAM),
                 ], active=False)
    path = "Contents/UpgradeActionWindowItem/"
    L.add_component(n, "UpgradeActionWindowItemCtrl", {
        "IconImage": L.ref(path + "IconImage"), "SelectionIndicator": L.ref(path + "SelectionIndicator"),
        "LevelText": L.ref(path + "LevelText")})
    return n


def list_contents():
    A = "UpgradeActionWindowCtrl."
    levels = L.panel("LeftPanel", L.rect(70, 170, 480, 760), children=[
        L.text("Caption", L.rect(30, 700, 420, 44), "LEVELS", 30, color=KHAKI, align="MiddleLeft"),
        L.node("LeftPanelDataList", L.rect(30, 20, 420, 680), [
            {"type": "GridLayoutGroup", "cellSize": [200, 160], "spacing": [16, 12], "constraintCount": 2,
             "childAlignment": "UpperLeft"},
            {"type": "DataListComponentCtrl"}]),
    ])
    detail = L.panel("DetailPanel", L.rect(580, 170, 600, 760), children=[
        L.panel("ThumbFrame", L.rect(150, 380, 300, 300), inner=True, children=[
            L.image("ThumbImage", L.fill(left=26, right=26, bottom=26, top=26), UI + "upgrade_engine_1_128")]),
        L.text("DescriptionText", L.rect(40, 160, 520, 190), "", 38, color=CREAM, wrap=True),
        L.text("Hint", L.rect(40, 40, 520, 100), "Pick a level to see what it gives.", 28, color=KHAKI, wrap=True),
    ])
    actions = L.panel("ActionPanel", L.rect(1210, 170, 640, 400), children=[
        L.text("Caption", L.rect(40, 280, 200, 80), "PRICE", 36, color=KHAKI, align="MiddleLeft"),
        resource_item("CostResourceItem", L.rect(240, 290, 340, 60), "Contents/ActionPanel/CostResourceItem", 48),
        L.node("Buttons", L.rect(40, 40, 560, 200), children=[
            plate("InstalledActionButton", L.fill(), "INSTALLED", "icon_check_64", 48),
            caption_button("BuyActionButton", L.fill(), "BUY", 60, "button_gold", icon="icon_coin_64",
                           on_click=A + "OnClickBuyActionButton"),
            caption_button("SetActionButton", L.fill(), "INSTALL", 56, "button", icon="icon_check_64",
                           on_click=A + "OnClickSetActionButton"),
            # Two lines: the whole sentence does not fit one.
            plate("BuyPrevActionButton", L.fill(), "BUY THE LEVEL BEFORE FIRST", "icon_lock_64", 36, wrap=True),
        ]),
    ])
    title = shadowed_text("Title", L.rect(0, 950, 1920, 110), "", 84, color=BRASS, ref_name="NameText")
    return L.node("Contents", L.fill(), children=[title, levels, detail, actions, level_item()])


def armor_button(i, item_id, icon, name, base):
    path = base + "/Plate_%d" % item_id
    x, y = 30 + (i % 3) * 360, 470 - (i // 3) * 230
    n = L.button("Plate_%d" % item_id, L.rect(x, y, 340, 210), "button",
                 on_click="ArmorUpgradeButtonCtrl.OnClickThis", children=[
                     L.image("Icon", L.rect(20, 96, 96, 96), UI + icon),
                     L.text("Label", L.rect(124, 110, 200, 80), name.upper(), 26, color=CREAM, wrap=True),
                     L.image("Track", L.rect(20, 70, 300, 22), UI + "bar_bg", sliced=True),
                     L.node("Level", L.rect(20, 70, 300, 22), [
                         {"type": "Image", "sprite": {"asset": UI + "bar_fill_grass"}, "imageType": "Filled",
                          "fillMethod": "Horizontal", "fillAmount": 0.125, "raycastTarget": False}]),
                     resource_item("CostResourceItem", L.rect(80, 12, 200, 50), path + "/CostResourceItem", 40),
                     L.image("LockIcon", L.rect(270, 14, 46, 46), UI + "icon_lock_64", active=False),
                     L.image("CheckMark", L.rect(138, 8, 56, 56), UI + "icon_check_64", active=False),
                 ])
    L.add_component(n, "ArmorUpgradeButtonCtrl", {"CostResourceItem": L.ref(path + "/CostResourceItem"),
                                                  "CheckMark": L.ref(path + "/CheckMark"),
                                                  "Filler": L.ref(path + "/Level"), "LockIcon": L.ref(path + "/LockIcon"),
                                                  "itemId": item_id})
    return n


def armor_contents():
    names = armor_part_names()
    base = "ArmorUpgradeContents/Plates"
    plates = L.panel("Plates", L.rect(70, 170, 1110, 730), children=[
        armor_button(i, item_id, icon, names.get(item_id, str(item_id)), base)
        for i, (item_id, icon) in enumerate(ARMOR_PARTS)])
    return L.node("ArmorUpgradeContents", L.fill(), children=[
        shadowed_text("Title", L.rect(0, 950, 1920, 110), "ARMOUR PLATES", 84, color=BRASS),
        plates,
        L.panel("Hint", L.rect(1210, 170, 640, 400), inner=True, children=[
            L.text("Text", L.fill(left=40, right=40), "Each plate is bought step by step, eight steps in all. "
                   "Every step adds armour and a little weight.", 34, color=CREAM, wrap=True)]),
    ], active=False)


def list_window():
    children = [
        backdrop("noon"),
        L.overlay_image("Dim", L.fill(), None, color=[0, 0, 0, 0.35], raycast=True),
        stats_block("Stats", L.rect(1210, 600, 640, 330)),
        list_contents(),
        armor_contents(),
    ]
    p = "Contents/ActionPanel/Buttons/"
    refs = {"UpgradeActionWindowItem": "Contents/UpgradeActionWindowItem",
            "LeftPanelDataList": "Contents/LeftPanel/LeftPanelDataList", "NameText": "Contents/Title/NameText",
            "DescriptionText": "Contents/DetailPanel/DescriptionText",
            "ThumbImage": "Contents/DetailPanel/ThumbFrame/ThumbImage",
            "CostResourceItem": "Contents/ActionPanel/CostResourceItem",
            "InstalledActionButton": p + "InstalledActionButton", "BuyActionButton": p + "BuyActionButton",
            "SetActionButton": p + "SetActionButton", "BuyPrevActionButton": p + "BuyPrevActionButton",
            "Contents": "Contents", "ArmorUpgradeContents": "ArmorUpgradeContents",
            "DefaultSelection": [p + "BuyActionButton", p + "SetActionButton"]}
    refs.update(stats_refs("Stats"))
    return L.window("UpgradeActionWindow", "UpgradeActionWindowCtrl", refs, children)


def generate(out):
    gencheck.write_windows(out, [
        ("UpgradeActionWindowNew", single_upgrade_window()),
        ("UpgradeActionWindow", list_window()),
    ])


if __name__ == "__main__":
    sys.exit(gencheck.run(generate, __doc__, os.path.join(ROOT, "assets"), "gen_ui_upgrade_actions_"))
