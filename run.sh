#!/usr/bin/env bash
# Installs what is missing, builds, starts the development server and plays the sample. Options go to the client.
set -euo pipefail
cd "$(dirname "$0")"
tools/scripts/install-packages.sh

cmake --preset release --log-level=WARNING >/dev/null
cmake --build --preset release --target vostrel packed_sample
root=$PWD
build=$root/build/release

# The port is the one that the sample names. The server's first line says that it is ready, and it ends with this
# process, which becomes the client.
exec 3< <(exec setpriv --pdeathsig TERM /usr/bin/python3 -B tools/devserver --root "$build/server" --port 18080)
read -r -u 3 || echo "The development server did not start, so the client runs on what it has."

options=(--data "$build/player")
if [[ -z ${DISPLAY:-}${WAYLAND_DISPLAY:-} ]]; then
  rm -rf "$build/tour"
  mkdir "$build/tour"
  cd "$build/tour"
  echo "There is no display, so a recorded tour plays headless, for about a minute. Its screenshots go to $PWD"
  options=(--data data --headless --fixed-clock --seed 1 --frames 4000 --input "$root/sample/tour.txt")
fi
exec "$build/bin/vostrel" --package "$build/sample" "${options[@]}" "$@"
