"""Walls, windows, shop fronts and roofs that the cities compose into houses.

Everything stands right of the track, on a lot that starts at z = 0 and y = 0. Details of a wall are drawn in the
wall's frame: x along it from its middle, y up, -z out of it.
"""

from piece import Fade, arched, circle, darker, grounded, lighter, spread, star
from props import BRIGHTS, CREAM, GLASS, IRON, foliage

LOT = 45
FRONT = 50  # x of the building line
DEPTH = 44
STOREY = 18
GROUND_FLOOR = 21


def pane(p):
    return Fade("#f2a93c", "#ffe9a6") if p.random.random() < 0.12 else GLASS


def ledge(p, x0, x1, y0, y1, reach, trim):
    """From afar only its face shows."""
    if p.far:
        p.panel(x0, x1, y0, y1, -reach, trim)
    else:
        p.box(x0, x1, y0, y1, -reach, 0, trim)


def sash_window(p, x, y, trim, flat=False):
    p.panel(x - 4, x + 4, y, y + 11.4, -0.35, trim)
    p.panel(x - 3, x + 3, y + 0.8, y + 10.5, -0.6, pane(p))
    p.panel(x - 3, x + 3, y + 5.3, y + 6, -0.85, trim)
    if not flat:
        ledge(p, x - 4.7, x + 4.7, y + 11, y + 12.6, 1.6, trim)


def arched_window(p, x, y, trim, flat=False):
    p.plate(arched(x, y, y + 12.5, 4, 4), -0.35, trim)
    p.plate(arched(x, y + 0.8, y + 11.5, 3, 4), -0.6, pane(p))
    if not flat:
        ledge(p, x - 4.6, x + 4.6, y - 1, y + 0.4, 1.7, trim)


def shuttered_window(p, x, y, trim, flat=False):
    p.panel(x - 5.8, x + 5.8, y + 1, y + 10, -0.35, trim)
    p.panel(x - 2.7, x + 2.7, y + 1, y + 10, -0.6, Fade("#2a2f52", "#4f6a9c"))
    if not flat:
        p.box(x - 4, x + 4, y - 1.2, y + 1.2, -2.2, 0, Fade("#b5562f", p.random.choice(["#f0503c", "#f277a8"])))


def ribbon_window(p, x, y, trim, flat=False):
    p.panel(x - 6, x + 6, y + 2, y + 11.5, -0.35, pane(p))
    p.panel(x - 6, x + 6, y - 2.5, y + 2, -0.35, trim)


def balcony(p, x, y, half_width, colour, plants=None):
    p.box(x - half_width, x + half_width, y - 1.5, y + 4.2, -5, 0, grounded(colour), top=darker(colour, 0.4))
    if plants:
        p.ball(x + half_width - 2.4, y + 5, -3, 2.7, foliage(plants), 0.8, 5, 2)


def awning(p, half_width, y, colours, reach=8):
    outline = [(0, y + 5), (-reach, y + 1), (-reach, y - 1), (0, y + 1)]
    rings = [[(-half_width + half_width * i / 3, height, z) for z, height in outline] for i in range(7)]
    p.loft(rings, colours[0], bands=colours)


def blade_sign(p, x, y):
    """Sticks out of the wall, so the runner sees it full on."""
    colour, ink = p.random.sample(BRIGHTS, 2)
    with p.at(x, y, -6, turn=-90):
        p.box(-1, 6, 5, 5.8, -0.3, 0.3, IRON)
        sides = 7 if p.far else 10
        p.prism(circle(0, 0, 4.8, sides), -0.6, 0.6, CREAM)
        p.plate(circle(0, 0, 3.9, sides), -0.85, colour)
        p.plate(star(0, 0, 3, 1.4) if p.random.random() < 0.5 else circle(0, 0, 1.7, 6), -1.1, lighter(ink, 0.6))


def door(p, x, colour, trim, y=0):
    p.plate(arched(x, y, y + 16, 4.8, 4), -0.35, trim)
    p.plate(arched(x, y, y + 15, 3.7, 4), -0.6, grounded(colour))


def shop_front(p, half_width, trim):
    colour = p.random.choice(BRIGHTS)
    p.panel(-half_width + 2, half_width - 2, 0, 17, -0.35, darker(colour, 0.35))
    p.panel(-half_width + 4, half_width - 14, 4, 15, -0.7, Fade("#f2a93c", "#ffeebb"))
    p.panel(half_width - 11.5, half_width - 4.5, 0, 15, -0.7, GLASS)
    awning(p, half_width - 3, 15, [colour, CREAM])
    blade_sign(p, half_width - 2, 30)


def house_front(p, half_width, trim):
    door(p, half_width - 9, p.random.choice(["#1f7a68", "#b8322f", "#27508f"]), trim, 3)
    for step in range(2):
        p.box(half_width - 15, half_width - 3, 0, 3.2 - step * 1.6, -3.5 - step * 2.6, 0, trim)
    for x in spread(-half_width + 2, half_width - 15, 2):
        sash_window(p, x, 5, trim, True)


def band(p, front, length, y, height, reach, colour, top=True):
    """A moulding around a building that flares upwards."""
    levels = [(y, DEPTH / 2, length / 2), (y + height * 0.55, DEPTH / 2 + reach, length / 2 + reach),
              (y + height, DEPTH / 2 + reach, length / 2 + reach)]
    p.tiers(front + DEPTH / 2, length / 2, levels, colour, caps=(False, top))


