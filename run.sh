#!/usr/bin/env bash
# Installs what is missing, builds, and plays the sample. Options go to the client.
set -euo pipefail
cd "$(dirname "$0")"
tools/scripts/install-packages.sh

cmake --preset release --log-level=WARNING >/dev/null
cmake --build --preset release

options=(--package build/release/sample --data build/release/player)
if [[ -z ${DISPLAY:-}${WAYLAND_DISPLAY:-} ]]; then
  echo "There is no display, so the client runs headless for ten seconds of game time."
  options+=(--headless --fixed-clock --frames 300 --verbose)
fi
exec build/release/bin/vostrel "${options[@]}" "$@"
