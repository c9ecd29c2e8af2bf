#!/usr/bin/env bash
# The files installed for the desktop pass their own validators: the desktop entry
# (desktop-file-validate, its launcher's path filled in as installing fills it), the AppStream
# metainfo (appstreamcli, offline) and both manual pages, which groff and man render without
# a warning; the menu's launcher is a shell script sh reads. Exit 77 (skipped) when a validator
# is missing (Debian packages desktop-file-utils, appstream, groff-base, man-db).
set -u
dir=$1 package=$2
for tool in desktop-file-validate appstreamcli groff man; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
done
failed=0
check() {  # check WHAT COMMAND...: fails on a non-zero exit or on any output
  local what=$1 out
  shift
  out=$("$@" 2>&1) || { echo "$what: exit code $?"; failed=1; }
  [ -z "$out" ] || { echo "$what:"; echo "$out"; failed=1; }
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sed 's|@PLIMBERSTONE_MENU@|/usr/libexec/plimberstone/plimberstone-menu|' \
  "$dir/org.plimberstone.Plimberstone.desktop" >"$work/org.plimberstone.Plimberstone.desktop"
check "desktop entry" desktop-file-validate "$work/org.plimberstone.Plimberstone.desktop"
check "menu launcher" sh -n "$package/plimberstone-menu.in"
out=$(appstreamcli validate --no-net "$dir/org.plimberstone.Plimberstone.metainfo.xml" 2>&1) ||
  { echo "metainfo:"; echo "$out"; failed=1; }
for page in "$dir"/plimberstone.6 "$dir"/plimberstone-room.6; do
  check "$page (groff)" groff -ww -z -man "$page"
  check "$page (man)" sh -c 'MANWIDTH=80 man --warnings=w -l "$1" >/dev/null' man "$page"
done
[ -s "$dir/org.plimberstone.Plimberstone.png" ] && [ -s "$dir/org.plimberstone.Plimberstone.svg" ] ||
  { echo "an icon is missing"; failed=1; }
exit $failed
