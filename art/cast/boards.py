"""Hoverboards. The origin is the middle of the deck's top, and the nose points to +z.

An upgrade is a whole board in another finish, so it replaces the base model.
"""

import math

import props
import wardrobe as wear
from kit import ball, box, cylinder, join, lathe, loft, prism, rgb, shade, star, torus, tube

THICKNESS = 0.45


def deck(stations, top, stripe, rail, stripe_width=0.3):
    """`stations` are (z, half width, rise), from tail to nose."""
    section = ((-0.82, 0), (-stripe_width, 0), (stripe_width, 0), (0.82, 0), (1, -0.3), (0.92, -0.75), (0.5, -1),
               (-0.5, -1), (-0.92, -0.75), (-1, -0.3))
    rings = [[(x * width, rise + y * THICKNESS, z) for x, y in section] for z, width, rise in stations]
    mesh = loft(rings, rail, smooth=55)
    strips = {0: top, 1: stripe, 2: top, 5: top, 6: stripe, 7: top}
    for index, face in enumerate(mesh.faces):
        columns = {corner % len(section) for corner in face.corners}
        if len(columns) == 2 and max(columns) - min(columns) == 1 and min(columns) in strips:
            mesh.faces[index] = face._replace(colour=rgb(strips[min(columns)]))
    return mesh


def rounded(width=1.6, length=4.2, kick=0.55):
    shape = ((0, 0.94, 0), (0.5, 1, 0), (0.68, 1, 0.05), (0.83, 0.9, 0.4), (0.94, 0.62, 0.8), (1, 0.25, 1))
    nose = [(z * length, w * width, rise * kick) for z, w, rise in shape]
    return [(-z, w, rise) for z, w, rise in nose[:0:-1]] + nose


POINTED = [(-3.9, 0.8, 0.1), (-3.6, 1.25, 0.05), (-2, 1.65, 0), (0, 1.75, 0), (2, 1.5, 0), (3.4, 0.95, 0.15),
           (4.4, 0.4, 0.4), (4.8, 0.08, 0.55)]


def pads(light, places=(-2, 2)):
    pad = lathe([(0.95, 0), (0.9, -0.3), (0.68, -0.36)], "slate", sides=10, caps=False) + ball(
        (0.7, 0.16, 0.7), light, (0, -0.33, 0), 10, 2).glow()
    return join(pad.move(0, 0.05 - THICKNESS, z) for z in places)


def thruster(body, light, size=1.0):
    shell = lathe([(0, 1.1), (0.4, 0.7), (0.52, 0), (0.46, -0.7), (0.52, -0.9), (0.36, -0.9)],
                  [body] * 3 + ["slate"] * 2, sides=8)
    return (shell + lathe([(0.36, -0.88), (0.28, -1.25),
                           (0, -1.7)], light, sides=8, caps=False).glow()).rotate(x=90).scale(size)


def flat(outline, colour, y=0.0, depth=0.1, bevel=0.0):
    """A plate from (x, z) points."""
    return prism(outline, depth, colour, bevel=bevel).rotate(x=90).move(0, y, 0)


def fin(colour, height=1.2):
    return prism([(-0.9, 0), (0.7, 0), (1.2, height), (0.6, height)], 0.22, colour, bevel=0.07).rotate(y=90)


def courier(top="amber", stripe="cream", rail="teal", light="cyan", spoiler=False):
    chevrons = join(
        flat([(-1, -0.5), (0, 0.2), (1, -0.5), (1, 0), (0, 0.7), (-1, 0)], rail).move(0, 0, z) for z in (-0.45, 0.35))
    mesh = deck(rounded(), top, stripe, rail) + pads(light) + chevrons + thruster(stripe, light, 0.85).move(
        1.55, -0.35, -2.6).both_sides()
    if spoiler:
        mesh += fin(rail, 0.9).move(0.9, 0.2, -3.4).both_sides() + flat([(-1.9, -4.8), (1.9, -4.8), (1.6, -3.8),
                                                                         (-1.6, -3.8)], top, 1.15, 0.22, 0.07)
    return mesh


