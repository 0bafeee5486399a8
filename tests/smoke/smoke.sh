#!/usr/bin/env bash
# Smoke test of the real program under Xvfb with a window manager
# (openbox), as on every desktop:
#   smoke.sh PATH_TO_VELMORA
# Starts the program from a fresh program directory, waits for the
# simulator window and the control panel, checks that the simulator's
# window is whole on the screen and that the panel stands beside it,
# opens the help, presses "Charger" three times and checks every window
# whole on the screen again, opens the PICBASIC generation window, its
# file chooser and its viewer, presses "Démarrer" with the mouse, lets the match run,
# checks the colours of the table on a screenshot, presses "Quitter" and
# checks that the program ended. VELMORA_SMOKE_ECRAN sets the screen size
# (1920x1080 by default). A display that cannot start is a failure, not a
# skip.
set -uo pipefail

programme="${1:?usage: smoke.sh PATH_TO_VELMORA}"
travail=$(mktemp -d "${TMPDIR:-/tmp}/velmora-smoke.XXXXXX")
# Screenshots are kept here for a look after a failure.
sortie="${VELMORA_SMOKE_SORTIE:-$travail}"
mkdir -p "$sortie"
ecran="${VELMORA_SMOKE_ECRAN:-1920x1080}"
largeur_ecran="${ecran%x*}"
hauteur_ecran="${ecran#*x}"
source "$(dirname "${BASH_SOURCE[0]}")/../support/x11.sh"
demarrer_session "$programme" "$ecran"
echo "affichage $DISPLAY ($ecran)"

# The user settings of this run stay in the work folder.
export XDG_CONFIG_HOME="$travail/config"
(cd / && exec "$travail/programme/velmora") >"$travail/velmora.log" 2>&1 &
velmora_pid=$!

cadre() {
  # LEFT TOP RIGHT BOTTOM of a window with the frame the window manager
  # drew around it, in screen pixels.
  local x y w h g d h2 b
  read -r x y w h <<<"$(geometrie "$1")"
  read -r g d h2 b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ',')
  echo "$((x - ${g:-0})) $((y - ${h2:-0})) $((x + w + ${d:-0})) $((y + h + ${b:-0}))"
}

verifier_a_l_ecran() {
  # NAME LEFT TOP RIGHT BOTTOM: the frame lies wholly on the screen.
  [ "$2" -ge 0 ] && [ "$3" -ge 0 ] && [ "$4" -le "$largeur_ecran" ] && [ "$5" -le "$hauteur_ecran" ] ||
    echouer "la fenêtre « $1 » dépasse de l'écran ($2,$3)-($4,$5) sur ${ecran}"
}

separees() {
  # Two frames (LEFT TOP RIGHT BOTTOM each) do not overlap.
  [ "$3" -le "$5" ] || [ "$7" -le "$1" ] || [ "$4" -le "$6" ] || [ "$8" -le "$2" ]
}

simulateur=$(attendre_fenetre "Simulateur Velmora") || { cat "$travail/velmora.log" >&2; echouer "fenêtre « Simulateur Velmora » absente"; }
panneau=$(attendre_fenetre "Option") || { cat "$travail/velmora.log" >&2; echouer "fenêtre « Option » absente"; }
sleep 1

read -r sx sy sw sh <<<"$(geometrie "$simulateur")"
read -r px py pw ph <<<"$(geometrie "$panneau")"
echo "simulateur ${sw}x${sh}+${sx}+${sy}, panneau ${pw}x${ph}+${px}+${py}"
read -r sg sh_ sd sb <<<"$(cadre "$simulateur")"
read -r pg ph_ pd pb <<<"$(cadre "$panneau")"
echo "cadres : simulateur ($sg,$sh_)-($sd,$sb), panneau ($pg,$ph_)-($pd,$pb)"
[ "$sh_" -lt "$sy" ] || echouer "le simulateur n'a pas de barre de titre : le gestionnaire de fenêtres ne l'a pas encadré"
verifier_a_l_ecran "Simulateur Velmora" "$sg" "$sh_" "$sd" "$sb"
verifier_a_l_ecran "Option" "$pg" "$ph_" "$pd" "$pb"
separees "$sg" "$sh_" "$sd" "$sb" "$pg" "$ph_" "$pd" "$pb" || echouer "le panneau recouvre le simulateur"
[ "$sg" -eq 0 ] && [ "$sh_" -eq 0 ] || echouer "le simulateur n'est pas dans le coin en haut à gauche ($sg,$sh_)"

# The panel's push buttons are the last widgets of its column, stacked
# from the bottom: "Quitter" is the lowest band of the column and
# "Démarrer" the seventh from the bottom.
import -window root "$travail/avant.png" || echouer "capture d'écran impossible"
mapfile -t lignes < <(bandes "$travail/avant.png" $((px + 2)) "$py" $((pw - 4)) "$ph" fond)
[ "${#lignes[@]}" -ge 7 ] || echouer "boutons du panneau introuvables (${#lignes[@]} bandes)"
read -r d1 f1 <<<"${lignes[$((${#lignes[@]} - 7))]}"
read -r d7 f7 <<<"${lignes[$((${#lignes[@]} - 1))]}"
demarrer_y=$(( (d1 + f1) / 2 ))
quitter_y=$(( (d7 + f7) / 2 ))
read -r d6 f6 <<<"${lignes[$((${#lignes[@]} - 2))]}"
aide_y=$(( (d6 + f6) / 2 ))
echo "Démarrer à y=$demarrer_y, Aide à y=$aide_y, Quitter à y=$quitter_y dans le panneau"

