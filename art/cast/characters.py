"""The eight runners, each with two outfits."""

from collections import namedtuple

import face
import wardrobe as wear
from face import band, lock, scalp, shell
from kit import (Mesh, bake_occlusion, ball, blob, box, cone, cylinder, join, lathe, mix, prism, shade, spline, star,
                 text, torus, tube)
from rig import HEAD_CENTRE
from wardrobe import STOUT

# `head` and `features` are modelled about the middle of the head; `features` are painted on and cast no shadow.
Outfit = namedtuple("Outfit", "body head features extra")


def meshes(outfit):
    """The three skinned meshes of an outfit, by name."""
    head, features = (part.move(*HEAD_CENTRE).bind("Head") for part in (outfit.head, outfit.features))
    solid = [outfit.body, head, outfit.extra]
    parts = {"Body": (outfit.body, 0.75), "Face": (head + features, 0.55), "Extra": (outfit.extra, 0.6)}
    return {
        name: bake_occlusion(mesh.lit_as("character"), 1.3, strength, others=solid, self_shadow=False)
        for name, (mesh, strength) in parts.items() if mesh.faces
    }


def on_back(mesh):
    return mesh.move(0, 5.95, -1.0).bind("Chest")


def shoulder_straps(colour, build=wear.SLIM):
    return wear.strap(colour, 0.2, (42, 5.2), (36, 6.1), (36, 6.75), (48, 7.2), (90, 7.3), (135, 7.2), (148, 6.7),
                      build=build).both_sides()


def goggles(frame, glass, strap):
    lens = lathe(
        [(0.6, -0.25), (0.66, 0.14), (0.57, 0.26), (0.46, 0.2), (0.3, 0.28), (0, 0.31)],
        [shade(frame, -0.25), frame, frame, glass, shade(glass, 0.45)], sides=12, caps=False)
    lenses = lens.rotate(x=52, y=18).move(*scalp(29, 41, 0.36)).both_sides()
    return lenses + band(strap, 41, 2, 0.34, 6) + box((0.6, 0.5, 0.16), frame, scalp(180, 2, 0.36), 0.06)


def feathered_scarf(cloth, stripe, tip):

    def tail(chain, length, bands):
        plumes = [
            wear.feather(1.6, 0.3, stripe, tip).rotate(x=-90, y=angle).move(-angle / 85, 0, 0.35 - length)
            for angle in (-22, 0, 22)
        ]
        plumes += [
            wear.feather(1.3, 0.24, cloth, stripe).rotate(x=-90, y=-24).move(0.3, 0,
                                                                             1.0 + 0.7 * i - length).both_sides()
            for i in range(bands - 4)
        ]
        return wear.ribbon(chain, length, 0.58, [cloth] * bands) + wear.on_chain(join(plumes), chain)

    knot = ball((0.75, 0.42, 0.4), shade(cloth, -0.1), (0, 7.4, -1.1), 8, 4).bind("Chest")
    return wear.collar(cloth, 0.88, 0.42) + knot + tail("ScarfL", 4.7, 7) + tail("ScarfR", 3.0, 5)


def satchel(leather, metal):
    bag = box((1.7, 1.3, 0.7), leather, bevel=0.22) + box((1.78, 0.75, 0.8), shade(leather, 0.18),
                                                          (0, 0.33, -0.02), 0.18)
    bag += box((0.3, 0.4, 0.12), metal, (0, -0.05, -0.44)) + box(
        (1, 0.8, 0.08), "white").rotate(z=16).move(0.1, 0.72, 0.1)
    sling = wear.strap(leather, 0.2, (105, 4.85), (55, 5.15), (12, 5.8), (-22, 6.5), (-48, 7.15), (-90, 7.32),
                       (-132, 7.15), (-160, 6.4), (-190, 5.7), (-215, 5.0), lift=0.08)
    return bag.rotate(y=-32, z=8).move(0.85, 4.35, -1.1).bind("Hips") + sling


