#!/usr/bin/env bash
# douse --record and --replay: a recorded headless run plays back to the same summary line and
# leaves the save folder as it was; broken replays are refused with a line that says which fault
# (exit code 2); a replay of another game version plays with a warning and says how it came out;
# a replay that comes out differently says so (exit code 1).
set -u
douse="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures+1)); }
export XDG_DATA_HOME="$tmp/xdg"  # the default save folder: a replay must not make it

# The last line made the right checksum again over an edited file (only the game writes such a file).
recheck() {  # file
  python3 - "$1" <<'PY'
import sys
path = sys.argv[1]
data = open(path, 'rb').read()
body = data[:data.rindex(b'checksum ')]
h = 0xcbf29ce484222325
for b in body:
    h = ((h ^ b) * 0x100000001b3) & 0xffffffffffffffff
open(path, 'wb').write(body + b'checksum %016x\n' % h)
PY
}

line="$("$douse" --headless --frames 400 --seed 3 --save-dir "$tmp/save" --record "$tmp/run.replay")" || fail "the recorded run exited $?"
[ -s "$tmp/run.replay" ] || fail "--record wrote no file"
case "$line" in stage=1\ result=unfinished\ *) ;; *) fail "the recorded run printed: $line" ;; esac

# played back: the same line, and the save folder exactly as it was
mkdir -p "$tmp/mine" && printf '{"ints": {"CurrentStageNumber": 2}, "floats": {"Wallet.COIN": 99.0}, "strings": {}}\n' >"$tmp/mine/settings.json"
listing() { (cd "$tmp/mine" && find . -printf '%p %s %T@ %m\n' | sort && sha256sum settings.json); }
before="$(listing)"
played="$("$douse" --headless --replay "$tmp/run.replay" --save-dir "$tmp/mine" 2>"$tmp/err")"; code=$?
[ "$code" -eq 0 ] || fail "the playback exited $code: $(cat "$tmp/err")"
[ "$played" = "$line" ] || printf 'FAIL: the playback printed\n  %s\nnot the recorded\n  %s\n' "$played" "$line"
[ "$played" = "$line" ] || failures=$((failures+1))
[ -s "$tmp/err" ] && fail "the playback of the same version printed: $(cat "$tmp/err")"
after="$(listing)"
[ "$before" = "$after" ] || fail "the playback changed the save folder"
"$douse" --headless --replay "$tmp/run.replay" >/dev/null 2>&1
[ -e "$tmp/xdg" ] && fail "the playback made the default save folder"

# broken replays: one line on the standard error that names the fault, exit code 2
expect_refusal() {  # name file reason
  local out code
  out="$("$douse" --headless --replay "$2" --save-dir "$tmp/save" 2>&1 >/dev/null)"; code=$?
  [ "$code" -eq 2 ] || { fail "$1: exited $code, expected 2: $out"; return; }
  local expected="douse: --replay: can't play \"$2\": $3"
  [ "$out" = "$expected" ] || { printf 'FAIL: %s\n  printed: %s\n  expected: %s\n' "$1" "$out" "$expected"; failures=$((failures+1)); }
}
cp "$tmp/save/settings.json" "$tmp/settings.replay" 2>/dev/null || echo '{"ints": {}}' >"$tmp/settings.replay"
expect_refusal NotAReplay "$tmp/settings.replay" "it is not a Douse replay"
sed '1s/.*/douse replay 9/' "$tmp/run.replay" >"$tmp/newer.replay"
expect_refusal OtherFormat "$tmp/newer.replay" "it was written in replay format 9; this game plays format 1"
head -c 600 "$tmp/run.replay" >"$tmp/cut.replay"
expect_refusal CutShort "$tmp/cut.replay" "it is cut short (its end, with the checksum, is missing)"
sed '0,/^1 p5/s//1 p4/' "$tmp/run.replay" >"$tmp/edited.replay"
cmp -s "$tmp/run.replay" "$tmp/edited.replay" && fail "the edit changed nothing"
expect_refusal Edited "$tmp/edited.replay" "it was changed after it was recorded (the checksum over its frames does not match)"
truncate -s 40M "$tmp/huge.replay"
expect_refusal Huge "$tmp/huge.replay" "it is larger than a replay can be (33554432 bytes at most)"
expect_refusal Missing "$tmp/none.replay" "it can't be read: can't open $tmp/none.replay: No such file or directory"

# another game version: a warning first, then how it came out
sed 's/^game .*/game 0.0.1-old/' "$tmp/run.replay" >"$tmp/old.replay" && recheck "$tmp/old.replay"
played="$("$douse" --headless --replay "$tmp/old.replay" 2>"$tmp/err")"; code=$?
[ "$code" -eq 0 ] || fail "the old version's replay exited $code: $(cat "$tmp/err")"
[ "$played" = "$line" ] || fail "the old version's replay printed $played"
grep -q "^douse: warning: \"$tmp/old.replay\" was recorded by douse 0.0.1-old and this is douse .*: it may come out differently$" "$tmp/err" ||
  fail "no warning about the version: $(cat "$tmp/err")"
grep -q "^douse: the replay of douse 0.0.1-old came out the same as it was recorded$" "$tmp/err" || fail "no word on how it came out: $(cat "$tmp/err")"

# a run that comes out differently says so, with the line it was recorded with
sed 's/^summary .*/summary stage=1 result=victory/' "$tmp/run.replay" >"$tmp/other.replay" && recheck "$tmp/other.replay"
played="$("$douse" --headless --replay "$tmp/other.replay" 2>"$tmp/err")"; code=$?
[ "$code" -eq 1 ] || fail "a replay that came out differently exited $code"
[ "$played" = "$line" ] || fail "a replay that came out differently printed $played"
grep -q "came out differently from the recorded run, which ended with:" "$tmp/err" || fail "no word on the difference: $(cat "$tmp/err")"

# options that can't go together
expect_option_refusal() {  # expected-line args...
  local expected="$1" out code; shift
  out="$("$douse" "$@" 2>&1 >/dev/null)"; code=$?
  [ "$code" -eq 2 ] && [ "$out" = "$expected" ] || { printf 'FAIL: %s\n  printed (%s): %s\n  expected: %s\n' "$*" "$code" "$out" "$expected"; failures=$((failures+1)); }
}
expect_option_refusal "douse: --record can't go with --replay: a replay is played, not recorded again" --headless --replay "$tmp/run.replay" --record "$tmp/x.replay"
expect_option_refusal "douse: --seed can't go with --replay: the replay carries the run's own" --headless --replay "$tmp/run.replay" --seed 4
expect_option_refusal "douse: --record: can't write \"$tmp/missing/x.replay\": \"$tmp/missing\" is not a folder; expected the name of a replay file to write, in a folder that exists" \
  --headless --record "$tmp/missing/x.replay" --save-dir "$tmp/save"
expect_option_refusal "douse: --replay needs a value: a replay file the game recorded" --headless --replay

[ "$failures" -eq 0 ] && echo "replay commands: all cases passed"
exit $((failures > 0))
