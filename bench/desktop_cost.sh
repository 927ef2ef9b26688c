#!/usr/bin/env bash
# What the game costs the desktop it runs on: the CPU share of one core taken
# by the whole process (all its threads, a GL rasteriser's included) and its
# resident memory, over a stretch of seconds, on a virtual X server without GL
# hardware at 1280 x 1024 and without a window manager. Run by hand:
#
#   bench/desktop_cost.sh [game-folder]      (default build/game)
#
# Cases: the title menu in a window and full screen, and play of the first
# stage with keys sent the whole time, in a window and full screen. Each case
# runs the real program in a fresh copy of the game folder, with "prefs.ini"
# choosing the window (1) or full screen (0). When the game folder ships no
# built-in stage yet, the test stages the build installs for the tests
# (TEST_LEVELS, default build/builtin-test/game/Levels) are copied in. Needs Xvfb, xdotool, xwd and
# netpbm (screenshots of each case are left in the output folder).
#
# Settings: MEASURE_S (20) seconds measured, SETTLE_S (9) seconds from the
# start to the title, OUT (a new folder under /tmp) for the screenshots, and
# any environment the program should see (KELMORIA_PRESENT=... for instance).
set -euo pipefail

GAME=$(realpath "${1:-build/game}")
TEST_LEVELS=${TEST_LEVELS:-$GAME/../builtin-test/game/Levels}
MEASURE_S=${MEASURE_S:-20}
SETTLE_S=${SETTLE_S:-9}
OUT=${OUT:-$(mktemp -d /tmp/kelmoria-cost.XXXXXX)}
DISP=${XVFB_DISPLAY:-:97}
TCK=$(getconf CLK_TCK)
PAGE_KB=$(($(getconf PAGESIZE) / 1024))

[ -x "$GAME/kelmoria" ] || { echo "no program at $GAME/kelmoria" >&2; exit 2; }
for tool in Xvfb xdotool xwd xwdtopnm pnmtopng; do
  command -v "$tool" >/dev/null || { echo "needs $tool" >&2; exit 2; }
done
mkdir -p "$OUT"

XVFB_PID=""
GAME_PID=""
WORK=""
cleanup() {
  [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  [ -n "$WORK" ] && rm -rf "$WORK"
}
trap cleanup EXIT

# -noreset: a case starting while the server resets after the last one
# would find no display.
Xvfb "$DISP" -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
XVFB_PID=$!
export DISPLAY=$DISP
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}  # the mixer runs as with a sound card

# utime + stime of every thread so far, in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
rss_kb() { awk '{print $2 * '"$PAGE_KB"'}' "/proc/$1/statm"; }

# Sends the keys of live play for the given seconds: walking both ways,
# jumping, climbing.
play_keys() {
  local end=$((SECONDS + $1))
  while [ $SECONDS -lt $end ]; do
    xdotool keydown Right; sleep 0.7; xdotool keyup Right
    xdotool key space; sleep 0.3
    xdotool keydown Left; sleep 0.7; xdotool keyup Left
    xdotool keydown Up; sleep 0.3; xdotool keyup Up
  done
}

run_case() {  # name, prefs byte, play (0/1)
  local name=$1 prefs=$2 play=$3
  WORK=$(mktemp -d /tmp/kelmoria-cost-game.XXXXXX)
  cp -a "$GAME/." "$WORK/"
  rm -f "$WORK"/*.ini
  if ! ls "$WORK/Levels" 2>/dev/null | grep -q ' 1$' && [ -d "$TEST_LEVELS" ]; then
    mkdir -p "$WORK/Levels" && cp -a "$TEST_LEVELS/." "$WORK/Levels/"
  fi
  printf "\\x$(printf %02x "$prefs")" >"$WORK/prefs.ini"
  printf '\x01' >"$WORK/Country.ini"  # English, no language picker
  (cd "$WORK" && exec ./kelmoria >"$OUT/$name.log" 2>&1) &
  GAME_PID=$!
  xdotool mousemove 640 512  # over the window, which takes the keys
  sleep "$SETTLE_S"
  if [ "$play" = 1 ]; then
    # The window lies in the middle of the screen (no window manager moves
    # it, also full screen): Return on the title, a click on stage 1 of the
    # chooser, and Return on the stage's card.
    xdotool key Return; sleep 1.5
    xdotool mousemove 240 222 click 1; sleep 1.5
    xdotool mousemove 1035 805 key Return; sleep 1.5
  fi
  local t0 c0 c1 rss peak=0 sum=0 n=0 keys=""
  if [ "$play" = 1 ]; then play_keys $((MEASURE_S + 1)) & keys=$!; fi
  t0=$(date +%s.%N)
  c0=$(cpu_ticks "$GAME_PID")
  for _ in $(seq "$MEASURE_S"); do
    sleep 1
    rss=$(rss_kb "$GAME_PID")
    sum=$((sum + rss)); n=$((n + 1))
    [ "$rss" -gt "$peak" ] && peak=$rss
  done
  c1=$(cpu_ticks "$GAME_PID")
  local t1; t1=$(date +%s.%N)
  xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$OUT/$name.png" 2>/dev/null || true
  [ -n "$keys" ] && wait "$keys" 2>/dev/null || true
  local threads; threads=$(ls "/proc/$GAME_PID/task" | wc -l)
  kill "$GAME_PID" 2>/dev/null || true
  wait "$GAME_PID" 2>/dev/null || true
  GAME_PID=""
  rm -rf "$WORK"; WORK=""
  awk -v n="$name" -v c=$((c1 - c0)) -v t0="$t0" -v t1="$t1" -v tck="$TCK" \
      -v avg=$((sum / n)) -v peak="$peak" -v th="$threads" \
      'BEGIN { printf "%-22s CPU %6.2f %% of one core   RSS mean %6.1f MB  peak %6.1f MB   threads %d\n",
               n, 100 * c / tck / (t1 - t0), avg / 1024, peak / 1024, th }'
}

echo "machine: $(nproc) cores; display $DISP 1280x1024x24, no window manager; ${MEASURE_S} s per case"
run_case title-window 1 0
run_case title-fullscreen 0 0
run_case play-window 1 1
run_case play-fullscreen 0 1
echo "screenshots and logs: $OUT"
