#!/usr/bin/env bash
# The game run with privilege (here setgid to the games group, started by the user nobody)
# loads Qt's plugins from the system's plugin folder only: not from its own folder (an image
# plugin claiming "bmp" in imageformats/ beside it), nor from the folder a qt.conf beside it
# names (which holds a copy of the offscreen platform). The same copy run without privilege
# shows that both are there to be found: it loads them. Exit 77 (skipped) where the program
# cannot be made setgid or the user cannot be changed.
#   secure_plugin_path_test.sh GAME MARKER_PLUGIN SYSTEM_PLUGIN_FOLDER DATA_FOLDER
set -u
game=$1 marker=$2 system=$3 data=$4
skip() { echo "skipped: $*"; exit 77; }
[ "$(id -u)" -eq 0 ] || skip "not root, so the program cannot be given another group"
command -v setpriv >/dev/null || skip "setpriv is missing"
id nobody >/dev/null 2>&1 || skip "there is no user nobody"
getent group games >/dev/null || skip "there is no group games"
[ "$(id -g nobody)" != "$(getent group games | cut -d: -f3)" ] || skip "nobody's group is games"
grep -q '^NoNewPrivs:[[:space:]]*1' /proc/self/status && skip "no_new_privs is set: setgid takes no effect"
[ -f "$system/platforms/libqoffscreen.so" ] || skip "no offscreen platform in $system"

work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
findmnt -n -o OPTIONS -T "$work" | tr , '\n' | grep -qx nosuid && skip "$work is mounted nosuid"
chmod 755 "$work"
mkdir -p "$work/bin/imageformats" "$work/conf/platforms" "$work/home"
cp "$game" "$work/bin/plimberstone"
cp "$marker" "$work/bin/imageformats/libmarker.so"
cp "$system/platforms/libqoffscreen.so" "$work/conf/platforms/"
printf '[Paths]\nPlugins=%s\n' "$work/conf" >"$work/bin/qt.conf"
chown nobody "$work/home"
chmod 700 "$work/home"
chmod -R a+rX "$work/bin" "$work/conf"

# run WANTED: the copy started as nobody on the data folder until WANTED is in its memory map
# (at most 30 s), then a second more; prints the files of Qt plugins it has mapped and keeps
# its group ids in $work/gid.
run() {
  local wanted=$1 maps
  setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups \
    env -i HOME="$work/home" XDG_CONFIG_HOME="$work/home" XDG_RUNTIME_DIR="$work/home" \
    QT_QPA_PLATFORM=offscreen "$work/bin/plimberstone" "$data" >"$work/out" 2>&1 &
  pid=$!
  for _ in $(seq 1 300); do
    grep -q "$wanted" "/proc/$pid/maps" 2>/dev/null && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  sleep 1
  maps=$(awk '$6 ~ /\.so/ { print $6 }' "/proc/$pid/maps" 2>/dev/null | sort -u | grep -E '/(platforms|imageformats)/')
  grep '^Gid:' "/proc/$pid/status" >"$work/gid" 2>/dev/null
  kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; pid=
  printf '%s\n' "$maps"
}

failed=0
plain=$(run "$work/bin/imageformats/libmarker.so")
if ! grep -qx "$work/bin/imageformats/libmarker.so" <<<"$plain" ||
   ! grep -qx "$work/conf/platforms/libqoffscreen.so" <<<"$plain"; then
  echo "run without privilege: the plugins beside the program were not loaded, so this test sees nothing:"
  printf '%s\n' "$plain"; cat "$work/out"; exit 1
fi
echo "ok   without privilege, the plugin folder and qt.conf beside the program are used"

chgrp games "$work/bin/plimberstone"
chmod 2755 "$work/bin/plimberstone"
secure=$(run "$system/imageformats/libqjpeg.so")
read -r _ real effective _ <"$work/gid"
[ -n "$real" ] && [ "$real" != "$effective" ] ||
  { echo "the setgid copy did not run with another group ($(cat "$work/gid"))"; cat "$work/out"; exit 1; }
if grep -q "^$work/" <<<"$secure"; then
  echo "FAIL with privilege, plugins beside the program were loaded:"; grep "^$work/" <<<"$secure"; failed=1
elif ! grep -qx "$system/platforms/libqoffscreen.so" <<<"$secure" ||
     ! grep -qx "$system/imageformats/libqjpeg.so" <<<"$secure"; then
  echo "FAIL with privilege, the system's plugins were not loaded:"; printf '%s\n' "$secure"; cat "$work/out"; failed=1
else
  echo "ok   with privilege, only the system's plugins are loaded"
fi
exit $failed
