#!/usr/bin/env bash
# The fight in another build: "arm64", built for 64-bit ARM and run under user-mode emulation against the arm64
# libraries that multiarch installs beside the host's, or "clang", built by clang++ on this machine. Each builds the
# client, the fight benchmark and the maths tests. The benchmark's four fights must give the release build's digests
# of hits and its deaths, and the sample's fight the same deaths in the same frames. Needs the release build. The other
# build is kept between runs, and the compiler cache serves it too.
set -euo pipefail
cd "$(dirname "$0")/../.."

build=${1:?"Usage: $0 arm64|clang"}
case $build in
  arm64) run=(qemu-aarch64-static) ;;
  clang) run=() ;;
  *) echo "Usage: $0 arm64|clang" >&2 && exit 2 ;;
esac

cmake --preset "$build" --log-level=WARNING >/dev/null
cmake --build --preset "$build"
"${run[@]}" "build/$build/bin/engine_math_test" --gtest_brief=1

fights=(Battle/20/ Stalemate/20/ Battle/500/ Stalemate/500/)
# One fight: its name, deaths and digest of hits.
outcome() {
  "${@:2}" --benchmark_filter="$1" 2>/dev/null | awk '/^FightFrame/ {
    for (i = 1; i <= NF; ++i) if ($i ~ /^deaths=/) deaths = $i
    print $1, deaths, $NF
  }'
}

out=build/$build/fights
mkdir -p "$out"
# Emulated, a fight takes twenty times as long, so they run side by side. Each in a process of its own, a fight does not
# begin where the one before it left the pools and counters, so its digest is not the one that a run of all four prints.
for fight in "${fights[@]}"; do
  name=${fight//\//_}
  outcome "$fight" build/release/bin/fight_bench >"$out/$name.release" &
  outcome "$fight" "${run[@]}" "build/$build/bin/fight_bench" >"$out/$name.$build" &
done
wait
failed=0
for fight in "${fights[@]}"; do
  name=${fight//\//_}
  if [[ ! -s $out/$name.release ]] || ! diff "$out/$name.release" "$out/$name.$build"; then
    echo "The fight $fight ends otherwise in the $build build" >&2
    failed=1
  fi
  cat "$out/$name.$build"
done
((failed == 0))

tests/same_fight/run.sh "$build"
