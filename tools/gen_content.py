#!/usr/bin/env python3
"""Writes the game's content document and upgrade tables into assets/.

Deterministic: the same program writes the same bytes. Run from anywhere:
    python3 tools/gen_content.py [--out DIR]
    python3 tools/gen_content.py --check     compare a fresh run with assets/, exit 1 on a difference

The shape (campaign, economy, abilities) is explained in assets/README.md; the numbers that
drive it are the tables at the top of this file.
"""

import argparse
import json
import math
import os

# ---------------------------------------------------------------- campaign and income model

MISSIONS = 39
MISSIONS_PER_WEEK = 3
WAR_END_MISSION = 21          # end of the war (week 7); weeks 8..13 need OPERATION_OVERLOAD
REPLAYS_PER_WEEK = 2          # a few replays, never a grind
# Share of a leg's enemies a player destroys on the way, as the campaign simulator measures it with
# the test pilot (the line under its table: 121 of 644, 18.8 %), which leads its bombs onto what lies
# ahead and dives its guns at what the rounds left can finish; a player who fights less earns less.
KILL_SHARE = 0.19
# An airplane is paid for from the previous week's pay: the week it arrives in cannot be flown to
# the end on an older airplane, so it must be affordable on arrival, with some left for upgrades.
AIRPLANE_SHARE = 0.6


def week_of(mission):
    return (mission - 1) // MISSIONS_PER_WEEK + 1


def distance_reward(mission):
    """Suggested first reward of each mission record (coins for the whole leg)."""
    return 40 + 20 * mission


def enemies_in_week(week):
    return 6 + 2 * week


def average_kill_reward(week):
    """Early weeks are mostly infantry (1 coin), later weeks bring guns, rockets and armour."""
    return 1.2 + 0.15 * (week - 1)


def mission_income(mission):
    week = week_of(mission)
    # Kill rewards are multiplied by the mission number (the economy's rule).
    kills = enemies_in_week(week) * average_kill_reward(week) * mission * KILL_SHARE
    return distance_reward(mission) + kills


def week_pay(week):
    """What the three missions of a week pay when each is won at the first attempt."""
    return sum(mission_income(m) for m in range(1, MISSIONS + 1) if week_of(m) == week)


