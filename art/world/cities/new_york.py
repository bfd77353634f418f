"""Brick, fire escapes, water towers and yellow cabs under a clear noon sky."""

import buildings as b
import horizon
import props
from buildings import FRONT
from piece import Fade, circle, darker, grounded, lighter, spread, star
from props import CREAM, GLASS, IRON
from street import City

BRICKS = ["#d2573f", "#b8483c", "#e08a52", "#a8604a", "#e9b872"]
LEAVES = "#58bd45"
COPPER = "#4cc2a4"


def tree(p):
    props.tree(p, p.random.choice([LEAVES, "#7fcb3c"]), p.random.uniform(30, 37))


def tenement(floors, topping=None):
    def draw(p):
        height = b.block(p, p.random.choice(BRICKS), CREAM, floors)
        b.flat_roof(p, height, p.random.choice([CREAM, COPPER]))
        with p.facing_track(FRONT, 18):
            b.fire_escape(p, floors)
        if topping:
            with p.at(FRONT + 13, height + 4, 14):
                topping(p)
    return draw


def brownstone(p):
    height = b.block(p, p.random.choice(["#a9644c", "#c0785a"]), "#f3d5b0", 2, b.arched_window, b.house_front)
    b.flat_roof(p, height, "#3d4a63")


def deco_tower(p):
    stone = p.random.choice(["#f0dcb4", "#a9c6de"])
    height = b.block(p, stone, lighter(stone, 0.5), 3, b.ribbon_window, base="#46587a")
    levels = [(0, 22, 21.5), (3, 22, 21.5), (3, 17, 16), (26, 17, 16), (26, 11, 10), (42, 11, 10), (42, 6, 5), (64, 0.3, 0.3)]
    p.tiers(FRONT + 22, 21.5, [(height + y, w, d) for y, w, d in levels], stone, bands=[CREAM, stone, stone, CREAM, stone, CREAM, "#ffc93c"])
    for x in spread(FRONT + 7, FRONT + 37, 3):
        p.panel(x - 2.4, x + 2.4, height + 6, height + 23, 5.1, GLASS)


def diner(p):
    p.box(FRONT, FRONT + 36, 0, 20, 0, 42, grounded("#dfe8f2"), 4)
    p.box(FRONT - 0.5, FRONT + 36.5, 3, 7, -0.5, 42.5, "#ee3f45", 0.1, top=False)
    p.box(FRONT - 2, FRONT + 38, 18, 23, -2, 44, "#2fb9a4", 2.5)
    p.panel(FRONT + 5, FRONT + 31, 8.5, 16.5, -0.4, GLASS)
    with p.facing_track(FRONT, 21):
        for x in spread(-17, 17, 3):
            p.panel(x - 5, x + 5, 8.5, 16.5, -0.5, Fade("#f2a93c", "#ffeebb"))
    with p.at(FRONT + 11, 23, 12):
        p.lathe(0, 0, [(7, 0), (9, 3), (10.4, 4), (9.6, 7), (10.8, 8), (9.4, 9.4), (8, 14), (0, 16.5)], None, 9,
                bands=["#f0b45e", "#ffd23c", "#7a4028", "#58bd45", "#58bd45", "#f0b45e", "#f7c878"], caps=(False, False))


def low_shop(p):
    b.flat_roof(p, b.block(p, p.random.choice(["#4f9fb8", "#e9b872", "#6fae7c"]), CREAM, 1), CREAM)
    with p.at(FRONT + 14, 43, 10):
        props.billboard(p, 36, 21)


def park(p):
    p.floor(FRONT, FRONT + 56, 0, 43, 0.4, "#6cc24f")
    with p.at(FRONT):
        props.fence(p, 0, 43, IRON)
    for x, z, size in ((FRONT + 10, 12, 1.45), (FRONT + 30, 32, 1.7)):
        with p.at(x, 0, z, scale=size):
            tree(p)


def court(p):
    p.floor(FRONT, FRONT + 50, 0, 43, 0.4, "#e0704c")
    with p.at(FRONT):
        props.fence(p, 0, 43, "#8d9bb3", 13)
    p.tube([(FRONT + 14, 0, 36), (FRONT + 14, 28, 36)], 0.8, IRON)
    p.box(FRONT + 7, FRONT + 21, 23, 33, 34.4, 35.4, CREAM)
    p.panel(FRONT + 11, FRONT + 17, 24.5, 29, 34.1, "#ee3f45")
    p.lathe(FRONT + 14, 31.6, [(1.6, 20.5), (2.6, 24.5)], CREAM, 6, caps=(False, "#ff8a24"))
    with p.at(FRONT + 36, 0, 30):
        props.billboard(p, 28, 18, 16)


