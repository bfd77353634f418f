"""A piece of scenery, drawn face by face in game space (x right, y up, z down the track).

The world is seen by the thousand triangles, mostly from one side, so it is built from flat panels and low lofts
rather than from the kit's closed, bevelled solids.
"""

import math
import random
from contextlib import contextmanager
from dataclasses import dataclass

import numpy as np
from mathutils import Matrix, Vector

from kit import Mesh, bake_occlusion, mix, rgb
from kit.mesh import Face
from kit.palette import linear

SMOOTHING = {False: 0, "bevel": 55, True: 95}  # The widest angle shaded as one surface.
UNSHADED = ("glow", "lights", "ground_shade")
SLICE = 22.5  # The world bends at vertices, so no face is much longer than this.
# A piece's far version is shown from FAR (data/world/blanks: `LevelOfDetail`) to the camera's far clip, where a
# unit is 0.4 pixels or less at 540 x 960. It is sliced twice as coarsely, which bends it off by 0.13 at most; round
# things have as few sides as keep them within FAR_ERROR of their shape; it leaves out specks and the faces that never
# turn to the run camera from there on.
FAR = 300
FAR_CLIP = 770
FAR_SLICE = 45
FAR_ERROR = 0.2
# Round things of at least this radius keep all their sides from afar: at FAR they are many pixels wide, and faces
# that turn another way show as the far version takes over.
FAR_ROUND = 3.0
SPECK = 1.0  # The area of the largest face left out: five pixels at FAR, in the fog.
BEND = (-0.0005, -0.0003)  # The world curves away: a point z ahead of the camera is moved by BEND * z * z / 2.
CAMERA_X = (-42, 42)  # Where the run camera can be across the track, with its swing at the start of a run,
CAMERA_Y = (12, 110)  # and from a roll to a flight.


def darker(colour, amount=0.25):
    """Shade is cool, never grey."""
    return mix(colour, [c * k for c, k in zip(rgb(colour), (0.18, 0.2, 0.42))], amount)


def lighter(colour, amount=0.25):
    return mix(colour, "#fff8e6", amount)


@dataclass
class Fade:
    """A colour that changes from the bottom of a shape to its top."""
    bottom: object
    top: object


def grounded(colour, amount=0.22):
    return Fade(darker(colour, amount), lighter(colour, amount * 0.4))


def normal_of(points):
    """The polygon's normal, twice as long as its area."""
    total = Vector()
    for i in range(1, len(points) - 1):
        total += (points[i] - points[0]).cross(points[i + 1] - points[0])
    return total


def centre_of(points):
    return sum(points, Vector()) / len(points)


def circle(x, y, radius, sides=10, start=0.0, sweep=360.0):
    count = sides if sweep == 360 else sides + 1
    angles = [math.radians(start + sweep * i / sides) for i in range(count)]
    return [(x + radius * math.cos(a), y + radius * math.sin(a)) for a in angles]


def star(x, y, outer, inner, tips=5):
    return [circle(x, y, inner if i % 2 else outer, tips * 2, 90)[i] for i in range(tips * 2)]


def chamfered(x0, x1, y0, y1, cut):
    return [(x0 + cut, y0), (x1 - cut, y0), (x1, y0 + cut), (x1, y1 - cut),
            (x1 - cut, y1), (x0 + cut, y1), (x0, y1 - cut), (x0, y0 + cut)]


def arched(x, y0, y1, half_width, sides=6):
    """The outline of a round-headed opening."""
    return [(x - half_width, y0), (x + half_width, y0)] + circle(x, y1 - half_width, half_width, sides, 0, 180)


def spread(start, end, count):
    """The middles of `count` equal parts of a span."""
    return [start + (end - start) * (i + 0.5) / count for i in range(count)]


