#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer + UBSan) and runs each for a while.
#   SECONDS_EACH=60 scripts/fuzz.sh
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/install-packages.sh clang libclang-rt-14-dev
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
for target in ReplyParserFuzz TextFieldsFuzz DecoderFuzz; do
  mkdir -p "build/fuzz/corpus/$target"
  echo "== $target"
  build/fuzz/bin/$target -max_total_time="${SECONDS_EACH:-30}" -max_len=65536 "build/fuzz/corpus/$target"
done
