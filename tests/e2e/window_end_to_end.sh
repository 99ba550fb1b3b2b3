#!/usr/bin/env bash
# A viewer in a real window (run under Xvfb): it shows the picture the
# headless backend draws, pixel for pixel; Space pauses, Return resumes,
# Escape ends the run after the 5-second wait; closing the window ends it
# promptly, paused or not; with no display it exits -1 with one line.
# Pictures are taken and compared by window_picture.sh, on compare_pictures's
# exit status, never on printed text. A step a check depends on (a fixture,
# the focus, a key) that fails, fails that check with its reason.
# Usage: window_end_to_end.sh VIEWER_BIN SNAPSHOT_BIN SEND_CLOSE_BIN WRITE_FIXTURE_BIN COMPARE_BIN
set -uo pipefail
viewer_bin=$1 snapshot_bin=$2 send_close=$3 write_fixture=$4 compare_bin=$5
viewer=$(basename "$viewer_bin")
window_picture=$(dirname "$0")/window_picture.sh
work=$(mktemp -d) || { echo "FAIL: no scratch folder for the test"; exit 1; }
viewer_pid=
tap_error=
# stop_viewer: ends a viewer still running from the last check.
stop_viewer() {
  [ -n "$viewer_pid" ] || return 0
  kill "$viewer_pid" 2>/dev/null
  wait "$viewer_pid" 2>/dev/null
  viewer_pid=
}
cleanup() {
  stop_viewer
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

# first_line TEXT: TEXT up to its first line break.
first_line() {
  local text=$1
  echo "${text%%$'\n'*}"
}

# start_viewer FIXTURE: the viewer in a window of its own on FIXTURE, the
# window focused for the keys; fails the run's checks, saying why, when
# any of that cannot be done.
start_viewer() {
  local out status=0
  tap_error=
  stop_viewer
  out=$({ rm -rf "$work/run" && mkdir "$work/run" && cp "$1" "$work/run/1.wav"; } 2>&1) ||
    status=$?
  if [ $status != 0 ]; then
    fail "cannot put $1 in place as 1.wav (status $status): $(first_line "$out")"
    return 1
  fi
  (cd "$work/run" && exec "$viewer_bin") 2>"$work/stderr" &
  viewer_pid=$!
  window=$(timeout 20 xdotool search --sync --name "^${viewer}\$" | head -n 1)
  if [ -z "$window" ]; then
    fail "no window titled $viewer"
    return 1
  fi
  out=$(timeout 20 xdotool mousemove --window "$window" 200 200 windowfocus --sync "$window" 2>&1) ||
    status=$?
  if [ $status != 0 ]; then
    fail "cannot focus window $window for the keys (status $status): $(first_line "$out")"
    return 1
  fi
  return 0
}

# shot NAME: takes the window into $work/NAME.png; false when no picture
# was taken, with verdict saying why.
shot() {
  verdict=$("$window_picture" "$compare_bin" "$window" "$work/$1.png")
}

# same_picture NAME REFERENCE.png: takes the window into $work/NAME.png and
# compares it with REFERENCE.png; sets verdict to the line that says how,
# and returns window_picture.sh's status (0 the same, 1 different, 2 not
# comparable, 3 no shot).
same_picture() {
  verdict=$("$window_picture" "$compare_bin" "$window" "$work/$1.png" "$2")
}

# tap KEY: press and release about 10 ms apart (xdotool key's own pace), as
# a fast typist's taps can be: shorter than one screen update, so no key test
# sees the key held twice. A tap that was never sent is kept in tap_error,
# and the next check that depends on it fails with that reason.
tap() {
  local out status=0
  out=$(timeout 10 xdotool key "$1" 2>&1) || status=$?
  if [ $status != 0 ] && [ -z "$tap_error" ]; then
    tap_error="the key $1 was not sent (xdotool status $status): $(first_line "$out")"
  fi
  return $status
}

# wait_exit SECONDS: sets code to the viewer's exit code, or "running". Not
# for $(...): only this shell can wait for its child.
wait_exit() {
  local deadline=$((SECONDS + $1))
  code=running
  while kill -0 "$viewer_pid" 2>/dev/null; do
    [ $SECONDS -ge $deadline ] && return
    sleep 0.1
  done
  wait "$viewer_pid"
  code=$?
  viewer_pid=
}

# fixture FILE FRAMES CHANNELS RATE: writes the fixture, or fails saying so.
fixture() {
  "$write_fixture" "$@" || fail "write_fixture could not write $1 (status $?)"
}

# 1. The same picture as headless: a short file (299 columns) drawn whole.
fixture "$work/short.wav" 300 2 8000
"$snapshot_bin" "$viewer" "$work/short.wav" "$work/headless.png" >/dev/null ||
  fail "viewer_snapshot could not draw the headless picture (status $?)"
if start_viewer "$work/short.wav"; then
  matched=false
  last="no screenshot taken"
  for _ in $(seq 1 60); do
    sleep 0.5
    status=0
    same_picture window "$work/headless.png" || status=$?
    case $status in
      0) matched=true; break ;;
      3)  # no shot: once the viewer has closed its window, the last verdict stands
        kill -0 "$viewer_pid" 2>/dev/null || break
        last=$verdict
        ;;
      *) last=$verdict ;;
    esac
  done
  verdict=$last
  $matched && pass "window equals the headless picture" \
           || fail "window never equalled the headless picture: $verdict"
  wait_exit 15
  [ "$code" = 0 ] && pass "exit 0 after the wait" || fail "exit code $code after a full run"
