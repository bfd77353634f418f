"""The world map's globe: a low-poly toy Earth with seas, land, trees, little towns at the cities, and boats.

Writes models/globe/globe.glb (the meshes Sea, Land, Towns and Boat), models/globe/land_colliders.yaml (spheres over
the land that the boats steer clear of) and a preview picture. `art/build.py globe` rebuilds them.

A place at latitude `lat` and longitude `lon` lies along (-cos lat sin lon, sin lat, cos lat cos lon), so that east is
on the right as the camera looks in: the city markers' turns (90 - lat, -lon) put them there.
"""

import math
import random
from pathlib import Path

from mathutils import Vector, noise

from kit import DATA, Mesh, box, cone, cylinder, export_glb, join, mix, preview, rgb
from kit.mesh import Face

RADIUS = 2.52
SUBDIVISIONS = 5

# Land as overlapping round patches: latitude, longitude and angular radius, in degrees.
CONTINENTS = [
    # North America, with New York and San Francisco on its coasts
    (60, -100, 20), (50, -95, 18), (42, -98, 17), (35, -88, 11), (41, -76, 7), (37, -119, 9), (47, -120, 10),
    (56, -125, 10), (64, -150, 11), (68, -110, 12), (28, -100, 10), (19, -99, 7), (12, -86, 5), (72, -85, 9),
    (30, -83, 5),
    (73, -42, 10),  # Greenland
    # South America, with Peru
    (2, -62, 16), (-10, -55, 17), (-22, -60, 13), (-33, -66, 9), (-44, -70, 6), (6, -70, 9), (-13, -72, 8),
    (-6, -77, 5),
    # Europe, with Berlin
    (50, 12, 10), (53, 13, 6), (46, 3, 8), (41, -4, 6), (61, 14, 8), (48, 25, 11), (56, 36, 13), (43, 13, 4),
    (54, -2, 4),
    # Africa
    (12, 18, 20), (0, 24, 17), (-15, 26, 14), (-28, 25, 9), (20, 0, 14), (28, 22, 11), (6, 4, 8), (8, 40, 7),
    # Asia
    (56, 80, 22), (62, 112, 20), (45, 100, 18), (34, 106, 14), (24, 80, 11), (30, 50, 11), (66, 142, 14),
    (18, 102, 7), (40, 128, 7), (37, 138, 5), (70, 60, 10),
    # The islands by Bali
    (-1, 111, 6), (-8, 115, 4), (-3, 121, 4), (-5, 137, 6), (13, 122, 4),
    # Australia and New Zealand
    (-25, 133, 15), (-19, 145, 8), (-31, 119, 7), (-41, 173, 3),
]
CITIES = {"newYork": (40.7, -74.0), "berlin": (52.5, 13.4), "bali": (-8.4, 115.2),
          "sanfrancisco": (37.8, -122.4), "peru": (-13.2, -72.5), "lapland": (66.5, 25.7)}
# Where the boats start, out at sea.
SEAS = [(30, -45), (-5, -150), (-25, -115), (-22, 75), (12, 165), (48, -30), (-32, -15), (5, -25), (-45, 40),
        (20, 62)]


def direction(lat, lon):
    lat, lon = math.radians(lat), math.radians(lon)
    return Vector((-math.cos(lat) * math.sin(lon), math.sin(lat), math.cos(lat) * math.cos(lon)))


CONTINENT_DIRECTIONS = [(direction(lat, lon), math.radians(size)) for lat, lon, size in CONTINENTS]


def land_value(point):
    """Above 0 on land; about how far inland, in radians. Negative at sea, near 0 on the coast."""
    unit = point.normalized()
    best = max(size - unit.angle(centre) for centre, size in CONTINENT_DIRECTIONS)
    ragged = 0.07 * noise.noise(unit * 3.1) + 0.035 * noise.noise(unit * 7.3)
    return best + ragged


