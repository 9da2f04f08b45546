#!/usr/bin/env bash
# The douse command refuses bad option values with one line naming the option and exit code 2.
set -u
douse="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
failures=0

expect_refusal() {  # name-of-option args...
  local option="$1"; shift
  local out code
  out="$("$douse" "$@" 2>&1 >/dev/null)"; code=$?
  if [ "$code" -ne 2 ]; then echo "FAIL: '$*' exited $code, expected 2"; failures=$((failures+1)); return; fi
  if [ "$(printf '%s\n' "$out" | wc -l)" -ne 1 ]; then echo "FAIL: '$*' printed more than one line: $out"; failures=$((failures+1)); return; fi
  case "$out" in *"$option"*) ;; *) echo "FAIL: '$*' did not name $option: $out"; failures=$((failures+1));; esac
}

touch "$tmp/a-file"
expect_refusal --frames --headless --frames abc --save-dir "$tmp/save"
expect_refusal --frames --headless --frames -3 --save-dir "$tmp/save"
expect_refusal --seed --headless --seed banana --save-dir "$tmp/save"
expect_refusal --seed --headless --frames 1 --seed -1 --save-dir "$tmp/save"
expect_refusal --seed --headless --frames 1 --seed 18446744073709551616 --save-dir "$tmp/save"
expect_refusal --seed --headless --frames 1 --seed '' --save-dir "$tmp/save"
expect_refusal --seed --headless --frames 1 --seed ' 3' --save-dir "$tmp/save"
expect_refusal --seed --headless --frames 1 --seed +3 --save-dir "$tmp/save"
expect_refusal --save-dir --headless --frames 1 --save-dir ''
expect_refusal --data-dir --headless --frames 1 --save-dir "$tmp/save" --data-dir ''
expect_refusal --screenshot --frames 1 --save-dir "$tmp/save" --screenshot ''
expect_refusal --log-level --headless --log-level loud --save-dir "$tmp/save"
expect_refusal --save-dir --headless --frames 1 --save-dir "$tmp/a-file/below"
expect_refusal --data-dir --headless --frames 1 --save-dir "$tmp/save" --data-dir "$tmp/missing"

out="$("$douse" --headless --frames 5 --seed 3 --save-dir "$tmp/save" 2>&1)"; code=$?
if [ "$code" -ne 0 ]; then echo "FAIL: a good run exited $code: $out"; failures=$((failures+1)); fi
out="$("$douse" --headless --frames 5 --seed 18446744073709551615 --save-dir "$tmp/save" 2>&1)"; code=$?
if [ "$code" -ne 0 ]; then echo "FAIL: the largest seed was refused ($code): $out"; failures=$((failures+1)); fi

# the save folder and what the game writes there are for the player alone, whatever the umask
out="$(umask 000 && "$douse" --headless --frames 120 --save-dir "$tmp/open/save" 2>&1)"; code=$?
if [ "$code" -ne 0 ]; then echo "FAIL: a run under umask 000 exited $code: $out"; failures=$((failures+1)); fi
for made in "$tmp/open" "$tmp/open/save"; do
  mode="$(stat -c %a "$made")"
  if [ "$mode" != 700 ]; then echo "FAIL: $made was made with mode $mode, expected 700"; failures=$((failures+1)); fi
done
stored=0
for file in "$tmp/open/save"/*; do
  stored=$((stored+1))
  mode="$(stat -c %a "$file")"
  if [ "$mode" != 600 ]; then echo "FAIL: $file has mode $mode, expected 600"; failures=$((failures+1)); fi
done
if [ "$stored" -lt 3 ]; then echo "FAIL: the run stored $stored files, expected settings, notifications and analytics"; failures=$((failures+1)); fi

# a broken data file stops the start with a message naming the file and the entry, and nothing is saved
assets="$(dirname "$0")/../../assets"
cp -r "$assets" "$tmp/assets"
sed -i '0,/"time_to_spawn": *[0-9.]*/s//"time_to_spawn": -1/' "$tmp/assets/stages.json"
out="$("$douse" --headless --frames 5 --save-dir "$tmp/broken-save" --data-dir "$tmp/assets" 2>&1)"; code=$?
if [ "$code" -ne 1 ]; then echo "FAIL: a broken stages file exited $code, expected 1: $out"; failures=$((failures+1)); fi
case "$out" in *"stages.json"*"waves[0].time_to_spawn"*) ;; *) echo "FAIL: the message does not name the file and entry: $out"; failures=$((failures+1));; esac
if [ -e "$tmp/broken-save/settings.json" ]; then echo "FAIL: a refused start wrote stored settings"; failures=$((failures+1)); fi

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "options: all checks passed"
