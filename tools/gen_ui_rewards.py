#!/usr/bin/env python3
"""The three small reward windows over the menus, as window prefabs in assets/prefabs/ui/windows/:

    RateAppWindow.json     five stars to rate the game, the coins it pays, LATER
    ShareAppWindow.json    SHARE, the coins it pays, a close button
    MoreGamesWindow.json   one promoted game on a cream poster, INSTALL, the coins it pays, a close button

Each is a card in the middle of a dimmed screen (they open on the top layer over the main menu or
the hangar). Every button is a MenuButtonCtrl with the shared DefaultButtonCtrl (tap sound, press
animation).

    python3 tools/gen_ui_rewards.py            # write into assets/
    python3 tools/gen_ui_rewards.py --check    # compare a fresh run with assets/
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import gencheck  # noqa: E402
import menus_layout as L  # noqa: E402
from gen_ui_menus import BRASS, CREAM, KHAKI, caption_button, hexcol, shadowed_text  # noqa: E402

UI = "sprites/ui.json#"
# Tints over the drawn star: as drawn when chosen, dark when not.
STAR_ON = [1, 1, 1, 1]
STAR_OFF = [0.3, 0.3, 0.3, 0.9]
INK = hexcol("black")
POSTER = hexcol("cream")

CARD_W, CARD_H = 1000, 640
CARD_X, CARD_Y = (1920 - CARD_W) // 2, (1080 - CARD_H) // 2


def reward_item(rect, path, size=56):
    """The coins a window pays: the coin and the count (a ResourceItemCtrl, coloured by the code)."""
    h = rect["sizeDelta"][1]
    item = L.node("RewardResourceItem", rect, children=[
        L.image("Icon", L.rect(0, 0, h, h), UI + "icon_coin_128"),
        L.text("CountText", L.rect(h + 14, 0, rect["sizeDelta"][0] - h - 14, h), "0", size, align="MiddleLeft"),
    ])
    L.add_component(item, "ResourceItemCtrl", {"Icon": L.ref(path + "/Icon"), "CountText": L.ref(path + "/CountText")})
    return item


def reward_row(y, caption, path, color=KHAKI):
    """"<caption>  (coin) N" centred across the card."""
    return L.node("Reward", L.rect(0, y, CARD_W, 90), children=[
        L.text("Caption", L.rect(0, 0, 560, 90), caption, 44, color=color, align="MiddleRight"),
        reward_item(L.rect(580, 5, 300, 80), path + "/Reward/RewardResourceItem"),
    ])


def close_button(target):
    return L.button("CloseButton", L.rect(CARD_W - 110, CARD_H - 110, 84, 84), "button_red",
                    on_click=target + ".OnClickCloseButton",
                    children=[L.image("Icon", L.fill(left=12, right=12, bottom=12, top=12), UI + "icon_close_64")])


def card(children):
    return L.panel("Card", L.rect(CARD_X, CARD_Y, CARD_W, CARD_H), children=children)


def dim():
    return L.overlay_image("Dim", L.fill(), None, color=[0, 0, 0, 0.6], raycast=True)


def rate_window():
    W = "RateAppWindowCtrl."
    size, gap = 140, 30
    left = (CARD_W - 5 * size - 4 * gap) // 2
    stars = []
    for i in range(5):
        stars.append(L.button("Star%d" % (i + 1), L.rect(left + i * (size + gap), 0, size, size), None,
                              on_click=W + "OnClickRateStar(%d)" % i,
                              children=[L.image("Star", L.fill(), UI + "icon_star_128")]))
    children = [
        shadowed_text("Title", L.rect(0, 520, CARD_W, 100), "ENJOYING SKYREND?", 68, color=BRASS),
        L.text("Question", L.rect(60, 440, CARD_W - 120, 70), "How many stars would you give it?", 40, color=CREAM),
        L.node("Stars", L.rect(0, 260, CARD_W, size), children=stars),
        reward_row(150, "RATE AND GET", "Card"),
        caption_button("LaterButton", L.rect(330, 36, 340, 100), "LATER", 44, style="button_grey",
                       on_click=W + "OnClickLaterButton"),
    ]
    # Escape and pad B are the LATER button: no reward, the offer comes again.
    refs = {"RewardResourceItem": "Card/Reward/RewardResourceItem", "CancelButton": "Card/LaterButton",
            "RateStars": ["Card/Stars/Star%d/Star" % (i + 1) for i in range(5)]}
    w = L.window("RateAppWindow", "RateAppWindowCtrl", refs, [dim(), card(children)])
    w["components"][-1]["RateStarActiveColor"] = STAR_ON
    w["components"][-1]["RateStarInActiveColor"] = STAR_OFF
    return w


def share_window():
    W = "ShareAppWindowCtrl."
    children = [
        shadowed_text("Title", L.rect(0, 520, CARD_W, 100), "SHARE SKYREND", 68, color=BRASS),
        L.text("Body", L.rect(90, 330, CARD_W - 180, 170),
               "Tell your squadron about the game. On this computer the message and the link go to the "
               "clipboard, ready to paste.", 36, color=CREAM, wrap=True),
        reward_row(220, "SHARE AND GET", "Card"),
        caption_button("ShareButton", L.rect(300, 50, 400, 120), "SHARE", 56, style="button_gold",
                       icon="icon_play_64", on_click=W + "OnClickShareButton"),
        close_button("ShareAppWindowCtrl"),
    ]
    # The share mark of the menus sheet, not the play arrow.
    children[3]["children"][0]["components"][1]["sprite"] = {"asset": "sprites/menus.json#icon_share_64"}
    refs = {"RewardResourceItem": "Card/Reward/RewardResourceItem", "CancelButton": "Card/CloseButton"}
    return L.window("ShareAppWindow", "ShareAppWindowCtrl", refs, [dim(), card(children)])


def more_games_window():
    W = "MoreGamesWindowCtrl."
    poster_w, poster_h = 820, 330
    px = (CARD_W - poster_w) // 2
    rim = L.overlay_image("Rim", L.rect(px - 6, 174, poster_w + 12, poster_h + 12), None, color=BRASS)
    poster = L.image("Poster", L.rect(px, 180, poster_w, poster_h), None, color=POSTER, raycast=True)
    plane = L.overlay_image("Picture", L.rect(30, 40, 380, 250), "sprites/airplane_8.json#airplane_8_max")
    plane["components"][1]["preserveAspect"] = True
    poster["children"] = [
        plane,
        L.text("Kicker", L.rect(410, 220, 400, 60), "FROM THE MAKERS OF SKYREND", 20, color=INK),
        L.text("Name", L.rect(410, 140, 400, 80), "OUR NEXT GAME", 42, color=INK),
        L.node("Reward", L.rect(420, 30, 380, 90), children=[
            L.text("Caption", L.rect(0, 0, 190, 90), "INSTALL:", 36, color=INK, align="MiddleRight"),
            reward_item(L.rect(196, 10, 184, 70), "Card/Poster/Reward/RewardResourceItem", size=44),
        ]),
    ]
    children = [
        shadowed_text("Title", L.rect(0, 520, CARD_W, 100), "MORE GAMES", 68, color=BRASS),
        rim,
        poster,
        caption_button("InstallButton", L.rect(300, 40, 400, 120), "INSTALL", 56, style="button_gold",
                       icon="icon_coin_64", on_click=W + "OnClickInstallButton"),
        close_button("MoreGamesWindowCtrl"),
    ]
    refs = {"RewardResourceItem": "Card/Poster/Reward/RewardResourceItem", "CancelButton": "Card/CloseButton",
            "InstallButton": "Card/InstallButton", "InstallText": "Card/InstallButton/Label",
            "RewardRow": "Card/Poster/Reward"}
    return L.window("MoreGamesWindow", "MoreGamesWindowCtrl", refs, [dim(), card(children)])


def generate(out):
    gencheck.write_windows(out, [
        ("RateAppWindow", rate_window()),
        ("ShareAppWindow", share_window()),
        ("MoreGamesWindow", more_games_window()),
    ])


if __name__ == "__main__":
    root = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "assets")
    sys.exit(gencheck.run(generate, __doc__, root, "gen_ui_rewards_"))
