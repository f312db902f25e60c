#!/usr/bin/env python3
"""Synthesises the game's sounds into content/sounds/: short effects, a sea-and-birds ambience
and a music loop, all mono Ogg Vorbis at 48 kHz (quality 3, encoded by vorbis-tools' oggenc, which
`scripts/install-deps.sh --sounds` installs; the synthesis itself needs only the standard library).

Everything is made from sine waves and filtered noise, so anyone can rerun or retune it. Each clip
draws its noise from a generator seeded by the clip's name and gets a stream serial number made
from its name, so the output is the same bytes on every run with the same oggenc, and changing one
clip leaves the others alone.

The clips are made at 48 kHz so that what makes a hit, a coin or a pickup sound real is there: the
snap of an axe biting, the ring of metal and the tick of wood reach well above 11 kHz (at the
22.05 kHz the clips once had, nothing could).

Casual players hear these sounds thousands of times, so they are kind to the ear: every clip starts
and ends at silence, the brightness is in short transients rather than held tones, effects peak at
-3 dBFS and the two loops much lower (the game's mixer limits whatever piles up on top of that). The
loops are rendered on a circle (whatever rings past the end is added to the start, and filters
run over the loop twice), so they repeat without a seam.

    python3 tools/make_sounds.py            # write every clip
    python3 tools/make_sounds.py coin music_loop   # only the named ones
"""
import math
import os
import random
import struct
import subprocess
import sys
import tempfile
import wave
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SOUNDS = os.path.join(HERE, "..", "content", "sounds")
RATE = 48000
# Vorbis quality 3: about 110 kbit/s for stereo music, far less for these mono clips.
OGG_QUALITY = 3
TAU = 2 * math.pi


# --- buffers -------------------------------------------------------------------------------------

def samples(seconds):
    return int(round(seconds * RATE))


def silence(seconds):
    return [0.0] * samples(seconds)


def mix(into, sound, at=0.0, gain=1.0, wrap=False):
    """Adds `sound` into `into` from `at` seconds on; a wrapped mix carries the tail to the start."""
    start = samples(at)
    size = len(into)
    for i, s in enumerate(sound):
        j = start + i
        if j >= size:
            if not wrap:
                break
            j %= size
        into[j] += s * gain


def scaled(sound, gain):
    return [s * gain for s in sound]


def peak(sound):
    return max(abs(s) for s in sound)


def normalised(sound, dbfs):
    top = peak(sound)
    return scaled(sound, 10 ** (dbfs / 20) / top) if top > 0 else sound


def faded(sound, fade_in=0.002, fade_out=0.02):
    """Raised-cosine ramps at both ends, so a clip never starts or stops on a step."""
    out = list(sound)
    n_in, n_out = max(1, samples(fade_in)), max(1, samples(fade_out))
    for i in range(min(n_in, len(out))):
        out[i] *= 0.5 - 0.5 * math.cos(math.pi * i / n_in)
    for i in range(min(n_out, len(out))):
        out[-1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / n_out)
    return out


# --- sources -------------------------------------------------------------------------------------

def noise(rng, seconds):
    return [rng.uniform(-1.0, 1.0) for _ in range(samples(seconds))]


def sweep(seconds, start_hz, end_hz, curve="exp"):
    """A frequency per sample gliding from start to end, exponentially (as pitch is heard)."""
    n = samples(seconds)
    if curve == "exp":
        ratio = end_hz / start_hz
        return [start_hz * ratio ** (i / n) for i in range(n)]
    return [start_hz + (end_hz - start_hz) * i / n for i in range(n)]


def oscillator(freqs, harmonics=((1, 1.0),), phase=0.0):
    """A sine (plus a few harmonics) following a per-sample frequency list."""
    out = []
    sin = math.sin
    for f in freqs:
        phase += TAU * f / RATE
        out.append(sum(a * sin(phase * k) for k, a in harmonics))
    return out


