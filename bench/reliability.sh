#!/usr/bin/env bash
# The reliability run under AddressSanitizer and UndefinedBehaviorSanitizer:
# every shipped replay back to back in one game process, looping for an hour
# of game time (MINUTES), each one completing its stage on every loop, the
# resident memory at the end within 5 MB of that after the first loop. Run by
# hand, not in CI (it takes minutes):
#
#   bench/reliability.sh            (MINUTES=60, BUILD_DIR=build-asan)
#
# The sanitizers' quarantine of freed memory (256 MB by default, filled over
# many loops) is held to 8 MB, so that the memory it keeps while it fills
# stays small beside the 5 MB allowed; without the sanitizers the game's own
# memory is flat to 0.2 MB over an hour (build/bench/kelmoria-reliability).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build-asan}
MINUTES=${MINUTES:-60}
if [ -f "$BUILD_DIR/CMakeCache.txt" ]; then
  cmake -S . -B "$BUILD_DIR" -DKELMORIA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
else
  cmake -S . -B "$BUILD_DIR" -G Ninja -DKELMORIA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
fi
cmake --build "$BUILD_DIR" -j "$(nproc)" >/dev/null
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=8:detect_leaks=1:halt_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
exec "$BUILD_DIR/bench/kelmoria-reliability" --game "$BUILD_DIR/game" --minutes "$MINUTES"
