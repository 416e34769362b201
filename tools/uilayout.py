"""Small helpers that build the engine's UI prefab entries (plain dicts, written with gencheck.dump).

UI space is the 1920 x 1080 reference picture, origin bottom-left, y up. A rectangle is given by its
anchors (0..1 of the parent), pivot (0..1 of itself), anchored position and size delta:

    rect(anchor=(1, 1), pivot=(1, 1), pos=(-24, -24), size=(300, 96))   top right, 24 px in
    stretch(inset=20)                                                   the parent inset by 20

Every helper returns an object entry {"name", "components", "children"}; `children=` and `extra=`
(more components) are accepted everywhere. Sprites are names in the `ui` sheet (tools/README.md):

    panel("Box", stretch(), children=[text("Title", "PAUSED", rect(...), size=64)])
    button("Retry", rect(...), label="RETRY", icon="icon_retry_64", style="button_gold")
"""

UI_SHEET = "sprites/ui.json"

# The interface's look: warm off-white labels on olive and brass panels, dark outlines.
TEXT_LIGHT = "#F4EBD0"
TEXT_DARK = "#2B2A1F"
TEXT_GOLD = "#F2C14E"
TEXT_RED = "#D9412B"


def r2(v):
    """Rounded to 2 places so that written JSON does not carry float noise."""
    return round(float(v), 2) if not float(v).is_integer() else int(v)


def vec(v):
    return [r2(v[0]), r2(v[1])]


def sprite(name):
    return {"asset": UI_SHEET + "#" + name}


def ref(path, component=None):
    r = {"ref": path}
    if component:
        r["component"] = component
    return r


def asset(path):
    return {"asset": path}


def rect(anchor=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    """A RectTransform component. anchor_max defaults to anchor (a fixed-size box)."""
    return {"type": "RectTransform", "anchorMin": vec(anchor), "anchorMax": vec(anchor_max or anchor),
            "pivot": vec(pivot), "anchoredPosition": vec(pos), "sizeDelta": vec(size)}


def stretch(inset=0, left=None, right=None, top=None, bottom=None):
    """Fills the parent, inset by `inset` (or by the given edges)."""
    l, r_, t, b = (inset if x is None else x for x in (left, right, top, bottom))
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "anchoredPosition": vec(((l - r_) / 2, (b - t) / 2)), "sizeDelta": vec((-(l + r_), -(t + b)))}


def node(name, rt=None, components=(), children=(), active=True, extra=()):
    entry = {"name": name}
    if not active:
        entry["active"] = False
    comps = ([rt] if rt else []) + list(components) + list(extra)
    if comps:
        entry["components"] = comps
    if children:
        entry["children"] = list(children)
    return entry


def canvas(name, sorting_order=0, children=(), extra=()):
    return node(name, rect(), [{"type": "Canvas", "sortingOrder": sorting_order}], children, extra=extra)


def image_component(sprite_name=None, color=None, sliced=False, preserve=False, raycast=None, border_scale=None,
                    filled=None, fill_amount=None):
    c = {"type": "Image"}
    if sprite_name:
        c["sprite"] = sprite(sprite_name)
    if color:
        c["color"] = color
    if sliced:
        c["imageType"] = "Sliced"
    if filled:
        c["imageType"] = "Filled"
        c["fillMethod"] = filled
    if fill_amount is not None:
        c["fillAmount"] = r2(fill_amount)
    if preserve:
        c["preserveAspect"] = True
    if raycast is not None:
        c["raycastTarget"] = raycast
    if border_scale is not None:
        c["borderScale"] = r2(border_scale)
    return c


def image(name, sprite_name, rt, color=None, preserve=True, raycast=False, children=(), active=True, extra=()):
    """A picture (an icon, a thumbnail); not a pointer target unless asked."""
    return node(name, rt, [image_component(sprite_name, color, preserve=preserve, raycast=raycast)], children,
                active, extra)


def panel(name, rt, sprite_name="panel", color=None, raycast=True, children=(), active=True, extra=()):
    """A 9-slice panel; it takes the pointer so that what lies behind it is not touched through it."""
    return node(name, rt, [image_component(sprite_name, color, sliced=True, raycast=raycast)], children, active,
                extra)


def blocker(name="Blocker", color="#00000099"):
    """A full-screen tint that dims and blocks what lies behind a window (marked as meant to lie
    under the window's panels)."""
    return node(name, stretch(), [image_component(None, color, raycast=True), {"type": "LayoutOverlay"}])


def text_component(s, size=36, color=TEXT_LIGHT, align="MiddleCenter", bold=True, wrap=False):
    c = {"type": "Text", "text": s, "fontSize": r2(size), "color": color, "alignment": align}
    if not bold:
        c["bold"] = False
    if wrap:
        c["wrap"] = True
    return c


def text(name, s, rt, size=36, color=TEXT_LIGHT, align="MiddleCenter", bold=True, wrap=False, active=True,
         extra=()):
    return node(name, rt, [text_component(s, size, color, align, bold, wrap)], active=active, extra=extra)


def button(name, rt, label=None, icon=None, style="button", label_size=40, label_color=TEXT_LIGHT, icon_size=64,
           children=(), active=True, extra=()):
    """A 9-slice button (style: button, button_gold, button_red, button_grey) whose pressed look swaps
    the sprite; an optional icon at the left (or centred without a label) and a label."""
    comps = [image_component(style + "_normal", sliced=True, raycast=True),
             {"type": "Button", "transition": "SpriteSwap",
              "spriteState": {"pressedSprite": sprite(style + "_pressed")}}]
    kids = []
    if icon:
        if label:
            irt = rect((0, 0.5), pivot=(0, 0.5), pos=(16, 2), size=(icon_size, icon_size))
        else:
            irt = rect((0.5, 0.5), pos=(0, 2), size=(icon_size, icon_size))
        kids.append(image("Icon", icon, irt))
    if label:
        left = 16 + icon_size + 8 if icon else 12
        kids.append(text("Label", label, stretch(left=left, right=12, top=6, bottom=10), size=label_size,
                         color=label_color))
    return node(name, rt, comps, kids + list(children), active, extra)


def layout(kind, spacing=0, padding=(0, 0, 0, 0), align="MiddleCenter", control_width=False, control_height=False):
    """A layout-group component; kind is "Horizontal" or "Vertical"; padding is left, right, top, bottom."""
    c = {"type": kind + "LayoutGroup", "spacing": r2(spacing),
         "padding": {"left": padding[0], "right": padding[1], "top": padding[2], "bottom": padding[3]},
         "childAlignment": align}
    if control_width:
        c["controlChildWidth"] = True
    if control_height:
        c["controlChildHeight"] = True
    return c


def hlayout(name, rt, children, spacing=16, padding=(0, 0, 0, 0), align="MiddleCenter", control_height=False,
            extra=()):
    return node(name, rt, [layout("Horizontal", spacing, padding, align, control_height=control_height)], children,
                extra=extra)


def vlayout(name, rt, children, spacing=16, padding=(0, 0, 0, 0), align="UpperCenter", control_width=False,
            extra=()):
    return node(name, rt, [layout("Vertical", spacing, padding, align, control_width=control_width)], children,
                extra=extra)


def window(name, ctrl_type, children, fields=None, extra=()):
    """A window root: fills its layer and carries its window component (a ClosableWindowCtrl class)."""
    ctrl = {"type": ctrl_type}
    ctrl.update(fields or {})
    return node(name, stretch(), [ctrl], children, extra=extra)
