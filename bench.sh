#!/usr/bin/env bash
# Installs what is missing, builds into build/ like ./test.sh, then plays
# benchmark matches on the default project:
#   ./bench.sh              1 robot, 9 robots (also with traces and warnings), and 10 s
#                           on the real timer with 9 robots
#   ./bench.sh OPTIONS...   one run of build/velmora-bench with these options
set -euo pipefail
source "$(dirname "$0")/scripts_common.sh"
velmora_install xvfb xauth xdotool imagemagick x11-utils fonts-dejavu-core
velmora_build build
bench="$velmora_root/build/velmora-bench"
export QT_QPA_PLATFORM=offscreen
if [ $# -gt 0 ]; then
  exec "$bench" "$@"
fi
for args in "--robots 1" "--robots 9" "--robots 9 --traces --warnings" "--robots 9 --realtime 10"; do
  echo "== velmora-bench $args"
  # shellcheck disable=SC2086
  "$bench" $args
done
