#!/usr/bin/env bash
# Remakes the README's screenshots from the game itself: a scripted run of the shipped levels in
# a window on SDL's dummy video driver, with a fresh player file.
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

# The first level guides the player to its answer, the second button.
cat >"$work/script.txt" <<SCRIPT
1.5 screenshot $out/first-level.png
2.0 tap WaveButton_1
4.4 screenshot $out/level-completed.png
4.5 tap NextLevelButton
7.0 tap WaveButton_1
7.6 screenshot $out/second-level.png
8.0 quit
SCRIPT
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software \
    "$game" --seed 3 --data-dir "$work/data" --script "$work/script.txt"
echo "screenshots in $out"
