"""Battlefield scenery: the six scene backgrounds, their decor, the wall, the level-select
pictures and the obstacle shapes fitted to the decor.

Everything is drawn from code with fixed seeds. The obstacle shapes are computed from the
alpha of the very decor pictures drawn here, so a shot stops where the picture is opaque.
"""
import math
import os

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

from . import style as S

W, H = 960, 640
CELL = 32

# Walking paths of every scene as corner cells (row, column), row 0 at the bottom. The
# backgrounds draw them as trails so the player can read where enemies will come from.
PATH_CORNERS = {
    0: [
        [(11, -1), (11, 8), (10, 8), (10, 10), (9, 10), (9, 12), (2, 12)],
        [(16, -1), (16, 14), (2, 14)],
        [(20, 16), (2, 16)],
        [(20, 27), (17, 27), (17, 18), (15, 18), (15, 16), (12, 16), (12, 13), (2, 13)],
        [(20, 8), (10, 8), (10, 13), (2, 13)],
    ],
    1: [
        [(15, -1), (15, 18), (2, 18)],
        [(20, 9), (9, 9), (9, 12), (5, 12), (5, 16), (2, 16)],
        [(20, 20), (15, 20), (15, 17), (5, 17), (5, 13), (2, 13)],
        [(15, 30), (15, 16), (10, 16), (10, 12), (9, 12), (9, 11), (2, 11)],
        [(20, 14), (13, 14), (13, 9), (5, 9), (5, 12), (2, 12)],
    ],
    2: [
        [(11, -1), (11, 2), (9, 2), (9, 5), (8, 5), (8, 7), (3, 7), (3, 11), (2, 11)],
        [(20, 5), (14, 5), (14, 14), (2, 14)],
        [(20, 24), (14, 24), (14, 15), (2, 15)],
        [(11, 30), (11, 27), (10, 27), (10, 25), (9, 25), (9, 21), (8, 21), (8, 12), (2, 12)],
        [(20, 15), (14, 15), (14, 18), (2, 18)],
    ],
    3: [
        [(12, -1), (12, 14), (2, 14)],
        [(20, 7), (13, 7), (13, 11), (2, 11)],
        [(20, 22), (12, 22), (12, 18), (2, 18)],
        [(14, 30), (14, 18), (12, 18), (12, 15), (2, 15)],
        [(5, -1), (5, 1), (5, 12), (2, 12)],
    ],
    4: [
        [(13, -1), (13, 0), (12, 0), (12, 2), (11, 2), (11, 3), (10, 3), (10, 9), (7, 9), (7, 11),
         (6, 11), (6, 13), (2, 13)],
        [(20, 12), (12, 12), (12, 9), (6, 9), (6, 11), (2, 11)],
        [(20, 17), (13, 17), (13, 18), (12, 18), (12, 22), (7, 22), (7, 20), (5, 20), (5, 18), (2, 18)],
        [(13, 30), (13, 28), (11, 28), (11, 25), (5, 25), (5, 16), (2, 16)],
        [(6, 30), (6, 17), (2, 17)],
    ],
    5: [
        [(13, -1), (13, 0), (12, 0), (12, 2), (11, 2), (11, 3), (10, 3), (10, 9), (7, 9), (7, 11),
         (6, 11), (6, 13), (2, 13)],
        [(20, 12), (12, 12), (12, 9), (6, 9), (6, 11), (2, 11)],
        [(20, 17), (13, 17), (13, 18), (12, 18), (12, 22), (7, 22), (7, 20), (5, 20), (5, 18), (2, 18)],
        [(13, 30), (13, 28), (11, 28), (11, 24), (5, 24), (5, 16), (2, 16)],
        [(16, 30), (16, 20), (8, 20), (8, 16), (2, 16)],
    ],
}

# Where the battle places each decor picture (centre, in design points, y up), and the
# decor of the first level of each scene (used for the level-select pictures).
DECOR_POS = {
    "element0_1": (690, 477), "element0_2": (255, 523), "element0_3": (130, 360), "element0_4": (531, 294),
    "element1_1": (468, 566), "element1_2": (884, 498), "element1_3": (73, 498),
    "element2_1": (440, 263), "element2_2": (471, 536), "element2_3": (109, 192), "element2_4": (718, 164),
    "element3_1": (141, 492), "element3_2": (765, 398), "element3_3": (483, 523), "element3_4": (68, 285),
    "element3_5": (886, 277),
    "element4_1": (70, 477), "element4_2": (892, 408),
    "element5_1": (77, 347), "element5_2": (880, 349), "element5_3": (155, 390), "element5_4": (800, 388),
    "element5_5": (306, 610), "element5_51": (480, 495), "element5_52": (480, 495), "element5_53": (471, 517),
    "element5_54": (706, 527), "element5_55": (470, 531),
}
SCENE_PREVIEW_DECOR = {
    0: ["element0_2", "element0_3"],
    1: ["element1_1", "element1_3", "element1_2"],
    2: ["element2_2", "element2_3", "element2_4"],
    3: ["element3_3", "element3_4", "element3_5"],
    4: ["element4_1"],
    5: ["element5_1", "element5_2", "element5_51"],
}
OBSTACLES = ["element0_1", "element0_2", "element2_2", "element2_3", "element3_1", "element3_2",
             "element3_3", "element3_4", "element3_5", "element4_2", "element5_3", "element5_4",
             "element5_5"]

WALL_POS = (365, 0)
WALL_SIZE = (230, 118)
BAR_H = 90                      # the bottom bar covers this much of every background

P = S.PALETTE


# ------------------------------------------------------------------ small helpers

def _rgb(c):
    """The RGB part of a palette name or colour."""
    return S.color(c)[:3]


def _noise(w, h, seed, cell, octaves=3):
    """Smooth value noise in 0..1 (bicubic upsampled random grids, several octaves)."""
    r = np.random.RandomState(seed)
    acc = np.zeros((h, w), np.float32)
    amp, tot = 1.0, 0.0
    for o in range(octaves):
        c = max(2, int(cell / (2 ** o)))
        gw, gh = w // c + 3, h // c + 3
        g = (r.rand(gh, gw) * 255).astype(np.uint8)
        up = Image.fromarray(g, "L").resize((gw * c, gh * c), Image.BICUBIC)
        acc += amp * np.asarray(up, np.float32)[:h, :w] / 255.0
        tot += amp
        amp *= 0.5
    return acc / tot


def _fill(arr_rgb, mask, col, noise=None, amp=0.0):
    """Paint col through a 0..1 mask onto an HxWx3 float array, optionally modulated by noise."""
    c = np.array(_rgb(col), np.float32)[None, None, :]
    if noise is not None:
        c = c * (1.0 + amp * (noise[..., None] - 0.5))
    m = mask[..., None]
    arr_rgb[:] = arr_rgb * (1 - m) + c * m


def _path_mask(scene, width=30, blur=1.5):
    """0..1 mask of the trails of a scene's paths (rounded, soft edged)."""
    m = Image.new("L", (W, H), 0)
    d = ImageDraw.Draw(m)
    for path in PATH_CORNERS[scene]:
        pts = [(c * CELL + 16, H - (r * CELL + 16)) for r, c in path]
        d.line(pts, fill=255, width=width, joint="curve")
        for x, y in pts:
            d.ellipse([x - width / 2, y - width / 2, x + width / 2, y + width / 2], fill=255)
    if blur:
        m = m.filter(ImageFilter.GaussianBlur(blur))
    return np.asarray(m, np.float32) / 255.0


