"""Rounded building blocks. Each is centred on `at`, and round ones stand along y."""

import math
import subprocess
from functools import lru_cache

import bmesh
import bpy
from mathutils import Vector

from .mesh import Mesh, vec


def _from_bmesh(source, colour, smooth=50):
    source.verts.index_update()
    mesh = Mesh([v.co.copy() for v in source.verts], [[v.index for v in f.verts] for f in source.faces], colour, smooth)
    source.free()
    return mesh


def _outward(mesh):
    centre = sum(mesh.points, Vector()) / len(mesh.points)
    volume = sum((mesh.centre_of(face) - centre).dot(mesh.normal_of(face)) for face in mesh.faces)
    return mesh.flip() if volume < 0 else mesh


def polygon(points, colour):
    """One face, seen from the side where its points run clockwise."""
    return Mesh(points, [range(len(points))], colour)


def box(size, colour, at=(0, 0, 0), bevel=0.0, segments=1):
    """12 triangles plain, 44 bevelled, 108 with two segments."""
    source = bmesh.new()
    bmesh.ops.create_cube(source, size=1)
    bmesh.ops.scale(source, vec=vec(size), verts=source.verts)
    if bevel > 0:
        bmesh.ops.bevel(source, geom=source.edges[:], offset=min(bevel, min(vec(size)) * 0.49), segments=segments,
                        profile=0.5, affect="EDGES")
    return _from_bmesh(source, colour, 62).move(*at)


def loft(rings, colour, caps=True, smooth=50):
    """Skins closed rings of equal length; a ring of one point is a tip. `colour` may be a list, one per band."""
    points = [point for ring in rings for point in ring]
    starts = [sum(len(ring) for ring in rings[:i]) for i in range(len(rings))]
    sides = max(len(ring) for ring in rings)
    colours = colour if isinstance(colour, list) else [colour] * (len(rings) - 1)

    def corner(ring, side):
        return starts[ring] + side % len(rings[ring])

    def band(ring):
        return [dict.fromkeys((corner(ring, s), corner(ring, s + 1), corner(ring + 1, s + 1), corner(ring + 1, s)))
                for s in range(sides)]

    mesh = Mesh(points)
    for ring, band_colour in enumerate(colours):
        mesh.faces += Mesh((), band(ring), band_colour, smooth).faces
    if caps and len(rings[0]) > 2:
        mesh.faces += Mesh((), [range(sides - 1, -1, -1)], colours[0], smooth).faces
    if caps and len(rings[-1]) > 2:
        mesh.faces += Mesh((), [range(starts[-1], starts[-1] + sides)], colours[-1], smooth).faces
    return _outward(mesh)


def _circle(sides, squareness=2.0):
    """Points of a superellipse: 2 is a circle, 4 a rounded square."""
    for side in range(sides):
        x, z = math.sin(math.tau * (side + 0.5) / sides), math.cos(math.tau * (side + 0.5) / sides)
        length = (abs(x) ** squareness + abs(z) ** squareness) ** (1 / squareness)
        yield x / length, z / length


def lathe(profile, colour, at=(0, 0, 0), sides=12, caps=True, squareness=2.0, smooth=50):
    """Turns (radius, y) pairs about y. `colour` may be a list, one per band."""
    rings = [[(x * radius, y, z * radius) for x, z in _circle(sides, squareness)] if radius else [(0, y, 0)]
             for radius, y in profile]
    return loft(rings, colour, caps, smooth).move(*at)


def cylinder(radius, height, colour, at=(0, 0, 0), sides=12, bevel=0.0, top=None):
    top, half = radius if top is None else top, height / 2
    profile = [(radius, -half), (top, half)]
    if bevel > 0:
        profile = [(radius - bevel, -half), (radius, bevel - half), (top, half - bevel), (top - bevel, half)]
    return lathe(profile, colour, at, sides, smooth=min(75, max(50, 365 / sides)))


def cone(radius, height, colour, at=(0, 0, 0), sides=10):
    return cylinder(radius, height, colour, at, sides, top=0)


def ball(radius, colour, at=(0, 0, 0), sides=10, rings=6):
    """`radius` is a number, or three for an ellipsoid."""
    return blob(radius, colour, at, 2.0, sides, rings)


def blob(radius, colour, at=(0, 0, 0), squareness=3.0, sides=12, rings=8):
    """A pillow: between a ball (squareness 2) and a box."""
    profile = []
    for ring in range(rings + 1):
        across, up = math.sin(math.pi * ring / rings), -math.cos(math.pi * ring / rings)
        length = (abs(across) ** squareness + abs(up) ** squareness) ** (1 / squareness)
        profile.append((round(across / length, 6), up / length))
    return lathe(profile, colour, sides=sides, squareness=squareness, smooth=180).scale(*vec(radius)).move(*at)


