"""Node builders for the menu window prefabs (the engine's prefab JSON: name, active, transform,
components, children). Rectangles are reference-screen pixels from the parent's bottom-left.

A button's handler is named as "Class.Operation": the button gets a `MenuButtonCtrl` that calls
that operation of the window (or item) class found on it or above it.
"""

from palette import hexcol

UI_SHEET = "sprites/ui.json#"


def _rt(anchor_min, anchor_max, pivot, pos, size):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "pivot": list(pivot), "anchoredPosition": [round(pos[0], 2), round(pos[1], 2)],
            "sizeDelta": [round(size[0], 2), round(size[1], 2)]}


def rect(x, y, w, h, pivot=(0, 0)):
    """A fixed rectangle whose bottom-left corner is (x, y) in the parent."""
    return _rt((0, 0), (0, 0), pivot, (x + pivot[0] * w, y + pivot[1] * h), (w, h))


def fill(left=0, right=0, bottom=0, top=0, dx=0, dy=0):
    """The parent's whole rectangle, less the given margins, moved by (dx, dy)."""
    return _rt((0, 0), (1, 1), (0.5, 0.5), ((left - right) / 2 + dx, (bottom - top) / 2 + dy),
               (-(left + right), -(bottom + top)))


def at_left(x, w, h):
    """A w x h rectangle x pixels from the parent's left edge, centred vertically."""
    return _rt((0, 0.5), (0, 0.5), (0, 0.5), (x, 0), (w, h))


def node(name, rt, components=None, children=None, active=True, rotation=None):
    n = {"name": name}
    if not active:
        n["active"] = False
    if rotation:
        n["transform"] = {"rotation": rotation}
    n["components"] = [rt] + list(components or [])
    if children:
        n["children"] = list(children)
    return n


def add_component(n, type_name, fields):
    c = {"type": type_name}
    c.update({k: v for k, v in fields.items() if v is not None})
    n["components"].append(c)
    return n


def ref(path):
    return {"ref": path}


def _color(c):
    return [round(v, 4) for v in c]


def image(name, rt, sprite, color=None, sliced=False, active=True, rotation=None, raycast=False):
    comp = {"type": "Image"}
    if sprite:
        comp["sprite"] = {"asset": sprite}
    if sliced:
        comp["imageType"] = "Sliced"
    if color:
        comp["color"] = _color(color)
    if not raycast:
        comp["raycastTarget"] = False
    return node(name, rt, [comp], active=active, rotation=rotation)


def text(name, rt, value, size, color=(1, 1, 1, 1), align="MiddleCenter", wrap=False, active=True):
    comp = {"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": _color(color)}
    if wrap:
        comp["wrap"] = True
    return node(name, rt, [comp], active=active)


def panel(name, rt, children=None, inner=False, active=True):
    """A dark olive panel with a brass rim (9-slice)."""
    sprite = UI_SHEET + ("panel_inner" if inner else "panel")
    n = image(name, rt, sprite, sliced=True, active=active, raycast=True)
    if children:
        n["children"] = list(children)
    return n


def _handler(n, on_click):
    if on_click:
        target, action = on_click.split(".", 1)
        add_component(n, "MenuButtonCtrl", {"target": target, "action": action})


def _centre_pivot(rt):
    """The same rectangle pivoted on its centre (a button squeezes about its middle)."""
    if rt["anchorMin"] != rt["anchorMax"]:
        return rt
    (px, py), (w, h) = rt["pivot"], rt["sizeDelta"]
    ax, ay = rt["anchoredPosition"]
    return dict(rt, pivot=[0.5, 0.5], anchoredPosition=[round(ax + (0.5 - px) * w, 2), round(ay + (0.5 - py) * h, 2)])


def button(name, rt, style, children=None, on_click=None, active=True):
    """A button drawn with ui sprite `<style>_normal` / `<style>_pressed` (style None: an invisible
    hit area)."""
    if style:
        img = {"type": "Image", "sprite": {"asset": UI_SHEET + style + "_normal"}, "imageType": "Sliced"}
        btn = {"type": "Button", "transition": "SpriteSwap",
               "spriteState": {"pressedSprite": {"asset": UI_SHEET + style + "_pressed"}}}
    else:
        img = {"type": "Image", "color": [1, 1, 1, 0]}
        btn = {"type": "Button", "transition": "None"}
    # DefaultButtonCtrl: the tap sound of every button, and the shared press animation on the
    # visible ones.
    default = {"type": "DefaultButtonCtrl"}
    if style:
        default["AnimatorController"] = {"asset": "prefabs/ui/components/ButtonAnimator.json"}
    n = node(name, _centre_pivot(rt), [img, btn, default], children=children, active=active)
    _handler(n, on_click)
    return n


def labelled(name, rt, caption, size, style="button_grey", on_click=None):
    """A button with one line of cream text across it."""
    return button(name, rt, style, on_click=on_click, children=[
        text("Label", fill(left=16, right=16), caption, size, color=hexcol("cream"))])


