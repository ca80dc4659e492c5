#!/usr/bin/env bash
# Installs the Debian packages named as arguments that are not installed yet; does nothing (and
# needs no network) when all of them are. Run as root, or as a user with sudo.
set -euo pipefail

missing=()
for p in "$@"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
run=()
[ "$(id -u)" -ne 0 ] && run=(sudo)
export DEBIAN_FRONTEND=noninteractive
# Waits for the package system while another installation (or the daily upgrade) holds it.
wait_for_lock=(-o DPkg::Lock::Timeout=600)
"${run[@]}" apt-get update -q "${wait_for_lock[@]}"
"${run[@]}" apt-get install -y -q --no-install-recommends "${wait_for_lock[@]}" "${missing[@]}"
