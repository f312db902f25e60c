#!/usr/bin/env python3
"""Draws the game's pictures into content/: the voxel tile atlas, the water, the joystick, the
panel and sign icons (the offers' icons are rendered from the models by render_icons.py), two particle sprites and the game's icon (icon.png, icon_512.png).

The atlas is 256 x 256 with tiles on a 9-pixel pitch (the scene's atlas scale is 9/256): tile
(x, y) is the look a block or floor asks for with tile="x y", counted from the bottom left corner
as texture coordinates are. Run it after changing a colour;
it needs only the standard library.
"""
import math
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


def picture(paint, size=64, samples=1):
    """A square icon; `paint(u, v)` gives the RGBA of a point, u and v from -1 to 1 (v up).
    With `samples` > 1 each pixel averages a grid of points, so curved edges come out smooth."""
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            row.extend(pixel(paint, x, y, size, samples))
        rows.append(row)
    return png(size, size, rows)


def pixel(paint, x, y, size, samples):
    if samples == 1:
        return paint((x + 0.5) / size * 2 - 1, 1 - (y + 0.5) / size * 2)
    # Colours are weighted by their alpha, so a clear neighbour does not darken an edge.
    r = g = b = a = 0
    for j in range(samples):
        for i in range(samples):
            u = (x + (i + 0.5) / samples) / size * 2 - 1
            v = 1 - (y + (j + 0.5) / samples) / size * 2
            pr, pg, pb, pa = paint(u, v)
            r, g, b, a = r + pr * pa, g + pg * pa, b + pb * pa, a + pa
    if a == 0:
        return CLEAR
    return (round(r / a), round(g / a), round(b / a), round(a / samples ** 2))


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


def axe(head):
    def paint(u, v):
        if abs(u + v * 0.1) < 0.07 and -0.9 < v < 0.8:
            return BROWN
        if 0.2 < v < 0.75 and 0.0 < u < 0.6 - abs(v - 0.47) * 0.8:
            return head
        return CLEAR
    return paint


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
    teeth = 0.62 + 0.1 * (math.sin(math.atan2(v, u) * 12) > 0)
    if d < 0.18:
        return DARK_BROWN
    return GREY if d < teeth else CLEAR


def crate(u, v):
    if abs(u) < 0.7 and abs(v) < 0.7:
        return DARK_BROWN if abs(u) > 0.58 or abs(v) > 0.58 or abs(u - v) < 0.1 else BROWN
    return CLEAR


ICONS = {
    "coin": coin, "wood": log, "ads": play_button,
    "upgrade_axe_force": axe(GREY), "upgrade_drop_magnet": magnet,
    "upgrade_sawmill_capacity": crate, "upgrade_sawmill_rate": saw,
}


# --- drawn with distances -------------------------------------------------------------------------
# The pictures below are built from shapes that tell how far a point lies outside them (negative
# inside), so a dark outline is the same shape grown a little, painted first.

INK = (50, 40, 36, 255)  # outline, a warm near-black that sits well with the wood and gold


def segment(ax, ay, bx, by, width):
    """A stroke from a to b with round ends."""
    def distance(u, v):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((u - ax) * dx + (v - ay) * dy) / (dx * dx + dy * dy)))
        return math.hypot(u - ax - t * dx, v - ay - t * dy) - width
    return distance


def circle(cx, cy, r):
    return lambda u, v: math.hypot(u - cx, v - cy) - r


def box(cx, cy, half_w, half_h, corner=0.0):
    """A rectangle with rounded corners."""
    def distance(u, v):
        qx = abs(u - cx) - half_w + corner
        qy = abs(v - cy) - half_h + corner
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - corner
    return distance


def arc(cx, cy, r, start, end, width):
    """A stroke along a circle from angle `start` to `end` (degrees, counter-clockwise)."""
    a0, a1 = math.radians(start), math.radians(end)
    ends = [(cx + r * math.cos(a), cy + r * math.sin(a)) for a in (a0, a1)]

    def distance(u, v):
        angle = math.atan2(v - cy, u - cx)
        while angle < a0:
            angle += 2 * math.pi
        if angle <= a1:
            return abs(math.hypot(u - cx, v - cy) - r) - width
        return min(math.hypot(u - x, v - y) for x, y in ends) - width
    return distance


def union(*shapes):
    return lambda u, v: min(shape(u, v) for shape in shapes)


def minus(shape, cut):
    return lambda u, v: max(shape(u, v), -cut(u, v))


def rotated(shape, degrees, cx=0.0, cy=0.0):
    c, s = math.cos(math.radians(-degrees)), math.sin(math.radians(-degrees))
    return lambda u, v: shape(cx + (u - cx) * c - (v - cy) * s, cy + (u - cx) * s + (v - cy) * c)


def shaded(base, dark, split=0.0):
    """A colour that turns darker below a line: flat shading that keeps the icons' plain look but
    gives them a little volume."""
    return lambda u, v: dark if v < split else base


