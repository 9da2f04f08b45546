#!/usr/bin/env bash
# douse balance: bad values are refused by name with exit code 2, broken data files stop it with
# the data loader's message and exit code 1 before any run, and the same arguments write the same
# files whether one worker plays the runs or several.
set -u
douse="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures+1)); }

# refused: one line on the standard error, exactly as a player reads it, and exit code 2
expect_refusal() {  # expected-line args...
  local expected="$1"; shift
  local out code
  out="$("$douse" balance "$@" 2>&1 >/dev/null)"; code=$?
  if [ "$code" -ne 2 ]; then fail "'balance $*' exited $code, expected 2 ($out)"; return; fi
  if [ "$out" != "$expected" ]; then printf 'FAIL: %s\n  printed: %s\n  expected: %s\n' "'balance $*'" "$out" "$expected"; failures=$((failures+1)); fi
}

o="$tmp/out"
stage='expected a stage number from 1 to the number of stages in stages.json'
runs='expected a whole number of runs from 1 to 100000'
permanent='expected none, max, one level for all, or Name=level items separated by commas (PermanentMaxHealth=2,PermanentDamage=1)'
p='douse balance: --permanent:'
touch "$tmp/a-file"
expect_refusal "douse balance: --stage is needed: a stage number from 1 to the number of stages in stages.json" --runs 2 --out "$o"
expect_refusal "douse balance: --stage: \"0\" is out of range; $stage" --stage 0 --runs 2 --out "$o"
expect_refusal "douse balance: --stage: \"one\" is not a number; $stage" --stage one --runs 2 --out "$o"
expect_refusal "douse balance: --stage: \"9\" is out of range: stages.json holds 3 stages; $stage" --stage 9 --runs 2 --out "$o"
expect_refusal "douse balance: --runs is needed: a whole number of runs from 1 to 100000" --stage 1 --out "$o"
expect_refusal "douse balance: --runs: \"0\" is out of range; $runs" --stage 1 --runs 0 --out "$o"
expect_refusal "douse balance: --runs needs a value: a whole number of runs from 1 to 100000" --stage 1 --runs
expect_refusal "douse balance: --jobs: \"0\" is out of range; expected a whole number of worker processes from 1 to 256" \
  --stage 1 --runs 2 --jobs 0 --out "$o"
expect_refusal "douse balance: --seed: \"18446744073709551615\" is out of range: run 1 would play a seed past 18446744073709551615; expected a smaller seed or fewer runs" \
  --stage 1 --runs 2 --seed 18446744073709551615 --out "$o"
expect_refusal "douse balance: --frames: \"2.5\" is not a whole number in plain digits; expected a whole number of frames per run from 1 to 2147483647" \
  --stage 1 --runs 2 --frames 2.5 --out "$o"
expect_refusal "douse balance: --policy: \"smart\" is not a policy; expected greedy or random" --stage 1 --runs 2 --policy smart --out "$o"
expect_refusal "douse balance: --out: can't use \"$tmp/a-file/below\": can't create the folder $tmp/a-file: something else has that name; expected a folder the report can be written to" \
  --stage 1 --runs 2 --out "$tmp/a-file/below"
expect_refusal "douse balance: --fast is not an option of douse balance; see douse balance --help" --stage 1 --runs 2 --fast
expect_refusal "$p the value is empty; $permanent" --stage 1 --runs 2 --permanent '' --out "$o"
expect_refusal "$p \"PermanentLuck\" is not a permanent upgrade (they are PermanentMovementSpeed, PermanentMaxHealth, PermanentRegeneration, PermanentCoins, PermanentExperience, PermanentDamage, PermanentAttackSpeed, PermanentRange, PermanentProjectiles, PermanentRevive, PermanentBonusWeapons); $permanent" \
  --stage 1 --runs 2 --permanent PermanentLuck=1 --out "$o"
