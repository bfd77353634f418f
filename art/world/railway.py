"""Track, trains and everything that stands on the line. An obstacle starts at z = 0, centred on its lane."""

from piece import Fade, Piece, chamfered, circle, darker, grounded, lighter, spread, star
from props import CREAM, GLASS, foliage

STRETCH = 180
CELL = 11.25
CAR = 67.5
ROOF = 28
BED = -0.9  # The runner's feet are on the sleepers, at y = 0.

AMBER = "#ffa81e"
BLUE = "#1f86f0"
RED = "#e8402f"
WHITE = "#fffaf0"
STEEL = "#56627d"
CHASSIS = "#2b3147"

SHADOWS = {"Normal": None, "Shadow": (1, 1), "ShadowStart": (0, 1), "ShadowEnd": (1, 0), "ShadowStartEnd": (0, 0)}


def ballast(p, city):
    """Mottled gravel. Its rim has one colour, so lanes and stretches join without a seam."""
    mottle = [p.random.uniform(0.04, 0.2) for _ in range(16)]

    def gravel(point):
        if abs(point.x) > 9:
            return lighter(city.ballast, 0.08)
        return darker(city.ballast, mottle[round(point.z / 22.5) % 8 * 2 + (point.x > 0)])

    for x0, x1 in ((-10, -6.5), (-6.5, 6.5), (6.5, 10)):
        p.floor(x0, x1, 0, STRETCH, BED, gravel)


def shade(p, half_width, z0, z1, reach=3.0, depth=0.5):
    """A soft shadow on the track, multiplied over it. The sun is on the left, so it spreads to the right."""
    inner = [(-half_width, z0), (half_width + reach * 0.6, z0), (half_width + reach * 0.6, z1), (-half_width, z1)]
    offsets = [(-0.7, -1), (1, -1), (1, 1), (-0.7, 1)]
    outer = [(x + dx * reach, z + dz * reach) for (x, z), (dx, dz) in zip(inner, offsets)]
    dark = darker("#ffffff", depth)
    with p.made_of("ground_shade"):
        p.polygon([(x, 0.2, z) for x, z in inner], dark, (0, 1, 0))
        for i in range(4):
            edge = [(x, 0.2, z) for x, z in (inner[i - 1], inner[i])]
            rim = [(x, 0.21, z) for x, z in (outer[i], outer[i - 1])]
            p.polygon(edge + rim, Fade(dark, "#ffffff"), (0, 1, 0))


def gravel_flecks(p, city):
    for z in spread(CELL / 2, STRETCH - CELL / 2, 15):
        for x in p.random.sample(list(spread(-9, 9, 3)), 2):
            size = p.random.uniform(0.5, 1.0)
            outline = circle(x + p.random.uniform(-2.4, 2.4), z + p.random.uniform(-2.4, 2.4), size, 4, p.random.uniform(0, 90))
            tone = lighter(city.ballast, 0.18) if p.random.random() < 0.6 else darker(city.ballast, 0.32)
            p.polygon([(px, BED + 0.1, pz) for px, pz in outline], tone, (0, 1, 0))


def litter(p, city):
    for z in spread(0, STRETCH, 6):
        x = p.random.choice((-1, 1)) * p.random.uniform(8.2, 9.6)
        z += p.random.uniform(-8, 8)
        if p.random.random() < 0.4:
            for lean, height in ((-1.1, 1.7), (0, 2.5), (1.1, 1.9)):
                p.polygon([(x + lean * 0.4 - 0.45, BED, z), (x + lean * 0.4 + 0.45, BED, z), (x + lean, BED + height, z + 1.2)],
                          foliage(city.grass), (0, 0, -1))
        else:
            size = p.random.uniform(0.7, 1.2)
            p.lathe(x, z, [(size, BED), (size * 0.55, BED + size * 0.6)], lighter(city.ballast, 0.25), 4, False)


