"""The game's colours. A colour is a palette name, "#rrggbb" or an sRGB triple from 0 to 1."""

PALETTE = {
    "white": "#fbf8f1", "cream": "#ffeccb", "silver": "#cfd8e3", "steel": "#8d9bb3", "slate": "#56617d",
    "charcoal": "#343a52", "ink": "#1d1b33",
    "red": "#ee3f3f", "crimson": "#b5233f", "coral": "#ff7059", "orange": "#ff8a24", "amber": "#ffb020",
    "gold": "#ffc928", "yellow": "#ffe14d",
    "lime": "#a5e03c", "green": "#3fbb57", "forest": "#227a4d", "mint": "#7df0c0", "teal": "#14b3ad",
    "cyan": "#45e0ff", "sky": "#74c3ff", "blue": "#2f7df0", "navy": "#27407f",
    "violet": "#8a55ea", "plum": "#572d8a", "magenta": "#e93fb4", "pink": "#ff9cc2",
    "sand": "#ecca8e", "tan": "#cf9554", "brown": "#8f5632", "cocoa": "#573322",
}


def rgb(colour):
    if not isinstance(colour, str):
        return tuple(colour)
    digits = PALETTE.get(colour, colour).lstrip("#")
    return tuple(int(digits[i:i + 2], 16) / 255 for i in (0, 2, 4))


def mix(first, second, amount):
    return tuple(a + (b - a) * amount for a, b in zip(rgb(first), rgb(second)))


def shade(colour, amount):
    """Lighter and warmer for a positive amount, darker and cooler for a negative one."""
    return mix(colour, "#fffaea", amount) if amount > 0 else mix(colour, "#1c1440", -amount)


def linear(colour):
    return tuple(c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4 for c in rgb(colour))
