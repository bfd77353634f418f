"""The interface palette, and small builders for the SVG that every sprite is drawn in."""

import math
from dataclasses import dataclass

INK = "#16204d"
FONT = 'font-family="League Spartan" font-weight="900"'

# name: (light, base, dark)
PALETTE = {
    "green": ("#a6f04a", "#4cc424", "#23851c"),
    "blue": ("#5fd2ff", "#1e90f5", "#1657b8"),
    "yellow": ("#ffe960", "#ffb81c", "#d4740a"),
    "orange": ("#ffb648", "#ff7a1c", "#c2440e"),
    "red": ("#ff8573", "#f03a47", "#a81c3c"),
    "purple": ("#cf8bff", "#914bf0", "#5a28b0"),
    "pink": ("#ff9ed2", "#f857a8", "#b52a7c"),
    "teal": ("#66f2d8", "#14bfb0", "#0b7c86"),
    "grey": ("#cdd4e4", "#9aa5c0", "#646e8f"),
    "navy": ("#43589f", "#2c3c7e", "#1c2860"),
    "white": ("#ffffff", "#e6eefc", "#a9b9dc"),
    "brown": ("#e0a268", "#b56e38", "#7a421f"),
}


@dataclass
class Sprite:
    """A picture of `width` x `height` drawing units, written at `scale` pixels to the unit."""

    width: int
    height: int
    body: str
    border: tuple = None  # Nine-slice pixels: left, bottom, right, top.
    scale: float = 1

    def document(self):
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width * self.scale}" '
                f'height="{self.height * self.scale}" viewBox="0 0 {self.width} {self.height}" '
                f'stroke-linejoin="round" stroke-linecap="round">{self.body}</svg>')


def tag(name, body="", **attributes):
    text = " ".join(f'{key.replace("_", "-")}="{value}"' for key, value in attributes.items())
    return f"<{name} {text}>{body}</{name}>"


def group(*parts, **attributes):
    return tag("g", "".join(parts), **attributes)


def rect(x, y, width, height, radius, fill, **attributes):
    return tag("rect", x=x, y=y, width=width, height=height, rx=radius, fill=fill, **attributes)


def circle(x, y, radius, fill, **attributes):
    return tag("circle", cx=x, cy=y, r=radius, fill=fill, **attributes)


def ellipse(x, y, radius_x, radius_y, fill, **attributes):
    return tag("ellipse", cx=x, cy=y, rx=radius_x, ry=radius_y, fill=fill, **attributes)


def path(outline, fill, **attributes):
    return tag("path", d=outline, fill=fill, **attributes)


def stroke(outline, colour, width, **attributes):
    return path(outline, "none", stroke=colour, stroke_width=width, **attributes)


def _stops(stops):
    """Each stop is a colour (spread evenly), (offset, colour) or (offset, colour, opacity)."""
    text = ""
    for index, stop in enumerate(stops):
        if isinstance(stop, str):
            stop = (index / (len(stops) - 1), stop)
        offset, colour, opacity = (*stop, 1)[:3]
        text += tag("stop", offset=offset, stop_color=colour, stop_opacity=opacity)
    return text


def linear(name, *stops, **attributes):
    """A gradient, from top to bottom unless the attributes say otherwise."""
    return tag("linearGradient", _stops(stops), id=name, **{"x1": 0, "y1": 0, "x2": 0, "y2": 1, **attributes})


def radial(name, *stops, **attributes):
    return tag("radialGradient", _stops(stops), id=name, **attributes)


def blur(name, amount):
    return tag("filter", tag("feGaussianBlur", stdDeviation=amount), id=name, x=-1, y=-1, width=3, height=3)


def mix(first, second, share):
    """The colour `share` of the way from `first` to `second`."""
    channels = (round(int(first[i:i + 2], 16) * (1 - share) + int(second[i:i + 2], 16) * share) for i in (1, 3, 5))
    return "#" + "".join(f"{channel:02x}" for channel in channels)


def polar(x, y, radius, degrees):
    """The point `radius` from (x, y), `degrees` clockwise from straight up."""
    return x + radius * math.sin(math.radians(degrees)), y - radius * math.cos(math.radians(degrees))


def polygon(points):
    return "M" + "L".join(f"{x:.2f} {y:.2f}" for x, y in points) + "Z"


def star(x, y, outer, inner, tips=5):
    return polygon(polar(x, y, inner if i % 2 else outer, i * 180 / tips) for i in range(tips * 2))


def twinkle(x, y, radius):
    """A four-pointed star with hollow sides."""
    return (f"M{x} {y - radius}Q{x} {y} {x + radius} {y}Q{x} {y} {x} {y + radius}"
            f"Q{x} {y} {x - radius} {y}Q{x} {y} {x} {y - radius}Z")


def arc(x, y, radius, start, end):
    """An open clockwise arc between two angles, measured as in `polar`."""
    (x0, y0), (x1, y1) = polar(x, y, radius, start), polar(x, y, radius, end)
    return f"M{x0:.2f} {y0:.2f}A{radius} {radius} 0 {int(end - start > 180)} 1 {x1:.2f} {y1:.2f}"


def sunburst(x, y, radius, count):
    step = 360 / count
    return "".join(polygon([(x, y), polar(x, y, radius, i * step - step / 4), polar(x, y, radius, i * step + step / 4)])
                   for i in range(count))
