# Sourced by tools/dev.sh (and its test).
# allow_listen: lets the user who runs this (the one who called sudo, under sudo) listen on
# ports 1001 and 1002 through authbind: each port's file in /etc/authbind/byport/ executable by
# the games group when the user is in it, else by the user. A file already there that the user
# may run is left as it is; one that the user may not run is left too, and said.
# AUTHBIND_BYPORT names another folder of port files (for its test).
allow_listen() {
  local user=${SUDO_USER:-$(id -un)} sudo="" port file byport=${AUTHBIND_BYPORT:-/etc/authbind/byport}
  [ "$user" = root ] && return 0   # root listens on any port
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  for port in 1001 1002; do
    file="$byport/!$port"
    if [ -e "$file" ]; then
      $sudo runuser -u "$user" -- test -x "$file" ||
        echo "$file is there but $user may not run it: $user cannot listen on port $port (see \"Listening on port 1001\" in README.md)."
      continue
    fi
    if id -nG "$user" | tr ' ' '\n' | grep -qx games; then
      $sudo install -m 0750 -o root -g games /dev/null "$file"
    else
      $sudo install -m 0700 -o "$user" -g root /dev/null "$file"
    fi
    echo "Allowed $user port $port through authbind ($file)."
  done
}