class Piece(Mesh):
    """A mesh that is added to in place. A face's colour is a function of position."""

    def __init__(self, name, material="lit", far=False):
        super().__init__()
        self.name = name
        self.far = far  # The version shown from afar: round things have fewer sides, and specks are left out.
        self.across = (0, 0)  # How far right of the track's middle it may be placed.
        self.lit_from_behind = False  # Fakes sunlight on the faces that look back up the track.
        self.tint = None  # function of (colour, position, normal)
        self.random = random.Random(name)
        self._material = material
        self._frame = Matrix.Identity(4)

    @contextmanager
    def at(self, x=0, y=0, z=0, turn=0, scale=1, lean=0, tip=0, mirror=False):
        """Draws in a moved frame. `turn` is about y, `lean` about z and `tip` about x, in degrees."""
        outer = self._frame
        self._frame = (outer @ Matrix.Translation((x, y, z)) @ Matrix.Rotation(math.radians(turn), 4, "Y")
                       @ Matrix.Rotation(math.radians(lean), 4, "Z") @ Matrix.Rotation(math.radians(tip), 4, "X")
                       @ Matrix.Diagonal((-scale if mirror else scale, scale, scale, 1)))
        yield
        self._frame = outer

    def facing_track(self, x, z=0, y=0):
        """A frame on a wall right of the track: what faces -z in it faces the track, and its -x runs down the track."""
        return self.at(x, y, z, turn=90)

    @contextmanager
    def made_of(self, material):
        outer, self._material = self._material, material
        yield
        self._material = outer

    def _painter(self, colour, points):
        if callable(colour):
            return colour
        if not isinstance(colour, Fade):
            return lambda _: rgb(colour)
        low, high = min(p.y for p in points), max(p.y for p in points)
        local = self._frame.inverted()
        return lambda point: mix(colour.bottom, colour.top, ((local @ point).y - low) / (high - low or 1))

    def add(self, points, faces, colour, smooth=False):
        """Adds faces that wind outwards. `colour` may be a list with one entry per face; None leaves a face out."""
        points = [Vector(point) for point in points]
        first = len(self.points)
        self.points += [self._frame @ point for point in points]
        painters = {}
        for index, corners in enumerate(faces):
            paint = colour[index] if isinstance(colour, list) else colour
            if paint is None:
                continue
            if id(paint) not in painters:
                painters[id(paint)] = self._painter(paint, points)
            corners = corners[::-1] if self._frame.is_negative else corners
            self.faces.append(Face(tuple(first + i for i in corners), painters[id(paint)], self._material,
                                   SMOOTHING[smooth]))

    def polygon(self, points, colour, towards):
        corners = list(range(len(points)))
        if normal_of([Vector(p) for p in points]).dot(Vector(towards)) < 0:
            corners.reverse()
        self.add(points, [corners], colour)

    def sheet(self, points, colour):
        """A polygon seen from both sides: cloth, a leaf."""
        corners = list(range(len(points)))
        self.add(points, [corners], colour)
        self.add(points, [corners[::-1]], colour)

    def plate(self, outline, z, colour):
        """A flat shape that faces the runner."""
        self.polygon([(x, y, z) for x, y in outline], colour, (0, 0, -1))

    def panel(self, x0, x1, y0, y1, z, colour):
        self.plate([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], z, colour)

    def floor(self, x0, x1, z0, z1, y, colour):
        self.polygon([(x0, y, z0), (x1, y, z0), (x1, y, z1), (x0, y, z1)], colour, (0, 1, 0))

    def loft(self, rings, colour, smooth=False, bands=None, strips=None, caps=(True, True), closed=True, inward=False):
        """Skins rings of equal size. `bands` colours each step from ring to ring, `strips` each edge of the ring;
        a cap is True, False or its own colour."""
        rings = [[Vector(point) for point in ring] for ring in rings]
        size = len(rings[0])
        points = [point for ring in rings for point in ring]
        faces, paints, outwardness = [], [], 0
        for step in range(len(rings) - 1):
            axis = centre_of(rings[step] + rings[step + 1])
            for edge in range(size if closed else size - 1):
                after = (edge + 1) % size
                face = [step * size + edge, step * size + after, (step + 1) * size + after, (step + 1) * size + edge]
                corners = [points[i] for i in face]
                outwardness += normal_of(corners).dot(centre_of(corners) - axis)
                faces.append(face)
                paints.append(bands[step % len(bands)] if bands else strips[edge % len(strips)] if strips else colour)
        if (outwardness < 0) != inward:
            faces = [face[::-1] for face in faces]
        self.add(points, faces, paints, smooth)
        for ring, other, cap, end in ((rings[0], rings[-1], caps[0], "bottom"), (rings[-1], rings[0], caps[1], "top")):
            if cap and normal_of(ring).length > 0.2:
                paint = colour if cap is True else cap
                if isinstance(paint, Fade) and abs(normal_of(ring).normalized().y) > 0.9:
                    paint = getattr(paint, end)
                self.polygon(ring, paint, centre_of(ring) - centre_of(other))

    def prism(self, outline, z0, z1, colour, **options):
        """An outline in x and y, drawn out along z."""
        self.loft([[(x, y, z) for x, y in outline] for z in (z0, z1)], colour, **options)

    def box(self, x0, x1, y0, y1, z0, z1, colour, bevel=0, top=True):
        """A bevel takes off the upright edges and the top ones."""
        if bevel:
            levels = ((y0, 0), (y1 - bevel, 0), (y1, bevel))
            rings = [[(x, y, z) for x, z in chamfered(x0 + d, x1 - d, z0 + d, z1 - d, bevel - d * 0.6)]
                     for y, d in levels]
        else:
            rings = [[(x0, y, z0), (x1, y, z0), (x1, y, z1), (x0, y, z1)] for y in (y0, y1)]
        self.loft(rings, colour, "bevel" if bevel else False, caps=(True, top))

    def tiers(self, x, z, levels, colour, **options):
        """Rectangles stacked about one point, each (y, half width, half depth): roofs, plinths, towers."""
        rings = [[(x - w, y, z - d), (x + w, y, z - d), (x + w, y, z + d), (x - w, y, z + d)] for y, w, d in levels]
        self.loft(rings, colour, **options)

    def _sides(self, sides, radius):
        """As few as keep a polygon of that radius within FAR_ERROR of one with `sides`, in a far version."""
        radius *= self._frame.median_scale
        if not self.far or radius >= FAR_ROUND:
            return sides
        wanted = math.cos(math.pi / sides) - FAR_ERROR / max(radius, 1e-6)
        return min(sides, max(3, math.ceil(math.pi / math.acos(max(-1.0, wanted)))))

    def lathe(self, x, z, profile, colour, sides=8, smooth=True, **options):
        """A profile of (radius, y) turned about an upright axis."""
        sides = self._sides(sides, max(radius for radius, _ in profile))
        rings = [[(px, y, pz) for px, pz in circle(x, z, max(radius, 0.01), sides, 180 / sides)] for radius, y in profile]
        self.loft(rings, colour, smooth, **options)

    def ball(self, x, y, z, radius, colour, squash=1.0, sides=7, rows=4):
        if self.far:  # The rows span 156 degrees.
            rows = min(rows, max(2, math.ceil(self._sides(round(rows * 360 / 156), radius) * 156 / 360)))
        profile = [(r, y + h * squash) for r, h in circle(0, 0, radius, rows, -78, 156)]
        self.lathe(x, z, profile, colour, sides)

    def tube(self, path, radii, colour, sides=4, **options):
        """A rod through points, with one radius or one per point."""
        path = [Vector(point) for point in path]
        radii = radii if isinstance(radii, (list, tuple)) else [radii] * len(path)
        sides = self._sides(sides, max(radii))
        across = (path[-1] - path[0]).normalized()
        reference = min((Vector((0, 0, 1)), Vector((1, 0, 0)), Vector((0, 1, 0))), key=lambda v: abs(v.dot(across)))
        rings = []
        for i, (point, radius) in enumerate(zip(path, radii)):
            along = (path[min(i + 1, len(path) - 1)] - path[max(i - 1, 0)]).normalized()
            u = along.cross(reference).normalized()
            v = along.cross(u)
            rings.append([point + u * a + v * b for a, b in circle(0, 0, radius, sides, 180 / sides)])
        options.setdefault("caps", (False, False))
        self.loft(rings, colour, sides > 4, **options)

    def finish(self, hidden=None, ground=None, reach=14, strength=0.8):
        """Bakes the shade, drops the faces for which hidden(centre, normal, area) holds and slices the long ones."""
        solid = Mesh(self.points, [face.corners for face in self.faces if face.material != "ground_shade"])
        self.occlusion = bake_occlusion(solid, reach, strength, ground, rays=20).occlusion if reach else None

        def is_seen(face):
            normal = self.normal_of(face)
            if self.far and normal.length / 2 < SPECK:
                return False
            return not (hidden and hidden(self.centre_of(face), normal.normalized(), normal.length / 2))

        seen = [is_seen(face) for face in self.faces]
        if self.far:
            seen = [a and b for a, b in zip(seen, self._turned_to_the_camera_from_afar())]
        crossings = {}
        self.faces = [part for face, shown in zip(self.faces, seen) if shown for part in self._sliced(face, crossings)]
        self.weights = self.morphs = [None] * len(self.points)
        return self

    def _turned_to_the_camera_from_afar(self):
        """For each face, whether any corner of it ever faces a camera from FAR to FAR_CLIP behind the piece's start,
        after the bend has turned it. The bend is linear in the camera's place across and up, so the corners of that
        range stand for all of it; the range of distances is sampled finely."""
        corners = [(index, self.points[point]) for index, face in enumerate(self.faces) for point in face.corners]
        if not corners:
            return []
        owner = np.array([index for index, _ in corners])
        point = np.array([tuple(position) for _, position in corners])
        normal = np.array([tuple(self.normal_of(self.faces[index]).normalized()) for index, _ in corners])
        ahead = np.maximum(point[:, 2:3] + np.arange(FAR * 0.9, FAR_CLIP + 60, 10.0), 0)  # corners x distances
        bx, by = BEND
        nx, ny = normal[:, 0:1], normal[:, 1:2]
        nz = normal[:, 2:3] - (bx * nx + by * ny) * ahead
        bent_x = point[:, 0:1] + bx / 2 * ahead ** 2
        bent_y = point[:, 1:2] + by / 2 * ahead ** 2
        camera = (CAMERA_X[0] - self.across[1], CAMERA_X[1] - self.across[0])  # in the piece's own x
        towards = (np.maximum(nx * camera[0], nx * camera[1]) + np.maximum(ny * CAMERA_Y[0], ny * CAMERA_Y[1])
                   - nx * bent_x - ny * bent_y - nz * ahead)
        best = np.full(len(self.faces), -np.inf)
        np.maximum.at(best, owner, towards.max(axis=1))
        return list(best > -1e-3)

    def _sliced(self, face, crossings):
        depths = [self.points[i].z for i in face.corners]
        rest = list(face.corners)
        length = FAR_SLICE if self.far else SLICE
        if max(depths) - min(depths) > length * 1.3:
            for step in range(math.ceil((min(depths) + 6) / length), math.floor((max(depths) - 6) / length) + 1):
                near, rest = self._split(rest, step * length, crossings)
                yield face._replace(corners=tuple(near))
        yield face._replace(corners=tuple(rest))

    def _split(self, corners, z, crossings):
        near, far = [], []
        for a, b in zip(corners, corners[1:] + corners[:1]):
            start, end = self.points[a].z - z, self.points[b].z - z
            near += [a] * (start <= 1e-3)
            far += [a] * (start >= -1e-3)
            if min(start, end) < -1e-3 and max(start, end) > 1e-3:
                key = (min(a, b), max(a, b), z)
                if key not in crossings:
                    crossings[key] = len(self.points)
                    self.points.append(self.points[a].lerp(self.points[b], start / (start - end)))
                near.append(crossings[key])
                far.append(crossings[key])
        return near, far

    def surfaces(self):
        surfaces = super().surfaces()
        for corners, _ in surfaces.values() if self.lit_from_behind else ():
            corners[:] = [c._replace(normal=Vector((*c.normal.xy, -abs(c.normal.z)))) for c in corners]
        return surfaces

    def _colour_at(self, face, point, normal):
        """Shade is sampled a little inside the face: a corner buried in a moulding would smear black across it."""
        position = self.points[point]
        colour = face.colour(position)
        if self.occlusion and face.material not in UNSHADED:
            inwards = self.centre_of(face) - position
            inside = position if face.smooth else position + inwards * min(0.4, 3.5 / (inwards.length + 1e-6))
            colour = darker(colour, min(0.4, self.occlusion(inside, normal) * 0.5))
        if self.tint and face.material == "lit":
            colour = self.tint(colour, position, normal)
        return linear([min(1, max(0, c)) for c in colour])
