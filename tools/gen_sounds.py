"""Every sound of the game, synthesised: effects, engine and siren loops, ambience and music.

Mono 16-bit WAV at 22050 Hz. Loops are rendered circularly (notes and echoes that run past the end
wrap to the start, filters run twice round the buffer) so the seam is inaudible. Each sound is
normalised to its group's peak level, all below -1 dBFS.
"""
import array
import math
import os
import random
import struct
import zlib

SR = 22050
TAU = 2 * math.pi


# ---------------------------------------------------------------------------------------------
# Building blocks


def zeros(n):
    return [0.0] * n


def secs(t):
    return int(round(t * SR))


def noise(n, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(n)]


def lowpass(x, fc, circular=False):
    a = 1 - math.exp(-TAU * fc / SR)
    y = 0.0
    out = [0.0] * len(x)
    for _ in range(2 if circular else 1):
        for i, v in enumerate(x):
            y += a * (v - y)
            out[i] = y
    return out


def highpass(x, fc, circular=False):
    lp = lowpass(x, fc, circular)
    return [a - b for a, b in zip(x, lp)]


def bandpass(x, fc, q=2.0, circular=False):
    """RBJ biquad band-pass (constant peak gain)."""
    w = TAU * fc / SR
    al = math.sin(w) / (2 * q)
    b0, b2 = al, -al
    a0, a1, a2 = 1 + al, -2 * math.cos(w), 1 - al
    b0, b2, a1, a2 = b0 / a0, b2 / a0, a1 / a0, a2 / a0
    x1 = x2 = y1 = y2 = 0.0
    out = [0.0] * len(x)
    for _ in range(2 if circular else 1):
        for i, v in enumerate(x):
            y = b0 * v + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1 = x1, v
            y2, y1 = y1, y
            out[i] = y
    return out


def sweep_lowpass(x, f0, f1):
    """One-pole low-pass whose cut-off glides exponentially from f0 to f1 over the buffer."""
    n = len(x)
    y = 0.0
    out = [0.0] * n
    for i, v in enumerate(x):
        fc = f0 * (f1 / f0) ** (i / n)
        y += (1 - math.exp(-TAU * fc / SR)) * (v - y)
        out[i] = y
    return out


def env_exp(n, decay, attack=0.002):
    na = max(1, secs(attack))
    k = math.exp(-1.0 / max(1, decay * SR))
    out = [0.0] * n
    g = 1.0
    for i in range(n):
        if i < na:
            out[i] = i / na
        else:
            out[i] = g
            g *= k
    return out


def mul(a, b):
    return [x * y for x, y in zip(a, b)]


def mix(dst, src, at=0, gain=1.0, wrap=False):
    n = len(dst)
    for i, v in enumerate(src):
        j = at + i
        if wrap:
            dst[j % n] += v * gain
        elif 0 <= j < n:
            dst[j] += v * gain
    return dst


def tone(n, f0, f1=None, wave="sine", phase=0.0):
    f1 = f0 if f1 is None else f1
    out = [0.0] * n
    ph = phase
    for i in range(n):
        f = f0 * (f1 / f0) ** (i / n) if f0 > 0 and f1 > 0 else f0
        ph += f / SR
        p = ph % 1.0
        if wave == "sine":
            out[i] = math.sin(TAU * p)
        elif wave == "tri":
            out[i] = 4 * abs(p - 0.5) - 1
        elif wave == "square":
            out[i] = 1.0 if p < 0.5 else -1.0
        else:
            out[i] = 2 * p - 1
    return out


def table(harmonics, size=2048):
    t = [0.0] * size
    for k, a in harmonics:
        for i in range(size):
            t[i] += a * math.sin(TAU * k * i / size)
    m = max(abs(v) for v in t) or 1
    return [v / m for v in t]


def play_table(tab, n, freq, vib=0.0, vib_rate=5.0, vib_delay=0.15, phase=0.0):
    out = [0.0] * n
    size = len(tab)
    ph = phase
    inc = freq / SR
    vd = secs(vib_delay)
    for i in range(n):
        f = inc
        if vib and i > vd:
            f *= 1 + vib * math.sin(TAU * vib_rate * i / SR)
        ph += f
        out[i] = tab[int(ph * size) % size]
    return out


