"""The one skeleton of every character and of the guard, and how a pose's controls move it."""

import math

from kit import Node, euler
from mathutils import Vector
from motion import Frame, Skeleton

SHOULDER = Vector((1.32, 6.85, 0))
ARM_SPREAD = 50  # degrees from hanging, at rest
UPPER_ARM, FOREARM = 1.4, 1.3
LEG_X, HIP_Y, KNEE_Y, ANKLE_Y = 0.68, 4.1, 2.45, 0.8
HEAD_CENTRE = Vector((0, 9.15, 0.1))
SIDES = (("L", -1), ("R", 1))

# Loose things rest pointing straight back. name: (parent, start, links, link length)
CHAINS = {
    "ScarfL": ("Chest", (-0.5, 7.35, -0.95), 4, 1.4),
    "ScarfR": ("Chest", (0.5, 7.35, -0.95), 4, 1.4),
    "Hair": ("Head", (0, 10.0, -1.7), 3, 1.1),
    "Tail": ("Hips", (0, 4.2, -0.8), 3, 1.1),
}


def _joints():
    joints = {
        "Root": (None, (0, 0, 0)), "Hips": ("Root", (0, 4.3, 0)), "Spine": ("Hips", (0, 5.0, 0)), "Chest":
        ("Spine", (0, 6.0, 0)), "Head": ("Chest", (0, 7.6, 0)), "AttachBoard": ("Root", (0, 0, 0))
    }
    for side, sign in SIDES:
        shoulder = Vector((SHOULDER.x * sign, SHOULDER.y, 0))
        down = euler(z=ARM_SPREAD * sign) @ Vector((0, -1, 0))
        joints["Arm" + side] = ("Chest", shoulder)
        joints["Forearm" + side] = ("Arm" + side, shoulder + down * UPPER_ARM)
        joints["Hand" + side] = ("Forearm" + side, shoulder + down * (UPPER_ARM + FOREARM))
        joints["Thigh" + side] = ("Hips", (LEG_X * sign, HIP_Y, 0))
        joints["Shin" + side] = ("Thigh" + side, (LEG_X * sign, KNEE_Y, 0))
        joints["Foot" + side] = ("Shin" + side, (LEG_X * sign, ANKLE_Y, 0))
    for name, (parent, start, links, length) in CHAINS.items():
        for link in range(links):
            joints[f"{name}{link + 1}"] = (f"{name}{link}" if link else parent, Vector(start) - Vector(
                (0, 0, link * length)))
    return joints


SKELETON = Skeleton(_joints(), moved=("Root", "Hips", "AttachBoard"), scaled=("Root", ))

# name: (bone, position in the resting model)
ATTACH_POINTS = {
    "AttachPogo": ("Root", (0, 0, 0)),
    "AttachCenter": ("Hips", (0, 5.0, 0)),
    "AttachBack": ("Chest", (0, 6.0, -1.0)),
    "AttachChest": ("Chest", (0, 6.2, 1.2)),
    "AttachHead": ("Head", (0, 11.3, 0)),
    "EyeOrigin": ("Head", (0, 9.1, 1.7)),
    "EyeTarget": ("Head", (0, 9.1, 30)),
    "AttachFootL": ("FootL", (-LEG_X, 0, 0.3)),
    "AttachFootR": ("FootR", (LEG_X, 0, 0.3)),
}


def grip(side):
    """The middle of the fist: +z runs along the forearm and +y towards the thumb."""
    rest = euler(z=ARM_SPREAD * dict(SIDES)[side])
    node = Node("AttachHand" + side, position=rest @ Vector((0, -0.5, 0)))
    node.rotation = rest @ euler(x=90)
    return node


def rig_root():
    nodes = SKELETON.nodes()
    for name, (bone, position) in ATTACH_POINTS.items():
        nodes[bone].children.append(Node(name, position=Vector(position) - SKELETON.rest[bone]))
    for side, _ in SIDES:
        nodes["Hand" + side].children.append(grip(side))
    return nodes["Root"]


# The controls of a pose. Feet are ankle positions that ignore the hips; hands are wrist positions that follow the
# chest, or stay put as `hold` goes to 1. `spin` turns everything about a point `pivot` high. `wind` lifts loose things
# from hanging (0) to straight back (90).
STAND = {
    "root": (0, 0, 0),
    "spin": (0, 0, 0),
    "pivot": 4,
    "squash": 1,
    "hips": (0, -0.08, 0),
    "pelvis": (0, 0, 0),
    "spine": (0, 0, 0),
    "head": (0, 0, 0),
    "footL": (-0.9, ANKLE_Y, 0),
    "footR": (0.9, ANKLE_Y, 0),
    "ankleL": (0, -10, 0),
    "ankleR": (0, 10, 0),
    "handL": (-2.1, 4.4, 0.3),
    "handR": (2.1, 4.4, 0.3),
    "elbowL": (-0.5, -0.2, -1),
    "elbowR": (0.5, -0.2, -1),
    "hold": 0,
    "wind": 12,
    "flutter": 4,
    "board": (0, 0, 0),
    "board_spin": (0, 0, 0),
}
POSITIONS = ("root", "hips", "foot", "hand", "elbow", "board")


