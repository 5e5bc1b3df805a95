#!/usr/bin/env bash
# The start-up benchmark: the error dialog's time from CreateProcess to its first painted window and its peak
# working set, against a bare MessageBoxW program (and the same program with the product's manifest), started the
# same way by a launcher under Wine, interleaved, median of the runs. The dialog runs with the shipped sample
# configuration beside it (Config.ini, Languages, Skin), as a new user would. Builds a Windows release tree of its
# own (build/bench-win64, or $LX_BENCH_BUILD); not part of CI. Prints the Markdown table of bench/README.md.
#   scripts/bench-startup.sh [runs, default 10] [other builds of ZrError.exe to measure in the same run...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
scripts/install-packages.sh run

build="${LX_BENCH_BUILD:-build/bench-win64}"
if [ -f "$build/CMakeCache.txt" ]; then
  # An existing Windows tree (such as build/win64) keeps its settings; only the benchmarks are switched on.
  cmake -S . -B "$build" -DLX_BENCH=ON >/dev/null
else
  cmake -S . -B "$build" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Release -DLX_BUILD_TESTS=OFF -DLX_BENCH=ON \
    -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-x86_64.cmake >/dev/null
fi
cmake --build "$build" --target ZrError startup_bench startup_minimal startup_minimal_manifest

runs="${1:-10}"
shift || true
source scripts/xvfb.sh
start_private_xvfb
"$build/wine-run" "$build/bench/startup/startup_bench.exe" "$runs" "$build/bench/startup/startup_minimal.exe" \
  "$build/bench/startup/startup_minimal_manifest.exe" "$build/src/app/ZrError.exe" "$@"
