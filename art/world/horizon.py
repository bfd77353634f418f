"""Shapes for skylines. They stand on y = 0 and reach far below it, where the track curves away."""

from piece import Fade, darker, lighter, spread

WIDTH = 420
FOOT = -260


def tower_row(p, colours, low, high, count=8, setbacks=0.5):
    half = WIDTH / count / 2
    for x in spread(-WIDTH / 2, WIDTH / 2, count):
        colour, top = p.random.choice(colours), p.random.uniform(low, high)
        z = p.random.uniform(0, 20)
        p.box(x - half, x + half, FOOT, -90, z, z + 30, colour, top=False)
        p.box(x - half, x + half, -90, top, z, z + 30, Fade(colour, lighter(colour, 0.2)))
        for column in spread(x - half + 4, x + half - 4, 3):
            p.panel(column - half * 0.14, column + half * 0.14, -90, top - 9, z - 1, darker(colour, 0.2))
        if p.random.random() < setbacks:
            p.tiers(x, z + 15, [(top, half * 0.66, 10), (top + 20, half * 0.66, 10), (top + 20, half * 0.35, 6),
                                (top + 32, half * 0.35, 6), (top + 32, 2, 2), (top + 56, 0.4, 0.4)], lighter(colour, 0.2))


def ridge(p, colour, low, high, peaks=3, snow=None, round_tops=False):
    """Hills or mountains that meet their neighbours at `low`."""
    p.panel(-WIDTH / 2, WIDTH / 2, FOOT, low, 20, colour)
    half = WIDTH / peaks * 0.8
    for x in spread(-WIDTH / 2 + half * 0.4, WIDTH / 2 - half * 0.4, peaks):
        top = p.random.uniform((low + high) / 2, high)
        shares = ((1, 0), (0.8, 0.55), (0.42, 0.9), (0, 1)) if round_tops else ((1, 0), (0.6, 0.38), (0.3, 0.68), (0, 1))
        rings = [[(x + half * r * dx, low + (top - low) * h, 20 + 30 * r * dz) for dx, dz in
                  ((-1, 0), (-0.55, -0.7), (p.random.uniform(-0.2, 0.3), -1), (0.6, -0.6), (1, 0))] for r, h in shares]
        rings.insert(0, [(px, FOOT, pz) for px, _, pz in rings[0]])
        lit, shaded = lighter(colour, 0.12), darker(colour, 0.12)
        p.loft(rings[:-1], colour, strips=[lit, lit, shaded, shaded], closed=False, caps=(False, False))
        summit = [snow, snow, darker(snow, 0.14), darker(snow, 0.14)] if snow else [lit, lit, shaded, shaded]
        p.loft(rings[-2:], colour, strips=summit, closed=False, caps=(False, False))
