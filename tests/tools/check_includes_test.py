#!/usr/bin/env python3
"""tools/check-includes on small trees: one include a case, each in a tree of its own with the
headers it may name, and the exit code and the line the check prints for it.

    tests/tools/check_includes_test.py CHECK      (CHECK: the path of tools/check-includes)
"""
import subprocess
import sys
import tempfile
from pathlib import Path

# Headers every tree has, one in each target.
HEADERS = [
    "engine/scene/Input.h",
    "engine/platform/Application.h",
    "engine/platform/sdl/SdlRenderer.h",
    "engine/platform/headless/Script.h",
    "engine/jni/JniHelper.h",
    "game/app/GameApp.h",
    "game/bot/Bot.h",
    "web/WebRunner.h",
]

# (the including file, its include, the reason printed, or None when the include is allowed)
CASES = [
    ("engine/scene/Node.cpp", '"game/app/GameApp.h"', "engine_core may not use game"),
    ("engine/scene/Node.cpp", '"app/GameApp.h"', "engine_core may not use game"),
    ("engine/render/Sprite.cpp", "<SDL.h>", "SDL headers belong to"),
    ("engine/render/Sprite.cpp", "<SDL2/SDL_image.h>", "SDL headers belong to"),
    ("engine/render/Sprite.cpp", "<GL/gl.h>", "OpenGL headers belong to"),
    ("engine/scene/Node.cpp", "<jni.h>", "JNI headers belong to"),
    ("engine/scene/Node.cpp", '"engine/platform/headless/Script.h"', "engine_core may not use engine_headless"),
    ("engine/platform/Application.cpp", '"engine/platform/sdl/SdlRenderer.h"', "engine_core may not use engine_sdl"),
    ("engine/platform/Application.cpp", '"sdl/SdlRenderer.h"', "engine_core may not use engine_sdl"),
    ("engine/ui/Menu.cpp", '"engine/jni/JniHelper.h"', "engine_core may not use engine_jni"),
    ("engine/platform/sdl/SdlRenderer.cpp", '"engine/platform/headless/Script.h"',
     "engine_sdl may not use engine_headless"),
    ("engine/platform/headless/Recording.cpp", "<SDL_image.h>", "SDL headers belong to"),
    ("engine/platform/headless/Recording.cpp", '"engine/platform/sdl/SdlRenderer.h"',
     "engine_headless may not use engine_sdl"),
    ("game/menus/MainMenuScene.cpp", '"engine/platform/sdl/SdlRenderer.h"', "game may not use engine_sdl"),
    ("game/menus/MainMenuScene.cpp", '"engine/platform/headless/Script.h"', "game may not use engine_headless"),
    ("game/menus/MainMenuScene.cpp", "<SDL.h>", "SDL headers belong to"),
    ("game/app/GameApp.cpp", '"bot/Bot.h"', "game may not use game_bot"),
    ("game/bot/Bot.cpp", '"engine/platform/headless/Script.h"', "game_bot may not use engine_headless"),
    ("game/bot/Bot.cpp", "<SDL.h>", "SDL headers belong to"),
    ("web/WebMain.cpp", '"engine/platform/headless/Script.h"', "web may not use engine_headless"),
    ("web/WebMain.cpp", '"bot/Bot.h"', "web may not use game_bot"),
    ("game/menus/MainMenuScene.cpp", '"menus/Missing.h"', "no such file in the tree"),
    ("game/app/GameApp.cpp", "<emscripten.h>", "emscripten headers belong to"),
    # allowed
    ("engine/scene/Node.cpp", '"engine/platform/Application.h"', None),
    ("engine/platform/sdl/SdlRenderer.cpp", "<SDL.h>", None),
    ("engine/platform/sdl/SdlRenderer.cpp", "<GL/gl.h>", None),
    ("engine/platform/sdl/SdlRenderer.cpp", '"SdlRenderer.h"', None),
    ("engine/platform/headless/Recording.cpp", '"engine/scene/Input.h"', None),
    ("engine/jni/JniOnLoad.cpp", "<jni.h>", None),
    ("game/bridge/JniExports.cpp", "<jni.h>", None),
    ("game/bridge/DialogBridge.cpp", '"engine/jni/JniHelper.h"', None),
    ("game/menus/MainMenuScene.cpp", '"engine/platform/Application.h"', None),
    ("game/bot/Bot.cpp", '"engine/scene/Input.h"', None),
    ("game/bot/Bot.cpp", '"app/GameApp.h"', None),
    ("desktop/main.cpp", '"engine/platform/headless/Script.h"', None),
    ("desktop/main.cpp", '"bot/Bot.h"', None),
    ("desktop/VersionText.cpp", "<SDL_mixer.h>", None),
    ("web/WebMain.cpp", '"engine/platform/sdl/SdlRenderer.h"', None),
    ("web/WebMain.cpp", "<emscripten.h>", None),
    ("web/WebMain.cpp", '"WebRunner.h"', None),
]


def run_case(check, including, include, reason):
    with tempfile.TemporaryDirectory() as tmp:
        root = Path(tmp)
        for header in HEADERS:
            (root / header).parent.mkdir(parents=True, exist_ok=True)
            (root / header).write_text("#pragma once\n")
        path = root / including
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(f"// a file\n#include <string>\n#include {include}\n")
        done = subprocess.run([sys.executable, check, str(root)], capture_output=True, text=True)
        case = f"{including} including {include}"
        if reason is None:
            if done.returncode != 0:
                return f"{case}: allowed, but the check failed:\n{done.stdout}{done.stderr}"
            return None
        if done.returncode != 1:
            return f"{case}: exit {done.returncode}, not 1:\n{done.stdout}{done.stderr}"
        lines = done.stdout.splitlines()
        expected = f"{including}:3: "
        if len(lines) != 1 or not lines[0].startswith(expected) or reason not in lines[0]:
            return f"{case}: expected one line starting {expected!r} with {reason!r}, got:\n{done.stdout}"
        return None


def main():
    check = sys.argv[1]
    failures = [f for f in (run_case(check, *case) for case in CASES) if f]
    for f in failures:
        print("FAIL", f)
    print(f"check-includes: {len(CASES) - len(failures)} of {len(CASES)} cases as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
