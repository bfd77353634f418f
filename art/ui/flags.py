"""Country flags for the tournament, drawn simply as rounded cards with the shared ink outline and a soft sheen."""

from svg import INK, Sprite, circle, group, linear, path, polygon, rect, star, tag

W, H = 120, 80
RED, WHITE, BLUE, YELLOW, GREEN, BLACK = "#e8283c", "#ffffff", "#1f4fb4", "#ffd21f", "#19a04b", "#222222"
NAVY, SKY, ORANGE = "#13246b", "#6cb4ee", "#ff8c1a"


def stripes(colours, vertical=False):
    step = (W if vertical else H) / len(colours)
    return "".join(rect(i * step, 0, step + 0.5, H, 0, c) if vertical else rect(0, i * step, W, step + 0.5, 0, c)
                   for i, c in enumerate(colours))


def nordic(field, cross, inner=None):
    body = rect(0, 0, W, H, 0, field) + rect(32, 0, 18, H, 0, cross) + rect(0, 31, W, 18, 0, cross)
    if inner:
        body += rect(36, 0, 10, H, 0, inner) + rect(0, 35, W, 10, 0, inner)
    return body


def union(x=0, y=0, width=W, height=H):
    """The crosses of a union flag, in a box."""
    def line(x1, y1, x2, y2, colour, size):
        return path(f"M{x + x1 * width} {y + y1 * height}L{x + x2 * width} {y + y2 * height}", "none",
                    stroke=colour, stroke_width=size)
    return (rect(x, y, width, height, 0, NAVY) + line(0, 0, 1, 1, WHITE, height / 5) + line(1, 0, 0, 1, WHITE, height / 5)
            + line(0, 0, 1, 1, RED, height / 14) + line(1, 0, 0, 1, RED, height / 14)
            + rect(x + width * 0.42, y, width * 0.16, height, 0, WHITE) + rect(x, y + height * 0.38, width, height * 0.24, 0, WHITE)
            + rect(x + width * 0.455, y, width * 0.09, height, 0, RED) + rect(x, y + height * 0.43, width, height * 0.14, 0, RED))


def southern(field, colour):
    stars = "".join(path(star(x, y, r, r * 0.45), colour) for x, y, r in ((90, 22, 5), (78, 42, 5), (100, 44, 4.5),
                                                                          (90, 62, 5.5), (26, 62, 8)))
    return rect(0, 0, W, H, 0, field) + union(0, 0, 60, 40) + stars


