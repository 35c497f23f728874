#!/usr/bin/env bash
# Instructions per window frame of the game on level 100 by what the frame changes, counted by
# callgrind in one run of bench/frame_changes.cpp (SDL's dummy driver and software renderer,
# 540 x 960), each against its goal:
#   unchanged  a frame in which nothing changes                    at most 300,000 instructions
#   morph      a frame of a wave morphing, against the same pictures drawn whole with the same
#              SDL calls and shown                                   at most 0.5 times
#   panel      a frame of the options panel coming in, against a morph frame   at most 1 time
# Fails when a goal is missed.
#
#   tools/frame-changes.sh [BUILD_DIR]    (default: build/gcc, configured when missing)
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/callgrind-counts.sh

build=${1:-build/gcc}
if [[ ! -f "$build/build.ninja" ]]; then
    cmake --preset gcc >/dev/null
fi
cmake --build "$build" --target zarvello_frame_changes >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

valgrind --tool=callgrind --callgrind-out-file="$work/frames.cg" \
    "$build/bench/zarvello_frame_changes" >"$work/calls.txt" 2>/dev/null
read -r _ unchanged_calls _ morph_calls _ whole_calls _ panel_calls <"$work/calls.txt"

per_call() {
    echo $(($(inclusive "$work/frames.cg" "$1") / $2))
}
unchanged=$(per_call "UnchangedFrame(" "$unchanged_calls")
morph=$(per_call "MorphFrame(" "$morph_calls")
whole=$(per_call "WholeMorphPicture(" "$whole_calls")
panel=$(per_call "PanelFrame(" "$panel_calls")

failed=0
report() {
    local name=$1 figure=$2 against=$3 goal=$4 what=$5
    local ratio
    ratio=$(awk -v a="$figure" -v b="$against" 'BEGIN { printf "%.2f", a / b }')
    local verdict=ok
    if ! awk -v r="$ratio" -v g="$goal" 'BEGIN { exit !(r <= g) }'; then
        verdict=MISSED
        failed=1
    fi
    printf '%-10s %12d instructions, %s times %s (goal %s): %s\n' "$name" "$figure" "$ratio" \
        "$what" "$goal" "$verdict"
}
report unchanged "$unchanged" 300000 1 "300,000"
report morph "$morph" "$whole" 0.5 "the whole picture ($whole)"
report panel "$panel" "$morph" 1 "a morph frame"
exit "$failed"
