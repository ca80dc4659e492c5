#!/usr/bin/env bash
# Renders each manual page as man(1) does and fails on any warning; checks that every option the
# program's --help lists is described in its page.
#   check-man-pages.sh PAGE PROGRAM [PAGE PROGRAM ...]
set -euo pipefail
failed=0
while [ $# -ge 2 ]; do
  page=$1 program=$2
  shift 2
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  if [ -n "$warnings" ]; then
    echo "$page: $warnings"
    failed=1
  fi
  source=$(zcat -f "$page")
  for option in $("$program" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
    if ! grep -qF -- "${option//-/\\-}" <<<"$source"; then
      echo "$page: $option of '$(basename "$program") --help' is not described"
      failed=1
    fi
  done
done
exit $failed
