#!/usr/bin/env python3
"""The menu windows: the main menu, the campaign map with its missions, and the mission loading
screen, as window prefabs in assets/prefabs/ui/windows/, and the `menus` sprite sheet (the map and
its markers) in assets/sprites/.

    python3 tools/gen_ui_menus.py            # write into assets/
    python3 tools/gen_ui_menus.py --check    # compare a fresh run with assets/

Layouts are in reference-screen pixels (1920 x 1080), y up, rectangles measured from the parent's
bottom-left corner unless an anchor says otherwise.
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import gencheck  # noqa: E402
import menus_art  # noqa: E402
from palette import hexcol  # noqa: E402
import menus_layout as L  # noqa: E402

SCREEN_W, SCREEN_H = 1920, 1080
MISSIONS = 39
PER_PAGE = 20
MAP_X, MAP_Y, MAP_W, MAP_H = 40, 60, menus_art.MAP_W * menus_art.K, menus_art.MAP_H * menus_art.K
ITEM = 128  # marker size on screen

# Mission weeks as the mission table has them (three missions a week), for the week signs.
def week_of(mission):
    return (mission - 1) // 3 + 1


CREAM = hexcol("cream")
KHAKI = hexcol("khaki_light")
BRASS = hexcol("brass_light")
DARK = hexcol("black", 0.6)
STAGE = "sprites/stage.json#"
MENUS = "sprites/menus.json#"


# ---------------------------------------------------------------------------------------------
# Shared pieces


def shadowed_text(name, rect, text, size, color=CREAM, align="MiddleCenter", shadow=4, ref_name=None):
    """A label over a dark copy of itself, so it reads on any picture. Returns the node; the label
    that code may change is the child named `ref_name` (or "Text")."""
    label = ref_name or "Text"
    return L.node(name, rect, children=[
        L.overlay_text("Shadow", L.fill(dx=shadow, dy=-shadow), text, size, color=DARK, align=align),
        L.text(label, L.fill(), text, size, color=color, align=align),
    ])


def caption_button(name, rect, caption, size=48, style="button", icon=None, on_click=None, icon_size=72):
    """A 9-slice button with a caption and an optional icon on its left."""
    children = []
    text_rect = L.fill(left=24, right=24)
    if icon:
        children.append(L.image("Icon", L.at_left(24, icon_size, icon_size), "sprites/ui.json#" + icon))
        text_rect = L.fill(left=24 + icon_size + 12, right=24)
    children.append(L.text("Label", text_rect, caption, size, color=CREAM, align="MiddleCenter"))
    return L.button(name, rect, style, children=children, on_click=on_click)


def icon_button(name, rect, icon, caption, on_click=None):
    """A square button with an icon and a small caption under it."""
    w, h = rect["sizeDelta"]
    return L.button(name, rect, "button", on_click=on_click, children=[
        L.image("Icon", L.rect(w / 2 - 38, h / 2 - 18, 76, 76), icon if "#" in icon else "sprites/ui.json#" + icon),
        L.text("Label", L.rect(0, 8, w, 34), caption, 19, color=CREAM, align="MiddleCenter"),
    ])


def no_ads_button(rect):
    """The remove-ads offer: a press shows the offer with its price, where the player buys it or not."""
    return icon_button("NoAdsButton", rect, "icon_remove_ads_64", "NO ADS", on_click="MainMenuWindowCtrl.OnClickNoAdsButton")


# ---------------------------------------------------------------------------------------------
# Main menu


backdrop = L.battlefield_backdrop


def sound_row(name, y, caption, on_name, off_name, slider_name, value_name, base):
    """A sound group's switch (ON, OFF) and its loudness: a slider and the percentage."""
    def toggle(tname, x, label):
        return L.toggle(tname, L.rect(x, 0, 150, 84), label, base + "/" + name + "/" + tname)
    return L.node(name, L.rect(60, y, 1200, 84), children=[
        L.text("Caption", L.rect(0, 0, 380, 84), caption, 40, color=CREAM, align="MiddleLeft"),
        toggle(on_name, 390, "ON"),
        toggle(off_name, 555, "OFF"),
        # Clear of the OFF switch by the width of the focus marker.
        L.slider(slider_name, L.rect(765, 0, 305, 84), base + "/" + name + "/" + slider_name),
        L.text(value_name, L.rect(1075, 0, 125, 84), "100%", 36, color=CREAM, align="MiddleRight"),
    ])


