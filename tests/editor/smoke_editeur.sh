#!/usr/bin/env bash
# The project editor in the real program under Xvfb:
#   smoke_editeur.sh PATH_TO_VELMORA PATH_TO_VELMORA_MATCH
# Opens the editor from the control panel, drags items from the toolbox
# onto the table surface with the mouse in two colours, saves the drawing
# as "Essai Table", draws a robot outline on the robot surface and saves
# it as "Essai Robot1", comes back with "Fermer", then starts the program
# again on project "Essai", checks that the simulator draws it without a
# message, and plays its match. A display that cannot start is a failure.
set -uo pipefail

programme="${1:?usage: smoke_editeur.sh PATH_TO_VELMORA PATH_TO_VELMORA_MATCH}"
match="${2:?usage: smoke_editeur.sh PATH_TO_VELMORA PATH_TO_VELMORA_MATCH}"
travail=$(mktemp -d "${TMPDIR:-/tmp}/velmora-editeur.XXXXXX")
sortie="${VELMORA_SMOKE_SORTIE:-$travail}"
mkdir -p "$sortie"
source "$(dirname "${BASH_SOURCE[0]}")/../support/x11.sh"
outils_presents Xvfb xdotool import convert
[ -x "$programme" ] || echouer "programme introuvable : $programme"
[ -x "$match" ] || echouer "programme introuvable : $match"
demarrer_xvfb 1366x768

mkdir -p "$travail/programme"
cp "$programme" "$travail/programme/velmora"
configuration="$travail/programme/Configuration"

demarrer() {
  (cd / && exec "$travail/programme/velmora") >>"$travail/velmora.log" 2>&1 &
  velmora_pid=$!
}

fenetre() {
  attendre_fenetre "$1" || { cat "$travail/velmora.log" >&2; echouer "fenêtre « $1 » absente"; }
}

geometrie() {
  local X Y WIDTH HEIGHT
  eval "$(xdotool getwindowgeometry --shell "$1" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
  echo "$X $Y $WIDTH $HEIGHT"
}

milieu() { local d f; read -r d f <<<"$1"; echo $(( (d + f) / 2 )); }

cliquer() { xdotool mousemove "$1" "$2" click 1; sleep 0.3; }

# Types into the text box under the pointer, replacing its text.
saisir() {
  cliquer "$1" "$2"
  xdotool key ctrl+a
  xdotool type --delay 20 "$3"
  sleep 0.2
}

glisser() {
  local x1="$1" y1="$2" x2="$3" y2="$4" k
  xdotool mousemove "$x1" "$y1" mousedown 1
  sleep 0.2
  for k in 1 2 3 4 5 6; do
    xdotool mousemove $((x1 + (x2 - x1) * k / 6)) $((y1 + (y2 - y1) * k / 6))
    sleep 0.1
  done
  sleep 0.3
  xdotool mouseup 1
  sleep 0.5
}

# The number of pixels of a colour in a screen area.
compter() {
  convert "$1" -crop "$2" +repage -format %c histogram:info:- |
    awk -v c="$3" 'index($0, c) { gsub(":", "", $1); n += $1 } END { print n + 0 }'
}

# --- Open the editor from the control panel ----------------------------------
demarrer
fenetre "Simulateur Velmora" >/dev/null
panneau=$(fenetre "Option")
sleep 1
read -r px py pw ph <<<"$(geometrie "$panneau")"
import -window root "$travail/panneau.png" || echouer "capture d'écran impossible"
mapfile -t lignes < <(bandes "$travail/panneau.png" $((px + 2)) "$py" $((pw - 4)) "$ph" fond)
[ "${#lignes[@]}" -ge 7 ] || echouer "boutons du panneau introuvables (${#lignes[@]} bandes)"
# "Créer un projet..." is the fourth button from the bottom.
cliquer $((px + pw / 2)) $((py + $(milieu "${lignes[$((${#lignes[@]} - 4))]}")))
outils=$(fenetre "Boîte à outils")
table=$(fenetre "DessinTable")
sleep 1
xdotool search --onlyvisible --name "^Simulateur Velmora\$" >/dev/null && echouer "le simulateur reste visible"

