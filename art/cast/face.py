"""Heads, faces and hair. Everything here is modelled about the middle of the head."""

import math

from kit import Mesh, ball, blob, join, lathe, loft, mix, shade, spline, tube
from mathutils import Vector

RADII = Vector((1.82, 1.62, 1.66))
ROUND = 2.45  # squareness of a human head
EYE_X, EYE_Y = 0.72, -0.08


def surface(x, y, lift=0.0, squareness=ROUND):
    """The point of the face at (x, y)."""
    left = 1 - abs(x / RADII.x)**squareness - abs(y / RADII.y)**squareness
    return Vector((x, y, RADII.z * max(0.001, left)**(1 / squareness) + lift))


def scalp(azimuth, elevation, lift=0.0):
    """The point of the head in a direction: azimuth 0 is the face, 90 the right ear; elevation 90 is the crown."""
    a, e = math.radians(azimuth), math.radians(elevation)
    unit = Vector((math.sin(a) * math.cos(e), math.sin(e), math.cos(a) * math.cos(e)))
    point = unit / sum(abs(c)**ROUND for c in unit)**(1 / ROUND)
    return Vector(p * r for p, r in zip(point, RADII)) + unit * lift


def oval(x, y, width, height, sides=12):
    return [(x + width * math.cos(math.tau * i / sides), y + height * math.sin(math.tau * i / sides))
            for i in range(sides)]


def patch(outline, colour, lift, squareness=ROUND):
    """Paints a convex, anticlockwise outline on the face."""
    count = len(outline)
    centre = [sum(axis) / count for axis in zip(*outline)]
    points = [surface(x, y, lift, squareness) for x, y in [*outline, centre]]
    return Mesh(points, [(i, (i + 1) % count, count) for i in range(count)], colour, 180)


def stroke(points, radii, colour, lift=0.03, squareness=ROUND):
    return tube([surface(x, y, lift, squareness) for x, y in points], radii, colour, sides=4, flatten=0.6)


def eyes(iris, lashes=False, size=1.0, squareness=ROUND):
    """Blinking folds the eye away and leaves its dark rim as a curved line."""

    def closed(thickness, lift):

        def move(point):
            line = EYE_Y - 0.16 + (point.x - EYE_X)**2 * 0.7
            return surface(point.x, line + (point.y - EYE_Y) * thickness, lift, squareness)

        return move

    def disc(x, y, width, height, colour, lift, sides=12):
        return patch(oval(EYE_X + x * size, EYE_Y + y * size, width * size, height * size, sides), colour, lift,
                     squareness)

    rim = disc(0.01, 0.045, 0.45, 0.54, "ink", 0.025, 14)
    if lashes:
        rim += patch([(0.98, 0.1), (1.36, 0.38), (0.85, 0.36)], "ink", 0.03, squareness)
    white = disc(0, 0, 0.41, 0.49, "#ffffff", 0.05, 14)
    pupil = disc(-0.05, -0.01, 0.31, 0.39, iris, 0.11) + disc(-0.05, 0, 0.19, 0.26, "ink", 0.13, 10)
    pupil += disc(0.05, 0.16, 0.085, 0.095, "#ffffff", 0.15, 6)
    folding = (white + pupil.material("eyes")).morph("Blink", closed(0, -0.1))
    return (rim.morph("Blink", closed(0.12, 0.04)) + folding).both_sides()


def brows(colour, slant=0.06, thickness=0.11):
    points = [(0.36, 0.7 - slant), (0.6, 0.75), (0.88, 0.72 + slant / 2), (1.1, 0.58 + slant)]
    return stroke(points, [thickness * 0.8, thickness * 1.1, thickness, thickness * 0.4], colour).both_sides()


