#!/usr/bin/env python3
"""Writes docs/fields.md, the field reference of every registered component and record type,
from the type registry of the built game (`haulroad --list-types`).

Usage: tools/field_reference.py [--haulroad EXE] [--out FILE]

Run it after adding or changing a registered type or field; tools/check_generated.py fails while
the committed reference differs from what the registry says.
"""
import argparse
import os
import subprocess
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")

HEADER = """# Field reference

Written by `tools/field_reference.py` from the type registry (`haulroad --list-types`); do not
edit it by hand. Every component type and record a layout can name, with its base, its own
fields (a type also has every field of its bases) and the operations bound calls may name.
Names are case-sensitive and written exactly as listed. Value kinds are described in
docs/content.md ("Scenes and templates"); enumerations are `int`.

"""


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--haulroad", default=os.path.join(ROOT, "build", "haulroad"))
    ap.add_argument("--out", default=os.path.join(ROOT, "docs", "fields.md"))
    args = ap.parse_args()
    try:
        listing = subprocess.run([args.haulroad, "--list-types"], check=True, capture_output=True,
                                 text=True, encoding="utf-8").stdout
    except (OSError, subprocess.CalledProcessError) as e:
        sys.exit(f"field_reference: {args.haulroad} --list-types failed: {e}")
    if not listing.startswith("## "):
        sys.exit(f"field_reference: {args.haulroad} --list-types printed no types")
    with open(args.out, "w", encoding="utf-8", newline="\n") as f:
        f.write(HEADER + listing.rstrip("\n") + "\n")


if __name__ == "__main__":
    main()
