#!/usr/bin/env bash
# The douse command refuses bad option values with one line that names the option (or the default
# and the option that changes it), the value and what is expected, and exit code 2.
set -u
douse="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
failures=0

# refused: one line on the standard error, exactly as a player reads it, and exit code 2
expect_refusal_of() {  # expected-line command...
  local expected="$1"; shift
  local out code
  out="$("$@" 2>&1 >/dev/null)"; code=$?
  if [ "$code" -ne 2 ]; then echo "FAIL: '$*' exited $code, expected 2"; failures=$((failures+1)); return; fi
  if [ "$out" != "$expected" ]; then
    printf 'FAIL: %s\n  printed: %s\n  expected: %s\n' "'$*'" "$out" "$expected"; failures=$((failures+1))
  fi
}
expect_refusal() { expect_refusal_of "$1" "$douse" "${@:2}"; }  # expected-line args...

touch "$tmp/a-file"
frames='expected a whole number of frames from 1 to 2147483647'
seed='expected a whole number from 0 to 18446744073709551615'
s="$tmp/save"
expect_refusal "douse: --frames: \"abc\" is not a number; $frames" --headless --frames abc --save-dir "$s"
expect_refusal "douse: --frames: \"0\" is out of range; $frames" --headless --frames 0 --save-dir "$s"
expect_refusal "douse: --frames: \"-3\" is out of range; $frames" --headless --frames -3 --save-dir "$s"
expect_refusal "douse: --frames: \"2147483648\" is out of range; $frames" --headless --frames 2147483648 --save-dir "$s"
expect_refusal "douse: --frames: \"2.5\" is not a whole number in plain digits; $frames" --headless --frames 2.5 --save-dir "$s"
expect_refusal "douse: --frames: the value is empty; $frames" --headless --frames '' --save-dir "$s"
expect_refusal "douse: --frames needs a value: a whole number of frames from 1 to 2147483647" --headless --frames
expect_refusal "douse: --seed: \"banana\" is not a number; $seed" --headless --seed banana --save-dir "$s"
expect_refusal "douse: --seed: \"-1\" is out of range; $seed" --headless --frames 1 --seed -1 --save-dir "$s"
expect_refusal "douse: --seed: \"18446744073709551616\" is out of range; $seed" --headless --seed 18446744073709551616 --save-dir "$s"
expect_refusal "douse: --seed: the value is empty; $seed" --headless --frames 1 --seed '' --save-dir "$s"
expect_refusal "douse: --seed: \" 3\" is not a number; $seed" --headless --frames 1 --seed ' 3' --save-dir "$s"
expect_refusal "douse: --seed: \"+3\" is not a whole number in plain digits; $seed" --headless --seed +3 --save-dir "$s"
expect_refusal "douse: --seed: \"1e3\" is not a whole number in plain digits; $seed" --headless --seed 1e3 --save-dir "$s"
expect_refusal "douse: --log-level: \"loud\" is not a log level; expected error, warning or info" --headless --log-level loud --save-dir "$s"
runs='expected a whole number of runs from 1 to 100000'
expect_refusal "douse: --runs: \"0\" is out of range; $runs" --headless --runs 0 --save-dir "$s"
expect_refusal "douse: --runs: \"100001\" is out of range; $runs" --headless --runs 100001 --save-dir "$s"
expect_refusal "douse: --runs: \"two\" is not a number; $runs" --headless --runs two --save-dir "$s"
expect_refusal "douse: --runs needs a value: a whole number of runs from 1 to 100000" --headless --runs
expect_refusal "douse: --runs plays without a window; it goes with --headless" --runs 2 --save-dir "$s"
expect_refusal "douse: --save-dir: the name is empty; expected a folder the game can write to" --headless --frames 1 --save-dir ''
expect_refusal "douse: --data-dir: the name is empty; expected the folder that holds the game's data files (stages.json and the others)" \
  --headless --frames 1 --save-dir "$s" --data-dir ''
expect_refusal "douse: --screenshot: the name is empty; expected the name of a PNG file to write, in a folder that exists" \
  --frames 1 --save-dir "$s" --screenshot ''
expect_refusal "douse: --screenshot draws in a window; it can't go with --headless" --headless --screenshot "$tmp/shot.png" --save-dir "$s"
expect_refusal "douse: --screenshot: can't write \"$tmp/missing/shot.png\": \"$tmp/missing\" is not a folder; expected the name of a PNG file to write, in a folder that exists" \
  --frames 1 --save-dir "$s" --screenshot "$tmp/missing/shot.png"
expect_refusal "douse: --save-dir: can't use \"$tmp/a-file/below\": can't create the folder $tmp/a-file: something else has that name; expected a folder the game can write to" \
  --headless --frames 1 --save-dir "$tmp/a-file/below"
expect_refusal "douse: --data-dir: \"$tmp/missing\" is not a folder; expected the folder that holds the game's data files (stages.json and the others)" \
  --headless --frames 1 --save-dir "$s" --data-dir "$tmp/missing"
expect_refusal "douse: --fast is not an option of douse; see douse --help" --headless --fast
expect_refusal "douse: \"seven\" is not an option; douse takes options only (see douse --help)" --headless seven
# the defaults are named as defaults, with the option that changes them
expect_refusal_of "douse: the default save folder \"$tmp/a-file/douse\" can't be used: can't create the folder $tmp/a-file: something else has that name; give another with --save-dir DIR" \
  env XDG_DATA_HOME="$tmp/a-file" "$douse" --headless --frames 1
mkdir -p "$tmp/lone/bin"
cp "$douse" "$tmp/lone/bin/douse"
expect_refusal_of "douse: the game's data files are not beside the program (\"$tmp/lone/share/douse\" is not a folder); give their folder with --data-dir DIR" \
  "$tmp/lone/bin/douse" --headless --frames 1 --save-dir "$s"

out="$("$douse" --version)"; code=$?
if [ "$code" -ne 0 ] || ! [[ "$out" =~ ^douse\ [0-9]+\.[0-9]+\.[0-9]+$ ]]; then
  echo "FAIL: --version exited $code and printed: $out"; failures=$((failures+1))
fi
out="$("$douse" --help)"; code=$?
for option in --headless --runs --frames --seed --save-dir --data-dir --log-level --screenshot --version; do
  case "$out" in *"$option"*) ;; *) echo "FAIL: --help does not list $option"; failures=$((failures+1));; esac
done

out="$("$douse" --headless --frames 5 --seed 3 --save-dir "$tmp/save" 2>&1)"; code=$?
if [ "$code" -ne 0 ]; then echo "FAIL: a good run exited $code: $out"; failures=$((failures+1)); fi
out="$("$douse" --headless --frames 5 --seed 18446744073709551615 --save-dir "$tmp/save" 2>&1)"; code=$?
if [ "$code" -ne 0 ]; then echo "FAIL: the largest seed was refused ($code): $out"; failures=$((failures+1)); fi

# a series cut short by its frame limit: the unfinished run's line, then what the player holds
out="$("$douse" --headless --runs 3 --frames 30 --seed 3 --save-dir "$tmp/series" 2>&1)"; code=$?
lines="$(printf '%s\n' "$out" | wc -l)"
if [ "$code" -ne 0 ] || [ "$lines" -ne 2 ] || ! [[ "$out" == "stage=1 result=unfinished "*$'\n'"coins=0 levels=0 "* ]]; then
  echo "FAIL: a cut series exited $code and printed: $out"; failures=$((failures+1))
fi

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