def week_income(week):
    missions = [m for m in range(1, MISSIONS + 1) if week_of(m) == week]
    middle = missions[len(missions) // 2]
    return sum(mission_income(m) for m in missions) + REPLAYS_PER_WEEK * mission_income(middle)


def nice(value):
    """Prices a player can read at a glance."""
    if value <= 0:
        return 0
    step = 5 if value < 100 else 10 if value < 1000 else 50 if value < 10000 else 100
    return max(step, int(round(value / step)) * step)


# ---------------------------------------------------------------- ids and names

COIN, REAL_MONEY, WATCH_AD = 112, 113, 167
SPEED, ARMOR_ABILITY, ATTACK, WEIGHT, FUEL = 91, 92, 93, 94, 124
ROCKET_ENGINE, MISSILE_STRIKE = 159, 160

TYPES = [  # id, enum name, display name, description, picture stem (the UI sheet's names)
    (102, "ENGINE", "Engine", "Tuning that raises the speed rating", "upgrade_engine"),
    (103, "AMOUNT_OF_FUEL", "Fuel", "Bigger tanks for longer legs", "upgrade_amount_of_fuel"),
    (104, "FUEL_TANK_ARMOR", "Fuel tank armour", "Linings that raise the armour rating", "upgrade_fuel_tank_armor"),
    (105, "LIGHT_WEIGHT_MATERIALS", "Light materials", "Lighter parts that cut the weight rating",
     "upgrade_light_weight_materials"),
    (106, "GEARS", "Landing gear", "Sturdier legs that raise the speed rating", "upgrade_gears"),
    (107, "BOMBS", "Bombs", "One more bomb on the racks per level", "upgrade_bombs"),
    (108, "ARMOR", "Armour", "Plates over the cockpit and the hull", "upgrade_armor"),
    (109, "PROPELLER", "Propeller", "Stronger blades that take more hits", "upgrade_propeller"),
    (110, "GUN_MACHINE_AMOUNT", "Machine guns", "More guns, heavier bursts", "upgrade_gun_machine_amount"),
    (111, "GUN_AMMO_AMOUNT", "Ammunition", "Eight more rounds per level", "upgrade_gun_ammo_amount"),
]
TYPE_IDS = [t[0] for t in TYPES]

# What one level of each upgrade adds to the stat bars (fractions of a full bar).
AFFECT = {
    102: {SPEED: 0.025, WEIGHT: 0.008},
    103: {FUEL: 0.045, WEIGHT: 0.01},
    104: {ARMOR_ABILITY: 0.01, WEIGHT: 0.005},
    105: {WEIGHT: -0.03, SPEED: 0.01},
    106: {SPEED: 0.005, ARMOR_ABILITY: 0.005},
    107: {ATTACK: 0.02, WEIGHT: 0.01},
    108: {ARMOR_ABILITY: 0.03, WEIGHT: 0.01},
    109: {SPEED: 0.015},
    110: {ATTACK: 0.04, WEIGHT: 0.005},
    111: {ATTACK: 0.015, WEIGHT: 0.003},
}
ARMOR_PIECES = [  # id, enum name, display name
    (125, "BODY_BTM_LEFT", "Lower left plate"),
    (126, "BODY_BTM", "Belly plate"),
    (127, "BODY_BTM_RIGHT", "Lower right plate"),
    (128, "BODY_FRONT", "Nose plate"),
    (129, "BODY_TOP_LEFT", "Upper left plate"),
    (130, "BODY_TOP_RIGHT", "Upper right plate"),
    (131, "ELEVATOR_LINKAGE", "Linkage shield"),
    (132, "PILOT_SEAT_LEFT", "Seat side plate"),
    (133, "PILOT_SEAT_BTM", "Seat bottom plate"),
]
PIECE_AFFECT = {ARMOR_ABILITY: 0.005, WEIGHT: 0.002}
PIECE_MAX_LEVEL = 8  # the armour step price table has eight entries

# id, enum, name, unlock week, shop offer (None for campaign airplanes), table file suffix,
# stats: speed, armour, attack, weight, fuel (fractions of a full bar at level 1)
# The names follow the pictures of tools/gen_airplanes.py (same order): 1 is a high-wing trainer,
# 8 a twin-engine heavy, and each special airplane is a better-equipped scheme of the one before it.
AIRPLANES = [
    (88, "AIRPLANE_1", "Kestrel", 1, None, "1", (0.16, 0.12, 0.12, 0.30, 0.35)),
    (134, "AIRPLANE_2", "Falcon", 2, None, "2", (0.21, 0.15, 0.17, 0.33, 0.39)),
    (173, "AIRPLANE_2S", "Desert Falcon", 2, 146, "2S", (0.24, 0.20, 0.20, 0.32, 0.46)),
    (135, "AIRPLANE_3", "Bulldog", 3, None, "3", (0.27, 0.17, 0.22, 0.36, 0.42)),
    (136, "AIRPLANE_4", "Typhon", 4, None, "4", (0.31, 0.21, 0.28, 0.40, 0.46)),
    (174, "AIRPLANE_4S", "Sea Typhon", 4, 147, "4S", (0.34, 0.27, 0.32, 0.40, 0.52)),
    (137, "AIRPLANE_5", "Warhorse", 5, None, "5", (0.35, 0.25, 0.33, 0.45, 0.50)),
    (138, "AIRPLANE_6", "Lancer", 6, None, "6", (0.40, 0.27, 0.38, 0.43, 0.54)),
    (175, "AIRPLANE_6S", "Night Lancer", 6, 148, "6S", (0.44, 0.31, 0.42, 0.41, 0.58)),
    (139, "AIRPLANE_7", "Titan", 7, None, "7", (0.45, 0.29, 0.42, 0.48, 0.60)),
    (140, "AIRPLANE_8", "Overlord", 8, None, "8", (0.48, 0.33, 0.47, 0.52, 0.63)),
]
AIRPLANE_BLURB = {
    88: "A high-wing trainer with bomb racks; it forgives a rough landing.",
    134: "Inline-engined fighter and a steady gun platform.",
    173: "The Falcon in desert colours, with more armour and fuel.",
    135: "Radial-engined and tough; takes a beating and keeps flying.",
    136: "Built for ground attack at low level.",
    174: "The navy's Typhon: heavier guns and bigger tanks.",
    137: "Heavy, fast in a dive, eight guns.",
    138: "Long nose, long range, strong guns.",
    175: "Night fighter of the Lancer line, the fastest of its week.",
    139: "The biggest single-engine airplane of the war.",
    140: "Twin-engine heavy of the second campaign; carries more than it weighs.",
}


def level_counts(order, airplane_id):
    """Levels per upgrade type on one airplane: 5 to 8, more on later airplanes."""
    base = 5 + round(3 * order / (len(AIRPLANES) - 1))
    special = airplane_id in (173, 174, 175)
    counts = {
        102: base,
        103: base + 1,
        104: base - 1,
        105: base,
        106: 5 + (1 if order >= 5 else 0),
        107: base + 1,
        108: 8,
        109: base,
        110: 5 + (1 if order >= 8 else 0),
        111: base + 1,
    }
    if special:
        counts[104] += 1
        counts[108] = 8
    return {t: max(5, min(8, n)) for t, n in counts.items()}


# Share of an airplane's upgrade budget per type (armour is priced by the game's own step table;
# its column here only shows the way).
TYPE_WEIGHT = {102: 0.15, 103: 0.12, 104: 0.07, 105: 0.09, 106: 0.05, 107: 0.12, 108: 0.08,
               109: 0.11, 110: 0.14, 111: 0.07}
LEVEL_GROWTH = 1.5
UPGRADE_BUDGET = 1.5   # all upgrades of an airplane cost about 1.5 weeks of income of its week


LAST_AIRPLANE_BUDGET = 0.8  # the last airplane is upgraded through the whole second campaign


def upgrade_prices(week, counts, special, last):
    if last:
        weeks = range(week, week_of(MISSIONS) + 1)
        budget = LAST_AIRPLANE_BUDGET * sum(week_income(w) for w in weeks)
    else:
        budget = UPGRADE_BUDGET * week_income(week) * (1.15 if special else 1.0)
    prices = {}
    for type_id, n in counts.items():
        steps = [LEVEL_GROWTH ** (k - 2) for k in range(2, n + 1)]
        unit = budget * TYPE_WEIGHT[type_id] / sum(steps)
        levels = [0]
        for s in steps:
            price = max(10, nice(unit * s))
            # Rounding must never make a higher level as cheap as the one below it.
            if price <= levels[-1]:
                price = nice(levels[-1] * 1.1 + 5)
            levels.append(price)
        prices[type_id] = levels
    return prices


def airplane_cost(week):
    return 0 if week == 1 else nice(AIRPLANE_SHARE * week_pay(week - 1))


# ---------------------------------------------------------------- the document

def space(text):
    """Texts marked so use % for a space."""
    return text.replace(" ", "%")


def ref(item_id, value=0):
    return {str(item_id): value}


def item(item_id, name, data):
    return {"id": item_id, "name": name, "data": data}


def group(items=(), subgroups=()):
    return {"subgroups": list(subgroups), "items": list(items)}


def sub(name, body):
    return {name: body}


ENEMIES = [
    # id, enum, name, description, health, reward, attack: ar, armx, fov, ht, taiba, re, hp, sar
    (55, "SOLDIER", "Rifleman", "Infantry with a bolt-action rifle", 8, 1, (38, 45, 70, 1.6, 2, 0.6, 1, 0)),
    (63, "MACHINE_GUN_GUY", "Machine gunner", "Infantry with a light machine gun", 12, 1,
     (42, 50, 70, 0.5, 2, 0.5, 1, 0)),
    (62, "STAND_GUN_1", "Flak gun", "Light anti-aircraft gun", 30, 2, (60, 70, 75, 1.2, 4, 1.2, 3, 2.5)),
    (67, "STAND_GUN_2", "Heavy flak gun", "Heavy anti-aircraft gun", 48, 3, (72, 85, 80, 1.6, 5, 1.6, 5, 3.5)),
    (64, "ROCKET_LAUNCHER_1", "Rocket launcher", "Single-rail rocket launcher", 22, 2,
     (55, 65, 60, 2.5, 6, 1.0, 4, 3)),
    (60, "ROCKET_LAUNCHER_2", "Twin rocket launcher", "Two rails, faster reload", 30, 3,
     (62, 72, 60, 2.2, 6, 1.0, 6, 3.5)),
    (66, "ROCKET_LAUNCHER_4", "Rocket battery", "Four heavy rails; the siren warns of them", 45, 5,
     (75, 88, 65, 2.8, 7, 1.4, 9, 4.5)),
    (59, "ROCKET_LAUNCHER_9", "Rocket truck", "Rocket rails on a truck", 40, 4, (80, 95, 65, 3.2, 7, 1.2, 9, 4.5)),
    (65, "CHAIN_SHOOT_VEHICLE_1", "Halftrack", "Halftrack with a chain-fed gun", 55, 4,
     (50, 60, 70, 0.35, 3, 0.8, 1, 0)),
    (61, "CHAIN_SHOOT_VEHICLE_2", "Armoured car", "Armoured car with twin chain-fed guns", 75, 5,
     (58, 68, 70, 0.3, 3, 0.8, 1, 0)),
    (145, "TRAIN_ENGINE", "Armoured train", "Locomotive of the supply train", 160, 12, (0, 0, 10, -1, 0, 0.1, 0, 0)),
]

PROJECTILES = [
    # id, enum, name, hp, mxtd, spd, sar, efx, fire sound, explosion sound, player, homing
    (56, "SOLDIER_BULLET", "Enemy bullet", 1, 48, 60, 0, "FXBulletHit", "SoldierShot", "MetalHit2", 0, 0),
    (57, "MISSILE_1", "Light rocket", 4, 70, 28, 3, "FXExplosion1", "MissileLaunch", "MissileExplosion", 0, 0),
    (68, "MISSILE_2", "Rocket", 6, 85, 32, 3.5, "FXExplosion2", "MissileLaunch", "MissileExplosion", 0, 0),
    (143, "MISSILE_3", "Heavy rocket", 6, 100, 36, 3, "FXExplosion2", "MissileLaunch", "MissileExplosion", 0, 0),
    (141, "PLAYER_MISSILE", "Bomb", 60, 600, 0, 8, "FXBombBlast", "BombWhistle", "BombBlast", 1, 0),
    (161, "PLAYER_HOMING_MISSILE", "Homing missile", 45, 260, 55, 6, "FXExplosion3", "MissileLaunch",
     "MissileExplosion", 1, 1),
    (176, "PLAYER_BULLET", "Machine-gun bullet", 4, 100, 90, 0, "FXBulletHit", "PlayerGunShot", "MetalHit3", 0, 0),
]

PARTS = [
    # id, enum, name, health, linked upgrade (type or armour piece) or None
    (70, "LANDING_GEAR", "Landing gear", 14, 106),
    (71, "PROPELLER", "Propeller", 10, 109),
    (72, "BODY_FRONT", "Nose", 20, 128),
    (73, "BODY_BTM_LEFT", "Lower left hull", 20, 125),
    (74, "BODY_BTM_RIGHT", "Lower right hull", 20, 127),
    (75, "BODY_TOP_LEFT", "Upper left hull", 20, 129),
    (76, "BODY_TOP_RIGHT", "Upper right hull", 20, 130),
    (77, "WING_LEFT", "Left wing", 24, None),
    (78, "WING_RIGHT", "Right wing", 24, None),
    (79, "ELEVATOR_LEFT", "Left elevator", 12, None),
    (80, "ELEVATOR_RIGHT", "Right elevator", 12, None),
    (81, "GUN", "Machine gun", 14, 110),
    (82, "FUEL_TANK", "Fuel tank", 14, 104),
    (83, "ENGINE", "Engine", 28, 102),
    (84, "ELEVATOR_LINKAGE", "Elevator linkage", 8, 131),
    (85, "PILOT", "Pilot", 20, None),
    (86, "PILOT_SEAT_LEFT", "Seat side", 12, 132),
    (87, "PILOT_SEAT_BTM", "Seat bottom", 12, 133),
]

ACHIEVEMENTS = [
    (149, "UNLOCK_DOUGLAS_C_47", "Desert Falcon"),
    (154, "UNLIMITED_BOMBS", "Unlimited bombs"),
    (155, "UNLIMITED_AMMO", "Unlimited ammunition"),
    (156, "REMOVE_ADS", "No advertisements"),
    (168, "UNLOCK_SEA_TYPHON", "Sea Typhon"),
    (169, "UNLOCK_NIGHT_LANCER", "Night Lancer"),
    (170, "UNLOCK_OPERATION_OVERLOAD", "Operation Overload"),
]
AIRPLANE_ACHIEVEMENT = {146: 149, 147: 168, 148: 169}

COIN_PACKS = [  # id, name, coins, price in cents, picture
    (114, "Handful of coins", 2500, 99, "icon_coin_128"),
    (115, "Pile of coins", 7000, 249, "icon_coin_pile_128"),
    (116, "Bag of coins", 16000, 499, "icon_coin_bag_128"),
    (117, "Chest of coins", 36000, 999, "icon_coin_chest_128"),
    (119, "Vault of coins", 80000, 1999, "icon_coin_chest_128"),
]


def shop_offer(item_id, name, description, thumb, cost, template, event, rewards=(), boosters=(),
               achievements=(), discount=None):
    c = {"n": space(name), "dsc": space(description), "th": thumb, "c": cost, "pn": template}
    if discount is not None:
        c["disc"] = discount
    if rewards:
        c["r"] = [ref(k, v) for k, v in rewards]
    if boosters:
        c["rb"] = [ref(k, v) for k, v in boosters]
    if achievements:
        c["la"] = [ref(a) for a in achievements]
    code_name = NAMED_OFFERS.get(item_id, name.upper().replace(" ", "_").replace("-", "_"))
    return item(item_id, code_name, {"C": c, "AN": {"aen": event}})


# Offers that the code names (their item names follow the enumerators).
NAMED_OFFERS = {150: "SPECIAL_PACK", 151: "BEST_OFFER", 171: "OPERATION_OVERLOAD", 172: "REMOVE_ADS"}


def build_document():
    game_configs = group([
        item(1, "MISSIONS_COUNT", {"C": {"v": MISSIONS}}),
        item(2, "MORE_GAMES_REWARD", {"C": {"v": 150}}),
        item(3, "RATE_APP_REWARD", {"C": {"v": 200}}),
        item(4, "SHARE_APP_REWARD", {"C": {"v": 100}}),
        # Versus: the downs that win a match.
        item(5, "VERSUS_DOWNS_TO_WIN", {"C": {"v": 5}}),
        # Versus: game seconds before the match ends on the score (an idle seat is never downed).
        item(6, "VERSUS_TIME_LIMIT", {"C": {"v": 300}}),
    ])

    def enemy(e):
        item_id, enum, name, desc, health, reward, (ar, armx, fov, ht, taiba, re, hp, sar) = e
        return item(item_id, enum, {
            "A": {"ar": ar, "armx": armx, "fov": fov, "ht": ht, "taiba": taiba, "re": re,
                  "hp": hp, "hpmx": hp, "sar": sar},
            "C": {"n": space(name), "dsc": space(desc), "h": health, "hmx": health,
                  "th": "thumb_" + enum.lower(), "rod": ref(COIN, reward), "esa": 0},
            "AN": {"aen": "KILL_" + enum},
        })

    by_id = {e[0]: e for e in ENEMIES}
    scene_items = group(subgroups=[
        sub("INFANTRY", group([enemy(by_id[i]) for i in (55, 63)])),
        sub("GUNS", group([enemy(by_id[i]) for i in (62, 67)])),
        sub("ROCKETS", group([enemy(by_id[i]) for i in (64, 60, 66, 59)])),
        sub("VEHICLES", group([enemy(by_id[i]) for i in (65, 61)])),
        sub("TRAINS", group([enemy(by_id[145])])),
    ])

    def projectile(p):
        item_id, enum, name, hp, mxtd, spd, sar, efx, fs, es, ipi, ihm = p
        return item(item_id, enum, {"C": {"n": space(name), "hp": hp, "mxtd": mxtd, "spd": spd, "sar": sar,
                                          "efx": efx, "fs": fs, "es": es, "ipi": ipi, "ihm": ihm}})

    projectiles = group(subgroups=[
        sub("ENEMY_PROJECTILES", group([projectile(p) for p in PROJECTILES if not p[10] and p[0] != 176])),
        sub("PLAYER_PROJECTILES", group([projectile(p) for p in PROJECTILES if p[10] or p[0] == 176])),
    ])

    airplanes = []
    for item_id, enum, name, week, offer, _, stats in AIRPLANES:
        c = {
            "n": space(name),
            "dsc": AIRPLANE_BLURB[item_id],
            "dab": [ref(a, v) for a, v in zip((SPEED, ARMOR_ABILITY, ATTACK, WEIGHT, FUEL), stats)],
            "uw": week,
        }
        if offer is None:
            c["c"] = ref(COIN, airplane_cost(week))
        else:
            c["c"] = ref(REAL_MONEY, OFFER_PRICE[offer])
            c["lsi"] = ref(offer)
            c["ip"] = 1
        airplanes.append(item(item_id, enum, {"C": c}))

    parts = []
    for item_id, enum, name, health, link in PARTS:
        c = {"n": space(name), "h": health}
        if link is not None:
            c["lut"] = ref(link)
        parts.append(item(item_id, enum, {"C": c}))

    def aaou(affect):
        return [ref(a, v) for a, v in affect.items()]

    types = group(
        [item(t, enum, {"C": {"n": space(name), "dsc": space(desc), "th": f"icon_{thumb}_128",
                              "aaou": aaou(AFFECT[t])}})
         for t, enum, name, desc, thumb in TYPES],
        [sub("ARMOR_PIECES", group(
            [item(p, enum, {"C": {"n": space(name), "dsc": space("Armour plate, upgraded on its own"),
                                  "th": "icon_upgrade_armor_128", "aaou": aaou(PIECE_AFFECT)}})
             for p, enum, name in ARMOR_PIECES]))])

    abilities = group([
        item(SPEED, "SPEED", {"C": {"n": "Speed", "ico": "icon_ability_speed_64"}}),
        item(ARMOR_ABILITY, "ARMOR", {"C": {"n": "Armour", "ico": "icon_ability_armor_64"}}),
        item(ATTACK, "ATTACK", {"C": {"n": "Attack", "ico": "icon_ability_attack_64"}}),
        item(WEIGHT, "WEIGHT", {"C": {"n": "Weight", "ico": "icon_ability_weight_64"}}),
        item(FUEL, "FUEL", {"C": {"n": "Fuel", "ico": "icon_ability_fuel_64"}}),
    ])

    resources = group([
        item(COIN, "COIN", {"C": {"n": "Coins", "th": "icon_coin_64", "inc": 0, "mx": 99999999}}),
        item(REAL_MONEY, "REAL_MONEY", {"C": {"n": space("Real money")}}),  # shows a price label, no icon
        item(WATCH_AD, "WATCH_AD", {"C": {"n": space("Watch an ad"), "th": "icon_watch_ad_64"}}),
    ])

    boosters = group([
        item(ROCKET_ENGINE, "BOOSTER_ROCKET_ENGINE",
             {"C": {"n": space("Rocket engine"), "th": "icon_booster_rocket_engine_64", "inc": 1, "dur": 6}}),
        item(MISSILE_STRIKE, "BOOSTER_MISSILE_STRIKE",
             {"C": {"n": space("Missile strike"), "th": "icon_booster_missile_strike_64", "inc": 1, "dur": 5}}),
    ])

    achievements = group([item(a, enum, {"C": {"n": name}}) for a, enum, name in ACHIEVEMENTS])

    money = lambda cents: ref(REAL_MONEY, cents)
    coin_packs = [shop_offer(i, n, f"{coins:,} coins".replace(",", " "), picture, money(cents),
                             "ShopItemCoins", f"SHOP_COINS_{k + 1}", rewards=[(COIN, coins)])
                  for k, (i, n, coins, cents, picture) in enumerate(COIN_PACKS)]
    unlimited = [
        shop_offer(152, "Unlimited ammunition", "Never run out of rounds", "icon_unlimited_ammo_128", money(299),
                   "ShopItemInfinite", "SHOP_UNLIMITED_AMMO", achievements=[155]),
        shop_offer(153, "Unlimited bombs", "Never run out of bombs", "icon_unlimited_bombs_128", money(299),
                   "ShopItemInfinite", "SHOP_UNLIMITED_BOMBS", achievements=[154]),
        shop_offer(172, "No advertisements", "Fly without advertisements", "icon_remove_ads_128", money(299),
                   "ShopItemInfinite", "SHOP_REMOVE_ADS", achievements=[156]),
    ]
    deals = [
        shop_offer(150, "Special pack", "10 000 coins and 3 of each booster", "icon_coin_chest_128", money(399),
                   "ShopItemDeal", "SHOP_SPECIAL_PACK", rewards=[(COIN, 10000)],
                   boosters=[(ROCKET_ENGINE, 3), (MISSILE_STRIKE, 3)], discount=40),
        shop_offer(151, "Best offer", "25 000 coins, 5 of each booster and unlimited ammunition",
                   "icon_star_128", money(799), "ShopItemDeal", "SHOP_BEST_OFFER", rewards=[(COIN, 25000)],
                   boosters=[(ROCKET_ENGINE, 5), (MISSILE_STRIKE, 5)], achievements=[155], discount=60),
    ]
    airplane_offers = []
    for offer, achievement in AIRPLANE_ACHIEVEMENT.items():
        plane = next(a for a in AIRPLANES if a[4] == offer)
        airplane_offers.append(shop_offer(
            offer, plane[2], f"Unlock the {plane[2]}", "airplane_" + plane[5].lower(),
            money(OFFER_PRICE[offer]), "ShopItemAirplane", "SHOP_" + plane[1], achievements=[achievement]))
    campaign = [shop_offer(171, "Operation Overload", "Six more weeks of missions after the war",
                           "icon_star_128", money(499), "ShopItemMap", "SHOP_OPERATION_OVERLOAD",
                           achievements=[170])]
    booster_packs = [
        shop_offer(162, "Rocket engine", "1 rocket engine booster", "icon_booster_rocket_engine_128", ref(WATCH_AD, 1),
                   "ShopItemBooster", "SHOP_BOOSTER_ROCKET_ENGINE", boosters=[(ROCKET_ENGINE, 1)]),
        shop_offer(163, "Missile strike", "1 missile strike booster", "icon_booster_missile_strike_128",
                   ref(WATCH_AD, 1), "ShopItemBooster", "SHOP_BOOSTER_MISSILE_STRIKE",
                   boosters=[(MISSILE_STRIKE, 1)]),
        shop_offer(164, "Booster pair", "1 rocket engine and 1 missile strike", "icon_boost_128",
                   ref(WATCH_AD, 1), "ShopItemBooster", "SHOP_BOOSTER_PAIR",
                   boosters=[(ROCKET_ENGINE, 1), (MISSILE_STRIKE, 1)]),
    ]
    shop = group(subgroups=[
        sub("COIN_PACKS", group(coin_packs)),
        sub("UNLIMITED_OFFERS", group(unlimited)),
        sub("DEALS", group(deals)),
        sub("AIRPLANE_OFFERS", group(airplane_offers)),
        sub("CAMPAIGN_OFFERS", group(campaign)),
        sub("BOOSTER_PACKS", group(booster_packs)),
    ])

    def market(item_id, enum, name, offers):
        return item(item_id, enum, {"C": {"n": space(name),
                                          "il": [ref(o, k) for k, o in enumerate(offers)]}})

    markets = group([
        market(118, "COIN_LIST", "Coins", [p[0] for p in COIN_PACKS]),
        market(157, "INFINITE_LIST", "Unlimited", [152, 153, 172]),
        market(158, "SPECIAL_PACK_LIST", "Special offers", [150, 151, 171, 146, 147, 148]),
        market(166, "BOOSTER_PACK_LIST", "Boosters", [162, 163, 164]),
    ])

    root = group(subgroups=[
        sub("GAME_CONFIGS", game_configs),
        sub("BATTLEFIELD", group(subgroups=[
            sub("SCENE_ITEMS", scene_items),
            sub("BULLET_OR_MISSILE_ITEMS", projectiles),
        ])),
        sub("HANGAR", group(subgroups=[
            sub("AIRPLANES", group(airplanes)),
            sub("PLANE_PARTS_DAMAGEABLE", group(parts)),
            sub("UPGRADABLE_TYPES", types),
            sub("ABILITIES", abilities),
        ])),
        sub("ECONOMY", group(subgroups=[
            sub("RESOURCE_ITEMS", resources),
            sub("BOOSTERS", boosters),
            sub("ACHIEVEMENTS", achievements),
            sub("SHOP_ITEMS", shop),
            sub("MARKET", markets),
        ])),
    ])
    return {"groups": [{"ROOT": root}]}


OFFER_PRICE = {146: 299, 147: 399, 148: 499}  # airplane offers, in cents

# ---------------------------------------------------------------- tables

LEVEL_PICTURE_WORDS = {
    102: ["Stock engine", "Tuned carburettor", "Water injection", "Two-stage supercharger", "High-octane fuel",
          "Rebuilt block", "Racing heads", "Ace engine"],
    103: ["Standard tanks", "Wing tanks", "Auxiliary tank", "Drop tank", "Twin drop tanks",
          "Ferry tanks", "Long-range tanks", "Endurance tanks"],
    104: ["Bare tanks", "Rubber lining", "Self-sealing tanks", "Plated tanks", "Double lining",
          "Heavy plating", "Armoured cells", "Fortress tanks"],
    105: ["Steel frame", "Drilled spars", "Aluminium skin", "Magnesium fittings", "Stressed skin",
          "Light alloy frame", "Flush rivets", "Featherweight airframe"],
    106: ["Stock gear", "Stiffer struts", "Oleo dampers", "Wide track", "Heavy-duty tyres",
          "Reinforced legs", "Carrier gear", "Rough-field gear"],
    107: ["No bomb racks", "1 bomb", "2 bombs", "3 bombs", "4 bombs", "5 bombs", "6 bombs", "7 bombs"],
    108: ["No armour", "Seat plate", "Cockpit plate", "Engine plate", "Belly plate", "Side plates",
          "Full plating", "Flying tank"],
    109: ["Two-blade propeller", "Three-blade propeller", "Variable pitch", "Constant speed",
          "Paddle blades", "Four-blade propeller", "Broad chord blades", "Ace propeller"],
    110: ["1 machine gun# damage x1", "2 machine guns# damage x2", "3 machine guns# damage x3",
          "4 machine guns# damage x4", "5 machine guns# damage x5", "6 machine guns# damage x6",
          "7 machine guns# damage x7", "8 machine guns# damage x8"],
    111: ["8 rounds", "16 rounds", "24 rounds", "32 rounds", "40 rounds", "48 rounds", "56 rounds", "64 rounds"],
}
BASE_LEVELS = 8

# Upgrades whose levels change the stat bars and nothing else in flight: their texts say by how much
# (from level 1), never a figure of power or protection that the game does not have.
STAT_ONLY = (102, 104, 105, 106)
ABILITY_WORDS = {SPEED: "speed", ARMOR_ABILITY: "armour", ATTACK: "attack", WEIGHT: "weight", FUEL: "fuel"}


def level_words(type_id, level):
    words = LEVEL_PICTURE_WORDS[type_id][level - 1]
    if type_id not in STAT_ONLY or level == 1:
        return words
    ability, per_level = next(iter(AFFECT[type_id].items()))
    change = ("%+.1f" % (per_level * (level - 1) * 100)).rstrip("0").rstrip(".")
    return "%s# %s %s%%" % (words, ABILITY_WORDS[ability], change)


def base_table():
    lines = ["UPGRADE TYPE," + ",".join(str(t) for t in TYPE_IDS),
             "LEVEL," + ",".join(t[2] for t in TYPES)]
    for level in range(1, BASE_LEVELS + 1):
        cells = [str(level)]
        for type_id, _, _, _, thumb in TYPES:
            words = level_words(type_id, level)
            assert "," not in words and "|" not in words
            cells.append(f"{thumb}_{level}_128|{words}")
        lines.append(",".join(cells))
    return "\n".join(lines) + "\n"


def airplane_tables():
    tables = {}
    for order, (item_id, enum, name, week, offer, suffix, _) in enumerate(AIRPLANES):
        counts = level_counts(order, item_id)
        prices = upgrade_prices(week, counts, offer is not None, order == len(AIRPLANES) - 1)
        lines = [f"AIRPLANE,{item_id},{name}",
                 "LEVEL," + ",".join(str(t) for t in TYPE_IDS),
                 "level," + ",".join(t[2] for t in TYPES)]
        for level in range(1, max(counts.values()) + 1):
            cells = [str(level)]
            for type_id in TYPE_IDS:
                cells.append(str(prices[type_id][level - 1]) if level <= counts[type_id] else "")
            lines.append(",".join(cells))
        tables[f"SK_UPGRADE_CONFIG - PLANE_{suffix}.csv"] = ("\n".join(lines) + "\n", counts, prices)
    return tables


# ---------------------------------------------------------------- checks

def check(tables):
    for order, (item_id, enum, name, week, offer, suffix, stats) in enumerate(AIRPLANES):
        _, counts, prices = tables[f"SK_UPGRADE_CONFIG - PLANE_{suffix}.csv"]
        assert all(5 <= n <= 8 for n in counts.values()), (enum, counts)
        # Every stat bar stays within a full bar, whatever is upgraded.
        top = dict(zip((SPEED, ARMOR_ABILITY, ATTACK, WEIGHT, FUEL), stats))
        low = dict(top)
        for type_id, n in counts.items():
            for ability, per_level in AFFECT[type_id].items():
                (top if per_level > 0 else low)[ability] += per_level * (n - 1)
        for ability, per_level in PIECE_AFFECT.items():
            top[ability] += per_level * (PIECE_MAX_LEVEL - 1) * len(ARMOR_PIECES)
        assert max(top.values()) <= 1.0, (enum, top)
        assert min(low.values()) >= 0.0, (enum, low)
        # Some upgrade of an airplane's week is affordable after its first mission of that week.
        first_mission = (week - 1) * MISSIONS_PER_WEEK + 1
        cheapest = min(p[1] for p in prices.values())
        assert cheapest <= mission_income(first_mission), (enum, cheapest)
        # Prices rise level by level.
        for type_id, p in prices.items():
            assert all(a < b for a, b in zip(p[1:], p[2:])), (enum, type_id, p)
    costs = [airplane_cost(a[3]) for a in AIRPLANES if a[4] is None]
    assert costs == sorted(costs)


def dump(value, indent=0, width=100):
    """JSON with short objects and lists on one line, so that an item reads at a glance."""
    compact = json.dumps(value, ensure_ascii=False, separators=(", ", ": "))
    if len(compact) + indent <= width or not isinstance(value, (dict, list)) or not value:
        return compact
    pad = " " * (indent + 2)
    if isinstance(value, dict):
        body = [f"{pad}{json.dumps(k, ensure_ascii=False)}: {dump(v, indent + 2, width)}" for k, v in value.items()]
        return "{\n" + ",\n".join(body) + "\n" + " " * indent + "}"
    body = [pad + dump(v, indent + 2, width) for v in value]
    return "[\n" + ",\n".join(body) + "\n" + " " * indent + "]"


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", default=os.path.join(here, "..", "assets"))
    parser.add_argument("--check", action="store_true",
                        help="write into a temporary folder and compare with --out byte for byte")
    args = parser.parse_args()
    if args.check:
        import filecmp
        import subprocess
        import sys
        import tempfile
        with tempfile.TemporaryDirectory() as tmp:
            subprocess.run([sys.executable, os.path.abspath(__file__), "--out", tmp], check=True,
                           stdout=subprocess.DEVNULL)
            bad = [f for f in sorted(os.listdir(tmp))
                   if not os.path.exists(os.path.join(args.out, f))
                   or not filecmp.cmp(os.path.join(tmp, f), os.path.join(args.out, f), shallow=False)]
        for f in bad:
            print("differs from a fresh run:", f)
        print("gen_content --check: %d files differ" % len(bad) if bad else "gen_content --check: content matches")
        sys.exit(1 if bad else 0)

    tables = airplane_tables()
    check(tables)
    document = build_document()
    os.makedirs(args.out, exist_ok=True)

    def write(name, text):
        with open(os.path.join(args.out, name), "w", encoding="utf-8", newline="\n") as f:
            f.write(text)

    write("appconfig.txt", dump(document) + "\n")
    write("SKUpgradeConfigBase.csv", base_table())
    for name, (text, _, _) in tables.items():
        write(name, text)

    # A summary for assets/README.md.
    print("week income:", {w: round(week_income(w)) for w in range(1, 14)})
    print("airplane cost:", {a[1]: (airplane_cost(a[3]) if a[4] is None else f"offer {a[4]}") for a in AIRPLANES})
    for name, (_, counts, prices) in tables.items():
        print(name, {t: p[1:] for t, p in prices.items() if t in (102, 103)})


if __name__ == "__main__":
    main()
