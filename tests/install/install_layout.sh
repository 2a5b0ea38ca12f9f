#!/usr/bin/env bash
# Checks Tonvik's installed tree and starts the installed program once.
#
#     install_layout.sh <build folder>          installs the build into a scratch prefix first
#     install_layout.sh --installed <prefix>    checks a tree already laid out (e.g. /usr of an
#                                               unpacked package)
#
# The program is started with a scratch HOME and must write nothing into its own folder, which
# a package puts where users cannot write.
set -euo pipefail

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
if [ "${1:-}" = "--installed" ]; then
    prefix=$(cd "$2" && pwd)
else
    prefix=$scratch/usr
    cmake --install "$1" --prefix "$prefix" >"$scratch/install.log" || { cat "$scratch/install.log"; exit 1; }
fi

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

app=$prefix/lib/tonvik
for f in tonvik en.ini ru.ini tonvik-defaults.ini pros.dic RuEnT.dic MorseInt.dic MorseRu.dic \
         MorseIntWritten.dic MorseRuWritten.dic Help/lanterna.exe Help/TonvikHelpen.7z Help/TonvikHelpRu.7z \
         ../../share/applications/tonvik.desktop ../../share/mime/packages/tonvik.xml \
         ../../share/icons/hicolor/scalable/apps/tonvik.svg; do
    [ -s "$app/$f" ] || fail "missing: $(realpath -m "$app/$f")"
done
[ -x "$app/tonvik" ] || fail "not executable: $app/tonvik"
[ -x "$app/Help/lanterna.exe" ] || fail "not executable: $app/Help/lanterna.exe"

# The command on PATH: a relative link into the program's folder.
link=$prefix/bin/tonvik
if [ ! -L "$link" ]; then
    fail "bin/tonvik is not a link"
elif [ "$(readlink "$link")" != "../lib/tonvik/tonvik" ]; then
    fail "bin/tonvik points to $(readlink "$link"), not ../lib/tonvik/tonvik"
elif [ "$(realpath "$link")" != "$(realpath "$app/tonvik")" ]; then
    fail "bin/tonvik does not lead to the program"
fi

# Every icon size is a PNG of that size.
python3 - "$prefix/share/icons/hicolor" 16 22 24 32 48 64 128 256 <<'PY' || failures=$((failures + 1))
import struct, sys
root, sizes = sys.argv[1], [int(s) for s in sys.argv[2:]]
bad = 0
for n in sizes:
    path = f"{root}/{n}x{n}/apps/tonvik.png"
    try:
        head = open(path, "rb").read(24)
    except OSError:
        print(f"FAIL: missing: {path}", file=sys.stderr); bad += 1; continue
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        print(f"FAIL: not a PNG: {path}", file=sys.stderr); bad += 1; continue
    w, h = struct.unpack(">II", head[16:24])
    if (w, h) != (n, n):
        print(f"FAIL: {path} is {w}x{h}", file=sys.stderr); bad += 1
sys.exit(1 if bad else 0)
PY

# The menu entry: valid, starts the command on PATH, names the installed icon and exactly the
# file types the MIME package declares.
desktop=$prefix/share/applications/tonvik.desktop
mimexml=$prefix/share/mime/packages/tonvik.xml
if [ -f "$desktop" ]; then
    if command -v desktop-file-validate >/dev/null; then
        desktop-file-validate "$desktop" || fail "desktop-file-validate rejects tonvik.desktop"
    else
        echo "note: desktop-file-validate not installed, the entry's syntax is not checked"
    fi
    grep -qx 'Exec=tonvik %f' "$desktop" || fail "Exec is not 'tonvik %f'"
    grep -qx 'Icon=tonvik' "$desktop" || fail "Icon is not 'tonvik'"
    grep -q '^Name\[ru\]=' "$desktop" || fail "no Russian name"
    grep -q '^Comment\[ru\]=' "$desktop" || fail "no Russian comment"
    entry_types=$(sed -n 's/^MimeType=//p' "$desktop" | tr ';' '\n' | sed '/^$/d' | sort)
    declared=$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$mimexml" 2>/dev/null | sort)
    [ -n "$entry_types" ] && [ "$entry_types" = "$declared" ] ||
        fail "MimeType= ($(echo $entry_types)) differs from tonvik.xml ($(echo $declared))"
fi

# The MIME package: the database tool reads it and maps the file names to Tonvik's types.
if [ -f "$mimexml" ]; then
    if command -v xmllint >/dev/null; then
        xmllint --noout "$mimexml" || fail "tonvik.xml is not well-formed"
    fi
    if command -v update-mime-database >/dev/null; then
        mkdir -p "$scratch/mime/packages"
        cp "$mimexml" "$scratch/mime/packages/"
        if ! XDG_DATA_DIRS="$scratch" PKGSYSTEM_ENABLE_FSYNC=0 update-mime-database "$scratch/mime" 2>"$scratch/mime.log" ||
            [ -s "$scratch/mime.log" ]; then
            cat "$scratch/mime.log" >&2
            fail "update-mime-database rejects tonvik.xml"
        fi
        for glob in 'text/x-tonvik-mrc:\*\.mrc' 'text/x-tonvik-mrc:\*\.mrb' 'text/x-tonvik-dictionary:\*\.dic'; do
            grep -q ":$glob\$" "$scratch/mime/globs2" 2>/dev/null || fail "no glob $glob in the MIME database"
        done
    else
        echo "note: update-mime-database not installed, the MIME package is not checked"
    fi
fi

# Started from the command on PATH, out of another folder, on a first start: it finds its data,
# seeds the dictionary list from its own folder, writes its settings into the user's folder and
# nothing into its own.
before=$(find "$prefix" -printf '%p %s %T@\n' | sort)
mkdir -p "$scratch/home" "$scratch/cwd"
status=0
(cd "$scratch/cwd" && env -u XDG_CONFIG_HOME HOME="$scratch/home" PATH="$prefix/bin:$PATH" \
     QT_QPA_PLATFORM=offscreen timeout 60 tonvik /resetclose) >"$scratch/run.log" 2>&1 || status=$?
[ "$status" -eq 0 ] || { cat "$scratch/run.log" >&2; fail "tonvik /resetclose ended with $status"; }
settings=$scratch/home/.config/Tonvik/Tonvik.ini
if [ ! -f "$settings" ]; then
    fail "no settings in \$HOME/.config/Tonvik/Tonvik.ini"
else
    grep -qx "D1file=$(realpath "$app")/MorseInt.dic" "$settings" ||
        fail "the first start did not list the installed dictionaries: $(grep -i '^D1file' "$settings")"
    grep -qix 'FontN=Courier New CYR' "$settings" || fail "/resetclose did not store the font"
fi
after=$(find "$prefix" -printf '%p %s %T@\n' | sort)
[ "$before" = "$after" ] || fail "the program changed its installed tree: $(diff <(echo "$before") <(echo "$after"))"

if [ "$failures" -ne 0 ]; then
    echo "$failures install check(s) failed" >&2
    exit 1
fi
echo "installed tree under $prefix: all checks passed"
