"""Contact sheet: every frame of every sheet (and every loose picture), labelled with its name.

Written to docs/contact-sheet-1.png, docs/contact-sheet-2.png ... so that a reviewer can see
the whole pack at a glance. Frames are shown at most CELL px on their longer side over a
checkerboard, so transparent edges stay visible.
"""
import os

from PIL import Image, ImageDraw

from art import style

CELL = 120
LABEL_H = 26
COLS = 16
ROWS = 12


def _checker(w, h, step=8):
    img = Image.new("RGBA", (w, h), (205, 205, 205, 255))
    d = ImageDraw.Draw(img)
    for y in range(0, h, step):
        for x in range((y // step) % 2 * step, w, 2 * step):
            d.rectangle([x, y, x + step - 1, y + step - 1], fill=(235, 235, 235, 255))
    return img


def _thumb(img):
    img = img.convert("RGBA")
    s = min(1.0, CELL / max(img.width, img.height, 1))
    if s < 1.0:
        img = img.resize((max(1, int(img.width * s)), max(1, int(img.height * s))), Image.LANCZOS)
    return img


def _tile(label, img):
    tile = Image.new("RGBA", (CELL + 8, CELL + LABEL_H + 8), (255, 255, 255, 255))
    t = _thumb(img)
    bg = _checker(t.width, t.height)
    bg.alpha_composite(t)
    tile.paste(bg, ((tile.width - t.width) // 2, 4 + (CELL - t.height) // 2))
    d = ImageDraw.Draw(tile)
    f = style.font(10, "sans")
    name = label if len(label) <= 24 else label[:23] + "…"
    d.text((tile.width // 2, CELL + 8), name, font=f, fill=(0, 0, 0, 255), anchor="mt")
    d.text((tile.width // 2, CELL + 19), f"{img.width}x{img.height}", font=f, fill=(90, 90, 90, 255), anchor="mt")
    return tile


def write(entries, docs_dir):
    """entries: list of (section, name, image). Writes the pages; returns their paths."""
    os.makedirs(docs_dir, exist_ok=True)
    for old in os.listdir(docs_dir):
        if old.startswith("contact-sheet") and old.endswith(".png"):
            os.remove(os.path.join(docs_dir, old))
    per_page = COLS * ROWS
    tw, th = CELL + 8, CELL + LABEL_H + 8
    pages, paths = [entries[i:i + per_page] for i in range(0, len(entries), per_page)], []
    for p, chunk in enumerate(pages, 1):
        page = Image.new("RGBA", (COLS * tw, 30 + ROWS * th), (255, 255, 255, 255))
        d = ImageDraw.Draw(page)
        sections = sorted(set(s for s, _, _ in chunk), key=lambda s: [e[0] for e in chunk].index(s))
        d.text((8, 6), f"Holdline asset pack, page {p}/{len(pages)}: " + ", ".join(sections),
               font=style.font(16, "bold"), fill=(0, 0, 0, 255))
        for i, (section, name, img) in enumerate(chunk):
            page.paste(_tile(name, img), ((i % COLS) * tw, 30 + (i // COLS) * th))
        path = os.path.join(docs_dir, f"contact-sheet-{p}.png")
        page.convert("RGB").save(path, format="PNG", optimize=True)
        paths.append(path)
    return paths
