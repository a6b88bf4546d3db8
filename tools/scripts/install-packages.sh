#!/usr/bin/env bash
# Installs those of packages.txt that are missing. A name with ":arm64" is the arm64 build of a library, installed
# beside the host's; one marked "unpacked" cannot be, so its files go into build/arm64-root instead.
set -euo pipefail
cd "$(dirname "$0")/../.."

if ! command -v dpkg-query >/dev/null; then
  echo "This is not Debian: going on, trusting that what packages.txt lists is installed." >&2
  exit 0
fi

as_root=()
((EUID == 0)) || as_root=(sudo)
root=build/arm64-root

missing=()
unpack=()
while read -r package how; do
  if [[ $how == unpacked ]]; then
    [[ -e $root/.unpacked/$package ]] || unpack+=("$package")
    continue
  fi
  status=$(dpkg-query --show --showformat='${db:Status-Status}' "$package" 2>/dev/null || true)
  [[ $status == installed* ]] || missing+=("$package")
done < <(sed 's/#.*//' packages.txt | awk NF)
((${#missing[@]} + ${#unpack[@]})) || exit 0

if [[ " ${missing[*]} ${unpack[*]}" == *:arm64* ]] && ! dpkg --print-foreign-architectures | grep -qx arm64; then
  "${as_root[@]}" dpkg --add-architecture arm64
fi
"${as_root[@]}" apt-get update -qq
if ((${#missing[@]})); then
  echo "Installing ${missing[*]}"
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -qq --no-install-recommends --no-remove "${missing[@]}"
fi
if ((${#unpack[@]})); then
  echo "Unpacking ${unpack[*]} into $root"
  downloads=$(mktemp -d)
  chmod 755 "$downloads"
  trap 'rm -rf "$downloads"' EXIT
  (cd "$downloads" && apt-get download -qq "${unpack[@]}")
  mkdir -p "$root/.unpacked"
  for deb in "$downloads"/*.deb; do dpkg-deb --extract "$deb" "$root"; done
  # Their pkg-config files name /usr, where the host's own build of the library is.
  find "$root" -name '*.pc' -exec sed -i "s|^prefix=/usr\$|prefix=$PWD/$root/usr|" {} +
  for package in "${unpack[@]}"; do touch "$root/.unpacked/$package"; done
fi
