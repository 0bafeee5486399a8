# Shared set-up of run.sh, test.sh and bench.sh: installs the Debian
# packages that are missing, then configures and builds into a build folder.
# Sourced, not run.

velmora_root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

velmora_install() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installation de : ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then sudo="sudo"; else
      echo "Il faut être root (ou avoir sudo) pour installer : ${missing[*]}" >&2; return 1; fi
  fi
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq || return 1
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" || return 1
}

velmora_build() {
  # velmora_build DIR [cmake options...]
  local dir="$1"; shift
  velmora_install qt6-base-dev qt6-translations-l10n libgl-dev cmake ninja-build g++ || return 1
  cmake -S "$velmora_root" -B "$velmora_root/$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null || return 1
  cmake --build "$velmora_root/$dir" -j"$(nproc)" || return 1
}
