"""Sound effects and music loops of the pack, synthesised from scratch.

Every sound is built with numpy as 44.1 kHz mono samples, written as a 16-bit WAV,
optionally passed through sox (reverb, repeatable mode, no dither) and encoded to
mp3 by lame at a fixed bitrate without tags, so the same run gives the same bytes.
The two music loops are composed on an exact number of bars and every tail is
wrapped around to the start, so the end flows into the beginning without a click.
"""
import math
import os
import shutil
import subprocess
import tempfile
import wave

import numpy as np

SR = 44100
LAME_ARGS = ["lame", "--quiet", "-b", "96", "-m", "m", "--noreplaygain"]


# ------------------------------------------------------------------ basics

def _n(seconds):
    """Number of samples in a duration."""
    return int(round(seconds * SR))


def _t(n):
    """Time in seconds of each of n samples."""
    return np.arange(n) / SR


def _rng(seed):
    """A fixed-seed generator, one per sound, so sounds do not depend on each other."""
    return np.random.default_rng(seed)


def midi(m):
    """Frequency in Hz of a MIDI note number."""
    return 440.0 * 2.0 ** ((m - 69) / 12.0)


def _phase(freq, n):
    """Running phase of a tone whose frequency may change per sample."""
    f = np.broadcast_to(np.asarray(freq, dtype=np.float64), (n,))
    return 2.0 * np.pi * np.cumsum(f) / SR


def _adsr(n, a, d, s, r):
    """Attack-decay-sustain-release envelope over n samples; the release ends the note."""
    env = np.full(n, s, dtype=np.float64)
    na, nd, nr = _n(a), _n(d), _n(r)
    na = min(na, n)
    if na:
        env[:na] = np.linspace(0.0, 1.0, na, endpoint=False)
    nd = min(nd, n - na)
    if nd:
        env[na:na + nd] = np.linspace(1.0, s, nd, endpoint=False)
    nr = min(nr, n)
    if nr:
        env[n - nr:] *= np.linspace(1.0, 0.0, nr)
    return env


def _fft_filter(x, gain):
    """Filter a signal by a gain curve over frequency (gain(freqs) -> array)."""
    spectrum = np.fft.rfft(x)
    freqs = np.fft.rfftfreq(len(x), 1.0 / SR)
    return np.fft.irfft(spectrum * gain(freqs), len(x))


def lowpass(x, cutoff, order=2):
    """Smooth Butterworth-like low-pass done in the frequency domain."""
    return _fft_filter(x, lambda f: 1.0 / np.sqrt(1.0 + (f / cutoff) ** (2 * order)))


def highpass(x, cutoff, order=2):
    """Smooth Butterworth-like high-pass done in the frequency domain."""
    return _fft_filter(
        x, lambda f: 1.0 - 1.0 / np.sqrt(1.0 + (np.maximum(f, 1e-9) / cutoff) ** (2 * order)))


def bandpass(x, centre, width):
    """Gaussian band around a centre frequency."""
    return _fft_filter(x, lambda f: np.exp(-0.5 * ((f - centre) / width) ** 2))


def sweep_lowpass(x, cutoff_at):
    """Low-pass whose cutoff follows cutoff_at(time) (overlap-added blocks)."""
    size, hop = 2048, 1024
    pad = np.concatenate([np.zeros(size), x, np.zeros(size)])
    out = np.zeros_like(pad)
    win = np.hanning(size + 1)[:-1]  # periodic Hann sums to 1 at half overlap
    freqs = np.fft.rfftfreq(size, 1.0 / SR)
    for start in range(0, len(pad) - size + 1, hop):
        centre_t = (start + size / 2 - size) / SR
        c = max(40.0, cutoff_at(max(0.0, centre_t)))
        g = 1.0 / np.sqrt(1.0 + (freqs / c) ** 4)
        out[start:start + size] += np.fft.irfft(np.fft.rfft(pad[start:start + size] * win) * g, size)
    return out[size:size + len(x)]


def _fit(x, peak):
    """Scale a signal so its largest sample is peak."""
    m = np.max(np.abs(x))
    return x * (peak / m) if m > 0 else x