def block(p, wall, trim, floors, window=sash_window, street=shop_front, front=FRONT, length=LOT - 2, base=None,
          columns=3):
    """A building without its roof. Returns the height of its walls."""
    height = GROUND_FLOOR + floors * STOREY
    p.box(front, front + DEPTH, 0, GROUND_FLOOR, 0, length, grounded(base or darker(wall, 0.12)), top=not floors)
    if floors:
        p.box(front, front + DEPTH, GROUND_FLOOR, height, 0, length, grounded(wall, 0.14))
        p.box(front - 0.9, front + DEPTH, GROUND_FLOOR - 0.8, GROUND_FLOOR + 0.9, -0.9, length, trim)
    with p.facing_track(front, length / 2):
        street(p, length / 2, trim)
    for floor in range(floors):
        y = GROUND_FLOOR + floor * STOREY + 3.2
        with p.facing_track(front, length / 2):
            for x in spread(-length / 2 + 1, length / 2 - 1, columns):
                window(p, x, y, trim)
        for x in (front + 9, front + 24):
            window(p, x, y, trim, True)
    return height


def flat_roof(p, height, trim, front=FRONT, length=LOT - 2):
    band(p, front, length, height - 1, 5, 2.4, trim)
    p.floor(front + 1, front + DEPTH - 1, 1, length - 1, height + 4.3, "#7d8498")


def mansard_roof(p, height, trim, tiles, front=FRONT, length=LOT - 2):
    band(p, front, length, height - 1, 3, 2, trim)
    w, d = DEPTH / 2, length / 2
    p.tiers(front + w, d, [(height + 2, w + 1, d + 1), (height + 16, w - 5, d - 4), (height + 21, w - 16, d - 14)],
            grounded(tiles), caps=(False, True))
    with p.facing_track(front, d, height + 3):
        for x in spread(-d + 3, d - 3, 2):
            p.prism([(x - 3.6, 0), (x + 3.6, 0), (x + 3.6, 7), (x, 10.5), (x - 3.6, 7)], -0.5, 6, trim)
            p.panel(x - 2.2, x + 2.2, 1.2, 6.8, -0.8, GLASS)
    p.box(front + 10, front + 15, height + 12, height + 26, 6, 11, "#b9553c")


def gable(p, half_width, y, rise, z0, z1, wall, tiles, eave=2.5):
    """A pitched roof in a wall's frame, its gable end in the wall."""
    p.plate([(-half_width, y), (half_width, y), (0, y + rise)], z0, wall)
    drop = eave * rise / half_width
    w = half_width + eave
    outline = [(-w, y - drop), (0, y + rise), (w, y - drop), (w, y - drop + 2.4), (0, y + rise + 2.8), (-w, y - drop + 2.4)]
    p.prism(outline, z0 - eave, z1, CREAM, strips=[darker(wall), darker(wall), CREAM, tiles, tiles, CREAM])


def hipped_roof(p, x, z, y, half_width, half_depth, rise, colour, courses=3, sweep=0.0):
    """Overlapping courses of tile or thatch. `sweep` hollows the slope."""
    levels, bands = [], []
    inset = min(half_width, half_depth) - 1
    for course in range(courses):
        for t, lip in ((course / courses, 0), (course / courses, 1.4)):
            levels.append((y + rise * t ** (1 + sweep) + lip, half_width - inset * t, half_depth - inset * t))
        bands += [darker(colour, 0.3), lighter(colour, 0.07 * course)]
    levels.append((y + rise + 1.4, half_width - inset, half_depth - inset))
    p.tiers(x, z, levels, darker(colour, 0.3), bands=bands)


def fire_escape(p, floors):
    for floor in range(floors):
        y = GROUND_FLOOR + floor * STOREY + 1.5
        p.box(-11, 11, y, y + 0.9, -5.5, 0, IRON)
        p.tube([(-11, y + 5.5, -5.3), (11, y + 5.5, -5.3)], 0.45, IRON, 3)
        p.tube([(11, y + 5.5, 0), (11, y + 5.5, -5.3), (11, y, -5.3)], 0.45, IRON, 3)
        if floor < floors - 1:
            p.tube([(-8, y, -3.5), (8, y + STOREY, -3.5)], 1.0, IRON, 3)


def far_block(p, colour, height):
    """A plain building of the second row, seen over the roofs and in flight."""
    x, z = p.random.uniform(108, 122), p.random.uniform(4, 16)
    p.box(x, x + 70, 0, height, z, z + 66, grounded(colour), top=darker(colour, 0.3))
    for y in range(int(height) - 15, 24, -20):
        p.panel(x + 5, x + 65, y, y + 8, z - 0.5, darker(colour, 0.4))
        with p.facing_track(x, z + 33):
            p.panel(-14, 14, y, y + 8, -0.6, darker(colour, 0.4))


def hill(p, x, z, radius, height, colour):
    p.lathe(x, z, [(radius, -1), (radius * 0.75, height * 0.55), (radius * 0.38, height * 0.92), (0, height)],
            grounded(colour, 0.3), 7, caps=(False, False))


def terraces(p, length, steps, wall, top, front=FRONT - 6, rise=8, tread=11):
    """Fields stepping up a slope. Returns the x and y of the highest."""
    for step in range(steps):
        x, cut = front + step * tread, 5 + step * 1.5
        plan = [(x + cut, 1), (x + 70, 1), (x + 70, length - 1), (x + cut, length - 1), (x, length * 0.72),
                (x - 1.5, length / 2), (x, length * 0.28)]
        levels = (step * rise, (step + 1) * rise - 1.6, (step + 1) * rise)
        field = top[step % len(top)]
        p.loft([[(px, y, pz) for px, pz in plan] for y in levels], field, bands=[grounded(wall), darker(field, 0.1)],
               caps=(False, True))
    return front + (steps - 1) * tread, steps * rise
