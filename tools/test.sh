#!/usr/bin/env bash
# The test command: installs what is missing, checks the format, the rules the build cannot
# enforce (tools/check-rules.sh) and the translations (tools/check-translations.sh), then builds and runs every test twice,
# with g++ and with clang++ under AddressSanitizer and UndefinedBehaviorSanitizer, runs each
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

echo "=== install ==="
bash tools/install-test.sh build/gcc

echo "=== fuzzers ==="
bash tools/fuzz.sh 20

echo "=== web ==="
bash tools/web-test.sh
