#!/usr/bin/python3
"""Cuts the UI font the game carries (assets/fonts) out of Debian's DejaVu Sans.

The cut keeps the characters the game can show: printable ASCII (numbers in every language's
format, file names, the designers' messages), every character of every language file in
assets/lang, and every other character of a string literal in src/ and app/ (the UI's symbols).
The same inputs give the same bytes on every run.

    tools/cut-font.py            writes assets/fonts/DejaVuSans-ui.ttf and its license
    tools/cut-font.py --check    lists the characters the shipped cut lacks; status 1 if any
"""

import argparse
import json
import pathlib
import re
import shutil
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

ROOT = pathlib.Path(__file__).resolve().parent.parent
SOURCE_FONT = pathlib.Path("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
SOURCE_LICENSE = pathlib.Path("/usr/share/doc/fonts-dejavu-core/copyright")
CUT_FONT = ROOT / "assets/fonts/DejaVuSans-ui.ttf"
CUT_LICENSE = ROOT / "assets/fonts/DejaVuSans-LICENSE.txt"

# A string literal (with its escapes) or a comment, whichever starts first.
TOKEN = re.compile(r'"(?:[^"\\\n]|\\.)*"|//[^\n]*|/\*.*?\*/|\'(?:[^\'\\\n]|\\.)*\'', re.S)
UNICODE_ESCAPE = re.compile(r"\\u([0-9a-fA-F]{4})|\\U([0-9a-fA-F]{8})")


def language_characters():
    characters = set()
    for path in sorted((ROOT / "assets/lang").glob("*.json")):
        for section in json.loads(path.read_text(encoding="utf-8"))["sections"]:
            characters.update(section["message"])
    return characters


def literal_characters():
    characters = set()
    for folder in ("src", "app"):
        for path in sorted((ROOT / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            for token in TOKEN.findall(path.read_text(encoding="utf-8")):
                if not token.startswith('"'):
                    continue
                characters.update(c for c in token if ord(c) > 0x7E)
                for short, long in UNICODE_ESCAPE.findall(token):
                    characters.add(chr(int(short or long, 16)))
    return characters


def shown_characters():
    characters = {chr(code) for code in range(0x20, 0x7F)}
    characters |= language_characters() | literal_characters()
    # Line breaks and tabs are layout, never glyphs.
    return sorted(c for c in characters if c not in "\n\r\t")


def cut():
    options = subset.Options()
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.recalc_timestamp = False
    # FontForge's own timestamp table: nothing reads it.
    options.drop_tables += ["FFTM"]
    font = TTFont(SOURCE_FONT, recalcTimestamp=False)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in shown_characters()])
    subsetter.subset(font)
    CUT_FONT.parent.mkdir(parents=True, exist_ok=True)
    font.save(CUT_FONT)
    shutil.copyfile(SOURCE_LICENSE, CUT_LICENSE)
    print(f"{CUT_FONT.relative_to(ROOT)}: {len(shown_characters())} characters, "
          f"{CUT_FONT.stat().st_size} bytes")


def check():
    cmap = TTFont(CUT_FONT).getBestCmap()
    missing = [c for c in shown_characters() if ord(c) not in cmap]
    for c in missing:
        print(f"{CUT_FONT.relative_to(ROOT)} lacks U+{ord(c):04X} {c!r}: run tools/cut-font.py")
    return 1 if missing else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="list the characters the shipped cut lacks instead of cutting")
    if parser.parse_args().check:
        return check()
    cut()
    return 0


if __name__ == "__main__":
    sys.exit(main())
