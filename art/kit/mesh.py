"""Meshes as values: every operation returns a new mesh, and `+` joins two."""

import math
from collections import defaultdict, namedtuple

from mathutils import Euler, Matrix, Vector
from mathutils.geometry import tessellate_polygon

from .palette import linear, rgb

# `smooth` is the widest angle to a neighbour that is shaded as one surface.
Face = namedtuple("Face", "corners colour material smooth")
# One vertex as it is drawn; `point` indexes Mesh.points and `colour` is linear.
Corner = namedtuple("Corner", "point normal colour")

UNSHADED_MATERIALS = ("glow", "eyes", "glass")
OCCLUDED_TINT = (0.16, 0.13, 0.27)


def vec(value):
    return Vector((value, value, value)) if isinstance(value, (int, float)) else Vector(value)


def euler(x=0, y=0, z=0):
    """A rotation about z, then x, then y. Positive x pitches forward, positive y turns right."""
    return Euler((math.radians(x), math.radians(y), math.radians(z)), "ZXY").to_quaternion()


class Mesh:
    def __init__(self, points=(), polygons=(), colour="white", smooth=50):
        """Polygons are wound so that (b - a) x (c - a) points outwards."""
        colour = rgb(colour)
        self.points = [Vector(point) for point in points]
        self.faces = [Face(tuple(corners), colour, "lit", smooth) for corners in polygons]
        self.weights = [None] * len(self.points)  # {bone name: weight}
        self.morphs = [None] * len(self.points)  # {shape name: position at full weight}
        self.occlusion = None  # function of (position, normal), set by bake_occlusion

    def _with(self, **changes):
        result = Mesh()
        result.__dict__.update(self.__dict__, **changes)
        return result

    def __add__(self, other):
        return join([self, other])

    def warp(self, function):
        """Moves every point to function(point)."""
        morphs = [morph and {name: Vector(function(p)) for name, p in morph.items()} for morph in self.morphs]
        return self._with(points=[Vector(function(p)) for p in self.points], morphs=morphs, occlusion=None)

    def transform(self, matrix):
        result = self.warp(lambda point: matrix @ point)
        return result.flip() if matrix.determinant() < 0 else result

    def move(self, x=0, y=0, z=0):
        return self.transform(Matrix.Translation((x, y, z)))

    def rotate(self, x=0, y=0, z=0):
        return self.transform(euler(x, y, z).to_matrix())

    def scale(self, x, y=None, z=None):
        return self.transform(Matrix.Diagonal((x, x, x) if y is None else (x, y, z)))

    def mirror(self):
        """The mirror image in x, bound to the opposite bones."""
        result = self.scale(-1, 1, 1)
        result.weights = [w and {opposite(bone): share for bone, share in w.items()} for w in self.weights]
        return result

    def both_sides(self):
        return self + self.mirror()

    def around(self, count, axis="y"):
        return join(self.rotate(**{axis: 360 * i / count}) for i in range(count))

    def flip(self):
        return self._with(faces=[face._replace(corners=face.corners[::-1]) for face in self.faces])

    def centre_of(self, face):
        return sum((self.points[i] for i in face.corners), Vector()) / len(face.corners)

    def normal_of(self, face):
        """As long as twice the face's area."""
        first, *rest = (self.points[i] for i in face.corners)
        return sum(((a - first).cross(b - first) for a, b in zip(rest, rest[1:])), Vector())

    def _change_faces(self, where, **changes):
        return self._with(faces=[
            face._replace(**changes) if where is None or where(self.centre_of(face)) else face for face in self.faces])

    def paint(self, colour, where=None):
        """Recolours all faces, or those whose centre satisfies `where`."""
        return self._change_faces(where, colour=rgb(colour))

    def material(self, name, where=None):
        return self._change_faces(where, material=name)

    def lit_as(self, name):
        """Gives the material to the faces that have not been given another."""
        return self._with(faces=[f._replace(material=name) if f.material == "lit" else f for f in self.faces])

    def glow(self):
        return self.material("glow")

    def smooth(self, angle=180):
        return self._change_faces(None, smooth=angle)

    def without(self, where):
        """Drops the faces for which where(centre, unit normal) holds."""
        return self._with(faces=[f for f in self.faces if not where(self.centre_of(f), self.normal_of(f).normalized())])

    def bind(self, bone):
        """Skins to one bone, or by a function from a point to {bone: weight}."""
        return self._with(weights=[bone(point) if callable(bone) else {bone: 1} for point in self.points])

    def morph(self, name, function):
        return self._with(morphs=[{**(m or {}), name: Vector(function(p))} for p, m in zip(self.points, self.morphs)])

    def bounds(self):
        axes = list(zip(*self.points))
        return Vector(map(min, axes)), Vector(map(max, axes))

    def centred(self):
        low, high = self.bounds()
        return self.move(*(low + high) / -2)

    def triangle_count(self):
        return sum(len(face.corners) - 2 for face in self.faces)

    def _triangulate(self, face, normal):
        count = len(face.corners)
        if count <= 4 and self._is_convex(face, normal):
            return [(0, i, i + 1) for i in range(1, count - 1)]
        points = [self.points[i] for i in face.corners]
        return [
            (a, b, c) if (points[b] - points[a]).cross(points[c] - points[a]).dot(normal) >= 0 else (a, c, b)
            for a, b, c in tessellate_polygon([points])]

    def _is_convex(self, face, normal):
        points = [self.points[i] for i in face.corners]
        return all((points[i - 1] - points[i - 2]).cross(points[i] - points[i - 1]).dot(normal) >= 0
                   for i in range(len(points)))

    def surfaces(self):
        """{material: (corners, triangles)}, with area-weighted normals so that bevels leave flat faces flat."""
        areas = [self.normal_of(face) for face in self.faces]
        normals = [area.normalized() for area in areas]
        touching = defaultdict(list)
        for index, face in enumerate(self.faces):
            for point in face.corners:
                touching[point].append(index)

        result = {}
        for face, normal in zip(self.faces, normals):
            if normal.length == 0:
                continue
            corners, triangles, known = result.setdefault(face.material, ([], [], {}))
            limit = math.cos(math.radians(face.smooth)) - 1e-4
            indices = []
            for point in face.corners:
                group = tuple(i for i in touching[point] if normals[i].dot(normal) >= limit)
                key = (point, group, face.colour)
                if key not in known:
                    known[key] = len(corners)
                    smoothed = sum((areas[i] for i in group), normal * 1e-6).normalized()
                    corners.append(Corner(point, smoothed, self._colour_at(face, point, smoothed)))
                indices.append(known[key])
            triangles += [tuple(indices[i] for i in triangle) for triangle in self._triangulate(face, normal)]
        return {material: (corners, triangles) for material, (corners, triangles, _) in result.items()}

    def _colour_at(self, face, point, normal):
        colour = linear(face.colour)
        if self.occlusion is None or face.material in UNSHADED_MATERIALS:
            return colour
        hidden = self.occlusion(self.points[point], normal)
        return tuple(c * (1 + (tint - 1) * hidden) for c, tint in zip(colour, OCCLUDED_TINT))


def opposite(bone):
    """The bone on the other side: ArmL for ArmR."""
    return bone[:-1] + {"L": "R", "R": "L"}.get(bone[-1], bone[-1])


def join(meshes):
    result = Mesh()
    for mesh in meshes:
        base = len(result.points)
        result.points += mesh.points
        result.weights += mesh.weights
        result.morphs += mesh.morphs
        result.faces += [Face(tuple(base + i for i in face.corners), *face[1:]) for face in mesh.faces]
    return result


class Node:
    """A named place in a model file. Its mesh takes the same name."""

    def __init__(self, name, mesh=None, position=(0, 0, 0), rotation=(0, 0, 0), children=()):
        self.name = name
        self.mesh = mesh
        self.position = Vector(position)
        self.rotation = euler(*rotation)
        self.children = list(children)

    def walk(self, parent=Matrix.Identity(4)):
        """Yields (node, world matrix) for this node and all below it."""
        world = parent @ Matrix.LocRotScale(self.position, self.rotation, None)
        yield self, world
        for child in self.children:
            yield from child.walk(world)