def springtail(top="lime", stripe="forest", rail="white", light="yellow"):
    spring = props.coil(0.5, -1.15, -0.4, 2, 0.12, light).glow() + cylinder(0.7, 0.2, stripe, (0, -1.2, 0), 8)
    eye = ball(0.5, top, sides=8, rings=5) + ball((0.36, 0.36, 0.3), "white",
                                                  (0, 0.08, 0.26), 8, 4) + ball(0.17, "ink", (0, 0.1, 0.5), 6, 3)
    spots = join(
        cylinder(r, 0.08, light, (x, 0, z), 8)
        for x, z, r in ((0.9, 0.6, 0.3), (-0.9, -0.3, 0.36), (0.85, -2.3, 0.3), (-0.85, 2.2, 0.26)))
    return deck(rounded(1.75, 4, 0.3), top, stripe, rail, 0.18) + spots + (
        spring.move(0.95, 0, 2) + spring.move(0.95, 0, -2) + eye.rotate(x=-65).move(0.75, 0.4, 3.3)).both_sides()


def manta(top="navy", stripe="sky", rail="white", light="cyan"):
    stations = [(-3.4, 0.4, 0), (-2.6, 1.4, 0), (-1.4, 2.0, 0), (-0.5, 3.7, 0), (0.2, 3.5, 0), (1.6, 2.3, 0),
                (3, 1.4, 0), (3.6, 0.8, 0)]
    wings = deck(stations, top, stripe, rail, 0.14).warp(lambda p: (p.x, p.y + max(0, abs(p.x) - 1.6)**2 * 0.14, p.z))
    horn = tube([(0.85, -0.2, 3.1), (1.05, -0.1, 4.0), (0.7, 0, 4.7)], [0.35, 0.3, 0], top)
    tail = tube([(0, -0.2, -3.2), (0, 0, -4.4),
                 (0, 0.6, -5.6)], [0.3, 0.16, 0.08], top) + ball(0.25, light, (0, 0.6, -5.6), 6, 4).glow()
    spots = join(
        ball((0.24, 0.14, 0.24), light, (x, y, z), 6, 3)
        for x, y, z in ((1.4, 0.03, 0.9), (1.9, 0.12, 0.2), (2.5, 0.2, -0.2))).glow()
    return wings + (horn + spots).both_sides() + tail + pads(light, (-1.4, 1.6))


def comet(top="white", stripe="red", rail="slate", light="amber"):
    engines = thruster(stripe, light, 1.45).move(1.85, -0.2, -2.3) + fin(stripe).rotate(z=-30).move(2.05, 0.3, -2.4)
    return deck(POINTED, top, stripe, rail) + engines.both_sides() + pads(light) + flat(star(5, 1.1, 0.5), light)


def limbo(top="charcoal", stripe="yellow", rail="yellow", light="lime", flames=False):
    stations = [(-4.7, 0.9, 0.5), (-4.3, 1.5, 0.35), (-3.4, 1.6, 0), (0, 1.6, 0), (3.2, 1.6, 0), (4.2, 1.3, 0.15),
                (4.8, 0.7, 0.45)]
    runner = tube([(1.85, -0.3, -3.8), (1.95, -0.35, -3), (1.95, -0.35, 3), (1.7, 0, 4.2), (1.1, 0.5, 4.9)], 0.22,
                  "silver")
    marks = join(
        flat([(0.45, z), (1.25, z - 0.6), (1.25, z - 0.1), (0.45, z + 0.5)], stripe) for z in (-2.2, -0.9, 0.4, 1.7))
    if flames:
        marks = flat([(0.3, 3.1), (0.3, -0.8), (0.6, 0.8), (0.85, -2.4), (1.05, 0.2), (1.3, -1), (1.3, 3.1)], stripe)
        marks += thruster("silver", light).move(1.2, 0.2, -4.2)
    return deck(stations, top, stripe, rail, 0.08) + (runner + marks).both_sides() + pads(light, (-2.6, 0, 2.6))


def volt(top="yellow", stripe="ink", rail="charcoal", light="cyan"):
    outline = [(0.3, 5), (-2.1, 0.7), (-1.35, 0.5), (-1.8, -2.2), (-0.5, -4.8), (2.1, -0.7), (1.35, -0.5), (1.8, 2.2)]
    body = flat(outline, rail, -0.28, THICKNESS, 0.15) + flat([(x * 0.84, z * 0.86)
                                                               for x, z in outline], top, -0.06, 0.14)
    cell = torus(0.36, 0.12, "#d4814a", sides=8, rings=4).rotate(x=90)
    coils = join(cell.move(0, 0, z) for z in (-0.35, 0, 0.35)) + ball((0.3, 0.3, 0.95), light, sides=6, rings=4).glow()
    return body + props.bolt(1.7, 0.1, stripe).scale(0.8, 1.3, 1).rotate(x=90) + coils.move(
        -1.95, -0.2, -1.2) + coils.move(1.95, -0.2, 1.2) + pads(light)


