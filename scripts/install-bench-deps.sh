#!/usr/bin/env bash
# Installs the Debian packages that only the benchmarks need: OpenCV (the demosaicing anchor)
# and its documentation package, whose sample photographs the demosaicing quality is measured on,
# Tesseract 5 with its English model (the plate reader's anchor), and GNU time (the peak memory of
# a zerlok-cli run). Idempotent.
set -euo pipefail

exec "$(dirname "$0")/install-packages.sh" libopencv-dev opencv-doc libtesseract-dev tesseract-ocr-eng time