def layers(*parts, outline=0.0):
    """Paints (shape, colour) parts back to front, a colour being fixed or a function of the point;
    with `outline`, each part first as a grown ink silhouette, so the picture reads on grass, sea
    and wood alike."""
    def paint(u, v):
        result = CLEAR
        for shape, fill in parts:
            d = shape(u, v)
            if d < 0:
                result = fill(u, v) if callable(fill) else fill
            elif d < outline:
                result = INK
        return result
    return paint


ORANGE, DARK_ORANGE = (250, 140, 40, 255), (210, 100, 30, 255)
STEEL, DARK_STEEL, LIGHT_STEEL = (190, 200, 212, 255), (140, 150, 165, 255), (235, 240, 248, 255)
LEAF, DARK_LEAF, LIGHT_LEAF = (100, 180, 80, 255), (60, 140, 62, 255), (150, 210, 100, 255)
SAND, GRASS = (240, 214, 150, 255), (112, 186, 84, 255)

# "x2" in thick strokes, centred; the game's DOUBLE button shows it on an orange badge.
TIMES = union(segment(-0.58, -0.2, -0.16, 0.22, 0.1), segment(-0.58, 0.22, -0.16, -0.2, 0.1))
TWO = union(arc(0.3, 0.2, 0.2, -40, 165, 0.1), segment(0.45, 0.07, 0.1, -0.36, 0.1),
            segment(0.1, -0.36, 0.54, -0.36, 0.1))
x2 = layers((circle(0, 0, 0.9), shaded(ORANGE, DARK_ORANGE, split=-0.55)),
                   (union(TIMES, TWO), WHITE), outline=0.07)


def convex(*points):
    """A convex polygon, its corners counter-clockwise; the distance is exact inside and along the
    edges, which is all an outline needs."""
    edges = list(zip(points, points[1:] + points[:1]))

    def distance(u, v):
        worst = -1e9
        for (ax, ay), (bx, by) in edges:
            length = math.hypot(bx - ax, by - ay)
            worst = max(worst, ((u - ax) * (by - ay) - (v - ay) * (bx - ax)) / length)
        return worst
    return distance


def intersect(*shapes):
    return lambda u, v: max(shape(u, v) for shape in shapes)


def axe_parts(handle_length=1.5, head_scale=1.0, head=STEEL, edge=LIGHT_STEEL):
    """An upright axe: a wooden handle, a steel head flaring to the right with a curved, bright
    cutting edge, and a short butt on the left."""
    top = handle_length / 2
    k = head_scale
    y = top - 0.22 * k  # the head's middle, a little under the handle's end
    handle = segment(0, -top, 0, top, 0.085)
    flare = convex((-0.02, y - 0.13 * k), (0.5 * k, y - 0.34 * k), (0.7 * k, y + 0.36 * k), (-0.02, y + 0.13 * k))
    curve = circle(-0.3 * k, y, 0.9 * k)
    blade = intersect(flare, curve)
    cutting_edge = minus(blade, circle(-0.3 * k, y, 0.78 * k))
    butt = box(-0.1 * k, y, 0.1 * k, 0.12 * k, 0.03)
    return [(handle, BROWN), (butt, DARK_STEEL), (blade, head), (cutting_edge, edge)]


def tilted(parts, degrees, dx=0.0, dy=0.0, mirrored=False):
    """Parts moved to (dx, dy) and turned there, flipped left for right first if asked."""
    side = -1 if mirrored else 1
    return [(rotated(lambda u, v, s=shape: s(side * (u - dx), v - dy), degrees, dx, dy), colour)
            for shape, colour in parts]


# The timed axe: an axe with a small clock over its handle, for the countdown on the HUD.
CLOCK_HANDS = union(segment(0.45, -0.45, 0.45, -0.22, 0.045), segment(0.45, -0.45, 0.62, -0.45, 0.045))
timed_axe = layers(*tilted(axe_parts(1.45), -25, -0.2, 0.04),
                          (circle(0.45, -0.45, 0.4), WHITE), (CLOCK_HANDS, INK), outline=0.07)


def gear_shape(teeth=8, radius=0.62, tooth=0.2, hole=0.24):
    def distance(u, v):
        angle = math.atan2(v, u)
        # A rounded square wave around the rim makes the teeth.
        wave = math.tanh(4 * math.cos(teeth * angle)) * 0.5 + 0.5
        return math.hypot(u, v) - (radius + tooth * wave)
    return minus(distance, circle(0, 0, hole))


LIGHT_GREY, MID_GREY = (225, 230, 238, 255), (180, 188, 200, 255)
gear = layers((gear_shape(), shaded(LIGHT_GREY, MID_GREY, split=-0.35)), outline=0.07)

# A padlock: a gold body with a keyhole under a steel shackle.
KEYHOLE = union(circle(0, -0.2, 0.12), segment(0, -0.2, 0, -0.46, 0.06))
padlock = layers((arc(0, 0.22, 0.34, 0, 180, 0.08), STEEL),
                 (segment(-0.34, 0.22, -0.34, 0.0, 0.08), STEEL),
                 (segment(0.34, 0.22, 0.34, 0.0, 0.08), STEEL),
                        (box(0, -0.3, 0.58, 0.42, 0.12), shaded(GOLD, DARK_GOLD, split=-0.6)),
                        (KEYHOLE, INK), outline=0.07)