def _fade(x, fade_in=0.002, fade_out=0.01):
    """Short fades at both ends so a sound never starts or stops on a step."""
    x = x.copy()
    a, b = _n(fade_in), _n(fade_out)
    if a:
        x[:a] *= np.linspace(0.0, 1.0, a)
    if b:
        x[-b:] *= np.linspace(1.0, 0.0, b)
    return x


def _mix(buf, sig, at, wrap=False):
    """Add sig into buf at a time in seconds; a looping buffer takes the overflow at its start."""
    start = _n(at)
    n = len(buf)
    if wrap:
        idx = (start + np.arange(len(sig))) % n
        np.add.at(buf, idx, sig)
        return
    end = min(n, start + len(sig))
    if end > start:
        buf[start:end] += sig[:end - start]


# -------------------------------------------------------------- instruments

def harmonic_tone(freq, dur, amps, env, vibrato=0.0, vib_rate=5.0, detune=0.0):
    """Additive tone: amps[k] is the level of harmonic k + 1."""
    n = _n(dur)
    t = _t(n)
    f = freq * (1.0 + vibrato * np.sin(2 * np.pi * vib_rate * t)) * (1.0 + detune)
    ph = _phase(f, n)
    out = np.zeros(n)
    for k, a in enumerate(amps):
        if a and freq * (k + 1) < SR * 0.45:
            out += a * np.sin((k + 1) * ph)
    return out * env


def pluck(freq, dur):
    """Plucked string: bright attack, higher partials die first."""
    n = _n(dur)
    t = _t(n)
    ph = _phase(freq, n)
    out = np.zeros(n)
    for k in range(1, 9):
        if freq * k < SR * 0.45:
            out += np.sin(k * ph) / k * np.exp(-t * (2.5 + 1.8 * k))
    return out * _adsr(n, 0.003, 0.0, 1.0, 0.03)


def pad(freq, dur):
    """Soft chord pad: three slightly detuned mellow saws with a slow swell."""
    env = _adsr(_n(dur), 0.45, 0.3, 0.8, 0.6)
    amps = [1.0 / k * math.exp(-0.35 * k) for k in range(1, 8)]
    return sum(harmonic_tone(freq, dur, amps, env, detune=d) for d in (-0.003, 0.0, 0.0035)) / 3.0


def flute(freq, dur):
    """Breathy sine lead with a gentle vibrato."""
    env = _adsr(_n(dur), 0.05, 0.1, 0.85, 0.12)
    return harmonic_tone(freq, dur, [1.0, 0.25, 0.08], env, vibrato=0.004, vib_rate=5.2)


def soft_bass(freq, dur):
    """Round bass for the calm loop."""
    env = _adsr(_n(dur), 0.01, 0.25, 0.6, 0.1)
    return harmonic_tone(freq, dur, [1.0, 0.35, 0.12], env)


def square_lead(freq, dur):
    """Bright square lead for the battle loop."""
    env = _adsr(_n(dur), 0.008, 0.08, 0.7, 0.05)
    amps = [1.0 / k if k % 2 else 0.12 / k for k in range(1, 12)]
    return harmonic_tone(freq, dur, amps, env, vibrato=0.003, vib_rate=6.0)


def saw_bass(freq, dur):
    """Punchy bass pulse for the battle loop."""
    n = _n(dur)
    env = _adsr(n, 0.004, 0.12, 0.45, 0.04)
    amps = [1.0 / k * math.exp(-0.25 * k) for k in range(1, 10)]
    return harmonic_tone(freq, dur, amps, env)


def power_stab(freqs, dur):
    """Short distorted power-chord stab."""
    n = _n(dur)
    env = _adsr(n, 0.004, 0.1, 0.3, 0.05)
    amps = [1.0 / k for k in range(1, 10)]
    x = sum(harmonic_tone(f, dur, amps, env, detune=d) for f in freqs for d in (-0.002, 0.002))
    return np.tanh(1.8 * x) * 0.5


def brass(freq, dur):
    """Brass voice: the upper partials open up during the attack."""
    n = _n(dur)
    t = _t(n)
    ph = _phase(freq * (1.0 + 0.003 * np.sin(2 * np.pi * 5.5 * t)), n)
    bright = 1.0 - np.exp(-t / 0.06)
    out = np.zeros(n)
    for k in range(1, 12):
        if freq * k < SR * 0.45:
            out += np.sin(k * ph) / k * bright ** (k * 0.5)
    return out * _adsr(n, 0.03, 0.1, 0.8, 0.12)


