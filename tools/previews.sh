#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders a preview of every numbered level of the scene list (scenes 2 to 41, as many as exist)
# into docs/screenshots/preview-NAME.png — the whole map, about 480 pixels wide, with the game's
# own --preview (headless, no display needed) — and rewrites the table of them in docs/levels.md
# between its "previews" comment markers. Run after a build, and again when levels change:
#   tools/previews.sh [build/dev]
set -euo pipefail
cd "$(dirname "$0")/.."
game="${1:-build/dev}/emberfrost"
out=docs/screenshots
doc=docs/levels.md
width=480
mkdir -p "$out"

# The numbered levels, from the game's own reading of assets/scenes.json: "INDEX NAME FILE".
levels="$("$game" --list-scenes | awk '$1 >= 2 && $1 <= 41')"
[ -n "$levels" ] || { echo "previews.sh: no numbered levels in the scene list" >&2; exit 1; }

while read -r index name file; do
  png="$out/preview-$name.png"
  "$game" --scene "$index" --preview "$png" --preview-width "$width"
  # A palette of 256 colours keeps the thumbnails small where ImageMagick is there to make it.
  if command -v convert >/dev/null 2>&1; then convert "$png" -strip -colors 256 "PNG8:$png"; fi
  echo "$png"
done <<< "$levels"

# The table: two previews a row, each with its scene number and name.
LEVELS="$levels" python3 - "$doc" <<'PY'
import os, sys
doc = sys.argv[1]
begin = "<!-- previews: written by tools/previews.sh from assets/scenes.json; edit the script, not the table -->"
end = "<!-- end of previews -->"
levels = [line.split()[:2] for line in os.environ["LEVELS"].splitlines() if line.strip()]
cells = [f'<img src="screenshots/preview-{name}.png" alt="{name}"><br>{index} `{name}`' for index, name in levels]
if len(cells) % 2:
    cells.append("")
rows = ["| | |", "|---|---|"] + [f"| {cells[i]} | {cells[i + 1]} |" for i in range(0, len(cells), 2)]
text = open(doc, encoding="utf-8").read()
if begin not in text or end not in text:
    sys.exit(f"previews.sh: {doc} has no {begin!r} … {end!r} markers to write the table between")
head, rest = text.split(begin, 1)
_, tail = rest.split(end, 1)
open(doc, "w", encoding="utf-8").write(head + begin + "\n" + "\n".join(rows) + "\n" + end + tail)
print(f"{doc}: {len(levels)} previews")
PY
