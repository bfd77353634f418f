"""Pickups, loot boxes, currencies and trophies. Each is centred on the origin and reads from -z and from +z."""

import math

import props
from kit import ball, blob, box, cylinder, euler, join, lathe, polygon, prism, shade, spline, star, text, torus, tube
from motion import FRAME_RATE, keyed


def fitted(mesh, size):
    low, high = mesh.bounds()
    return mesh.centred().scale(size / max(high - low))


def two_faced(mesh):
    """Adds a copy for the other side."""
    return mesh + mesh.rotate(y=180)


def medal(radius, rim, face, sides=16, thickness=0.16):
    profile = [(0, -0.6), (0.74, -0.6), (0.8, -1), (0.94, -1), (1, -0.5), (1, 0.5), (0.94, 1), (0.8, 1), (0.74, 0.6),
               (0, 0.6)]
    colours = [face, shade(face, -0.15), shade(rim, 0.3), rim, rim, rim, shade(rim, 0.3), shade(face, -0.15), face]
    return lathe([(r * radius, y * radius * thickness) for r, y in profile], colours, sides=sides,
                 smooth=30).rotate(x=90)


def _stamp(size, z, colour):
    """The coins' mark: a raised four-pointed star."""
    outline = [(x, y, z) for x, y in star(4, size, size * 0.42)]
    return join(
        polygon([outline[i - 1], outline[i], (0, 0, z - size * 0.25)], shade(colour, 0.45 * (i % 2))) for i in range(8))


def coin():
    """Hundreds are in view at once, so this one has only 100 triangles."""
    shell = lathe([(0, -0.12), (1.85, -0.45), (2.3, 0), (1.85, 0.45), (0, 0.12)],
                  ["#ffa416", "#ffd83d", "#ffd83d", "#ffa416"], sides=14, smooth=30)
    return shell.rotate(x=90) + two_faced(_stamp(1.35, -0.36, "yellow"))


def fine_coin(rim="gold", face="#ffa416", mark="yellow"):
    return medal(2.3, rim, face, 20) + two_faced(_stamp(1.35, -0.22, mark))


def key():
    metal = "#35d6c3"
    bow = torus(1.15, 0.42, metal, sides=12, rings=6).rotate(x=90) + ball(
        (0.75, 0.9, 0.5), "pink", sides=4, rings=2).smooth(0).rotate(y=45)
    shaft = cylinder(0.36, 3.6, metal, (0, -1.2, 0), 8, 0.12) + cylinder(0.56, 0.4, "gold", (0, 0.25, 0), 8, 0.12)
    teeth = box((1.3, 0.5, 0.5), metal, (0.7, -2.5, 0), 0.12) + box((1, 0.5, 0.5), metal, (0.55, -1.65, 0), 0.12)
    return (bow.move(0, 1.8, 0) + shaft + teeth).rotate(z=-20)


def starred(words, colour, ink, height=2.0):
    body = prism(star(8, 3.4, 2.75), 0.6, "white", bevel=0.15) + prism(star(8, 2.95, 2.4), 1.0, colour)
    return body + two_faced(text(words, height, 0.4, ink, (0, 0, -0.55)))


def mystery():
    body = prism([(0, 3.2), (2.9, 0), (0, -3.2), (-2.9, 0)], 1.6, "magenta", bevel=0.55)
    return body + two_faced(text("?", 2.9, 0.4, "white", (0, 0, -0.85), detail=3))


def letter(character):
    """In a colour that neither the coins nor any city's ground has."""
    face = text(character.upper(), 4.6, 1.2, "white", bevel=0.14, detail=3)
    return face.paint("magenta", lambda centre: abs(centre.z) > 0.58)


def hunt_token():
    plume = prism([(0, -1.4), (0.55, -0.5), (0.35, -0.35), (0.75, 0.2), (0.55, 0.35), (0.7, 0.9), (0.25, 1.5),
                   (-0.35, 0.8), (-0.55, 0), (-0.2, -0.7)], 1.0, "white", bevel=0.12)
    return medal(2.6, "coral", "crimson", 6).rotate(z=30) + plume.rotate(z=-18)


# name: (body, bands, size)
CHESTS = {
    "mini_mystery_box": ("green", "cream", 0.8), "mystery_box": ("blue", "gold", 1.0), "super_mystery_box":
    ("violet", "gold", 1.12), "token_box": ("coral", "silver", 1.0)
}
LID_HINGE = (0, 0.6, 1.9)


