"""The runners' clips. A pose lists only the controls (see rig.STAND) that differ from the pose it builds on."""

import math

from motion import cycle, keyed, looped, once
from rig import ANKLE_Y, STAND, mirrored

DECK_HEIGHT = 1.5
POGO_PEG, POGO_HANDLE = (0.95, 2.0, 0.9), (1.05, 6.9, 2.1)


def pose(base=STAND, **changes):
    return {**base, **changes}


def both(**right):
    """Controls for the right side, named without the R, and their mirror image."""
    controls = {name + "R": value for name, value in right.items()}
    return {**controls, **mirrored(controls)}


def flipped(clip):
    return clip._replace(pose=lambda time: mirrored(clip.pose(time)))


def sine(phase):
    return math.sin(math.tau * phase)


def cosine(phase):
    return math.cos(math.tau * phase)


def nudged(base, **offsets):
    return {**base, **{name: [a + b for a, b in zip(base[name], offset)] for name, offset in offsets.items()}}


def breathing(base, length=2.4, depth=1.0):

    def at(phase):
        rise, late = sine(phase) * depth, sine(phase - 0.15) * depth
        return nudged(base, hips=(0, 0.07 * rise - 0.07, 0), spine=(-2 * late, 0, 0),
                      head=(2 * sine(phase - 0.3), 3 * cosine(phase), 0))

    return cycle(length, at)


# --- Running

# A foot is down for this share of a stride and travels this far meanwhile. At the pace that the game plays the clip,
# that is the runner's own speed, so the foot stands still on the ground.
GROUND_SHARE, GROUND_TRAVEL = 0.11, 4.0
_FOOT_SWING = keyed(*((time, {"foot": (y, z), "pitch": pitch})
                      for time, y, z, pitch in ((GROUND_SHARE, 1.2, 1.8 - GROUND_TRAVEL, 35), (0.28, 2.2, -2.9, 85),
                                                (0.5, 2.9, -1.7, 115), (0.68, 2.3, 0.5, 40), (0.88, 2.0, 2.6, -28),
                                                (1, ANKLE_Y + 0.1, 1.8, -12))))


def _stride(phase):
    """(ankle height, ankle forward, foot pitch); a planted foot moves back at an even speed."""
    phase %= 1
    if phase >= GROUND_SHARE:
        swing = _FOOT_SWING(phase)
        return (*swing["foot"], swing["pitch"])
    share = phase / GROUND_SHARE
    heel, toe = max(0, 1 - share * 4), max(0, share * 2 - 1)
    return ANKLE_Y + 0.1 * heel + 0.4 * toe, 1.8 - GROUND_TRAVEL * share, 35 * toe - 12 * heel


def running(phase, lean=16, bounce=0.36):
    swing, step = cosine(phase + 0.08), cosine(2 * phase - 0.2)
    result = pose(hips=(0.1 * sine(phase + 0.1), -0.12 - bounce * step, 0.1),
                  pelvis=(lean * 0.5, -12 * swing, 3 * sine(phase)),
                  spine=(lean * 0.6 + 3 * step, 30 * swing, -3 * sine(phase)),
                  head=(-lean * 0.8 + 2 * cosine(2 * phase - 0.45), -15 * swing, 0), squash=1 - 0.025 * step, wind=68,
                  flutter=15)
    for side, sign, offset in (("R", 1, 0), ("L", -1, 0.5)):
        height, forward, pitch = _stride(phase + offset)
        ahead = -swing * sign
        result["foot" + side], result["ankle" + side] = (0.68 * sign, height, forward), (pitch, 0, 0)
        result["hand" + side] = (sign * (2.05 - 0.4 * ahead), 5.2 + 0.55 * ahead + 0.6 * ahead * ahead,
                                 0.35 + 1.6 * ahead)
        result["elbow" + side] = (sign * 0.55, -0.4 - 0.7 * ahead, -1)
    return result


def bounding(phase):
    base = running(phase, lean=10, bounce=0.3)
    return pose(base, root=(0, 1.3 * max(0, sine(phase * 2 % 1 / 1.2 - 0.33)), 0),
                squash=1 - 0.07 * cosine(2 * phase - 0.2))


def running_with_magnet(phase):
    return pose(running(phase), handR=(2.7, 7.3 + 0.15 * sine(2 * phase), 1.8), elbowR=(0.6, -1, -0.2))