def mirrored(pose):
    result = {}
    for name, value in pose.items():
        if not isinstance(value, (int, float)):
            x, y, z = value
            value = (-x, y, z) if name.rstrip("LR") in POSITIONS else (x, -y, -z)
        result[name[:-1] + {"L": "R", "R": "L"}.get(name[-1], name[-1])] = value
    return result


def _trunk(pose):
    frame = Frame(SKELETON)
    spin, pivot = euler(*pose["spin"]), Vector((0, pose["pivot"], 0))
    frame.turn["Root"], frame.shift["Root"] = spin, Vector(pose["root"]) + pivot - spin @ pivot
    width = pose["squash"]**-0.5
    frame.scale["Root"] = Vector((width, pose["squash"], width))
    frame.shift["Hips"], frame.turn["Hips"] = Vector(pose["hips"]), euler(*pose["pelvis"])
    frame.turn["Spine"] = frame.turn["Chest"] = euler(*(angle / 2 for angle in pose["spine"]))
    frame.turn["Head"] = euler(*pose["head"])
    frame.shift["AttachBoard"], frame.turn["AttachBoard"] = Vector(pose["board"]), euler(*pose["board_spin"])
    return frame


def _limbs(frame, pose):
    root = frame.world("Root")
    to_hips, to_chest = frame.world("Hips").inverted() @ root, frame.world("Chest").inverted() @ root
    for side, _ in SIDES:
        ankle = euler(*pose["ankle" + side])
        knee = to_hips.to_3x3() @ (euler(y=pose["ankle" + side][1]) @ Vector((0, 0, 1)))
        foot = to_hips @ Vector(pose["foot" + side])
        # A foot stretched out ahead has its knee above it, and one kicked up behind has it below.
        pole = (knee.x, (foot.z * 0.5), 1)
        frame.reach("Thigh" + side, "Shin" + side, "Foot" + side, foot, pole, (0, 0, 1))
        frame.turn[
            "Foot" +
            side] = (frame.turn["Hips"] @ frame.turn["Thigh" + side] @ frame.turn["Shin" + side]).inverted() @ ankle
        hand = Vector(pose["hand" + side])
        hand = (hand - SKELETON.rest["Chest"]).lerp(to_chest @ hand, pose["hold"])
        frame.reach("Arm" + side, "Forearm" + side, "Hand" + side, hand, pose["elbow" + side], (0, 0, -1))


def _link_angles(name, link, pose, wave):
    """(lift from hanging, sideways swing) of one link, in degrees."""
    wind, flutter = pose["wind"], pose["flutter"] * (0.5 + link * 0.35)
    if name == "Tail":
        return 62 + link * 26 - wind * link * 0.15 + flutter * math.sin(wave) * 0.4, (8 + flutter) * math.cos(wave)
    if name == "Hair":
        return (55, 15, 5)[link] + wind * 0.6 + flutter * math.sin(wave), flutter * math.cos(wave)
    outward = (1 if name == "ScarfL" else -1) * min(wind, 70) * 0.3
    return max(wind, 32 if link == 0 else 0) + flutter * math.sin(wave), outward + flutter * 0.7 * math.cos(wave)


def _loose_things(frame, clip, time):
    """Each link follows its bone a little later than the one before, and a ripple runs down the chain."""

    def earlier(delay):
        return clip.pose((time - delay) % clip.length if clip.loop else max(0, time - delay))

    poses = [earlier(0.012 + 0.022 * link) for link in range(4)]
    trunks = [_trunk(pose) for pose in poses]
    ripples = max(1, round(clip.length * (4 if clip.pose(0)["flutter"] > 8 else 0.7)))
    for name, (parent, _, links, length) in CHAINS.items():
        above = frame.world(parent).to_quaternion()
        for link in range(links):
            bone = f"{name}{link + 1}"
            wave = math.tau * ripples * time / clip.length - link * 1.3 + (name == "ScarfR") * 0.9
            lift, swing = _link_angles(name, link, poses[link], wave)
            turn = trunks[link].world(parent).to_quaternion() @ euler(x=lift - 90) @ euler(y=swing)
            turn = _above_ground(turn, frame.world(bone).translation.y / length)
            frame.turn[bone], above = above.inverted() @ turn, turn


def _above_ground(turn, height_in_links):
    direction = turn @ Vector((0, 0, -1))
    lowest = min(0.5, 0.25 - height_in_links)
    if direction.y >= lowest:
        return turn
    level = Vector((direction.x, 0, direction.z - 0.05)).normalized() * math.sqrt(1 - lowest**2)
    return direction.rotation_difference(level + Vector((0, lowest, 0))) @ turn


def solve(clip, time):
    pose = clip.pose(time)
    frame = _trunk(pose)
    _limbs(frame, pose)
    _loose_things(frame, clip, time)
    return frame
