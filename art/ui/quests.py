"""The pictures of the quests and the season hunt: the reward bag, its tier cans, and the season's tier medallions."""

from icons import box, disc, fill, icon, line, moved
from svg import INK, PALETTE, star

TIERS = (("bronze", "brown"), ("silver", "grey"), ("gold", "yellow"), ("diamond", "teal"))


def bag(open_top):
    """A drawstring sack of plum cloth, tied shut or with its mouth open and light spilling out."""
    body = fill("M22 44Q10 60 16 76Q22 88 48 88Q74 88 80 76Q86 60 74 44Z", "purple", 8)
    shine = line("M25 58Q22 68 27 76", 5, PALETTE["purple"][0])
    patch = fill(star(48, 68, 11, 5), "yellow", 3)
    if open_top:
        mouth = [fill("M18 40Q48 30 78 40Q80 48 48 50Q16 48 18 40Z", PALETTE["purple"][2], 4),
                 fill("M26 40Q48 34 70 40Q48 45 26 40Z", "yellow", 2),
                 fill("M36 34L40 18L46 32ZM52 32L58 14L62 34Z", "yellow", 3)]
        return [body, shine, patch, *mouth]
    neck = [fill("M34 44Q30 32 22 26Q36 30 48 28Q60 30 74 26Q66 32 62 44Z", "purple", 6),
            line("M33 43Q48 48 63 43", 7, "orange"), disc(48, 46, 6, "orange")]
    return [body, shine, patch, *neck]


def can(colour):
    """A round tin of the tier's colour with a star on its label."""
    return [fill("M22 30Q22 22 48 22Q74 22 74 30V76Q74 84 48 84Q22 84 22 76Z", colour, 6),
            fill("M22 44Q48 50 74 44V64Q48 70 22 64Z", "white", 2),
            fill(star(48, 56, 10, 5), colour, 2),
            fill("M24 28Q48 34 72 28Q72 20 48 20Q24 20 24 28Z", PALETTE[colour][0], 3),
            line("M30 36V40M30 70V76", 4, PALETTE[colour][0])]


def medallion(colour, locked):
    """The disc of a season tier, with a lock while it is out of reach."""
    shapes = [disc(48, 48, 38, INK), disc(48, 48, 34, colour), disc(48, 48, 26, PALETTE[colour][0])]
    if locked:
        return shapes + moved([box(30, 44, 36, 28, 7, INK), box(33, 47, 30, 22, 5, "yellow"),
                               line("M38 44V36Q38 26 48 26Q58 26 58 36V44", 7, INK)], "translate(0 -2)")
    return shapes + [fill(star(48, 48, 17, 8), "yellow", 3)]


def sprites():
    result = {"bag": icon(bag(False), scale=6), "bag_open": icon(bag(True), scale=6)}
    for name, colour in TIERS:
        result[f"can_{name}"] = icon(can(colour), scale=4)
    result["tier_open"] = icon(medallion("blue", False), scale=3)
    result["tier_locked"] = icon(medallion("grey", True), scale=3)
    return result
