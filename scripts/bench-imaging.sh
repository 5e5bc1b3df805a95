#!/usr/bin/env bash
# The imaging benchmarks: blend rows and the colour quantizer, each side by side with its peers, in a native release
# build of their own (build/bench), one thread. Not part of CI. Installs the peers' Debian packages when missing,
# prints the tables of bench/README.md and leaves the raw JSON in build/bench/.
#   scripts/bench-imaging.sh [extra Google Benchmark arguments, e.g. --benchmark_filter=frame]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

packages=(cmake ninja-build g++ pkg-config libbenchmark-dev libsdl2-dev libyuv-dev libpixman-1-dev
          libmagick++-6.q16-dev libimagequant-dev python3-skimage)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

build=build/bench
cmake -S . -B "$build" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Release -DLX_BUILD_TESTS=OFF -DLX_BENCH=ON >/dev/null
cmake --build "$build" --target blend_bench quantize_bench

"$build/bench/imaging/blend_bench" --benchmark_min_time=0.2 --benchmark_repetitions=5 \
  --benchmark_out="$build/blend.json" \
  --benchmark_out_format=json "$@" >/dev/null
OMP_NUM_THREADS=1 MAGICK_THREAD_LIMIT=1 "$build/bench/imaging/quantize_bench" --benchmark_min_time=0.5 \
  --benchmark_repetitions=3 --benchmark_out="$build/quantize.json" --benchmark_out_format=json "$@" >/dev/null
python3 bench/imaging/tables.py "$build/blend.json" "$build/quantize.json"
