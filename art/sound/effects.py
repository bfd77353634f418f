"""Every sound effect. Pitched ones keep to C major, so that they agree when they overlap."""

import numpy as np

from dsp import (RATE, band, clock, glide, held, hertz, layer, noise, resonate, room, saw, struck, swell, tone, unit,
                 wrap)


def partials(pitch, length, modes):
    """A struck object. Each mode is (pitch ratio, strength, share of the length)."""
    return layer(*(level * struck(tone(glide(length * share, pitch * ratio))) for ratio, level, share in modes))


def bell(note, length=0.5):
    return partials(hertz(note), length, ((1, 1, 1), (2, 0.35, 0.6), (3.01, 0.14, 0.35), (4.2, 0.1, 0.15)))


def mallet(note, length=0.22):
    return partials(hertz(note), length, ((1, 1, 1), (4, 0.3, 0.25), (9.2, 0.07, 0.1)))


def blip(note, length=0.16):
    return struck(tone(glide(length, hertz(note)), (1, 0.15, 0.33, 0, 0.16, 0, 0.07)))


def brass(notes, length):
    vibrato = 1 + 0.004 * np.sin(2 * np.pi * 5.5 * clock(length))
    scoop = 1 - 0.04 * np.exp(-clock(length) * 60)
    voices = sum(saw(hertz(note) * detune * vibrato * scoop) for note in notes.split() for detune in (0.997, 1.003))
    return held(unit(band(voices, 150, 3200)) * (0.6 + 0.4 * np.exp(-clock(length) * 8)), release=length * 0.4)


def clang(pitch, length):
    return unit(partials(pitch, length, ((1, 1, 1), (1.59, 0.8, 0.8), (2.31, 0.7, 0.6), (3.42, 0.5, 0.5), (5.13, 0.3, 0.3))))


def run(voice, notes, gap, length=0.3):
    return layer(*((index * gap, voice(note, length)) for index, note in enumerate(notes.split())))


def whoosh(length, *centres, peak=0.3):
    return swell(resonate(noise(length), glide(length, *centres), 2.2), peak)


def hiss(length, low, high, seed=1):
    return struck(unit(band(noise(length, seed), low, high)))


def thump(length, start, end):
    return struck(tone(glide(length, start, end * 1.2, end), (1, 0.3, 0.1)))


def chirp(length, *pitches):
    return struck(tone(glide(length, *pitches), (1, 0.2, 0.1)), 0.005)


def spring(length, start, end):
    wobble = 1 + 0.16 * np.sin(2 * np.pi * 24 * clock(length))
    return struck(tone(glide(length, start, end * 0.8, end) * wobble, (1, 0.5, 0.25, 0.1)))


def glitter(length, count=12):
    chance = np.random.default_rng(count)
    notes = ("C7", "D7", "E7", "G7", "A7", "G6", "A6")
    return layer(*((length * i / count, 0.25 * (1 - i / count) * bell(chance.choice(notes), 0.22)) for i in range(count)))


def step(pitch, seed):
    return layer(thump(0.08, pitch * 1.8, pitch), 0.7 * hiss(0.06, 700, 3500, seed), (0.025, 0.25 * hiss(0.05, 1800, 6000, seed)))


def board_dodge(pitch):
    return layer(whoosh(0.3, pitch * 3, pitch * 7, pitch * 3), 0.3 * swell(saw(glide(0.3, pitch * 0.7, pitch, pitch * 0.6), 6)))


def zap(*pitches):
    buzz = saw(glide(0.22, *pitches) * (1 + 0.3 * np.sin(2 * np.pi * 85 * clock(0.22))), 5)
    return room(layer(struck(buzz), 0.4 * hiss(0.1, 3000, 9000)), 0.2)


def voice(length, pitches, formants, breath):
    throat = saw(glide(length, *pitches), 30) + breath * noise(length)
    return unit(sum(resonate(throat, glide(length, *formant), 5) / n for n, formant in enumerate(formants, 1)))


def bark():
    def woof(pitch):
        return swell(np.tanh(2.5 * voice(0.17, (pitch, pitch * 1.5, pitch * 0.7), ((500, 900, 450), (1200, 1600, 1000)), 0.7)), 0.15)

    return layer(woof(270), (0.21, woof(245)))