# "Table horizontale" (the fourth band from the top) turns the table: the
# panel moves aside if the wider window reaches it, and turning it back
# gives the first layout again, at the same scale.
read -r d4 f4 <<<"${lignes[3]}"
horizontale_y=$(( (d4 + f4) / 2 ))
xdotool mousemove --window "$panneau" 20 "$horizontale_y" click 1
sleep 1
read -r hx hy hw hh <<<"$(geometrie "$simulateur")"
[ "$hw" -gt "$hh" ] || echouer "la table ne s'est pas tournée (${hw}x${hh})"
read -r tg th td tb <<<"$(cadre "$simulateur")"
read -r pg ph_ pd pb <<<"$(cadre "$panneau")"
verifier_a_l_ecran "Simulateur Velmora" "$tg" "$th" "$td" "$tb"
verifier_a_l_ecran "Option" "$pg" "$ph_" "$pd" "$pb"
separees "$tg" "$th" "$td" "$tb" "$pg" "$ph_" "$pd" "$pb" || echouer "le panneau recouvre la table horizontale"
xdotool mousemove --window "$panneau" 20 "$horizontale_y" click 1
sleep 1
read -r vx vy vw vh <<<"$(geometrie "$simulateur")"
[ "$vw $vh" = "$sw $sh" ] || echouer "après deux quarts de tour le simulateur fait ${vw}x${vh} au lieu de ${sw}x${sh}"
read -r pg ph_ pd pb <<<"$(cadre "$panneau")"
separees "$sg" "$sh_" "$sd" "$sb" "$pg" "$ph_" "$pd" "$pb" || echouer "le panneau recouvre le simulateur"

# "Aide" shows our help beside the panel, on the screen.
xdotool mousemove --window "$panneau" $((pw / 2)) "$aide_y" click 1
fenetre_aide=$(attendre_fenetre "Aide de Velmora") || { cat "$travail/velmora.log" >&2; echouer "fenêtre « Aide de Velmora » absente"; }
sleep 0.5
read -r ag ah ad ab <<<"$(cadre "$fenetre_aide")"
verifier_a_l_ecran "Aide de Velmora" "$ag" "$ah" "$ad" "$ab"
separees "$ag" "$ah" "$ad" "$ab" "$pg" "$ph_" "$pd" "$pb" || echouer "l'aide recouvre le panneau"
import -window root "$sortie/aide.png" || echouer "capture d'écran impossible"

verifier_fenetre() {
  # NAME ID: the window's frame lies wholly on the screen.
  local g h d b
  read -r g h d b <<<"$(cadre "$2")"
  verifier_a_l_ecran "$1" "$g" "$h" "$d" "$b"
}

verifier_separees() {
  # NAME1 ID1 NAME2 ID2: the two frames do not overlap.
  local a b
  a=$(cadre "$2")
  b=$(cadre "$4")
  # shellcheck disable=SC2086
  separees $a $b || echouer "« $1 » ($a) et « $3 » ($b) se recouvrent sur ${ecran}"
}

# "Charger" three times, "Ok" each time, going from the default table to a
# square one and back, so that the simulator changes its size under the
# panel: the opening window, then the panel shown again beside the
# simulator, all whole on the screen.
config="$travail/programme/Configuration"
printf 'M,,,Table carr\xe9e\r\nL, 0, 0, 300, 300\r\nO, 20, 20, 60, 60\r\n' >"$config/Carre Table.ini"
for i in 1 2 3 4 5 6 7 8 9; do
  cp "$config/Defaut Robot$i.ini" "$config/Carre Robot$i.ini"
  cp "$config/Defaut Trajet$i.ini" "$config/Carre Trajet$i.ini"
done
read -r d2 f2 <<<"${lignes[$((${#lignes[@]} - 6))]}"
charger_y=$(( (d2 + f2) / 2 ))
for n in 1 2 3; do
  xdotool mousemove --window "$panneau" $((pw / 2)) "$charger_y" click 1
  ouvrir=$(attendre_fenetre "Ouvrir \.\.\.") || echouer "fenêtre « Ouvrir ... » absente au chargement $n"
  sleep 0.5
  verifier_fenetre "Ouvrir ..." "$ouvrir"
  # The list is sorted: "Carre" first, "Defaut" last.
  if [ $((n % 2)) -eq 0 ]; then xdotool key Home; else xdotool key End; fi
  xdotool key Return
  attendre_fenetre "Option" >/dev/null || echouer "le panneau ne revient pas après le chargement $n"
  # The window manager may frame a window shown again late: look after it.
  sleep 1.5
  verifier_fenetre "Option (chargement $n)" "$panneau"
  verifier_fenetre "Simulateur Velmora (chargement $n)" "$simulateur"
  verifier_separees "Option" "$panneau" "Simulateur Velmora" "$simulateur"
