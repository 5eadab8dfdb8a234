#!/usr/bin/env python3
"""Writes the built-in sounds of this folder: small mono WAV files, made from tones and noise, and Ogg Vorbis
files for the music and the announcer.

The game's clips are 8-bit at 8 kHz (a few KB each; the countdown at 2 kHz); click.wav is 16-bit at 22.05 kHz.
The music loops (music_*.ogg) are synthesised here; the announcer's and the reporter's lines (speech_*.ogg,
reporter_*.ogg) are spoken by espeak-ng. The Ogg files need oggenc and espeak-ng (Debian: vorbis-tools, espeak-ng;
scripts/install-deps --assets) and are left as they are without them. Run it again after a change: the output is
the same on every run.
"""
import math
import random
import shutil
import struct
import subprocess
import tempfile
import wave
from pathlib import Path

HERE = Path(__file__).resolve().parent
RATE = 22050  # click.wav and tone.ogg
GAME_RATE = 8000


def write_wav(path, samples, rate=RATE, bits=16):
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(bits // 8)
        out.setframerate(rate)
        clipped = (max(-1.0, min(1.0, s)) for s in samples)
        if bits == 16:
            out.writeframes(b"".join(struct.pack("<h", int(s * 32767)) for s in clipped))
        else:
            out.writeframes(bytes(int(round(128 + s * 127)) for s in clipped))


def click():
    # A 60 ms blip falling from 1.8 kHz to 900 Hz with a quick fade.
    n = int(RATE * 0.06)
    phase = 0.0
    for i in range(n):
        t = i / n
        phase += 2 * math.pi * (1800 - 900 * t) / RATE
        yield 0.6 * math.sin(phase) * (1 - t) ** 2


def tone():
    # Half a second of 440 Hz with soft ends.
    n = int(RATE * 0.5)
    for i in range(n):
        edge = min(1.0, i / 200, (n - i) / 200)
        yield 0.5 * math.sin(2 * math.pi * 440 * i / RATE) * edge


# ---- Building blocks for the game's clips (at GAME_RATE)


def count(seconds):
    return int(GAME_RATE * seconds)


def envelope(i, n, attack=0.01, release=0.05):
    a, r = max(1, count(attack)), max(1, count(release))
    return min(1.0, i / a, (n - i) / r)


def sweep(seconds, start, end, volume=0.6, shape=math.sin, decay=0.0):
    """A tone gliding from start to end Hz."""
    n = count(seconds)
    phase = 0.0
    out = []
    for i in range(n):
        t = i / n
        phase += 2 * math.pi * (start + (end - start) * t) / GAME_RATE
        out.append(volume * shape(phase) * envelope(i, n) * (1 - t) ** decay)
    return out


def square(phase):
    return 1.0 if math.sin(phase) >= 0 else -1.0


def saw(phase):
    return (phase / math.pi) % 2 - 1


def noise(seconds, volume=0.6, decay=2.0, smooth=0.0, seed=1):
    """White noise, low-passed by `smooth` (0 to 1), fading out with `decay`."""
    rng = random.Random(seed)
    n = count(seconds)
    last = 0.0
    out = []
    for i in range(n):
        last = smooth * last + (1 - smooth) * rng.uniform(-1, 1)
        out.append(volume * last * envelope(i, n, 0.002) * (1 - i / n) ** decay)
    return out


def notes(frequencies, length=0.1, volume=0.5, shape=math.sin, gap=0.02):
    out = []
    for f in frequencies:
        out += sweep(length, f, f, volume, shape, decay=0.5) + [0.0] * count(gap)
    return out


def mix(*parts):
    n = max(len(p) for p in parts)
    return [sum(p[i] for p in parts if i < len(p)) for i in range(n)]


def loop_tone(cycles, frequency, harmonics, volume=0.5):
    """A seamless loop of whole cycles of a tone with harmonics."""
    period = GAME_RATE / frequency
    n = int(round(cycles * period))
    f = GAME_RATE * cycles / n  # a whole number of cycles fits
    return [volume * sum(a * math.sin(2 * math.pi * f * k * i / GAME_RATE) for k, a in harmonics) for i in range(n)]


def engine_loop():
    return loop_tone(24, 90, [(1, 0.6), (2, 0.3), (3, 0.2), (5, 0.1)])


def siren():
    out = []
    for f in (660, 880):
        out += loop_tone(round(0.35 * f), f, [(1, 0.5), (3, 0.1)])
    return out


def helicopter():
    # Four rotor thumps in a seamless loop.
    beat = count(0.09)
    out = []
    for k in range(4):
        thump = noise(0.09, 0.7, decay=3, smooth=0.85, seed=20 + k)
        out += thump[:beat]
    return out


def mud_loop():
    rng = random.Random(5)
    n = count(0.4)
    last = 0.0
    out = []
    for _ in range(n):
        last = 0.9 * last + 0.1 * rng.uniform(-1, 1)
        out.append(0.8 * last)
    return out


COUNTDOWN_RATE = 2000  # five seconds of mostly silence stay small at a low rate


def countdown():
    # Five soft beeps, one a second, the last one higher.
    out = []
    for k in range(5):
        f = 880 if k == 4 else 660
        n = int(COUNTDOWN_RATE * 0.12)
        out += [0.5 * math.sin(2 * math.pi * f * i / COUNTDOWN_RATE) * min(1.0, i / 10, (n - i) / 40) for i in range(n)]
        out += [0.0] * (COUNTDOWN_RATE - n)
    return out


# ---- The prize wheel, fireworks and other menu sounds


def fireworks():
    # Three launches whistling up, each ending in a crackling burst.
    out = []
    for k in range(3):
        whistle = sweep(0.18, 900 + 150 * k, 2200 + 200 * k, 0.25, decay=0.2)
        burst = noise(0.3, 0.7, decay=3, smooth=0.4, seed=40 + k)
        out += whistle + burst
    return out


def wind():
    # Low-passed noise swelling and easing: a seamless loop (the ends meet at the same level).
    rng = random.Random(12)
    n = count(1.4)
    last = 0.0
    out = []
    for i in range(n):
        last = 0.95 * last + 0.05 * rng.uniform(-1, 1)
        out.append(last * (2.2 + 0.8 * math.sin(2 * math.pi * i / n)))
    return out


def game_clips_more():
    return {
        "fireworks": fireworks(),
        "wind": wind(),
        "explosion_2": mix(noise(0.7, 0.95, decay=2.5, smooth=0.85, seed=13), sweep(0.4, 90, 30, 0.5, decay=2)),
        "spin_peg": notes([2637], 0.015, 0.35, square, gap=0),
        "spin_coin": notes([1319, 1568, 1976, 2637], 0.06, 0.45, gap=0),
        "spin_powerup": notes([523, 659, 784, 1047, 784, 1047], 0.07, 0.45, square, gap=0),
        "spin_main": notes([392, 523, 659, 784, 1047, 1319, 1568], 0.09, 0.45),
        "jingle_pos": notes([523, 659, 784, 659, 784, 1047], 0.12, 0.45),
        "jingle_neg": notes([392, 370, 349, 330], 0.18, 0.45, square),
        "scroll_car": sweep(0.1, 600, 300, 0.35, square, decay=1),
        "popup": sweep(0.15, 500, 1200, 0.35),
        "change_location": notes([659, 880], 0.06, 0.4, gap=0),
        "draft": mix(noise(0.45, 0.6, decay=1.5, smooth=0.7, seed=14), sweep(0.45, 250, 700, 0.2, decay=1)),
    }


# ---- Music: synthesised loops of whole bars, written as Ogg Vorbis

MUSIC_RATE = 22050


def music_track(root, progression, bpm, bars=8, lead_seed=1):
    """A loop of `bars` four-beat bars: kick and hats, a bass line, chord pads and a lead melody.
    Every voice's tail wraps around to the start, so the loop is seamless."""
    beat = 60.0 / bpm
    n = int(round(MUSIC_RATE * beat * 4 * bars))
    out = [0.0] * n
    rng = random.Random(lead_seed)

    def add(start, samples):
        for i, v in enumerate(samples):
            out[(start + i) % n] += v

    def voice(freq, seconds, volume, shape, decay, attack=0.005):
        m = int(MUSIC_RATE * seconds)
        a = max(1, int(MUSIC_RATE * attack))
        phase, step = 0.0, 2 * math.pi * freq / MUSIC_RATE
        samples = []
        for i in range(m):
            phase += step
            samples.append(volume * shape(phase) * min(1.0, i / a) * (1 - i / m) ** decay)
        return samples

    kick = [0.55 * math.sin(2 * math.pi * (110 - 70 * i / 2000) * i / MUSIC_RATE) * (1 - i / 2600) ** 3
            for i in range(2600)]
    hat_rng = random.Random(lead_seed + 100)
    hat = [0.12 * hat_rng.uniform(-1, 1) * (1 - i / 700) ** 4 for i in range(700)]
    scale = [0, 2, 4, 5, 7, 9, 11, 12]
    for bar in range(bars):
        chord_root = root * 2 ** (progression[bar % len(progression)] / 12)
        bar_start = int(MUSIC_RATE * beat * 4 * bar)
        for b in range(4):
            at = bar_start + int(MUSIC_RATE * beat * b)
            add(at, kick)
            add(at + int(MUSIC_RATE * beat / 2), hat)
            # Bass: root and fifth in eighths.
            for half, interval in ((0, 0), (1, 7)):
                add(at + int(MUSIC_RATE * beat / 2 * half),
                    voice(chord_root / 2 * 2 ** (interval / 12), beat / 2, 0.22, saw, 1.5))
        # Pads: a major or minor triad held for the bar.
        third = 3 if progression[bar % len(progression)] in (9, 4) else 4
        for interval in (0, third, 7):
            add(bar_start, voice(chord_root * 2 ** (interval / 12), beat * 4, 0.06, math.sin, 0.5, attack=0.08))
        # Lead: eighth notes drawn from the scale, resting now and then.
        for e in range(8):
            if rng.random() < 0.3:
                continue
            step = scale[rng.randrange(len(scale))]
            add(bar_start + int(MUSIC_RATE * beat / 2 * e),
                voice(root * 2 * 2 ** (step / 12), beat / 2, 0.13, square, 2))
    peak = max(abs(v) for v in out)
    return [0.8 * v / peak for v in out]


# key root (Hz), chord roots in semitones over the key, beats per minute, the melody's seed
MUSIC = {
    "menu": (196.0, [0, 5, 9, 7], 100, 7),
    "eu": (220.0, [0, 5, 7, 5], 128, 1),
    "as": (196.0, [0, 9, 5, 7], 124, 2),
    "ny": (246.9, [0, 7, 9, 5], 132, 3),
    "us": (164.8, [0, 0, 5, 7], 120, 4),
}


# ---- Speech, spoken by espeak-ng: each line has a few alternatives, played in shuffled turn

SPEECH = {
    "initial": ["Let's go!", "Drive!"],
    "tank": ["Tank time!", "Heavy armour!"],
    "bigfoot": ["Bigfoot!", "Monster truck!"],
    "bolt": ["Turbo bolt!", "Power up!"],
    "checkpoint": ["Checkpoint!", "Extra time!"],
    "truck_turbo": ["Truck turbo!"],
    "collision": ["Crash!", "Ouch!"],
    "time_end": ["Time's up!"],
    "bad_guy": ["Bad guys ahead!"],
    "hurry": ["Hurry up!", "Faster!"],
    "boom": ["Boom!", "Kaboom!"],
    "police_enter": ["Police ahead!", "Road block!"],
    "helicopter_enter": ["Here comes the news chopper!", "We are live on air!"],
    "plane_enter": ["Take off!", "Up in the air!"],
    "ufo_enter": ["Unidentified flying object!", "They came from space!"],
    "firetruck_enter": ["Fire truck!", "Water cannon!"],
}

# The reporter: a clip of part one, then of part two, each part's groups taken in turn.
REPORTER = {
    "reporter_first": [["This is channel nine, live from the sky.", "Breaking news from the highway."],
                       ["A wild driver is racing below us.", "Look at that car go!"]],
    "reporter_second": [["Back to you in the studio.", "Stay tuned for more."],
                        ["What a chase, folks.", "We will keep following this story."]],
}


def encode_ogg(wav, ogg, quality, rate=None):
    command = ["oggenc", "--quiet", "--serial", "1", "-q", str(quality), "-o", str(ogg), str(wav)]
    if rate:
        command[1:1] = ["--resample", str(rate)]
    subprocess.run(command, check=True)


def spoken(text, wav):
    subprocess.run(["espeak-ng", "-v", "en-us", "-s", "165", "-p", "45", "-a", "90", "-w", str(wav), text],
                   check=True)


def write_oggs():
    with tempfile.TemporaryDirectory() as folder:
        temp = Path(folder)
        for suffix, (root, progression, bpm, seed) in MUSIC.items():
            raw = temp / "music.wav"
            write_wav(raw, music_track(root, progression, bpm, lead_seed=seed), MUSIC_RATE)
            encode_ogg(raw, HERE / ("music_" + suffix + ".ogg"), 0)
        lines = {"speech_" + name: texts for name, texts in SPEECH.items()}
        for part, groups in REPORTER.items():
            for g, texts in enumerate(groups):
                lines[part + "_" + str(g + 1)] = texts
        for name, texts in lines.items():
            for k, text in enumerate(texts):
                raw = temp / "speech.wav"
                spoken(text, raw)
                encode_ogg(raw, HERE / (name + "_" + str(k + 1) + ".ogg"), 0, 16000)


def game_clips():
    clips = {
        # The car.
        "engine_loop": engine_loop(),
        "turbo_start": mix(noise(0.5, 0.5, decay=1, smooth=0.5, seed=2), sweep(0.5, 200, 900, 0.3, saw)),
        "hit_1": noise(0.3, 0.9, decay=3, smooth=0.3, seed=3),
        "hit_2": mix(noise(0.3, 0.7, decay=2, smooth=0.6, seed=4), sweep(0.2, 300, 80, 0.4, decay=2)),
        "mud_loop": mud_loop(),
        # The run's one-shots.
        "ramp": sweep(0.35, 150, 500, 0.5, saw, decay=0.5),
        "landing": mix(noise(0.3, 0.8, decay=3, smooth=0.8, seed=6), sweep(0.25, 120, 40, 0.5, decay=2)),
        "landing_tank": mix(noise(0.4, 0.9, decay=3, smooth=0.9, seed=7), sweep(0.35, 80, 30, 0.6, decay=2)),
        "start_bigfoot": notes([196, 262, 330, 392], 0.09, 0.5, square),
        "start_tank": notes([131, 131, 196], 0.12, 0.5, square),
        "tank_cannon": mix(noise(0.5, 0.9, decay=2.5, smooth=0.7, seed=8), sweep(0.3, 100, 35, 0.6, decay=2)),
        "back_to_car": notes([392, 330, 262], 0.09, 0.5, square),
        "jingle_tv": notes([523, 659, 784, 1047], 0.08, 0.45),
        "money_on_air": notes([988, 1319], 0.07, 0.45),
        "ufo_beam": [0.4 * math.sin(2 * math.pi * (500 + 150 * math.sin(2 * math.pi * 7 * i / GAME_RATE)) * i / GAME_RATE)
                     for i in range(count(0.5))],
        "plane_gun": sum((noise(0.04, 0.8, decay=2, seed=30 + k) + [0.0] * count(0.03) for k in range(5)), []),
        "wood_hit": mix(noise(0.12, 0.7, decay=4, smooth=0.5, seed=9), sweep(0.1, 400, 200, 0.4, decay=3)),
        "mission_completed": notes([523, 659, 784, 1047, 1319], 0.08, 0.45),
        "explosion": noise(0.6, 0.95, decay=2, smooth=0.75, seed=10),
        "siren": siren(),
        "helicopter": helicopter(),
        # Pick-ups.
        "coin": notes([988, 1319], 0.05, 0.45, gap=0),
        "coin_big": notes([988, 1319, 1760], 0.05, 0.45, gap=0),
        "magnet": sweep(0.3, 300, 1200, 0.4, square, decay=0.5),
        "shield": sweep(0.35, 600, 300, 0.4, decay=0.3),
        "bolt_1": notes([880], 0.08, 0.45, square),
        "bolt_2": notes([880, 1175], 0.08, 0.45, square),
        "bolt_3": notes([880, 1175, 1568], 0.08, 0.45, square),
        "meters_ok": notes([784, 1047], 0.08, 0.45),
        # Menus, popups and the countdown.
        "hurry_up": notes([880, 880, 880], 0.07, 0.45, square),
        "ready": notes([660], 0.18, 0.5, square),
        "go": notes([1320], 0.3, 0.5, square),
        "swish": noise(0.15, 0.5, decay=1, smooth=0.2, seed=11),
        "turbo": sweep(0.3, 300, 1500, 0.4, saw),
        "checkpoint": notes([784, 988, 1175], 0.07, 0.45),
        "buy": notes([1319, 1760], 0.06, 0.45),
        "panel_enter": sweep(0.12, 400, 900, 0.35),
        "panel_exit": sweep(0.12, 900, 400, 0.35),
        "unlock": notes([523, 784, 1047], 0.1, 0.45),
        "counter_coin": notes([1568], 0.03, 0.35, gap=0),
        "counter_star": notes([2093], 0.04, 0.35, gap=0),
        "blink": notes([1047], 0.1, 0.3, square, gap=0.3),
    }
    return clips


if __name__ == "__main__":
    write_wav(HERE / "click.wav", click())
    for name, samples in {**game_clips(), **game_clips_more()}.items():
        write_wav(HERE / (name + ".wav"), samples, GAME_RATE, 8)
    write_wav(HERE / "ending_time.wav", countdown(), COUNTDOWN_RATE, 8)
    if shutil.which("oggenc") and shutil.which("espeak-ng"):
        write_oggs()
    else:
        print("oggenc or espeak-ng is missing: the music and speech files are left as they are")
    if shutil.which("oggenc"):
        with tempfile.TemporaryDirectory() as folder:
            raw = Path(folder) / "tone.wav"
            write_wav(raw, tone())
            subprocess.run(["oggenc", "--quiet", "--serial", "1", "-q", "2", "-o", str(HERE / "tone.ogg"), str(raw)], check=True)
    else:
        print("oggenc is missing: tone.ogg is left as it is")
