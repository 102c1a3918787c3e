"""Fonts of the pack: free fonts from Debian copied into assets/fonts with their licences.

The game asks for fonts by the names of its labels ("MarkerFelt-Thin", "HiraKakuProN-W6",
"Arial"); fontmap.txt maps each name to a file in the folder, with `default` for names
it does not list and `cjk` for texts whose glyphs the mapped face lacks (Chinese).
Only DejaVu (Bitstream Vera licence) and WenQuanYi Micro Hei (Apache 2.0 or GPL 3 with
the font exception) are shipped, both allow redistribution.
"""
import os
import shutil

DEJAVU = "/usr/share/fonts/truetype/dejavu"
WQY = "/usr/share/fonts/truetype/wqy"

# file in assets/fonts: where it comes from
FILES = {
    "DejaVuSans.ttf": os.path.join(DEJAVU, "DejaVuSans.ttf"),
    "DejaVuSans-Bold.ttf": os.path.join(DEJAVU, "DejaVuSans-Bold.ttf"),
    "wqy-microhei.ttc": os.path.join(WQY, "wqy-microhei.ttc"),
    "LICENSE-DejaVu.txt": "/usr/share/doc/fonts-dejavu-core/copyright",
    "LICENSE-WenQuanYi.txt": "/usr/share/doc/fonts-wqy-microhei/copyright",
    "LICENSE-Apache-2.0.txt": "/usr/share/common-licenses/Apache-2.0",
}

# font name the game asks for: file
FONT_MAP = [
    ("MarkerFelt-Thin", "DejaVuSans-Bold.ttf"),  # the playful caption face: a bold, round sans
    ("HiraKakuProN-W6", "wqy-microhei.ttc"),     # the enemies' talk bubbles
    ("Arial", "DejaVuSans.ttf"),
    ("default", "DejaVuSans.ttf"),
    ("cjk", "wqy-microhei.ttc"),
]


def fontmap():
    """The text of fontmap.txt."""
    lines = ["# font name the game asks for -> file in this folder",
             "# default: any name not listed; cjk: glyphs the mapped font lacks (Chinese)"]
    lines += ["%s %s" % pair for pair in FONT_MAP]
    return "\n".join(lines) + "\n"


def write(out_dir):
    """Copy the fonts and licences into out_dir/fonts and write fontmap.txt."""
    folder = os.path.join(out_dir, "fonts")
    os.makedirs(folder, exist_ok=True)
    for name, source in FILES.items():
        if not os.path.exists(source):
            raise RuntimeError("%s is missing; run tools/setup" % source)
        shutil.copyfile(source, os.path.join(folder, name))
    with open(os.path.join(folder, "fontmap.txt"), "w", encoding="utf-8", newline="\n") as f:
        f.write(fontmap())
