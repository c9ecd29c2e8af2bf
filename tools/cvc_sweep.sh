#!/bin/sh
# The long sweep of whole computer games: every game at every skill, ten seeds of five frames
# each (600 frames), through plimberstone-sim cvc. Prints the frames played, the deepest
# overlap of two balls at rest and the balls seen at rest outside the cushions' faces; fails
# when a frame does not end (its run stops short of 600 frames), balls rest deeper than
# ALLOWED inside one another or any ball rests outside the faces.
# Usage: tools/cvc_sweep.sh SIM [ALLOWED] [JOBS]
SIM=${1:?usage: cvc_sweep.sh SIM [ALLOWED] [JOBS]}
ALLOWED=${2:-11}
JOBS=${3:-3}
export SIM
for game in full short pool nineball; do
  for skill in easy normal hard; do
    for seed in 83 313 4242 1 2 3 5 8 13 21; do echo "$game $skill $seed"; done
  done
done | xargs -P "$JOBS" -n 3 sh -c '"$SIM" cvc --game "$0" --skill "$1" --legs 1 --frames 5 --seed "$2" | sed "s/^/$0 $1 $2 /"' |
  awk -v allowed="$ALLOWED" '
    {
      frames++
      match($0, /"deepestOverlap":[0-9]+/); d = substr($0, RSTART + 17, RLENGTH - 17) + 0
      match($0, /"offTheCloth":[0-9]+/); off += substr($0, RSTART + 14, RLENGTH - 14) + 0
      if (d > deepest) { match($0, /"frame":[0-9]+/); deepest = d; where = $1 " " $2 " seed " $3 " frame " substr($0, RSTART + 8, RLENGTH - 8) }
    }
    END {
      printf "frames %d, deepest overlap at rest %d (%s), balls at rest outside the faces %d\n",
             frames, deepest, where == "" ? "none" : where, off
      exit (frames != 600 || deepest > allowed || off > 0)
    }'