done
import -window root "$sortie/charger.png" || echouer "capture d'écran impossible"

# The generation window beside the panel; its file chooser beside it with
# a folder list a user can walk; "Ouvrir" brings the panel back without
# covering it; the viewer whole on the screen. Their buttons share the
# bottom row of the window, each a quarter of its width.
read -r d5 f5 <<<"${lignes[$((${#lignes[@]} - 3))]}"
xdotool mousemove --window "$panneau" $((pw / 2)) $(( (d5 + f5) / 2 )) click 1
generation=$(attendre_fenetre "Ouvrir") || echouer "fenêtre de génération absente"
sleep 0.5
verifier_fenetre "Ouvrir (génération)" "$generation"
read -r gx gy gw gh <<<"$(geometrie "$generation")"
xdotool mousemove --window "$generation" $((gw * 3 / 8)) $((gh - 20)) click 1
choix=$(attendre_fenetre "Boîte de dialogue") || echouer "sélecteur du fichier de génération absent"
sleep 0.5
verifier_fenetre "Boîte de dialogue" "$choix"
verifier_separees "Boîte de dialogue" "$choix" "Ouvrir (génération)" "$generation"
read -r _ _ _ ch <<<"$(geometrie "$choix")"
[ "$ch" -ge 250 ] || echouer "le sélecteur du fichier de génération est trop bas (${ch} pixels)"
import -window root "$sortie/choix.png" || echouer "capture d'écran impossible"
xdotool key Return
sleep 1
verifier_separees "Option" "$panneau" "Ouvrir (génération)" "$generation"
xdotool mousemove --window "$generation" $((gw * 5 / 8)) $((gh - 20)) click 1
# The chosen file does not exist yet: the viewer says so first.
message=$(attendre_fenetre "Velmora") || echouer "message du visualiseur absent"
verifier_fenetre "Velmora (message)" "$message"
xdotool key Return
visu=$(attendre_fenetre "Visualisation du Code PICBASIC...") || echouer "visualiseur absent"
sleep 0.5
verifier_fenetre "Visualisation du Code PICBASIC..." "$visu"
import -window root "$sortie/visualiseur.png" || echouer "capture d'écran impossible"
# Escape closes the viewer, then the generation window, which gives the
# panel back.
xdotool key Escape
sleep 0.5
xdotool windowactivate --sync "$generation" 2>/dev/null
xdotool key Escape
attendre_fenetre "Option" >/dev/null || echouer "le panneau ne revient pas après la génération"
sleep 1
verifier_fenetre "Option (après la génération)" "$panneau"

xdotool mousemove --window "$panneau" $((pw / 2)) "$demarrer_y" click 1
sleep 3
import -window root "$sortie/smoke.png" || echouer "capture d'écran impossible"

# The table's colours, counted inside the simulator window only.
convert "$sortie/smoke.png" -crop "${sw}x${sh}+${sx}+${sy}" +repage -format %c histogram:info:- >"$travail/couleurs.txt"
compter() { awk -v c="$1" 'index($0, c) { gsub(":", "", $1); n += $1 } END { print n + 0 }' "$travail/couleurs.txt"; }
verifier_couleur() {
  local nom="$1" hex="$2" minimum="$3" n
  n=$(compter "$hex")
  echo "$nom ($hex) : $n pixels"
  [ "$n" -ge "$minimum" ] && return 0
  echo "  $nom absent de la table (au moins $minimum pixels attendus)" >&2
  return 1
}
ok=0
verifier_couleur "sol vert" "#008000" 10000 || ok=1
verifier_couleur "bandes blanches" "#FFFFFF" 1000 || ok=1
verifier_couleur "bordure rouge" "#FF0000" 500 || ok=1
verifier_couleur "contour cyan du robot" "#00FFFF" 20 || ok=1
[ "$ok" -eq 0 ] || echouer "couleurs de la table (capture : $sortie/smoke.png)"

# The match is under way: the status line moved on from "Stop".
import -window root "$travail/pendant.png"
cmp -s "$sortie/smoke.png" "$travail/pendant.png" && echouer "l'écran ne change plus : la partie ne tourne pas"

xdotool mousemove --window "$panneau" $((pw / 2)) "$quitter_y" click 1
for _ in $(seq 1 50); do
  kill -0 "$velmora_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$velmora_pid" 2>/dev/null && echouer "le programme ne s'est pas terminé après « Quitter »"
wait "$velmora_pid"
code=$?
velmora_pid=""
[ "$code" -eq 0 ] || { cat "$travail/velmora.log" >&2; echouer "le programme s'est terminé avec le code $code"; }
n=$(ls "$travail/programme/Configuration" | wc -l)
# The default project's 20 files and the square table's 19.
[ "$n" -eq 39 ] || echouer "Configuration/ contient $n fichiers au lieu de 39"
echo "smoke : tout va bien"
