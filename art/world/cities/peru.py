"""Adobe, fitted stone, woven cloth and llamas high in the mountains."""

import buildings as b
import horizon
import props
from buildings import FRONT
from piece import Fade, arched, circle, darker, grounded, lighter, spread
from props import CREAM, WOOD
from street import City

ADOBE = ["#fff3e0", "#f7c04a", "#ee8a5a", "#fff3e0", "#e8687a"]
WEAVE = ["#e8386d", "#ffc93c", "#19b4b0", "#7b4cd0", "#ff7a2e"]
TILES = "#d65a34"
STONE = "#aaa39c"
PASTURE = "#8cc23f"
SHUTTERS = "#2478d0"


def tree(p):
    props.tree(p, p.random.choice(["#a07ae8", "#6fae45"]), p.random.uniform(27, 33))


def arcade(p, half_width, trim):
    for x in spread(-half_width, half_width, 3):
        p.plate(arched(x, 0, 17.5, 6.2), -0.35, "#d9cdbb")
        p.plate(arched(x, 0, 16, 4.8), -0.7, Fade("#8a4f3c", "#3a2c4a"))


def adobe_house(floors, street=arcade):
    def draw(p):
        height = b.block(p, p.random.choice(ADOBE), SHUTTERS, floors, b.shuttered_window, street, base="#c9b8a4", columns=2)
        b.hipped_roof(p, FRONT + 22, 21.5, height, 27, 25, 15, TILES)
        if floors:
            with p.facing_track(FRONT, 21.5):
                b.balcony(p, 0, b.GROUND_FLOOR + 2, 16, p.random.choice([SHUTTERS, "#8a4f2c", "#1f9a80"]), "#e8386d")
    return draw


def bell_tower(p):
    wall = p.random.choice(["#fff3e0", "#f7c04a"])
    p.box(FRONT, FRONT + 24, 0, 46, 9, 33, grounded(wall))
    p.box(FRONT + 2, FRONT + 22, 46, 70, 11, 31, wall)
    for y, reach in ((45, 2), (69, 0)):
        p.box(FRONT - reach, FRONT + 24 + reach, y, y + 3, 9 - reach, 33 + reach, TILES)
    p.lathe(FRONT + 12, 21, [(10, 72), (9, 79), (5, 85), (1, 87), (0, 96)], grounded(TILES), 8)
    for frame in (p.at(FRONT + 12, 0, 9), p.facing_track(FRONT, 21)):
        with frame:
            b.door(p, 0, SHUTTERS, "#d9cdbb")
            p.plate(circle(0, 32, 4, 8), -0.4, "#3a2c4a")
            p.plate(arched(0, 51, 66, 5), 1.6, "#3a2c4a")
            p.plate([(-3.4, 54), (3.4, 54), (2, 60), (0, 62), (-2, 60)], 1.3, "#ffc93c")


def stone_wall(p, half_width, rows):
    """Pillow-faced blocks in a wall's frame."""
    p.box(-half_width, half_width, 0, rows * 9, 0, 8, darker(STONE, 0.4), top=PASTURE)
    for row in range(rows):
        count = 3 + row % 2
        for x in spread(-half_width, half_width, count):
            w, y = half_width / count, row * 9
            rings = [[(x - w + d, y + d, z), (x + w - d, y + d, z), (x + w - d, y + 9 - d, z), (x - w + d, y + 9 - d, z)]
                     for d, z in ((0.2, 0), (1.4, -1.5))]
            p.loft(rings, lighter(STONE, p.random.uniform(0, 0.3)), caps=(False, True))


def ruin(p):
    with p.facing_track(FRONT, 23):
        stone_wall(p, 20, 3)
    with p.at(FRONT + 18, 0, 2):
        stone_wall(p, 18, 3)
        p.plate([(-16, 27), (16, 27), (0, 47)], 0, STONE)
        p.prism([(-20, 25), (0, 47), (20, 25), (20, 30), (0, 53), (-20, 30)], -2, 40, grounded("#d9b25c"))
        p.plate([(-3.6, 30), (3.6, 30), (2.4, 39), (-2.4, 39)], -0.4, "#3a2c4a")


def sun_temple(p):
    with p.at(FRONT + 22, 0, 22):
        for step in range(4):
            half = 23 - step * 4.4
            p.tiers(0, 0, [(step * 10, half, half * 0.92), (step * 10 + 8, half - 1, half * 0.92 - 1),
                           (step * 10 + 10, half - 1, half * 0.92 - 1)], "#e0c49a", bands=[grounded("#d9b284"), WEAVE[step]])
        p.prism([circle(0, 54, 15 if i % 2 else 10.5, 24)[i] for i in range(24)], -1, 1, "#ffb020")
        p.plate(circle(0, 54, 8, 10), -1.4, "#ffe14d")


