#!/usr/bin/env bash
# Run as root in a fresh Debian 12 (tools/dev.sh package-check): the package installs with
# dpkg (its dependencies from apt), grants no privilege, the game started with no argument
# under Xvfb finds its data and maps its window, and removing the package leaves none of its
# files.
#   package_round_trip.sh PACKAGE.deb
set -euo pipefail
deb=$(realpath "$1")
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends xvfb xdotool libcap2-bin >/dev/null
dpkg -i "$deb" || apt-get install -y -qq -f --no-install-recommends >/dev/null
dpkg-query -W -f='${Status}\n' plimberstone | grep -q 'install ok installed'
mapfile -t files < <(dpkg -L plimberstone)

# No privilege: no capability, no setuid or setgid file.
for f in "${files[@]}"; do
  [ -f "$f" ] || continue
  [ -z "$(getcap "$f" 2>/dev/null || true)" ] || { echo "round trip: $f is granted a capability"; exit 1; }
  [ ! -u "$f" ] && [ ! -g "$f" ] || { echo "round trip: $f is setuid or setgid"; exit 1; }
done

export XDG_RUNTIME_DIR=$(mktemp -d) XDG_CONFIG_HOME=$(mktemp -d)
Xvfb :7 -screen 0 1024x768x24 -nolisten tcp >/tmp/xvfb.log 2>&1 &
server=$!
export DISPLAY=:7
for _ in $(seq 1 100); do [ -S /tmp/.X11-unix/X7 ] && break; sleep 0.1; done
[ -S /tmp/.X11-unix/X7 ] || { echo "round trip: Xvfb did not start"; cat /tmp/xvfb.log; exit 1; }
cd /
plimberstone >/tmp/game.log 2>&1 &
game=$!
trap 'kill $game $server 2>/dev/null || true' EXIT
# A search that fails (xdotool gives up when a window it reads vanishes) is tried again.
mapped=false
for _ in $(seq 1 600); do
  xdotool search --onlyvisible --name '^Plimberstone$' >/dev/null 2>&1 && { mapped=true; break; }
  sleep 0.1
done
if ! $mapped; then
  echo "round trip: the game's window did not map"; cat /tmp/game.log; exit 1
fi
sleep 1
if xdotool search --onlyvisible --name '^Data not found$' >/dev/null; then
  echo "round trip: the installed game did not find its data"; exit 1
fi
echo "round trip: the window mapped"
kill $game; wait $game 2>/dev/null || true

dpkg -r plimberstone
left=()
for f in "${files[@]}"; do
  case "$f" in /usr/share/plimberstone*|/usr/bin/plimberstone*) [ ! -e "$f" ] || left+=("$f") ;;
    *) [ -d "$f" ] || [ ! -e "$f" ] || left+=("$f") ;; esac
done
[ ${#left[@]} -eq 0 ] || { echo "round trip: left after removal:"; printf '  %s\n' "${left[@]}"; exit 1; }
echo "round trip: installed, started and removed cleanly"
