#!/usr/bin/env bash
# Rules of the code that the build cannot enforce. Each offence is printed as
# "file:line: rule: what to do"; the script fails when there is any. Run by tools/test.sh and by
# ctest (the check_rules test).
# Works from a source archive too, where there is no .git to list the files.
# No -e or pipefail: a grep that finds nothing is the good case.
set -u
cd "$(dirname "$0")/.."

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    list() { git ls-files -- "$@"; }
else
    list() { find "$@" -type f 2>/dev/null | sed 's|^\./||'; }
fi
cpp_files() { list "$@" | grep -E '\.(h|cpp)$' || true; }

report=$(mktemp)
trap 'rm -f "$report"' EXIT
# offend RULE ADVICE: reports each of grep's "file:line:text" lines read from standard input.
offend() {
    local rule=$1 advice=$2 file rest
    while IFS=: read -r file rest; do
        echo "$file:${rest%%:*}: $rule: $advice" | tee -a "$report"
    done
}
# search PATTERN: grep -nE in the files named on standard input.
search() { xargs -r grep -nHE "$1"; }

# One JSON reader: only core's JsonDocument parses JSON; the rest read through it.
cpp_files src app | grep -vx 'src/core/json_document.cpp' | xargs -r grep -lE 'nlohmann' |
    search '\b(parse|accept|sax_parse|from_cbor|from_msgpack|from_bson|from_ubjson|from_bjdata)[[:space:]]*\(' |
    offend json-reader "read JSON with JsonDocument (core/json_document.h)"

# No ambient random accessor: a component takes GetEngine().Random(), library code a
# RandomSource& argument.
cpp_files src app | search '\bnamespace Random\b|\bRandom::(Range|Value)\b|Current(OrNull)?\(\)(\.|->)Random\(' |
    offend ambient-random "draw from GetEngine().Random() or take a platform::RandomSource&"

# Includes of the libraries are written from their include root ("engine/sdl/mesh.h").
roots=$(list src | cut -d/ -f2 | sort -u | paste -sd'|')
cpp_files src | search '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' | grep -vE "#[[:space:]]*include[[:space:]]*\"($roots)/" |
    offend include-root "name the header from its root, as \"<folder>/<header>\""

# Constants are kPascalCase; upper snake case only for the members whose names the design gives.
design_names='HINT_PRICE|WAVES_SCENE|THREADS|MAX_WAVE_LENGTH|AUDIO_PLAYER_NAME|MIXER_VOLUME_KEY|PREFERENCES_PATH'
cpp_files src app tests bench |
    search '\b(constexpr|const)\b[^=(){};]*[^A-Za-z0-9_][A-Z][A-Z0-9_]*[A-Z0-9][[:space:]]*(=|\{|\[|;)' |
    grep -vE "[^A-Za-z0-9_]($design_names)[[:space:]]*(=|\{|\[|;)" |
    offend constant-name "name the constant kPascalCase"

# The engine raises the types of platform/errors.h; file system failures are filesystem_error.
cpp_files src/engine |
    search '\bstd::(runtime_error|logic_error|invalid_argument|out_of_range|overflow_error|range_error|domain_error|length_error)[[:space:]]*[({]' |
    offend engine-errors "raise a type of platform/errors.h (or std::filesystem::filesystem_error)"

# Every test executable has the main that keeps it away from the player's real files.
list CMakeLists.txt cmake src app tests bench | grep -E '(CMakeLists\.txt|\.cmake)$' |
    search 'GTest::gtest_main|GTest::Main\b' |
    offend test-main "make test executables with zarvello_test (tests/support/test_main.cpp)"

# The browser build's library (emscripten's libc++) lacks these; src/ is built for the browser.
cpp_files src app/web | search '\bstd::(ranges|views|bit_cast)\b|#[[:space:]]*include[[:space:]]*<format>' |
    grep -vE '^[^:]*:[0-9]+:[[:space:]]*//' |
    offend browser-library "the browser's library has no ranges, bit_cast or <format>: use <algorithm>, core/float_bits.h"

# The code speaks for itself: no file names or mentions the design document or its numbered
# sections.
word='(^|[^A-Za-z])[Ss][Pp][Ee][Cc]([Ii][Ff][Ii][Cc][Aa][Tt][Ii][Oo][Nn])?[Ss]?([^A-Za-z]|$)'
mention="$word|(^|[^A-Za-z])Part[[:space:]]+[0-9]+\\.[0-9]+"
file_mention="$word|(^|[^A-Za-z])[Pp][Aa][Rr][Tt][[:space:]_-]*[0-9]+\\.[0-9]+"
list . | grep -E "$file_mention" | sed 's/$/:1:/' |
    offend design-mention "rename the file: it must not name the design document"
list . | xargs -r grep -nHIE "$mention" |
    offend design-mention "say it in the code's own words"

if [[ -s $report ]]; then
    echo "check-rules: the offences above break the rules in docs/ARCHITECTURE.md" >&2
    exit 1
fi