def envelope(seconds, attack, decay, hold=0.0):
    """A soft attack, an optional hold and an exponential decay with time constant `decay`."""
    out = []
    for i in range(samples(seconds)):
        t = i / RATE
        if t < attack:
            out.append(0.5 - 0.5 * math.cos(math.pi * t / attack))
        elif t < attack + hold:
            out.append(1.0)
        else:
            out.append(math.exp(-(t - attack - hold) / decay))
    return out


def shaped(sound, env):
    return [s * e for s, e in zip(sound, env)]


def partials(freq, seconds, modes, attack=0.002):
    """A struck body: decaying sine modes given as (frequency ratio, amplitude, decay seconds)."""
    n = samples(seconds)
    out = [0.0] * n
    sin, exp = math.sin, math.exp
    for ratio, amplitude, decay in modes:
        f = freq * ratio
        if f >= RATE * 0.45:
            continue  # above what the rate can carry; it would fold back as a wrong note
        w = TAU * f / RATE
        k = 1.0 / (decay * RATE)
        for i in range(n):
            out[i] += amplitude * sin(w * i) * exp(-i * k)
    return faded(out, attack, 0.01)


# --- filters -------------------------------------------------------------------------------------

def svf(sound, cutoff, q=0.7, mode="low", passes=1):
    """A state-variable filter (the trapezoidal kind, stable at any cutoff); `cutoff` is a
    frequency or a per-sample list (for sweeps). Two passes over a loop start the second with the
    state the end left, which makes the seam vanish."""
    k = 1.0 / q
    varying = isinstance(cutoff, list)
    tan, pi, top = math.tan, math.pi, RATE * 0.45

    def coefficients(fc):
        g = tan(pi * min(fc, top) / RATE)
        a1 = 1.0 / (1.0 + g * (g + k))
        return a1, g * a1, g * g * a1

    a1, a2, a3 = coefficients(cutoff) if not varying else (0.0, 0.0, 0.0)
    pick = {"low": 0, "band": 1, "high": 2}[mode]
    ic1 = ic2 = 0.0
    out = []
    for _ in range(passes):
        out = []
        for i, x in enumerate(sound):
            if varying:
                a1, a2, a3 = coefficients(cutoff[i])
            v3 = x - ic2
            v1 = a1 * ic1 + a2 * v3
            v2 = ic2 + a2 * ic1 + a3 * v3
            ic1 = 2 * v1 - ic1
            ic2 = 2 * v2 - ic2
            out.append((v2, v1, x - k * v1 - v2)[pick])
    return out


def one_pole_low(sound, cutoff, passes=1):
    a = math.exp(-TAU * cutoff / RATE)
    y = 0.0
    out = []
    for _ in range(passes):
        out = []
        for x in sound:
            y = (1 - a) * x + a * y
            out.append(y)
    return out


def dc_blocked(sound, passes=1):
    """Removes the slow drift filtered noise picks up, so a clip rests at zero."""
    y = prev = 0.0
    out = []
    for _ in range(passes):
        out = []
        for x in sound:
            y = x - prev + 0.995 * y
            prev = x
            out.append(y)
    return out


def reverb(sound, wet=0.18, room=0.75, loop=False):
    """A small Schroeder room (four combs, two all-passes) that takes the dryness off synthesis."""
    combs = [1116, 1188, 1277, 1356]
    allpasses = [556, 341]
    scale = RATE / 44100
    passes = 2 if loop else 1
    tail = [] if loop else [0.0] * samples(0.6)
    source = list(sound) + tail
    out = [0.0] * len(source)
    for length in combs:
        d = max(1, int(length * scale))
        line = [0.0] * d
        pos, damp_state = 0, 0.0
        for p in range(passes):
            last = p == passes - 1
            for i, x in enumerate(source):
                y = line[pos]
                damp_state = y * 0.6 + damp_state * 0.4
                line[pos] = x + damp_state * room
                pos = (pos + 1) % d
                if last:
                    out[i] += y * 0.25
    for length in allpasses:
        d = max(1, int(length * scale))
        line = [0.0] * d
        pos = 0
        result = out
        for _ in range(passes):
            result = []
            for x in out:
                b = line[pos]
                y = -x + b
                line[pos] = x + b * 0.5
                pos = (pos + 1) % d
                result.append(y)
        out = result
    return [d * (1 - wet) + w * wet for d, w in zip(source, out)]


