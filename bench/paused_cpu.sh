#!/usr/bin/env bash
# paused_cpu.sh BIN_DIR SOUND.wav [SECONDS]: runs each viewer in a real window
# (call it under xvfb-run), pauses it with Space, and reports the CPU time it
# uses while paused, as a share of one core.
set -uo pipefail
bin_dir=$(cd "$1" && pwd) sound=$2 seconds=${3:-10}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$sound" "$work/1.wav"
ticks_per_second=$(getconf CLK_TCK)

cpu_ticks() {  # utime + stime of a process
  awk '{print $14 + $15}' "/proc/$1/stat"
}

printf "%-26s %10s\n" viewer "paused CPU"
for viewer in $("$(dirname "$0")/../scripts/viewers"); do
  [ -x "$bin_dir/$viewer" ] || continue
  (cd "$work" && exec "$bin_dir/$viewer") &
  pid=$!
  window=$(timeout 20 xdotool search --sync --name "^${viewer}\$" | head -n 1)
  xdotool mousemove --window "$window" 200 200 windowfocus --sync "$window" 2>/dev/null
  sleep 1
  xdotool keydown space; sleep 0.15; xdotool keyup space
  sleep 1
  before=$(cpu_ticks $pid)
  sleep "$seconds"
  after=$(cpu_ticks $pid)
  xdotool keydown Escape; sleep 0.15; xdotool keyup Escape
  wait $pid
  awk -v v="$viewer" -v t=$((after - before)) -v hz="$ticks_per_second" -v s="$seconds" \
    'BEGIN { printf "%-26s %9.2f%%\n", v, 100 * t / hz / s }'
done
