#!/usr/bin/env python3
"""Writes the game overlay window, assets/prefabs/ui/windows/GameOverlayWindow.json: the dials
(speed, altitude, fuel) top left, the roadmap and clock top centre, the damage picture and pause top
right, the message line below the roadmap, the throttle lever and the floating pitch stick bottom
left, and the weapon, boost, booster, brake and gear buttons bottom right.

    python3 tools/gen_ui_overlay.py            # into assets/
    python3 tools/gen_ui_overlay.py --check    # compare with the shipped file
"""
import json
import math
import re
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
sys.path.insert(0, HERE)
import gencheck  # noqa: E402

OUT = "prefabs/ui/windows/GameOverlayWindow.json"
UI_SHEET = os.path.join(ROOT, "assets", "sprites", "ui.json")

# Colours (palette names in comments).
CREAM = "#f2e6c4"        # cream
BRASS_LIGHT = "#dcb65a"  # brass_light
OLIVE_DARK = "#3d4421"   # olive_dark
BLACK = "#14110f"        # black
HEALTHY = "#d3e0a6"      # a pale olive that reads over the dark panel

# The dials are drawn at 1.5 times the sheet (3 screen pixels per art pixel).
DIAL = 1.5
# Throttle arc geometry in sheet pixels (tools/gen_ui.py draws it at twice the art size): the arc's
# centre lies 80 px left of the sprite's left edge, the track runs at a radius of about 110, from
# -33 degrees (idle, bottom tick) to +33 degrees (full, the red tick).
ARC_CENTRE_OFFSET = 80
ARC_RADIUS = 110
ARC_HALF_ANGLE = 33
THROTTLE = 1.0
# The white mark on the throttle arc: the setting the landing lessons ask for.
LANDING_THROTTLE = 0.5

# The top row, left to right (x from the screen's left edge): dials, roadmap, clock, pause, damage.
INSTRUMENTS_W = 684
ROADMAP_X, ROADMAP_W = 20 + INSTRUMENTS_W + 12, 620
CLOCK_X, CLOCK_W = ROADMAP_X + ROADMAP_W + 12, 148
PAUSE_X = CLOCK_X + CLOCK_W + 12
# Two players: the seats' strips at the left edge, and the versus score at the top middle.
STRIP_W = 560
SCORE_W = 360
assert 16 + STRIP_W < ROADMAP_X and 960 + SCORE_W / 2 < CLOCK_X


# A mark that lets a widget lie over its neighbours (a fill, an in-use glow, the lever's parts).
OVERLAY = {"type": "LayoutOverlay"}

def spr(name):
    return {"asset": "sprites/ui.json#" + name}


def part_ids():
    """Damageable part ids by name, read from the game's enumeration."""
    with open(os.path.join(ROOT, "src", "data", "Enums.h")) as f:
        src = f.read()
    block = src[src.index("#define QUORVEL_DAMAGEABLE_PART_IDS"):]
    block = block[:block.index("QUORVEL_DEFINE_ENUM")]
    return {m.group(1): int(m.group(2)) for m in re.finditer(r"X\((\w+), (\d+)\)", block)}


def sheet():
    with open(UI_SHEET) as f:
        return json.load(f)


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None, stretch=None):
    """A RectTransform. anchor is one point of the parent; stretch=(min, max) spans between two."""
    if stretch:
        amin, amax = stretch
    else:
        amin = amax = anchor
    r = {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax),
         "pivot": list(pivot if pivot else (anchor if not stretch else (0.5, 0.5))),
         "anchoredPosition": [round(pos[0], 2), round(pos[1], 2)], "sizeDelta": [round(size[0], 2), round(size[1], 2)]}
    return r


def node(name, rt, *components, children=None, active=True):
    n = {"name": name}
    if not active:
        n["active"] = False
    n["components"] = [rt] + [c for c in components if c]
    if children:
        n["children"] = children
    return n


def image(sprite=None, color=None, sliced=False, raycast=False, **extra):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = spr(sprite)
    if color is not None:
        c["color"] = color
    if sliced:
        c["imageType"] = "Sliced"
    c["raycastTarget"] = raycast
    c.update(extra)
    return c


def text(value, size, color=CREAM, align="MiddleCenter", bold=True):
    return {"type": "Text", "text": value, "fontSize": size, "bold": bold, "alignment": align, "color": color}


def text_node(name, value, size, pos, box, anchor=(0.5, 0.5), color=CREAM, align="MiddleCenter"):
    return node(name, rect(anchor, pos, box), text(value, size, color, align))