expect_refusal "$p PermanentDamage goes up to level 5, not 6; $permanent" --stage 1 --runs 2 --permanent PermanentDamage=6 --out "$o"
expect_refusal "$p PermanentMovementSpeed goes up to level 5, not 9; $permanent" --stage 1 --runs 2 --permanent 9 --out "$o"
expect_refusal "$p PermanentDamage: \"two\" is not a number; $permanent" --stage 1 --runs 2 --permanent PermanentDamage=two --out "$o"
expect_refusal "$p an empty item between commas; $permanent" --stage 1 --runs 2 --permanent 1,,PermanentDamage=2 --out "$o"
if [ -e "$o" ]; then fail "a refused series made its output folder"; fi

# broken data files: the loader's own message, as the game prints it, and exit code 1 before any run
assets="$(dirname "$0")/../../assets"
cp -r "$assets" "$tmp/assets"
sed -i '0,/"time_to_spawn": *[0-9.]*/s//"time_to_spawn": -1/' "$tmp/assets/stages.json"
usual="$("$douse" --headless --frames 1 --save-dir "$tmp/usual-save" --data-dir "$tmp/assets" 2>&1 >/dev/null)"
out="$("$douse" balance --stage 1 --runs 2 --data-dir "$tmp/assets" --out "$tmp/broken" 2>&1 >/dev/null)"; code=$?
if [ "$code" -ne 1 ]; then fail "broken data files exited $code, expected 1: $out"; fi
if [ "$out" != "$usual" ]; then printf 'FAIL: broken data files\n  printed: %s\n  expected: %s\n' "$out" "$usual"; failures=$((failures+1)); fi
if [ -e "$tmp/broken" ]; then fail "broken data files still made the output folder"; fi

# the same arguments give the same files, with one worker or three; short runs keep this quick, and
# the bought experience bonus brings a level-up (a choice to record) within them
series() {  # out-dir jobs
  "$douse" balance --stage 1 --runs 3 --seed 7 --frames 1500 --permanent PermanentExperience=max,PermanentDamage=1 --jobs "$2" --out "$1" 2>"$1.err"
}
mkdir -p "$tmp/a" "$tmp/b" "$tmp/c"
line_a="$(series "$tmp/a" 1)" || fail "the first series failed: $(cat "$tmp/a.err")"
series "$tmp/b" 1 >/dev/null || fail "the second series failed: $(cat "$tmp/b.err")"
line_c="$(series "$tmp/c" 3)" || fail "the series of three workers failed: $(cat "$tmp/c.err")"
for file in runs.jsonl report.html; do
  cmp -s "$tmp/a/$file" "$tmp/b/$file" || fail "the same arguments wrote another $file"
  cmp -s "$tmp/a/$file" "$tmp/c/$file" || fail "three workers wrote another $file than one"
done
if [ "$line_a" != "$line_c" ]; then fail "three workers printed '$line_c', one '$line_a'"; fi
case "$line_a" in "stage 1, 3 runs, policy greedy: win rate "*"median time between level-ups"*) ;; *) fail "summary line: $line_a";; esac
# one object per run, in run order, each with its seed
if [ "$(wc -l < "$tmp/a/runs.jsonl")" -ne 3 ]; then fail "runs.jsonl holds $(wc -l < "$tmp/a/runs.jsonl") lines, expected 3"; fi
for run in 0 1 2; do
  sed -n "$((run+1))p" "$tmp/a/runs.jsonl" | grep -q "^{\"run\":$run,\"seed\":$((7+run)),\"stage\":1,\"result\":\"unfinished\"" \
    || fail "line $((run+1)) of runs.jsonl is not run $run: $(sed -n "$((run+1))p" "$tmp/a/runs.jsonl" | cut -c1-80)"
done
grep -q '"choices":\[{' "$tmp/a/runs.jsonl" || fail "no run recorded a choice"
grep -q 'PermanentDamage=1' "$tmp/a/report.html" || fail "the report does not show the permanent levels"
if [ -s "$tmp/a.err" ]; then fail "standard error is not a terminal, yet something was written: $(head -c 200 "$tmp/a.err")"; fi

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "balance: all checks passed"
