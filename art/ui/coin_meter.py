"""The coin meter's reward boxes: closed until claimed, then open. The doubler's boxes, whose video doubles what they
hold, are purple with a gold band."""

from icons import box, disc, fill, icon, line
from svg import INK


def closed(body, band):
    return [box(12, 38, 72, 46, 7, body), box(8, 24, 80, 20, 6, body), fill("M42 24H54V84H42Z", band, 0),
            line("M8 44H88", 5, INK), box(40, 36, 16, 16, 4, band)]


def opened(body, band):
    return [fill("M14 10L82 18L80 34L12 26Z", body, 6), fill("M42 14L54 15L52 31L40 29Z", band, 0),
            box(12, 42, 72, 42, 7, body), fill("M42 42H54V84H42Z", band, 0),
            disc(34, 40, 8, "yellow"), disc(50, 36, 9, "yellow"), disc(64, 40, 8, "yellow")]


def sprites():
    return {
        "box_closed": icon(closed("orange", "yellow")),
        "box_open": icon(opened("orange", "yellow")),
        "box_doubler_closed": icon(closed("purple", "yellow")),
        "box_doubler_open": icon(opened("purple", "yellow")),
    }
