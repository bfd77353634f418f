"""Writes data/sounds and data/music, then decodes each file and checks its peak and, for a loop, its seam.

Arguments choose among "effects" and the cities' ids; without any, all is built.
"""

import subprocess
import sys
from pathlib import Path

import numpy as np

import dsp
import effects
import sequencer
from tunes import TUNES

DATA = Path(__file__).resolve().parents[2] / "data"
MUSIC_LOUDNESS = -20  # Decibels.
CEILING = dsp.gain(-3)  # Leaves room for the encoder's overshoot.


def write(signal, target, quality, looping):
    channels = signal.size // len(signal)
    target.parent.mkdir(parents=True, exist_ok=True)
    subprocess.run(["oggenc", "--quiet", "--raw", f"--raw-chan={channels}", f"--raw-rate={dsp.RATE}", "--serial=1",
                    f"--quality={quality}", f"--output={target}", "-"],
                   input=np.round(signal * 32767).astype("<i2").tobytes(), check=True)
    raw = subprocess.run(["sox", target, "-t", "f32", "-"], stdout=subprocess.PIPE, check=True).stdout
    check(np.frombuffer(raw, np.float32).reshape(-1, channels), len(signal), target, looping)


def check(decoded, samples, target, looping):
    peak = 20 * np.log10(np.abs(decoded).max())
    print(f"{target.relative_to(DATA)}: {len(decoded) / dsp.RATE:.2f} s, peak {peak:.1f} dB")
    if peak > -1:
        sys.exit(f"{target} is too close to clipping")
    if len(decoded) != samples:
        sys.exit(f"{target} changed its length when encoded")
    steepest_nearby = max(np.abs(np.diff(end, axis=0)).max() for end in (decoded[:512], decoded[-512:]))
    if looping and np.abs(decoded[0] - decoded[-1]).max() > 1.5 * steepest_nearby:
        sys.exit(f"{target} clicks where it loops")


def build_effects():
    for looping, sounds in ((False, effects.one_shots()), (True, effects.loops())):
        for name, (signal, level) in sounds.items():
            wanted = dsp.gain(level - dsp.peak_loudness(signal))
            write(signal * min(wanted, CEILING / np.abs(signal).max()), DATA / f"sounds/{name}.ogg", 5, looping)


def build_tune(city):
    loop = sequencer.render(TUNES[city])
    loop *= dsp.gain(MUSIC_LOUDNESS - dsp.loudness(loop))
    write(dsp.limit(loop, CEILING), DATA / f"music/{city}.ogg", 4, looping=True)


if __name__ == "__main__":
    for choice in sys.argv[1:] or ("effects", *TUNES):
        if choice == "effects":
            build_effects()
        else:
            build_tune(choice)