def skylark(top="sky", stripe="white", rail="gold", light="yellow", tips="blue"):
    wing = join(
        wear.feather(3.1 - i * 0.3, 0.42, stripe, tips).rotate(x=90, y=100 + i * 17).move(0, -0.04 * i, -0.3 * i)
        for i in range(4))
    tail = join(wear.feather(2.2, 0.38, stripe, tips).rotate(x=75, y=180 + angle) for angle in (-24, 0, 24))
    return deck(POINTED, top, stripe, rail, 0.2) + wing.rotate(z=14).move(1.2, -0.2, 0.9).both_sides() + tail.move(
        0, -0.1, -3.4) + pads(light)


def melon(flesh="#ff5468", rind="green", pips="ink", light="lime", fizzy=False):
    stations = [(4.3 * math.sin(angle), 2.05 * math.cos(angle), 0)
                for angle in (math.radians(a) for a in range(-84, 85, 14))]
    belly = ball((1.9, 0.85, 4.1), rind, (0, -0.3, 0), 14, 6).without(lambda centre, _: centre.y > -0.3)
    belly = belly.paint(shade(rind, -0.35), lambda c: math.sin(math.atan2(c.x / 1.9, c.z / 4.1) * 7 + 1.6) > 0)
    pulp = flat([(w * 0.7, z * 0.87) for z, w, _ in stations] + [(-w * 0.7, z * 0.87) for z, w, _ in stations[::-1]],
                flesh)
    seeds = join(
        ball((0.13, 0.08, 0.26), pips, (x, 0.05, z), 6, 3)
        for x, z in ((0.8, 0), (0.65, 1.2), (0.65, -1.2), (0.35, 2.6), (0.35, -2.6)))
    mesh = deck(stations, "cream", "cream", rind) + belly + pulp + seeds.both_sides() + thruster(rind, light, 0.9).move(
        0, -0.45, -3.7)
    if fizzy:
        straw = tube([(0.7, 0, -3), (0.8, 0.7, -3.3), (0.9, 1.4, -3.6), (1.0, 1.7, -4.1), (1.1, 1.7, -4.8)], 0.17,
                     ["white", "red"] * 2)
        mesh += straw + join(
            ball(r, light, at, 6, 4)
            for r, at in ((0.3, (-1.2, 0.4, -3.8)), (0.22, (-0.7, 0.9, -4.5)), (0.18, (-1.5, 1, -4.6)))).glow()
    return mesh


def crystal(top="white", stripe="silver", rail="slate", light="white"):
    """A cut crystal. Its deck is drawn with the prism material, whose colour band the teleport steps on."""
    stations = [(-4.2, 0.5, 0.3), (-3.6, 1.3, 0.1), (-1.8, 1.8, 0), (0, 1.95, 0), (1.8, 1.7, 0), (3.5, 1.05, 0.12),
                (4.5, 0.3, 0.4)]
    facets = join(
        flat([(0, z - 0.75), (0.55, z), (0, z + 0.75), (-0.55, z)], stripe, 0.04, 0.1) for z in (-2.1, 0, 2.1))
    spine = prism([(-0.16, -3.4), (0.16, -3.4), (0.16, 3.4), (-0.16, 3.4)], 0.1, rail).rotate(x=90).move(0, 0.02, 0)
    edge = tube([(1.7, -0.28, -2.2), (1.9, -0.3, 0), (1.6, -0.28, 2.2)], 0.12, light).glow()
    return (deck(stations, top, stripe, rail, 0.12) + facets + spine).material("prism") + edge.both_sides() + pads(
        "cyan", (-2.1, 2.1))


BLIP_SCREEN_Z = 2.6  # Ahead of the rider's front foot; the board's templates put its face there, 0.58 up.