def bell(freq, dur):
    """Bell or chime: inharmonic partials, each with its own decay."""
    n = _n(dur)
    t = _t(n)
    out = np.zeros(n)
    for ratio, amp, decay in ((1.0, 1.0, 1.2), (2.0, 0.5, 0.9), (2.76, 0.45, 0.6),
                              (5.4, 0.25, 0.3), (8.93, 0.12, 0.15)):
        if freq * ratio < SR * 0.45:
            out += amp * np.sin(2 * np.pi * freq * ratio * t) * np.exp(-t / decay)
    return out * _adsr(n, 0.002, 0.0, 1.0, 0.05)


def kick(level=1.0):
    """Bass drum: a falling sine thump and a click."""
    n = _n(0.35)
    t = _t(n)
    f = 48.0 + 110.0 * np.exp(-t / 0.035)
    body = np.sin(_phase(f, n)) * np.exp(-t / 0.16)
    click = np.exp(-t / 0.002) * 0.4
    attack = np.minimum(1.0, t / 0.0015)  # no step at the onset
    return (body + click) * attack * level


def snare(rng, level=1.0):
    """Snare drum: noise rattle over a short tonal hit."""
    n = _n(0.25)
    t = _t(n)
    rattle = bandpass(rng.standard_normal(n), 3500.0, 2200.0) * np.exp(-t / 0.07)
    tone = np.sin(2 * np.pi * 185.0 * t) * np.exp(-t / 0.04)
    return (_fit(rattle, 0.8) + 0.6 * tone) * level


def hat(rng, level=1.0, length=0.06):
    """Closed hi-hat."""
    n = _n(length)
    t = _t(n)
    return _fit(highpass(rng.standard_normal(n), 7000.0), 1.0) * np.exp(-t / 0.015) * level


# ------------------------------------------------------------- sound effects

def noise_burst(rng, dur, decay, lp=None, hp=None):
    """Filtered white noise with an exponential decay."""
    n = _n(dur)
    x = rng.standard_normal(n)
    if hp:
        x = highpass(x, hp)
    if lp:
        x = lowpass(x, lp)
    return _fit(x, 1.0) * np.exp(-_t(n) / decay)


def gun_shot(rng, dur, crack_decay, body_freq, body_decay, lp, tail=0.0, body_level=0.8):
    """A firearm report: sharp noise crack, a low body thump and a short room tail."""
    n = _n(dur)
    t = _t(n)
    crack = noise_burst(rng, dur, crack_decay, lp=lp, hp=500)
    body = np.sin(_phase(body_freq * (1 + 1.5 * np.exp(-t / 0.01)), n)) * np.exp(-t / body_decay)
    x = 2.5 * crack + body_level * body
    if tail:
        x += tail * noise_burst(rng, dur, 0.12, lp=1800) * (1 - np.exp(-t / 0.02))
    return np.tanh(2.0 * x)


def sfx_gun1(rng):
    """Pistol: a short dry crack."""
    return gun_shot(rng, 0.22, 0.012, 150.0, 0.03, 7000, tail=0.15, body_level=0.45)


def sfx_gun2(rng):
    """Assault rifle: a harder, brighter crack with more punch."""
    return gun_shot(rng, 0.26, 0.018, 120.0, 0.04, 9000, tail=0.25, body_level=0.5)


def sfx_gun3(rng):
    """Heavy machine gun: a rattle of four deep shots."""
    out = np.zeros(_n(0.42))
    for i in range(4):
        shot = gun_shot(rng, 0.16, 0.016, 90.0 + 6 * i, 0.05, 5000, tail=0.3, body_level=0.55)
        _mix(out, shot * (1.0 - 0.1 * i), i * 0.075)
    return out