def rails(p, city):
    ballast(p, city)
    litter(p, city)
    gravel_flecks(p, city)
    for z in spread(0, STRETCH, 16):
        wood = darker(city.sleepers, p.random.uniform(0, 0.14))
        with p.at(p.random.uniform(-0.25, 0.25), 0, z, turn=p.random.uniform(-1.5, 1.5)):
            p.tiers(0, 0, [(BED, 7.7, 2.3), (0, 7.3, 1.8)], Fade(darker(wood, 0.55), wood), caps=(False, lighter(wood, 0.08)))
    for x in (-4.7, 4.7):
        outline = [(x - 0.8, -0.1), (x - 0.5, 0.9), (x + 0.5, 0.9), (x + 0.8, -0.1)]
        p.prism(outline, 0, STRETCH, None, strips=["#5a5568", "#eef3fa", "#5a5568"], closed=False, caps=(False, False))


def paving(p, city):
    """A lane without rails: slabs at the height of the sleepers."""
    ballast(p, city)
    litter(p, city)
    for row, z in enumerate(spread(0, STRETCH, 16)):
        joint = 2 if row % 2 else -2
        for x0, x1 in ((-7.8, joint - 0.2), (joint + 0.2, 7.8)):
            stone = darker(city.coping, 0.04 + p.random.uniform(0, 0.14))
            half = (x1 - x0) / 2
            p.tiers(x0 + half, z, [(BED, half, 5.5), (0, half - 0.3, 5.1)], darker(stone, 0.3), caps=(False, stone))


def under_roof(ends):
    """The shade of a tunnel; `ends` tells at which ends of the stretch it goes on."""
    def tint(colour, point, _):
        depth = min(1, 1 if ends[0] else point.z / 22.5, 1 if ends[1] else (STRETCH - point.z) / 22.5)
        return darker(colour, 0.48 * max(0, depth))

    return tint


def lanes(city, far=False):
    """Each lane is centred on its own x; the far versions are named with "Far" behind."""
    for kind, build in (("Track", rails), ("Ground", paving)):
        for suffix, ends in SHADOWS.items():
            p = Piece(kind, far=far)
            p.across = (-20, 20)
            build(p, city)
            p.name += suffix + "Far" * far
            p.tint = ends and under_roof(ends)
            yield p


def running_gear(p):
    shade(p, 8, 0, CAR - 3)
    p.box(-6.8, 6.8, 0.6, 5, 3, CAR - 3, CHASSIS, top=False)
    for side in (-1, 1):
        for z in (10, 17.5, CAR - 17.5, CAR - 10):
            with p.at(side * 7, 3.4, z, turn=-90 * side):
                p.plate(circle(0, 0, 3.1, 8), -0.1, "#7e8aa5")


def on_both_sides(p, half_width=8.6):
    """Frames on the two flanks of a car, centred on its middle."""
    for mirror in (False, True):
        with p.at(mirror=mirror), p.facing_track(-half_width, CAR / 2):
            yield


def body_ring(z, shrink=0.0, rake=0.0):
    half = [(7.6, 4), (8.6, 6), (8.6, 10.5), (8.6, 13), (8.6, 23.2), (7.6, 26.4), (5.2, ROOF)]
    outline = half + [(-x, y) for x, y in reversed(half)]
    return [(x * (1 - shrink / 8.6), 16 + (y - 16) * (1 - shrink / 12), z + rake * max(0, y - 13) / 15) for x, y in outline]


