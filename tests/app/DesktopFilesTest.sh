#!/usr/bin/env bash
# The desktop entry and the AppStream metainfo pass Debian's validators without a remark, and
# the icons the build wrote are PNGs of their sizes.
set -u
desktop="$1"
metainfo="$2"
icons="$3"
app_id="$4"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures+1)); }

for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/setup installs it)"; exit 1; }
done
out="$(desktop-file-validate "$desktop" 2>&1)"; code=$?
[ "$code" -eq 0 ] && [ -z "$out" ] || fail "desktop-file-validate $desktop ($code): $out"
# --strict: warnings and remarks fail too, pedantic hints (an upper-case letter in the id) don't
out="$(appstreamcli validate --no-net --strict "$metainfo" 2>&1)"; code=$?
[ "$code" -eq 0 ] || fail "appstreamcli validate $metainfo ($code): $out"
grep -q "^Icon=$app_id$" "$desktop" || fail "the desktop entry does not name the icon $app_id"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" || fail "the metainfo does not launch $app_id.desktop"

for size in 48 64 128 256; do
  icon="$icons/${size}x${size}/apps/$app_id.png"
  [ -f "$icon" ] || { fail "no icon $icon"; continue; }
  header="$(head -c 4 "$icon" | tail -c 3)"
  [ "$header" = PNG ] || fail "$icon is not a PNG"
  dims="$(od -An -tu4 --endian=big -j16 -N8 "$icon" | tr -s ' ')"
  [ "$dims" = " $size $size" ] || fail "$icon is$dims, expected $size x $size"
done

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "desktop files: all checks passed"
