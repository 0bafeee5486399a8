# Shared steps of the tests and the bench that run the real program on an
# X display: sourced after setting `travail` (a work folder) and `sortie`
# (where screenshots stay). Defines echouer, the clean-up at exit, an Xvfb
# display of a chosen size, the openbox window manager, a fresh program
# directory, the wait for a window, a window's geometry and the bands of
# rows of a screenshot.

xvfb_pid=""
wm_pid=""
velmora_pid=""

echouer() {
  echo "ÉCHEC : $*" >&2
  exit 1
}

nettoyer() {
  [ -n "$velmora_pid" ] && kill "$velmora_pid" 2>/dev/null
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  [ "$sortie" = "$travail" ] || rm -rf "$travail"
}
trap nettoyer EXIT

# outils_presents TOOL...: every tool is on the PATH.
outils_presents() {
  local outil
  for outil in "$@"; do
    command -v "$outil" >/dev/null || echouer "$outil manque (./test.sh l'installe)"
  done
}

# demarrer_xvfb WxH: a display of that size; exports DISPLAY.
demarrer_xvfb() {
  # Xvfb picks a free display number itself and writes it to the fd.
  exec 3>"$travail/display"
  Xvfb -displayfd 3 -screen 0 "${1}x24" -dpi 96 -nolisten tcp -noreset >"$travail/xvfb.log" 2>&1 &
  xvfb_pid=$!
  exec 3>&-
  for _ in $(seq 1 100); do
    [ -s "$travail/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -s "$travail/display" ] || { cat "$travail/xvfb.log" >&2; echouer "l'affichage Xvfb n'a pas démarré"; }
  export DISPLAY=":$(head -n1 "$travail/display")"
  unset QT_QPA_PLATFORM XAUTHORITY
  # A sanitizer build must not fail at exit on the toolkit's own leaks.
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
}

# demarrer_openbox: the window manager owns the screen before the program
# shows its windows, as it does on a desktop.
demarrer_openbox() {
  HOME="$travail" openbox --sm-disable >"$travail/openbox.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 1 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    kill -0 "$wm_pid" 2>/dev/null || break
    sleep 0.1
  done
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" ||
    { cat "$travail/openbox.log" >&2; echouer "le gestionnaire de fenêtres openbox n'a pas démarré"; }
}

# attendre_fenetre NAME: prints the id of the visible window of that exact
# name once it shows; fails when the program ended first.
attendre_fenetre() {
  local nom="$1" id=""
  for _ in $(seq 1 150); do
    id=$(xdotool search --onlyvisible --name "^${nom}\$" 2>/dev/null | head -n1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    kill -0 "$velmora_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# demarrer_session PROGRAM WxH: the display and the window manager, and a
# fresh program directory, $travail/programme, holding PROGRAM and its help
# file: the program writes Configuration/ beside itself and finds its help
# there.
demarrer_session() {
  local programme="$1" aide
  outils_presents Xvfb openbox xprop xdotool xwininfo import convert
  [ -x "$programme" ] || echouer "programme introuvable : $programme"
  demarrer_xvfb "$2"
  demarrer_openbox
  mkdir -p "$travail/programme"
  cp "$programme" "$travail/programme/velmora"
  aide="$(dirname "$programme")/VELMORA.HLP"
  [ -f "$aide" ] && cp "$aide" "$travail/programme/"
  return 0
}

# geometrie ID: X Y WIDTH HEIGHT of a window's inside, in screen pixels.
# xwininfo, not xdotool, which counts the window manager's frame twice.
geometrie() {
  xwininfo -id "$1" | awk -F: '
    /Absolute upper-left X/ { x = $2 } /Absolute upper-left Y/ { y = $2 }
    /^ *Width/ { w = $2 } /^ *Height/ { h = $2 }
    END { print x + 0, y + 0, w + 0, h + 0 }'
}

# bandes SCREENSHOT X Y WIDTH HEIGHT MODE: the runs of rows of that area
# of the screenshot, from the top, one "FIRST LAST" line each, in rows of
# the area. Mode "fond": rows holding a pixel other than the area's first
# one (the window's background); mode "blanc": rows mostly white (text
# boxes).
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