# The tap sound of every button; the flying controls keep their own pressed look (no press animation).
TAP = {"type": "DefaultButtonCtrl"}


def button_comp(pressed=None, **extra):
    c = {"type": "Button", "transition": "SpriteSwap" if pressed else "ColorTint", "navigation": "None"}
    if pressed:
        c["spriteState"] = {"pressedSprite": spr(pressed)}
    c.update(extra)
    return c


# ---------------------------------------------------------------- top left: the dials

def dial(name, gauge, needle_angle, readout_name, unit, field_w):
    d = 128 * DIAL
    needle = node("Needle", rect((0.5, 0.5), (0, 0), (12 * DIAL, 60 * DIAL), pivot=(0.5, 10 / 60)),
                  image("gauge_needle"))
    needle["transform"] = {"rotation": needle_angle}
    face = node("Face", rect((0.5, 1), (0, -8), (d, d), pivot=(0.5, 1)), image(gauge), children=[needle])
    kids = [face]
    if readout_name:
        box = node("Readout", rect((0.5, 0), (0, 12), (field_w - 40, 56), pivot=(0.5, 0)),
                   image("panel_inner", sliced=True),
                   children=[text_node(readout_name, "0", 38, (-36, 0), (field_w - 112, 52), align="MiddleRight"),
                             text_node("Unit", unit, 20, (-6, -2), (60, 40), anchor=(1, 0.5), color=BRASS_LIGHT,
                                       align="MiddleLeft")])
        box["components"][0]["pivot"] = [0.5, 0]
        kids.append(box)
    return node(name, rect((0, 1), (0, 0), (field_w, 272), pivot=(0, 1)), children=kids)


def fuel_dial(field_w):
    d = dial("Fuel", "gauge_fuel", 0, None, None, field_w)
    # The fuel bar with its percentage under the dial.
    filler = node("Filler", rect(stretch=((0, 0), (0, 1)), size=(field_w - 40, 0), pos=(0, 0)),
                  image("bar_fill_yellow", sliced=True), OVERLAY)
    filler["components"][0]["pivot"] = [0, 0.5]
    filler["components"][0]["anchoredPosition"] = [0, 0]
    pct = text_node("Percentage", "100%", 26, (0, 0), (field_w - 40, 48), color=BLACK)
    bar = node("FuelBar", rect((0.5, 0), (0, 16), (field_w - 40, 48), pivot=(0.5, 0)),
               image("bar_bg", sliced=True),
               {"type": "ProgressPanelCtrl", "ProgressFiller": {"ref": "Instruments/Fuel/FuelBar/Filler"},
                "PercentageText": {"ref": "Instruments/Fuel/FuelBar/Percentage"}},
               children=[filler, pct])
    d["children"].append(bar)
    return d


def instruments():
    field_w = 212
    gap = 8
    speed = dial("Speed", "gauge_speed", 130, "SpeedText", "KM/H", field_w)
    height = dial("Altitude", "gauge_altitude", 130, "HeightText", "M", field_w)
    fuel = fuel_dial(field_w)
    for i, d in enumerate((speed, height, fuel)):
        d["components"][0]["anchoredPosition"] = [16 + i * (field_w + gap), -8]
    w = INSTRUMENTS_W
    return node("Instruments", rect((0, 1), (20, -20), (w, 288), pivot=(0, 1)),
                image("panel", sliced=True, color=[1, 1, 1, 0.94]), children=[speed, height, fuel])


# ---------------------------------------------------------------- top centre: roadmap and clock

