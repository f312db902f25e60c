#!/usr/bin/python3
"""Makes the page's icons from the game's own (content/icon_512.png, drawn by
tools/make_textures.py) into PAGE_DIR: the web app's icons at 192 and 512 pixels, a maskable one
(the picture inside the circle a launcher may cut it to, on the icon's sky), the Apple touch icon
(opaque: iOS fills transparency with black) and favicon.ico.

    /usr/bin/python3 scripts/web/make-icons.py CONTENT_DIR PAGE_DIR

Needs Debian's python3-pil (scripts/web/setup.sh installs it).
"""
import os
import sys

from PIL import Image

# The icon's sky, behind the picture where a launcher shows more than the picture.
SKY = (138, 208, 255, 255)
# A maskable icon's launcher may keep no more than the circle of 80% of its width: the picture's
# rounded square, scaled to this share, keeps the tree and the axe inside it.
MASKABLE_SHARE = 0.72


def scaled(icon, size):
    return icon.resize((size, size), Image.LANCZOS)


def on_background(icon, size, share, background):
    canvas = Image.new("RGBA", (size, size), background)
    inner = round(size * share)
    offset = (size - inner) // 2
    picture = scaled(icon, inner)
    canvas.alpha_composite(picture, (offset, offset))
    return canvas


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: make-icons.py CONTENT_DIR PAGE_DIR")
    content, page = sys.argv[1:]
    icon = Image.open(os.path.join(content, "icon_512.png")).convert("RGBA")
    if icon.size != (512, 512):
        sys.exit(f"make-icons.py: {content}/icon_512.png is {icon.size[0]}x{icon.size[1]}, not 512x512")
    os.makedirs(page, exist_ok=True)
    scaled(icon, 192).save(os.path.join(page, "icon-192.png"), optimize=True)
    icon.save(os.path.join(page, "icon-512.png"), optimize=True)
    on_background(icon, 512, MASKABLE_SHARE, SKY).save(os.path.join(page, "icon-maskable-512.png"), optimize=True)
    on_background(icon, 180, 0.9, SKY).convert("RGB").save(os.path.join(page, "apple-touch-icon.png"), optimize=True)
    icon.save(os.path.join(page, "favicon.ico"), sizes=[(16, 16), (32, 32), (48, 48)])


if __name__ == "__main__":
    main()
