"""The one shared palette of Skyrend (48 colours) and the time-of-day ramps.

Every generator reads its colours from here. Index 0 is transparent; indices 1..48 are the colours
below, in this order. Pictures are stored as indexed PNGs with exactly this palette, so a picture can
be re-lit for another time of day by remapping indices (RAMPS), never by redrawing it.
"""

# name, hex: grouped by family, darkest first inside a family.
COLOURS = [
    # neutrals and smoke greys
    ("black", "14110f"),
    ("charcoal", "2a2826"),
    ("grey_dark", "4a4a48"),
    ("grey", "76766f"),
    ("grey_light", "a8a69c"),
    ("white", "ecebe1"),
    # the player's side: olive and khaki
    ("olive_outline", "262b14"),
    ("olive_dark", "3d4421"),
    ("olive", "5a6331"),
    ("olive_light", "7c8746"),
    ("khaki_dark", "7e7145"),
    ("khaki", "a8975e"),
    ("khaki_light", "cdbd84"),
    # the enemy: field grey and rust
    ("fgrey_outline", "23282a"),
    ("fgrey_dark", "3b4346"),
    ("fgrey", "5b6665"),
    ("fgrey_light", "818c88"),
    ("rust_dark", "5a2e1a"),
    ("rust", "8c4a26"),
    ("rust_light", "b8703c"),
    # sky blues
    ("sky_deep", "3b6ea5"),
    ("sky", "5f93c4"),
    ("sky_light", "8db8dc"),
    ("sky_pale", "c3dceb"),
    # dusk and night
    ("dusk_violet", "4b3f6b"),
    ("dusk_rose", "a86a7f"),
    ("dusk_peach", "e3a274"),
    ("night_deep", "0f1424"),
    ("night_blue", "1c2640"),
    ("night_slate", "34405c"),
    # earth browns
    ("earth_dark", "3f2d1e"),
    ("earth", "5e4530"),
    ("earth_light", "826246"),
    ("sand", "b59a6f"),
    # greens of the land
    ("grass_dark", "2f4a22"),
    ("grass", "48692f"),
    ("grass_light", "6e9243"),
    # far mountains
    ("mountain_dark", "4c5a6e"),
    ("mountain", "6c7c8e"),
    ("mountain_light", "94a3b0"),
    # fire
    ("fire_red", "b3321f"),
    ("fire_orange", "e0712a"),
    ("fire_yellow", "f5c54a"),
    # interface brass
    ("brass_dark", "6b4f1d"),
    ("brass", "a57d32"),
    ("brass_light", "dcb65a"),
    # skin and paper
    ("skin", "d0a07a"),
    ("cream", "f2e6c0"),
]

assert len(COLOURS) <= 48

INDEX = {name: i + 1 for i, (name, _) in enumerate(COLOURS)}
RGB = [(0, 0, 0)] + [tuple(int(h[k:k + 2], 16) for k in (0, 2, 4)) for _, h in COLOURS]


def c(name):
    """Palette index of a named colour."""
    return INDEX[name]


# Material ramps: [outline, shadow, fill, light]. The outline is one step darker than the shadow;
# light comes from the upper left, so the light step goes on top/left edges.
_RAMP_NAMES = {
    "olive": ["olive_outline", "olive_dark", "olive", "olive_light"],
    "olive_light": ["olive_dark", "olive", "olive_light", "khaki_light"],
    "khaki": ["olive_dark", "khaki_dark", "khaki", "khaki_light"],
    "sand": ["earth", "earth_light", "sand", "khaki_light"],
    "fgrey": ["fgrey_outline", "fgrey_dark", "fgrey", "fgrey_light"],
    "fgrey_light": ["fgrey_dark", "fgrey", "fgrey_light", "grey_light"],
    "rust": ["earth_dark", "rust_dark", "rust", "rust_light"],
    "metal": ["charcoal", "grey_dark", "grey", "grey_light"],
    "steel": ["grey_dark", "grey", "grey_light", "white"],
    "dark": ["black", "charcoal", "grey_dark", "grey"],
    "tyre": ["black", "black", "charcoal", "grey_dark"],
    "white": ["grey", "grey_light", "white", "cream"],
    "cream": ["khaki_dark", "khaki_light", "cream", "white"],
    "red": ["rust_dark", "fire_red", "fire_red", "fire_orange"],
    "yellow": ["brass_dark", "fire_orange", "fire_yellow", "cream"],
    "blue": ["night_slate", "sky_deep", "sky", "sky_light"],
    "navy": ["night_blue", "night_slate", "sky_deep", "sky"],
    "glass": ["charcoal", "night_slate", "sky_deep", "sky_pale"],
    "earth": ["earth_dark", "earth", "earth_light", "sand"],
    "wood": ["earth_dark", "earth", "earth_light", "khaki"],
    "grass": ["olive_outline", "grass_dark", "grass", "grass_light"],
    "mountain": ["mountain_dark", "mountain_dark", "mountain", "mountain_light"],
    "brass": ["rust_dark", "brass_dark", "brass", "brass_light"],
    "skin": ["rust_dark", "rust_light", "skin", "cream"],
    "fire": ["fire_red", "fire_orange", "fire_yellow", "cream"],
    "char": ["black", "black", "charcoal", "grey_dark"],
    "panel": ["black", "olive_outline", "olive_dark", "olive"],
}
RAMPS_MAT = {k: [INDEX[n] for n in v] for k, v in _RAMP_NAMES.items()}


