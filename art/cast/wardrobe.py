"""Bodies and clothes, skinned to the rig."""

import math

from kit import Mesh, ball, blob, box, join, lathe, loft, rgb, shade, torus, tube
from mathutils import Vector
from motion import between
from rig import ARM_SPREAD, CHAINS, KNEE_Y, LEG_X, SHOULDER, UPPER_ARM

DEPTH = 0.76  # of the trunk, against its width
TRUNK_SQUARENESS = 2.4
SLIM = ((1.22, 4.45), (1.3, 4.8), (1.24, 5.4), (1.3, 6.1), (1.3, 6.7), (1.05, 7.2), (0.5, 7.45))
STOUT = ((1.4, 4.35), (1.62, 4.8), (1.68, 5.4), (1.56, 6.1), (1.38, 6.7), (1.08, 7.2), (0.5, 7.45))


def on_trunk(mesh):
    return mesh.bind(lambda p: between("Hips", "Spine", 4.5, 5.3, p.y)
                     if p.y < 5.3 else between("Spine", "Chest", 5.3, 6.3, p.y))


def on_chain(mesh, name):
    """Skins something modelled from the origin back along -z to a chain of loose bones."""
    parent, start, links, length = CHAINS[name]

    def weights(point):
        along = -point.z / length
        link = min(links - 1, max(0, round(along)))
        return between(f"{name}{link}" if link else parent, f"{name}{link + 1}", link - 0.4, link + 0.4, along)

    return mesh.bind(weights).move(*start)


def trunk_point(azimuth, y, lift=0.0, build=SLIM):
    """The point on the trunk at a height: azimuth 0 is the chest, 180 the back."""
    y_on = min(max(y, build[0][1]), build[-1][1])
    radius = next(a + (b - a) * (y_on - s) / (e - s) for (a, s), (b, e) in zip(build, build[1:]) if y_on <= e)
    x, z = math.sin(math.radians(azimuth)), math.cos(math.radians(azimuth))
    length = (abs(x)**TRUNK_SQUARENESS + abs(z)**TRUNK_SQUARENESS)**(1 / TRUNK_SQUARENESS)
    return Vector((x / length * (radius + lift), y, z / length * (radius * DEPTH + lift)))


def round_trunk(profile, colour, sides=14):
    return on_trunk(lathe(profile, colour, sides=sides, squareness=TRUNK_SQUARENESS, smooth=65).scale(1, 1, DEPTH))


def torso(colour, skin, trousers, hem=None, build=SLIM):
    """`colour` may be a list of six, from the waist up."""
    waist, bottom = build[0]
    mesh = round_trunk(build, colour) + lathe([(0.48, 7.3), (0.45, 8)], skin, sides=8, caps=False).bind("Chest")
    mesh += round_trunk([(0.5, 3.45), (waist - 0.1, 3.75), (waist - 0.03, 4.5)], trousers)
    if hem:
        mesh += round_trunk([(waist, bottom - 0.17), (waist + 0.12, bottom - 0.05), (waist + 0.13, bottom + 0.2),
                             (waist, bottom + 0.3)], hem)
    return mesh


def strap(colour, width, *places, build=SLIM, lift=0.04):
    """A ribbon over the trunk through (azimuth, height) places."""
    path = [trunk_point(azimuth, y, lift, build) for azimuth, y in places]
    return on_trunk(tube(path, width, colour, sides=4, flatten=0.1 / width, up=trunk_point(places[0][0], 0)))


def panel(colour, azimuths, heights, build=SLIM, lift=0.04):
    """A piece of other cloth lying on the trunk."""
    points = [trunk_point(azimuth, y, lift, build) for y in heights for azimuth in azimuths]
    n = len(azimuths)
    quads = [(row * n + i, row * n + i + 1, (row + 1) * n + i + 1, (row + 1) * n + i)
             for row in range(len(heights) - 1) for i in range(n - 1)]
    return on_trunk(Mesh(points, quads, colour, 180))


def buttons(colour, places, build=SLIM, size=0.14):
    return on_trunk(join(ball(size, colour, trunk_point(azimuth, y, 0.04, build), 6, 3) for azimuth, y in places))


def collar(colour, radius=0.85, thickness=0.36):
    return torus(radius, thickness, colour, sides=12, rings=6).rotate(x=9).move(0, 7.38, 0.02).bind("Chest")


