#!/usr/bin/env bash
# Installs the Debian packages that only the benchmarks need: OpenCV (the demosaicing anchor)
# and its documentation package, whose sample photographs the demosaicing quality is measured on.
# Idempotent. Run as root (or with sudo available).
set -euo pipefail

packages=(
  libopencv-dev
  opencv-doc
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
run=()
[ "$(id -u)" -ne 0 ] && run=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${run[@]}" apt-get update -q
"${run[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
