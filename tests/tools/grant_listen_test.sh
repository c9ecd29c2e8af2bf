#!/usr/bin/env bash
# grant_listen (tools/grant_listen.sh) with stand-ins for id, sudo, setcap and getcap: who
# grants the capability, what it says, and that it goes on (status 0) when it cannot.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$top/tools/grant_listen.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stubs=$work/bin
# The one real command grant_listen needs besides the stand-ins; nothing else of the system's
# PATH, so that a machine's own sudo cannot stand in for a missing one.
tools=$work/tools
mkdir -p "$stubs" "$tools"
ln -s "$(command -v grep)" "$tools/grep"
failed=0

# stub NAME BODY: a command on PATH that logs its call and then runs BODY.
stub() { printf '#!/bin/sh\necho "%s $*" >> "%s/calls"\n%s\n' "$1" "$work" "$2" > "$stubs/$1"; chmod +x "$stubs/$1"; }

# check LABEL UID SUDO_OK SETCAP_OK HAS_CAP EXPECTED_CALLS EXPECTED_OUTPUT_PATTERN
check() {
  local label=$1 uid=$2 sudo_ok=$3 setcap_ok=$4 has_cap=$5 calls=$6 said=$7 out rc=0
  rm -f "$stubs"/* "$work/calls"
  stub id "echo $uid"
  if [ "$sudo_ok" != none ]; then
    # A sudo that would ask for a password fails at once with -n, as the real one does.
    stub sudo "[ \"\$1\" = -n ] || { echo asked for a password; exit 1; }; shift; [ $sudo_ok = yes ] || exit 1; [ \"\$1\" = true ] && exit 0; exec \"\$@\""
  fi
  stub setcap "[ $setcap_ok = yes ]"
  stub getcap "[ $has_cap = yes ] && echo \"\$1 cap_net_bind_service=ep\"; exit 0"
  out=$(PATH="$stubs:$tools" grant_listen build/bin/plimberstone) || rc=$?
  local got
  got=$(cut -d' ' -f1-2 "$work/calls" 2>/dev/null | grep -v '^id' | tr '\n' ';' || true)
  if [ $rc -ne 0 ] || [ "$got" != "$calls" ] || ! grep -Eq "$said" <<<"$out"; then
    echo "FAIL $label: status $rc, calls '$got' (wanted '$calls'), said '$out'"
    failed=1
  else
    echo "ok   $label"
  fi
}

check "root grants directly" 0 none yes no "getcap build/bin/plimberstone;setcap cap_net_bind_service=+ep;" '^Granted build/bin/plimberstone cap_net_bind_service'
check "a user with sudo without a password" 1000 yes yes no "getcap build/bin/plimberstone;sudo -n;sudo -n;setcap cap_net_bind_service=+ep;" '^Granted'
check "a user whose sudo asks a password goes on without" 1000 no yes no "getcap build/bin/plimberstone;sudo -n;" '^Not granting.*Listening on port 1001'
check "a user without sudo goes on without" 1000 none yes no "getcap build/bin/plimberstone;" '^Not granting'
check "setcap failing goes on" 0 none no no "getcap build/bin/plimberstone;setcap cap_net_bind_service=+ep;" '^Could not grant'
check "a binary that has it already is left alone" 1000 no yes yes "getcap build/bin/plimberstone;" '^$'
exit $failed