def whistle(length):
    trill = np.sin(2 * np.pi * 36 * clock(length))
    pea = tone(2250 * (1 + 0.035 * trill) * (1 - 0.1 * np.exp(-clock(length) * 50))) * (0.75 + 0.25 * trill)
    return held(pea + 0.25 * unit(band(noise(length), 1800, 3500)), release=0.04)


def crash():
    debris = ((0.1 + 0.07 * i, 0.3 / (1 + i) * clang(pitch, 0.15)) for i, pitch in enumerate((820, 1130, 690, 1400)))
    return layer(thump(0.4, 170, 45), hiss(0.3, 200, 4000), 0.7 * clang(210, 0.6), *debris)


def head_start(tier):
    lift = 1.26 ** tier
    notes = " ".join(("C5", "E5", "G5", "C6", "E6")[:tier + 2])
    return room(layer(0.8 * thump(0.35, 160, 50), whoosh(0.9, 250 * lift, 2200 * lift, peak=0.2),
                      0.3 * swell(saw(glide(0.8, 90 * lift, 420 * lift))), (0.05, 0.4 * run(blip, notes, 0.06))))


def score_booster(notes):
    return room(layer(run(blip, notes, 0.06, 0.2), (0.18, 0.8 * bell(notes.split()[-1], 0.6)), (0.2, glitter(0.3, 5))))


def parcel():
    """Something loose in a cardboard box."""
    return layer(*((0.13 * i, layer(thump(0.07, 330 + 50 * (i % 2), 190), 0.5 * hiss(0.05, 900, 3500, i))) for i in range(4)))


def fanfare():
    calls = ((0, "G4 E4", 0.11), (0.13, "C5 G4", 0.11), (0.26, "E5 C5", 0.11), (0.39, "G5 E5 C4", 0.24),
             (0.66, "F5 A4 F3", 0.12), (0.8, "A5 D5 G3", 0.12), (0.95, "C6 G5 E5 C4", 0.9))
    return room(layer(*((start, brass(notes, length)) for start, notes, length in calls), (0.95, glitter(0.9)),
                      (0.95, 0.3 * hiss(1, 4000, 11000)), (0.95, 0.5 * thump(0.3, 140, 65))), 0.7)


def jetpack_loop():
    flutter = 1 + 0.25 * np.sin(2 * np.pi * 23 * clock(2))
    return unit(band(noise(2), 90, 700)) * flutter + 0.22 * unit(band(noise(2, 2), 1500, 4500)) + 0.05 * saw(glide(2, 98), 8)


def magnet_loop():
    # Whole numbers of cycles in the two seconds.
    time = clock(2)
    hum = tone(131 + 2 * np.sin(2 * np.pi * 4 * time), (1, 0.6, 0.4, 0.2)) + 0.5 * tone(glide(2, 196.5), (1, 0.3))
    return hum * (0.7 + 0.3 * np.sin(2 * np.pi * 6 * time)) + 0.1 * tone(1047 + 25 * np.sin(2 * np.pi * 2 * time))


def train_loop():
    def clack(seed):
        return layer(0.7 * thump(0.12, 190, 80), 0.8 * hiss(0.08, 500, 3000, seed), 0.25 * clang(430 + 17 * seed, 0.14))

    wheels = layer(*((0.05 + 0.6 * bogie + gap, clack(bogie + axle)) for bogie in range(4)
                     for axle, gap in enumerate((0, 0.1, 0.27, 0.37))))
    rumble = unit(band(noise(2.4), 50, 380)) + 0.2 * unit(band(noise(2.4, 2), 700, 2500))
    return rumble + 0.55 * wrap(wheels, round(2.4 * RATE))


def arcade_loop():
    """The tune of the blip board's cabinet: two bars of arpeggio over a bass, sixteen steps to the two seconds."""
    melody = run(blip, "C5 E5 G5 C6 G5 E5 A4 C5 E5 A5 E5 C5 F4 A4 C5 G5", 0.125, 0.14)
    bass = run(blip, "C3 C3 A2 A2 F2 F2 G2 G2", 0.25, 0.2)
    return wrap(layer(melody, 0.7 * bass), round(2 * RATE))


