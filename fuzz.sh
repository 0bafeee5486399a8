#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each one
# for the given number of seconds (60 by default), starting from the default
# project's files and the tests' fixture files.
#   ./fuzz.sh [seconds per target]
# Exits non-zero when a target finds a crash, a hang, a sanitizer report or
# a count left beyond its list; the reproducer is left in build-fuzz/fautes/.
set -euo pipefail
source "$(dirname "$0")/scripts_common.sh"
secondes="${1:-60}"
case "$secondes" in
  ''|*[!0-9]*) echo "usage: $0 [secondes par cible]" >&2; exit 2 ;;
esac

velmora_install clang libclang-rt-14-dev qt6-base-dev libgl-dev cmake ninja-build
dir="$velmora_root/build-fuzz"
CC=clang CXX=clang++ cmake -S "$velmora_root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DVELMORA_FUZZ=ON -DVELMORA_TESTS=OFF >/dev/null
cmake --build "$dir" -j"$(nproc)" --target velmora_fuzz

export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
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

declare -A motifs=([parametres]="Velmora.ini" [table]="*Table*.ini" [dessin]="*Table*.ini" [robot]="*Robot*.ini" [trajet]="*Trajet*.ini" [enregistrement]="*Trajet*.ini" [editeur]="*.editeur")
mkdir -p "$dir/fautes"
echec=0
for cible in parametres table dessin robot trajet enregistrement editeur; do
  corpus="$velmora_root/fuzz/corpus-$cible"
  mkdir -p "$corpus"
  graines=$(mktemp -d "$TMPDIR/graines-$cible.XXXX")
  find "$conf" -maxdepth 1 -type f -name "${motifs[$cible]}" -exec cp {} "$graines/" \;
  source_graines="$cible"; [ "$cible" = dessin ] && source_graines=table; [ "$cible" = enregistrement ] && source_graines=trajet
  cp "$velmora_root/fuzz/graines/$source_graines/"* "$graines/" 2>/dev/null || true
  n=0
  while IFS= read -r f; do cp "$f" "$graines/fixture-$((n++))-$(basename "$f")"; done < <(fixtures "${motifs[$cible]}")
  echo "== fuzz_$cible : ${secondes} s"
  if ! (cd "$dir/fautes" && "$dir/fuzz/fuzz_$cible" -max_total_time="$secondes" -max_len=65536 -timeout=10 \
        -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$dir/fautes/$cible-" \
        -dict="$velmora_root/fuzz/$source_graines.dict" "$corpus" "$graines" 2>"$dir/fuzz-$cible.log"); then
    echo "fuzz_$cible : faute trouvée (voir $dir/fuzz-$cible.log et $dir/fautes/)" >&2
    tail -n 60 "$dir/fuzz-$cible.log" >&2
    echec=1
  else
    grep -E "^(#[0-9]+.*DONE|stat::number_of_executed_units|stat::peak_rss)" "$dir/fuzz-$cible.log" || true
  fi
done
exit $echec
