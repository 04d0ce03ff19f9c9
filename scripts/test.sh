#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs every test: once in
# the normal build and once under AddressSanitizer + UndefinedBehaviorSanitizer; then checks the
# plain Release build, `cmake --install` and the .deb (scripts/check-install.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
jobs="$(nproc)"
for preset in dev asan; do
  echo "== build and test: $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j"$jobs"
  ctest --preset "$preset" -j"$jobs"
done
JOBS="$jobs" ./scripts/check-install.sh
