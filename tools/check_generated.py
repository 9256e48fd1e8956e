#!/usr/bin/env python3
"""Fails when a committed generated file differs from what its generator writes.

Usage: tools/check_generated.py [--root DIR] [--haulroad EXE]

Copies tools/, assets/ and docs/ of the source tree DIR (default: this script's tree) into a
temporary folder, deletes there every file the generators below own, runs each generator in the
copy and compares the copy's assets/ and docs/ with the tree's. It names every file that differs
(a hand edit, or a generator changed without rerunning it), every owned file no generator writes
any more, and every file a generator writes that is not committed. The tree is never changed.
A new generator gets a row in GENERATORS and a line in docs/content.md ("Generated files").
"""
import argparse
import difflib
import fnmatch
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))

# Script (under tools/), extra arguments ({haulroad} is the built game), files it owns.
GENERATORS = [
    ("garage_art.py", [], ["assets/sprites/veh_*.json", "assets/sprites/trl_*.json", "assets/sprites/grg_*.json",
                           "assets/templates/Look_Vehicle_*.json", "assets/templates/Look_Trailer_*.json",
                           "assets/templates/Workshop.json"]),
    ("showcase_art.py", [], ["assets/sprites/showcase_*.json"]),
    # Before startup_art.py: the first row whose pattern matches owns a file, and ui_* is that one's.
    ("ui_icons.py", [], ["assets/sprites/cat_*.json", "assets/sprites/ui_price.json"]),
    ("startup_art.py", [], ["assets/sprites/title_*.json", "assets/sprites/ui_*.json"]),
    ("startup_layout.py", [], ["assets/scenes/Startup.json"]),
    ("message_art.py", [], ["assets/sprites/msg_*.json", "assets/sprites/chr_pic_*.json"]),
    ("message_layout.py", [], ["assets/templates/Notice.json", "assets/templates/Gift.json",
                               "assets/templates/Revoke.json", "assets/templates/Tip_*.json",
                               "assets/templates/Ticket.json"]),
    ("panel_art.py", [], ["assets/sprites/upg_*.json", "assets/sprites/srv_*.json"]),
    ("operator_art.py", [], ["assets/sprites/op_*.json"]),
    ("cab_art.py", [], ["assets/sprites/cab_*.json"]),
    ("cab_layout.py", [], ["assets/templates/CabPanel.json"]),
    ("rig_layout.py", [], ["assets/templates/Rig_Truck_*.json", "assets/templates/Rig_Trailer_*.json",
                           "assets/templates/Vehicle_*.json", "assets/templates/Trailer_*.json",
                           "assets/materials/Tyre_*.json", "assets/materials/Rig_*.json",
                           "assets/sprites/rig_*.json"]),
    ("cargo_layout.py", [], ["assets/templates/[0-6]_cargo_*.json", "assets/sprites/cargo_*.json"]),
    ("map_art.py", [], ["assets/sprites/map_*.json"]),
    ("ambient_art.py", [], ["assets/sprites/amb_*.json", "assets/templates/Event_*.json",
                            "assets/templates/Beacon.json", "assets/templates/Lamp.json"]),
    ("map_layout.py", [], ["assets/scenes/Map.json"]),
    ("backdrop_art.py", [], ["assets/sprites/bkd_*.json", "assets/sprites/rsn_*.json"]),
    ("station_layout.py", [], ["assets/templates/Section_*.json", "assets/templates/ServiceStation.json",
                               "assets/sprites/stn_*.json"]),
    ("route_layout.py", [], ["assets/scenes/Route.json", "assets/templates/Backdrop_*.json"]),
    ("tow_layout.py", [], ["assets/templates/Hepler.json", "assets/sprites/tow_*.json"]),
    ("yard_layout.py", [], ["assets/scenes/Export_*.json", "assets/scenes/Import_*.json",
                           "assets/sprites/yard_*.json"]),
    ("field_reference.py", ["--haulroad", "{haulroad}"], ["docs/fields.md"]),
]
COPIED = ["tools", "assets", "docs"]
COMPARED = ["assets", "docs"]


def files_under(root, folders):
    out = {}
    for folder in folders:
        for base, dirs, names in os.walk(os.path.join(root, folder)):
            dirs[:] = [d for d in dirs if d != "__pycache__"]
            for n in names:
                p = os.path.join(base, n)
                out[os.path.relpath(p, root).replace(os.sep, "/")] = p
    return out


def snapshot(root):
    return {rel: (os.stat(p).st_mtime_ns, os.stat(p).st_size) for rel, p in files_under(root, COMPARED).items()}


def owner_of(rel):
    for script, _, patterns in GENERATORS:
        if any(fnmatch.fnmatchcase(rel, p) for p in patterns):
            return script
    return None


def first_difference(committed, generated):
    with open(committed, encoding="utf-8", errors="replace") as f:
        a = f.read().splitlines()
    with open(generated, encoding="utf-8", errors="replace") as f:
        b = f.read().splitlines()
    diff = list(difflib.unified_diff(a, b, "committed", "generated", n=0, lineterm=""))
    return "\n".join("      " + line[:160] for line in diff[2:8])


def check(root, haulroad):
    problems = []
    written_by = {}
    with tempfile.TemporaryDirectory(prefix="hr-generated-") as copy:
        for folder in COPIED:
            if os.path.isdir(os.path.join(root, folder)):
                shutil.copytree(os.path.join(root, folder), os.path.join(copy, folder))
        for rel, p in files_under(copy, COMPARED).items():
            if owner_of(rel):
                os.remove(p)
        for script, extra, _ in GENERATORS:
            before = snapshot(copy)
            cmd = [sys.executable, os.path.join(copy, "tools", script)] + [a.format(haulroad=haulroad) for a in extra]
            run = subprocess.run(cmd, cwd=copy, capture_output=True, text=True)
            if run.returncode != 0:
                problems.append(f"tools/{script} failed (exit {run.returncode}): {run.stderr.strip()[-400:]}")
                continue
            for rel, stamp in snapshot(copy).items():
                if before.get(rel) != stamp:
                    written_by[rel] = script
        committed = files_under(root, COMPARED)
        generated = files_under(copy, COMPARED)
        for rel in sorted(set(committed) | set(generated)):
            script = written_by.get(rel) or owner_of(rel)
            if rel not in generated:
                problems.append(f"{rel}: owned by tools/{script}, which no longer writes it (delete it or mend the generator)")
            elif rel not in committed:
                problems.append(f"{rel}: written by tools/{script} but not committed")
            elif rel in written_by and owner_of(rel) != written_by[rel]:
                problems.append(f"{rel}: written by tools/{written_by[rel]}, but GENERATORS does not list it among "
                                f"that script's files")
            elif script and open(committed[rel], "rb").read() != open(generated[rel], "rb").read():
                problems.append(f"{rel}: differs from what tools/{script} writes (edit the generator and rerun it, "
                                f"not the file)\n" + first_difference(committed[rel], generated[rel]))
    return problems, len(written_by)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--root", default=os.path.join(HERE, ".."))
    ap.add_argument("--haulroad", default=None, help="the built game (default ROOT/build/haulroad)")
    args = ap.parse_args()
    root = os.path.abspath(args.root)
    haulroad = os.path.abspath(args.haulroad or os.path.join(root, "build", "haulroad"))
    problems, count = check(root, haulroad)
    if problems:
        print(f"check_generated: {len(problems)} problem{'s' if len(problems) != 1 else ''} with generated files:")
        for p in problems:
            print("  " + p)
        sys.exit(1)
    print(f"check_generated: {count} generated files match their generators")


if __name__ == "__main__":
    main()