def adsr(n, a, d, s, r):
    na, nd, nr = max(1, secs(a)), max(1, secs(d)), max(1, secs(r))
    out = [0.0] * n
    for i in range(n):
        if i < na:
            v = i / na
        elif i < na + nd:
            v = 1 - (1 - s) * (i - na) / nd
        else:
            v = s
        if i > n - nr:
            v *= max(0.0, (n - i) / nr)
        out[i] = v
    return out


def normalise(x, peak_db):
    m = max(abs(v) for v in x) or 1.0
    g = 10 ** (peak_db / 20) / m
    return [v * g for v in x]


def fade(x, fin=0.0, fout=0.0):
    n = len(x)
    a, b = secs(fin), secs(fout)
    for i in range(a):
        x[i] *= i / a
    for i in range(b):
        x[n - 1 - i] *= i / b
    return x


def wav_bytes(x):
    a = array.array("h", (max(-32767, min(32767, int(round(v * 32767)))) for v in x))
    if struct.pack("=h", 1) != struct.pack("<h", 1):
        a.byteswap()
    data = a.tobytes()
    return (b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE"
            + b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, SR, SR * 2, 2, 16)
            + b"data" + struct.pack("<I", len(data)) + data)


# ---------------------------------------------------------------------------------------------
# Effects


def boom(rng, dur, low=900, end=60, sub=55, crack=0.5):
    n = secs(dur)
    x = noise(n, rng)
    x = sweep_lowpass(x, low, end)
    e = env_exp(n, dur * 0.28, 0.004)
    x = mul(x, e)
    s = mul(tone(n, sub * 1.8, sub * 0.6), env_exp(n, dur * 0.2, 0.002))
    mix(x, s, gain=0.9)
    if crack:
        for _ in range(int(24 * crack)):
            at = int(rng.uniform(0, 0.6) * n)
            ln = secs(rng.uniform(0.004, 0.015))
            c = mul(highpass(noise(ln, rng), 1500), env_exp(ln, 0.004))
            mix(x, c, at, gain=crack * rng.uniform(0.2, 0.7) * (1 - at / n))
    return fade(x, 0, 0.05)


def shot(rng, dur=0.18, body=300, bright=2500, tail=0.06):
    n = secs(dur)
    x = noise(n, rng)
    a = mul(bandpass(x, bright, 0.8), env_exp(n, 0.012, 0.0005))
    b = mul(lowpass(x, body), env_exp(n, tail, 0.001))
    t = mul(tone(n, 160, 70), env_exp(n, 0.03))
    return fade([p * 0.8 + q * 2.2 + r * 0.6 for p, q, r in zip(a, b, t)], 0, 0.01)


def burst(rng, count, gap, **kw):
    one = [shot(rng, **kw) for _ in range(3)]
    n = secs(gap * (count - 1)) + len(one[0]) + secs(0.1)
    x = zeros(n)
    for k in range(count):
        mix(x, one[k % 3], secs(k * gap + rng.uniform(-0.004, 0.004)), gain=rng.uniform(0.85, 1.0))
    return x


def metal(rng, base, dur=0.5):
    n = secs(dur)
    x = zeros(n)
    for ratio, amp, dec in ((1.0, 1.0, 0.25), (2.41, 0.6, 0.16), (3.87, 0.45, 0.1), (5.9, 0.3, 0.07),
                            (8.1, 0.2, 0.05)):
        f = base * ratio * rng.uniform(0.98, 1.02)
        mix(x, mul(tone(n, f), env_exp(n, dur * dec * 2.2, 0.0005)), gain=amp)
    mix(x, mul(highpass(noise(secs(0.02), rng), 2000), env_exp(secs(0.02), 0.004)), gain=1.2)
    return x


def whistle(rng):
    n = secs(1.7)
    ph = 0.0
    x = [0.0] * n
    for i in range(n):
        t = i / n
        f = 1500 * (0.35 ** t) * (1 + 0.004 * math.sin(TAU * 6 * i / SR))
        ph += f / SR
        x[i] = math.sin(TAU * ph) * (0.2 + 0.8 * min(1, t * 4))
    air = mul(bandpass(noise(n, rng), 1200, 1.0), [0.15] * n)
    return fade([a + b for a, b in zip(x, air)], 0.05, 0.08)