def main_menu():
    W = "MainMenuWindowCtrl."
    title = L.node("Title", L.rect(0, 800, SCREEN_W, 240), children=[
        shadowed_text("Name", L.rect(0, 70, SCREEN_W, 170), "SKYREND", 168, color=hexcol("fire_yellow"), shadow=8),
        shadowed_text("Motto", L.rect(0, 0, SCREEN_W, 60), "FIGHTER-BOMBER CAMPAIGN 1944", 40, color=CREAM),
    ])
    plane = L.overlay_image("Airplane", L.rect(170, 330, 536, 256), "sprites/airplane_3.json#airplane_3_max",
                    rotation=6)
    profile = L.panel("ProfilePanel", L.rect(60, 640, 480, 150), children=[
        L.text("Caption", L.rect(30, 86, 420, 44), "THE FRONT", 30, color=KHAKI, align="MiddleLeft"),
        L.text("WeekText", L.rect(30, 20, 420, 70), "WEEK 1", 60, color=CREAM, align="MiddleLeft"),
    ])
    menu = L.node("MenuPanel", L.rect(1260, 150, 600, 600), children=[
        L.overlay(L.panel("Frame", L.fill())),
        caption_button("CampaignButton", L.rect(50, 430, 500, 130), "CAMPAIGN", 56, "button_gold",
                       icon="icon_play_128", on_click=W + "OnClickCampaignButton", icon_size=88),
        caption_button("UpgradeButton", L.rect(50, 300, 500, 110), "UPGRADES", 48,
                       icon="icon_upgrade_engine_64", on_click=W + "OnClickUpgradeButton"),
        caption_button("ShopButton", L.rect(50, 170, 500, 110), "SHOP", 48,
                       icon="icon_coin_64", on_click=W + "OnClickShopButton"),
        icon_button("SettingsButton", L.rect(50, 30, 115, 115), "icon_settings_64", "SETTINGS",
                    on_click=W + "OnClickSettingsButton"),
        icon_button("RateButton", L.rect(178, 30, 115, 115), "icon_star_64", "RATE",
                    on_click=W + "OnClickRateButton"),
        icon_button("ShareButton", L.rect(306, 30, 115, 115), MENUS + "icon_share_64", "SHARE",
                    on_click=W + "OnClickShareAppButton"),
        no_ads_button(L.rect(434, 30, 115, 115)),
    ])
    more = caption_button("MoreGamesButton", L.rect(60, 40, 360, 90), "MORE GAMES", 36,
                          style="button_grey", on_click=W + "OnClickMoreGamesButton")
    replays = caption_button("ReplaysButton", L.rect(440, 40, 300, 90), "REPLAYS", 36, style="button_grey",
                             on_click=W + "OnClickReplaysButton")
    two_players = caption_button("TwoPlayersButton", L.rect(760, 40, 400, 90), "TWO PLAYERS", 36, style="button_grey",
                                 on_click=W + "OnClickTwoPlayersButton")
    quit_button = caption_button("QuitButton", L.rect(1560, 40, 300, 90), "QUIT", 36, style="button_grey",
                                 on_click=W + "OnClickQuitButton")
    base = "SettingsPanel/Frame"
    settings = L.node("SettingsPanel", L.fill(), active=False, children=[
        L.overlay_image("Dim", L.fill(), None, color=[0, 0, 0, 0.55], raycast=True),
        L.panel("Frame", L.rect(300, 100, 1320, 880), children=[
            shadowed_text("Title", L.rect(0, 770, 1320, 90), "SETTINGS", 72, color=BRASS),
            sound_row("SoundEffects", 650, "SOUND EFFECTS", "SoundEffectsOnToggle", "SoundEffectsOffToggle",
                      "SoundEffectsVolumeSlider", "SoundEffectsVolumeText", base),
            sound_row("Music", 545, "MUSIC", "MusicOnToggle", "MusicOffToggle", "MusicVolumeSlider",
                      "MusicVolumeText", base),
            L.node("Fullscreen", L.rect(60, 440, 1200, 84), children=[
                L.text("Caption", L.rect(0, 0, 380, 84), "FULLSCREEN", 40, color=CREAM, align="MiddleLeft"),
                L.toggle("FullscreenOnToggle", L.rect(390, 0, 150, 84), "ON", base + "/Fullscreen/FullscreenOnToggle"),
                L.toggle("FullscreenOffToggle", L.rect(555, 0, 150, 84), "OFF", base + "/Fullscreen/FullscreenOffToggle"),
                L.text("Hint", L.rect(765, 0, 435, 84), "OR PRESS F11", 30, color=KHAKI, align="MiddleLeft"),
            ]),
            caption_button("KeysButton", L.rect(60, 315, 383, 90), "KEYS", 40, on_click=W + "OnClickKeysButton"),
            caption_button("AccessibilityButton", L.rect(468, 315, 384, 90), "ACCESSIBILITY", 30,
                           on_click=W + "OnClickAccessibilityButton"),
            caption_button("PrivacyPolicyButton", L.rect(877, 315, 383, 90), "PRIVACY POLICY", 30,
                           style="button_grey", on_click=W + "OnClickPrivacyPolicyButton"),
            caption_button("InstaButton", L.rect(60, 205, 383, 90), "INSTAGRAM", 30, style="button_grey",
                           on_click=W + "OnClickInstaButton"),
            caption_button("FBButton", L.rect(468, 205, 384, 90), "FACEBOOK", 30, style="button_grey",
                           on_click=W + "OnClickFBButton"),
            caption_button("YoutubeButton", L.rect(877, 205, 383, 90), "YOUTUBE", 30, style="button_grey",
                           on_click=W + "OnClickYoutubeButton"),
            caption_button("BackButton", L.rect(460, 50, 400, 100), "BACK", 48, style="button_gold",
                           icon="icon_back_64", on_click=W + "OnClickBackButton"),
        ]),
    ])
    refs = {
        "MenuPanel": "MenuPanel", "SettingsPanel": "SettingsPanel", "ProfilePanel": "ProfilePanel",
        "SoundEffectsOnToggle": "SettingsPanel/Frame/SoundEffects/SoundEffectsOnToggle",
        "SoundEffectsOffToggle": "SettingsPanel/Frame/SoundEffects/SoundEffectsOffToggle",
        "MusicOnToggle": "SettingsPanel/Frame/Music/MusicOnToggle",
        "MusicOffToggle": "SettingsPanel/Frame/Music/MusicOffToggle",
        "SoundEffectsVolumeSlider": "SettingsPanel/Frame/SoundEffects/SoundEffectsVolumeSlider",
        "SoundEffectsVolumeText": "SettingsPanel/Frame/SoundEffects/SoundEffectsVolumeText",
        "MusicVolumeSlider": "SettingsPanel/Frame/Music/MusicVolumeSlider",
        "MusicVolumeText": "SettingsPanel/Frame/Music/MusicVolumeText",
        "FullscreenOnToggle": "SettingsPanel/Frame/Fullscreen/FullscreenOnToggle",
        "FullscreenOffToggle": "SettingsPanel/Frame/Fullscreen/FullscreenOffToggle",
        "ShareButton": "MenuPanel/ShareButton", "RateButton": "MenuPanel/RateButton",
        "MoreGamesButton": "MoreGamesButton",
        "NoAdsButton": "MenuPanel/NoAdsButton", "WeekText": "ProfilePanel/WeekText",
        "PrivacyPolicyButton": "SettingsPanel/Frame/PrivacyPolicyButton", "InstaButton": "SettingsPanel/Frame/InstaButton",
        "FBButton": "SettingsPanel/Frame/FBButton", "YoutubeButton": "SettingsPanel/Frame/YoutubeButton",
        "DefaultSelection": ["MenuPanel/CampaignButton", "SettingsPanel/Frame/BackButton"],
    }
    return L.window("MainMenuWindow", "MainMenuWindowCtrl", refs, [
        backdrop("dusk"), plane, title, profile, menu, more, replays, two_players, quit_button, settings])


