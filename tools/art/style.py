"""House style shared by every art module: palette, outline and small drawing helpers.

Light comes from the upper left: every filled shape gets one highlight (upper left) and
one shade (lower right) over a flat fill, then the thick dark outline on top.
Sizes are in pixels, which equal design points. Keep this module stable: other modules
depend on its names and signatures.
"""
import os
import random

from PIL import Image, ImageDraw, ImageFilter, ImageFont

# ---------------------------------------------------------------- palette
OUTLINE = (42, 28, 20, 255)          # #2a1c14, the house outline colour
OUTLINE_W = 3                        # characters, big pictures
OUTLINE_W_SMALL = 2                  # small icons (below ~48 px)
SHADOW = (0, 0, 0, 60)               # soft ground shadow under standing figures

PALETTE = {
    "skin": (241, 194, 150, 255),
    "skin_dark": (196, 140, 100, 255),
    "khaki": (170, 150, 90, 255),
    "olive": (104, 124, 60, 255),
    "olive_dark": (70, 86, 40, 255),
    "army": (86, 110, 64, 255),
    "steel": (150, 160, 172, 255),
    "steel_dark": (90, 98, 110, 255),
    "gunmetal": (62, 66, 76, 255),
    "wood": (150, 96, 52, 255),
    "wood_dark": (104, 64, 34, 255),
    "brick": (176, 82, 58, 255),
    "stone": (160, 150, 136, 255),
    "sand": (222, 196, 140, 255),
    "grass": (110, 170, 70, 255),
    "grass_dark": (70, 120, 50, 255),
    "dirt": (140, 104, 70, 255),
    "snow": (236, 244, 250, 255),
    "ice": (150, 216, 244, 255),
    "water": (70, 150, 210, 255),
    "red": (214, 56, 46, 255),
    "red_dark": (150, 30, 30, 255),
    "orange": (240, 140, 40, 255),
    "yellow": (250, 212, 60, 255),
    "gold": (246, 190, 40, 255),
    "gold_dark": (196, 130, 20, 255),
    "green": (80, 180, 70, 255),
    "lime": (170, 220, 70, 255),
    "blue": (60, 120, 210, 255),
    "blue_dark": (36, 70, 150, 255),
    "cyan": (80, 200, 230, 255),
    "purple": (140, 80, 180, 255),
    "purple_dark": (90, 46, 124, 255),
    "pink": (236, 120, 160, 255),
    "brown": (120, 80, 50, 255),
    "grey": (128, 128, 128, 255),
    "dark": (50, 46, 52, 255),
    "white": (250, 250, 245, 255),
    "black": (20, 18, 20, 255),
    "panel": (92, 64, 40, 255),       # wooden panel body
    "panel_light": (150, 108, 66, 255),
    "panel_inner": (238, 220, 180, 255),
    "button": (60, 150, 220, 255),
    "button_green": (80, 176, 64, 255),
    "button_red": (210, 70, 50, 255),
    "disabled": (140, 140, 140, 255),
}

FONT_DIRS = ["/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/wqy"]
FONT_FILES = {
    "sans": "DejaVuSans.ttf",
    "bold": "DejaVuSans-Bold.ttf",
    "cjk": "wqy-microhei.ttc",
}


def color(name_or_rgba):
    """Palette lookup: accepts a palette name or an RGB(A) tuple."""
    if isinstance(name_or_rgba, str):
        return PALETTE[name_or_rgba]
    c = tuple(name_or_rgba)
    return c if len(c) == 4 else c + (255,)


def shade(c, f=0.72):
    """The shade tone of a fill (darker, for the lower right)."""
    c = color(c)
    return (int(c[0] * f), int(c[1] * f), int(c[2] * f), c[3])


def light(c, f=0.45):
    """The highlight tone of a fill (mixed toward white, for the upper left)."""
    c = color(c)
    return tuple(int(v + (255 - v) * f) for v in c[:3]) + (c[3],)


def mix(a, b, t):
    """Linear blend of two colours (t=0 gives a)."""
    a, b = color(a), color(b)
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(4))


def with_alpha(c, alpha):
    """The colour with another alpha."""
    c = color(c)
    return c[:3] + (int(alpha),)


def rng(seed):
    """A deterministic random source; every module seeds its own."""
    return random.Random(seed)


def canvas(w, h, fill=(0, 0, 0, 0)):
    """A new RGBA image."""
    return Image.new("RGBA", (int(w), int(h)), fill)


def paste(dst, src, x, y):
    """Alpha-composite src onto dst with its top left at (x, y)."""
    dst.alpha_composite(src, (int(round(x)), int(round(y))))
    return dst