def kestin(jacket="teal", trim="cream", trousers="navy", scarf=("#ff4f3c", "amber", "cream"), sneakers="amber",
           glass="cyan", leather="brown"):
    skin, hair = "#f2b585", "#6b3a2e"
    body = wear.torso([jacket] * 3 + [trim] + [jacket] * 2, skin, trousers, shade(jacket, -0.3))
    body += wear.strap("gold", 0.07, (0, 4.7), (0, 5.4), (0, 6.1), (0, 6.9))
    body += wear.arms(jacket, skin, trim, 2.1, glove="charcoal", fingers=skin)
    body += wear.legs(trousers, "white", end=1.65, knee=shade(trousers, -0.3)) + wear.shoes(
        sneakers, toe="white", tread=scarf[0])
    head = face.skull(skin) + shell(hair) + goggles("gold", glass, shade(jacket, -0.15))
    for azimuth, rise, width in ((0, 1.15, 0.72), (42, 0.9, 0.6), (-42, 0.9, 0.6)):
        head += lock(mix(hair, "orange", 0.3), width, (azimuth, 58, 0), (azimuth * 2.1, 82 - abs(azimuth) / 2.5, 0.55),
                     (180 - azimuth * 0.9, 60 - abs(azimuth) / 4, rise))
    for azimuth, elevation in ((180, 30), (140, 28), (220, 28)):
        head += lock(mix(hair, "orange", 0.15), 0.62, (azimuth, elevation + 30, 0), (azimuth, elevation + 8, 0.45),
                     (azimuth, elevation - 2, 1.25))
    head += lock(mix(hair, "orange", 0.15), 0.55, (72, 48, 0), (102, 34, 0.36), (130, 24, 0.8)).both_sides()
    for azimuth in (145, 180, 215):
        head += lock(hair, 0.58, (azimuth, -5, 0), (azimuth, -24, 0.22), (azimuth, -42, 0.5))
    head += lock(hair, 0.36, (66, 34, 0), (70, 12, 0.16), (68, -14, 0.06)).both_sides()
    features = face.eyes("#1f9e8f") + face.brows(hair, 0.03) + face.grin() + face.cheeks(skin)
    return Outfit(body, head, features, feathered_scarf(*scarf) + satchel(leather, "gold"))


def flower(petal, heart, radius=0.6):
    """Faces +z."""
    petals = ball((radius * 0.4, radius * 0.55, radius * 0.2), petal, (0, radius * 0.58, 0), 6, 3).around(5, "z")
    return petals + ball(radius * 0.33, heart, (0, 0, radius * 0.1), 6, 3)


def leaf(length, colour):
    return wear.feather(length, length * 0.4, colour, shade(colour, 0.2))


def bramble(bee=False):
    skin, hair = "#9a5b3a", "#4a2f3f"
    shirt, cloth = ("gold", "charcoal") if bee else ("cream", "green")
    body = wear.torso([shirt, cloth, shirt, cloth, shirt, shirt] if bee else [cloth] * 2 + [shirt] * 4, skin, cloth)
    body += wear.arms(shirt, skin, "white" if bee else "coral", 2.3 if bee else 1.1, glove="white" if bee else "orange")
    body += wear.legs(cloth, skin, end=2.7) + wear.boots("white" if bee else "yellow", "amber")
    puff = ball(1.0, hair, sides=10, rings=6) + join(
        ball(0.52, shade(hair, 0.05), (0.62, y, 0), 6, 4).around(4).rotate(y=y * 90) for y in (-0.2, 0.42))
    puff += torus(0.62, 0.17, "gold" if bee else "coral", (0, -0.78, 0), 10, 4)
    head = face.skull(skin, nose=0.22) + shell(hair, 40) + puff.rotate(z=-42).move(1.75, 1.75, -0.3).both_sides()
    if bee:
        feeler = tube(spline([(0.4, 1.6, 0.6), (0.5, 2.4, 0.8), (0.75, 2.8, 1.3)], 2), 0.08, "charcoal", 4)
        head += (feeler + ball(0.26, "gold", (0.75, 2.8, 1.3), 6, 4)).both_sides() + band("gold", 44, 10, 0.28, 4)
        wings = join(
            ball((0.62 * size, 1.4 * size, 0.1), "#d9f3ff", (0, 1.3 * size, 0), 10, 4).rotate(z=angle, y=22)
            for size, angle in ((1, -58), (0.7, -112)))
        sting = lathe([(0.5, 0), (0.85, 0.45), (0.85, 0.9), (0.55, 1.35), (0, 1.9)],
                      ["gold", "charcoal", "gold", "charcoal"], sides=10, smooth=90)
        extra = on_back(wings.move(0.1, 0.4, -0.1).both_sides()) + sting.rotate(x=-105).move(
            0, 4.3, -0.6).bind("Hips") + wear.collar("white")
    else:
        body += wear.panel(cloth, (-35, -12, 12, 35), (5.3, 6.1, 6.55)) + shoulder_straps(cloth) + wear.buttons(
            "gold", ((34, 6.45), (-34, 6.45)), size=0.2)
        head += flower("white", "gold").rotate(x=-25, y=-35).move(*scalp(-42, 42, 0.3))
        pot = lathe([(0.6, -1), (0.85, 0.2), (1, 0.22), (1, 0.6), (0.8, 0.6), (0, 0.5)],
                    ["#d9703f"] + ["#ea8a52"] * 3 + ["cocoa"], sides=10)
        pot += join(leaf(1.5, "lime").rotate(x=-20, z=angle).move(0, 0.5, 0) for angle in (-55, 55))
        extra = on_back((pot + flower("pink", "yellow", 0.75).rotate(x=-25, y=180).move(0, 1.1, -0.55)).scale(
            1, 1, 0.7).move(0, -0.1, -0.55))
    features = face.eyes("#7a4420", lashes=True) + face.brows(hair, -0.03, 0.08) + face.grin(0.56, 0.42,
                                                                                             0) + face.cheeks(skin)
    return Outfit(body, head, features, extra)


