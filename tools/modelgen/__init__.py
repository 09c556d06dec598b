"""Builders of the game's models: tools/gen_models.py writes them to assets/models as glTF binaries."""
