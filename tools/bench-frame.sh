#!/usr/bin/env bash
# Measures the game's window against raw SDL programs built from bench/, and prints each figure
# and its ratio:
#   frames    instructions per frame in each state of two scripted runs (540 x 960, SDL's
#             software renderer, callgrind), against a raw program that draws the same frames
#             again with the same SDL calls, each frame whole and straight to the window
#             (bench/raw_frame.cpp, from a recording of the game's own calls). Once on SDL's dummy
#             driver, once in a window on a virtual X display, which counts presenting too. The
#             states: an untouched frame of level 100, a morph there, the options panel coming
#             in, the level list's first second, and an interstitial's first second (with the
#             completion panel coming in under it) after level 7;
#   start-up  instructions to the first shown frame and peak memory, against a bare SDL window,
#             renderer and SDL_ttf program (callgrind, GNU time);
#   renderer  CPU time of the level-100 run's frames on a virtual X display with SDL's OpenGL
#             renderer (there Mesa's llvmpipe, on the CPU) against its software renderer;
#   idle      CPU time and frames shown while the game sits untouched on level 100 for 20 s in a
#             window on a virtual X display, against a raw program that waits for events.
# Every run checks its script's taps (--check-taps), and the raw program's frames are compared
# with the game's screenshots of the same frames, on both drivers: a tap that misses or a
# differing pixel fails the run.
#
#   tools/bench-frame.sh [--check] [BUILD_DIR]    (default: build/release, configured when
#                                                  missing)
# --check runs only the checks (taps, pixels), without callgrind, in a few seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/callgrind-counts.sh

check_only=false
if [[ ${1:-} == --check ]]; then
    check_only=true
    shift
fi
build=${1:-build/release}
if [[ ! -f "$build/build.ninja" ]]; then
    cmake --preset release >/dev/null
fi
cmake --build "$build" --target zarvello zarvello_raw_frame zarvello_raw_start zarvello_raw_idle \
    zarvello_present_counter zarvello_frame_recorder >/dev/null

game="$build/app/game/zarvello"
raw="$build/bench/zarvello_raw_frame"
recorder="$(realpath "$build/bench/libzarvello_frame_recorder.so")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software
# Room for the whole 540 x 960 window.
xvfb=(xvfb-run -a -s "-screen 0 1920x1440x24")

# A player file $2 levels in who agreed to the privacy notice, in directory $1.
player_file() {
    rm -rf "$1"
    mkdir -p "$1"
    printf '{"wavesProgress":%d,"hintPoints":30,"completedGames":%d,"audioEnabled":true,%s}' \
        "$2" "$2" '"RODOAccepted":true' >"$1/uprf.dat"
}

# Stops the benchmark: $1 what failed, $2 its log.
fail() {
    echo "bench-frame: $1 failed:" >&2
    cat "$2" >&2
    exit 1
}

ratio() {
    awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'
}

# The game time of a script line due in frame $1 (from 0) at 60 frames a second; a screenshot
# line there shows the frame before.
at_frame() {
    awk -v k="$1" 'BEGIN { printf "%.4f", (k + 0.5) / 60 }'
}

# Instructions of each frame of a run that callgrind dumped after every frame into $1.1, $1.2,
# ..., one line each; the first also holds the start.
per_frame() {
    local n=1
    while [[ -f "$1.$n" ]]; do
        awk '/^summary:/ { print $2 }' "$1.$n"
        n=$((n + 1))
    done
}

# Mean and largest of the lines $2 to $3 (from 0) of the file $1, in millions.
span() {
    awk -v from="$2" -v to="$3" 'NR > from && NR <= to + 1 { sum += $1; if ($1 > most) most = $1 }
        END { printf "%.2f %.2f\n", sum / (to - from + 1) / 1e6, most / 1e6 }' "$1"
}

