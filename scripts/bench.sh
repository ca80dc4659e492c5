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
"$build/bin/zerlok-bench" "$@"
