#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the web build's libraries (SDL2, SDL2_ttf, SDL2_image, SDL2_mixer, freetype, Box2D) from
# Debian's own source packages with emscripten, once, into a prefix kept outside the clone and
# named after the source packages' versions: a second run finds it and does nothing. Prints the
# prefix on its last line.
#
# The sources come through an apt configuration of this script's own (deb-src lines made from the
# machine's deb lines) with its own lists and cache: the machine's apt sources are never changed.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
home="${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}"
cache="${EF_WEB_CACHE:-${XDG_CACHE_HOME:-$home/.cache}/emberfrost-web}"
jobs="${JOBS:-$(nproc)}"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"  # emscripten's own tools need Debian's node modules
sources=(libsdl2 libsdl2-ttf libsdl2-image libsdl2-mixer freetype box2d)

apt_dir="$cache/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$apt_dir/etc/preferences.d"

# deb-src lines for every Debian deb line the machine has, in one-line form.
debian_src_lines() {
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]\+/deb-src /p' "$f"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    # deb822 stanzas: Types, URIs, Suites, Components, Signed-By.
    awk '
      function flush() {
        if (types ~ /(^| )deb( |$)/ && uris != "")
          { n = split(uris, u, " "); m = split(suites, s, " ");
            for (i = 1; i <= n; i++) for (j = 1; j <= m; j++)
              print "deb-src" (signed != "" ? " [signed-by=" signed "]" : "") " " u[i] " " s[j] " " comps }
        types = uris = suites = comps = signed = "" }
      /^[[:space:]]*$/ { flush(); next }
      /^#/ { next }
      /^Types:/ { sub(/^Types:[[:space:]]*/, ""); types = $0 }
      /^URIs:/ { sub(/^URIs:[[:space:]]*/, ""); uris = $0 }
      /^Suites:/ { sub(/^Suites:[[:space:]]*/, ""); suites = $0 }
      /^Components:/ { sub(/^Components:[[:space:]]*/, ""); comps = $0 }
      /^Signed-By:/ { sub(/^Signed-By:[[:space:]]*/, ""); signed = $0 }
      END { flush() }' "$f"
  done
}
debian_src_lines | grep -i debian > "$apt_dir/etc/sources.list" || true
if [ ! -s "$apt_dir/etc/sources.list" ]; then
  echo "error: no Debian deb line in the machine's apt sources to take the source packages from" >&2
  exit 1
fi
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/etc/sources.list" -o "Dir::Etc::SourceParts=-"
  -o "Dir::Etc::Preferences=$apt_dir/etc/preferences" -o "Dir::Etc::PreferencesParts=$apt_dir/etc/preferences.d"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir" -o "Dir::Cache::Archives=$apt_dir/archives"
  -o "APT::Sandbox::User=root" -o "Debug::NoLocking=1")
# The lists are read again at most once a day.
if [ -z "$(find "$apt_dir/lists" -maxdepth 1 -name '*Sources*' -mtime -1 2>/dev/null | head -1)" ]; then
  apt-get "${apt_opts[@]}" -qq update
fi

# The versions that name the prefix: each source package's newest, the compiler, this script.
versions=""
for p in "${sources[@]}"; do
  v="$(apt-cache "${apt_opts[@]}" showsrc --only-source "$p" 2>/dev/null | awk '/^Version:/{print $2}' | sort -V | tail -1)"
  [ -n "$v" ] || { echo "error: Debian's source package $p is not in the lists" >&2; exit 1; }
  versions+="$p=$v "
done
key="$(printf '%s\n' "$versions" "$(emcc --version | head -1)" "$(sha256sum "$0" | cut -c1-64)" | sha256sum | cut -c1-16)"
prefix="$cache/prefix-$key"
if [ -f "$prefix/.complete" ]; then
  echo "dependency prefix up to date ($versions)" >&2
  echo "$prefix"
  exit 0
fi

echo "building the dependency prefix $prefix ($versions)" >&2
work="$cache/src-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix"
(
  cd "$work"
  for p in "${sources[@]}"; do apt-get "${apt_opts[@]}" -qq source "$p" >/dev/null; done
)
srcdir() { find "$work" -maxdepth 1 -mindepth 1 -type d -name "$1" | head -1; }

build() {  # build NAME SOURCE-DIR CMAKE-OPTIONS...
  local name="$1" src="$2"
  shift 2
  echo "== $name" >&2
  emcmake cmake -S "$src" -B "$work/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS="-O2 -fexceptions" -DCMAKE_CXX_FLAGS="-O2 -fexceptions" "$@" >"$work/$name.log" 2>&1 ||
    { tail -30 "$work/$name.log" >&2; exit 1; }
  cmake --build "$work/build-$name" -j"$jobs" >>"$work/$name.log" 2>&1 && cmake --install "$work/build-$name" >>"$work/$name.log" 2>&1 ||
    { tail -30 "$work/$name.log" >&2; exit 1; }
}

build sdl2 "$(srcdir 'libsdl2-2*')" -DSDL_STATIC=ON -DSDL_SHARED=OFF -DSDL_THREADS=OFF -DSDL_TEST=OFF
build freetype "$(srcdir 'freetype-*')" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build sdl2_ttf "$(srcdir 'libsdl2-ttf-*')" -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF
build sdl2_image "$(srcdir 'libsdl2-image-*')" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
  -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF \
  -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_PNG=ON
build sdl2_mixer "$(srcdir 'libsdl2-mixer-*')" -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_CMD=OFF
build box2d "$(srcdir 'box2d-*')" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF

# nlohmann-json is headers only: Debian's, copied (the include path /usr/include would bring the
# machine's C library headers in).
mkdir -p "$prefix/include" "$prefix/share/cmake"
cp -r /usr/include/nlohmann "$prefix/include/"
cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
sed -i 's|/usr/include|${PACKAGE_PREFIX_DIR}/include|g' "$prefix/share/cmake/nlohmann_json/"*.cmake 2>/dev/null || true

# The static SDL2_* builds install no pkg-config files: written here, each naming its libraries.
pc="$prefix/lib/pkgconfig"
mkdir -p "$pc"
write_pc() {  # write_pc NAME LIBS
  cat >"$pc/$1.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: $1
Description: $1 for the web build
Version: 2
Requires: sdl2
Libs: -L\${libdir} $2
Cflags: -I\${includedir}/SDL2
PC
}
[ -f "$pc/SDL2_ttf.pc" ] || write_pc SDL2_ttf "-lSDL2_ttf -lfreetype"
[ -f "$pc/SDL2_image.pc" ] || write_pc SDL2_image "-lSDL2_image"
[ -f "$pc/SDL2_mixer.pc" ] || write_pc SDL2_mixer "-lSDL2_mixer"
rm -rf "$work"
touch "$prefix/.complete"
# Prefixes of older versions (or of an older recipe) are not used again.
find "$cache" -maxdepth 1 -name 'prefix-*' ! -path "$prefix" -exec rm -rf {} +
echo "$prefix"
