"""The sample's sounds: a few plucked notes each."""

import io
import math
import struct
import wave

RATE = 22050


def pluck(notes, gap, ring, loudness=0.3, loop=False):
    """`notes` are semitones above middle C, `gap` seconds apart. In a loop the last notes ring on into the first."""
    samples = [0.0] * round((gap * len(notes) + (0 if loop else ring)) * RATE)
    for i, note in enumerate(notes):
        step, length = math.tau * 261.63 * 2 ** (note / 12) / RATE, round(ring * RATE)
        for n in range(length):
            envelope = min(1, n / 60) * (1 - n / length) ** 3
            level = math.sin(n * step) + 0.3 * math.sin(2 * n * step)
            samples[(round(i * gap * RATE) + n) % len(samples)] += envelope * level
    data = io.BytesIO()
    with wave.open(data, "wb") as file:
        file.setparams((1, 2, RATE, 0, "NONE", ""))
        file.writeframes(struct.pack(f"<{len(samples)}h", *(round(32767 * math.tanh(s * loudness)) for s in samples)))
    return data.getvalue()


def effects():
    return {
        "click": pluck([19], 0, 0.08),
        "open": pluck([7, 12], 0.06, 0.2),
        "close": pluck([12, 7], 0.06, 0.2),
        "coin": pluck([23, 28], 0.05, 0.25, 0.2),
        "hit": pluck([-14, -19], 0.02, 0.12, 0.45),
        "shot": pluck([16, 11, 6], 0.02, 0.08, 0.15),
        "victory": pluck([0, 4, 7, 12, 7, 12, 16], 0.11, 0.6),
    }


def music():
    chords = ((0, 4, 7, 12), (-3, 0, 4, 9), (-7, -3, 0, 5), (-5, -1, 2, 7))
    return pluck([chord[i] for chord in chords for i in (0, 1, 2, 3, 2, 1)], 0.3, 1.1, 0.12, loop=True)