def spanner(colour):
    jaw = [(-0.2, -1.5), (0.2, -1.5), (0.2, 0.7), (0.6, 1.05), (0.55, 1.7), (0.25, 1.75), (0.22, 1.25), (-0.22, 1.25),
           (-0.25, 1.75), (-0.55, 1.7), (-0.6, 1.05), (-0.2, 0.7)]
    return prism(jaw, 0.3, colour, bevel=0.07)


def odo(racing=False):
    """A red panda who mends trains."""
    fur, dark = "#e8702a", "#4a2a28"
    suit, trim = ("red", "white") if racing else ("blue", "amber")
    body = wear.torso([suit, suit, trim if racing else suit, suit, suit, suit], fur, suit, dark, STOUT)
    body += wear.arms(suit, dark, trim, 2.3 if racing else 1.2, glove="white" if racing else dark, puff=1.1,
                      shoulder=trim)
    body += wear.legs(suit, dark, trim, 1.3, 1.1) + wear.shoes("charcoal" if racing else "tan",
                                                               laces=trim) + wear.collar(trim, 0.85, 0.28)
    body += wear.buttons("silver", ((0, 5.2), (0, 5.9), (0, 6.6)), STOUT, 0.17)
    ear = prism([(-0.7, 0), (0.7, 0), (0.5, 0.8), (0, 1.35), (-0.5, 0.8)], 0.45, "cream", bevel=0.16)
    ear += prism([(-0.38, 0.1), (0.38, 0.1), (0, 0.95)], 0.2, dark, (0, 0, 0.17))
    head = face.skull(fur, ears=False, nose=0) + ear.rotate(z=-36).move(1.2, 1.15, 0).both_sides()
    head += ball((0.68, 0.45, 0.5), "cream", (0, -0.72, 1.42), 10, 6) + ball((0.25, 0.17, 0.16), "ink",
                                                                             (0, -0.5, 1.88), 8, 4)
    head += join(lock("cream", 0.45, (55, e, -0.15), (76, e - 3, 0.15), (88, e - 5, 0.7))
                 for e in (-8, -27)).both_sides()
    head += tube([(x, -0.93 + x * x * 1.3, 1.9 - x * x * 0.9) for x in (-0.36, -0.18, 0, 0.18, 0.36)], 0.05, dark, 4)
    if racing:
        head += shell("white", 36, 10, -30, 0.3).paint("red", lambda c: abs(c.x) < 0.55) + goggles(
            "charcoal", "amber", "charcoal")
        gear = torus(0.85, 0.42, "charcoal", sides=14).rotate(x=90) + cylinder(0.6, 0.5, "gold", sides=8,
                                                                               bevel=0.12).rotate(x=90)
    else:
        head += shell("teal", 42, 38, 25, 0.22) + ball((1.15, 0.13, 1.1), "amber",
                                                       (0, 1.08, 1.65), 10, 4) + ball(0.2, "amber", (0, 1.88, 0), 6, 3)
        gear = spanner("silver").rotate(z=-38).move(0, 0.1, 0.1) + box((0.9, 0.6, 0.5), "brown",
                                                                       (0, 0, 0.1), 0.12).rotate(z=-38)
    radii = [0.3, 0.6, 0.8, 0.88, 0.85, 0.7, 0.42, 0]
    tail = tube([(0, 0, -0.52 * i) for i in range(8)], radii, [fur, "cream", fur, "cream", fur, dark, dark], 9,
                up=(0, 1, 0))
    marks = face.patch(face.oval(0.62, 0.72, 0.26, 0.14, 8), "cream", 0.03).both_sides()
    return Outfit(body, head,
                  face.eyes("#6b3a1c") + marks,
                  wear.on_chain(tail, "Tail") + on_back(gear.move(0, 0.2, -0.55)))


