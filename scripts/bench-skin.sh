#!/usr/bin/env bash
# The skin benchmarks: a Windows release build of its own (build/bench-win64) run under Wine on a private X server;
# prints the painting table, then the animation and loading table of bench/README.md. Not part of CI.
#   scripts/bench-skin.sh [painting samples per row, default 15]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
scripts/install-packages.sh run

build=build/bench-win64
cmake -S . -B "$build" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Release -DLX_BUILD_TESTS=OFF -DLX_BENCH=ON \
  -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-x86_64.cmake >/dev/null
cmake --build "$build" --target skin_paint_bench skin_anim_bench

source scripts/xvfb.sh
start_private_xvfb
"$build/wine-run" "$build/bench/skin/skin_paint_bench.exe" "$@"
"$build/wine-run" "$build/bench/skin/skin_anim_bench.exe"
