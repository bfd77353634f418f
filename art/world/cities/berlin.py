"""Pastel courtyard houses, painted walls and lindens on an autumn afternoon."""

import buildings as b
import horizon
import props
from buildings import FRONT
from piece import arched, circle, darker, grounded, lighter, spread
from props import BRIGHTS, CREAM, GLASS, IRON
from street import City

PLASTER = ["#f6d98c", "#f0b6a4", "#b8dcc4", "#b7cdf0", "#f5ead2"]
AUTUMN = ["#ffb92e", "#f58a2e", "#e8632f", "#c9c93a"]
COPPER = "#54b9a0"


def tree(p):
    props.tree(p, p.random.choice(AUTUMN), p.random.uniform(32, 40))


def old_house(floors, street=b.shop_front, window=b.sash_window):
    def draw(p):
        height = b.block(p, p.random.choice(PLASTER), "#fffaf0", floors, window, street)
        b.mansard_roof(p, height, "#fffaf0", p.random.choice(["#d2573f", "#5b6b8f"]))
        with p.facing_track(FRONT, 21.5):
            for floor in range(1, floors):
                b.balcony(p, 0, b.GROUND_FLOOR + floor * b.STOREY + 2, 7, "#fffaf0", "#e8507a")
    return draw


def corner_house(p):
    wall = p.random.choice(PLASTER)
    b.mansard_roof(p, b.block(p, wall, "#fffaf0", 2, b.arched_window, b.house_front), "#fffaf0", "#5b6b8f")
    p.lathe(FRONT + 1, 1, [(2, 17), (7, 23), (7, 28), (7, 37), (7, 45), (7, 54), (7, 62), (8.5, 64)], wall, 8, False,
            bands=[CREAM, wall, GLASS, wall, GLASS, wall, CREAM])
    p.lathe(FRONT + 1, 1, [(7.5, 64), (9, 70), (5.5, 77), (1.2, 81), (0, 92)], grounded(COPPER), 8)


def slab_block(p):
    height = b.block(p, "#e6e8ee", p.random.choice(BRIGHTS), 4, b.ribbon_window, b.house_front, base="#8d9bb3")
    b.flat_roof(p, height, "#c4cad8")


def painted_wall(p):
    for z in (0, 22):
        p.box(FRONT - 2, FRONT + 1, 0, 22, z, z + 21.4, "#d7d9e0")
        with p.facing_track(FRONT - 2, z + 10.7, 11):
            props.poster(p, 10.4, 10, -0.3)
    p.tube([(FRONT - 0.5, 23, 0), (FRONT - 0.5, 23, 43.4)], 2.2, "#eceef2", 6, caps=(True, True))
    with p.at(FRONT + 18, 0, 20, scale=1.6):
        tree(p)


def mural_house(p):
    height = b.block(p, "#c8694e", CREAM, 3)
    b.flat_roof(p, height, CREAM)
    with p.at(FRONT + 20, 48):
        props.poster(p, 18, 24, -1.3)


def church(p):
    brick = "#c4583e"
    p.box(FRONT, FRONT + 26, 0, 74, 8, 34, grounded(brick))
    p.box(FRONT + 26, FRONT + 60, 0, 38, 2, 40, grounded(brick))
    for y in (24, 50, 73):
        p.box(FRONT - 1, FRONT + 27, y, y + 2, 7, 35, CREAM)
    p.tiers(FRONT + 13, 21, [(75, 15, 15), (84, 8, 8), (126, 0.3, 0.3)], grounded(COPPER))
    for frame in (p.at(FRONT + 13, 0, 8), p.facing_track(FRONT, 21)):
        with frame:
            b.door(p, 0, "#27508f", CREAM)
            p.plate(arched(0, 29, 47, 4.5), -0.4, GLASS)
            p.plate(circle(0, 62, 7, 10), -0.4, CREAM)
            p.panel(-0.5, 0.5, 62, 67, -0.7, IRON)


def beer_garden(p):
    with p.at(FRONT):
        props.fence(p, 0, 43, "#fffaf0", 6)
    for x, z in ((FRONT + 7, 10), (FRONT + 9, 32)):
        with p.at(x, 0, z, scale=1.25):
            props.parasol(p, [p.random.choice(BRIGHTS), CREAM])
    with p.at(FRONT + 28, 0, 22, scale=1.8):
        tree(p)


