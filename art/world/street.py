"""What lines the track: streets, the tunnel, the gate and the depot where a run starts."""

import math
from dataclasses import dataclass
from typing import Callable

from buildings import FRONT, LOT, awning
from piece import Fade, Piece, arched, circle, darker, grounded, lighter, spread, star
from props import BRIGHTS, CREAM, GLASS, IRON, bench, bunting, parcel, poster, shrub
from railway import BED

LENGTH = 90
EDGE = 30  # x where the lanes end
PAVEMENT = 3
KERB = 40  # x of the street furniture
OUTSKIRTS = 420
TUNNEL_CROWN = 50
TUNNEL_DECK = 56  # Flights pass just above it.
GATE_CLEARANCE = 46  # Above the runner's head at the top of a super sneakers jump.


@dataclass
class City:
    """Colours, and the functions that draw what only this city has."""
    id: str
    ballast: str
    sleepers: str
    grass: str
    blossom: str
    pavement: str
    land: str
    masonry: str
    coping: str
    liveries: list
    express: tuple
    freight: list
    streets: list  # Twelve lists of lots; a list's lots share the length of a piece.
    furniture: list
    tree: Callable
    hinterland: Callable
    crown: Callable  # What tops a gate tower.
    skyline: Callable
    landmark: Callable
    icon_base: str


def verge(p, city, z0, z1):
    p.floor(EDGE, 33, z0, z1, BED, lambda point: darker(city.ballast, 0.35) if abs(point.x) > 32 else lighter(city.ballast, 0.08))
    wall = [(32.6, BED), (33, 3.6), (32.3, 3.8), (32.6, 5), (35.4, 5), (35.6, PAVEMENT)]
    p.prism(wall, z0, z1, None, closed=False, caps=(False, False),
            strips=[grounded(city.masonry), None, darker(city.coping, 0.1), city.coping, None])
    p.floor(35, FRONT + 2, z0, z1, PAVEMENT, city.pavement)
    p.floor(FRONT + 2, OUTSKIRTS, z0, z1, PAVEMENT, city.land)
    for z in spread(z0, z1, round((z1 - z0) / 30)):
        p.tiers(33.9, z, [(BED, 2.3, 2.3), (6, 2.1, 2.1)], grounded(city.masonry), caps=(False, False))
        p.tiers(33.9, z, [(6, 2.6, 2.6), (7, 2.6, 2.6), (8.3, 0.8, 0.8)], city.coping, caps=(False, True))


def frontage(p, city, lots, furniture):
    with p.at(y=PAVEMENT):
        for index, lot in enumerate(lots):
            with p.at(z=1 + index * LOT):
                lot(p)
        for z, prop in zip((20, 66), furniture):
            with p.at(KERB, 0, z):
                prop(p)
        city.hinterland(p)


def streets(city, far=False):
    """Sixteen pieces a side, enough that none has to repeat within sight of itself. The far versions are named with
    "Far" behind, and drawn from the same random numbers."""
    def avenue(p):
        for x, z in ((56, 10), (72, 30)):
            with p.at(x, 0, z, scale=p.random.uniform(1, 1.3)):
                city.tree(p)

    halves = [lots for lots in city.streets if len(lots) == 2]
    mixed = [[halves[i][1], halves[i + 4][0]] for i in range(3)] + [[avenue, halves[3][0]]]
    for side in ("Left", "Right"):
        for index, lots in enumerate(city.streets + mixed):
            name = f"{side}{index + 1}"
            p = Piece(name + "Far" * far, far=far)
            p.random.seed(city.id + name)
            turn = index + (side == "Left") * 3
            furniture = [city.furniture[(turn * 2 + i) % len(city.furniture)] for i in range(2)]
            with p.at(mirror=side == "Left"):
                verge(p, city, 0, LENGTH)
                frontage(p, city, lots[::-1] if side == "Left" else lots, furniture)
            yield p


def vault(inset=0.0):
    """The right half of the tunnel's section, from the floor to the crown. Flatter than a half ellipse, so that over
    the outer lanes it stands clear of a super sneakers jump, and over all three of the camera that follows it."""
    rise = TUNNEL_CROWN - 26
    return [(33 - inset, BED), (33 - inset, 9), (33 - inset, 12)] + [
        (math.copysign(abs(x) ** 0.5, x) * (33 - inset), 26 + abs(y) ** 0.5 * (rise - inset))
        for x, y in circle(0, 0, 1, 4, 0, 90)]


