#!/bin/sh
# Two driver processes over 127.0.0.1: the challenger plays one strike on a designed snooker
# table of 12 reds and leaves with its script played; the listener, still with strikes to
# play, has lost its game. The design travels: ball 19 is the black there (a foul worth 7),
# where a standard table of 15 reds has a red (4).
sim="$1"; design="$2"; out="$3"
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
export PLIMBERSTONE_LISTEN_ADDRESS=127.0.0.1
printf '0 -60000 0 0 19\n' > "$out.ann"
printf '0 -3000\n0 3000\n0 -3000\n' > "$out.bob"
"$sim" net --listen --port "$port" --game short --name Bob --strikes "$out.bob" \
  --answer "Incoming Challenge=yes" --timeout 60 > "$out.listener" 2> "$out.listener.err" &
listener=$!
hex=$(printf '%04X' "$port")
for i in $(seq 100); do grep -q ":$hex 00000000:0000 0A" /proc/net/tcp && break; sleep 0.1; done
"$sim" net --challenge 127.0.0.1 --port "$port" --design "$design" --name Ann --strikes "$out.ann" \
  --timeout 60 > "$out.challenger" 2> "$out.challenger.err"
c=$?
wait $listener
l=$?
[ $c -eq 0 ] || { echo "challenger exit $c"; cat "$out.challenger.err"; exit 1; }
[ $l -eq 1 ] || { echo "listener exit $l"; cat "$out.listener.err"; exit 1; }
[ "$(wc -l < "$out.listener.err")" -eq 1 ] &&
  grep -q '^plimberstone-sim: lost link: the peer closed the connection with the frame in play$' "$out.listener.err" ||
  { echo "listener's message:"; cat "$out.listener.err"; exit 1; }
for side in challenger listener; do
  grep '^{"shot":1,' "$out.$side" | grep -q '"foul":true,"foulValue":7,"scores":\[0,7\]' ||
    { echo "$side's first shot:"; grep '^{"shot"' "$out.$side"; exit 1; }
done
