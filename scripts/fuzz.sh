#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer and UndefinedBehaviorSanitizer, build tree build/fuzz) and
# runs each for a while, starting from the seed corpus in fuzz/corpus/ (new inputs go to build/fuzz/work-*).
#   scripts/fuzz.sh [seconds-for-xml] [seconds-for-xpath] [seconds-for-language-files] [seconds-for-skin-files]
#                   [seconds-for-hook-bytes] [seconds-for-xml-form-files]
# Ends with a non-zero status when a target finds a crash, a leak or a round-trip difference (the input is saved
# under build/fuzz/artifacts/).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
xml_seconds="${1:-40}"
xpath_seconds="${2:-20}"
language_seconds="${3:-20}"
skin_seconds="${4:-10}"
hook_seconds="${5:-10}"
xmlform_seconds="${6:-10}"

CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLX_FUZZ=ON -DLX_SANITIZE=ON \
  -DLX_BUILD_TESTS=OFF >/dev/null
cmake --build build/fuzz --target xml_fuzz xpath_fuzz language_fuzz skin_fuzz hook_fuzz xmlform_fuzz
mkdir -p build/fuzz/work-xml build/fuzz/work-xpath build/fuzz/work-language build/fuzz/work-skin build/fuzz/work-hook build/fuzz/work-xmlform \
  build/fuzz/artifacts

run() {  # target, seconds, corpus
  echo "== fuzzing $1 for $2 s"
  local log="build/fuzz/$1.log" status=0
  build/fuzz/fuzz/"$1" build/fuzz/work-"${1%_fuzz}" "fuzz/corpus/$3" -max_total_time="$2" -max_len=8192 \
    -artifact_prefix=build/fuzz/artifacts/ -print_final_stats=1 >"$log" 2>&1 || status=$?
  grep -E "stat::number_of_executed_units|ERROR|differ|failed|Done" "$log" || true
  # A sanitizer report raised while the process exits (static objects being destroyed) comes after the fuzzer
  # has finished and leaves its exit status 0, so the report itself counts as a failure.
  if [ "$status" -ne 0 ] || grep -qE "ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:" "$log"; then
    grep -A30 -E "ERROR:|runtime error:" "$log" | head -60
    return 1
  fi
}
run xml_fuzz "$xml_seconds" xml
run xpath_fuzz "$xpath_seconds" xpath
run language_fuzz "$language_seconds" language
run skin_fuzz "$skin_seconds" skin
run hook_fuzz "$hook_seconds" hook
run xmlform_fuzz "$xmlform_seconds" xmlform
