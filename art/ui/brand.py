"""The logo, the window icon and the loading-screen picture."""

import random

from svg import (FONT, INK, PALETTE, Sprite, circle, ellipse, group, linear, mix, path, polygon, radial, rect, star,
                 stroke, sunburst, tag, twinkle)

# Quill at the origin, tip 1000 units to the right.
FEATHER = ("M110 -6Q170 -120 330 -150L352 -92L392 -160Q500 -172 590 -160L596 -104L650 -152Q860 -124 1000 -40"
           "Q900 50 740 92L690 52L684 104Q580 122 480 120L446 66L424 118Q200 108 110 -6Z")
SHAFT = "M0 14Q420 -36 860 -36"


def feather(transform, outline):
    return group(linear("plume", "#14bfb0", "#4fe8f0", "#b8fff4", x2=1, y2=0),
                 path(FEATHER, INK, stroke=INK, stroke_width=outline), stroke(SHAFT, INK, outline + 24),
                 path(FEATHER, "url(#plume)"), tag("clipPath", path(FEATHER, "#fff"), id="vane"),
                 path(SHAFT + "L1000 -40V200H0Z", "#0b6cc8", opacity=0.45, clip_path="url(#vane)"),
                 stroke(SHAFT, "#fff", 22), transform=transform)


def word(text, x, y, size, top, bottom, side):
    """Block letters: an ink outline round an extruded side, under a graded face."""
    def layer(drop, paint, edge, width):
        return (f'<text x="{x}" y="{y + drop}" font-size="{size}" text-anchor="middle" letter-spacing="2" {FONT} '
                f'fill="{paint}" stroke="{edge}" stroke-width="{width}">{text}</text>')

    depths = range(0, 27, 2)
    face = linear(text, top, (0.5, mix(top, bottom, 0.35)), (0.52, mix(top, bottom, 0.7)), bottom,
                  gradientUnits="userSpaceOnUse", y1=y - size * 0.68, y2=y)
    return (face + "".join(layer(drop, INK, INK, 46) for drop in depths)
            + "".join(layer(drop, side, side, 7) for drop in depths)
            + layer(0, "#fff", "#fff", 7) + layer(0, f"url(#{text})", "none", 0))


def logo():
    speed_lines = "M70 520H190M110 575H200M1100 520H1210M1085 575H1160"
    backing = rect(150, 270, 980, 150, 40, INK) + rect(260, 400, 760, 215, 40, INK)
    lettering = group(backing, stroke(speed_lines, INK, 46), stroke(speed_lines, "#ff7a1c", 20),
                      word("VELDERS", 640, 610, 196, "#ffffff", "#8fdcff", "#1e78e0"),
                      word("CORVANE", 640, 410, 226, "#fff27a", "#ff9d14", "#d4500a"),
                      transform="translate(640 440) rotate(-5) skewX(-8) translate(-640 -440)")
    glints = path(twinkle(150, 290, 46) + twinkle(1120, 205, 34), "#fff")
    return Sprite(1280, 720, feather("translate(200 262) rotate(-9.5) scale(0.88 0.74)", 44) + lettering + glints)


def window_icon():
    tile = rect(16, 16, 480, 480, 104, "url(#sun)")
    rays = path(sunburst(256, 256, 400, 12), "#fff", opacity=0.2, clip_path="url(#tile)")
    return Sprite(512, 512, radial("sun", "#ffe960", "#ff7a1c", r=0.7) + tag("clipPath", tile, id="tile")
                  + rect(0, 0, 512, 512, 120, INK) + tile + rays
                  + feather("translate(88 430) rotate(-43) scale(0.5 0.62)", 52) + path(twinkle(128, 132, 52), "#fff"),
                  scale=0.5)


