#!/usr/bin/env bash
# Start-up beside a minimal Qt Widgets window: under Xvfb with the openbox
# window manager, starts the simulator and build/fenetre-minimale N times
# each, one after the other, and reports for each the median time from exec
# to the first picture of its window (the simulator's control panel,
# "Option") and its memory (resident set at that picture, and one second
# later with its peak).
#   bench/demarrage.sh [--runs N] [--screen WxH] [PATH_TO_VELMORA [PATH_TO_MINIMAL]]
# Prints `key: value` lines.
set -uo pipefail

ecran=1920x1080
essais=15
programmes=()
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) essais="$2"; shift 2 ;;
    --screen) ecran="$2"; shift 2 ;;
    --help)
      cat <<'FIN'
Usage : bench/demarrage.sh [--runs N] [--screen LxH] [CHEMIN_DE_VELMORA [CHEMIN_DE_LA_FENETRE_MINIMALE]]

Lance sous Xvfb avec openbox, tour à tour, le simulateur et la fenêtre Qt
minimale (build/fenetre-minimale), N fois chacun (15), et donne pour chacun
la médiane du temps entre le lancement et la première image de sa fenêtre
(le panneau « Option » pour le simulateur) et sa mémoire résidente.

Affiche des lignes « clé: valeur » ; *_ratio est le simulateur rapporté à
la fenêtre minimale.
FIN
      exit 0 ;;
    *) programmes+=("$1"); shift ;;
  esac
done
racine="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
programme="${programmes[0]:-$racine/build/velmora}"
minimale="${programmes[1]:-$(dirname "$programme")/fenetre-minimale}"
travail=$(mktemp -d "${TMPDIR:-/tmp}/velmora-demarrage.XXXXXX")
sortie="$travail"
source "$racine/tests/support/x11.sh"
outils_presents Xvfb openbox xprop xdotool python3
[ -x "$programme" ] || echouer "programme introuvable : $programme"
[ -x "$minimale" ] || echouer "fenêtre minimale introuvable : $minimale"
demarrer_xvfb "$ecran"
demarrer_openbox
# The user's own settings (the last speed, the traces) stay out of it.
export XDG_CONFIG_HOME="$travail/config"

# A program folder of its own, as an installed copy: the first start
# writes the default project, not measured.
mkdir -p "$travail/programme"
cp "$programme" "$travail/programme/velmora"
aide="$(dirname "$programme")/VELMORA.HLP"
[ -f "$aide" ] && cp "$aide" "$travail/programme/"
observer() { python3 "$racine/bench/premiere_image.py" "$@"; }
observer Option "$travail/programme/velmora" >/dev/null || echouer "le simulateur n'a pas montré son panneau"
observer "Fenetre minimale" "$minimale" >/dev/null || echouer "la fenêtre minimale ne s'est pas montrée"

for _ in $(seq 1 "$essais"); do
  observer Option "$travail/programme/velmora" | sed 's/^/velmora_/' || echouer "simulateur"
  observer "Fenetre minimale" "$minimale" | sed 's/^/minimale_/' || echouer "fenêtre minimale"
done >"$travail/mesures"

awk -F': ' -v essais="$essais" -v ecran="$ecran" '
  { v[$1, ++n[$1]] = $2 }
  function mediane(cle,   i, j, t, m, k) {
    m = n[cle]
    for (i = 1; i <= m; i++) t[i] = v[cle, i]
    for (i = 2; i <= m; i++) { k = t[i]; for (j = i - 1; j >= 1 && t[j] > k; j--) t[j + 1] = t[j]; t[j + 1] = k }
    return m % 2 ? t[(m + 1) / 2] : (t[m / 2] + t[m / 2 + 1]) / 2
  }
  function etendue(cle,   i, bas, haut) {
    bas = haut = v[cle, 1]
    for (i = 2; i <= n[cle]; i++) { if (v[cle, i] < bas) bas = v[cle, i]; if (v[cle, i] > haut) haut = v[cle, i] }
    return sprintf("%g-%g", bas, haut)
  }
  END {
    printf "screen: %s\nruns: %d\n", ecran, essais
    for (p = 0; p < 2; p++) {
      q = p ? "minimale" : "velmora"
      printf "%s_start_ms: %.1f\n%s_start_ms_range: %s\n", q, mediane(q "_start_ms"), q, etendue(q "_start_ms")
      printf "%s_rss_mb: %.1f\n", q, mediane(q "_rss_kb") / 1024
      printf "%s_rss_settled_mb: %.1f\n%s_hwm_mb: %.1f\n", q, mediane(q "_rss_kb_settled") / 1024, q, mediane(q "_hwm_kb") / 1024
    }
    printf "start_ratio: %.2f\n", mediane("velmora_start_ms") / mediane("minimale_start_ms")
    printf "rss_ratio: %.2f\n", mediane("velmora_rss_kb_settled") / mediane("minimale_rss_kb_settled")
  }' "$travail/mesures"
