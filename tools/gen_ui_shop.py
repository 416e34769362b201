#!/usr/bin/env python3
"""The booster, deal, shop and map-purchase windows as prefabs in assets/prefabs/ui/windows/:

    BoosterSelectionWindow.json  the two boosters with their counts, equip switches, advertisement
                                 buttons, the shop button and BATTLE
    DealPopupWindow.json         one special offer between missions (offer templates by name)
    ShopWindow.json              the offer lists, side by side in a scrolling row, over a dim
    PurchaseMapWindow.json       the offer of the second part of the campaign

Real-money offers go through the engine's purchase back end; the desktop's grants without payment,
and the windows then show "TEST STORE".

    python3 tools/gen_ui_shop.py            # write into assets/
    python3 tools/gen_ui_shop.py --check    # compare a fresh run with assets/
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import gencheck  # noqa: E402
import uilayout as U  # noqa: E402
from uilayout import rect, stretch  # noqa: E402

CARD_W, CARD_H = 300, 400


def menu_button(target, action):
    return {"type": "MenuButtonCtrl", "target": target, "action": action}


def test_store_label(name="TestStoreLabel"):
    # Marks the windows whose real-money offers are granted without payment.
    # A stamp: it lies over the window's top edge on purpose.
    return U.panel(name, rect((0.5, 1), pivot=(0.5, 1), pos=(0, -20), size=(360, 64)), "button_red_normal", raycast=False,
                   extra=[{"type": "LayoutOverlay"}], children=[U.text("Label", "TEST STORE", stretch(4), size=36)])


def offer_card(name, at, size=(CARD_W, CARD_H), pos=(0, 0), thumb=150, desc=28, bar=74, price=38):
    """An offer view (ShopItemCtrl); `at` is the path of the card from the window root."""
    w, h = size
    p = at + "/"
    pad = max(10, bar // 5)
    icon = bar - 20
    price_bar = U.node("Price", rect((0.5, 0), pivot=(0.5, 0), pos=(0, pad), size=(w - 2 * pad, bar)), children=[
        U.panel("CostPanel", stretch(), "button_gold_normal", raycast=False, extra=[{"type": "LayoutOverlay"}]),
        U.panel("AdsPanel", stretch(), "button_normal", raycast=False, active=False, extra=[{"type": "LayoutOverlay"}],
                children=[
            U.text("Free", "FREE", stretch(left=icon + 20, right=8, top=4, bottom=6), size=price, align="MiddleLeft")]),
        U.image("ResourceIcon", "icon_coin_64", rect((0, 0.5), pivot=(0, 0.5), pos=(10, 1), size=(icon, icon))),
        U.text("CurrencyCodeText", "", rect((0, 0.5), pivot=(0, 0.5), pos=(12, 1), size=(w * 0.35, bar - 16)),
               size=price * 0.7, color=U.TEXT_DARK, align="MiddleLeft"),
        U.text("CostText", "", rect((1, 0.5), pivot=(1, 0.5), pos=(-12, 1), size=(w * 0.5, bar - 12)), size=price,
               color=U.TEXT_DARK, align="MiddleRight"),
    ])
    fields = {"DescriptionText": U.ref(p + "DescriptionText"), "CurrencyCodeText": U.ref(p + "Price/CurrencyCodeText"),
              "CostText": U.ref(p + "Price/CostText"), "Thumb": U.ref(p + "Thumb"),
              "ResourceIcon": U.ref(p + "Price/ResourceIcon"), "CostPanel": U.ref(p + "Price/CostPanel"),
              "AdsPanel": U.ref(p + "Price/AdsPanel")}
    ctrl = dict({"type": "ShopItemCtrl"}, **fields)
    text_bottom = bar + 2 * pad
    return U.node(name, rect(pos=pos, size=size),
                  [U.image_component("panel", sliced=True, raycast=True),
                   {"type": "Button", "transition": "ColorTint"}, menu_button("ShopItemCtrl", "OnClickThis"), ctrl],
                  [U.image("Thumb", "icon_coin_128", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -pad - 4), size=(thumb, thumb))),
                   U.text("DescriptionText", "", rect((0.5, 0), pivot=(0.5, 0), pos=(0, text_bottom),
                                                      size=(w - 2 * pad, h - thumb - text_bottom - 2 * pad - 4)),
                          size=desc, wrap=True),
                   price_bar])


# The offer templates, named after the records' templateName.
TEMPLATE_NAMES = ("ShopItemCoins", "ShopItemInfinite", "ShopItemDeal", "ShopItemAirplane", "ShopItemMap",
                  "ShopItemBooster")


# ------------------------------------------------------------------ shop window

# Room for three lines of description under the picture (the longest offer texts take three).
SHOP_CARD = dict(size=(230, 206), thumb=60, desc=16, bar=40, price=24)
ROW_H, TITLE_W = 222, 220


def shop_window():
    """One row per offer list: its name at the left, its offers side by side."""
    row_w = TITLE_W + 6 * (SHOP_CARD["size"][0] + 12) + 8
    set_path = "Templates/ShopSetItem"
    cards = [offer_card(n, set_path + "/Templates/" + n, **SHOP_CARD) for n in TEMPLATE_NAMES]
    set_item = U.node("ShopSetItem", rect(size=(row_w, ROW_H)),
                      [{"type": "ShopSetItemCtrl", "ShopItem": U.ref(set_path + "/Templates/ShopItemCoins", "ShopItemCtrl"),
                        "DataList": U.ref(set_path + "/Items", "DataListComponentCtrl"),
                        "TitleText": U.ref(set_path + "/Title"),
                        "templates": [U.ref(set_path + "/Templates/" + n, "ShopItemCtrl") for n in TEMPLATE_NAMES]}],
                      [U.panel("Back", stretch(), "panel_inner", raycast=False, extra=[{"type": "LayoutOverlay"}]),
                       U.text("Title", "", rect((0, 0.5), pivot=(0, 0.5), pos=(16, 0), size=(TITLE_W - 24, ROW_H - 20)),
                              size=34, color=U.TEXT_GOLD, align="MiddleLeft", wrap=True),
                       U.node("Items", stretch(left=TITLE_W), [U.layout("Horizontal", 12, (0, 8, 8, 8), "MiddleLeft"),
                                                               {"type": "DataListComponentCtrl"}]),
                       U.node("Templates", rect(), children=cards, active=False)])
    body = U.panel("Body", rect(size=(row_w + 60, 1060)), children=[
        U.text("Title", "SHOP", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -14), size=(600, 84)), size=68, color=U.TEXT_GOLD),
        U.button("CloseButton", rect((1, 1), pivot=(1, 1), pos=(-18, -14), size=(84, 84)), icon="icon_close_64",
                 style="button_red", icon_size=52, extra=[menu_button("ShopWindowCtrl", "OnClickCloseButton")]),
        U.node("Lists", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -106), size=(row_w, 4 * ROW_H + 3 * 10)),
               [U.layout("Vertical", 10, (0, 0, 0, 0), "UpperCenter"), {"type": "DataListComponentCtrl"}]),
    ])
    label = test_store_label()
    label["components"][0] = rect((0, 1), pivot=(0, 1), pos=(60, -24), size=(300, 64))
    children = [U.blocker(color="#000000b0"), body, label, U.node("Templates", rect(), children=[set_item], active=False)]
    fields = {"ShopSetItem": U.ref(set_path, "ShopSetItemCtrl"), "DataList": U.ref("Body/Lists", "DataListComponentCtrl"),
              "TestStoreLabel": U.ref("TestStoreLabel")}
    fields["CancelButton"] = U.ref("Body/CloseButton")
    return U.window("ShopWindow", "ShopWindowCtrl", children, fields)


# ------------------------------------------------------------------ deal pop-up

def deal_window():
    cards = [offer_card(n, "Templates/" + n, desc=24) for n in TEMPLATE_NAMES]
    body = U.panel("Body", rect(size=(760, 780)), children=[
        # Well clear of the close button at the top right.
        U.text("Title", "SPECIAL DEAL", rect((0.5, 1), pivot=(0.5, 1), pos=(-40, -24), size=(520, 90)), size=56,
               color=U.TEXT_GOLD),
        U.button("CloseButton", rect((1, 1), pivot=(1, 1), pos=(-20, -20), size=(96, 96)), icon="icon_close_64",
                 style="button_red", extra=[menu_button("DealPopupWindowCtrl", "OnClickCloseButton")]),
        U.node("Container", rect(pos=(0, -40), size=(CARD_W, CARD_H))),
    ])
    children = [U.blocker(color="#000000b0"), body, test_store_label(),
                U.node("Templates", rect(), children=cards, active=False)]
    fields = {"Container": U.ref("Body/Container"), "TestStoreLabel": U.ref("TestStoreLabel"),
              "TitleText": U.ref("Body/Title", "Text"),
              "templates": [U.ref("Templates/" + n, "ShopItemCtrl") for n in TEMPLATE_NAMES]}
    fields["CancelButton"] = U.ref("Body/CloseButton")
    return U.window("DealPopupWindow", "DealPopupWindowCtrl", children, fields)


# ------------------------------------------------------------------ map purchase

def map_window():
    body = U.panel("Body", rect(size=(900, 820)), children=[
        # Clear of the close button at the top right.
        U.text("Title", "OPERATION OVERLOAD", rect((0.5, 1), pivot=(0.5, 1), pos=(-30, -28), size=(640, 80)), size=44,
               color=U.TEXT_GOLD),
        U.text("Hint", "Unlock the missions after the war", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -100), size=(640, 50)),
               size=30),
        U.button("CloseButton", rect((1, 1), pivot=(1, 1), pos=(-20, -20), size=(96, 96)), icon="icon_close_64",
                 style="button_red", extra=[menu_button("PurchaseMapWindowCtrl", "OnClickCloseButton")]),
        offer_card("ShopItemMap", "Body/ShopItemMap", pos=(0, -60)),
    ])
    children = [U.blocker(color="#000000b0"), body, test_store_label()]
    fields = {"ShopItem": U.ref("Body/ShopItemMap", "ShopItemCtrl"), "TestStoreLabel": U.ref("TestStoreLabel")}
    fields["CancelButton"] = U.ref("Body/CloseButton")
    return U.window("PurchaseMapWindow", "PurchaseMapWindowCtrl", children, fields)


# ------------------------------------------------------------------ booster selection

def booster_card(name, x, title, icon, count_ref, toggle_ref, click, ad_click):
    p = "Body/" + name + "/"
    return U.node(name, rect(pos=(x, 16), size=(380, 450)), [
        U.image_component("panel_inner", sliced=True, raycast=True),
        {"type": "Button", "transition": "ColorTint"},
        menu_button("BoosterSelectionWindowCtrl", click)], [
        U.text("Name", title, rect((0.5, 1), pivot=(0.5, 1), pos=(0, -16), size=(360, 60)), size=40),
        U.image("Icon", icon, rect((0.5, 1), pivot=(0.5, 1), pos=(0, -86), size=(160, 160))),
        U.text(count_ref, "0", rect((1, 1), pivot=(1, 1), pos=(-24, -200), size=(120, 60)), size=48,
               color=U.TEXT_GOLD, align="MiddleRight"),
        U.node(toggle_ref, rect((0.5, 0), pivot=(0.5, 0), pos=(0, 120), size=(240, 70)),
               [U.image_component("button_grey_normal", sliced=True, raycast=False),
                {"type": "Toggle", "interactable": False, "transition": "None", "isOn": False,
                 "graphic": U.ref(p + toggle_ref + "/On")}],
               [U.text("Off", "EQUIP", stretch(4), size=34),
                U.panel("On", stretch(), "button_gold_normal", raycast=False,
                        children=[U.text("Label", "EQUIPPED", stretch(4), size=34, color=U.TEXT_DARK)])]),
        U.button("RewardAd" + name, rect((0.5, 0), pivot=(0.5, 0), pos=(0, 20), size=(300, 84)), label="+1 FREE",
                 icon="icon_watch_ad_64", active=False,
                 extra=[menu_button("BoosterSelectionWindowCtrl", ad_click)]),
    ])


def booster_window():
    body = U.panel("Body", rect(size=(1000, 820)), children=[
        U.text("Title", "BOOSTERS", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -24), size=(600, 90)), size=72,
               color=U.TEXT_GOLD),
        U.text("Hint", "Equip a booster for this mission", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -108), size=(800, 60)),
               size=32),
        booster_card("RocketEngine", -210, "ROCKET ENGINE", "icon_booster_rocket_engine_128", "RocketEngineCountText",
                     "RocketEngineToggle", "OnClickRocketEngineButton", "OnClickRewardAdButtonRocketEngine"),
        booster_card("MissileStrike", 210, "MISSILE STRIKE", "icon_booster_missile_strike_128",
                     "MissileStrikeCountText", "MissileStrikeToggle", "OnClickMissileStrikeButton",
                     "OnClickRewardAdButtonMissileStrike"),
        U.button("ShopButton", rect((0, 0), pivot=(0, 0), pos=(40, 36), size=(300, 100)), label="SHOP",
                 icon="icon_coin_64", extra=[menu_button("BoosterSelectionWindowCtrl", "OnClickShopButton")]),
        U.button("BattleButton", rect((1, 0), pivot=(1, 0), pos=(-40, 36), size=(340, 100)), label="BATTLE",
                 icon="icon_play_64", style="button_gold", label_color=U.TEXT_DARK,
                 extra=[menu_button("BoosterSelectionWindowCtrl", "OnClickBattleButton")]),
    ])
    fields = {"RocketEngineToggle": U.ref("Body/RocketEngine/RocketEngineToggle", "Toggle"),
              "MissileStrikeToggle": U.ref("Body/MissileStrike/MissileStrikeToggle", "Toggle"),
              "RocketEngineCountText": U.ref("Body/RocketEngine/RocketEngineCountText"),
              "MissileStrikeCountText": U.ref("Body/MissileStrike/MissileStrikeCountText"),
              "ShopButton": U.ref("Body/ShopButton"),
              "RewardAdButtonRocketEngine": U.ref("Body/RocketEngine/RewardAdRocketEngine"),
              "RewardAdButtonMissileStrike": U.ref("Body/MissileStrike/RewardAdMissileStrike"),
              "DefaultSelection": [U.ref("Body/BattleButton")], "CancelButton": U.ref("Body/BattleButton")}
    return U.window("BoosterSelectionWindow", "BoosterSelectionWindowCtrl", [U.blocker(color="#000000b0"), body], fields)


def with_taps(n):
    """Every button gets the shared default button behaviour: the tap sound, and the press animation
    except on offer views (the windows scale those, which the animation would undo)."""
    types = [c["type"] for c in n.get("components", [])]
    if "Button" in types and "DefaultButtonCtrl" not in types:
        tap = {"type": "DefaultButtonCtrl"}
        if "ShopItemCtrl" not in types:
            tap["AnimatorController"] = {"asset": "prefabs/ui/components/ButtonAnimator.json"}
        n["components"].append(tap)
    for child in n.get("children", []):
        with_taps(child)
    return n


def generate(out):
    gencheck.write_windows(out, [
        ("BoosterSelectionWindow", with_taps(booster_window())),
        ("DealPopupWindow", with_taps(deal_window())),
        ("ShopWindow", with_taps(shop_window())),
        ("PurchaseMapWindow", with_taps(map_window())),
    ])


if __name__ == "__main__":
    root = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "assets")
    sys.exit(gencheck.run(generate, __doc__, root, "gen_ui_shop_"))
