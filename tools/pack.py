"""Sprite-sheet packer and plist writer.

Frames are packed unrotated with 2 px of transparent padding, shelf by shelf, tallest first,
into sheets of at most 2048 x 2048. The sheets are filled in order and the frames are spread
over all of them by area, so every sheet the game loads exists and none is needlessly large.

A sheet may be given a group of its own (the battle's units, with their shadow and health bar,
so that a crowd draws from one texture in one run): that group goes into that sheet alone, its
frames trimmed to their opaque box (the plist's offset and sourceSize put them back in place)
but for the copies of loose pictures; the other frames are packed untrimmed over the other
sheets.
"""
import os
from xml.sax.saxutils import escape

import numpy as np
from PIL import Image

MAX_SIDE = 2048
PAD = 2
# Below this alpha a pixel's own colour is not trusted: the drawing's smoothing leaves black in
# pixels it barely covers, and a texture drawn scaled up spreads that black into a dark rim.
BLEED_BELOW = 24


class PackError(Exception):
    """A frame set that cannot be packed into the sheets it was given."""


def _order(frames):
    """Tallest first, then widest, then by name, so the layout is the same on every run."""
    return sorted(frames.items(), key=lambda kv: (-kv[1].height, -kv[1].width, kv[0]))


def _shelf_place(items, max_side):
    """Place items on shelves; returns (placements {name: (x, y)}, used_w, used_h, rest)."""
    placements, x, y, shelf_h, used_w = {}, PAD, PAD, 0, 0
    rest = []
    for i, (name, img) in enumerate(items):
        w, h = img.size
        if w + 2 * PAD > max_side or h + 2 * PAD > max_side:
            raise PackError(f"frame {name} ({w}x{h}) is larger than a sheet")
        if x + w + PAD > max_side:
            x, y, shelf_h = PAD, y + shelf_h + PAD, 0
        if y + h + PAD > max_side:
            rest = items[i:]
            break
        placements[name] = (x, y)
        x += w + PAD
        shelf_h = max(shelf_h, h)
        used_w = max(used_w, x)
    used_h = max((placements[n][1] + img.height + PAD for n, img in items if n in placements), default=PAD)
    return placements, used_w, used_h, rest


def split(frames, count):
    """Split frames into count groups that each fit one sheet, of about equal area.

    Sheets are filled in order: each takes frames (tallest first) until it holds its share
    of the remaining area or nothing more fits; the last one must take the rest.
    """
    items = _order(frames)
    groups = []
    for k in range(count):
        left = count - k
        total = sum(img.width * img.height for _, img in items)
        budget = total / left if left > 1 else float("inf")
        taken, area = [], 0
        for name, img in items:
            if area >= budget and taken:
                break
            if len(items) - len(taken) <= left - 1 and taken:
                break  # keep one frame for each sheet still to come
            trial = taken + [(name, img)]
            if _shelf_place(trial, MAX_SIDE)[3]:
                break  # the next frame no longer fits this sheet
            taken = trial
            area += img.width * img.height
        names = {n for n, _ in taken}
        items = [(n, img) for n, img in items if n not in names]
        groups.append(dict(taken))
    if items:
        raise PackError(f"{len(items)} frames do not fit {count} sheets of {MAX_SIDE}x{MAX_SIDE}, first {items[0][0]}")
    return groups