def trimmed(sound, below_peak_db=-54.0):
    """Drops the end a decay or a reverb tail leaves once it is too quiet to be heard."""
    floor = peak(sound) * 10 ** (below_peak_db / 20)
    end = len(sound)
    while end > 1 and abs(sound[end - 1]) < floor:
        end -= 1
    return sound[:end]


def finish(sound, dbfs=-3.0, fade_out=0.02):
    return faded(normalised(trimmed(sound), dbfs), 0.001, fade_out)


# --- notes ---------------------------------------------------------------------------------------

NOTE_INDEX = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def hz(note):
    """'A4' is 440 Hz; sharps as 'F#4'."""
    name, octave = note[:-1], int(note[-1])
    semitone = NOTE_INDEX[name[0]] + (1 if name.endswith("#") else 0)
    return 440.0 * 2 ** ((semitone + 12 * (octave - 4) - 9) / 12)


def marimba(freq, seconds=0.9, brightness=1.0):
    # A bar's modes sit near 1 : 4 : 10; the upper two die quickly and give the mallet's knock.
    return partials(freq, seconds, [(1.0, 1.0, 0.42), (3.93, 0.22 * brightness, 0.07),
                                    (9.2, 0.06 * brightness, 0.02)], attack=0.003)


def bell(freq, seconds=1.2):
    # A small bell's inharmonic partials, softened at the top.
    return partials(freq, seconds, [(1.0, 1.0, 0.55), (2.0, 0.35, 0.3), (2.76, 0.22, 0.22),
                                    (5.4, 0.08, 0.1), (8.93, 0.03, 0.05)], attack=0.002)


def pluck(freq, seconds=0.7):
    # A nylon string: harmonics that fall away faster the higher they are.
    modes = [(k, 0.9 / k ** 1.4, 0.5 / k ** 0.7) for k in range(1, 8)]
    return partials(freq, seconds, modes, attack=0.004)


def soft_bass(freq, seconds=0.8):
    sound = partials(freq, seconds, [(1.0, 1.0, 0.5), (2.0, 0.35, 0.25), (3.0, 0.1, 0.12)], attack=0.012)
    return faded(sound, 0.012, 0.08)


def sparkle(rng, seconds, count, low_hz=2500, high_hz=6000, rising=True):
    """A spray of tiny bell tinkles, climbing (or falling) in pitch as they go."""
    out = silence(seconds + 0.3)
    for i in range(count):
        at = seconds * i / count + rng.uniform(0, seconds / count * 0.6)
        position = i / max(1, count - 1)
        if not rising:
            position = 1 - position
        freq = low_hz * (high_hz / low_hz) ** position * rng.uniform(0.94, 1.06)
        tinkle = partials(freq, 0.25, [(1.0, 1.0, 0.06), (2.4, 0.3, 0.03)], attack=0.001)
        mix(out, tinkle, at, rng.uniform(0.5, 1.0))
    return out


# --- effects -------------------------------------------------------------------------------------

def axe_hit(rng):
    n = 0.4
    out = silence(n)
    # The thock: the trunk's low modes, the pitch dropping a little as the blade bites.
    body = oscillator(sweep(0.25, 210, 150), harmonics=((1, 1.0), (2, 0.25)))
    mix(out, shaped(body, envelope(0.25, 0.002, 0.045)), 0, 0.9)
    mix(out, partials(430, 0.2, [(1.0, 1.0, 0.03), (2.3, 0.5, 0.015)]), 0, 0.5)
    # The crack: a splinter of bright noise just after the blow, and a smaller one behind it.
    crack = svf(noise(rng, 0.05), 3000, q=1.6, mode="band")
    mix(out, shaped(crack, envelope(0.05, 0.0005, 0.008)), 0.003, 1.1)
    mix(out, shaped(svf(noise(rng, 0.04), 2300, q=2.0, mode="band"), envelope(0.04, 0.0005, 0.006)), 0.021, 0.5)
    # The blow itself: a dull knock of low noise.
    knock = svf(noise(rng, 0.03), 700, q=0.8)
    mix(out, shaped(knock, envelope(0.03, 0.0005, 0.006)), 0, 0.9)
    # The bite: the edge snapping fibres, a few milliseconds of air-bright noise.
    bite = svf(svf(noise(rng, 0.02), 5500, q=0.7, mode="high"), 16000, q=0.7)
    mix(out, shaped(bite, envelope(0.02, 0.0003, 0.006)), 0.002, 2.0)
    return finish(reverb(svf(out, 15000, q=0.6), wet=0.12, room=0.6), fade_out=0.03)


