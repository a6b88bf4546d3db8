#!/usr/bin/env bash
# With one seed, the sample's fight must give the same deaths in the same frames in the release and sanitize builds.
set -euo pipefail
cd "$(dirname "$0")/../.."

deaths() {
  local out=build/$1/same_fight
  rm -rf "$out" && mkdir "$out"
  "build/$1/bin/vostrel-pack" build tests/same_fight "$out/package" --base "build/$1/sample" >/dev/null
  "build/$1/bin/vostrel" --package "$out/package" --data "$out/data" --headless --fixed-clock --seed 7 --frames 1500 --quiet
  grep -oh 'Unit .* fell at .*\|The fight is .*' "$out"/data/Logs/*.xlog
}

release=$(deaths release)
sanitize=$(deaths sanitize)
diff <(echo "$release") <(echo "$sanitize")
grep 'The fight is' <<<"$release"
