#!/usr/bin/env bash
# zarvello-levels as a process: output bytes, files and exit statuses.
set -euo pipefail
tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

args=(generate --sections 6 --waves 3 --answers 1 --range -4 4 --values -4 4 --count 40 --seed 9)
"$tool" "${args[@]}" --search fast >"$work/fast.json" 2>/dev/null
"$tool" "${args[@]}" --search exhaustive -o "$work/exhaustive.json" 2>/dev/null
cmp "$work/fast.json" "$work/exhaustive.json"
"$tool" check "$work/fast.json" >/dev/null

printf '{"levels": [{"waves": [], "answer": {"_values": [0]}, "answerWavesAmount": 0, "answerIDs": []}]}' >"$work/zero.json"
status=0
"$tool" check "$work/zero.json" >"$work/report.txt" 2>/dev/null || status=$?
test "$status" -eq 1
grep -q '^level 0: ' "$work/report.txt"

status=0
"$tool" generate --sections 2 2>/dev/null || status=$?
test "$status" -eq 2