def sfx_gun4(rng):
    """Scatter cannon: a deep boom with a spray of shrapnel."""
    n = _n(0.9)
    t = _t(n)
    thump = np.sin(_phase(40 + 90 * np.exp(-t / 0.06), n)) * np.exp(-t / 0.22)
    blast = sweep_lowpass(rng.standard_normal(n), lambda s: 500 + 5000 * math.exp(-s / 0.05))
    blast = _fit(blast, 1.0) * np.exp(-t / 0.25)
    spray = noise_burst(rng, 0.9, 0.05, hp=2500) * 0.7
    return np.tanh(1.6 * (0.7 * thump + 1.2 * blast + spray))


def sfx_gun5(rng):
    """Crossbow: a string twang and the hiss of three bolts."""
    n = _n(0.45)
    t = _t(n)
    f = 220 * (1 + 0.6 * np.exp(-t / 0.01))
    twang = np.sin(_phase(f, n)) * np.exp(-t / 0.08) + 0.4 * np.sin(_phase(f * 2.01, n)) * np.exp(-t / 0.04)
    hiss = bandpass(rng.standard_normal(n), 4000, 1500)
    hiss = _fit(hiss, 0.5) * np.exp(-((t - 0.12) / 0.07) ** 2)
    click = noise_burst(rng, 0.45, 0.004, hp=2000) * 0.6
    return twang + hiss + click


def sfx_gun6(rng):
    """Flamethrower: an ignition whoomp, then a flickering roar for the length of the flame."""
    dur = 2.5
    n = _n(dur)
    t = _t(n)
    roar = sweep_lowpass(rng.standard_normal(n), lambda s: 1000 + 350 * math.sin(2 * math.pi * 3.1 * s) + 250 * math.sin(2 * math.pi * 7.3 * s))
    flicker = 0.75 + 0.25 * _fit(lowpass(rng.standard_normal(n), 12.0), 1.0)
    crackle = np.zeros(n)
    for at in rng.uniform(0.1, dur - 0.2, 40):
        c = noise_burst(rng, 0.02, 0.004, hp=3000)
        _mix(crackle, c * rng.uniform(0.2, 0.5), at)
    whoomp = np.sin(_phase(60 + 80 * np.exp(-t / 0.08), n)) * np.exp(-t / 0.15)
    env = np.minimum(1.0, t / 0.08) * np.minimum(1.0, (dur - t) / 0.4)
    return (_fit(roar, 0.8) * flicker + crackle + 0.8 * whoomp) * env


def sfx_gun7(rng):
    """Rocket launcher: a launch pop and a rising, fading whoosh."""
    n = _n(1.1)
    t = _t(n)
    pop = gun_shot(rng, 1.1, 0.02, 80.0, 0.08, 3000)
    whoosh = sweep_lowpass(rng.standard_normal(n), lambda s: 500 + 4000 * min(1.0, s / 0.5))
    whoosh = _fit(whoosh, 0.8) * np.minimum(1.0, t / 0.1) * np.exp(-t / 0.45)
    hiss = np.sin(_phase(300 + 500 * t, n)) * 0.08 * np.exp(-t / 0.4)
    return 0.8 * pop + whoosh + hiss


def sfx_gun8(rng):
    """Laser: a falling electronic zap with a ringing overtone."""
    n = _n(0.3)
    t = _t(n)
    f = 2200 * np.exp(-t / 0.07) + 350
    zap = np.sign(np.sin(_phase(f, n))) * 0.35 + np.sin(_phase(f * 1.5, n)) * 0.5
    zap = lowpass(zap, 6000) * np.exp(-t / 0.09)
    return zap


def sfx_gun9(rng):
    """Green beam: a charging hum that swells into a shimmering ray."""
    dur = 1.5
    n = _n(dur)
    t = _t(n)
    base = 110 + 60 * np.minimum(1.0, t / 0.3)
    hum = sum(np.sin(k * _phase(base, n)) / k for k in range(1, 6))
    wob = 1 + 0.3 * np.sin(2 * np.pi * 11 * t)
    shimmer = np.sin(_phase(880 + 40 * np.sin(2 * np.pi * 7 * t), n)) * 0.25
    env = np.minimum(1.0, t / 0.15) * np.minimum(1.0, (dur - t) / 0.35)
    return (0.6 * hum * wob + shimmer) * env


