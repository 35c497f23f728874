# Sourced by the browser build's scripts: where its libraries are cached, and what emscripten
# 3.1.6 needs to run its JavaScript tools on node (Debian's node modules, and no fetch of node's
# own, which its code mistakes for a browser's).
export ZARVELLO_WEB_CACHE=${ZARVELLO_WEB_CACHE:-$HOME/.cache/zarvello-web}
export NODE_PATH=/usr/share/nodejs
export NODE_OPTIONS=--no-experimental-fetch