# The price sign's wood and coin: the panel pictures' shapes, larger and outlined, since a sign
# stands in the world over grass, planks or sea.
SIGN_LOG = box(-0.12, 0, 0.66, 0.36, 0.1)
sign_wood = layers((SIGN_LOG, shaded(BROWN, DARK_BROWN, split=-0.2)),
                          (circle(0.56, 0, 0.34), (220, 180, 120, 255)),
                          (arc(0.56, 0, 0.17, 0, 359, 0.03), (190, 140, 90, 255)), outline=0.08)
sign_coin = layers((circle(0, 0, 0.78), DARK_GOLD), (circle(0, 0, 0.6), GOLD),
                          (box(0, 0, 0.1, 0.34, 0.05), DARK_GOLD), outline=0.08)


def particle_sparkle(u, v):
    """A white four-pointed twinkle with a soft glow, for effects to tint."""
    star = (abs(u) ** 0.5 + abs(v) ** 0.5) / 0.9
    glow = max(0.0, 1 - math.hypot(u, v) / 0.6)
    alpha = max(1.0 if star < 1 else max(0.0, 1 - (star - 1) * 6), glow ** 2 * 0.6)
    return (255, 255, 255, round(255 * min(1.0, alpha)))


def particle_soft(u, v):
    """A white disc that fades smoothly to nothing at its rim, for puffs and glows."""
    d = min(1.0, u * u + v * v)
    return (255, 255, 255, round(255 * (1 - d) ** 2))


ICON_SCENE = layers(
    (lambda u, v: math.hypot(u / 0.88, (v + 0.62) / 0.3) - 1, SAND),
    (lambda u, v: math.hypot(u / 0.8, (v + 0.55) / 0.22) - 1, GRASS),
    (box(-0.38, -0.25, 0.09, 0.32, 0.03), shaded(BROWN, DARK_BROWN, split=-0.4)),
    (circle(-0.38, 0.05, 0.36), DARK_LEAF),
    (circle(-0.38, 0.2, 0.3), LEAF),
    (circle(-0.38, 0.42, 0.2), LIGHT_LEAF),
    *tilted(axe_parts(1.35, 0.95), -22, 0.42, -0.1, mirrored=True),
    outline=0.06)
ICON_FRAME = box(0, 0, 0.98, 0.98, 0.28)


def game_icon(u, v):
    """Timber Isles' icon: a round-cornered square of sky and sea, an island with a chunky tree
    and a big axe leaning beside it. Bold shapes and outlines keep it readable at 32 pixels."""
    frame = ICON_FRAME(u, v)
    if frame > 0:
        return CLEAR
    colour = ICON_SCENE(u, v)
    if colour != CLEAR:
        return colour
    if frame > -0.04:
        return INK
    if v > -0.25:
        t = (v + 0.25) / 1.25
        return (round(150 - 60 * t), round(215 - 35 * t), 255, 255)
    # The sea, with a few lighter ripples.
    return (120, 190, 240, 255) if v < -0.32 and (u * 7 + v * 3) % 1 < 0.12 else (60, 150, 220, 255)


# The HUD's pointer to a tutorial target off the screen: a fat golden arrow pointing right (the
# panel turns it), outlined so it reads over sea and grass.
pointer = layers((union(box(-0.38, 0, 0.42, 0.2, 0.06), convex((0.02, -0.66), (0.88, 0), (0.02, 0.66))),
                  shaded(GOLD, DARK_GOLD, split=-0.1)), outline=0.08)


SMOOTH_PICTURES = {
    "x2": (x2, 64), "pointer": (pointer, 96), "timed_axe": (timed_axe, 64), "gear": (gear, 64), "padlock": (padlock, 64),
    "sign_wood": (sign_wood, 128), "sign_coin": (sign_coin, 128),
    "particle_sparkle": (particle_sparkle, 64), "particle_soft": (particle_soft, 64),
    "icon": (game_icon, 256), "icon_512": (game_icon, 512),
}


if __name__ == "__main__":
    for name, paint in ICONS.items():
        with open(os.path.join(CONTENT, name + ".png"), "wb") as f:
            f.write(picture(paint))
    for name, (paint, size) in SMOOTH_PICTURES.items():
        with open(os.path.join(CONTENT, name + ".png"), "wb") as f:
            f.write(picture(paint, size, samples=4))
    for name, picture in (("joystick.png", ring(False)), ("joystick_highlight.png", ring(True))):
        with open(os.path.join(CONTENT, name), "wb") as f:
            f.write(picture)
    with open(os.path.join(CONTENT, "Atlas.png"), "wb") as f:
        f.write(atlas())
    with open(os.path.join(CONTENT, "Water.png"), "wb") as f:
        f.write(water())
