#!/usr/bin/env bash
# Fails when a C++ file differs from what clang-format makes of it. Works from a source archive
# too, where there is no .git to list the files.
set -euo pipefail
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z '*.h' '*.cpp'
else
    find src app tests bench -type f \( -name '*.h' -o -name '*.cpp' \) -print0
fi | xargs -0 -r clang-format --dry-run --Werror
