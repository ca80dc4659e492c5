#!/usr/bin/env bash
# Builds the tool and the camera simulator, starts the simulator on loopback and the tool connected
# to it, with live video; "Atualizar lista" asks 127.0.0.1 for cameras, so the simulator is listed.
# On a machine without a display both run under Xvfb: the tool finds the simulator, connects to the
# listed address, and screenshots of the main window and of both dialogs over it are written to
# screenshots/zerlok-tool.png, zerlok-tool-ajustes.png and zerlok-tool-rede.png.
#
#   PORT=50000 scripts/run.sh      (the simulator's TCP/UDP port; default 50000)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target zerlok-tool zerlok-camsim kavrinCore

port=${PORT:-50000}
bin=build/release/bin
"$bin/zerlok-camsim" --port "$port" --messages 3 &
sim=$!
trap 'kill $sim 2>/dev/null || true' EXIT
sleep 0.5

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  "$bin/zerlok-tool" --discovery-address 127.0.0.1 --video 127.0.0.1 "$port"
else
  mkdir -p screenshots
  echo "No display: running under Xvfb and taking a screenshot."
  xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$bin/zerlok-tool" --no-settings --discovery-address 127.0.0.1 --port "$port" --video --screenshot screenshots/zerlok-tool.png --screenshot-dialogs
fi
