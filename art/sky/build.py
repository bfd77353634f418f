"""The band of clouds that the sky shader tints. Red is how lit a cloud is; the picture repeats sideways."""

import random
import subprocess
from pathlib import Path

OUTPUT = Path(__file__).resolve().parents[2] / "data/textures/clouds.png"
WIDTH, HEIGHT = 2048, 512

# Centre, height of the flat base above the horizon, width. Smaller towards the horizon, as if further away.
CLOUDS = [
    (130, 150, 300), (520, 250, 340), (850, 135, 260), (1180, 225, 380), (1540, 140, 290), (1850, 265, 320),
    (360, 70, 170), (660, 52, 200), (1040, 62, 150), (1340, 48, 190), (1760, 66, 180), (2000, 40, 140),
    (230, 372, 280), (900, 380, 300), (1500, 365, 310),
]


def puffs(x, base, width, chance):
    """Circles along the base, largest a little off the middle."""
    count, peak = chance.choice((5, 6)), chance.uniform(0.38, 0.62)
    for i in range(count):
        along = i / (count - 1)
        swell = 1 - abs(along - peak) / max(peak, 1 - peak)
        radius = width * (0.075 + 0.125 * swell) * chance.uniform(0.9, 1.1)
        yield x + (along - 0.5) * width * 0.8, base - radius * (0.7 + 0.15 * swell), radius


def cloud(name, x, base, width, chance):
    circles = sorted(puffs(x, base, width, chance), key=lambda circle: -circle[2])
    outline = "".join(f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r:.1f}"/>' for cx, cy, r in circles)
    outline += f'<rect x="{x - width * 0.42}" y="{base - width * 0.07}" width="{width * 0.84}" height="{width}"/>'
    lit = "".join(f'<circle cx="{cx - r * 0.14:.1f}" cy="{cy - r * 0.24:.1f}" r="{r * 0.92:.1f}"/>'
                  for cx, cy, r in circles)
    return f"""<clipPath id="{name}">{outline}</clipPath>
        <g clip-path="url(#{name})"><rect x="{x - width}" y="0" width="{2 * width}" height="{base}" fill="#200"/>
        <g fill="#f00" filter="url(#soft)">{lit}</g></g>"""


def main():
    chance = random.Random(7)
    band = "".join(cloud(f"c{i}", x, HEIGHT - base, width, chance) for i, (x, base, width) in enumerate(CLOUDS))
    svg = f"""<svg xmlns="http://www.w3.org/2000/svg" width="{WIDTH}" height="{HEIGHT}">
        <filter id="soft" x="-20%" y="-20%" width="140%" height="140%"><feGaussianBlur stdDeviation="3"/></filter>
        <g id="band">{band}</g><use href="#band" x="{-WIDTH}"/><use href="#band" x="{WIDTH}"/></svg>"""
    OUTPUT.parent.mkdir(parents=True, exist_ok=True)
    subprocess.run(["rsvg-convert", "-o", OUTPUT], input=svg.encode(), check=True)


if __name__ == "__main__":
    main()
