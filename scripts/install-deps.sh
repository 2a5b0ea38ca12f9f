#!/usr/bin/env bash
# Installs what Tonvik needs to build, run and test on Debian 12. Safe to run again.
set -euo pipefail
packages=(build-essential cmake ninja-build qt6-base-dev qt6-svg-dev libqt6svg6 libbenchmark-dev
          fonts-liberation fonts-dejavu-core libarchive-dev libarchive-tools poppler-utils xvfb xdotool
          qt6-translations-l10n cups dbus at-spi2-core python3-pyatspi
          clang libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