def roadmap():
    road_w, road_h = ROADMAP_W - 72, 24
    runway = node("RunwayIndicator", rect((0, 0.5), (0, 2), (36, 48), pivot=(0.5, 0)), image("roadmap_runway"))
    station = node("FuelStationIndicator", rect((0, 0.5), (0, 2), (36, 48), pivot=(0.5, 0)),
                   image("roadmap_fuel_station"))
    fill = node("Fill", rect(stretch=((0, 0), (1, 1)), size=(0, 0)), image("bar_fill_grass", sliced=True))
    # The airplane mark slides over the runway marks.
    handle_area = node("HandleArea", rect(stretch=((0, 0), (1, 1)), size=(0, 0)), OVERLAY,
                       children=[node("Plane", rect(stretch=((0, 0), (0, 1)), size=(48, 30 - road_h)),
                                      image("roadmap_plane"))])
    path = node("Path", rect(stretch=((0, 0), (1, 1)), size=(0, 0)),
                {"type": "Slider", "interactable": False, "transition": "None", "navigation": "None",
                 "fillRect": {"ref": "Top/Roadmap/Road/Path/FillArea/Fill"},
                 "handleRect": {"ref": "Top/Roadmap/Road/Path/HandleArea/Plane"}},
                children=[node("FillArea", rect(stretch=((0, 0), (1, 1)), size=(-8, -10)), children=[fill]),
                          handle_area])
    road = node("Road", rect((0, 0.5), (36, -24), (road_w, road_h), pivot=(0, 0.5)),
                image("roadmap_track", sliced=True),
                {"type": "RoadmapComponentCtrl", "FuelStationIndicator": {"ref": "Top/Roadmap/Road/FuelStationIndicator"},
                 "RunwayIndicator": {"ref": "Top/Roadmap/Road/RunwayIndicator"},
                 "PathSlider": {"ref": "Top/Roadmap/Road/Path"}},
                children=[runway, station, path])
    title = text_node("Title", "MISSION", 22, (36, -8), (300, 30), anchor=(0, 1), color=BRASS_LIGHT,
                      align="MiddleLeft")
    title["components"][0]["pivot"] = [0, 1]
    return node("Roadmap", rect((0, 1), (ROADMAP_X, -20), (ROADMAP_W, 128), pivot=(0, 1)),
                image("panel", sliced=True, color=[1, 1, 1, 0.94]), children=[title, road])


def clock():
    t = text_node("Time", "0:0", 40, (0, -12), (CLOCK_W - 20, 56))
    caption = text_node("Caption", "TIME", 22, (0, 34), (CLOCK_W - 20, 30), color=BRASS_LIGHT)
    return node("Clock", rect((0, 1), (CLOCK_X, -20), (CLOCK_W, 128), pivot=(0, 1)),
                image("panel", sliced=True, color=[1, 1, 1, 0.94]),
                {"type": "TimerUI", "currentTimeText": {"ref": "Top/Clock/Time"}}, children=[caption, t])


def top():
    return node("Top", rect(stretch=((0, 0), (1, 1)), size=(0, 0)), children=[roadmap(), clock()])


def message_line():
    return node("InstantMessage", rect((0, 1), (ROADMAP_X + 20, -164), (ROADMAP_W + 12 + CLOCK_W - 40, 72), pivot=(0, 1)),
                image("panel_inner", sliced=True, color=[1, 1, 1, 0.92]),
                text("", 40, CREAM), active=False)


# ---------------------------------------------------------------- the runway marker and the approach guide
# Over the battlefield, under every control: the marker rides over the next runway (pinned to the
# screen's edge, pointing, while the runway is off screen); the guide's scale stands at the right
# edge above the weapon buttons once the runway is near; the stall warning in the middle above.

FIRE = "#f0a030"


def approach_guide():
    path = "ApproachGuide/"
    arrow = node("Arrow", rect((0.5, 0.5), (0, -34), (44, 44)), image("arrow_right"))
    label = node("Label", rect((0.5, 0.5), (0, 22), (250, 50)), image("panel_inner", sliced=True, color=[1, 1, 1, 0.85]),
                 children=[text_node("Distance", "RUNWAY", 26, (0, 0), (240, 44))])
    marker = node("RunwayMarker", rect((0, 0), (960, 540), (250, 120), pivot=(0.5, 0.5)), OVERLAY, children=[label, arrow],
                  active=False)
    # Left of the damage picture and above the runway marker's place on the right edge.
    scale_h = 220
    band = node("Band", rect((0.5, 0.5), (0, 0), (40, 60)), image(None, color=[0.83, 0.88, 0.65, 0.55]))
    centre = node("Path", rect((0.5, 0.5), (0, 0), (56, 4)), image(None, color=CREAM))
    plane = node("Plane", rect((0.5, 0.5), (0, 0), (72, 12)), image(None, color=FIRE),
                 children=[node("Outline", rect(stretch=((0, 0), (1, 1)), size=(-4, -4)), image(None, color=BLACK)),
                           node("Fill", rect(stretch=((0, 0), (1, 1)), size=(-8, -8)), image(None, color=FIRE))])
    scale = node("Scale", rect((0.5, 0.5), (0, 0), (48, scale_h)), image("panel_inner", sliced=True),
                 children=[band, centre, plane])
    caption = node("Caption", rect((0.5, 0.5), (0, scale_h / 2 + 26), (220, 40)),
                   image("panel_inner", sliced=True, color=[1, 1, 1, 0.85]),
                   children=[text_node("Text", "GLIDE PATH", 22, (0, 0), (210, 36))])
    reading = node("Reading", rect((0.5, 0.5), (0, -scale_h / 2 - 28), (300, 44)),
                   image("panel_inner", sliced=True, color=[1, 1, 1, 0.85]), children=[text_node("Text", "", 24, (0, 0), (290, 40))])
    guide = node("Guide", rect((1, 0.5), (-440, 140), (300, scale_h + 120)), children=[caption, scale, reading], active=False)
    stall = node("StallWarning", rect((0.5, 0.5), (0, 150), (760, 76)), image("panel_inner", sliced=True),
                 children=[text_node("Text", "STALL! NOSE DOWN, THROTTLE UP", 34, (0, 0), (740, 70), color=FIRE)],
                 active=False)
    ctrl = {"type": "ApproachGuideCtrl",
            "Marker": {"ref": path + "RunwayMarker"}, "MarkerArrow": {"ref": path + "RunwayMarker/Arrow"},
            "DistanceText": {"ref": path + "RunwayMarker/Label/Distance"},
            "Guide": {"ref": path + "Guide"}, "GuideBand": {"ref": path + "Guide/Scale/Band"},
            "GuidePlane": {"ref": path + "Guide/Scale/Plane"}, "GuideText": {"ref": path + "Guide/Reading/Text"},
            "StallWarning": {"ref": path + "StallWarning"}}
    return node("ApproachGuide", rect(stretch=((0, 0), (1, 1)), size=(0, 0)), ctrl, children=[marker, guide, stall])


