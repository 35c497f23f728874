#!/usr/bin/env bash
# The first endless levels are these bytes with every compiler: both build trees' test runs
# compare their tool's output with the same file.
#   endless_levels_test.sh TOOL
set -euo pipefail
tool=$1
expected="$(dirname "$0")/endless_levels.json"
made=$(mktemp)
trap 'rm -f "$made"' EXIT
"$tool" endless --count 5 -o "$made"
cmp "$expected" "$made"
"$tool" check --solutions "$made" >/dev/null
echo "endless levels 0-4 match tests/generation/endless_levels.json"
