"""The guard, a stationmaster on the runners' rig, and his dachshund."""

import clips
import face
import rig
import wardrobe as wear
from characters import Outfit, meshes
from clips import both, cosine, nudged, pose, sine
from kit import bake_occlusion, ball, blob, box, cylinder, euler, join, lathe, prism, spline, star, torus, tube
from mathutils import Vector
from motion import Frame, Skeleton, between, cycle, looped, once

GUARD_SIZE = 1.12
PORTLY = ((1.7, 4.35), (2.0, 4.8), (2.1, 5.4), (1.9, 6.1), (1.55, 6.7), (1.15, 7.2), (0.5, 7.45))


def _signal_paddle():
    disc = cylinder(0.95, 0.2, "white", sides=12) + cylinder(0.68, 0.28, "red", sides=12)
    paddle = cylinder(0.13, 2.2, "cocoa", (0, 0.6, 0), 6) + disc.rotate(x=90).move(0, 2.5, 0)
    hand = rig.grip("R")
    return paddle.rotate(x=35).transform(hand.rotation.to_matrix()).move(*(rig.SKELETON.rest["HandR"] +
                                                                           hand.position)).bind("HandR")


def guard():
    skin, whiskers, coat = "#f0ab88", "#eeeae4", "#9c2747"
    body = wear.torso(["ink"] + [coat] * 5, skin, "charcoal", build=PORTLY) + wear.skirt(
        (coat, coat, "gold"), 4.5, 3.2, 2.0, 1.7, 0.03)
    body += wear.arms(coat, skin, "gold", glove="white", puff=1.2, shoulder="gold") + wear.legs(
        "charcoal", "ink", "charcoal", 1.2, 1.1)
    body += wear.shoes("ink", "slate", laces=None) + _signal_paddle()
    body += wear.buttons("gold", [(a, y) for a in (-18, 18) for y in (5.3, 6.1)] + [(160, 5.1), (200, 5.1)], PORTLY,
                         0.2)
    body += wear.strap("cream", 0.24, (235, 4.9), (205, 5.5), (175, 6.15), (148, 6.8), (120, 7.25), (55, 7.2),
                       build=PORTLY, lift=0.1)
    head = blob(face.RADII, skin, squareness=face.ROUND, sides=14, rings=9) + ball(
        (0.45, 0.38, 0.42), "#ec8470", face.surface(0, -0.42, 0.12), 8, 4)
    moustache = tube(spline([(0, -0.8, 1.68), (0.7, -1.0, 1.62), (1.4, -0.85, 1.35), (1.85, -0.3, 1.15)], 2),
                     [0.2, 0.36, 0.42, 0.36, 0.26, 0.16, 0], whiskers, 5)
    head += (moustache + ball((0.25, 0.42, 0.3), skin,
                              (1.85, -0.2, 0), 6, 4)).both_sides() + face.shell(whiskers, 50, 8, -30, 0.16, 12)
    cap = lathe([(1.62, 0), (1.68, 0.35), (1.68, 0.5), (2.1, 1.15), (1.95, 1.4), (0, 1.55)],
                ["ink", "gold", coat, coat, coat], sides=14)
    cap += ball((1.35, 0.13, 1.1), "ink",
                (0, 0.02, 1.45), 8, 4) + prism(star(4, 0.5, 0.24), 0.2, "gold").rotate(x=25).move(0, 0.85, 1.88)
    features = face.eyes("slate", size=0.72) + face.brows(whiskers, 0.26, 0.2).move(0, -0.22, 0.1)
    parts = meshes(Outfit(body, head + cap.rotate(x=-9).move(0, 1.0, -0.1), features.material("lit"), join([])))
    whole = join(parts.values())
    whole.morphs = [None] * len(whole.points)
    return bake_occlusion(whole.scale(GUARD_SIZE), 1.4, 0.6)


def _chasing(phase):
    base = clips.running(phase, lean=8, bounce=0.28)
    return pose(base, spin=(0, 0, 4 * sine(phase)), pivot=0,
                handR=(2.9, 8.2 + 0.4 * sine(2 * phase), 1.0 + 0.6 * cosine(2 * phase)), elbowR=(1, -0.8, -0.3),
                handL=(base["handL"][0] - 0.55, *base["handL"][1:]))


