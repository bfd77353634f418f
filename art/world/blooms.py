"""What grows back along the track in Peru as the expedition goes on: beds of flowers and young trees.

They are drawn at full height; the shader lays them flat away from the runner and greys them where the valley has not
had its colour back.
"""

import props
from piece import Piece, spread

PETALS = ["#e8386d", "#ffc93c", "#19b4b0", "#7b4cd0", "#ff7a2e", "#ffffff"]
LEAVES = "#5fae3c"


def flower(p, height, colour):
    p.tube([(0, 0, 0), (0, height, 0)], 0.25, LEAVES, 3)
    p.plate([(0, height * 0.35), (1.6, height * 0.55), (0, height * 0.5)], 0, LEAVES)
    p.ball(0, height, 0, 0.9 + height * 0.12, colour, 0.7, 5, 2)


def flower_bed():
    """A strip along z from -90 to 90, its middle on x = 0."""
    p = Piece("FlowerBed")
    for index, z in enumerate(spread(-88, 88, 24)):
        x = (-2.2 if index % 2 else 2.4) + p.random.uniform(-0.8, 0.8)
        with p.at(x, 0, z + p.random.uniform(-2, 2), turn=p.random.uniform(0, 360)):
            flower(p, p.random.uniform(3.5, 6.5), p.random.choice(PETALS))
    return p


def sapling():
    p = Piece("Sapling")
    props.tree(p, p.random.choice(["#6fae45", "#a07ae8", "#3f9f5a"]), 30)
    with p.at(5, 0, 3):
        props.shrub(p, LEAVES, 4, "#ffc93c")
    return p


def pieces():
    return [flower_bed().finish(reach=3), sapling().finish(reach=8)]
