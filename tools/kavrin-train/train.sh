#!/usr/bin/env bash
# Remakes the plate reader's character classifier and its acceptance threshold, from the fonts
# scripts/install-bench-deps.sh installs, with fixed seeds (under an hour on two idle cores):
#   1. kavrin-make-samples renders road photos in the training families and writes the character
#      cells the reader parts their plates into;
#   2. train.py fits the network on them and writes plugins/kavrin/CharacterWeights.cpp;
#   3. the plug-in is rebuilt with those weights, and kavrin-calibrate chooses the acceptance
#      threshold on photos in the tuning families (plugins/kavrin/AcceptanceThreshold.h).
#   PHOTOS=400 EPOCHS=14 THREADS=2 tools/kavrin-train/train.sh
set -euo pipefail
cd "$(dirname "$0")/../.."

scripts/install-deps.sh
scripts/install-bench-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target kavrin-make-samples kavrin-calibrate -j2
work=build/release/kavrin-train
mkdir -p "$work"
build/release/bin/kavrin-make-samples "$work/samples.bin" "${PHOTOS:-400}" "${THREADS:-2}"
/usr/bin/python3 tools/kavrin-train/train.py "$work/samples.bin" plugins/kavrin/CharacterWeights.cpp --epochs "${EPOCHS:-14}" --threads "${THREADS:-2}"
cmake --build --preset release --target kavrin-calibrate -j2
build/release/bin/kavrin-calibrate "${TUNING_PHOTOS:-40}" plugins/kavrin/AcceptanceThreshold.h
