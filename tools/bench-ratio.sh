#!/usr/bin/env bash
# Counts the instructions of one counting search and one enumeration (9 values, 7 answer
# waves, the same random state) in a single run under callgrind, and prints both and the ratio.
# The run fails when the two searches pick different combinations.
#
#   tools/bench-ratio.sh [BUILD_DIR]    (default: build/release, configured when missing)
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/callgrind-counts.sh

build=${1:-build/release}
if [[ ! -f "$build/build.ninja" ]]; then
    cmake --preset release >/dev/null
fi
cmake --build "$build" --target zarvello_search_cost >/dev/null

profile=$(mktemp)
trap 'rm -f "$profile"' EXIT
valgrind --tool=callgrind --callgrind-out-file="$profile" "$build/bench/zarvello_search_cost" \
    2>/dev/null

# Inclusive instruction counts of the two functions that each run one search.
counting=$(inclusive "$profile" CountingSearchOnce)
enumeration=$(inclusive "$profile" EnumerationSearchOnce)
if [[ -z "$counting" || -z "$enumeration" ]]; then
    echo "bench-ratio: callgrind gave no count for one of the searches" >&2
    exit 1
fi
echo "counting search:    $counting instructions"
echo "enumeration search: $enumeration instructions"
awk -v c="$counting" -v e="$enumeration" 'BEGIN { printf "ratio:              %.0f times fewer\n", e / c }'