def creak(rng, seconds):
    """Wood giving way: stick-slip clicks whose rate rises, each ringing the trunk's resonances."""
    out = silence(seconds)
    t = 0.0
    while t < seconds:
        progress = t / seconds
        rate = 35 + 90 * progress ** 1.5 + rng.uniform(-8, 8)
        swell = math.sin(math.pi * progress) ** 0.7
        i = samples(t)
        if i < len(out):
            out[i] += swell * rng.uniform(0.6, 1.0)
        t += 1.0 / rate
    ringing = [a + b for a, b in zip(svf(out, 520, q=9, mode="band"), svf(out, 1150, q=7, mode="band"))]
    return one_pole_low(ringing, 2500)


def tree_emptied(rng):
    n = 1.9
    out = silence(n)
    mix(out, creak(rng, 0.7), 0, 1.0)
    # The fall: a soft whoosh of air closing down, and the crown's rustle.
    fall = 0.9
    air = svf(noise(rng, fall), sweep(fall, 1800, 300), q=0.9)
    mix(out, shaped(air, envelope(fall, 0.35, 0.22, hold=0.05)), 0.45, 0.55)
    rustle = svf(svf(noise(rng, fall), 2500, q=0.6, mode="high"), 12000, q=0.6)
    flutter = [0.6 + 0.4 * math.sin(TAU * 17 * i / RATE + rng.uniform(0, 0.3)) for i in range(len(rustle))]
    mix(out, shaped(shaped(rustle, flutter), envelope(fall, 0.3, 0.2, hold=0.1)), 0.55, 0.07)
    # The landing: a low, padded thud with a little crunch of twigs.
    thud = oscillator(sweep(0.45, 95, 55))
    mix(out, shaped(thud, envelope(0.45, 0.004, 0.11)), 1.1, 0.9)
    twigs = svf(noise(rng, 0.25), 1600, q=1.0, mode="band")
    mix(out, shaped(twigs, envelope(0.25, 0.003, 0.05)), 1.1, 0.35)
    snaps = svf(noise(rng, 0.12), 6000, q=0.7, mode="high")
    mix(out, shaped(snaps, envelope(0.12, 0.001, 0.02)), 1.1, 0.6)
    return finish(reverb(dc_blocked(out), wet=0.2), fade_out=0.08)


def wood_pickup(rng):
    # A bright pop that jumps up in pitch, with a small woody tick on top.
    pop = oscillator(sweep(0.12, 620, 1250), harmonics=((1, 1.0), (2, 0.15)))
    out = shaped(pop, envelope(0.12, 0.002, 0.025))
    tick = svf(noise(rng, 0.02), 2600, q=3, mode="band")
    mix(out, shaped(tick, envelope(0.02, 0.0005, 0.004)), 0, 0.6)
    snap = svf(noise(rng, 0.01), 7000, q=0.7, mode="high")
    mix(out, shaped(snap, envelope(0.01, 0.0003, 0.003)), 0.002, 1.2)
    return finish(reverb(out, wet=0.1, room=0.5), fade_out=0.02)


