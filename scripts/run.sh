#!/usr/bin/env bash
# The run command: builds the program and starts it under Wine with the sample folder beside it.
# With a working display the dialog appears there. Without one, a private Xvfb is started, the window is saved
# as a PNG file, the program is closed and the file's path is printed.
# Arguments are passed to the program (for example the path of a configuration file).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
scripts/install-packages.sh run

build=build/win64
cmake -S . -B "$build" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-x86_64.cmake >/dev/null
cmake --build "$build" --target ZrError inspector

exe="$root/$build/src/app/ZrError.exe"
winpath() { printf 'Z:%s' "$1" | tr / '\\'; }

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec "$build/wine-run" "$exe" "$@"
fi

source scripts/xvfb.sh
start_private_xvfb
shot="$root/$build/screenshots/run.png"
mkdir -p "$(dirname "$shot")"
rm -f "$shot"
"$build/wine-run" "$build/tests/inspector/inspector.exe" snapshot "$(winpath "$shot")" "$(winpath "$exe")" "$@"
WINEPREFIX="$root/$build/wineprefix" wineserver -k 2>/dev/null || true
echo "$shot"
