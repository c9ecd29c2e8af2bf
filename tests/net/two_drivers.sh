#!/bin/sh
# Two driver processes play a short-snooker frame over 127.0.0.1 from the same script, one
# chatting; both must print the same shots with the same hashes, and the chat must arrive.
# Each side strikes the script's lines at its own turns, so the frame need not end: the side
# whose script runs out first leaves, and the other has lost its game (exit code 1, one line).
sim="$1"; script="$2"; out="$3"
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
export PLIMBERSTONE_LISTEN_ADDRESS=127.0.0.1
"$sim" net --listen --port "$port" --game short --name Bob --strikes "$script" \
  --answer "Incoming Challenge=yes" --timeout 60 > "$out.listener" 2> "$out.listener.err" &
listener=$!
# The challenge once the listener listens (its socket shows in /proc/net/tcp, state 0A).
hex=$(printf '%04X' "$port")
for i in $(seq 100); do grep -q ":$hex 00000000:0000 0A" /proc/net/tcp && break; sleep 0.1; done
"$sim" net --challenge 127.0.0.1 --port "$port" --game short --name Ann --strikes "$script" \
  --type "hello Bob" --timeout 60 > "$out.challenger" 2> "$out.err"
c=$?
wait $listener
l=$?
shots() { grep '^{"shot"' "$1" | sed 's/"local":[a-z]*,//'; }
lost='plimberstone-sim: lost link: the peer closed the connection with the frame in play'
ends_well() { [ "$1" -eq 0 ] || { [ "$1" -eq 1 ] && [ "$(cat "$2")" = "$lost" ]; }; }
{ [ $c -eq 0 ] || [ $l -eq 0 ]; } && ends_well $c "$out.err" && ends_well $l "$out.listener.err" ||
  { echo "exit codes $c $l"; cat "$out.err" "$out.listener.err"; exit 1; }
[ "$(shots "$out.challenger" | wc -l)" -gt 10 ] || { echo "too few shots"; exit 1; }
shots "$out.challenger" > "$out.a"; shots "$out.listener" > "$out.b"
cmp "$out.a" "$out.b" || { diff "$out.a" "$out.b" | head; exit 1; }
grep -q '^{"chat":"hello Bob"}' "$out.listener" || { echo "no chat"; exit 1; }