def coin(rng):
    # The classic two-tone chime: a short B5, then an E6 that rings out.
    out = silence(0.7)
    # A small metal disc rings with inharmonic partials far above its note, gone within a few tens
    # of milliseconds; they are what makes it a coin and not a flute.
    metal = [(4.17, 0.35, 0.06), (6.8, 0.28, 0.04), (9.3, 0.2, 0.03), (12.1, 0.14, 0.02)]
    first = partials(hz("B5"), 0.12, [(1, 1.0, 0.2), (2, 0.18, 0.1), (3, 0.06, 0.05)] + metal)
    mix(out, faded(first, 0.002, 0.015), 0, 0.8)
    second = partials(hz("E6"), 0.6, [(1, 1.0, 0.22), (2, 0.16, 0.12), (3, 0.05, 0.06)] + metal)
    mix(out, second, 0.075, 1.0)
    for at in (0.0, 0.075):
        clink = svf(noise(rng, 0.01), 8000, q=0.7, mode="high")
        mix(out, shaped(clink, envelope(0.01, 0.0002, 0.002)), at + 0.002, 0.9)
    return finish(reverb(out, wet=0.12, room=0.55), fade_out=0.05)


def installment_paid(rng):
    # One soft wooden clack, over in a twentieth of a second, since it repeats quickly.
    out = partials(880, 0.08, [(1.0, 1.0, 0.012), (2.7, 0.4, 0.006)], attack=0.0005)
    click = svf(noise(rng, 0.03), 1400, q=1.5, mode="band")
    mix(out, shaped(click, envelope(0.03, 0.0003, 0.004)), 0, 0.8)
    tick = svf(noise(rng, 0.008), 6000, q=0.7, mode="high")
    mix(out, shaped(tick, envelope(0.008, 0.0002, 0.0025)), 0.001, 1.4)
    return finish(one_pole_low(out, 12000), dbfs=-6.0, fade_out=0.01)


def building_opened(rng):
    # A cheerful arpeggio up a major chord, a sparkle over the top and the chord ringing together.
    out = silence(2.0)
    notes = ["C5", "E5", "G5", "C6"]
    for i, note in enumerate(notes):
        mix(out, marimba(hz(note), 1.0), i * 0.09, 0.8)
    for note in ("E5", "G5", "C6", "E6"):
        mix(out, bell(hz(note), 1.4), 0.36, 0.3)
    mix(out, sparkle(rng, 0.6, 12, 3000, 9000), 0.32, 0.22)
    return finish(reverb(out, wet=0.22), fade_out=0.2)


def upgrade_bought(rng):
    # A power-up: two slightly detuned tones and a breath of noise sweep up together, then a ding.
    seconds = 0.5
    out = silence(1.2)
    env = envelope(seconds, 0.06, 0.25, hold=0.2)
    for detune in (1.0, 1.006):
        tone = oscillator(sweep(seconds, 300 * detune, 1250 * detune), harmonics=((1, 1.0), (2, 0.2)))
        mix(out, shaped(tone, env), 0, 0.4)
    breath = svf(noise(rng, seconds), sweep(seconds, 500, 3200), q=1.8, mode="band")
    mix(out, shaped(breath, env), 0, 0.5)
    mix(out, bell(hz("G6"), 0.7), 0.46, 0.45)
    mix(out, sparkle(rng, 0.25, 5, 3500, 8000), 0.48, 0.15)
    return finish(svf(reverb(out, wet=0.18), 14000, q=0.6), fade_out=0.12)


def offer_shown(rng):
    # A gentle "ding-dong" upwards that asks for attention without startling.
    out = silence(1.4)
    mix(out, bell(hz("E5"), 1.1), 0, 0.7)
    mix(out, bell(hz("A5"), 1.2), 0.17, 0.8)
    return finish(one_pole_low(reverb(out, wet=0.25), 9000), fade_out=0.2)


def button_click(rng):
    out = partials(1500, 0.05, [(1.0, 1.0, 0.008), (2.1, 0.3, 0.004)], attack=0.0005)
    tick = svf(noise(rng, 0.015), 4500, q=1.2, mode="band")
    mix(out, shaped(tick, envelope(0.015, 0.0003, 0.002)), 0, 0.4)
    return finish(out, dbfs=-6.0, fade_out=0.008)


