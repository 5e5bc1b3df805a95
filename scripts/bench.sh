#!/usr/bin/env bash
# The XML benchmark: installs the peers (Debian packages), builds bench/ as a native release build in build/bench
# and runs it on one thread. Prints Google Benchmark's table, then the summary of bench/README.md (best of 20).
#   scripts/bench.sh [extra Google Benchmark arguments, e.g. --benchmark_filter=parse/warm]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
scripts/install-packages.sh test
peers=(libbenchmark-dev libpugixml-dev libexpat1-dev libxml2-dev shared-mime-info)
missing=()
for p in "${peers[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

cmake -S . -B build/bench -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Release -DLX_BENCH=ON -DLX_BUILD_TESTS=OFF >/dev/null
cmake --build build/bench --target xml_bench
# One process per mode: neither inherits the allocator state the other left.
for mode in cold warm; do
  LX_XML_BENCH_MODE=$mode taskset -c 0 build/bench/bench/xml_bench --benchmark_out=build/bench/xml_bench_$mode.json \
    --benchmark_out_format=json "$@"
done
python3 bench/summarize.py build/bench/xml_bench_cold.json build/bench/xml_bench_warm.json
