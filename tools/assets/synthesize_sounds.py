#!/usr/bin/env python3
"""Synthesizes every sound of the game into assets/sounds/ (22050 Hz, mono, 16-bit WAV).

Soft sine and bell tones with smooth envelopes, so nothing clicks or sounds harsh;
the music is a calm 32-second loop (C, Am, F, G) that ends where it starts.
Deterministic: the same files every run. Run from anywhere: python3 tools/assets/synthesize_sounds.py
"""
import math
import os
import random
import struct
import wave

RATE = 22050
ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "sounds")


def note(n):
    """Frequency of a MIDI note number."""
    return 440.0 * 2 ** ((n - 69) / 12)


def buffer(seconds):
    return [0.0] * int(seconds * RATE)


def tone(buf, start, freq, length, gain, attack=0.005, decay=6.0, harmonics=(1.0, 0.3, 0.1), sweep=0.0, wrap=False):
    """Adds a bell-like tone: a few harmonics under a fast attack and an exponential decay.

    With wrap, a note that rings past the end continues at the start (for loops)."""
    s0 = int(start * RATE)
    n = int(length * RATE)
    phase = [0.0] * len(harmonics)
    for i in range(n):
        if s0 + i >= len(buf) and not wrap:
            break
        t = i / RATE
        env = min(1.0, t / attack) * math.exp(-decay * t)
        # a short fade at the very end so the note never stops with a click
        tail = min(1.0, (n - i) / (0.01 * RATE))
        f = freq * (1 + sweep * t / length)
        v = 0.0
        for k, h in enumerate(harmonics):
            phase[k] += 2 * math.pi * f * (k + 1) / RATE
            v += h * math.sin(phase[k])
        buf[(s0 + i) % len(buf)] += gain * env * tail * v


def pad(buf, start, freqs, length, gain, fade=0.6):
    """Adds a soft sustained chord that fades in and out."""
    s0 = int(start * RATE)
    n = int(length * RATE)
    for f in freqs:
        ph = 0.0
        ph2 = 0.0
        for i in range(n):
            t = i / RATE
            env = min(1.0, t / fade, (length - t) / fade)
            ph += 2 * math.pi * f / RATE
            ph2 += 2 * math.pi * f * 1.003 / RATE  # slight detune: a warm chorus
            idx = (s0 + i) % len(buf)  # wraps, so the loop is seamless
            buf[idx] += gain * env * (math.sin(ph) + 0.5 * math.sin(ph2)) / len(freqs)


def noise_whoosh(buf, length, gain):
    rnd = random.Random(7)
    n = int(length * RATE)
    low = 0.0
    for i in range(n):
        t = i / RATE
        cutoff = 0.35 * (1 - t / length) + 0.02
        low += cutoff * (rnd.uniform(-1, 1) - low)
        env = math.sin(math.pi * t / length) ** 2
        buf[i] += gain * env * low


def write(name, buf, peak=0.6):
    top = max(1e-9, max(abs(v) for v in buf))
    k = peak / top
    path = os.path.join(OUT, name + ".wav")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1, min(1, v * k)) * 32767)) for v in buf))
    print(f"{path}: {len(buf) / RATE:.2f} s")


