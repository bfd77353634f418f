"""What a runner wears or holds, each modelled about its attach point."""

import math

import wardrobe as wear
from clips import POGO_HANDLE, POGO_PEG
from kit import ball, box, euler, join, lathe, prism, torus, tube
from mathutils import Vector
from rig import LEG_X

JETPACK_NOZZLE = (1.0, -2.3, -1.15)


def bolt(size, depth, colour, bevel=0.0):
    outline = ((0.3, 1), (-0.6, -0.15), (-0.08, -0.15), (-0.3, -1), (0.6, 0.2), (0.08, 0.2))
    return prism([(x * size, y * size) for x, y in outline], depth, colour, bevel=bevel)


def jetpack():
    profile = [(0, -1.9), (0.68, -2.3), (0.45, -1.6), (0.8, -1.35), (0.92, -0.7), (0.95, -0.2), (0.9, 0.7), (0.62, 1.5),
               (0, 2.1)]
    rocket = lathe(profile, ["yellow", "slate", "steel", "white", "red", "white", "red", "red"], sides=10)
    rocket = rocket.material("glow", lambda c: c.y < -2.1 and math.hypot(c.x, c.z) < 0.5)
    fin = prism([(0.7, 0.3), (1.9, -0.9), (2.0, -1.9), (0.7, -1.2)], 0.3, "amber", bevel=0.1)
    frame = box((1.6, 2.2, 1.5), "slate", (0, -0.1, -0.7), 0.25) + bolt(0.7, 0.2, "yellow").move(0, 0.1, -1.9)
    return (rocket + fin).move(JETPACK_NOZZLE[0], 0, JETPACK_NOZZLE[2]).both_sides() + frame


def coil(radius, bottom, top, turns, wire, colour):
    steps = turns * 6
    path = [(radius * math.sin(math.tau * i / 6), bottom + (top - bottom) * i / steps,
             radius * math.cos(math.tau * i / 6)) for i in range(steps + 1)]
    return tube(path, wire, colour, 4, up=(0, 1, 0))


def pogo(thickness=1.0):
    (peg_x, peg_y, peg_z), (_, grip_y, grip_z) = POGO_PEG, POGO_HANDLE
    stick = lathe([(0.4, 0), (0.45, 0.3), (0.16, 0.45),
                   (0.16, 1.9)], ["charcoal", "charcoal", "silver"], sides=8) + coil(0.42, 0.5, 1.8, 3, 0.13, "yellow")
    stick = stick.scale(thickness, 1, thickness).move(0, 0, peg_z + 0.4)
    stick += tube([(0, y, peg_z + 0.4 + (grip_z - peg_z - 0.4) * (y - 1.8) / (grip_y - 1.8))
                   for y in (1.8, 3, 3.5, 4.6, 4.8, grip_y)],
                  [r * thickness for r in (0.42, 0.42, 0.42, 0.42, 0.22, 0.22)],
                  ["magenta", "white", "magenta", "magenta", "silver"], 8)
    peg = box((1.4, 0.3 * thickness, 1.1), "cyan", (peg_x, peg_y - 0.15, peg_z + 0.2), 0.1)
    bar = lathe([(0.18, 0), (0.18, 0.5), (0.28, 0.55), (0.28, 1.55), (0.38, 1.6), (0, 1.85)], ["silver"] + ["cyan"] * 4,
                sides=6, caps=False)
    return stick + (peg + bar.scale(thickness, 1, thickness).rotate(z=-90).move(0, grip_y, grip_z)).both_sides()


def magnet():
    """Lies in the xy plane with its poles up and its bend at the origin."""
    path = [(-1, 2.5), (-1, 1.8), *((-math.cos(math.pi * i / 6), 1 - math.sin(math.pi * i / 6)) for i in range(7)),
            (1, 1.8), (1, 2.5)]
    mesh = tube([(x, y, 0) for x, y in path[1:-1]], 0.5, "red", 8)
    pole = box((1.02, 0.8, 1.02), "silver", (1, 2.15, 0), 0.16)
    return mesh + pole.both_sides()


def held_magnet():
    return magnet().scale(0.85).rotate(x=62)


def winged_shoe():
    """Large enough to hide any shoe inside it."""
    shoe = wear.shoe("lime", toe="white", tread="violet").scale(1.24, 1.3, 1.16).move(0, -0.06, -0.02) + torus(
        0.66, 0.2, "violet", (0, 1.55, -0.03), 10, 4)
    wing = join(
        wear.feather(length, 0.27, "white", "white").rotate(y=90).rotate(x=-angle)
        for length, angle in ((1.9, 35), (1.6, 62), (1.25, 88)))
    return shoe + wing.rotate(y=-30).move(0.72, 1.0, 0.2).both_sides()


def sneakers():
    return wear.on_feet(winged_shoe())


def jumpers():
    return coil(0.78, 1.3, 2.2, 3, 0.11, "yellow").move(LEG_X).bind("ShinR").both_sides()


def parcel():
    """Carried at rest."""
    string = box((0.2, 1.26, 1.56), "cream") + box((1.76, 1.26, 0.2), "cream") + torus(
        0.22, 0.07, "cream", sides=8, rings=4).rotate(x=90).move(0.22, 0.78, 0).both_sides()
    return (box((1.7, 1.2, 1.5), "tan", bevel=0.12) + string + ball((0.24, 0.24, 0.06), "red",
                                                                    (0.48, 0.15, 0.75), 8, 3)).move(0, 1.0, 0.15)


WAND_TIP = (0, 3.1, 0)


WAND_TILT = 62


def wand_tip():
    """Where the tip is once the wand is tilted as it is held."""
    return tuple(euler(x=WAND_TILT).to_matrix() @ Vector(WAND_TIP))


def wand():
    """The conjurer's, held like the magnet; `WAND_TIP` is where its sparks come from, before the tilt."""
    stick = lathe([(0.13, -0.6), (0.16, 0.0), (0.12, 2.7)], ["ink", "ink"], sides=8)
    tip = lathe([(0.14, 2.7), (0.16, 2.75), (0.16, 3.05), (0, 3.1)], "white", sides=8)
    return stick + tip + torus(0.17, 0.05, "gold", (0, 0.05, 0), 8, 3)


def rabbit():
    """Sits on top of a head, facing +z. Its eyes close by the shape `Blink`, with the wearer's."""
    body = ball((0.75, 0.6, 0.7), "white", (0, 0.55, -0.1), 10, 6)
    head = ball((0.55, 0.5, 0.5), "white", (0, 1.3, 0.25), 10, 6)
    ear = ball((0.16, 0.6, 0.1), "white", (0, 0.55, 0), 8, 4) + ball((0.09, 0.45, 0.04), "pink", (0, 0.55, 0.07), 6, 3)
    ears = (ear.rotate(z=-12, x=-10).move(0.2, 1.55, 0.15)).both_sides()
    nose = ball(0.08, "pink", (0, 1.28, 0.74), 6, 3)
    eye = ball((0.09, 0.12, 0.06), "ink", (0.22, 1.42, 0.68), 6, 3)
    eyes = eye.both_sides()

    def closed(point):
        return (point.x, 1.4 + (point.y - 1.4) * 0.15, point.z)

    return body + head + ears + nose + eyes.morph("Blink", closed) + ball((0.22, 0.2, 0.2), "white",
                                                                           (0, 0.45, -0.78), 8, 4)
