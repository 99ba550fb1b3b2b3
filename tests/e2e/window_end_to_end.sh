#!/usr/bin/env bash
# A viewer in a real window (run under Xvfb): it shows the picture the
# headless backend draws, pixel for pixel; Space pauses, Return resumes,
# Escape ends the run after the 5-second wait; closing the window ends it
# promptly, paused or not; with no display it exits -1 with one line.
# Pictures are compared by compare_pictures on its exit status (0 the same
# size and pixels, 1 different, 2 unreadable), never on printed text.
# Usage: window_end_to_end.sh VIEWER_BIN SNAPSHOT_BIN SEND_CLOSE_BIN WRITE_FIXTURE_BIN COMPARE_BIN
set -uo pipefail
viewer_bin=$1 snapshot_bin=$2 send_close=$3 write_fixture=$4 compare_bin=$5
viewer=$(basename "$viewer_bin")
work=$(mktemp -d)
viewer_pid=
cleanup() {
  [ -n "$viewer_pid" ] && kill "$viewer_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

start_viewer() {  # start_viewer FIXTURE
  mkdir -p "$work/run" && cp "$1" "$work/run/1.wav"
  (cd "$work/run" && exec "$viewer_bin") 2>"$work/stderr" &
  viewer_pid=$!
  window=$(timeout 20 xdotool search --sync --name "^${viewer}\$" | head -n 1)
  if [ -z "$window" ]; then
    fail "no window titled $viewer"
    return 1
  fi
  xdotool mousemove --window "$window" 200 200 windowfocus --sync "$window" 2>/dev/null
  return 0
}

shot() {  # shot OUTPUT.png: false when no picture was taken
  rm -f "$1" "$work/shot.xwd"
  xwd -silent -id "$window" >"$work/shot.xwd" 2>/dev/null && convert "$work/shot.xwd" "$1" 2>/dev/null
}

# same_picture A.png B.png: sets verdict to compare_pictures's line and
# returns its status: 0 the same, 1 different, 2 not comparable.
same_picture() {
  local status=0
  verdict=$("$compare_bin" "$1" "$2" 2>&1) || status=$?
  verdict=${verdict//$'\n'/; }
  [ $status -le 1 ] || status=2
  return $status
}

# tap KEY: press and release about 10 ms apart (xdotool key's own pace), as
# a fast typist's taps can be: shorter than one screen update, so no key test
# sees the key held twice.
tap() {
  xdotool key "$1"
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

# 1. The same picture as headless: a short file (299 columns) drawn whole.
"$write_fixture" "$work/short.wav" 300 2 8000
"$snapshot_bin" "$viewer" "$work/short.wav" "$work/headless.png" >/dev/null
if start_viewer "$work/short.wav"; then
  matched=false
  verdict="no screenshot taken"
  for _ in $(seq 1 60); do
    sleep 0.5
    if ! shot "$work/window.png"; then
      kill -0 "$viewer_pid" 2>/dev/null || break  # the last verdict stands
      continue
    fi
    if same_picture "$work/window.png" "$work/headless.png"; then
      matched=true
      break
    fi
  done
  $matched && pass "window equals the headless picture" \
           || fail "window never equalled the headless picture: $verdict"
  wait_exit 15
  [ "$code" = 0 ] && pass "exit 0 after the wait" || fail "exit code $code after a full run"
fi

# 2. Keys on a long file (1199 columns, 20 s of drawing), tapped. A key
# counts while it is down, or once when it went down after the last screen
# update: a tap is never remembered past the next column.
"$write_fixture" "$work/long.wav" 48000 1 16000
# watch NAME: two shots 1 s apart; sets picture to "still" (the same),
# "moving" (they differ) or "unknown: WHY" (a shot failed or could not be
# compared), so that a failed shot never counts as a pause or as drawing.
watch() {
  picture="unknown: no screenshot"
  shot "$work/$1-a.png" || return 0
  sleep 1.0
  shot "$work/$1-b.png" || return 0
  local status=0
  same_picture "$work/$1-a.png" "$work/$1-b.png" || status=$?
  case $status in
    0) picture=still ;;
    1) picture=moving ;;
    *) picture="unknown: $verdict" ;;
  esac
}
expect_picture() {  # expect_picture NAME still|moving PASS_TEXT FAIL_TEXT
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
  kill "$viewer_pid" 2>/dev/null; wait "$viewer_pid" 2>/dev/null; viewer_pid=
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
  tap Escape
  escaped=$SECONDS
  wait_exit 12
  took=$((SECONDS - escaped))
  [ "$code" = 0 ] && pass "Escape ends with exit 0" || fail "exit code $code after Escape"
  { [ $took -ge 4 ] && [ $took -le 8 ]; } && pass "the picture stayed ${took} s" \
    || fail "Escape to exit took ${took} s, not about 5"
fi

# 3. Closing the window ends the run promptly, while drawing and while paused.
if start_viewer "$work/long.wav"; then
  sleep 1.5
  "$send_close" "$window"
  wait_exit 2
  [ "$code" = 0 ] && pass "closing the window ends the run at once" \
                  || fail "after closing the window: $code"
fi
if start_viewer "$work/long.wav"; then
  sleep 1.5
  tap space
  sleep 0.5
  watch closing
  if [ "$picture" = still ]; then
    "$send_close" "$window"
    wait_exit 2
    [ "$code" = 0 ] && pass "closing the window during a pause ends the run at once" \
                    || fail "after closing the window during a pause: $code"
  else
    fail "the viewer did not pause before the window was closed ($picture)"
  fi
fi

# 4. No display: exit -1 with one line.
mkdir -p "$work/nodisplay" && cp "$work/short.wav" "$work/nodisplay/1.wav"
(cd "$work/nodisplay" && env -u DISPLAY -u WAYLAND_DISPLAY "$viewer_bin") 2>"$work/nodisplay.err"
code=$?
lines=$(wc -l <"$work/nodisplay.err")
{ [ $code = 255 ] && [ "$lines" = 1 ]; } && pass "no display: exit -1, one line" \
  || fail "no display: exit $code, $lines lines: $(cat "$work/nodisplay.err")"

if [ $failures -eq 0 ]; then echo "window end-to-end: all checks hold"; else echo "window end-to-end: $failures checks failed"; fi
exit $((failures > 0))
