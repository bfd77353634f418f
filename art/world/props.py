"""Plants, street furniture and vehicles. Each stands at the origin of the piece's current frame."""

import math

from piece import Fade, chamfered, circle, darker, grounded, lighter, spread, star

IRON = "#33415c"
WOOD = "#a9703f"
CREAM = "#fff3d9"
GLASS = Fade("#2c5a96", "#8fd6f5")
BRIGHTS = ["#f0503c", "#ffc93c", "#2fb9a4", "#f277a8", "#3f8fe8"]


def foliage(colour):
    return Fade(darker(colour, 0.42), lighter(colour, 0.2))


def tree(p, leaves, height=34):
    p.lathe(0, 0, [(2.0, 0), (1.2, height * 0.6)], "#7b4f32", 5, caps=(False, False))
    size = height * 0.29
    p.ball(0, height - size * 0.85, 0, size, foliage(leaves), 0.92)
    p.ball(-size * 0.62, height - size * 1.5, -size * 0.5, size * 0.68, foliage(leaves), 0.9, 6, 3)
    p.ball(size * 0.66, height - size * 1.4, -size * 0.3, size * 0.72, foliage(leaves), 0.9, 6, 3)


def conifer(p, leaves, height=46):
    p.lathe(0, 0, [(1.6, 0), (1.3, height * 0.25)], "#7b4f32", 4, caps=(False, False))
    for low, high, radius in ((0.16, 0.6, 0.23), (0.42, 0.8, 0.18), (0.65, 1, 0.125)):
        p.lathe(0, 0, [(radius * height, low * height), (0.4, high * height)], foliage(leaves), 7, caps=(True, False))


def shrub(p, leaves, size=5, flowers=None):
    p.ball(0, size * 0.55, 0, size, foliage(leaves), 0.8, 6, 3)
    for x, y in ((-0.45, 0.75), (0.1, 1.0), (0.45, 0.55)) if flowers else ():
        p.plate(circle(x * size, y * size, size * 0.19, 5), -size * 0.86, flowers)


def frond(p, length, width, droop, colour):
    """A folded leaf that arches out along x."""
    spine = [(0, 0), (length * 0.35, length * 0.26), (length * 0.72, length * 0.2 - droop * 0.3), (length, -droop)]
    rings = [[(x, y - w * 0.45, -w), (x, y, 0), (x, y - w * 0.45, w)]
             for (x, y), w in zip(spine, (0.3, width, width * 0.85, 0.1))]
    p.loft(rings, None, strips=[colour, lighter(colour, 0.14)], caps=(False, False), closed=False)
    for near, far in zip(rings, rings[1:]):
        p.polygon([near[0], near[2], far[2], far[0]], darker(colour, 0.1), (0, -1, 0))


def palm(p, height=50, bend=-7, leaves="#35b04a"):
    path = [(bend * t * t, height * t, 0) for t in (0, 0.3, 0.55, 0.8, 1)]
    p.tube(path, [2.1, 1.6, 1.4, 1.25, 1.2], None, 5, bands=["#a87848", "#c09058"])
    p.ball(bend, height - 1.2, -0.8, 2.3, "#7a5230", 0.9, 5, 2)
    start = p.random.uniform(0, 60)
    for i in range(6):
        with p.at(bend, height, 0, turn=start + i * 60, lean=14 if i % 2 else -6):
            frond(p, 18, 3.4, 5, leaves if i % 2 else darker(leaves, 0.12))


def fern(p, leaves="#4cc04a", size=10):
    for i in range(4):
        with p.at(turn=40 + i * 75, lean=42):
            frond(p, size, size * 0.22, size * 0.2, leaves)


def cactus(p, height=26):
    green = grounded("#4aa35c")
    p.lathe(0, 0, [(2.4, 0), (2.7, height - 2.5), (1.2, height)], green, 6)
    for side, y in ((-1, 0.35), (1, 0.5)):
        y *= height
        p.tube([(0, y, 0), (side * 5.5, y + 1, 0), (side * 6.2, y + 8, 0), (side * 6.2, y + 9.5, 0)],
               [1.6, 1.7, 1.7, 0.4], green, 5)
    p.ball(0, height + 0.6, 0, 1.3, "#ff5d8f", 0.8, 5, 2)


