#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The web build's tests (docs/web.md): builds the site (scripts/build-web.sh), then
#  - replays the 40 recorded level solutions in the web build's driver under node, each against
#    the native driver's dump (tests/web/replay-solutions.mjs),
#  - plays the site in Debian's Chromium through Playwright on a phone viewport with touch
#    (tests/web/browser.test.mjs; screenshots in build/web/screenshots),
#  - measures the budgets and fails when the first visit's download is over its own
#    (tests/web/budgets.mjs).
# EF_WEB_SKIP_BUILD=1 uses the site as it is.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh browser
[ "${EF_WEB_SKIP_BUILD:-}" = 1 ] || ./scripts/build-web.sh
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
# Playwright's library alone: it drives the machine's own Chromium and downloads no browser.
(cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null)
# The native driver, for the dumps the web ones are held against.
cmake --preset dev >/dev/null
cmake --build --preset dev -j"${JOBS:-$(nproc)}" --target emberfrost

echo "== the recorded solutions in the web build (node)"
node tests/web/replay-solutions.mjs build/dev/emberfrost build/web/emberfrost.js
echo "== the site in Chromium (Playwright)"
node --test tests/web/browser.test.mjs
echo "== the web budgets"
(cd tests/web && RUNS="${EF_WEB_BUDGET_RUNS:-3}" node budgets.mjs --check)
