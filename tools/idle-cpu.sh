#!/usr/bin/env bash
# The game's CPU time while a player leaves a screen untouched: level 1 (its tutorial glow
# pulsing), level 1's completion panel, level 100, the options panel over it and the level list,
# each in a 540 x 960 window on a virtual X display. A script with checked taps (--check-taps)
# leads to the screen, then the window is the player's (free play); after a few seconds to
# settle, the game's CPU ticks and the frames it shows are counted over SECONDS. Once with the
# renderer the game picks (SDL's software renderer on Xvfb, whose only OpenGL is Mesa's llvmpipe,
# on the CPU) and once with SDL's OpenGL renderer forced. Fails when a tap misses or the game
# stops.
#
#   tools/idle-cpu.sh [BUILD_DIR] [SECONDS]    (default: build/release, configured when missing; 20)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/release}
seconds=${2:-20}
if [[ ! -f "$build/build.ninja" ]]; then
    cmake --preset release >/dev/null
fi
cmake --build "$build" --target zarvello zarvello_present_counter >/dev/null

game="$(realpath "$build/app/game/zarvello")"
counter="$(realpath "$build/bench/libzarvello_present_counter.so")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy

# Run under xvfb-run (through sh, hence a file): starts the game in its arguments after $1
# seconds to settle and $2 to count, and prints the CPU ticks (1/100 s) and frames shown while
# counting, or "stopped" when the game ended before.
cat >"$work/count.sh" <<'COUNT'
settle=$1 span=$2 log=$3
shift 3
LD_PRELOAD="$COUNTER" "$@" 2>"$log" &
pid=$!
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat" 2>/dev/null; }
sleep "$settle"
kill -USR1 "$pid" 2>/dev/null || { echo stopped; exit 0; }
before=$(ticks)
sleep "$span"
kill -USR1 "$pid" 2>/dev/null || { echo stopped; exit 0; }
after=$(ticks)
sleep 0.2
kill -TERM "$pid"
wait "$pid" || true
shown=$(awk '/^presents/ { n[++i] = $2 } END { print n[2] - n[1] }' "$log")
echo "$((after - before)) $shown"
COUNT

# $1 the screen, $2 the player's levels done, $3 the script (its last tap before 3 s).
measure() {
    local screen=$1 levels=$2 script=$3
    printf '%s\n' "$script" >"$work/$screen.txt"
    local line="$screen:"
    for renderer in picked opengl; do
        rm -rf "$work/data"
        mkdir -p "$work/data"
        printf '{"wavesProgress":%d,"hintPoints":30,"completedGames":%d,"audioEnabled":true,%s}' \
            "$levels" "$levels" '"RODOAccepted":true' >"$work/data/uprf.dat"
        local driver=()
        if [[ $renderer == opengl ]]; then
            driver=(SDL_RENDER_DRIVER=opengl)
        fi
        local result
        result=$(env COUNTER="$counter" "${driver[@]}" xvfb-run -a -s "-screen 0 1920x1440x24" \
            bash "$work/count.sh" 7 "$seconds" "$work/$screen.log" "$game" --seed 3 \
            --data-dir "$work/data" --script "$work/$screen.txt" --check-taps)
        if [[ $result == stopped ]]; then
            echo "idle-cpu: the game stopped on $screen ($renderer renderer):" >&2
            cat "$work/$screen.log" >&2
            exit 1
        fi
        read -r ticks shown <<<"$result"
        line+=$(awk -v t="$ticks" -v s="$seconds" -v n="$shown" -v r="$renderer" \
            'BEGIN { printf "  %s %.2f %% of a core, %.1f frames/s", r, t / s, n / s }')
    done
    echo "$line"
}

# Level 1's answer is its first wave.
measure level-1 0 "# untouched"
measure level-1-completed 0 "1.5 tap WaveButton_0"
measure level-100 99 "# untouched"
measure options-panel 99 "1.5 tap OptionsButton"
measure level-list 99 "1.5 tap OptionsButton
2.5 tap LevelsButton"
