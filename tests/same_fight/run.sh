#!/usr/bin/env bash
# With one seed, the sample's fight must give the same deaths in the same frames in the release and sanitize builds;
# with "arm64", in the release build and the arm64 one under user-mode emulation; with "clang", in the release build and
# the one that clang++ made.
set -euo pipefail
cd "$(dirname "$0")/../.."

# deaths BUILD [EMULATOR]: packs with BUILD's own packer where it has one, as the arm64 and clang builds have not.
deaths() {
  local out=build/$1/same_fight tools=build/$1
  [[ -x $tools/bin/vostrel-pack ]] || tools=build/release
  rm -rf "$out" && mkdir "$out"
  "$tools/bin/vostrel-pack" build tests/same_fight "$out/package" --base "$tools/sample" >/dev/null
  "${@:2}" "build/$1/bin/vostrel" --package "$out/package" --data "$out/data" --headless --fixed-clock --seed 7 \
    --frames 1500 --quiet
  grep -oh 'Unit .* fell at .*\|The fight is .*' "$out"/data/Logs/*.xlog
}

release=$(deaths release)
case ${1:-sanitize} in
  arm64) other=$(deaths arm64 qemu-aarch64-static) ;;
  *) other=$(deaths "${1:-sanitize}") ;;
esac
diff <(echo "$release") <(echo "$other")
grep 'The fight is' <<<"$release"