def enemy_spotter():
    # A rust chevron with a dark rim over each enemy coming into view, for a moment.
    mark = node("Mark", rect((0, 0), (0, 0), (44, 44), pivot=(0.5, 0)), OVERLAY, active=False, children=[
        node("Rim", rect((0.5, 0.5), (0, 0), (44, 44)), image("arrow_down", color=BLACK)),
        node("Chevron", rect((0.5, 0.5), (0, 2), (36, 36)), image("arrow_down", color=FIRE))])
    return node("EnemySpotter", rect(stretch=((0, 0), (1, 1)), size=(0, 0)),
                {"type": "EnemySpotterCtrl", "MarkTemplate": {"ref": "EnemySpotter/Mark"}}, children=[mark])


# ---------------------------------------------------------------- top right: damage picture, pause

PART_ORDER = ["WING_LEFT", "WING_RIGHT", "ELEVATOR_LEFT", "ELEVATOR_RIGHT", "BODY_BTM_LEFT", "BODY_BTM_RIGHT",
              "BODY_TOP_LEFT", "BODY_TOP_RIGHT", "BODY_FRONT", "ELEVATOR_LINKAGE", "FUEL_TANK", "ENGINE",
              "PILOT_SEAT_LEFT", "PILOT_SEAT_BTM", "PILOT", "GUN", "LANDING_GEAR", "PROPELLER"]
PICTURE_SCALE = 1.75


def damage_picture():
    ui = sheet()
    info, sprites = ui["damagePicture"], ui["sprites"]
    parts = info["parts"]
    ids = part_ids()
    order = [p for p in PART_ORDER if p in parts] + sorted(p for p in parts if p not in PART_ORDER)
    kids = []
    for pid in order:
        p = parts[pid]
        s = sprites[p["sprite"]]
        kids.append(node(pid, rect((0.5, 0.5), (p["pos"][0] * PICTURE_SCALE, p["pos"][1] * PICTURE_SCALE),
                                   (s["w"] * PICTURE_SCALE, s["h"] * PICTURE_SCALE)),
                         image(p["sprite"], color=HEALTHY),
                         {"type": "DamageVisualComponentCtrl", "itemId": ids[pid], "destroyedSprite": spr(p["destroyed"])}))
    size = info["size"][0] * PICTURE_SCALE
    # The parts fit into one another: the picture is one drawing.
    picture = node("Picture", rect((0.5, 0), (0, 14), (size, size), pivot=(0.5, 0)), OVERLAY, children=kids)
    caption = text_node("Caption", "DAMAGE", 22, (0, -10), (200, 30), anchor=(0.5, 1), color=BRASS_LIGHT)
    caption["components"][0]["pivot"] = [0.5, 1]
    container = node("DamagePicture", rect((1, 1), (-20, -20), (size + 40, size + 58), pivot=(1, 1)),
                     image("panel", sliced=True, color=[1, 1, 1, 0.94]), children=[caption, picture])
    return container, ["DamagePicture/Picture/" + pid for pid in order]


CAP_H = 30
CAP_FONT = 18


