#!/usr/bin/env bash
# Installs what is missing, builds, runs the benchmarks and prints each figure beside its baseline and its target.
# Names such as "fight" run only those programs; --help lists the options.
set -euo pipefail
cd "$(dirname "$0")"
tools/scripts/install-packages.sh >&2

cmake --preset release --log-level=WARNING >/dev/null
cmake --build --preset release >&2
exec /usr/bin/python3 -B bench/report.py --programs build/release/bin "$@"
