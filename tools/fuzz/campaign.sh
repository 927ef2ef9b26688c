#!/usr/bin/env bash
# Runs every fuzzing harness at once, one process each, seeded from the built
# game folder and the test fixtures.
#   tools/fuzz/campaign.sh [SECONDS] [FUZZ_BUILD_DIR] [WORK_DIR]
# Defaults: 1260 s, build-fuzz, /tmp/kelmoria-fuzz-campaign. Each harness
# gets WORK_DIR/<name>/ with its corpus, its log and any crash inputs
# (artifacts/). The game folder comes from a normal build in build/.
set -euo pipefail
cd "$(dirname "$0")/../.."
SECONDS_EACH=${1:-1260}
BUILD=$(realpath "${2:-build-fuzz}")
WORK=${3:-/tmp/kelmoria-fuzz-campaign}
GAME=build/game
[ -d "$GAME/Pics" ] || { echo "build the game first (./run.sh test)" >&2; exit 2; }

mkdir -p "$WORK"
WORK=$(realpath "$WORK")
seed() {  # seed NAME FILE... : copies into the corpus; small ones also behind one odd byte
  local h=$1 i=0 f
  shift
  mkdir -p "$WORK/$h/corpus" "$WORK/$h/artifacts"
  for f in "$@"; do
    i=$((i + 1))
    cp "$f" "$WORK/$h/corpus/seed$i"
    if [ "$h" = png ] || [ "$h" = sound ]; then
      [ "$(stat -c %s "$f")" -lt 20000 ] && { printf '\x01'; cat "$f"; } >"$WORK/$h/corpus/odd$i"
    fi
  done
  return 0
}
seed png $(find "$GAME/Pics" tests -name '*.png')
seed sound "$GAME"/Sfx/*.ogg
seed font $(find tests -name '*.ttf') /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
seed stage "$GAME"/Levels/* $(find tests -name '*.lev')
seed replay $(find tests -name '*.SOL')
seed texts $(find "$GAME" -name 'Lang.txt' -o -name 'quit.txt') "$GAME/keys.cfg"

for h in png sound font stage replay texts; do
  (cd "$WORK/$h" && "$BUILD/tools/fuzz/fuzz_$h" -max_total_time="$SECONDS_EACH" -timeout=30 \
    -print_final_stats=1 -artifact_prefix="$WORK/$h/artifacts/" "$WORK/$h/corpus" >"$WORK/$h/log.txt" 2>&1) &
done
wait
for h in png sound font stage replay texts; do
  echo "$h: $(grep -E '^stat::number_of_executed_units' "$WORK/$h/log.txt" | awk '{print $2}') runs," \
    "$(grep -E '^stat::average_exec_per_sec' "$WORK/$h/log.txt" | awk '{print $2}') per s," \
    "$(ls "$WORK/$h/corpus" | wc -l) in the corpus, $(ls "$WORK/$h/artifacts" | wc -l) findings"
done
