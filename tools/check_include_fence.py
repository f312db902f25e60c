#!/usr/bin/env python3
"""Refuses the includes that a layer may not make, read from the sources themselves.

The layers' include roots keep one layer's project headers from another, but the system's
headers (SDL, GL, epoxy, ImGui, CLI11, pugixml) all live under /usr/include, which every
compiler searches: no include path can hide them. A relative include ("../../desktop/X.h")
walks around the include roots the same way. So this reads every #include under src/ and
refuses, per layer, what that layer must not see; and inside the game, an include of a subsystem
folder that lies above the including one.

Usage: check_include_fence.py [SRC]   (default: the src/ folder beside tools/)
Prints one line per refused include (file:line: the include and why) and exits 1 if any.
"""
import fnmatch
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')

# Each family of system headers, by the paths its includes take.
FAMILIES = {
    "SDL": ["SDL.h", "SDL_*.h", "SDL2/*"],
    "GL": ["GL/*", "GLES*/*", "KHR/*"],
    "epoxy": ["epoxy/*"],
    "ImGui": ["imgui.h", "imgui_*.h", "imgui/*"],
    "CLI11": ["CLI/*"],
    "pugixml": ["pugixml.hpp", "pugiconfig.hpp"],
}

# The window, the renderer and the command line are the only layers that may see the platform's
# libraries; everything else draws and reads through the engine.
SHELL_ONLY = ["SDL", "GL", "epoxy", "ImGui", "CLI11"]
REFUSED = {
    "engine": SHELL_ONLY + ["pugixml"],
    "game": SHELL_ONLY + ["pugixml"],
    "desktop": ["pugixml"],
    "app": ["pugixml"],
}

# The game's document readers: the world document and the scene document are XML, and only the
# code that reads them may know which library parses it.
DOCUMENT_READERS = [
    "game/persistence/GameConfigDocument*",
    "game/persistence/Xml*",
    "game/world/Xml*",
    "game/scene/Scene*",
    "game/assembly/GameSceneLoader*",
]

# The game's subsystem folders (under src/game, included by their own names), from the bottom up.
# A subsystem includes only itself and those below it. The first four are the models' library:
# the save's data knows nothing of the rules. `loop` is the game context and the command bases the
# rules plug into; `assembly`, where the game context and the game scene are put together, sees all.
GAME_SUBSYSTEMS = [
    "core", "records", "world", "models",
    "loop", "persistence", "services", "avatar", "audio", "gameplay", "scene", "settings", "ui",
    "offers", "tutorial",
    "assembly",
]

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")


def family_of(header):
    for family, patterns in FAMILIES.items():
        if any(fnmatch.fnmatch(header, pattern) for pattern in patterns):
            return family
    return None


def subsystem_refusal(relative_path, header):
    """Why the game file `relative_path` may not include the project header `header`, or None."""
    parts = relative_path.split("/")
    if len(parts) < 3:
        return None
    own, target = parts[1], header.split("/", 1)[0]
    if own not in GAME_SUBSYSTEMS:
        return f"src/game/{own} has no place among the game's subsystems (GAME_SUBSYSTEMS)"
    if target not in GAME_SUBSYSTEMS or target == own:
        return None
    if GAME_SUBSYSTEMS.index(target) > GAME_SUBSYSTEMS.index(own):
        return f"the {own} subsystem lies below {target}"
    return None


def refusal(relative_path, bracket, header):
    """Why `header` may not be included from `relative_path` (a path under src/), or None."""
    if bracket == '"' and (header.startswith("../") or "/../" in header):
        return "a relative include walks around the layers' include roots"
    if bracket == '"' and relative_path.startswith("game/"):
        why = subsystem_refusal(relative_path, header)
        if why:
            return why
    layer = relative_path.split("/", 1)[0]
    family = family_of(header)
    if family is None or family not in REFUSED.get(layer, []):
        return None
    if family == "pugixml" and any(fnmatch.fnmatch(relative_path, p) for p in DOCUMENT_READERS):
        return None
    return f"the {layer} layer may not see {family}"


def check(src):
    problems = []
    for folder, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, src).replace(os.sep, "/")
            with open(path, encoding="utf-8", errors="replace") as source:
                for number, line in enumerate(source, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    why = refusal(relative, match.group(1), match.group(2))
                    if why:
                        problems.append(f"src/{relative}:{number}: {line.strip()}: {why}")
    return sorted(problems)


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    src = argv[1] if len(argv) > 1 else os.path.join(here, "..", "src")
    if not os.path.isdir(src):
        print(f"check_include_fence: {src} is not a folder", file=sys.stderr)
        return 2
    problems = check(src)
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
