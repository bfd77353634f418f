"""Oscillators, filters and level meters. A signal is a NumPy array of samples; times are seconds, pitches hertz."""

import re

import numpy as np

RATE = 44100
SEMITONES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note_number(name):
    """The MIDI number of a note such as "F#4" or "Bb2"."""
    letter, accidental, octave = re.fullmatch(r"([A-G])([#b]?)(\d)", name).groups()
    return SEMITONES[letter] + {"#": 1, "b": -1, "": 0}[accidental] + 12 * (int(octave) + 1)


def hertz(name):
    return 440 * 2 ** ((note_number(name) - 69) / 12)


def gain(decibels):
    return 10 ** (decibels / 20)


def clock(length):
    return np.arange(round(length * RATE)) / RATE


def glide(length, *pitches):
    """A pitch that passes through the given ones at even intervals."""
    return np.exp(np.interp(clock(length), np.linspace(0, length, len(pitches)), np.log(pitches)))


def tone(pitch, harmonics=(1,)):
    """Follows a `glide` with the given strength for each harmonic, leaving out those that would alias."""
    phase = 2 * np.pi * np.cumsum(pitch) / RATE
    return sum(level * np.sin(phase * n) * (pitch * n < 16000) for n, level in enumerate(harmonics, 1))


def saw(pitch, harmonics=16):
    return tone(pitch, [1 / n for n in range(1, harmonics + 1)])


def noise(length, seed=1):
    return np.random.default_rng(seed).standard_normal(round(length * RATE))


def shape_spectrum(signal, response):
    """Filters without phase shift. The signal is treated as a loop, so a loop stays seamless."""
    weights = response(np.maximum(np.fft.rfftfreq(len(signal), 1 / RATE), 1e-3))
    return np.fft.irfft(np.fft.rfft(signal.T) * weights, len(signal)).T


def band(signal, low, high):
    return shape_spectrum(signal, lambda f: ((1 + (low / f) ** 4) * (1 + (f / high) ** 4)) ** -0.5)


def resonate(signal, centre, sharpness):
    """A band-pass filter whose centre follows a `glide`."""
    result = np.empty(len(signal))
    low = middle = 0.0
    for index, (sample, rate) in enumerate(zip(signal, 2 * np.sin(np.pi * centre / RATE))):
        low += rate * middle
        middle += rate * (sample - low - middle / sharpness)
        result[index] = middle
    return unit(result)


def unit(signal):
    return signal / np.abs(signal).max()


def struck(signal, attack=0.002):
    """Starts at once and dies away to nothing."""
    time = np.arange(len(signal)) / RATE
    progress = time / time[-1]
    return signal * np.minimum(time / attack, 1) * np.exp(-4.5 * progress) * (1 - progress ** 4)


def swell(signal, peak=0.3):
    """Rises until the share `peak` of its length, then falls."""
    return signal * np.sin(np.interp(np.linspace(0, 1, len(signal)), (0, peak, 1), (0, np.pi / 2, np.pi))) ** 2


def held(signal, attack=0.012, release=0.06):
    time = np.arange(len(signal)) / RATE
    return signal * np.minimum(time / attack, 1) * np.minimum(time[::-1] / release, 1)


def layer(*parts):
    """Adds signals together. A part is a signal or (start time, signal)."""
    placed = [(round(part[0] * RATE), part[1]) if isinstance(part, tuple) else (0, part) for part in parts]
    result = np.zeros(max(start + len(signal) for start, signal in placed))
    for start, signal in placed:
        result[start:start + len(signal)] += signal
    return result


def room(signal, length=0.5, wet=0.25):
    """Adds reverberation."""
    response = struck(band(noise(length, 9), 400, 6000), 0.02)
    response *= wet / np.linalg.norm(response)
    response[0] = 1
    size = len(signal) + len(response)
    return np.fft.irfft(np.fft.rfft(signal, size) * np.fft.rfft(response, size), size)


def wrap(signal, samples):
    """Folds all that rings on past the end of a loop back onto its start."""
    result = np.zeros((samples, *signal.shape[1:]))
    for start in range(0, len(signal), samples):
        piece = signal[start:start + samples]
        result[:len(piece)] += piece
    return result


def block_powers(signal, window):
    """Mean power in half-overlapping windows, weighted roughly as the ear hears (K-weighting)."""
    signal = wrap(signal, 1 << len(signal).bit_length())  # Silence up to a length that transforms quickly.
    heard = shape_spectrum(signal, lambda f: np.sqrt((1 + 1.5 / (1 + (1500 / f) ** 2)) / (1 + (60 / f) ** 4)))
    size = round(window * RATE)
    power = (heard ** 2).reshape(len(heard), -1).mean(axis=1)
    energy = np.concatenate([np.zeros(size), np.cumsum(power), np.full(size, power.sum())])
    return (energy[size:] - energy[:-size])[::size // 2] / size


def loudness(signal):
    """Decibels while the signal sounds; rests do not count."""
    powers = block_powers(signal, 0.4)
    return 10 * np.log10(powers[powers > powers.max() / 30].mean())


def peak_loudness(signal):
    """Decibels of the loudest tenth of a second."""
    return 10 * np.log10(block_powers(signal, 0.1).max())


def limit(loop, ceiling):
    """Turns a stereo loop down smoothly around each peak above `ceiling`."""
    reach = 256
    needed = np.minimum(1, ceiling / np.maximum(np.abs(loop).max(axis=1), 1e-9))
    for step in 2 ** np.arange(9):
        needed = np.minimum(needed, np.roll(needed, step))
    needed = np.roll(needed, -reach)
    padded = np.concatenate([needed[-reach // 2:], needed, needed[:reach // 2]])
    window = np.hanning(reach + 1)
    return loop * np.convolve(padded, window / window.sum(), "valid")[:, None]
