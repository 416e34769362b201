#!/usr/bin/env python3
"""The network's two windows, opened from TWO PLAYERS, as window prefabs in assets/prefabs/ui/windows/:

    HostGameWindow.json   the mode (CO-OP or VERSUS, a button that turns between them), the port it
                          listens on, this machine's IPv4 addresses, "WAITING FOR THE OTHER
                          PLAYER" (or why it cannot), BACK
    JoinGameWindow.json   a text field for HOST:PORT, the last five addresses joined (each a button
                          that joins it), what the join says (connecting, or why it failed), JOIN
                          and BACK

    python3 tools/gen_ui_network.py            # write into assets/
    python3 tools/gen_ui_network.py --check    # compare a fresh run with assets/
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
RECENT = 5


labelled = L.labelled
back_button = L.back_button


def dim():
    return L.overlay_image("Dim", L.fill(), None, color=[0, 0, 0, 0.6], raycast=True)


def host_game_window():
    W = "HostGameWindowCtrl."
    panel = L.panel("Panel", L.rect(460, 90, 1000, 900), children=[
        L.text("Title", L.rect(40, 780, 920, 90), "HOST GAME", 72, color=GOLD),
        L.text("ModeCaption", L.rect(100, 720, 800, 44), "MODE", 26, color=KHAKI),
        labelled("ModeButton", L.rect(100, 600, 800, 110), "CO-OP", 52, on_click=W + "OnClickModeButton"),
        L.text("ModeHint", L.rect(100, 556, 800, 40), "THE NEXT MISSION: TWO AIRPLANES, ONE RUNWAY", 24, color=KHAKI),
        L.text("PortText", L.rect(40, 480, 920, 64), "PORT 5000", 48, color=CREAM),
        L.text("AddressesCaption", L.rect(40, 430, 920, 44), "THIS MACHINE'S ADDRESSES", 26, color=KHAKI),
        L.text("AddressesText", L.rect(40, 300, 920, 130), "", 34, color=CREAM, wrap=True),
        L.text("StatusText", L.rect(40, 170, 920, 110), "", 34, color=GOLD, wrap=True),
        back_button(L.rect(300, 40, 400, 100), W + "Close"),
    ])
    refs = {
        "ModeText": "Panel/ModeButton/Label",
        "ModeHint": "Panel/ModeHint",
        "PortText": "Panel/PortText",
        "AddressesText": "Panel/AddressesText",
        "StatusText": "Panel/StatusText",
        "DefaultSelection": ["Panel/ModeButton"],
        "CancelButton": "Panel/BackButton",
    }
    return L.window("HostGameWindow", "HostGameWindowCtrl", refs, [dim(), panel])


def address_field(name, rt, path):
    n = L.image(name, rt, L.UI_SHEET + "panel_inner", sliced=True, raycast=True)
    n["children"] = [
        L.text("Placeholder", L.fill(left=24, right=24), "THE HOST'S ADDRESS:PORT", 36, color=KHAKI, align="MiddleLeft"),
        L.text("Text", L.fill(left=24, right=24), "", 40, color=CREAM, align="MiddleLeft"),
    ]
    L.add_component(n, "InputField", {"textComponent": L.ref(path + "/Text"), "placeholder": L.ref(path + "/Placeholder"),
                                      "characterLimit": 64})
    return n


def join_game_window():
    W = "JoinGameWindowCtrl."
    recent = [labelled("Recent%d" % i, L.rect(100, 490 - i * 62, 800, 56), "", 30, on_click=W + "OnClickRecent%d" % i)
              for i in range(RECENT)]
    panel = L.panel("Panel", L.rect(460, 90, 1000, 900), children=[
        L.text("Title", L.rect(40, 780, 920, 90), "JOIN GAME", 72, color=GOLD),
        L.text("AddressCaption", L.rect(100, 720, 800, 44), "HOST:PORT", 26, color=KHAKI),
        address_field("AddressField", L.rect(100, 610, 800, 100), "Panel/AddressField"),
        L.text("RecentCaption", L.rect(100, 550, 800, 44), "LAST JOINED", 26, color=KHAKI),
    ] + recent + [
        L.text("StatusText", L.rect(40, 150, 920, 80), "", 30, color=GOLD, wrap=True),
        back_button(L.rect(80, 40, 400, 100), W + "Close"),
        labelled("JoinButton", L.rect(520, 40, 400, 100), "JOIN", 52, style="button_gold", on_click=W + "OnClickJoinButton"),
    ])
    refs = {
        "AddressField": "Panel/AddressField",
        "RecentButtons": ["Panel/Recent%d" % i for i in range(RECENT)],
        "RecentTexts": ["Panel/Recent%d/Label" % i for i in range(RECENT)],
        "StatusText": "Panel/StatusText",
        "DefaultSelection": ["Panel/AddressField"],
        "CancelButton": "Panel/BackButton",
    }
    return L.window("JoinGameWindow", "JoinGameWindowCtrl", refs, [dim(), panel])


def generate(out):
    gencheck.write_windows(out, [("HostGameWindow", host_game_window()), ("JoinGameWindow", join_game_window())])


if __name__ == "__main__":
    root = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "assets")
    sys.exit(gencheck.run(generate, __doc__, root, "gen_ui_network_"))
