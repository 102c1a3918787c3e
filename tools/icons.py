#!/usr/bin/env python3
"""Draws the desktop icons from a picture of the asset pack.

    tools/icons.py SHEET.plist FRAME OUT_DIR SIZE...     one frame of a sprite sheet
    tools/icons.py PICTURE X,Y,W,H OUT_DIR SIZE...       a box of a loose picture

writes OUT_DIR/SIZExSIZE/apps/holdline.png for each SIZE, as share/icons/hicolor/ lays them
out: the picture centred on a square transparent canvas, its corners rounded off when it fills
the square (a box of a background), scaled down with a Lanczos filter.
"""
import os
import plistlib
import re
import sys

from PIL import Image, ImageChops, ImageDraw


def numbers(text):
    return [int(n) for n in re.findall(r"-?\d+", text)]


def frame_picture(plist_path, name):
    with open(plist_path, "rb") as f:
        sheet = plistlib.load(f)
    frames = sheet["frames"]
    if name not in frames:
        raise SystemExit(f"icons: no frame {name} in {plist_path}")
    entry = frames[name]
    x, y, w, h = numbers(entry["frame"])
    ox, oy = numbers(entry.get("offset", "{0,0}"))
    sw, sh = numbers(entry.get("sourceSize", f"{{{w},{h}}}"))
    texture = os.path.join(os.path.dirname(plist_path), sheet["metadata"]["textureFileName"])
    atlas = Image.open(texture).convert("RGBA")
    if entry.get("rotated", False):
        # a rotated frame lies a quarter turn clockwise in the sheet
        picture = atlas.crop((x, y, x + h, y + w)).transpose(Image.Transpose.ROTATE_90)
    else:
        picture = atlas.crop((x, y, x + w, y + h))
    # back on its untrimmed canvas; the offset counts y upwards
    canvas = Image.new("RGBA", (sw, sh), (0, 0, 0, 0))
    canvas.paste(picture, ((sw - w) // 2 + ox, (sh - h) // 2 - oy))
    return canvas


def box_picture(path, box):
    x, y, w, h = numbers(box)
    return Image.open(path).convert("RGBA").crop((x, y, x + w, y + h))


def rounded(square):
    """The square with its corners cut round, a sixth of its side in radius."""
    side = square.width
    big = 4 * side  # the mask drawn large and scaled down, for smooth edges
    mask = Image.new("L", (big, big), 0)
    ImageDraw.Draw(mask).rounded_rectangle((0, 0, big - 1, big - 1), radius=big // 6, fill=255)
    mask = mask.resize((side, side), Image.Resampling.LANCZOS)
    alpha = ImageChops.multiply(square.getchannel("A"), mask)
    square.putalpha(alpha)
    return square


def main(argv):
    if len(argv) < 5:
        raise SystemExit(__doc__)
    source, which, out_dir = argv[1], argv[2], argv[3]
    sizes = [int(s) for s in argv[4:]]
    if source.endswith(".plist"):
        picture = frame_picture(source, which)
    else:
        picture = box_picture(source, which)
    side = max(picture.size)
    square = Image.new("RGBA", (side, side), (0, 0, 0, 0))
    square.paste(picture, ((side - picture.width) // 2, (side - picture.height) // 2))
    if picture.width == picture.height and picture.getchannel("A").getextrema()[0] == 255:
        square = rounded(square)
    for size in sizes:
        folder = os.path.join(out_dir, f"{size}x{size}", "apps")
        os.makedirs(folder, exist_ok=True)
        square.resize((size, size), Image.Resampling.LANCZOS).save(os.path.join(folder, "holdline.png"), optimize=True)


if __name__ == "__main__":
    main(sys.argv)
