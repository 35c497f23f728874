#!/usr/bin/env bash
# Runs every libFuzzer harness of tests/fuzz side by side for SECONDS each (default 60), over
# its seed corpus: the shipped files it reads (levels, language files) and the seeds in
# tests/fuzz/corpus/<harness>. What the fuzzer finds on the way is kept in build/clang-fuzz/fuzz,
# so later runs start from it; a crash is written there too, and the script fails with its log.
#
#   tools/fuzz.sh [SECONDS] [HARNESS...]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
if [[ ! $seconds =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: tools/fuzz.sh [SECONDS] [HARNESS...]: SECONDS must be a whole number above 0" >&2
    exit 2
fi
shift $(($# > 0 ? 1 : 0))
harnesses=("$@")
if ((${#harnesses[@]} == 0)); then
    harnesses=(player_file_fuzzer level_list_fuzzer level_code_fuzzer language_file_fuzzer
               input_script_fuzzer)
fi

# The real files each harness starts from, besides its own seeds.
declare -A shipped=(
    [level_list_fuzzer]="assets/levels.json"
    [language_file_fuzzer]="assets/lang/en.json assets/lang/pl.json"
)

cmake --preset clang-fuzz >/dev/null
cmake --build --preset clang-fuzz

build=build/clang-fuzz
pids=()
for harness in "${harnesses[@]}"; do
    if [[ ! -d tests/fuzz/corpus/$harness ]]; then
        echo "tools/fuzz.sh: no harness named '$harness'" >&2
        exit 2
    fi
    work=$build/fuzz/$harness
    rm -rf "$work/seeds"
    mkdir -p "$work/corpus" "$work/seeds" "$work/artifacts"
    cp tests/fuzz/corpus/"$harness"/* "$work/seeds/"
    for file in ${shipped[$harness]:-}; do
        cp "$file" "$work/seeds/shipped-$(basename "$file")"
    done
    # New finds go to the first folder; the seeds stay as they are.
    "$build/tests/fuzz/$harness" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$work/artifacts/" "$work/corpus" "$work/seeds" >"$work/log.txt" 2>&1 &
    pids+=($!)
done

failed=0
for i in "${!harnesses[@]}"; do
    harness=${harnesses[$i]}
    log=$build/fuzz/$harness/log.txt
    if wait "${pids[$i]}"; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        echo "$harness: ${seconds} s, ${runs:-?} inputs, no reports"
    else
        failed=1
        echo "=== $harness failed ===" >&2
        tail -n 60 "$log" >&2
    fi
done
exit "$failed"
