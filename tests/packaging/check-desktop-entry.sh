#!/usr/bin/env bash
# Validates the desktop entry; a warning or a hint fails as well as an error.
#   check-desktop-entry.sh DESKTOP_FILE
set -euo pipefail
report=$(desktop-file-validate "$1" 2>&1) || { echo "$report"; exit 1; }
[ -z "$report" ] || { echo "$report"; exit 1; }
