#!/usr/bin/env bash
# Installs those of packages.txt that are missing.
set -euo pipefail
cd "$(dirname "$0")/../.."

if ! command -v dpkg-query >/dev/null; then
  echo "This is not Debian: going on, trusting that what packages.txt lists is installed." >&2
  exit 0
fi

missing=()
for package in $(sed 's/#.*//' packages.txt); do
  status=$(dpkg-query --show --showformat='${db:Status-Status}' "$package" 2>/dev/null || true)
  [[ $status == installed* ]] || missing+=("$package")
done
((${#missing[@]})) || exit 0

as_root=()
((EUID == 0)) || as_root=(sudo)
echo "Installing ${missing[*]}"
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -qq --no-install-recommends "${missing[@]}"
