#!/usr/bin/env bash
# Installs the Debian packages that only the benchmarks and the plate reader's training need:
# OpenCV (the demosaicing anchor) and its documentation package, whose sample photographs the
# demosaicing quality is measured on; Tesseract 5 with its English model (the plate reader's
# anchor); GNU time (the peak memory of a zerlok-cli run); the font families the plate reader is
# trained, tuned and measured on (the split is in tools/plates/FontFamilies.cpp); and NumPy and
# PyTorch for its training. Idempotent.
set -euo pipefail

fonts=(
  fonts-dejavu-core fonts-dejavu-extra fonts-hack-ttf fonts-liberation fonts-croscore fonts-urw-base35
  fonts-texgyre fonts-freefont-ttf fonts-roboto-unhinted fonts-open-sans fonts-noto-mono fonts-lato
  fonts-cantarell fonts-go fonts-jetbrains-mono fonts-firacode fonts-inconsolata fonts-bebas-neue
  fonts-yanone-kaffeesatz fonts-dosis fonts-inter fonts-manrope fonts-clear-sans fonts-jura
  fonts-league-spartan fonts-ocr-b fonts-comfortaa fonts-quicksand fonts-tuffy fonts-oxygen fonts-sora
  fonts-opendin fonts-anonymous-pro fonts-mononoki fonts-agave fonts-monoid fonts-3270
  fonts-paratype fonts-adf-universalis fonts-adf-switzera fonts-hermit fonts-fantasque-sans fonts-monofur
  fonts-sil-andika fonts-crosextra-carlito fonts-allerta fonts-mplus fonts-tlwg-typo-ttf
  fonts-cabin fonts-karla fonts-b612 fonts-play fonts-league-mono fonts-tiresias
  fonts-roadgeek fonts-routed-gothic fonts-national-park fonts-beteckna
  fonts-adf-gillius fonts-cmu fonts-linuxlibertine fonts-naver-d2coding
  fonts-osifont fonts-morisawa-bizud-gothic fonts-ocr-a
  fonts-junction fonts-averia-sans-gwf fonts-courier-prime fonts-millimetre
  fonts-tlwg-loma-otf fonts-tlwg-garuda-otf fonts-tlwg-typist-otf fonts-dustin fonts-eurofurence
  fonts-roboto-slab fonts-comic-neue fonts-opendyslexic fonts-vlgothic fonts-noto-core fonts-engadget
  fonts-arkpandora fonts-uralic fonts-spleen fonts-ipafont-gothic fonts-sawarabi-gothic
  fonts-mph-2b-damase fonts-lexi-gulim fonts-tlwg-waree-otf
  fonts-unfonts-core fonts-okolaks fonts-gfs-neohellenic fonts-tlwg-umpush-otf
  fonts-baekmuk fonts-tlwg-sawasdee-otf fonts-smc-manjari fonts-smc-gayathri
  fonts-noto-cjk fonts-woowa-bm fonts-gemunu-libre fonts-rocknroll
)
exec "$(dirname "$0")/install-packages.sh" libopencv-dev opencv-doc libtesseract-dev tesseract-ocr-eng time \
  python3 python3-numpy python3-torch "${fonts[@]}"