RUN = running(0)
AIR = pose(wind=50, flutter=16)
CROUCH = pose(hips=(0, -1.3, -0.3), pelvis=(20, 0, 0), spine=(18, 0, 0), head=(-22, 0, 0), squash=0.92,
              **both(hand=(2.3, 5.0, -1.3)))
LEAP = pose(AIR, squash=1.1, spine=(-6, 14, 0), head=(-6, -8, 0), footL=(-0.7, 2.9, 1.3), ankleL=(15, 0, 0),
            footR=(0.7, 0.9, -0.9), ankleR=(60, 0, 0), handR=(2.5, 9.0, 1.0), elbowR=(1, -0.5, 0),
            handL=(-2.9, 5.4, -1.3), wind=30)
SOAR = pose(LEAP, squash=1, pelvis=(10, 0, 0), spine=(4, 12, 0), footL=(-0.9, 2.9, 2.0), ankleL=(-15, 0, 0),
            footR=(0.9, 2.9, -2.3), ankleR=(100, 0, 0), handR=(3.5, 8.2, 0.8), handL=(-3.7, 7.2, -0.7),
            elbowL=(-0.3, -1, -0.6), wind=70)
DROP = pose(AIR, spine=(10, 0, 0), head=(6, 0, 0), footL=(-1, 1.5, 0.9), footR=(1, 1.9, -0.6), ankleL=(10, 0, 0),
            ankleR=(40, 0, 0), **both(hand=(3.5, 8.2, 0.1), elbow=(0.5, -1, -0.5)), wind=115, squash=1.03)
TUCK = pose(hips=(0, -1.9, -2.1), pelvis=(25, 0, 0), spine=(80, 0, 0), head=(50, 0, 0), pivot=2.9, squash=1, wind=35,
            flutter=9, **both(foot=(1.0, 1.2, -1.2), ankle=(50, 0, 0), hand=(1.5, 5.6, 1.9), elbow=(1, -0.3, -0.3)))
HEAD_OVER_HEELS = (360, 0, 0)


def falling(phase):
    flap = sine(phase)
    return nudged(DROP, handL=(0, 0.4 * flap, 0.5 * cosine(phase)), handR=(0, -0.4 * flap, -0.5 * cosine(phase)),
                  footL=(0, 0.3 * flap, 0.3 * flap), footR=(0, -0.3 * flap, -0.3 * flap))


def _tumble(start, end, length, lift=0.0):
    tuck = pose(TUCK, root=(0, lift, 0))
    return once((0, start), (length * 0.14, pose(tuck, spin=(35, 0, 0))), (length * 0.8, pose(tuck, spin=(335, 0, 0))),
                (length, pose(end, spin=HEAD_OVER_HEELS)))


DODGE = pose(RUN, spin=(0, 0, -20), pivot=3, hips=(0, -0.3, 0), spine=(12, -10, 8), head=(-10, 0, 10),
             footL=(-2.1, 1.3, -0.8), ankleL=(40, 0, 0), footR=(0.9, 2.4, 0.9), ankleR=(10, 0, 0),
             handL=(-3.7, 6.8, -0.6), handR=(2.2, 5.9, 1.6))
DODGE_RIGHT = once((0, RUN), (0.09, DODGE), (0.2, pose(DODGE, spin=(0, 0, -9), footL=(-1, 2.3, -1.4))), (0.33, RUN))
TRIP = pose(RUN, pelvis=(28, 0, 0), spine=(30, 0, 0), head=(-35, 0, 0), hips=(0, -0.6, 0.4), footR=(0.8, 2.6, -2.3),
            ankleR=(100, 0, 0), footL=(-0.8, 0.8, 1.3), ankleL=(0, 0, 0), handL=(-3, 8.6, 0.8), handR=(3.4, 6.4, -1.4),
            **both(elbow=(1, -0.6, -0.6)))
BUMP = pose(RUN, spin=(0, 25, 20), pivot=1, spine=(0, 20, 14), head=(0, 15, -18), footR=(1.8, 2.2, 0.3),
            footL=(-0.9, 0.8, 0), ankleL=(0, 0, 0), handR=(3, 8.8, 0.6), handL=(-3.8, 6.8, 0), squash=0.94,
            **both(elbow=(1, -0.6, -0.6)))