def marisol(carnival=False):
    skin, hair = "#cf8a58", "#5a2a3c"
    top, cloth = ("gold", ("teal", "gold", "magenta")) if carnival else ("white", ("magenta", "yellow", "orange"))
    body = wear.torso([cloth[2]] + [top] * 5, skin, cloth[0]) + wear.skirt(cloth)
    body += wear.arms(top, skin, cloth[2], 0.95, puff=1.15) + wear.legs("plum", skin, cloth[1], 1.4, 0.85)
    body += wear.shoes("gold" if carnival else "red", laces=None) + wear.buttons(
        "teal", [(a, 6.75 + abs(a) / 130) for a in (-40, -20, 0, 20, 40)], size=0.18)
    head = face.skull(skin, nose=0.16) + shell(hair, 42) + torus(0.36, 0.07, "gold", sides=10, rings=4).rotate(
        x=90, y=30).move(1.95, -0.9, 0).both_sides()
    head += lock(hair, 0.62, (2, 56, 0.05), (42, 36, 0.24), (76, 0, 0.12)).both_sides()
    if carnival:
        plumes = join(
            wear.feather(2.3 - abs(i) * 0.12, 0.46, ("magenta",
                                                     "teal")[i % 2], "yellow").move(0, 1.3, 0).rotate(z=i * 22)
            for i in range(-3, 4))
        head += plumes.rotate(x=-12).move(0, 0.1, 0.3) + band("gold", 46, 20, 0.36, 5) + ball(
            (0.3, 0.4, 0.2), "cyan", scalp(0, 46, 0.45), 6, 4)
    else:
        head += flower("red", "yellow", 0.85).rotate(x=-20, y=50).move(*scalp(58, 36, 0.45))
    braid = tube([(0, 0, 0.3 - 0.55 * i) for i in range(9)], [0.4, 0.45, 0.8, 0.88, 0.62, 0.72, 0.5, 0.4, 0],
                 [hair, cloth[1], *[shade(hair, 0.08)] * 4, cloth[2], hair], 8, up=(0, 1, 0))
    features = face.eyes("#8a4a1c", lashes=True) + face.brows(hair, 0, 0.075) + face.grin(0.44, 0.32,
                                                                                          0) + face.cheeks(skin)
    return Outfit(body, head, features, wear.on_chain(braid, "Hair"))


