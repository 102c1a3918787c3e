"""Effects: shots, muzzle flashes, hits, explosions, blood, gold, ice and the skill pictures.

Shots and flashes point right (rotation 0); the game turns them with the gun. Explosions
are cartoon puffs with the house outline: a white-hot flash, an orange fireball, then grey
smoke that drifts and fades, so the last frame is almost clear.
"""
import math

import numpy as np
from PIL import Image, ImageFilter

from art import style
from art.pen import Pen, rot

C = style.color


def smooth(x):
    x = max(0.0, min(1.0, x))
    return x * x * (3 - 2 * x)


def star(pen, cx, cy, r_out, r_in, n, col, ang=0.0, ow=2):
    """An outlined n-pointed star (flashes, sparkles)."""
    pts = []
    for i in range(2 * n):
        a = math.radians(ang + i * 180.0 / n)
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
    pen.poly(pts, col, ow, shading=False)


def fire_colour(f):
    """Colour of a fire puff by age: yellow, orange, red, then smoke grey."""
    keys = [(0.0, C("yellow")), (0.3, C("orange")), (0.55, C("red")), (0.8, (110, 100, 96, 255)), (1.0, (150, 146, 140, 255))]
    for (t0, c0), (t1, c1) in zip(keys, keys[1:]):
        if f <= t1:
            return style.mix(c0, c1, (f - t0) / (t1 - t0))
    return keys[-1][1]


def blast(size, f, seed, puffs=11, flash=(255, 250, 200, 255), palette=fire_colour, ring=True, ow=3):
    """One frame of a cartoon explosion at age f (0..1) on a size x size picture."""
    pen = Pen(size, size)
    rnd = style.rng(seed)
    c = size / 2
    R = size * 0.42
    grow = smooth(min(1.0, f * 2.2 + 0.15))
    if f < 0.35:
        pen.glow(c, c, R * (0.6 + f * 1.6), style.with_alpha(flash, int(255 * (1 - f / 0.35))), R * 0.4)
    if ring and f < 0.6:
        rr = R * (0.4 + f * 1.2)
        lay = pen.layer()
        lay.ellipse(c, c, rr, rr, (255, 255, 255, 0), max(1, int(ow * 1.5 * (1 - f))), False)
        pen.put(lay, 0.8 * (1 - f / 0.6))
    items = []
    for i in range(puffs):
        a = rnd.uniform(0, 2 * math.pi)
        d = rnd.uniform(0.1, 0.75) * R
        r = rnd.uniform(0.28, 0.45) * R
        lag = rnd.uniform(0, 0.2)
        items.append((d, a, r, lag))
    items.sort(key=lambda it: -it[0])
    for d, a, r, lag in items:
        age = max(0.0, min(1.0, (f - lag * 0.3) * 1.1 + d / R * 0.15))
        rr = r * (0.35 + grow * 0.85) * (1.0 - 0.3 * max(0.0, f - 0.6))
        x = c + math.cos(a) * d * grow
        y = c + math.sin(a) * d * grow - f * R * 0.25
        pen.ellipse(x, y, rr, rr * 0.92, palette(age), ow)
    if f < 0.45:
        for i in range(8):
            a = math.radians(i * 45 + seed % 40)
            r0, r1 = R * (0.3 + f * 1.4), R * (0.55 + f * 1.8)
            pen.line([(c + math.cos(a) * r0, c + math.sin(a) * r0), (c + math.cos(a) * r1, c + math.sin(a) * r1)],
                     "yellow", max(2, size * 0.025), max(1, ow - 1))
    alpha = 1.0 if f < 0.6 else max(0.06, 1.0 - (f - 0.6) / 0.4 * 0.94)
    return pen.finish(alpha)


def series(pattern, count, fn):
    """Frames pattern % i for i = 1..count (no padding beyond the pattern's own zeros)."""
    return {pattern % (i + 1): fn(i, count) for i in range(count)}


def age(i, n):
    return i / max(1, n - 1)


# ---------------------------------------------------------------- shots

