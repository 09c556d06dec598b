"""Builders for scene objects, meshes, zones and widgets shared by every scene."""

BOX, SPHERE, CYLINDER, CAPSULE, PLANE = "box", "sphere", "cylinder", "capsule", "plane"
MIDDLE_LEFT, MIDDLE_CENTER = "middleLeft", "middleCenter"


def obj(name, components=None, children=None, **keys):
    o = {"name": name}
    o.update(keys)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def mesh(kind, material):
    return {"type": "MeshRenderer", "mesh": kind, "material": "/Materials/" + material}


def model(name, model_name, pos, yaw=0, components=None, children=None, **keys):
    """An object drawn by a model from assets/models; its nodes become its children."""
    o = obj(name, components, children, model=model_name, position=list(pos), **keys)
    if yaw:
        o["rotation"] = [0, yaw, 0]
    return o


def tint(node, color):
    """A child entry that tints a model node's mesh."""
    return obj(node, [{"type": "ModelRenderer", "color": list(color)}])


def block(name, pos, size, material, tag=None, walkable=False):
    """A solid box: drawn and colliding."""
    o = obj(name, [mesh(BOX, material), {"type": "BoxCollider", "size": [1, 1, 1], "walkable": walkable}],
            position=pos, scale=size)
    if tag:
        o["tag"] = tag
    return o


def zone(name, tag, pos, size):
    """A trigger volume the player or the vehicle drives into."""
    return obj(name, [{"type": "BoxCollider", "size": size, "isTrigger": True}], position=pos, tag=tag)


# ---- widgets -------------------------------------------------------------------------------------------
#
# The look every scene shares: rounded panels with a faint rim, buttons shaded light to dark with white
# bold labels (the engine outlines light text so it reads over the city), and icons from
# tools/gen_sprites.py. A held button is drawn pressed by the engine itself.

