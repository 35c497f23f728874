#!/usr/bin/env bash
# Measures the game's window against raw SDL programs built from bench/, and prints each figure
# and its ratio:
#   frame     instructions per frame of the puzzle scene on level 100 (update and drawing, SDL's
#             software renderer on the dummy driver, 540 x 960, a morph every 0.3 s from 1 s on, over 3 s), against a
#             raw program that redraws a puzzle-sized scene every frame (callgrind);
#   start-up  instructions to the first shown frame and peak memory, against a bare SDL window,
#             renderer and SDL_ttf program (callgrind, GNU time);
#   idle      CPU time and frames shown while the game sits untouched on level 100 for 20 s in a
#             window on a virtual X display, against a raw program that waits for events.
#
#   tools/bench-frame.sh [BUILD_DIR]    (default: build/release, configured when missing)
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/callgrind-counts.sh

build=${1:-build/release}
if [[ ! -f "$build/build.ninja" ]]; then
    cmake --preset release >/dev/null
fi
cmake --build "$build" --target zarvello zarvello_raw_frame zarvello_raw_start zarvello_raw_idle \
    zarvello_present_counter >/dev/null

game="$build/app/game/zarvello"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software

# A player file that opens level 100, the last shipped one.
player_file() {
    rm -rf "$work/data"
    mkdir -p "$work/data"
    printf '{"wavesProgress":99,"hintPoints":5,"completedGames":99,"audioEnabled":true,%s}' \
        '"RODOAccepted":false' >"$work/data/uprf.dat"
}

ratio() {
    awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'
}

# --- Frame ---------------------------------------------------------------------------------
frames=180
{
    for tenth in $(seq 10 3 28); do
        echo "$((tenth / 10)).$((tenth % 10)) tap WaveButton_$(((tenth / 3) % 2))"
    done
} >"$work/morphs.txt"
player_file
SDL_VIDEODRIVER=dummy valgrind --tool=callgrind --callgrind-out-file="$work/game.cg" \
    "$game" --seed 3 --data-dir "$work/data" --frames "$frames" --script "$work/morphs.txt" \
    2>/dev/null
SDL_VIDEODRIVER=dummy valgrind --tool=callgrind --callgrind-out-file="$work/raw.cg" \
    "$build/bench/zarvello_raw_frame" >"$work/raw.txt" 2>/dev/null
raw_frames=$(awk '{ print $1 }' "$work/raw.txt")
game_frame=$(($(inclusive "$work/game.cg" "SdlHost::Frame()") / frames))
raw_frame=$(($(inclusive "$work/raw.cg" "DrawFrames") / raw_frames))
echo "frame:    game $game_frame, raw SDL $raw_frame instructions: $(ratio "$game_frame" "$raw_frame") times"

# --- Start-up ------------------------------------------------------------------------------
player_file
SDL_VIDEODRIVER=dummy valgrind --tool=callgrind --callgrind-out-file="$work/start.cg" \
    "$game" --seed 3 --data-dir "$work/data" --frames 1 2>/dev/null
SDL_VIDEODRIVER=dummy valgrind --tool=callgrind --callgrind-out-file="$work/bare.cg" \
    "$build/bench/zarvello_raw_start" 2>/dev/null
game_start=$(total "$work/start.cg")
bare_start=$(total "$work/bare.cg")
echo "start-up: game $game_start, bare SDL $bare_start instructions: $(ratio "$game_start" "$bare_start") times"
peak() {
    /usr/bin/time -f "%M" "$@" 2>&1 >/dev/null | tail -1
}
player_file
game_peak=$(SDL_VIDEODRIVER=dummy peak "$game" --seed 3 --data-dir "$work/data" --frames 1)
bare_peak=$(SDL_VIDEODRIVER=dummy peak "$build/bench/zarvello_raw_start")
echo "memory:   game $game_peak KiB, bare SDL $bare_peak KiB peak: $(ratio "$game_peak" "$bare_peak") times"

# --- Idle ----------------------------------------------------------------------------------
counter="$(realpath "$build/bench/libzarvello_present_counter.so")"
# Prints the CPU ticks (1/100 s) and frames shown by the program in its arguments in 20 s, after
# 5 s to settle. A script of its own, since xvfb-run starts it through sh.
cat >"$work/idle.sh" <<IDLE
LD_PRELOAD="$counter" "\$@" 2>"$work/idle.log" &
pid=\$!
sleep 5
kill -USR1 "\$pid"
before=\$(awk '{ print \$14 + \$15 }' "/proc/\$pid/stat")
sleep 20
kill -USR1 "\$pid"
after=\$(awk '{ print \$14 + \$15 }' "/proc/\$pid/stat")
kill -TERM "\$pid"
wait "\$pid" || true
shown=\$(awk '/^presents/ { n[++i] = \$2 } END { print n[2] - n[1] }' "$work/idle.log")
echo "\$((after - before)) \$shown"
IDLE
player_file
read -r game_ticks game_shown < <(xvfb-run -a bash "$work/idle.sh" "$game" --seed 3 \
    --data-dir "$work/data")
read -r raw_ticks raw_shown < <(xvfb-run -a bash "$work/idle.sh" "$build/bench/zarvello_raw_idle")
percent() {
    awk -v t="$1" 'BEGIN { printf "%.2f %%", t / 20 }'
}
echo "idle:     game $(percent "$game_ticks") of a core and $game_shown frames shown in 20 s," \
    "raw SDL $(percent "$raw_ticks") and $raw_shown frames"
