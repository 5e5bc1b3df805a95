#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests or the program need, once: packages already present are
# not asked for again, so a second run takes a moment. Run as root on Debian 12.
#   install-packages.sh run    what the run command needs
#   install-packages.sh test   what the test command needs
set -euo pipefail
what="${1:-test}"

# Never wine32: these machines cannot start 32-bit programs, and with it installed the wine launcher picks the
# 32-bit loader and fails for 64-bit programs too.
common=(cmake ninja-build g++ g++-mingw-w64-x86-64-posix wine wine64 fonts-wine xvfb xauth x11-utils
        fonts-wqy-microhei fonts-dejavu-core)
test_only=(googletest libgtest-dev clang libclang-rt-14-dev g++-mingw-w64-i686-posix imagemagick libcapstone-dev)

packages=("${common[@]}")
[ "$what" = test ] && packages+=("${test_only[@]}")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
# Without recommends: the font installer that wine recommends tries to download from the internet.
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