def whoosh(rng, dur, f0, f1, rise=0.15):
    n = secs(dur)
    x = noise(n, rng)
    out = [0.0] * n
    # band-pass whose centre glides
    x1 = x2 = y1 = y2 = 0.0
    for i, v in enumerate(x):
        fc = f0 * (f1 / f0) ** (i / n)
        w = TAU * fc / SR
        al = math.sin(w) / 2.4
        a0 = 1 + al
        y = (al * v - al * x2 + 2 * math.cos(w) * y1 - (1 - al) * y2) / a0
        x2, x1, y2, y1 = x1, v, y1, y
        out[i] = y
    e = adsr(n, rise, dur * 0.3, 0.7, dur * 0.5)
    return mul(out, e)


def engine_cycle(n, f0, rng, circular=True, rough=0.25):
    """A piston engine: firing pulses at f0 with harmonics, plus a rough mechanical hiss.

    n must hold whole periods of f0 for a loop."""
    tab = table([(1, 1.0), (2, 0.7), (3, 0.45), (4, 0.35), (5, 0.2), (6, 0.18), (8, 0.08)])
    x = play_table(tab, n, f0)
    sub = play_table(table([(1, 1.0)]), n, f0 / 2)
    pulse = [0.6 + 0.4 * math.sin(TAU * f0 * 2 * i / SR) for i in range(n)]
    hiss = lowpass(noise(n, rng), 900, circular=circular)
    hiss = mul(hiss, pulse)
    return [a * 0.6 + b * 0.35 + h * rough * 2.5 for a, b, h in zip(x, sub, hiss)]


def siren_wail():
    n = secs(6.0)
    fs = []
    for i in range(n):
        t = (i / n) * 2  # two wails per loop
        u = t % 1.0
        env = 0.5 - 0.5 * math.cos(TAU * u)  # smooth rise and fall, periodic
        fs.append(260 + 420 * env)
    total = sum(fs) / SR
    k = round(total) / total  # whole cycles over the loop, so the phase meets itself
    ph = 0.0
    x = [0.0] * n
    for i, f in enumerate(fs):
        ph += f * k / SR
        p = ph % 1.0
        x[i] = 0.7 * math.sin(TAU * p) + 0.3 * (4 * abs(p - 0.5) - 1)
    return x


def train_loop(rng):
    beat = secs(0.25)
    n = beat * 8  # 2 s: four chuffs and the rail joints
    x = zeros(n)
    chuff_n = secs(0.22)
    for k in range(4):
        c = mul(bandpass(noise(chuff_n, rng), 600 + 90 * (k % 2), 0.7), env_exp(chuff_n, 0.07, 0.01))
        mix(x, c, k * 2 * beat, gain=1.0 if k % 2 == 0 else 0.7, wrap=True)
    clack = metal(rng, 900, 0.12)
    for at, g in ((0.0, 0.5), (0.18, 0.4), (1.0, 0.5), (1.18, 0.4)):
        mix(x, clack, secs(at), gain=g, wrap=True)
    rumble = lowpass(noise(n, rng), 120, circular=True)
    mix(x, rumble, gain=3.0)
    return x


def battlefield(rng):
    n = secs(24.0)
    wind = lowpass(noise(n, rng), 400, circular=True)
    lfo = [0.6 + 0.4 * math.sin(TAU * 3 * i / n) * math.sin(TAU * 1 * i / n + 1) for i in range(n)]
    x = [w * l * 2.5 for w, l in zip(wind, lfo)]
    for k in range(7):  # distant explosions
        b = boom(rng, 2.0, low=300, end=40, sub=40, crack=0.0)
        mix(x, b, secs(rng.uniform(0, 24)), gain=rng.uniform(0.25, 0.55), wrap=True)
    for k in range(5):  # far-off machine guns
        b = burst(rng, rng.randint(5, 9), 0.09, dur=0.12, body=200, bright=1400, tail=0.03)
        b = lowpass(b, 1200)
        mix(x, b, secs(rng.uniform(0, 24)), gain=rng.uniform(0.08, 0.16), wrap=True)
    for k in range(6):  # single rifle shots
        mix(x, lowpass(shot(rng), 1800), secs(rng.uniform(0, 24)), gain=rng.uniform(0.06, 0.12), wrap=True)
    return x