def bullet(w, h, body, tip, ow=2):
    pen = Pen(w, h)
    cy = h / 2
    pen.glow(w * 0.35, cy, h * 0.6, (255, 230, 150, 120))
    pen.rrect((1.5, cy - h * 0.28, w * 0.7, cy + h * 0.28), h * 0.2, body, ow)
    pen.poly([(w * 0.62, cy - h * 0.28), (w - 1.5, cy), (w * 0.62, cy + h * 0.28)], tip, ow)
    return pen.finish()


def arrow():
    pen = Pen(44, 12)
    pen.line([(3, 6), (34, 6)], "wood", 2.5, 1)
    pen.poly([(30, 1.5), (43, 6), (30, 10.5)], "steel", 1.5)
    for y0 in (1.5, 10.5):
        pen.poly([(2, y0), (10, 6), (6, 6)], "red", 1.2)
    return pen.finish()


def rocket():
    pen = Pen(46, 18)
    pen.glow(6, 9, 7, (255, 180, 60, 230))
    star(pen, 6, 9, 7, 3, 5, "orange", 0, 1)
    pen.rrect((9, 4, 36, 14), 4, "army", 2)
    pen.poly([(34, 4), (45, 9), (34, 14)], "red", 2)
    pen.poly([(10, 1), (16, 4), (10, 4)], "olive_dark", 1.5)
    pen.poly([(10, 17), (16, 14), (10, 14)], "olive_dark", 1.5)
    return pen.finish()


def laser_bolt():
    pen = Pen(132, 18)
    pen.glow(66, 9, 12, (255, 60, 60, 200), 6)
    pen.rrect((6, 4, 126, 14), 5, (255, 80, 70, 255), 2, False)
    pen.rrect((12, 7, 120, 11), 2, (255, 230, 220, 255), 0, False)
    return pen.finish()


def heavy_bullet():
    pen = Pen(32, 22)
    pen.glow(14, 11, 10, (255, 220, 120, 150))
    pen.rrect((2, 5, 22, 17), 5, "gold", 2)
    pen.poly([(19, 5), (31, 11), (19, 17)], "steel", 2)
    return pen.finish()


def green_beam(i, n):
    """lvguangzidan: the long green beam, its waves running outward frame by frame."""
    W, H = 800, 150
    x = np.arange(W)[None, :].astype(np.float32)
    y = np.arange(H)[:, None].astype(np.float32)
    ph = i / n * 2 * math.pi
    half = 26 + 10 * np.sin(x / 38.0 - ph * 1.0) + 6 * np.sin(x / 11.0 + ph * 2)
    half *= np.clip(x / 60.0, 0.25, 1.0) * np.clip((W - x) / 50.0, 0.0, 1.0)
    d = np.abs(y - H / 2) / np.maximum(half, 1)
    core = np.clip(1.3 - d, 0, 1)
    glow_a = np.clip(1.0 - d / 2.2, 0, 1) ** 2
    r = 80 + 175 * core
    g = 220 + 35 * core
    b = 90 + 165 * core
    a = np.clip(glow_a * 170 + core * 85, 0, 255)
    img = np.stack([r, g, b, a], -1).astype(np.uint8)
    out = Image.fromarray(img, "RGBA")
    pen = Pen(W, H)
    rnd = style.rng(900 + i)
    for k in range(14):
        sx = rnd.uniform(40, W - 40)
        sy = H / 2 + rnd.uniform(-30, 30)
        star(pen, sx, sy, 5, 1.5, 4, (230, 255, 230, 255), 45 * i, 0)
    out.alpha_composite(pen.finish())
    return out


def blue_bolt(i, n):
    """dg000%d: the blue-light bolt, a crackling ball of energy."""
    pen = Pen(44, 44)
    pen.glow(22, 22, 20, (80, 180, 255, 200), 8)
    pen.ellipse(22, 22, 12, 12, "cyan", 2)
    pen.ellipse(20, 20, 6, 6, (220, 250, 255, 255), 0, False)
    for k in range(4):
        a = math.radians(k * 90 + i * 25)
        p = [(22 + math.cos(a) * 10, 22 + math.sin(a) * 10), (22 + math.cos(a + 0.3) * 16, 22 + math.sin(a + 0.3) * 16),
             (22 + math.cos(a - 0.1) * 20, 22 + math.sin(a - 0.1) * 20)]
        pen.stroke(p, (220, 250, 255, 255), 1.5)
    return pen.finish()