def tock(brass=False):
    """A wind-up tin robot."""
    tin, trim, joint, light = ("#e0a437", "#a8562c", "cocoa", "amber") if brass else ("#8fd0e8", "red", "slate", "cyan")
    boxy = 4.5
    body = wear.torso([joint] + [tin] * 5, joint, trim, trim, STOUT) + wear.arms(tin, joint, trim, 1.0, glove=trim,
                                                                                 fingers="silver", puff=1.15)
    body += wear.legs(tin, joint, trim, 2.9) + wear.boots(tin, trim, joint)
    dial = cylinder(0.7, 0.3, trim, bevel=0.08) + cylinder(0.54, 0.36, "white") + box(
        (0.1, 0.42, 0.45), "ink", (0, 0, -0.18)) + box((0.34, 0.42, 0.1), "ink", (0.14, 0, 0))
    body += wear.on_trunk(dial.rotate(x=80).move(0, 5.95, 1.2))
    head = blob(face.RADII, tin, squareness=boxy, sides=20, rings=12)
    head += (cylinder(0.6, 0.4, trim, sides=10, bevel=0.12) + cone(0.3, 0.5, "silver",
                                                                   (0, 0.4, 0), 8)).rotate(z=-90).move(1.9, 0,
                                                                                                       0).both_sides()
    head += join(box((1.7, 0.13, 0.2), joint, (0, y, -1.62)) for y in (-0.4, 0, 0.4))
    if brass:
        head += lathe([(1.7, 0), (1.75, 0.16), (1.15, 0.18), (1.15, 0.5), (1.1, 0.95), (0.7, 1.35), (0, 1.45)],
                      ["charcoal", "charcoal", "crimson"] + ["charcoal"] * 3, sides=14).rotate(z=-9).move(0.1, 1.5, 0)
        head += torus(0.6, 0.08, "cream", sides=12, rings=4).rotate(x=90).move(0.72, -0.06, 1.8)
    else:
        head += cylinder(0.45, 0.3, joint,
                         (0, 1.68, 0), 8, 0.1) + cylinder(0.07, 0.8, "silver",
                                                          (0, 2.1, 0), 5) + ball(0.32, trim, (0, 2.6, 0), 8, 5)
    bezel = torus(1.42, 0.1, trim, sides=20, rings=4, squareness=4).rotate(x=90).scale(1, 0.74, 1).move(0, -0.15, 0)
    head += bezel.warp(lambda p: face.surface(p.x, p.y, p.z + 0.02, boxy))
    features = face.eyes(shade(light, -0.2), squareness=boxy).move(z=0.03)
    features += face.stroke([(-0.45, -0.7), (-0.25, -0.86), (0.25, -0.86), (0.45, -0.7)], 0.09, "ink", 0.05, boxy)
    metal = "silver" if brass else "gold"
    key = cylinder(0.2, 1.1, metal, sides=8).rotate(x=90).move(0, 0, -0.5) + torus(
        0.55, 0.22, metal, sides=10, rings=5).rotate(x=90).move(0.72, 0, -1.1).both_sides()
    return Outfit(body, head, features, on_back(key.rotate(z=25)))


def juniper(polar=False):
    skin, hair = "#fbc9a4", "#e2581f"
    coat, trousers = ("sky", "navy") if polar else ("#e3bd6d", "forest")
    body = wear.torso(coat, skin, trousers, "white" if polar else "brown") + shoulder_straps("cocoa")
    body += wear.arms(coat, skin, "white", 2.4, glove="red", puff=1.12) if polar else wear.arms(coat, skin, length=1.1)
    body += wear.legs(trousers, skin, end=1.8 if polar else 2.8) + wear.boots("steel" if polar else "brown",
                                                                              "white" if polar else "red")
    body += wear.collar("red", 0.75, 0.25) + prism([(-0.4, 0), (0, -0.85), (0.4, 0)], 0.2, "red",
                                                   (0, 7.1, 1.02), 0.06).bind("Chest")
    head = face.skull(skin, not polar, 0.17) + face.fringe(hair, (-42, -14, 14, 42), 8, 26)
    plait = tube(spline([(1.5, -0.5, -0.5), (2.15, -0.9, -0.6), (2.5, -1.5, -0.6), (2.9, -1.85, -0.6)], 2),
                 [0.35, 0.46, 0.34, 0.42, 0.2, 0.36, 0], [hair] * 3 + ["teal", hair, hair], 6)
    head += plait.both_sides()
    if polar:
        head += shell(coat, 48, -50, -55, 0.36) + (ball(
            (0.58, 0.58, 0.3), "white", sides=8, rings=5)).move(1.35, 1.7, -0.1).both_sides()
        head += ball(0.5, "red", scalp(180, 28, 0.65), 8, 5) + tube([scalp(180, e, 0.36) for e in range(-40, 121, 20)],
                                                                    0.25, "white", 4, 0.4)
        head += torus(1.72, 0.36, "white", sides=16, rings=5,
                      squareness=2.3).scale(1.04, 1, 0.95).rotate(x=86).move(0, 0.02, 0.8)
    else:
        hat = lathe([(1.5, 0), (2.6, -0.05), (2.65, 0.1), (1.65, 0.2), (1.58, 0.55), (1.3, 1.2), (0.7, 1.45), (0, 1.3)],
                    ["#b98546"] * 3 + ["forest"] + ["#b98546"] * 3, sides=16)
        head += shell(hair) + (hat + wear.feather(1.7, 0.36, "white", "red").rotate(x=-30, z=-15).move(
            1.55, 0.3, 0)).rotate(x=-16).move(0, 1.08, -0.15)
    canvas = "orange" if polar else "teal"
    pack = box((2, 2, 1), canvas, (0, -0.1, -0.4), 0.35, 2) + box((1.3, 0.8, 0.4), shade(canvas, 0.25),
                                                                  (0, -0.45, -0.95), 0.15)
    roll = lathe([(0, -1.3), (0.48, -1.35), (0.48, -0.8), (0.48, -0.55), (0.48, 0.55), (0.48, 0.8), (0.48, 1.35),
                  (0, 1.3)], ["cream", "red", "cocoa", "red", "cocoa", "red", "cream"], sides=8)
    features = face.eyes("green", lashes=True) + face.smile() + face.freckles(skin) + face.brows(
        shade(hair, -0.25), 0, 0.07)
    return Outfit(body, head, features, on_back(pack + roll.rotate(z=90).move(0, 0.95, -0.65)))


