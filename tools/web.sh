#!/usr/bin/env bash
# The browser version: installs what is missing, builds the browser's libraries (cached, see
# tools/web-deps.sh) and the game with emscripten, and serves it at the address it prints.
#
#   bash tools/web.sh [PORT]          build and serve on this machine (port 8080 by default)
#   bash tools/web.sh --lan [PORT]    build and serve to the networks this machine is on, so a
#                                     phone on the same network can play
#   bash tools/web.sh --build         build only; the page is in build/web/site
set -euo pipefail
cd "$(dirname "$0")/.."

host=127.0.0.1
case ${1:-} in
    --lan)
        host=0.0.0.0
        shift
        ;;
esac

bash tools/install-deps.sh web
source tools/web-env.sh
bash tools/web-deps.sh >/dev/null
cmake --preset web >/dev/null
cmake --build --preset web --target zarvello-site
if [[ ${1:-} == --build ]]; then
    exit 0
fi
exec python3 tools/web_serve.py build/web/site "${1:-8080}" --host "$host"