# --- Frames --------------------------------------------------------------------------------
# Each run: its name, the player's levels done, the frames to run, its script, then its states
# as NAME:FIRST:LAST frames (a tap at T s presses in frame 60 T - 1 and releases in the next; the
# morph and the options panel are over in 16 and 22 frames; the level list comes in one frame and
# then stays; the interstitial comes 1 s after the solving tap, and the completion panel comes in
# under it from frame 196 on). Every state ends with a checked tap on what it shows, so a state
# that did not come fails the run.
level100_script="2.0 tap WaveButton_0
3.0 tap OptionsButton
4.0 tap LevelsButton
5.0 tap PreviousPageButton"
level100_states="untouched-level-100:70:118 morph:120:135 options-panel-entering:180:201 level-list:240:269"
level7_script="1.5 tap WaveButton_1
3.6 tap AdCloseButton"
level7_states="interstitial:149:214"
# Where the raw program's pixels are compared with the game's: one frame in each state.
level100_checks="118 128 190 241 299"
level7_checks="149 200"

# Runs the program in the arguments after $1, the driver (dummy or x11).
play() {
    local driver=$1
    shift
    if [[ $driver == x11 ]]; then
        "${xvfb[@]}" env SDL_VIDEODRIVER=x11 "$@"
    else
        SDL_VIDEODRIVER=dummy "$@"
    fi
}

# Checks and measures one run: $1 its name, $2 levels done, $3 frames, $4 script, $5 states,
# $6 the frames to compare.
measure_run() {
    local name=$1 levels=$2 frames=$3 script=$4 states=$5 checks=$6
    printf '%s\n' "$script" >"$work/$name.txt"
    # The game's screenshots of the compared frames.
    {
        printf '%s\n' "$script"
        for frame in $checks; do
            echo "$(at_frame $((frame + 1))) screenshot $work/$name-$frame.png"
        done
    } | sort -n -s -k1,1 >"$work/$name-shots.txt"
    local pairs=()
    for frame in $checks; do
        pairs+=("$frame=$work/$name-$frame.png")
    done
    local arguments=(--seed 3 --data-dir "$work/data" --check-taps --frames "$frames")
    player_file "$work/data" "$levels"
    ZARVELLO_FRAME_RECORD="$work/$name.record" LD_PRELOAD="$recorder" SDL_VIDEODRIVER=dummy \
        "$game" "${arguments[@]}" --script "$work/$name.txt" 2>"$work/$name-record.log" ||
        fail "the recorded run of $name" "$work/$name-record.log"
    for driver in dummy x11; do
        player_file "$work/data" "$levels"
        play "$driver" "$game" "${arguments[@]}" --script "$work/$name-shots.txt" \
            2>"$work/$name-shots.log" || fail "the screenshots of $name" "$work/$name-shots.log"
        local recorded
        recorded=$(play "$driver" "$raw" "$work/$name.record" "${pairs[@]}" |
            tee "$work/$name-$driver-check.txt" | awk '/ frames$/ { print $1 }')
        if [[ $recorded != "$frames" ]]; then
            echo "bench-frame: the record of $name holds $recorded frames, not $frames" >&2
            exit 1
        fi
        echo "$name, $driver: $(grep -c ' 0 pixels differ' "$work/$name-$driver-check.txt") frames" \
            "compared, 0 pixels differ; every tap landed"
    done
    if $check_only; then
        return
    fi
    for driver in dummy x11; do
        player_file "$work/data" "$levels"
        play "$driver" valgrind --tool=callgrind --callgrind-out-file="$work/$name-$driver.cg" \
            --dump-after='platform::sdl::SdlHost::Frame()' \
            "$game" "${arguments[@]}" --script "$work/$name.txt" 2>/dev/null
        play "$driver" valgrind --tool=callgrind \
            --callgrind-out-file="$work/$name-$driver-raw.cg" --dump-after='*ShowFrame*' \
            "$raw" "$work/$name.record" >/dev/null 2>&1
        per_frame "$work/$name-$driver.cg" >"$work/$name-$driver.game"
        per_frame "$work/$name-$driver-raw.cg" >"$work/$name-$driver.raw"
        for state in $states; do
            IFS=: read -r label first last <<<"$state"
            read -r game_mean game_most < <(span "$work/$name-$driver.game" "$first" "$last")
            read -r raw_mean raw_most < <(span "$work/$name-$driver.raw" "$first" "$last")
            printf '%-24s %-5s game %7.2f M a frame (most %6.2f M), raw SDL %6.2f M: %s times\n' \
                "$label" "$driver" "$game_mean" "$game_most" "$raw_mean" \
                "$(ratio "$game_mean" "$raw_mean")"
            game_means[$label-$driver]=$game_mean
            raw_means[$label-$driver]=$raw_mean
        done
    done
}