def chest(name):
    """(base, lid), both in place, with the lock towards -z."""
    colour, trim, size = CHESTS[name]
    base = box((4.8, 3, 3.7), colour, (0, -0.9, 0), 0.3) + box((5.1, 0.55, 4), trim, (0, -2.2, 0), 0.18) + box(
        (4.2, 0.1, 3.1), "yellow", (0, 0.6, 0)).glow()
    base += box((0.6, 2.7, 3.9), trim, (1.75, -0.75, 0)).both_sides() + text("?", 1.7, 0.3, "white",
                                                                             (0, -0.95, -1.9), detail=3)

    def arch(radius, width, arch_colour):
        outline = [(radius * math.cos(math.pi * i / 6), radius * 0.85 * math.sin(math.pi * i / 6)) for i in range(7)]
        return prism(outline, width, arch_colour, bevel=0.14 if width > 1 else 0).rotate(y=90).move(0, 0.75, 0)

    lid = arch(1.9, 4.8, shade(colour, 0.15)) + arch(2.05, 0.6, trim).move(1.75).both_sides() + box(
        (5.1, 0.5, 4.05), trim, (0, 0.8, 0), 0.16)
    lid += prism(star(4, 0.8, 0.42), 0.4, "red" if trim == "gold" else "gold", (0, 0.85, -2.1), 0.12)
    lid += box((4.2, 0.1, 3.2), shade(colour, -0.4), (0, 0.55, 0))
    if name == "super_mystery_box":
        lid += prism([(-1, 0), (1, 0), (1.3, 1.3), (0.55, 0.7), (0, 1.5), (-0.55, 0.7), (-1.3, 1.3)], 0.6, "gold",
                     (0, 2.2, 0), 0.12)
    return base.scale(size), lid.scale(size)


def chest_clips():

    def tracks(*keys):
        """Keys are (seconds, stretch, tilt of the box, angle of the lid)."""
        at = keyed(*((time, {"values": values}) for time, *values in keys))
        frames = [(i / FRAME_RATE, *at(i / FRAME_RATE)["values"]) for i in range(round(keys[-1][0] * FRAME_RATE) + 1)]
        return {("Box", "scale"): [(time, (stretch**-0.5, stretch, stretch**-0.5)) for time, stretch, _, _ in frames],
                ("Box", "rotation"): [(time, euler(z=tilt)) for time, _, tilt, _ in frames], ("Lid", "rotation"):
                [(time, euler(x=angle)) for time, _, _, angle in frames]}

    return {
        "idle":
        tracks((0, 1, 0, 0), (0.7, 1.03, 0, 0), (1.0, 0.96, 0, 0), (1.13, 1.05, 5, 7), (1.27, 1, -5, 0), (1.4, 1, 2, 3),
               (1.6, 1, 0, 0)), "squeeze":
        tracks((0, 1, 0, 0), (0.1, 0.76, 0, 0), (0.23, 1.14, 4, 10), (0.4, 1, 0, 0)), "open":
        tracks((0, 1, 0, 0), (0.2, 0.7, -3, 0), (0.33, 1.25, 3, 70), (0.47, 0.93, 0, 122), (0.63, 1.02, 0, 100),
               (0.8, 1, 0, 108))
    }


def spray_can():
    profile = [(1, -2.3), (1.15, -2.1), (1.15, -1), (1.15, 0.2), (1.15, 1.1), (0.9, 1.6), (0.4, 1.8), (0.4, 2.4),
               (0, 2.45)]
    can = lathe(profile, ["silver", "teal", "yellow", "teal", "silver", "silver", "red", "red"], sides=14)
    return (can + two_faced(prism(star(5, 0.55, 0.26), 0.2, "red", (0, -0.4, -1.1)))).rotate(z=-14)


def boombox():
    speaker = lathe([(1, 0), (0.95, 0.25), (0.75, 0.25), (0.3, 0.05), (0, 0.25)],
                    ["silver", "silver", "charcoal", "amber"], caps=False).rotate(x=-90)
    front = speaker.move(1.4, -0.25, -0.75).both_sides() + box((1.6, 0.45, 0.2), "cyan", (0, 1.0, -0.78))
    return box(
        (5.2, 3, 1.6), "red", bevel=0.35) + two_faced(front) + tube([(-1.7, 1.4, 0), (-1.5, 2.3, 0), (1.5, 2.3, 0),
                                                                     (1.7, 1.4, 0)], 0.2, "silver")


def hat():
    profile = [(1.4, 0), (2.6, 0.1), (2.65, 0.35), (1.5, 0.35), (1.52, 1.05), (1.8, 3), (1.65, 3.15), (0, 3.15)]
    return lathe(profile, ["plum"] * 3 + ["gold"] + ["plum"] * 3, sides=16).rotate(z=12)