# ---------------------------------------------------------------------------------------------
# Campaign map


def route():
    """Screen positions (inside the map, from its bottom-left) of the twenty missions of a page:
    four rows of five, each row the other way round, nudged so that the route looks drawn by hand."""
    rng = random.Random(2021)
    cols = [150, 415, 680, 945, 1210]
    rows = [140, 345, 550, 755]
    pts = []
    for r, y in enumerate(rows):
        xs = cols if r % 2 == 0 else list(reversed(cols))
        for x in xs:
            pts.append((x + rng.randint(-40, 40), y + rng.randint(-35, 35)))
    return pts


def campaign_item(mission, pos, nxt, page):
    """One mission marker centred on pos; its path runs to nxt (None: no path)."""
    x, y = pos
    children = []
    if nxt is not None:
        dx, dy = nxt[0] - x, nxt[1] - y
        length = math.hypot(dx, dy)
        angle = math.degrees(math.atan2(dy, dx))
        children.append(L.overlay_image("Path", L.rect(ITEM / 2, ITEM / 2 - 6, round(length, 1), 12, pivot=(0, 0.5)),
                                MENUS + "campaign_path", sliced=True, rotation=round(angle, 2)))
    children += [
        L.overlay_image("Circle", L.fill(), MENUS + "campaign_marker_open"),
        L.overlay_image("FinishedFlag", L.fill(), MENUS + "campaign_marker_won", active=False),
        L.overlay_image("IndicatorPin", L.fill(), MENUS + "campaign_marker_selected", active=False),
        L.text("MissionText", L.rect(0, 14, ITEM, ITEM - 36), str(mission), 44, color=CREAM, align="MiddleCenter"),
        L.overlay_image("Lock", L.rect(ITEM - 52, 6, 44, 44), "sprites/ui.json#icon_lock_64", active=False),
    ]
    name = "Mission_%d" % mission
    item = L.button(name, L.rect(x - ITEM / 2, y - ITEM / 2, ITEM, ITEM), None, children=children,
                    on_click="CampaignItemCtrl.OnClickThis")
    path = "CampaignItemsPage%d/%s/" % (page, name)
    L.add_component(item, "CampaignItemCtrl", {
        "Path": L.ref(path + "Path") if nxt is not None else None,
        "IndicatorPin": L.ref(path + "IndicatorPin"), "FinishedFlag": L.ref(path + "FinishedFlag"),
        "Circle": L.ref(path + "Circle"), "MissionText": L.ref(path + "MissionText"),
        "Lock": L.ref(path + "Lock"),
        "NormalColor": hexcol("khaki"), "FinishedColor": hexcol("grass_light"),
    })
    return item


