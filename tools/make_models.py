#!/usr/bin/env python3
"""Builds the game's voxel models into content/models/ as MagicaVoxel .vox files.

Every model is made of boxes, cylinders, cones and blobs below, so a colour or a proportion is one
edit away; the files open in MagicaVoxel or Goxel for hand work too (but rerunning this script
overwrites them). It needs only the standard library and writes the same bytes on every run.

Scale and axes
- One voxel is 1/16 m everywhere (the scene's voxelSize), characters, props and buildings alike,
  so models placed side by side share one grain.
- The code below works in the game's axes: x to the right, y up, z forward. The files keep
  MagicaVoxel's z-up axes; `write` swaps y and z.
- A model stands on the centre of its box's bottom face: that is its origin in the scene.
- Characters and their parts face +z (the avatar walks forward along +z). Buildings show their
  front (counter, door, blade) towards -z: the player works them from that side.

Parts of the lumberjack are separate files so an animator can move them; each note below says
where its joint is in the file (the scene places the part's pivot there).
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
MODELS = os.path.join(HERE, "..", "content", "models")

# One palette for every file: the same name is the same colour in every model.
COLOURS = [
    ("skin", (244, 196, 150)), ("skin_shade", (226, 170, 126)), ("cheek", (236, 150, 130)),
    ("eye", (44, 34, 34)), ("white", (250, 246, 236)),
    ("beard", (200, 100, 40)), ("beard_dark", (164, 76, 30)),
    ("cap", (220, 54, 48)), ("cap_dark", (170, 36, 36)),
    ("shirt", (214, 50, 46)), ("shirt_dark", (122, 26, 32)),
    ("jeans", (62, 98, 166)), ("jeans_dark", (46, 74, 130)),
    ("boot", (96, 60, 36)), ("belt", (72, 46, 30)),
    ("wood_light", (222, 170, 104)), ("wood", (184, 122, 66)), ("wood_dark", (134, 84, 44)),
    ("bark", (118, 78, 46)), ("bark_dark", (88, 58, 36)),
    ("log_end", (238, 204, 140)), ("log_ring", (204, 154, 92)),
    ("steel", (196, 204, 214)), ("steel_dark", (128, 136, 150)), ("steel_edge", (240, 244, 250)),
    ("gold", (252, 202, 52)), ("gold_dark", (216, 150, 30)), ("gold_light", (255, 236, 130)),
    ("gem", (60, 200, 230)),
    ("pine", (50, 140, 76)), ("pine_dark", (34, 104, 60)), ("pine_light", (96, 180, 88)),
    ("leaf", (108, 188, 70)), ("leaf_dark", (72, 148, 54)), ("leaf_light", (164, 214, 92)),
    ("stone", (164, 164, 172)), ("stone_dark", (122, 122, 134)), ("stone_light", (202, 202, 208)),
    ("water", (64, 156, 226)), ("water_light", (130, 202, 242)),
    ("canvas", (250, 244, 230)), ("awning", (232, 76, 62)),
    ("violet", (150, 92, 214)), ("violet_dark", (108, 62, 170)), ("violet_light", (190, 140, 240)),
    ("roof", (204, 78, 58)), ("roof_dark", (160, 54, 44)),
    ("slate", (78, 124, 184)), ("slate_dark", (58, 96, 150)),
    ("rope", (190, 150, 96)), ("leather", (156, 96, 52)), ("leather_dark", (116, 68, 38)),
    ("sign", (246, 226, 170)), ("green", (76, 170, 96)),
    ("scaffold", (240, 196, 124)), ("scaffold_dark", (200, 150, 86)),
    ("soil", (156, 114, 76)), ("dark", (40, 38, 44)), ("sawdust", (246, 222, 160)),
]
INDEX = {name: i + 1 for i, (name, _) in enumerate(COLOURS)}
assert len(COLOURS) < 256


class Model:
    """A box of voxels in the game's axes; each cell holds a colour name or nothing."""

    def __init__(self, sx, sy, sz):
        self.size = (sx, sy, sz)
        self.cells = {}

    def inside(self, x, y, z):
        return 0 <= x < self.size[0] and 0 <= y < self.size[1] and 0 <= z < self.size[2]

    def set(self, x, y, z, colour):
        if self.inside(x, y, z):
            if colour is None:
                self.cells.pop((x, y, z), None)
            else:
                self.cells[(x, y, z)] = colour

    def get(self, x, y, z):
        return self.cells.get((x, y, z))

    def box(self, x0, y0, z0, x1, y1, z1, colour):
        """Fills x0 <= x < x1 and so on; `colour` may be a function of (x, y, z)."""
        for x in range(x0, x1):
            for y in range(y0, y1):
                for z in range(z0, z1):
                    self.set(x, y, z, colour(x, y, z) if callable(colour) else colour)

    def cylinder(self, cx, cz, radius, y0, y1, colour):
        """Upright, centred on the cell corner or centre (cx, cz may be halves)."""
        for x in range(int(cx - radius) - 1, int(cx + radius) + 2):
            for z in range(int(cz - radius) - 1, int(cz + radius) + 2):
                if (x + 0.5 - cx) ** 2 + (z + 0.5 - cz) ** 2 <= radius * radius:
                    self.box(x, y0, z, x + 1, y1, z + 1, colour)

    def blob(self, cx, cy, cz, rx, ry, rz, colour):
        for x in range(int(cx - rx) - 1, int(cx + rx) + 2):
            for y in range(int(cy - ry) - 1, int(cy + ry) + 2):
                for z in range(int(cz - rz) - 1, int(cz + rz) + 2):
                    d = ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 + ((z + 0.5 - cz) / rz) ** 2
                    if d <= 1.0:
                        self.set(x, y, z, colour(x, y, z) if callable(colour) else colour)

    def octagon(self, cx, cz, half, cut, y0, y1, colour):
        """An upright slab with cut corners: round enough to read as a crown, with few faces."""
        for x in range(int(cx - half) - 1, int(cx + half) + 2):
            for z in range(int(cz - half) - 1, int(cz + half) + 2):
                dx, dz = abs(x + 0.5 - cx), abs(z + 0.5 - cz)
                if dx <= half and dz <= half and dx + dz <= 2 * half - cut:
                    self.box(x, y0, z, x + 1, y1, z + 1, colour)

    def disc(self, cx, cy, radius, z0, z1, colour):
        """A round plate facing z (a coin, a saw blade)."""
        for x in range(int(cx - radius) - 1, int(cx + radius) + 2):
            for y in range(int(cy - radius) - 1, int(cy + radius) + 2):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= radius * radius:
                    self.box(x, y, z0, x + 1, y + 1, z1, colour)

    def write(self, name):
        sx, sy, sz = self.size
        assert max(self.size) <= 256, name
        # The file is z-up: the game's (x, y, z) is stored at (x, z, y).
        voxels = sorted((x, z, y, INDEX[c]) for (x, y, z), c in self.cells.items())
        voxels.sort(key=lambda v: (v[2], v[1], v[0]))
        children = chunk(b"SIZE", struct.pack("<3i", sx, sz, sy))
        children += chunk(b"XYZI", struct.pack("<i", len(voxels)) + b"".join(struct.pack("<4B", *v) for v in voxels))
        palette = [rgb + (255,) for _, rgb in COLOURS] + [(0, 0, 0, 255)] * (256 - len(COLOURS))
        children += chunk(b"RGBA", b"".join(struct.pack("<4B", *c) for c in palette))
        data = b"VOX " + struct.pack("<i", 150) + chunk(b"MAIN", b"", children)
        with open(os.path.join(MODELS, name + ".vox"), "wb") as out:
            out.write(data)
        return self