def button_tap(freq):
    n = secs(0.07)
    x = mul(tone(n, freq, freq * 0.7), env_exp(n, 0.018, 0.001))
    c = mul(tone(n, freq * 3.1), env_exp(n, 0.004, 0.0005))
    return [a + 0.3 * b for a, b in zip(x, c)]


def bell(n, f, dec=0.6):
    x = zeros(n)
    for ratio, amp, d in ((1.0, 1.0, 1.0), (2.0, 0.5, 0.6), (3.01, 0.25, 0.4), (4.2, 0.12, 0.25)):
        mix(x, mul(tone(n, f * ratio), env_exp(n, dec * d, 0.002)), gain=amp)
    return x


def chime():
    n = secs(1.4)
    x = zeros(n)
    for k, semi in enumerate((0, 4, 7, 12)):
        f = 523.25 * 2 ** (semi / 12)
        mix(x, bell(n - secs(k * 0.09), f, 0.5), secs(k * 0.09), gain=0.6 + 0.1 * k)
    return fade(x, 0, 0.1)


def engine_start(rng):
    n = secs(2.6)
    x = zeros(n)
    # starter whine
    st = secs(0.9)
    mix(x, mul(tone(st, 180, 420, "saw"), adsr(st, 0.05, 0.2, 0.6, 0.3)), gain=0.12)
    mix(x, mul(lowpass(noise(st, rng), 2000), adsr(st, 0.05, 0.2, 0.5, 0.3)), gain=0.1)
    # coughs
    for k, at in enumerate((0.7, 0.95, 1.12, 1.25)):
        c = boom(rng, 0.25, low=700, end=120, sub=60, crack=0.3)
        mix(x, c, secs(at), gain=0.5 + 0.1 * k)
    # catching and settling to the running tone (55 Hz like the loop)
    run_n = secs(1.3)
    r = engine_cycle(run_n, 55.0, rng, circular=False)
    e = adsr(run_n, 0.2, 0.1, 1.0, 0.05)
    mix(x, mul(r, e), secs(1.3), gain=0.5)
    return x


# ---------------------------------------------------------------------------------------------
# Music


NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def freq(name):
    """'A4', 'C#5', 'Bb3' -> Hz."""
    acc = 0
    letter = name[0]
    rest = name[1:]
    if rest and rest[0] in "#b":
        acc = 1 if rest[0] == "#" else -1
        rest = rest[1:]
    octave = int(rest)
    semi = NOTE[letter] + acc + 12 * (octave + 1)
    return 440.0 * 2 ** ((semi - 69) / 12)


class Song:
    def __init__(self, beats, beat_samples, loop=True, tail=0):
        self.n = beats * beat_samples + tail
        self.beat = beat_samples
        self.loop = loop
        self.buf = zeros(self.n)
        self.tabs = {
            "flute": table([(1, 1.0), (2, 0.25), (3, 0.08)]),
            "brass": table([(1, 1.0), (2, 0.6), (3, 0.45), (4, 0.3), (5, 0.2), (6, 0.12)]),
            "pad": table([(1, 1.0), (2, 0.35), (3, 0.2), (4, 0.1)]),
            "bass": table([(1, 1.0), (3, 0.11), (5, 0.04)]),
            "organ": table([(1, 1.0), (2, 0.5), (4, 0.25), (8, 0.1)]),
        }

    def note(self, inst, pitch, at_beat, beats, vel=1.0, a=0.02, d=0.1, s=0.8, r=0.1, vib=0.0):
        n = int(beats * self.beat)
        f = freq(pitch) if isinstance(pitch, str) else pitch
        x = play_table(self.tabs[inst], n + secs(r), f, vib=vib)
        e = adsr(len(x), a, d, s, r)
        mix(self.buf, mul(x, e), int(at_beat * self.beat), gain=vel, wrap=self.loop)

    def drum(self, sample, at_beat, vel=1.0):
        mix(self.buf, sample, int(round(at_beat * self.beat)), gain=vel, wrap=self.loop)


def kick(rng):
    n = secs(0.35)
    return [a * 1.2 + b * 0.2 for a, b in zip(mul(tone(n, 110, 42), env_exp(n, 0.12, 0.002)),
                                             mul(lowpass(noise(n, rng), 300), env_exp(n, 0.02)))]


