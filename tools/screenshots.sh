#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renders the screenshots in docs/screenshots/ with the game's own --screenshot option (headless,
# software renderer: no display needed). Run after a build: tools/screenshots.sh [build/dev]
set -euo pipefail
cd "$(dirname "$0")/.."
game="${1:-build/dev}/emberfrost"
out=docs/screenshots
mkdir -p "$out"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

shot() {  # NAME SCENE FRAMES [INPUT LINES...]; $SETTINGS: the settings the run starts with (JSON); $HOST: --host
  local name="$1" scene="$2" frames="$3"
  shift 3
  printf '%s\n' "$@" > "$tmp/$name.txt"
  printf '%s\n' "${SETTINGS:-{\}}" > "$tmp/$name-settings.json"
  "$game" --headless ${HOST:+--host "$HOST"} --scene "$scene" --frames "$frames" --input "$tmp/$name.txt" --settings "$tmp/$name-settings.json" \
    --screenshot "$out/$name.png" >/dev/null
  echo "$out/$name.png"
}

shot_replay() {  # NAME SCENE FRAMES RECORDING: a recorded run of assets/solutions, cut short
  "$game" --headless --scene "$2" --frames "$3" --input "assets/solutions/$4.txt" --screenshot "$out/$1.png" >/dev/null
  echo "$out/$1.png"
}
# The splash page, its loading bar half full; the main screen in both languages.
SETTINGS='{"language": 0}' shot splash splash 60
SETTINGS='{"language": 0}' shot menu-chinese lv0 40
SETTINGS='{"language": 1}' shot menu-english lv0 40
# The mode popup; the level selects of a player who has reached easy level 5 and normal level 4.
progress='{"language": 1, "saveEasyModeScence": 5, "saveNormalModeScence": 104, "OpenNormalMode": 1, "itemSkip": 3}'
SETTINGS="$progress" shot mode-popup lv0 30 "5 click Canvas/Main/BtnPlay"
SETTINGS="$progress" shot easy-select lv0 30 "5 click Canvas/Main/BtnPlay" "10 click Canvas/PopSLM/Frame/BtnEasy"
SETTINGS="$progress" shot normal-select lv0 30 "5 click Canvas/Main/BtnPlay" "10 click Canvas/PopSLM/Frame/BtnNormal"
SETTINGS='{"language": 0}' shot rating-popup lv0 30 "5 click Canvas/Main/BtnRate"
# The normal select's last page: levels the build does not hold yet say "soon", with no lock.
SETTINGS="$progress" shot normal-select-soon lv0 30 "5 click Canvas/Main/BtnPlay" "10 click Canvas/PopSLM/Frame/BtnNormal" \
  "14 click Canvas/PopNormal/Frame/BtnNext" "18 click Canvas/PopNormal/Frame/BtnNext"
# The cross-promotion list on the main screen, with a tile in its shake.
SETTINGS='{"language": 1}' shot cross-promotion lv0 66
SETTINGS='{"language": 1}' shot gallery-menu assets/scenes/gallery-menu.json 30

# The ice character runs toward the diamonds, then jumps.
shot level-in-play fixture-door 75 "1 key down 275" "50 key down 273" "55 key up 273"
shot pause fixture-door 40 "1 key down 275" "30 key down 27" "32 key up 27"
# Swap to the fire character and walk it into the water: the revival offer.
shot revival-offer fixture-revival 160 "2 key down 9" "6 key up 9" "10 key down 275" "125 key up 275"
# The desktop game: the revival offer's video button revives at once, with a note.
SETTINGS='{"language": 1}' HOST=desktop shot free-on-desktop fixture-revival 185 "2 key down 9" "6 key up 9" "10 key down 275" \
  "125 key up 275" "170 click Level/CanvasController/popUpHoiSinh/ImageKhung/BtnWatch"
# Refuse the offer: game over; then open the skip offer.
shot game-over fixture-revival 180 "2 key down 9" "6 key up 9" "10 key down 275" "125 key up 275" \
  "170 click Level/CanvasController/popUpHoiSinh/ImageKhung/BtnNo"
shot skip-offer fixture-revival 190 "2 key down 9" "6 key up 9" "10 key down 275" "125 key up 275" \
  "170 click Level/CanvasController/popUpHoiSinh/ImageKhung/BtnNo" "180 click Level/CanvasController/PopGameOver/ImageYesds/BtnSkip"
# The recorded solution of the first level ends behind the victory popup.
shot victory fixture-door 940 "1 key down 275"
shot pools fixture-pools 150 "1 key down 275"
shot sandbox sandbox 60
# The first levels teach with signs, in both languages; the heads-up display names the level.
SETTINGS='{"language": 1}' shot tutorial-sign easy-01 5
SETTINGS='{"language": 0}' shot tutorial-sign-chinese easy-03 5
SETTINGS='{"language": 1}' shot hud-level-number normal-03 5
# The hint: offered beside the pause popup; taken, the ghosts play the level's solution while the
# level waits (the gate and the plates as the ghosts' run moves them).
SETTINGS='{"language": 1}' shot hint-offer easy-07 20 "5 key down 27" "7 key up 27"
# Two minutes on a level without getting through: the heads-up display offers it too.
SETTINGS='{"language": 1}' shot hint-stuck easy-02 7300
SETTINGS='{"language": 1}' shot hint-ghosts easy-07 500 "5 key down 27" "7 key up 27" \
  "15 click Level/CanvasController/HintPause" "16 host ShowADManager RewardCallBack"
# The mechanism levels in play, part way through their recorded solutions.
shot_replay mechanism-buttons fixture-buttons 560 fixture-buttons
shot_replay mechanism-levers fixture-levers 40 fixture-levers
shot_replay mechanism-bubbles fixture-bubbles 690 fixture-bubbles
shot_replay mechanism-props fixture-props 590 fixture-props
# One level of each world a few seconds into its recorded solution: its sky, rock and light with
# the pools and mechanisms on it (docs/level-format.md lists the worlds).
shot_replay world-hills easy-06 150 easy-06
shot_replay world-canyon easy-19 150 easy-19
shot_replay world-cavern normal-03 150 normal-03
shot_replay world-forge normal-19 150 normal-19
# Every picture of the game by name, for designers.
shot gallery assets/scenes/gallery.json 30
