"""Interface icons and tutorial pointers: flat shapes on a 96-unit square, inside one shared ink outline."""

from dataclasses import dataclass, replace

from svg import FONT, INK, PALETTE, Sprite, arc, group, linear, path, polar, polygon, star, tag, twinkle

OUTLINE = 8


@dataclass
class Shape:
    outline: str
    colour: str  # A palette name, or a literal colour.
    width: float  # Of the line; on a filled shape it rounds the corners.
    filled: bool
    transform: str = ""

    def draw(self, paint, extra_width=0):
        return path(self.outline, paint if self.filled else "none", stroke=paint, stroke_width=self.width + extra_width,
                    transform=self.transform or "scale(1)")


def fill(outline, colour="white", rounding=4):
    return Shape(outline, colour, rounding, True)


def line(outline, width=12, colour="white"):
    return Shape(outline, colour, width, False)


def circle_outline(x, y, radius):
    return f"M{x - radius} {y}a{radius} {radius} 0 1 0 {2 * radius} 0a{radius} {radius} 0 1 0 {-2 * radius} 0Z"


def disc(x, y, radius, colour="white"):
    return fill(circle_outline(x, y, radius), colour, 0)


def box(x, y, width, height, radius, colour="white"):
    return fill(f"M{x + radius} {y + radius}h{width - 2 * radius}v{height - 2 * radius}h{2 * radius - width}Z",
                colour, 2 * radius)


def moved(shapes, transform):
    return [replace(shape, transform=f"{transform} {shape.transform}") for shape in shapes]


def turned(shapes, degrees):
    return moved(shapes, f"rotate({degrees} 48 48)")


def icon(shapes, label="", scale=2):
    gradients = "".join(linear(name, light, base, gradientUnits="userSpaceOnUse", y1=18, y2=78)
                        for name, (light, base, _) in PALETTE.items())
    ink = "".join(shape.draw(INK, OUTLINE) for shape in shapes)
    faces = "".join(shape.draw(f"url(#{shape.colour})" if shape.colour in PALETTE else shape.colour) for shape in shapes)
    return Sprite(96, 96, gradients + group(ink, transform="translate(0 3)") + ink + faces + label, scale=scale)


def lettering(text, baseline, size):
    place = f'x="48" y="{baseline}" font-size="{size}" text-anchor="middle" {FONT}'
    return f'<text {place} stroke="{INK}" stroke-width="6">{text}</text><text {place} fill="#fff">{text}</text>'


def person(x, y, size, colour):
    shapes = [fill("M-26 34Q-26 6 0 6Q26 6 26 34Z", colour, 6), disc(0, -14, 21, INK), disc(0, -14, 17, colour)]
    return moved(shapes, f"translate({x} {y}) scale({size})")


def gear():
    corners = ((-17, 27), (-10, 37), (10, 37), (17, 27))
    teeth = polygon(polar(48, 47, radius, tooth * 45 + angle) for tooth in range(8) for angle, radius in corners)
    return [fill(teeth), disc(48, 47, 13, INK)]


def medal(colour):
    return [fill("M24 10H42L54 38H36Z", "blue"), fill("M72 10H54L42 38H60Z", "red"), disc(48, 58, 30, INK),
            disc(48, 58, 27, colour), line(circle_outline(48, 58, 20), 3, PALETTE[colour][2])]


def shield(colour):
    return [fill("M48 10Q62 20 80 20Q82 66 48 84Q14 66 16 20Q34 20 48 10Z", colour)]


