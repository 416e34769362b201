#!/usr/bin/env python3
"""Writes the pause and result window prefabs:

    assets/prefabs/ui/windows/PauseWindow.json   menu (resume, sound and music switches, missions,
                                                 privacy policy) and the revive countdown
    assets/prefabs/ui/windows/ResultWindow.json  victory / defeat with distance, kills and their
                                                 coins, the hint, the choices; the refuelling panel

    python3 tools/gen_ui_result.py            # write into assets/
    python3 tools/gen_ui_result.py --check    # compare with the shipped files
"""
import os

import gencheck

SHEET = "sprites/ui.json#"

# Palette (tools/palette.py): UI brass, dark olive, cream text, rust for defeat.
BLACK = "#14110f"
CREAM = "#f2e6c0"
BRASS = "#a57d32"
BRASS_DARK = "#6b4f1d"
BRASS_LIGHT = "#dcb65a"
KHAKI_LIGHT = "#cdbd84"
RUST = "#8c4a26"


def sprite(name):
    return {"asset": SHEET + name}


# The tap sound of every button (and the shared press animation on the drawn ones).
def tap(animated=True):
    c = {"type": "DefaultButtonCtrl"}
    if animated:
        c["AnimatorController"] = {"asset": "prefabs/ui/components/ButtonAnimator.json"}
    return c


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None, anchor_max=None):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "pivot": list(pivot or (0.5, 0.5)), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch(inset=0):
    return rect((0, 0), (0, 0), (-2 * inset, -2 * inset), anchor_max=(1, 1))


def node(name, transform, components=(), children=(), active=True):
    n = {"name": name}
    if not active:
        n["active"] = False
    n["components"] = [transform] + list(components)
    if children:
        n["children"] = list(children)
    return n


def image(name=None, color=None, sliced=False, border_scale=2, raycast=None, preserve=False):
    c = {"type": "Image"}
    if name:
        c["sprite"] = sprite(name)
    if sliced:
        c["imageType"] = "Sliced"
        c["borderScale"] = border_scale
    if preserve:
        c["preserveAspect"] = True
    if color:
        c["color"] = color
    if raycast is not None:
        c["raycastTarget"] = raycast
    return c


def text(value, size, color=CREAM, align="MiddleCenter", bold=True, wrap=False):
    c = {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align, "bold": bold}
    if wrap:
        c["wrap"] = True
    return c


def label(name, transform, value, size, **kw):
    return node(name, transform, [text(value, size, **kw)])


def button(name, transform, caption, style="gold", icon=None, caption_size=40, active=True, path=None):
    """A 9-slice button with an optional icon on its left and a caption; `path` is its reference path."""
    normal = "button_normal" if style == "olive" else "button_%s_normal" % style
    pressed = "button_pressed" if style == "olive" else "button_%s_pressed" % style
    children = []
    h = transform["sizeDelta"][1]
    text_left = 24
    if icon:
        isz = min(64, h - 28)
        children.append(node("Icon", rect((0, 0.5), (28 + isz / 2, 2), (isz, isz)),
                             [image(icon, raycast=False, preserve=True)]))
        text_left = 28 + isz + 8
    children.append(node("Caption", rect((0, 0), (text_left / 2 - 12, 2), (-text_left - 24, 0), anchor_max=(1, 1)),
                         [text(caption, caption_size, color=CREAM if style != "gold" else BLACK)]))
    comps = [image(normal, sliced=True),
             {"type": "Button", "transition": "SpriteSwap", "targetGraphic": {"ref": path or name},
              "spriteState": {"pressedSprite": sprite(pressed)}}, tap()]
    return node(name, transform, comps, children, active)


