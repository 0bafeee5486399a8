#!/usr/bin/env bash
# What the real window costs during a match: starts the simulator under
# Xvfb with the openbox window manager, with the default project and N
# robots, presses "Démarrer" with the mouse and reads the process's CPU
# time over S seconds of wall time, from the second second of the match.
#   bench/cpu_fenetre.sh [--screen WxH] [--robots N] [--seconds S] [--traces] [--floor] [PATH_TO_VELMORA]
# Prints `key: value` lines; cpu_percent is the share of one core.
# --floor then measures, on the same display, fenetre-minimale (beside the
# program) setting a label and repainting 4 x 4 pixels 50 times a second,
# the simulator's frame rate: what any Qt window pays for its frames here.
# Defaults: 1920x1080, 9 robots, 20 s, build/velmora.
set -uo pipefail

ecran=1920x1080
robots=9
secondes=20
traces=0
plancher=0
programme=""
while [ $# -gt 0 ]; do
  case "$1" in
    --screen) ecran="$2"; shift 2 ;;
    --robots) robots="$2"; shift 2 ;;
    --seconds) secondes="$2"; shift 2 ;;
    --traces) traces=1; shift ;;
    --floor) plancher=1; shift ;;
    --help)
      cat <<'FIN'
Usage : bench/cpu_fenetre.sh [--screen LxH] [--robots N] [--seconds S] [--traces] [CHEMIN_DE_VELMORA]

Lance le simulateur sous Xvfb avec le gestionnaire de fenêtres openbox, sur
le projet par défaut avec N robots, appuie sur « Démarrer » et mesure le
temps processeur du programme pendant S secondes du match.

  --screen LxH   taille de l'écran (1920x1080)
  --robots N     nombre de robots (9)
  --seconds S    durée de la mesure en secondes (20)
  --traces       coche « Tracer les trajets » avant de démarrer
  --floor        mesure ensuite fenetre-minimale --repaint 50 sur le même
                 écran : ce que coûtent à toute fenêtre Qt 50 images par
                 seconde (floor_cpu_percent)
  CHEMIN         le programme à mesurer (build/velmora)

Affiche des lignes « clé: valeur » ; cpu_percent est la part d'un cœur.
FIN
      exit 0 ;;
    *) programme="$1"; shift ;;
  esac
done
racine="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
programme="${programme:-$racine/build/velmora}"
travail=$(mktemp -d "${TMPDIR:-/tmp}/velmora-cpu.XXXXXX")
# Screenshots stay in VELMORA_CPU_SORTIE when it is set.
sortie="${VELMORA_CPU_SORTIE:-$travail/sortie}"
mkdir -p "$sortie"
source "$racine/tests/support/x11.sh"
demarrer_session "$programme" "$ecran"

lancer() {
  (cd / && exec "$travail/programme/velmora") >"$sortie/velmora.log" 2>&1 &
  velmora_pid=$!
  attendre_fenetre "Simulateur Velmora" >/dev/null || { cat "$sortie/velmora.log" >&2; echouer "simulateur absent"; }
  panneau=$(attendre_fenetre "Option") || { cat "$sortie/velmora.log" >&2; echouer "panneau absent"; }
}

# The first start writes the default project; the robot count is then set
# in its settings file, read at the next start.
lancer
kill "$velmora_pid"
wait "$velmora_pid" 2>/dev/null
parametres="$travail/programme/Configuration/Velmora.ini"
[ -f "$parametres" ] || echouer "Velmora.ini absent"
sed -i "s/^NbRobot,.*/NbRobot,$robots/" "$parametres"
lancer
sleep 1

# The panel's push buttons are the last bands of its column (runs of rows
# holding anything but the background): "Démarrer" is the seventh from the
# bottom; "Tracer les trajets" is the tenth.
read -r px py pw ph <<<"$(geometrie "$panneau")"
import -window root "$travail/panneau.png" || echouer "capture d'écran impossible"
mapfile -t bandes < <(bandes "$travail/panneau.png" $((px + 2)) "$py" $((pw - 4)) "$ph" fond)
[ "${#bandes[@]}" -ge 7 ] || echouer "boutons du panneau introuvables"
read -r d f <<<"${bandes[$((${#bandes[@]} - 7))]}"
if [ "$traces" -eq 1 ]; then
  read -r td tf <<<"${bandes[$((${#bandes[@]} - 10))]}"
  xdotool mousemove --window "$panneau" 20 $(((td + tf) / 2)) click 1
  sleep 0.3
fi
xdotool mousemove --window "$panneau" $((pw / 2)) $(((d + f) / 2)) click 1
sleep 2

tics=$(getconf CLK_TCK)
cpu() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
debut_v=$(cpu "$velmora_pid")
debut_x=$(cpu "$xvfb_pid")
debut_t=$(date +%s.%N)
sleep "$secondes"
fin_v=$(cpu "$velmora_pid")
fin_x=$(cpu "$xvfb_pid")
fin_t=$(date +%s.%N)
import -window root "$sortie/pendant.png"
kill -0 "$velmora_pid" 2>/dev/null || echouer "le programme s'est arrêté pendant la mesure"
cmp -s "$travail/panneau.png" "$sortie/pendant.png" && echouer "l'écran n'a pas changé : la partie ne tourne pas"

plancher_v=-1
if [ "$plancher" -eq 1 ]; then
  kill "$velmora_pid"
  wait "$velmora_pid" 2>/dev/null
  minimale="$(dirname "$programme")/fenetre-minimale"
  [ -x "$minimale" ] || echouer "fenetre-minimale introuvable : $minimale"
  "$minimale" --repaint 50 >"$sortie/minimale.log" 2>&1 &
  minimale_pid=$!
  velmora_pid=$minimale_pid   # the process attendre_fenetre watches
  attendre_fenetre "Fenetre minimale" >/dev/null || echouer "fenêtre minimale absente"
  sleep 2
  debut_m=$(cpu "$minimale_pid")
  debut_tm=$(date +%s.%N)
  sleep "$secondes"
  fin_m=$(cpu "$minimale_pid")
  fin_tm=$(date +%s.%N)
  kill "$minimale_pid"
  wait "$minimale_pid" 2>/dev/null
  plancher_v=$(awk -v m=$((fin_m - debut_m)) -v t0="$debut_tm" -v t1="$fin_tm" -v hz="$tics" \
    'BEGIN { printf "%.2f", 100 * m / hz / (t1 - t0) }')
fi

awk -v v=$((fin_v - debut_v)) -v x=$((fin_x - debut_x)) -v t0="$debut_t" -v t1="$fin_t" -v hz="$tics" \
    -v ecran="$ecran" -v robots="$robots" -v traces="$traces" -v plancher="$plancher_v" 'BEGIN {
  duree = t1 - t0
  printf "screen: %s\nrobots: %d\ntraces: %s\nwall_s: %.2f\n", ecran, robots, traces ? "yes" : "no", duree
  cpu = 100 * v / hz / duree
  printf "cpu_percent: %.1f\nxvfb_cpu_percent: %.1f\n", cpu, 100 * x / hz / duree
  if (plancher >= 0) {
    printf "floor_cpu_percent: %.1f\n", plancher
    if (plancher > 0) printf "floor_ratio: %.2f\n", cpu / plancher
  }
}'
