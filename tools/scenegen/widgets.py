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
         align=MIDDLE_CENTER):
    return obj(name, [rect(anchor, pos, size, stretch=stretch),
                      {"type": "Text", "text": value, "fontSize": font, "alignment": align, "color": list(color)}])


def panel(name, size, color=(0.08, 0.1, 0.16, 0.92), children=None, active=True, anchor=(0.5, 0.5), pos=(0, 0)):
    o = obj(name, [rect(anchor, pos, size), {"type": "Image", "color": list(color)}], children)
    if not active:
        o["active"] = False
    return o


def handler(target, component, name, arg=None):
    h = {"target": target, "component": component, "handler": name}
    if arg is not None:
        h["arg"] = arg
    return h


def button(name, label, on_click=None, anchor=(0.5, 0.5), pos=(0, 0), size=(200, 64), color=(0.95, 0.6, 0.15, 1),
           active=True, on_press=None, on_release=None, font=26):
    b = {"type": "Button"}
    if on_click:
        b["onClick"] = on_click
    if on_press:
        b["onPress"] = on_press
    if on_release:
        b["onRelease"] = on_release
    o = obj(name, [rect(anchor, pos, size), {"type": "Image", "color": list(color)}, b],
            [text("Label", label, stretch=True, font=font, color=(0.08, 0.08, 0.1, 1))])
    if not active:
        o["active"] = False
    return o


def dialog(name, title, body, buttons, active=False, size=(700, 420), extra=None):
    children = [text("Title", title, anchor=(0.5, 1), pos=(0, -50), size=(640, 60), font=40)]
    if body is not None:
        children.append(text("Body", body, pos=(0, 30), size=(620, 160), font=24))
    children += extra or []
    children += buttons
    return panel(name, size, active=active, children=children)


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
        obj("Box", [rect((0, 0.5), (26, 0), (44, 44)), {"type": "Image", "color": [1, 1, 1, 0.95]}], [
            obj("Tick", [rect(size=(28, 28)), {"type": "Image", "color": [0.2, 0.75, 0.3, 1],
                                               "raycastTarget": False}])]),
        text("Label", label, anchor=(0, 0.5), pos=(60 + (size[0] - 60) / 2, 0), size=(size[0] - 60, size[1]),
             font=font, align=MIDDLE_LEFT)])
