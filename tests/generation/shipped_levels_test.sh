#!/usr/bin/env bash
# The shipped levels are playable and are exactly what their recipe makes.
#   shipped_levels_test.sh TOOL
set -euo pipefail
tool=$1
root="$(dirname "$0")/../.."
"$tool" check --solutions --max-waves 6 "$root/assets/levels.json"
remade=$(mktemp)
trap 'rm -f "$remade"' EXIT
bash "$root/tools/make-levels.sh" "$tool" "$remade" >/dev/null
cmp "$root/assets/levels.json" "$remade"
echo "assets/levels.json matches tools/make-levels.sh"