def tunnels(city):
    for side in ("Left", "Right"):
        p = Piece(f"Tunnel{side}")
        tile = darker(city.coping, 0.3)
        with p.at(mirror=side == "Left"):
            p.floor(EDGE, 33, 0, LENGTH, BED, darker(city.ballast, 0.55))
            p.prism(vault(), 0, LENGTH, None, smooth=True, closed=False, caps=(False, False), inward=True,
                    strips=[darker(city.masonry, 0.45), darker(city.liveries[0][1], 0.2)] + [tile] * 4)
            for z in spread(0, LENGTH, 2):
                rings = [[(x, y, z + dz) for x, y in vault(inset)] for inset, dz in ((-0.5, -2.5), (2.2, -2.5), (2.2, 2.5))]
                for near, far in zip(zip(*rings), list(zip(*rings))[1:]):
                    p.polygon([near[0], near[1], far[1], far[0]], darker(city.masonry, 0.2), (0, 0, -1))
                p.loft(rings[1:], darker(city.masonry, 0.35), True, closed=False, caps=(False, False), inward=True)
                with p.made_of("glow"):
                    p.ball(28.6, 29, z - 2.5, 2, "#ffe9a0", 1.2, 6, 3)
                p.lathe(28.6, z - 2.5, [(2.8, 30.4), (0.6, 33)], IRON, 6)
            with p.facing_track(32.8, LENGTH / 2, 19.5):
                p.panel(-11, 11, -6.4, 6.4, -0.2, CREAM)
                poster(p, 10, 5.5, -0.5)
            p.floor(0, 24, 0, LENGTH, TUNNEL_DECK, city.pavement)
            p.floor(24, OUTSKIRTS, 0, LENGTH, TUNNEL_DECK, city.grass)
            for x, z in ((48, 22), (66, 68)):
                with p.at(x, TUNNEL_DECK, z):
                    city.tree(p)
        yield p


def emblem(p, radius):
    """The railway's clock."""
    p.prism(circle(0, 0, radius, 18), -1.5, 1, "#ffc93c")
    p.plate(circle(0, 0, radius * 0.82, 18), -1.75, CREAM)
    p.panel(-radius * 0.06, radius * 0.06, 0, radius * 0.62, -2, IRON)
    p.panel(-radius * 0.06, radius * 0.45, -radius * 0.06, radius * 0.06, -2, IRON)


def brickwork(p, city, x0, x1, y0, y1, z, count):
    """A few odd bricks are enough to tell what a wall is made of."""
    for x in spread(x0, x1, count):
        y = y0 + 3 * p.random.randrange(int((y1 - y0) / 3))
        tone = lighter(city.masonry, 0.22) if p.random.random() < 0.6 else darker(city.masonry, 0.16)
        p.panel(x - 2.3, x + 2.3, y, y + 2.2, z, tone)


def tower(p, city, x, z, height):
    p.box(x - 7.5, x + 7.5, BED, 9, z - 9, z + 9, grounded(city.coping), 1)
    p.box(x - 6.5, x + 6.5, 9, height, z - 8, z + 8, grounded(city.masonry), 1)
    p.box(x - 8, x + 8, height, height + 3, z - 9.5, z + 9.5, city.coping, 1)
    cloth = city.liveries[0][1]
    p.plate([(x - 4, 44), (x + 4, 44), (x + 4, 20), (x, 16), (x - 4, 20)], z - 8.4, grounded(cloth))
    p.plate(star(x, 33, 3.2, 1.4), z - 8.7, CREAM)
    with p.at(x, height + 3, z):
        city.crown(p)


def portal(city):
    p = Piece("TunnelPortal")
    for mirror in (False, True):
        with p.at(mirror=mirror):
            arch = vault()[3:]
            for (x0, y0), (x1, y1) in zip(arch, arch[1:]):
                p.plate([(x0, y0), (x1, y1), (x1, TUNNEL_DECK), (x0, TUNNEL_DECK)], -1, lighter(city.masonry, 0.05))
            p.panel(33, OUTSKIRTS, BED, TUNNEL_DECK, -1, grounded(city.masonry))
            brickwork(p, city, 48, 120, 8, 52, -1.4, 14)
            inner, outer = vault(1)[3:], vault(-4.5)[3:]
            for i in range(len(inner) - 1):
                p.prism([inner[i], outer[i], outer[i + 1], inner[i + 1]], -3 - i % 2, 1, darker(city.coping, i % 2 * 0.1))
            p.box(0, OUTSKIRTS, TUNNEL_DECK - 1.5, TUNNEL_DECK + 1.5, -3.5, 2, city.coping)
            tower(p, city, 39, -3, 58)
    with p.at(0, 52, -4):
        emblem(p, 5.5)
    return p


def gate(city):
    p = Piece("Gate")
    girder = city.liveries[1][0]
    top = GATE_CLEARANCE + 13
    p.box(-34, 34, GATE_CLEARANCE, top, 1, 10, grounded(darker(girder, 0.3)))
    for y in (GATE_CLEARANCE - 0.5, top - 1):
        p.box(-34, 34, y, y + 2.4, -0.6, 11.5, girder)
    for x in spread(-33, 33, 6):
        p.tube([(x - 5.5, GATE_CLEARANCE + 1, 0.5), (x, top - 0.5, 0.5)], 0.9, lighter(girder, 0.15))
        p.tube([(x + 5.5, GATE_CLEARANCE + 1, 0.5), (x, top - 0.5, 0.5)], 0.9, lighter(girder, 0.15))
    for mirror in (False, True):
        with p.at(mirror=mirror):
            tower(p, city, 37.5, 5.5, top + 3)
            low = GATE_CLEARANCE - 10
            p.prism([(31.5, low), (31.5, GATE_CLEARANCE), (22, GATE_CLEARANCE), (28, low + 7)], 2, 9, girder)
    with p.at(0, GATE_CLEARANCE + 7, -0.8):
        emblem(p, 7)
    return p


