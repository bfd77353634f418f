"""Skeletons, key-frame interpolation and the sampling of clips."""

import bisect
from collections import namedtuple

import numpy as np
from kit import Node, join
from mathutils import Matrix, Quaternion, Vector

FRAME_RATE = 30

# `pose` maps seconds to a dict of controls.
Clip = namedtuple("Clip", "length pose loop", defaults=(False, ))


class Skeleton:
    """Bones rest unrotated. `joints` is {name: (parent, position in the model)}, parents first."""

    def __init__(self, joints, moved, scaled=()):
        self.parent = {name: parent for name, (parent, _) in joints.items()}
        self.rest = {name: Vector(position) for name, (_, position) in joints.items()}
        self.names = list(joints)
        self.moved, self.scaled = moved, scaled

    def offset(self, bone):
        return self.rest[bone] - self.rest.get(self.parent[bone], Vector())

    def nodes(self, size=1.0):
        nodes = {name: Node(name, position=self.offset(name) * size) for name in self.names}
        for name, parent in self.parent.items():
            if parent:
                nodes[parent].children.append(nodes[name])
        return nodes


class Frame:
    """One pose of a skeleton, as local changes from rest."""

    def __init__(self, skeleton):
        self.skeleton = skeleton
        self.shift = {name: Vector() for name in skeleton.names}
        self.turn = {name: Quaternion() for name in skeleton.names}
        self.scale = {name: Vector((1, 1, 1)) for name in skeleton.names}

    def world(self, bone):
        if bone is None:
            return Matrix.Identity(4)
        local = Matrix.LocRotScale(self.skeleton.offset(bone) + self.shift[bone], self.turn[bone], self.scale[bone])
        return self.world(self.skeleton.parent[bone]) @ local

    def carry(self, bone):
        """Takes a point of the resting model to where the bone has moved it."""
        return self.world(bone) @ Matrix.Translation(-self.skeleton.rest[bone])

    def deform(self, mesh):
        matrices = {bone: self.carry(bone) for bone in self.skeleton.names}
        result = join([mesh])
        result.points = [
            sum((matrices[bone] @ point * share for bone, share in weights.items()), Vector()) / sum(weights.values())
            for point, weights in zip(mesh.points, mesh.weights)
        ]
        result.weights = [None] * len(mesh.points)
        return result

    def reach(self, upper, lower, end, target, pole, rest_pole):
        """Bends a limb so that `end` meets `target`, its joint towards `pole`; both in the space of its parent bone."""
        first, second = self.skeleton.offset(lower), self.skeleton.offset(end)
        span = target - self.skeleton.offset(upper)
        distance = min(max(span.length, 0.3), (first.length + second.length) * 0.999)
        along = span.normalized()
        hinge = along.cross(Vector(pole)).normalized()
        run = (first.length**2 - second.length**2 + distance**2) / (2 * distance)
        joint = along * run + hinge.cross(along) * max(0, first.length**2 - run**2)**0.5
        from_rest = _basis(first, first.cross(Vector(rest_pole))).inverted()
        self.turn[upper] = _basis(joint, hinge) @ from_rest
        self.turn[lower] = self.turn[upper].inverted() @ _basis(along * distance - joint, hinge) @ from_rest


def _basis(direction, hinge):
    direction, hinge = direction.normalized(), hinge.normalized()
    return Matrix((direction, hinge, direction.cross(hinge))).transposed().to_quaternion()


def between(first, second, start, end, value):
    """Skin weights that pass from one bone to another as `value` goes from `start` to `end`."""
    share = min(1, max(0, (value - start) / (end - start)))
    return {bone: weight for bone, weight in ((first, 1 - share), (second, share)) if weight > 0}


def keyed(*keys):
    """A pose function through (seconds, pose) keys that never overshoots, so planted feet stay put."""
    times = [time for time, _ in keys]
    values = {name: np.array([pose[name] for _, pose in keys], dtype=float) for name in keys[0][1]}

    def slope(track, i):
        if i in (0, len(times) - 1):
            return track[i] * 0
        before = (track[i] - track[i - 1]) / (times[i] - times[i - 1])
        after = (track[i + 1] - track[i]) / (times[i + 1] - times[i])
        agree = before * after > 0
        return np.where(agree, 2 * before * after / np.where(agree, before + after, 1), 0)

    def pose(time):
        i = min(max(bisect.bisect(times, time) - 1, 0), len(times) - 2)
        span = times[i + 1] - times[i]
        t = min(1, max(0, (time - times[i]) / span))
        ease = t * t * (3 - 2 * t)
        return {
            name: (track[i] + (track[i + 1] - track[i]) * ease + span * t * (1 - t) *
                   (slope(track, i) * (1 - t) - slope(track, i + 1) * t)).tolist()
            for name, track in values.items()
        }

    return pose


def once(*keys):
    return Clip(keys[-1][0], keyed(*keys))


def looped(*keys, length):
    """Returns to the first key at `length`."""
    return Clip(length, keyed(*keys, (length, keys[0][1])), True)


def cycle(length, pose_at_phase):
    return Clip(length, lambda time: pose_at_phase(time / length % 1), True)


def _thinned(keys):
    still = all(max(abs(a - b) for a, b in zip(value, keys[0][1])) < 1e-4 for _, value in keys)
    return [keys[0], keys[-1]] if still else keys


def sample(clip, solve, size=1.0):
    """The clip's tracks for export. `solve` maps (clip, seconds) to a Frame."""
    count = max(2, round(clip.length * FRAME_RATE * (2 if clip.length <= 0.7 else 1)))
    frames = [(clip.length * i / count, solve(clip, clip.length * i / count)) for i in range(count + 1)]
    skeleton = frames[0][1].skeleton
    tracks = {}
    for bone in skeleton.names:
        turns = [(time, frame.turn[bone].normalized()) for time, frame in frames]
        for (_, before), (_, turn) in zip(turns, turns[1:]):
            if turn.dot(before) < 0:
                turn.negate()
        tracks[bone, "rotation"] = turns
        if bone in skeleton.moved:
            tracks[bone, "translation"] = [(t, (skeleton.offset(bone) + f.shift[bone]) * size) for t, f in frames]
        if bone in skeleton.scaled:
            tracks[bone, "scale"] = [(time, frame.scale[bone]) for time, frame in frames]
    return {target: _thinned(keys) for target, keys in tracks.items()}
