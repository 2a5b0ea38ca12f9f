# The world of a real-window test, sourced by the test script as its first step:
#
#   source "$(dirname "${BASH_SOURCE[0]}")/session.sh" "${BASH_SOURCE[0]}" "$@"
#
# Exits 77 (skipped) when Xvfb, xdotool, dbus-run-session or pyatspi is missing. Otherwise the
# rest of the script runs again inside a D-Bus session of its own, on which the AT-SPI bus starts
# when the program asks for it; both end with the test. HOME and the XDG folders point into a
# scratch folder ($RW_TMP), so that neither the program nor the accessibility services read or
# write the user's own settings. The program shows on an X server of the test's own (RW_XVFB_ARGS
# adds to its command line), never on the user's desktop. Afterwards:
#   $rw_python  a python3 that loads pyatspi
#   $RW_TMP     the scratch folder, removed at the end
#   app_pid     set it to the pid of a started program: it is killed at the end

# Where the tests must run (TONVIK_REALWINDOW_REQUIRED=1, as in CI), a missing tool fails them.
rw_skip() {
    if [ "${TONVIK_REALWINDOW_REQUIRED:-0}" = 1 ]; then
        echo "FAIL: $1 (scripts/install-deps.sh installs it)"
        exit 1
    fi
    echo "SKIP: $1"
    exit 77
}
command -v Xvfb >/dev/null || rw_skip "Xvfb is not installed (package xvfb)"
command -v xdotool >/dev/null || rw_skip "xdotool is not installed"
command -v dbus-run-session >/dev/null || rw_skip "dbus-run-session is not installed (package dbus)"
# pyatspi comes with the system's Python, which another python3 on PATH may not see.
rw_python=
for p in python3 /usr/bin/python3; do
    if command -v "$p" >/dev/null && "$p" -c 'import pyatspi' 2>/dev/null; then
        rw_python=$p
        break
    fi
done
[ -n "$rw_python" ] || rw_skip "python3-pyatspi is not installed"
export rw_python

if [ -z "${RW_TMP:-}" ]; then
    # The scratch folders are set before the bus starts, so the services it starts use them too.
    RW_TMP=$(mktemp -d)
    export RW_TMP HOME="$RW_TMP/home" XDG_CONFIG_HOME="$RW_TMP/config" XDG_DATA_HOME="$RW_TMP/data" \
        XDG_CACHE_HOME="$RW_TMP/cache" XDG_STATE_HOME="$RW_TMP/state" XDG_RUNTIME_DIR="$RW_TMP/runtime"
    mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$XDG_STATE_HOME"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    # No desktop of the user's: Qt's own dialogs, as a fresh session shows them.
    unset XDG_CURRENT_DESKTOP DESKTOP_SESSION QT_QPA_PLATFORMTHEME GTK_MODULES SESSION_MANAGER
    # Nor the user's display or accessibility bus.
    unset DISPLAY WAYLAND_DISPLAY AT_SPI_BUS_ADDRESS
    # dbus-run-session ends with the script; the folder goes with it, whatever the script did.
    rw_status=0
    dbus-run-session -- bash "$@" || rw_status=$?
    rm -rf "$RW_TMP"
    exit "$rw_status"
fi

xvfb_pid=
app_pid=
rw_cleanup() {
    # Each step whatever the one before gave: an X server left running would keep the test's
    # output open, and the test would hang until its time-out.
    set +e
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
}
trap rw_cleanup EXIT

# shellcheck disable=SC2086 # the extra arguments are words
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp ${RW_XVFB_ARGS:-} \
    3>"$RW_TMP/display" 2>"$RW_TMP/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 200); do
    [ -s "$RW_TMP/display" ] && break
    sleep 0.1
done
[ -s "$RW_TMP/display" ] || { echo "Xvfb did not start:"; cat "$RW_TMP/xvfb.log"; exit 1; }
export DISPLAY=":$(cat "$RW_TMP/display")"

export QT_QPA_PLATFORM=xcb QT_FONT_DPI=96 LANG=C.UTF-8 LC_ALL=C.UTF-8 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
