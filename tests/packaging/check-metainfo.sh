#!/usr/bin/env bash
# Validates the AppStream metadata offline and checks that every screenshot it names is a file of
# the docs/ folder, published under the docs address.
#   check-metainfo.sh METAINFO DOCS_URL DOCS_FOLDER
set -euo pipefail
metainfo=$1 docs_url=$2 docs=$3

appstreamcli validate --no-net "$metainfo"

images=$(sed -n 's|.*<image>\(.*\)</image>.*|\1|p' "$metainfo")
[ -n "$images" ] || { echo "no screenshot in $metainfo"; exit 1; }
for url in $images; do
  case "$url" in
    "$docs_url"/*) ;;
    *) echo "screenshot not under $docs_url: $url"; exit 1 ;;
  esac
  [ -f "$docs/${url#"$docs_url"/}" ] || { echo "screenshot $url: no such file in $docs"; exit 1; }
done
