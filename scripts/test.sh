#!/usr/bin/env bash
# Builds everything and runs the whole test suite (headless: Qt's offscreen platform).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset release
cmake --build --preset release
QT_QPA_PLATFORM=offscreen ctest --preset release --parallel 2 "$@"
