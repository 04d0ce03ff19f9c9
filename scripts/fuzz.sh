#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the fuzz targets (clang, libFuzzer, ASan + UBSan) and runs each for a bounded time from a
# seed corpus made of the project's own files. Any crash, sanitizer report or broken check stops
# with the failing input under build/fuzz/artifacts/.
#
#   scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]     default: 20 s each, every target
#   scripts/fuzz.sh 3600 tiledMap                        the long run of one target
#
# The working corpus grows in build/fuzz/corpus/TARGET between runs; the seeds are rebuilt every run.
# Each target runs with a dictionary (fuzz/dictionaries/): numbers past the world's bounds, tiny,
# negative and NaN-like ones for every target, and the keys whose numbers matter for its files.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(sceneFile tiledMap settingsFile inputFile hostCallbacks)

./scripts/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)"

root="$PWD"
out="$root/build/fuzz"
seeds="$out/seeds"
rm -rf "$seeds"
mkdir -p "$seeds" "$out/artifacts"

# Seeds: the project's own files, in the shape each target reads.
mkdir -p "$seeds/sceneFile" "$seeds/tiledMap" "$seeds/settingsFile" "$seeds/inputFile" "$seeds/hostCallbacks"
n=0
for f in assets/scenes/*.json tests/fixtures/scenes/*.json; do
  cp "$f" "$seeds/sceneFile/$((n++))"
done
for p in assets/prefabs/*.json assets/prefabs/map/*.json; do
  { echo '{"objects": [{"prefab": "fuzz-template.json", "name": "P"}]}'; echo '@@TEMPLATE@@'; cat "$p"; } > "$seeds/sceneFile/$((n++))"
done
for m in assets/levels/*.tmj tests/fixtures/levels/*.tmj; do
  # Point the map at the tileset the target writes beside it.
  { sed -E 's/"source": *"[^"]*"/"source":"terrain.tsj"/' "$m"; echo '@@TILESET@@'; cat "$(dirname "$m")"/*.tsj | head -c 200000; } \
    > "$seeds/tiledMap/$(basename "$m")"
done
printf '{}' > "$seeds/settingsFile/empty"
printf '{\n  "OpenNormalMode": 0,\n  "itemSkip": 3,\n  "saveEasyModeScence": 4,\n  "saveNormalModeScence": 100\n}\n' \
  > "$seeds/settingsFile/progress"
printf '{"a": -2147483648, "b": 2147483647}' > "$seeds/settingsFile/limits"
cp assets/solutions/*.txt tests/solutions/*.txt "$seeds/inputFile/"
printf 'ShowADManager\tRewardCallBack\n' > "$seeds/hostCallbacks/reward"
printf 'DIE\nShowADManager\tRewardCallBack\nShowADManager\tRewardCallBack\n' > "$seeds/hostCallbacks/revival"
printf 'DIE\nPolicy\tsetPolicy\thttps://example.org\nMoreGame\tsetMoreGame\tx\nEmail\tsetEmail\ta@b.c\n' > "$seeds/hostCallbacks/services"
# Kept regressions seed their target too.
for t in "${targets[@]}"; do
  [ -d "tests/fixtures/fuzz/$t" ] && cp "tests/fixtures/fuzz/$t"/* "$seeds/$t/"
done

status=0
for t in "${targets[@]}"; do
  corpus="$out/corpus/$t"
  mkdir -p "$corpus"
  echo "== fuzz $t for ${seconds}s"
  log="$out/fuzz-$t.log"
  # One dictionary a run: the numbers every target gets, then the target's own words.
  dict="$out/$t.dict"
  cat fuzz/dictionaries/numbers.dict "fuzz/dictionaries/$t.dict" > "$dict"
  # ASan's leak check runs at exit; -rss_limit_mb bounds memory use per input.
  if ! "$out/fuzz_$t" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 -max_len=65536 \
      -print_final_stats=1 -dict="$dict" -artifact_prefix="$out/artifacts/$t-" "$corpus" "$seeds/$t" >"$log" 2>&1; then
    status=1
    echo "fuzz $t FAILED; the input is in $out/artifacts/, the log in $log"
    grep -E "ERROR|SUMMARY|fuzz target:|Test unit written" "$log" | head -20 || true
  fi
  grep -E "^stat::(number_of_executed_units|peak_rss_mb)|^#[0-9]+ +DONE" "$log" | tr '\n' ' '
  echo
done
exit $status
