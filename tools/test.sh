#!/usr/bin/env bash
# The test command: installs what is missing, checks the format, the rules the build cannot
# enforce (tools/check-rules.sh) and the translations (tools/check-translations.sh), then builds and runs every test twice,
# with g++ and with clang++ under AddressSanitizer and UndefinedBehaviorSanitizer, checks that
# the frame benchmark's taps land and its baseline draws the game's pixels, checks the
# install and the Debian package, runs clang-tidy, runs the compute search's tests under
# ThreadSanitizer, runs each
# fuzzer over its corpus and for 20 seconds more, and plays the browser version in headless
# chromium.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
bash tools/check-format.sh
bash tools/check-rules.sh
bash tools/check-translations.sh

for preset in gcc clang-asan; do
    echo "=== $preset ==="
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
    ctest --preset "$preset"
done

# The frame benchmark's own checks, without callgrind: its taps land and its raw program draws
# the game's pixels.
echo "=== bench check ==="
bash tools/bench-frame.sh --check build/gcc

echo "=== install ==="
bash tools/install-test.sh build/gcc

echo "=== clang-tidy ==="
bash tools/tidy.sh build/gcc

# Only the compute search's tests: its worker threads are the game's only threads.
echo "=== clang-tsan ==="
cmake --preset clang-tsan >/dev/null
cmake --build --preset clang-tsan
ctest --preset clang-tsan

echo "=== fuzzers ==="
bash tools/fuzz.sh 20

echo "=== web ==="
bash tools/web-test.sh
