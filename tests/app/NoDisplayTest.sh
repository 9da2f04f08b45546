#!/usr/bin/env bash
# A windowed start with no display to show the window on stops at once with one line that says so
# and how to play without a window, exit code 2, and nothing loaded or saved. An offscreen render
# of a screenshot needs no display and still works.
set -u
douse="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
failures=0
# the sanitizer build names the known one-off allocations of the system's libraries it left out
# at exit; the line checked here is the program's own
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0"

# a display number nobody serves
nowhere=":$((7000 + RANDOM % 1000))"
while [ -e "/tmp/.X11-unix/X${nowhere#:}" ]; do nowhere=":$((7000 + RANDOM % 1000))"; done

expect_no_display() {  # case-name reason-in-the-line env-settings...
  local name="$1" reason="$2"; shift 2
  local save="$tmp/$name" out code
  out="$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$@" "$douse" --frames 600 --save-dir "$save" 2>&1 >/dev/null)"; code=$?
  if [ "$code" -ne 2 ]; then echo "FAIL: $name: exited $code, expected 2: $out"; failures=$((failures+1)); return; fi
  local expected="douse: there is no display to show the window on ($reason); to play without a window, run: douse --headless"
  if [ "$out" != "$expected" ]; then
    printf 'FAIL: %s\n  printed: %s\n  expected: %s\n' "$name" "$out" "$expected"; failures=$((failures+1))
  fi
  if [ -e "$save/settings.json" ]; then echo "FAIL: $name: a refused start saved settings"; failures=$((failures+1)); fi
}

expect_no_display NoDisplaySet 'DISPLAY is not set; SDL would draw with its "offscreen" driver, unseen'
expect_no_display DisplayPointsNowhere "DISPLAY=$nowhere can't be opened; SDL would draw with its \"offscreen\" driver, unseen" \
  DISPLAY="$nowhere"
expect_no_display OffscreenAskedFor 'SDL_VIDEODRIVER=offscreen shows nothing' SDL_VIDEODRIVER=offscreen
expect_no_display DummyAskedFor 'SDL_VIDEODRIVER=dummy shows nothing' SDL_VIDEODRIVER=dummy DISPLAY="$nowhere"

# a screenshot is an offscreen render: it goes on without a display
out="$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$douse" --frames 30 --screenshot "$tmp/shot.png" \
  --save-dir "$tmp/shot-save" 2>&1)"; code=$?
if [ "$code" -ne 0 ]; then echo "FAIL: an offscreen screenshot exited $code: $out"; failures=$((failures+1)); fi
if ! head -c 4 "$tmp/shot.png" 2>/dev/null | grep -q PNG; then
  echo "FAIL: the offscreen screenshot wrote no PNG"; failures=$((failures+1))
fi

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "no display: all checks passed"
