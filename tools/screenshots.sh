#!/usr/bin/env bash
# Renders the screenshots in docs/screenshots/ with the game's own --screenshot option (headless,
# software renderer: no display needed). Run after a build: tools/screenshots.sh [build/dev]
set -euo pipefail
cd "$(dirname "$0")/.."
game="${1:-build/dev}/emberfrost"
out=docs/screenshots
mkdir -p "$out"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

shot() {  # NAME SCENE FRAMES [INPUT LINES...]
  local name="$1" scene="$2" frames="$3"
  shift 3
  printf '%s\n' "$@" > "$tmp/$name.txt"
  "$game" --headless --scene "$scene" --frames "$frames" --input "$tmp/$name.txt" --screenshot "$out/$name.png" >/dev/null
  echo "$out/$name.png"
}

shot_replay() {  # NAME SCENE FRAMES RECORDING: a recorded run of tests/solutions, cut short
  "$game" --headless --scene "$2" --frames "$3" --input "tests/solutions/$4.txt" --screenshot "$out/$1.png" >/dev/null
  echo "$out/$1.png"
}

# The ice character runs toward the diamonds, then jumps.
shot level-in-play fixture-door 75 "1 key down 275" "50 key down 273" "55 key up 273"
shot pause fixture-door 40 "1 key down 275" "30 key down 27" "32 key up 27"
# Swap to the fire character and walk it into the water: the revival offer.
shot revival-offer fixture-revival 160 "2 key down 9" "6 key up 9" "10 key down 275" "125 key up 275"
# Refuse the offer: game over; then open the skip offer.
shot game-over fixture-revival 180 "2 key down 9" "6 key up 9" "10 key down 275" "125 key up 275" \
  "170 click Level/CanvasController/popUpHoiSinh/ImageKhung/BtnNo"
shot skip-offer fixture-revival 190 "2 key down 9" "6 key up 9" "10 key down 275" "125 key up 275" \
  "170 click Level/CanvasController/popUpHoiSinh/ImageKhung/BtnNo" "180 click Level/CanvasController/PopGameOver/ImageYesds/BtnSkip"
# The recorded solution of the first level ends behind the victory popup.
shot victory fixture-door 940 "1 key down 275"
shot pools fixture-pools 150 "1 key down 275"
shot sandbox sandbox 60
# The mechanism levels in play, part way through their recorded solutions.
shot_replay mechanism-buttons fixture-buttons 560 fixture-buttons
shot_replay mechanism-levers fixture-levers 40 fixture-levers
shot_replay mechanism-bubbles fixture-bubbles 690 fixture-bubbles
shot_replay mechanism-props fixture-props 590 fixture-props
# Every picture of the game by name, for designers.
shot gallery assets/scenes/gallery.json 30
