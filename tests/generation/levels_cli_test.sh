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

# Two equal waves each solve the level: playable, but not with one answer.
printf '{"levels": [{"waves": [{"_values": [1, 2]}, {"_values": [1, 2]}], "answer": {"_values": [1, 2]}, "answerWavesAmount": 1, "answerIDs": [0]}]}' >"$work/twice.json"
"$tool" check "$work/twice.json" >/dev/null
status=0
"$tool" check --solutions "$work/twice.json" >"$work/report.txt" 2>/dev/null || status=$?
test "$status" -eq 1
grep -q '^level 0: 2 sets of waves solve it unshifted instead of one: wave 0; wave 1$' "$work/report.txt"
"$tool" solve "$work/twice.json" >"$work/solved.txt"
grep -q '^level 0: waves 2, answers 1, sections 2, solutions 2, with shifts 0, difficulty 0.5$' "$work/solved.txt"
grep -q '^  solved by wave 0; wave 1$' "$work/solved.txt"

# --unique levels all pass check --solutions.
"$tool" generate --sections 2 --waves 4 --answers 1 --range -1 1 --values -1 2 --count 30 \
    --unique --seed 4 -o "$work/unique.json" 2>/dev/null
"$tool" check --solutions "$work/unique.json" >/dev/null
"$tool" generate --sections 2 --waves 4 --answers 1 --range -1 1 --values -1 2 --count 30 \
    --seed 4 -o "$work/drawn.json" 2>/dev/null
status=0
"$tool" check --solutions "$work/drawn.json" >/dev/null 2>&1 || status=$?
test "$status" -eq 1
