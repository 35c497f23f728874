#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over the sources of src/ and app/ (their headers
# in src/, app/ and tests/ with them), from the compile commands of a build folder (default
# build/gcc); fails on any finding. Run by tools/test.sh after that build.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/gcc}

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    sources=$(git ls-files -- 'src/*.cpp' 'app/*.cpp')
else
    sources=$(find src app -name '*.cpp' | sort)
fi
# Only the browser build compiles these.
sources=$(grep -vE '^(src/engine/web|app/web)/|/png_file_sdl_image\.cpp$' <<<"$sources")
# The compile commands are g++'s; clang-tidy reads them as clang, which lacks some of its
# warning options.
run-clang-tidy-14 -p "$build" -quiet -j "$(nproc)" -extra-arg=-Wno-unknown-warning-option \
    $sources >"$build/tidy.log" 2>&1 || {
    grep -E 'warning:|error:' "$build/tidy.log" | sort -u
    echo "tidy: clang-tidy found the above (full output in $build/tidy.log)"
    exit 1
}
echo "tidy: clean ($(wc -w <<<"$sources") files)"
