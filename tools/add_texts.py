#!/usr/bin/env python3
"""Adds or replaces localised texts in the twelve language files assets/text/Content_0..11.json.

Usage: tools/add_texts.py TEXTS.json [--text-dir DIR] [--create]

TEXTS.json holds one object {"key": [twelve texts in content-id order], ...}. A key already in
a file keeps its place and gets the new text; a new key is appended, in the order of TEXTS.json.
Files are rewritten in their fixed form: one item per line, UTF-8, so diffs stay one line per text.
Nothing is written unless every input entry and every language file is valid.
"""
import argparse
import json
import os
import sys

LANGUAGES = 12
DEFAULT_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "text")


def fail(message):
    sys.exit("add_texts: " + message)


def read_texts(path):
    try:
        with open(path, encoding="utf-8") as f:
            texts = json.load(f, object_pairs_hook=reject_duplicates)
    except (OSError, ValueError) as e:
        fail(f"{path}: {e}")
    if not isinstance(texts, dict) or not texts:
        fail(f"{path}: expected a non-empty object of key -> list of {LANGUAGES} texts")
    for key, values in texts.items():
        if not key or key != key.strip():
            fail(f"{path}: key {key!r} is empty or has surrounding spaces")
        if not (isinstance(values, list) and len(values) == LANGUAGES
                and all(isinstance(v, str) and v.strip() for v in values)):
            fail(f"{path}: {key!r} needs {LANGUAGES} non-empty texts in content-id order")
    return texts


def reject_duplicates(pairs):
    seen = {}
    for key, value in pairs:
        if key in seen:
            raise ValueError(f"key {key!r} occurs twice")
        seen[key] = value
    return seen


def read_language(path, create):
    """The items of one language file as (key, text) pairs in file order; [] for a new file."""
    if not os.path.exists(path):
        if create:
            return []
        fail(f"{path}: not found (wrong --text-dir? --create starts new files)")
    try:
        with open(path, encoding="utf-8") as f:
            root = json.load(f)
        items = root["Items"]
        pairs = [(item["Key"], item["Content"]) for item in items]
    except (OSError, ValueError, KeyError, TypeError) as e:
        fail(f"{path}: not a language file ({e})")
    keys = [k for k, _ in pairs]
    if len(set(keys)) != len(keys):
        fail(f"{path}: a key occurs twice; fix the file by hand first")
    return pairs


def format_language(pairs):
    lines = [json.dumps({"Key": k, "Content": t}, ensure_ascii=False) for k, t in pairs]
    return '{"Items": [\n' + ",\n".join(lines) + "\n]}\n"


def merge(pairs, texts, language):
    index = {k: i for i, (k, _) in enumerate(pairs)}
    merged = list(pairs)
    for key, values in texts.items():
        if key in index:
            merged[index[key]] = (key, values[language])
        else:
            merged.append((key, values[language]))
    return merged


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("texts", help="JSON object of key -> list of twelve texts")
    parser.add_argument("--text-dir", default=DEFAULT_DIR, help="folder of Content_N.json")
    parser.add_argument("--create", action="store_true", help="start files that do not exist yet")
    args = parser.parse_args()

    texts = read_texts(args.texts)
    outputs = []
    for language in range(LANGUAGES):
        path = os.path.join(args.text_dir, f"Content_{language}.json")
        outputs.append((path, format_language(merge(read_language(path, args.create), texts, language))))
    for path, text in outputs:
        temp = path + ".tmp"
        with open(temp, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
        os.replace(temp, path)
    print(f"add_texts: {len(texts)} key(s) written to {LANGUAGES} files in {os.path.normpath(args.text_dir)}")


if __name__ == "__main__":
    main()
