#!/usr/bin/env bash
# The play command: installs what is missing, builds the game and opens it in a window.
# Arguments are passed on to the game (see `zarvello --help`).
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target zarvello
exec build/release/app/game/zarvello "$@"
