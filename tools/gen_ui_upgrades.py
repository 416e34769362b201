#!/usr/bin/env python3
"""Writes the hangar and the airplane offer:

    assets/prefabs/ui/windows/UpgradesWindow.json  the airplane on show with paging arrows, its name,
                                                   stat bars, the set / battle / buy / locked /
                                                   offer buttons, the upgrade levels of the airplane
                                                   in use, and the shop, share, rate, more-games row
    assets/prefabs/ui/windows/UnlockWindow.json    a newly reachable airplane and its price

    python3 tools/gen_ui_upgrades.py            # write into assets/
    python3 tools/gen_ui_upgrades.py --check    # compare with the shipped files
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import gencheck  # noqa: E402
import menus_layout as L  # noqa: E402
from gen_ui_menus import BRASS, CREAM, KHAKI, backdrop, caption_button, hexcol, icon_button, shadowed_text  # noqa: E402


def purchase_button():
    """The airplane's shop offer as a shop item: a press chooses the offer."""
    n = caption_button("PurchaseButton", L.fill(), "SHOP OFFER", 48, "button_gold", icon="icon_coin_chest_64",
                       on_click="ShopItemCtrl.OnClickThis")
    L.add_component(n, "ShopItemCtrl", {})
    return n

UI = "sprites/ui.json#"
W = "UpgradesWindowCtrl."

# The upgradable types in the order of the level grid, with their icon names.
# (Type ids as the game's enumeration numbers them.)
TYPES = [(102, "engine"), (103, "amount_of_fuel"), (104, "fuel_tank_armor"), (105, "light_weight_materials"),
         (106, "gears"), (107, "bombs"), (108, "armor"), (109, "propeller"), (110, "gun_machine_amount"),
         (111, "gun_ammo_amount")]
ARMOR = 108
STATS = [("Speed", "SPEED", "ability_speed", "bar_fill_blue"), ("Armor", "ARMOUR", "ability_armor", "bar_fill_grass"),
         ("Attack", "ATTACK", "ability_attack", "bar_fill_red"), ("Weight", "WEIGHT", "ability_weight",
                                                                   "bar_fill_yellow")]


def resource_item(name, rect, path, size=44):
    h = rect["sizeDelta"][1]
    item = L.node(name, rect, children=[
        L.image("Icon", L.rect(0, 0, h, h), UI + "icon_coin_64"),
        L.text("CountText", L.rect(h + 10, 0, rect["sizeDelta"][0] - h - 10, h), "0", size, color=BRASS,
               align="MiddleLeft"),
    ])
    L.add_component(item, "ResourceItemCtrl", {"Icon": L.ref(path + "/Icon"), "CountText": L.ref(path + "/CountText")})
    return item


def bar(name, rect, fill, path):
    """One bar of a stat panel (a ProgressPanelCtrl with only its filler)."""
    back = name.endswith("Updated")
    n = L.image(name, rect, UI + "bar_bg" if back else None, sliced=back, color=None if back else (1, 1, 1, 0))
    n["children"] = [L.image("Filler", L._rt((0, 0), (0, 1), (0, 0.5), (0, 0), (rect["sizeDelta"][0], -8)),
                             UI + fill, sliced=True)]
    L.add_component(n, "ProgressPanelCtrl", {"ProgressFiller": L.ref(path + "/" + name + "/Filler")})
    # The bar after the upgrade lies under the bar of today.
    return L.overlay(n) if back else n


def stats_panel(name, y, caption, icon, fill, base):
    path = base + "/" + name
    n = L.node(name, L.rect(30, y, 580, 70), children=[
        L.image("Icon", L.rect(0, 3, 64, 64), UI + "icon_%s_64" % icon),
        L.text("Caption", L.rect(76, 0, 160, 70), caption, 30, color=KHAKI, align="MiddleLeft"),
        bar("BarUpdated", L.rect(240, 15, 330, 40), fill, path),
        bar("BarCurrent", L.rect(240, 15, 330, 40), fill, path),
    ])
    L.add_component(n, "StatsPanelCtrl", {"ProgressPanelUpdatedValue": L.ref(path + "/BarUpdated"),
                                          "ProgressPanelCurrentValue": L.ref(path + "/BarCurrent"),
                                          "Icon": L.ref(path + "/Icon")})
    return n


