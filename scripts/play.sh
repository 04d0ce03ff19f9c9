#!/usr/bin/env bash
# Installs what is missing, builds the game and plays it: in a window when there is a display,
# otherwise the headless demo. Extra arguments go to the game (see docs/automation.md).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j"$(nproc)" --target emberfrost
exec ./build/dev/emberfrost "$@"