def guitar():
    half = [(0.7, -2.2), (1.45, -1.7), (1.55, -0.9), (1.0, -0.15), (1.15, 0.6), (0.6, 1.15)]
    body = prism(half + [(-x, y) for x, y in half[::-1]], 0.8, "orange", bevel=0.2) + cylinder(
        0.45, 0.86, "cocoa", sides=10).rotate(x=90)
    neck = box((0.45, 2.8, 0.5), "cocoa", (0, 2.0, -0.2)) + box((0.8, 0.95, 0.5), "cream", (0, 3.7, -0.2), 0.15) + box(
        (1.1, 0.28, 0.95), "cream", (0, -1.25, 0))
    return (body + neck).rotate(z=-35)


def ufo():
    hull = lathe([(0, -0.9), (1.2, -0.75), (2.8, -0.1), (2.8, 0.1), (1.4, 0.65), (1.25, 1.3), (0.75, 1.8), (0, 1.95)],
                 ["slate", "steel", "violet", "silver", "mint", "mint", "mint"], sides=16)
    return (hull + ball(0.25, "yellow", (0, 0.36, 2.15), 6, 3).glow().around(8)).rotate(x=-14, z=12)


def ticket():
    half = [(2.8, -1.6), (2.8, -0.55), (2.35, -0.3), (2.35, 0.3), (2.8, 0.55), (2.8, 1.6)]
    card = prism(half + [(-x, -y) for x, y in half], 0.35, "coral", bevel=0.1) + box((3.8, 2.3, 0.42), "cream")
    return (card + prism(star(5, 0.95, 0.45), 0.65, "crimson", bevel=0.12)).rotate(z=15)


def rocket():
    hull = lathe([(0.6, -2.1), (0.5, -1.7), (1.05, -1.2), (1.25, 0), (1.05, 1.3), (0.6, 2.2), (0, 2.8)],
                 ["slate", "white", "white", "white", "red", "red"])
    fins = prism([(0.9, -0.2), (2.0, -1.4), (2.0, -2.4), (0.8, -1.5)], 0.35, "red", bevel=0.1).both_sides()
    port = (cylinder(0.62, 2.5, "steel", sides=10) + cylinder(0.42, 2.6, "cyan", sides=10)).rotate(x=90).move(0, 0.4, 0)
    flame = lathe([(0, -3.9), (0.6, -2.7), (0.45, -2.1)], ["orange", "yellow"], sides=8).glow()
    return (hull + fins + port + flame).rotate(z=-35)


def score_booster():
    chevron = prism([(-1.7, -0.9), (0, 0.3), (1.7, -0.9), (1.7, 0.1), (0, 1.3), (-1.7, 0.1)], 1.5, "yellow",
                    bevel=0.2).scale(0.85)
    return medal(2.9, "sky", "blue") + chevron.move(0, 0.5, 0) + chevron.move(0, -0.75, 0)


def trophy(metal):
    profile = [(1.3, -1.9), (1.1, -1.6), (0.35, -1.3), (0.3, -0.5), (1.2, 0.1), (1.7, 1.2), (1.8, 2.4), (1.55, 2.4),
               (0, 1.2)]
    handle = tube(spline([(1.6, 1.9, 0), (2.7, 1.8, 0), (2.4, 0.7, 0), (1.2, 0.2, 0)]), 0.22, metal)
    cup = lathe(profile, [metal] * 7 + [shade(metal, -0.3)], sides=16) + handle.both_sides() + box(
        (3.2, 0.9, 3.2), "cocoa", (0, -2.3, 0), 0.2)
    return cup + prism(star(5, 0.7, 0.33), 0.4, "white", (0, 1.3, -1.65), 0.1)


def gem(colour):
    stone = lathe([(0, -2.2), (2.6, 0.6), (1.6, 1.8), (0, 1.8)],
                  [colour, shade(colour, 0.25), shade(colour, 0.55)], sides=8, smooth=0)
    return stone.rotate(x=8)


def headphones():
    cup = cylinder(1.15, 0.8, "coral", bevel=0.3) + torus(0.75, 0.33, "charcoal", (0, 0.5, 0), 12, 5)
    hoop = tube([(2.2 * math.cos(math.pi * i / 10), 2.6 * math.sin(math.pi * i / 10), 0) for i in range(11)], 0.25,
                "silver", flatten=1.8)
    return hoop + cup.rotate(z=90).move(2.1, -0.5, 0).both_sides()


def record():
    disc = lathe([(2.8, 0), (2.75, 0.12), (2, 0.12), (1.9, 0.12), (1, 0.12), (0.15, 0.12), (0, 0.12)],
                 ["ink", "charcoal", "steel", "charcoal", "amber", "ink"], sides=24, caps=False)
    return two_faced(disc.rotate(x=-90))


