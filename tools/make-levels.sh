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
tiers=(
    "5  4 2 1 3 3 101"
    "10 5 3 1 4 4 102"
    "15 5 3 2 3 4 103"
    "20 6 4 2 4 4 104"
    "20 6 5 3 3 4 105"
    "15 7 6 3 4 5 106"
    "15 8 6 4 3 5 107"
)
files=()
for tier in "${tiers[@]}"; do
    read -r count sections waves answers range target seed <<<"$tier"
    file="$work/tier-$seed.json"
    "$tool" generate --count "$count" --sections "$sections" --waves "$waves" \
        --answers "$answers" --range "-$range" "$range" --values "-$target" "$((target + 1))" \
        --seed "$seed" -o "$file" 2>/dev/null
    files+=("$file")
done
"$tool" merge "${files[@]}" -o "$output"
"$tool" check "$output"
