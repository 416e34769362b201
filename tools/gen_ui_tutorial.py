#!/usr/bin/env python3
"""The tutorials window, assets/prefabs/ui/windows/TutorialsWindow.json: twelve panels (a banner
title and a briefing card each), the pointer markers with the animated pointing hand and a pulsing
ring, the container that lifted overlay controls move into, and the action buttons (SKIP, YES SIR,
NEXT, RETRY, in the order the panels list them).

    python3 tools/gen_ui_tutorial.py            # into assets/
    python3 tools/gen_ui_tutorial.py --check    # compare with the shipped file
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import gencheck  # noqa: E402
from palette import hexcol  # noqa: E402
import menus_layout as L  # noqa: E402

UI = "sprites/ui.json#"
OUT = "prefabs/ui/windows/TutorialsWindow.json"


CREAM = hexcol("cream")
GOLD = hexcol("fire_yellow")
KHAKI = hexcol("khaki_light")
SHADOW = hexcol("black", 0.6)

# (panel, title, text, markers): a marker is (field, hand type, hand comes from above).
# The texts name the on-screen control and the desktop key that works it; a no-break space keeps
# a key's name on one line.
PANELS = [
    ("Intro", "WELCOME TO FLIGHT SCHOOL",
     "Your brakes are on. Tap the BRAKE switch to release them (key\u00a0B).",
     [("TutorialPanel_Intro_Marker", "HandTap", True)]),
    ("Throttle", "OPEN THE THROTTLE",
     "Push the THROTTLE lever up to FULL to roll down the runway (hold Shift or Page\u00a0Up).",
     [("TutorialPanel_Throttle_Marker", "DragUp", True)]),
    ("Joystick", "TAKE OFF",
     "Lift the nose: hold Up\u00a0Arrow (or the PITCH stick) 2\u00a0s, then let go to level off below 150\u00a0m.",
     [("TutorialPanel_Joystick_Marker", "DragUp", True)]),
    ("CanYouSee", "FUEL STATION AHEAD",
     "See the pump on the map? Land at that runway to refuel, then fly on.",
     [("TutorialPanel_FuelMap_Marker", "HandTap", False)]),
    ("Landing", "TIME TO LAND",
     "Ease the THROTTLE to the white mark (Ctrl). Let go of the stick and glide down.",
     [("TutorialPanel_Throttle_Marker_Reduce", "DragDown", True),
      ("TutorialPanel_Joystick_Marker_Reduce", "DragDown", True)]),
    ("GreatLanding", "GREAT LANDING!",
     "Well flown, pilot. You are ready for the front: your first mission awaits.", []),
    ("Attention", "TARGETS BELOW",
     "Tap the BOMB button to drop a bomb on them (key\u00a0M).",
     [("TutorialPanel_LaunchMissile_Marker", "HandTap", True)]),
    ("AnotherGroup", "ENEMY TROOPS",
     "Tap the SHOOT button to fire your guns at them (key\u00a0G).",
     [("TutorialPanel_Shoot_Marker", "HandTap", True)]),
    ("Burner", "NEED MORE SPEED?",
     "Hold the BOOST button for a burst of power (hold\u00a0F).",
     [("TutorialPanel_Burner_Marker", "HandTap", True)]),
    ("ApplyBrake", "STOP THE AIRPLANE",
     "You are down! Tap the BRAKE switch (key\u00a0B) and pull the THROTTLE to IDLE (Ctrl).",
     [("TutorialPanel_Intro_Marker_ApplyBrake", "HandTap", True)]),
    ("Revive", "TRY AGAIN?",
     "Take another run at the landing, or skip the flight school.", []),
    ("ThrottleDown", "SLOW DOWN",
     "Pull the THROTTLE lever down before you land (hold Ctrl or Page\u00a0Down).",
     [("TutorialPanel_Throttle_Down_Marker", "DragDown", True)]),
]
MARKER_ORDER = ["TutorialPanel_Intro_Marker", "TutorialPanel_Throttle_Marker", "TutorialPanel_Joystick_Marker",
                "TutorialPanel_FuelMap_Marker", "TutorialPanel_Throttle_Marker_Reduce",
                "TutorialPanel_Joystick_Marker_Reduce", "TutorialPanel_Burner_Marker",
                "TutorialPanel_LaunchMissile_Marker", "TutorialPanel_Shoot_Marker",
                "TutorialPanel_Intro_Marker_ApplyBrake", "TutorialPanel_Throttle_Down_Marker"]
# Children of Buttons, in the order the panels list them ("SkipButton" before "RetryButton").
BUTTONS = [("SkipButton", "SKIP TUTORIAL", "button_grey"), ("YesSirButton", "YES SIR!", "button_gold"),
           ("NextButton", "NEXT", "button_gold"), ("RetryButton", "RETRY", "button")]

# The card sits between the pitch stick and the weapon buttons, below the airplane on its runway.
CARD_X, CARD_W = 800, 650
CARD_Y, CARD_H = 320, 220

# The ring frames the desktop-sized controls and stays on screen around those on the bottom edge.
RING, RING_ARM, RING_BAR = 150, 44, 10
HAND_W, HAND_H = 96, 112  # the pointer_hand sprite at twice its sheet size
HAND_PIVOT = (round(10.5 / 24, 4), 1.0)  # the fingertip


def curve_state(name, prop, keys, loop=True):
    return {"name": name, "curves": [{"property": prop, "curve": [[t, v] for t, v in keys]}], "loop": loop}


def hand_animator():
    """Tap: the finger pecks at the control; drags: it slides along the way the control moves."""
    states = [
        {"name": "idle", "curves": [], "loop": True},
        curve_state("hand_tap", "scale", [(0, 1), (0.25, 0.86), (0.5, 1), (0.9, 1)]),
        curve_state("drag_up", "position.y", [(0, 0), (0.7, 120), (0.9, 120), (1.0, 0)]),
        curve_state("drag_down", "position.y", [(0, 0), (0.7, -120), (0.9, -120), (1.0, 0)]),
    ]
    transitions = [{"from": "*", "trigger": t, "to": t} for t in ("hand_tap", "drag_up", "drag_down")]
    return {"type": "Animator", "states": states, "transitions": transitions, "useUnscaledTime": True}


def ring_animator():
    return {"type": "Animator", "useUnscaledTime": True,
            "states": [curve_state("pulse", "scale", [(0, 0.9), (0.45, 1.15), (0.9, 0.9)])]}


def marker(field, hand_type, from_above, path):
    # The highlight: four brass corner brackets around the control, breathing in and out.
    corners = []
    for cx, cy in ((0, 0), (1, 0), (0, 1), (1, 1)):
        for k, (w, h) in enumerate(((RING_ARM, RING_BAR), (RING_BAR, RING_ARM))):
            corners.append(L.image("Corner%d%d%s" % (cx, cy, "hv"[k]), L._rt((cx, cy), (cx, cy), (cx, cy), (0, 0), (w, h)),
                                   None, color=GOLD))
    ring = L.overlay(L.node("Ring", L._rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 0), (RING, RING)), children=corners))
    L.add_component(ring, "Animator", ring_animator())
    hand = L.overlay(L.node("Hand", L._rt((0.5, 0.5), (0.5, 0.5), HAND_PIVOT, (0, 0), (HAND_W, HAND_H)),
                  rotation=180 if from_above else None))
    hand["components"].append({"type": "Image", "sprite": {"asset": UI + "pointer_hand"}, "raycastTarget": False})
    hand["components"].append(hand_animator())
    hand["components"].append({"type": "TutorialHandCtrl", "Animator": L.ref(path + "/Hand"), "handType": hand_type})
    return L.node(field, L._rt((0, 0), (0, 0), (0.5, 0.5), (960, 540), (10, 10)), children=[ring, hand])


def shadowed(name, rt, value, size, color, align="MiddleCenter", wrap=False):
    return L.node(name, rt, children=[
        L.overlay_text("Shadow", L.fill(dx=3, dy=-3), value, size, color=SHADOW, align=align, wrap=wrap),
        L.text("Text", L.fill(), value, size, color=color, align=align, wrap=wrap),
    ])


def panel(name, title, body, markers):
    path = "Panels/TutorialPanel_" + name
    card = L.image("DescriptionText", L.rect(CARD_X, CARD_Y, CARD_W, CARD_H), UI + "panel", sliced=True)
    card["children"] = [L.text("Text", L.fill(left=40, right=40, top=56, bottom=22), body, 34, color=CREAM, wrap=True)]
    # The longest title ("WELCOME TO FLIGHT SCHOOL") fits the banner at this size.
    banner = L.overlay_image("TitleText", L.rect(CARD_X + 20, CARD_Y + CARD_H - 44, CARD_W - 40, 84), UI + "panel_inner",
                     sliced=True)
    banner["children"] = [shadowed("Title", L.fill(left=16, right=16), title, 34, GOLD)]
    kids = [card, banner] + [marker(f, t, above, path + "/" + f) for f, t, above in markers]
    return L.node("TutorialPanel_" + name, L.fill(), children=kids, active=False)


def buttons():
    kids = []
    for name, label, style in BUTTONS:
        kids.append(L.button(name, L.rect(0, 0, 360, 100), style, active=False,
                             children=[L.text("Label", L.fill(left=16, right=16, bottom=6), label, 34, color=CREAM)]))
    row = L.node("Buttons", L.rect(CARD_X, CARD_Y - 130, CARD_W, 110), children=kids)
    L.add_component(row, "HorizontalLayoutGroup", {"spacing": 40, "childAlignment": "MiddleCenter",
                                                   "controlChildWidth": False, "controlChildHeight": False})
    return row


def window():
    markers = {}
    for name, _, _, ms in PANELS:
        for field, _, _ in ms:
            markers[field] = "Panels/TutorialPanel_%s/%s" % (name, field)
    refs = {"BG": "BG", "RaycastBlocker": "RaycastBlocker",
            "TutorialPanels": ["Panels/TutorialPanel_" + p[0] for p in PANELS]}
    for field in MARKER_ORDER:
        refs[field] = markers[field]
    refs["Container"] = "Container"
    refs["Buttons"] = "Buttons"
    children = [
        # A light dim: the battlefield stays in view behind the lesson.
        L.overlay_image("BG", L.fill(), None, color=[0.05, 0.05, 0.03, 0.45]),
        L.image("RaycastBlocker", L.fill(), None, color=[0, 0, 0, 0], raycast=True),
        # Lifted controls draw over the dim and take the pointer; the cards and hands draw over them.
        L.node("Container", L.fill()),
        L.node("Panels", L.fill(), children=[panel(*p) for p in PANELS]),
        buttons(),
    ]
    return L.window("TutorialsWindow", "TutorialsWindowCtrl", refs, children)


def generate(out):
    path = os.path.join(out, OUT)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(gencheck.dump(window()))


if __name__ == "__main__":
    root = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "assets")
    sys.exit(gencheck.run(generate, __doc__, root, "gen_ui_tutorial_"))