def arcade(top="charcoal", stripe="magenta", rail="ink", light="lime"):
    """An arcade cabinet on a deck: its screen and bulbs are separate meshes in the board bits."""
    stations = [(-4.3, 1.1, 0.4), (-3.9, 1.7, 0.1), (-2, 1.85, 0), (0, 1.85, 0), (2, 1.85, 0), (3.9, 1.7, 0.1),
                (4.3, 1.1, 0.4)]
    bezel = box((1.9, 0.5, 1.5), stripe, (0, 0.25, BLIP_SCREEN_Z), bevel=0.18)
    stick = cylinder(0.1, 0.7, "slate", (0.55, 0.3, -1.6), 6) + ball(0.28, "red", (0.55, 1.0, -1.6), 8, 5)
    buttons = join(cylinder(0.2, 0.14, colour, (x, 0.05, -1.7), 8) for x, colour in ((-0.35, "yellow"),
                                                                                     (-0.85, "cyan")))
    stripes = join(flat([(1.0, z), (1.55, z + 0.5), (1.55, z + 0.85), (1.0, z + 0.35)], stripe) for z in (-3, -2.2))
    return deck(stations, top, stripe, rail, 0.1) + bezel + blip_screen().move(0, 0.55, BLIP_SCREEN_Z) + stick + buttons + \
        stripes.both_sides() + pads(light)


def prism_shard(points=6):
    """A double point of crystal about its own centre."""
    profile = [(0, 1.3), (0.42, 0.15), (0.42, -0.15), (0, -1.3)]
    return lathe(profile, "white", sides=points, caps=False, squareness=1.0, smooth=0).material("prism")


def blip_face(kind):
    """A pixel face for the screen of the blip board, in its xz plane, looking up."""
    pixels = {
        "smile": [(-2, 1), (2, 1), (-2, -1), (-1, -2), (0, -2), (1, -2), (2, -1)],
        "wink": [(-2, 1), (1, 1), (2, 1), (-1, -1), (0, -2), (1, -1)],
        "wow": [(-2, 1), (2, 1), (-1, -1), (1, -1), (0, 0), (0, -2)],
    }[kind]
    cell = 0.2
    return join(box((cell * 0.86, 0.06, cell * 0.86), "lime", (x * cell, 0, y * cell)) for x, y in pixels).glow()


def blip_screen():
    return box((1.5, 0.04, 1.1), "ink", (0, -0.04, 0)).material("glass")


def blip_bulbs(radius=0.16):
    """White under the disco material, which colours them by the band that its offset has scrolled to. The same
    vertices in the same order for any radius, so that one can morph to another."""
    return join(ball(radius, "white", (1.72, -0.15, z), 6, 3)
                for z in (-2.8, -1.4, 0, 1.4, 2.8)).both_sides().material("disco")


# board: {variation: builder}
BOARDS = {
    "default": {"default": courier, "racer": lambda: courier("red", "white", "charcoal", "amber", spoiler=True)},
    "springtail": {"default": springtail, "glow": lambda: springtail("plum", "magenta", "cyan", "mint")},
    "manta": {"default": manta, "reef": lambda: manta("coral", "cream", "teal", "yellow")},
    "comet": {"default": comet, "nebula": lambda: comet("plum", "magenta", "navy", "cyan")},
    "limbo": {"default": limbo, "flames": lambda: limbo("crimson", "amber", "charcoal", "orange", flames=True)},
    "volt": {"default": volt, "storm": lambda: volt("blue", "white", "navy", "yellow")},
    "skylark": {"default": skylark, "phoenix": lambda: skylark("crimson", "orange", "gold", "amber", "yellow")},
    "melon": {"default": melon, "fizz": lambda: melon("yellow", "orange", "white", "cyan", fizzy=True)},
    "prism": {"default": crystal},
    "blip": {"default": arcade},
}

# The band of the prism material that the crystal wears once it has landed in the preview.
PRISM_SHOWN = "#ff8ae0"


def tinted(colour, band):
    """A vertex colour as a banded material draws it: multiplied by the band."""
    return tuple(a * b for a, b in zip(rgb(colour), rgb(band)))


# (board, variation): builder of the icon where the game shows the board otherwise than its vertex colours
ICONS = {
    ("prism", "default"): lambda: crystal(*(tinted(c, PRISM_SHOWN) for c in ("white", "silver", "slate")), "white"),
    ("blip", "default"): lambda: arcade() + blip_face("smile").move(0, 0.58, BLIP_SCREEN_Z),
}


def bits():
    """{mesh: builder} of models/boards/bits.glb: the parts of boards that effects switch, turn and swap."""
    faces = {f"BlipFace{kind.title()}": (lambda kind=kind: blip_face(kind)) for kind in ("smile", "wink", "wow")}
    return {
        "PrismShard": prism_shard, "PrismShardSmall": lambda: prism_shard(4),
        "PrismStud": lambda: prism_shard(4).material("glow"), "BlipScreen": blip_screen,
        "BlipBulbs": blip_bulbs, "BlipBulbsBright": lambda: blip_bulbs(0.24), **faces
    }
