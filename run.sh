#!/usr/bin/env bash
# Installs what is missing and builds.
set -euo pipefail
cd "$(dirname "$0")"
tools/scripts/install-packages.sh

cmake --preset release --log-level=WARNING >/dev/null
cmake --build --preset release
echo "Built into build/release."
