#!/usr/bin/env python3
"""Writes the scene files under assets/scenes from the builders in tools/scenegen, and the scripted plays
of whole days that follow the mall's layout (assets/autoplay, tests/e2e).

The scenes are generated so their many widgets stay consistent; edit the builders and run this again:
    python3 tools/gen_scenes.py
"""
import json
import os

from scenegen.gameplay import scene as gameplay
from scenegen.menu import main_menu
from scenegen.scripts import scripts
from scenegen.splash import splash

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENES = os.path.join(ROOT, "assets", "scenes")


def write(name, data):
    path = os.path.join(SCENES, name + ".json")
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")
    print("wrote", os.path.relpath(path, ROOT))


def write_script(relative, lines):
    path = os.path.join(ROOT, relative)
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    print("wrote", relative)


def main():
    write("Splash", splash())
    write("MainMenu", main_menu())
    write("GamePlay", gameplay())
    for relative, lines in scripts().items():
        write_script(relative, lines)


if __name__ == "__main__":
    main()
