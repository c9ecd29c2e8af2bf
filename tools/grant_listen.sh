# Sourced by tools/dev.sh (and its test).
# Lets the game listen on port 1001 (below 1024, so it needs the privilege) by granting the
# binary cap_net_bind_service: as root directly, else through sudo when it asks no password.
# Every rebuild writes a new binary without it, so this runs after the build. Without the
# grant the game runs all the same; only "LAN Listen" and the waiting room fail.
grant_listen() {
  local bin=$1 setcap getcap
  # Both live in /usr/sbin, which a user's PATH may leave out.
  setcap=$(command -v setcap || echo /usr/sbin/setcap)
  getcap=$(command -v getcap || echo /usr/sbin/getcap)
  if [ -x "$getcap" ] && "$getcap" "$bin" 2>/dev/null | grep -q cap_net_bind_service; then
    return 0
  fi
  local how=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
      how=(sudo -n)
    else
      echo "Not granting $bin cap_net_bind_service (no root, no sudo without a password): it cannot listen on port 1001; see \"Listening on port 1001\" in README.md."
      return 0
    fi
  fi
  if "${how[@]}" "$setcap" cap_net_bind_service=+ep "$bin" 2>/dev/null; then
    echo "Granted $bin cap_net_bind_service, so that it can listen on port 1001."
  else
    echo "Could not grant $bin cap_net_bind_service (setcap failed): it cannot listen on port 1001; see \"Listening on port 1001\" in README.md."
  fi
}
