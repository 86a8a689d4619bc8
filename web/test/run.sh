#!/usr/bin/env bash
# Builds the browser version and plays it in headless Chromium (web/test/session.mjs),
# then prints the sizes of what a player downloads. The page's account calls go to a
# purrlox-cloud: $PURRLOX_CLOUD, or one built here for this machine (build-web-cloud/).
# Exits 77 (skipped) with a message when emscripten, Chromium or Node.js is not installed.
set -euo pipefail
cd "$(dirname "$0")/../.."
for tool in emcc node npm; do
  command -v "$tool" >/dev/null || { echo "web test skipped: $tool is not installed"; exit 77; }
done
command -v chromium >/dev/null || command -v chromium-browser >/dev/null ||
  { echo "web test skipped: chromium is not installed"; exit 77; }

web/build
if [ -z "${PURRLOX_CLOUD:-}" ]; then
  cmake -S . -B build-web-cloud -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build-web-cloud --target purrlox-cloud -j"$(nproc)" >/dev/null
  export PURRLOX_CLOUD="$PWD/build-web-cloud/purrlox-cloud"
fi
(cd web/test && npm ci --no-audit --no-fund --silent)
node web/test/session.mjs build-web/dist build-web/session.png
for f in purrlox.wasm purrlox.data purrlox.js; do
  printf 'web: %s %s bytes, %s gzipped\n' "$f" "$(stat -c %s "build-web/dist/$f")" "$(gzip -9c "build-web/dist/$f" | wc -c)"
done
