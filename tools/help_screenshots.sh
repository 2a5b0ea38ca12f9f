#!/usr/bin/env bash
# Takes the pictures of Tonvik's windows that the help pages show, in English and Russian,
# under a virtual X server, and writes them into data/help/<language>/images. Run it again
# after a change of the interface; the next build puts the pictures into the help archives.
#
#     tools/help_screenshots.sh [build folder]      (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)

take() {
    cmake --build "$build" --target tonvik_shots tonvik_data tonvik_help lanterna
    for lang in en ru; do
        out="$root/data/help/$lang/images"
        mkdir -p "$out"
        # A fixed screen and resolution, so that the pictures do not depend on the machine.
        QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 QT_AUTO_SCREEN_SCALE_FACTOR=0 LANG=C.UTF-8 \
            xvfb-run -a -s "-screen 0 1280x1024x24 -dpi 96" \
            "$build/tonvik_shots" "$build" "$lang" "$out"
    done
}

take
# The help viewer's picture shows a help page with its pictures: once more, with the archives
# rebuilt from the new pictures.
take
