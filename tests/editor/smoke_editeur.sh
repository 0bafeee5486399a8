#!/usr/bin/env bash
# The project editor in the real program under Xvfb:
#   smoke_editeur.sh PATH_TO_VELMORA
# Opens the editor from the control panel, drags items from the toolbox
# onto the table surface with the mouse in two colours, saves the drawing
# under a name ending in " Table", comes back with "Fermer", then starts
# the program again on that project and checks that the simulator draws
# it without a message. A display that cannot start is a failure.
set -uo pipefail

programme="${1:?usage: smoke_editeur.sh PATH_TO_VELMORA}"
travail=$(mktemp -d "${TMPDIR:-/tmp}/velmora-editeur.XXXXXX")
sortie="${VELMORA_SMOKE_SORTIE:-$travail}"
mkdir -p "$sortie"
source "$(dirname "${BASH_SOURCE[0]}")/../support/x11.sh"
outils_presents Xvfb xdotool import convert
[ -x "$programme" ] || echouer "programme introuvable : $programme"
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

# Runs of rows of a screen area: "debut fin" per run, in rows of the area.
# mode "fond": rows holding a pixel other than the area's first one (the
# window background); mode "blanc": rows mostly white (text boxes).
bandes() {
  local image="$1" x="$2" y="$3" l="$4" h="$5" mode="$6"
  convert "$image" -crop "${l}x${h}+${x}+${y}" +repage -colorspace Gray -depth 8 txt:- |
    awk -F'[,: ()]+' -v hauteur="$h" -v largeur="$l" -v mode="$mode" '
      NR == 2 { fond = $3 }
      NR > 1 { if ($3 != fond) autre[$2]++; if ($3 == 255) blanc[$2]++ }
      END {
        debut = -1
        for (y = 0; y <= hauteur; y++) {
          m = (mode == "blanc") ? (blanc[y] > largeur * 0.6) : (autre[y] > 0)
          if (m && debut < 0) debut = y
          if (!m && debut >= 0) { print debut, y - 1; debut = -1 }
        }
      }'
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
# seven text boxes, the colour box fifth.
[ "${#gauche[@]}" -eq 10 ] || echouer "colonne gauche : ${#gauche[@]} bandes au lieu de 10"
[ "${#champs[@]}" -eq 7 ] || echouer "colonne droite : ${#champs[@]} zones de texte au lieu de 7"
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
message=$(fenetre "Velmora")
read -r mx my mw mh <<<"$(geometrie "$message")"
xdotool mousemove $((mx + mw / 2)) $((my + mh / 2))
sleep 0.2
xdotool key Return
sleep 0.5
fichier="$configuration/Essai Table.ini"
[ -f "$fichier" ] || echouer "« Essai Table.ini » absent de Configuration"
# Drops at 30 and 150 pixels: 450 and 2250 twips, 22.5 and 112.5 units,
# rounded to the even 22 and 112.
attendu=$(printf 'V, 22,22,122,62\r\nL, 22,112,122,112\r\nX, 0,0,10\r\n')
[ "$(tail -n 3 "$fichier")" = "$attendu" ] || { cat -A "$fichier" >&2; echouer "enregistrements inattendus"; }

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
echo "éditeur : tout va bien"
