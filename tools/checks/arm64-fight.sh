#!/usr/bin/env bash
# The fight on 64-bit ARM: builds the client, the fight benchmark and the maths tests for arm64 and runs them under
# user-mode emulation, against the arm64 libraries that multiarch installs beside the host's. The benchmark's four
# fights must give the release build's digests of hits and its deaths, and the sample's fight the same deaths in the
# same frames. Needs the release build. The arm64 build is kept between runs, and the compiler cache serves it too.
set -euo pipefail
cd "$(dirname "$0")/../.."

cmake --preset arm64 --log-level=WARNING >/dev/null
cmake --build --preset arm64
qemu-aarch64-static build/arm64/bin/engine_math_test --gtest_brief=1

fights=(Battle/20/ Stalemate/20/ Battle/500/ Stalemate/500/)
# One fight: its name, deaths and digest of hits.
outcome() {
  "${@:2}" --benchmark_filter="$1" 2>/dev/null | awk '/^FightFrame/ {
    for (i = 1; i <= NF; ++i) if ($i ~ /^deaths=/) deaths = $i
    print $1, deaths, $NF
  }'
}

out=build/arm64/fights
mkdir -p "$out"
# Emulated, a fight takes twenty times as long, so they run side by side. Each in a process of its own, a fight does not
# begin where the one before it left the pools and counters, so its digest is not the one that a run of all four prints.
for fight in "${fights[@]}"; do
  name=${fight//\//_}
  outcome "$fight" build/release/bin/fight_bench >"$out/$name.release" &
  outcome "$fight" qemu-aarch64-static build/arm64/bin/fight_bench >"$out/$name.arm64" &
done
wait
failed=0
for fight in "${fights[@]}"; do
  name=${fight//\//_}
  if [[ ! -s $out/$name.release ]] || ! diff "$out/$name.release" "$out/$name.arm64"; then
    echo "The fight $fight ends otherwise on arm64" >&2
    failed=1
  fi
  cat "$out/$name.arm64"
done
((failed == 0))

tests/same_fight/run.sh arm64