def icosphere(subdivisions):
    t = (1 + 5 ** 0.5) / 2
    points = [Vector(p).normalized() for p in [
        (-1, t, 0), (1, t, 0), (-1, -t, 0), (1, -t, 0), (0, -1, t), (0, 1, t), (0, -1, -t), (0, 1, -t),
        (t, 0, -1), (t, 0, 1), (-t, 0, -1), (-t, 0, 1)]]
    faces = [(0, 11, 5), (0, 5, 1), (0, 1, 7), (0, 7, 10), (0, 10, 11), (1, 5, 9), (5, 11, 4), (11, 10, 2),
             (10, 7, 6), (7, 1, 8), (3, 9, 4), (3, 4, 2), (3, 2, 6), (3, 6, 8), (3, 8, 9), (4, 9, 5), (2, 4, 11),
             (6, 2, 10), (8, 6, 7), (9, 8, 1)]
    for _ in range(subdivisions):
        middles = {}

        def middle(a, b):
            key = (min(a, b), max(a, b))
            if key not in middles:
                middles[key] = len(points)
                points.append(((points[a] + points[b]) / 2).normalized())
            return middles[key]

        faces = [f for a, b, c in faces for f in (
            (a, middle(a, b), middle(c, a)), (b, middle(b, c), middle(a, b)), (c, middle(c, a), middle(b, c)),
            (middle(a, b), middle(b, c), middle(c, a)))]
    return points, faces


def ridges(unit):
    """Above 0 along the mountain ranges."""
    return noise.noise(unit * 4.2 + Vector((3, 1, 2))) - 0.3


def height_of(value, unit):
    """Low plains and a few ranges of mountains; the sea is flat."""
    if value <= 0:
        return 0.0
    inland = min(1.0, value * 10)
    return 0.03 + 0.03 * inland + max(0.0, ridges(unit)) * 0.22 * inland


def land_colour(value, height, lat, unit):
    if abs(lat) > 76:
        return mix("white", "silver", 0.25)
    if value < 0.018:
        return "sand"
    if height > 0.1:
        return mix("slate", "white", 0.7) if height > 0.125 else mix("steel", "slate", 0.3)
    if 15 < abs(lat) < 33 and noise.noise(unit * 2.5) > -0.1:
        return mix("tan", "sand", 0.55)
    if abs(lat) < 14 or noise.noise(unit * 3.7 + Vector((9, 0, 0))) > 0.15:
        return mix("forest", "green", 0.35)
    return mix("green", "lime", 0.4)


def sea_colour(value, lat):
    if abs(lat) > 80:
        return mix("white", "sky", 0.15)
    if value > -0.05:
        return mix("teal", "cyan", 0.35)
    if value > -0.12:
        return mix("blue", "teal", 0.45)
    return mix("blue", "navy", 0.35)


def globe():
    units, faces = icosphere(SUBDIVISIONS)
    values = [land_value(u) for u in units]
    heights = [height_of(v, u) for v, u in zip(values, units)]
    land_points = [u * (RADIUS + h) for u, h in zip(units, heights)]
    land = Mesh(land_points, [], smooth=25)
    sea = Mesh([u * RADIUS for u in units], [], smooth=180)
    land_polys, land_paint, sea_polys, sea_paint = [], [], [], []
    for face in faces:
        value = sum(values[i] for i in face) / 3
        lat = math.degrees(math.asin(max(-1, min(1, sum((units[i] for i in face), Vector()).normalized().y))))
        if max(values[i] for i in face) > 0:
            land_polys.append(face)
            centre = sum((units[i] for i in face), Vector()).normalized()
            land_paint.append(land_colour(value, sum(heights[i] for i in face) / 3, lat, centre))
        if min(values[i] for i in face) <= 0:
            sea_polys.append(face)
            sea_paint.append(sea_colour(value, lat))
    land = paint_faces(land, land_polys, land_paint, 25)
    sea = paint_faces(sea, sea_polys, sea_paint, 180)
    return sea, land, units, values, heights


def paint_faces(mesh, polygons, colours, smooth):
    mesh.faces = [Face(tuple(face), rgb(colour), "lit", smooth) for face, colour in zip(polygons, colours)]
    return mesh


def on_surface(part, lat, lon, lift):
    """Stands a part made with y up on the globe at that place."""
    up = direction(lat, lon)
    rotation = Vector((0, 1, 0)).rotation_difference(up).to_matrix().to_4x4()
    placed = part.transform(rotation)
    return placed.move(*(up * (RADIUS + lift)))


