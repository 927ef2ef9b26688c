#!/usr/bin/env bash
# Sets up what is missing, builds, and then starts the game or runs the tests.
#   ./run.sh          build and play
#   ./run.sh test     build and run every test
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(build-essential cmake ninja-build pkg-config libsdl2-dev libpng-dev zlib1g-dev
          libogg-dev libvorbis-dev libfreetype-dev fonts-dejavu-core
          libgtest-dev libgmock-dev libbenchmark-dev zenity clang-format
          xvfb x11-apps x11-utils netpbm xdotool procps)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y "${missing[@]}"
fi

BUILD_DIR=${BUILD_DIR:-build}
# The configure step runs every time, so CMAKE_ARGS always reaches the cache
# (it takes about a second when nothing changed). The generator is chosen
# only for a new build folder.
if [ -f "$BUILD_DIR/CMakeCache.txt" ]; then
  cmake -S . -B "$BUILD_DIR" ${CMAKE_ARGS:-} >/dev/null
else
  cmake -S . -B "$BUILD_DIR" -G Ninja ${CMAKE_ARGS:-}
fi
cmake --build "$BUILD_DIR" -j "$(nproc)"

case "${1:-play}" in
  play) exec "$BUILD_DIR/game/kelmoria" ;;
  test) cd "$BUILD_DIR" && ctest --output-on-failure -j "$(nproc)" ;;
  *) echo "usage: $0 [play|test]" >&2; exit 2 ;;
esac