def chunk(kind, content, children=b""):
    return kind + struct.pack("<ii", len(content), len(children)) + content + children


def dotted(a, b, every=5, salt=0):
    """Colour a, with b on a fixed scatter of cells: texture without randomness."""
    return lambda x, y, z: b if (x * 7 + y * 13 + z * 5 + salt) % every == 0 else a


def bark(a, b):
    """Bark in vertical grooves: each column keeps one colour, so its faces merge top to bottom."""
    return lambda x, y, z: b if (x * 3 + z) % 4 == 0 else a


def courses(a, b):
    """Stone laid in courses: rows of one colour, so a wall is a few long faces."""
    return lambda x, y, z: b if y % 3 == 2 else a


def stripes(a, b, width, axis):
    return lambda x, y, z: a if ((x, y, z)[axis] // width) % 2 == 0 else b


def plaid(x, y, z):
    # The lumberjack's flannel: dark bands every few voxels both ways.
    return "shirt_dark" if (x + z) % 4 == 0 or y % 4 == 0 else "shirt"


# ---------------------------------------------------------------------------------------------
# The lumberjack (about 1.65 m: 26 voxels). Chunky: a big head, short legs.

def lumberjack_head():
    # 10 wide, 11 high with the cap, 12 deep with the cap's brim and the nose. Joint: bottom
    # centre (the neck); the face is at z = 9.
    m = Model(10, 11, 12)
    m.box(1, 0, 1, 9, 8, 10, "skin")
    m.box(0, 3, 4, 1, 5, 6, "skin_shade")  # ears
    m.box(9, 3, 4, 10, 5, 6, "skin_shade")
    # Beard: full and round, from ear to ear under the cheeks.
    m.box(1, 0, 6, 9, 3, 11, lambda x, y, z: "beard_dark" if (x + y) % 3 == 0 else "beard")
    m.box(0, 0, 5, 1, 4, 9, "beard")
    m.box(9, 0, 5, 10, 4, 9, "beard")
    m.box(1, 0, 4, 2, 4, 6, "beard")
    m.box(8, 0, 4, 9, 4, 6, "beard")
    m.box(2, 3, 10, 8, 4, 11, "beard_dark")  # moustache
    m.box(4, 3, 10, 6, 5, 11, "skin_shade")  # nose
    m.box(3, 5, 9, 4, 7, 10, "eye")
    m.box(6, 5, 9, 7, 7, 10, "eye")
    m.set(3, 6, 9, "white")  # a glint in each eye
    m.set(6, 6, 9, "white")
    m.box(2, 4, 9, 3, 5, 10, "cheek")
    m.box(7, 4, 9, 8, 5, 10, "cheek")
    # Cap: a crown over the top and a brim over the eyes.
    m.box(1, 7, 1, 9, 10, 10, "cap")
    m.box(2, 10, 2, 8, 11, 9, "cap")
    m.box(1, 7, 1, 9, 8, 10, "cap_dark")
    m.box(1, 7, 10, 9, 8, 12, "cap_dark")  # brim
    m.box(4, 10, 4, 6, 11, 6, "white")  # button
    m.box(1, 2, 0, 9, 7, 1, "beard")  # hair below the cap at the back
    m.box(1, 2, 1, 9, 7, 2, "beard")
    m.box(2, 1, 0, 8, 2, 1, "beard_dark")
    return m.write("lumberjack_head")


def lumberjack_torso():
    # 10 wide, 6 deep, 9 high. Joint: bottom centre (the hips).
    m = Model(10, 9, 6)
    m.box(0, 1, 0, 10, 9, 6, plaid)
    m.box(0, 0, 0, 10, 1, 6, "belt")
    m.box(4, 0, 5, 6, 1, 6, "gold")  # buckle
    m.box(4, 6, 5, 6, 9, 6, "white")  # collar's opening
    return m.write("lumberjack_torso")


def lumberjack_arm():
    # 3 x 8 x 3: sleeve and hand. Joint: top centre (the shoulder), 8 voxels above the origin.
    m = Model(3, 8, 3)
    m.box(0, 2, 0, 3, 8, 3, plaid)
    m.box(0, 2, 0, 3, 3, 3, "shirt_dark")  # cuff
    m.box(0, 0, 0, 3, 2, 3, "skin")
    return m.write("lumberjack_arm")


def lumberjack_leg():
    # 4 x 7 x 4: trouser and boot. Joint: top centre (the hip), 7 voxels above the origin.
    m = Model(4, 7, 4)
    m.box(0, 2, 0, 4, 7, 4, "jeans")
    m.box(0, 2, 0, 4, 3, 4, "jeans_dark")
    m.box(0, 0, 0, 4, 2, 5, "boot")
    return m.write("lumberjack_leg")


def axe(name, handle, head, length, blade_height, blade_reach, trim=None):
    # Handle along y, the blade a plate one voxel thin pointing forward (+z), the edge brightest.
    # Grip: bottom centre, where the hand holds it.
    m = Model(3, length + 2, blade_reach + 4)
    m.box(1, 0, 1, 2, length, 2, handle)
    m.box(1, 0, 1, 2, 1, 2, trim or "wood_dark")
    top = length - blade_height
    dark = head + "_dark"
    m.box(0, top, 0, 3, length, 3, dark)  # the socket around the handle
    for i in range(blade_reach):
        flare = min(i + 1, 3)  # the blade widens towards its edge
        edge = i == blade_reach - 1
        m.box(1, top - flare // 2, 3 + i, 2, length + (flare + 1) // 2, 4 + i,
              ("steel_edge" if head == "steel" else head + "_light") if edge else head)
    if trim:
        m.box(1, length // 3, 1, 2, length // 3 + 2, 2, trim)  # a gem set in the grip
        m.set(1, top + blade_height // 2, 3 + blade_reach // 2, trim)
    return m.write(name)


def backpack():
    # A carrier frame worn on the back: 10 wide, 10 high, 6 deep, posts at its corners and a
    # shelf the logs rest on. Origin: bottom centre; its front (+z) touches the torso's back.
    m = Model(10, 10, 6)
    for x in (0, 9):
        for z in (0, 5):
            m.box(x, 0, z, x + 1, 10, z + 1, "wood_dark")
        m.box(x, 9, 0, x + 1, 10, 6, "wood")
    m.box(0, 0, 0, 10, 1, 6, "wood")  # the shelf
    m.box(1, 1, 5, 9, 9, 6, "leather")
    m.box(2, 1, 5, 3, 10, 6, "leather_dark")  # straps
    m.box(7, 1, 5, 8, 10, 6, "leather_dark")
    return m.write("backpack")


def log(name, length, thickness=3):
    # A log lying along x: a rounded profile (its long edges cut away, so stacked logs show a
    # groove between them), bark in stripes along its length, light ends with a ring.
    m = Model(length, thickness, thickness)
    last = thickness - 1
    for x in range(length):
        for y in range(thickness):
            for z in range(thickness):
                if thickness >= 3 and y in (0, last) and z in (0, last):
                    continue
                end = x in (0, length - 1)
                m.set(x, y, z, "log_end" if end else ("bark_dark" if (x + y * 2) % 5 == 0 else "bark"))
    if thickness >= 3:
        for x in (0, length - 1):
            m.set(x, thickness // 2, thickness // 2, "log_ring")
    return m.write(name)


def wood_pack():
    # A bundle of five logs tied with rope: 10 long, 7 high, 7 deep.
    m = Model(10, 7, 7)
    for y, z in ((0, 0), (0, 3), (3, 0), (3, 3), (4, 2)):
        for x in range(10):
            m.box(x, y, z + 0, x + 1, y + 3, z + 3, "log_end" if x in (0, 9) else dotted("bark", "bark_dark", 4))
        m.set(0, y + 1, z + 1, "log_ring")
        m.set(9, y + 1, z + 1, "log_ring")
    for x in (2, 7):
        for y in range(7):
            for z in range(7):
                if m.get(x, y, z) and (y in (0, 6) or z in (0, 6) or m.get(x, y + 1, z) is None or
                                       m.get(x, y, z + 1) is None):
                    m.set(x, y, z, "rope")
    return m.write("wood_pack")


def coin():
    # A gold coin standing on its edge, 6 across, facing -z and +z.
    m = Model(6, 6, 2)
    m.disc(3, 3, 3.1, 0, 2, "gold")
    m.disc(3, 3, 2.2, 0, 2, "gold_light")
    m.box(2, 2, 0, 4, 4, 2, "gold_dark")
    return m.write("coin")


def tutorial_arrow():
    # A fat golden arrow pointing down, its tip at the bottom centre: round in section, so it reads
    # the same while it turns over what the tutorial shows.
    m = Model(11, 15, 11)
    c = 5.5
    for y in range(6):
        half = 0.7 + 0.8 * y
        m.octagon(c, c, half, 1 + y // 2, y, y + 1, "gold" if y < 5 else "gold_dark")
    m.octagon(c, c, 2.2, 1, 6, 15, stripes("gold", "gold_light", 2, 0))
    m.octagon(c, c, 2.2, 1, 14, 15, "gold_light")
    return m.write("tutorial_arrow")


def chest():
    # 12 wide, 10 high, 8 deep; the lock faces -z (towards the path).
    m = Model(12, 10, 8)
    m.box(0, 0, 0, 12, 6, 8, stripes("wood", "wood_dark", 2, 0))
    m.box(0, 6, 1, 12, 9, 7, stripes("wood", "wood_dark", 2, 0))  # the lid, rounded
    m.box(1, 9, 2, 11, 10, 6, "wood")
    for x in (1, 10):
        m.box(x, 0, 0, x + 1, 9, 8, "gold_dark")  # bands
        m.box(x, 9, 2, x + 1, 10, 6, "gold_dark")
    m.box(0, 5, 0, 12, 6, 8, "gold_dark")
    m.box(5, 3, 0, 7, 7, 1, "gold")  # lock
    m.set(5, 4, 0, "dark")
    m.set(6, 4, 0, "dark")
    return m.write("chest")


# ---------------------------------------------------------------------------------------------
# Trees: a stump that stays, a trunk, and three crowns stacked from the widest up. Each crown is
# its own file standing on its own origin; the scene lifts it onto the one below.

def pine(tiers=((11, 10), (8.5, 9), (6, 9))):
    m = Model(6, 4, 6)
    m.cylinder(3, 3, 2.6, 0, 4, bark("bark", "bark_dark"))
    m.cylinder(3, 3, 2.0, 3, 4, "log_end")
    m.set(2, 3, 2, "log_ring")
    for x, z in ((0, 2), (5, 3), (2, 5), (3, 0)):
        m.set(x, 0, z, "bark")  # roots
    m.write("pine_stump")
    trunk = Model(6, 22, 6)
    trunk.cylinder(3, 3, 2.0, 0, 22, bark("bark", "bark_dark"))
    trunk.write("pine_trunk")
    for i, (radius, height) in enumerate(tiers):
        size = int(radius * 2) + 2
        c = size / 2
        tier = Model(size, height, size)
        # Three steps narrowing upwards, dark underneath; darker than the grass so a tree stands
        # out from the ground.
        steps = ((0, height // 3, radius), (height // 3, 2 * height // 3, radius * 0.66 + 0.5),
                 (2 * height // 3, height, radius * 0.36 + 0.8))
        for y0, y1, half in steps:
            cut = min(4, half * 0.45)
            tier.octagon(c, c, half, cut, y0, y1, "pine")
        tier.octagon(c, c, radius, min(4, radius * 0.45), 0, 1, "pine_dark")
        if i == len(tiers) - 1:
            tier.box(int(c) - 1, height - 1, int(c) - 1, int(c) + 1, height, int(c) + 1, "pine_light")
        tier.write("pine_crown_%d" % (i + 1))


def round_tree():
    m = Model(6, 4, 6)
    m.cylinder(3, 3, 2.6, 0, 4, bark("wood_dark", "bark_dark"))
    m.cylinder(3, 3, 2.0, 3, 4, "log_end")
    m.set(3, 3, 2, "log_ring")
    m.write("round_stump")
    trunk = Model(8, 20, 8)
    trunk.cylinder(4, 4, 2.0, 0, 20, bark("wood_dark", "bark"))
    trunk.box(4, 12, 3, 7, 14, 5, "wood_dark")  # a branch
    trunk.write("round_trunk")
    # Bottom crown: wide and flat; middle: round; top: a small cap. Each is a few slabs with cut
    # corners, shaded underneath and lit on top.
    for i, (half, height) in enumerate(((11, 11), (9, 11), (6, 9))):
        size = half * 2 + 1
        c = size / 2
        crown = Model(size, height, size)
        slabs = ((0, 2, half * 0.7), (2, height - 3, half), (height - 3, height - 1, half * 0.8),
                 (height - 1, height, half * 0.5))
        # Corners cut by a few steps only: a long staircase would cost many faces.
        def cut(h):
            return min(5, h * 0.5)
        for y0, y1, h in slabs:
            crown.octagon(c, c, h, cut(h), y0, y1, "leaf")
        crown.octagon(c, c, half * 0.7, cut(half * 0.7), 0, 1, "leaf_dark")
        crown.octagon(c, c, half * 0.5, cut(half * 0.5), height - 1, height, "leaf_light")
        crown.octagon(c, c, half * 0.8, cut(half * 0.8), height - 2, height - 1, "leaf_light")
        crown.write("round_crown_%d" % (i + 1))


# ---------------------------------------------------------------------------------------------
# Buildings: 32 x 32 voxels (2 x 2 m) each. Their fronts face -z.

def exchange_shop():
    # A market stall: counter with logs and coins, a striped awning and a coin sign on top.
    m = Model(32, 40, 32)
    m.box(1, 0, 1, 31, 2, 31, "wood_dark")  # floor boards
    for x in (2, 28):
        for z in (3, 27):
            m.box(x, 2, z, x + 2, 26, z + 2, "wood")
    m.box(2, 2, 27, 30, 22, 29, stripes("wood", "wood_light", 3, 0))  # back wall
    m.box(2, 2, 3, 30, 12, 7, stripes("wood_light", "wood", 4, 0))  # counter
    m.box(1, 12, 2, 31, 14, 8, "wood_dark")  # counter top
    m.box(4, 14, 3, 10, 17, 6, "gold")  # a pile of coins on the counter
    m.box(5, 17, 4, 9, 18, 5, "gold_light")
    for i, x in enumerate(range(14, 28, 4)):
        m.box(x, 14, 3, x + 3, 17, 6, dotted("bark", "bark_dark", 3))
        m.box(x, 14, 3, x + 3, 17, 4, "log_end")
    # Striped awning sloping down to the front.
    for z in range(0, 32):
        y = 26 + (z * 4) // 32
        m.box(0, y, z, 32, y + 2, z + 1, stripes("awning", "canvas", 4, 0))
    m.box(0, 24, 0, 32, 26, 1, lambda x, y, z: "awning" if (x // 4) % 2 == 0 else None)  # scallops
    # The sign: a board with a coin on it, standing on the roof.
    m.box(6, 30, 14, 26, 40, 16, "sign")
    m.box(6, 30, 14, 26, 31, 16, "wood_dark")
    m.box(6, 39, 14, 26, 40, 16, "wood_dark")
    m.disc(16, 35, 3.6, 13, 14, "gold")
    m.disc(16, 35, 2.2, 13, 14, "gold_light")
    m.box(15, 34, 12, 17, 36, 13, "gold_dark")
    # A log symbol and an arrow: wood becomes coins.
    m.box(8, 33, 13, 12, 35, 14, "bark")
    m.box(8, 33, 13, 9, 35, 14, "log_end")
    m.box(21, 34, 13, 24, 35, 14, "green")
    m.set(23, 35, 13, "green")
    m.set(23, 33, 13, "green")
    return m


def sawmill():
    # An open shed with a big saw blade in a log table at the front.
    m = Model(32, 45, 32)
    m.box(0, 0, 0, 32, 2, 32, "stone_dark")
    for x in (1, 29):
        for z in (1, 29):
            m.box(x, 2, z, x + 2, 24, z + 2, "wood_dark")
    m.box(1, 2, 29, 31, 22, 31, stripes("wood", "wood_light", 3, 0))  # back wall
    m.box(1, 2, 8, 3, 22, 29, stripes("wood", "wood_light", 3, 2))
    m.box(29, 2, 8, 31, 22, 29, stripes("wood", "wood_light", 3, 2))
    # A pitched roof, ridge along x.
    for z in range(-1, 33):
        rise = 8 - abs(z - 16) // 2
        m.box(0, 22 + rise, z, 32, 24 + rise, z + 1, "roof" if (z // 2) % 2 == 0 else "roof_dark")
    m.box(0, 22, 0, 32, 24, 32, "wood_dark")
    # The saw table with a log being cut.
    m.box(6, 2, 2, 26, 8, 14, "wood")
    m.box(6, 8, 2, 26, 9, 14, "wood_light")
    m.box(6, 9, 5, 14, 13, 10, dotted("bark", "bark_dark", 3))
    m.box(6, 9, 5, 7, 13, 10, "log_end")
    m.box(18, 9, 5, 26, 13, 10, dotted("bark", "bark_dark", 3))
    m.box(25, 9, 5, 26, 13, 10, "log_end")
    # The blade: a disc standing across the table, teeth around its rim.
    for x in range(15, 18):
        for y in range(0, 36):
            for z in range(-4, 20):
                d = ((y + 0.5 - 12) ** 2 + (z + 0.5 - 8) ** 2) ** 0.5
                if x == 16 and d <= 8.2:
                    tooth = d > 7 and (int((y + z) // 2) % 2 == 0)
                    m.set(x, y, z, "steel_edge" if tooth else ("steel_dark" if d < 2 else "steel"))
    m.box(15, 11, 7, 18, 14, 10, "dark")  # the hub
    # A blade standing on the ridge as the sawmill's sign, seen from the front and the back.
    for y in range(24, 48):
        for x in range(32):
            d = ((x + 0.5 - 16) ** 2 + (y + 0.5 - 38) ** 2) ** 0.5
            if d <= 6.2:
                tooth = d > 5 and (x + y) % 2 == 0
                m.box(x, y, 15, x + 1, y + 1, 17, "steel_edge" if tooth else ("dark" if d < 1.5 else "steel"))
    m.box(4, 2, 0, 28, 3, 2, "sawdust")
    m.box(8, 2, 0, 12, 3, 1, None)
    return m


def upgrade_shop():
    # A smithy: stone base, violet roof, an anvil in front and a big axe sign on the roof.
    m = Model(32, 46, 32)
    m.box(2, 0, 8, 30, 4, 30, courses("stone", "stone_dark"))
    m.box(3, 4, 9, 29, 22, 29, stripes("wood_light", "wood", 3, 1))
    m.box(12, 4, 8, 20, 16, 9, "wood_dark")  # door
    m.box(13, 4, 7, 19, 15, 8, "violet_dark")
    m.box(6, 10, 8, 10, 14, 9, "water_light")  # windows
    m.box(22, 10, 8, 26, 14, 9, "water_light")
    # Violet roof, stepped.
    for step in range(8):
        m.box(1 + step, 22 + step * 2, 7 + step, 31 - step, 24 + step * 2, 31 - step,
              "violet" if step % 2 == 0 else "violet_light")
    # The anvil on a stump before the door.
    m.box(3, 0, 1, 11, 5, 7, dotted("bark", "bark_dark", 3))
    m.box(4, 5, 2, 10, 7, 6, "dark")
    m.box(2, 7, 2, 12, 9, 6, "steel_dark")
    m.box(0, 8, 3, 2, 9, 5, "steel_dark")
    # The axe sign: a golden axe over the roof's ridge.
    m.box(15, 36, 18, 17, 46, 20, "wood")
    m.box(17, 40, 18, 23, 46, 20, "gold")
    m.box(22, 39, 18, 24, 46, 20, "gold_light")
    m.box(24, 40, 18, 25, 45, 20, "steel_edge")
    # A barrel of axes by the door.
    m.cylinder(25, 4, 3, 0, 7, stripes("wood", "wood_dark", 3, 1))
    m.box(24, 7, 3, 25, 12, 4, "wood")
    m.box(23, 11, 3, 26, 13, 4, "steel")
    return m


def well():
    # A round stone well with water inside, two posts, a roof, a crank and a bucket. The ring is
    # an octagon: round at a glance, a fraction of a circle's faces.
    m = Model(32, 40, 32)
    m.octagon(16, 16, 12, 7, 0, 10, courses("stone", "stone_light"))
    m.octagon(16, 16, 12, 7, 9, 10, "stone_light")
    m.octagon(16, 16, 9, 5, 1, 10, None)
    m.octagon(16, 16, 9, 5, 1, 6, "water")
    m.box(2, 0, 14, 5, 28, 18, "wood_dark")
    m.box(27, 0, 14, 30, 28, 18, "wood_dark")
    m.box(5, 22, 15, 27, 24, 17, "wood")  # the axle with its rope
    m.box(15, 12, 15, 17, 22, 17, "rope")
    m.box(30, 22, 15, 31, 24, 17, "wood")
    m.box(30, 18, 16, 32, 24, 17, "wood_light")  # crank
    # The bucket hangs over the water.
    m.box(13, 9, 13, 19, 14, 19, stripes("wood", "wood_dark", 2, 0))
    m.box(13, 13, 13, 19, 14, 19, "steel_dark")
    m.box(14, 13, 14, 18, 14, 18, "water_light")
    # Roof, ridge along x.
    for z in range(0, 32):
        rise = 9 - abs(z * 2 - 31) // 4
        m.box(0, 27 + rise, z, 32, 29 + rise, z + 1, "slate" if (z // 2) % 2 == 0 else "slate_dark")
    return m


BRIDGE_DECK_TOP = 14


def bridge():
    # 4 m long (x), 2 m wide (z): a deck of planks across the walkway, posts down into the water,
    # rails along both edges. The deck's top is BRIDGE_DECK_TOP voxels above the model's origin.
    m = Model(64, BRIDGE_DECK_TOP + 10, 32)
    top = BRIDGE_DECK_TOP
    for x in range(64):
        plank = ["wood", "wood_light", "wood", "wood_dark"][(x // 4) % 4]
        m.box(x, top - 2, 0, x + 1, top, 32, "wood_dark" if x % 4 == 3 else plank)
    m.box(0, top - 3, 3, 64, top - 2, 5, "wood_dark")  # beams under the planks
    m.box(0, top - 3, 27, 64, top - 2, 29, "wood_dark")
    for x in (1, 21, 41, 61):
        for z in (0, 30):
            m.box(x, 0, z, x + 2, top + 9, z + 2, "wood_dark")
            m.box(x, top + 9, z, x + 2, top + 10, z + 2, "wood")
        m.box(x, 0, 2, x + 2, 2, 30, "wood_dark")
    for z in (0, 30):
        m.box(0, top + 6, z, 64, top + 8, z + 2, "wood")  # handrail
        m.box(0, top + 2, z + (1 if z else 0), 64, top + 3, z + (2 if z else 1), "rope")
    return m


# ---------------------------------------------------------------------------------------------
# Building sites: the look of a building while it is paid for, in stages that fill up. Stage 0
# is a staked-out outline; each later stage shows more of the finished building (from the ground
# up, or for a bridge from the near end on) inside a scaffold.

SITE_STAGES = 4


def site_outline(size_x, size_z):
    # A staked-out plot: a frame of beams on the ground, posts at the corners with a rope between
    # them, a pile of planks and a little flag, so a site reads as one from afar.
    m = Model(size_x, 14, size_z)
    m.box(0, 0, 0, size_x, 2, 2, "scaffold_dark")
    m.box(0, 0, size_z - 2, size_x, 2, size_z, "scaffold_dark")
    m.box(0, 0, 0, 2, 2, size_z, "scaffold_dark")
    m.box(size_x - 2, 0, 0, size_x, 2, size_z, "scaffold_dark")
    for x, z in ((0, 0), (size_x - 2, 0), (0, size_z - 2), (size_x - 2, size_z - 2)):
        m.box(x, 0, z, x + 2, 9, z + 2, "scaffold")
        m.box(x, 9, z, x + 2, 10, z + 2, "scaffold_dark")
    for y in (7,):
        m.box(1, y, 0, size_x - 1, y + 1, 1, "rope")
        m.box(1, y, size_z - 1, size_x - 1, y + 1, size_z, "rope")
        m.box(0, y, 1, 1, y + 1, size_z - 1, "rope")
        m.box(size_x - 1, y, 1, size_x, y + 1, size_z - 1, "rope")
    cx, cz = size_x // 2, size_z // 2
    for layer in range(3):
        m.box(cx - 7 + layer, 2 * layer, cz - 4, cx + 5 - layer, 2 * layer + 2, cz + 2,
              stripes("wood_light", "wood", 2, 2))  # plank pile
    m.box(cx + 7, 0, cz + 4, cx + 8, 14, cz + 5, "wood_dark")  # the flag
    m.box(cx + 8, 10, cz + 4, cx + 13, 14, cz + 5, "awning")
    return m


def scaffold(m, height):
    sx, _, sz = m.size
    for x, z in ((0, 0), (sx - 2, 0), (0, sz - 2), (sx - 2, sz - 2)):
        m.box(x, 0, z, x + 1, height, z + 1, "scaffold")
    for y in range(6, height, 8):
        m.box(0, y, 0, sx, y + 1, 1, "scaffold_dark")
        m.box(0, y, 0, 1, y + 1, sz, "scaffold_dark")
        m.box(sx - 2, y, 0, sx - 1, y + 1, sz, "scaffold_dark")


def building_sites(name, ready):
    sx, sy, sz = ready.size
    outline = site_outline(sx, sz)
    stage0 = Model(sx, sy, sz)
    stage0.cells = dict(outline.cells)
    stage0.write("%s_site_0" % name)
    for stage in range(1, SITE_STAGES):
        cut = sy * stage // SITE_STAGES
        m = Model(sx, sy, sz)
        m.cells = {p: c for p, c in ready.cells.items() if p[1] < cut}
        scaffold(m, min(sy, cut + 4))
        m.write("%s_site_%d" % (name, stage))


def bridge_sites(ready):
    sx, sy, sz = ready.size
    top = BRIDGE_DECK_TOP
    posts = {p: c for p, c in ready.cells.items() if p[1] < top - 3}
    for stage in range(SITE_STAGES):
        m = Model(sx, sy, sz)
        m.cells = dict(posts)
        cut = sx * stage // SITE_STAGES
        m.cells.update({p: c for p, c in ready.cells.items() if p[0] < cut})
        # Ropes strung where the rails will go, so the span reads from the start.
        for z in (0, sz - 1):
            m.box(cut, top + 4, z, sx, top + 5, z + 1, "rope")
        m.box(cut, top - 3, 3, sx, top - 2, 5, "scaffold")
        m.box(cut, top - 3, 27, sx, top - 2, 29, "scaffold")
        m.write("bridge_site_%d" % stage)


# ---------------------------------------------------------------------------------------------
# Props that make each island its own place: looks only, the scene gives them no collider. All in
# colours the palette already has, so a shore reads in the same grain as the trees.

def rock(name, sx, sy, sz, moss=False):
    # A boulder: a flattened blob, lighter where the sun falls, darker at its foot.
    m = Model(sx, sy, sz)
    m.blob(sx / 2, 0.0, sz / 2, sx / 2, sy, sz / 2,
           lambda x, y, z: "stone_dark" if y == 0 else ("stone_light" if y >= sy - 1 else dotted("stone", "stone_dark", 7)(x, y, z)))
    if moss:
        for (x, y, z), _ in list(m.cells.items()):
            if m.get(x, y + 1, z) is None and y >= sy - 2 and (x * 5 + z * 3) % 4 != 0:
                m.set(x, y, z, "leaf_dark")
    return m.write(name)


def grass_tuft():
    # Blades of three heights in two greens, leaning out from the middle.
    m = Model(7, 6, 7)
    for x, z, h in ((3, 3, 6), (2, 3, 5), (4, 2, 5), (3, 4, 4), (1, 2, 3), (5, 4, 3), (2, 5, 4), (5, 1, 2),
                    (0, 4, 2), (6, 3, 3), (4, 6, 2)):
        m.box(x, 0, z, x + 1, h, z + 1, lambda x, y, z: "leaf_light" if y >= 3 else "leaf")
    return m.write("grass_tuft")


def flowers(name, petal, centre="gold"):
    # Three flowers on stems of different heights, a few leaves at their feet.
    m = Model(9, 7, 9)
    for cx, cz, h in ((2, 2, 4), (6, 3, 6), (3, 6, 5)):
        m.box(cx, 0, cz, cx + 1, h, cz + 1, "leaf_dark")
        m.box(cx - 1, h, cz, cx + 2, h + 1, cz + 1, petal)
        m.box(cx, h, cz - 1, cx + 1, h + 1, cz + 2, petal)
        m.set(cx, h, cz, centre)
    for x, z in ((1, 3), (3, 2), (7, 3), (5, 4), (2, 7), (4, 6)):
        m.set(x, 0, z, "leaf")
    return m.write(name)


def bush():
    # A round shrub with red berries.
    m = Model(12, 9, 12)
    m.blob(6, 3.5, 6, 6, 5, 6, dotted("leaf", "leaf_dark", 5))
    for x in range(12):
        for z in range(12):
            for y in range(8, -1, -1):
                if m.get(x, y, z):
                    if y >= 6:
                        m.set(x, y, z, "leaf_light")
                    if (x * 7 + z * 3) % 17 == 0:
                        m.set(x, y, z, "cap")
                    break
    return m.write("bush")


def shell():
    # A scallop lying on the sand: ribbed fan, pink and cream.
    m = Model(6, 2, 5)
    for x in range(6):
        for z in range(5):
            if abs(x - 2.5) <= 0.5 + z * 0.6:
                m.set(x, 0, z, "cheek" if x % 2 == 0 else "skin")
                if 1 <= z <= 3 and 1 <= x <= 4:
                    m.set(x, 1, z, "white" if x % 2 else "skin")
    m.set(2, 0, 0, "skin_shade")
    m.set(3, 0, 0, "skin_shade")
    return m.write("shell")


def starfish():
    m = Model(7, 1, 7)
    for x, z in ((3, 3), (3, 4), (3, 5), (3, 6), (2, 2), (1, 1), (4, 2), (5, 1), (2, 3), (1, 3), (0, 3),
                 (4, 3), (5, 3), (6, 3)):
        m.set(x, 0, z, "awning")
    m.set(3, 0, 3, "cheek")
    return m.write("starfish")


def driftwood():
    # A bleached log washed up, with a broken branch and a root end.
    m = Model(26, 5, 8)
    for x in range(2, 24):
        for y in range(3):
            for z in range(2, 5):
                if y in (0, 2) and z in (2, 4):
                    continue
                m.set(x, y, z, "stone_light" if (x + y) % 6 == 0 else "wood_light")
    for x in (2, 23):
        m.box(x, 0, 3, x + 1, 2, 4, "log_end")
    m.box(14, 1, 5, 15, 2, 8, "wood_light")  # the branch
    m.box(15, 2, 7, 16, 3, 8, "wood_light")
    for y, z in ((0, 1), (1, 0), (3, 2), (2, 5), (4, 4)):
        m.set(1, y, z, "wood")  # the root end
        m.set(0, min(y + 1, 4), z, "wood")
    return m.write("driftwood")


def props():
    rock("rock_small", 6, 4, 5)
    rock("rock_big", 12, 8, 10, moss=True)
    rock("rock_flat", 10, 3, 8)
    grass_tuft()
    flowers("flowers_red", "cap")
    flowers("flowers_white", "white")
    flowers("flowers_violet", "violet_light", centre="white")
    bush()
    shell()
    starfish()
    driftwood()


def main():
    os.makedirs(MODELS, exist_ok=True)
    lumberjack_head()
    lumberjack_torso()
    lumberjack_arm()
    lumberjack_leg()
    axe("axe_wood", "wood", "steel", 12, 4, 3)
    axe("axe_golden", "gold_dark", "gold", 12, 5, 4, trim="gem")
    axe("axe_long", "wood_dark", "steel", 20, 6, 5)
    backpack()
    log("backpack_log", 12)
    log("wood_piece", 6)
    wood_pack()
    coin()
    chest()
    tutorial_arrow()
    pine()
    round_tree()
    for name, make in (("exchange_shop", exchange_shop), ("sawmill", sawmill), ("upgrade_shop", upgrade_shop),
                       ("well", well)):
        ready = make()
        ready.write(name)
        building_sites(name, ready)
    b = bridge()
    b.write("bridge")
    bridge_sites(b)
    props()


if __name__ == "__main__":
    main()
