"""Writes binary glTF. The file's x axis is the game's, negated."""

import json
import struct
from pathlib import Path

import numpy as np
from mathutils import Vector

from .mesh import Mesh, Node

DATA = Path(__file__).resolve().parents[2] / "data"

COMPONENT_TYPES = {"u1": 5121, "u2": 5123, "u4": 5125, "f4": 5126}
ELEMENT_TYPES = {1: "SCALAR", 2: "VEC2", 3: "VEC3", 4: "VEC4", 16: "MAT4"}


def _point(value):
    return [-value[0], value[1], value[2]]


def _rotation(value):
    return [value.x, -value.y, -value.z, value.w]


CHANNEL_VALUES = {"translation": _point, "rotation": _rotation, "scale": list}


class _Writer:
    def __init__(self, roots, bones):
        self.bytes = bytearray()
        self.document = {"asset": {"version": "2.0"}, "scene": 0}
        self.known_accessors = {}
        self.materials = {}
        self.bones = list(bones)
        self.placed = [placed for root in roots for placed in root.walk()]
        self.numbers = {node: number for number, (node, _) in enumerate(self.placed)}
        self.by_name = {node.name: number for node, number in self.numbers.items()}
        self.add("scenes", {"nodes": [self.numbers[root] for root in roots]})

    def add(self, section, entry):
        self.document.setdefault(section, []).append(entry)
        return len(self.document[section]) - 1

    def accessor(self, values, kind="f4", normalized=False):
        array = np.array(values, dtype="<" + kind).reshape(len(values), -1)
        key = (array.tobytes(), array.shape, kind)
        if key not in self.known_accessors:
            view = self.add("bufferViews", {"buffer": 0, "byteOffset": len(self.bytes), "byteLength": array.nbytes})
            self.bytes += key[0] + bytes(-array.nbytes % 4)
            entry = {"bufferView": view, "componentType": COMPONENT_TYPES[kind], "count": len(array),
                     "type": ELEMENT_TYPES[array.shape[1]]}
            if normalized:
                entry["normalized"] = True
            elif kind == "f4" and array.shape[1] in (1, 3):
                entry.update(min=array.min(axis=0).tolist(), max=array.max(axis=0).tolist())
            self.known_accessors[key] = self.add("accessors", entry)
        return self.known_accessors[key]

    def material(self, name):
        if name not in self.materials:
            self.materials[name] = self.add("materials", {"name": name, "pbrMetallicRoughness": {"metallicFactor": 0}})
        return self.materials[name]

    def skin_attributes(self, mesh, corners):
        joints, weights = [], []
        for corner in corners:
            strongest = sorted(mesh.weights[corner.point].items(), key=lambda item: -item[1])[:4]
            total = sum(share for _, share in strongest)
            padding = [0] * (4 - len(strongest))
            joints.append([self.bones.index(bone) for bone, _ in strongest] + padding)
            shares = [round(255 * share / total) for _, share in strongest] + padding
            weights.append([255 - sum(shares[1:])] + shares[1:])
        return {"JOINTS_0": self.accessor(joints, "u1"), "WEIGHTS_0": self.accessor(weights, "u1", True)}

    def morph_target(self, mesh, corners, shape):
        def offset(point):
            return (mesh.morphs[point] or {}).get(shape, mesh.points[point]) - mesh.points[point]

        return {"POSITION": self.accessor([_point(offset(corner.point)) for corner in corners])}

    def mesh(self, name, mesh):
        shapes = sorted({shape for morph in mesh.morphs if morph for shape in morph})
        primitives = []
        for material, (corners, triangles) in mesh.surfaces().items():
            colours = [[round(min(1, c) * 65535) for c in (*corner.colour, 1)] for corner in corners]
            attributes = {"POSITION": self.accessor([_point(mesh.points[corner.point]) for corner in corners]),
                          "NORMAL": self.accessor([_point(corner.normal) for corner in corners]),
                          "COLOR_0": self.accessor(colours, "u2", True)}
            if any(mesh.weights):
                attributes.update(self.skin_attributes(mesh, corners))
            indices = [index for triangle in triangles for index in reversed(triangle)]
            primitives.append({"attributes": attributes, "material": self.material(material),
                               "indices": self.accessor(indices, "u2" if len(corners) < 65535 else "u4")})
            if shapes:
                primitives[-1]["targets"] = [self.morph_target(mesh, corners, shape) for shape in shapes]
        entry = {"name": name, "primitives": primitives}
        if shapes:
            entry["extras"] = {"targetNames": shapes}
        return self.add("meshes", entry)

    def node(self, node):
        entry = {"name": node.name}
        if node.position.length > 0:
            entry["translation"] = _point(node.position)
        if node.rotation.angle > 0:
            entry["rotation"] = _rotation(node.rotation)
        if node.children:
            entry["children"] = [self.numbers[child] for child in node.children]
        if node.mesh is not None:
            entry["mesh"] = self.mesh(node.name, node.mesh)
            if any(node.mesh.weights):
                entry["skin"] = 0
        self.add("nodes", entry)

    def skin(self):
        """Bones rest unrotated, so a bind matrix is a translation."""
        joints = [self.by_name[bone] for bone in self.bones]
        origins = [-Vector(_point(self.placed[joint][1].translation)) for joint in joints]
        matrices = [[1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, *origin, 1] for origin in origins]
        self.add("skins", {"joints": joints, "inverseBindMatrices": self.accessor(matrices)})

    def clip(self, name, tracks):
        samplers, channels = [], []
        for (node, path), keys in tracks.items():
            channels.append({"sampler": len(samplers), "target": {"node": self.by_name[node], "path": path}})
            samplers.append({"input": self.accessor([time for time, _ in keys]),
                             "output": self.accessor([CHANNEL_VALUES[path](value) for _, value in keys])})
        self.add("animations", {"name": name, "samplers": samplers, "channels": channels})

    def save(self, path):
        self.add("buffers", {"byteLength": len(self.bytes)})
        header = json.dumps(self.document, separators=(",", ":")).encode()
        header += b" " * (-len(header) % 4)
        body = struct.pack("<I4s", len(header), b"JSON") + header
        body += struct.pack("<I4s", len(self.bytes), b"BIN\0") + self.bytes
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(struct.pack("<4sII", b"glTF", 2, 12 + len(body)) + body)


def export_glb(path, content, bones=(), clips=None):
    """Writes data/<path>.

    `content` is a Mesh (named after the file), {name: Mesh} or a list of Nodes. `bones` names the nodes that skinned
    meshes bind to. `clips` is {name: {(node, "translation" | "rotation" | "scale"): [(seconds, value)]}}.
    """
    path = DATA / path
    if isinstance(content, Mesh):
        content = {path.stem: content}
    roots = [Node(name, mesh) for name, mesh in content.items()] if isinstance(content, dict) else content
    writer = _Writer(roots, bones)
    for node, _ in writer.placed:
        writer.node(node)
    if bones:
        writer.skin()
    for name, tracks in (clips or {}).items():
        writer.clip(name, tracks)
    writer.save(path)
