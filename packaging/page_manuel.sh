#!/bin/sh
# page_manuel.sh PROGRAM NAME VERSION SUMMARY OUTPUT.1.gz
# Writes the manual page of a command from its own --help, so that the two
# never differ: the usage lines become the synopsis, the blocks of lines
# starting with an option the options, the other paragraphs the description
# (before the options) and the remarks (after them).
set -eu
programme=$1
nom=$2
version=$3
resume=$4
sortie=$5
autres="velmora velmora-match velmora-generer velmora-bench"

page="$sortie.tmp"
aide=$("$programme" --help)
printf '%s\n' "$aide" | LC_ALL=C awk -v nom="$nom" -v version="$version" -v resume="$resume" -v autres="$autres" '
function echap(t) { gsub(/\\/, "\\e", t); gsub(/-/, "\\-", t); return t }
function ligne(t) { t = echap(t); if (t ~ /^[.\047]/) t = "\\&" t; return t }
function option(t,    gauche, droite, mots, n, i, r) {
    sub(/^ +/, "", t)
    if (match(t, /  +/)) { gauche = substr(t, 1, RSTART - 1); droite = substr(t, RSTART + RLENGTH) }
    else { gauche = t; droite = "" }
    n = split(gauche, mots, " ")
    r = "\\fB" echap(mots[1]) "\\fR"
    for (i = 2; i <= n; i++) r = r " \\fI" echap(mots[i]) "\\fR"
    options = options ".TP\n" r "\n"
    if (droite != "") options = options ligne(droite) "\n"
}
{ lignes[++n] = $0 }
END {
    i = 1
    # Synopsis: the usage line and the lines that continue it.
    if (lignes[1] ~ /^[Uu]sage : /) {
        retrait = length("usage : ")
        synopsis = ligne(substr(lignes[1], retrait + 1)) "\n"
        for (i = 2; i <= n && lignes[i] ~ /^ /; i++) {
            t = lignes[i]
            for (c = 0; c < retrait && substr(t, 1, 1) == " "; c++) t = substr(t, 2)
            synopsis = synopsis ligne(t) "\n"
        }
    }
    avant = ""; apres = ""; options = ""
    while (i <= n) {
        while (i <= n && lignes[i] == "") i++
        if (i > n) break
        debut = i
        while (i <= n && lignes[i] != "") i++
        fin = i - 1
        # A heading line ("Options :") before a list of options is the
        # section title itself.
        if (debut < fin && lignes[debut] ~ /:$/ && lignes[debut + 1] ~ /^ +-/) debut++
        if (lignes[debut] ~ /^ +-/) {
            for (j = debut; j <= fin; j++) {
                if (lignes[j] ~ /^ +-/) option(lignes[j])
                else { t = lignes[j]; sub(/^ +/, "", t); options = options ligne(t) "\n" }
            }
            continue
        }
        texte = ".PP\n"
        for (j = debut; j <= fin; j++) { t = lignes[j]; sub(/^ +/, "", t); texte = texte ligne(t) "\n" }
        if (options == "") avant = avant texte; else apres = apres texte
    }
    titre = toupper(nom); gsub(/-/, "\\-", titre)
    printf ".TH %s 1 \"\" \"Velmora %s\" \"Commandes de Velmora\"\n", titre, version
    # French words cut by the English hyphenation rules read badly.
    printf ".nh\n"
    printf ".SH NOM\n%s \\- %s\n", echap(nom), echap(resume)
    if (synopsis != "") printf ".SH SYNOPSIS\n.nf\n%s.fi\n", synopsis
    if (avant != "") printf ".SH DESCRIPTION\n%s", avant
    if (options != "") printf ".SH OPTIONS\n%s", options
    if (apres != "") printf ".SH REMARQUES\n%s", apres
    k = split(autres, liste, " "); voir = ""
    for (j = 1; j <= k; j++) if (liste[j] != nom) voir = voir (voir == "" ? "" : ",\n") "\\fB" echap(liste[j]) "\\fR(1)"
    printf ".SH VOIR AUSSI\n%s\n", voir
}' > "$page"
gzip -9n -c "$page" > "$sortie"
rm -f "$page"