def paste_center(dst, src, cx, cy):
    """Alpha-composite src onto dst centred on (cx, cy)."""
    return paste(dst, src, cx - src.width / 2, cy - src.height / 2)


def _mask_from(size, draw_fn):
    m = Image.new("L", size, 0)
    draw_fn(ImageDraw.Draw(m))
    return m


def _shaded_fill(img, mask, fill, shading=True):
    """Fill the mask with flat colour, a highlight in the upper left and a shade in the lower right."""
    fill = color(fill)
    bbox = mask.getbbox()
    if not bbox:
        return
    layer = Image.new("RGBA", img.size, fill)
    if shading:
        x0, y0, x1, y1 = bbox
        w, h = x1 - x0, y1 - y0
        # shade: the mask shifted up-left, removed from the mask, leaves the lower right rim
        off = max(2, int(min(w, h) * 0.18))
        shifted = Image.new("L", img.size, 0)
        shifted.paste(mask, (-off, -off))
        shade_m = Image.eval(Image.composite(Image.new("L", img.size, 0), mask, shifted), lambda v: v)
        layer.paste(shade(fill), (0, 0), shade_m)
        # highlight: a small ellipse in the upper left quarter, clipped by the mask
        hl = Image.new("L", img.size, 0)
        d = ImageDraw.Draw(hl)
        d.ellipse([x0 + w * 0.12, y0 + h * 0.1, x0 + w * 0.45, y0 + h * 0.38], fill=255)
        hl = Image.composite(hl, Image.new("L", img.size, 0), mask)
        layer.paste(light(fill), (0, 0), hl)
    out = Image.new("RGBA", img.size, (0, 0, 0, 0))
    out.paste(layer, (0, 0), mask)
    img.alpha_composite(out)


def _outline(img, mask, width, col=OUTLINE):
    """Draw the outline ring around a mask (the mask grown by width minus the mask)."""
    if width <= 0:
        return
    grown = mask
    for _ in range(int(width)):
        grown = grown.filter(ImageFilter.MaxFilter(3))
    ring = Image.composite(Image.new("L", img.size, 0), grown, mask)
    # also a thin inner rim so the outline sits on the edge, not only outside it
    inner = mask.filter(ImageFilter.MinFilter(3))
    rim = Image.composite(Image.new("L", img.size, 0), mask, inner)
    ring = Image.eval(Image.merge("L", [ring]), lambda v: v)
    both = Image.new("L", img.size, 0)
    both.paste(255, (0, 0), ring)
    both.paste(255, (0, 0), rim)
    layer = Image.new("RGBA", img.size, color(col))
    out = Image.new("RGBA", img.size, (0, 0, 0, 0))
    out.paste(layer, (0, 0), both)
    img.alpha_composite(out)


def shape(img, mask, fill, outline=OUTLINE_W, shading=True, outline_color=OUTLINE):
    """Paint any mask (L image the size of img) in the house style: shaded fill plus outline."""
    bbox = mask.getbbox()
    if not bbox:
        return img
    # work on the shape's own neighbourhood only: big canvases with many small parts stay fast
    m = int(outline) + 2
    box = (max(0, bbox[0] - m), max(0, bbox[1] - m), min(img.width, bbox[2] + m), min(img.height, bbox[3] + m))
    local = Image.new("RGBA", (box[2] - box[0], box[3] - box[1]), (0, 0, 0, 0))
    local_mask = mask.crop(box)
    _shaded_fill(local, local_mask, fill, shading)
    _outline(local, local_mask, outline, outline_color)
    img.alpha_composite(local, (box[0], box[1]))
    return img


def ellipse(img, box, fill, outline=OUTLINE_W, shading=True):
    """Outlined, shaded ellipse inside box (x0, y0, x1, y1)."""
    m = _mask_from(img.size, lambda d: d.ellipse([int(v) for v in box], fill=255))
    return shape(img, m, fill, outline, shading)


def polygon(img, points, fill, outline=OUTLINE_W, shading=True):
    """Outlined, shaded polygon through points [(x, y), ...]."""
    pts = [(float(x), float(y)) for x, y in points]
    m = _mask_from(img.size, lambda d: d.polygon(pts, fill=255))
    return shape(img, m, fill, outline, shading)


def rounded_rect(img, box, radius, fill, outline=OUTLINE_W, shading=True):
    """Outlined, shaded rounded rectangle inside box (x0, y0, x1, y1)."""
    m = _mask_from(img.size, lambda d: d.rounded_rectangle([int(v) for v in box], radius=int(radius), fill=255))
    return shape(img, m, fill, outline, shading)


def rect(img, box, fill, outline=OUTLINE_W, shading=True):
    """Outlined, shaded rectangle inside box (x0, y0, x1, y1)."""
    return rounded_rect(img, box, 0, fill, outline, shading)


