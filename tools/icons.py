#!/usr/bin/env python3
"""Draws the desktop icons from one frame of the asset pack's sprite sheets.

    tools/icons.py SHEET.plist FRAME OUT_DIR SIZE...

writes OUT_DIR/SIZExSIZE/apps/holdline.png for each SIZE, the frame centred on a square
transparent canvas and scaled down with a Lanczos filter, as share/icons/hicolor/ lays them out.
"""
import os
import plistlib
import re
import sys

from PIL import Image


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


def main(argv):
    if len(argv) < 5:
        raise SystemExit(__doc__)
    plist_path, name, out_dir = argv[1], argv[2], argv[3]
    sizes = [int(s) for s in argv[4:]]
    picture = frame_picture(plist_path, name)
    side = max(picture.size)
    square = Image.new("RGBA", (side, side), (0, 0, 0, 0))
    square.paste(picture, ((side - picture.width) // 2, (side - picture.height) // 2))
    for size in sizes:
        folder = os.path.join(out_dir, f"{size}x{size}", "apps")
        os.makedirs(folder, exist_ok=True)
        square.resize((size, size), Image.Resampling.LANCZOS).save(os.path.join(folder, "holdline.png"), optimize=True)


if __name__ == "__main__":
    main(sys.argv)