def resource_item(name, transform, count="0", icon="icon_coin_64", active=True):
    """An icon with a count beside it (ResourceItemCtrl: Icon, CountText)."""
    h = transform["sizeDelta"][1]
    return node(name, transform,
                [{"type": "ResourceItemCtrl", "Icon": {"ref": None}, "CountText": {"ref": None}}],
                [node("Icon", rect((0, 0.5), (h / 2, 0), (h, h)), [image(icon, raycast=False, preserve=True)]),
                 node("CountText", rect((0, 0), (h / 2 + 6, 0), (-h - 12, 0), anchor_max=(1, 1)),
                      [text(count, int(h * 0.62), color=BRASS_LIGHT, align="MiddleLeft")])],
                active)


def fix_refs(n, path=""):
    """Fills the ResourceItemCtrl references and the button target paths from the node's place; returns n."""
    here = n["name"] if not path else path + "/" + n["name"]
    for c in n["components"]:
        if c["type"] == "ResourceItemCtrl":
            c["Icon"] = {"ref": rel(here, "Icon")}
            c["CountText"] = {"ref": rel(here, "CountText")}
        if c["type"] == "Button" and c["targetGraphic"]["ref"] == n["name"]:
            c["targetGraphic"] = {"ref": strip_root(here)}
    for ch in n.get("children", []):
        fix_refs(ch, here)
    return n


def strip_root(path):
    parts = path.split("/")
    return "/".join(parts[1:])


def rel(here, child):
    return strip_root(here + "/" + child)


# A layer meant to lie over (or under) its neighbours: a tint, a glow.
OVERLAY = {"type": "LayoutOverlay"}


def backdrop(alpha="b0"):
    # Dims the battlefield and keeps the touches from reaching the overlay underneath.
    return node("Backdrop", stretch(), [image(color=BLACK + alpha), OVERLAY])


# ------------------------------------------------------------------ pause window

def switch(name, y, caption, icon, on_path):
    """One switch: caption and two halves ON and OFF; each half is a toggle whose check shows it lit."""
    halves = []
    for i, half in enumerate(("On", "Off")):
        x = 76 + i * 150
        halves.append(node(
            half, rect((0.5, 0.5), (x, 0), (140, 76)),
            [image("button_grey_normal", sliced=True),
             {"type": "Toggle", "transition": "None", "isOn": half == "On",
              "graphic": {"ref": on_path + "/" + half + "/Lit"}}, tap(False)],
            [node("Lit", stretch(), [image("button_gold_normal", sliced=True, raycast=False), OVERLAY]),
             label("Caption", stretch(), half.upper(), 34, color=CREAM)]))
    return node(name, rect((0.5, 1), (0, y), (620, 90), pivot=(0.5, 1)), [],
                [node("Icon", rect((0, 0.5), (40, 0), (64, 64)), [image(icon, raycast=False, preserve=True)]),
                 label("Caption", rect((0, 0.5), (200, 0), (200, 80)), caption, 40, align="MiddleLeft")]
                + halves)


