"""Shapes, palette, occlusion baking, export and pictures, shared by every model script.

Everything here is in game units and axes: x right, y up, z forward, angles in degrees.
"""

from .export import DATA, export_glb
from .mesh import Mesh, Node, euler, join, vec
from .occlusion import bake_occlusion
from .palette import PALETTE, mix, rgb, shade
from .pictures import lineup, preview, render_icon
from .shapes import ball, blob, box, cone, cylinder, lathe, loft, polygon, prism, spline, star, text, torus, tube

__all__ = [
    "DATA", "PALETTE", "Mesh", "Node", "bake_occlusion", "ball", "blob", "box", "cone", "cylinder", "euler",
    "export_glb", "join", "lathe", "lineup", "loft", "mix", "polygon", "preview", "prism", "render_icon", "rgb",
    "shade", "spline", "star", "text", "torus", "tube", "vec",
]
