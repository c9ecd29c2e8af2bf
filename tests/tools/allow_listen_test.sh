#!/usr/bin/env bash
# allow_listen (tools/allow_listen.sh) with stand-ins for id, sudo, runuser and install: for
# whom it makes the authbind port files, with which owner and mode, what it leaves alone and
# what it says.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$top/tools/allow_listen.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stubs=$work/bin tools=$work/tools
mkdir -p "$stubs" "$tools"
for tool in grep tr; do ln -s "$(command -v "$tool")" "$tools/$tool"; done
export AUTHBIND_BYPORT=$work/byport
failed=0

# stub NAME BODY: a command on PATH that logs its call and then runs BODY.
stub() { printf '#!/bin/sh\necho "%s $*" >> "%s/calls"\n%s\n' "$1" "$work" "$2" >"$stubs/$1"; chmod +x "$stubs/$1"; }

# check LABEL UID LOGIN SUDO_USER GROUPS EXISTING RUNNABLE EXPECTED_CALLS EXPECTED_OUTPUT_PATTERN
#   EXISTING: the port files already there (1001, 1002, both or none); RUNNABLE: whether the
#   user may run those.
check() {
  local label=$1 uid=$2 login=$3 sudo_user=$4 groups=$5 existing=$6 runnable=$7 calls=$8 said=$9 out rc=0 got
  rm -rf "$stubs"/* "$work/calls" "$AUTHBIND_BYPORT"
  mkdir -p "$AUTHBIND_BYPORT"
  case $existing in 1001|1002) : >"$AUTHBIND_BYPORT/!$existing" ;;
    both) : >"$AUTHBIND_BYPORT/!1001"; : >"$AUTHBIND_BYPORT/!1002" ;; esac
  stub id "case \$1 in -u) echo $uid ;; -un) echo $login ;; -nG) echo '$groups' ;; esac"
  stub sudo 'exec "$@"'
  stub runuser "[ $runnable = yes ]"
  stub install 'for last; do :; done; : >"$last"'
  out=$(PATH="$stubs:$tools" SUDO_USER=$sudo_user allow_listen) || rc=$?
  got=$(grep -Ev '^id ' "$work/calls" 2>/dev/null | sed "s|$AUTHBIND_BYPORT/||g" | tr '\n' ';' || true)
  if [ $rc -ne 0 ] || [ "$got" != "$calls" ] || ! grep -Eq "$said" <<<"$out"; then
    echo "FAIL $label: status $rc, calls '$got' (wanted '$calls'), said '$out'"
    failed=1
  else
    echo "ok   $label"
  fi
}

both_games="install -m 0750 -o root -g games /dev/null !1001;install -m 0750 -o root -g games /dev/null !1002;"
check "root alone needs no file" 0 root "" "root" none yes "" '^$'
check "under sudo, for the caller in the games group" 0 root alice "alice games" none yes \
  "$both_games" '^Allowed alice port 1002 '
check "a user outside the games group, through sudo" 1000 bob "" "bob users" none yes \
  "sudo install -m 0700 -o bob -g root /dev/null !1001;install -m 0700 -o bob -g root /dev/null !1001;sudo install -m 0700 -o bob -g root /dev/null !1002;install -m 0700 -o bob -g root /dev/null !1002;" \
  'Allowed bob port 1002'
check "a file the user may run is left alone" 0 root alice "alice games" 1001 yes \
  "runuser -u alice -- test -x !1001;install -m 0750 -o root -g games /dev/null !1002;" '^Allowed alice port 1002 '
check "a file the user may not run is left and said" 0 root alice "alice" both no \
  "runuser -u alice -- test -x !1001;runuser -u alice -- test -x !1002;" 'may not run it: alice cannot listen on port 1002'
exit $failed
