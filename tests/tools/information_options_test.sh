#!/usr/bin/env bash
# --help and --version of the game and of the room server, with no display at all (Qt would
# abort there) and with Qt's own display variables set: each prints its answer on standard
# output, nothing on standard error, and exits 0 without starting.
#   information_options_test.sh GAME ROOM VERSION
set -u
game=$1 room=$2 version=$3
failed=0
# check PROGRAM OPTION FIRST_LINE
check() {
  local program=$1 option=$2 first=$3 out err rc display
  for display in none ':99'; do
    err=$(mktemp)
    if [ "$display" = none ]; then
      out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$program" "$option" 2>"$err")
    else
      out=$(env DISPLAY="$display" QT_QPA_PLATFORM=xcb timeout 20 "$program" "$option" 2>"$err")
    fi
    rc=$?
    if [ $rc -ne 0 ] || [ "$(head -n 1 <<<"$out")" != "$first" ] || [ -s "$err" ]; then
      echo "FAIL $(basename "$program") $option (display $display): exit $rc, printed '$out', error '$(cat "$err")'"
      failed=1
    else
      echo "ok   $(basename "$program") $option (display $display)"
    fi
    rm -f "$err"
  done
}
check "$game" --help "Usage: plimberstone [DATA-FOLDER]"
check "$game" --version "plimberstone $version"
check "$room" --help "Usage: plimberstone-room [--port P] [--address A]"
check "$room" --version "plimberstone-room $version"
exit $failed
