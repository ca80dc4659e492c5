#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer + UBSan) and runs each for a while,
# starting from the seeds in fuzz/seeds/<target> where there are any. Each target's corpus grows
# in build/fuzz/corpus/<target>.
#   SECONDS_EACH=60 scripts/fuzz.sh                 # every target
#   SECONDS_EACH=600 scripts/fuzz.sh BayerFuzz      # one target
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/install-packages.sh clang libclang-rt-14-dev
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

# Longest input per target: the image decoders get room for a BMP larger than the image area,
# so that its reduced and cropped paths are reached; the plate reader for a camera photo.
declare -A max_len=([ReplyParserFuzz]=65536 [TextFieldsFuzz]=65536 [ImageDecoderFuzz]=600000 [BayerFuzz]=65536
                    [KavrinFuzz]=300000)

# Seeds a target shares with another: the plate reader starts from the JPEG decoder's too.
declare -A shared_seeds=([KavrinFuzz]=fuzz/seeds/ImageDecoderFuzz)

targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(ReplyParserFuzz TextFieldsFuzz ImageDecoderFuzz BayerFuzz KavrinFuzz)
for target in "${targets[@]}"; do
  corpus="build/fuzz/corpus/$target"
  seeds="fuzz/seeds/$target"
  mkdir -p "$corpus"
  echo "== $target"
  build/fuzz/bin/$target -max_total_time="${SECONDS_EACH:-30}" -max_len="${max_len[$target]}" \
    -print_final_stats=1 "$corpus" $([ -d "$seeds" ] && echo "$seeds") ${shared_seeds[$target]:-}
done
