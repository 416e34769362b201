"""(library) The main scene's managers that no other generator owns: the object pool, the sound list,
effects, the world clock, advertising, analytics, local notifications, the review prompt, the
tutorial and ad mediation. tools/gen_stages.py writes assets/scenes/MainScene.json with these
around its own managers (upgrades, abilities, the mission controller), containers and camera rig.
"""
import gen_fx_prefabs

# name, music, voices, volume, loop (every clip is sounds/<name>.wav at pitch 1)
SOUNDS = [
    ("BGMSad", True, 1, 0.55, True),
    ("BGMFighter", True, 1, 0.45, True),
    ("EndOfWar", True, 1, 0.7, False),
    ("BattlefieldSound", False, 1, 0.5, True),
    ("Siren", False, 1, 0.6, False),  # one wail per danger, at most every 20 s
    ("TrainLoop", False, 1, 0.6, True),
    ("EngineStart", False, 1, 0.8, False),
    ("EngineWorking", False, 1, 0.55, True),
    ("RocketEingine", False, 1, 0.8, False),
    ("Bomb", False, 3, 0.9, False),
    ("MetalHit", False, 4, 0.6, False),
    ("MetalHit2", False, 3, 0.6, False),
    ("MetalHit3", False, 3, 0.6, False),
    ("BulletFlyby", False, 3, 0.5, False),
    ("ButtonTap", False, 2, 0.7, False),
    ("UpgradeAction", False, 1, 0.8, False),
    ("PlayerGunShot", False, 4, 0.45, False),
    ("SoldierShot", False, 4, 0.5, False),
    ("MissileLaunch", False, 4, 0.7, False),
    ("MissileExplosion", False, 4, 0.8, False),
    ("BombWhistle", False, 3, 0.6, False),
    ("BombBlast", False, 3, 0.9, False),
]

# The reminders: id, counted from install, a lapse reminder, minutes (or the hour of `day`), day,
# title, text, analytics event.
NOTIFICATIONS = [
    (1, False, True, 1440, 0, "Your squadron is waiting",
     "The front line needs you, pilot. Take off for today's mission!", "NOTIFICATION_LAPSE_1_DAY"),
    (2, False, True, 4320, 0, "The hangar misses you",
     "Three days on the ground. Your plane is fuelled and ready.", "NOTIFICATION_LAPSE_3_DAYS"),
    (3, True, False, 2880, 0, "New orders, pilot",
     "Spend your coins on upgrades and fly further on one tank.", "NOTIFICATION_INSTALL_2_DAYS"),
    (4, False, False, 19.3, 1, "Evening sortie",
     "The enemy moves at dusk. Fly a mission tonight!", "NOTIFICATION_EVENING_DAY_1"),
]


def manager(name, **fields):
    return {"name": name, "components": [dict({"type": name}, **fields)]}


def sounds():
    return [{"name": n, "clip": {"asset": "sounds/%s.wav" % n}, "isMusic": music, "bufferSize": voices,
             "volume": volume, "pitch": 1, "loop": loop} for n, music, voices, volume, loop in SOUNDS]


def notifications():
    keys = ("itemId", "isTimeFromInstall", "isLapseNotification", "time", "day", "name", "description",
            "analyticsEventName")
    return [dict(zip(keys, n)) for n in NOTIFICATIONS]


def managers_before():
    """The managers ahead of the mission's own, in the order they wake."""
    return [
        manager("ObjectPooler", pools=gen_fx_prefabs.pools()),
        manager("SoundController", sounds=sounds()),
        manager("FXController"),
        manager("WorldClock"),
    ]


def managers_after():
    return [
        manager("AdController", inBetweenAdTime=180, minimumMissionForAd=2),
        manager("AnalyticsController"),
        manager("LocalNotificationController", notifications=notifications()),
        manager("InAppReviewController"),
        manager("TutorialController", isTutorialEnabled=True),
    ]


def roots_after_designs():
    """Scene roots between the designs holder and the interface."""
    return [manager("MediationController")]