def snare(rng, dec=0.12):
    n = secs(0.25)
    nz = mul(bandpass(noise(n, rng), 3000, 0.6), env_exp(n, dec, 0.001))
    tn = mul(tone(n, 190, 160), env_exp(n, 0.05, 0.001))
    return [a * 1.6 + b * 0.5 for a, b in zip(nz, tn)]


def hat(rng):
    n = secs(0.06)
    return mul(highpass(noise(n, rng), 6000), env_exp(n, 0.015, 0.0005))


def timpani(rng, f):
    n = secs(1.2)
    x = mul(tone(n, f * 1.04, f), env_exp(n, 0.45, 0.003))
    mix(x, mul(lowpass(noise(n, rng), 400), env_exp(n, 0.05)), gain=0.4)
    return x


CHORDS = {
    "Am": ["A2", "A3", "C4", "E4"], "F": ["F2", "F3", "A3", "C4"], "C": ["C3", "G3", "C4", "E4"],
    "G": ["G2", "G3", "B3", "D4"], "Dm": ["D3", "F3", "A3", "D4"], "E": ["E2", "E3", "G#3", "B3"],
    "Dmaj": ["D3", "A3", "D4", "F#4"], "A": ["A2", "A3", "C#4", "E4"], "Bm": ["B2", "F#3", "B3", "D4"],
    "Gmaj": ["G2", "G3", "B3", "D4"], "Em": ["E2", "E3", "G3", "B3"],
    "Cmaj": ["C3", "G3", "C4", "E4"], "Fmaj": ["F2", "F3", "A3", "C4"], "Gsus": ["G2", "G3", "C4", "D4"],
    "Amin": ["A2", "E3", "A3", "C4"],
}


def bgm_sad(rng):
    # 72 beats a minute gives a whole number of samples per beat at 22050 Hz
    beat = secs(60 / 72)
    song = Song(32, beat)
    prog = ["Am", "F", "C", "G", "Am", "Dm", "E", "Am"]
    melody = [
        [("E5", 0, 1.5), ("D5", 1.5, 0.5), ("C5", 2, 1), ("B4", 3, 1)],
        [("A4", 0, 2), ("C5", 2, 1), ("A4", 3, 1)],
        [("G4", 0, 1.5), ("E4", 1.5, 0.5), ("G4", 2, 1), ("C5", 3, 1)],
        [("B4", 0, 3), ("D5", 3, 1)],
        [("E5", 0, 1.5), ("F5", 1.5, 0.5), ("E5", 2, 1), ("C5", 3, 1)],
        [("D5", 0, 1.5), ("C5", 1.5, 0.5), ("A4", 2, 2)],
        [("B4", 0, 1), ("G#4", 1, 1), ("B4", 2, 1), ("E5", 3, 1)],
        [("A4", 0, 4)],
    ]
    k, s, h = kick(rng), snare(rng, 0.2), hat(rng)
    for bar, ch in enumerate(prog):
        b0 = bar * 4
        notes = CHORDS[ch]
        song.note("bass", notes[0], b0, 2, 0.55, a=0.01, d=0.3, s=0.5, r=0.2)
        song.note("bass", notes[0], b0 + 2, 2, 0.45, a=0.01, d=0.3, s=0.5, r=0.2)
        for p in notes[1:]:
            song.note("pad", p, b0, 4, 0.13, a=0.4, d=0.5, s=0.8, r=0.4)
        for p, t, d in melody[bar]:
            song.note("flute", p, b0 + t, d, 0.42, a=0.06, d=0.2, s=0.75, r=0.25, vib=0.004)
        song.drum(k, b0, 0.5)
        song.drum(s, b0 + 2, 0.16)
        for q in range(4):
            song.drum(h, b0 + q + 0.5, 0.12)
    # a soft echo of the melody (wraps round the loop)
    echo = zeros(song.n)
    mix(echo, song.buf, int(0.75 * beat), gain=0.22, wrap=True)
    return [a + b for a, b in zip(song.buf, echo)]