read -r tx ty tw th <<<"$(geometrie "$outils")"
read -r dx dy dw dh <<<"$(geometrie "$table")"
echo "boîte à outils ${tw}x${th}+${tx}+${ty}, dessin ${dw}x${dh}+${dx}+${dy}"
import -window root "$travail/outils.png"
mapfile -t gauche < <(bandes "$travail/outils.png" $((tx + 2)) "$ty" $((tw / 2 - 6)) "$th" fond)
mapfile -t champs < <(bandes "$travail/outils.png" $((tx + tw / 2 + 8)) "$ty" $((tw / 2 - 16)) "$th" blanc)
# Left: six pictures, "Table", "Robot", "Enregistrer", "Fermer"; right: the
# text boxes, the colour box fifth, then "X" and "Y" side by side, then the
# two area sizes.
[ "${#gauche[@]}" -eq 10 ] || echouer "colonne gauche : ${#gauche[@]} bandes au lieu de 10"
[ "${#champs[@]}" -eq 8 ] || echouer "colonne droite : ${#champs[@]} zones de texte au lieu de 8"
# The toolbox stands beside the drawing window, both whole on the screen.
[ "$tx" -gt $((dx + dw)) ] && [ "$tx" -lt $((dx + dw + 40)) ] || echouer "boîte à outils loin du dessin"
[ $((tx + tw)) -le 1366 ] && [ $((ty + th)) -le 768 ] || echouer "boîte à outils hors de l'écran"
xg=$((tx + tw / 4))
xd=$((tx + tw * 3 / 4))
item() { echo $((ty + $(milieu "${gauche[$1]}"))); }
champ() { echo $((ty + $(milieu "${champs[$1]}"))); }

# --- Draw: a black rectangle 100 x 40, a red line 100 long, the left beacon ---
# The surface starts 120 twips (8 pixels) inside the window.
sx=$((dx + 8))
sy=$((dy + 8))
saisir "$xd" "$(champ 0)" 100
saisir "$xd" "$(champ 1)" 40
# The colour is the selected text of the colour box.
couleur() { saisir "$xd" "$(champ 4)" "$1"; xdotool key ctrl+a; sleep 0.2; }
couleur Noir
glisser "$xg" "$(item 2)" $((sx + 30)) $((sy + 30))
couleur Rouge
glisser "$xg" "$(item 1)" $((sx + 30)) $((sy + 150))
glisser "$xg" "$(item 5)" $((sx + 100)) $((sy + 100))
import -window root "$sortie/editeur.png"
zone="257x225+${sx}+${sy}"
noirs=$(compter "$sortie/editeur.png" "$zone" "#000000")
rouges=$(compter "$sortie/editeur.png" "$zone" "#FF0000")
echo "surface : $noirs pixels noirs, $rouges pixels rouges"
[ "$noirs" -ge 300 ] || echouer "rectangle noir absent de la surface (capture : $sortie/editeur.png)"
[ "$rouges" -ge 120 ] || echouer "ligne rouge absente de la surface (capture : $sortie/editeur.png)"

# --- Save under "Essai Table" -------------------------------------------------
cliquer "$xg" "$(item 8)"
nouveau=$(fenetre "Création d'un projet")
read -r nx ny nw nh <<<"$(geometrie "$nouveau")"
import -window root "$travail/nouveau.png"
mapfile -t nom < <(bandes "$travail/nouveau.png" $((nx + 8)) "$ny" $((nw - 16)) "$nh" blanc)
[ "${#nom[@]}" -ge 1 ] || echouer "zone du nom introuvable"
saisir $((nx + nw / 2)) $((ny + $(milieu "${nom[0]}"))) "Essai Table"
xdotool key Return
# Closes the message the saving shows.
fermer_message() {
  local message mx my mw mh
  message=$(fenetre "Velmora")
  read -r mx my mw mh <<<"$(geometrie "$message")"
  xdotool mousemove $((mx + mw / 2)) $((my + mh / 2))
  sleep 0.2
  xdotool key Return
  sleep 0.5
}
fermer_message
fichier="$configuration/Essai Table.ini"
[ -f "$fichier" ] || echouer "« Essai Table.ini » absent de Configuration"
# Drops at 30 and 150 pixels: 450 and 2250 twips, 22.5 and 112.5 units,
# rounded to the even 22 and 112, written from the bottom of the area
# (169 units high): 147 and 57.
attendu=$(printf 'T, 193,169,193,169\r\nV, 22,147,122,107\r\nL, 22,57,122,57\r\nX, 0,169,10\r\n')
[ "$(tail -n 4 "$fichier")" = "$attendu" ] || { cat -A "$fichier" >&2; echouer "enregistrements inattendus"; }