def market(p):
    for z, colour in ((11, "#e8402f"), (34, "#2f9e6e")):
        with p.at(FRONT + 3, 0, z):
            props.stall(p, [colour, CREAM])
    with p.at(FRONT + 26, 0, 20, scale=1.3):
        props.conifer(p, "#2f8f62")


def poster_column(p):
    p.lathe(0, 0, [(4.2, 0), (3.8, 3), (3.8, 11), (3.8, 19)], None, 8, False, caps=(False, False), strips=BRIGHTS + [CREAM])
    p.lathe(0, 0, [(5.2, 19), (4.6, 21), (1, 23.5), (0, 26)], "#1f7a68", 8)


def small_car(p):
    with p.at(2, scale=0.85):
        props.car(p, p.random.choice(["#8fd0e8", "#b5dc7a", "#f6d98c"]))


def hinterland(p):
    b.far_block(p, p.random.choice(["#e0c8b0", "#c5c6dc"]), p.random.uniform(60, 100))


def crown(p):
    p.lathe(0, 0, [(6, 0), (7.6, 5), (5, 11), (1.2, 14.5), (0, 23)], grounded(COPPER), 8)


def skyline(p, far):
    if far:
        horizon.tower_row(p, ["#bcb4d8", "#c6bcdc"], 10, 70, 7, 0.2)
        return
    horizon.tower_row(p, ["#b996ad", "#9c9ccc", "#d2a99c"], -45, 5, 8, 0)
    x = p.random.uniform(-120, 120)
    p.lathe(x, 0, [(24, horizon.FOOT), (24, 12), (27, 16), (23, 36), (9, 52), (4, 54), (0, 76)], None, 8,
            bands=["#d9c0b0"] * 2 + [COPPER] * 4, caps=(False, False))


def landmark(p):
    """A needle with a ball on it, behind a columned gate."""
    p.lathe(0, 30, [(22, 0), (13, 60), (8, 240)], grounded("#eceef2"), 8)
    p.lathe(0, 30, [(r, 266 + y) for r, y in circle(0, 0, 34, 7, -80, 160)], "#c4d0e2", 12,
            bands=["#aebbd2", "#c4d0e2", "#3f6fb0", "#dfe8f2", "#eef3fa", "#eef3fa", "#eef3fa"])
    p.lathe(0, 30, [(7, 296), (7, 318), (3.6, 322), (3.2, 342), (2.8, 362), (2.2, 380), (0.6, 400)], CREAM, 6,
            bands=["#dfe8f2", "#dfe8f2", "#e8402f", CREAM, "#e8402f", CREAM])
    stone = "#f0d6a0"
    for x in spread(-96, 96, 6):
        p.lathe(x, -25, [(10, 0), (8, 10), (7, 86), (10, 92)], grounded(stone), 7)
    p.box(-98, 98, 92, 114, -40, -10, stone, 3)
    p.box(-52, 52, 114, 130, -38, -12, lighter(stone), 3)
    p.panel(-90, 90, 100, 106, -41, darker(stone, 0.2))
    p.tiers(0, -25, [(130, 24, 9), (146, 18, 7), (162, 2, 2)], COPPER)


CITY = City(
    id="berlin", ballast="#a8988f", sleepers="#e6d6bf", grass="#8fb53c", blossom="#ff7a3c", pavement="#d6ccc6",
    land="#b3b06a", masonry="#d9a95f", coping="#f5ead2",
    liveries=[("#ffd028", "#b8323a", "#d6d2cc"), ("#2f9e6e", "#fff3d9", "#c9d2de")],
    express=("#f5f6fa", "#e8402f", "#c9d2de"), freight=["#c8543c"],
    streets=[[old_house(2), corner_house], [painted_wall, old_house(3)], [beer_garden, mural_house],
             [old_house(2, b.house_front), market], [church, beer_garden], [painted_wall, painted_wall],
             [slab_block, old_house(2)], [market, corner_house], [old_house(2, window=b.arched_window), slab_block],
             [painted_wall, mural_house], [old_house(1), church], [beer_garden, old_house(3, b.house_front)]],
    furniture=[lambda p: props.banner_lamp(p, "#1f5a50"), tree, poster_column, tree, small_car,
               lambda p: props.street_lamp(p, "#1f5a50"), tree],
    tree=tree, hinterland=hinterland, crown=crown, skyline=skyline, landmark=landmark, icon_base="#f5a93a")
