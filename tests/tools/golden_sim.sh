#!/bin/sh
# Golden outputs of the headless driver: `cvc` whole frames of each game and skill (less the
# wall time) and `play` of the test strike scripts, each compared with the output kept in
# tests/data/golden/sim. PLIMBERSTONE_WRITE_GOLDEN=1 writes them afresh instead (for a change
# that alters them on purpose, which says why in its commit).
# Usage: golden_sim.sh SIM TESTDATA WORKDIR
sim="$1"; data="$2"; work="$3"
golden="$data/golden/sim"
mkdir -p "$work"
failed=0

# One case: its name, then the driver's arguments.
check() {
  name="$1"; shift
  "$sim" "$@" 2>&1 | sed 's/"ms":[0-9.]*,//' > "$work/$name.txt"
  if [ "$PLIMBERSTONE_WRITE_GOLDEN" = 1 ]; then
    cp "$work/$name.txt" "$golden/$name.txt"
  elif ! cmp -s "$golden/$name.txt" "$work/$name.txt"; then
    echo "$name differs from its golden output ($*):"
    diff "$golden/$name.txt" "$work/$name.txt" | head -n 10
    failed=1
  fi
}

for skill in easy normal hard; do
  check "cvc_full_$skill" cvc --game full --skill "$skill" --frames 1 --seed 7
  check "cvc_short_$skill" cvc --game short --skill "$skill" --frames 2 --seed 40000
  check "cvc_pool_$skill" cvc --game pool --skill "$skill" --frames 2 --seed 7
  check "cvc_nineball_$skill" cvc --game nineball --skill "$skill" --legs 1 --frames 2 --seed 40000
  check "cvc_snooker12_$skill" cvc --design "$data/../../data/snooker12.tdf" --skill "$skill" --frames 1 --seed 7
done
check play_short_snooker_frame play --game short --strikes "$data/short_snooker_frame.txt"
check play_nine_ball_pushout play --game nineball --seed 7 --answer "Can Take Pushout=yes" \
  --strikes "$data/nine_ball_pushout.txt"
check play_nine_ball_fouled_out play --game nineball --legs 3 --strikes "$data/nine_ball_fouled_out.txt"
exit $failed
