#!/usr/bin/env bash
# The browser version: installs what is missing, builds the browser's libraries (cached, see
# tools/web-deps.sh) and the game with emscripten, and serves it on this machine at the address
# it prints. Open that address in a browser, or in a phone's with a tunnel to this machine.
#
#   bash tools/web.sh [PORT]      build and serve (port 8080 by default)
#   bash tools/web.sh --build     build only; the page is in build/web/site
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh web
source tools/web-env.sh
bash tools/web-deps.sh >/dev/null
cmake --preset web >/dev/null
cmake --build --preset web --target zarvello-web
if [[ ${1:-} == --build ]]; then
    exit 0
fi
exec python3 tools/web_serve.py build/web/site "${1:-8080}"
