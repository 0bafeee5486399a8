#!/usr/bin/env bash
# Installs what is missing, builds into build/ like ./test.sh, then plays
# benchmark matches on the default project:
#   ./bench.sh              1 robot, 9 robots on a 1920 x 1080 and a 3840 x 2160
#                           screen, 9 robots with traces and warnings, 9 robots
#                           on two big tables (bench/tables/), and 10 s on the
#                           real timer with 9 robots
#   ./bench.sh OPTIONS...   one run of build/velmora-bench with these options
#   ./bench.sh --table FILE OPTIONS...
#                           the same on a project whose table file is FILE
set -euo pipefail
source "$(dirname "$0")/scripts_common.sh"
velmora_install xvfb xauth xdotool imagemagick x11-utils fonts-dejavu-core
velmora_build build
bench="$velmora_root/build/velmora-bench"
export QT_QPA_PLATFORM=offscreen

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# bench_table FILE OPTIONS...: the default project with FILE as its table.
bench_table() {
  local table="$1"; shift
  local dir
  dir="$(mktemp -d "$work/projet.XXXXXX")"
  mkdir -p "$dir/Configuration"
  cp "$table" "$dir/Configuration/Defaut Table.ini"
  "$bench" --project-dir "$dir" "$@"
}

if [ $# -gt 0 ]; then
  if [ "$1" = "--table" ]; then
    [ $# -ge 2 ] || { echo "bench.sh: --table FILE" >&2; exit 2; }
    table="$(realpath "$2")"; shift 2
    bench_table "$table" "$@"
    exit
  fi
  "$bench" "$@"
  exit
fi
for args in "--robots 1" "--robots 9" "--robots 9 --screen 3840x2160" "--robots 9 --traces --warnings"; do
  echo "== velmora-bench $args"
  # shellcheck disable=SC2086
  "$bench" $args
done
for table in disques_geants grands_rectangles; do
  echo "== velmora-bench --robots 9, table bench/tables/$table.ini"
  bench_table "$velmora_root/bench/tables/$table.ini" --robots 9
done
echo "== velmora-bench --robots 9 --realtime 10"
"$bench" --robots 9 --realtime 10