def bow_tie(colour):
    wing = prism([(0, 0.1), (0, -0.1), (0.65, -0.33), (0.65, 0.33)], 0.25, colour, bevel=0.07)
    return (wing.both_sides() + ball(0.18, shade(colour, -0.2), (0, 0, 0.06), 6, 3)).move(0, 7.05, 1.0).bind("Chest")


def dashiell(ringmaster=False):
    """A street conjurer."""
    skin, hair = "#f3c49a", "#3d4a8a"
    coat, trim, trousers = ("red", "gold", "white") if ringmaster else ("plum", "lime", "charcoal")
    body = wear.torso(coat, skin, trousers, "ink") + wear.panel("white", (-16, 0, 16), (5.4, 6.1, 6.7, 7.2),
                                                                lift=0.07) + bow_tie("ink" if ringmaster else trim)
    body += wear.buttons("gold", [(a, y) for a in (-28, 28) for y in (5.1, 5.7, 6.3)])
    body += wear.arms(coat, skin, trim if ringmaster else "white", glove="white", shoulder=trim if ringmaster else None)
    body += wear.legs(trousers, "white", end=1.4, puff=0.9) + (wear.boots("charcoal", "gold", "ink") if ringmaster else
                                                               wear.shoes("white", "ink", "ink", "ink"))
    head = face.skull(skin, nose=0.19) + shell(hair, side=-2) + face.fringe(hair, (-62, -38, -8, 22, 48), 20, 24, 0.6)
    head += join(lock(hair, 0.5, (a, 10, 0), (a, -14, 0.25), (a, -26, 0.7)) for a in (120, 160, 200, 240))
    if ringmaster:
        hat = lathe([(1.3, 0), (2.15, 0.05), (2.2, 0.22), (1.3, 0.2), (1.32, 0.7), (1.55, 2.0), (1.42, 2.12),
                     (0, 2.12)], ["charcoal"] * 3 + ["red"] + ["charcoal"] * 3, sides=14) + prism(
                         star(5, 0.5, 0.24), 0.16, "gold", (0, 0.65, 1.36))
        head += hat.rotate(x=-10, z=8).move(-0.1, 1.3, -0.1)
        coat_tail = tube([(0, 0, 0), (0.1, -0.9, -0.5), (0.2, -1.6, -1.0), (0.3, -2.0, -1.5)], [0.65, 0.65, 0.5, 0],
                         [coat, coat, trim], 6, 0.2)
        extra = coat_tail.move(0.55, 4.7, -0.9).bind("Hips").both_sides() + on_back(
            prism(star(5, 0.75, 0.35), 0.16, "gold", (0, 0.1, 0)))
    else:
        beret = lathe([(1.4, 0), (2.0, 0.3), (1.85, 0.7), (1, 0.98), (0.14, 1.02), (0.12, 1.35), (0, 1.35)], "violet",
                      sides=14, smooth=80)
        head += beret.rotate(x=-14, z=14).move(-0.25, 1.2, -0.25)
        extra = wear.cape("violet", trim) + wear.collar("violet", 0.9, 0.25).without(lambda centre, _: centre.z > 0.6)
    return Outfit(body, head, face.eyes("violet") + face.brows(hair, 0) + face.smile(width=0.5), extra)