def blue_burst(i, n):
    """dw000%d: the blue burst a bolt leaves, an electric dome of radius 100."""
    pen = Pen(200, 200)
    rnd = style.rng(700 + i)
    pen.glow(100, 100, 92, (70, 160, 255, 150), 20)
    lay = pen.layer()
    lay.ellipse(100, 100, 88 - i * 2, 88 - i * 2, (120, 210, 255, 90), 3, False)
    pen.put(lay)
    for k in range(9):
        a = rnd.uniform(0, 2 * math.pi)
        pts, r = [(100, 100)], 0
        while r < 90:
            r += rnd.uniform(12, 22)
            a += rnd.uniform(-0.5, 0.5)
            pts.append((100 + math.cos(a) * r, 100 + math.sin(a) * r))
        pen.stroke(pts, (200, 240, 255, 255), 2.2)
    pen.ellipse(100, 100, 14, 14, (230, 250, 255, 255), 2, False)
    return pen.finish()


# ---------------------------------------------------------------- muzzle flashes and hits

def flash(i, n, size, col, points=6):
    pen = Pen(size, int(size * 0.9))
    cx, cy = size * 0.45, int(size * 0.9) / 2
    k = 1.0 - age(i, n) * 0.55
    pen.glow(cx, cy, size * 0.22 * k, style.with_alpha(col, 200), size * 0.07)
    star(pen, cx, cy, size * 0.42 * k, size * 0.16 * k, points, col, i * 17, 2)
    star(pen, cx, cy, size * 0.22 * k, size * 0.09 * k, points, "white", i * 17 + 30, 0)
    return pen.finish()


def rocket_flash(i, n):
    pen = Pen(60, 44)
    f = age(i, n)
    for k in range(4):
        x = 14 + k * 9 * (0.5 + f)
        r = (10 - k * 1.5) * (1.0 - f * 0.4)
        pen.ellipse(x, 22 + (k % 2) * 3 - 2, r, r, fire_colour(min(1, f * 0.8 + k * 0.12)), 2)
    star(pen, 14, 22, 14 * (1 - f * 0.6), 5, 6, "yellow", 0, 2)
    return pen.finish()


def hit_spark(i, n, size, col, seed):
    pen = Pen(size, size)
    f = age(i, n)
    c = size / 2
    pen.glow(c, c, size * 0.3 * (1 - f * 0.5), style.with_alpha(col, 200))
    rnd = style.rng(seed)
    for k in range(7):
        a = rnd.uniform(0, 2 * math.pi) + i * 0.3
        r0, r1 = size * (0.1 + f * 0.25), size * (0.28 + f * 0.2)
        pen.line([(c + math.cos(a) * r0, c + math.sin(a) * r0), (c + math.cos(a) * r1, c + math.sin(a) * r1)], col, 2.5, 1)
    star(pen, c, c, size * 0.22 * (1 - f * 0.6), size * 0.08, 5, "white", i * 20, 1)
    return pen.finish(1.0 - f * 0.4)


def flame_hit(i, n):
    """6qiangxiaoguo: flames licking on a target."""
    pen = Pen(60, 60)
    for k in range(3):
        x = 18 + k * 12
        h = 22 + ((i + k) % 3) * 8
        pen.poly([(x - 8, 50), (x - 4 + (i % 2) * 3, 50 - h * 0.6), (x, 50 - h), (x + 6, 50 - h * 0.5), (x + 8, 50)], "orange", 2)
        pen.poly([(x - 4, 50), (x, 50 - h * 0.5), (x + 4, 50)], "yellow", 1, False)
    return pen.finish()


