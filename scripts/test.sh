#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, checks the formatting (scripts/check-format.sh) and that every source file
# carries its licence line (tools/add-spdx.py --check), builds everything with
# warnings as errors, checks that the generated data matches its generators with the built game
# (scripts/check-generated.sh) and runs every test: once in the normal build and once under
# AddressSanitizer + UndefinedBehaviorSanitizer; then runs every fuzz target briefly (clang) and the
# monkey soak, and checks the plain Release build, `cmake --install` and the .deb
# (scripts/check-install.sh); last, builds the web site and runs its tests (scripts/test-web.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
echo "== formatting"
./scripts/check-format.sh
echo "== licence lines"
python3 tools/add-spdx.py --check
jobs="$(nproc)"
for preset in dev asan; do
  echo "== build and test: $preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j"$jobs"
  if [ "$preset" = dev ]; then
    echo "== generated data"
    ./scripts/check-generated.sh build/dev/emberfrost
  fi
  ctest --preset "$preset" -j"$jobs"
done

# Reliability (docs/reliability.md): every fuzz target briefly, then the monkey soak under the
# sanitizers at a CI-sized frame count. The long runs are documented there.
echo "== fuzz targets, ${EF_FUZZ_SECONDS:-10} s each"
./scripts/fuzz.sh "${EF_FUZZ_SECONDS:-10}"
./scripts/soak.sh "${EF_SOAK_FRAMES:-30000}"
JOBS="$jobs" ./scripts/check-install.sh
echo "== the web build"
JOBS="$jobs" ./scripts/test-web.sh