def microphone():
    stem = lathe([(0.35, -3), (0.6, 0.3), (0.9, 0.5), (0.9, 0.8)], ["charcoal", "red", "red"])
    return (stem + ball(1.25, "silver", (0, 1.7, 0), 14, 8) + torus(1.22, 0.14, "steel",
                                                                    (0, 1.7, 0), 14, 4)).rotate(z=-30)


def cassette():
    reel = (cylinder(0.5, 0.9, "ink", sides=10) + cylinder(0.25, 1, "white", sides=6)).rotate(x=90).move(1.1, 0.1, 0)
    return box((5.2, 3.3, 0.7), "charcoal", bevel=0.2) + box((4.4, 1.9, 0.78), "cream", (0, 0.35, 0)) + box(
        (4.4, 0.4, 0.84), "coral", (0, 1.1, 0)) + reel.both_sides()


def _stack(count, x, z):
    piece = cylinder(1.5, 0.5, "gold", sides=12, bevel=0.12)
    top = cylinder(1.1, 0.06, "#ffa416", (x + 0.12 * math.sin((count - 1) * 2.4), count * 0.52 - 0.25, z))
    return join(piece.move(x + 0.12 * math.sin(i * 2.4), i * 0.52, z) for i in range(count)) + top


def _heap(piece, count, radius, height):
    """Pieces scattered over a mound."""

    def placed(i):
        spread, angle = math.sqrt(i / count), i * 137.5
        return piece.rotate(x=35 + 20 * math.sin(i * 1.7), z=i * 50).move(0, height * (1 - spread**2),
                                                                          -radius * spread).rotate(y=angle)

    return join(placed(i) for i in range(count))


def _sack(colour):
    profile = [(0, -2.6), (2.0, -2.4), (2.9, -1.2), (2.7, 0.4), (1.7, 1.4), (1.7, 1.75), (2.3, 2.3), (1.9, 2.4),
               (0, 2.0)]
    return lathe(profile, [colour] * 4 + ["red"] + [colour] * 3, sides=14, smooth=80)


def _open_chest(name):
    base, lid = chest(name)
    hinge = [value * CHESTS[name][2] for value in LID_HINGE]
    return base + lid.move(*(-value for value in hinge)).rotate(x=80).move(*hinge)


def coin_packs():
    small = coin().rotate(x=25).scale(0.42)
    front = fine_coin().scale(0.68).rotate(x=14)
    return [
        _stack(3, -1, 0.8) + front.move(0.9, 1.2, -1),
        _stack(7, 0, 1.6) + _stack(4, -2.5, 0) + _stack(5, 2.6, 0.4) + front.move(0.2, 1.2, -1.6),
        _sack("tan") + _heap(small, 8, 1.4, 0.7).move(0, 2.3, 0) + front.move(0, -0.7, -2.85),
        _open_chest("super_mystery_box") + blob(
            (2.3, 1, 1.6), "amber", (0, 0.8, 0), 2.2) + _heap(small, 14, 1.5, 1).scale(1.25, 1, 1).move(0, 1.2, -0.2)
    ]


def key_packs():

    def fan(count):
        return join(key().rotate(z=20).move(0, 2, 0.5 * i).rotate(z=(i - (count - 1) / 2) * -32) for i in range(count))

    return [
        fan(2),
        fan(4),
        _sack("navy") + fan(3).scale(0.6).move(0, 1.8, -0.4),
        _open_chest("mystery_box") + fan(5).scale(0.55).move(0, 0.7, -1)
    ]


def token_items():
    return {"spraycan": spray_can(), "boombox": boombox(), "hat": hat(), "guitar": guitar(), "ufo": ufo()}


def trophies():
    cups = {
        name: trophy(metal)
        for name, metal in (("bronze", "#d4814a"), ("silver", "silver"), ("gold", "gold"), ("diamond", "#8fe9ff"))
    }
    gems = {
        "diamond_" + name: gem(colour)
        for name, colour in (("green", "green"), ("purple", "violet"), ("red", "red"), ("yellow", "gold"))
    }
    return {
        **cups, **gems, "headphones": headphones(), "lpblack": record(), "microphone": microphone(), "tapeblack":
        cassette()
    }


def multipliers():
    colours = {"permanent": "orange", "crew": "green", "equipped": "violet", "run": "blue"}
    return {kind + "_score_multiplier": starred("x", colour, "white", 2.3) for kind, colour in colours.items()}


def power_ups():
    return {
        "magnet": props.magnet().rotate(z=-25), "jetpack": props.jetpack(), "sneakers":
        props.winged_shoe().rotate(y=110).rotate(z=-12), "multiplier": starred("x2", "blue", "yellow", 2.3), "pogo":
        props.pogo(1.7).scale(1.2, 0.85, 1).rotate(z=-22), "mystery": mystery()
    }
