"""Soft contact shadows, baked into vertex colours."""

import math

from mathutils import Vector
from mathutils.bvhtree import BVHTree

from .mesh import join

GOLDEN_ANGLE = math.pi * (3 - math.sqrt(5))


def _hemisphere(count):
    """Cosine-weighted directions about +z, the same on every run."""
    for i in range(count):
        spread = math.sqrt((i + 0.5) / count) * 0.97
        yield Vector((math.cos(i * GOLDEN_ANGLE) * spread, math.sin(i * GOLDEN_ANGLE) * spread,
                      math.sqrt(1 - spread * spread)))


def bake_occlusion(mesh, reach, strength=1.0, ground=None, others=(), rays=32, self_shadow=True):
    """Darkens the mesh where it, `others` or a floor at height `ground` lie within `reach`.

    Do this last: moving or joining the result drops the shadows. Only vertices are shaded, so a large face needs
    cuts where its shadow should end.
    """
    blockers = join([mesh, *others] if self_shadow else others)
    tree = BVHTree.FromPolygons(blockers.points, [f.corners for f in blockers.faces if f.material != "glass"])
    directions = list(_hemisphere(rays))

    def distance_along(origin, direction):
        distance = tree.ray_cast(origin, direction, reach)[3]
        distance = reach if distance is None else distance
        if ground is not None and direction.y < -1e-4:
            distance = min(distance, max(0, (ground - origin.y) / direction.y))
        return distance

    def occlusion(position, normal):
        turn = normal.to_track_quat("Z", "Y")
        origin = position + normal * reach * 0.02
        hidden = sum(1 - (distance_along(origin, turn @ direction) / reach) ** 2 for direction in directions)
        return min(1, strength * hidden / rays)

    result = join([mesh])
    result.occlusion = occlusion
    return result