def campaign_page(page, pts):
    first = (page - 1) * PER_PAGE + 1
    last = min(MISSIONS, first + PER_PAGE - 1)
    items, signs = [], []
    for k, mission in enumerate(range(first, last + 1)):
        pos = pts[k]
        if mission >= MISSIONS:
            nxt = None
        elif k + 1 < len(pts) and mission < last:
            nxt = pts[k + 1]
        else:  # the page's last mission: the path heads off the page, the way the route goes
            prev = pts[k - 1]
            nxt = (pos[0] + (pos[0] - prev[0]) * 0.45, pos[1] + (pos[1] - prev[1]) * 0.45)
        items.append(campaign_item(mission, pos, nxt, page))
        if mission == first or (mission - 1) % 3 == 0:
            week = week_of(mission)
            # Up and to the left of the marker, clear of the route's rows; up and to the right
            # along the map's left edge.
            sx, sy = pos[0] - 112, pos[1] + 14
            if sx < 10:
                sx = pos[0] + 32
            signs.append(L.image("Week_%d" % week, L.rect(sx, sy, 72, 90), STAGE + "sign_week_%d" % week))
    weeks = (week_of(first), week_of(last))
    banner = L.panel("Banner", L.rect(MAP_W / 2 - 330, MAP_H - 40, 660, 76), inner=True, children=[
        L.text("Text", L.fill(), "OPERATION %s  -  WEEKS %d TO %d" % ("I" if page == 1 else "II", weeks[0], weeks[1]),
               34, color=BRASS, align="MiddleCenter")])
    extra = []
    if last - first + 1 < PER_PAGE:
        # Where the route would go on: the note that more missions are coming (shown late in the war).
        x, y = pts[last - first + 1]
        x = min(x, MAP_W - 170)
        extra.append(L.panel("MoreLevelsPanel", L.rect(x - 140, y - 60, 290, 120), inner=True, active=False,
                             children=[L.text("Text", L.fill(left=14, right=14), "MORE MISSIONS ARE ON THE WAY", 28,
                                              color=BRASS, align="MiddleCenter", wrap=True)]))
    # Signs first, so that the markers and their paths lie over them.
    return L.node("CampaignItemsPage%d" % page, L.rect(MAP_X, MAP_Y, MAP_W, MAP_H), active=page == 1,
                  children=signs + items + [banner] + extra)


