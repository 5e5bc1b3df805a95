#!/usr/bin/env bash
# The test command: installs what it needs, builds the three targets and runs every test.
#   native Linux      portable libraries and their tests, with AddressSanitizer and UndefinedBehaviorSanitizer;
#                     then the XML fuzz targets for about a minute (clang, libFuzzer)
#   Windows i686      the program and its libraries, compiled and linked only (32-bit programs cannot start on
#                     these machines, so their tests are not built)
#   Windows x86_64    everything; the tests run under Wine on a private Xvfb display
#   in between, the native instruction-decoder oracle reads the two Windows executables just built
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
scripts/install-packages.sh test

configure() {  # build-dir, extra cmake arguments
  local dir="$1"
  shift
  cmake -S . -B "$dir" -G Ninja -Wno-dev "$@" >/dev/null
}

echo "== native (sanitizers)"
configure build/linux -DCMAKE_BUILD_TYPE=Debug -DLX_SANITIZE=ON
cmake --build build/linux
ctest --test-dir build/linux --output-on-failure

echo "== fuzzing (about a minute)"
scripts/fuzz.sh 40 20

echo "== Windows i686 (compile and link)"
configure build/win32 -DCMAKE_BUILD_TYPE=Release -DLX_BUILD_TESTS=OFF -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-i686.cmake
cmake --build build/win32

echo "== Windows x86_64 (under Wine)"
configure build/win64 -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-x86_64.cmake
cmake --build build/win64

echo "== instruction decoder and import tables against our own executables"
LX_SWEEP_EXECUTABLES="build/win64/src/app/ZrError.exe:build/win32/src/app/ZrError.exe" \
  build/linux/tests/hook/hook_oracle_tests --gtest_filter='OwnExecutables.*'

source scripts/xvfb.sh
start_private_xvfb
status=0
# A test program that fails is run once more: under load a Wine process now and then ends at once, before the
# program's first line of output. Its failed run stays in the log; a program that fails twice fails the run.
ctest --test-dir build/win64 --output-on-failure --repeat until-pass:2 || status=$?
WINEPREFIX="$root/build/win64/wineprefix" wineserver -k 2>/dev/null || true
exit $status