def on_right_arm(mesh):
    """Places something modelled hanging from the origin."""
    return mesh.rotate(z=ARM_SPREAD).move(*SHOULDER)


def _fist(palm, fingers):
    hand = blob((0.42, 0.46, 0.5), palm, (0, -3.05, 0), 2.5, 10, 6)
    for z in (-0.29, 0, 0.29):
        hand += ball((0.33, 0.25, 0.18), fingers, (-0.12, -3.42, z), 6, 3)
    return (hand + ball(
        (0.19, 0.33, 0.19), fingers, sides=6, rings=4).rotate(x=-25, z=-25).move(-0.25, -3.1, 0.46)).bind("HandR")


def arms(sleeve, skin, cuff=None, length=2.35, glove=None, fingers=None, puff=1.0, shoulder=None):
    """`length` is how far the sleeve reaches; the wrist is at 2.7."""
    cuff = cuff or shade(sleeve, -0.15)
    covered = [(r * puff, y)
               for r, y in ((0.4, 0.32), (0.55, -0.05), (0.52, -0.55), (0.48, -1.1), (0.47, -1.4), (0.48, -1.7))
               if -y < length - 0.35]
    profile = [(0, 0.44), *covered, (0.46 * puff, 0.28 - length), (0.54 * puff, 0.25 - length), (0.52 * puff, -length),
               (0.33, -length - 0.03)]
    colours = [shoulder or sleeve] * 2 + [sleeve] * (len(covered) - 1) + [cuff] * 3
    bare = [(r, y) for r, y in ((0.34, -1.4), (0.35, -1.75), (0.29, -2.8)) if -y > length + 0.05]
    arm = lathe(profile + bare, colours + [skin] * len(bare), sides=10, caps=False, smooth=75)
    arm = arm.bind(lambda p: between("ArmR", "ForearmR", UPPER_ARM - 0.35, UPPER_ARM + 0.35, -p.y))
    return on_right_arm(arm + _fist(glove or skin, fingers or glove or skin)).both_sides()


def legs(trousers, below, cuff=None, end=1.6, puff=1.0, knee=None):
    """The trousers reach down to the height `end`; `below` is the colour of the skin or sock."""
    cuff = cuff or shade(trousers, 0.25)
    covered = [(r * puff, y) for r, y in ((0.5, 4.5), (0.66, 3.9), (0.62, 2.85), (0.6, 2.45), (0.58, 2.05))
               if y > end + 0.4]
    profile = [*covered, (0.55 * puff, end + 0.33), (0.65 * puff, end + 0.3), (0.63 * puff, end), (0.38, end - 0.03)]
    bare = [(r, y) for r, y in ((0.4, 2.45), (0.42, 2.0), (0.33, 0.8)) if y < end - 0.05]
    leg = lathe(profile + bare, [trousers] * len(covered) + [cuff] * 3 + [below] * len(bare), sides=10, caps=False,
                smooth=70)
    if knee:
        leg += ball((0.42, 0.45, 0.25), knee, (0, KNEE_Y, 0.5 * puff), 8, 4)
    return leg.bind(lambda p: between("ShinR", "ThighR", KNEE_Y - 0.4, KNEE_Y + 0.4, p.y)).move(LEG_X).both_sides()


def shoe(upper, sole="white", toe=None, laces="white", tread=None):
    """One shoe standing at the origin."""

    def ring(y, width, heel, tip, rise=0.0):
        angles = [math.tau * (i + 0.5) / 12 for i in range(12)]
        corners = [(math.copysign(abs(math.sin(a))**0.75,
                                  math.sin(a)), math.copysign(abs(math.cos(a))**0.8, math.cos(a))) for a in angles]
        return [(x * width * (1 + 0.1 * z), y - rise * z, (tip + heel) / 2 + z * (tip - heel) / 2) for x, z in corners]

    rings = [
        ring(0, 0.54, -0.62, 1.42),
        ring(0.1, 0.63, -0.72, 1.54),
        ring(0.32, 0.62, -0.71, 1.52),
        ring(0.35, 0.56, -0.66, 1.45),
        ring(0.7, 0.53, -0.66, 1.32, 0.03),
        ring(0.95, 0.46, -0.6, 0.75, 0.06),
        ring(1.22, 0.46, -0.54, 0.48)
    ]
    mesh = loft(rings, [tread or shade(upper, -0.35), sole, sole, upper, upper, upper], smooth=62)
    if toe:
        mesh += lathe([(1, 0), (0.98, 0.55), (0.7, 0.92), (0, 1.05)], toe, sides=10, caps=False, squareness=2.6,
                      smooth=80).scale(0.62, 0.5, 0.5).move(0, 0.3, 1.02)
    if laces:
        mesh += join(box((0.62, 0.1, 0.15), laces).rotate(x=32).move(0, y, z) for y, z in ((0.9, 0.86), (1.07, 0.62)))
    return mesh


