"""Holdline asset generator: draws, packs and writes the whole asset pack into assets/.

Run through tools/generate. Each module below belongs to one owner and is optional while the
pack is being built: a missing module is skipped with a warning line. See tools/README.md for
the module contract.
"""
import importlib
import os
import re
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import pack  # noqa: E402
import contact_sheet  # noqa: E402

ART_MODULES = ["art.characters", "art.effects", "art.scenery", "art.ui"]
OTHER_MODULES = ["audio", "texts", "particles", "fonts"]
COMMON_SHEETS = ["GamePhoto1", "GamePhoto2", "GamePhoto3", "GamePhoto4"]
# The battle's units have a sheet of their own, with a copy of the loose shadow and health-bar
# pictures that every unit carries: a crowd then draws from one texture (see tools/pack.py).
UNIT_SHEET = "GamePhoto1"
UNIT_FRAME = re.compile(r"npc\d+_")
UNIT_SHEET_COPIES = ["yingzi.png", "npc1_hp.png"]


def load(name):
    """Import a generator module, or None (with a warning) when it does not exist yet."""
    try:
        return importlib.import_module(name)
    except ModuleNotFoundError as e:
        if e.name and (e.name == name or name.startswith(e.name + ".") or e.name.startswith(name)):
            print(f"warning: module {name} not found, skipped", file=sys.stderr)
            return None
        raise


def merge(target, frames, owner, kind):
    """Add frames to target, refusing a name that two modules both draw."""
    for name, img in frames.items():
        if name in target:
            raise SystemExit(f"error: {kind} {name} drawn by both {target[name][0]} and {owner}")
        if img.mode != "RGBA":
            img = img.convert("RGBA")
        target[name] = (owner, img)


def save_file(path, img):
    """A loose picture: JPEG quality 88 for .jpg, PNG otherwise."""
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    if path.lower().endswith(".jpg"):
        img.convert("RGB").save(path, format="JPEG", quality=88, optimize=True)
    else:
        pack.save_png(pack.bleed_edges(img), path)


def main(argv):
    out_dir = os.path.abspath(argv[1]) if len(argv) > 1 else os.path.join(os.path.dirname(HERE), "assets")
    docs_dir = os.path.join(os.path.dirname(HERE), "docs")
    os.makedirs(out_dir, exist_ok=True)
    t0 = time.time()
    common, lang, files, writers = {}, {"cn": {}, "en": {}}, {}, []
    for name in ART_MODULES:
        mod = load(name)
        if mod is None:
            continue
        t = time.time()
        if hasattr(mod, "common_frames"):
            merge(common, mod.common_frames(), name, "frame")
        if hasattr(mod, "lang_frames"):
            for lg in ("cn", "en"):
                merge(lang[lg], mod.lang_frames(lg), name, f"{lg} frame")
        if hasattr(mod, "files"):
            merge(files, mod.files(), name, "file")
        if hasattr(mod, "write"):
            writers.append((name, mod))
        print(f"{name}: drawn in {time.time() - t:.1f} s")
    for name in OTHER_MODULES:
        mod = load(name)
        if mod is not None:
            writers.append((name, mod))

    clash = sorted(set(common) & (set(lang["cn"]) | set(lang["en"])))
    if clash:
        raise SystemExit(f"error: frames both common and per language: {clash[:10]}")

    sheet_frames = {n: img for n, (_, img) in common.items()}
    units = [n for n in sheet_frames if UNIT_FRAME.match(n)]
    for name in UNIT_SHEET_COPIES:
        if name in sheet_frames:
            raise SystemExit(f"error: {name} is drawn as a frame and copied from the loose picture")
        sheet_frames[name] = files[name][1]
    units += UNIT_SHEET_COPIES
    sheets = pack.write_sheets(sheet_frames, out_dir, COMMON_SHEETS, own_sheet=(UNIT_SHEET, units, UNIT_SHEET_COPIES))
    sheets.update(pack.write_lang_sheets({n: img for n, (_, img) in lang["cn"].items()},
                                         {n: img for n, (_, img) in lang["en"].items()}, out_dir))
    for path, (_, img) in sorted(files.items()):
        save_file(os.path.join(out_dir, path), img)
    for name, mod in writers:
        t = time.time()
        mod.write(out_dir)
        print(f"{name}: written in {time.time() - t:.1f} s")

    entries = []
    for stem in sorted(sheets):
        sheet, rects = sheets[stem]
        for fname in sorted(rects, key=_natural):
            x, y, w, h = rects[fname]
            entries.append((stem, fname, sheet.crop((x, y, x + w, y + h))))
    for path in sorted(files, key=_natural):
        entries.append(("files", path, files[path][1]))
    pages = contact_sheet.write(entries, docs_dir)
    print(f"{len(common)} common frames, {len(lang['cn'])} language frames, {len(files)} files, "
          f"{len(pages)} contact-sheet pages, {time.time() - t0:.1f} s")


def _natural(s):
    """Sort key that puts frame 2 before frame 10."""
    return [int(t) if t.isdigit() else t for t in re.split(r"(\d+)", s)]


if __name__ == "__main__":
    main(sys.argv)