def sfx_bomb(rng):
    """Explosion: a sub thump and a long rumbling blast."""
    n = _n(1.6)
    t = _t(n)
    thump = np.sin(_phase(35 + 70 * np.exp(-t / 0.08), n)) * np.exp(-t / 0.35)
    blast = sweep_lowpass(rng.standard_normal(n), lambda s: 350 + 4500 * math.exp(-s / 0.08))
    blast = _fit(blast, 1.0) * np.exp(-t / 0.5)
    # the crackling middle of the blast is what a phone speaker can play
    crackle = _fit(bandpass(rng.standard_normal(n), 900, 500), 1.0) * np.exp(-t / 0.3)
    debris = np.zeros(n)
    for at in rng.uniform(0.15, 1.1, 18):
        _mix(debris, noise_burst(rng, 0.03, 0.006, hp=1500) * rng.uniform(0.1, 0.3), at)
    return np.tanh(1.5 * (0.7 * thump + blast + 0.6 * crackle)) + debris


def sfx_magic1(rng):
    """Screen bomb: a rising magic swell that breaks into a huge shimmering blast."""
    n = _n(2.2)
    t = _t(n)
    rise_len = 0.45
    rise = sweep_lowpass(rng.standard_normal(n), lambda s: 300 + 6000 * min(1.0, s / rise_len))
    rise = _fit(rise, 0.5) * np.clip(t / rise_len, 0, 1) * (t < rise_len)
    boom = np.zeros(n)
    _mix(boom, sfx_bomb(rng), rise_len)
    sparkle = np.zeros(n)
    for i, m in enumerate((84, 88, 91, 96, 100, 103)):
        _mix(sparkle, bell(midi(m), 1.4) * 0.18, rise_len + 0.05 + 0.07 * i)
    return rise + boom + sparkle


def sfx_magic2(rng):
    """Fireball: a falling roar ending in a fiery impact."""
    n = _n(1.2)
    t = _t(n)
    fall = 0.35
    roar = sweep_lowpass(rng.standard_normal(n), lambda s: 3000 - 2200 * min(1.0, s / fall))
    roar = _fit(roar, 0.6) * np.minimum(1.0, t / 0.05) * np.exp(-np.maximum(0, t - fall) / 0.1)
    whistle = np.sin(_phase(1400 - 900 * np.minimum(1.0, t / fall), n)) * 0.12 * (t < fall)
    impact = np.zeros(n)
    _mix(impact, gun_shot(rng, 0.85, 0.04, 55.0, 0.2, 2500, tail=0.6), fall)
    return roar + whistle + impact


def sfx_magic3(rng):
    """Ice: crystalline chimes over a freezing crackle and a cold hiss."""
    n = _n(1.8)
    t = _t(n)
    hiss = _fit(highpass(rng.standard_normal(n), 5000), 0.25) * np.minimum(1.0, t / 0.05) * np.exp(-t / 0.5)
    crackle = np.zeros(n)
    for at in np.sort(rng.uniform(0.0, 0.8, 30)):
        _mix(crackle, noise_burst(rng, 0.012, 0.002, hp=4000) * rng.uniform(0.15, 0.45), at)
    chimes = np.zeros(n)
    for i, m in enumerate((91, 98, 95, 103, 100, 107)):
        _mix(chimes, bell(midi(m), 1.2) * 0.3, 0.04 + 0.09 * i)
    return hiss + crackle + chimes


def sfx_npc_attack(rng):
    """Enemy strike on the wall: a heavy thud with a crunch."""
    n = _n(0.35)
    t = _t(n)
    thud = np.sin(_phase(70 + 120 * np.exp(-t / 0.02), n)) * np.exp(-t / 0.08)
    crunch = noise_burst(rng, 0.35, 0.04, lp=2500, hp=300)
    whack = np.sin(2 * np.pi * 620 * t) * np.exp(-t / 0.025)
    return np.tanh(2.0 * (0.5 * thud + 1.3 * crunch + 0.4 * whack))