def key_cap(action, anchor, pos, width=56, pivot=None):
    """A small key cap that names the key (or pad button) working `action`; KeyHintCtrl fills its Label."""
    label = node("Label", rect(stretch=((0, 0), (1, 1)), size=(-8, 0)), text("", CAP_FONT, CREAM))
    return node("Key", rect(anchor, pos, (width, CAP_H), pivot=pivot or anchor),
                image("panel_inner", sliced=True, color=[1, 1, 1, 0.9]),
                {"type": "KeyHintCtrl", "action": action}, children=[label])


def icon_button(name, anchor, pos, size, bg, icon, icon_size, icon_y=0, extra=None, children=None, hold=False,
                active=True, action=None):
    icon_node = node("Icon", rect((0.5, 0.5), (0, icon_y), (icon_size, icon_size)), image(icon, preserveAspect=True))
    comp = button_comp(bg.replace("_normal", "_pressed"))
    if hold:
        comp["type"] = "HoldButtonCtrl"
    kids = list(children or [])
    kids.insert(0, icon_node)
    if action:
        kids.append(key_cap(action, (0, 1), (6, -6)))
    return node(name, rect(anchor, pos, size, pivot=(0.5, 0.5)), image(bg, sliced=True, raycast=True), comp, TAP, extra,
                children=kids, active=active)


def pause_button():
    b = icon_button("PauseButton", (0, 1), (PAUSE_X + 52, -72), (104, 104), "button_grey_normal", "icon_pause_64", 64)
    # Its key sits under it, clear of the button's face.
    b["children"].append(key_cap("Pause", (0.5, 0), (0, -6), width=64, pivot=(0.5, 1)))
    return b


# ---------------------------------------------------------------- bottom left: throttle and stick
# Both sit low in the corner, over the ground below the runway, so that the runway, the enemies and
# the sky stay clear; each names its keys.

THROTTLE_W, THROTTLE_H = 330, 252


def throttle():
    s = THROTTLE
    area_w, area_h = THROTTLE_W, THROTTLE_H
    cx, cy = 40, 150
    r = ARC_RADIUS * s
    a0, a1 = math.radians(-ARC_HALF_ANGLE), math.radians(ARC_HALF_ANGLE)
    centre_path = "Throttle/Centre"
    # The lever: a rod from the hub with the grip sprite at its end, turned as one toward the knob.
    grip_pivot = 0.2
    grip_w, grip_h = 56 * s, 28 * s
    knob_from_pivot = (20 / 28 - grip_pivot) * grip_w
    grip_x = r - knob_from_pivot
    rod = node("Rod", rect((0.5, 0.5), (0, 0), (grip_x + 6, 10), pivot=(0, 0.5)), image(None, color=BLACK),
               children=[node("Shine", rect(stretch=((0, 0), (1, 1)), size=(-4, -4)), image(None, color="#76766f"))])
    grip = node("Grip", rect((0.5, 0.5), (grip_x, 0), (grip_w, grip_h), pivot=(grip_pivot, 0.5)), image("throttle_lever"))
    liver = node("Liver", rect((0.5, 0.5), (0, 0), (4, 4)), OVERLAY, children=[rod, grip])
    liver["transform"] = {"rotation": -ARC_HALF_ANGLE}
    hub = node("Hub", rect((0.5, 0.5), (0, 0), (28, 28)), image("joystick_knob"), OVERLAY)
    knob = node("Knob", rect((0.5, 0.5), (r * math.cos(a0), r * math.sin(a0)), (44, 44)))
    start = node("StartPoint", rect((0.5, 0.5), (r * math.cos(a0), r * math.sin(a0)), (4, 4)))
    end = node("EndPoint", rect((0.5, 0.5), (r * math.cos(a1), r * math.sin(a1)), (4, 4)))
    arc = node("Arc", rect((0.5, 0.5), (ARC_CENTRE_OFFSET * s, 0), (56 * s, 144 * s), pivot=(0, 0.5)),
               image("throttle_arc"))
    # The white mark just outside the arc, across the track.
    am = a0 + (a1 - a0) * LANDING_THROTTLE
    mark_r = r + 34
    mark = node("LandingMark", rect((0.5, 0.5), (round(mark_r * math.cos(am), 2), round(mark_r * math.sin(am), 2)), (22, 7)),
                image(None, color=CREAM), OVERLAY)
    mark["transform"] = {"rotation": round(math.degrees(am), 2)}
    centre = node("Centre", rect((0, 0), (cx, cy), (10, 10)), children=[arc, mark, start, end, liver, hub, knob])
    value = node("ThrottleValue", rect((0, 0), (0, 0), (10, 10)),
                 {"type": "Slider", "interactable": False, "transition": "None", "navigation": "None",
                  "minValue": 0, "maxValue": 1, "value": 0})
    label_x = cx + ARC_CENTRE_OFFSET * s + 56 * s + 10
    caption = text_node("Caption", "THROTTLE", 22, (cx + 80, 8), (200, 30), anchor=(0, 0), color=CREAM)
    caption["components"][0]["pivot"] = [0.5, 0]
    idle = text_node("Idle", "IDLE", 20, (label_x, cy - 60 - 14), (64, 28), anchor=(0, 0), color=CREAM,
                     align="MiddleLeft")
    full = text_node("Full", "FULL", 20, (label_x, cy + 60 - 14), (64, 28), anchor=(0, 0), color=CREAM,
                     align="MiddleLeft")
    up = key_cap("ThrottleUp", (0, 0), (label_x + 68, cy + 60 - 15), width=76)
    down = key_cap("ThrottleDown", (0, 0), (label_x + 68, cy - 60 - 15), width=76)
    for k in (up, down):
        k["name"] = "KeyUp" if k is up else "KeyDown"
    return node("Throttle", rect((0, 0), (0, 0), (area_w, area_h), pivot=(0, 0)),
                image(None, color=[0, 0, 0, 0], raycast=True),
                {"type": "ThrottleSliderCtrl", "rt": {"ref": centre_path + "/Knob"},
                 "BackgroundRect": {"ref": centre_path}, "StartPoint": {"ref": centre_path + "/StartPoint"},
                 "EndPoint": {"ref": centre_path + "/EndPoint"}, "Slider": {"ref": "Throttle/ThrottleValue"},
                 "Liver": {"ref": centre_path + "/Liver"}},
                children=[centre, value, caption, idle, full, up, down])


