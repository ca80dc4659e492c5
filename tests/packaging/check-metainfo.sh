#!/usr/bin/env bash
# Validates the AppStream metadata offline; checks that it names the MIT licence and no placeholder
# address, and that every screenshot it names is a file of the docs/ folder published under the
# docs address. Without a docs address it names no screenshot.
#   check-metainfo.sh METAINFO DOCS_FOLDER [DOCS_URL]
set -euo pipefail
metainfo=$1 docs=$2 docs_url=${3:-}

appstreamcli validate --no-net "$metainfo"
grep -q '<project_license>MIT</project_license>' "$metainfo" || { echo "no MIT project_license in $metainfo"; exit 1; }

if grep -Eq '://([^/<]*[.])?example([.][a-z]+)?[/<]' "$metainfo"; then
  echo "placeholder address in $metainfo:"
  grep -E '://' "$metainfo"
  exit 1
fi

images=$(sed -n 's|.*<image>\(.*\)</image>.*|\1|p' "$metainfo")
if [ -z "$docs_url" ]; then
  [ -z "$images" ] || { echo "screenshots without a docs address: $images"; exit 1; }
  exit 0
fi
[ -n "$images" ] || { echo "no screenshot in $metainfo"; exit 1; }
for url in $images; do
  case "$url" in
    "$docs_url"/*) ;;
    *) echo "screenshot not under $docs_url: $url"; exit 1 ;;
  esac
  [ -f "$docs/${url#"$docs_url"/}" ] || { echo "screenshot $url: no such file in $docs"; exit 1; }
done
