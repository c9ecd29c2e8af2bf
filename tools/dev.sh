#!/usr/bin/env bash
# Installs what is missing, builds, and runs the tests or the game.
#   bash tools/dev.sh test    install, build, run every test headless
#   bash tools/dev.sh run     install, build, start the game on data/
#   bash tools/dev.sh build   install and build only
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"

packages=(g++ cmake pkg-config libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
          qt6-base-dev qt6-multimedia-dev fonts-liberation2 libxcb1-dev xvfb xauth xdotool)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

build() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j "$(nproc)"
}

case "${1:-test}" in
  build) install_missing; build ;;
  test)
    install_missing; build
    export QT_QPA_PLATFORM=offscreen
    ctest --test-dir build --output-on-failure -j "$(nproc)" --timeout 600
    ;;
  run)
    install_missing; build
    exec build/bin/plimberstone "$top/data/"
    ;;
  *) echo "usage: $0 test|run|build" >&2; exit 2 ;;
esac