CHECK = "M20 50L40 69L76 27"
CHEVRON = [line("M37 19L65 47L37 75", 16)]
ARROW = "M48 12L80 47H61V80H35V47H16Z"
SPEAKER = fill("M13 36H27L46 19V75L27 58H13Z")
NOTES = [line("M38 68V22L75 14V60", 8), fill("M38 22L75 14V27L38 35Z"), disc(28, 70, 13), disc(65, 62, 13)]
STRIKE = [line("M17 16L79 78", 16, INK), line("M17 16L79 78", 9, "red")]
LOCK_BODY = [box(17, 38, 62, 47, 11, INK), box(19, 41, 58, 42, 9, "yellow"), disc(48, 57, 7, INK), line("M48 58V71", 7, INK)]
BOLT = "M56 9L22 53H44L38 85L75 38H52Z"
BOARD = [box(10, 66, 76, 14, 7, "orange")]
HAND = [line("M41 15V54", 15), line("M55 42V58", 14), line("M67 46V60", 13), line("M77 52V62", 11),
        line("M20 52L37 72", 14), fill("M36 52H80V64Q80 74 73 79H42Z"),
        line("M48.5 40V52M61.5 43V54M72.5 48V56", 2.2, INK), box(37, 75, 41, 14, 5, INK), box(39, 77.5, 37, 10, 3, "blue")]

