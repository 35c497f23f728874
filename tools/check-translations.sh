#!/usr/bin/env bash
# Lists, per language file, the keys it lacks and the keys it has extra against the English one,
# and the texts with a number that lack their plural forms; fails when there is any. Run by
# tools/test.sh.
#
#   tools/check-translations.sh [FOLDER]      (default assets/lang)
set -euo pipefail
cd "$(dirname "$0")/.."
folder=${1:-assets/lang}

/usr/bin/python3 - "$folder" <<'PYTHON'
import json
import pathlib
import sys

folder = pathlib.Path(sys.argv[1])
reference_path = folder / "en.json"


def sections(path):
    return json.loads(path.read_text(encoding="utf-8"))["sections"]


reference = sections(reference_path)
reference_keys = [section["key"] for section in reference]
plural_keys = {section["key"] for section in reference if "plural" in section}
problems = 0
for path in sorted(folder.glob("*.json")):
    if path == reference_path:
        continue
    translated = sections(path)
    keys = [section["key"] for section in translated]
    missing = [key for key in reference_keys if key not in keys]
    extra = [key for key in keys if key not in reference_keys]
    unplural = [s["key"] for s in translated if s["key"] in plural_keys and "plural" not in s]
    for what, found in (("missing keys", missing), ("extra keys", extra),
                        ("texts with a number without plural forms", unplural)):
        if found:
            print(f"{path}: {what}: {', '.join(found)}")
            problems += 1
if problems:
    sys.exit(1)
print(f"{folder}: every language has the keys of {reference_path.name}")
PYTHON
