#!/usr/bin/env bash
# installation.sh BUILD_DIR VERSION ID: installs the build into a temporary
# prefix (never into the system) and checks what a desktop and a user get.
set -euo pipefail
build=$1
version=$2
id=$3
prefixe=$(mktemp -d)
trap 'rm -rf "$prefixe"' EXIT
echec() { echo "ÉCHEC : $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefixe" >/dev/null

commandes=(velmora velmora-match velmora-generer velmora-bench)
attendus=(share/velmora/VELMORA.HLP share/applications/$id.desktop share/metainfo/$id.metainfo.xml
          share/icons/hicolor/scalable/apps/$id.svg share/doc/velmora/copyright share/doc/velmora/changelog.gz)
for taille in 16 22 24 32 48 64 128 256; do
  attendus+=(share/icons/hicolor/${taille}x$taille/apps/$id.png)
done
for c in "${commandes[@]}"; do
  attendus+=(bin/$c share/man/man1/$c.1.gz)
done
for f in "${attendus[@]}"; do
  [ -s "$prefixe/$f" ] || echec "$f n'est pas installé"
done
[ -x "$prefixe/bin/velmora" ] || echec "bin/velmora n'est pas exécutable"

# Each icon is of the size its directory says.
for taille in 16 22 24 32 48 64 128 256; do
  dims=$(identify -format '%wx%h' "$prefixe/share/icons/hicolor/${taille}x$taille/apps/$id.png")
  [ "$dims" = "${taille}x$taille" ] || echec "icône ${taille}x$taille de $dims"
done

desktop-file-validate "$prefixe/share/applications/$id.desktop" || echec "entrée de menu refusée"
grep -qx "Icon=$id" "$prefixe/share/applications/$id.desktop" || echec "l'entrée de menu ne nomme pas l'icône"
# The screenshot is on the project's site: the validator does not fetch it.
appstreamcli validate --no-net --pedantic --explain "$prefixe/share/metainfo/$id.metainfo.xml" \
  || echec "métadonnées AppStream refusées"
grep -q "<release version=\"$version\"" "$prefixe/share/metainfo/$id.metainfo.xml" \
  || echec "les métadonnées n'ont pas la version $version"

# Every command answers --help and --version without a display, and its
# manual page is its --help, read without a warning.
for c in "${commandes[@]}"; do
  v=$(env -u DISPLAY "$prefixe/bin/$c" --version) || echec "$c --version"
  [ "$v" = "version: $version" ] || echec "$c --version : $v"
  page=$(zcat "$prefixe/share/man/man1/$c.1.gz")
  grep -q "^\.TH ${c^^} 1 .*Velmora $version" <<<"${page//\\-/-}" || echec "en-tête de la page de $c"
  while IFS= read -r option; do
    grep -qF -- "${option//-/\\-}" <<<"$page" || echec "la page de $c n'a pas $option"
  done < <("$prefixe/bin/$c" --help | grep -oE '^ +--[a-z-]+' | tr -d ' ')
  if command -v man >/dev/null; then
    avis=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z \
             "$prefixe/share/man/man1/$c.1.gz" 2>&1 >/dev/null)
    [ -z "$avis" ] || echec "page de $c : $avis"
  fi
done

# The installed tool plays the default project's match.
sortie=$("$prefixe/bin/velmora-match" --robots 9) || echec "velmora-match --robots 9"
grep -q "^status: .*Durée : 1 mn 30 s" <<<"$sortie" || echec "velmora-match : $sortie"
grep -q "^robot 9: " <<<"$sortie" || echec "velmora-match n'a pas joué 9 robots"
echo "installation vérifiée dans $prefixe"