ICONS = {
    "play": [fill("M30 19L76 47L30 75Z", rounding=12)],
    "pause": [box(22, 15, 20, 64, 7), box(54, 15, 20, 64, 7)],
    "close": [line("M25 24L71 70M71 24L25 70", 17)],
    "check": [line(CHECK, 16)],
    "check_green": [line(CHECK, 16, "green")],
    "plus": [line("M48 20V74M21 47H75", 18)],
    "minus": [line("M21 47H75", 18)],
    "back": turned([fill(ARROW, rounding=7)], -90),
    "forward": turned([fill(ARROW, rounding=7)], 90),
    "chevron_right": CHEVRON,
    "chevron_down": turned(CHEVRON, 90),
    "chevron_left": turned(CHEVRON, 180),
    "chevron_up": turned(CHEVRON, -90),
    "upgrade": [fill(ARROW, "green", 7)],
    "skip": [fill("M16 24L45 47L16 70ZM50 24L79 47L50 70Z", rounding=9)],
    "restart": [line(arc(48, 52, 26, 85, 360), 13), fill("M49 10L71 26L49 42Z")],
    "home": [fill("M23 44V80H73V44L48 22Z"), line("M14 47L48 16L82 47", 18, INK), line("M14 47L48 16L82 47", 12, "red"),
             box(39, 55, 18, 29, 5, INK)],
    "settings": gear(),
    "menu": [line("M20 23H76M20 47H76M20 71H76", 13)],
    "shop": [box(17, 40, 62, 43, 5), box(25, 57, 19, 27, 3, INK), box(51, 57, 21, 15, 3, "blue"),
             Shape("M20 14H76L86 38Q86 49 76 49H20Q10 49 10 38Z", INK, 5, True),
             fill("M20 14H76L86 38Q86 48 76 48H20Q10 48 10 38Z", "red", 0),
             fill("M31 14H42L40 48H25V38ZM54 14H65L71 38V48H56Z", "white", 0)],
    "cart": [line("M11 17H22L32 62H73", 8), fill("M25 27H83L75 51H30Z"), disc(37, 77, 8), disc(68, 77, 8)],
    "profile": person(48, 45, 1.05, "white"),
    "friends": person(65, 40, 0.76, "blue") + [fill("M9 82Q9 51 36 51Q63 51 63 82Z", INK, 5)] + person(36, 50, 0.88, "white"),
    "characters": [disc(48, 50, 34, "#ffcb9c"), fill("M14 46Q12 14 46 13L62 8L60 15Q84 20 82 46Z", "orange", 2),
                   line("M14 43H82", 9, INK), disc(34, 43, 15, INK), disc(62, 43, 15, INK), disc(34, 43, 11, "teal"),
                   disc(62, 43, 11, "teal"), disc(30, 39, 3.5), disc(58, 39, 3.5), line("M37 67Q48 77 59 67", 4.5, INK)],
    "boards": turned([box(31, 3, 34, 90, 17, "teal"), line("M39 40L48 31L57 40M39 56L48 47L57 56", 6),
                      disc(48, 74, 4, INK), disc(48, 17, 3, INK)], 42),
    "outfit": [fill("M34 15Q48 28 62 15L86 30L77 46L68 42V80H28V42L19 46L10 30Z", "pink"), fill(star(48, 52, 11, 5), rounding=2)],
    "missions": [box(18, 15, 60, 70, 8), box(32, 7, 32, 18, 7, INK), box(35, 9, 26, 13, 5, "orange"),
                 line("M27 42L32 47L40 37M27 64L32 69L40 59", 6, PALETTE["green"][1]), line("M50 43H68M50 65H68", 6, INK)],
    "trophy": [line("M28 22H13Q12 46 34 48M68 22H83Q84 46 62 48", 6, "yellow"), line("M48 54V72", 11, "yellow"),
               fill("M27 13H69V34Q69 57 48 57Q27 57 27 34Z", "yellow"), box(28, 71, 40, 14, 4, "brown"),
               fill(star(48, 33, 11, 5), rounding=2)],
    "leaderboard": [box(9, 54, 26, 30, 4, "blue"), box(61, 62, 26, 22, 4, "orange"), box(32, 40, 32, 45, 5, INK),
                    box(35, 42, 26, 42, 3), fill(star(48, 22, 14, 7), "yellow", 3)],
    "crown": [fill("M19 74L12 30L33 47L48 19L63 47L84 30L77 74Z", "yellow", 6), disc(48, 59, 7, "red"),
              disc(29, 62, 4), disc(67, 62, 4)],
    "star": [fill(star(48, 50, 37, 19), "yellow", 7), line("M42 38L47 27", 4)],
    "star_empty": [fill(star(48, 50, 37, 19), "navy", 7)],
    "heart": [fill("M48 81C-8 44 22 -2 48 29C74 -2 104 44 48 81Z", "red"), line("M23 38Q23 28 32 27", 5)],
    "bolt": [fill(BOLT, "yellow")],
    "flame": [fill("M48 9Q54 26 68 38Q82 54 74 70Q66 84 48 84Q20 82 19 58Q19 44 30 34Q32 42 36 44Q34 22 48 9Z", "orange"),
              fill("M49 48Q68 68 56 77Q48 81 40 77Q30 66 49 48Z", "#ffe960", 2)],
    "sparkle": [fill(twinkle(40, 53, 30), "yellow", 5), fill(twinkle(72, 23, 13))],
    "lock": [line("M32 44V30a16 16 0 0 1 32 0V44", 10), *LOCK_BODY],
    "unlock": [line("M32 44V26a16 15 0 0 1 31 -4", 10), *LOCK_BODY],
    "clock": [disc(48, 47, 37, "blue"), disc(48, 47, 28), line("M48 29V48L61 56", 7, INK)],
    "timer": [line("M39 11H57M48 12V24M72 26L76 22", 8, "orange"), disc(48, 53, 32, "orange"), disc(48, 53, 24),
              line("M48 54L58 41", 7, INK)],
    "hourglass": [fill("M28 16H68Q68 38 53 47Q68 56 68 78H28Q28 56 43 47Q28 38 28 16Z"),
                  fill("M37 31H59L48 43ZM33 76L48 61L63 76Z", "orange", 2), line("M23 14H73M23 80H73", 9, "brown")],
    "calendar": [box(13, 18, 70, 65, 9), fill("M17 22H79V35H17Z", "red", 8), line("M31 11V23M65 11V23", 7),
                 fill(star(48, 61, 15, 7.5), "orange", 3)],
    "gift": [box(18, 44, 60, 40, 5, "purple"), line("M48 29C26 2 14 30 48 29C70 2 82 30 48 29", 7, "yellow"),
             box(11, 29, 74, 22, 6, INK), box(13, 31, 70, 17, 4, "purple"), fill("M41 31H55V84H41Z", "yellow", 0)],
    "mail": [box(10, 21, 76, 54, 8), line("M15 27L48 53L81 27", 5, INK), disc(48, 53, 8, "red")],
    "bell": [disc(48, 76, 9, "orange"), line("M48 11V18", 8, "yellow"),
             fill("M16 69Q26 60 26 42Q26 18 48 18Q70 18 70 42Q70 60 80 69Z", "yellow", 5)],
    "video": [box(9, 20, 78, 56, 12, "purple"), fill("M40 35L62 48L40 61Z", rounding=6)],
    "no_ads": [box(10, 20, 76, 56, 12, "purple"), fill("M36 32L68 48L36 64Z", rounding=6),
               line("M79 16L17 80", 11, INK), line("M79 16L17 80", 6, "red")],
    "globe": [disc(48, 47, 37, "blue"),
              fill("M25 23Q36 14 47 15L44 28L34 36L42 45L50 54L41 74L33 56L19 40ZM62 27L72 24Q82 38 80 54L70 66L65 50L57 42Z",
                   "green", 3)],
    "language": [disc(48, 47, 37), line("M12 47H84M48 11Q18 47 48 83Q78 47 48 11M20 27Q48 35 76 27M20 67Q48 59 76 67", 4, INK)],
    "map_pin": [fill("M48 85Q20 54 20 37a28 27 0 0 1 56 0Q76 54 48 85Z", "red", 3), disc(48, 37, 12)],
    "flag": [fill("M25 17Q38 10 51 18Q64 26 80 18V52Q64 60 51 52Q38 44 25 51Z", "red"), line("M22 12V83", 8)],
    "target": [disc(48, 47, 37, "red"), disc(48, 47, 27), disc(48, 47, 18, "red"), disc(48, 47, 8)],
    "ticket": turned([fill("M11 27H85V39a8 8 0 0 0 0 16V67H11V55a8 8 0 0 0 0 -16Z", "pink"),
                      fill(star(48, 48, 13, 6), rounding=2)], -18),
    "tag": [fill("M14 15H46L83 51L51 82L14 46Z", "orange", 7), disc(30, 31, 7, INK)],
    "sound": [SPEAKER, line(arc(46, 47, 18, 55, 125) + arc(46, 47, 35, 50, 130), 7)],
    "sound_off": [SPEAKER, line("M63 37L83 57M83 37L63 57", 8, "red")],
    "music": NOTES,
    "music_off": NOTES + STRIKE,
    "info": [disc(48, 47, 37, "blue"), disc(48, 28, 7), line("M48 46V67", 12)],
    "help": [line("M30 31Q32 14 49 14Q67 15 67 31Q66 41 55 45Q48 49 48 56", 13), disc(48, 78, 8)],
    "alert": [line("M48 18V52", 17), disc(48, 76, 9.5)],
    "warning": [fill("M48 16L83 76H13Z", "yellow", 11), line("M48 35V54", 9, INK), disc(48, 68, 5, INK)],
    "offline": [line(arc(48, 76, 54, -42, 42) + arc(48, 76, 32, -42, 42), 10), disc(48, 72, 9), *STRIKE],
    "cloud": [disc(27, 57, 17), disc(47, 41, 23), disc(70, 56, 18), box(26, 52, 46, 22, 1),
              line("M37 52L46 61L61 43", 7, PALETTE["green"][1])],
    "download": [fill("M48 62L24 37H39V12H57V37H72Z"), line("M16 64V79H80V64", 9)],
    "share": [line("M69 22L26 47L69 72", 8), disc(69, 22, 13), disc(26, 47, 13), disc(69, 72, 13)],
    "copy": [box(33, 10, 48, 56, 8, "blue"), box(12, 25, 54, 62, 11, INK), box(15, 28, 48, 56, 8)],
    "edit": turned([fill("M38 18H58V68H38Z", "yellow", 2), fill("M38 70H58L48 89Z", rounding=2), box(37, 5, 22, 14, 5, "pink")], 45),
    "trash": [fill("M24 35H72L67 82H29Z"), line("M18 23H78M41 14H55", 9), line("M40 45V71M56 45V71", 5, INK)],
    "search": [line("M58 57L78 77", 14), disc(41, 40, 29), disc(41, 40, 19, "blue")],
    "camera": [box(33, 15, 30, 20, 6), box(10, 26, 76, 53, 10), disc(48, 52, 19, INK), disc(48, 52, 14, "blue")],
    "chat": [box(10, 14, 76, 53, 15), fill("M28 62V83L50 62Z"), disc(30, 41, 5.5, INK), disc(48, 41, 5.5, INK), disc(66, 41, 5.5, INK)],
    "document": [fill("M22 12H56L74 30V82H22Z", rounding=6), line("M33 40H60M33 54H63M33 68H52", 5, INK)],
    "privacy": [*shield("blue"), line("M34 46L45 57L63 35", 9)],
    "exit": [line("M50 15H18V79H50", 10), fill("M84 47L63 27V39H39V55H63V67Z", "red")],
    "eye": [fill("M9 47Q48 0 87 47Q48 94 9 47Z"), disc(48, 47, 17, "blue"), disc(48, 47, 8, INK)],
    "dice": turned([box(16, 16, 64, 64, 14), *(disc(x, y, 6, INK) for x, y in ((33, 33), (63, 33), (48, 48), (33, 63), (63, 63)))], 12),
    "distance": [fill("M14 30Q28 36 38 24L48 42Q62 52 80 54Q86 58 85 66H12Z", "red"), box(9, 64, 79, 13, 6),
                 line("M39 44L46 40M49 52L54 47", 4)],
    "power_super_jump": [*BOARD, fill("M48 10L70 33H57V52H39V33H26Z", "green")],
    "power_double_jump": [*BOARD, line("M30 29L48 14L66 29M30 52L48 37L66 52", 10, "green")],
    "power_stay_low": [*BOARD, line("M18 14H78", 9), fill("M48 55L66 38H55V29H41V38H30Z", "blue")],
    "power_speed": [*BOARD, line("M28 17L45 35L28 53M53 17L70 35L53 53", 10, "yellow")],
    "power_super_speed": [*BOARD, line("M16 17L32 35L16 53M40 17L56 35L40 53M64 17L80 35L64 53", 9, "red")],
    "power_smooth_drift": [*BOARD, line("M32 36L48 58L64 36", 3), fill("M18 38Q20 10 48 10Q76 10 78 38Q68 30 58 38Q48 30 38 38Q28 30 18 38Z", "teal")],
    "power_zap_sideways": [*BOARD, *moved([fill(BOLT, "purple", 6)], "translate(18 5) scale(0.62)"),
                           fill("M9 35L21 24V46ZM87 35L75 24V46Z")],
    "power_vanity": [*BOARD, fill(twinkle(38, 34, 22), "pink", 5), fill(twinkle(69, 24, 12))],
}