def slash(i, n):
    """npc15_xiaoguo_00%d: a crossing double slash that flashes and fades."""
    pen = Pen(120, 120)
    f = age(i, n)
    for j, base in enumerate((-40, 50)):
        g = smooth(0.2 + (f - j * 0.15) * 2.2)
        if g <= 0.05:
            continue
        a0 = math.radians(base - 70)
        a1 = math.radians(base - 70 + 140 * g)
        pts_o, pts_i = [], []
        for s in range(13):
            a = a0 + (a1 - a0) * s / 12
            w = math.sin(math.pi * s / 12)
            pts_o.append((60 + math.cos(a) * 48, 60 + math.sin(a) * 48))
            pts_i.append((60 + math.cos(a) * (48 - 12 * w), 60 + math.sin(a) * (48 - 12 * w)))
        lay = pen.layer()
        lay.poly(pts_o + pts_i[::-1], (255, 250, 240, 255), 2, False)
        lay.poly(pts_o[3:10] + pts_i[3:10][::-1], (240, 60, 60, 255), 0, False)
        pen.put(lay, max(0.12, 1.0 - max(0.0, f - 0.5) * 1.7))
    return pen.finish()


def blood(i, n):
    """blood_00%d: a red splash (shown at a third of its size) bursting and dropping."""
    pen = Pen(120, 120)
    f = age(i, n)
    rnd = style.rng(4242)
    g = smooth(f * 2.5)
    for k in range(10):
        a = rnd.uniform(0, 2 * math.pi)
        d = rnd.uniform(20, 50)
        r = rnd.uniform(6, 12)
        x = 60 + math.cos(a) * d * g
        y = 60 + math.sin(a) * d * g + f * f * 30
        pen.ellipse(x, y, r * (1 - f * 0.6), r * (1 - f * 0.5), "red", 3)
    pen.ellipse(60, 60 + f * 10, 22 * (1 - f * 0.7) + 4, 20 * (1 - f * 0.7) + 4, "red_dark", 3)
    return pen.finish(1.0 if f < 0.6 else 1.0 - (f - 0.6) * 2.2)


def shield(i, n):
    """hui00%d: the healer's green shield dome with its turning runes (loops)."""
    pen = Pen(132, 132)
    ph = i / n * 2 * math.pi
    pulse = 1.0 + 0.04 * math.sin(ph * 2)
    pen.glow(66, 66, 60 * pulse, (120, 255, 140, 90), 14)
    lay = pen.layer()
    lay.ellipse(66, 66, 58 * pulse, 58 * pulse, (150, 255, 170, 70), 3, False)
    for k in range(6):
        a = ph + k * math.pi / 3
        x, y = 66 + math.cos(a) * 48 * pulse, 66 + math.sin(a) * 48 * pulse
        hexa = [(x + math.cos(math.radians(60 * j + 30)) * 7, y + math.sin(math.radians(60 * j + 30)) * 7) for j in range(6)]
        lay.poly(hexa, (200, 255, 200, 230), 2, False)
    lay.ellipse(52, 46, 14, 8, (240, 255, 240, 120), 0, False)
    pen.put(lay)
    return pen.finish()


def coin(i, n, size=60):
    """item_2_00%d: a gold coin spinning."""
    pen = Pen(size, size)
    c = size / 2
    w = abs(math.cos(i / n * 2 * math.pi))
    rx = max(2.5, size * 0.4 * w)
    pen.ellipse(c + 1.5, c, rx, size * 0.4, "gold_dark")
    pen.ellipse(c, c, rx, size * 0.4, "gold")
    if w > 0.4:
        pen.rrect((c - rx * 0.18, c - size * 0.2, c + rx * 0.18, c + size * 0.2), 2, "gold_dark", 0, False)
    if i % 5 == 0:
        star(pen, c - rx * 0.5, c - size * 0.22, 6, 2, 4, "white", 0, 0)
    return pen.finish()


def sparkle(i, n):
    """jinbi_00%d: gold glints that pop one after another over the gold counter."""
    pen = Pen(40, 40)
    f = age(i, n)
    rnd = style.rng(1818)
    spots = [(rnd.uniform(6, 34), rnd.uniform(6, 34), k / 6.0) for k in range(6)]
    for k, (x, y, start) in enumerate(spots):
        life = (f - start * 0.75) / 0.3
        if 0.0 < life < 1.0:
            t = math.sin(math.pi * life)
            star(pen, x, y, 3 + 6 * t, 1 + 1.5 * t, 4, "yellow", 45 * k + 30 * life, 1)
    pen.glow(20, 20, 12 * (1 - f * 0.7), (255, 230, 120, int(180 * (1 - f * 0.6))))
    return pen.finish()


# ---------------------------------------------------------------- skills