BUMP_RIGHT = once((0, RUN), (0.08, BUMP), (0.26, pose(running(0.5), spin=(0, -10, -8), pivot=1, handL=(-3.3, 8, 0))),
                  (0.5, RUN))

RUN_CLIPS = {
    "run":
    cycle(0.5, running),
    "run_magnet":
    cycle(0.5, running_with_magnet),
    "run_sneakers":
    cycle(0.7, bounding),
    "run_start":
    once((0, STAND), (0.12, pose(spine=(-6, 35, 0), head=(0, 60, 0), squash=1.06, **both(hand=(2.9, 6.4, 0.8)))),
         (0.3, pose(CROUCH, footR=(0.8, 1.0, -1.4), ankleR=(30, 0, 0), handR=(1.8, 6.2, 1.6))),
         (0.42, running(0.7, lean=36)), (0.55, RUN)),
    "jump":
    once((0, pose(CROUCH, wind=68, flutter=15)), (0.1, LEAP), (0.32, SOAR), (0.5, nudged(SOAR, footR=(0, -0.3, 0.5)))),
    "jump_sneakers":
    once((0, pose(CROUCH, wind=68, flutter=15)), (0.1, pose(LEAP, squash=1.18)), (0.3, pose(SOAR, spin=(0, 200, 0))),
         (0.6, pose(SOAR, spin=(0, 360, 0)))),
    "double_jump":
    _tumble(SOAR, DROP, 0.5, lift=2.5),
    "fall":
    cycle(0.5, falling),
    "land":
    once((0, pose(DROP, **both(foot=(0.9, ANKLE_Y, 0.3), ankle=(0, 0, 0)))),
         (0.07, pose(CROUCH, squash=0.84, wind=80, **both(hand=(3.2, 5.6, 0.6)))), (0.22, RUN)),
    "roll":
    _tumble(RUN, RUN, 0.6),
    "lane_right":
    DODGE_RIGHT,
    "lane_left":
    flipped(DODGE_RIGHT),
    "stumble":
    once((0, RUN), (0.1, TRIP), (0.3, pose(mirrored(TRIP), spine=(15, 0, 0))), (0.55, RUN)),
    "stumble_minor":
    once((0, RUN), (0.09, pose(TRIP, pelvis=(14, 0, 0), spine=(16, 0, 0))), (0.2, running(0.5)), (0.4, RUN)),
    "stumble_right":
    BUMP_RIGHT,
    "stumble_left":
    flipped(BUMP_RIGHT),
}
RUN_CLIPS["jump_mirrored"] = flipped(RUN_CLIPS["jump"])

# --- Deaths and catches. All end FALL_BACK behind the obstacle, where the pursuers' clips expect the runner.

FALL_BACK = -4
SPLAT = pose(head=(-10, 55, 0), spine=(-8, 0, 0), squash=1.08, wind=100,
             **both(hand=(3.4, 8.6, 0.6), elbow=(1, -1, -0.5), foot=(2, 1.3, 0.3), ankle=(0, 50, 0)))
SEATED = pose(root=(0, 0, FALL_BACK), hips=(0, -3.3, 0), pelvis=(-14, 0, 0), spine=(20, 0, 0), head=(10, 0, 8), wind=35,
              **both(foot=(1.6, 0.75, 2.9), ankle=(-70, 20, 0), hand=(2.6, 4.5, -0.4)))
SPRAWLED = pose(root=(0, -2.5, FALL_BACK), spin=(-86, 0, 0), head=(14, 20, 0), wind=0, flutter=0,
                **both(foot=(1.6, 1.0, -0.3), ankle=(10, 25, 0), hand=(3.8, 7.3, -0.6), elbow=(0.3, -1, -0.2)))
FLUNG = pose(AIR, root=(0, 2, -2.5), spin=(-45, 0, 0), spine=(20, 0, 0), head=(15, 0, 0),
             **both(foot=(1.2, 2, 2), ankle=(-30, 0, 0), hand=(2.4, 7.4, 2.2)))
DANGLING = pose(root=(-0.6, 2.2, FALL_BACK), spin=(8, 0, 10), pivot=7.5, spine=(8, 0, 0), head=(14, -20, 0),
                **both(ankle=(45, 0, 0), hand=(1.9, 4.3, 0.8)))


def _dazed(phase):
    return nudged(SEATED, spine=(5 * sine(phase), 0, 6 * cosine(phase)),
                  head=(9 * sine(phase - 0.12), 0, 11 * cosine(phase - 0.12) - 8))