CHASE = _chasing(0)
# A catch starts with the guard's model where the runner fell, so each pose stands him to the left of it.
BESIDE = pose(root=(-6.0, 0, clips.FALL_BACK / GUARD_SIZE), spin=(0, 115, 0),
              **both(hand=(2.5, 5.2, 0.4), elbow=(1, 0.1, -0.4), foot=(1.2, 0.8, 0)))
SKID = pose(BESIDE, root=(-4.5, 0, -5), spin=(-14, 30, 0), pivot=0, hips=(0, -0.6, -0.4), **both(hand=(3.4, 7.6, 0.4)))
STOOP = pose(BESIDE, pelvis=(16, 0, 0), spine=(18, 0, 0), head=(-6, 0, 0), hips=(0, -0.4, -0.4), handR=(1.9, 7.0, 2.2),
             elbowR=(1, -1, 0))
HOIST = pose(BESIDE, root=(-4.4, 0, -5.0), spin=(0, 20, 0), spine=(-8, 0, 8), head=(-8, 45, 0), handR=(3.5, 8.2, 0.1),
             elbowR=(0.5, -1, 0))
LAUGH = pose(BESIDE, spine=(-18, 0, 0), head=(-18, 0, 0), handL=(-1.7, 5.4, 1.7))


def _catch(first, second, beat):
    beats = [(0.65 + beat * i, (first, second)[i % 2]) for i in range(round(2.4 / beat))]
    return once((0, CHASE), (0.22, SKID), *beats, (3.2, first))


GUARD_DODGE = once((0, CHASE), (0.12, pose(_chasing(0.25), spin=(0, 18, -16))),
                   (0.28, pose(_chasing(0.6), spin=(0, 6, -4))), (0.45, CHASE))
GUARD_CLIPS = {
    "idle":
    clips.breathing(pose(**both(hand=(2.5, 5.2, 0.4), elbow=(1, 0.1, -0.4)))),
    "run_start":
    once((0, pose(clips.DIP, **both(hand=(2.7, 5.6, 1)))), (0.15, pose(clips.STAR_JUMP, root=(0, 1.2, 0))),
         (0.35, clips.CROUCH), (0.55, CHASE)),
    "run":
    cycle(0.56, _chasing),
    "jump":
    clips.CLIPS["jump"],
    "fall":
    clips.CLIPS["fall"],
    "land":
    once((0, clips.DROP), (0.08, pose(clips.CROUCH, squash=0.84)), (0.25, CHASE)),
    # Under a barrier after the runner. The dog is low enough to run under it.
    "roll":
    clips.CLIPS["roll"],
    "lane_right":
    GUARD_DODGE,
    "lane_left":
    once((0, CHASE), (0.12, pose(_chasing(0.25), spin=(0, -18, 16))), (0.28, pose(_chasing(0.6), spin=(0, -6, 4))),
         (0.45, CHASE)),
    "lunge":
    cycle(0.56, lambda phase: pose(_chasing(phase), spine=(20, 15, 0), head=(-22, -12, 0), handL=(-1.6, 7.5, 2.5))),
    "catch_lift":
    _catch(HOIST, nudged(HOIST, spine=(0, 0, 3), head=(6, 0, 0), hips=(0, -0.12, 0)), 0.5),
    "catch_scold":
    _catch(STOOP, nudged(STOOP, handR=(0.2, 1.2, -0.6), head=(-8, 0, 0), spine=(-5, 0, 0)), 0.2),
    "catch_lick":
    _catch(LAUGH, nudged(LAUGH, hips=(0, -0.25, 0), spine=(7, 0, 0)), 0.15),
    "hit_train":
    once((0, CHASE), (0.05, clips.SPLAT), (0.3, pose(clips.FLUNG, root=(-11, 25, -6), spin=(-120, 0, 60))),
         (1.0, pose(clips.SPLAT, root=(-40, 32, -22), spin=(-340, 0, 140)))),
}

# --- The dog

LEGS = {"FrontL": (-0.65, 1.5), "FrontR": (0.65, 1.5), "BackL": (-0.65, -1.7), "BackR": (0.65, -1.7)}
DOG = Skeleton(
    {
        "Root": (None, (0, 0, 0)),
        "Fore": ("Root", (0, 2.2, 0)),
        "Hind": ("Root", (0, 2.2, 0)),
        "Head": ("Fore", (0, 3.2, 2.1)),
        "EarL": ("Head", (-0.95, 4.9, 2.4)),
        "EarR": ("Head", (0.95, 4.9, 2.4)),
        "Tail": ("Hind", (0, 2.6, -2.4)),
        **{name: ("Fore" if z > 0 else "Hind", (x, 1.8, z))
           for name, (x, z) in LEGS.items()},
    }, moved=("Root", ))


