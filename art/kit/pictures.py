"""Renders: quick previews lit much as the game lights them, and glossy icons."""

import math
import struct
import zlib
from pathlib import Path

import bpy
import numpy as np
from mathutils import Matrix, Vector

from .export import DATA
from .mesh import Mesh, euler
from .palette import linear, rgb

TO_BLENDER = Matrix(((-1, 0, 0), (0, 0, -1), (0, 1, 0)))
THREADS = 3


def lineup(meshes, spacing, columns=8, row_height=None):
    """Places meshes in rows, first at the top left as seen from +z, for one preview of them all."""
    return [(mesh, (-(i % columns) * spacing, -(i // columns) * (row_height or spacing), 0))
            for i, mesh in enumerate(meshes)]


def _placed(content):
    items = [content] if isinstance(content, Mesh) else content
    return [(item, Vector()) if isinstance(item, Mesh) else (item[0], Vector(item[1])) for item in items]


def _material(name, glossy):
    material = bpy.data.materials.new(name)
    material.use_nodes = True
    nodes, links = material.node_tree.nodes, material.node_tree.links
    colour = nodes.new("ShaderNodeVertexColor")
    colour.layer_name = "colour"
    if glossy and name not in ("glow", "eyes"):
        shader = nodes["Principled BSDF"]
        shader.inputs["Roughness"].default_value = 0.5 if name == "character" else 0.3
        shader.inputs["Specular"].default_value = 0.15 if name == "character" else 0.3
        shader.inputs["Emission Strength"].default_value = 0.22
        links.new(colour.outputs[0], shader.inputs["Base Color"])
        links.new(colour.outputs[0], shader.inputs["Emission"])
    else:
        shader = nodes.new("ShaderNodeEmission")
        links.new(colour.outputs[0], shader.inputs[0])
        links.new(shader.outputs[0], nodes["Material Output"].inputs[0])
    material.cycles.sample_as_light = False
    return material


def _sunlit(corner, sun):
    amount = min(1, max(0, corner.normal.dot(sun) * 0.9 + 0.25))
    return [c * (cool + (warm - cool) * amount)
            for c, cool, warm in zip(corner.colour, (0.42, 0.46, 0.64), (1.1, 1.04, 0.94))]


def _add_meshes(placed, sun):
    """With a sun the light is worked into the colours, so that a few samples give a clean picture."""
    built = {}
    for mesh, offset in placed:
        if id(mesh) not in built:
            built[id(mesh)] = [_surface(mesh, name, *surface, sun) for name, surface in mesh.surfaces().items()]
        for data in built[id(mesh)]:
            instance = bpy.data.objects.new("model", data)
            instance.location = TO_BLENDER @ offset
            bpy.context.scene.collection.objects.link(instance)


def _surface(mesh, material, corners, triangles, sun):
    data = bpy.data.meshes.new(material)
    data.from_pydata([TO_BLENDER @ mesh.points[c.point] for c in corners], [], [t[::-1] for t in triangles])
    data.polygons.foreach_set("use_smooth", [True] * len(triangles))
    data.use_auto_smooth = True
    data.normals_split_custom_set_from_vertices([TO_BLENDER @ c.normal for c in corners])
    shaded = sun is not None and material not in ("glow", "eyes")
    colours = [value for c in corners for value in (*(_sunlit(c, sun) if shaded else c.colour), 1)]
    data.color_attributes.new("colour", "FLOAT_COLOR", "POINT").data.foreach_set("color", colours)
    data.materials.append(bpy.data.materials.get(material) or _material(material, glossy=sun is None))
    return data


def _new_scene(size, samples, background, strength=1.0):
    for collection in (bpy.data.objects, bpy.data.meshes, bpy.data.materials, bpy.data.lights, bpy.data.images):
        bpy.data.batch_remove(list(collection))
    scene = bpy.context.scene
    scene.render.engine = "CYCLES"
    scene.render.threads_mode, scene.render.threads = "FIXED", THREADS
    scene.render.resolution_x, scene.render.resolution_y = size
    scene.render.dither_intensity = 0
    scene.cycles.samples, scene.cycles.use_denoising, scene.cycles.max_bounces = samples, False, 1
    scene.cycles.filter_width = 1.2
    scene.view_settings.view_transform = "Standard"
    scene.world.use_nodes = True
    sky = scene.world.node_tree.nodes["Background"]
    sky.inputs[0].default_value, sky.inputs[1].default_value = (*linear(background), 1), strength
    return scene


def _aim(data, position, direction):
    holder = bpy.data.objects.new("aimed", data)
    holder.location = TO_BLENDER @ Vector(position)
    holder.rotation_euler = (TO_BLENDER @ Vector(direction)).to_track_quat("-Z", "Y").to_euler()
    bpy.context.scene.collection.objects.link(holder)
    return holder


def _view(yaw, pitch):
    return euler(pitch, 180 + yaw)


def _frame(points, view, size, margin):
    """An orthographic camera that just holds the points."""
    seen = np.array(points) @ np.array(view.to_matrix())
    low, high = seen.min(axis=0), seen.max(axis=0)
    camera = bpy.data.cameras.new("camera")
    camera.type, camera.clip_end = "ORTHO", 1e5
    camera.ortho_scale = max((high - low)[:2] / size) * max(size) * margin
    centre = (low + high) / 2
    return _aim(camera, view @ Vector((centre[0], centre[1], low[2] - 100)), view @ Vector((0, 0, 1)))


def _render(path):
    Path(path).parent.mkdir(parents=True, exist_ok=True)
    bpy.context.scene.render.filepath = str(path)
    bpy.ops.render.render(write_still=True)


def preview(path, content, yaw=0, pitch=10, size=(1400, 900), eye=None, target=(0, 0, 0), fov=68, sky="#a9cdea"):
    """A picture to judge a model by. `content` is a Mesh, or a list of meshes or of (mesh, position).

    It frames everything from +z (yaw 180 looks along the track), or looks from `eye` at `target` in perspective.
    """
    placed = _placed(content)
    scene = _new_scene(size, 5, sky)
    scene.render.film_transparent = False
    if eye is None:
        view = _view(yaw, pitch)
        scene.camera = _frame([p + offset for mesh, offset in placed for p in mesh.points], view, size, 1.05)
    else:
        direction = Vector(target) - Vector(eye)
        view = euler(0, math.degrees(math.atan2(direction.x, direction.z)))
        camera = bpy.data.cameras.new("camera")
        camera.sensor_fit, camera.clip_end = "VERTICAL", 1e5
        camera.angle_y = math.radians(fov)
        scene.camera = _aim(camera, eye, direction)
    _add_meshes(placed, view @ Vector((-0.45, 0.7, -0.55)).normalized())
    _render(path)


def _outlined(pixels, width):
    """Puts a dark rim behind the picture, so that it reads on any panel."""
    alpha = pixels[..., 3]
    padded = np.pad(alpha, width)
    rim = np.zeros_like(alpha)
    for y in range(2 * width + 1):
        for x in range(2 * width + 1):
            cover = min(1, max(0, width + 0.5 - math.hypot(x - width, y - width)))
            rim = np.maximum(rim, padded[y:y + alpha.shape[0], x:x + alpha.shape[1]] * cover)
    total = alpha + rim * (1 - alpha)
    share = (alpha / np.maximum(total, 1e-4))[..., None]
    return np.dstack([pixels[..., :3] * share + np.array(rgb("ink")) * (1 - share), total])


def _write_png(path, pixels):
    """Six bits a channel hide the render's grain and halve the file."""
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    height, width, _ = pixels.shape
    levels = np.minimum(255, np.round(pixels.clip(0, 1) * 64) * 4).astype(np.uint8)
    differences = np.diff(levels, axis=1, prepend=np.zeros((height, 1, 4), np.uint8))
    rows = b"".join(b"\1" + row.tobytes() for row in differences)
    header = chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + header + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def render_icon(path, content, size=256, yaw=-20, pitch=12, focus=None):
    """Writes data/<path>: the model on a transparent square. `focus` gives the points to frame, if not all."""
    placed, view, path = _placed(content), _view(yaw, pitch), DATA / path
    scene = _new_scene((size, size), 24, "#dfe6ff", 0.55)
    scene.render.film_transparent = True
    points = focus or [p + offset for mesh, offset in placed for p in mesh.points]
    scene.camera = _frame(points, view, (size, size), 1.1)
    for direction, strength, colour in (((0.45, -0.6, 0.7), 2.0, "#fff3dc"), ((-0.8, -0.3, -0.6), 2.0, "#d5e8ff")):
        light = bpy.data.lights.new("sun", "SUN")
        light.energy, light.color, light.angle = strength, linear(colour), 0.3
        _aim(light, (0, 0, 0), view @ Vector(direction))
    _add_meshes(placed, None)
    _render(path)
    image = bpy.data.images.load(str(path))
    pixels = np.array(image.pixels[:]).reshape(size, size, 4)
    _write_png(path, _outlined(pixels, max(2, size // 64))[::-1])