def nova(solar=False):
    """A cadet on leave from orbit."""
    skin, hair = "#b9774d", "#ffd24a" if solar else "#b78bff"
    suit, trim, light = ("orange", "gold", "yellow") if solar else ("white", "blue", "mint")
    body = wear.torso(suit, skin, suit, trim) + wear.collar("steel", 0.95, 0.28)
    body += wear.arms(suit, skin, trim, glove="slate", puff=1.1, shoulder=trim) + wear.legs(
        suit, suit, end=1.8, puff=1.08, knee=trim) + wear.boots(trim, "silver", "slate")
    console = box((1.3, 0.9, 0.3), "slate", bevel=0.1) + join(
        ball(0.15, c, (x, 0, 0.15), 6, 3) for c, x in (("red", -0.36), ("yellow", 0), (light, 0.36)))
    body += wear.on_trunk(console.move(0, 6.1, 1.02))
    head = face.skull(skin, False, 0.16) + shell(hair, 40, -38, -42, 0.32) + face.fringe(
        hair, (-40, -14, 12, 38), -6, 25, 0.55)
    head += join(
        lock(shade(hair, 0.15 * (i % 2) - 0.08), 0.6, (a, 48, 0.12), (a, 2, 0.34), (a, -40, 0.7))
        for i, a in enumerate(range(120, 241, 30)))
    cup = cylinder(0.68, 0.45, "white", sides=10, bevel=0.15) + cylinder(0.4, 0.55, light, sides=10, bevel=0.06)
    head += cup.rotate(z=90).move(2.2, -0.1, 0).both_sides()
    head += tube([scalp(90, e, 0.42) for e in range(10, 171, 20)], 0.26, trim, 4, 0.6, up=(1, 0, 0))
    if solar:
        head += join(
            prism([(-0.36, 0), (0.36, 0), (0, 1.1 - 0.35 *
                                           (i % 2))], 0.22, ("red",
                                                             "orange")[i % 2], (0, 2.1, 0), 0.07).rotate(z=i * 21)
            for i in range(-3, 4))
        wing = box((1.7, 1.2, 0.14), "gold", bevel=0.05) + join(
            box((0.68, 0.44, 0.2), "navy", (x, y, 0)) for x in (-0.39, 0.39) for y in (-0.27, 0.27))
        pack = wing.move(1.7, 0, 0).rotate(z=14, y=18).move(0, 0.1, -0.4).both_sides() + ball((0.6, 0.6, 0.3), light,
                                                                                              (0, 0, -0.8), 10, 4)
    else:
        head += (tube([(2.25, 0.4, 0),
                       (2.45, 1.9, -0.4)], 0.06, "steel", 4) + ball(0.22, "coral",
                                                                    (2.45, 1.9, -0.4), 6, 4)).both_sides()
        pack = (ball((0.5, 0.5, 0.3), "coral", sides=10, rings=4) +
                torus(0.78, 0.08, "yellow", sides=12, rings=4).scale(1, 1, 0.5).rotate(x=25, z=20)).move(0, 0, -0.85)
    features = face.eyes("#2f8fe0", lashes=True) + face.grin(0.4, 0.3, -0.06) + face.cheeks(skin)
    return Outfit(body, head, features, on_back(pack + box((2, 2.1, 0.9), "silver", (0, 0, -0.35), 0.3, 2)))


def silhouette():
    """Stands in for an outfit that cannot be loaded."""
    tone = "slate"
    body = wear.torso(tone, tone, tone) + wear.arms(tone, tone, tone) + wear.legs(tone, tone, tone) + wear.shoes(
        tone, tone, laces=None)
    return Outfit(body,
                  face.skull(tone, nose=0).paint(tone),
                  text("?", 2, 0.5, "silver", detail=3).rotate(y=180).move(0, 0, 1.5), Mesh())


OUTFITS = {
    "kestin_default":
    kestin,
    "kestin_nightshift":
    lambda: kestin("#3b3f78", "lime", "charcoal", ("#22c8f0", "violet", "white"), "magenta", "lime", "slate"),
    "bramble_default":
    bramble,
    "bramble_beekeeper":
    lambda: bramble(bee=True),
    "odo_default":
    odo,
    "odo_pitcrew":
    lambda: odo(racing=True),
    "marisol_default":
    marisol,
    "marisol_carnival":
    lambda: marisol(carnival=True),
    "tock_default":
    tock,
    "tock_brass":
    lambda: tock(brass=True),
    "juniper_default":
    juniper,
    "juniper_polar":
    lambda: juniper(polar=True),
    "dashiell_default":
    dashiell,
    "dashiell_ringmaster":
    lambda: dashiell(ringmaster=True),
    "nova_default":
    nova,
    "nova_solar":
    lambda: nova(solar=True),
    "silhouette_default":
    silhouette,
}
