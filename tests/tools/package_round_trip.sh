#!/usr/bin/env bash
# Run as root in a fresh Debian 12 (tools/dev.sh package-check): the package installs with
# dpkg (its dependencies from apt), recommends authbind and grants no privilege; the game
# started as an ordinary user the way its menu entry starts it, under Xvfb, finds its data,
# maps its window and listens on port 1001 through authbind when the port's file allows the
# user, and gets "Cannot listen" when it does not; removing the package leaves none of its
# files.
#   package_round_trip.sh PACKAGE.deb
set -euo pipefail
deb=$(realpath "$1")
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends xvfb xdotool libcap2-bin authbind >/dev/null
dpkg -i "$deb" || apt-get install -y -qq -f --no-install-recommends >/dev/null
dpkg-query -W -f='${Status}\n' plimberstone | grep -q 'install ok installed'
dpkg-query -W -f='${Recommends}\n' plimberstone | grep -qw authbind ||
  { echo "round trip: the package does not recommend authbind"; exit 1; }
mapfile -t files < <(dpkg -L plimberstone)

# No privilege: no capability, no setuid or setgid file.
for f in "${files[@]}"; do
  [ -f "$f" ] || continue
  [ -z "$(getcap "$f" 2>/dev/null || true)" ] || { echo "round trip: $f is granted a capability"; exit 1; }
  [ ! -u "$f" ] && [ ! -g "$f" ] || { echo "round trip: $f is setuid or setgid"; exit 1; }
done

# The ordinary user, in the games group, and the command the menu entry runs.
useradd -m -G games player
menu=$(sed -n 's/^Exec=//p' /usr/share/applications/org.plimberstone.Plimberstone.desktop)
[ -x "$menu" ] || { echo "round trip: the menu entry's command $menu is not there"; exit 1; }
home=/home/player
runtime=$(mktemp -d)
chown player "$runtime"
chmod 700 "$runtime"
Xvfb :7 -screen 0 1024x768x24 -nolisten tcp >/tmp/xvfb.log 2>&1 &
server=$!
game=
trap 'kill $game $server 2>/dev/null || true' EXIT
export DISPLAY=:7
for _ in $(seq 1 100); do [ -S /tmp/.X11-unix/X7 ] && break; sleep 0.1; done
[ -S /tmp/.X11-unix/X7 ] || { echo "round trip: Xvfb did not start"; cat /tmp/xvfb.log; exit 1; }
cd /

# listening_on_1001 PID: whether the process holds a socket listening on TCP port 1001.
listening_on_1001() {
  local inodes
  inodes=" $(find "/proc/$1/fd" -lname 'socket:*' -printf '%l ' 2>/dev/null | tr -dc '0-9 ') "
  while read -r _ local _ state _ _ _ _ _ inode _; do
    [ "$state" = 0A ] && [ "${local##*:}" = 03E9 ] && [[ $inodes == *" $inode "* ]] && return 0
  done < <(tail -q -n +2 /proc/net/tcp /proc/net/tcp6)
  return 1
}

# start_and_listen: the game started from the menu's command as the player until its window
# maps, then "LAN Listen" chosen from the NetworkPlay menu.
start_and_listen() {
  setpriv --reuid=player --regid=player --init-groups \
    env -i HOME=$home USER=player LOGNAME=player PATH=/usr/bin:/bin:/usr/games \
    DISPLAY=:7 XDG_RUNTIME_DIR="$runtime" "$menu" >/tmp/game.log 2>&1 &
  game=$!   # the launcher, authbind and the game in turn: one process
  # A search that fails (xdotool gives up when a window it reads vanishes) is tried again.
  window=
  for _ in $(seq 1 600); do
    window=$(xdotool search --onlyvisible --name '^Plimberstone$' 2>/dev/null | head -n 1) &&
      [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { echo "round trip: the game's window did not map"; cat /tmp/game.log; exit 1; }
  sleep 1
  if xdotool search --onlyvisible --name '^Data not found$' >/dev/null; then
    echo "round trip: the installed game did not find its data"; exit 1
  fi
  xdotool windowfocus --sync "$window"
  sleep 0.2
  xdotool key alt+n
  sleep 0.25
  xdotool key l
}

stop_game() { kill "$game" 2>/dev/null || true; wait "$game" 2>/dev/null || true; game=; }

install -m 0750 -o root -g games /dev/null '/etc/authbind/byport/!1001'
start_and_listen
echo "round trip: the window mapped"
pid=$game
for _ in $(seq 1 100); do
  listening_on_1001 "$pid" && break
  sleep 0.1
done
[ "$(readlink "/proc/$pid/exe")" = /usr/games/plimberstone ] && listening_on_1001 "$pid" ||
  { echo "round trip: the game does not listen on port 1001"; xdotool search --name . getwindowname %@ 2>/dev/null; cat /tmp/game.log; exit 1; }
[ "$(stat -c %U "/proc/$pid")" = player ] && ! grep -q '^CapEff:[[:space:]]*0*[1-9a-f]' "/proc/$pid/status" ||
  { echo "round trip: the listening game is not the player's own unprivileged process"; exit 1; }
echo "round trip: the player's game listens on port 1001 through authbind"
stop_game

rm '/etc/authbind/byport/!1001'
start_and_listen
timeout 20 xdotool search --sync --onlyvisible --name '^Cannot listen$' >/dev/null ||
  { echo "round trip: without the port's file the game did not say \"Cannot listen\""; cat /tmp/game.log; exit 1; }
echo "round trip: without the port's file, \"Cannot listen\""
stop_game

dpkg -r plimberstone
left=()
for f in "${files[@]}"; do
  case "$f" in /usr/share/games/plimberstone*|/usr/games/plimberstone*|/usr/libexec/plimberstone*|/usr/share/doc/plimberstone*)
      [ ! -e "$f" ] || left+=("$f") ;;
    *) [ -d "$f" ] || [ ! -e "$f" ] || left+=("$f") ;; esac
done
[ ${#left[@]} -eq 0 ] || { echo "round trip: left after removal:"; printf '  %s\n' "${left[@]}"; exit 1; }
echo "round trip: installed, started and removed cleanly"