def torus(radius, thickness, colour, at=(0, 0, 0), sides=14, rings=6, squareness=2.0):
    """Lies flat; `thickness` is the radius of its section."""
    section = [(radius + thickness * x, thickness * y) for x, y in _circle(rings)]
    points = [(x * r, y, z * r) for r, y in section for x, z in _circle(sides, squareness)]
    steps = ((0, 0), (0, 1), (1, 1), (1, 0))
    polygons = [[(ring + i) % rings * sides + (side + j) % sides for i, j in steps]
                for ring in range(rings) for side in range(sides)]
    return _outward(Mesh(points, polygons, colour, 180)).move(*at)


def spline(points, steps=3):
    """A Catmull-Rom curve through the points, with `steps` segments between each two."""
    knots = [Vector(p) for p in (points[0], *points, points[-1])]
    result = []
    for a, b, c, d in zip(knots, knots[1:], knots[2:], knots[3:]):
        for t in (step / steps for step in range(steps)):
            result.append(b + ((c - a) * t + (2 * a - 5 * b + 4 * c - d) * t * t + (3 * (b - c) + d - a) * t ** 3) / 2)
    return result + [knots[-1]]


def tube(path, radius, colour, sides=6, flatten=1.0, up=(0, 0, 1), caps=True):
    """Follows the path. `radius` may be a list, one per point; `flatten` scales the section along `up`."""
    path = [Vector(point) for point in path]
    radii = radius if isinstance(radius, (list, tuple)) else [radius] * len(path)
    up, rings = Vector(up), []
    for i, (point, size) in enumerate(zip(path, radii)):
        along = (path[min(i + 1, len(path) - 1)] - path[max(i - 1, 0)]).normalized()
        across = along.cross(up if along.cross(up).length > 1e-3 else along.orthogonal()).normalized()
        up = across.cross(along)
        rings.append([point + (across * x + up * z * flatten) * size for x, z in _circle(sides)] if size else [point])
    return loft(rings, colour, caps, smooth=min(125, max(75, 370 / sides)))


def _inset(outline, distance):
    result = []
    for i, point in enumerate(outline):
        before, after = (point - outline[i - 1]).normalized(), (outline[(i + 1) % len(outline)] - point).normalized()
        inward = Vector((-before.y - after.y, before.x + after.x)) / max(0.5, 1 + before.dot(after))
        result.append(point + inward * distance)
    return result


def prism(outline, depth, colour, at=(0, 0, 0), bevel=0.0):
    """Extrudes (x, y) points along z."""
    outline = [Vector(point) for point in outline]
    if sum(outline[i - 1].cross(point) for i, point in enumerate(outline)) < 0:
        outline.reverse()
    half = depth / 2
    layers = [(outline, -half), (outline, half)]
    if bevel > 0:
        inner = _inset(outline, bevel)
        layers = [(inner, -half), (outline, bevel - half), (outline, half - bevel), (inner, half)]
        if bevel >= half:
            layers[1:3] = [(outline, 0)]
    return loft([[(p.x, p.y, z) for p in ring] for ring, z in layers], colour).move(*at)


def star(points, outer, inner):
    """The outline of a star with a tip at the top."""
    return [(math.sin(math.pi * i / points) * radius, math.cos(math.pi * i / points) * radius)
            for i, radius in enumerate([outer, inner] * points)]


@lru_cache(maxsize=None)
def _font_file(pattern):
    return subprocess.check_output(["fc-match", "--format=%{file}", pattern], text=True)


def text(words, height, depth, colour, at=(0, 0, 0), bevel=0.0, detail=2, weight=0.0, font="League Spartan:black"):
    """Lettering that reads from -z, where the camera is. Depth 0 gives flat faces; `weight` fattens the strokes."""
    curve = bpy.data.curves.new("text", "FONT")
    curve.body, curve.resolution_u = words, detail
    curve.font = bpy.data.fonts.load(_font_file(font), check_existing=True)
    curve.offset = weight
    holder = bpy.data.objects.new("text", curve)
    corners = [vertex.co.y for vertex in holder.to_mesh().vertices]
    scale = height / (max(corners) - min(corners))
    curve.extrude, curve.bevel_depth, curve.bevel_resolution = max(0, depth / 2 - bevel) / scale, bevel / scale, 0
    source = bmesh.new()
    source.from_mesh(holder.to_mesh())
    bpy.data.objects.remove(holder)
    bpy.data.curves.remove(curve)
    bmesh.ops.remove_doubles(source, verts=source.verts, dist=1e-5)
    return _from_bmesh(source, colour, 35).scale(scale, scale, -scale).centred().move(*at)