def _kicking(phase):
    kick = sine(phase * 2)
    return nudged(DANGLING, spin=(0, 12 * sine(phase), 3 * cosine(phase)), footL=(0, 0.7 + 0.5 * kick, 1.2 * kick),
                  footR=(0, 0.7 - 0.5 * kick, -1.2 * kick), handL=(0, 0.5, -kick), handR=(0, 0.5, kick))


def _giggling(phase):
    wriggle = sine(phase * 2)
    return nudged(pose(SEATED, handR=(2.6, 8, 1.4),
                       elbowR=(1, -1, 0)), spine=(-8, 0, 14 + 3 * wriggle), head=(-12, -25 + 10 * sine(phase), 8),
                  footL=(0, 0.35 + 0.35 * wriggle, 0), footR=(0, 0.35 - 0.35 * wriggle, 0))


DEATH_CLIPS = {
    "death_bounce":
    once((0, RUN), (0.05, SPLAT), (0.16, SPLAT), (0.36, FLUNG), (0.54, pose(SPRAWLED, **both(foot=(1.2, 1.8, 2.2)))),
         (0.66, nudged(SPRAWLED, root=(0, 0.7, 0), footL=(0, 0.5, 1.5))), (0.8, SPRAWLED), (1.0, SPRAWLED)),
    "death_spin":
    once((0, RUN), (0.08, BUMP), (0.35, pose(DROP, root=(0, 1.5, -2.5), spin=(0, 230, 12))),
         (0.6, pose(SEATED, spin=(0, 360, 0), squash=0.82)), (0.75, pose(SEATED, spin=(0, 360, 0), squash=1.05)),
         (1.0, pose(SEATED, spin=(0, 360, 0)))),
    "death_trip":
    once((0, RUN), (0.1, TRIP), (0.32, pose(TUCK, root=(0, 2.5, -2), spin=(170, 0, 0))),
         (0.58, pose(SEATED, spin=HEAD_OVER_HEELS, squash=0.82)),
         (0.74, pose(SEATED, spin=HEAD_OVER_HEELS, squash=1.05)), (1.0, pose(SEATED, spin=HEAD_OVER_HEELS))),
    "death_train":
    once((0, RUN), (0.05, SPLAT), (0.25, pose(FLUNG, root=(0, 23, -11), spin=(-30, 110, 20))),
         (0.55, pose(SPLAT, root=(0, 28.8, -14), spin=(20, 180, 12), head=(-10, 0, 0))),
         (0.95, pose(SPLAT, root=(0, 28.4, -14), spin=(20, 180, 16), head=(-10, 15, 0))),
         (1.6, pose(SPLAT, root=(0, 16, -27), spin=(20, 180, 35)))),
    "caught_lift":
    cycle(1.0, _kicking),
    "caught_scold":
    cycle(1.6, _dazed),
    "caught_lick":
    cycle(1.0, _giggling),
}

# --- Boards: left foot forward, chest to the right.

RIDE = pose(root=(0, DECK_HEIGHT, 0), pivot=0, hips=(-0.15, -0.75, -0.1), pelvis=(12, 62, 0), spine=(10, -18, 0),
            head=(-12, -40, 0), footL=(-0.2, ANKLE_Y, 1.55), footR=(-0.3, ANKLE_Y, -1.6),
            ankleL=(0, 55, 0), ankleR=(0, 88, 0), handL=(-3.5, 5.8, 0.5), handR=(3.5, 6.0, 0.1),
            **both(elbow=(0.3, -0.6, -1)), wind=66, flutter=15)
RIDE_DEEP = pose(RIDE, hips=(-0.5, -1.7, -0.1), pelvis=(24, 62, 0), spine=(20, -18, 0), head=(-28, -38, 0))
GRAB = pose(RIDE_DEEP, root=(0, DECK_HEIGHT + 1.6, 0), spin=(-14, 0, 12), handR=(1.6, 4.6, 1.6),
            handL=(-3.2, 8.6, -0.4))
LUGE = pose(root=(0, DECK_HEIGHT - 0.5, 0), pivot=0, hips=(0, -3.3, 0.6), pelvis=(-78, 0, 0), spine=(8, 0, 0),
            head=(32, 0, 0), wind=150, flutter=10,
            **both(foot=(0.75, 0.9, 3.4), ankle=(-55, 0, 0), hand=(2.1, 4.5, -0.3)))