def sfx_npc_dead(rng):
    """Enemy death: a falling groan and a body hitting the ground."""
    n = _n(0.7)
    t = _t(n)
    f = 210 * np.exp(-t / 0.5) + 70
    ph = _phase(f * (1 + 0.02 * np.sin(2 * np.pi * 18 * t)), n)
    groan = sum(np.sin(k * ph) * [1.0, 0.6, 0.45, 0.25, 0.15][k - 1] for k in range(1, 6))
    groan = bandpass(groan, 700, 500) * 2 + 0.3 * np.sin(ph)
    groan *= np.minimum(1.0, t / 0.03) * np.exp(-t / 0.25)
    fall = np.zeros(n)
    _mix(fall, sfx_npc_attack(rng) * 0.5, 0.38)
    return groan + fall


def _sequence(notes, voice, length):
    """Render (midi, start, duration) notes with one voice into a buffer of length seconds."""
    out = np.zeros(_n(length))
    for m, at, dur in notes:
        _mix(out, voice(midi(m), dur), at)
    return out


def sfx_win(rng):
    """Victory fanfare: a rising brass call over a timpani roll."""
    b = 0.16
    call = [(67, 0, b), (67, b, b), (67, 2 * b, b), (72, 3 * b, 3 * b),
            (71, 6 * b, b), (72, 7 * b, b), (76, 8 * b, 8 * b)]
    harmony = [(64, 3 * b, 3 * b), (64, 8 * b, 8 * b), (60, 8 * b, 8 * b), (67, 8 * b, 8 * b)]
    out = _sequence(call, brass, 3.2) + 0.5 * _sequence(harmony, brass, 3.2)
    roll = np.zeros(_n(3.2))
    for i in range(10):
        _mix(roll, kick(0.25 + 0.05 * i), 0.8 + 0.05 * i)
    _mix(roll, kick(1.0), 8 * b)
    _mix(roll, snare(rng, 0.4), 8 * b)
    return out + roll


def sfx_fail(rng):
    """Defeat: a slow falling phrase that ends on a low, dark chord."""
    b = 0.32
    phrase = [(67, 0, b), (66, b, b), (65, 2 * b, b), (64, 3 * b, 4 * b)]
    chord = [(48, 3 * b, 4 * b), (55, 3 * b, 4 * b), (51, 3 * b, 4 * b)]
    out = _sequence(phrase, brass, 2.8) * 0.8 + _sequence(chord, pad, 2.8) * 0.9
    drum = np.zeros(_n(2.8))
    _mix(drum, kick(0.8), 3 * b)
    return out + drum


def sfx_pingjia(rng):
    """Rating chime: a bright rising arpeggio of bells."""
    out = np.zeros(_n(1.6))
    for i, m in enumerate((76, 79, 84, 88)):
        _mix(out, bell(midi(m), 1.2) * (0.7 + 0.1 * i), 0.09 * i)
    return out


# ------------------------------------------------------------------- music

def music_menu(rng):
    """Calm menu loop: 8 bars at 96 bpm in A minor, pad, harp arpeggio, bass and flute."""
    beat = 60.0 / 96.0
    bar = 4 * beat
    length = 8 * bar  # 20 s
    buf = np.zeros(_n(length))
    chords = [(57, 60, 64), (53, 57, 60), (48, 52, 55), (55, 59, 62),
              (57, 60, 64), (53, 57, 60), (50, 53, 57), (52, 56, 59)]
    for i, chord in enumerate(chords):
        t0 = i * bar
        for m in chord:
            _mix(buf, pad(midi(m), bar + 0.3) * 0.10, t0, wrap=True)
        _mix(buf, soft_bass(midi(chord[0] - 12), 2 * beat) * 0.22, t0, wrap=True)
        _mix(buf, soft_bass(midi(chord[0] - 12), 2 * beat) * 0.16, t0 + 2 * beat, wrap=True)
        arp = [chord[0], chord[1], chord[2], chord[0] + 12, chord[2], chord[1], chord[2], chord[0] + 12]
        for j, m in enumerate(arp):
            _mix(buf, pluck(midi(m + 12), 0.9) * 0.12, t0 + j * beat / 2, wrap=True)
    melody = [  # (midi, start beat, beats)
        (69, 0, 1), (72, 1, 1), (76, 2, 2),
        (77, 4, 1.5), (76, 5.5, 0.5), (72, 6, 2),
        (76, 8, 1), (79, 9, 1), (76, 10, 1), (72, 11, 1),
        (74, 12, 3),
        (69, 16, 1), (72, 17, 1), (76, 18, 1), (81, 19, 1),
        (79, 20, 1.5), (77, 21.5, 0.5), (76, 22, 1), (72, 23, 1),
        (74, 24, 1), (77, 25, 1), (76, 26, 1), (74, 27, 1),
        (71, 28, 2), (68, 30, 1),
    ]
    for m, at, d in melody:
        _mix(buf, flute(midi(m), d * beat) * 0.16, at * beat, wrap=True)
    # soft shaker on the off-beats keeps the loop moving
    for k in range(int(length / beat)):
        _mix(buf, hat(rng, 0.05, 0.05), k * beat + beat / 2, wrap=True)
    return _echo(buf, [(0.375, 0.25), (0.75, 0.12), (1.125, 0.06)], 3000)