def rock(p, size, colour):
    with p.at(turn=p.random.uniform(0, 90)):
        p.lathe(0, 0, [(size, 0), (size * 0.92, size * 0.55), (size * 0.45, size * 0.95)], grounded(colour), 5, False)


def street_lamp(p, colour=IRON, height=36):
    p.lathe(0, 0, [(1.5, 0), (1.2, 5), (0.6, 6.5), (0.5, height - 3)], colour, 5, caps=(False, False))
    p.tube([(0, height - 3.5, 0), (-1.5, height, 0), (-5.5, height, 0)], 0.6, colour)
    p.lathe(-5.5, 0, [(2.6, height - 2.2), (0.6, height + 0.4)], colour, 6)
    p.lathe(-5.5, 0, [(0.9, height - 4.8), (1.9, height - 2.2)], "#fff0b0", 6, caps=(True, False))


def banner_lamp(p, colour=IRON):
    street_lamp(p, colour)
    cloth = p.random.choice(BRIGHTS)
    p.plate([(-6.2, 27), (-0.7, 27), (-0.7, 15), (-3.45, 17), (-6.2, 15)], 0, cloth)
    p.plate(star(-3.45, 22.5, 2.1, 0.95), -0.3, CREAM)


def hydrant(p):
    p.lathe(0, 0, [(1.7, 0), (1.4, 4.2), (1.9, 4.6), (0.4, 6.6)], "#ee3f35", 6)
    p.tube([(-2.4, 3.1, 0), (2.4, 3.1, 0)], 0.8, "#ffd24a", caps=(True, True))


def bench(p, colour=WOOD):
    p.box(-2, 2, 3, 3.9, -7, 7, colour)
    p.box(1.6, 2.4, 4.6, 8, -7, 7, colour)
    for z in (-5.8, 5.2):
        p.box(-1.6, 2.5, 0, 3, z, z + 0.8, IRON)


def parcel(p, size, colour="#d9a05f"):
    half = size / 2
    p.box(-half, half, 0, size * 0.8, -half, half, grounded(colour), size * 0.07)
    p.box(-size * 0.09, size * 0.09, 0, size * 0.8 + 0.12, -half - 0.12, half + 0.12, CREAM)


def parasol(p, colours, height=17, radius=8):
    p.tube([(0, 0, 0), (0, height, 0)], 0.4, CREAM)
    p.lathe(0, 0, [(radius, height - 4.6), (radius, height - 3.4), (radius * 0.55, height - 1), (0, height)],
            darker(colours[0]), 8, False, strips=colours)


def bunting(p, start, end, colours=BRIGHTS, count=7, sag=4):
    def point(t, drop=0):
        x, y, z = (a + (b - a) * t for a, b in zip(start, end))
        return x, y - sag * math.sin(t * math.pi) - drop, z

    for i in range(count):
        p.sheet([point(i / count), point((i + 1) / count), point((i + 0.5) / count, 4.2)], colours[i % len(colours)])


def wheel(p, x, y, z, radius, width, tyre="#262b3d", hub="#c9d2de"):
    """Turns about x."""
    with p.at(x, y, z, lean=90):
        p.lathe(0, 0, [(radius, -width / 2), (radius, width / 2)], tyre, 8, caps=(hub, hub))


def car(p, colour, taxi=False):
    """Parked nose to the runner."""
    p.box(-5.5, 5.5, 1.8, 7, -12, 12, grounded(colour), 1.3)
    p.tiers(0, 1.5, [(7, 4.9, 7.5), (11, 4.1, 5.2)], GLASS, caps=(False, False))
    p.tiers(0, 1.5, [(11, 4.4, 5.6), (12, 3.7, 4.8)], colour)
    p.box(-5.7, 5.7, 1.6, 3, -12.7, -11, "#dfe5ee")
    for side in (-1, 1):
        p.plate(circle(side * 3.2, 4.5, 1.1, 6), -12.2, "#fff6c8")
        for z in (-7, 7):
            wheel(p, side * 5.1, 2.3, z, 2.4, 1.6)
    if taxi:
        p.box(-2, 2, 12, 13.6, 0, 2, CREAM)


def water_tower(p):
    for x, z in circle(0, 0, 6, 4, 45):
        p.tube([(x * 1.2, 0, z * 1.2), (x, 9, z)], 0.6, IRON, 3)
    p.lathe(0, 0, [(7, 9), (7, 13), (7, 14), (7, 22)], WOOD, 8, bands=[WOOD, IRON, lighter(WOOD, 0.12)])
    p.lathe(0, 0, [(8.2, 22), (0, 28)], "#5f6f8c", 8)