def coach(p, livery, cab=False, lamps=None):
    """`livery` is body, stripe and roof colour. `lamps` names the material of lit head lamps."""
    body, stripe, roof = livery
    half = [darker(body, 0.35), darker(body, 0.08), stripe, body, lighter(body, 0.15), darker(roof, 0.1)]
    strips = half + [roof] + half[::-1] + [None]
    rake = 3.5 if cab else 0
    rings = [body_ring(0.6, 1.3, rake), body_ring(2.6, 0, rake), body_ring(CAR - 1.2)]
    p.loft(rings, body, "bevel", strips=strips, caps=(False, True))
    nose = rings[0]
    p.polygon(nose[:4] + nose[-4:], stripe if cab else body, (0, 0, -1))
    p.polygon(nose[3:-3], body, (0, 0, -1))
    running_gear(p)
    for z in spread(8, CAR - 4, 3):
        p.tiers(0, z, [(ROOF, 3.4, 6), (ROOF + 0.45, 2.9, 5.5)], darker(roof, 0.3), caps=(False, darker(roof, 0.13)))
    for _ in on_both_sides(p):
        for x in (-23, -12, 12, 23):
            p.plate(chamfered(x - 4.4, x + 4.4, 14.4, 22, 1.1), -0.3, GLASS)
        p.panel(-4.8, 4.8, 6, 22.8, -0.3, darker(stripe, 0.12))
        for x in (-2.3, 2.3):
            p.panel(x - 1.6, x + 1.6, 13.5, 21.5, -0.55, GLASS)
    if cab:
        cab_face(p, stripe, lamps)
    else:
        p.box(-4.5, 4.5, 5, ROOF - 0.6, -1.4, 1, CHASSIS)


def cab_face(p, stripe, lamps):
    with p.at(0, 13.3, 0.5, tip=14.7):
        p.plate(chamfered(-6.6, 6.6, 0.9, 9.9, 1.4), -0.15, CHASSIS)
        p.plate(chamfered(-5.9, 5.9, 1.6, 9.2, 1.1), -0.35, GLASS)
        p.plate([(-3.8, 1.6), (-1.6, 1.6), (2.4, 9.2), (0.2, 9.2)], -0.5, Fade("#4f86c0", "#c9f0ff"))
        p.panel(-3, 3, 10.6, 12.3, -0.2, CHASSIS)
        p.panel(-2.4, 2.4, 11.1, 11.8, -0.4, AMBER)
    p.box(-8.2, 8.2, 3.4, 6.2, -0.6, 3, STEEL, 0.7)
    p.prism([(-5.5, 0.8), (5.5, 0.8), (7.2, 3.4), (-7.2, 3.4)], 0.2, 3, CHASSIS)
    p.plate(star(0, 9.8, 1.7, 0.8), 0.35, CREAM)
    for x in (-4.6, 4.6):
        p.prism(circle(x, 9.6, 2.1, 8), -0.2, 0.8, "#dfe5ee")
        with p.made_of(lamps or "lit"):
            p.plate(circle(x, 9.6, 1.9 if lamps else 1.5, 8), -0.45, "#ffffff" if lamps else Fade("#8fa3c4", "#e6eefa"))


def boxcar(p, colour):
    outline = [(8.2, 5), (8.2, 26), (6, ROOF), (-6, ROOF), (-8.2, 26), (-8.2, 5)]
    roof = lighter(colour, 0.22)
    p.prism(outline, 1.2, CAR - 1.2, grounded(colour), strips=[grounded(colour), roof, roof, roof, grounded(colour), None])
    p.box(-8.7, 8.7, 3.8, 6.2, 0.2, CAR - 0.2, CHASSIS, top=CHASSIS)
    running_gear(p)
    rib = darker(colour, 0.25)
    hoop = [(8.8, 6), (8.8, 26.3), (6.2, ROOF + 0.3), (-6.2, ROOF + 0.3), (-8.8, 26.3), (-8.8, 6)]
    for z in (1.5, 13, 24, CAR - 25.4, CAR - 14.4, CAR - 2.9):
        p.prism(hoop, z, z + 1.4, rib, closed=False)
    for _ in on_both_sides(p, 8.2):
        p.panel(-7.6, 7.6, 7, 24.5, -0.3, lighter(colour, 0.14))
        p.plate(star(0, 16, 5, 2.3), -0.55, CREAM)
    for x in (-4, 4):
        p.box(x - 3.4, x + 3.4, 7.2, 24.6, 0.7, 1.2, lighter(colour, 0.1))
        p.tube([(x * 0.35, 7.5, 0.3), (x * 0.35, 24.2, 0.3)], 0.4, "#dfe5ee")
        p.prism(circle(x * 1.35, 5, 1.5, 6), -0.7, 0.4, "#9aa6bd")
    p.plate([(4.6, 15.5), (6.8, 18), (4.6, 20.5), (2.4, 18)], 0.5, CREAM)


