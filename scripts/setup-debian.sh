#!/usr/bin/env bash
# Installs the Debian packages Purrlox needs, only those that are missing.
# Usage: scripts/setup-debian.sh [build|play|test]   ("play" adds the fonts the window uses;
# "test" adds the PostgreSQL server the cloud server's tests also run on)
set -euo pipefail
mode="${1:-build}"
pkgs=(build-essential cmake pkg-config git
      libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
      nlohmann-json3-dev libcurl4-openssl-dev libfontconfig-dev
      libgtest-dev libgmock-dev libbenchmark-dev fonts-noto-core
      libcpp-httplib-dev libsqlite3-dev libpqxx-dev libssl-dev)
if [ "$mode" = play ]; then
  pkgs+=(fonts-noto-cjk)
fi
if [ "$mode" = test ]; then
  pkgs+=(postgresql)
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
