#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the game for the browser: the libraries once (scripts/web/deps.sh, cached outside the
# clone), the game with the `web` preset, and the static site in build/web/site/ (the page, the
# game's js/wasm/data, the web app manifest, the icons and the service worker that keeps them all
# for playing offline). See docs/web.md.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh web
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
EF_WEB_PREFIX="$(./scripts/web/deps.sh | tail -1)"
export EF_WEB_PREFIX
# A new prefix (new source versions) is a fresh configure: the cache remembers the libraries' paths.
fresh=()
[ "$(cat build/web/.prefix 2>/dev/null)" = "$EF_WEB_PREFIX" ] || fresh=(--fresh)
cmake --preset web "${fresh[@]}" >/dev/null
echo "$EF_WEB_PREFIX" >build/web/.prefix
cmake --build --preset web -j"${JOBS:-$(nproc)}"

build=build/web
site="$build/site"
rm -rf "$site"
mkdir -p "$site/icons"
cp site/index.html site/page.css site/page.js site/manifest.webmanifest "$site/"
cp "$build"/page/emberfrost.{js,wasm,data} "$site/"
# The icons, drawn by the game's own icon program (run under node).
node --no-experimental-fetch "$build/emberfrost_icon.js" "$build/icons" 192 512 >/dev/null
for size in 192 512; do cp "$build/icons/${size}x${size}/apps/emberfrost.png" "$site/icons/icon-$size.png"; done
# The service worker keeps every file of the site under a name made from their contents, so a
# new build replaces the old cache whole.
files=$(cd "$site" && find . -type f ! -name sw.js | sed 's|^\./||' | sort)
version=$(cd "$site" && sha256sum $files | sha256sum | cut -c1-12)
list=$(printf '"./",'; for f in $files; do printf '"./%s",' "$f"; done)
sed -e "s|@VERSION@|$version|" -e "s|@FILES@|${list%,}|" site/sw.js >"$site/sw.js"
echo "web site: $site ($(du -sh "$site" | cut -f1), version $version)"