# --- A robot: a body 20 x 20 and a nose 10 long on its top, "Essai Robot1" ----
# The toolbox follows the drawing window shown.
suivre_outils() {
  sleep 0.5
  read -r tx ty tw th <<<"$(geometrie "$outils")"
  xg=$((tx + tw / 4))
  xd=$((tx + tw * 3 / 4))
}
# An option button takes a click on its circle or its caption only.
cliquer $((tx + 12)) "$(item 7)"
robot=$(fenetre "Form1")
suivre_outils
read -r rx ry rw rh <<<"$(geometrie "$robot")"
rx=$((rx + 8))
ry=$((ry + 8))
saisir "$xd" "$(champ 0)" 20
saisir "$xd" "$(champ 1)" 20
couleur Noir
# 20 units are 400 twips, 26.7 pixels at 96 DPI; the nose from 10 units
# above the body's top middle down to it.
glisser "$xg" "$(item 2)" $((rx + 60)) $((ry + 60))
saisir "$xd" "$(champ 0)" 10
glisser "$xg" "$(item 0)" $((rx + 73)) $((ry + 47))
cliquer "$xg" "$(item 8)"
nouveau=$(fenetre "Création d'un projet")
read -r nx ny nw nh <<<"$(geometrie "$nouveau")"
saisir $((nx + nw / 2)) $((ny + $(milieu "${nom[0]}"))) "Essai Robot1"
xdotool key Return
fermer_message
fichier="$configuration/Essai Robot1.ini"
[ -f "$fichier" ] || echouer "« Essai Robot1.ini » absent de Configuration"
# Drops at 60 and 73 pixels: 45 and 54.75 units, 45 and 55; at 47: 35.25,
# 35. From the bottom (169): the body from 124 down to 104, the nose from
# 134 to 124; the centre in the middle of it all, (55, 119).
attendu=$(printf 'V,100,90\r\nA,55,119,10\r\nR, 45,124,65,124\r\nR, 65,124,65,104\r\nR, 65,104,45,104\r\nR, 45,104,45,124\r\nR, 55,134,55,124\r\n')
[ "$(tail -n 7 "$fichier")" = "$attendu" ] || { cat -A "$fichier" >&2; echouer "robot inattendu"; }
cliquer $((tx + 12)) "$(item 6)"
suivre_outils

# --- "Fermer" brings the simulator and the panel back --------------------------
cliquer "$xg" "$(item 9)"
fenetre "Simulateur Velmora" >/dev/null
fenetre "Option" >/dev/null
xdotool search --onlyvisible --name "^Boîte à outils\$" >/dev/null && echouer "la boîte à outils reste visible"
kill "$velmora_pid"
wait "$velmora_pid" 2>/dev/null
velmora_pid=""

# --- The simulator loads and draws the new project ----------------------------
LC_ALL=C sed -i 's/^\(D.faut *, *\)Defaut/\1Essai/' "$configuration/Velmora.ini"
grep -q "Essai" "$configuration/Velmora.ini" || echouer "projet courant non changé"
demarrer
simulateur=$(fenetre "Simulateur Velmora")
fenetre "Option" >/dev/null
sleep 1
xdotool search --onlyvisible --name "^Velmora\$" >/dev/null && echouer "un message s'affiche au chargement de la table"
read -r sx sy sw sh <<<"$(geometrie "$simulateur")"
import -window root "$sortie/table.png"
noirs=$(compter "$sortie/table.png" "${sw}x${sh}+${sx}+${sy}" "#000000")
echo "table chargée : $noirs pixels noirs"
[ "$noirs" -ge 2000 ] || echouer "rectangle noir absent de la table chargée (capture : $sortie/table.png)"
kill "$velmora_pid"
wait "$velmora_pid" 2>/dev/null
velmora_pid=""

# --- The match of project "Essai" plays without a message ---------------------
"$match" --project-dir "$travail/programme" --project Essai >"$travail/match.txt" 2>&1 ||
  { cat "$travail/match.txt" >&2; echouer "la partie du projet Essai ne se joue pas"; }
grep -q "^ticks: 9001" "$travail/match.txt" || { cat "$travail/match.txt" >&2; echouer "partie incomplète"; }
grep -q "^message" "$travail/match.txt" && { cat "$travail/match.txt" >&2; echouer "message pendant la partie"; }
echo "éditeur : tout va bien"
