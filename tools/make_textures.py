#!/usr/bin/env python3
"""Draws the game's two pictures into content/: the voxel tile atlas and the water.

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


if __name__ == "__main__":
    with open(os.path.join(CONTENT, "Atlas.png"), "wb") as f:
        f.write(atlas())
    with open(os.path.join(CONTENT, "Water.png"), "wb") as f:
        f.write(water())
