#!/usr/bin/env bash
# Builds and runs the benchmarks. Each figure is measured beside its anchor in the same run and
# the run ends with one line per comparison: "<figure>: <ours> vs <anchor> = <ratio>x".
# Extra arguments go to zerlok-bench (e.g. --benchmark_filter=Demosaic).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
scripts/install-bench-deps.sh
build=build/bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZERLOK_BUILD_TESTS=OFF
cmake --build "$build" --target zerlok-bench -j2
# The shape reader the learned plate reader replaced, built from the last commit that had it, as
# the anchor on the simulator's own photos.
anchor_commit=${PLATE_ANCHOR_COMMIT:-5b388d9cbf9c1bbd2ffbbf8d4b67518399e30f9b}
anchor=build/plate-anchor
if [ ! -f "$anchor/commit" ] || [ "$(cat "$anchor/commit")" != "$anchor_commit" ]; then
  rm -rf "$anchor" && mkdir -p "$anchor/src"
  git archive "$anchor_commit" | tar -x -C "$anchor/src"
  cmake -S "$anchor/src" -B "$anchor/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZERLOK_BUILD_TESTS=OFF -DZERLOK_BUILD_BENCH=OFF >/dev/null
  echo "$anchor_commit" >"$anchor/commit"
fi
cmake --build "$anchor/build" --target kavrinCore -j2
ZERLOK_PLATE_ANCHOR_DIR="$PWD/$anchor/build/bin" "$build/bin/zerlok-bench" "$@"
