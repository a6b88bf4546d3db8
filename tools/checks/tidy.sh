#!/usr/bin/env bash
# Runs clang-tidy, which also shows what clang's own warnings find. A source file takes it about eight seconds.
# A header is checked with every source file that includes it; one that no file of src/ or tools/ includes is checked
# on its own, as is a changed header that has no source file of its name.
#
#   tidy.sh             every source file of src/ and tools/, and the headers that none of them includes
#   tidy.sh --recent    those changed in the last commit or since, or new, themselves or in their header; 32 at most
#   tidy.sh FILE...     those, by their paths from the checkout's root
set -euo pipefail
cd "$(dirname "$0")/../.."

# Includes are spelt from src/ or tools/, so a header's spelling is its path without the first folder.
unincluded_headers() {
  comm -23 <(find src tools -name '*.h' | sort) \
    <(grep -rhoP --include='*.h' --include='*.cpp' '^\s*#\s*include\s*"\K[^"]+' src tools | sort -u |
      while read -r spelt; do
        for folder in src tools; do [[ -f $folder/$spelt ]] && echo "$folder/$spelt"; done
      done | sort -u)
}

changed() {
  git diff --name-only HEAD~1 -- src tools
  git ls-files --others --exclude-standard -- src tools
}

sources() {
  if (($# == 0)); then
    find src tools -name '*.cpp'
    unincluded_headers
  elif [[ $1 != --recent ]]; then
    printf '%s\n' "$@"
  elif git rev-parse --verify --quiet HEAD~1 >/dev/null 2>&1; then
    local file picked
    mapfile -t picked < <(changed | sort -u | while read -r file; do
      if [[ $file == *.h && -f ${file%.h}.cpp ]]; then
        echo "${file%.h}.cpp"
      elif [[ ($file == *.h || $file == *.cpp) && -f $file ]]; then
        echo "$file"
      fi
    done | sort -u)
    ((${#picked[@]} <= 32)) || echo "tidy.sh: ${#picked[@]} files changed; checking the first 32" >&2
    printf '%s\n' "${picked[@]:0:32}"
  fi
}

# This is the preset whose compiler is clang. Nothing is built.
cmake --preset fuzz --log-level=WARNING >/dev/null
sources "$@" | xargs --no-run-if-empty -P "${JOBS:-$(nproc)}" -n 1 \
  clang-tidy-16 -p build/fuzz --quiet --extra-arg=-fno-caret-diagnostics
