"""Renders the interface sprites into data/ui and the particle textures into data/textures."""

import subprocess
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

import brand
import coin_meter
import flags
import icons
import inbox
import languages
import particles
import quests
import widgets

DATA = Path(__file__).resolve().parents[2] / "data"


def render(sprite, target):
    subprocess.run(["rsvg-convert", "--output", target], input=sprite.document().encode(), check=True)


def trial_render(sprite):
    """Renders a sprite to a scratch file, for measuring."""
    target = tempfile.NamedTemporaryFile(suffix=".png", delete=False).name
    render(sprite, target)
    return target


def write_folder(folder, sprites):
    folder.mkdir(parents=True, exist_ok=True)
    with ThreadPoolExecutor(4) as pool:
        list(pool.map(render, sprites.values(), (folder / f"{name}.png" for name in sprites)))
    borders = [f"{name}: {{border: {list(sprite.border)}}}\n" for name, sprite in sorted(sprites.items()) if sprite.border]
    if borders:
        heading = "# Written by art/ui/build.py. Nine-slice borders in pixels: left, bottom, right, top.\n"
        (folder / "sprites.yaml").write_text(heading + "".join(borders))


def main():
    write_folder(DATA / "ui/sprites", widgets.sprites())
    write_folder(DATA / "ui/icons", icons.sprites())
    write_folder(DATA / "ui/tutorial", icons.tutorial_sprites())
    write_folder(DATA / "ui/brand", brand.sprites())
    write_folder(DATA / "ui/quests", quests.sprites())
    write_folder(DATA / "ui/flags", flags.sprites())
    write_folder(DATA / "ui/inbox", inbox.sprites())
    write_folder(DATA / "ui/coin_meter", coin_meter.sprites())
    write_folder(DATA / "ui/languages", languages.sprites(trial_render))
    write_folder(DATA / "textures", particles.sprites())


if __name__ == "__main__":
    main()