def trains(city):
    for index, livery in enumerate(city.liveries):
        for name, cab in (("Cab", True), ("Coach", False)):
            p = Piece(f"{name}{index + 1}")
            coach(p, livery, cab)
            yield p
    for index, colour in enumerate(city.freight):
        p = Piece(f"Boxcar{index + 1}")
        boxcar(p, colour)
        yield p
    p = Piece("Express", "train")
    coach(p, city.express, True, "lights")
    with p.at(z=CAR):
        coach(p, city.express)
    yield p


def stripes(p, x0, x1, y0, y1, z, colour, count=3):
    """Slanted warning stripes on a board."""
    step = (x1 - x0) / (count * 2)
    for i in range(count):
        x = x0 + step * 2 * i
        p.plate([(x, y0), (x + step, y0), (x + step * 2, y1), (x + step, y1)], z, colour)


def chevron(p, x, y, width, height, z, colour):
    """Points up, or down for a negative height."""
    p.plate([(x - width, y), (x, y + height * 0.6), (x + width, y), (x + width, y + height * 0.4), (x, y + height),
             (x - width, y + height * 0.4)], z, colour)


def board(p, x0, x1, y0, y1, colour):
    rings = [[(x, y, z) for x, y in chamfered(x0 + d, x1 - d, y0 + d, y1 - d, 1.1 - d)] for z, d in ((0, 0.45), (0.5, 0), (1.7, 0))]
    p.loft(rings, grounded(colour, 0.14))


def post(p, x, height, colour):
    p.box(x - 1.5, x + 1.5, BED, 1.1, -0.8, 4.4, CHASSIS, 0.5)
    p.box(x - 0.85, x + 0.85, 1, height, 1.2, 2.9, colour, 0.35)


def jump_barrier(p):
    shade(p, 7, 0, 6, 2.2, 0.4)
    for x in (-6.6, 6.6):
        post(p, x, 9.6, WHITE)
        p.ball(x, 10.3, 2, 1.2, RED, 1, 6, 3)
    board(p, -8.4, 8.4, 4.9, 9.4, AMBER)
    board(p, -8.4, 8.4, 1.2, 4.1, AMBER)
    for x in (-4.8, 0, 4.8):
        chevron(p, x, 5.6, 1.8, 3.1, -0.15, WHITE)
    stripes(p, -7.2, 7.2, 1.7, 3.6, -0.15, CHASSIS, 4)


def roll_barrier(p):
    shade(p, 7.5, 1, 9, 2.2, 0.4)
    for x in (-8, 8):
        post(p, x, 21, WHITE)
        p.ball(x, 21.8, 2, 1.3, BLUE, 1, 6, 3)
    board(p, -8.8, 8.8, 11.2, 20.4, BLUE)
    board(p, -8.8, 8.8, 8, 10.7, WHITE)
    stripes(p, -7.6, 7.6, 8.5, 10.2, -0.15, BLUE, 4)
    for y in (19.4, 16.2):
        chevron(p, 0, y, 4.2, -4.2, -0.15, WHITE)


def buffer_stop(p):
    """Solid, and too tall to jump."""
    shade(p, 8.5, 0, 18)
    p.box(-8.8, 8.8, BED, 5, 0, CELL, grounded("#9aa0b4"), 1)
    p.box(-8, 8, 5, 26, 1, CELL - 1, grounded("#c4543c"), 0.8)
    p.box(-8.8, 8.8, 25.5, ROOF, 0, CELL, "#e6dccb", 0.8)
    for x, y in ((-5, 22.6), (4.4, 23.4), (5, 12.4), (-5.2, 13)):
        p.panel(x - 1.8, x + 1.8, y - 0.7, y + 0.7, 0.8, "#dd7a58")
    with p.at(z=-0.7):
        board(p, -8.4, 8.4, 6, 10.6, WHITE)
        stripes(p, -7.2, 7.2, 6.5, 10.1, -0.15, RED)
    p.prism(circle(0, 18, 5, 12), 0, 1, WHITE)
    p.plate(circle(0, 18, 4.3, 12), -0.15, RED)
    p.panel(-3, 3, 17.1, 18.9, -0.3, WHITE)


