#!/usr/bin/env bash
# Runs clang-tidy, which also shows what clang's own warnings find. A source file takes it about eight seconds.
#
#   tidy.sh             every source file of src/ and tools/
#   tidy.sh --recent    those changed in the last commit or since, themselves or in their header; 32 at most
#   tidy.sh FILE...     those, by their paths from the checkout's root
set -euo pipefail
cd "$(dirname "$0")/../.."

sources() {
  if (($# == 0)); then
    find src tools -name '*.cpp'
  elif [[ $1 != --recent ]]; then
    printf '%s\n' "$@"
  elif git rev-parse --verify --quiet HEAD~1 >/dev/null 2>&1; then
    comm -12 <(sources | sort) <(git diff --name-only HEAD~1 | sed 's/\.h$/.cpp/' | sort -u) | sed -n 1,32p
  fi
}

# This is the preset whose compiler is clang. Nothing is built.
cmake --preset fuzz --log-level=WARNING >/dev/null
sources "$@" | xargs --no-run-if-empty -P "${JOBS:-$(nproc)}" -n 1 \
  clang-tidy-16 -p build/fuzz --quiet --extra-arg=-fno-caret-diagnostics
