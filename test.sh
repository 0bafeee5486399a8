#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
#   ./test.sh             normal build in build/
#   ./test.sh --sanitize  AddressSanitizer + UndefinedBehaviorSanitizer build in build-sanitize/
set -euo pipefail
source "$(dirname "$0")/scripts_common.sh"
dir=build
opts=()
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-sanitize
  opts=(-DVELMORA_SANITIZE=ON)
  export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
velmora_install xvfb xauth xdotool imagemagick x11-utils fonts-dejavu-core openbox desktop-file-utils appstream
velmora_build "$dir" "${opts[@]}"
cd "$velmora_root/$dir"
ctest --output-on-failure -j"$(nproc)"