def music_game(rng):
    """Driving battle loop: 16 bars at 128 bpm in D minor, drums, bass, stabs and a square lead."""
    beat = 60.0 / 128.0
    bar = 4 * beat
    length = 16 * bar  # 30 s
    buf = np.zeros(_n(length))
    prog = [(50, 53, 57), (46, 50, 53), (48, 52, 55), (45, 49, 52)]  # Dm Bb C A
    for i in range(16):
        t0 = i * bar
        chord = prog[i % 4]
        root = chord[0] - 12
        # drums: kick on every beat, snare on 2 and 4, eighth hats with an open accent
        for b in range(4):
            _mix(buf, kick(0.55), t0 + b * beat, wrap=True)
        for b in (1, 3):
            _mix(buf, snare(rng, 0.55), t0 + b * beat, wrap=True)
        for e in range(8):
            _mix(buf, hat(rng, 0.16 if e % 2 else 0.09, 0.12 if e % 2 else 0.05), t0 + e * beat / 2, wrap=True)
        if i % 4 == 3:  # fill into the next phrase (bar 16 leads back into bar 1)
            for s in range(4):
                _mix(buf, snare(rng, 0.25 + 0.08 * s), t0 + 3 * beat + s * beat / 4, wrap=True)
        # bass: driving eighths with an octave jump
        for e in range(8):
            m = root + (12 if e in (3, 7) else 0)
            _mix(buf, saw_bass(midi(m), beat / 2 * 0.9) * 0.2, t0 + e * beat / 2, wrap=True)
        # power-chord chugs on every off-beat, accented on 2 and 4
        if i >= 2:
            for at in (0.5, 1.5, 2.5, 3.5):
                level = 0.2 if at in (1.5, 3.5) else 0.12
                _mix(buf, power_stab([midi(chord[0]), midi(chord[0] + 7)], beat * 0.4) * level,
                     t0 + at * beat, wrap=True)
    theme_a = [  # (midi, start beat within 4 bars, beats)
        (74, 0, 0.5), (74, 0.5, 0.5), (77, 1, 1), (81, 2, 1), (79, 3, 0.5), (77, 3.5, 0.5),
        (77, 4, 1), (76, 5, 0.5), (74, 5.5, 0.5), (74, 6, 2),
        (76, 8, 0.5), (76, 8.5, 0.5), (79, 9, 1), (72, 10, 1), (76, 11, 1),
        (73, 12, 2), (76, 14, 1), (69, 15, 1),
    ]
    theme_b = [
        (81, 0, 1.5), (79, 1.5, 0.5), (77, 2, 1), (76, 3, 1),
        (74, 4, 1), (77, 5, 1), (82, 6, 2),
        (79, 8, 1.5), (77, 9.5, 0.5), (76, 10, 1), (72, 11, 1),
        (76, 12, 1), (73, 13, 1), (69, 14, 2),
    ]
    for phrase, notes in ((1, theme_a), (2, theme_b), (3, theme_a)):
        for m, at, d in notes:
            _mix(buf, square_lead(midi(m), d * beat * 0.95) * 0.14, phrase * 4 * bar + at * beat, wrap=True)
    # in the first phrase a low counter-line answers the drums
    for m, at, d in ((62, 0, 2), (65, 2, 2), (58, 4, 4), (60, 8, 4), (61, 12, 4)):
        _mix(buf, square_lead(midi(m), d * beat * 0.95) * 0.07, at * beat, wrap=True)
    return _echo(buf, [(beat * 0.75, 0.18), (beat * 1.5, 0.08)], 2500)