def bgm_fighter(rng):
    beat = secs(60 / 105)
    song = Song(64, beat)
    prog = ["Dm", "Dm", "Gmaj", "A", "Dm", "F", "Gmaj", "A",
            "F", "C", "Dm", "A", "F", "Gmaj", "A", "Dm"]
    motif = [("D5", 0, 0.75), ("D5", 0.75, 0.25), ("D5", 1, 0.5), ("F5", 1.5, 0.5), ("A5", 2, 1.5),
             ("G5", 3.5, 0.5)]
    answer = [("F5", 0, 0.75), ("E5", 0.75, 0.25), ("D5", 1, 1), ("C#5", 2, 1), ("E5", 3, 1)]
    third = [("C5", 0, 0.75), ("C5", 0.75, 0.25), ("C5", 1, 0.5), ("D5", 1.5, 0.5), ("F5", 2, 1.5),
             ("E5", 3.5, 0.5)]
    end = [("E5", 0, 1), ("C#5", 1, 1), ("A4", 2, 1), ("D5", 3, 1)]
    phrases = [motif, answer, third, answer, motif, third, answer, end,
               third, answer, motif, end, third, answer, end, [("D5", 0, 4)]]
    k, s, s2 = kick(rng), snare(rng, 0.1), snare(rng, 0.05)
    for bar, ch in enumerate(prog):
        b0 = bar * 4
        notes = CHORDS[ch]
        root = notes[0]
        fifth = notes[1]
        for q, p in enumerate((root, fifth, root, fifth)):
            song.note("bass", p, b0 + q, 0.9, 0.5, a=0.005, d=0.15, s=0.5, r=0.05)
        for p in notes[1:]:
            song.note("pad", p, b0, 4, 0.08, a=0.1, d=0.4, s=0.7, r=0.2)
        for p, t, d in phrases[bar]:
            song.note("brass", p, b0 + t, d, 0.34, a=0.02, d=0.15, s=0.7, r=0.08, vib=0.003)
        song.drum(k, b0, 0.8)
        song.drum(k, b0 + 2, 0.7)
        # march snare: a roll into beat 3 and a flam on 4
        song.drum(s, b0 + 1, 0.35)
        for r in range(4):
            song.drum(s2, b0 + 1.5 + r * 0.125, 0.12 + 0.04 * r)
        song.drum(s, b0 + 2, 0.45)
        song.drum(s, b0 + 3, 0.35)
        song.drum(s2, b0 + 3.5, 0.25)
        song.drum(s2, b0 + 3.75, 0.2)
    return song.buf


def end_of_war(rng):
    beat = secs(60 / 66)
    tail = secs(3.0)
    song = Song(32, beat, loop=False, tail=tail)
    prog = ["Cmaj", "Amin", "Fmaj", "Gsus", "Cmaj", "Fmaj", "Gmaj", "Cmaj"]
    mel = [
        [("E5", 0, 2), ("G5", 2, 1), ("E5", 3, 1)],
        [("C5", 0, 3), ("E5", 3, 1)],
        [("F5", 0, 1.5), ("E5", 1.5, 0.5), ("D5", 2, 1), ("C5", 3, 1)],
        [("D5", 0, 4)],
        [("G5", 0, 2), ("E5", 2, 1), ("G5", 3, 1)],
        [("A5", 0, 2), ("F5", 2, 1), ("A5", 3, 1)],
        [("G5", 0, 1.5), ("F5", 1.5, 0.5), ("E5", 2, 1), ("D5", 3, 1)],
        [("C5", 0, 4)],
    ]
    t = timpani(rng, 65.4)
    for bar, ch in enumerate(prog):
        b0 = bar * 4
        notes = CHORDS[ch]
        song.note("bass", notes[0], b0, 4, 0.45, a=0.05, d=0.5, s=0.6, r=0.5)
        for p in notes[1:]:
            song.note("organ", p, b0, 4, 0.12, a=0.3, d=0.5, s=0.8, r=0.6)
        for p, tt, d in mel[bar]:
            song.note("brass", p, b0 + tt, d, 0.3, a=0.05, d=0.3, s=0.7, r=0.3, vib=0.004)
        if bar % 2 == 0:
            song.drum(t, b0, 0.35)
    song.drum(t, 28, 0.5)
    song.drum(t, 29, 0.5)
    for p in ("C3", "G3", "C4", "E4", "G4"):
        song.note("organ", p, 31, 3.5, 0.1, a=0.2, d=1.0, s=0.6, r=1.5)
    return fade(song.buf, 0.2, 2.5)


