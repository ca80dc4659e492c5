#!/usr/bin/env bash
# Remakes the plate reader's two networks and its acceptance threshold, from the fonts
# scripts/install-bench-deps.sh installs, with fixed seeds:
#   1. kavrin-make-samples renders road photos in the training families and writes the character
#      cells the reader parts their plates into;
#   2. train.py fits the character network on them and writes plugins/kavrin/CharacterWeights.cpp;
#   3. kavrin-make-rows renders further road photos, in the training families and those of the row
#      network only, and writes the rows the reader finds in them, as the row network sees them;
#   4. train_rows.py fits the row network on them and writes plugins/kavrin/RowWeights.cpp;
#   5. the plug-in is rebuilt with those weights, and kavrin-calibrate chooses the acceptance
#      threshold on photos in the tuning families (plugins/kavrin/AcceptanceThreshold.h).
# STEPS=rows remakes the row network and the threshold only.
#   PHOTOS=400 EPOCHS=14 ROW_PHOTOS=4000 ROW_EPOCHS=8 THREADS=2 ROW_THREADS=14 tools/kavrin-train/train.sh
# (the row network's weights depend on ROW_THREADS: the committed ones were fitted on 14).
set -euo pipefail
cd "$(dirname "$0")/../.."

scripts/install-deps.sh
scripts/install-bench-deps.sh
threads=${THREADS:-2}
cmake --preset release >/dev/null
cmake --build --preset release --target kavrin-make-samples kavrin-make-rows kavrin-calibrate -j"$threads"
work=build/release/kavrin-train
mkdir -p "$work"
if [ "${STEPS:-all}" != rows ]; then
  build/release/bin/kavrin-make-samples "$work/samples.bin" "${PHOTOS:-400}" "$threads"
  /usr/bin/python3 tools/kavrin-train/train.py "$work/samples.bin" plugins/kavrin/CharacterWeights.cpp --epochs "${EPOCHS:-14}" --threads "$threads"
fi
build/release/bin/kavrin-make-rows "$work/rows.bin" "${ROW_PHOTOS:-4000}" "$threads"
/usr/bin/python3 tools/kavrin-train/train_rows.py "$work/rows.bin" plugins/kavrin/RowWeights.cpp --epochs "${ROW_EPOCHS:-8}" --no-carried \
  --threads "${ROW_THREADS:-14}"
cmake --build --preset release --target kavrin-calibrate -j"$threads"
# The threshold: the lowest at which the tuning families read no more wrong plates than reader 2.12
# did there (2); the goals alone let the held-out faces read wrong twice as often as 2.12.
build/release/bin/kavrin-calibrate "${TUNING_PHOTOS:-40}" plugins/kavrin/AcceptanceThreshold.h "${MOST_WRONG:-2}"