def back_button(rt, on_click):
    """The gold BACK button with its arrow."""
    return button("BackButton", rt, "button_gold", on_click=on_click, children=[
        image("Icon", at_left(24, 64, 64), UI_SHEET + "icon_back_64"),
        text("Label", fill(left=100, right=24), "BACK", 48, color=hexcol("cream")),
    ])


def toggle(name, rt, caption, path):
    """A toggle drawn as a grey button that turns gold while on; `path` is its path in the prefab
    (for the toggle's reference to its on-graphic)."""
    n = node(name, rt, [
        {"type": "Image", "sprite": {"asset": UI_SHEET + "button_grey_normal"}, "imageType": "Sliced"},
        {"type": "Toggle", "transition": "None", "graphic": ref(path + "/On")},
        {"type": "DefaultButtonCtrl"},  # the tap sound
    ], children=[
        image("On", fill(), UI_SHEET + "button_gold_normal", sliced=True),
        text("Label", fill(), caption, 36, color=(0.95, 0.9, 0.75, 1)),
    ])
    return n


def slider(name, rt, path, lo=0, hi=100, value=100):
    """A horizontal slider: a dark bar that fills gold up to the value, with a round knob on it;
    `path` is its path in the prefab. Left and Right move it by a tenth of its range."""
    h = rt["sizeDelta"][1]
    n = node(name, rt, [
        {"type": "Image", "color": [1, 1, 1, 0]},  # the whole rectangle takes the pointer
        {"type": "Slider", "transition": "None", "fillRect": ref(path + "/FillArea/Fill"),
         "handleRect": ref(path + "/HandleArea/Handle"), "minValue": lo, "maxValue": hi, "value": value},
    ], children=[
        image("Background", fill(bottom=h * 0.3, top=h * 0.3), UI_SHEET + "bar_bg", sliced=True),
        node("FillArea", fill(left=6, right=6, bottom=h * 0.3 + 5, top=h * 0.3 + 5), children=[
            image("Fill", _rt((0, 0), (1, 1), (0.5, 0.5), (0, 0), (0, 0)), UI_SHEET + "bar_fill_yellow", sliced=True),
        ]),
        node("HandleArea", fill(left=h * 0.35, right=h * 0.35), children=[
            image("Handle", _rt((1, 0), (1, 1), (0.5, 0.5), (0, 0), (h * 0.7, -h * 0.3)), UI_SHEET + "joystick_knob"),
        ]),
    ])
    return n


def hlayout(name, rt, spacing=10, children=None):
    return node(name, rt, [{"type": "HorizontalLayoutGroup", "spacing": spacing, "childAlignment": "MiddleLeft",
                            "controlChildWidth": False, "controlChildHeight": False}], children=children)


def progress(name, rt, caption, path):
    """A bar that fills from the left, with its caption over it (a ProgressPanelCtrl); `path` is its
    path in the prefab."""
    n = image(name, rt, UI_SHEET + "bar_bg", sliced=True)
    n["children"] = [
        overlay(image("Filler", _rt((0, 0), (0, 1), (0, 0.5), (0, 0), (rt["sizeDelta"][0], 0)),
                      UI_SHEET + "bar_fill_yellow", sliced=True)),
        text("Text", fill(left=20), caption, 34, color=(0.08, 0.07, 0.06, 1), align="MiddleLeft"),
        text("PercentageText", fill(right=20), "0%", 34, color=(0.08, 0.07, 0.06, 1), align="MiddleRight"),
    ]
    add_component(n, "ProgressPanelCtrl", {"ProgressFiller": ref(path + "/Filler"), "Text": ref(path + "/Text"),
                                           "PercentageText": ref(path + "/PercentageText")})
    return n


def window(name, ctrl, refs, children):
    """A full-screen window with its window component referring to parts by path."""
    fields = {}
    for k, v in refs.items():
        fields[k] = [ref(p) for p in v] if isinstance(v, list) else ref(v)
    n = node(name, fill(), children=children)
    add_component(n, ctrl, fields)
    return n


def overlay(n):
    """Marks a layer meant to lie over (or under) its neighbours: a backdrop, a tint, a shadow."""
    return add_component(n, "LayoutOverlay", {})


def overlay_image(*args, **kw):
    return overlay(image(*args, **kw))


def overlay_text(*args, **kw):
    return overlay(text(*args, **kw))


def battlefield_backdrop(time):
    """The battlefield at a time of day, from the stage's own parallax pictures, scaled 4x."""
    def layer(name, y, h):
        return image(name, rect(-64, y, 2048, h), "sprites/parallax/%s_%s.json#%s_%s" % (name, time, name, time))
    return overlay(node("Backdrop", fill(), children=[
        image("sky", fill(), "sprites/parallax/sky_%s.json#sky_%s" % (time, time)),
        layer("clouds_far", 560, 384),
        layer("mountains", 150, 512),
        layer("clouds_near", 430, 512),
        layer("hills", 60, 384),
        layer("grass", 0, 128),
    ]))
