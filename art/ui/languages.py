"""A flag for each language, round for the list (`lang_<code>_lc`) and waving for the question (`lang_<code>_cm`), and the
banner pictures that say in a language's own words that its texts could not be loaded (`<code>_warning`)."""

import math
import os

import flags
from svg import INK, Sprite, circle, group, path, polygon, rect, tag

# The flag of the country that each language is shown with, as the tournament draws it, on a field of 300 x 200.
COUNTRIES = {"en": "gb", "es": "es", "es-mx": "mx", "pt-br": "br", "pt-pt": "pt", "fr": "fr", "de": "de", "it": "it",
             "nl": "nl", "id": "id", "ru": "ru", "tr": "tr", "ja": "jp", "ko": "kr", "zh-cn": "cn", "zh-hk": "hk"}
W, H = 300, 200
WHITE = "#ffffff"


def field(code):
    return group(flags.FLAGS[COUNTRIES[code]], transform=f"scale({W / flags.W} {H / flags.H})")


def badge(code):
    """Round, 160 across: the flag's middle in a white ring with an outline."""
    size, middle, radius = 160, 80, 64
    scale = 2 * radius / H
    clip = tag("clipPath", circle(middle, middle, radius, WHITE), id="round")
    flag = group(field(code), transform=f"translate({middle - W * scale / 2} {middle - radius}) scale({scale})")
    shine = path(f"M{middle - 50} {middle - 26}A{radius - 8} {radius - 8} 0 0 1 {middle + 30} {middle - 54}",
                 "none", stroke=WHITE, stroke_width=8, stroke_opacity=0.45)
    body = (tag("defs", clip) + circle(middle, middle + 6, radius + 12, INK, fill_opacity=0.3)
            + circle(middle, middle, radius + 12, INK) + circle(middle, middle, radius + 6, WHITE)
            + group(flag, clip_path="url(#round)") + shine)
    return Sprite(size, size, body)


def waving(code):
    """The flag on a pole, waving: 440 x 380."""
    width, height, left, top = 440, 380, 70, 70
    rows, columns = 10, 24

    def point(u, v):
        wave = math.sin(u * math.pi * 1.6 - 0.4) * 14 * u
        return left + u * W, top + v * H + wave

    outline = ([point(u / columns, 0) for u in range(columns + 1)]
               + [point(1, v / rows) for v in range(rows + 1)]
               + [point(u / columns, 1) for u in range(columns, -1, -1)]
               + [point(0, v / rows) for v in range(rows, -1, -1)])
    clip = tag("clipPath", path(polygon(outline), WHITE), id="cloth")
    # The cloth is drawn in upright slices, each moved by the wave where it is.
    slices = "".join(
        group(tag("rect", x=u / columns * W, y=0, width=W / columns + 1, height=H, fill=f"url(#flag)"),
              transform=f"translate(0 {point(u / columns + 0.5 / columns, 0)[1] - top})")
        for u in range(columns))
    pattern = tag("pattern", field(code), id="flag", x=0, y=0, width=W, height=H, patternUnits="userSpaceOnUse")
    shade = "".join(
        rect(point(u / columns, 0)[0], 0, W / columns + 1, height, 0, "#000",
             fill_opacity=max(0.0, -math.cos(u / columns * math.pi * 1.6 - 0.4)) * 0.16)
        for u in range(columns))
    cloth = group(group(slices, transform=f"translate({left} {top})"), shade, clip_path="url(#cloth)")
    pole = (rect(left - 30, top - 34, 20, height - top + 4, 10, INK)
            + rect(left - 26, top - 30, 12, height - top - 4, 6, "#c9d3ea")
            + circle(left - 20, top - 40, 16, INK) + circle(left - 20, top - 40, 11, "#ffcf1f"))
    body = (tag("defs", clip + pattern) + path(polygon(outline), INK, stroke=INK, stroke_width=14)
            + cloth + pole)
    return Sprite(width, height, body)


# What a language's texts say when they could not be loaded, in that language: two lines.
WARNINGS = {
    "en": ("The texts could not be loaded", "Please restart the game."),
    "es": ("No se ha podido cargar el español", "El juego sigue en inglés."),
    "es-mx": ("No se pudo cargar el español", "El juego sigue en inglés."),
    "pt-br": ("Não foi possível carregar o português", "O jogo continua em inglês."),
    "pt-pt": ("Não foi possível carregar o português", "O jogo continua em inglês."),
    "fr": ("Impossible de charger le français", "Le jeu continue en anglais."),
    "de": ("Deutsch konnte nicht geladen werden", "Das Spiel läuft auf Englisch weiter."),
    "it": ("Impossibile caricare l'italiano", "Il gioco continua in inglese."),
    "nl": ("Nederlands kon niet worden geladen", "Het spel gaat verder in het Engels."),
    "id": ("Bahasa Indonesia gagal dimuat", "Game dilanjutkan dalam bahasa Inggris."),
    "ru": ("Не удалось загрузить русский язык", "Игра продолжится на английском."),
    "tr": ("Türkçe yüklenemedi", "Oyun İngilizce devam ediyor."),
    "ja": ("日本語を読み込めませんでした", "英語でゲームを続けます。"),
    "ko": ("한국어를 불러오지 못했어요", "영어로 게임을 계속해요."),
    "zh-cn": ("无法加载简体中文", "游戏将以英语继续。"),
    "zh-hk": ("未能載入繁體中文", "遊戲將以英文繼續。"),
}

FAMILIES = {"ja": "Noto Sans CJK JP", "ko": "Noto Sans CJK KR", "zh-cn": "Noto Sans CJK SC",
            "zh-hk": "Noto Sans CJK HK"}


def warning(code, shrink=1.0):
    """White words on the red warning banner, left-aligned in 860 x 160; `shrink` scales the words down to fit."""
    family = f"League Spartan, {FAMILIES.get(code, 'Noto Sans')}, Noto Sans"

    def line(text, y, size):
        return (f'<text x="8" y="{y}" font-family="{family}" font-weight="900" font-size="{size * shrink:.1f}" '
                f'fill="#fff" stroke="{INK}" stroke-width="8" paint-order="stroke">{text}</text>')

    first, second = WARNINGS[code]
    return Sprite(860, 160, line(first, 66, 54) + line(second, 138, 44))


def fitted_warning(code, render):
    """The largest words, in steps of a twentieth, whose picture keeps clear of its right edge."""
    from PIL import Image
    for step in range(10):
        sprite = warning(code, 1.0 - step * 0.05)
        file = render(sprite)
        picture = Image.open(file).getchannel("A")
        os.remove(file)
        if picture.crop((picture.width - 6, 0, picture.width, picture.height)).getbbox() is None:
            return sprite
    return sprite


def sprites(render):
    """`render` turns a sprite into a PNG file and gives its path; the warnings are measured with it."""
    result = {}
    for code in COUNTRIES:
        result[f"lang_{code}_lc"] = badge(code)
        result[f"lang_{code}_cm"] = waving(code)
        result[f"{code}_warning"] = fitted_warning(code, render)
    return result