def on_feet(mesh):
    return mesh.move(LEG_X).bind("FootR").both_sides()


def shoes(*colours, **details):
    return on_feet(shoe(*colours, **details))


def boots(colour, rim, sole="cocoa"):
    shaft = lathe([(0.47, 0.9), (0.55, 1.65), (0.66, 1.68), (0.66, 1.98), (0.4, 2.0)], [colour, rim, rim, rim], sides=9,
                  caps=False)
    return shoes(colour, sole, laces=None) + shaft.move(LEG_X).bind("ShinR").both_sides()


def skirt(colours, top=4.7, bottom=2.75, flare=2.2, waist=1.3, pleats=0.1):
    """`colours` are those of the cloth, a stripe and the hem."""

    def ring(radius, y, depth):
        return [(math.sin(math.tau * i / 20) * (radius + depth * (-1)**i), y,
                 math.cos(math.tau * i / 20) * (radius + depth * (-1)**i) * 0.85) for i in range(20)]

    rings = [
        ring(waist + (flare - waist) * share**0.75, top + (bottom - top) * share, pleats * share)
        for share in (0, 0.55, 0.75, 1)
    ]
    mesh = loft(rings + [ring(0.8, bottom + 0.6, 0)], [*colours, shade(colours[0], -0.4)], smooth=60)

    def weights(point):
        pull = 0.55 * min(1, max(0, (top - 0.3 - point.y) / (top - bottom)))
        thighs = between("ThighL", "ThighR", -0.8, 0.8, point.x)
        return {"Hips": 1 - pull, **{bone: share * pull for bone, share in thighs.items()}}

    return mesh.bind(weights)


def ribbon(chain, length, width, colours):
    """A flat streamer; `colours` gives one band each."""
    count = len(colours)
    path = [(0, 0, 0.3 - (length + 0.3) * i / count) for i in range(count + 1)]
    widths = [width * (0.6 + 0.4 * min(1, i / 2)) for i in range(count + 1)]
    return on_chain(tube(path, widths, colours, sides=6, flatten=0.11 / width, up=(0, 1, 0)), chain)


def feather(length, width, colour, tip):
    """Grows from the origin along +y, flat in z."""
    path = [(0, length * share, 0) for share in (0, 0.35, 0.65, 0.88, 1)]
    widths = [width * share for share in (0.45, 1.15, 1.3, 0.8, 0)]
    return tube(path, widths, [colour, colour, tip, tip], sides=4, flatten=0.22, caps=False)


def cape(colour, lining, length=3.9, width=1.7):
    rows = [(share * length, 0.95 + (width - 0.95) * share**0.6) for share in (0, 0.15, 0.35, 0.55, 0.78, 1)]
    across = (-1, -0.6, -0.2, 0.2, 0.6, 1)
    rings = [[(x * half, 0.1 - x * x * 0.35 + 0.2 * (i % 2) * back / length, 0.2 - back) for i, x in enumerate(across)]
             for back, half in rows]
    rings = [ring + [(x, y - 0.12, z) for x, y, z in ring[::-1]] for ring in rings]
    mesh = loft(rings, colour, smooth=70)
    mesh.faces = [face._replace(colour=rgb(lining)) if mesh.normal_of(face).y < 0 else face for face in mesh.faces]
    left, right = on_chain(mesh, "ScarfL"), on_chain(mesh, "ScarfR")
    result = mesh.move(0, *CHAINS["ScarfL"][1][1:])
    result.weights = []
    for point, on_left, on_right in zip(mesh.points, left.weights, right.weights):
        share = min(0.85, max(0.15, 0.5 + point.x / width * 0.35))
        result.weights.append({
            bone: on_left.get(bone, 0) * (1 - share) + on_right.get(bone, 0) * share
            for bone in {**on_left, **on_right}
        })
    return result
