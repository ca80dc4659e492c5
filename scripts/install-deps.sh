#!/usr/bin/env bash
# Installs every Debian package that building, testing, packaging and running need (the font
# families are the ones the plate reader tests draw their plates in). Idempotent.
set -euo pipefail

exec "$(dirname "$0")/install-packages.sh" \
  cmake ninja-build g++ pkg-config \
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n \
  libjpeg62-turbo-dev libfreetype-dev \
  libgtest-dev libgmock-dev libbenchmark-dev \
  xvfb xauth \
  fonts-dejavu-core \
  fonts-roadgeek fonts-tiresias fonts-mononoki fonts-manrope \
  fonts-b612 fonts-karla fonts-play fonts-beteckna \
  librsvg2-bin \
  dpkg-dev file lintian \
  desktop-file-utils appstream man-db \
  prometheus