def _echo(buf, taps, tone):
    """Circular echo (delay, gain) with darker repeats: tails wrap so the loop stays seamless."""
    wet = lowpass(buf, tone)
    out = buf.copy()
    for delay, gain in taps:
        out += gain * np.roll(wet, _n(delay))
    return out


# ----------------------------------------------------------------- writing

# name: (builder, seed, peak, sox effects applied after synthesis)
SOUNDS = {
    "mu_bomb": (sfx_bomb, 101, 0.95, ["reverb", "25", "50", "60"]),
    "mu_game": (music_game, 102, 0.85, None),
    "mu_gun1": (sfx_gun1, 103, 0.6, None),
    "mu_gun2": (sfx_gun2, 104, 0.6, None),
    "mu_gun3": (sfx_gun3, 105, 0.75, None),
    "mu_gun4": (sfx_gun4, 106, 0.9, ["reverb", "20", "50", "40"]),
    "mu_gun5": (sfx_gun5, 107, 0.75, None),
    "mu_gun6": (sfx_gun6, 108, 0.8, None),
    "mu_gun7": (sfx_gun7, 109, 0.85, ["reverb", "20", "50", "50"]),
    "mu_gun8": (sfx_gun8, 110, 0.6, None),
    "mu_gun9": (sfx_gun9, 111, 0.7, None),
    "mu_magic1": (sfx_magic1, 112, 0.95, ["reverb", "40", "50", "80"]),
    "mu_magic2": (sfx_magic2, 113, 0.9, ["reverb", "25", "50", "50"]),
    "mu_magic3": (sfx_magic3, 114, 0.8, ["reverb", "40", "40", "80"]),
    "mu_menu": (music_menu, 115, 0.8, None),
    "mu_fail": (sfx_fail, 116, 0.8, ["reverb", "40", "50", "80"]),
    "mu_win": (sfx_win, 117, 0.85, ["reverb", "35", "50", "70"]),
    "mu_npc_attack": (sfx_npc_attack, 118, 0.8, None),
    "mu_npc_dead": (sfx_npc_dead, 119, 0.75, None),
    "mu_pingjia": (sfx_pingjia, 120, 0.75, ["reverb", "30", "40", "70"]),
}

# the loops are not faded at their ends: their ends meet each other
LOOPS = {"mu_game", "mu_menu"}


def render(name):
    """The finished samples of one sound, floats in -1..1."""
    builder, seed, peak, _ = SOUNDS[name]
    x = builder(_rng(seed))
    if name not in LOOPS:
        x = _fade(x)
    return _fit(x, peak)


def _write_wav(path, x):
    """16-bit mono WAV, rounded (no dither)."""
    pcm = np.clip(np.round(x * 32767.0), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(pcm.tobytes())


def _encode(name, x, out_path, tmp):
    """WAV through sox (if the sound has effects) and lame into out_path."""
    wav = os.path.join(tmp, name + ".wav")
    _write_wav(wav, x)
    effects = SOUNDS[name][3]
    if effects:
        wet = os.path.join(tmp, name + "_fx.wav")
        # -R: repeatable, -D: no dither; pad leaves room for the reverb tail, norm keeps the peak
        peak_db = 20 * math.log10(SOUNDS[name][2])
        subprocess.run(["sox", "-R", "-D", wav, "-b", "16", wet, "gain", "-8", "pad", "0", "0.6"] + effects
                       + ["gain", "-n", "%.2f" % peak_db, "fade", "t", "0", "%.4f" % (len(x) / SR + 0.6), "0.3"],
                       check=True)
        wav = wet
    subprocess.run(LAME_ARGS + [wav, out_path], check=True)


def write(out_dir):
    """Write every sound to out_dir/music/NAME.mp3."""
    for tool in ("sox", "lame"):
        if shutil.which(tool) is None:
            raise RuntimeError("%s is missing; run tools/setup" % tool)
    music = os.path.join(out_dir, "music")
    os.makedirs(music, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for name in SOUNDS:
            _encode(name, render(name), os.path.join(music, name + ".mp3"), tmp)
