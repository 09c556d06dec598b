#!/usr/bin/env python3
"""Writes the game's sprites to assets/sprites: the result dialog's manager pictures, the splash logo
and icon, the menu's title ribbons, the ten day pictures, the small menu icons, the HUD's icons and
coin, and the shop's price tags, signs and guidance arrow and marker.

    python3 tools/gen_sprites.py
"""
import os

from spritegen import days, hud, icons, managers, outfits, shop, titles

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "sprites")


def main():
    os.makedirs(OUT, exist_ok=True)
    for family in (managers, icons, hud, titles, days, shop, outfits):
        family.generate(OUT)
    for name in sorted(os.listdir(OUT)):
        print("wrote", os.path.relpath(os.path.join(OUT, name), ROOT))


if __name__ == "__main__":
    main()