def ramp(p):
    def height(z):
        return ROOF * z / CAR

    shade(p, 8, 6, CAR - 3)
    planks = 12
    for i in range(planks):
        z0, z1 = CAR * i / planks, CAR * (i + 1) / planks
        wood = darker("#e0a662", p.random.uniform(0, 0.13))
        for a, b, colour in ((z0, z0 + 0.5, darker(wood, 0.55)), (z0 + 0.5, z1, wood)):
            p.polygon([(-7.6, height(a), a), (7.6, height(a), a), (7.6, height(b), b), (-7.6, height(b), b)], colour, (0, 1, 0))
    for z in (12, 30, 48):
        with p.at(0, height(z), z, tip=67.5):
            chevron(p, 0, 0, 4.6, 9, -0.25, WHITE)
    for side in (-1, 1):
        x = side * 8.1
        p.tube([(x, height(z) - 0.1, z) for z in (-0.5, 22.5, 45, CAR)], 1.3, "#1fae8e", caps=(True, True))
        p.polygon([(x * 0.9, BED, 0), (x * 0.9, BED, CAR), (x * 0.9, ROOF - 1, CAR)], grounded("#a8713f"), (side, 0, 0))
        for z in (22, 44, CAR - 1.2):
            p.tube([(x, BED, z), (x, height(z) - 0.5, z)], 1, "#178a72")
            p.tube([(x, BED, z - 21), (x, height(z) - 2, z)] if z < 23 else [(x, height(z - 22) - 1, z - 22), (x, BED, z)], 0.7, "#178a72")


def flat_wagon(p):
    """One cell high: a jump lands on it."""
    running_gear(p)
    p.box(-8.7, 8.7, 3.6, 6, 0, CAR, AMBER, 0.6)
    stripes(p, -7.4, 7.4, 3.8, 5.3, -0.15, CHASSIS, 4)
    for z, colour in zip(spread(0.5, CAR - 0.5, 3), ("#d9a05f", "#c98a4b", "#e3b273")):
        p.box(-8, 8, 6, 14, z - 10.7, z + 10.7, grounded(colour), 0.7)
        for x in (-5.2, 5.2):
            p.box(x - 0.7, x + 0.7, 6, 14.15, z - 10.85, z + 10.85, "#8a5a34")
    chevron(p, 0, 7.6, 3, 4.6, 0.6, WHITE)


def signal(p):
    """Stands between two lanes and trips a careless lane change."""
    p.lathe(0, 1.5, [(1.5, BED), (1.3, 2.5), (0.6, 3.2), (0.6, 17)], None, 6, bands=[CHASSIS, CHASSIS, "#c9d2de"], caps=(False, False))
    p.prism(chamfered(-2.1, 2.1, 15, 24, 1.2), 0, 2.6, CHASSIS)
    for y, colour in ((21.5, "#7a2a30"), (17.5, "#4dff88")):
        p.plate(circle(0, y, 1.4, 8), -0.15, colour)


def power_box(p):
    shade(p, 5.4, 0, 7, 2.2, 0.4)
    p.box(-5.6, 5.6, BED, 0.8, 0, 6, "#9aa0b4", 0.5)
    p.box(-4.8, 4.8, 0.8, 6, 0.6, 5.4, grounded(AMBER), 0.5)
    p.box(-5.3, 5.3, 5.8, 7, 0.1, 5.9, STEEL, 0.5)
    p.plate([(0.9, 5.4), (-1.5, 3), (-0.2, 3), (-0.9, 1.2), (1.5, 3.8), (0.2, 3.8)], 0.4, CHASSIS)