def free_coins_tooltip():
    """The bubble beside the more-games button says what it pays; a press on it opens the same
    window."""
    # Room for the caption inside the frame's rim.
    n = L.panel("FreeCoinsTooltipPanel", L.rect(890, 18, 220, 80), inner=True, children=[
        L.text("Text", L.fill(left=12, right=12), "FREE COINS!", 25, color=BRASS)])
    L.add_component(n, "Button", {"transition": "ColorTint", "colors": {"pressedColor": "#C8C0A8"}})
    L.add_component(n, "DefaultButtonCtrl", {"AnimatorController": {"asset": "prefabs/ui/components/ButtonAnimator.json"}})
    L.add_component(n, "MenuButtonCtrl", {"target": "UpgradesWindowCtrl", "action": "OnClickMoreGamesButton"})
    return n


def upgrade_item(i, type_name, icon, base):
    name = "Item_" + icon
    path = base + "/" + name
    # Two rows under the grid's caption, which keeps clear of the panel's rim.
    x, y = 22 + (i % 5) * 120, 138 - (i // 5) * 128
    n = L.button(name, L.rect(x, y, 112, 122), "button", on_click="UpgradesWindowUpgradeItemCtrl.OnClickThis",
                 children=[
                     L.overlay_image("Selection", L.fill(left=-6, right=-6, bottom=-6, top=-6), UI + "button_gold_normal",
                             sliced=True, active=False),
                     L.image("Icon", L.rect(20, 42, 72, 72), UI + "icon_upgrade_%s_64" % icon),
                     L.text("LevelText", L.rect(0, 8, 112, 36), "Lv. 1", 26, color=CREAM),
                     L.overlay_image("UpgradeNotification", L.rect(80, 90, 36, 36), UI + "icon_star_64", active=False),
                 ])
    L.add_component(n, "UpgradesWindowUpgradeItemCtrl", {"Selection": L.ref(path + "/Selection"),
                                                         "LevelText": L.ref(path + "/LevelText"),
                                                         "UpgradeNotification": L.ref(path + "/UpgradeNotification"),
                                                         "upgradableType": type_name})
    return n


def upgrades_window():
    hangar = L.panel("AirplanePanel", L.rect(70, 170, 1090, 760), children=[
        shadowed_text("Name", L.rect(0, 650, 1090, 90), "", 64, color=hexcol("fire_yellow"), ref_name="NameText"),
        L.node("AirplaneParent", L.rect(150, 230, 790, 400)),
        L.button("PreviousButton", L.rect(30, 370, 96, 120), "button", on_click=W + "OnClickPreviousButton",
                 children=[L.image("Icon", L.fill(left=16, right=16, bottom=28, top=28), UI + "arrow_left")]),
        L.button("NextButton", L.rect(964, 370, 96, 120), "button", on_click=W + "OnClickNextButton",
                 children=[L.image("Icon", L.fill(left=16, right=16, bottom=28, top=28), UI + "arrow_right")]),
        L.node("Actions", L.rect(245, 50, 600, 130), children=[
            caption_button("SetButton", L.fill(), "FLY THIS ONE", 48, "button", icon="icon_check_64",
                           on_click=W + "OnClickSetButton"),
            caption_button("BattleButton", L.fill(), "BATTLE", 60, "button_gold", icon="icon_play_64",
                           on_click=W + "OnClickBattleButton"),
            L.button("BuyButton", L.fill(), "button_gold", on_click=W + "OnClickBuyButton", children=[
                L.text("Label", L.rect(30, 0, 220, 130), "BUY", 56, color=CREAM, align="MiddleLeft"),
                resource_item("CostResourceItem", L.rect(250, 30, 320, 70),
                              "AirplanePanel/Actions/BuyButton/CostResourceItem", 48),
            ]),
            L.button("LockedButton", L.fill(), "button_grey", children=[
                L.image("Icon", L.at_left(30, 72, 72), UI + "icon_lock_64"),
                L.text("LockedButtonActionText", L.fill(left=110, right=20), "UNLOCKS AT RANK 1", 40, color=CREAM),
            ]),
            purchase_button(),
        ]),
    ])
    stats_base = "StatsPanel"
    stats = L.panel(stats_base, L.rect(1190, 600, 640, 330), children=[
        stats_panel("StatsPanel" + key, 240 - i * 76, caption, icon, fill, stats_base)
        for i, (key, caption, icon, fill) in enumerate(STATS)])
    grid_base = "UpgradeButtonsContainer"
    grid = L.panel(grid_base, L.rect(1190, 270, 640, 310), children=[
        L.text("Caption", L.rect(22, 266, 600, 26), "UPGRADES", 24, color=KHAKI, align="MiddleLeft"),
    ] + [upgrade_item(i, t, icon, grid_base) for i, (t, icon) in enumerate(TYPES)])
    bottom = L.panel("BottomUpgradesPanel", L.rect(1190, 170, 640, 90), inner=True, children=[
        L.text("Caption", L.rect(24, 0, 240, 90), "NEXT LEVEL", 34, color=KHAKI, align="MiddleLeft"),
        resource_item("UpgradeCostResourceItem", L.rect(260, 15, 200, 60), "BottomUpgradesPanel/UpgradeCostResourceItem"),
        L.text("MaxedOutLabel", L.rect(280, 0, 340, 90), "MAXED OUT", 34, color=BRASS, active=False),
        caption_button("UpgradeButton", L.rect(460, 10, 170, 70), "UPGRADE", 22, "button_gold",
                       on_click=W + "OnClickUpgradeActionButton"),
    ])
    bottom["children"][-1]["active"] = False
    armor = L.button("ArmorPartsButton", L.rect(1190, 60, 310, 90), "button", children=[
        L.image("Icon", L.at_left(16, 60, 60), UI + "icon_upgrade_armor_64"),
        L.text("Label", L.fill(left=84, right=12), "ARMOUR", 36, color=CREAM),
    ])
    L.add_component(armor, "UpgradeWindowUpgradeButtonCtrl", {"upgradeType": ARMOR})
    L.add_component(armor, "MenuButtonCtrl", {"target": "UpgradeWindowUpgradeButtonCtrl", "action": "OnClickThis"})
    extras = L.node("Extras", L.rect(70, 40, 1090, 115), children=[
        caption_button("ShopButton", L.rect(0, 0, 300, 115), "SHOP", 44, icon="icon_coin_64",
                       on_click=W + "OnClickShopButton"),
        icon_button("ShareButton", L.rect(320, 0, 115, 115), "sprites/menus.json#icon_share_64", "SHARE",
                    on_click=W + "OnClickShareAppButton"),
        icon_button("RateButton", L.rect(450, 0, 115, 115), "icon_star_64", "RATE", on_click=W + "OnClickRateButton"),
        caption_button("MoreGamesButton", L.rect(580, 12, 300, 90), "MORE GAMES", 32, style="button_grey",
                       on_click=W + "OnClickMoreGamesButton"),
        free_coins_tooltip(),
    ])
    children = [
        backdrop("noon"),
        L.overlay_image("Dim", L.fill(), None, color=[0, 0, 0, 0.35], raycast=True),
        shadowed_text("Title", L.rect(0, 950, 1920, 110), "HANGAR", 84, color=BRASS),
        hangar, stats, grid, bottom, armor, extras,
    ]
    refs = {"AirplaneParent": "AirplanePanel/AirplaneParent", "NameText": "AirplanePanel/Name/NameText",
            "SetButton": "AirplanePanel/Actions/SetButton", "BattleButton": "AirplanePanel/Actions/BattleButton",
            "BuyButton": "AirplanePanel/Actions/BuyButton",
            "CostResourceItem": "AirplanePanel/Actions/BuyButton/CostResourceItem",
            "LockedButton": "AirplanePanel/Actions/LockedButton",
            "LockedButtonActionText": "AirplanePanel/Actions/LockedButton/LockedButtonActionText",
            "PurchaseButton": "AirplanePanel/Actions/PurchaseButton",
            "UpgradeButtonsContainer": grid_base, "BottomUpgradesPanel": "BottomUpgradesPanel",
            "UpgradeButton": "BottomUpgradesPanel/UpgradeButton",
            "UpgradeCostResourceItem": "BottomUpgradesPanel/UpgradeCostResourceItem",
            "UpgradeCostCaption": "BottomUpgradesPanel/Caption",
            "MaxedOutLabel": "BottomUpgradesPanel/MaxedOutLabel",
            "ShopButton": "Extras/ShopButton", "ShareButton": "Extras/ShareButton", "RateButton": "Extras/RateButton",
            "MoreGamesButton": "Extras/MoreGamesButton", "FreeCoinsTooltipPanel": "Extras/FreeCoinsTooltipPanel",
            "UpgradesWindowUpgradeItems": [grid_base + "/Item_" + icon for _, icon in TYPES],
            "DefaultSelection": ["AirplanePanel/Actions/BattleButton", "AirplanePanel/Actions/SetButton",
                                 "AirplanePanel/Actions/BuyButton"]}
    for key, _, _, _ in STATS:
        refs["StatsPanel" + key] = stats_base + "/StatsPanel" + key
    return L.window("UpgradesWindow", "UpgradesWindowCtrl", refs, children)


def unlock_window():
    U = "UnlockWindowCtrl."
    card = L.panel("Card", L.rect(460, 170, 1000, 740), children=[
        shadowed_text("Title", L.rect(0, 620, 1000, 100), "NEW AIRPLANE", 72, color=BRASS),
        L.node("AirplaneParent", L.rect(150, 250, 700, 340)),
        L.text("NameText", L.rect(0, 180, 1000, 70), "", 56, color=CREAM),
        L.button("BuyButton", L.rect(250, 40, 500, 120), "button_gold", on_click=U + "OnClickBuyButton", children=[
            L.text("Label", L.rect(30, 0, 200, 120), "BUY", 56, color=CREAM, align="MiddleLeft"),
            resource_item("CostResourceItem", L.rect(210, 28, 270, 64), "Card/BuyButton/CostResourceItem", 48),
        ]),
        L.button("CloseButton", L.rect(900, 640, 84, 84), "button_red", on_click=U + "OnClickBackButton",
                 children=[L.image("Icon", L.fill(left=12, right=12, bottom=12, top=12), UI + "icon_close_64")]),
    ])
    children = [L.overlay_image("Dim", L.fill(), None, color=[0, 0, 0, 0.6], raycast=True), card]
    refs = {"AirplaneParent": "Card/AirplaneParent", "NameText": "Card/NameText",
            "CostResourceItem": "Card/BuyButton/CostResourceItem", "DefaultSelection": ["Card/BuyButton"],
            "CancelButton": "Card/CloseButton"}
    return L.window("UnlockWindow", "UnlockWindowCtrl", refs, children)


def generate(out):
    gencheck.write_windows(out, [
        ("UpgradesWindow", upgrades_window()),
        ("UnlockWindow", unlock_window()),
    ])


if __name__ == "__main__":
    root = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "assets")
    sys.exit(gencheck.run(generate, __doc__, root, "gen_ui_upgrades_"))
