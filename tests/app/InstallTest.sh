#!/usr/bin/env bash
# `cmake --install` into a prefix gives a program that runs from anywhere: the install is moved
# to another folder and played there with the source and build trees out of its sight (hidden
# under empty mounts where the machine allows it), and with the system's DejaVu fonts hidden too,
# so the text must come from the installed copy. --data-dir still overrides the installed data.
set -u
build="$(cd "$1" && pwd)"
source="$(cd "$2" && pwd)"
app_id="$3"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures+1)); }

if ! cmake --install "$build" --prefix "$tmp/prefix" >"$tmp/install.log" 2>&1; then
  cat "$tmp/install.log"; echo "FAIL: cmake --install failed"; exit 1
fi
for file in bin/douse share/douse/stages.json share/douse/experience.json share/douse/upgrades.json \
            share/douse/enemies.json share/douse/player.json share/douse/scenery.json \
            share/douse/fonts/DejaVuSans.ttf share/douse/fonts/DejaVuSans-Bold.ttf \
            "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml" \
            "share/icons/hicolor/48x48/apps/$app_id.png" "share/icons/hicolor/256x256/apps/$app_id.png"; do
  [ -f "$tmp/prefix/$file" ] || fail "the install has no $file"
done
[ -x "$tmp/prefix/bin/douse" ] || fail "the installed douse can't be run"
if grep -qF "$source/assets" "$tmp/prefix/bin/douse"; then fail "the program still names the source tree's assets"; fi

mv "$tmp/prefix" "$tmp/moved"
expected="$("$build/app/douse" --headless --seed 3 --frames 600 --save-dir "$tmp/save-build" 2>&1)"

# runs a command with the source and build trees (and the system's DejaVu fonts) out of sight
hidden() {
  if [ "$can_hide" = yes ]; then
    unshare --mount sh -c 'for dir in "$@"; do
                             case "$dir" in --) shift; break;; esac
                             mount -t tmpfs none "$dir" || exit 97; shift
                           done
                           exec "$@"' sh "${hide[@]}" -- "$@"
  else
    "$@"
  fi
}
hide=("$source")
case "$build/" in "$source"/*) ;; *) hide+=("$build");; esac
[ -d /usr/share/fonts/truetype/dejavu ] && hide+=(/usr/share/fonts/truetype/dejavu)
can_hide=no
if unshare --mount true 2>/dev/null; then can_hide=yes; else echo "note: no mount namespace here; the trees stay in sight"; fi

out="$(hidden "$tmp/moved/bin/douse" --headless --seed 3 --frames 600 --save-dir "$tmp/save-install" 2>&1)"; code=$?
[ "$code" -eq 0 ] || fail "the moved install exited $code: $out"
[ "$out" = "$expected" ] || fail "the moved install played another run: '$out', the build tree: '$expected'"

# the text comes from the installed fonts: no complaint about missing fonts in an offscreen render
out="$(hidden env -u DISPLAY -u WAYLAND_DISPLAY "$tmp/moved/bin/douse" --frames 5 --screenshot "$tmp/shot.png" \
  --save-dir "$tmp/save-shot" --log-level info 2>&1)"; code=$?
[ "$code" -eq 0 ] || fail "an offscreen render of the install exited $code: $out"
case "$out" in *TextRenderer*) fail "the install's text found no font: $out";; esac

# --data-dir still wins over the installed data
cp -r "$tmp/moved/share/douse" "$tmp/other-data"
sed -i '0,/"time_to_spawn": *[0-9.]*/s//"time_to_spawn": -1/' "$tmp/other-data/stages.json"
out="$(hidden "$tmp/moved/bin/douse" --headless --frames 5 --save-dir "$tmp/save-other" --data-dir "$tmp/other-data" 2>&1)"; code=$?
[ "$code" -eq 1 ] || fail "a broken --data-dir exited $code, expected 1: $out"
case "$out" in *"stages.json"*"time_to_spawn"*) ;; *) fail "the --data-dir files were not the ones read: $out";; esac

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "install: all checks passed"
