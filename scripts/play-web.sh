#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the web site (scripts/build-web.sh) and serves it on this machine; open the address it
# prints in a browser. PORT picks the port (default 8086). Ctrl-C stops it.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build-web.sh
port="${PORT:-8086}"
echo "Ember & Frost in the browser: http://127.0.0.1:$port/"
exec node scripts/web/serve.mjs build/web/site "$port"