def whoosh(rng, seconds, start_hz, end_hz):
    air = svf(noise(rng, seconds), sweep(seconds, start_hz, end_hz), q=1.4, mode="band")
    # A swell that peaks in the middle, so it passes by rather than starting or stopping.
    swell = [math.sin(math.pi * i / len(air)) ** 2 for i in range(len(air))]
    return shaped(air, swell)


def panel_open(rng):
    return finish(svf(whoosh(rng, 0.26, 450, 2600), 6000, q=0.6), dbfs=-6.0, fade_out=0.02)


def panel_close(rng):
    return finish(svf(whoosh(rng, 0.22, 2400, 420), 6000, q=0.6), dbfs=-6.0, fade_out=0.02)


def level_up(rng):
    # A bright jingle: three quick notes up, then a held chord that shimmers.
    out = silence(2.2)
    for i, note in enumerate(("G5", "C6", "E6")):
        mix(out, bell(hz(note), 0.6), i * 0.1, 0.6)
        mix(out, marimba(hz(note), 0.5), i * 0.1, 0.4)
    chord_at = 0.32
    for note in ("C6", "E6", "G6"):
        tone = bell(hz(note), 1.6)
        shimmer = [1 + 0.25 * math.sin(TAU * 6 * i / RATE) for i in range(len(tone))]
        mix(out, shaped(tone, shimmer), chord_at, 0.35)
    mix(out, marimba(hz("C5"), 1.0), chord_at, 0.4)
    mix(out, sparkle(rng, 0.8, 14, 3000, 10000), chord_at, 0.18)
    return finish(reverb(out, wet=0.22), fade_out=0.25)


# --- loops ---------------------------------------------------------------------------------------

AMBIENT_SECONDS = 20.0


def wave_swell(t, at, rise, fall):
    """One wave's loudness at time t: it gathers for `rise` seconds, breaks and drains away."""
    d = t - at
    if d < 0:
        return 0.0
    if d < rise:
        return (0.5 - 0.5 * math.cos(math.pi * d / rise)) ** 1.5
    return math.exp(-(d - rise) / fall)


def ambient_sea_loop(rng):
    n = samples(AMBIENT_SECONDS)
    loop = AMBIENT_SECONDS
    waves = [(0.4, 1.9, 1.4, 1.0), (5.5, 2.2, 1.6, 0.8), (10.1, 1.7, 1.3, 1.0), (15.2, 2.0, 1.5, 0.85)]

    def swell_at(t):
        # Each wave and its copy one loop earlier, so a wave breaking near the end runs on at the start.
        return sum(g * (wave_swell(t, at, rise, fall) + wave_swell(t + loop, at, rise, fall))
                   for at, rise, fall, g in waves)

    swells = [swell_at(i / RATE) for i in range(n)]
    # The surf: noise whose brightness opens as a wave breaks, over a constant low wash.
    surf_cutoff = [350 + 1400 * s for s in swells]
    surf = svf(noise(rng, loop), surf_cutoff, q=0.6, passes=2)
    wash = svf(noise(rng, loop), 260, q=0.6, passes=2)
    foam = svf(noise(rng, loop), 3000, q=0.7, mode="high", passes=2)
    sea = [0.55 * s * w + 0.25 * a + 0.05 * f * w * w
           for s, w, a, f in zip(surf, swells, wash, foam)]
    sea = one_pole_low(sea, 4000, passes=2)

    birds = [0.0] * n
    # Small songbirds now and then: a run of falling chirps.
    for at in (2.3, 8.7, 13.9, 18.6):
        chirps = rng.randint(3, 5)
        base = rng.uniform(3200, 4200)
        for k in range(chirps):
            length = rng.uniform(0.05, 0.08)
            chirp = oscillator(sweep(length, base * 1.25, base * 0.85), harmonics=((1, 1.0), (2, 0.12)))
            mix(birds, shaped(chirp, envelope(length, 0.008, length * 0.35)), at + k * 0.11, 0.35, wrap=True)
    # A distant gull twice in the loop.
    for at in (6.4, 16.8):
        for k in range(2):
            length = 0.32
            glide = [900 + 500 * math.sin(math.pi * min(1.0, i / samples(length) * 1.3))
                     for i in range(samples(length))]
            call = oscillator(glide, harmonics=((1, 0.6), (2, 1.0), (3, 0.5), (4, 0.2)))
            call = svf(call, 1900, q=1.2, mode="band")
            mix(birds, shaped(call, envelope(length, 0.04, 0.09, hold=0.1)), at + k * 0.42, 0.15, wrap=True)
    birds = reverb(birds, wet=0.35, room=0.8, loop=True)
    out = [s + b for s, b in zip(sea, birds)]
    out = dc_blocked(out, passes=2)
    return normalised(out, -12.0)


