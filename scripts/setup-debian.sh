#!/usr/bin/env bash
# Installs the Debian packages Purrlox needs, only those that are missing.
# Usage: scripts/setup-debian.sh [build|play|web|web-test]   ("play" adds the fonts the window
# uses, "web" is what web/build needs, "web-test" adds what its browser test needs)
set -euo pipefail
mode="${1:-build}"
pkgs=(build-essential cmake pkg-config git
      libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
      nlohmann-json3-dev libcurl4-openssl-dev libfontconfig-dev
      libgtest-dev libgmock-dev libbenchmark-dev fonts-noto-core)
if [ "$mode" = play ]; then
  pkgs+=(fonts-noto-cjk)
elif [ "$mode" = web ] || [ "$mode" = web-test ]; then
  # The browser build: the compiler, the fonts it cuts down, and Debian's sources of
  # the SDL libraries (fetched by web/deps.sh with apt-get source).
  pkgs=(cmake python3 fonttools emscripten fonts-noto-core fonts-noto-cjk nlohmann-json3-dev xz-utils)
  if [ "$mode" = web-test ]; then
    # Its test plays the page in Chromium through Node.js (kept when Node.js came from elsewhere).
    pkgs+=(chromium)
    command -v npm >/dev/null || pkgs+=(nodejs npm)
  fi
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