class Street:
    """A one-point perspective of the tracks: x right, y up and z ahead, in the game's units."""

    WIDTH, HEIGHT, HORIZON = 1920, 2560, 1480
    EYE_HEIGHT, FOCAL = 26, 1150
    HAZE = "#ffdfae"

    def point(self, x, y, z):
        return self.WIDTH / 2 + x * self.FOCAL / z, self.HORIZON + (self.EYE_HEIGHT - y) * self.FOCAL / z

    def hazy(self, colour, z):
        return mix(colour, self.HAZE, min(0.85, max(0, z - 60) / 620))

    def face(self, colour, *corners):
        colour = self.hazy(colour, min(corner[2] for corner in corners))
        return path(polygon(self.point(*corner) for corner in corners), colour, stroke=colour, stroke_width=2)

    def wall(self, colour, x, bottom, top, near, far):
        return self.face(colour, (x, bottom, near), (x, top, near), (x, top, far), (x, bottom, far))

    def floor(self, colour, left, right, y, near, far):
        return self.face(colour, (left, y, near), (right, y, near), (right, y, far), (left, y, far))

    def front(self, colour, left, right, bottom, top, z, radius=0):
        x, y = self.point(min(left, right), top, z)
        unit = self.FOCAL / z
        return rect(x, y, abs(right - left) * unit, (top - bottom) * unit, radius * unit, self.hazy(colour, z))

    def sky(self, chance):
        parts = [linear("sky", "#1558d6", (0.45, "#35b0f7"), (0.78, "#b4ecf5"), (1, self.HAZE)),
                 radial("sun", (0, "#fffbe0", 1), (0.25, "#fff3b8", 0.7), (1, "#fff3b8", 0)),
                 rect(0, 0, self.WIDTH, self.HORIZON + 60, 0, "url(#sky)"),
                 path(sunburst(960, 1380, 2200, 16), "#fff", opacity=0.08), circle(960, 1340, 620, "url(#sun)")]
        for x, y, size in ((430, 190, 1.3), (1540, 330, 1.1), (700, 1010, 0.7), (1250, 930, 0.85)):
            cloud = (rect(-170, -10, 340, 70, 35, "#fff"), circle(-70, -5, 58, "#fff"), circle(25, -25, 80, "#fff"),
                     circle(105, 10, 45, "#fff"))
            parts.append(group(*cloud, opacity=0.88, transform=f"translate({x} {y}) scale({size})"))
        for colour, tallest in (("#c3d6ee", 400), ("#e2d8d4", 230)):
            for x in range(640, 1280, 58):
                height = chance.uniform(0.4, 1) * tallest
                parts.append(rect(x, self.HORIZON - height, 52, height + 60, 7, colour))
        return parts

    def tracks(self):
        parts = [linear("ground", self.HAZE, (0.2, "#d9a878"), "#8c5f58"),
                 rect(0, self.HORIZON + 20, self.WIDTH, self.HEIGHT, 0, "url(#ground)")]
        for lane in (-20, 0, 20):
            for z in range(600, 20, -6):
                parts.append(self.floor("#8a5436", lane - 7.5, lane + 7.5, 0.5, z, z + 2.4))
                parts.append(self.front("#5c3428", lane - 7.5, lane + 7.5, 0, 0.5, z))
            for x in (lane - 4.5, lane + 4.5):
                parts.append(self.floor("#4a4a78", x - 0.75, x + 0.75, 0.6, 20, 900))
                parts.append(self.floor("#eef3ff", x - 0.45, x + 0.45, 1.2, 20, 900))
        return parts

    def house(self, side, near, height, colour):
        x, far = side * 44, near + 34
        lit = mix(colour, "#fff0c0", 0.15) if side < 0 else mix(colour, "#3a3c9c", 0.25)
        parts = [self.front(mix(colour, INK, 0.35), x, x + side * 70, 0, height, near), self.wall(lit, x, 0, height, near, far),
                 self.wall("#fff3dc", x - side, height - 2, height + 1.5, near - 1, far),
                 self.front("#d9c6c0", x - side, x + side * 70, height - 2, height + 1.5, near - 1)]
        for y in range(22, int(height) - 11, 14):
            for z in (near + 4, near + 14, near + 24):
                parts.append(self.wall("#fff3dc", x, y - 1, y + 9, z - 0.8, z + 6.8))
                parts.append(self.wall("#2f66c0", x, y, y + 8, z, z + 6))
        parts.append(self.wall("#27407e", x, 2, 13, near + 4, far - 4))
        for stripe in range(7):
            z = near + 3 + stripe * 4
            parts.append(self.face("#fff8ec" if stripe % 2 else "#f03a47", (x, 17, z), (x, 17, z + 4),
                                   (x - side * 6, 12, z + 4), (x - side * 6, 12, z)))
        return parts

    def train(self, lane, near, colour):
        light, base, dark = PALETTE[colour]
        inner, far = lane + (8 if lane < 0 else -8), near + 130
        parts = [self.floor("#6a4650", lane - 9.5, lane + 9.5, 0, near - 3, far), self.wall(dark, inner, 2, 19, near, far),
                 self.floor("#dfe6f5", lane - 7, lane + 7, 21, near, far),
                 self.face("#aab6d6", (inner, 19, near), (inner, 19, far), (lane, 21, far), (lane, 21, near)),
                 self.wall("#dfe6f5", inner, 6.5, 8.5, near, far)]
        parts += [self.wall(INK, inner, 11, 17, z, z + 8) for z in range(near + 5, far - 8, 13)]
        parts += [self.front(INK, lane - 7, lane + 7, 0.6, 5, near, 1), self.front(base, lane - 8.2, lane + 8.2, 2.5, 21.2, near, 3),
                  self.front(light, lane - 6, lane + 6, 19.3, 20.3, near, 0.5), self.front(INK, lane - 6.6, lane + 6.6, 11, 18.4, near, 1.8),
                  self.front("#6fd6ff", lane - 5.9, lane + 5.9, 11.7, 17.7, near, 1.2),
                  self.face("#c4f0ff", (lane - 3.5, 11.8, near), (lane - 0.5, 17.6, near), (lane + 2, 17.6, near), (lane - 1, 11.8, near)),
                  self.front("#ffffff", lane - 8.2, lane + 8.2, 8.2, 9.6, near)]
        for x in (lane - 4.8, lane + 4.8):
            centre, unit = self.point(x, 5.6, near), self.FOCAL / near
            parts += [circle(*centre, 1.8 * unit, INK), circle(*centre, 5 * unit, "url(#sun)"), circle(*centre, 1.35 * unit, "#fffbe0")]
        return parts

    def coin(self, y, z):
        x, y = self.point(0, y, z)
        light, base, dark = PALETTE["yellow"]
        return group(circle(0, 0, 190, "url(#sun)", opacity=0.55), ellipse(12, 0, 90, 100, dark), ellipse(0, 0, 90, 100, light),
                     ellipse(0, 0, 70, 79, base), path(star(0, 3, 48, 24), light, stroke=light, stroke_width=10),
                     path(twinkle(-56, -66, 42), "#fff"), transform=f"translate({x} {y}) scale({32 / z})")

    def picture(self):
        chance = random.Random(7)
        parts = self.sky(chance) + self.tracks()
        colours = ("#f0694f", "#ffc247", "#35c2b4", "#f58fb0", "#8f7bea", "#ff9548")
        for side in (-1, 1):
            parts += [self.floor("#f2d9bc", side * 33, side * 46, 1.5, 20, 900), self.wall("#b08c88", side * 33, 0, 1.5, 20, 900)]
            for index in range(11, -1, -1):
                parts += self.house(side, 38 + index * 34, chance.choice((50, 64, 78)), colours[(index + side) % 6])
        parts += self.train(20, 96, "blue") + self.train(-20, 56, "red")
        parts += [self.coin(y, z) for y, z in ((25, 170), (23, 125), (19, 94), (14.5, 71), (10.5, 54), (7.5, 41))]
        parts += [linear("dusk", (0, INK, 0), (1, INK, 0.75)), rect(0, 2080, self.WIDTH, 480, 0, "url(#dusk)")]
        return Sprite(self.WIDTH, self.HEIGHT, "".join(parts), scale=0.75)


def sprites():
    return {"logo": logo(), "window_icon": window_icon(), "loading": Street().picture()}
