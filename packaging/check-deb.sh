#!/usr/bin/env bash
# Builds the Debian package from a build folder and checks it:
#   1. its control fields and dependencies;
#   2. unpacked into a scratch root (dpkg -x): the installed tree and one start of the program
#      (tests/install/install_layout.sh), without touching the machine;
#   3. as root, installed into the machine with apt, which resolves its Depends against
#      Debian's archive and runs the desktop, MIME and icon triggers: started from the shell and
#      as the menu does, the file types lead to it; then purged, and nothing of it is left.
#
#     packaging/check-deb.sh [build folder]      (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

(cd "$build" && cpack -G DEB >"$scratch/cpack.log" 2>&1) || { cat "$scratch/cpack.log"; exit 1; }
deb=$(ls -t "$build"/tonvik_*.deb | head -n1)
echo "package: $deb"
dpkg-deb --field "$deb" Package Version Architecture Section Maintainer Depends Recommends

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
depends=$(dpkg-deb --field "$deb" Depends)
for dep in libqt6widgets6 libqt6svg6 libqt6printsupport6 libarchive13 libstdc++6 fonts-liberation \
           fonts-dejavu-core xdg-utils; do
    grep -Eq "(^|, )${dep//+/\\+}( |,|$)" <<<"$depends" || fail "Depends lacks $dep"
done
[ "$(dpkg-deb --field "$deb" Section)" = hamradio ] || fail "Section is not hamradio"

dpkg -x "$deb" "$scratch/root"
bash "$root/tests/install/install_layout.sh" --installed "$scratch/root/usr" || fail "the unpacked tree"

if [ "$(id -u)" -ne 0 ]; then
    echo "note: not root, the package is not installed into the machine"
elif dpkg-query -W -f='${Status}' tonvik 2>/dev/null | grep -q 'install ok installed'; then
    echo "note: a tonvik package is already installed here; it is left alone"
else
    apt=(apt-get -o DPkg::Lock::Timeout=600 -y -qq --no-install-recommends)
    DEBIAN_FRONTEND=noninteractive "${apt[@]}" install "$deb" >"$scratch/apt.log" 2>&1 ||
        { cat "$scratch/apt.log"; exit 1; }
    files=$(dpkg -L tonvik | sort)

    # From the shell, and as a menu does: the entry's Exec line, its %f given the reset switch
    # (a file would open the window and wait).
    mkdir -p "$scratch/home" "$scratch/runtime"
    chmod 700 "$scratch/runtime"
    run() {
        env -u XDG_CONFIG_HOME HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch/runtime" QT_QPA_PLATFORM=offscreen \
            timeout 60 "$@"
    }
    [ "$(command -v tonvik)" = /usr/bin/tonvik ] || fail "tonvik is not on PATH"
    run tonvik /resetclose || fail "tonvik /resetclose from the shell"
    exec_line=$(sed -n 's/^Exec=//p' /usr/share/applications/tonvik.desktop)
    read -r -a command <<<"${exec_line//%f//resetclose}"
    run "${command[@]}" || fail "the menu entry's command '$exec_line'"
    grep -qi "^D1file=/usr/lib/tonvik/MorseInt.dic" "$scratch/home/.config/Tonvik/Tonvik.ini" ||
        fail "the installed program did not list its dictionaries"

    # The triggers ran: the MIME database knows the types and the desktop database names
    # Tonvik as their program.
    grep -q ':text/x-tonvik-mrc:\*\.mrc$' /usr/share/mime/globs2 || fail "*.mrc is not in the MIME database"
    grep -q ':text/x-tonvik-dictionary:\*\.dic$' /usr/share/mime/globs2 || fail "*.dic is not in the MIME database"
    for type in text/x-tonvik-mrc text/x-tonvik-dictionary; do
        grep -q "^$type=.*tonvik.desktop" /usr/share/applications/mimeinfo.cache ||
            fail "$type does not open Tonvik"
    done

    DEBIAN_FRONTEND=noninteractive "${apt[@]}" purge tonvik >"$scratch/apt.log" 2>&1 ||
        { cat "$scratch/apt.log"; exit 1; }
    dpkg-query -W -f='${Status}' tonvik 2>/dev/null | grep -q 'ok installed' && fail "tonvik is still installed"
    left=$(while read -r f; do
        [ -e "$f" ] || [ -L "$f" ] || continue
        [ -d "$f" ] && [ ! -L "$f" ] && [ -n "$(dpkg -S "$f" 2>/dev/null)" ] && continue
        echo "$f"
    done <<<"$files")
    [ -z "$left" ] || fail "left after removal: $left"
    grep -q tonvik /usr/share/mime/globs2 && fail "the MIME database still knows Tonvik's types"
    grep -q tonvik /usr/share/applications/mimeinfo.cache 2>/dev/null && fail "the desktop database still names Tonvik"
    echo "installed into the machine, started, and purged"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures package check(s) failed" >&2
    exit 1
fi
echo "package checks passed"
