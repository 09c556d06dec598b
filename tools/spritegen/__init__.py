"""Sprite generators: each module draws one family of the game's pictures into assets/sprites."""