STICK_RING = 150


def joystick():
    ring = STICK_RING
    cx, cy = 20 + ring / 2, 24 + ring / 2
    stick = node("Stick", rect((0, 0), (cx, cy), (ring, ring), pivot=(0.5, 0.5)),
                 children=[node("Ring", rect((0.5, 0.5), (0, 0), (ring, ring)), image("joystick_base")),
                           node("Knob", rect((0.5, 0.5), (0, 0), (64, 64)), image("joystick_knob"), OVERLAY)])
    side = cx + ring / 2 + 12
    caption = text_node("Caption", "PITCH", 22, (side, cy - 15), (90, 30), anchor=(0, 0), align="MiddleLeft")
    up = key_cap("PitchUp", (0, 0), (side, cy + 24), width=60)
    down = key_cap("PitchDown", (0, 0), (side, cy - 54), width=60)
    up["name"], down["name"] = "KeyUp", "KeyDown"
    # The zone a thumb lands in is wider than the stick: the stick comes to the thumb.
    return node("JoystickZone", rect((0, 0), (THROTTLE_W + 10, 0), (460, 300), pivot=(0, 0)),
                image(None, color=[0, 0, 0, 0], raycast=True),
                {"type": "AirplaneMobileInputPitchJoystickCtrl", "Container": {"ref": "JoystickZone/Stick"},
                 "HandleRect": {"ref": "JoystickZone/Stick/Knob"}, "BackgroundRect": {"ref": "JoystickZone/Stick/Ring"}},
                children=[stick, caption, up, down])


# ---------------------------------------------------------------- bottom right: buttons
# One row along the bottom edge, right to left: shoot, bomb, boost, brake, gear, the two boosters.

def counter(name):
    return node(name, rect((0.5, 0), (0, 8), (110, 30), pivot=(0.5, 0)), text("0", 24, CREAM))


def switch(name, pos, icon, caption, action):
    w, h = 118, 120
    lamp_rt = dict(anchor=(1, 1), pos=(-10, -12), size=(46, 14), pivot=(1, 1))
    lamp = node("Lamp", rect(**lamp_rt), image("bar_fill_yellow", sliced=True), OVERLAY)
    off_lamp = node("LampOff", rect(**lamp_rt), image("bar_bg", sliced=True))
    cap = node("Caption", rect((0.5, 0), (0, 8), (w - 12, 28), pivot=(0.5, 0)), text(caption, 20, CREAM))
    ic = node("Icon", rect((0.5, 0.5), (0, -2), (42, 42)), image(icon, preserveAspect=True))
    return node(name, rect((1, 0), pos, (w, h), pivot=(0.5, 0.5)), image("button_grey_normal", sliced=True, raycast=True),
                {"type": "Toggle", "transition": "SpriteSwap", "navigation": "None", "isOn": False,
                 "spriteState": {"pressedSprite": spr("button_grey_pressed")},
                 "graphic": {"ref": "Buttons/" + name + "/Lamp"}}, TAP,
                children=[off_lamp, lamp, ic, cap, key_cap(action, (0, 1), (6, -6))])


