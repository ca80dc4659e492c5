#!/usr/bin/env bash
# Installs every Debian package that building, testing, packaging and running need (the three
# font families are the plate reader tests' never-seen typefaces). Idempotent.
set -euo pipefail

exec "$(dirname "$0")/install-packages.sh" \
  cmake ninja-build g++ pkg-config \
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n \
  libjpeg62-turbo-dev libfreetype-dev \
  libgtest-dev libgmock-dev libbenchmark-dev \
  xvfb xauth \
  fonts-dejavu-core \
  fonts-roadgeek fonts-tiresias fonts-mononoki \
  librsvg2-bin \
  dpkg-dev file lintian \
  desktop-file-utils appstream man-db \
  prometheus
