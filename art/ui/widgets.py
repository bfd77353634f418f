"""Buttons, panels and the other parts that screens are built from. One unit is one canvas unit."""

import math

from svg import (INK, PALETTE, Sprite, arc, blur, circle, ellipse, group, linear, mix, path, polar, radial,
                 rect, star, stroke, sunburst, tag)

BUTTON_COLOURS = ("green", "blue", "yellow", "orange", "red", "purple", "grey", "navy", "white")
ACCENT_COLOURS = ("blue", "green", "yellow", "orange", "red", "purple")
LINE = 7  # Width of the ink outline.
PAPER = "#f4f8ff"


def all_sides(size):
    return (size, size, size, size)


def slab(width, height, radius, colour, lip=16, sink=0):
    """An outlined block: a lit face on a darker lip. `sink` pushes the face down into the lip."""
    light, base, dark = PALETTE[colour]
    if sink:
        light, base = mix(light, base, 0.5), mix(base, dark, 0.25)
    inner_width, inner_radius = width - 2 * LINE, radius - LINE
    top = LINE + sink
    face_height = height - 2 * LINE - lip
    return (linear("face", light, (0.7, base), (1, base))
            + linear("rim", (0, "#ffffff", 0.75), (0.35, "#ffffff", 0.1), (1, "#ffffff", 0.2))
            + rect(0, sink, width, height - sink, radius, INK)
            + rect(LINE, top, inner_width, height - top - LINE, inner_radius, dark)
            + rect(LINE, top, inner_width, face_height, inner_radius, "url(#face)")
            + rect(LINE + 2.5, top + 2.5, inner_width - 5, face_height - 5, inner_radius - 2.5, "none",
                   stroke="url(#rim)", stroke_width=5))


def button(colour, sink):
    gloss = (linear("gloss", (0, "#ffffff", 0.34), (1, "#ffffff", 0.1))
             + rect(18, 18 + sink, 156, 56, 26, "url(#gloss)")
             + ellipse(34, 31 + sink, 12, 7, "#fff", opacity=0.9, transform=f"rotate(-35 34 {31 + sink})"))
    return Sprite(192, 176, slab(192, 176, 46, colour, sink=sink) + gloss, (54, 62, 54, 54))


def round_button(colour, sink):
    gloss = group(ellipse(96, 56, 60, 36, "#fff", opacity=0.22),
                  ellipse(54, 44, 14, 8, "#fff", opacity=0.9, transform="rotate(-42 54 44)"),
                  transform=f"translate(0 {sink})")
    return Sprite(192, 200, slab(192, 200, 96, colour, lip=14, sink=sink) + gloss)


def panel(face, lip):
    return Sprite(192, 192, rect(0, 0, 192, 192, 48, INK) + rect(LINE, LINE, 178, 178, 41, lip)
                  + rect(LINE, LINE, 178, 166, 41, face), (56, 64, 56, 56))


def well(face, shade):
    """A hollow pressed into a panel."""
    return Sprite(128, 128, rect(0, 0, 128, 128, 36, shade) + rect(0, 8, 128, 120, 36, face), all_sides(46))


def popup_frame():
    return Sprite(320, 320, slab(320, 320, 84, "blue", lip=18) + rect(28, 28, 264, 246, 56, PALETTE["blue"][2])
                  + rect(33, 33, 254, 236, 51, "#c9d9f5") + rect(33, 43, 254, 226, 51, PAPER), (100, 112, 100, 100))


def ribbon(colour):
    light, base, dark = PALETTE[colour]
    tail = (path("M130 56H10L46 122L10 188H130Z", mix(base, dark, 0.55), stroke=INK, stroke_width=LINE)
            + path("M84 150L130 188V150Z", mix(dark, INK, 0.5), stroke=INK, stroke_width=LINE))
    band = group(slab(352, 160, 26, colour, lip=12), rect(18, 18, 316, 46, 12, "#fff", opacity=0.18),
                 transform="translate(80 0)")
    return Sprite(512, 196, tail + group(tail, transform="matrix(-1 0 0 1 512 0)") + band, (150, 0, 150, 0))


def tab(colour):
    # Drawn taller than the picture, so that the tab is open at the bottom.
    return Sprite(192, 160, slab(192, 240, 46, colour), (54, 8, 54, 54))