def depot_front(p, city):
    """Faces -z in its frame."""
    p.box(-52, 52, BED, 46, 0, 100, grounded(city.masonry))
    p.plate([(-52, 46), (52, 46), (0, 72)], 0, lighter(city.masonry, 0.1))
    roof = city.liveries[0][1]
    p.prism([(-57, 43.5), (0, 72), (57, 43.5), (57, 48), (0, 77), (-57, 48)], -4, 100, city.coping,
            strips=[darker(roof, 0.4), darker(roof, 0.4), city.coping, roof, roof, city.coping])
    p.box(-53, 53, 39, 41.5, -1.6, 0, city.coping)
    for x, paint in zip((-20, 0, 20), (BRIGHTS[4], BRIGHTS[2], BRIGHTS[0])):
        p.prism(arched(x, BED, 36, 9.8, 8), -1.2, 0, city.coping)
        p.plate(arched(x, BED, 34.2, 8, 8), -1.5, darker(paint, 0.45))
        p.plate(circle(x, 26.4, 6.8, 8, 0, 180), -1.8, Fade("#f2a93c", "#ffeebb"))
        for left in (x - 7.4, x + 0.3):
            p.box(left, left + 7.1, 0, 25, -2.2, -1.5, grounded(paint))
            for y in (2, 13.5):
                p.panel(left + 1.2, left + 5.9, y, y + 9.5, -2.4, lighter(paint, 0.18))
    for x in (-41, 41):
        p.plate(arched(x, 12, 33, 5.4), -0.4, city.coping)
        p.plate(arched(x, 13, 32, 4.4), -0.7, GLASS)
    for x0, x1, y0, y1 in ((-34, -12, 43, 53), (12, 34, 43, 53), (-50, -32, 1, 11), (32, 50, 1, 11)):
        brickwork(p, city, x0, x1, y0, y1, -0.3, 4)
    for x in (-31.5, 31.5):
        p.box(x - 1.6, x + 1.6, BED, 39, -2, 0, grounded(city.coping))
        with p.made_of("glow"):
            p.ball(x, 27, -4.4, 2, "#ffe9a0", 1.15)
        p.lathe(x, -4.4, [(2.8, 28.2), (0.6, 31)], IRON, 6)
    with p.at(y=54):
        emblem(p, 9)
    with p.at(y=75, z=4):
        city.crown(p)


def platform(p, city):
    """Right of the track, between the depot and the first streets."""
    canopy = city.liveries[0][1]
    p.box(31, 56, BED, 5, -80, 90, grounded(city.coping), top=city.pavement)
    p.floor(EDGE, 31, -180, 90, BED, darker(city.ballast, 0.3))
    p.floor(31, OUTSKIRTS, -180, 90, BED, city.land)
    p.floor(31.6, 33.4, -80, 90, 5.25, "#ffc93c")
    for z in spread(-70, 80, 3):
        p.lathe(46, z, [(1.8, 5), (1, 9), (0.9, 34)], IRON, 6)
        with p.facing_track(52, z, 33):
            awning(p, 25, 0, [canopy, CREAM], 19)
    for x, y, z, size in ((38, 5, -52, 8), (37, 5, -43, 6), (38, 11.4, -51, 5.5), (39, 5, 36, 7), (38, 5, 44, 5)):
        with p.at(x, y, z, turn=p.random.uniform(-20, 20)):
            parcel(p, size, p.random.choice(["#d9a05f", "#c98a4b", "#e3b273"]))
    with p.at(44, 5, -18):
        bench(p)
    for z in (-68, 8, 76):
        p.lathe(38, z, [(2.6, 5), (3.6, 10)], "#c8643c", 7)
        with p.at(38, 9.5, z):
            shrub(p, city.grass, 4.4, city.blossom)


def start_area(city):
    """Lines z from -180 to 180. The home screen looks around here, so it keeps its back faces."""
    p = Piece("StartArea")
    p.random.seed(city.id)
    p.lit_from_behind = True
    with p.at(z=-80, turn=180):
        depot_front(p, city)
    for index, mirror in enumerate((False, True)):
        with p.at(mirror=mirror):
            platform(p, city)
            for row, z in enumerate((-90, 0)):
                with p.at(7, 0, z):
                    frontage(p, city, city.streets[index * 2 + row], [])
            with p.at(z=90):
                verge(p, city, 0, LENGTH)
                frontage(p, city, city.streets[4 + index], [city.tree, city.furniture[0]])
    for x, y, z, size in ((-27, 0, -62, 8), (-19, 0, -66, 6.5), (-25, 6.4, -63, 5.5), (24, 0, -68, 7.5)):
        with p.at(x, y, z, turn=p.random.uniform(-25, 25)):
            parcel(p, size)
    bunting(p, (-46, 39, -45), (46, 39, -45), count=17, sag=5)
    return p