declare -A game_means raw_means
measure_run level100 99 302 "$level100_script" "$level100_states" "$level100_checks"
measure_run level7 6 220 "$level7_script" "$level7_states" "$level7_checks"
if $check_only; then
    exit 0
fi

# Whether $1 is at most $2.
held() {
    awk -v a="$1" -v b="$2" 'BEGIN { print (a <= b ? "held" : "missed") }'
}
for driver in dummy x11; do
    untouched=${game_means[untouched-level-100-$driver]}
    morph=${game_means[morph-$driver]}
    morph_ratio=$(ratio "$morph" "${raw_means[morph-$driver]}")
    panel=${game_means[options-panel-entering-$driver]}
    echo "goals, $driver: an untouched frame $untouched M (at most 0.3 M: $(held "$untouched" 0.3));" \
        "a morph $morph_ratio times the raw one (at most 0.5: $(held "$morph_ratio" 0.5));" \
        "a panel coming in $(ratio "$panel" "$morph") times a morph frame (at most 1:" \
        "$(held "$panel" "$morph"))"
done

# --- Start-up ------------------------------------------------------------------------------
player_file "$work/data" 99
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
player_file "$work/data" 99
game_peak=$(SDL_VIDEODRIVER=dummy peak "$game" --seed 3 --data-dir "$work/data" --frames 1)
bare_peak=$(SDL_VIDEODRIVER=dummy peak "$build/bench/zarvello_raw_start")
echo "memory:   game $game_peak KiB, bare SDL $bare_peak KiB peak: $(ratio "$game_peak" "$bare_peak") times"

# --- Renderers -----------------------------------------------------------------------------
# CPU seconds of the level-100 run's frames in a window on Xvfb with SDL's OpenGL renderer (Mesa
# draws it on the CPU there) and with its software renderer, which the game takes on such a
# machine: for each, the least of three runs less the least of three runs of its first frame.
cat >"$work/renderers.sh" <<RENDERERS
least() {
    local best=
    for _ in 1 2 3; do
        rm -rf "$work/data"
        mkdir -p "$work/data"
        cp "$work/uprf.dat" "$work/data/"
        local seconds
        seconds=\$(SDL_RENDER_DRIVER=\$1 /usr/bin/time -f "%U %S" "$game" --seed 3 \
            --data-dir "$work/data" --check-taps --script "$work/level100.txt" --frames \$2 2>&1 \
            >/dev/null | tail -1 | awk '{ print \$1 + \$2 }')
        best=\$(awk -v a="\$seconds" -v b="\${best:-\$seconds}" 'BEGIN { print (a < b ? a : b) }')
    done
    echo "\$best"
}
for renderer in opengl software; do
    awk -v all="\$(least \$renderer 302)" -v first="\$(least \$renderer 1)" \
        'BEGIN { printf "%.2f ", all - first }'
done
echo
RENDERERS
player_file "$work/data" 99
cp "$work/data/uprf.dat" "$work/uprf.dat"
read -r opengl_cpu software_cpu < <("${xvfb[@]}" env SDL_VIDEODRIVER=x11 bash "$work/renderers.sh")
echo "renderer: 301 frames on X in $opengl_cpu s of CPU with OpenGL on the CPU (llvmpipe)," \
    "$software_cpu s with SDL's software renderer: $(ratio "$opengl_cpu" "$software_cpu") times"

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
player_file "$work/data" 99
read -r game_ticks game_shown < <("${xvfb[@]}" bash "$work/idle.sh" "$game" --seed 3 \
    --data-dir "$work/data")
read -r raw_ticks raw_shown < <("${xvfb[@]}" bash "$work/idle.sh" "$build/bench/zarvello_raw_idle")
percent() {
    awk -v t="$1" 'BEGIN { printf "%.2f %%", t / 20 }'
}
echo "idle:     game $(percent "$game_ticks") of a core and $game_shown frames shown in 20 s," \
    "raw SDL $(percent "$raw_ticks") and $raw_shown frames"
