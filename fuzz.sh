#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs them,
# starting from the default project's files and the tests' fixture files.
#   ./fuzz.sh [seconds]   the total time, shared out between the targets
#                         (300 by default)
#   ./fuzz.sh --long      an hour per target, for a campaign outside CI
# Prints each target's inputs per second. Exits non-zero when a target finds
# a crash, a hang, a sanitizer report or a count left beyond its list; the
# reproducer is left in build-fuzz/fautes/.
set -euo pipefail
source "$(dirname "$0")/scripts_common.sh"
case "${1:-300}" in
  --long) ;;
  ''|*[!0-9]*) echo "usage: $0 [secondes au total | --long]" >&2; exit 2 ;;
esac

velmora_install clang libclang-rt-14-dev qt6-base-dev libgl-dev cmake ninja-build
dir="$velmora_root/build-fuzz"
CC=clang CXX=clang++ cmake -S "$velmora_root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVELMORA_FUZZ=ON -DVELMORA_TESTS=OFF >/dev/null
cmake --build "$dir" -j"$(nproc)" --target velmora_fuzz
# The targets, as fuzz/CMakeLists.txt declares them.
mapfile -t cibles <"$dir/fuzz/cibles.txt"
case "${1:-300}" in
  --long) secondes=3600 ;;
  *) secondes=$(( ${1:-300} / ${#cibles[@]} )); [ "$secondes" -ge 1 ] || secondes=1 ;;
esac

# No allocation and free stacks, and a 64 MB quarantine: recording a stack
# at each of the many small allocations costs a quarter of the time. Every
# fault is still caught; a reproducer run again without these options gives
# the whole stacks.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:malloc_context_size=0:quarantine_size_mb=64
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# The harness's temporary program directories stay inside the build folder.
export TMPDIR="$dir/tmp"
rm -rf "$TMPDIR" && mkdir -p "$TMPDIR"

# Seeds: the default project as the first start writes it, hand-written
# files that use every record, and the fixture files of the tests.
projet="$TMPDIR/graines"
"$dir/fuzz/velmora_graines" "$projet"
conf="$projet/Configuration"
fixtures() { find "$velmora_root/tests" -type f -iname "$1" 2>/dev/null || true; }

# Per target: the default project's and the tests' files that seed it, and
# the folder of fuzz/graines/ and the dictionary it shares with another
# target. A target without an entry takes fuzz/graines/<target>/ and
# fuzz/<target>.dict when they exist.
declare -A motifs=([parametres]="Velmora.ini" [table]="*Table*.ini" [dessin]="*Table*.ini" [robot]="*Robot*.ini" [trajet]="*Trajet*.ini" [enregistrement]="*Trajet*.ini" [editeur]="*.editeur" [generation]="*PourGenerer*" [depart]="*.bas" [etiquettes]="*.bas")
declare -A sources=([dessin]=table [enregistrement]=trajet)
mkdir -p "$dir/fautes"
# The rates mean little without the machine and its load beside them.
charge() { cut -d' ' -f1 /proc/loadavg; }
modele=$(lscpu 2>/dev/null | sed -n 's/^Model name: *//p' | head -n 1)
echo "machine : ${modele:-inconnue}, $(nproc) processeurs, charge $(charge)"
echec=0
for cible in "${cibles[@]}"; do
  corpus="$velmora_root/fuzz/corpus-$cible"
  mkdir -p "$corpus"
  graines=$(mktemp -d "$TMPDIR/graines-$cible.XXXX")
  motif="${motifs[$cible]:-}"
  source_graines="${sources[$cible]:-$cible}"
  cp "$velmora_root/fuzz/graines/$source_graines/"* "$graines/" 2>/dev/null || true
  if [ -n "$motif" ]; then
    find "$conf" -maxdepth 1 -type f -name "$motif" -exec cp {} "$graines/" \;
    n=0
    while IFS= read -r f; do cp "$f" "$graines/fixture-$((n++))-$(basename "$f")"; done < <(fixtures "$motif")
  fi
  dictionnaire=()
  [ -f "$velmora_root/fuzz/$source_graines.dict" ] && dictionnaire=(-dict="$velmora_root/fuzz/$source_graines.dict")
  echo "== fuzz_$cible : ${secondes} s"
  debut=$(date +%s%N)
  if ! (cd "$dir/fautes" && "$dir/fuzz/fuzz_$cible" -detect_leaks=0 -max_total_time="$secondes" -max_len=65536 -timeout=10 \
        -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$dir/fautes/$cible-" \
        "${dictionnaire[@]}" "$corpus" "$graines" 2>"$dir/fuzz-$cible.log"); then
    echo "fuzz_$cible : faute trouvée (voir $dir/fuzz-$cible.log et $dir/fautes/)" >&2
    tail -n 60 "$dir/fuzz-$cible.log" >&2
    echec=1
  else
    grep -E "^(#[0-9]+.*DONE|stat::number_of_executed_units|stat::peak_rss)" "$dir/fuzz-$cible.log" || true
    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/fuzz-$cible.log" | tail -n 1)
    # Over the run's own wall time: a short run outlasts its time limit.
    duree_ms=$(( ($(date +%s%N) - debut) / 1000000 ))
    echo "fuzz_$cible : $(( ${executions:-0} * 1000 / (duree_ms > 0 ? duree_ms : 1) )) entrées/s"
  fi
done
echo "charge à la fin : $(charge)"

exit $echec
