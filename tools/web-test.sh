#!/usr/bin/env bash
# The browser test: builds the browser version and plays it in Debian's headless chromium,
# driven by playwright-core (pinned in tests/web/package.json, which never downloads a browser).
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/web.sh --build
cd tests/web
PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
node --test browser.test.js