def dog():
    fur, pale, dark = "#b8642c", "#f0bd80", "#5d2f1e"
    profile = [(0, -2.7), (0.7, -2.4), (1.0, -1.7), (0.98, -0.9), (1.1, -0.85), (1.12, -0.3), (1.14, 0.1), (1.18, 0.6),
               (1.2, 1.1), (1.12, 1.15), (1.05, 1.9), (0.6, 2.5), (0, 2.65)]
    body = lathe(profile, [fur] * 3 + ["lime", "lime", "silver", "lime", "lime", "lime", fur, pale, pale], sides=10,
                 smooth=70).rotate(x=90).move(0, 2.2, 0)
    mesh = body.bind(lambda p: between("Hind", "Fore", -1, 1, p.z))
    neck = cylinder(0.7, 1.5, fur, sides=8) + torus(0.75, 0.18, "red", (0, 0.1, 0), 10, 4) + ball(
        (0.26, 0.26, 0.1), "gold", (0, -0.15, 0.95), 6, 3)
    mesh += neck.rotate(x=25).move(0, 3.1, 2.0).bind("Fore")
    head = ball((1.1, 1.02, 1.1), fur, (0, 4.3, 2.6), 12, 7) + blob(
        (0.58, 0.45, 1.0), pale, (0, 3.95, 3.75), 2.4, 8, 5) + ball((0.33, 0.26, 0.26), "ink", (0, 4.2, 4.72), 6, 4)
    head += ball((0.26, 0.1, 0.6), "#ff7d96", sides=6, rings=4).rotate(x=35).move(0.15, 3.35, 4.1)
    eye = ball((0.33, 0.38, 0.2), "#ffffff", (0, 0, 0), 8, 4) + ball(
        (0.19, 0.24, 0.12), "ink", (-0.04, 0, 0.13), 8, 4) + box(
            (0.5, 0.13, 0.14), dark).rotate(z=6).move(0, 0.42, -0.05)
    mesh += (head + eye.rotate(x=-12, y=26).move(0.48, 4.65, 3.42).both_sides()).bind("Head")
    mesh += ball((0.2, 1.1, 0.62), dark, (0, -0.9, 0), 8, 5).rotate(z=14).move(0.98, 4.9, 2.4).bind("EarR").both_sides()
    mesh += tube(spline([(0, 2.5, -2.3), (0, 3.1, -3.2), (0, 4.2, -3.5)], 2), [0.32, 0.3, 0.26, 0.2, 0],
                 [fur, fur, dark, dark], 6, up=(1, 0, 0)).bind("Tail")
    leg = lathe([(0.3, 0.3), (0.34, 0.9), (0.55, 1.7), (0.3, 2.3)], fur, sides=7, caps=False, smooth=90) + ball(
        (0.42, 0.32, 0.56), pale, (0, 0.3, 0.16), 8, 4)
    mesh += join(leg.move(x, 0, z).bind(name) for name, (x, z) in LEGS.items())
    return bake_occlusion(mesh.lit_as("character"), 1.2, 0.6)


DOG_STAND = {
    "root": (0, 0, 0), "spin": (0, 0, 0), "arch": 0, "head": (0, 0, 0), "ears": (0, 0), "tail": (0, 0), "front": (0, 0),
    "back": (0, 0)
}


def solve_dog(clip, time):
    """`front` and `back` swing the (left, right) legs; `ears` is (back, out) and `tail` (up, sideways)."""
    controls, frame = clip.pose(time), Frame(DOG)
    spin, pivot = euler(*controls["spin"]), Vector((0, 2.2, 0))
    frame.turn["Root"], frame.shift["Root"] = spin, Vector(controls["root"]) + pivot - spin @ pivot
    frame.turn.update(Fore=euler(controls["arch"]), Hind=euler(-controls["arch"]), Head=euler(*controls["head"]),
                      Tail=euler(controls["tail"][0], 0, controls["tail"][1]))
    for index, (side, sign) in enumerate(rig.SIDES):
        frame.turn["Ear" + side] = euler(controls["ears"][0], 0, controls["ears"][1] * sign)
        frame.turn["Front" + side], frame.turn["Back" + side] = euler(controls["front"][index]), euler(
            controls["back"][index])
    return frame


