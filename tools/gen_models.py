#!/usr/bin/env python3
"""Writes the game's models to assets/models as glTF binaries, from the builders in tools/modelgen.

Every model is built from primitives with bevels; edit a builder and run this again, then review the
models in the game:
    python3 tools/gen_models.py
"""
import os

from modelgen import atlas, buildings, goods, people, props, rides, shop, street, vehicles
from modelgen.catalog import BUILDINGS
from modelgen.geometry import coarse
from modelgen.glb import write_glb
from scenegen import cart as shop_cart
from scenegen import mall

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MODELS = os.path.join(ROOT, "assets", "models")


# A far version of a mesh is kept only where it saves at least this share of the triangles.
FAR_SAVING = 0.25


def with_far(build):
    """The model `build` makes, with the coarse build of each of its meshes added as "<mesh>_far" where
    that is much lighter: the engine draws it in the mesh's place once the model is small in the view,
    or once what it leaves out (Mesh.dropped) is. For the models that are many in a view or seen from
    afar: people, vehicles, buildings, road tiles and lamps."""
    nodes, meshes = build()
    with coarse():
        _, far = build()
    for name, mesh in list(meshes.items()):
        low = far[name]
        if mesh.triangles and low.triangles <= (1 - FAR_SAVING) * mesh.triangles:
            meshes[name + "_far"] = low
    return nodes, meshes


def models():
    yield "car", with_far(vehicles.car), None
    for name, build in rides.RIDES.items():
        yield name, with_far(build), None
    for look in people.LOOKS:
        yield look, with_far(lambda: people.person(look)), None
    for name in props.PROPS:
        # A tree's far version would show its fewer sides, and the others have no bevels to lose.
        yield name, with_far(lambda: props.prop(name)) if name == "lamp" else props.prop(name), None
    png = atlas.atlas_png()
    for name, *_ in BUILDINGS:
        yield name, with_far(lambda: buildings.building(name)), png
    for name in ("road", "pavement", "car_park", "parking_marker"):
        build = getattr(street, name)
        yield name, with_far(build) if name == "road" else build(), None
    yield from mall_models()


def mall_models():
    """The mall's pieces, measured by the gameplay scene's own layout of the mall."""
    left, right = mall.INNER_LEFT_X - mall.WALL, mall.INNER_RIGHT_X + mall.WALL
    width, depth = right - left, mall.BACK_Z - mall.FRONT_Z + mall.WALL
    # The shell stands turned half round (its front faces the car park, at lower z): its x runs the
    # other way, so the entrance's offset from the middle changes sign.
    entrance = -(mall.AXIS_X - (left + right) / 2)
    yield "mall_shell", shop.mall_shell(width, depth, mall.WALL_HEIGHT, entrance, mall.ENTRANCE_HALF,
                                        mall.ENTRANCE_HEIGHT), None
    yield "shelf_unit", shop.shelf_unit(mall.SHELF_LENGTH, mall.SHELF_DEPTH, mall.SHELF_HEIGHT, mall.BOARD_Y,
                                        mall.BOARD_THICKNESS), None
    for r in range(mall.SHELVES):
        yield mall.stock_model(r), shop.shelf_stock(mall.stock_boxes(r), mall.shelf_origin(r)), None
    c = shop_cart
    yield "cart", shop.cart(c.BASKET, c.BASKET_FLOOR, c.HANDLE_Y, c.HANDLE_Z, c.HANDLE_HALF, c.POST_X, c.WHEELS,
                            c.WHEEL_RADIUS), None
    yield "cash_desk", shop.cash_desk(mall.DESK_SIZE, mall.DESK_TOP), None
    yield "cash_machine", shop.cash_machine(mall.MACHINE_SIZE), None
    for name in goods.GOODS:
        yield goods.model_name(name), goods.product(name), None


def main():
    os.makedirs(MODELS, exist_ok=True)
    for name, (nodes, meshes), png in models():
        path = os.path.join(MODELS, name + ".glb")
        write_glb(path, nodes, meshes, png)
        triangles = sum(m.triangles for n, m in meshes.items() if not n.endswith("_far"))
        far = sum(m.triangles for n, m in meshes.items() if n.endswith("_far"))
        print("wrote %s (%d triangles%s)" % (os.path.relpath(path, ROOT), triangles,
                                             ", %d in far versions" % far if far else ""))


if __name__ == "__main__":
    main()