def main():
    os.makedirs(OUT, exist_ok=True)

    b = buffer(0.12)
    tone(b, 0, 880, 0.12, 1.0, attack=0.002, decay=35, sweep=-0.25)
    write("Button_Sound", b, 0.5)

    b = buffer(1.4)
    for i, n in enumerate([72, 76, 79, 84]):
        tone(b, i * 0.12, note(n), 1.4 - i * 0.12, 0.8, decay=3.5)
    tone(b, 0.48, note(88), 0.9, 0.4, decay=4)
    write("Level_Win", b)

    b = buffer(1.2)
    for i, n in enumerate([67, 64, 60]):
        tone(b, i * 0.25, note(n), 0.8, 0.8, decay=3.0, harmonics=(1.0, 0.15))
    write("Level_Lose", b, 0.5)

    # Pentatonic steps, rising with the number of selected letters.
    scale = [72, 74, 76, 79, 81, 84, 86, 88, 91, 93, 96, 98]
    for i, n in enumerate(scale):
        b = buffer(0.18)
        tone(b, 0, note(n), 0.18, 1.0, attack=0.003, decay=18)
        write("sound" + chr(ord("A") + i), b, 0.5)

    b = buffer(0.45)
    noise_whoosh(b, 0.45, 1.0)
    write("tile_fadeout", b, 0.45)

    b = buffer(1.0)
    for i, n in enumerate([79, 83, 86, 91, 95]):
        tone(b, i * 0.06, note(n), 0.8, 0.6, decay=5)
    for i, n in enumerate([98, 103, 100, 105]):
        tone(b, 0.35 + i * 0.08, note(n), 0.5, 0.25, decay=7, harmonics=(1.0,))
    write("Reward_Box_Open", b)

    b = buffer(0.6)
    tone(b, 0, note(88), 0.6, 0.8, decay=6)
    tone(b, 0.08, note(95), 0.52, 0.6, decay=6)
    write("tile_connect_6", b, 0.55)

    b = buffer(0.14)
    tone(b, 0, 420, 0.14, 1.0, attack=0.004, decay=20, sweep=1.2, harmonics=(1.0, 0.2))
    write("ui_menu_popup_01", b, 0.45)

    # A refusal: a low, soft thud that falls a little, felt more than heard; never a buzzer.
    b = buffer(0.22)
    tone(b, 0, 196, 0.22, 1.0, attack=0.004, decay=22, sweep=-0.35, harmonics=(1.0, 0.45, 0.12))
    write("Refusal", b, 0.5)

    # A word that is no word here: two gentle low notes falling a third.
    b = buffer(0.42)
    tone(b, 0, note(64), 0.2, 0.8, attack=0.006, decay=14, harmonics=(1.0, 0.25))
    tone(b, 0.13, note(60), 0.29, 0.8, attack=0.006, decay=11, harmonics=(1.0, 0.25))
    write("Wrong_Word", b, 0.45)

    # A coin landing in its bar: a bright, short two-step chime.
    b = buffer(0.3)
    tone(b, 0, note(93), 0.3, 0.7, attack=0.002, decay=16, harmonics=(1.0, 0.35, 0.1))
    tone(b, 0.045, note(100), 0.255, 0.6, attack=0.002, decay=14, harmonics=(1.0, 0.3))
    write("Coin_Land", b, 0.45)

    # A popup opening: a short, soft whoosh that ends in a rounded pop.
    b = buffer(0.24)
    noise_whoosh(b, 0.16, 0.9)
    tone(b, 0.13, 520, 0.11, 1.0, attack=0.003, decay=30, sweep=0.6, harmonics=(1.0, 0.2))
    write("Popup_Open", b, 0.4)

    # One of a timed level's last seconds: a short click-tick, like a small clock.
    b = buffer(0.07)
    tone(b, 0, 1760, 0.07, 1.0, attack=0.001, decay=70, harmonics=(1.0, 0.2))
    tone(b, 0, 3520, 0.02, 0.35, attack=0.0005, decay=200, harmonics=(1.0,))
    write("Timer_Tick", b, 0.4)

    # Calm loop: four chords of 2 s, four times; pads wrap around the end, so the loop has no seam.
    length = 32.0
    b = buffer(length)
    chords = [[60, 64, 67], [57, 60, 64], [53, 57, 60], [55, 59, 62]]
    for bar in range(16):
        chord = chords[bar % 4]
        pad(b, bar * 2.0 - 0.3, [note(n - 12) for n in chord], 2.6, 0.5)
        for step in range(8):
            n = chord[step % 3] + (12 if step >= 4 else 0)
            if (bar + step) % 5 == 4:
                continue  # a rest now and then keeps the arpeggio from droning
            tone(b, bar * 2.0 + step * 0.25, note(n + 12), 0.9, 0.12, attack=0.01, decay=4.5, harmonics=(1.0, 0.2), wrap=True)
    write("backgroundMusic", b, 0.5)


if __name__ == "__main__":
    main()