# ---------------------------------------------------------------------------------------------


# name -> (builder(rng), peak dBFS, loops)
def catalogue():
    return {
        # the names the game's code asks for
        "BGMSad": (bgm_sad, -4.0, True),
        "BGMFighter": (bgm_fighter, -4.0, True),
        "BattlefieldSound": (battlefield, -8.0, True),
        "EndOfWar": (end_of_war, -4.0, False),
        "Siren": (lambda r: fade(siren_wail(), 0.3, 1.2), -14.0, False),
        "TrainLoop": (train_loop, -7.0, True),
        "EngineStart": (engine_start, -5.0, False),
        "EngineWorking": (lambda r: engine_cycle(secs(2.0), 55.0, r), -10.0, True),
        "Bomb": (lambda r: boom(r, 2.4, low=1100, end=50, sub=50, crack=0.8), -2.0, False),
        "MetalHit": (lambda r: metal(r, 620, 0.45), -6.0, False),
        "BulletFlyby": (lambda r: whoosh(r, 0.45, 3200, 900, 0.12), -8.0, False),
        "RocketEingine": (lambda r: fade(mix(whoosh(r, 2.6, 300, 900, 0.3),
                                             boom(r, 2.6, 400, 80, 45, 0.6), gain=0.4), 0, 0.4), -4.0, False),
        "ButtonTap": (lambda r: button_tap(1300), -10.0, False),
        "UpgradeAction": (lambda r: chime(), -6.0, False),
        # sounds for the projectile records and other uses
        "ButtonTap2": (lambda r: button_tap(800), -10.0, False),
        "MetalHit2": (lambda r: metal(r, 430, 0.5), -6.0, False),
        "MetalHit3": (lambda r: metal(r, 880, 0.35), -7.0, False),
        "PlayerGunShot": (lambda r: shot(r, 0.16, 350, 2800, 0.05), -6.0, False),
        "PlayerGunBurst": (lambda r: burst(r, 6, 0.075, dur=0.16, body=350, bright=2800, tail=0.05), -4.0, False),
        "SoldierShot": (lambda r: shot(r, 0.3, 500, 3500, 0.09), -8.0, False),
        "EnemyMachineGun": (lambda r: burst(r, 5, 0.1, dur=0.15, body=250, bright=2000, tail=0.04), -7.0, False),
        "StandGunShot": (lambda r: mix(shot(r, 0.5, 180, 1500, 0.15),
                                       boom(r, 0.5, 500, 80, 60, 0.0), gain=0.5), -5.0, False),
        "ChainShoot": (lambda r: burst(r, 10, 0.06, dur=0.12, body=300, bright=2400, tail=0.03), -6.0, False),
        "MissileLaunch": (lambda r: whoosh(r, 1.0, 500, 2500, 0.05), -6.0, False),
        "MissileExplosion": (lambda r: boom(r, 1.4, 1300, 70, 60, 0.6), -3.0, False),
        "BombWhistle": (whistle, -8.0, False),
        "BombBlast": (lambda r: boom(r, 2.0, 1000, 55, 45, 0.7), -2.0, False),
    }


def build(outdir, only=None):
    made = {}
    for i, (name, (fn, peak, loops)) in enumerate(catalogue().items()):
        if only and name not in only:
            continue
        rng = random.Random(zlib.crc32(name.encode()))
        x = fn(rng)
        if not loops:
            x = fade(x, 0.002, 0.012)  # no click at either end of a one-shot
        x = normalise(x, peak)
        path = os.path.join(outdir, name + ".wav")
        os.makedirs(outdir, exist_ok=True)
        with open(path, "wb") as f:
            f.write(wav_bytes(x))
        made[name] = {"seconds": round(len(x) / SR, 3), "loop": loops, "peakDb": peak}
    return made


if __name__ == "__main__":
    import sys
    import gencheck
    # [DIR [NAME ...]] writes (those) sounds into DIR; --check compares all with assets/sounds.
    names = [a for a in sys.argv[2:] if a != "--check"] or None
    shipped = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "assets", "sounds")
    check = "--check" in sys.argv[1:2]
    sys.exit(gencheck.run_folder(lambda out: build(out, names) if check else print(build(out, names)), shipped,
                                 sys.argv[1:2]))