def card(colour):
    light, base, dark = PALETTE[colour]
    return Sprite(256, 320, radial("lit", mix(light, "#ffffff", 0.35), base, cy=0.42, r=0.7)
                  + rect(0, 0, 256, 320, 44, INK) + rect(LINE, LINE, 242, 306, 37, dark)
                  + rect(LINE, LINE, 242, 294, 37, mix(light, "#ffffff", 0.55))
                  + rect(16, 16, 224, 276, 29, "url(#lit)"), (52, 64, 52, 52))


def card_highlight():
    frame = {"x": 24, "y": 24, "width": 144, "height": 144, "radius": 46, "fill": "none"}
    return Sprite(192, 192, blur("soft", 7) + rect(**frame, stroke="#ffd92e", stroke_width=22, filter="url(#soft)")
                  + rect(**frame, stroke="#fff6a8", stroke_width=12), all_sides(76))


def row(face, lip):
    return Sprite(128, 128, rect(0, 0, 128, 128, 34, lip) + rect(4, 4, 120, 112, 30, face), (40, 46, 40, 40))


def groove(width, height, face, shade):
    radius = height / 2
    return (rect(0, 0, width, height, radius, INK) + rect(6, 6, width - 12, height - 12, radius - 6, shade)
            + rect(6, 14, width - 12, height - 20, radius - 10, face))


def bar_fill(colour):
    light, base, dark = PALETTE[colour]
    return Sprite(96, 52, linear("face", light, base) + rect(0, 0, 96, 52, 26, mix(base, dark, 0.6))
                  + rect(0, 0, 96, 45, 22, "url(#face)") + rect(14, 7, 68, 11, 5.5, "#fff", opacity=0.5),
                  (26, 0, 26, 0))


def badge(colour):
    light, base, _ = PALETTE[colour]
    return Sprite(88, 80, linear("face", light, base) + rect(0, 0, 88, 80, 40, INK) + rect(5, 5, 78, 70, 35, "#fff")
                  + rect(11, 11, 66, 58, 29, "url(#face)"), (40, 0, 40, 0))


def burst(colour):
    light, base, _ = PALETTE[colour]
    shape = star(128, 128, 114, 94, 14)
    return Sprite(256, 256, linear("face", light, base) + path(shape, INK, stroke=INK, stroke_width=24)
                  + path(shape, "url(#face)", stroke="url(#face)", stroke_width=10)
                  + circle(128, 128, 82, "none", stroke="#fff", stroke_width=5, opacity=0.5))


def dial():
    ticks = "".join(circle(*polar(256, 256, 158, hour * 30), 7, PALETTE["white"][2]) for hour in range(12))
    return Sprite(512, 512, linear("rim", *PALETTE["white"]) + circle(256, 256, 254, INK)
                  + circle(256, 256, 245, "url(#rim)") + circle(256, 256, 232, INK)
                  + circle(256, 256, 226, PALETTE["navy"][1]) + circle(256, 256, 182, INK)
                  + circle(256, 256, 175, PAPER) + ticks)


def gauges():
    """White parts for tinting. They share one square, so all of them turn about its centre."""
    needle = "M128 44L140 128H116Z"
    return {
        "gauge_base": Sprite(256, 256, linear("face", "#ffffff", "#c4cde2") + circle(128, 128, 127, INK)
                             + circle(128, 128, 120, "url(#face)") + circle(128, 128, 110, PALETTE["navy"][2])),
        "gauge_segment": Sprite(256, 256, stroke(arc(128, 128, 84, -36, 36), "#fff", 38, stroke_linecap="butt")),
        "gauge_needle": Sprite(256, 256, path(needle, INK, stroke=INK, stroke_width=14) + circle(128, 128, 25, INK)
                               + path(needle, "#fff", stroke="#fff", stroke_width=3) + circle(128, 128, 19, "#fff")
                               + circle(128, 128, 7, INK)),
    }


def quarter_rays(size, count):
    """Rays from the lower right corner, spaced so that they stay even when the picture is mirrored."""
    step = math.pi / 2 / count
    tip = lambda angle: f"{size - 2 * size * math.cos(angle):.1f} {size - 2 * size * math.sin(angle):.1f}"
    return " ".join(f"M{size} {size} L{tip((i + 0.25) * step)} L{tip((i + 0.75) * step)} Z" for i in range(count))


