"""Turns a written tune into a stereo loop.

A bar has 16 steps. A melody is notes with their lengths in steps ("E5:3", "r:2" for a rest), bars parted by "|".
A pattern has one character for each step and repeats: "." rests and "-" holds. In a drum pattern "X", "x" and "o"
are a hard, a normal and a soft hit. In an accompaniment "x" and "o" strike the whole chord, and a digit plays one of
its notes: 1, 3, 5 and 7 as counted from the root, 8 and 9 the root and the third an octave higher.
"""

import random
import re
import struct
import subprocess
import tempfile
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass
from pathlib import Path

import numpy as np

from dsp import RATE, band, gain, loudness, note_number, wrap

SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
BAR = 16
SECTION = 8 * BAR
TICKS_PER_STEP = 120
CHORDS = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10), "maj7": (0, 4, 7, 11)}
VELOCITIES = {"X": 118, "x": 96, "o": 62}
DRUMS = {"kick": 36, "rim": 37, "snare": 38, "clap": 39, "hat": 42, "low_tom": 43, "open_hat": 46, "tom": 47,
         "crash": 49, "high_tom": 50, "ride": 51, "tambourine": 54, "cowbell": 56, "bongo": 60, "slap": 62, "conga": 63,
         "low_conga": 64, "timbale": 65, "low_timbale": 66, "shaker": 70, "guiro": 73, "long_guiro": 74, "block": 76}


@dataclass
class Section:
    """Eight bars, with one chord to the bar."""

    chords: str
    melody: str


@dataclass
class Track:
    program: int  # General MIDI, counted from 0.
    level: float  # Decibels against the other tracks; each is measured and set to this.
    plays: str  # One character for each section of the form, "." where the track rests.
    pan: float = 0
    reverb: int = 40
    channel = 0


@dataclass
class Melody(Track):
    octave: int = 0

    def notes(self, section, _):
        step = 0
        for bar in section.melody.split("|"):
            for name, length in (word.split(":") for word in bar.split()):
                if name != "r":
                    yield step, int(length) - 0.2, note_number(name) + 12 * self.octave, 106 if step % 4 == 0 else 96
                step += int(length)
            assert step % BAR == 0, f"not a whole bar: {bar}"
        assert step == SECTION, f"not eight bars: {section.melody}"


@dataclass
class Backing(Track):
    pattern: str = ""
    lowest: str = "G3"

    def notes(self, section, _):
        pattern = self.pattern.replace(" ", "")
        for hit in re.finditer(r"[^.-]-*", pattern * (SECTION // len(pattern))):
            symbol = hit.group()[0]
            for pitch in self.pitches(section.chords.split()[hit.start() // BAR], symbol):
                yield hit.start(), len(hit.group()) - 0.25, pitch, VELOCITIES.get(symbol, 100)

    def pitches(self, chord, symbol):
        name, quality = re.fullmatch(r"([A-G][#b]?)(.*)", chord).groups()
        lowest, intervals = note_number(self.lowest), CHORDS[quality]
        root = (note_number(name + "0") - lowest) % 12
        if symbol in VELOCITIES:
            return [lowest + (root + interval) % 12 for interval in intervals]
        degrees = dict(zip("1357", (*intervals, 12))) | {"8": 12, "9": 12 + intervals[1]}
        return [lowest + root + degrees[symbol]]


@dataclass
class Drums(Track):
    """`plays` names the groove of each section. A fill takes over the last bar, and a crash follows it."""

    grooves: dict = None
    fill: dict = None
    channel = 9

    def notes(self, _, groove):
        fill_start = SECTION - BAR if self.fill else SECTION
        yield from self.hits(self.grooves[groove], 0, fill_start)
        if self.fill:
            yield from self.hits(self.fill, fill_start, SECTION)
            yield SECTION, 4, DRUMS["crash"], 92

    @staticmethod
    def hits(patterns, start, end):
        for drum, spaced in patterns.items():
            pattern = spaced.replace(" ", "")
            assert len(pattern) % 4 == 0, f"not whole beats: {spaced}"
            for step in range(start, end):
                if (symbol := pattern[step % len(pattern)]) != ".":
                    yield step, 1, DRUMS[drum], VELOCITIES[symbol]


@dataclass
class Tune:
    tempo: int  # Beats a minute.
    swing: float  # Share of a step by which every second step is late.
    form: str
    sections: dict
    tracks: list

    def samples(self):
        return round(len(self.form) * SECTION / 4 * 60 / self.tempo * RATE)


def variable_length(number):
    result = [number & 127]
    while number := number >> 7:
        result.insert(0, number & 127 | 128)
    return bytes(result)


def midi_file(tune, track):
    def tick(step):
        return round((step + tune.swing * (int(step) % 2) * (1 - step % 1)) * TICKS_PER_STEP)

    chance = random.Random(track.program)
    control = 0xB0 | track.channel
    events = [(0, b"\xff\x51\x03" + (60_000_000 // tune.tempo).to_bytes(3, "big")),
              (0, bytes([0xC0 | track.channel, track.program])), (0, bytes([control, 91, track.reverb])),
              (0, bytes([control, 10, round(64 + 63 * track.pan)]))]
    for index, (name, mark) in enumerate(zip(tune.form, track.plays, strict=True)):
        if mark == ".":
            continue
        for step, length, pitch, velocity in track.notes(tune.sections[name], mark):
            start = index * SECTION + step
            events.append((tick(start), bytes([0x90 | track.channel, pitch, velocity + chance.randint(-6, 6)])))
            events.append((tick(start + length) - 1, bytes([0x80 | track.channel, pitch, 0])))
    events.append((tick(len(tune.form) * SECTION + 2 * BAR), b"\xff\x2f\x00"))
    events.sort(key=lambda event: event[0])
    times = [0] + [time for time, _ in events]
    body = b"".join(variable_length(time - before) + message for before, (time, message) in zip(times, events))
    return b"MThd" + struct.pack(">IHHH", 6, 0, 1, 4 * TICKS_PER_STEP) + b"MTrk" + struct.pack(">I", len(body)) + body


def render_track(tune, track):
    with tempfile.TemporaryDirectory() as folder:
        score, recording = Path(folder, "track.mid"), Path(folder, "track.raw")
        score.write_bytes(midi_file(tune, track))
        subprocess.run(["fluidsynth", "-niq", "-r", str(RATE), "-C", "0", "-o", "synth.dynamic-sample-loading=1",
                        "-o", "synth.reverb.room-size=0.55", "-O", "float", "-T", "raw", "-F", recording, SOUND_FONT, score],
                       check=True)
        loop = wrap(np.fromfile(recording, np.float32).reshape(-1, 2), tune.samples())
    return loop * gain(track.level - loudness(loop))


def render(tune):
    with ThreadPoolExecutor(3) as pool:
        return band(sum(pool.map(lambda track: render_track(tune, track), tune.tracks)), 32, 16000)