LETTERED = {
    "medal_gold": (medal("yellow"), "1", 68, 32),
    "medal_silver": (medal("grey"), "2", 68, 32),
    "medal_bronze": (medal("brown"), "3", 68, 32),
    "multiplier": ([fill(star(48, 47, 38, 30, 10), "orange", 5)], "x2", 59, 38),
    "word": ([box(14, 13, 68, 68, 14, "teal")], "W", 63, 48),
}


def sprites():
    result = {name: icon(shapes) for name, shapes in ICONS.items()}
    for name, (shapes, *label) in LETTERED.items():
        result[name] = icon(shapes, lettering(*label))
    for name, colour in (("bronze", "brown"), ("silver", "grey"), ("gold", "yellow"), ("diamond", "teal"), ("champion", "purple")):
        result[f"tier_{name}"] = icon([*shield(colour), fill(star(48, 46, 18, 9), rounding=3)])
    avatar = tag("rect", width=96, height=96, fill=PALETTE["blue"][1])
    figure = "".join(shape.draw(PALETTE["blue"][1] if shape.colour == INK else "#dcecff") for shape in person(48, 55, 1.2, "white"))
    result["avatar"] = Sprite(96, 96, avatar + figure, scale=2)
    return result


def tutorial_sprites():
    arrow = [fill("M48 11L80 45H61V82H35V45H16Z", "yellow", 7), line("M28 39L47 19", 3.5)]
    result = {f"arrow_{name}": icon(turned(arrow, degrees), scale=5)
              for name, degrees in (("up", 0), ("right", 90), ("down", 180), ("left", 270))}
    result["hand"] = icon(moved(HAND, "translate(2 3) scale(0.92)"), scale=4)
    result["hand_tap"] = icon(moved([line(arc(41, 15, 18, -100, 100), 4, "yellow"), *HAND], "translate(7 13) scale(0.8)"), scale=4)
    return result
