#!/usr/bin/env bash
# Remakes the README's screenshots from the game itself: scripted runs of the shipped levels in a
# window on SDL's dummy video driver, one with a fresh player file and one with a player six
# levels in.
#
#   tools/make-screenshots.sh [GAME]
set -euo pipefail
cd "$(dirname "$0")/.."

game=${1:-build/release/app/game/zarvello}
if [[ ! -x "$game" ]]; then
    cmake --preset release >/dev/null
    cmake --build --preset release --target zarvello >/dev/null
fi

out=docs/screenshots
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

play() {
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software \
        "$game" --seed 3 --data-dir "$1" --script "$2"
}

# A fresh player: the loading scene under its noise; the consent panel comes up a second after
# the puzzle; once they agree, the first level guides them to its answer, the first button, above
# the house banner; the completion panel's title mid-decoding, then settled; on the second level
# the second button is a wrong try.
cat >"$work/first.txt" <<SCRIPT
0.1 screenshot $out/loading-noise.png
2.5 screenshot $out/consent-panel.png
2.6 tap AgreeButton
3.2 screenshot $out/first-level.png
3.5 tap WaveButton_0
5.47 screenshot $out/title-decoding.png
5.9 screenshot $out/level-completed.png
6.0 tap NextLevelButton
8.5 tap WaveButton_1
9.1 screenshot $out/second-level.png
9.5 quit
SCRIPT
play "$work/data" "$work/first.txt"

# The level creation tool: a refused field, then two generated levels kept and saved to a file
# that the level check passes and the game plays; two more kept, their list, and one tried in the
# puzzle scene before they are saved too.
cat >"$work/create.txt" <<SCRIPT
0.5 tap GenerateButton
1.0 tap AddButton
1.5 tap RangeField
1.6 key Backspace
1.7 type 2.5x
2.0 tap GenerateButton
2.4 tap RangeField
2.5 screenshot $PWD/$out/level-creation-refused.png
2.6 key Backspace
2.7 key Backspace
2.8 key Backspace
2.9 key Backspace
3.0 type 4
3.1 key Return
3.5 tap GenerateButton
4.0 tap AddButton
4.5 tap SaveButton
5.0 screenshot $PWD/$out/level-creation.png
5.2 tap GenerateButton
5.4 tap AddButton
5.6 tap GenerateButton
5.8 tap AddButton
6.0 tap KeptButton
6.3 screenshot $PWD/$out/level-creation-kept.png
6.5 tap KeptCloseButton
6.7 tap TryButton
9.0 screenshot $PWD/$out/level-creation-try.png
9.2 tap BackToToolButton
10.5 tap SaveButton
11.0 quit
SCRIPT
# From the scratch directory, so the tool saves levels-kept.json, its default, there.
game_path=$(realpath "$game")
(cd "$work" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software LANGUAGE=en \
    "$game_path" --scene LevelCreation --seed 3 --data-dir "$work/data" --script "$work/create.txt")
"$(dirname "$game_path")/../levels/zarvello-levels" check "$work/levels-kept.json"
"$game" --headless --levels "$work/levels-kept.json" --data-dir "$work/play" --frames 60

# The wave test, one step on from the first shipped level.
cat >"$work/test.txt" <<SCRIPT
0.5 key RightArrow
1.0 screenshot $out/wave-test.png
1.5 quit
SCRIPT
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software \
    "$game" --scene WaveTest --seed 3 --data-dir "$work/data" --script "$work/test.txt"

# A player six levels in who agreed before: the seventh solved level brings an interstitial.
mkdir -p "$work/seventh"
printf '%s' '{"wavesProgress":6,"hintPoints":30,"completedGames":6,"audioEnabled":true,"RODOAccepted":true}' \
    >"$work/seventh/uprf.dat"
cat >"$work/seventh.txt" <<SCRIPT
1.5 tap WaveButton_1
3.0 screenshot $out/interstitial.png
3.1 tap AdCloseButton
3.5 quit
SCRIPT
play "$work/seventh" "$work/seventh.txt"

# A player four levels in opens the level list, then restarts the level it replays.
mkdir -p "$work/list"
printf '%s' '{"wavesProgress":3,"hintPoints":10,"completedGames":3,"audioEnabled":true,"RODOAccepted":true}' \
    >"$work/list/uprf.dat"
cat >"$work/list.txt" <<SCRIPT
1.5 tap OptionsButton
2.5 tap LevelsButton
3.5 screenshot $out/level-list.png
3.6 tap LevelButton_1
5.5 key 2
6.0 tap RestartButton
8.0 screenshot $out/restarted-level.png
8.1 quit
SCRIPT
play "$work/list" "$work/list.txt"

# A damaged player file is kept aside, and the first screen says so.
mkdir -p "$work/damaged"
printf '{"wavesProgress":' >"$work/damaged/uprf.dat"
cat >"$work/damaged.txt" <<SCRIPT
1.5 screenshot $out/damaged-save-notice.png
1.6 quit
SCRIPT
play "$work/damaged" "$work/damaged.txt" 2>/dev/null
echo "screenshots in $out"