def ramp(name):
    return RAMPS_MAT[name]


# Times of day. Each is a sky gradient (top to bottom) plus a remap of palette indices that the
# background, ground and clouds are drawn through. "noon" is the drawing itself.
TIMES = ["morning", "noon", "dusk", "night"]

SKY = {
    "morning": ["sky", "sky_light", "sky_pale", "cream", "dusk_peach"],
    "noon": ["sky_deep", "sky", "sky_light", "sky_pale"],
    "dusk": ["dusk_violet", "dusk_rose", "dusk_peach", "fire_orange"],
    "night": ["night_deep", "night_blue", "night_slate"],
}

_REMAP_NAMES = {
    "morning": {
        "mountain_dark": "mountain", "mountain": "mountain_light", "mountain_light": "sky_pale",
        "white": "cream", "grey_light": "dusk_peach", "grey": "dusk_rose",
        "grass_light": "khaki", "sky_pale": "cream",
    },
    "noon": {},
    "dusk": {
        "mountain_dark": "dusk_violet", "mountain": "dusk_violet", "mountain_light": "dusk_rose",
        "grass_light": "grass", "grass": "grass_dark", "grass_dark": "olive_outline",
        "olive_light": "olive", "olive": "olive_dark", "khaki": "khaki_dark",
        "earth_light": "earth", "earth": "earth_dark", "sand": "earth_light",
        "white": "dusk_peach", "cream": "dusk_peach", "grey_light": "dusk_rose", "grey": "dusk_violet",
        "sky_pale": "dusk_peach", "sky_light": "dusk_rose",
    },
    "night": {
        "mountain_dark": "night_deep", "mountain": "night_blue", "mountain_light": "night_slate",
        "grass_light": "grass_dark", "grass": "olive_outline", "grass_dark": "night_deep",
        "olive_light": "olive_dark", "olive": "olive_outline", "olive_dark": "night_deep",
        "khaki": "olive_dark", "khaki_light": "olive", "khaki_dark": "olive_outline",
        "earth_light": "earth_dark", "earth": "earth_dark", "earth_dark": "black", "sand": "earth",
        "white": "night_slate", "cream": "night_slate", "grey_light": "night_slate",
        "grey": "night_blue", "grey_dark": "night_blue",
        "sky_pale": "night_slate", "sky_light": "night_slate", "sky": "night_blue",
    },
}
REMAP = {t: {INDEX[a]: INDEX[b] for a, b in m.items()} for t, m in _REMAP_NAMES.items()}

# Campaign week -> time of day (week 0 is the tutorial).
WEEK_TIME = {0: "noon", 1: "morning", 2: "noon", 3: "dusk", 4: "night", 5: "morning", 6: "dusk",
             7: "night", 8: "morning", 9: "noon", 10: "dusk", 11: "night", 12: "noon", 13: "night"}


def as_json():
    """The palette as a JSON-ready dict (written next to the sprites for the game and modders)."""
    return {
        "colours": [{"index": i + 1, "name": n, "hex": "#" + h} for i, (n, h) in enumerate(COLOURS)],
        "materials": _RAMP_NAMES,
        "times": TIMES,
        "sky": SKY,
        "remap": _REMAP_NAMES,
        "weekTime": {str(k): v for k, v in WEEK_TIME.items()},
    }


def hexcol(name, a=1.0):
    """A palette colour by name as the engine's RGBA list (0..1, rounded so the JSON stays stable)."""
    r, g, b = RGB[INDEX[name]]
    return [round(r / 255, 4), round(g / 255, 4), round(b / 255, 4), a]
