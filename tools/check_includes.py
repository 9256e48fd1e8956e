#!/usr/bin/env python3
"""Checks the include rules between source folders (docs/architecture.md, "Include rules").

Usage: check_includes.py [ROOT]   (ROOT = the source tree, default: this script's tree)

Reads every .h and .cpp under ROOT/src and ROOT/app and prints one line per broken rule:
FILE:LINE: #include ...: the rule. Exit code 1 when any rule is broken.
"""
import os
import re
import sys

# The layering, bottom first: a folder may include its own files and those of lower layers only
# (two folders on one layer may not include each other). A new folder takes a row here.
LAYERS = [
    ("platform/core", 0),        # objects, components, engine, type registry, maths
    ("platform/nrbf", 1),        # backup-file format (plain C++)
    ("platform/device", 2),      # data folder, files, preferences, device services
    ("platform/scene", 3),       # layouts, templates, resources, scenes, JSON values
    ("platform/automation", 4),  # script runner; folders above register their commands
    ("platform/render", 5),
    ("platform/audio", 5),
    ("platform/physics", 6),     # spline ground draws with render's meshes
    ("platform/ui", 7),
    ("state", 8),                # game state, shared by every game subsystem
    ("frontend", 9),             # start-up, texts, touch buttons
    ("scenery", 10),
    ("driving", 11),             # drivetrain, wheels, ground effects
    ("messages", 12),            # tips, gift, notices
    ("cargo", 13),               # cargo items, their bookkeeping, spawners, bed areas
    ("map", 14),                 # map, orders, day cycle, cash display
    ("garage", 16),              # showroom, upgrades, service
    ("platform/app", 30),        # the run loop over the whole engine
    ("app", 31),                 # main()
]
LAYER = dict(LAYERS)
ENGINE = "platform/"
# Box2D stays behind the physics folder: its .cpp files and this one internal header.
BOX2D_HEADER = "src/platform/physics/Box2DBridge.h"

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def folder_of(rel):
    """Folder key of a path relative to src/ ("platform/ui/Text.h" -> "platform/ui")."""
    parts = rel.split("/")
    if parts[0] == "platform" and len(parts) > 2:
        return "platform/" + parts[1]
    return parts[0] if len(parts) > 1 else None


def target_of(root, src_file, name):
    """Path relative to src/ of a quoted include, or None when it is no file of src/."""
    src = os.path.join(root, "src")
    here = os.path.join(os.path.dirname(src_file), name)
    for cand in (here, os.path.join(src, name)):
        if os.path.isfile(cand):
            rel = os.path.relpath(os.path.normpath(cand), src)
            if not rel.startswith(".."):
                return rel.replace(os.sep, "/")
    # Not there (yet): a rooted name of a known folder still counts.
    return name if folder_of(name) in LAYER else None


def check_file(root, path, folder, errors):
    rel_file = os.path.relpath(path, root).replace(os.sep, "/")
    in_engine = folder.startswith(ENGINE)
    with open(path, encoding="utf-8", errors="replace") as f:
        for n, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            bracket, name = m.groups()
            where = f"{rel_file}:{n}: #include {bracket}{name}{'>' if bracket == '<' else chr(34)}"
            base = name.split("/")[-1]
            if name.startswith("box2d/"):
                if not (folder == "platform/physics" and (rel_file.endswith(".cpp") or rel_file == BOX2D_HEADER)):
                    errors.append(f"{where}: Box2D is included only by src/platform/physics .cpp files and {BOX2D_HEADER}")
                continue
            if base.startswith("SDL") and (name == base or name.startswith("SDL2/")):
                if not in_engine:
                    errors.append(f"{where}: only src/platform includes SDL")
                continue
            if bracket == "<":
                continue
            target = target_of(root, path, name)
            if target is None:
                continue
            if "src/" + target == BOX2D_HEADER and not (folder == "platform/physics" and rel_file.endswith(".cpp")):
                errors.append(f"{where}: {BOX2D_HEADER} brings Box2D in; only src/platform/physics .cpp files include it")
                continue
            dest = folder_of(target)
            if dest is None or dest == folder:
                continue
            if dest not in LAYER:
                errors.append(f"{where}: folder {dest} has no layer (add it to LAYERS in tools/check_includes.py)")
            elif in_engine and not dest.startswith(ENGINE):
                errors.append(f"{where}: src/platform (the engine library) never includes game code ({dest})")
            elif LAYER[dest] >= LAYER[folder]:
                errors.append(f"{where}: {folder} (layer {LAYER[folder]}) may include only lower layers, "
                              f"and {dest} is layer {LAYER[dest]}")


def check(root):
    errors = []
    for top in ("src", "app"):
        base = os.path.join(root, top)
        for d, dirs, files in os.walk(base):
            dirs.sort()
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(d, name)
                if top == "app":
                    folder = "app"
                else:
                    folder = folder_of(os.path.relpath(path, base).replace(os.sep, "/"))
                if folder is None:
                    errors.append(f"{os.path.relpath(path, root)}: files belong in a folder under src/")
                elif folder not in LAYER:
                    errors.append(f"{os.path.relpath(path, root)}: folder {folder} has no layer "
                                  "(add it to LAYERS in tools/check_includes.py)")
                else:
                    check_file(root, path, folder, errors)
    return errors


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    errors = check(os.path.abspath(root))
    for e in errors:
        print(e)
    if errors:
        print(f"{len(errors)} include rule(s) broken (see docs/architecture.md, \"Include rules\")")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
