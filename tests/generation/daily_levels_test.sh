#!/usr/bin/env bash
# The daily levels of these dates are these bytes with every compiler: both build trees' test
# runs compare their tool's output with the same file.
#   daily_levels_test.sh TOOL
set -euo pipefail
tool=$1
expected="$(dirname "$0")/daily_levels.json"
made=$(mktemp)
trap 'rm -f "$made"' EXIT
"$tool" daily 1970-01-01 2000-02-29 2027-01-04 2027-01-05 2027-01-06 2027-01-07 2027-01-08 \
    2027-01-09 2027-01-10 2038-01-19 9999-12-31 -o "$made"
cmp "$expected" "$made"
"$tool" check --solutions "$made" >/dev/null
echo "daily levels match tests/generation/daily_levels.json"