def resource_item():
    """The template of one reward: an icon and its count (hidden; copied into the rewards panel)."""
    item = L.node("ResourceItem", L.rect(0, 0, 200, 90), active=False, children=[
        L.image("Icon", L.rect(0, 5, 80, 80), "sprites/ui.json#icon_coin_64"),
        L.text("CountText", L.rect(92, 0, 108, 90), "0", 44, color=CREAM, align="MiddleLeft"),
    ])
    L.add_component(item, "ResourceItemCtrl", {"Icon": L.ref("Templates/ResourceItem/Icon"),
                                               "CountText": L.ref("Templates/ResourceItem/CountText")})
    return item


def missions_window():
    W = "MissionsWindowCtrl."
    pts1 = route()
    pts2 = [(MAP_W - x, y) for x, y in pts1]  # page 2 runs over the mirrored map
    mapimg = L.overlay_image("Map", L.rect(MAP_X, MAP_Y, MAP_W, MAP_H, pivot=(0.5, 0.5)), MENUS + "campaign_map")
    details = L.panel("Details", L.rect(1440, 60, 440, 900), children=[
        shadowed_text("Heading", L.rect(0, 800, 440, 80), "BRIEFING", 56, color=BRASS),
        L.text("MissionTitleText", L.rect(10, 730, 420, 60), "MISSION 1", 30, color=CREAM, align="MiddleCenter"),
        L.text("DistanceCaption", L.rect(30, 650, 380, 40), "DISTANCE", 28, color=KHAKI, align="MiddleLeft"),
        L.text("DistanceText", L.rect(30, 580, 380, 70), "0.0 KM", 56, color=CREAM, align="MiddleLeft"),
        L.text("RewardCaption", L.rect(30, 520, 380, 40), "REWARD", 28, color=KHAKI, align="MiddleLeft"),
        L.hlayout("RewardsPanel", L.rect(30, 420, 380, 96), spacing=16),
        caption_button("BattleButton", L.rect(30, 250, 380, 130), "BATTLE", 64, "button_gold",
                       on_click=W + "OnClickBattleButton"),
        caption_button("UpgradeAirplaneButton", L.rect(30, 140, 380, 90), "UPGRADE", 40,
                       icon="icon_upgrade_engine_64", on_click=W + "OnClickUpgradeAirplaneButton", icon_size=64),
        caption_button("FinishButton", L.rect(30, 30, 380, 90), "WIN (TEST)", 36, "button_red",
                       on_click=W + "OnClickFinishButton", icon="icon_check_64", icon_size=56),
        # Where the test button is not shown: an older airplane runs dry before this week's runways.
        L.text("FuelWarningText", L.rect(20, 16, 400, 124), "", 24, color=hexcol("fire_orange"), wrap=True,
               active=False),
    ])
    arrows = [
        L.button("PreviousButton", L.rect(MAP_X + MAP_W / 2 - 450, MAP_Y + MAP_H - 50, 100, 96), "button",
                 on_click=W + "OnClickPreviousButton",
                 children=[L.image("Arrow", L.rect(18, 16, 64, 64), "sprites/ui.json#arrow_left")]),
        L.button("NextButton", L.rect(MAP_X + MAP_W / 2 + 350, MAP_Y + MAP_H - 50, 100, 96), "button",
                 on_click=W + "OnClickNextButton",
                 children=[L.image("Arrow", L.rect(18, 16, 64, 64), "sprites/ui.json#arrow_right")]),
    ]
    children = [
        L.overlay_image("Background", L.fill(), "sprites/ui.json#panel", sliced=True, color=hexcol("olive")),
        shadowed_text("Title", L.rect(1440, 975, 440, 95), "CAMPAIGN", 64, color=BRASS),
        mapimg,
        campaign_page(1, pts1),
        campaign_page(2, pts2),
    ] + arrows + [details, L.node("Templates", L.fill(), children=[resource_item()])]
    items = ["CampaignItemsPage%d/Mission_%d" % (1 if m <= PER_PAGE else 2, m) for m in range(1, MISSIONS + 1)]
    refs = {
        "ResourceItem": "Templates/ResourceItem", "RewardsPanel": "Details/RewardsPanel",
        "DistanceText": "Details/DistanceText", "FinishButton": "Details/FinishButton",
        "CampaignItemsPage1": "CampaignItemsPage1", "CampaignItemsPage2": "CampaignItemsPage2",
        "Map": "Map", "MoreLevelsPanel": "CampaignItemsPage2/MoreLevelsPanel", "campaignItems": items,
        "MissionTitleText": "Details/MissionTitleText", "DefaultSelection": ["Details/BattleButton"],
        "FuelWarningText": "Details/FuelWarningText",
    }
    return L.window("MissionsWindow", "MissionsWindowCtrl", refs, children)