def theatre(p):
    def marquee(p, half_width, trim):
        p.panel(-12, 12, 0, 14, -0.4, Fade("#f2a93c", "#ffeebb"))
        p.box(-16, 16, 14, 21, -10, 0, "#ee3f45", 1)
        p.box(-16.3, 16.3, 16, 19, -10.3, 0, CREAM, top=False)

    b.flat_roof(p, b.block(p, "#7b5cb0", "#ffd97a", 3, b.arched_window, marquee), "#ffd97a")
    p.box(FRONT - 10, FRONT - 1, 28, 68, 10, 12.5, "#ee3f45", 1)
    for y in spread(30, 66, 4):
        p.plate(star(FRONT - 5.5, y, 3.6, 1.6), 9.7, "#ffe14d")


def cab(p):
    with p.at(2):
        props.car(p, "#ffc61e", True)


def hinterland(p):
    b.far_block(p, p.random.choice(["#9db8d8", "#d8b79a", "#b9a6c4"]), p.random.uniform(90, 150))


def crown(p):
    p.tiers(0, 0, [(0, 6, 7), (5, 5.4, 6.4), (5, 4, 4.6), (10, 3.2, 3.8), (21, 0.2, 0.2)], grounded(COPPER))


def skyline(p, far):
    if far:
        horizon.tower_row(p, ["#9fc0e8", "#adc9ec"], 40, 150, 9)
    else:
        horizon.tower_row(p, ["#6f9ad6", "#8f9fd6", "#c9a9a6", "#7fb4d6"], -30, 70, 9)


def landmark(p):
    """A stepped tower with a sunburst crown, between two lower ones."""
    stone = "#f3dfb8"
    y = 0
    for half, height in ((46, 90), (36, 120), (26, 70)):
        p.box(-half, half, y, y + height, -half * 0.7, half * 0.7, grounded(stone), 3)
        for x in spread(-half + 5, half - 5, round(half / 9)):
            p.panel(x - 3.6, x + 3.6, y + 6, y + height - 9, -half * 0.7 - 1, GLASS)
        y += height
    for step, radius in enumerate((24, 18, 12)):
        p.prism([(radius, y - 2)] + circle(0, y + step * 19 + 4, radius, 8, 0, 180) + [(-radius, y - 2)],
                -17 + step * 4, 17 - step * 4, "#dfe8f2")
        p.plate(circle(0, y + step * 19 + 6, radius * 0.68, 6, 0, 180), -18 + step * 4, "#ffc93c")
    p.lathe(0, 0, [(5, y + 48), (0, y + 112)], "#dfe8f2", 5)
    for x, height, colour in ((-82, 150, "#d2573f"), (82, 195, "#4f9fd8")):
        p.box(x - 31, x + 31, 0, height, -10, 40, grounded(colour), 3)
        p.box(x - 34, x + 34, height, height + 8, -13, 43, CREAM, 3)
        for row in spread(10, height - 6, round(height / 26)):
            p.panel(x - 22, x + 22, row - 5, row + 5, -11, darker(colour, 0.45))
    with p.at(-82, 158, 12, scale=2):
        props.water_tower(p)


CITY = City(
    id="newyork", ballast="#b8a69a", sleepers="#b0733f", grass=LEAVES, blossom="#ffe14d", pavement="#d9d2c8",
    land="#a7a9b5", masonry="#c4604a", coping="#f3e4c8",
    liveries=[("#dbe4ee", "#e8402f", "#b9c5d8"), ("#23a88c", "#ffe9b8", "#e6e0d2")],
    express=("#e8402f", "#fff3d9", "#dfe5ee"), freight=["#7b5cc4"],
    streets=[[tenement(3, props.water_tower), brownstone], [diner, tenement(2)], [brownstone, low_shop],
             [park, deco_tower], [theatre, park], [court, tenement(3)], [low_shop, tenement(2, props.water_tower)],
             [brownstone, brownstone], [deco_tower, diner], [park, tenement(2, props.billboard)], [theatre, low_shop],
             [court, brownstone]],
    furniture=[props.banner_lamp, tree, cab, props.street_lamp, tree, props.hydrant, props.bench],
    tree=tree, hinterland=hinterland, crown=crown, skyline=skyline, landmark=landmark, icon_base="#6cc24f")