def bush(city):
    p = Piece("Bush")
    shade(p, 5.6, 1, 6, 2.6, 0.4)
    for x, z, size in ((-4, 3, 3.6), (0.2, 3.6, 4.6), (4.3, 2.8, 3.4)):
        p.ball(x, size * 0.55, z, size, foliage(city.grass), 0.9)
        for dx, dy in ((-0.4, 0.75), (0.35, 0.95)):
            p.plate(circle(x + dx * size, dy * size, 0.65, 5), z - size * 0.92, city.blossom)
    return p


def shutter(p):
    """Closes one lane of a gate."""
    for y in range(0, 40, 5):
        p.prism([(-9, y + BED), (9, y + BED), (9, y + 4.2), (-9, y + 4.2)], 1, 3, Fade("#76849f", "#b9c5d8"))
    for x in (-9.2, 9.2):
        p.box(x - 0.8, x + 0.8, BED, 40, 0, CELL, STEEL)
    with p.at(z=-0.4):
        board(p, -8.2, 8.2, 3, 7.6, WHITE)
        stripes(p, -7, 7, 3.5, 7.1, -0.15, RED)
    p.prism(circle(0, 18, 5.6, 12), 0, 1, WHITE)
    p.plate(circle(0, 18, 4.8, 12), -0.15, RED)
    p.panel(-3.3, 3.3, 17, 19, -0.3, WHITE)


def pad_base(p, colour, length=CELL):
    p.box(-8, 8, BED, 1.1, -1, length + 1, STEEL, 0.8)
    p.floor(-6.6, 6.6, 0.2, length - 0.2, 1.25, colour)


def arrows(p, length, count, colour=WHITE):
    with p.at(y=1.4, tip=90):
        for y in spread(0, length, count):
            chevron(p, 0, y - length / count * 0.45, 4.8, length / count * 0.9, 0, colour)


def jump_pad(p):
    p.lathe(0, CELL / 2, [(8.4, BED), (8.4, 1), (7.4, 2), (6.4, 1.6)], STEEL, 12, bands=[STEEL, "#ff4f9a", "#ff8fc0"], caps=(False, False))
    p.lathe(0, CELL / 2, [(6.5, 1.6), (4.4, 2.3), (2.4, 2.7), (0, 2.8)], None, 12, bands=[WHITE, "#ff4f9a", WHITE], caps=(False, False))
    for x in (-8.4, 8.4):
        chevron(p, x, 3, 1.6, 3, CELL / 2, "#ff4f9a")


def speed_pad(p):
    pad_base(p, "#16c79a", 22.5)
    arrows(p, 22.5, 3)


def launch_pad(p):
    pad_base(p, "#8a55f0")
    with p.at(y=1.4, tip=90):
        for radius, colour, lift in ((5, WHITE, 0), (3.7, "#8a55f0", -0.1), (2, WHITE, -0.2)):
            p.plate(circle(0, CELL / 2, radius, 12), lift, colour)
    for x in (-8, 8):
        p.lathe(x, CELL / 2, [(1.3, 0), (0.9, 6), (1.6, 7), (0, 9.5)], None, 6, bands=[STEEL, WHITE, "#8a55f0"], caps=(False, False))


def treadmill_pad(p):
    pad_base(p, CHASSIS, 22.5)
    for z in spread(0, 22.5, 6):
        p.floor(-6.6, 6.6, z - 0.5, z + 0.5, 1.4, "#9aa6bd")


def exit_pad(p):
    pad_base(p, "#22b8e6")
    with p.at(y=1.4, tip=90):
        p.plate(star(0, CELL / 2, 5, 2.4, 6), 0, WHITE)


SHARED = {"JumpBarrier": jump_barrier, "RollBarrier": roll_barrier, "BufferStop": buffer_stop, "Ramp": ramp,
          "FlatWagon": flat_wagon, "Signal": signal, "PowerBox": power_box, "Shutter": shutter, "JumpPad": jump_pad,
          "SpeedPad": speed_pad, "LaunchPad": launch_pad, "TreadmillPad": treadmill_pad, "ExitPad": exit_pad}


def shared_pieces():
    for name, build in SHARED.items():
        p = Piece(name)
        build(p)
        yield p