def loops():
    """id: (signal, loudness in decibels)"""
    return {"jetpack_loop": (jetpack_loop(), -23), "magnet_loop": (magnet_loop(), -28), "train_loop": (train_loop(), -17),
            "arcade_loop": (arcade_loop(), -30)}


def interface():
    return {
        "tap": (layer(chirp(0.07, 480, 900), 0.25 * hiss(0.015, 2000, 6000)), -22),
        "tab": (run(mallet, "E5 A5", 0.04, 0.1), -22),
        "popup_open": (layer(0.6 * whoosh(0.18, 600, 2400), (0.06, chirp(0.14, 400, 880))), -22),
        "popup_close": (layer(0.6 * whoosh(0.18, 2200, 600), chirp(0.15, 760, 330)), -22),
        "countdown": (room(blip("G5", 0.2), 0.25), -19),
        "pling": (room(layer(bell("G6", 0.6), 0.4 * bell("C6", 0.4))), -18),
        "cash": (room(layer(hiss(0.05, 900, 5000), (0.05, 0.6 * clang(900, 0.08)), (0.11, bell("E7", 0.6)),
                            (0.11, bell("C7", 0.6)), (0.14, glitter(0.25, 6)))), -17),
        "coin_countup": (bell("C6", 0.06), -25),
        "multiplier_pop": (room(layer(chirp(0.1, 250, 900), (0.05, run(bell, "G5 D6", 0.06)))), -17),
        "banner": (room(layer(0.5 * whoosh(0.2, 700, 2000), (0.08, run(mallet, "G5 C6", 0.1, 0.35)))), -19),
        "banner_special": (room(layer(run(bell, "C5 G5 C6 E6 G6", 0.07, 0.5), (0.3, glitter(0.4, 7)))), -17),
        "box_open": (room(layer(thump(0.15, 220, 90), 0.7 * hiss(0.08, 500, 3000), whoosh(0.45, 400, 4000, peak=0.8),
                                (0.36, chirp(0.12, 260, 1000)), (0.42, 0.6 * run(bell, "C6 G6 C7", 0.04, 0.6)),
                                (0.45, glitter(0.6)))), -16),
        "reward_show": (room(layer(run(bell, "G5 A5 C6 E6 G6", 0.045, 0.7), (0.18, 0.7 * brass("C5 E5 G5", 0.5)),
                                   (0.2, glitter(0.6, 10))), 0.7), -16),
        "reward_multiplied": (room(layer(run(blip, "C5 E5 G5 C6 G5 C6 E6 G6", 0.05), (0.4, bell("C7", 0.6)),
                                         (0.4, glitter(0.5, 9)))), -16),
        "celebration": (room(layer(hiss(0.1, 300, 5000), brass("F4 A4 C5", 0.14), (0.17, brass("G4 B4 D5", 0.14)),
                                   (0.34, brass("C4 G4 C5 E5", 0.7)), (0.34, glitter(0.8))), 0.7), -15),
        "celebration_tap": (room(layer(chirp(0.08, 300, 1100), 0.6 * hiss(0.06, 1000, 6000), (0.04, glitter(0.25, 5)))), -19),
        "unlock": (room(layer(clang(1300, 0.06), (0.09, clang(880, 0.12)), (0.2, run(bell, "E5 G5 C6 E6", 0.07, 0.7)),
                              (0.41, 0.7 * brass("C5 G5", 0.5)), (0.45, glitter(0.5, 8)))), -16),
        "tier_unlock": (room(layer(brass("G4 D5", 0.1), (0.13, brass("C5 G5", 0.4)), (0.13, 0.6 * run(bell, "C6 E6 G6", 0.06, 0.6)))), -16),
        "new_highscore": (fanfare(), -14),
        "run_start": (room(layer(0.6 * whistle(0.13), (0.19, 0.6 * whistle(0.42)), (0.55, bark()),
                                 (0.3, 0.6 * whoosh(0.7, 300, 2500, peak=0.6))), 0.35), -16),
        "guard_near": (room(layer(0.45 * whistle(0.22), (0.2, bark())), 0.3), -18),
    }


