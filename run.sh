#!/usr/bin/env bash
# Installs what is missing, builds, starts the development server and plays the sample. Options go to the client.
set -euo pipefail
cd "$(dirname "$0")"
tools/scripts/install-packages.sh

cmake --preset release --log-level=WARNING >/dev/null
cmake --build --preset release

# Publish an update with: vostrel-pack update OLD NEW build/release/server/sample/Android/Release
updates=build/release/server/sample/Android/Release
mkdir -p $updates
[[ -e $updates/res_list.json ]] || printf '[]' >$updates/res_list.json
# The port is the one in sample/builtin/VersionTag.txt. The server's first line says that it is ready, and it ends
# with this process, which becomes the client.
exec 3< <(exec setpriv --pdeathsig TERM /usr/bin/python3 -B tools/devserver --root build/release/server --port 18080)
read -r -u 3 || echo "The development server did not start, so the client runs on what it has."

options=(--package build/release/sample --data build/release/player)
if [[ -z ${DISPLAY:-}${WAYLAND_DISPLAY:-} ]]; then
  echo "There is no display, so the client runs headless for ten seconds of game time."
  options+=(--headless --fixed-clock --frames 300 --verbose)
fi
exec build/release/bin/vostrel "${options[@]}" "$@"
