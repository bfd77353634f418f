"""Thatch, temple gates, rice terraces and palms beside a lagoon."""

import buildings as b
import horizon
import props
from buildings import FRONT
from piece import Fade, circle, darker, grounded, spread
from props import BRIGHTS, CREAM, WOOD
from street import City

THATCH = "#e0b35c"
BLACK_THATCH = "#5d4c55"
BRICK = "#e8763c"
STONE = "#9c9aa4"
GOLD = "#ffc93c"
JUNGLE = "#2fae52"


def palm(p):
    """Leans away from the track, so that its leaves stay clear of the runner and the camera in the outer lanes."""
    props.palm(p, p.random.uniform(40, 56), p.random.uniform(3, 8))


def grove(p, *spots):
    for x, z, size in spots:
        with p.at(x, 0, z, scale=size):
            palm(p)


def tiered_roofs(p, y, half, count, step):
    for _ in range(count):
        p.tiers(0, 0, [(y - step * 0.45, half * 0.42, half * 0.42), (y + 1, half * 0.5, half * 0.5)], Fade("#c4402f", GOLD))
        levels = [(y, half * 0.94, half * 0.94), (y + step * 0.14, half, half), (y + step * 0.66, half * 0.36, half * 0.36)]
        p.tiers(0, 0, levels, darker(BLACK_THATCH), bands=[GOLD, grounded(BLACK_THATCH)])
        y, half = y + step, half * 0.84
    p.lathe(0, 0, [(half * 0.3, y - step * 0.4), (0, y + step * 0.5)], GOLD, 5)


def pagoda(p):
    with p.at(FRONT + 12, 0, 22):
        p.tiers(0, 0, [(0, 16, 16), (5, 16, 16), (5, 12, 12), (10, 12, 12)], grounded(STONE))
        p.box(-8, 8, 10, 25, -8, 8, grounded(BRICK))
        p.panel(-3, 3, 10, 21, -8.3, GOLD)
        tiered_roofs(p, 26, 20, p.random.choice((4, 5)), 14)


def split_gate(p):
    for mirror in (False, True):
        with p.at(FRONT + 3, 0, 22, turn=55, mirror=mirror):
            for step in range(5):
                y, reach = step * 11, 20 - step * 3.1
                p.box(4, reach, y, y + 9, -5 + step * 0.6, 5 - step * 0.6, grounded(BRICK))
                p.prism([(4, y + 9), (reach + 1, y + 9), (reach + 3, y + 15), (reach - 1.5, y + 11), (4, y + 11)],
                        -6 + step * 0.6, 6 - step * 0.6, "#c9c4c0")
    with p.at(FRONT - 6, 0, 2):
        ceremonial_parasol(p)


def hut(p):
    p.box(FRONT, FRONT + 32, 0, 5, 3, 40, grounded(STONE))
    p.box(FRONT + 4, FRONT + 30, 5, 24, 7, 36, grounded(p.random.choice(["#f5dca8", "#58c4b8", "#f29a6a"])))
    for frame in (p.at(FRONT + 17, 0, 7), p.facing_track(FRONT + 4, 21.5)):
        with frame:
            b.shuttered_window(p, 0, 9, "#8a4f2c")
    b.hipped_roof(p, FRONT + 16, 21.5, 22, 22, 23, 26, p.random.choice([THATCH, "#d9633c"]), 3, 0.4)
    grove(p, (FRONT + 40, 8, 1.35))


def rice_barn(p):
    with p.at(FRONT + 10, 0, 8):
        for x in (-9, 9):
            p.tube([(x, 0, 2), (x, 18, 2)], 1.4, WOOD)
            p.tube([(x, 0, 26), (x, 18, 26)], 1.4, WOOD)
        outline = [(16, 14), (14.5, 30), (9, 44), (0, 53), (-9, 44), (-14.5, 30), (-16, 14), (-12, 17), (12, 17)]
        p.prism(outline, -2, 30, grounded(THATCH), smooth="bevel")
        p.plate([(x * 0.76, 19 + (y - 14) * 0.72) for x, y in outline[:7]], -2.4, grounded("#a85a30"))
        p.plate(circle(0, 31, 4.4, 8), -2.7, GOLD)


def paddies(p):
    x, y = b.terraces(p, 88, 4, "#9a6b42", ["#9fdc3c", "#6fd6c0", "#7ccb3a", "#b9e04a"], FRONT - 4, 7, 12)
    with p.at(y=y):
        grove(p, (x + 10, 20, 0.9), (x + 16, 66, 1.1))
    for z in (12, 58):
        with p.at(FRONT + 3, 7, z):
            props.fern(p, size=12)


def surf_shack(p):
    p.box(FRONT + 2, FRONT + 26, 0, 20, 10, 38, grounded("#35b8d8"))
    with p.facing_track(FRONT + 2, 24):
        p.panel(-10, 10, 8, 16, -0.4, "#2a2f52")
        b.blade_sign(p, 13, 14)
    b.hipped_roof(p, FRONT + 13, 24, 19, 18, 20, 15, THATCH, 2)
    for x, colour in zip(spread(FRONT - 3, FRONT + 21, 3), p.random.sample(BRIGHTS, 3)):
        with p.at(x, 0, 5, tip=10, lean=p.random.uniform(-6, 6)):
            p.prism([(-2, 0), (2, 0), (3.2, 10), (2.2, 19), (0, 24), (-2.2, 19), (-3.2, 10)], 0, 0.8, colour)
            p.panel(-0.6, 0.6, 0, 22, -0.25, CREAM)