def plain_shapes():
    """White shapes for tinting and masking."""
    fade = radial("fade", (0, "#ffffff", 1), (0.35, "#ffffff", 0.6), (0.7, "#ffffff", 0.15), (1, "#ffffff", 0))
    ray_fade = radial("fade", (0, "#ffffff", 1), (0.45, "#ffffff", 0.55), (1, "#ffffff", 0),
                      gradientUnits="userSpaceOnUse", cx=512, cy=512, r=510)
    vignette = radial("fade", (0.5, "#ffffff", 0), (1, "#ffffff", 1), r=0.72)
    chevrons = "".join(stroke(f"M{x - 26} {y + 12}L{x} {y - 12}L{x + 26} {y + 12}", "#fff", 16)
                       for x, y in ((64, 64), (192, 192)))
    return {
        "white": Sprite(8, 8, rect(0, 0, 8, 8, 0, "#fff")),
        "rounded": Sprite(96, 96, rect(0, 0, 96, 96, 40, "#fff"), all_sides(42)),
        "rounded_small": Sprite(48, 48, rect(0, 0, 48, 48, 18, "#fff"), all_sides(20)),
        "rounded_outline": Sprite(96, 96, rect(4, 4, 88, 88, 36, "none", stroke="#fff", stroke_width=8), all_sides(42)),
        "circle": Sprite(256, 256, circle(128, 128, 127, "#fff")),
        "ring": Sprite(256, 256, circle(128, 128, 114, "none", stroke="#fff", stroke_width=26)),
        "dot": Sprite(48, 48, circle(24, 24, 23, INK) + circle(24, 24, 18, "#fff")),
        "divider": Sprite(32, 8, rect(0, 0, 32, 8, 4, "#fff"), (6, 0, 6, 0)),
        "shadow": Sprite(192, 192, blur("soft", 12) + rect(32, 32, 128, 128, 40, "#fff", filter="url(#soft)"),
                         all_sides(84)),
        "glow": Sprite(512, 512, fade + circle(256, 256, 256, "url(#fade)")),
        "rays": Sprite(1024, 1024, ray_fade + path(sunburst(512, 512, 520, 12), "url(#fade)")),
        "rays_fine": Sprite(1024, 1024, ray_fade + path(sunburst(512, 512, 520, 22), "url(#fade)")),
        "rays_quarter": Sprite(512, 512, ray_fade + path(quarter_rays(512, 3), "url(#fade)")),
        "rays_fine_quarter": Sprite(512, 512, ray_fade + path(quarter_rays(512, 7), "url(#fade)")),
        "fade": Sprite(8, 256, linear("fade", (0, "#ffffff", 1), (1, "#ffffff", 0)) + rect(0, 0, 8, 256, 0, "url(#fade)")),
        "vignette": Sprite(256, 256, vignette + rect(0, 0, 256, 256, 0, "url(#fade)")),
        "pattern": Sprite(256, 256, chevrons + path(star(192, 64, 22, 11) + star(64, 192, 22, 11), "#fff",
                                                    stroke="#fff", stroke_width=8)),
        "spinner": Sprite(192, 192, "".join(circle(*polar(96, 96, 72, i * 40), 9 + i * 1.3, "#fff", opacity=0.2 + i / 10)
                                            for i in range(9))),
    }


def backdrop(colour):
    """Drawn over the whole screen, so the faint pattern is in it rather than in a second layer: 128 units of this
    picture are 256 of the canvas, which is what the pattern's tile spans."""
    light, base, dark = PALETTE[colour]
    rays = radial("fade", (0, "#ffffff", 0.2), (1, "#ffffff", 0), gradientUnits="userSpaceOnUse", cx=360, cy=500, r=760)
    tiles = tag("pattern", group(plain_shapes()["pattern"].body, transform="scale(0.5)"), id="tiles", width=128,
                height=128, patternUnits="userSpaceOnUse")
    return Sprite(720, 1280, radial("lit", light, (0.45, base), (1, mix(dark, INK, 0.45)), cy=0.39, r=0.85) + rays
                  + tiles + rect(0, 0, 720, 1280, 0, "url(#lit)") + path(sunburst(360, 500, 1000, 14), "url(#fade)")
                  + rect(0, 0, 720, 1280, 0, "url(#tiles)", opacity=0.06))