MUSIC_BPM = 104
MUSIC_BARS = 16
BEAT = 60.0 / MUSIC_BPM

# Four chords a line: C Am F G twice, then F G Em Am, F G C G to lead back to the top.
CHORDS = ["C", "Am", "F", "G", "C", "Am", "F", "G", "F", "G", "Em", "Am", "F", "G", "C", "G"]
CHORD_NOTES = {"C": ("C4", "E4", "G4"), "Am": ("A3", "C4", "E4"), "F": ("F3", "A3", "C4"),
               "G": ("G3", "B3", "D4"), "Em": ("E3", "G3", "B3")}
BASS_ROOT = {"C": "C3", "Am": "A2", "F": "F2", "G": "G2", "Em": "E2"}

# The tune, bar by bar: (note or None for a rest, length in beats).
MELODY = [
    [("G4", 0.5), ("C5", 0.5), ("E5", 1), ("G5", 1), ("E5", 0.5), ("C5", 0.5)],
    [("A4", 0.5), ("C5", 0.5), ("E5", 1), ("A5", 1.5), ("G5", 0.5)],
    [("F5", 1), ("E5", 0.5), ("D5", 0.5), ("C5", 1), ("A4", 1)],
    [("B4", 1), ("D5", 0.5), ("G5", 0.5), ("F5", 1), ("D5", 1)],
    [("G4", 0.5), ("C5", 0.5), ("E5", 1), ("G5", 1), ("E5", 0.5), ("C5", 0.5)],
    [("A4", 0.5), ("C5", 0.5), ("E5", 1), ("A5", 1), ("C6", 1)],
    [("A5", 1), ("G5", 0.5), ("F5", 0.5), ("E5", 1), ("D5", 1)],
    [("D5", 1), ("B4", 0.5), ("C5", 0.5), ("D5", 2)],
    [("A5", 1.5), ("G5", 0.5), ("F5", 1), ("A5", 1)],
    [("G5", 1.5), ("F5", 0.5), ("D5", 1), ("B4", 1)],
    [("E5", 1), ("G5", 1), ("B5", 1), ("G5", 1)],
    [("A5", 1.5), ("G5", 0.5), ("E5", 1), ("C5", 1)],
    [("F5", 1), ("A5", 1), ("C6", 1), ("A5", 1)],
    [("G5", 1), ("F5", 0.5), ("E5", 0.5), ("D5", 1), ("G4", 1)],
    [("C5", 1), ("E5", 0.5), ("G5", 0.5), ("C6", 2)],
    [("B5", 1), ("G5", 1), ("D5", 1), (None, 1)],
]

# A light strum: on one, on two and its off-beat, on the off-beats of three and on four.
STRUM_BEATS = [(0.0, 1.0), (1.0, 0.6), (1.5, 0.5), (2.5, 0.6), (3.0, 0.7)]
BASS_BEATS = [(0.0, "root", 1.0), (2.0, "root", 0.8), (3.5, "fifth", 0.5)]
FIFTH_ABOVE = 7


def transposed(note, semitones):
    return hz(note) * 2 ** (semitones / 12)


class NoteCache:
    """Each instrument's note is rendered once and mixed many times: the loop repeats its notes."""

    def __init__(self):
        self._notes = {}

    def get(self, instrument, freq, seconds):
        key = (instrument.__name__, round(freq, 3), seconds)
        if key not in self._notes:
            self._notes[key] = instrument(freq, seconds)
        return self._notes[key]