def trees(units, values, heights, chance):
    parts = []
    for unit, value, height in zip(units, values, heights):
        lat = math.degrees(math.asin(unit.y))
        if value < 0.04 or abs(lat) > 62 or height > 0.08 or chance.random() > 0.06:
            continue
        lon = math.degrees(math.atan2(-unit.x, unit.z))
        size = chance.uniform(0.8, 1.2)
        leaves = "forest" if abs(lat) > 40 else mix("green", "forest", 0.5)
        tree = (cylinder(0.008 * size, 0.03 * size, "brown", sides=5) +
                cone(0.03 * size, 0.075 * size, leaves, at=(0, 0.025 * size, 0), sides=6))
        parts.append(on_surface(tree, lat, lon, height - 0.004))
    return join(parts)


def towns(units_heights, chance):
    """A cluster of roofs at each city, so that its button points at something."""
    parts = []
    roofs = ["red", "coral", "amber", "sky", "cream"]
    for lat, lon in CITIES.values():
        base = units_heights(lat, lon)
        for i in range(7):
            angle, reach = i * 2.4, 0.012 + 0.011 * i ** 0.8
            w, tall = chance.uniform(0.025, 0.04), chance.uniform(0.03, 0.09) * (1.6 if i == 0 else 1)
            x, z = math.cos(angle) * reach, math.sin(angle) * reach
            house = box((w, tall, w), "cream", at=(x, tall / 2, z), bevel=0.004)
            house += box((w * 1.15, 0.012, w * 1.15), roofs[i % len(roofs)], at=(x, tall + 0.004, z), bevel=0.003)
            parts.append(on_surface(house, lat, lon, base - 0.01))
    return join(parts)


def boat():
    """Points along +z with its deck up; the scene turns it onto the globe."""
    hull = box((0.05, 0.025, 0.12), "red", at=(0, 0.012, 0), bevel=0.01)
    deck = box((0.042, 0.006, 0.1), "cream", at=(0, 0.027, 0), bevel=0.003)
    cabin = box((0.03, 0.025, 0.035), "white", at=(0, 0.042, -0.02), bevel=0.005)
    chimney = cylinder(0.007, 0.03, "amber", at=(0, 0.06, -0.02), sides=6)
    bow = box((0.036, 0.02, 0.03), "red", at=(0, 0.012, 0.065), bevel=0.009)
    return hull + deck + cabin + chimney + bow


def colliders_yaml(path):
    """Spheres a little inside each patch of land; the boats feel for them on their layer."""
    lines = ["# Made by art/globe/build.py: what the boats steer clear of.", "layer: GlobeLand", "children:"]
    for index, (lat, lon, size) in enumerate(CONTINENTS):
        radius = RADIUS * math.radians(size) * 0.85
        centre = direction(lat, lon) * RADIUS
        lines.append(f"  Land{index}: {{position: [{centre.x:.3f}, {centre.y:.3f}, {centre.z:.3f}], "
                     f"SphereCollider: {{radius: {radius:.3f}}}}}")
    path.write_text("\n".join(lines) + "\n")


def boats_yaml(path):
    lines = ["# Made by art/globe/build.py: where the boats set sail.", "children:"]
    for index, (lat, lon) in enumerate(SEAS):
        place = direction(lat, lon) * RADIUS
        lines.append(f"  Boat{index}: {{base: models/globe/boat_rig, position: [{place.x:.3f}, {place.y:.3f}, "
                     f"{place.z:.3f}]}}")
    path.write_text("\n".join(lines) + "\n")


def main():
    chance = random.Random(24)
    sea, land, units, values, heights = globe()

    def surface_height(lat, lon):
        unit = direction(lat, lon)
        return height_of(land_value(unit), unit)

    forest = trees(units, values, heights, chance)
    town = towns(surface_height, chance)
    export_glb("models/globe/globe.glb", {"Sea": sea, "Land": land + forest, "Towns": town, "Boat": boat()})
    colliders_yaml(DATA / "models/globe/land_colliders.yaml")
    boats_yaml(DATA / "models/globe/boats.yaml")
    print(f"globe: {sea.triangle_count() + land.triangle_count() + forest.triangle_count() + town.triangle_count()}"
          " triangles")
    preview(Path("/tmp/globe_preview.png"), [land + forest + town, sea], yaw=20, pitch=15, eye=(0, 2, -9),
            target=(0, 0.5, 0), fov=45)


main()