def pasture(p):
    x, y = b.terraces(p, 88, 5, STONE, [PASTURE, "#b9cc48"], FRONT - 4, 9, 11)
    for step, z, wool in ((0, 30, CREAM), (2, 56, "#c98a5a")):
        with p.at(FRONT + 2 + step * 11, 9 + step * 9, z, turn=-25):
            props.llama(p, wool)
    with p.at(x + 12, y, 40):
        tree(p)


def market(p):
    with p.at(FRONT + 2, 0, 30):
        props.stall(p, WEAVE, WEAVE)
    for x in (FRONT - 4, FRONT + 22):
        p.tube([(x, 0, 6), (x, 27, 6)], 0.7, WOOD)
    p.tube([(FRONT - 5, 26, 6), (FRONT + 23, 26, 6)], 0.6, WOOD)
    for x in (FRONT + 3, FRONT + 15):
        for row, colour in enumerate(p.random.sample(WEAVE, 5)):
            p.panel(x - 5, x + 5, 8.5 + row * 3.5, 12 + row * 3.5, 5.2, colour)
    with p.at(FRONT + 26, 0, 28, scale=1.6):
        tree(p)


def crags(p):
    for x, z, size in ((FRONT + 22, 22, 25), (FRONT + 4, 8, 9)):
        with p.at(x, 0, z):
            props.rock(p, size, "#d98a5c")
    for x, y, z in ((FRONT + 1, 0, 30), (FRONT + 20, 22, 20)):
        with p.at(x, y, z, scale=1.2):
            props.cactus(p)


def flag_poles(p):
    for z in (-14, 14):
        p.tube([(0, 0, z), (0, 33, z)], 0.6, WOOD)
    props.bunting(p, (0, 32, -14), (0, 32, 14), WEAVE, 6)
    for row, colour in enumerate(WEAVE):
        p.panel(-8, -0.5, 31 - row * 1.5, 32.5 - row * 1.5, -14, colour)


def llama(p):
    with p.at(3, turn=-35):
        props.llama(p)


def hinterland(p):
    b.hill(p, p.random.uniform(165, 185), 45, 66, p.random.uniform(80, 140), p.random.choice(["#7fae4c", "#b39a5c"]))


def crown(p):
    b.hipped_roof(p, 0, 0, 0, 10, 11, 9, TILES, 2)
    p.prism([circle(0, 16, 6 if i % 2 else 4, 16)[i] for i in range(16)], -0.6, 0.6, "#ffc93c")


def skyline(p, far):
    if far:
        horizon.ridge(p, "#7f8fd0", 0, 230, 2, "#ffffff")
    else:
        horizon.ridge(p, "#5f9f78", -60, 60, 3)


def landmark(p):
    """A terraced citadel under snowy peaks."""
    for x, z, radius, height in ((30, 80, 128, 350), (-70, 90, 84, 262), (104, 40, 62, 190)):
        profile = [(radius, 0), (radius * 0.7, height * 0.48), (radius * 0.33, height * 0.76), (0, height)]
        p.lathe(x, z, profile, None, 5, False, bands=["#3f9f5a", "#8a8fb0", "#ffffff"], caps=(False, False))
    for step in range(6):
        radius, y = 118 - step * 13, step * 28
        p.lathe(-22, 0, [(radius, y), (radius - 2, y + 22), (radius - 3, y + 28)], PASTURE, 9, False,
                bands=["#cfc4b4", PASTURE])
    for x, z in ((-50, -18), (-4, -26)):
        p.box(x - 17, x + 17, 168, 194, z - 14, z + 14, "#e6dccb")
        p.prism([(x - 22, 192), (x + 22, 192), (x, 222)], z - 17, z + 17, "#e0a83c")
        p.panel(x - 5, x + 5, 168, 186, z - 15, "#3a2c4a")


CITY = City(
    id="peru", ballast="#dca878", sleepers="#8f5f42", grass="#7fb83c", blossom="#e8386d", pavement="#e0cba8",
    land="#a9b852", masonry="#c9ab88", coping="#ecd9b4",
    liveries=[("#2456b8", "#ffc93c", "#e6e0d2"), ("#e8386d", "#ffe9b8", "#f0dcc0")],
    express=("#ffb92e", "#c8303a", "#fff3d9"), freight=["#1f9a80"],
    streets=[[adobe_house(1), bell_tower], [market, adobe_house(2)], [ruin, crags], [adobe_house(1, b.shop_front), market],
             [pasture], [sun_temple, crags], [adobe_house(2), adobe_house(1, b.shop_front)], [ruin, sun_temple], [pasture],
             [bell_tower, market], [crags, adobe_house(1)], [adobe_house(0), ruin]],
    furniture=[flag_poles, props.cactus, llama, tree, lambda p: props.street_lamp(p, height=30), props.cactus, flag_poles],
    tree=tree, hinterland=hinterland, crown=crown, skyline=skyline, landmark=landmark, icon_base="#e0a85c")