def sprites():
    navy, green = PALETTE["navy"], PALETTE["green"]
    result = {
        "panel": panel(PAPER, "#bccbea"),
        "panel_dark": panel(navy[1], navy[2]),
        "panel_blue": panel(PALETTE["blue"][1], PALETTE["blue"][2]),
        "well": well("#d8e3f8", "#b4c4e6"),
        "well_dark": well(navy[2], INK),
        "popup_frame": popup_frame(),
        "pill": Sprite(128, 96, rect(0, 0, 128, 96, 48, INK, opacity=0.72)
                       + rect(3, 3, 122, 90, 45, "none", stroke="#fff", stroke_width=4, opacity=0.22), all_sides(47)),
        "menu_bar": Sprite(64, 192, linear("face", navy[0], navy[2]) + rect(0, 0, 64, 192, 0, INK)
                           + rect(0, 7, 64, 178, 0, "url(#face)") + rect(0, 7, 64, 6, 0, "#fff", opacity=0.25),
                           (8, 16, 8, 16)),
        "tab_on": tab("blue"),
        "tab_off": tab("navy"),
        "toggle_on": Sprite(208, 104, groove(208, 104, green[1], green[2])),
        "toggle_off": Sprite(208, 104, groove(208, 104, *PALETTE["grey"][1:])),
        "knob": Sprite(112, 116, slab(112, 116, 56, "white", lip=9)),
        "checkbox": Sprite(104, 104, rect(0, 0, 104, 104, 28, INK) + rect(7, 7, 90, 90, 21, "#b4c4e6")
                           + rect(7, 16, 90, 81, 21, PAPER), all_sides(38)),
        "slider_track": Sprite(96, 44, groove(96, 44, navy[1], navy[2]), (22, 0, 22, 0)),
        "bar_track": Sprite(112, 64, groove(112, 64, navy[1], navy[2]), (32, 0, 32, 0)),
        "row": row("#ffffff", "#b4c4e6"),
        "row_dark": row(navy[0], navy[2]),
        "row_highlight": row("#fff1b0", "#f0a818"),
        "row_done": row("#dcf8c0", "#62c23a"),
        "card_highlight": card_highlight(),
        "avatar_frame": Sprite(192, 192, rect(10, 10, 172, 172, 40, "none", stroke=INK, stroke_width=20)
                               + rect(10, 10, 172, 172, 40, "none", stroke="#fff", stroke_width=9), all_sides(56)),
        "dial": dial(),
        "dial_fill": Sprite(512, 512, circle(256, 256, 204, "none", stroke="#fff", stroke_width=42)),
        "tooltip": Sprite(128, 128, rect(0, 0, 128, 128, 36, INK) + rect(LINE, LINE, 114, 114, 29, "#fff"), all_sides(42)),
        # Points down; its top 12 units lie over the tooltip's outline.
        "tooltip_arrow": Sprite(80, 52, path("M4 8L40 46L76 8Z", INK, stroke=INK, stroke_width=6)
                                + path("M6 0L40 38L74 0Z", "#fff")),
        **gauges(),
        **plain_shapes(),
    }
    for colour in BUTTON_COLOURS:
        for suffix, sink in (("", 0), ("_pressed", 10)):
            result[f"button_{colour}{suffix}"] = button(colour, sink)
            result[f"round_{colour}{suffix}"] = round_button(colour, sink)
    for colour in ACCENT_COLOURS:
        result[f"ribbon_{colour}"] = ribbon(colour)
    for colour in (*ACCENT_COLOURS, "grey", "white"):
        result[f"card_{colour}"] = card(colour)
        result[f"bar_{colour}"] = bar_fill(colour)
    for colour in ("red", "green", "yellow", "blue"):
        result[f"badge_{colour}"] = badge(colour)
    for colour in ("red", "yellow"):
        result[f"burst_{colour}"] = burst(colour)
    for colour in ("blue", "green", "yellow", "red", "purple", "navy"):
        result[f"banner_{colour}"] = Sprite(256, 224, slab(256, 224, 56, colour, lip=12), (62, 72, 62, 62))
    for colour in ("blue", "purple", "orange"):
        result[f"backdrop_{colour}"] = backdrop(colour)
    return result
