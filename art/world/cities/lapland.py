"""Log cabins under deep snow, a winter market, firs and snowmen in the blue light of the far north."""

import buildings as b
import horizon
import props
from buildings import FRONT
from piece import Fade, circle, darker, grounded, lighter, spread, star
from props import CREAM, WOOD
from street import City

LOGS = ["#b8643c", "#8f4a32", "#c98a4a", "#d65a3c", "#3f6f9f"]
SNOW = "#f4f8ff"
SHADE = "#c9d8f0"
FIR = "#2f7d5a"
ORNAMENTS = ["#e8402f", "#ffc93c", "#f4f8ff", "#3f8fe8"]
LIGHTS = "#ffe27a"


def fir(p, height=None):
    height = height or p.random.uniform(38, 48)
    props.conifer(p, FIR, height)
    for low, radius in ((0.58, 0.2), (0.8, 0.14)):
        p.lathe(0, 0, [(radius * height, low * height), (0.3, low * height + radius * height * 0.55)], SNOW, 5,
                caps=(True, False))


def tree(p):
    fir(p)


def snowy_roof(p, height, half_depth=22.5):
    b.hipped_roof(p, FRONT + 22, half_depth - 1, height, 27, half_depth + 2, 17, SNOW, 3)
    p.box(FRONT + 30, FRONT + 36, height + 8, height + 24, 8, 14, grounded("#8f4a32"))
    p.box(FRONT + 29, FRONT + 37, height + 24, height + 27, 7, 15, SNOW)


def lit_window(p, x, y, trim, flat=False):
    if flat:
        p.box(x - 3.5, x + 3.5, y + 1, y + 10, -0.6, 0.4, trim)
        return
    p.panel(x - 4.2, x + 4.2, y + 0.4, y + 11, -0.4, trim)
    p.panel(x - 3.2, x + 3.2, y + 1.4, y + 10, -0.8, Fade("#ffb640", "#fff0b0"))
    p.panel(x - 0.4, x + 0.4, y + 1.4, y + 10, -1.0, trim)
    p.box(x - 5, x + 5, y - 0.6, y + 0.8, -2.4, 0, SNOW)


def cabin_door(p, half_width, trim):
    b.door(p, 0, "#2f5a8f", trim)
    for x in (-half_width * 0.55, half_width * 0.55):
        lit_window(p, x, 6, trim)
    props.bunting(p, (-half_width + 2, 19.5, -1), (half_width - 2, 19.5, -1), [LIGHTS, "#e8402f", LIGHTS, FIR], 9, 2)


def cabin(floors):
    def draw(p):
        wall = p.random.choice(LOGS)
        height = b.block(p, wall, CREAM, floors, lit_window, cabin_door, base=darker(wall, 0.25), columns=2)
        snowy_roof(p, height)
    return draw


def market(p):
    for z, colours in ((10, ["#e8402f", CREAM]), (33, [FIR, CREAM])):
        with p.at(FRONT + 3, 0, z):
            props.stall(p, colours, ORNAMENTS)
            p.box(-9, 9, 21.2, 22.6, -12.5, 12.5, SNOW, 0.5)
    with p.at(FRONT + 24, 0, 22, scale=1.25):
        christmas_tree(p, 44)


def christmas_tree(p, height):
    fir(p, height)
    for turn in range(9):
        y = height * (0.25 + 0.07 * turn)
        radius = (0.23 - 0.018 * turn) * height
        x, z = circle(0, 0, radius, 9)[turn]
        p.ball(x, y, z, 1.5, ORNAMENTS[turn % len(ORNAMENTS)], 1, 5, 2)
    p.plate(star(0, height + 2.4, 3.2, 1.4), 0, "#ffc93c")


def snowman(p):
    for y, radius in ((4.5, 5.2), (11.5, 3.8), (17, 2.8)):
        p.ball(0, y, 0, radius, grounded(SNOW, 0.1), 1, 6, 3)
    p.lathe(0, 0, [(0.5, 16.8), (0.05, 17)], "#ff7a2e", 4)
    p.tube([(-0.1, 17, -2.6), (-0.1, 16.8, -5)], [0.6, 0.1], "#ff7a2e", 4)
    p.box(-3.2, 3.2, 13.4, 14.6, -3.2, 3.2, "#e8402f")
    p.lathe(0, 0, [(2.6, 19.2), (1.8, 20), (1.8, 24), (0, 24)], "#262b3d", 5)


def snowman_yard(p):
    with p.at(FRONT + 8, 0, 18, turn=p.random.uniform(-30, 30)):
        snowman(p)
    for x, z in ((FRONT + 30, 12), (FRONT + 26, 34)):
        with p.at(x, 0, z, scale=1.4):
            fir(p)


def forest(p):
    for x, z in ((FRONT, 6), (FRONT + 16, 30), (FRONT + 34, 12), (FRONT + 38, 38)):
        with p.at(x, 0, z, scale=p.random.uniform(1.1, 1.7)):
            fir(p)
    with p.at(FRONT + 20, 0, 8):
        props.rock(p, 8, SHADE)