def fireball(i, n):
    """huoqiu_00%d: the falling fireball, trail up to the right (anchor near the lower left)."""
    pen = Pen(72, 72)
    for k in range(5, 0, -1):
        x, y = 20 + k * 8.5, 50 - k * 8.5
        wob = ((i + k) % 3 - 1) * 2
        pen.ellipse(x + wob, y - wob, 5 + k * 0.6 + (5 - k) * 1.5, 5 + k * 0.6 + (5 - k) * 1.5, fire_colour(0.1 + k * 0.12), 2)
    pen.glow(20, 52, 18, (255, 200, 80, 230))
    pen.ellipse(20, 52, 13, 13, "orange", 3)
    pen.ellipse(17, 49, 6 + (i % 2), 6 + (i % 2), "yellow", 0, False)
    return pen.finish()


def air_bomb():
    """zhandan.png: the screen bomb seen from above, falling away toward the field."""
    pen = Pen(80, 80)
    for a in (45, 135, 225, 315):
        pen.poly(rot([(0, -5), (36, -11), (36, 11), (0, 5)], 40, 40, a), "olive_dark", 3)
    pen.ellipse(40, 40, 20, 20, "army")
    pen.ellipse(40, 40, 9, 9, "red", 2)
    pen.dot(34, 33, 3, style.light("army", 0.7))
    return pen.finish()


def shock_ring():
    """quan.png: the bright shock ring of the screen bomb (it grows to fill the screen)."""
    yy, xx = np.mgrid[0:100, 0:100].astype(np.float32)
    d = np.hypot(xx - 49.5, yy - 49.5)
    core = np.clip(1.0 - np.abs(d - 43) / 4.0, 0, 1)
    halo = np.clip(1.0 - np.abs(d - 41) / 9.0, 0, 1) ** 2
    a = np.clip(core * 255 + halo * 140, 0, 255)
    r = np.full_like(a, 255)
    g = 235 + 20 * core
    b = 170 + 85 * core
    return Image.fromarray(np.stack([r, g, b, a], -1).astype(np.uint8), "RGBA")


def aim_marker():
    """magic.png: where the fireballs will fall."""
    pen = Pen(110, 110)
    lay = pen.layer()
    lay.ellipse(55, 55, 46, 46, (255, 120, 40, 60), 3)
    lay.ellipse(55, 55, 30, 30, (255, 160, 60, 40), 2, False)
    pen.put(lay)
    for a in (0, 90, 180, 270):
        pen.poly(rot([(30, -5), (48, 0), (30, 5)], 55, 55, a), "orange", 2)
    pen.ellipse(55, 55, 6, 6, "red", 2)
    return pen.finish()


