"""Small things that dress the track's pieces differently each time they are placed: what hangs from a gate, what is
stuck on a power box. They are the same in every city."""

from piece import Fade, Piece, circle, star
from props import BRIGHTS, CREAM, IRON, bunting

BRASS = "#ffc93c"


def lantern():
    """Hangs from y = 0 down, from an arm that reaches back along z to the face of a gate's girder."""
    p = Piece("Lantern")
    p.tube([(0, 0, 10.7), (0, 0, 5)], 0.3, IRON)
    p.tube([(0, 0, 5), (0, -2.5, 5)], 0.3, IRON)
    p.lathe(0, 5, [(1.6, -2.5), (2.6, -3.6), (0.6, -4)], IRON, 6)
    p.lathe(0, 5, [(1.9, -4), (2.1, -7.5), (1.5, -8.3)], "#fff0b0", 6, caps=(False, True))
    p.lathe(0, 5, [(2.3, -8.2), (1.2, -9.2), (0, -9.6)], IRON, 6)
    return p


def bunting_string():
    """From one tower of a gate to the other, under its girder."""
    p = Piece("Bunting")
    bunting(p, (-31, 39, 0), (31, 39, 0), BRIGHTS, 12, 5)
    return p


def wall_clock():
    """A round clock on a gate's girder, which faces -z."""
    p = Piece("Clock")
    p.prism(circle(0, 0, 4.2, 12), -1, 0, IRON)
    p.plate(circle(0, 0, 3.5, 12), -1.2, CREAM)
    p.panel(-0.25, 0.25, 0, 2.6, -1.4, IRON)
    p.panel(-0.25, 1.9, -0.25, 0.25, -1.4, IRON)
    return p


def pennant():
    """A long flag on a gate's girder, which faces -z."""
    p = Piece("Pennant")
    p.plate([(-2.8, 4), (2.8, 4), (2.8, -5), (0, -7.5), (-2.8, -5)], -0.4, "#e8402f")
    p.plate(star(0, 0, 2.2, 1), -0.6, BRASS)
    p.box(-3.4, 3.4, 4, 5, -0.8, 0, IRON)
    return p


def sticker(name, outline, colour):
    p = Piece(name)
    p.plate(outline, 0, colour)
    return p


def stickers():
    """For the front of a power box, which faces -z."""
    yield sticker("StickerStar", star(0, 0, 1.8, 0.8), BRASS)
    yield sticker("StickerRound", circle(0, 0, 1.5, 8), "#2fb9a4")
    yield sticker("StickerTag", [(-2, -1), (2, -1), (2.5, 0), (2, 1), (-2, 1)], "#f277a8")


def advert():
    """A framed advert for a board, to hang on a wall that faces -z; for players of an age to see one."""
    p = Piece("Advert")
    p.box(-19, 19, 0, 22, 0, 1.2, IRON, 0.4)
    p.panel(-17.8, 17.8, 1.2, 20.8, -0.1, Fade("#3f8fe8", "#8fd6f5"))
    for x, y, r in ((-12, 16, 2.2), (13, 5, 1.6), (-4, 4, 1.2)):
        p.plate(star(x, y, r, r * 0.45), -0.2, CREAM)
    with p.at(2, 11, 0, lean=-18):
        deck = [(x, y * 0.55) for x, y in circle(0, 0, 11, 16)]
        p.plate(deck, -0.3, "#f0503c")
        p.plate([(x * 0.8, y * 0.55) for x, y in circle(0, 0, 9, 16)], -0.4, BRASS)
        p.panel(-8, 8, -0.8, 0.8, -0.5, "#f0503c")
    p.plate(star(14, 16, 3.6, 1.6), -0.3, BRASS)
    return p


def pieces():
    return [lantern().finish(reach=0), bunting_string().finish(reach=0), wall_clock().finish(reach=0),
            pennant().finish(reach=0), *(s.finish(reach=0) for s in stickers()), advert().finish(reach=0)]
