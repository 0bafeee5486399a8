#!/usr/bin/env bash
# Installs what is missing, builds the Debian package of Velmora with CPack
# into build-package/, and checks it: its contents, lintian (no error), the
# desktop entry and the AppStream metadata with their validators.
#   ./package.sh            build and check build-package/velmora_VERSION_ARCH.deb
#   ./package.sh --install  then install it with dpkg -i (as root or through
#                           sudo) and play a match with /usr/bin/velmora-match
set -euo pipefail
source "$(dirname "$0")/scripts_common.sh"
installer=0
case "${1:-}" in
  "") ;;
  --install) installer=1 ;;
  *) echo "usage : ./package.sh [--install]" >&2; exit 2 ;;
esac
velmora_install dpkg-dev file lintian desktop-file-utils appstream
# Built with Debian's own compiler and linker flags, hardening included.
drapeaux() { (cd "$velmora_root" && DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1"); }
velmora_build build-package -DCMAKE_BUILD_TYPE=Release -DVELMORA_TESTS=OFF \
  "-DCMAKE_CXX_FLAGS=$(drapeaux CPPFLAGS) $(drapeaux CXXFLAGS)" "-DCMAKE_EXE_LINKER_FLAGS=$(drapeaux LDFLAGS)"
dir="$velmora_root/build-package"
rm -f "$dir"/velmora_*.deb
(cd "$dir" && cpack -G DEB >/dev/null)
deb=$(ls "$dir"/velmora_*.deb)
echo "paquet: $deb"

echec() { echo "package.sh: $*" >&2; exit 1; }
id=$(sed -n 's/^Icon=//p' "$dir/paquet/"*.desktop)
contenu=$(dpkg-deb --contents "$deb")
for f in usr/bin/velmora usr/bin/velmora-match usr/bin/velmora-generer usr/bin/velmora-bench \
         usr/share/velmora/VELMORA.HLP usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml \
         usr/share/icons/hicolor/scalable/apps/$id.svg usr/share/icons/hicolor/48x48/apps/$id.png \
         usr/share/man/man1/velmora-match.1.gz usr/share/doc/velmora/copyright usr/share/doc/velmora/changelog.gz; do
  grep -q " \./$f\$" <<<"$contenu" || echec "$f manque dans le paquet"
done
dpkg-deb --field "$deb" Package Version Architecture Maintainer Depends

extrait=$(mktemp -d)
trap 'rm -rf "$extrait"' EXIT
dpkg-deb --extract "$deb" "$extrait"
desktop-file-validate "$extrait/usr/share/applications/$id.desktop"
appstreamcli validate --no-net "$extrait/usr/share/metainfo/$id.metainfo.xml"
lintian --fail-on error --tag-display-limit 0 "$deb"
echo "paquet vérifié: $deb"

if [ "$installer" = 1 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  # dpkg -i leaves the missing dependencies to apt-get, which installs them.
  $sudo dpkg -i "$deb" || $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -f -y -qq
  /usr/bin/velmora-match --robots 9 | grep -E "^(status|ticks|robot 9|warnings):"
  /usr/bin/velmora-match --version
fi
