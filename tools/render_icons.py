#!/usr/bin/env python3
"""Renders the offer panels' icons into content/ from the world's own voxel models
(content/models/*.vox, made by make_models.py), so a chest or an axe on a panel looks like the one
lying on the island: each voxel drawn as a little cube seen from above at the side, its top lit,
its two sides shaded, with a dark outline around the whole.

Run it after changing a model; it needs only the standard library and gives the same bytes on
every run.
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
CONTENT = os.path.join(HERE, "..", "content")
MODELS = os.path.join(CONTENT, "models")

SIZE = 128       # pixels across the picture
SUPER = 3        # samples across a pixel, for smooth edges
MARGIN = 7       # pixels left clear around the model (the outline lies in them)
INK = (50, 40, 36)
# How bright each visible face is drawn: the top in the light, the two sides in shade.
TOP, RIGHT, LEFT = 1.0, 0.80, 0.64


def read_vox(name):
    """The voxels of a file as {(x, y, z): (r, g, b)}, z up; every model of the file in one."""
    with open(os.path.join(MODELS, name + ".vox"), "rb") as f:
        data = f.read()
    assert data[:4] == b"VOX ", name
    palette = None
    models = []
    at = 8 + 12  # the header, then MAIN's own header: its children follow
    while at + 12 <= len(data):
        kind = data[at:at + 4]
        length, _children = struct.unpack_from("<ii", data, at + 4)
        body = data[at + 12:at + 12 + length]
        if kind == b"XYZI":
            count = struct.unpack_from("<i", body, 0)[0]
            models.append([struct.unpack_from("<4B", body, 4 + 4 * i) for i in range(count)])
        elif kind == b"RGBA":
            palette = [struct.unpack_from("<4B", body, 4 * i) for i in range(256)]
        at += 12 + length
    assert palette is not None, name + " has no palette"
    cells = {}
    for voxels in models:
        for x, y, z, index in voxels:
            cells[(x, y, z)] = palette[index - 1][:3]
    return cells


def moved(cells, dx, dy, dz):
    return {(x + dx, y + dy, z + dz): c for (x, y, z), c in cells.items()}


def turned(cells):
    """A quarter turn about the vertical axis, for a model seen from its other side."""
    return {(-y, x, z): c for (x, y, z), c in cells.items()}


def project(x, y, z):
    """World x runs right and down the picture, y left and down, z up."""
    return ((x - y) * math.cos(math.radians(30)), (x + y) * 0.5 - z)


def faces(cells):
    """Each visible face as (depth, corners, colour), far ones first."""
    out = []
    for (x, y, z), colour in cells.items():
        def lit(factor):
            return tuple(min(255, round(channel * factor)) for channel in colour)
        depth = x + y + z
        if (x, y, z + 1) not in cells:
            out.append((depth + 0.3, [(x, y, z + 1), (x + 1, y, z + 1), (x + 1, y + 1, z + 1), (x, y + 1, z + 1)],
                        lit(TOP)))
        if (x + 1, y, z) not in cells:
            out.append((depth + 0.2, [(x + 1, y, z), (x + 1, y + 1, z), (x + 1, y + 1, z + 1), (x + 1, y, z + 1)],
                        lit(RIGHT)))
        if (x, y + 1, z) not in cells:
            out.append((depth + 0.1, [(x, y + 1, z), (x + 1, y + 1, z), (x + 1, y + 1, z + 1), (x, y + 1, z + 1)],
                        lit(LEFT)))
    out.sort(key=lambda face: face[0])
    return out


def fill(canvas, width, polygon, colour):
    """Paints a convex polygon (its points in samples) into the canvas rows."""
    xs = [p[0] for p in polygon]
    ys = [p[1] for p in polygon]
    x0, x1 = max(0, int(min(xs))), min(width - 1, int(math.ceil(max(xs))))
    y0, y1 = max(0, int(min(ys))), min(width - 1, int(math.ceil(max(ys))))
    edges = list(zip(polygon, polygon[1:] + polygon[:1]))
    area = sum(ax * by - bx * ay for (ax, ay), (bx, by) in edges)
    sign = 1 if area > 0 else -1
    for py in range(y0, y1 + 1):
        cy = py + 0.5
        row = canvas[py]
        for px in range(x0, x1 + 1):
            cx = px + 0.5
            if all(sign * ((bx - ax) * (cy - ay) - (by - ay) * (cx - ax)) >= 0 for (ax, ay), (bx, by) in edges):
                row[px] = colour


def render(cells):
    drawn = faces(cells)
    points = [project(*corner) for _, corners, _ in drawn for corner in corners]
    left, right = min(p[0] for p in points), max(p[0] for p in points)
    top, bottom = min(p[1] for p in points), max(p[1] for p in points)
    span = max(right - left, bottom - top)
    full = SIZE * SUPER
    scale = (SIZE - 2 * MARGIN) * SUPER / span
    # Centred in the picture.
    ox = (full - (right - left) * scale) / 2 - left * scale
    oy = (full - (bottom - top) * scale) / 2 - top * scale
    canvas = [[None] * full for _ in range(full)]
    for _, corners, colour in drawn:
        polygon = [(project(*c)[0] * scale + ox, project(*c)[1] * scale + oy) for c in corners]
        fill(canvas, full, polygon, colour)
    # The outline: every empty sample within a pixel and a half of the model.
    reach = round(1.5 * SUPER)
    inside = {(x, y) for y in range(full) for x in range(full) if canvas[y][x] is not None}
    for y in range(full):
        for x in range(full):
            if canvas[y][x] is None and any((x + dx, y + dy) in inside for dx in (-reach, 0, reach)
                                            for dy in (-reach, 0, reach)):
                canvas[y][x] = INK
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            samples = [canvas[y * SUPER + j][x * SUPER + i] for j in range(SUPER) for i in range(SUPER)]
            solid = [s for s in samples if s is not None]
            if not solid:
                row.extend((0, 0, 0, 0))
                continue
            colour = tuple(round(sum(s[k] for s in solid) / len(solid)) for k in range(3))
            row.extend(colour + (round(255 * len(solid) / len(samples)),))
        rows.append(row)
    return png(SIZE, SIZE, rows)


def png(width, height, rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def pile_of_wood():
    """The welcome back's drop: a pack with loose pieces beside it."""
    pack = read_vox("wood_pack")
    piece = read_vox("wood_piece")
    cells = dict(pack)
    width = max(x for x, _, _ in pack) + 2
    cells.update(moved(piece, width, 2, 0))
    cells.update(moved(turned(piece), 2, max(y for _, y, _ in pack) + 3, 0))
    return cells


def wood_for_coins():
    """The exchange: a piece of wood and a row of standing coins beside it."""
    piece = read_vox("wood_piece")
    coin = read_vox("coin")
    cells = dict(piece)
    right = max(x for x, _, _ in piece) + 3
    depth = max(y for _, y, _ in coin) + 1
    for i in range(3):
        cells.update(moved(coin, right + 2 * i, -(depth + 1) * i, 0))
    return cells


ICONS = {
    "offer_long_axe": lambda: read_vox("axe_long"),
    "offer_golden_axe": lambda: read_vox("axe_golden"),
    "offer_chest": lambda: read_vox("chest"),
    "offer_collected_resources": pile_of_wood,
    "offer_exchange_rate": wood_for_coins,
}


if __name__ == "__main__":
    for name, cells in ICONS.items():
        with open(os.path.join(CONTENT, name + ".png"), "wb") as f:
            f.write(render(cells()))