def trim(img):
    """The picture cut to its opaque box; returns (cut, (offset_x, offset_y)).

    The offset is the cut's centre from the picture's centre, y up. Where the margins cut left
    and right (or top and bottom) add up to an odd number, the box keeps one more pixel, so the
    offset is whole and the cut lands on the picture's own pixels. A blank picture stays whole.
    """
    box = img.getbbox()
    if box is None:
        return img, (0, 0)
    left, top, right, bottom = box[0], box[1], img.width - box[2], img.height - box[3]
    if (left + right) % 2:
        left, right = (left - 1, right) if left > 0 else (left, right - 1)
    if (top + bottom) % 2:
        top, bottom = (top - 1, bottom) if top > 0 else (top, bottom - 1)
    cut = img.crop((left, top, img.width - right, img.height - bottom))
    return cut, ((left - right) // 2, (bottom - top) // 2)


def bleed(img):
    """The picture with PAD pixels of margin, its see-through pixels coloured by their neighbours.

    Pixels whose alpha is below BLEED_BELOW take the alpha-weighted colour of the trusted pixels
    around them, ring after ring until every one has a colour (the margin included), so that a texture
    filtered or scaled up blends its edges into their own colour, never into black. Alphas stay
    as they are, so the picture looks the same wherever it is drawn at its own size.
    """
    src = np.asarray(img.convert("RGBA"), dtype=np.float64)
    h, w = src.shape[:2]
    a = np.zeros((h + 2 * PAD, w + 2 * PAD), dtype=np.float64)
    rgb = np.zeros((h + 2 * PAD, w + 2 * PAD, 3), dtype=np.float64)
    a[PAD:PAD + h, PAD:PAD + w] = src[..., 3]
    rgb[PAD:PAD + h, PAD:PAD + w] = src[..., :3]
    known = a >= BLEED_BELOW
    weight = np.where(known, a, 0.0)
    colour = rgb * weight[..., None]
    while not known.all():
        pw = np.pad(weight, 1)
        pc = np.pad(colour, ((1, 1), (1, 1), (0, 0)))
        sum_w = np.zeros_like(weight)
        sum_c = np.zeros_like(colour)
        for dy in (-1, 0, 1):
            for dx in (-1, 0, 1):
                if dx or dy:
                    sum_w += pw[1 + dy:1 + dy + a.shape[0], 1 + dx:1 + dx + a.shape[1]]
                    sum_c += pc[1 + dy:1 + dy + a.shape[0], 1 + dx:1 + dx + a.shape[1]]
        grow = ~known & (sum_w > 0)
        if not grow.any():
            break
        rgb[grow] = sum_c[grow] / sum_w[grow][:, None]
        # A filled pixel passes its colour on with a small weight of its own.
        weight = np.where(grow, 1.0, weight)
        colour = np.where(grow[..., None], rgb * weight[..., None], colour)
        known = known | grow
    out = np.dstack([np.clip(np.rint(rgb), 0, 255), a]).astype(np.uint8)
    return Image.fromarray(out, "RGBA")


def bleed_edges(img):
    """The picture at its own size with its see-through pixels coloured as bleed() colours them."""
    return bleed(img).crop((PAD, PAD, PAD + img.width, PAD + img.height))


def pack_sheet(frames, trimmed=()):
    """Pack one group of frames into one texture; returns (image, {name: (x, y, w, h)}, trims).

    The frames named in trimmed are cut to their opaque box; trims holds
    {name: (offset_x, offset_y, source_w, source_h)} for each of them.
    """
    trims = {}
    frames = dict(frames)
    for name in trimmed:
        img = frames[name]
        frames[name], (ox, oy) = trim(img)
        trims[name] = (ox, oy, img.width, img.height)
    items = _order(frames)
    placements, w, h, rest = _shelf_place(items, MAX_SIDE)
    if rest:
        raise PackError(f"{len(rest)} frames do not fit one {MAX_SIDE}x{MAX_SIDE} sheet, first {rest[0][0]}")
    sheet = Image.new("RGBA", (max(w, 1), max(h, 1)), (0, 0, 0, 0))
    rects = {}
    for name, img in items:
        x, y = placements[name]
        # With its bled margin: the padding around a frame carries the frame's edge colours.
        sheet.paste(bleed(img), (x - PAD, y - PAD))
        rects[name] = (x, y, img.width, img.height)
    return sheet, rects, trims


def plist_xml(rects, texture_name, size, trims=None):
    """The Apple XML plist of one sheet, frames in name order."""
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<plist version="1.0">', '<dict>', '    <key>frames</key>', '    <dict>']
    for name in sorted(rects):
        x, y, w, h = rects[name]
        ox, oy, sw, sh = (trims or {}).get(name, (0, 0, w, h))
        out += [f'        <key>{escape(name)}</key>', '        <dict>',
                '            <key>frame</key>', f'            <string>{{{{{x},{y}}},{{{w},{h}}}}}</string>',
                '            <key>offset</key>', f'            <string>{{{ox},{oy}}}</string>',
                '            <key>rotated</key>', '            <false/>',
                '            <key>sourceSize</key>', f'            <string>{{{sw},{sh}}}</string>',
                '        </dict>']
    out += ['    </dict>', '    <key>metadata</key>', '    <dict>',
            '        <key>format</key>', '        <integer>2</integer>',
            '        <key>textureFileName</key>', f'        <string>{escape(texture_name)}</string>',
            '        <key>size</key>', f'        <string>{{{size[0]},{size[1]}}}</string>',
            '    </dict>', '</dict>', '</plist>', '']
    return "\n".join(out)


def save_png(img, path):
    """PNG without time or text chunks, so reruns give the same bytes."""
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    img.save(path, format="PNG", optimize=True)


def _write(stem, group, out_dir, trimmed=()):
    sheet, rects, trims = pack_sheet(group, trimmed)
    save_png(sheet, os.path.join(out_dir, stem + ".png"))
    with open(os.path.join(out_dir, stem + ".plist"), "w", encoding="utf-8", newline="\n") as f:
        f.write(plist_xml(rects, stem + ".png", sheet.size, trims))
    return sheet, rects


def write_sheets(frames, out_dir, stems, own_sheet=None):
    """Pack frames over the sheets named by stems ("GamePhoto1", ...); returns {stem: rects}.

    own_sheet, when given, is (stem, names, whole): those frames fill that sheet alone, each
    trimmed but those named in whole (copies of loose pictures, which the game may crop).
    """
    result = {}
    if own_sheet:
        stem, names, whole = own_sheet
        missing = sorted(set(names) - set(frames))
        if missing:
            raise PackError(f"frames for {stem} not drawn: {missing[:10]}")
        cut = [n for n in names if n not in whole]
        result[stem] = _write(stem, {n: frames[n] for n in names}, out_dir, trimmed=cut)
        frames = {n: img for n, img in frames.items() if n not in names}
        stems = [s for s in stems if s != stem]
    for stem, group in zip(stems, split(frames, len(stems))):
        result[stem] = _write(stem, group, out_dir)
    return result


def write_lang_sheets(frames_cn, frames_en, out_dir):
    """Both language pairs with the same split of names: the split follows the Chinese sizes."""
    if set(frames_cn) != set(frames_en):
        diff = sorted(set(frames_cn) ^ set(frames_en))
        raise PackError(f"language frames differ between cn and en: {diff[:10]}")
    groups = split(frames_cn, 2)
    result = {}
    for lang, frames in (("cn", frames_cn), ("en", frames_en)):
        for k, names in enumerate(groups, 1):
            stem = f"GamePhoto_{lang}{k}"
            result[stem] = _write(stem, {n: frames[n] for n in names}, out_dir)
    return result
