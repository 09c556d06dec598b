"""The character's outfits: colour c is the texture outfit_<c> (drawn by tools/spritegen/outfits.py)."""

OUTFITS = ["Red", "Blue", "Green", "Yellow", "Purple", "Orange"]


def outfit_texture(c):
    return "outfit_%d" % c
