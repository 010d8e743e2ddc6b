#!/usr/bin/env bash
# Installs what RUZ needs to build (Debian 12 packages) and builds it in build/.
# Sourced by run-ruz.sh and run-tests.sh.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
packages=(cmake g++ pkg-config ccache qt6-base-dev libsqlcipher-dev libcanberra-dev libgtest-dev libgmock-dev poppler-utils
          desktop-file-utils appstream
          qt6-svg-dev qt6-l10n-tools qt6-translations-l10n qt6-tools-dev qtkeychain-qt6-dev)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release
cmake --build "$root/build" -j"$(nproc)"
