"""Painted wooden houses, lanterns and piers in the light of early evening."""

import buildings as b
import horizon
import props
from buildings import FRONT
from piece import Fade, arched, circle, darker, grounded, spread
from props import CREAM, GLASS, WOOD
from street import City

PAINTS = ["#f79ab8", "#7fd6c8", "#ffd772", "#a99af0", "#7fbdf5", "#ff9d7a"]
TRIM = "#fffaf0"
BRIDGE = "#f0502f"
JADE = "#2fa884"


def tree(p):
    props.tree(p, p.random.choice(["#ff9cc2", "#f78ab4", "#5fbf6a"]), p.random.uniform(28, 35))


def bay_window(p, x, wall, floors):
    plan = [(x - 10, 0), (x - 5.5, -6), (x + 5.5, -6), (x + 10, 0)]
    levels, bands = [b.GROUND_FLOOR - 2], []
    for floor in range(floors):
        y = b.GROUND_FLOOR + floor * b.STOREY
        levels += [y + 4, y + 14, y + 16]
        bands += [wall, GLASS, TRIM]
    p.loft([[(px, y, pz) for px, pz in plan] for y in levels], TRIM, bands=bands, closed=False)
    for px, pz in plan[1:3]:
        p.tube([(px, levels[0], pz), (px, levels[-1], pz)], 0.9, TRIM)


def painted_house(floors, turret=False):
    def draw(p):
        wall, tiles = p.random.choice(PAINTS), p.random.choice(["#5b6b9f", "#8a5f8f"])
        height = b.block(p, wall, TRIM, floors, street=b.house_front, columns=2)
        with p.facing_track(FRONT, 21.5):
            bay_window(p, -10, wall, floors)
            b.gable(p, 21.5, height, 22, 0, b.DEPTH, wall, tiles)
            p.plate(circle(0, height + 8, 4.2, 8), -0.4, TRIM)
            p.plate(circle(0, height + 8, 3, 8), -0.7, GLASS)
        if turret:
            p.lathe(FRONT + 1, 1, [(2, 16), (7, 22), (7, height - 13), (7, height - 3), (7, height + 3)], wall, 8, False,
                    bands=[TRIM, wall, GLASS, TRIM])
            p.lathe(FRONT + 1, 1, [(9.5, height + 3), (3.6, height + 14), (0, height + 29)], grounded(tiles), 8)
    return draw


def corner_shop(p):
    wall = p.random.choice(PAINTS)
    b.flat_roof(p, b.block(p, wall, TRIM, 2, b.arched_window), TRIM)


def lantern(p, x, y, z):
    p.lathe(x, z, [(1, y - 2.4), (2.6, y - 1), (2.6, y + 1), (1, y + 2.4)], Fade("#e8302f", "#ff7a4c"), 6, caps=("#ffc93c", "#ffc93c"))


def tea_house(p):
    height = b.block(p, "#f5dca8", "#d8382f", 2)
    b.hipped_roof(p, FRONT + 22, 21.5, height, 28, 27, 10, JADE, 1)
    p.box(FRONT + 9, FRONT + 35, height + 4, height + 19, 9, 34, "#d8382f")
    b.hipped_roof(p, FRONT + 22, 21.5, height + 19, 20, 19, 17, JADE, 2, 0.7)
    for z in spread(-4, 47, 3):
        lantern(p, FRONT - 4.5, height - 3, z)


def pier_shed(p):
    p.box(FRONT, FRONT + 50, 0, 30, 1, 42, grounded("#f0e6d6"))
    with p.facing_track(FRONT, 21.5):
        b.gable(p, 20.5, 30, 12, 0, 50, "#f0e6d6", "#3f8fb8")
        p.plate(arched(0, 0, 27, 12), -0.4, "#3f8fb8")
        p.plate(arched(0, 0, 25, 10), -0.7, Fade("#2a2f52", "#4f6a9c"))
        b.blade_sign(p, 18, 24)
    for x in spread(FRONT + 3, FRONT + 45, 3):
        p.plate(arched(x, 10, 24, 4, 4), 0.6, GLASS)


def marina(p):
    p.floor(FRONT, FRONT + 70, 0, 88, 0.4, "#3fa9e0")
    with p.at(FRONT - 1):
        props.fence(p, 0, 88, TRIM, 7, 6)
    for x, z, sail in ((FRONT + 14, 24, "#f0503c"), (FRONT + 30, 66, "#ffc93c")):
        with p.at(x, 0, z, turn=60):
            p.tube([(0, 4, -15), (0, 2, -6), (0, 2, 12)], [0.4, 4.6, 4], TRIM, 6, caps=(False, True))
            p.tube([(0, 4, -2), (0, 50, -2)], 0.5, WOOD)
            p.sheet([(0, 10, -1), (0, 49, -1), (0, 10, 17)], TRIM)
            p.sheet([(0, 8, -15), (0, 44, -3), (0, 9, -3)], sail)


def lighthouse(p):
    with p.at(FRONT + 10, 0, 22):
        props.rock(p, 16, "#a59cae")
        p.lathe(0, 0, [(10 - i * 0.8, 8 + i * 12) for i in range(6)], TRIM, 9, bands=[TRIM, "#e8402f"])
        p.lathe(0, 0, [(6, 66), (9, 69), (9, 71), (4.6, 71), (4.6, 79), (7, 79), (0, 88)], None, 9, False,
                bands=[TRIM, "#33415c", "#33415c", "#ffe98a", "#e8402f", "#e8402f"], caps=(False, False))