def runner():
    return {
        "step_left": (step(105, 3), -30),
        "step_right": (step(120, 4), -30),
        "jump": (layer(0.6 * step(130, 5), whoosh(0.24, 500, 2200), 0.55 * chirp(0.22, 240, 620)), -21),
        "super_jump": (layer(spring(0.5, 170, 760), 0.7 * whoosh(0.5, 500, 3500)), -18),
        "pogo": (layer(0.6 * clang(520, 0.08), spring(0.7, 110, 420)), -17),
        "land": (layer(thump(0.16, 190, 65), 0.8 * hiss(0.13, 400, 3000), (0.035, 0.6 * step(110, 6))), -22),
        "roll": (layer(whoosh(0.42, 1600, 500, 900, 350, peak=0.15), (0.08, 0.4 * step(90, 7)), (0.24, 0.3 * step(100, 8))), -21),
        "dodge_left": (whoosh(0.2, 700, 1900, 800), -23),
        "dodge_right": (whoosh(0.2, 850, 2300, 1000), -23),
        "board_dodge_left": (board_dodge(250), -22),
        "board_dodge_right": (board_dodge(295), -22),
        "zap_left": (zap(2200, 600, 260), -21),
        "zap_right": (zap(2600, 800, 330), -21),
        "board_land": (layer(thump(0.2, 230, 80), 0.5 * spring(0.22, 260, 170), 0.4 * hiss(0.1, 900, 4000)), -22),
        "board_crash": (room(layer(crash(), 0.8 * zap(1800, 300, 90), (0.05, glitter(0.3, 6)))), -15),
        "stumble": (layer(thump(0.22, 220, 70), 0.8 * hiss(0.12, 300, 2500), 0.6 * clang(330, 0.25), (0.13, 0.5 * step(120, 3))), -17),
        "stumble_bush": (layer(0.5 * thump(0.12, 160, 80), *((0.05 * i, hiss(0.16, 1500, 7000, i) / (1 + i / 2)) for i in range(5))), -20),
        "stumble_side": (layer(thump(0.18, 190, 80), 0.8 * clang(260, 0.35), 0.7 * whoosh(0.25, 2600, 1100, peak=0.1)), -17),
        "death": (room(layer(crash(), (0.25, 0.3 * swell(tone(glide(0.7, 1100, 800, 240)), 0.15)))), -14),
        "caught": (room(layer(thump(0.2, 180, 70), hiss(0.15, 400, 3000),
                              *((0.15 + 0.2 * i, 0.7 * brass(note, 0.18 + 0.2 * (i == 2))) for i, note in enumerate(("G3", "F3", "C3"))))), -16),
        "dog_bark": (room(bark(), 0.25), -18),
        "parcel": (parcel(), -29),
        "coin": (layer(0.6 * bell("G6", 0.07), (0.03, bell("C7", 0.26)), (0.03, 0.45 * bell("C6", 0.2))), -22),
        "pickup": (room(layer(run(bell, "C6 E6 G6 C7", 0.045), 0.6 * chirp(0.14, 300, 1100))), -17),
        "powerup": (room(layer(run(blip, "C5 G5 D5 A5 E5 C6 G6", 0.045), 0.7 * whoosh(0.5, 400, 4000, peak=0.6))), -16),
        "powerdown": (room(layer(run(blip, "G5 E5 C5 G4", 0.08, 0.2), 0.5 * chirp(0.55, 700, 130))), -19),
        "revive": (room(layer(0.7 * thump(0.5, 130, 45), whoosh(0.7, 300, 5000, peak=0.6),
                              0.6 * run(bell, "C5 E5 G5 A5 C6 E6 G6 C7", 0.06, 0.7), (0.4, 0.6 * brass("C4 G4 E5", 0.7)),
                              (0.45, glitter(0.7))), 0.8), -15),
        **{f"headstart_{tier}": (head_start(tier), -17 + tier * 0.7) for tier in (1, 2, 3)},
        **{f"score_booster_{tier}": (score_booster(notes), -18 + tier * 0.7)
           for tier, notes in enumerate(("G4 C5 E5 G5", "C5 E5 G5 C6", "E5 G5 C6 E6"), 1)},
    }


def one_shots():
    """id: (signal, loudness in decibels)"""
    return {**interface(), **runner()}