# ---------------------------------------------------------------------------------------------
# Mission loading


def loading_window():
    children = [
        backdrop("night"),
        L.overlay_image("Dim", L.fill(), None, color=[0, 0, 0, 0.45], raycast=True),
        L.panel("Card", L.rect(460, 250, 1000, 580), children=[
            L.image("WeekImage", L.rect(90, 300, 144, 180), STAGE + "sign_week_1"),
            shadowed_text("Mission", L.rect(260, 390, 700, 110), "MISSION 1", 96, color=hexcol("fire_yellow"),
                          align="MiddleLeft", ref_name="MissionText"),
            L.text("WeekText", L.rect(264, 320, 700, 60), "WEEK 1", 48, color=CREAM, align="MiddleLeft"),
            L.text("TipText", L.rect(90, 170, 820, 110), "", 34, color=KHAKI, align="MiddleCenter", wrap=True),
            L.progress("LoadingProgress", L.rect(90, 60, 820, 70), "LOADING", "Card/LoadingProgress"),
        ]),
    ]
    refs = {"MissionText": "Card/Mission/MissionText", "WeekText": "Card/WeekText", "TipText": "Card/TipText",
            "WeekImage": "Card/WeekImage", "LoadingProgress": "Card/LoadingProgress"}
    return L.window("MissionLoadingWindow", "MissionLoadingWindowCtrl", refs, children)


def generate(out):
    menus_art.build(os.path.join(out, "sprites"))
    gencheck.write_windows(out, [
        ("MainMenuWindow", main_menu()),
        ("MissionsWindow", missions_window()),
        ("MissionLoadingWindow", loading_window()),
    ])


if __name__ == "__main__":
    root = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "assets")
    sys.exit(gencheck.run(generate, __doc__, root, "gen_ui_menus_"))
