#!/usr/bin/env bash
# Regenerates every picture and sound of the game's data folder (data/), and the program's
# icon (tools/desktop/).
#   bash tools/make_data.sh                 write into data/
#   bash tools/make_data.sh --preview DIR   also write PNG previews of the pictures into DIR
# Needs g++, pkg-config and the Qt 6 Gui development files (pictures), espeak-ng and sox
# (spoken calls). The results are committed, so playing the game needs none of these.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out="$top/data"
preview=()
if [ "${1:-}" = "--preview" ]; then
  [ -n "${2:-}" ] || { echo "usage: $0 [--preview DIR]" >&2; exit 2; }
  preview=(--preview "$(realpath -m "$2")")
fi

for tool in g++ pkg-config espeak-ng sox soxi; do
  command -v "$tool" >/dev/null || {
    echo "make_data: $tool is missing (apt-get install g++ pkg-config qt6-base-dev espeak-ng sox)" >&2
    exit 1
  }
done
pkg-config --exists Qt6Gui || { echo "make_data: Qt 6 Gui development files are missing (qt6-base-dev)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

# Pictures and effect sounds: two small programs of ours, built here by hand.
# shellcheck disable=SC2046
g++ -std=c++20 -O2 -Wall -Wextra -fPIC "$top/tools/make_pictures.cpp" -o "$work/make_pictures" \
    $(pkg-config --cflags --libs Qt6Gui)
g++ -std=c++20 -O2 -Wall -Wextra "$top/tools/make_sounds.cpp" -o "$work/make_sounds"
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work" "$work/make_pictures" "$out" "${preview[@]}"
# The program's icon is installed beside the desktop entry, not with the data.
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work" "$work/make_pictures" --icon "$top/tools/desktop" \
    org.plimberstone.Plimberstone
"$work/make_sounds" "$out"

# The referee's calls: espeak-ng speaks each word in a British voice, a little slower and
# lower than its default; sox trims the silence around it, evens the level and writes
# 16-bit mono at 22050 Hz.
speak() {  # speak FILE WORDS...
  local file=$1
  shift
  espeak-ng -v en-gb-x-rp -s 135 -p 38 -a 160 -w "$work/raw.wav" "$*"
  sox -R "$work/raw.wav" "$work/trimmed.wav" silence 1 0.005 0.3% reverse silence 1 0.005 0.3% reverse
  sox -R "$work/trimmed.wav" -r 22050 -b 16 -c 1 "$out/$file" \
      gain -6 highpass 90 norm -1.5 fade t 0.004 0 0.03 pad 0.01 0.02
  printf '%-14s %5.0f ms\n' "$file" "$(soxi -D "$out/$file" | awk '{print $1 * 1000}')"
}
speak foul.wav "Foul!"

# One wave file for each number from 1 to 20 that the referee calls. The game names them
# by these exact stems ("eight" in lower case) and never calls 18, so there is none for it.
words=(One Two Three Four Five Six Seven eight Nine Ten Eleven Twelve Thirteen Fourteen
       Fifteen Sixteen Seventeen Nineteen Twenty)
for w in "${words[@]}"; do
  speak "$w.wav" "$(echo "$w" | tr '[:upper:]' '[:lower:]')"
done

# The sample table designs, from their descriptions in tools/designs/.
g++ -std=c++20 -O2 -Wall -Wextra -I"$top" "$top/tools/make_design.cpp" "$top/tools/design_writer.cpp" \
    -o "$work/make_design"
for d in "$top"/tools/designs/*.txt; do
  "$work/make_design" "$d" "$out/$(basename "$d" .txt).tdf"
done

# Every name the game loads must be there, and each wave file must be what the game plays.
for f in snookertable.jpg pooltable.jpg nineballtable.jpg table.jpg Panel.jpg stripes.bmp spots.bmp \
         foul.bmp strike.wav pot.wav click.wav bounce.wav foul.wav "${words[@]/%/.wav}"; do
  [ -s "$out/$f" ] || { echo "make_data: $f was not made" >&2; exit 1; }
done
for f in "$out"/*.wav; do
  [ "$(soxi -r "$f")" = 22050 ] && [ "$(soxi -c "$f")" = 1 ] && [ "$(soxi -b "$f")" = 16 ] || {
    echo "make_data: $f is not 16-bit mono at 22050 Hz" >&2
    exit 1
  }
done
echo "data folder written: $out"