def hovering(base, sway=4.0):

    def at(phase):
        return nudged(base, root=(0, 0.2 * sine(phase), 0), spin=(1.5 * cosine(phase), 0, sway * sine(phase + 0.2)),
                      hips=(0, -0.12 * sine(phase - 0.1), 0), handL=(0, 0.3 * sine(phase - 0.2), 0),
                      handR=(0, -0.3 * sine(phase - 0.2), 0))

    return cycle(1.2, at)


def _carve(base, deep, sign):
    return once((0, base), (0.11, pose(deep, spin=(0, 8 * sign, -26 * sign))),
                (0.27, pose(base, spin=(0, 0, 6 * sign))), (0.4, base))


def _board_jump(peak, turn=0, flip=0):
    return once((0, RIDE_DEEP), (0.1, pose(RIDE, spin=(-26, 0, 0), hips=(0, -0.3, 0), squash=1.06)),
                (0.33, pose(peak, spin=(peak["spin"][0], turn * 0.55, peak["spin"][2]), board_spin=(0, 0, flip * 0.6))),
                (0.62, pose(RIDE, spin=(4, turn, 0), board_spin=(0, 0, flip))))


OVER_BOARD = pose(RIDE, root=(0, DECK_HEIGHT + 1, 0), board=(0, -0.9, 0), hips=(0, -0.1, 0), footL=(-0.2, 2.0, 2.0),
                  footR=(-0.3, 2.2, -2.0), **both(hand=(3.5, 8, 0)))
FAST = pose(RIDE_DEEP, pelvis=(30, 40, 0), spine=(26, -25, 0), head=(-42, -16, 0), wind=40,
            **both(hand=(2.4, 4.9, -1.5)))
GLIDE = pose(RIDE, spin=(-8, 0, 0), hips=(0, -0.4, 0), pelvis=(5, 35, 0), spine=(0, -28, 0), head=(0, -8, 0),
             **both(hand=(3.95, 7.2, 0)))
SHOW_RIDE = pose(RIDE, head=(-10, -25, 0), wind=40, flutter=9)

BOARD_CLIPS = {
    "board_on":
    once((0, pose(RUN, board=(0, 0.6, 0))), (0.15, pose(OVER_BOARD, board_spin=(0, 180, 0))),
         (0.32, pose(RIDE_DEEP, board_spin=(0, 360, 0))), (0.5, pose(RIDE, board_spin=(0, 360, 0)))),
    "board_ride":
    hovering(RIDE),
    "board_fast":
    hovering(FAST, 2),
    "board_low":
    hovering(LUGE, 2),
    "board_glide":
    hovering(GLIDE, 7),
    "board_grind":
    hovering(pose(RIDE_DEEP, root=(0, 0.9, 0), spin=(0, -55, 0), head=(-22, 5, 0), handL=(-3.6, 7.6, 0)), 2),
    "board_jump":
    _board_jump(GRAB),
    "board_jump_spin":
    _board_jump(GRAB, turn=360),
    "board_jump_flip":
    _board_jump(OVER_BOARD, flip=360),
    "board_fall":
    hovering(pose(RIDE, spin=(7, 0, 0), hips=(0, -0.4, 0), wind=110, **both(hand=(3.5, 8, 0)))),
    "board_land":
    once((0, RIDE), (0.08, pose(RIDE_DEEP, root=(0, 0.8, 0), squash=0.92)), (0.3, RIDE)),
    "board_roll":
    once((0, RIDE), (0.1, LUGE), (0.47, LUGE), (0.6, RIDE)),
    "board_left":
    _carve(RIDE, RIDE_DEEP, -1),
    "board_right":
    _carve(RIDE, RIDE_DEEP, 1),
    "board_low_left":
    _carve(LUGE, LUGE, -1),
    "board_low_right":
    _carve(LUGE, LUGE, 1),
    "board_stumble":
    once((0, RIDE), (0.1, pose(GLIDE, spin=(10, 25, 16))), (0.28, pose(RIDE_DEEP, spin=(-5, -18, -12))), (0.5, RIDE)),
    "menu_board_idle":
    hovering(SHOW_RIDE),
    "menu_board_intro":
    once((0, SHOW_RIDE), (0.2, RIDE_DEEP), (0.5, pose(OVER_BOARD, board_spin=(0, 0, 200))),
         (0.8, pose(RIDE_DEEP, board_spin=(0, 0, 360))), (1.1, pose(SHOW_RIDE, board_spin=(0, 0, 360)))),
    "menu_board_unlock":
    once((0, SHOW_RIDE), (0.25, pose(RIDE_DEEP, spin=(0, -25, 0))), (0.65, pose(GRAB, spin=(-14, 200, 12))),
         (1.0, pose(RIDE_DEEP, spin=(0, 360, 0))), (1.25, pose(SHOW_RIDE, spin=(0, 360, 0), handR=(2.7, 9.2, 0.5))),
         (1.8, pose(SHOW_RIDE, spin=(0, 360, 0)))),
}

