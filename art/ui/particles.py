"""Particle and decal textures. All but the flame and the shadow are white, to be tinted by their effect."""

from svg import Sprite, blur, circle, ellipse, group, linear, path, radial, rect, star, twinkle

WHITE = "#ffffff"
HALO = radial("halo", (0, WHITE, 1), (0.3, WHITE, 0.55), (0.65, WHITE, 0.13), (1, WHITE, 0))


def square(*parts):
    return Sprite(128, 128, "".join(parts))


def puff():
    lobes = ((64, 66, 34), (38, 72, 23), (90, 72, 24), (48, 44, 23), (80, 44, 21), (64, 88, 22))
    shade = linear("shade", WHITE, (0.5, WHITE), "#cdd4e2", gradientUnits="userSpaceOnUse", y1=20, y2=112)
    return square(shade, blur("soft", 1.6), group(*(circle(*lobe, "url(#shade)") for lobe in lobes), filter="url(#soft)"))


def flame():
    tongue = "M64 8Q72 34 90 56Q104 76 96 96Q86 118 64 118Q42 118 32 96Q24 76 40 54Q58 32 64 8Z"
    layers = (("#ff6a1c", 1), ("#ffc21f", 0.72), ("#fffbe0", 0.42))
    return square(blur("soft", 2), *(
        path(tongue, colour, filter="url(#soft)", transform=f"translate(64 108) scale({size}) translate(-64 -108)")
        for colour, size in layers))


def bands(*colours, width=8):
    """Colour bands for a texture offset to step through: band k is centred on u = k / count, so a surface without
    its own coordinates shows band k whole when the offset is k / count, even where the texture is filtered."""
    count = len(colours)
    cells = [rect((k * width - width / 2) % (count * width), 0, width, 4, 0, colour) for k, colour in enumerate(colours)]
    first = rect(count * width - width / 2 - count * width, 0, width, 4, 0, colours[0])
    return Sprite(count * width, 4, "".join(cells) + first)


def sprites():
    return {
        "glow": square(HALO, circle(64, 64, 64, "url(#halo)")),
        "spark": square(HALO, circle(64, 64, 44, "url(#halo)"), path(twinkle(64, 64, 62), WHITE)),
        "star": square(path(star(64, 68, 54, 27), WHITE, stroke=WHITE, stroke_width=12)),
        "puff": puff(),
        "ring": square(radial("band", (0.55, WHITE, 0), (0.86, WHITE, 0.5), (0.9, WHITE, 1), (0.95, WHITE, 1), (1, WHITE, 0)),
                       circle(64, 64, 63, "url(#band)")),
        "streak": Sprite(32, 256, HALO + ellipse(16, 128, 16, 128, "url(#halo)") + ellipse(16, 128, 3.5, 104, WHITE, opacity=0.8)),
        "trail": Sprite(64, 64, linear("across", (0, WHITE, 0), (0.35, WHITE, 1), (0.65, WHITE, 1), (1, WHITE, 0))
                        + rect(0, 0, 64, 64, 0, "url(#across)")),
        "confetti": Sprite(64, 64, path("M18 6Q34 12 48 6Q40 32 48 58Q32 52 18 58Q10 32 18 6Z", WHITE)),
        "snowflake": square(path(star(64, 64, 56, 16, 6), WHITE, stroke=WHITE, stroke_width=8)),
        "leaf": square(path("M18 110Q8 24 112 16Q116 112 18 110Z", WHITE)),
        "prism_bands": bands("#8ff0ff", "#ff8ae0", "#ffd86a", "#aef58a"),
        "blob_shadow": square(radial("shade", (0, "#000000", 0.9), (0.55, "#000000", 0.75), (1, "#000000", 0)),
                              circle(64, 64, 63, "url(#shade)")),
        "flame": flame(),
    }
