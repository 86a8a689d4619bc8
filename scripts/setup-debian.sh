#!/usr/bin/env bash
# Installs the Debian packages Purrlox needs, only those that are missing.
# Usage: scripts/setup-debian.sh [build|play|test|tools|web]   ("play" adds the fonts the window
# uses; "test" adds what CI runs beyond ./test's own needs: the PostgreSQL server the cloud
# server's tests also run on, and emscripten, Chromium and Node.js for the browser build's
# test; "tools" the plotting library of the balance tool's progression plot; "web" is what
# web/build needs)
set -euo pipefail
mode="${1:-build}"
pkgs=(build-essential cmake pkg-config git
      libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
      nlohmann-json3-dev libcurl4-openssl-dev libfontconfig-dev zlib1g-dev
      libgtest-dev libgmock-dev libbenchmark-dev fonts-noto-core
      libcpp-httplib-dev libsqlite3-dev libpqxx-dev libssl-dev
      clang libclang-rt-14-dev python3)
if [ "$mode" = play ]; then
  pkgs+=(fonts-noto-cjk)
fi
# The browser build: the compiler, the fonts it cuts down, and the tools that fetch and
# unpack Debian's sources of the SDL libraries (web/deps.sh, with apt-get source).
web=(cmake python3 fonttools emscripten fonts-noto-core fonts-noto-cjk nlohmann-json3-dev xz-utils)
if [ "$mode" = web ]; then
  pkgs=("${web[@]}")
fi
if [ "$mode" = test ]; then
  # The browser test plays the page in Chromium through Node.js (kept when Node.js came from elsewhere).
  pkgs+=(postgresql "${web[@]}" chromium)
  command -v npm >/dev/null || pkgs+=(nodejs npm)
fi
if [ "$mode" = tools ]; then
  pkgs+=(python3-matplotlib)
fi
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}" >&2
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
