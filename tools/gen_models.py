#!/usr/bin/env python3
"""Writes the game's models to assets/models as glTF binaries, from the builders in tools/modelgen.

Every model is built from primitives with bevels; edit a builder and run this again, then review the
models in the game:
    python3 tools/gen_models.py
"""
import os

from modelgen import atlas, buildings, people, props, street, vehicles
from modelgen.catalog import BUILDINGS
from modelgen.glb import write_glb

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MODELS = os.path.join(ROOT, "assets", "models")


def models():
    yield "car", vehicles.car(), None
    for look in people.LOOKS:
        yield look, people.person(look), None
    for name in props.PROPS:
        yield name, props.prop(name), None
    png = atlas.atlas_png()
    for spec in BUILDINGS:
        yield spec[0], buildings.building(spec[0]), png
    for name in ("road", "pavement", "car_park", "parking_marker"):
        yield name, getattr(street, name)(), None


def main():
    os.makedirs(MODELS, exist_ok=True)
    for name, (nodes, meshes), png in models():
        path = os.path.join(MODELS, name + ".glb")
        write_glb(path, nodes, meshes, png)
        triangles = sum(m.triangles for m in meshes.values())
        print("wrote %s (%d triangles)" % (os.path.relpath(path, ROOT), triangles))


if __name__ == "__main__":
    main()
