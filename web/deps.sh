#!/usr/bin/env bash
# Builds zlib, SDL2, freetype, SDL2_ttf, SDL2_image and SDL2_mixer for WebAssembly from
# Debian's source packages, once per set of package versions, into a cache outside
# the clone. Prints the install prefix on its last line.
set -euo pipefail
cache="${XDG_CACHE_HOME:-$HOME/.cache}/purrlox-web"
mkdir -p "$cache/apt/lists/partial" "$cache/apt/archives/partial"

# A private apt configuration that knows Debian's source lists, so that nothing in
# the system's apt set-up changes and no root is needed.
codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")"
cat > "$cache/apt/sources.list" <<LIST
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $codename main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $codename-updates main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security $codename-security main
LIST
apt_opts=(-o "Dir::Etc::SourceList=$cache/apt/sources.list" -o "Dir::Etc::SourceParts=/nonexistent"
          -o "Dir::State::Lists=$cache/apt/lists" -o "Dir::Cache=$cache/apt" -o "Debug::NoLocking=1"
          -o "APT::Sandbox::User=$(id -un)")
pkgs=(zlib libsdl2 freetype libsdl2-ttf libsdl2-image libsdl2-mixer)

version_of() { apt-cache "${apt_opts[@]}" showsrc "$1" 2>/dev/null | awk '/^Version:/ {print $2; exit}'; }
if [ -z "$(version_of libsdl2)" ]; then
  apt-get "${apt_opts[@]}" -qq update >&2
fi
key="recipe=2;"  # bumped when the way the libraries are built changes
for p in "${pkgs[@]}"; do
  v="$(version_of "$p")"
  [ -n "$v" ] || { echo "web: no Debian source package for $p" >&2; exit 1; }
  key+="$p=$v;"
done
stamp="$(printf '%s' "$key" | sha256sum | cut -c1-16)"
prefix="$cache/$stamp/prefix"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

echo "web: building the libraries for WebAssembly ($key)" >&2
work="$cache/$stamp/work"
rm -rf "$work" && mkdir -p "$work/src" "$prefix"
(cd "$work/src" && for p in "${pkgs[@]}"; do
   apt-get "${apt_opts[@]}" -qq source --download-only "$p=$(version_of "$p")" >&2
 done
 for t in *.orig.tar.*; do
   case "$t" in *orig-*) continue ;; esac
   tar xf "$t"
 done)
src_of() { find "$work/src" -maxdepth 1 -type d -name "$1" | head -n 1; }
jobs="$(nproc)"
common=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF)
build() {  # name source-dir cmake-options...
  local name="$1" dir="$2"; shift 2
  echo "web: $name" >&2
  emcmake cmake -S "$dir" -B "$work/build/$name" "${common[@]}" "$@" >"$work/$name.log" 2>&1 &&
    cmake --build "$work/build/$name" -j"$jobs" >>"$work/$name.log" 2>&1 &&
    cmake --install "$work/build/$name" >>"$work/$name.log" 2>&1 ||
    { echo "web: building $name failed; see $work/$name.log" >&2; tail -n 30 "$work/$name.log" >&2; exit 1; }
}
export NODE_PATH=/usr/share/nodejs
# zlib's own build files expect pieces Debian leaves out; its sources compile as they are.
echo "web: zlib" >&2
zsrc="$(src_of 'zlib-*')"
mkdir -p "$work/build/zlib" "$prefix/lib" "$prefix/include"
for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees \
         uncompr zutil; do
  emcc -O2 -DZ_HAVE_UNISTD_H -c "$zsrc/$c.c" -o "$work/build/zlib/$c.o" 2>>"$work/zlib.log" ||
    { echo "web: building zlib failed; see $work/zlib.log" >&2; tail -n 30 "$work/zlib.log" >&2; exit 1; }
done
emar rcs "$prefix/lib/libz.a" "$work"/build/zlib/*.o
cp "$zsrc/zlib.h" "$zsrc/zconf.h" "$prefix/include/"
build sdl2 "$(src_of 'SDL2-*')" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
# freetype uses the zlib above (its own copy would clash with it at link time).
build freetype "$(src_of 'freetype-*')" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_BROTLI=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix" -DZLIB_INCLUDE_DIR="$prefix/include" \
  -DZLIB_LIBRARY="$prefix/lib/libz.a"
build sdl2_ttf "$(src_of 'SDL2_ttf-*')" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2"
build sdl2_image "$(src_of 'SDL2_image-*')" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
  -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2"
build sdl2_mixer "$(src_of 'SDL2_mixer-*')" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON -DSDL2_DIR="$prefix/lib/cmake/SDL2"
rm -rf "$work"
touch "$prefix/.complete"
echo "$prefix"