def ice_overlay():
    """ice_001.png: frost creeping in from the screen edges, the middle left clear."""
    W, H = 960, 640
    yy, xx = np.mgrid[0:H, 0:W].astype(np.float32)
    d = np.minimum(np.minimum(xx, W - 1 - xx), np.minimum(yy, H - 1 - yy))
    rnd = np.random.RandomState(960)
    noise = rnd.rand(H // 16 + 2, W // 16 + 2).astype(np.float32)
    noise = np.array(Image.fromarray((noise * 255).astype(np.uint8)).resize((W, H), Image.BICUBIC)).astype(np.float32) / 255
    edge = np.clip(1.0 - (d - noise * 60) / 110.0, 0, 1)
    a = 40 + edge * 170
    r = 170 + edge * 70
    g = 225 + edge * 25
    b = np.full_like(r, 250)
    img = Image.fromarray(np.stack([r, g, b, a], -1).astype(np.uint8), "RGBA").filter(ImageFilter.GaussianBlur(6))
    pen = Pen(W // 2, H // 2)  # crystals drawn at half size: they are soft anyway
    rnd2 = style.rng(961)
    for k in range(26):
        side = k % 4
        t = rnd2.uniform(0, 1)
        x, y = [(t * 480, rnd2.uniform(5, 30)), (t * 480, 320 - rnd2.uniform(5, 30)),
                (rnd2.uniform(5, 30), t * 320), (480 - rnd2.uniform(5, 30), t * 320)][side]
        s = rnd2.uniform(8, 18)
        for a_ in (0, 60, 120):
            arm = rot([(-s, 0), (s, 0)], x, y, a_ + k * 7)
            pen.stroke(arm, (120, 190, 235, 200), 3.2)
            pen.stroke(arm, (245, 252, 255, 255), 1.6)
            for end in (-1, 1):
                tip = rot([(end * s * 0.6, 0), (end * s * 0.85, -s * 0.25)], x, y, a_ + k * 7)
                pen.stroke(tip, (245, 252, 255, 255), 1.2)
                tip = rot([(end * s * 0.6, 0), (end * s * 0.85, s * 0.25)], x, y, a_ + k * 7)
                pen.stroke(tip, (245, 252, 255, 255), 1.2)
    crystals = pen.finish().resize((W, H), Image.LANCZOS)
    img.alpha_composite(crystals)
    return img


# ---------------------------------------------------------------- module contract

def common_frames():
    """Every effect frame of the common sheets."""
    out = {}
    out["zidan.png"] = bullet(18, 9, "gold", "gold_dark")
    out["akzidan.png"] = bullet(24, 10, "orange", "gold_dark")
    out["jiatelinzidan.png"] = heavy_bullet()
    out["jiantou.png"] = arrow()
    out["huojianzidan.png"] = rocket()
    out["jiguangzidan.png"] = laser_bolt()
    out.update(series("lvguangzidan_00%d.png", 3, green_beam))
    out.update(series("dg000%d.png", 5, blue_bolt))
    out.update(series("dw000%d.png", 5, blue_burst))
    out.update(series("qiangxiaoguo%d.png", 2, lambda i, n: flash(i, n, 36, "yellow")))
    out.update(series("akxiaoguo%d.png", 2, lambda i, n: flash(i, n, 44, "orange", 7)))
    out.update(series("huojianxiaoguo%d.png", 4, rocket_flash))
    out.update(series("nengliangxiaoguo%d.png", 4, lambda i, n: flash(i, n, 44, (255, 90, 80, 255), 4)))
    out.update(series("kaiqiang000%d.png", 5, lambda i, n: flash(i, n, 44, "cyan", 5)))
    out.update(series("boom_00%d.png", 9, lambda i, n: blast(110, age(i, n), 9)))
    out.update(series("boom1_00%d.png", 2, lambda i, n: hit_spark(i, n, 40, "yellow", 12)))
    out.update(series("8qiangxiaoguo%d.png", 4, lambda i, n: hit_spark(i, n, 60, (255, 90, 80, 255), 8)))
    out.update(series("nengliangjizhong%d.png", 4, lambda i, n: hit_spark(i, n, 80, "cyan", 10)))
    out.update(series("18qiangxiaoguo%d.png", 2, lambda i, n: hit_spark(i, n, 60, "cyan", 18)))
    out.update(series("6qiangxiaoguo%d.png", 3, flame_hit))
    out.update(series("9qiangxiaoguo%d.png", 4, lambda i, n: hit_spark(i, n, 60, "lime", 19)))
    out.update(series("bomb_00%d.png", 8, lambda i, n: blast(170, age(i, n), 21)))
    out.update(series("bomb2_00%d.png", 11, lambda i, n: blast(330, age(i, n), 22, puffs=15, ow=4)))
    out.update(series("huojianbomb_0%d.png", 6, lambda i, n: blast(170, age(i, n), 23, puffs=9)))
    out.update(series("npc12_bomb_00%d.png", 10, lambda i, n: blast(210, age(i, n), 24, puffs=12)))
    out.update(series("npc15_xiaoguo_00%d.png", 10, slash))
    out.update(series("blood_00%d.png", 13, blood))
    out.update(series("hui00%d.png", 24, shield))
    out.update(series("item_2_00%d.png", 20, coin))
    out.update(series("jinbi_00%d.png", 18, sparkle))
    out.update(series("huoqiu_00%d.png", 3, fireball))
    out["zhandan.png"] = air_bomb()
    out["quan.png"] = shock_ring()
    out["magic.png"] = aim_marker()
    return out


def files():
    """Loose effect pictures: the ice over the whole screen and the red hit flash."""
    return {"ice_001.png": ice_overlay()}
