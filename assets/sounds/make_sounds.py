#!/usr/bin/env python3
"""Writes the built-in sounds of this folder. Needs oggenc (Debian: vorbis-tools) for the Ogg file."""
import math
import struct
import subprocess
import tempfile
import wave
from pathlib import Path

HERE = Path(__file__).resolve().parent
RATE = 22050


def write_wav(path, samples):
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples))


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


if __name__ == "__main__":
    write_wav(HERE / "click.wav", click())
    with tempfile.TemporaryDirectory() as folder:
        raw = Path(folder) / "tone.wav"
        write_wav(raw, tone())
        subprocess.run(["oggenc", "--quiet", "-q", "2", "-o", str(HERE / "tone.ogg"), str(raw)], check=True)
