#!/usr/bin/env bash
# A random game of GAME_SECONDS of game time (default 3600) under AddressSanitizer and
# UndefinedBehaviorSanitizer: random taps, drags and keys, with a proof every so often that the
# game still has a way on, and restarts on the same player files. Fails on any sanitizer report,
# logged error, level that can no longer be solved, or progress lost across a restart.
#
#   tools/soak.sh [GAME_SECONDS] [SEED]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-3600}
seed=${2:-1}
cmake --preset clang-asan >/dev/null
cmake --build --preset clang-asan --target zarvello_soak
start=$(date +%s)
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    build/clang-asan/tests/soak/zarvello_soak "$seconds" "$seed"
echo "wall time $(($(date +%s) - start)) s"