def lagoon(p):
    p.floor(FRONT - 2, FRONT + 10, 0, 88, 0.4, "#ffe9b0")
    p.floor(FRONT + 10, FRONT + 70, 0, 88, 0.4, "#35d0dc")
    with p.at(FRONT + 22, 0, 40, turn=35):
        p.tube([(0, 7, -18), (0, 2, -11), (0, 1.5, 10), (0, 7, 18)], [0.4, 3, 3, 0.4], None, 5, bands=["#e8402f", CREAM, "#e8402f"])
        p.sheet([(0, 6, -11), (0, 46, 5), (0, 14, 20)], Fade("#f0503c", GOLD))
    with p.at(FRONT + 2, 0, 14):
        props.parasol(p, ["#f277a8", CREAM], 20, 10)
    grove(p, (FRONT + 3, 48, 1.2), (FRONT + 6, 78, 0.9))


def jungle(p):
    with p.at(FRONT + 16, 0, 24, scale=1.9):
        props.tree(p, JUNGLE)
    for z in (6, 32):
        with p.at(FRONT - 1, 0, z):
            props.shrub(p, "#3fbf5a", 8, "#ff5d8f")
    with p.at(FRONT + 4, 0, 16):
        props.fern(p, size=20)


def fruit_stalls(p):
    with p.at(FRONT + 2, 0, 14):
        props.stall(p, [GOLD, "#e8402f"], ["#ff8a24", "#a5e03c", "#e93fb4"])
    grove(p, (FRONT + 8, 36, 1.25))


def ceremonial_parasol(p):
    props.parasol(p, p.random.choice([[GOLD, "#ffe98a"], ["#e8402f", GOLD], [CREAM, "#ffffff"]]), 27, 6.5)


def bamboo_pole(p):
    p.tube([(0, 0, 0), (0, 34, 0), (-1.5, 46, 0), (-5.5, 52, 0), (-9.5, 50, 0), (-10.5, 43, 0)], [0.9, 0.8, 0.7, 0.6, 0.5, 0.3], "#f0d478")
    p.lathe(-10.5, 0, [(0.2, 33), (2.2, 39), (0.3, 43)], Fade("#e8402f", GOLD), 5)
    for y in (12, 21, 30):
        p.lathe(0, 0, [(2.2, y), (0.8, y + 5)], Fade(GOLD, CREAM), 5)


def shrine(p):
    p.tiers(0, 0, [(0, 3.4, 3.4), (3, 2.2, 2.2), (10, 2.2, 2.2), (11, 3.2, 3.2)], grounded(STONE), bands=[STONE, GOLD, STONE])
    tiered_roofs(p, 15, 5.5, 1, 8)


def hinterland(p):
    b.hill(p, p.random.uniform(160, 180), 45, 62, p.random.uniform(60, 110), p.random.choice([JUNGLE, "#48b84a"]))


def crown(p):
    tiered_roofs(p, 4, 11, 3, 8)


def skyline(p, far):
    if far:
        horizon.ridge(p, "#6fb4c4", -10, 130, 2)
    else:
        horizon.ridge(p, "#38a880", -60, 20, 4, round_tops=True)


def landmark(p):
    """A temple tower before a volcano."""
    p.lathe(46, 110, [(128, 0), (92, 110), (52, 205), (30, 255), (22, 248)], None, 9, False, caps=(False, "#ff7a3c"),
            bands=["#3aa868", "#5f9c8c", "#8a86a8", "#6a5f86"])
    for x, y, radius in ((48, 276, 17), (66, 304, 23), (94, 330, 28)):
        p.ball(x, y, 110, radius, Fade("#dcd6ee", "#ffffff"), 0.8, 8)
    with p.at(-42, 0, -30):
        p.tiers(0, 0, [(0, 56, 50), (40, 50, 44), (40, 32, 30), (104, 32, 30)], STONE, bands=[STONE, STONE, BRICK])
        tiered_roofs(p, 104, 70, 6, 42)


CITY = City(
    id="bali", ballast="#e6cf98", sleepers="#9a6238", grass="#3fbf4e", blossom="#ff5d8f", pavement="#7fcf52",
    land="#5cbf4c", masonry="#d9743f", coping="#e0d6c8",
    liveries=[("#19b4b0", "#ffc93c", "#fff0d0"), ("#f0663c", "#fff0d0", "#e6d2a8")],
    express=("#e8407a", "#fff0d0", "#f5e6d0"), freight=["#4f8f4a"],
    streets=[[hut, pagoda], [split_gate, jungle], [surf_shack, rice_barn], [jungle, hut], [paddies], [lagoon],
             [pagoda, fruit_stalls], [rice_barn, jungle], [paddies], [split_gate, pagoda], [fruit_stalls, hut],
             [surf_shack, jungle]],
    furniture=[bamboo_pole, palm, ceremonial_parasol, palm, shrine, bamboo_pole, props.fern],
    tree=palm, hinterland=hinterland, crown=crown, skyline=skyline, landmark=landmark, icon_base="#35d0dc")