FLAGS = {
    "ar": stripes([SKY, WHITE, SKY]) + circle(60, 40, 9, YELLOW),
    "at": stripes([RED, WHITE, RED]),
    "au": southern(NAVY, WHITE),
    "be": stripes([BLACK, YELLOW, RED], vertical=True),
    "br": rect(0, 0, W, H, 0, GREEN) + path(polygon([(60, 8), (110, 40), (60, 72), (10, 40)]), YELLOW)
          + circle(60, 40, 17, NAVY) + path("M44 36Q60 30 76 42", "none", stroke=WHITE, stroke_width=3),
    "ca": stripes(["#d52b1e", WHITE, WHITE, "#d52b1e"], vertical=True) + path(star(60, 38, 17, 8, 11), "#d52b1e")
          + rect(58, 44, 4, 16, 1, "#d52b1e"),
    "ch": rect(0, 0, W, H, 0, RED) + rect(52, 18, 16, 44, 2, WHITE) + rect(38, 32, 44, 16, 2, WHITE),
    "cn": rect(0, 0, W, H, 0, "#de2910") + path(star(24, 22, 13, 5.5), YELLOW)
          + "".join(path(star(x, y, 4.5, 2), YELLOW) for x, y in ((44, 10), (52, 20), (52, 32), (44, 40))),
    "cz": stripes([WHITE, "#d7141a"]) + path(polygon([(0, 0), (56, 40), (0, 80)]), "#11457e"),
    "de": stripes([BLACK, "#dd0000", "#ffce00"]),
    "dk": nordic("#c8102e", WHITE),
    "es": stripes(["#aa151b", "#f1bf00", "#f1bf00", "#aa151b"]) + rect(26, 30, 14, 20, 4, "#aa151b"),
    "fi": nordic(WHITE, "#003580"),
    "fr": stripes(["#0055a4", WHITE, "#ef4135"], vertical=True),
    "gb": union(),
    "hk": rect(0, 0, W, H, 0, "#de2910") + "".join(
        path("M60 40C52 30 54 18 62 14C60 22 64 30 60 40Z", WHITE, transform=f"rotate({a} 60 40)") for a in range(0, 360, 72)),
    "id": stripes(["#ce1126", WHITE]),
    "ie": stripes(["#169b62", WHITE, "#ff883e"], vertical=True),
    "in": stripes(["#ff9933", WHITE, "#138808"]) + circle(60, 40, 9, "none", stroke="#000080", stroke_width=2.5)
          + circle(60, 40, 2.5, "#000080"),
    "it": stripes(["#009246", WHITE, "#ce2b37"], vertical=True),
    "jp": rect(0, 0, W, H, 0, WHITE) + circle(60, 40, 22, "#bc002d"),
    "kr": rect(0, 0, W, H, 0, WHITE) + path("M42 40A18 18 0 0 1 78 40Z", "#cd2e3a")
          + path("M42 40A18 18 0 0 0 78 40Z", "#0047a0") + circle(51, 40, 9, "#cd2e3a") + circle(69, 40, 9, "#0047a0")
          + "".join(rect(x, y, 14, 3, 1, BLACK, transform=f"rotate({r} {x + 7} {y + 1.5})")
                    for x, y, r in ((10, 14, -34), (96, 14, 34), (10, 62, 34), (96, 62, -34))),
    "mx": stripes(["#006847", WHITE, "#ce1126"], vertical=True) + circle(60, 40, 9, "#8c5a2b")
          + path("M50 46Q60 54 70 46", "none", stroke=GREEN, stroke_width=3),
    "nl": stripes(["#ae1c28", WHITE, "#21468b"]),
    "no": nordic("#ba0c2f", WHITE, "#00205b"),
    "nz": southern(NAVY, RED),
    "pl": stripes([WHITE, "#dc143c"]),
    "pt": rect(0, 0, W, H, 0, "#da291c") + rect(0, 0, 48, H, 0, "#046a38") + circle(48, 40, 15, YELLOW)
          + rect(41, 32, 14, 16, 4, "#da291c"),
    "ru": stripes([WHITE, "#0039a6", "#d52b1e"]),
    "se": nordic("#006aa7", "#fecc00"),
    "tr": rect(0, 0, W, H, 0, "#e30a17") + circle(46, 40, 20, WHITE) + circle(52, 40, 16, "#e30a17")
          + path(star(74, 40, 10, 4), WHITE),
    "us": stripes(["#b22234", WHITE] * 3 + ["#b22234"]) + rect(0, 0, 54, 46, 0, "#3c3b6e")
          + "".join(path(star(8 + 10 * c + (5 if r % 2 else 0), 7 + 8 * r, 3.2, 1.4), WHITE)
                    for r in range(5) for c in range(5 if r % 2 else 5) if 8 + 10 * c + (5 if r % 2 else 0) < 52),
    "za": rect(0, 0, W, H, 0, WHITE) + rect(0, 0, W, 27, 0, "#e03c31") + rect(0, 53, W, 27, 0, "#001489")
          + path("M0 0L54 40L0 80Z", WHITE) + path("M0 6L46 40L0 74Z", YELLOW) + path("M0 12L38 40L0 68Z", BLACK)
          + rect(40, 32, 80, 16, 0, "#007749"),
}


def flag(body):
    sheen = linear("sheen", (0, "#ffffff", 0.35), (0.45, "#ffffff", 0), (1, "#000000", 0.18))
    clip = tag("clipPath", rect(4, 4, W, H, 12, "#fff"), id="card")
    card = group(group(body, transform="translate(4 4)"), rect(4, 4, W, H, 12, "url(#sheen)"), clip_path="url(#card)")
    shadow = rect(4, 8, W, H, 12, INK, opacity=0.35)
    outline = rect(4, 4, W, H, 12, "none", stroke=INK, stroke_width=5)
    return Sprite(W + 8, H + 12, tag("defs", sheen + clip) + shadow + card + outline, scale=2)


def sprites():
    return {country: flag(body) for country, body in FLAGS.items()}