ROW_Y = 24      # the row's bottom edge
ROW_GAP = 14


def buttons():
    kids = []
    x = -20  # the right edge of the next button, from the screen's right edge

    def place(w, h):
        nonlocal x
        cx = x - w / 2
        x -= w + ROW_GAP
        return (cx, ROW_Y + h / 2)

    kids.append(icon_button("ShootButton", (1, 0), place(150, 150), (150, 150), "button_red_normal", "icon_shoot_128",
                            68, icon_y=2, children=[counter("BulletCount")], action="Shoot"))
    kids.append(icon_button("LaunchMissileButton", (1, 0), place(126, 126), (126, 126), "button_gold_normal",
                            "icon_bomb_128", 50, icon_y=-1, children=[counter("MissileCount")], action="Bomb"))
    filler = node("Filler", rect(stretch=((0, 0), (1, 1)), size=(-16, -16)),
                  image(None, color=[0.36, 0.58, 0.77, 0.85], imageType="Filled", fillMethod="Vertical", fillAmount=0),
                  OVERLAY)
    boost = icon_button("BoosterButton", (1, 0), place(126, 126), (126, 126), "button_grey_normal", "icon_boost_128",
                        50, icon_y=-1, hold=True, action="Boost",
                        children=[node("Caption", rect((0.5, 0), (0, 8), (114, 28), pivot=(0.5, 0)),
                                       text("BOOST", 20, CREAM))])
    boost["children"].insert(0, filler)
    kids.append(boost)
    kids.append(switch("BrakeButton", place(118, 120), "icon_brake_64", "BRAKE", "Brake"))
    kids.append(switch("LandingGearButton", place(118, 120), "icon_landing_gear_64", "GEAR", "Gear"))
    for name, icon, action in (("BoosterRocketEngineButton", "icon_booster_rocket_engine_128", "RocketEngine"),
                               ("BoosterMissileStrikeButton", "icon_booster_missile_strike_128", "MissileStrike")):
        # In use: a lit rim and a check mark in the corner.
        check = node("Check", rect((1, 1), (-6, -6), (44, 44), pivot=(1, 1)), image("icon_check_64", preserveAspect=True))
        mark = node("InUse", rect(stretch=((0, 0), (1, 1)), size=(0, 0)),
                    image("panel_inner", sliced=True, color=[1, 0.85, 0.3, 0.55]), OVERLAY, children=[check],
                    active=False)
        kids.append(icon_button(name, (1, 0), place(118, 118), (118, 118), "button_gold_normal", icon, 56, icon_y=-10,
                                children=[mark], active=False, action=action))
    kids.append(node("FlapButton", rect((1, 0), (-150, 640), (100, 100)), image("button_grey_normal", sliced=True,
                                                                                  raycast=True),
                     button_comp(), TAP, active=False))
    return node("Buttons", rect(stretch=((0, 0), (1, 1)), size=(0, 0)), children=kids)


# ---------------------------------------------------------------- the window