fi

# 2. Keys on a long file (1199 columns, 20 s of drawing), tapped. A key
# counts while it is down, or once when it went down after the last screen
# update: a tap is never remembered past the next column.
fixture "$work/long.wav" 48000 1 16000
# watch NAME: two shots 1 s apart; sets picture to "still" (the same),
# "moving" (they differ) or "unknown: WHY" (a shot failed or could not be
# compared), so that a failed shot never counts as a pause or as drawing.
watch() {
  if ! shot "$1-a"; then
    picture="unknown: $verdict"
    return
  fi
  sleep 1.0
  local status=0
  same_picture "$1-b" "$work/$1-a.png" || status=$?
  case $status in
    0) picture=still ;;
    1) picture=moving ;;
    *) picture="unknown: $verdict" ;;
  esac
}
# expect_picture NAME still|moving PASS_TEXT FAIL_TEXT: a check on what the
# keys tapped before it did; a key that was never sent fails it.
expect_picture() {
  if [ -n "$tap_error" ]; then
    fail "$3? not tested: $tap_error"
    return
  fi
  watch "$1"
  if [ "$picture" = "$2" ]; then pass "$3"
  elif [[ $picture == unknown* ]]; then fail "$3? cannot tell: $picture"
  else fail "$4"
  fi
}
if start_viewer "$work/long.wav"; then
  sleep 1.5
  tap Return  # nothing to resume: it must not end the next pause
  sleep 0.5
  tap space
  sleep 0.5
  expect_picture stray still "a Return tapped while drawing does not end a later pause" \
    "a stray Return tapped while drawing ended the next pause"
  tap Return
  sleep 0.5
  expect_picture resumed moving "a Return tap resumes" "nothing drawn after Return"
  stop_viewer
fi
if start_viewer "$work/long.wav"; then
  sleep 1.5
  tap space
  sleep 0.5
  expect_picture pause still "a Space tap pauses" "the picture changed during a pause"
  tap space  # during the pause: must not start another pause after Return
  sleep 0.3
  tap Return
  sleep 0.5
  expect_picture again moving "a Space tapped during a pause does not pause again" \
    "paused again after Return: a Space tapped during the pause was remembered"
  if tap Escape; then
    escaped=$SECONDS
    wait_exit 12
    took=$((SECONDS - escaped))
    [ "$code" = 0 ] && pass "Escape ends with exit 0" || fail "exit code $code after Escape"
    { [ $took -ge 4 ] && [ $took -le 8 ]; } && pass "the picture stayed ${took} s" \
      || fail "Escape to exit took ${took} s, not about 5"
  else
    fail "Escape ends the run after 5 s? not tested: $tap_error"
  fi
fi

# 3. Closing the window ends the run promptly, while drawing and while paused.
# close_window CHECK: asks the window to close and passes CHECK if the run
# then ends at once with exit 0.
close_window() {
  local out status=0
  out=$("$send_close" "$window" 2>&1) || status=$?
  if [ $status != 0 ]; then
    fail "$1? not tested: send_window_close failed (status $status): $(first_line "$out")"
    return
  fi
  wait_exit 2
  [ "$code" = 0 ] && pass "$1" || fail "$1? after the close: $code"
}
if start_viewer "$work/long.wav"; then
  sleep 1.5
  close_window "closing the window ends the run at once"
fi
if start_viewer "$work/long.wav"; then
  sleep 1.5
  tap space
  sleep 0.5
  watch closing
  if [ -n "$tap_error" ]; then
    fail "closing the window during a pause ends the run at once? not tested: $tap_error"
  elif [ "$picture" = still ]; then
    close_window "closing the window during a pause ends the run at once"
  else
    fail "the viewer did not pause before the window was closed ($picture)"
  fi
fi

# 4. No display: exit -1 with one line.
if mkdir -p "$work/nodisplay" && cp "$work/short.wav" "$work/nodisplay/1.wav"; then
  (cd "$work/nodisplay" && env -u DISPLAY -u WAYLAND_DISPLAY "$viewer_bin") 2>"$work/nodisplay.err"
  code=$?
  lines=$(wc -l <"$work/nodisplay.err")
  { [ $code = 255 ] && [ "$lines" = 1 ]; } && pass "no display: exit -1, one line" \
    || fail "no display: exit $code, $lines lines: $(cat "$work/nodisplay.err")"
else
  fail "no display: not tested: cannot put the fixture in place as 1.wav"
fi

if [ $failures -eq 0 ]; then echo "window end-to-end: all checks hold"; else echo "window end-to-end: $failures checks failed"; fi
exit $((failures > 0))
