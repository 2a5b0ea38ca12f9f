#!/usr/bin/env bash
# Takes the README's picture of the real main window: starts the built program under a virtual
# X server with a fresh settings folder, types a line into the upper pane with real key events,
# and writes the window as docs/tonvik.png. Needs xvfb, xdotool and xwd (package x11-apps).
#
#     tools/window_screenshot.sh [build folder]      (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
out=$root/docs/tonvik.png

if [ -z "${TONVIK_SHOT_DISPLAY:-}" ]; then
    TONVIK_SHOT_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" bash "$0" "$build"
fi
tmp=$(mktemp -d)
app_pid=
trap '[ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null; rm -rf "$tmp"' EXIT

env -u XDG_CONFIG_HOME HOME="$tmp" QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=1 LANG=C.UTF-8 "$build/tonvik" &
app_pid=$!
win=$(xdotool search --sync --onlyvisible --name '^Tonvik - \[Untitled\]' | head -n1)
xdotool windowsize "$win" 720 420
sleep 1
xdotool mousemove --window "$win" 200 80 click 1
xdotool type --delay 40 'CQ CQ DE TONVIK'
sleep 1
xwd -silent -id "$win" >"$tmp/window.xwd"

# XWD (ZPixmap, 32 bits per pixel) to PNG.
python3 - "$tmp/window.xwd" "$out" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
h = struct.unpack(">25I", data[:100])
header_size, fmt, width, height, byte_order, bpp, stride, ncolors = h[0], h[2], h[4], h[5], h[7], h[11], h[12], h[19]
assert fmt == 2 and bpp == 32, "expected a 32-bit ZPixmap"
pixels = data[header_size + 12 * ncolors:]
rows = []
for y in range(height):
    line = pixels[y * stride:y * stride + 4 * width]
    row = bytearray(b"\0")
    for x in range(0, 4 * width, 4):
        b, g, r = (line[x], line[x + 1], line[x + 2]) if byte_order == 0 else (line[x + 3], line[x + 2], line[x + 1])
        row += bytes((r, g, b))
    rows.append(bytes(row))
def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b"")
open(sys.argv[2], "wb").write(png)
print(sys.argv[2])
PY