def _ring(mask, grow):
    """The band just outside a 0..1 mask (for trail edges)."""
    img = Image.fromarray((mask * 255).astype(np.uint8), "L")
    big = img.filter(ImageFilter.MaxFilter(grow * 2 + 1)).filter(ImageFilter.GaussianBlur(0.8))
    return np.clip(np.asarray(big, np.float32) / 255.0 - mask, 0, 1)


def _sprite(w, h, fn):
    """A small w x h picture drawn by fn (props are drawn small, then pasted)."""
    img = S.canvas(w, h)
    fn(img)
    return img


def _blocked(scene):
    """Boolean HxW image of places where scatter props must not go (trails, decor, post, bar)."""
    pm = _path_mask(scene, width=46, blur=0) > 0.5
    b = pm.copy()
    b[H - 150:, :] = True
    for name, (x, y) in DECOR_POS.items():
        if name.startswith("element%d_" % scene):
            w, h = DECOR_SIZE[name]
            y0 = H - y
            b[max(0, int(y0 - h / 2 - 10)):int(y0 + h / 2 + 10), max(0, int(x - w / 2 - 10)):int(x + w / 2 + 10)] = True
    return b


def _scatter(img, scene, seed, count, makers, margin=18):
    """Paste small props at random free places (never on trails, decor or the post)."""
    r = S.rng(seed)
    blocked = _blocked(scene)
    placed = 0
    tries = 0
    while placed < count and tries < count * 30:
        tries += 1
        x, y = r.randint(margin, W - margin), r.randint(margin, H - BAR_H - 30)
        if blocked[max(0, y - margin):y + margin, max(0, x - margin):x + margin].any():
            continue
        spr = r.choice(makers)(r)
        S.paste(img, spr, x - spr.width // 2, y - spr.height // 2)
        blocked[max(0, y - margin):y + margin, max(0, x - margin):x + margin] = True
        placed += 1


def _vignette(arr, strength=0.35):
    """Darken the corners of an HxWx3 float picture a little."""
    yy, xx = np.mgrid[0:H, 0:W].astype(np.float32)
    d = np.sqrt(((xx - W / 2) / (W / 2)) ** 2 + ((yy - H / 2) / (H / 2)) ** 2) / 1.414
    arr *= (1 - strength * d ** 2)[..., None]


def _post_area(img, paving, paving_dark):
    """The paved half-ring of the player's post at the bottom centre, behind the wall."""
    layer = S.canvas(W, H)
    d = ImageDraw.Draw(layer)
    d.ellipse([330, H - 150, 630, H + 150], fill=S.color(paving_dark))
    d.ellipse([338, H - 142, 622, H + 142], fill=S.color(paving))
    for i in range(7):
        a = math.pi * (0.1 + 0.8 * i / 6)
        x = 480 - math.cos(a) * 142
        y = H - math.sin(a) * 142
        d.line([(480, H), (x, y)], fill=S.color(paving_dark), width=2)
    for rr in (60, 100):
        d.arc([480 - rr, H - rr, 480 + rr, H + rr], 180, 360, fill=S.color(paving_dark), width=2)
    img.alpha_composite(layer)


# ------------------------------------------------------------------ scatter props

def _tuft(col, col_dark):
    """Maker of grass tufts in two greens."""
    def make(r):
        w, h = 22, 16
        img = S.canvas(w, h)
        d = ImageDraw.Draw(img)
        for i in range(4):
            x = 4 + i * 4 + r.randint(-1, 1)
            d.line([(x, h - 2), (x + r.randint(-4, 4), 2 + r.randint(0, 4))], fill=S.color(col_dark), width=3)
            d.line([(x, h - 2), (x + r.randint(-3, 3), 4 + r.randint(0, 4))], fill=S.color(col), width=1)
        return img
    return make


def _pebble(col):
    """Maker of outlined pebbles of one colour."""
    def make(r):
        w, h = r.randint(12, 22), r.randint(9, 15)
        return _sprite(w + 6, h + 6, lambda im: S.ellipse(im, (3, 3, w + 2, h + 2), col, outline=2))
    return make


def _flower(col):
    """Maker of a five-petal flower of one colour."""
    def make(r):
        img = S.canvas(14, 14)
        d = ImageDraw.Draw(img)
        for a in range(5):
            x = 7 + 3.5 * math.cos(a * 1.2566)
            y = 7 + 3.5 * math.sin(a * 1.2566)
            d.ellipse([x - 2.5, y - 2.5, x + 2.5, y + 2.5], fill=S.color(col))
        d.ellipse([5, 5, 9, 9], fill=S.color("yellow"))
        return img
    return make


def _bush(col):
    """Maker of a small two-lobed bush with its ground shadow."""
    def make(r):
        w = r.randint(30, 44)
        h = int(w * 0.7)

        def draw(im):
            S.ground_shadow(im, (4, h - 6, w + 4, h + 4))
            S.ellipse(im, (3, 6, w * 0.6 + 3, h), col, outline=2)
            S.ellipse(im, (w * 0.35, 3, w + 3, h - 2), col, outline=2)
        return _sprite(w + 8, h + 8, draw)
    return make


def _crack(col):
    """Maker of a thin crack line in the ground."""
    def make(r):
        img = S.canvas(40, 30)
        d = ImageDraw.Draw(img)
        x, y = 20, 15
        for _ in range(3):
            nx, ny = x + r.randint(-14, 14), y + r.randint(-10, 10)
            d.line([(x, y), (nx, ny)], fill=S.color(col), width=2)
            x, y = nx, ny
        return img
    return make


def _glow_crack(r):
    """A glowing lava crack (volcano ground)."""
    img = S.canvas(60, 40)
    d = ImageDraw.Draw(img)
    pts = [(6, 20)]
    for i in range(4):
        pts.append((pts[-1][0] + 12, 20 + r.randint(-10, 10)))
    d.line(pts, fill=(255, 120, 20, 200), width=6)
    img = img.filter(ImageFilter.GaussianBlur(2.5))
    d = ImageDraw.Draw(img)
    d.line(pts, fill=(255, 220, 90, 255), width=2)
    return img


def _snow_drift(r):
    """A small mound of snow."""
    w = r.randint(30, 50)
    h = int(w * 0.45)
    return _sprite(w + 6, h + 6, lambda im: S.ellipse(im, (3, 3, w + 2, h + 2), "snow", outline=2))


def _manhole(r):
    """A manhole cover (city ground)."""
    def draw(im):
        S.ellipse(im, (2, 2, 26, 26), (70, 72, 78), outline=2, shading=False)
        d = ImageDraw.Draw(im)
        for i in range(3):
            d.line([(8, 9 + i * 5), (20, 9 + i * 5)], fill=(50, 52, 58, 255), width=2)
    return _sprite(28, 28, draw)


def _firefly(r):
    """A glowing firefly (night ground)."""
    img = S.canvas(16, 16)
    S.glow(img, (3, 3, 13, 13), (200, 255, 120, 160), blur=2.5)
    ImageDraw.Draw(img).ellipse([6, 6, 10, 10], fill=(240, 255, 190, 255))
    return img


# ------------------------------------------------------------------ backgrounds

SCENES = {
    # ground, ground patches, trail, trail edge, paving, paving edge
    0: dict(ground="grass", patch=(130, 186, 80), trail=(176, 138, 92), edge=(120, 92, 60),
            pave=(180, 170, 150), pave_dark=(120, 110, 96)),
    1: dict(ground=(230, 240, 250), patch=(206, 224, 242), trail=(156, 176, 202), edge=(110, 130, 160),
            pave=(170, 176, 188), pave_dark=(110, 116, 130)),
    2: dict(ground=(230, 198, 134), patch=(240, 214, 156), trail=(186, 140, 88), edge=(140, 100, 60),
            pave=(200, 176, 130), pave_dark=(150, 120, 80)),
    3: dict(ground=(150, 150, 146), patch=(170, 168, 160), trail=(74, 76, 82), edge=(230, 230, 226),
            pave=(120, 120, 124), pave_dark=(80, 80, 86)),
    4: dict(ground=(70, 56, 52), patch=(90, 64, 56), trail=(120, 96, 84), edge=(40, 30, 28),
            pave=(96, 84, 80), pave_dark=(50, 42, 40)),
    5: dict(ground=(34, 66, 66), patch=(44, 84, 80), trail=(78, 96, 118), edge=(16, 30, 40),
            pave=(76, 86, 100), pave_dark=(40, 48, 60)),
}


def background(scene):
    """The 960 x 640 battlefield picture of a scene (RGB)."""
    cfg = SCENES[scene]
    n1 = _noise(W, H, 100 + scene, 96)
    n2 = _noise(W, H, 200 + scene, 24, octaves=2)
    arr = np.zeros((H, W, 3), np.float32)
    _fill(arr, np.ones((H, W), np.float32), cfg["ground"], n2, 0.18)
    patches = np.clip((n1 - 0.52) * 8, 0, 1)
    _fill(arr, patches, cfg["patch"], n2, 0.15)
    if scene == 3:
        # city blocks: pavement tiles between the streets
        yy, xx = np.mgrid[0:H, 0:W]
        grid = ((xx % 32 < 2) | (yy % 32 < 2)).astype(np.float32) * 0.6
        _fill(arr, grid, (120, 120, 118))
    if scene == 4:
        ash = np.clip((n2 - 0.6) * 5, 0, 1) * 0.5
        _fill(arr, ash, (40, 32, 30))
    if scene == 1:
        # frozen ponds between the trails
        n3 = _noise(W, H, 401, 130, octaves=2)
        pond = np.clip((n3 - 0.62) * 14, 0, 1)
        rim = np.clip(np.clip((n3 - 0.605) * 30, 0, 1) - pond, 0, 1)
        _fill(arr, rim, (110, 150, 190))
        _fill(arr, pond, (140, 192, 232), n2, 0.2)
    if scene == 2:
        # wind ripples on the dunes
        yy, xx = np.mgrid[0:H, 0:W].astype(np.float32)
        wave = np.sin(xx * 0.035 + yy * 0.11 + n1 * 9.0)
        ripple = np.clip((wave - 0.86) * 7, 0, 1) * 0.45
        _fill(arr, ripple, (190, 150, 96))
    pm = _path_mask(scene, width=30 if scene != 3 else 34)
    edge = _ring(pm, 3)
    if scene == 3:
        _fill(arr, edge, cfg["edge"])
        _fill(arr, pm, cfg["trail"], n2, 0.1)
    else:
        _fill(arr, edge * 0.8, cfg["edge"], n2, 0.2)
        _fill(arr, pm, cfg["trail"], n2, 0.25)
    if scene == 4:
        glow = _ring(pm, 5) * 0.35
        _fill(arr, glow, (200, 80, 30))
    if scene == 5:
        yy, xx = np.mgrid[0:H, 0:W].astype(np.float32)
        moon = np.exp(-(((xx - 700) / 520) ** 2 + ((yy - 120) / 360) ** 2))
        arr *= (0.72 + 0.45 * moon)[..., None]
    _vignette(arr, 0.25 if scene != 5 else 0.45)
    img = Image.fromarray(np.clip(arr, 0, 255).astype(np.uint8), "RGB").convert("RGBA")

    if scene == 3:
        # dashed centre lines on the streets
        d = ImageDraw.Draw(img)
        for path in PATH_CORNERS[3]:
            pts = [(c * CELL + 16, H - (r * CELL + 16)) for r, c in path]
            for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
                ln = max(abs(x1 - x0), abs(y1 - y0))
                for t in range(0, int(ln), 24):
                    a, b = t / max(ln, 1), min(1, (t + 10) / max(ln, 1))
                    d.line([(x0 + (x1 - x0) * a, y0 + (y1 - y0) * a), (x0 + (x1 - x0) * b, y0 + (y1 - y0) * b)],
                           fill=(236, 206, 80, 255), width=2)
    _post_area(img, cfg["pave"], cfg["pave_dark"])
    makers = {
        0: [_tuft("lime", "grass_dark"), _tuft("lime", "grass_dark"), _pebble("stone"), _flower("white"),
            _flower("pink"), _flower((250, 220, 80)), _bush("green")],
        1: [_snow_drift, _pebble((150, 160, 176)), _tuft((200, 220, 210), (90, 120, 110)),
            _tuft((200, 220, 210), (90, 120, 110))],
        2: [_pebble((190, 150, 100)), _crack((170, 130, 80)), _tuft((180, 170, 90), (120, 110, 50)),
            _pebble((170, 130, 90))],
        3: [_manhole, _crack((90, 90, 90)), _crack((90, 90, 90)), _tuft("lime", "grass_dark"),
            _tuft("lime", "grass_dark"), _bush("green")],
        4: [_glow_crack, _glow_crack, _pebble((60, 46, 44)), _crack((30, 22, 20))],
        5: [_tuft((70, 120, 110), (20, 50, 50)), _pebble((80, 90, 100)), _firefly, _firefly,
            _flower((160, 180, 255))],
    }[scene]
    _scatter(img, scene, 300 + scene, (70, 30, 36, 34, 55, 45)[scene], makers)
    return img.convert("RGB")


# ------------------------------------------------------------------ decor pictures

def _garden(w, h, lane):
    """Two fenced vegetable beds with a lane between them at picture row `lane`: the trail of
    the grass scene runs through the lane, so enemies walk between the beds (grass obstacle)."""
    img = S.canvas(w, h)
    gap = 17                                   # half the lane's width, a little over the trail's
    beds = [(4, 4, w - 4, lane - gap), (4, lane + gap, w - 4, h - 4)]
    for x0, y0, x1, y1 in beds:
        S.ground_shadow(img, (x0 + 2, y1 - 8, x1 + 2, y1 + 3))
        S.rect(img, (x0 + 4, y0 + 4, x1 - 4, y1 - 2), "dirt", outline=0)
        d = ImageDraw.Draw(img)
        for yy in range(int(y0) + 10, int(y1) - 4, 9):     # furrows with rows of cabbages
            d.line([(x0 + 8, yy + 3), (x1 - 8, yy + 3)], fill=(110, 80, 52, 255), width=2)
            for xx in range(int(x0) + 14, int(x1) - 10, 14):
                S.ellipse(img, (xx - 5, yy - 4, xx + 5, yy + 3), "green", outline=1)
        # the low picket fence round the bed: rails and posts
        for ry in (y0 + 2, y1 - 4):
            S.rect(img, (x0, ry, x1, ry + 3), "wood", outline=1, shading=False)
        for rx in (x0, x1 - 4):
            S.rect(img, (rx, y0, rx + 4, y1), "wood", outline=1, shading=False)
        for px in range(int(x0), int(x1), 12):
            S.rect(img, (px, y1 - 9, px + 4, y1), "wood_dark", outline=1, shading=False)
    return img


def _boulders(w, h, col, seed):
    """A heap of three boulders with cracks."""
    img = S.canvas(w, h)
    S.ground_shadow(img, (6, h - 26, w - 4, h - 2))
    r = S.rng(seed)
    S.ellipse(img, (4, h * 0.3, w * 0.62, h - 6), col)
    S.ellipse(img, (w * 0.4, h * 0.15, w - 4, h - 10), col)
    S.ellipse(img, (w * 0.22, 4, w * 0.7, h * 0.62), S.light(col, 0.15))
    d = ImageDraw.Draw(img)
    for _ in range(4):
        x, y = r.randint(int(w * 0.25), int(w * 0.75)), r.randint(int(h * 0.3), int(h * 0.7))
        d.line([(x, y), (x + r.randint(-10, 10), y + r.randint(4, 12))], fill=S.OUTLINE, width=2)
    return img


def _pond(w, h, trail):
    """A pond with lily pads and a plank bridge over it at picture row `trail`, where the
    grass scene's first trail crosses the water (flat, shots pass over it)."""
    img = S.canvas(w, h)
    S.ellipse(img, (3, 3, w - 3, h - 3), (120, 100, 70), outline=2, shading=False)
    S.ellipse(img, (10, 9, w - 10, h - 9), "water", outline=0)
    d = ImageDraw.Draw(img)
    d.arc([24, h * 0.62, w * 0.5, h * 0.9], 190, 300, fill=(200, 236, 255, 255), width=3)
    for x, y in ((w * 0.62, h * 0.78), (w * 0.3, h * 0.8), (w * 0.8, h * 0.66)):
        S.ellipse(img, (x - 9, y - 6, x + 9, y + 6), "green", outline=2)
    half = 15
    S.rect(img, (0, trail - half, w, trail + half), "wood", outline=2, shading=False)
    for x in range(6, w - 2, 10):                  # the planks
        d.line([(x, trail - half + 2), (x, trail + half - 2)], fill=S.color("wood_dark"), width=2)
    for ry in (trail - half - 3, trail + half - 1):  # hand rails on posts
        S.rect(img, (0, ry, w, ry + 4), "wood_dark", outline=1, shading=False)
    for x in range(2, w, 30):
        S.rect(img, (x, trail - half - 6, x + 5, trail - half + 2), "wood_dark", outline=1, shading=False)
    return img


def _flower_patch(w, h, seed):
    """A round patch of wild flowers (flat)."""
    img = S.canvas(w, h)
    r = S.rng(seed)
    S.ellipse(img, (4, 4, w - 4, h - 4), (96, 156, 60, 150), outline=0, shading=False)
    f = [_flower("white"), _flower("pink"), _flower((250, 220, 80)), _flower((170, 120, 240))]
    for _ in range(26):
        a, rr = r.random() * 6.283, math.sqrt(r.random())
        x = w / 2 + math.cos(a) * rr * (w / 2 - 14)
        y = h / 2 + math.sin(a) * rr * (h / 2 - 12)
        spr = r.choice(f)(r)
        S.paste(img, spr, x - 7, y - 7)
    return img


def _pines(w, h, seed, trail):
    """A group of snowy pines standing behind the trail at picture row `trail` (their trunks
    end above it, so enemies pass in front of them) and a low snow bank below it."""
    img = S.canvas(w, h)
    r = S.rng(seed)
    room = trail - 18                              # the trees' height, down to the trunks' feet
    trees = [(0.28 + r.uniform(-0.04, 0.04), 0.0, 1.0), (0.72 + r.uniform(-0.04, 0.04), 0.1, 0.9),
             (0.5 + r.uniform(-0.05, 0.05), 0.3, 0.7)]
    if seed % 2:
        trees = [(1 - fx, fy, sc) for fx, fy, sc in trees]
    green = (40, 100, 70)
    for fx, fy, sc in trees:
        th = room * (1 - fy)
        tw = w * 0.5 * sc
        cx, top = w * fx, room * fy + 2
        S.ground_shadow(img, (cx - tw * 0.4, room - 4, cx + tw * 0.5, room + 6))
        S.rect(img, (cx - 5, top + th * 0.78, cx + 5, room), "wood_dark", outline=2)
        for k in range(3):
            yk = top + th * k * 0.24
            wk = tw * (0.55 + 0.22 * k)
            S.polygon(img, [(cx, yk), (cx - wk / 2, yk + th * 0.36), (cx + wk / 2, yk + th * 0.36)], green)
            S.polygon(img, [(cx, yk + 2), (cx - wk * 0.22, yk + th * 0.17), (cx + wk * 0.2, yk + th * 0.17)],
                      "snow", outline=2, shading=False)
    bank = trail + 24                              # a low drift well below the trail
    for k in range(4):
        x = 12 + k * (w - 24) / 3.0 + r.uniform(-6, 6)
        S.ellipse(img, (x - 22, bank + 8, x + 22, bank + 30), "snow", outline=2)
    return img


def _ice_gate(w, h):
    """An arch of ice with icicles that the top paths pass under."""
    img = S.canvas(w, h)
    S.ground_shadow(img, (10, h - 24, w - 10, h - 4))
    ice = (170, 220, 246)
    S.rect(img, (10, 30, 52, h - 12), ice)
    S.rect(img, (w - 52, 30, w - 10, h - 12), ice)
    S.rounded_rect(img, (2, 8, w - 2, 46), 14, (200, 236, 252))
    S.rounded_rect(img, (0, 0, w, 22), 10, "snow", outline=2)
    d = ImageDraw.Draw(img)
    for x in range(30, w - 30, 22):
        d.polygon([(x, 46), (x + 8, 46), (x + 4, 60)], fill=(220, 244, 255, 255), outline=S.OUTLINE)
    for x in (31, w - 31):
        d.line([(x - 8, 60), (x + 6, 90)], fill=(240, 250, 255, 255), width=3)
    return img


def _mesa(w, h):
    """A flat-topped red rock (desert obstacle)."""
    img = S.canvas(w, h)
    S.ground_shadow(img, (8, h - 28, w - 4, h - 2))
    S.polygon(img, [(14, h - 14), (30, 30), (70, 10), (w - 50, 12), (w - 22, 36), (w - 8, h - 16)], (200, 120, 70))
    S.polygon(img, [(36, 38), (70, 18), (w - 54, 20), (w - 30, 40), (w / 2, 52)], (226, 150, 92), outline=2)
    d = ImageDraw.Draw(img)
    for yy in (h * 0.62, h * 0.78):
        d.line([(26, yy), (w - 20, yy - 4)], fill=(150, 84, 50, 255), width=3)
    return img


def _cacti(w, h):
    """Two cacti and a stone (desert obstacle)."""
    img = S.canvas(w, h)
    S.ground_shadow(img, (6, h - 22, w - 4, h - 2))
    col = (80, 150, 70)

    def cactus(cx, top, bot, arm):
        S.rounded_rect(img, (cx - 11, top, cx + 11, bot), 11, col)
        if arm:
            S.rounded_rect(img, (cx + 8, top + 26, cx + 28, top + 38), 6, col, outline=2)
            S.rounded_rect(img, (cx + 18, top + 8, cx + 30, top + 38), 6, col, outline=2)
            S.rounded_rect(img, (cx - 28, top + 40, cx - 8, top + 52), 6, col, outline=2)
            S.rounded_rect(img, (cx - 30, top + 22, cx - 18, top + 52), 6, col, outline=2)
    cactus(w * 0.38, 8, h - 12, True)
    cactus(w * 0.78, h * 0.45, h - 10, False)
    S.ellipse(img, (4, h - 34, 34, h - 10), (190, 150, 110), outline=2)
    return img


def _bones(w, h):
    """A bleached skull and bones on sand (flat)."""
    img = S.canvas(w, h)
    S.ellipse(img, (4, 6, w - 4, h - 6), (206, 170, 110, 170), outline=0, shading=False)
    bone = (246, 238, 218)
    S.ellipse(img, (w * 0.3, h * 0.18, w * 0.62, h * 0.7), bone, outline=2)
    S.ellipse(img, (w * 0.37, h * 0.36, w * 0.44, h * 0.46), "dark", outline=0, shading=False)
    S.ellipse(img, (w * 0.49, h * 0.36, w * 0.56, h * 0.46), "dark", outline=0, shading=False)
    S.line(img, [(w * 0.18, h * 0.72), (w * 0.45, h * 0.86)], bone, 6, outline=2)
    S.line(img, [(w * 0.6, h * 0.8), (w * 0.86, h * 0.62)], bone, 6, outline=2)
    return img


def _cracked_ground(w, h, seed):
    """A patch of dried, cracked ground with bones (flat)."""
    img = S.canvas(w, h)
    r = S.rng(seed)
    S.ellipse(img, (4, 4, w - 4, h - 4), (210, 168, 104, 200), outline=0, shading=False)
    d = ImageDraw.Draw(img)
    for _ in range(9):
        x, y = w / 2 + r.randint(-40, 40), h / 2 + r.randint(-20, 20)
        for _ in range(3):
            nx, ny = x + r.randint(-22, 22), y + r.randint(-14, 14)
            if ((nx - w / 2) / (w / 2 - 12)) ** 2 + ((ny - h / 2) / (h / 2 - 10)) ** 2 < 1:
                d.line([(x, y), (nx, ny)], fill=(140, 100, 60, 255), width=2)
                x, y = nx, ny
    S.paste(img, _bones(60, 40), w * 0.55, h * 0.25)
    return img


def _car(w, h, col, wrecked=True):
    """A car seen from above at an angle, wrecked by default."""
    img = S.canvas(w, h)
    S.ground_shadow(img, (4, h - 20, w, h))
    S.rounded_rect(img, (6, 16, w - 6, h - 10), 14, col)
    S.rounded_rect(img, (w * 0.28, 6, w * 0.74, h - 26), 10, S.light(col, 0.2))
    S.rect(img, (w * 0.33, 12, w * 0.69, h * 0.34), (140, 200, 230), outline=2)
    for x in (w * 0.2, w * 0.8):
        S.ellipse(img, (x - 11, h - 22, x + 11, h - 2), "dark", outline=2)
    if wrecked:
        d = ImageDraw.Draw(img)
        d.line([(w * 0.4, h * 0.4), (w * 0.5, h * 0.6), (w * 0.46, h * 0.75)], fill=S.OUTLINE, width=2)
        S.glow(img, (w * 0.05, 0, w * 0.35, h * 0.4), (90, 90, 90, 120), blur=5)
    return img


def _bus(w, h):
    """A yellow school bus blocking a street."""
    img = S.canvas(w, h)
    S.ground_shadow(img, (4, h - 22, w, h))
    S.rounded_rect(img, (4, 12, w - 4, h - 12), 12, (240, 180, 40))
    S.rect(img, (4, h - 34, w - 4, h - 24), (200, 80, 40), outline=2, shading=False)
    for i in range(6):
        x = 18 + i * (w - 36) / 6
        S.rect(img, (x, 22, x + (w - 36) / 6 - 6, 42), (150, 210, 236), outline=2, shading=False)
    for x in (36, w - 36):
        S.ellipse(img, (x - 13, h - 26, x + 13, h), "dark", outline=2)
    return img


def _building(w, h, col, seed, side):
    """A brick or concrete block with windows at the edge of the city."""
    img = S.canvas(w, h)
    r = S.rng(seed)
    S.ground_shadow(img, (4, h - 24, w - 2, h))
    S.rect(img, (6, 20, w - 6, h - 8), col)
    S.rect(img, (0, 6, w, 26), S.shade(col, 0.8))
    for row in range(4):
        for cc in range(3):
            x = 18 + cc * (w - 36) / 3
            y = 40 + row * (h - 80) / 4
            lit = r.random() < 0.3
            S.rect(img, (x, y, x + 20, y + 24), (250, 220, 120) if lit else (90, 120, 150), outline=2, shading=False)
    door_x = w * 0.7 if side == "left" else w * 0.3
    S.rect(img, (door_x - 14, h - 40, door_x + 14, h - 8), "wood_dark", outline=2)
    return img


def _barricade(w, h):
    """Concrete road blocks with a plank across them."""
    img = S.canvas(w, h)
    S.ground_shadow(img, (4, h - 20, w, h))
    for i, x in enumerate((4, w / 3, 2 * w / 3 - 4)):
        S.polygon(img, [(x, h - 8), (x + 10, 24), (x + w / 3 - 10, 24), (x + w / 3, h - 8)], (190, 190, 184))
        d = ImageDraw.Draw(img)
        for k in range(2):
            yy = 38 + k * 16
            d.line([(x + 12, yy), (x + w / 3 - 12, yy)], fill=(230, 90, 50, 255), width=6)
    S.rect(img, (12, 8, w - 12, 22), "wood", outline=2)
    return img


def _lava_pool(w, h):
    """A glowing pool of lava (flat)."""
    img = S.canvas(w, h)
    S.ellipse(img, (2, 2, w - 2, h - 2), (50, 36, 34), outline=2, shading=False)
    S.glow(img, (8, 8, w - 8, h - 8), (255, 120, 20, 255), blur=6)
    S.ellipse(img, (14, 12, w - 14, h - 12), (250, 110, 30), outline=0)
    S.ellipse(img, (w * 0.3, h * 0.3, w * 0.55, h * 0.5), (255, 220, 90), outline=0, shading=False)
    S.ellipse(img, (w * 0.6, h * 0.55, w * 0.72, h * 0.68), (255, 200, 80), outline=0, shading=False)
    return img


def _spire(w, h):
    """A dark obsidian spire with a lava vein."""
    img = S.canvas(w, h)
    S.ground_shadow(img, (6, h - 26, w - 2, h - 2))
    S.polygon(img, [(10, h - 12), (30, h * 0.4), (52, 6), (74, h * 0.3), (w - 8, h - 14)], (70, 56, 70))
    S.polygon(img, [(54, 20), (70, h * 0.34), (60, h * 0.6), (46, h * 0.36)], (110, 90, 120), outline=2)
    d = ImageDraw.Draw(img)
    d.line([(40, h * 0.6), (56, h * 0.8), (50, h - 16)], fill=(255, 130, 40, 255), width=3)
    return img


def _night_side(w, h, seed, right):
    """The dark wooded bank with a lamp along one side of the night scene."""
    img = S.canvas(w, h)
    r = S.rng(seed)
    dark = (30, 50, 56)
    # a dark wooded bank along the edge with a lamp post
    pts = [(0, 0), (w * 0.7, 0)]
    for k in range(1, 8):
        pts.append((w * (0.55 + 0.35 * r.random()), h * k / 8))
    pts += [(w * 0.6, h), (0, h)]
    if right:
        pts = [(w - x, y) for x, y in pts]
    S.polygon(img, pts, dark)
    for k in range(5):
        cx = w * (0.3 if not right else 0.7) + r.randint(-10, 10)
        cy = 30 + k * (h - 60) / 4
        S.ellipse(img, (cx - 34, cy - 30, cx + 34, cy + 30), (36, 76, 70), outline=3)
    lx = w * 0.62 if not right else w * 0.38
    S.glow(img, (lx - 36, h * 0.55 - 36, lx + 36, h * 0.55 + 36), (255, 220, 120, 120), blur=10)
    S.rect(img, (lx - 3, h * 0.55, lx + 3, h * 0.55 + 60), "gunmetal", outline=2)
    S.ellipse(img, (lx - 9, h * 0.55 - 12, lx + 9, h * 0.55 + 6), (255, 230, 140), outline=2)
    return img


def _grave(w, h):
    """A gravestone with a cross."""
    img = S.canvas(w, h)
    S.ground_shadow(img, (4, h - 18, w - 2, h))
    S.rounded_rect(img, (10, 6, w - 10, h - 8), 22, (130, 136, 150))
    d = ImageDraw.Draw(img)
    d.line([(w / 2, 22), (w / 2, 52)], fill=S.OUTLINE, width=4)
    d.line([(w / 2 - 12, 32), (w / 2 + 12, 32)], fill=S.OUTLINE, width=4)
    S.ellipse(img, (2, h - 22, 26, h - 4), (50, 90, 70), outline=2)
    return img


def _stone_lantern(w, h):
    """A lit stone lantern."""
    img = S.canvas(w, h)
    S.ground_shadow(img, (4, h - 18, w - 2, h))
    st = (140, 140, 150)
    S.rect(img, (w / 2 - 16, h - 26, w / 2 + 16, h - 6), st)
    S.rect(img, (w / 2 - 8, h * 0.45, w / 2 + 8, h - 24), st)
    S.glow(img, (w / 2 - 30, h * 0.22 - 20, w / 2 + 30, h * 0.22 + 30), (255, 220, 120, 150), blur=8)
    S.rect(img, (w / 2 - 18, h * 0.22, w / 2 + 18, h * 0.46), (255, 214, 120))
    S.polygon(img, [(4, h * 0.24), (w / 2, 4), (w - 4, h * 0.24)], st)
    return img


def _tower_stump(w, h):
    """The broken stump of a stone tower."""
    img = S.canvas(w, h)
    S.ground_shadow(img, (4, h - 18, w - 2, h))
    st = (110, 110, 124)
    S.polygon(img, [(8, h - 8), (8, 20), (24, 8), (40, 22), (60, 6), (82, 18), (w - 8, 12), (w - 8, h - 8)], st)
    d = ImageDraw.Draw(img)
    for yy in range(30, h - 8, 16):
        d.line([(10, yy), (w - 10, yy)], fill=(80, 80, 92, 255), width=2)
        for xx in range(18 + (yy // 16 % 2) * 12, w - 12, 24):
            d.line([(xx, yy), (xx, yy + 16)], fill=(80, 80, 92, 255), width=2)
    return img


def _bridge(w, h, broken=False):
    """A stone bridge with lamps that the enemies walk under, whole or broken."""
    img = S.canvas(w, h)
    st = (96, 100, 118)
    S.rect(img, (0, 12, w, h - 10), st, shading=False)
    d = ImageDraw.Draw(img)
    for x in range(24, w, 48):
        d.line([(x, 16), (x, h - 14)], fill=(80, 84, 100, 255), width=2)
    S.rect(img, (0, 4, w, 16), (130, 134, 150), outline=2, shading=False)
    S.rect(img, (0, h - 16, w, h - 4), (110, 114, 130), outline=2, shading=False)
    if broken:
        gap = S.canvas(w, h)
        ImageDraw.Draw(gap).polygon([(w * 0.44, 0), (w * 0.58, 0), (w * 0.55, h), (w * 0.46, h)], fill=(0, 0, 0, 255))
        a = np.asarray(img).copy()
        a[np.asarray(gap)[..., 3] > 0] = 0
        img = Image.fromarray(a, "RGBA")
        S.ellipse(img, (w * 0.4, h * 0.3, w * 0.47, h * 0.7), st, outline=2)
    for x in range(30, w - 20, 70):
        S.glow(img, (x - 14, h / 2 - 14, x + 14, h / 2 + 14), (255, 220, 120, 160), blur=5)
        S.ellipse(img, (x - 5, h / 2 - 5, x + 5, h / 2 + 5), (255, 236, 160), outline=2)
    return img


def _lantern_string(w, h, seed):
    """A string of paper lanterns hanging across the field."""
    img = S.canvas(w, h)
    r = S.rng(seed)
    d = ImageDraw.Draw(img)
    pts = [(x, 10 + 22 * math.sin(math.pi * x / w)) for x in range(0, w + 1, 8)]
    d.line(pts, fill=S.OUTLINE, width=3)
    cols = [(240, 80, 60), (250, 200, 70), (120, 200, 240), (240, 120, 200)]
    r.shuffle(cols)
    for i, x in enumerate(range(24, w - 10, 44)):
        y = 10 + 22 * math.sin(math.pi * x / w)
        c = cols[i % 4]
        S.glow(img, (x - 14, y + 2, x + 14, y + 30), c + (140,), blur=5)
        S.rounded_rect(img, (x - 8, y + 4, x + 8, y + 26), 6, c, outline=2)
    return img


def _branch(w, h):
    """A leafy branch reaching in from the right."""
    img = S.canvas(w, h)
    S.line(img, [(w, h * 0.2), (w * 0.6, h * 0.45), (w * 0.25, h * 0.5), (4, h * 0.7)], "wood_dark", 12)
    for x, y, rr in ((w * 0.75, h * 0.3, 30), (w * 0.45, h * 0.55, 34), (w * 0.18, h * 0.58, 26),
                     (w * 0.6, h * 0.7, 22)):
        S.ellipse(img, (x - rr, y - rr * 0.8, x + rr, y + rr * 0.8), (30, 72, 64), outline=3)
    return img


def _rope_bridge(w, h):
    """A plank rope bridge with two lanterns."""
    img = S.canvas(w, h)
    d = ImageDraw.Draw(img)
    for k in range(14):
        x = 6 + k * (w - 12) / 14
        S.rect(img, (x, 18, x + (w - 12) / 14 - 4, h - 18), "wood", outline=2)
    for y in (12, h - 12):
        d.line([(0, y), (w, y)], fill=(200, 170, 110, 255), width=4)
    for x in (30, w - 30):
        S.glow(img, (x - 16, h / 2 - 16, x + 16, h / 2 + 16), (255, 220, 120, 170), blur=5)
        S.rounded_rect(img, (x - 7, h / 2 - 10, x + 7, h / 2 + 10), 5, (255, 200, 80), outline=2)
    return img


DECOR_SIZE = {
    "element0_1": (130, 100), "element0_2": (150, 124), "element0_3": (150, 100), "element0_4": (120, 80),
    "element1_1": (230, 130), "element1_2": (150, 210), "element1_3": (150, 210),
    "element2_1": (170, 100), "element2_2": (190, 110), "element2_3": (110, 130), "element2_4": (100, 70),
    "element3_1": (130, 84), "element3_2": (150, 84), "element3_3": (220, 96), "element3_4": (136, 210),
    "element3_5": (148, 210),
    "element4_1": (130, 100), "element4_2": (120, 160),
    "element5_1": (154, 420), "element5_2": (160, 420), "element5_3": (80, 92), "element5_4": (80, 116),
    "element5_5": (120, 64), "element5_51": (420, 70), "element5_52": (420, 70), "element5_53": (300, 64),
    "element5_54": (300, 150), "element5_55": (480, 80),
}


def _trail_row(name, grid_row):
    """The picture row (from the top) of a decor picture that a trail along grid_row crosses."""
    _, y = DECOR_POS[name]
    _, h = DECOR_SIZE[name]
    return int(round((y + h / 2.0) - (grid_row * CELL + 16)))


def _decor(name):
    """Draw the decor picture of a frame name without ".png"."""
    w, h = DECOR_SIZE[name]
    draw = {
        "element0_1": lambda: _boulders(w, h, "stone", 1),
        "element0_2": lambda: _garden(w, h, _trail_row("element0_2", 16)),
        "element0_3": lambda: _pond(w, h, _trail_row("element0_3", 11)),
        "element0_4": lambda: _flower_patch(w, h, 4),
        "element1_1": lambda: _ice_gate(w, h),
        "element1_2": lambda: _pines(w, h, 12, _trail_row("element1_2", 15)),
        "element1_3": lambda: _pines(w, h, 13, _trail_row("element1_3", 15)),
        "element2_1": lambda: _cracked_ground(w, h, 21),
        "element2_2": lambda: _mesa(w, h),
        "element2_3": lambda: _cacti(w, h),
        "element2_4": lambda: _bones(w, h),
        "element3_1": lambda: _car(w, h, (70, 130, 200)),
        "element3_2": lambda: _barricade(w, h),
        "element3_3": lambda: _bus(w, h),
        "element3_4": lambda: _building(w, h, (190, 120, 90), 34, "left"),
        "element3_5": lambda: _building(w, h, (120, 140, 170), 35, "right"),
        "element4_1": lambda: _lava_pool(w, h),
        "element4_2": lambda: _spire(w, h),
        "element5_1": lambda: _night_side(w, h, 51, False),
        "element5_2": lambda: _night_side(w, h, 52, True),
        "element5_3": lambda: _grave(w, h),
        "element5_4": lambda: _stone_lantern(w, h),
        "element5_5": lambda: _tower_stump(w, h),
        "element5_51": lambda: _bridge(w, h),
        "element5_52": lambda: _bridge(w, h, broken=True),
        "element5_53": lambda: _rope_bridge(w, h),
        "element5_54": lambda: _branch(w, h),
        "element5_55": lambda: _lantern_string(w, h, 55),
    }[name]
    img = draw()
    assert img.size == (w, h), name
    return img


_decor_cache = {}


def decor(name):
    """The decor picture of a frame name without ".png" (cached: shapes and sheets share it)."""
    if name not in _decor_cache:
        _decor_cache[name] = _decor(name)
    return _decor_cache[name]


# ------------------------------------------------------------------ wall

def wall():
    """The sandbag parapet around the player's post; its bottom left sits at (365, 0)."""
    w, h = WALL_SIZE
    img = S.canvas(w, h)
    bag = (196, 174, 120)
    # a half ring of sandbags: three rows, the top row on the field side
    cx, cy = w / 2, h + 10
    for row, (rad, n) in enumerate(((100, 9), (78, 7))):
        for k in range(n):
            a = math.pi * (0.06 + 0.88 * (k + 0.5 * (row % 2)) / (n - 1 + 0.5 * (row % 2)))
            x = cx - math.cos(a) * rad
            y = cy - math.sin(a) * rad * 0.95
            bw, bh = 30, 20
            S.rounded_rect(img, (x - bw / 2, y - bh / 2, x + bw / 2, y + bh / 2), 9, bag, outline=2)
    # a wooden beam on top, in front of the gunner
    S.rounded_rect(img, (cx - 56, 4, cx + 56, 18), 6, "wood", outline=2)
    return img


# ------------------------------------------------------------------ level-select pictures

SCENE_PIC = (276, 184)


def scene_picture(scene):
    """The level-select picture of a scene: its battlefield with the first level's decor."""
    bg = background(scene).convert("RGBA")
    for name in SCENE_PREVIEW_DECOR[scene]:
        x, y = DECOR_POS[name]
        d = decor(name)
        S.paste(bg, d, x - d.width // 2, (H - y) - d.height // 2)
    S.paste(bg, wall(), WALL_POS[0], H - WALL_SIZE[1])
    pic = bg.resize(SCENE_PIC, Image.LANCZOS)
    d = ImageDraw.Draw(pic)
    d.rectangle([0, 0, SCENE_PIC[0] - 1, SCENE_PIC[1] - 1], outline=S.OUTLINE, width=4)
    d.rectangle([4, 4, SCENE_PIC[0] - 5, SCENE_PIC[1] - 5], outline=(255, 240, 200, 255), width=2)
    return pic.convert("RGB")


def locked_cover():
    """The cover laid over a locked scene or level picture (opaque, the lock sits on it)."""
    w, h = SCENE_PIC
    img = S.vertical_gradient(w, h, (70, 76, 90), (40, 44, 54))
    d = ImageDraw.Draw(img)
    for x in range(-h, w, 18):
        d.line([(x, h), (x + h, 0)], fill=(60, 64, 76, 255), width=6)
    d.rectangle([0, 0, w - 1, h - 1], outline=S.OUTLINE, width=4)
    d.rectangle([4, 4, w - 5, h - 5], outline=(150, 150, 160, 255), width=2)
    return img.convert("RGB")


# ------------------------------------------------------------------ shapes from alpha

def _hull(points):
    """Convex hull (monotone chain), counter-clockwise in the given coordinates."""
    pts = sorted(set(points))
    if len(pts) <= 2:
        return pts

    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])
    lower, upper = [], []
    for p in pts:
        while len(lower) >= 2 and cross(lower[-2], lower[-1], p) <= 0:
            lower.pop()
        lower.append(p)
    for p in reversed(pts):
        while len(upper) >= 2 and cross(upper[-2], upper[-1], p) <= 0:
            upper.pop()
        upper.append(p)
    return lower[:-1] + upper[:-1]


def _area(poly):
    """Signed area of a polygon (positive when counter-clockwise, y up)."""
    return 0.5 * sum(poly[i][0] * poly[(i + 1) % len(poly)][1] - poly[(i + 1) % len(poly)][0] * poly[i][1]
                     for i in range(len(poly)))


def _reduce(poly, maxv=8):
    """Drop hull vertices, each time the one whose loss costs the least area, down to maxv."""
    poly = list(poly)
    while len(poly) > maxv:
        best, cost = 0, None
        for i in range(len(poly)):
            a, b, c = poly[i - 1], poly[i], poly[(i + 1) % len(poly)]
            t = abs((b[0] - a[0]) * (c[1] - a[1]) - (c[0] - a[0]) * (b[1] - a[1])) / 2
            if cost is None or t < cost:
                best, cost = i, t
        poly.pop(best)
    return poly


def _pieces(alpha, y0, y1, gap=4):
    """Convex pieces covering the opaque pixels of the rows y0..y1 (image coordinates): one
    per run of occupied columns, so two things side by side get a piece each."""
    band = alpha[y0:y1]
    cols = band.any(axis=0)
    runs, x = [], 0
    xs = np.nonzero(cols)[0]
    if not len(xs):
        return []
    start = prev = int(xs[0])
    for x in xs[1:]:
        x = int(x)
        if x - prev > gap:
            runs.append((start, prev + 1))
            start = x
        prev = x
    runs.append((start, prev + 1))
    out = []
    for r0, r1 in runs:
        pts = []
        for y in range(y0, y1):
            row = np.nonzero(alpha[y, r0:r1])[0]
            if len(row):
                for yy in (y, y + 1):
                    pts.append((r0 + int(row[0]), yy))
                    pts.append((r0 + int(row[-1]) + 1, yy))
        if len(pts) >= 3:
            h = _hull(pts)
            if len(h) >= 3:
                out.append(h)
    return out


def shape_polygons(img, threshold=128, max_pieces=6, fill_goal=0.86):
    """Convex polygons (<= 8 vertices, counter-clockwise, y up, relative to the picture's
    centre) covering the opaque part of img. The outline is cut into horizontal bands, one
    convex piece per band, with more bands until the pieces hug the picture closely enough."""
    a = np.asarray(img.getchannel("A")) >= threshold
    rows = np.nonzero(a.any(axis=1))[0]
    if not len(rows):
        return []
    top, bot = int(rows[0]), int(rows[-1]) + 1
    opaque = int(a.sum())
    best = None
    for n in range(1, max_pieces + 1):
        cuts = [top + (bot - top) * k // n for k in range(n + 1)]
        pieces = []
        for y0, y1 in zip(cuts, cuts[1:]):
            pieces += [_reduce(p) for p in _pieces(a, y0, y1)]
        covered = sum(abs(_area(p)) for p in pieces)
        best = pieces
        if opaque / max(covered, 1) >= fill_goal:
            break
    cx, cy = img.width / 2.0, img.height / 2.0
    out = []
    for p in best:
        q = [(round(x - cx, 1), round(cy - y, 1)) for x, y in p]
        if _area(q) < 0:
            q.reverse()
        out.append(q)
    return out


def check_polygon(poly, w, h):
    """Raise ValueError unless poly is a convex, counter-clockwise polygon of 3 to 8 vertices
    inside the w x h picture (centre origin): the physics engine accepts nothing else."""
    n = len(poly)
    if not 3 <= n <= 8:
        raise ValueError("polygon with %d vertices" % n)
    for i in range(n):
        a, b, c = poly[i], poly[(i + 1) % n], poly[(i + 2) % n]
        if (b[0] - a[0]) * (c[1] - b[1]) - (b[1] - a[1]) * (c[0] - b[0]) <= 0:
            raise ValueError("polygon not convex and counter-clockwise at vertex %d" % ((i + 1) % n))
        if abs(a[0]) > w / 2 + 0.01 or abs(a[1]) > h / 2 + 0.01:
            raise ValueError("vertex %r outside the picture" % (a,))
    if abs(_area(poly)) < 4:
        raise ValueError("degenerate polygon")


def _fixture_xml(polys):
    """The XML of one polygon fixture holding the given convex pieces."""
    parts = ["            <dict>",
             "                <key>density</key><real>1</real>",
             "                <key>friction</key><real>0.5</real>",
             "                <key>restitution</key><real>0</real>",
             "                <key>filter_categoryBits</key><integer>1</integer>",
             "                <key>filter_maskBits</key><integer>65535</integer>",
             "                <key>filter_groupIndex</key><integer>0</integer>",
             "                <key>isSensor</key><false/>",
             "                <key>fixture_type</key><string>POLYGON</string>",
             "                <key>polygons</key>",
             "                <array>"]
    for p in polys:
        parts.append("                    <array>")
        for x, y in p:
            parts.append("                        <string>{%g,%g}</string>" % (x, y))
        parts.append("                    </array>")
    parts += ["                </array>", "            </dict>"]
    return "\n".join(parts)


def shapes_plist(names):
    """The XML plist text of the obstacle shapes of the given decor names."""
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<plist version="1.0">', '<dict>', '    <key>bodies</key>', '    <dict>']
    for name in names:
        img = decor(name)
        polys = shape_polygons(img)
        for poly in polys:
            check_polygon(poly, img.width, img.height)
        out += ["        <key>%s</key>" % name, "        <dict>",
                "            <key>anchorpoint</key><string>{0.5,0.5}</string>",
                "            <key>fixtures</key>", "            <array>",
                _fixture_xml(polys), "            </array>", "        </dict>"]
    out += ['    </dict>', '    <key>metadata</key>', '    <dict>',
            '        <key>format</key><integer>1</integer>',
            '        <key>ptm_ratio</key><real>32</real>', '    </dict>', '</dict>', '</plist>', '']
    return "\n".join(out)


# ------------------------------------------------------------------ module contract

def common_frames():
    """Decor frames and the wall, for the shared sheets."""
    frames = {name + ".png": decor(name) for name in DECOR_SIZE}
    frames["wall.png"] = wall()
    return frames


def files():
    """The backgrounds, the level-select pictures and the locked cover, by file name."""
    out = {}
    for s in range(6):
        out["bg_%d.jpg" % s] = background(s)
        out["scene%d.jpg" % s] = scene_picture(s)
    out["scene00.jpg"] = locked_cover()
    return out


def write(out_dir):
    """The two obstacle shape files: scenes 0 to 2 in the first, 3 to 5 in the second."""
    first = [n for n in OBSTACLES if n[7] in "012"]
    second = [n for n in OBSTACLES if n[7] in "345"]
    for fname, names in (("ElementShap.plist", first), ("ElementShap1.plist", second)):
        with open(os.path.join(out_dir, fname), "w", encoding="utf-8", newline="\n") as f:
            f.write(shapes_plist(names))
