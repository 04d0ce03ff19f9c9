#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that the generated data in the tree is what its generators write: the level maps
# (tools/make-levels.py), the mechanism fixtures (tools/mechanism-fixtures.py), the tileset picture
# (tools/make-terrain-png.py), the splash, menu and menu gallery (tools/make-menu-scenes.py) and the
# world gallery (tools/make-gallery.py, which asks the built game for its pictures). They run in a
# scratch copy of tools/ and assets/ from which every generated file was removed first, so a file
# that differs, one no generator writes any more and one never checked in are each named.
#   scripts/check-generated.sh [EMBERFROST]   (default: build/dev/emberfrost)
set -euo pipefail
cd "$(dirname "$0")/.."
game="$(realpath -m "${1:-build/dev/emberfrost}")"
if [ ! -x "$game" ]; then
  echo "error: $game is not built (the gallery's generator asks the game for its pictures)" >&2
  exit 1
fi
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cp -r tools assets "$scratch/"
rm -rf "$scratch/tools/__pycache__" "$scratch/tools/levels/__pycache__"
# What the generators write: removed first, so that only what they write again is there. Three
# fixture levels are drawn by hand in the editor (docs/automation.md lists them) and are left alone.
hand_drawn=" assets/levels/fixture-door.tmj assets/levels/fixture-pools.tmj assets/levels/fixture-revival.tmj "
generated=()
for f in assets/levels/*.tmj assets/levels/terrain.png assets/scenes/menu.json assets/scenes/splash.json \
  assets/scenes/gallery-menu.json assets/scenes/gallery.json; do
  [[ "$hand_drawn" == *" $f "* ]] || generated+=("$f")
done
for f in "${generated[@]}"; do rm -f "$scratch/$f"; done
touch "$scratch/before-generators"
(
  cd "$scratch"
  python3 tools/make-levels.py
  python3 tools/mechanism-fixtures.py
  python3 tools/make-terrain-png.py assets/levels/terrain.png
  python3 tools/make-menu-scenes.py
  python3 tools/make-gallery.py "$game"
) >"$scratch/generators.log" 2>&1 || {
  cat "$scratch/generators.log" >&2
  echo "error: a generator failed (above)" >&2
  exit 1
}
problems=0
for f in "${generated[@]}"; do
  if [ ! -e "$scratch/$f" ]; then
    echo "error: $f: no generator writes it any more (remove it, or the generator lost it)" >&2
    problems=$((problems + 1))
  elif ! cmp -s "$f" "$scratch/$f"; then
    echo "error: $f differs from what its generator writes (run the generator again, or undo the hand edit):" >&2
    diff -u "$f" "$scratch/$f" 2>/dev/null | head -20 >&2 || true
    problems=$((problems + 1))
  fi
done
# Anything the generators write that the tree does not hold.
while IFS= read -r f; do
  rel="${f#"$scratch"/}"
  if [ ! -e "$rel" ]; then
    echo "error: $rel: written by a generator but not in the tree" >&2
    problems=$((problems + 1))
  fi
done < <(find "$scratch/assets" -type f -newer "$scratch/before-generators")
if [ "$problems" -gt 0 ]; then
  echo "error: $problems generated file(s) do not match their generators" >&2
  exit 1
fi
echo "generated data: ${#generated[@]} files match their generators"
