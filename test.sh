#!/usr/bin/env bash
# Installs what is missing, builds, and runs every check and test.
set -euo pipefail
cd "$(dirname "$0")"
tools/scripts/install-packages.sh

build() {
  cmake --preset "$1" --log-level=WARNING >/dev/null
  cmake --build --preset "$@"
}

echo "== Format and layering"
find src tools tests bench fuzz -name '*.h' -o -name '*.cpp' | xargs -P "$(nproc)" -n 64 clang-format-16 --dry-run --Werror
/usr/bin/python3 tools/checks/layering.py
luacheck --quiet sample tests

echo "== clang-tidy on what changed last"
tools/checks/tidy.sh --recent

echo "== Release build and benchmarks"
build release

echo "== Tests under the address and undefined-behaviour sanitizers"
build sanitize
ctest --preset sanitize --parallel "$(nproc)"

echo "== The same fight in both builds"
tests/same_fight/run.sh

echo "== Two hours of play"
build/release/bin/long_play 105

# The address sanitizer keeps no freed memory for reuse, so the scene and routine tests run here too, where it is kept.
echo "== The threaded code's tests, and those of reused memory, under the thread sanitizer"
build thread --target net_test engine_scene_test engine_loop_test
ctest --preset thread --parallel "$(nproc)" --label-regex '^(net|engine_scene|engine_loop)$'

# The asset thread decodes while the main thread builds: its tests, and the scenarios, whose client loads in the
# background. The previews are among them. The sanitizer holds a signal back until its thread calls a library, which a
# script's endless loop never does, so the scenario that interrupts one would wait for ever. The sweeps of every
# character through the texts run on the main thread alone, and take minutes here.
echo "== The asset, preview and world tests under the thread sanitizer"
build thread --target engine_assets_test engine_render_test world_test ui_test scenarios_test
ctest --preset thread --parallel "$(nproc)" --label-regex '^(engine_assets|engine_render|world|ui|scenarios)$' \
  --exclude-regex '^(script/interrupt|text/every_.*)$'

echo "== A few rounds of play, in the release build, where freed memory is kept for reuse"
build/release/bin/long_play 4

echo "== The fight on arm64, under emulation"
tools/checks/fight-elsewhere.sh arm64

echo "== The fight built by clang++"
tools/checks/fight-elsewhere.sh clang