PANEL_COLOR = (0.08, 0.1, 0.16, 0.92)
PANEL_RADIUS = 22
BUTTON_COLOR = (0.95, 0.6, 0.15, 1)
BUTTON_RADIUS = 18
LABEL_COLOR = (1, 1, 1, 1)


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 40), pivot=None, stretch=False):
    r = {"type": "RectTransform"}
    if stretch:
        r.update({"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]})
    else:
        r.update({"anchorMin": list(anchor), "anchorMax": list(anchor), "sizeDelta": list(size)})
    r["pivot"] = list(pivot if pivot else (0.5, 0.5))
    r["anchoredPosition"] = list(pos)
    return r


def text(name, value, anchor=(0.5, 0.5), pos=(0, 0), size=(400, 50), font=28, color=(1, 1, 1, 1), stretch=False,
         align=MIDDLE_CENTER, bold=False):
    t = {"type": "Text", "text": value, "fontSize": font, "alignment": align, "color": list(color)}
    if bold:
        t["bold"] = True
    return obj(name, [rect(anchor, pos, size, stretch=stretch), t])


def rounded(color, radius, border=0, border_color=None, shade=0, sprite=None, raycast=True):
    """An Image component with the shared shape settings."""
    image = {"type": "Image", "color": list(color)}
    if sprite:
        image["sprite"] = sprite
    if radius:
        image["cornerRadius"] = radius
    if border:
        image["borderWidth"] = border
        image["borderColor"] = list(border_color)
    if shade:
        image["shade"] = shade
    if not raycast:
        image["raycastTarget"] = False
    return image


def icon(name, sprite, size, pos=(0, 0), color=(1, 1, 1, 1), anchor=(0.5, 0.5)):
    """A picture that lets taps through to the button it sits on."""
    return obj(name, [rect(anchor, pos, size), rounded(color, 0, sprite=sprite, raycast=False)])


def panel(name, size, color=PANEL_COLOR, children=None, active=True, anchor=(0.5, 0.5), pos=(0, 0),
          radius=PANEL_RADIUS):
    o = obj(name, [rect(anchor, pos, size), rounded(color, radius, 2, (1, 1, 1, 0.14))], children)
    if not active:
        o["active"] = False
    return o


def handler(target, component, name, arg=None):
    h = {"target": target, "component": component, "handler": name}
    if arg is not None:
        h["arg"] = arg
    return h


def darker(color, k=0.62):
    return (color[0] * k, color[1] * k, color[2] * k, 1)


def button(name, label, on_click=None, anchor=(0.5, 0.5), pos=(0, 0), size=(200, 64), color=BUTTON_COLOR,
           active=True, on_press=None, on_release=None, font=26, sprite=None, icon_color=(1, 1, 1, 1),
           label_color=LABEL_COLOR, border_color=None, icon_share=None):
    """A shaded rounded button; with a sprite, an icon fills most of its height (and the label, if any,
    sits under it)."""
    b = {"type": "Button"}
    if on_click:
        b["onClick"] = on_click
    if on_press:
        b["onPress"] = on_press
    if on_release:
        b["onRelease"] = on_release
    radius = min(BUTTON_RADIUS, size[1] / 2)
    children = []
    if sprite:
        side = min(size[0], size[1]) * (icon_share or (0.62 if label else 0.72))
        lift = size[1] * 0.1 if label else 0
        children.append(icon("Icon", sprite, (side, side), pos=(0, lift), color=icon_color))
    if label:
        if sprite:
            children.append(text("Label", label, anchor=(0.5, 0), pos=(0, font * 0.7), size=(size[0], font * 1.3),
                                 font=font, color=label_color, bold=True))
        else:
            children.append(text("Label", label, stretch=True, font=font, color=label_color, bold=True))
    o = obj(name, [rect(anchor, pos, size), rounded(color, radius, 3, border_color or darker(color), shade=0.35), b],
            children)
    if not active:
        o["active"] = False
    return o


def dialog(name, title, body, buttons, active=False, size=(700, 420), extra=None):
    children = [text("Title", title, anchor=(0.5, 1), pos=(0, -50), size=(640, 60), font=40, bold=True)]
    if body is not None:
        children.append(text("Body", body, pos=(0, 30), size=(620, 160), font=24))
    children += extra or []
    children += buttons
    return panel(name, size, active=active, children=children)


CASH_GOLD = (1, 0.86, 0.3, 1)


def cash_panel(name="CashPanel", anchor=(0, 1), pos=(160, -48), value="0"):
    """The cash: a coin over the left end of a dark pill, a small caption and the figure (child "Cash")."""
    return panel(name, (250, 64), anchor=anchor, pos=pos, radius=32, children=[
        icon("Coin", "coin", (76, 76), anchor=(0, 0.5), pos=(10, 0)),
        text("Caption", "CASH", anchor=(0, 1), pos=(150, -13), size=(160, 22), font=17, bold=True,
             color=(0.75, 0.8, 0.9, 1)),
        text("Cash", value, anchor=(0, 0), pos=(150, 22), size=(160, 40), font=30, bold=True, color=CASH_GOLD)])


def image(name, sprite=None, anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), color=(1, 1, 1, 1), taps=True,
          active=True, children=None, pivot=None):
    """A picture (or a plain colour without a sprite). taps=False lets touches through to what lies below."""
    img = {"type": "Image", "color": list(color)}
    if sprite:
        img["sprite"] = sprite
    if not taps:
        img["raycastTarget"] = False
    o = obj(name, [rect(anchor, pos, size, pivot=pivot), img], children)
    if not active:
        o["active"] = False
    return o


def toggle(name, label, on_change, anchor=(0.5, 0.5), pos=(0, 0), size=(200, 60), group=None, is_on=False,
           font=24):
    """A box with a tick shown while on, and its label to the right; on_change runs after every change."""
    t = {"type": "Toggle", "graphic": "Box/Tick", "onValueChanged": on_change}
    if group:
        t["group"] = group
    if is_on:
        t["isOn"] = True
    return obj(name, [rect(anchor, pos, size), {"type": "Image", "color": [0, 0, 0, 0]}, t], [
        obj("Box", [rect((0, 0.5), (26, 0), (44, 44)), rounded((1, 1, 1, 0.95), 10)], [
            obj("Tick", [rect(size=(28, 28)), rounded((0.2, 0.75, 0.3, 1), 7, raycast=False)])]),
        text("Label", label, anchor=(0, 0.5), pos=(60 + (size[0] - 60) / 2, 0), size=(size[0] - 60, size[1]),
             font=font, align=MIDDLE_LEFT)])