def seat_huds():
    """Two players: a compact strip for each seat at the screen's top and bottom edges (over its
    half of a split screen) and the line between the halves; SeatHudsCtrl shows them, and hides
    the one-player instruments and touch controls, while two airplanes fly. In versus the score
    stands at the top middle where the leg's roadmap was, and the roadmap is hidden."""
    def strip(name, anchor, y):
        # Two lines, so the top one ends well clear of the roadmap and the clock.
        return node(name, rect(anchor, (16, y), (STRIP_W, 72), pivot=anchor),
                    image(color=[0.08, 0.07, 0.06, 0.6]),
                    children=[node("Text", rect(stretch=((0, 0), (1, 1)), size=(-24, 0)),
                                   text("", 22, CREAM, "MiddleLeft"))])
    score = node("Score", rect((0.5, 1), (0, -20), (SCORE_W, 96), pivot=(0.5, 1)),
                 image("panel", sliced=True, color=[1, 1, 1, 0.94]), active=False,
                 children=[text_node("Text", "P1 0 - 0 P2", 44, (0, 0), (SCORE_W - 24, 80))])
    huds = node("Huds", rect(stretch=((0, 0), (1, 1)), size=(0, 0)), OVERLAY, active=False, children=[
        node("Divider", rect(stretch=((0, 0.5), (1, 0.5)), size=(0, 4)), OVERLAY, image(color=BLACK)),
        strip("Seat1", (0, 1), -12),
        strip("Seat2", (0, 0), 12),
        score,
    ])
    ctrl = {"type": "SeatHudsCtrl", "Huds": {"ref": "SeatHuds/Huds"}, "Divider": {"ref": "SeatHuds/Huds/Divider"},
            "SeatTexts": [{"ref": "SeatHuds/Huds/Seat1/Text"}, {"ref": "SeatHuds/Huds/Seat2/Text"}],
            "OnePlayerParts": [{"ref": p} for p in ("JoystickZone", "Throttle", "Instruments", "DamagePicture",
                                                    "Buttons")],
            "LegParts": [{"ref": "Top/Roadmap"}],
            "ScorePanel": {"ref": "SeatHuds/Huds/Score"}, "ScoreText": {"ref": "SeatHuds/Huds/Score/Text"}}
    return node("SeatHuds", rect(stretch=((0, 0), (1, 1)), size=(0, 0)), OVERLAY, ctrl, children=[huds])


def window():
    damage, part_paths = damage_picture()
    b = "Buttons/"
    ctrl = {
        "type": "GameOverlayWindowCtrl",
        "cv": {"ref": "."},
        "Joystick": {"ref": "JoystickZone"},
        "ThrottleSlider": {"ref": "Throttle/ThrottleValue"},
        "ThrottleLever": {"ref": "Throttle"},
        "RoadmapComponent": {"ref": "Top/Roadmap/Road"},
        "damageVisualComponents": [{"ref": p} for p in part_paths],
        "SpeedText": {"ref": "Instruments/Speed/Readout/SpeedText"},
        "HeightText": {"ref": "Instruments/Altitude/Readout/HeightText"},
        "SpeedIndicatorParent": {"ref": "Instruments/Speed/Face/Needle"},
        "HeightIndicatorParent": {"ref": "Instruments/Altitude/Face/Needle"},
        "FuelIndicatorParent": {"ref": "Instruments/Fuel/Face/Needle"},
        "TimerUI": {"ref": "Top/Clock"},
        "FuelProgresspanel": {"ref": "Instruments/Fuel/FuelBar"},
        "fuelIndicatorMaxAngle": 120,
        "fuelIndicatorMinAngle": 210,
        "BrakeButton": {"ref": b + "BrakeButton"},
        "LandingGearButton": {"ref": b + "LandingGearButton"},
        "FlapButton": {"ref": b + "FlapButton"},
        "DamageVisualRepContainer": {"ref": "DamagePicture"},
        "ShootButton": {"ref": b + "ShootButton"},
        "LaunchMissileButton": {"ref": b + "LaunchMissileButton"},
        "BoosterButton": {"ref": b + "BoosterButton"},
        "PauseButton": {"ref": "PauseButton"},
        # Escape pauses; arrows and Enter stay with the flight.
        "CancelButton": {"ref": "PauseButton"},
        "navigable": False,
        "BoosterMissileStrikeButton": {"ref": b + "BoosterMissileStrikeButton"},
        "BoosterRocketEngineButton": {"ref": b + "BoosterRocketEngineButton"},
        "BoosterMissileStrikeEnableImage": {"ref": b + "BoosterMissileStrikeButton/InUse"},
        "BoosterRocketEngineEnableImage": {"ref": b + "BoosterRocketEngineButton/InUse"},
        "BulletCountText": {"ref": b + "ShootButton/BulletCount"},
        "MissileCountText": {"ref": b + "LaunchMissileButton/MissileCount"},
        "InstantMessageText": {"ref": "InstantMessage"},
        "BoosterFiller": {"ref": b + "BoosterButton/Filler"},
    }
    # Drawing order: touch zones first (everything else lies over them), then panels and buttons.
    children = [enemy_spotter(), approach_guide(), joystick(), throttle(), instruments(), top(), message_line(), damage, pause_button(),
                buttons(), seat_huds()]
    return node("GameOverlayWindow", rect(stretch=((0, 0), (1, 1)), size=(0, 0)),
                {"type": "CanvasGroup"}, ctrl, children=children)


def generate(out):
    path = os.path.join(out, OUT)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(gencheck.dump(window()))


def main():
    return gencheck.run(generate, __doc__, os.path.join(ROOT, "assets"), "gen_ui_overlay_")


if __name__ == "__main__":
    sys.exit(main())
