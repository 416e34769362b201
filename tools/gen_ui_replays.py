#!/usr/bin/env python3
"""The replays window, as a window prefab in assets/prefabs/ui/windows/:

    ReplaysWindow.json   the kept flights, newest first, eight a page (mission, result, flight time,
                         kills, date); a click on a row chooses it, WATCH plays it, EXPORT copies it
                         to the folder the FOLDER button chooses among the player's own folders and
                         says where; GHOSTS turns the ghost of the best earlier flight on and off;
                         PREVIOUS, NEXT and BACK

    python3 tools/gen_ui_replays.py            # write into assets/
    python3 tools/gen_ui_replays.py --check    # compare a fresh run with assets/
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import gencheck  # noqa: E402
from palette import hexcol  # noqa: E402
import menus_layout as L  # noqa: E402

UI = "sprites/ui.json#"
CREAM = hexcol("cream")
KHAKI = hexcol("khaki_light")
GOLD = hexcol("fire_yellow")
ROWS = 8


def row(i):
    path = "Panel/Rows/Row%d" % i
    button = L.button("Row%d" % i, L.rect(0, 490 - i * 70, 1480, 62), "button_grey",
                      on_click="ReplayRowCtrl.OnClickThis", children=[
                          L.text("Text", L.fill(left=24, right=24), "", 30, color=CREAM, align="MiddleLeft"),
                      ])
    L.add_component(button, "ReplayRowCtrl", {"index": i, "Text": L.ref(path + "/Text")})
    return button


def replays_window():
    panel = L.panel("Panel", L.rect(160, 50, 1600, 980), children=[
        L.text("Title", L.rect(40, 860, 1520, 90), "REPLAYS", 72, color=GOLD),
        L.text("Header", L.rect(84, 790, 1480, 50), "MISSION      RESULT      TIME      KILLS      DATE (UTC)", 28,
               color=KHAKI, align="MiddleLeft"),
        L.node("Rows", L.rect(60, 230, 1480, 560), children=[row(i) for i in range(ROWS)]),
        L.text("EmptyText", L.rect(60, 460, 1480, 100), "NO FLIGHTS YET: EVERY FLIGHT YOU FLY IS KEPT HERE", 36,
               color=KHAKI),
        L.text("PageText", L.rect(1200, 880, 360, 50), "", 26, color=KHAKI, align="MiddleRight"),
        L.button("GhostsButton", L.rect(40, 872, 330, 64), "button_grey", on_click="ReplaysWindowCtrl.OnClickGhostsButton",
                 children=[L.text("Text", L.fill(left=12, right=12), "GHOSTS ON", 28, color=CREAM)]),
        L.button("FolderButton", L.rect(60, 150, 240, 64), "button_grey", on_click="ReplaysWindowCtrl.OnClickFolderButton",
                 children=[L.text("Label", L.fill(left=12, right=12), "FOLDER", 28, color=CREAM)]),
        L.text("FolderText", L.rect(320, 150, 740, 64), "", 22, color=CREAM, align="MiddleLeft", wrap=True),
        L.text("MessageText", L.rect(1080, 140, 460, 84), "", 20, color=KHAKI, align="MiddleLeft", wrap=True),
        L.button("PreviousButton", L.rect(40, 30, 260, 100), "button_grey", on_click="ReplaysWindowCtrl.OnClickPreviousButton",
                 children=[L.text("Label", L.fill(left=16, right=16), "PREVIOUS", 36, color=CREAM)]),
        L.button("WatchButton", L.rect(320, 30, 260, 100), "button_gold", on_click="ReplaysWindowCtrl.OnClickWatchButton",
                 children=[L.text("Label", L.fill(left=16, right=16), "WATCH", 44, color=CREAM)]),
        L.button("ExportButton", L.rect(600, 30, 260, 100), "button_grey", on_click="ReplaysWindowCtrl.OnClickExportButton",
                 children=[L.text("Label", L.fill(left=16, right=16), "EXPORT", 40, color=CREAM)]),
        L.button("BackButton", L.rect(880, 30, 380, 100), "button_gold", on_click="ReplaysWindowCtrl.Close", children=[
            L.image("Icon", L.at_left(24, 64, 64), UI + "icon_back_64"),
            L.text("Label", L.fill(left=100, right=24), "BACK", 48, color=CREAM),
        ]),
        L.button("NextButton", L.rect(1280, 30, 280, 100), "button_grey", on_click="ReplaysWindowCtrl.OnClickNextButton",
                 children=[L.text("Label", L.fill(left=16, right=16), "NEXT", 40, color=CREAM)]),
    ])
    children = [
        L.overlay_image("Dim", L.fill(), None, color=[0, 0, 0, 0.6], raycast=True),
        panel,
    ]
    refs = {
        "Rows": ["Panel/Rows/Row%d" % i for i in range(ROWS)],
        "EmptyText": "Panel/EmptyText",
        "PageText": "Panel/PageText",
        "PreviousButton": "Panel/PreviousButton",
        "WatchButton": "Panel/WatchButton",
        "ExportButton": "Panel/ExportButton",
        "FolderText": "Panel/FolderText",
        "MessageText": "Panel/MessageText",
        "GhostsText": "Panel/GhostsButton/Text",
        "NextButton": "Panel/NextButton",
        "DefaultSelection": ["Panel/Rows/Row0", "Panel/BackButton"],
        "CancelButton": "Panel/BackButton",
    }
    return L.window("ReplaysWindow", "ReplaysWindowCtrl", refs, children)


def generate(out):
    gencheck.write_windows(out, [("ReplaysWindow", replays_window())])


if __name__ == "__main__":
    root = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "assets")
    sys.exit(gencheck.run(generate, __doc__, root, "gen_ui_replays_"))
