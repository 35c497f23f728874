#!/usr/bin/env bash
# Counts the instructions of ten window frames with the noise effect and ten without (the
# loading scene's picture, SDL's dummy video driver, software renderer) in a single run under
# callgrind, and prints both and their ratio.
#
#   tools/noise-cost.sh [BUILD_DIR]    (default: build/release, configured when missing)
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/callgrind-counts.sh

build=${1:-build/release}
if [[ ! -f "$build/build.ninja" ]]; then
    cmake --preset release >/dev/null
fi
cmake --build "$build" --target zarvello_noise_frame_cost >/dev/null

profile=$(mktemp)
trap 'rm -f "$profile"' EXIT
valgrind --tool=callgrind --callgrind-out-file="$profile" \
    "$build/bench/zarvello_noise_frame_cost" >/dev/null 2>&1

with=$(inclusive "$profile" FramesWithNoise)
without=$(inclusive "$profile" FramesWithoutNoise)
if [[ -z "$with" || -z "$without" ]]; then
    echo "noise-cost: callgrind gave no count for one of the runs" >&2
    exit 1
fi
echo "10 frames with the noise:    $with instructions"
echo "10 frames without the noise: $without instructions"
awk -v w="$with" -v o="$without" 'BEGIN { printf "ratio:                       %.2f\n", w / o }'
