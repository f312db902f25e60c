#!/usr/bin/env python3
"""Draws the game's pictures into content/: the voxel tile atlas, the water and the joystick.

The atlas is 256 x 256 with tiles on a 9-pixel pitch (the scene's atlas scale is 9/256): tile
(x, y) is the look a block or floor asks for with tile="x y", counted from the bottom left corner
as texture coordinates are. Run it after changing a colour;
it needs only the standard library.
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(HERE, "..", "content")

# tile index -> (base colour, speckle colour)
TILES = {
    0: ((120, 120, 120), (100, 100, 100)),  # spare grey
    1: ((112, 186, 84), (92, 160, 70)),     # island grass
    2: ((168, 118, 70), (140, 96, 56)),     # bridge planks
    3: ((240, 196, 64), (214, 168, 40)),    # exchange shop, gold
    4: ((150, 98, 210), (124, 78, 180)),    # upgrade shop, violet
    5: ((190, 110, 60), (160, 88, 46)),     # sawmill, timber
    6: ((225, 225, 225), (190, 190, 190)),  # building site outline
    7: ((80, 150, 220), (60, 120, 190)),    # well, water blue
}


def png(width, height, rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def atlas():
    size, pitch = 256, 9
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            tile = x // pitch if (size - 1 - y) < pitch else None
            base, speckle = TILES.get(tile, ((255, 255, 255), (255, 255, 255)))
            # A few darker pixels per tile, so a floor reads as ground and not as plastic.
            colour = speckle if (x * 7 + y * 13) % 11 == 0 else base
            row.extend(colour + (255,))
        rows.append(row)
    return png(size, size, rows)


def water():
    size = 64
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            wave = ((x + 2 * y) % 16 < 2) or ((3 * x - y) % 23 == 0)
            colour = (235, 245, 255) if wave else (200, 225, 245)
            row.extend(colour + (255,))
        rows.append(row)
    return png(size, size, rows)


def ring(highlight):
    """The on-screen joystick's picture: a ring with a knob; the highlight glows around it."""
    size = 128
    centre = (size - 1) / 2
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            d = ((x - centre) ** 2 + (y - centre) ** 2) ** 0.5
            if highlight:
                alpha = max(0, 255 - int(abs(d - 52) * 28)) if d < 64 else 0
                row.extend((255, 230, 80, alpha))
            elif 54 <= d <= 60:
                row.extend((255, 255, 255, 220))
            elif d < 24:
                row.extend((255, 255, 255, 200))
            elif d < 54:
                row.extend((255, 255, 255, 50))
            else:
                row.extend((0, 0, 0, 0))
        rows.append(row)
    return png(size, size, rows)


def picture(paint, size=64):
    """A square icon; `paint(u, v)` gives the RGBA of a point, u and v from -1 to 1 (v up)."""
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            u = (x + 0.5) / size * 2 - 1
            v = 1 - (y + 0.5) / size * 2
            row.extend(paint(u, v))
        rows.append(row)
    return png(size, size, rows)


CLEAR = (0, 0, 0, 0)
GOLD, DARK_GOLD = (255, 200, 60, 255), (200, 140, 30, 255)
BROWN, DARK_BROWN = (170, 110, 60, 255), (120, 76, 40, 255)
GREY, RED, WHITE = (170, 175, 185, 255), (220, 60, 60, 255), (255, 255, 255, 255)


def disc(u, v, r):
    return u * u + v * v <= r * r


def coin(u, v):
    if disc(u, v, 0.62):
        return DARK_GOLD if not disc(u, v, 0.82 * 0.62) else GOLD
    return CLEAR


def log(u, v):
    if abs(v) < 0.45 and -0.8 < u < 0.55:
        return BROWN if abs(v) < 0.35 else DARK_BROWN
    if (u - 0.55) ** 2 / 0.04 + v * v / 0.2 <= 1:
        return (220, 180, 120, 255)
    return CLEAR


def logs(u, v):
    for dy in (-0.45, 0.0, 0.45):
        c = log(u, (v - dy) * 2.2)
        if c != CLEAR:
            return c
    return CLEAR


def axe(head):
    def paint(u, v):
        if abs(u + v * 0.1) < 0.07 and -0.9 < v < 0.8:
            return BROWN
        if 0.2 < v < 0.75 and 0.0 < u < 0.6 - abs(v - 0.47) * 0.8:
            return head
        return CLEAR
    return paint


def chest(u, v):
    if abs(u) < 0.75 and -0.6 < v < 0.45:
        if abs(v - 0.05) < 0.08 or abs(u) < 0.08:
            return GOLD
        return BROWN
    return CLEAR


def play_button(u, v):
    if abs(u) < 0.8 and abs(v) < 0.6:
        inside = -0.25 < u < 0.35 and abs(v) < (0.35 - u) * 0.75
        return WHITE if inside else (60, 170, 90, 255)
    return CLEAR


def magnet(u, v):
    d = (u * u + (v - 0.1) ** 2) ** 0.5
    if 0.35 < d < 0.7 and v > 0.1:
        return RED
    if 0.35 < abs(u) < 0.7 and -0.6 < v <= 0.1:
        return WHITE if v < -0.35 else RED
    return CLEAR


def saw(u, v):
    d = (u * u + v * v) ** 0.5
    import math
    teeth = 0.62 + 0.1 * (math.sin(math.atan2(v, u) * 12) > 0)
    if d < 0.18:
        return DARK_BROWN
    return GREY if d < teeth else CLEAR


def crate(u, v):
    if abs(u) < 0.7 and abs(v) < 0.7:
        return DARK_BROWN if abs(u) > 0.58 or abs(v) > 0.58 or abs(u - v) < 0.1 else BROWN
    return CLEAR


def two_coins(u, v):
    return coin((u + 0.3) * 1.3, (v + 0.2) * 1.3) if coin((u - 0.3) * 1.3, (v - 0.2) * 1.3) == CLEAR \
        else coin((u - 0.3) * 1.3, (v - 0.2) * 1.3)


ICONS = {
    "coin": coin, "wood": log, "ads": play_button,
    "offer_chest": chest, "offer_collected_resources": logs, "offer_exchange_rate": two_coins,
    "offer_golden_axe": axe(GOLD), "offer_long_axe": axe(GREY),
    "upgrade_axe_force": axe(GREY), "upgrade_drop_magnet": magnet,
    "upgrade_sawmill_capacity": crate, "upgrade_sawmill_rate": saw,
}


if __name__ == "__main__":
    for name, paint in ICONS.items():
        with open(os.path.join(CONTENT, name + ".png"), "wb") as f:
            f.write(picture(paint))
    for name, picture in (("joystick.png", ring(False)), ("joystick_highlight.png", ring(True))):
        with open(os.path.join(CONTENT, name), "wb") as f:
            f.write(picture)
    with open(os.path.join(CONTENT, "Atlas.png"), "wb") as f:
        f.write(atlas())
    with open(os.path.join(CONTENT, "Water.png"), "wb") as f:
        f.write(water())
