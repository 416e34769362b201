#!/usr/bin/env python3
"""The story pages, the start-up splash, the settings window and the overlay message, as window
prefabs in assets/prefabs/ui/windows/:

    StoryWindow.json           seven briefing pages (before missions 1, 4, 7 ... 19) and SKIP
    SplashScreenWindow.json    the title over the morning field, a loading bar and a little airplane
                               that flies along it
    SettingsWindow.json        the keys page of the settings (the rest is in the main menu's settings):
                               a row per flight action with its keys and its pad buttons, RESET TO
                               DEFAULTS and BACK
    AccessibilityWindow.json   the accessibility page: a button per option that moves it on, and BACK
    OverlayMessageWindow.json  one line of text on a dark strip

    python3 tools/gen_ui_story.py            # write into assets/
    python3 tools/gen_ui_story.py --check    # compare a fresh run with assets/
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import gencheck  # noqa: E402
from palette import hexcol  # noqa: E402
import menus_layout as L  # noqa: E402
from layers import DRAW  # noqa: E402

UI = "sprites/ui.json#"


CREAM = hexcol("cream")
KHAKI = hexcol("khaki_light")
GOLD = hexcol("fire_yellow")
DARK = hexcol("black", 0.6)

# One page a week of the campaign: (time of day, heading, briefing).
PAGES = [
    ("morning", "WEEK 1 - FIRST PATROL",
     "Gentlemen, the enemy holds the valley and every airfield beyond it. We take the sky back one "
     "field at a time. Keep your formation, watch your fuel, and bring your aircraft home."),
    ("noon", "WEEK 2 - SUPPLY ROADS",
     "Their supply columns move up the valley road at first light. Reconnaissance has marked the "
     "depots. Go in low, hit the lorries, and keep clear of the guns on the ridge."),
    ("dusk", "WEEK 3 - FLAK ALLEY",
     "The enemy has brought his anti-aircraft guns forward. Every pass over his lines will be hot. "
     "Use the hills for cover and do not linger over a target."),
    ("night", "WEEK 4 - THE CONVOY",
     "An armoured column is moving to the front under cover of dark. It must not reach the crossing. "
     "Bombs first, then the guns. The men on the ground are counting on us."),
    ("morning", "WEEK 5 - ROCKET SITES",
     "Rocket batteries are shelling our forward fields. When you hear the siren, keep your speed up "
     "and stay low. Find the launchers and put them out of action."),
    ("dusk", "WEEK 6 - FRESH FIGHTERS",
     "A new fighter wing has arrived across the river. Expect company over every target. Fly as a "
     "pair, guard each other's tails, and trust your aircraft."),
    ("noon", "WEEK 7 - THE LAST PUSH",
     "This is the push we have waited for all year. Clear the road ahead of our columns and hold the "
     "sky until they are through. Good hunting, all of you."),
]


backdrop = L.battlefield_backdrop


def shadowed(name, rt, value, size, color=CREAM, align="MiddleCenter", wrap=False):
    return L.node(name, rt, children=[
        L.overlay_text("Shadow", L.fill(dx=3, dy=-3), value, size, color=DARK, align=align, wrap=wrap),
        L.text("Text", L.fill(), value, size, color=color, align=align, wrap=wrap),
    ])


def story_page(i):
    time, heading, body = PAGES[i]
    return L.node("Story%d" % (i + 1), L.fill(), active=(i == 0), children=[
        backdrop(time),
        L.overlay_image("Dim", L.fill(), None, color=[0, 0, 0, 0.35]),
        L.panel("Card", L.rect(310, 260, 1300, 580), children=[
            L.text("Kicker", L.rect(80, 470, 1140, 60), "SQUADRON BRIEFING, 1944", 32, color=KHAKI,
                   align="MiddleLeft"),
            shadowed("Heading", L.rect(80, 380, 1140, 90), heading, 64, color=GOLD, align="MiddleLeft"),
            L.text("Body", L.rect(80, 120, 1140, 240), body, 40, color=CREAM, align="UpperLeft", wrap=True),
            L.text("Signature", L.rect(80, 50, 1140, 60), "SQUADRON LEADER", 30, color=KHAKI, align="MiddleRight"),
        ]),
    ])


def story_window():
    pages = [story_page(i) for i in range(len(PAGES))]
    children = [
        L.overlay_image("Blocker", L.fill(), None, color=[0, 0, 0, 1], raycast=True),
        L.node("Pages", L.fill(), children=pages),
        # Skipping the story leaves the mission for the map: the label says where it goes.
        L.button("SkipButton", L.rect(1420, 60, 440, 110), "button", on_click="StoryWindowCtrl.OnClickSkipTutorialButton",
                 children=[L.text("Label", L.fill(left=24, right=24), "BACK TO MAP", 44, color=CREAM)]),
    ]
    refs = {"stories": ["Pages/Story%d" % (i + 1) for i in range(len(PAGES))], "DefaultSelection": ["SkipButton"],
            "CancelButton": "SkipButton"}
    return L.window("StoryWindow", "StoryWindowCtrl", refs, children)


def splash_window():
    bar_w = 1000
    bar = L.progress("ProgressPanel", L.rect(460, 120, bar_w, 70), "LOADING", "ProgressPanel")
    # A slider that is only a gauge: its handle, a little airplane, rides above the bar.
    slider = L.node("ProgressSlider", L.rect(460, 200, bar_w, 80), children=[
        L.node("HandleArea", L.fill(left=40, right=40), children=[
            # The map marker points up; turned to fly to the right along the bar.
            L.image("Handle", L._rt((0, 0), (0, 1), (0.5, 0.5), (0, 0), (80, 0)), UI + "roadmap_plane", rotation=-90),
        ]),
    ])
    L.add_component(slider, "Slider", {"handleRect": L.ref("ProgressSlider/HandleArea/Handle"),
                                       "interactable": False, "minValue": 0, "maxValue": 1, "value": 0})
    airplane = L.overlay_image("Airplane", L.rect(610, 470, 700, 300), "sprites/airplane_1.json#airplane_1")
    airplane["components"][1]["preserveAspect"] = True
    children = [
        backdrop("morning"),
        airplane,
        shadowed("Title", L.rect(360, 760, 1200, 200), "SKYREND", 180, color=GOLD),
        bar,
        slider,
    ]
    refs = {"ProgressPanel": "ProgressPanel", "ProgressSlider": "ProgressSlider"}
    return L.window("SplashScreenWindow", "SplashScreenWindowCtrl", refs, children)


# The keys page's rows, in the order of the game's action table (the captions are the table's
# too): player 1's keys and pad, then player 2's keys (the same actions with "P2" after the name;
# the pause is both players').
KEY_ROWS = [
    ("ThrottleUp", "THROTTLE UP"), ("ThrottleDown", "THROTTLE DOWN"), ("PitchUp", "NOSE UP"),
    ("PitchDown", "NOSE DOWN"), ("Brakes", "BRAKES ON/OFF"), ("Gear", "LANDING GEAR"),
    ("Guns", "GUNS"), ("Bomb", "BOMB"), ("Boost", "BOOST (HOLD)"),
    ("RocketEngine", "ROCKET ENGINE"), ("MissileStrike", "MISSILE STRIKE"), ("Pause", "PAUSE"),
]
# What each row shows before the game writes the bound keys (the shipped keys).
KEY_LABELS = {"ThrottleUp": "LEFT SHIFT / PAGE UP", "ThrottleDown": "LEFT CTRL / PAGE DOWN",
              "PitchUp": "UP / KEYPAD 8", "PitchDown": "DOWN / KEYPAD 2", "Brakes": "B",
              "Gear": "L", "Guns": "G", "Bomb": "M", "Boost": "F", "RocketEngine": "1", "MissileStrike": "2",
              "Pause": "P"}
KEY_LABELS_P2 = {"ThrottleUp": "U", "ThrottleDown": "J", "PitchUp": "I", "PitchDown": "K", "Brakes": "Y",
                 "Gear": "N", "Guns": "O", "Bomb": ";", "Boost": "RIGHT SHIFT", "RocketEngine": "9",
                 "MissileStrike": "0"}
PAD_LABELS = {"ThrottleUp": "RT", "ThrottleDown": "LT", "PitchUp": "L-STICK / D-PAD \u2191",
              "PitchDown": "L-STICK / D-PAD \u2193", "Brakes": "Y", "Gear": "X", "Guns": "A", "Bomb": "B",
              "Boost": "RB", "RocketEngine": "LB", "MissileStrike": "R3", "Pause": "-"}


def binding_button(row, action, name, x, w, label, pad):
    button = L.button(name, L.rect(x, 0, w, ROW_H), "button_grey", on_click="KeyBindingItemCtrl.OnClickThis", children=[
        L.text("KeyText", L.fill(left=10, right=10), label, 20, color=CREAM, wrap=True),
    ])
    fields = {"action": action, "KeyText": L.ref("Panel/Row_%s/%s/KeyText" % (row, name))}
    if pad:
        fields["pad"] = True
    L.add_component(button, "KeyBindingItemCtrl", fields)
    return button


ROW_H = 44
# The columns: caption, player 1's keys, player 1's pad, player 2's keys (x, width).
COLUMNS = ((0, 300), (310, 380), (700, 300), (1010, 380))


def key_row(action, caption, x, y):
    cells = [
        L.text("Caption", L.rect(COLUMNS[0][0], 0, COLUMNS[0][1], ROW_H), caption, 22, color=CREAM, align="MiddleLeft"),
        binding_button(action, action, "Key_" + action, COLUMNS[1][0], COLUMNS[1][1], KEY_LABELS[action], False),
        binding_button(action, action, "Pad_" + action, COLUMNS[2][0], COLUMNS[2][1], PAD_LABELS[action], True),
    ]
    if action in KEY_LABELS_P2:
        cells.append(binding_button(action, action + "P2", "Key2_" + action, COLUMNS[3][0], COLUMNS[3][1],
                                    KEY_LABELS_P2[action], False))
    return L.node("Row_" + action, L.rect(x, y, 1390, ROW_H), children=cells)


def settings_window():
    rows = [key_row(action, caption, 105, 760 - i * 50) for i, (action, caption) in enumerate(KEY_ROWS)]
    heads = [L.text(name, L.rect(105 + x, 812, w, 44), caption, 26, color=KHAKI)
             for name, (x, w), caption in (("KeysHead", COLUMNS[1], "PLAYER 1 KEYS"), ("PadHead", COLUMNS[2], "PLAYER 1 PAD"),
                                           ("Keys2Head", COLUMNS[3], "PLAYER 2 KEYS"))]
    panel = L.panel("Panel", L.rect(160, 50, 1600, 980), children=[
        shadowed("Title", L.rect(40, 860, 1520, 90), "KEYS", 72, color=GOLD),
    ] + heads + rows + [
        L.text("MessageText", L.rect(60, 150, 1480, 56), "ENTER OR CLICK TO CHANGE A KEY OR PAD BUTTON", 30,
               color=KHAKI),
        L.button("ResetButton", L.rect(270, 30, 500, 100), "button_grey", on_click="KeyBindingsPanelCtrl.OnClickResetButton",
                 children=[L.text("Label", L.fill(left=20, right=20), "RESET TO DEFAULTS", 36, color=CREAM)]),
        L.button("BackButton", L.rect(830, 30, 500, 100), "button_gold", on_click="SettingsWindowCtrl.Close", children=[
            L.image("Icon", L.at_left(24, 64, 64), UI + "icon_back_64"),
            L.text("Label", L.fill(left=100, right=24), "BACK", 48, color=CREAM),
        ]),
    ])
    L.add_component(panel, "KeyBindingsPanelCtrl", {
        "items": [L.ref("Panel/Row_%s/%s_%s" % (a, kind, a)) for a, _ in KEY_ROWS
                  for kind in ("Key", "Pad", "Key2") if kind != "Key2" or a in KEY_LABELS_P2],
        "MessageText": L.ref("Panel/MessageText"),
    })
    children = [
        L.overlay_image("Dim", L.fill(), None, color=[0, 0, 0, 0.6], raycast=True),
        panel,
    ]
    refs = {"DefaultSelection": ["Panel/Row_ThrottleUp/Key_ThrottleUp"], "CancelButton": "Panel/BackButton"}
    return L.window("SettingsWindow", "SettingsWindowCtrl", refs, children)


ACCESS_ROWS = [
    ("GameSpeed", "GAME SPEED: 100 %"), ("FireToggles", "GUNS: ONE BURST A PRESS"),
    ("BoostToggles", "BOOST: WHILE HELD"), ("ScreenShake", "SCREEN SHAKE: ON"), ("Flashes", "FLASHES: ON"),
    ("HudText", "HUD TEXT: NORMAL"), ("Rumble", "RUMBLE: FULL"),
]


def accessibility_window():
    rows = []
    for i, (option, label) in enumerate(ACCESS_ROWS):
        button = L.button("Option_" + option, L.rect(300, 770 - i * 90, 1000, 80), "button_grey",
                          on_click="AccessibilityItemCtrl.OnClickThis", children=[
                              L.text("Label", L.fill(left=20, right=20), label, 32, color=CREAM)])
        L.add_component(button, "AccessibilityItemCtrl",
                        {"option": option, "Label": L.ref("Panel/Option_%s/Label" % option)})
        rows.append(button)
    panel = L.panel("Panel", L.rect(160, 50, 1600, 980), children=[
        shadowed("Title", L.rect(40, 860, 1520, 90), "ACCESSIBILITY", 72, color=GOLD),
    ] + rows + [
        L.text("Hint", L.rect(60, 140, 1480, 60), "EACH BUTTON MOVES ITS OPTION ON; THE CHOICE IS KEPT", 30,
               color=KHAKI),
        L.button("BackButton", L.rect(550, 30, 500, 100), "button_gold", on_click="AccessibilityWindowCtrl.Close",
                 children=[
                     L.image("Icon", L.at_left(24, 64, 64), UI + "icon_back_64"),
                     L.text("Label", L.fill(left=100, right=24), "BACK", 48, color=CREAM),
                 ]),
    ])
    children = [
        L.overlay_image("Dim", L.fill(), None, color=[0, 0, 0, 0.6], raycast=True),
        panel,
    ]
    refs = {"DefaultSelection": ["Panel/Option_GameSpeed"], "CancelButton": "Panel/BackButton"}
    return L.window("AccessibilityWindow", "AccessibilityWindowCtrl", refs, children)


def overlay_message_window():
    children = [
        L.overlay_image("Strip", L.rect(260, 470, 1400, 140), None, color=[0.08, 0.07, 0.06, 0.8]),
        L.text("MessageText", L.rect(300, 470, 1320, 140), "", 52, color=CREAM, wrap=True),
    ]
    n = L.window("OverlayMessageWindow", "OverlayMessageWindowCtrl", {"MessageText": "MessageText"}, children)
    # Its own canvas, so that a panel opened after the message (the flight school's) cannot cover it.
    return L.add_component(n, "Canvas", {"sortingOrder": DRAW["MessageCanvas"], "receivesPointer": False})


def generate(out):
    gencheck.write_windows(out, [
        ("StoryWindow", story_window()),
        ("SplashScreenWindow", splash_window()),
        ("SettingsWindow", settings_window()),
        ("AccessibilityWindow", accessibility_window()),
        ("OverlayMessageWindow", overlay_message_window()),
    ])


if __name__ == "__main__":
    root = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "assets")
    sys.exit(gencheck.run(generate, __doc__, root, "gen_ui_story_"))