def line(img, points, fill, width, outline=OUTLINE_W):
    """A thick stroke with the house outline around it (limbs, barrels, cables)."""
    pts = [(float(x), float(y)) for x, y in points]
    m = _mask_from(img.size, lambda d: (d.line(pts, fill=255, width=int(width), joint="curve"),
                                        [d.ellipse([x - width / 2, y - width / 2, x + width / 2, y + width / 2], fill=255)
                                         for x, y in (pts[0], pts[-1])]))
    return shape(img, m, fill, outline, shading=False)


def ground_shadow(img, box, alpha=60):
    """The soft black ground shadow under standing figures, inside box."""
    layer = canvas(*img.size)
    ImageDraw.Draw(layer).ellipse([int(v) for v in box], fill=(0, 0, 0, alpha))
    layer = layer.filter(ImageFilter.GaussianBlur(1.5))
    img.alpha_composite(layer)
    return img


def vertical_gradient(w, h, top, bottom):
    """An RGBA image fading from top colour to bottom colour."""
    top, bottom = color(top), color(bottom)
    img = canvas(w, h)
    px = ImageDraw.Draw(img)
    for y in range(int(h)):
        t = y / max(1, h - 1)
        px.line([(0, y), (w, y)], fill=mix(top, bottom, t))
    return img


def glow(img, box, col, blur=6):
    """A soft additive-looking glow blob (flashes, magic, lights)."""
    layer = canvas(*img.size)
    ImageDraw.Draw(layer).ellipse([int(v) for v in box], fill=color(col))
    layer = layer.filter(ImageFilter.GaussianBlur(blur))
    img.alpha_composite(layer)
    return img


def fade(img, alpha_factor):
    """The image with its alpha multiplied by alpha_factor (0..1), for death and fade frames."""
    r, g, b, a = img.split()
    a = a.point(lambda v: int(v * alpha_factor))
    return Image.merge("RGBA", (r, g, b, a))


def flip(img):
    """Mirror left-right."""
    return img.transpose(Image.FLIP_LEFT_RIGHT)


_font_cache = {}


def font(size, kind="bold"):
    """A bundled font at size px: kind 'sans', 'bold' or 'cjk' (WenQuanYi Micro Hei, for Chinese)."""
    key = (int(size), kind)
    if key not in _font_cache:
        name = FONT_FILES[kind]
        for d in FONT_DIRS:
            p = os.path.join(d, name)
            if os.path.exists(p):
                _font_cache[key] = ImageFont.truetype(p, int(size))
                break
        else:
            _font_cache[key] = ImageFont.load_default()
    return _font_cache[key]


def text_size(s, size, kind="bold"):
    """Width and height in px of a text drawn with text()."""
    f = font(size, kind)
    x0, y0, x1, y1 = f.getbbox(s)
    return x1 - x0, y1 - y0


def text(img, xy, s, size, fill="white", kind="bold", outline=OUTLINE_W_SMALL, anchor="mm", outline_color=OUTLINE):
    """Draw a caption with the house outline; anchor as in PIL ('mm' = centred on xy).

    Use kind 'cjk' for Chinese. Text is drawn in a cartoon way: white-ish fill, dark stroke.
    """
    d = ImageDraw.Draw(img)
    d.text((float(xy[0]), float(xy[1])), s, font=font(size, kind), fill=color(fill), anchor=anchor,
           stroke_width=int(outline), stroke_fill=color(outline_color))
    return img


def fit_text(img, box, s, max_size, fill="white", kind="bold", outline=OUTLINE_W_SMALL):
    """Draw s centred in box, shrinking the size until it fits."""
    x0, y0, x1, y1 = box
    size = int(max_size)
    while size > 6:
        w, h = text_size(s, size, kind)
        if w + 2 * outline <= x1 - x0 and h + 2 * outline <= y1 - y0:
            break
        size -= 1
    return text(img, ((x0 + x1) / 2, (y0 + y1) / 2), s, size, fill, kind, outline)


def crop_to_content(img, pad=0):
    """Crop transparent borders (keeps pad px around the content); returns img if empty."""
    bb = img.getchannel("A").getbbox()
    if not bb:
        return img
    x0, y0, x1, y1 = bb
    return img.crop((max(0, x0 - pad), max(0, y0 - pad), min(img.width, x1 + pad), min(img.height, y1 + pad)))


def placeholder(w, h, label, fill="grey"):
    """A clearly marked box for a picture that is not drawn yet (never ship these)."""
    img = canvas(w, h)
    rounded_rect(img, (1, 1, w - 2, h - 2), 4, fill, outline=OUTLINE_W_SMALL)
    fit_text(img, (2, 2, w - 2, h - 2), label, 14)
    return img