def pause_window():
    # The menu stands at the left edge, over the flying controls, under a light dimming: the middle
    # of the battlefield (the runway ahead, the enemies) stays in sight while paused.
    menu = node("MenuPanel", rect((0, 0.5), (60, -30), (760, 760), pivot=(0, 0.5)),
                [image("panel", sliced=True, border_scale=3)], [
        label("Title", rect((0.5, 1), (0, -50), (600, 110), pivot=(0.5, 1)), "PAUSED", 84, color=BRASS_LIGHT),
        node("TitleRule", rect((0.5, 1), (0, -162), (480, 6), pivot=(0.5, 1)), [image(color=BRASS)]),
        button("ResumeButton", rect((0.5, 1), (0, -196), (440, 110), pivot=(0.5, 1)), "RESUME", "gold",
               "icon_play_64", 48, path="MenuPanel/ResumeButton"),
        switch("SoundSwitch", -336, "SOUND", "icon_sound_64", "MenuPanel/SoundSwitch"),
        switch("MusicSwitch", -436, "MUSIC", "icon_music_64", "MenuPanel/MusicSwitch"),
        button("MainMenuButton", rect((0.5, 1), (0, -552), (440, 96), pivot=(0.5, 1)), "MISSIONS", "olive",
               "icon_home_64", 40, path="MenuPanel/MainMenuButton"),
        node("PrivacyPolicyButton", rect((0.5, 0), (0, 44), (360, 56), pivot=(0.5, 0)),
             [image(color="#00000000"), {"type": "Button", "transition": "ColorTint",
                                         "targetGraphic": {"ref": "MenuPanel/PrivacyPolicyButton/Caption"}},
              tap(False)],
             [label("Caption", stretch(), "Privacy Policy", 30, color=KHAKI_LIGHT, bold=False)]),
    ])
    timer = node("TimerPanel", rect((0.5, 0.5), (0, 0), (520, 460)), [image("panel", sliced=True, border_scale=3)], [
        label("Title", rect((0.5, 1), (0, -44), (460, 80), pivot=(0.5, 1)), "GET READY", 56, color=BRASS_LIGHT),
        label("TimerText", rect((0.5, 0.5), (0, -40), (400, 260)), "3", 220, color=CREAM),
    ], active=False)
    # Why the game paused by itself (a pad unplugged), over the battlefield beside the menu.
    why = node("MessagePanel", rect((0.5, 1), (350, -60), (1100, 110), pivot=(0.5, 1)),
               [image("panel", sliced=True, border_scale=3)],
               [label("MessageText", stretch(), "", 34, color=CREAM)], active=False)
    root = node("PauseWindow", stretch(), [
        {"type": "PauseWindowCtrl",
         "MenuPanel": {"ref": "MenuPanel"}, "TimerPanel": {"ref": "TimerPanel"},
         "TimerText": {"ref": "TimerPanel/TimerText"},
         "MessagePanel": {"ref": "MessagePanel"}, "MessageText": {"ref": "MessagePanel/MessageText"},
         "SoundEffectsOnToggle": {"ref": "MenuPanel/SoundSwitch/On"},
         "SoundEffectsOffToggle": {"ref": "MenuPanel/SoundSwitch/Off"},
         "MusicOnToggle": {"ref": "MenuPanel/MusicSwitch/On"},
         "MusicOffToggle": {"ref": "MenuPanel/MusicSwitch/Off"},
         "ResumeButton": {"ref": "MenuPanel/ResumeButton"},
         "MainMenuButton": {"ref": "MenuPanel/MainMenuButton"},
         "PrivacyPolicyButton": {"ref": "MenuPanel/PrivacyPolicyButton"},
         "DefaultSelection": [{"ref": "MenuPanel/ResumeButton"}], "CancelButton": {"ref": "MenuPanel/ResumeButton"}}],
        [backdrop("60"), menu, timer, why])
    return root


# ------------------------------------------------------------------ result window

def wings(name, side):
    """Three brass stripes running out from the star, the insignia's wings (side -1 left, 1 right)."""
    stripes = []
    for i, (length, dy) in enumerate(((250, 26), (210, 0), (170, -26))):
        pivot = (0, 0.5) if side > 0 else (1, 0.5)
        stripes.append(node("Stripe%d" % i, rect((0.5, 0.5), (side * 58, dy), (length, 18), pivot=pivot),
                            [image(color=BRASS_DARK, raycast=False)],
                            [node("Fill", stretch(3), [image(color=BRASS_LIGHT, raycast=False)])]))
    return node(name, rect((0.5, 0.5), (0, -4), (10, 10)), [], stripes)


def destroyed_item():
    # The list's item template: a thumbnail over its count; nine kinds fit across the panel.
    return node("DestroyedListItem", rect((0, 1), (0, 0), (96, 130), pivot=(0, 1)), [
        {"type": "DestroyedListItemCtrl", "ThumbImage": {"ref": "Templates/DestroyedListItem/Thumb"},
         "CountText": {"ref": "Templates/DestroyedListItem/CountText"}}], [
        node("Frame", rect((0.5, 1), (0, 0), (92, 92), pivot=(0.5, 1)),
             [image("panel_inner", sliced=True, border_scale=1.5, raycast=False)]),
        node("Thumb", rect((0.5, 1), (0, -14), (64, 64), pivot=(0.5, 1)), [image(raycast=False, preserve=True)]),
        label("CountText", rect((0.5, 0), (0, 0), (96, 40), pivot=(0.5, 0)), "x1", 32, color=CREAM),
    ], active=False)


