#!/usr/bin/env python3
"""The game's icon at the sizes a desktop's menus, docks and software centres ask for.

    make_icons.py [OUT_DIR]

Paints the icon that tools/make_textures.py paints into content/icon.png (256 px) and
content/icon_512.png at each smaller size of the hicolor theme, straight from its shapes rather
than shrunk from the large picture, into OUT_DIR (packaging/icons by default) as
timber-isles-<size>.png.
"""
import os
import sys

import make_textures

HERE = os.path.dirname(os.path.abspath(__file__))
SIZES = (16, 24, 32, 48, 64, 128)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "packaging", "icons")
    os.makedirs(out, exist_ok=True)
    for size in SIZES:
        with open(os.path.join(out, f"timber-isles-{size}.png"), "wb") as f:
            f.write(make_textures.picture(make_textures.game_icon, size, samples=4))


if __name__ == "__main__":
    main()