def garden(p):
    x, y = b.terraces(p, 43, 3, "#d98a6a", ["#6cc24f"], FRONT - 2, 6, 10)
    for step, z in enumerate((14, 28)):
        with p.at(FRONT + 3 + step * 10, 6 + step * 6, z):
            props.shrub(p, "#4cb05a", 6, "#ff7ab8")
    with p.at(x + 10, y, 20, scale=1.2):
        props.conifer(p, "#2f8f6a")


def cable_car(p):
    with p.at(2.5):
        p.box(-5, 5, 1.5, 8, -13, 13, grounded("#b8323a"), 0.8)
        p.box(-4.7, 4.7, 8, 16, -12.5, 12.5, "#ffe9b8", top=False)
        p.box(-5.8, 5.8, 16, 18, -14.5, 14.5, "#e6d2b0", 1)
        p.box(-3, 3, 18, 19.6, -9, 9, "#b8323a")
        p.plate(circle(0, 5, 1.3, 6), -13.3, "#fff6c8")
        for x in (-2.2, 2.2):
            p.panel(x - 1.7, x + 1.7, 9, 14.6, -12.8, GLASS)
        with p.facing_track(-4.7):
            for x in spread(-12, 12, 4):
                p.panel(x - 2.3, x + 2.3, 9, 14.6, -0.3, GLASS)


def lantern_post(p):
    p.tube([(0, 0, 0), (0, 30, 0)], 0.7, JADE, 5)
    p.tube([(-6, 29, 0), (6, 29, 0)], 0.5, JADE)
    for x in (-5, 5):
        lantern(p, x, 26, 0)


def hinterland(p):
    height = p.random.uniform(60, 95)
    b.hill(p, 170, 45, 66, height, "#8fc46a")
    for x, y, z in ((128, height * 0.3, 24), (150, height * 0.72, 40)):
        p.box(x - 10, x + 10, y - 12, y + 17, z - 12, z + 12, grounded(p.random.choice(PAINTS)))
        p.tiers(x, z, [(y + 17, 12, 14), (y + 28, 0.5, 6)], "#8a5f8f")


def crown(p):
    for x in (-4, 4):
        p.tiers(x, 0, [(0, 2.2, 3), (22, 1.5, 2)], grounded(BRIDGE))
    for y in (8, 17):
        p.box(-4, 4, y, y + 3, -1.4, 1.4, BRIDGE)


def skyline(p, far):
    if far:
        horizon.ridge(p, "#b79ccf", -10, 90, 3, round_tops=True)
    else:
        horizon.tower_row(p, ["#c99cc4", "#a79cd6", "#e6aeb0"], -70, -5, 11, 0.25)


def landmark(p):
    """A red suspension bridge, running away to the right."""
    with p.at(turn=-38):
        p.box(-190, 190, 128, 140, -24, 24, darker(BRIDGE, 0.15), top="#8d8fa8")
        for x in (-85, 85):
            p.box(x - 16, x + 16, 0, 36, -40, 40, "#e6d6c4", 4)
            for z in (-27, 27):
                p.tiers(x, z, [(36, 10, 9), (330, 6, 6)], grounded(BRIDGE))
            for y in (84, 190, 250, 304):
                p.box(x - 5, x + 5, y, y + 17, -27, 27, BRIDGE)
        for z in (-27, 27):
            span = [(85 * t, 170 + 156 * t * t, z) for t in (-1, -0.75, -0.5, -0.25, 0, 0.25, 0.5, 0.75, 1)]
            for cable in (span, *([(side * 85, 326, z), (side * 130, 215, z), (side * 190, 138, z)] for side in (-1, 1))):
                p.tube(cable, 3.2, BRIDGE)
                for x, y, _ in cable[1:-1]:
                    p.tube([(x, 138, z), (x, y, z)], 1.5, BRIDGE, 3)


CITY = City(
    id="sanfrancisco", ballast="#cdb0a4", sleepers="#a06648", grass="#5fbf6a", blossom="#ff9cc2", pavement="#ead9cc",
    land="#9cc774", masonry="#8fa9cc", coping="#fff3e6",
    liveries=[("#ffe9b8", "#c8383f", "#d9b38c"), ("#f0603a", "#fff3e6", "#e6dccb")],
    express=("#7a5ce0", "#ffd772", "#e6e0f5"), freight=["#2f9ea8"],
    streets=[[painted_house(2, True), painted_house(1)], [corner_shop, painted_house(2)], [tea_house, garden],
             [painted_house(1), painted_house(2)], [marina], [pier_shed, lighthouse], [garden, painted_house(2, True)],
             [tea_house, corner_shop], [painted_house(2), garden], [lighthouse, painted_house(1, True)],
             [pier_shed, corner_shop], [painted_house(1), tea_house]],
    furniture=[props.banner_lamp, tree, cable_car, lambda p: props.palm(p, 54, 3), lantern_post, tree, props.street_lamp],
    tree=tree, hinterland=hinterland, crown=crown, skyline=skyline, landmark=landmark, icon_base="#3fa9e0")