def music_loop(rng):
    bar = 4 * BEAT
    total = MUSIC_BARS * bar
    out = [0.0] * samples(total)
    lead, chords, bass, drums = ([0.0] * len(out) for _ in range(4))
    cache = NoteCache()

    for index in range(MUSIC_BARS):
        start = index * bar
        chord = CHORDS[index]
        beat = 0.0
        for note, length in MELODY[index]:
            if note:
                accent = 1.0 if beat in (0.0, 2.0) else 0.85
                mix(lead, cache.get(marimba, hz(note), 1.0), start + beat * BEAT, accent, wrap=True)
            beat += length
        for at, velocity in STRUM_BEATS:
            for k, note in enumerate(CHORD_NOTES[chord]):
                strum = start + at * BEAT + k * 0.012  # the strings sound one after another
                mix(chords, cache.get(pluck, hz(note), 0.7), strum, velocity * rng.uniform(0.9, 1.0), wrap=True)
        for at, which, velocity in BASS_BEATS:
            root = BASS_ROOT[chord]
            freq = hz(root) if which == "root" else transposed(root, FIFTH_ABOVE)
            mix(bass, cache.get(soft_bass, freq, 0.8), start + at * BEAT, velocity, wrap=True)
        for eighth in range(8):
            # A soft shaker on the eighths, leaning on the off-beats.
            shake = svf(noise(rng, 0.06), 6000, q=0.8, mode="high")
            accent = 0.7 if eighth % 2 else 0.4
            mix(drums, shaped(shake, envelope(0.06, 0.004, 0.015)), start + eighth * BEAT / 2, accent, wrap=True)
        for at in (0.0, 2.0):
            kick = oscillator(sweep(0.2, 110, 50))
            mix(drums, shaped(kick, envelope(0.2, 0.003, 0.05)), start + at * BEAT, 0.9, wrap=True)

    lead = one_pole_low(lead, 5000, passes=2)
    chords = one_pole_low(chords, 3200, passes=2)
    for part, gain in ((lead, 0.55), (chords, 0.3), (bass, 0.5), (drums, 0.12)):
        mix(out, part, 0, gain)
    out = reverb(out, wet=0.2, room=0.7, loop=True)
    return normalised(dc_blocked(out, passes=2), -9.0)


CLIPS = {
    "axe_hit": axe_hit, "tree_emptied": tree_emptied, "wood_pickup": wood_pickup, "coin": coin,
    "installment_paid": installment_paid, "building_opened": building_opened,
    "upgrade_bought": upgrade_bought, "offer_shown": offer_shown, "button_click": button_click,
    "panel_open": panel_open, "panel_close": panel_close, "level_up": level_up,
    "ambient_sea_loop": ambient_sea_loop, "music_loop": music_loop,
}


def wav_bytes(sound):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(s * 32767))))) for s in sound)
    with tempfile.SpooledTemporaryFile() as f:
        with wave.open(f, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(frames)
        f.seek(0)
        return f.read()


def write_ogg(path, name, sound):
    """Encodes through oggenc, with a serial number from the clip's name so that reruns match."""
    serial = zlib.crc32(("ogg " + name).encode()) & 0x7FFFFFFF
    try:
        subprocess.run(["oggenc", "--quiet", "-q", str(OGG_QUALITY), "--serial", str(serial), "-o", path, "-"],
                       input=wav_bytes(sound), check=True)
    except FileNotFoundError:
        sys.exit("make_sounds.py: oggenc is missing (Debian's vorbis-tools: scripts/install-deps.sh --sounds)")


if __name__ == "__main__":
    os.makedirs(SOUNDS, exist_ok=True)
    names = sys.argv[1:] or list(CLIPS)
    for name in names:
        rng = random.Random(zlib.crc32(name.encode()))
        sound = CLIPS[name](rng)
        path = os.path.join(SOUNDS, name + ".ogg")
        write_ogg(path, name, sound)
        print(f"{name}.ogg  {len(sound) / RATE:.2f} s  peak {20 * math.log10(peak(sound)):.1f} dBFS  "
              f"{os.path.getsize(path)} bytes")