def grin(width=0.52, depth=0.36, tilt=0.08, y=-0.78):

    def shape(half, top, drop):
        arc = [(-half * math.cos(math.pi * i / 6), -drop * math.sin(math.pi * i / 6)) for i in range(7)]
        return [(x + tilt, top + dy + x * tilt * 1.6 + x * x * 0.25) for x, dy in [*arc, (0, 0)]]

    tongue = patch(oval(tilt, y - depth * 0.72, width * 0.42, depth * 0.22, 8), "#ff7d86", 0.05)
    return patch(shape(width, y, depth), "#6e1a2e", 0.03) + patch(shape(width * 0.84, y - 0.01, depth * 0.36),
                                                                  "#ffffff", 0.055) + tongue


def smile(colour="#7a2a34", width=0.45, y=-0.92):
    return stroke([(width * t, y + 0.17 * t * t + 0.04 * t) for t in (-1, -0.5, 0, 0.5, 1)],
                  [0.04, 0.07, 0.08, 0.07, 0.04], colour)


def cheeks(skin):
    return patch(oval(1.08, -0.7, 0.24, 0.13, 8), mix(skin, "#ff5a5a", 0.3), 0.02).both_sides()


def freckles(skin):
    spots = ((0.85, -0.72), (1.08, -0.66), (1.0, -0.86))
    return join(patch(oval(x, y, 0.045, 0.045, 5), mix(skin, "brown", 0.6), 0.035) for x, y in spots).both_sides()


def skull(skin, ears=True, nose=0.2):
    head = blob(RADII, skin, squareness=ROUND, sides=20, rings=14)
    if nose:
        head += ball((nose * 1.15, nose * 0.85, nose), mix(skin, "#f0604a", 0.2), surface(0, -0.46, 0.02), 8, 4)
    if ears:
        ear = lathe([(0, -0.15), (0.42, -0.06), (0.4, 0.1), (0.24, 0.13), (0, 0.03)],
                    [skin, skin, skin, mix(skin, "#c0402f", 0.3)], sides=8, smooth=180)
        head += ear.scale(0.85, 1, 1).rotate(x=90, y=35).move(1.88, -0.25, 0).both_sides()
    return head


def shell(colour, front=38, side=5, back=-42, lift=0.2, sides=18):
    """Hair or a hood hugging the head, down to a line given as elevations at the face, the ears and the nape."""

    def edge(azimuth):
        angle = abs((azimuth + 180) % 360 - 180)
        knots = ((0, front), (45, front - 4), (80, side), (100, side), (130, back * 0.85), (180, back))
        return next(a + (b - a) * (angle - s) / (e - s) for (s, a), (e, b) in zip(knots, knots[1:]) if angle <= e)

    azimuths = [360 * i / sides for i in range(sides)]
    rings = [[scalp(a,
                    edge(a) + (90 - edge(a)) * share, height) for a in azimuths]
             for share, height in ((0, -0.08), (0.03, lift * 0.85), (0.25, lift), (0.5, lift), (0.75, lift))]
    return loft(rings + [[scalp(0, 90, lift)]], colour, caps=False, smooth=180)


def lock(colour, width, *path, flatten=0.6):
    """A pointed tuft through three (azimuth, elevation, lift) places."""
    points = spline([scalp(*place) for place in path], 2)
    return tube(points, [width * share for share in (0.7, 1, 0.92, 0.58, 0)], colour, 5, flatten, up=scalp(*path[0]),
                caps=False)


def fringe(colour, azimuths, sweep=10, low=24, width=0.5):
    return join(
        lock(shade(colour, 0.06 * (i % 2)), width, (a - sweep, 66, 0.05), (a, 44, 0.26), (a + sweep, low, 0.12))
        for i, a in enumerate(azimuths))


def band(colour, front, back, lift, width, sides=16):
    """A strap round the head, at the given elevations over the face and the nape."""

    def ring(offset, height):
        return [
            scalp(360 * i / sides, (front + back) / 2 + (front - back) / 2 * math.cos(math.tau * i / sides) + offset,
                  height) for i in range(sides)
        ]

    return loft(
        [ring(-width, lift - 0.2),
         ring(-width, lift), ring(width, lift),
         ring(width, lift - 0.2)], colour, caps=False, smooth=60)
