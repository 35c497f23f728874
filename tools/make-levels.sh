#!/usr/bin/env bash
# The recipe of the shipped levels: a difficulty ramp of generated tiers, merged in order.
# Regenerates assets/levels.json byte for byte (or writes OUTPUT when given).
#
#   tools/make-levels.sh [TOOL] [OUTPUT]
set -euo pipefail
cd "$(dirname "$0")/.."

tool=${1:-build/release/app/levels/zarvello-levels}
output=${2:-assets/levels.json}
if [[ ! -x "$tool" ]]; then
    cmake --preset release >/dev/null
    cmake --build --preset release --target zarvello-levels >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# count sections waves answers answer-values(-r..r) target(-t..t, never 0) seed
# Each level has one set of waves that solves it and no easier shifted one (--unique). The
# difficulty rises in steps, each followed by a few easier levels: one wave first, two-answer
# levels from the third, then more waves, answers and sections up to the six buttons.
tiers=(
    "1  4 2 1 3 3 201"
    "1  4 3 1 3 3 202"
    "3  4 3 2 3 3 203"
    "2  4 3 1 3 3 204"
    "5  5 4 2 3 4 205"
    "2  5 4 1 3 3 206"
    "8  6 4 3 3 4 207"
    "3  5 5 2 3 4 208"
    "10 6 5 3 3 4 209"
    "3  6 4 2 3 4 210"
    "12 6 6 3 3 4 211"
    "4  6 5 2 3 4 212"
    "12 7 6 4 3 5 213"
    "4  7 6 3 3 5 214"
    "15 8 6 4 3 5 215"
    "3  7 6 2 3 4 216"
    "12 8 6 5 3 5 217"
)
files=()
for tier in "${tiers[@]}"; do
    read -r count sections waves answers range target seed <<<"$tier"
    file="$work/tier-$seed.json"
    "$tool" generate --count "$count" --sections "$sections" --waves "$waves" \
        --answers "$answers" --range "-$range" "$range" --values "-$target" "$((target + 1))" \
        --unique --seed "$seed" -o "$file" 2>/dev/null
    files+=("$file")
done
"$tool" merge "${files[@]}" -o "$output"
"$tool" check --solutions "$output"
