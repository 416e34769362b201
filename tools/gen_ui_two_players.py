#!/usr/bin/env python3
"""The two-players window, as a window prefab in assets/prefabs/ui/windows/:

    TwoPlayersWindow.json   first the mode: CO-OP or VERSUS (below them the network's HOST GAME
                            and JOIN GAME), BACK; then the seats: for each
                            player the pilot (a human, or the computer at one of three strengths),
                            the device (a keyboard set, or the first pad to press a button) and the
                            airplane from the hangar (owned airplanes only), START and BACK

    python3 tools/gen_ui_two_players.py            # write into assets/
    python3 tools/gen_ui_two_players.py --check    # compare a fresh run with assets/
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
W = "TwoPlayersWindowCtrl."


labelled = L.labelled
back_button = L.back_button


def mode_panel():
    return L.panel("ModePanel", L.rect(460, 90, 1000, 900), children=[
        L.text("Title", L.rect(40, 780, 920, 90), "TWO PLAYERS", 72, color=GOLD),
        labelled("CoopButton", L.rect(100, 620, 800, 120), "CO-OP", 56, style="button_gold",
                 on_click=W + "OnClickCoopButton"),
        L.text("CoopText", L.rect(100, 570, 800, 44), "THE NEXT MISSION: TWO AIRPLANES, ONE RUNWAY", 24,
               color=KHAKI),
        labelled("VersusButton", L.rect(100, 420, 800, 120), "VERSUS", 56, on_click=W + "OnClickVersusButton"),
        L.text("VersusText", L.rect(100, 370, 800, 44), "ONE AGAINST THE OTHER OVER THE ARENA", 24, color=KHAKI),
        # The network's two buttons, side by side.
        L.node("NetworkRow", L.rect(100, 190, 800, 120), children=[
            labelled("HostGameButton", L.rect(0, 0, 390, 120), "HOST GAME", 44, on_click=W + "OnClickHostGameButton"),
            labelled("JoinGameButton", L.rect(410, 0, 390, 120), "JOIN GAME", 44, on_click=W + "OnClickJoinGameButton"),
        ]),
        back_button(L.rect(300, 40, 400, 100), W + "OnClickBackButton"),
    ])


def seat_column(i, x):
    return L.node("Seat%d" % i, L.rect(x, 220, 700, 600), children=[
        L.text("Caption", L.rect(0, 530, 700, 70), "PLAYER %d" % (i + 1), 52, color=GOLD),
        L.text("PilotCaption", L.rect(0, 470, 700, 40), "PILOT", 26, color=KHAKI),
        labelled("PilotButton%d" % (i + 1), L.rect(60, 380, 580, 86), "HUMAN", 36, on_click=W + "OnClickPilot%d" % i),
        L.text("DeviceCaption", L.rect(0, 330, 700, 40), "CONTROLS", 26, color=KHAKI),
        labelled("DeviceButton%d" % (i + 1), L.rect(60, 240, 580, 86), "KEYBOARD", 30, on_click=W + "OnClickDevice%d" % i),
        L.text("AirplaneCaption", L.rect(0, 190, 700, 40), "AIRPLANE", 26, color=KHAKI),
        labelled("PreviousAirplaneButton%d" % (i + 1), L.rect(0, 90, 110, 96), "<", 48,
                 on_click=W + "OnClickPreviousAirplane%d" % i),
        L.text("AirplaneText", L.rect(120, 90, 460, 96), "", 36, color=CREAM),
        labelled("NextAirplaneButton%d" % (i + 1), L.rect(590, 90, 110, 96), ">", 48, on_click=W + "OnClickNextAirplane%d" % i),
    ])


def seat_panel():
    seat0 = seat_column(0, 80)
    seat1 = seat_column(1, 820)
    return L.panel("SeatPanel", L.rect(160, 50, 1600, 980), active=False, children=[
        L.text("ModeText", L.rect(40, 860, 1520, 90), "CO-OP", 72, color=GOLD),
        seat0, seat1,
        L.text("HintText", L.rect(60, 140, 1480, 56), "", 26, color=KHAKI, wrap=True),
        labelled("StartButton", L.rect(840, 30, 420, 100), "START", 52, style="button_gold",
                 on_click=W + "OnClickStartButton"),
        back_button(L.rect(340, 30, 420, 100), W + "OnClickBackButton"),
    ])


def two_players_window():
    children = [
        L.overlay_image("Dim", L.fill(), None, color=[0, 0, 0, 0.6], raycast=True),
        mode_panel(),
        seat_panel(),
    ]
    seat = "SeatPanel/Seat%d/"
    refs = {
        "ModePanel": "ModePanel",
        "SeatPanel": "SeatPanel",
        "ModeText": "SeatPanel/ModeText",
        "HintText": "SeatPanel/HintText",
        "NetworkRow": "ModePanel/NetworkRow",
        "StartButton": "SeatPanel/StartButton",
        "AirplaneArrows": [seat % i + "%sAirplaneButton%d" % (way, i + 1) for i in range(2) for way in ("Previous", "Next")],
        "PilotTexts": [seat % i + "PilotButton%d/Label" % (i + 1) for i in range(2)],
        "DeviceTexts": [seat % i + "DeviceButton%d/Label" % (i + 1) for i in range(2)],
        "AirplaneTexts": [seat % i + "AirplaneText" for i in range(2)],
        "DefaultSelection": ["ModePanel/CoopButton", "SeatPanel/StartButton"],
    }
    return L.window("TwoPlayersWindow", "TwoPlayersWindowCtrl", refs, children)


def generate(out):
    gencheck.write_windows(out, [("TwoPlayersWindow", two_players_window())])


if __name__ == "__main__":
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
    sys.exit(gencheck.run(generate, __doc__, os.path.normpath(root), "gen_ui_two_players_"))