def chapel(p):
    wood = "#8f4a32"
    p.box(FRONT, FRONT + 30, 0, 34, 6, 38, grounded(wood))
    p.box(FRONT + 10, FRONT + 20, 34, 70, 17, 27, wood)
    p.lathe(FRONT + 15, 22, [(8.5, 70), (0.4, 96)], SNOW, 4)
    with p.at(FRONT + 15, 0, 22):
        p.prism([(-19, 34), (19, 34), (0, 58)], -20, 20, SNOW)
    with p.facing_track(FRONT, 22):
        b.door(p, 0, "#e8402f", CREAM)
        for x in (-10, 10):
            lit_window(p, x, 14, CREAM)
        p.plate(circle(0, 44, 4, 8), -0.4, Fade("#ffb640", "#fff0b0"))


def sledge(p):
    with p.at(4, 0, 0, turn=-20):
        for x in (-3.5, 3.5):
            p.tube([(x, 1, -8), (x, 0.6, 7), (x, 3, 9.5)], 0.5, "#e8402f", 4)
        p.box(-4.5, 4.5, 3, 4.4, -7, 7, WOOD)
        p.box(-4.5, 4.5, 4.4, 8, 4, 7, WOOD)
        p.box(-3, 3, 4.4, 8, -5, 1, grounded(p.random.choice(ORNAMENTS)), 0.8)


def lantern_post(p):
    props.street_lamp(p, "#2f5a8f", 30)
    p.box(-7, -4, 31.6, 32.6, -1.5, 1.5, SNOW)


def hinterland(p):
    b.hill(p, p.random.uniform(165, 185), 45, 66, p.random.uniform(70, 120), p.random.choice([SNOW, "#e3ecfa"]))


def crown(p):
    b.hipped_roof(p, 0, 0, 0, 10, 11, 9, SNOW, 2)
    p.plate(star(0, 15, 5, 2.2), 0, "#ffc93c")


def skyline(p, far):
    if far:
        horizon.ridge(p, "#8fa8d8", 0, 250, 3, SNOW)
    else:
        horizon.ridge(p, "#2f6f6a", -60, 40, 4, "#dfe9f8", round_tops=True)


def landmark(p):
    """A giant fir hung with lights, before snowy fells."""
    for x, z, radius, height in ((60, 90, 140, 300), (-90, 100, 96, 230)):
        profile = [(radius, 0), (radius * 0.66, height * 0.5), (radius * 0.3, height * 0.8), (0, height)]
        p.lathe(x, z, profile, None, 6, False, bands=["#8fa8d8", "#c9d8f0", SNOW], caps=(False, False))
    height = 230
    p.lathe(0, 0, [(7, 0), (6, height * 0.2)], "#7b4f32", 6, caps=(False, False))
    for low, high, radius in ((0.12, 0.5, 0.3), (0.35, 0.72, 0.23), (0.56, 0.9, 0.16), (0.76, 1.02, 0.09)):
        p.lathe(0, 0, [(radius * height, low * height), (1, high * height)], Fade(darker(FIR, 0.3), FIR), 9,
                caps=(True, False))
        p.lathe(0, 0, [(radius * height * 0.98, low * height + 2), (radius * height * 0.55, low * height + 16)], SNOW, 9,
                caps=(False, False))
    for i in range(28):
        t = i / 28
        x, z = circle(0, 0, (0.29 - 0.25 * t) * height, 7)[i % 7]
        p.ball(x, height * (0.16 + 0.78 * t), z - 3, 3.2, ORNAMENTS[i % len(ORNAMENTS)], 1, 5, 2)
    p.plate(star(0, height * 1.07, 16, 7), -2, "#ffc93c")


CITY = City(
    id="lapland", ballast="#b9c4d8", sleepers="#8f6a52", grass=SNOW, blossom="#e8402f", pavement="#dfe6f2",
    land="#edf3fc", masonry="#9fb0cc", coping=SNOW,
    liveries=[("#e8402f", "#f4f8ff", "#c9d2de"), ("#2f7d5a", "#ffc93c", "#d8dee8")],
    express=("#f4f8ff", "#2f5a8f", "#c9d2de"), freight=["#8f4a32"],
    streets=[[cabin(1), market], [forest, cabin(2)], [chapel, snowman_yard], [cabin(1), cabin(0)], [market, forest],
             [snowman_yard, cabin(2)], [cabin(0), chapel], [forest, forest], [cabin(2), snowman_yard], [market, cabin(1)],
             [chapel, forest], [cabin(1), market]],
    furniture=[lantern_post, tree, snowman, sledge, tree, lantern_post, tree],
    tree=tree, hinterland=hinterland, crown=crown, skyline=skyline, landmark=landmark, icon_base="#8fb8e8")