def _galloping(phase):

    def pair(lead):
        return [58 * sine(phase + lead + lag) for lag in (0, 0.08)]

    return pose(DOG_STAND, root=(0, 0.35 - 0.5 * min(0.4, sine(phase)), 0), spin=(-8 * cosine(phase + 0.5), 0, 0),
                arch=11 * sine(phase), head=(-10 * sine(phase + 0.05), 0, 0), ears=(45, 50 + 32 * sine(phase - 0.1)),
                tail=(-22, 22 * sine(phase)), front=pair(0), back=pair(0.5))


GALLOP = _galloping(0)
POUNCE = pose(DOG_STAND, spin=(-20, 0, 0), arch=-8, ears=(55, 25), front=(-70, -60), back=(65, 75), tail=(-35, 0))
DOG_DROP = pose(POUNCE, spin=(14, 0, 0), ears=(10, 125), front=(-35, -25), back=(25, 35), tail=(15, 0))
DOG_BESIDE = pose(DOG_STAND, root=(7.5, 0, clips.FALL_BACK), spin=(0, -105, 0))
BEG = pose(DOG_BESIDE, root=(5.7, 0.5, clips.FALL_BACK), spin=(-26, -90, 0), head=(22, 0, 0), front=(-30, -15),
           back=(26, 26))
BOW = pose(DOG_BESIDE, spin=(12, -105, 0), root=(7.5, -0.1, clips.FALL_BACK), head=(-25, 0, 0), front=(-55, -55),
           back=(-12, -12))


def _wagging(first, second, beat):
    beats = [(0.4 + beat * i, pose((first, second)[i % 2], tail=(0, 35 * (-1)**i))) for i in range(round(2.6 / beat))]
    return once((0, GALLOP), *beats, (3.2, first))


def _dog_swerve(sign):
    return once((0, GALLOP), (0.1, pose(_galloping(0.27), spin=(0, 24 * sign, -16 * sign))), (0.27, _galloping(0.75)),
                (0.36, GALLOP))


DOG_CLIPS = {
    "idle":
    cycle(
        1.2, lambda phase: pose(DOG_STAND, arch=1.5 * sine(2 * phase), head=(0, 0, 8 * sine(phase)), tail=(0, 30 * sine(
            3 * phase)))),
    "run_start":
    once((0, DOG_STAND), (0.15, pose(POUNCE, root=(0, 1.4, 0))), (0.36, pose(DOG_DROP, ears=(10, 80))), (0.55, GALLOP)),
    "run":
    cycle(0.36, _galloping),
    "lunge":
    cycle(0.36, lambda phase: nudged(_galloping(phase), head=(-18 * max(0, sine(phase)), 0, 0))),
    "jump":
    once((0, GALLOP), (0.12, POUNCE), (0.5, pose(POUNCE, spin=(0, 0, 0), ears=(30, 85)))),
    "fall":
    looped((0, DOG_DROP), (0.15, pose(DOG_DROP, ears=(20, 100), front=(-20, -40))), length=0.3),
    "land":
    once((0, DOG_DROP), (0.08, pose(DOG_STAND, root=(0, -0.4, 0), front=(-45, -45), back=(45, 45))), (0.25, GALLOP)),
    "lane_left":
    _dog_swerve(-1),
    "lane_right":
    _dog_swerve(1),
    "catch_lift":
    _wagging(DOG_BESIDE, pose(BEG, root=(6.6, 1.6, clips.FALL_BACK), ears=(0, 70), head=(-5, 0, 0)), 0.22),
    "catch_scold":
    _wagging(BOW, pose(BOW, head=(-42, 0, 0), ears=(0, 35)), 0.18),
    "catch_lick":
    _wagging(BEG, pose(BEG, head=(-4, 0, 10), ears=(0, 25)), 0.15),
    "hit_train":
    once((0, GALLOP), (0.3, pose(DOG_DROP, root=(9, 30, -4), spin=(-160, 0, -60))),
         (1.0, pose(DOG_DROP, root=(34, 38, -22), spin=(-480, 0, -150)))),
}