# The result panel's bands: the title on top, the bonus slot and the choices at the bottom.
TOP_H, BOTTOM_H = 186, 240
BODY = "Container/Panel/Body"


def result_window():
    # Tall enough for the kills, the reason and the hint over the choices, and no more: the panel's
    # top stays under the coin panel.
    W, H = 1120, 880
    panel = node("Panel", rect((0.5, 0.5), (0, -20), (W, H)), [image("panel", sliced=True, border_scale=3)], [
        label("VictoryOrDefeatText", rect((0.5, 1), (0, -52), (800, 116), pivot=(0.5, 1)), "VICTORY", 96,
              color=BRASS_LIGHT),
        node("TitleRule", rect((0.5, 1), (0, -174), (640, 6), pivot=(0.5, 1)), [image(color=BRASS)]),
        # Between the title and the bonus slot, a column centred in its room: the distance, the
        # kills, why a defeat came and the hint. What is hidden takes no room, so no block stays empty.
        node("Body", rect((0, 0), (0, (BOTTOM_H - TOP_H) / 2), (0, -(TOP_H + BOTTOM_H)), anchor_max=(1, 1)),
             [{"type": "VerticalLayoutGroup", "spacing": 14, "childAlignment": "MiddleCenter"}], [
            # Distance covered: a bar of the leg, the kilometres and the coins they pay.
            node("Distance", rect((0.5, 1), (0, 0), (W, 116), pivot=(0.5, 1)), [], [
                label("DistanceLabel", rect((0, 1), (84, 0), (400, 56), pivot=(0, 1)), "DISTANCE", 40,
                      align="MiddleLeft", color=KHAKI_LIGHT),
                label("DistanceText", rect((1, 1), (-84, 0), (300, 56), pivot=(1, 1)), "0.0 KM", 44,
                      align="MiddleRight"),
                node("DistanceSlider", rect((0.5, 1), (-90, -70), (772, 40), pivot=(0.5, 1)),
                     [image("bar_bg", sliced=True, border_scale=2),
                      {"type": "Slider", "interactable": False, "transition": "None",
                       "fillRect": {"ref": BODY + "/Distance/DistanceSlider/FillArea/Fill"}, "value": 0}],
                     [node("FillArea", stretch(4), [], [
                         node("Fill", rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1)),
                              [image("bar_fill_grass", sliced=True, border_scale=2, raycast=False)])])]),
                resource_item("DistanceRewardResourceItem", rect((1, 1), (-84, -62), (180, 56), pivot=(1, 1))),
            ]),
            # Destroyed enemies with their thumbnails, and the coins they pay.
            node("DestroyedRewardPanel", rect((0.5, 1), (0, 0), (W, 200), pivot=(0.5, 1)), [], [
                label("DestroyedLabel", rect((0, 1), (84, 0), (400, 56), pivot=(0, 1)), "DESTROYED", 40,
                      align="MiddleLeft", color=KHAKI_LIGHT),
                resource_item("DestroyedRewardResourceItem", rect((1, 1), (-84, 0), (180, 56), pivot=(1, 1))),
                node("DestroyedDataList", rect((0, 1), (84, -64), (W - 168, 136), pivot=(0, 1)),
                     [{"type": "DataListComponentCtrl"},
                      {"type": "HorizontalLayoutGroup", "spacing": 10, "childAlignment": "UpperLeft"}]),
            ], active=False),
            node("DefeatReasonText", rect((0.5, 1), (0, 0), (W - 160, 46), pivot=(0.5, 1)),
                 [text("Out of fuel.", 38, color=CREAM)], active=False),
            # A versus match's score, the winner's downs first.
            node("ScoreText", rect((0.5, 1), (0, 0), (W - 160, 140), pivot=(0.5, 1)),
                 [text("5 - 3", 110, color=CREAM)], active=False),
            node("HintText", rect((0.5, 1), (0, 0), (W - 160, 46), pivot=(0.5, 1)),
                 [text("Hint: Upgrade Armour.", 36, color=BRASS_LIGHT)], active=False),
        ]),
        # The double reward for a rewarded advertisement (hidden until advertising exists).
        node("GetRewardByAdPanel", rect((0.5, 0), (0, 142), (640, 86), pivot=(0.5, 0)),
             [image("panel_inner", sliced=True, border_scale=2)], [
                 label("Caption", rect((0, 0.5), (30, 0), (200, 60), pivot=(0, 0.5)), "BONUS", 36,
                       align="MiddleLeft", color=KHAKI_LIGHT),
                 resource_item("GetRewardByAdResourceItem", rect((0, 0.5), (300, 0), (180, 56))),
                 button("GetButton", rect((1, 0.5), (-140, 0), (250, 72)), "WATCH", "gold", "icon_watch_ad_64",
                        34, path="Container/Panel/GetRewardByAdPanel/GetButton"),
             ], active=False),
        # A link to the video tutorial after an early defeat.
        node("YoutubeTutorialPanel", rect((0.5, 0), (0, 142), (640, 86), pivot=(0.5, 0)),
             [image("panel_inner", sliced=True, border_scale=2),
              {"type": "Button", "transition": "ColorTint",
               "targetGraphic": {"ref": "Container/Panel/YoutubeTutorialPanel"}}, tap()], [
                 node("Icon", rect((0, 0.5), (50, 0), (56, 56)), [image("icon_play_64", raycast=False)]),
                 label("Caption", rect((0, 0), (40, 0), (-110, 0), anchor_max=(1, 1)),
                       "WATCH HOW TO FLY", 34, color=CREAM),
             ], active=False),
        # The choices along the bottom edge.
        node("Buttons", rect((0.5, 0), (0, 24), (W - 120, 110), pivot=(0.5, 0)),
             [{"type": "HorizontalLayoutGroup", "spacing": 28, "childAlignment": "MiddleCenter"}], [
                 button("SkipTutorialButton", rect(size=(330, 110)), "SKIP", "grey", "icon_close_64", 42,
                        active=False, path="Container/Panel/Buttons/SkipTutorialButton"),
                 button("RetryButton", rect(size=(300, 110)), "RETRY", "red", "icon_retry_64", 44,
                        active=False, path="Container/Panel/Buttons/RetryButton"),
                 button("UpgradesButton", rect(size=(380, 110)), "UPGRADES", "olive",
                        "icon_upgrade_engine_64", 40, active=False, path="Container/Panel/Buttons/UpgradesButton"),
                 button("NextButton", rect(size=(300, 110)), "NEXT", "gold", "icon_play_64", 44,
                        active=False, path="Container/Panel/Buttons/NextButton"),
                 button("WatchReplayButton", rect(size=(300, 110)), "WATCH REPLAY", "grey", None, 32,
                        active=False, path="Container/Panel/Buttons/WatchReplayButton"),
                 button("MainMenuButton", rect(size=(380, 110)), "MAIN MENU", "gold", "icon_home_64", 40,
                        active=False, path="Container/Panel/Buttons/MainMenuButton"),
             ]),
    ])
    # The crest sits astride the panel's top edge.
    crest = node("Crest", rect((0.5, 0.5), (0, H / 2 + 10), (10, 10)), [OVERLAY], [
        wings("WingsLeft", -1), wings("WingsRight", 1),
        node("Star", rect((0.5, 0.5), (0, 0), (150, 150)), [image("icon_star_128", raycast=False)]),
    ])
    container = node("Container", stretch(), [], [
        node("DefeatBG", stretch(), [image(color=RUST + "60", raycast=False), OVERLAY], active=False),
        panel, crest,
    ], active=False)
    refuel = node("RefuelingContainer", stretch(), [], [
        node("Panel", rect((0.5, 0.5), (0, 0), (900, 420)), [image("panel", sliced=True, border_scale=3)], [
            node("Icon", rect((0.5, 1), (0, -44), (128, 128), pivot=(0.5, 1)),
                 [image("icon_ability_fuel_128", raycast=False)]),
            label("Title", rect((0.5, 1), (0, -180), (800, 100), pivot=(0.5, 1)), "REFUELLING", 84,
                  color=BRASS_LIGHT),
            label("Caption", rect((0.5, 0), (0, 52), (780, 70), pivot=(0.5, 0)),
                  "Fuel station reached. The flight goes on.", 36, color=CREAM, bold=False),
        ]),
    ], active=False)
    templates = node("Templates", stretch(), [], [destroyed_item()], active=False)
    choices = ("NextButton", "MainMenuButton", "RetryButton", "UpgradesButton", "SkipTutorialButton", "WatchReplayButton")
    ctrl = {"type": "ResultWindowCtrl",
            "DefaultSelection": [{"ref": "Container/Panel/Buttons/" + n} for n in choices],
            "DestroyedListItem": {"ref": "Templates/DestroyedListItem"},
            "VictoryOrDefeatText": {"ref": "Container/Panel/VictoryOrDefeatText"},
            "WingsLeft": {"ref": "Container/Crest/WingsLeft"},
            "WingsRight": {"ref": "Container/Crest/WingsRight"},
            "Star": {"ref": "Container/Crest/Star"},
            "DefeatBG": {"ref": "Container/DefeatBG"},
            "RetryButton": {"ref": "Container/Panel/Buttons/RetryButton"},
            "UpgradesButton": {"ref": "Container/Panel/Buttons/UpgradesButton"},
            "NextButton": {"ref": "Container/Panel/Buttons/NextButton"},
            "SkipTutorialButton": {"ref": "Container/Panel/Buttons/SkipTutorialButton"},
            "WatchReplayButton": {"ref": "Container/Panel/Buttons/WatchReplayButton"},
            "MainMenuButton": {"ref": "Container/Panel/Buttons/MainMenuButton"},
            "DistancePanel": {"ref": BODY + "/Distance"},
            "ScoreText": {"ref": BODY + "/ScoreText"},
            "DistanceSlider": {"ref": BODY + "/Distance/DistanceSlider"},
            "DistanceText": {"ref": BODY + "/Distance/DistanceText"},
            "DistanceRewardResourceItem": {"ref": BODY + "/Distance/DistanceRewardResourceItem"},
            "DestroyedRewardResourceItem": {"ref": BODY + "/DestroyedRewardPanel/DestroyedRewardResourceItem"},
            "GetRewardByAdResourceItem": {"ref": "Container/Panel/GetRewardByAdPanel/GetRewardByAdResourceItem"},
            "Container": {"ref": "Container"},
            "RefuelingContainer": {"ref": "RefuelingContainer"},
            "DestroyedRewardPanel": {"ref": BODY + "/DestroyedRewardPanel"},
            "DestroyedDataList": {"ref": BODY + "/DestroyedRewardPanel/DestroyedDataList"},
            "GetRewardByAdPanel": {"ref": "Container/Panel/GetRewardByAdPanel"},
            "YoutubeTutorialPanel": {"ref": "Container/Panel/YoutubeTutorialPanel"},
            "HintText": {"ref": BODY + "/HintText"},
            "DefeatReasonText": {"ref": BODY + "/DefeatReasonText"},
            "victoryColor": BRASS_LIGHT, "defeatColor": "#e0712a",
            "GetButton": {"ref": "Container/Panel/GetRewardByAdPanel/GetButton"}}
    return node("ResultWindow", stretch(), [ctrl], [backdrop("e8"), container, refuel, templates])


def generate(out):
    gencheck.write_windows(out, [
        ("PauseWindow", fix_refs(pause_window())),
        ("ResultWindow", fix_refs(result_window())),
    ])


if __name__ == "__main__":
    raise SystemExit(gencheck.run(generate, __doc__, os.path.join(os.path.dirname(__file__), "..", "assets"),
                                  "gen_ui_result_"))
