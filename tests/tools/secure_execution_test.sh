#!/usr/bin/env bash
# The game granted cap_net_bind_service (which nothing here grants, but a machine's owner
# might) and started by an ordinary user: PLIMBERSTONE_PEER_PORT=80 is refused with a line on
# standard error, and Qt's option of a platform that listens on a port of its own
# (-platform vnc:port=80) is not taken either, so the program listens on no port below 1024.
# Exit 77 (skipped) where the capability cannot be granted or would not take effect, or the
# user cannot be changed.
set -u
game=$1
skip() { echo "skipped: $*"; exit 77; }
[ "$(id -u)" -eq 0 ] || skip "not root, so the capability cannot be granted"
setcap=$(command -v setcap || echo /usr/sbin/setcap)
[ -x "$setcap" ] || skip "setcap is missing (Debian package libcap2-bin)"
command -v setpriv >/dev/null || skip "setpriv is missing"
id nobody >/dev/null 2>&1 || skip "there is no user nobody"
grep -q '^NoNewPrivs:[[:space:]]*1' /proc/self/status && skip "no_new_privs is set: file capabilities take no effect"
bounding=$(awk '/^CapBnd:/ { print $2 }' /proc/self/status)
(( (0x$bounding >> 10) & 1 )) || skip "cap_net_bind_service is outside the bounding set"

work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
chmod 755 "$work"
cp "$game" "$work/plimberstone"
"$setcap" cap_net_bind_service=+ep "$work/plimberstone" 2>/dev/null ||
  skip "setcap failed (a file system without capabilities?)"
mkdir "$work/home"
chown nobody "$work/home"
chmod 700 "$work/home"

: >"$work/out"
setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups \
  env -i HOME="$work/home" XDG_CONFIG_HOME="$work/home" XDG_RUNTIME_DIR="$work/home" \
  QT_QPA_PLATFORM=offscreen PLIMBERSTONE_PEER_PORT=80 \
  "$work/plimberstone" -platform vnc:port=80 >"$work/out" 2>&1 &
pid=$!
refused=
for _ in $(seq 1 300); do
  grep -q 'PLIMBERSTONE_PEER_PORT=80 refused' "$work/out" && { refused=1; break; }
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
sleep 1   # Qt's platform, had it been taken, listens before the window is made
grep -q '^CapPrm:[[:space:]]*0*400$' "/proc/$pid/status" 2>/dev/null ||
  { echo "the program does not run with cap_net_bind_service alone:"; grep ^Cap "/proc/$pid/status"; cat "$work/out"; exit 1; }

# The sockets of the program listening on a port below 1024.
inodes=" $(find "/proc/$pid/fd" -lname 'socket:*' -printf '%l ' 2>/dev/null | tr -dc '0-9 ') "
low=
while read -r _ local _ state _ _ _ _ _ inode _; do
  [ "$state" = 0A ] || continue
  port=$((16#${local##*:}))
  [ "$port" -lt 1024 ] && [[ $inodes == *" $inode "* ]] && low+=" $port"
done < <(tail -q -n +2 /proc/net/tcp /proc/net/tcp6)
cat "$work/out"
[ -n "$refused" ] || { echo "PLIMBERSTONE_PEER_PORT=80 was not refused"; exit 1; }
[ -z "$low" ] || { echo "the program listens on port(s) $low"; exit 1; }
echo "refused; no port below 1024 taken"