def poster(p, half_width, half_height, z):
    """One of a few pictures, centred on the origin."""
    ground, ink, accent = p.random.sample(BRIGHTS, 3)
    size = min(half_width, half_height)
    p.panel(-half_width, half_width, -half_height, half_height, z, Fade(ground, lighter(ground, 0.3)))
    picture = p.random.randrange(3)
    if picture == 0:
        p.plate(circle(half_width * 0.3, size * 0.2, size * 0.6, 10), z - 0.25, CREAM)
        hills = [(-1, -1), (1, -1), (1, -0.5), (0.55, -0.05), (0.15, -0.55), (-0.45, 0.4), (-1, -0.35)]
        p.plate([(x * half_width, y * half_height) for x, y in hills], z - 0.5, darker(ink, 0.2))
    elif picture == 1:
        p.plate(star(0, 0, size * 0.95, size * 0.68, 8), z - 0.25, CREAM)
        p.plate(star(0, 0, size * 0.58, size * 0.26), z - 0.5, ink)
    else:
        for radius, colour, lift in ((0.85, CREAM, 0.25), (0.66, accent, 0.45), (0.26, ground, 0.65)):
            p.plate(circle(0, 0, size * radius, 10), z - lift, colour)


def billboard(p, width=30, height=17, legs=9):
    for x in (-width * 0.3, width * 0.3):
        p.box(x - 0.7, x + 0.7, 0, legs, 0.4, 1.6, IRON)
    p.prism(chamfered(-width / 2, width / 2, legs, legs + height, 1.2), 0, 1.8, CREAM)
    with p.at(y=legs + height / 2):
        poster(p, width / 2 - 1.2, height / 2 - 1.2, -0.3)


def stall(p, colours, goods=BRIGHTS):
    p.box(-5, 5, 0, 7, -10, 10, grounded(WOOD), 0.6)
    for z in spread(-9, 9, 3):
        p.ball(-1.5, 8, z, 2.7, grounded(p.random.choice(goods)), 0.7, 5, 2)
    for x, z in ((-5, -10), (-5, 10), (5, -10)):
        p.tube([(x, 0, z), (x, 17, z)], 0.5, CREAM, 3)
    outline = [(-8, 14.5), (-8, 16.5), (0, 21.5), (8, 16.5), (8, 14.5), (0, 17)]
    p.loft([[(x, y, -12 + 4 * i) for x, y in outline] for i in range(7)], colours[0], bands=colours)


def fence(p, z0, z1, colour, height=8, posts=4):
    for z in spread(z0, z1, posts):
        p.box(-0.6, 0.6, 0, height + 1, z - 0.6, z + 0.6, colour)
    for y in (height * 0.45, height * 0.88):
        p.box(-0.3, 0.3, y - 0.5, y + 0.5, z0, z1, colour)


def llama(p, wool=CREAM):
    """Looks along -x."""
    for x, z in ((-3.4, -1.5), (-3.4, 1.5), (3.4, -1.5), (3.4, 1.5)):
        p.tube([(x, 0, z), (x, 7, z)], [0.7, 1.2], darker(wool, 0.15))
    p.tube([(-6, 9, 0), (-4.4, 9, 0), (-2, 9, 0), (0, 9, 0), (2, 9, 0), (4.6, 9, 0), (6.2, 9.4, 0)],
           [1.4, 3.3, 3.7, 3.7, 3.7, 3.3, 1.2], wool, 6, caps=(True, True),
           bands=[wool, wool, "#e8386d", "#ffc93c", wool, wool])
    p.tube([(-4.4, 10, 0), (-5.4, 19, 0)], [2.3, 1.7], wool, 6)
    p.tube([(-3.6, 19.6, 0), (-6.4, 19.8, 0), (-9.6, 19, 0)], [1.4, 2.2, 1.1], wool, 6, caps=(True, "#5a4038"))
    for z in (-1.2, 1.2):
        p.tube([(-4.8, 21, z), (-4.6, 24.6, z * 1.4)], [0.9, 0.2], wool, 3)
    p.plate(circle(-6.6, 20.3, 0.5, 5), -2.15, "#262b3d")