# --- Jetpack and pogo stick

FLY = pose(spin=(62, 0, 0), pivot=5.5, spine=(-12, 0, 0), head=(-36, 0, 0), footL=(-0.8, 1.0, -0.4),
           footR=(0.8, 1.9, -1.2), wind=8, flutter=11,
           **both(ankle=(65, 0, 0), hand=(3.6, 5.7, -0.5), elbow=(0.2, 0, -1)))
BANK_RIGHT = once((0, FLY), (0.14, pose(FLY, spin=(58, 20, -38))), (0.45, FLY))
ON_POGO = pose(
    pivot=5, hips=(0, 1.5, -0.5), pelvis=(10, 0, 0), spine=(8, 0, 0), head=(-14, 0, 0), hold=1, wind=35, flutter=14,
    **both(foot=(POGO_PEG[0], POGO_PEG[1] + ANKLE_Y, POGO_PEG[2] - 0.3), ankle=(0, 10, 0),
           hand=(POGO_HANDLE[0] + 0.2, POGO_HANDLE[1], POGO_HANDLE[2] - 0.45), elbow=(1, -0.2, -0.6)))
POGO_SPLIT = pose(ON_POGO, hips=(0, 1.9, -0.7), wind=75, **both(foot=(3.2, 4.8, -0.6), ankle=(20, 40, 50)))


def _flying(phase):
    kick = sine(phase)
    return nudged(FLY, root=(0, 0.3 * kick, 0), spin=(2 * cosine(phase), 0, 5 * kick),
                  footL=(0, 0.4 + 0.4 * kick, -0.4 * kick), footR=(0, -0.4 * kick, 0.4 * kick))


AIR_CLIPS = {
    "flight_start":
    once((0, CROUCH), (0.14, pose(FLY, spin=(5, 0, 0), head=(-20, 0, 0), squash=1.15)),
         (0.4, pose(FLY, spin=(30, 0, 0))), (0.7, FLY)),
    "flight":
    cycle(1.2, _flying),
    "flight_right":
    BANK_RIGHT,
    "flight_left":
    flipped(BANK_RIGHT),
    "pogo_launch":
    once((0, pose(ON_POGO, hips=(0, 0.5, -0.9), squash=0.8)), (0.12, pose(ON_POGO, squash=1.16)), (0.4, ON_POGO)),
    "pogo":
    cycle(
        0.8, lambda phase: nudged(ON_POGO, spin=(4 * sine(phase), 0, 5 * cosine(phase)), hips=(0, 0.15 * sine(phase) -
                                                                                               0.15, 0))),
    "pogo_trick":
    once((0, ON_POGO), (0.25, pose(POGO_SPLIT, spin=(0, 90, 0))), (0.6, pose(POGO_SPLIT, spin=(0, 300, 0))),
         (0.9, pose(ON_POGO, spin=(0, 360, 0)))),
}

# --- At rest and in menus

AKIMBO = pose(hips=(0.15, -0.1, 0), pelvis=(0, 0, 4), spine=(-6, 0, -6), head=(2, 0, 5), footL=(-1.25, ANKLE_Y, 0.3),
              ankleL=(0, -24, 0), wind=24, flutter=6, **both(hand=(1.85, 5.15, 0.3), elbow=(1, 0.1, -0.4)))
