#!/usr/bin/env bash
# Installs what Tonvik needs to build, run and test on Debian 12. Safe to run again.
set -euo pipefail
packages=(build-essential cmake ninja-build qt6-base-dev qt6-svg-dev libqt6svg6 libbenchmark-dev
          fonts-liberation fonts-dejavu-core libarchive-dev libarchive-tools poppler-utils xvfb xdotool
          qt6-translations-l10n cups dbus at-spi2-core python3-pyatspi)
# Qt's private Gui headers: offscreen, accessibility events are switched on only through them.
packages+=(qt6-base-private-dev)
# Building the Debian package and checking what it installs; xwd for the README's picture.
packages+=(dpkg-dev desktop-file-utils shared-mime-info libxml2-utils xdg-utils x11-apps)
# Sound: PulseAudio's API, audio files, a sound server for the tests; Qt Multimedia for the
# latency comparison in bench_sound.
packages+=(libpulse-dev libsndfile1-dev pulseaudio pulseaudio-utils qt6-multimedia-dev)
# libFuzzer and the sanitizers' runtime for the fuzz harnesses.
packages+=(clang libclang-rt-14-dev)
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
