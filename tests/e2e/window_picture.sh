#!/usr/bin/env bash
# Usage: window_picture.sh COMPARE_BIN WINDOW SHOT.png [PICTURE.png]
# Takes the X window WINDOW (an id, as xdotool gives it) into SHOT.png with
# xwd and ImageMagick's convert and, given PICTURE.png, compares the shot
# with it by compare_pictures (COMPARE_BIN), whose exit status decides:
#   0  taken (and the same size and pixels as PICTURE.png)
#   1  taken, and different from PICTURE.png
#   2  taken, but compare_pictures could not read one of the two pictures
#   3  not taken: xwd or convert failed (a closed window, say)
# Prints one line: compare_pictures's, or what failed and why; nothing for
# a shot taken without a picture to compare. Each tool has 30 s. A wrong
# command line exits 64.
set -uo pipefail
if [ $# -lt 3 ] || [ $# -gt 4 ]; then
  echo "usage: window_picture.sh COMPARE_BIN WINDOW SHOT.png [PICTURE.png]" >&2
  exit 64
fi
compare_bin=$1 window=$2 shot=$3 picture=${4:-}
raw=$shot.xwd

bounded() {
  timeout --kill-after=5 30 "$@"
}
first_line() {
  local text=$1
  echo "${text%%$'\n'*}"
}

rm -f "$shot" "$raw"
status=0
out=$(bounded xwd -silent -id "$window" -out "$raw" 2>&1) || status=$?
if [ $status != 0 ]; then
  echo "xwd could not take window $window (status $status): $(first_line "$out")"
  exit 3
fi
out=$(bounded convert "$raw" "$shot" 2>&1) || status=$?
rm -f "$raw"
if [ $status != 0 ]; then
  echo "convert could not make a PNG of the shot (status $status): $(first_line "$out")"
  exit 3
fi
[ -n "$picture" ] || exit 0

out=$(bounded "$compare_bin" "$shot" "$picture" 2>&1) || status=$?
echo "${out//$'\n'/; }"
case $status in
  0 | 1) exit $status ;;
  *) exit 2 ;;
esac