CARRYING = pose(AKIMBO, handR=(2.5, 5.5, 1.5), elbowR=(0.4, -1, -0.7))
READY = pose(hips=(0, -0.5, 0), pelvis=(6, 18, 0), spine=(6, -6, 0), head=(-8, -12, 0), footL=(-1.2, ANKLE_Y, 0.7),
             footR=(1.2, ANKLE_Y, -0.6), ankleR=(0, 35, 0), handL=(-1.9, 6.2, 1.7), handR=(2.0, 5.5, 1.2),
             **both(elbow=(0.6, -1, -0.5)), wind=35, flutter=7)
FIST_UP = pose(AKIMBO, spine=(-8, 0, 7), head=(-8, 0, -2), handR=(2.9, 9.0, 0.6), elbowR=(1, -0.5, 0))
STAR_JUMP = pose(root=(0, 2.2, 0), spine=(-10, 0, 0), head=(-10, 0, 0), squash=1.07, wind=60,
                 **both(foot=(1.9, 1.6, -0.6), ankle=(35, 15, 15), hand=(3.1, 8.9, 0.4), elbow=(1, -0.6, 0)))
DIP = pose(CROUCH, hips=(0, -1.0, -0.2), spine=(8, 0, 0), head=(-16, 0, 0),
           **both(hand=(1.9, 5.8, 1.4), elbow=(0.6, -1, -0.4)))
WAVES = [pose(FIST_UP, handR=(x, y, 0.8), head=(0, 0, tilt)) for x, y, tilt in ((2.6, 8.9, 5), (3.6, 8.1, 8))]
PUFFED = pose(hips=(0, -0.7, -0.5), pelvis=(24, 0, 0), spine=(16, 0, 0), head=(-28, 0, 0), hold=1,
              **both(foot=(1.15, ANKLE_Y, 0), hand=(1.35, 3.4, 1.0), elbow=(1, 0, -0.3)))

MENU_CLIPS = {
    "idle":
    breathing(CARRYING),
    "idle_look":
    once((0, CARRYING), (0.4, pose(CARRYING, head=(0, 48, 0), spine=(-6, 14, -6))),
         (1.1, pose(CARRYING, head=(-4, 52, 0), spine=(-6, 16, -6))),
         (1.6, pose(CARRYING, head=(0, -45, 4), spine=(-6, -12, -6))),
         (2.3, pose(CARRYING, head=(-4, -50, 4), spine=(-6, -14, -6))), (2.8, CARRYING)),
    "menu_idle":
    breathing(AKIMBO),
    "menu_pose":
    breathing(READY, 1.2, 1.8),
    "menu_event":
    breathing(FIST_UP),
    "menu_breath":
    breathing(PUFFED, 1.0, 2.2),
    # The clip that the animation previewer opens on: Kestin at rest on the home screen, breathing slowly.
    "FestiveKestin_Breathe":
    breathing(CARRYING, 3.2, 1.4),
    "menu_wave":
    once((0, AKIMBO), *((0.3 + 0.2 * i, WAVES[i % 2]) for i in range(5)), (1.6, AKIMBO)),
    "menu_change":
    once((0, AKIMBO), (0.12, DIP), (0.34, pose(STAR_JUMP, root=(0, 1.2, 0), spin=(0, 190, 0))),
         (0.56, pose(DIP, spin=(0, 360, 0))), (0.8, pose(AKIMBO, spin=(0, 360, 0)))),
    "menu_unlock":
    once((0, AKIMBO), (0.25, CROUCH), (0.45, STAR_JUMP), (0.7, pose(TUCK, root=(0, 4.5, 0), spin=(-190, 0, 0))),
         (1.0, pose(DIP, spin=(-360, 0, 0))), (1.25, pose(FIST_UP, spin=(-360, 0, 0))),
         (1.8, pose(FIST_UP, spin=(-360, 0, 0))), (2.2, pose(AKIMBO, spin=(-360, 0, 0)))),
    "menu_celebrate":
    looped((0, DIP), (0.28, STAR_JUMP), (0.56, DIP), (0.8, pose(FIST_UP, root=(0, 1.2, 0), footL=(-0.9, 2.4, 0.6))),
           length=1.1),
    "menu_highscore":
    cycle(
        0.56, lambda phase: pose(running(phase, lean=0),
                                 **both(hand=(3.0, 8.6 + 0.4 * sine(2 * phase), 0.6), elbow=(1, -0.6, 0)))),
}

CLIPS = {**RUN_CLIPS, **DEATH_CLIPS, **BOARD_CLIPS, **AIR_CLIPS, **MENU_CLIPS}
