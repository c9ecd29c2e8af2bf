#!/usr/bin/env bash
# Installs what is missing (Debian 12), builds, and runs the tests or the game.
#   bash tools/dev.sh test       install, build, run every test headless (build/)
#   bash tools/dev.sh run        install, build, allow the user ports 1001 and 1002 through
#                                authbind, start the game through authbind on data/
#   bash tools/dev.sh build      install and build only
#   bash tools/dev.sh sanitize   the whole suite again, built with AddressSanitizer and
#                                UndefinedBehaviorSanitizer (build-sanitize/)
#   bash tools/dev.sh fuzz       build the libFuzzer targets with clang and run each for
#                                FUZZ_SECONDS (default 30) from a copy of its corpus (build-fuzz/)
#   bash tools/dev.sh package    install, build, make the Debian package (build-package/*.deb)
#                                with CPack and check it with lintian
#   bash tools/dev.sh package-check
#                                the package, then installed, started by an ordinary user
#                                (listening on port 1001 through authbind) and removed in a fresh
#                                Debian 12 (FRESH_DEBIAN, default ../shared/tools/fresh-debian.sh)
# JOBS sets the parallel jobs (default: every core).
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
jobs=${JOBS:-$(nproc)}

packages=(g++ make cmake pkg-config libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
          qt6-base-dev qt6-multimedia-dev fonts-liberation2 fonts-dejavu-core libxcb1-dev
          xvfb xauth xdotool python3 libcap2-bin desktop-file-utils appstream groff-base man-db)
# The game listens on ports 1001 and 1002 through authbind when `run` starts it.
run_packages=(authbind)
# CPack's Debian package reads the shared libraries' dependencies with dpkg-shlibdeps and file;
# lintian checks the package.
package_packages=(dpkg-dev file lintian)
fuzz_packages=(g++ make cmake clang libclang-rt-14-dev)

install_missing() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

# allow_listen: lets the user who runs this listen on ports 1001 and 1002 through authbind.
source "$top/tools/allow_listen.sh"

# build DIR [CMAKE OPTIONS...]
build() {
  local dir=$1; shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

suite() {
  QT_QPA_PLATFORM=offscreen ctest --test-dir "$1" --output-on-failure -j "$jobs" --timeout 600
}

# The sanitizers' settings, also for the test discovery during the build. The leak check
# leaves out the D-Bus library's own allocations (the game under Xvfb talks to the bus).
sanitizer_env() {
  export ASAN_OPTIONS=detect_leaks=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  export LSAN_OPTIONS="suppressions=$top/tests/lsan.supp:print_suppressions=0"
}

fuzz() {
  cmake -S tests/fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ >/dev/null
  cmake --build build-fuzz -j "$jobs"
  local seconds=${FUZZ_SECONDS:-30} failed=() source name target work log
  mkdir -p build-fuzz/artifacts
  for source in tests/fuzz/*_fuzz.cpp; do
    name=$(basename "$source" _fuzz.cpp)
    target=build-fuzz/bin/${name}_fuzz
    work=build-fuzz/corpus/$name
    log=build-fuzz/$name.log
    rm -rf "$work"
    mkdir -p "$work"
    if [ -d "tests/fuzz/corpus/$name" ]; then
      cp -R "tests/fuzz/corpus/$name/." "$work/"
    else
      echo "fuzz $name: no seed corpus in tests/fuzz/corpus/$name" >&2
    fi
    echo "== fuzz $name: ${seconds} s from $(find "$work" -type f | wc -l) seeds"
    if "$target" -max_total_time="$seconds" -timeout=20 -print_final_stats=1 \
         -artifact_prefix="build-fuzz/artifacts/$name-" "$work" >"$log" 2>&1; then
      grep -E '^(Done|stat::(number_of_executed_units|new_units_added|peak_rss_mb))' "$log"
    else
      tail -n 60 "$log"
      echo "fuzz $name: FAILED (log $log, input in build-fuzz/artifacts/)"
      failed+=("$name")
    fi
  done
  [ ${#failed[@]} -eq 0 ] || { echo "fuzz: failed: ${failed[*]}" >&2; return 1; }
}

# The package's own build (build-package/): Debian's games layout, and Debian's hardening
# flags (fortify, stack protector, relro and now) as dpkg-buildflags gives them. lintian must
# find no error and no warning in the package.
package() {
  local flag=(env DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get)
  rm -f build-package/plimberstone_*.deb
  cmake -S . -B build-package -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLIMBERSTONE_GAMES_LAYOUT=ON \
    -DCMAKE_CXX_FLAGS="$("${flag[@]}" CXXFLAGS) $("${flag[@]}" CPPFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$("${flag[@]}" LDFLAGS)" -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
  cmake --build build-package -j "$jobs" --target plimberstone plimberstone-room
  (cd build-package && cpack -G DEB)
  deb=$(ls build-package/plimberstone_*.deb)
  echo "package: $deb"
  lintian -I -E --pedantic --fail-on error,warning "$deb"
  echo "package: lintian found no error and no warning"
}

# The package installed with dpkg in a fresh Debian 12, the game started under Xvfb by an
# ordinary user as its menu entry starts it, listening on port 1001 through authbind, then
# removed: no file of it may be left.
package_check() {
  local fresh=${FRESH_DEBIAN:-$top/../shared/tools/fresh-debian.sh} work
  [ -x "$fresh" ] || { echo "package-check: no fresh-Debian tool at $fresh (set FRESH_DEBIAN)" >&2; return 2; }
  work=$(mktemp -d)
  trap 'rm -rf "$work"' RETURN
  cp "$deb" tests/tools/package_round_trip.sh "$work/"
  "$fresh" "$work" "bash package_round_trip.sh $(basename "$deb")"
}

case "${1:-test}" in
  build) install_missing "${packages[@]}"; build build ;;
  test) install_missing "${packages[@]}"; build build; suite build ;;
  run)
    install_missing "${packages[@]}" "${run_packages[@]}"; build build
    allow_listen
    exec authbind build/bin/plimberstone "$top/data/"
    ;;
  sanitize)
    install_missing "${packages[@]}"; sanitizer_env
    build build-sanitize -DPLIMBERSTONE_SANITIZE=ON
    suite build-sanitize
    ;;
  fuzz) install_missing "${fuzz_packages[@]}"; fuzz ;;
  package) install_missing "${packages[@]}" "${package_packages[@]}"; package ;;
  package-check)
    install_missing "${packages[@]}" "${package_packages[@]}"; package
    package_check
    ;;
  *) echo "usage: $0 test|run|build|sanitize|fuzz|package|package-check" >&2; exit 2 ;;
esac
