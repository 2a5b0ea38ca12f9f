#!/usr/bin/env bash
# Keys "MORSE" into the real program on a real X display, once holding the space bar and once
# holding the mouse button, at 10 and 20 words per minute with exact timing, and checks that
# both give the right Morse and the right text.
#
#   key_word.sh TONVIK TIMED_INPUT
#
# It starts its own X server with key auto-repeat on and a short delay (150 ms),
# so that a dash held on the keyboard repeats at both rates, as it does with the usual 500 to
# 660 ms at slower ones. It runs in a session of its own (session.sh; skipped where the tools
# are missing) and finds the controls through AT-SPI, by their accessible names, as a screen
# reader does, so that no layout, font or dictionary name moves them out from under the pointer.
set -euo pipefail

tonvik=$1
player=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
word=MORSE
morse='- -   - - -   . - .   . . .   .'

# Key auto-repeat on with a short delay, for an X server of the test's own.
RW_XVFB_ARGS="-ardelay 150 -arinterval 25"
source "$here/session.sh" "${BASH_SOURCE[0]}" "$@"
tmp=$RW_TMP
python=$rw_python

config="$XDG_CONFIG_HOME/Tonvik/Tonvik.ini"
doc="$tmp/word.txt"
dic="$(cd "$(dirname "$tonvik")" && pwd)/MorseInt.dic"
[ -f "$dic" ] || { echo "no dictionary beside the program: $dic"; exit 1; }

# The element lengths of the word, in dot lengths: a mark of 1 or 3, a gap of 1 inside a
# letter, 3 between letters.
declare -A code=([M]='--' [O]='---' [R]='.-.' [S]='...' [E]='.')
chain() { # input unit-seconds: the keying after the switch-on, as timed_input commands
    local down up out='' first=1
    if [ "$1" = keyboard ]; then down='keydown space' up='keyup space'; else down='mousedown 1' up='mouseup 1'; fi
    local i j letter
    for ((i = 0; i < ${#word}; i++)); do
        letter=${code[${word:i:1}]}
        [ $first = 1 ] || out+=" sleep $(calc "3 * $2")"
        first=0
        for ((j = 0; j < ${#letter}; j++)); do
            [ "$j" = 0 ] || out+=" sleep $2"
            if [ "${letter:j:1}" = . ]; then out+=" $down sleep $2 $up"; else out+=" $down sleep $(calc "3 * $2") $up"; fi
        done
    done
    echo "$out"
}
calc() { awk "BEGIN { printf \"%.4f\", $1 }"; }

# Waits until the document file holds something other than $1; prints it without CRs and
# without the spaces around it.
saved() {
    local text
    for _ in $(seq 100); do
        text=$(tr -d '\r' <"$doc" | sed 's/^ *//; s/ *$//')
        if [ -n "$text" ] && [ "$text" != "$1" ]; then
            echo "$text"
            return
        fi
        sleep 0.05
    done
    echo "(nothing saved)"
}

failures=0
key_word() { # input wpm
    local input=$1 wpm=$2
    local unit
    unit=$(calc "1.2 / $wpm")
    # The rate, and the one dictionary the word is keyed in (the one with keyed spacing), by its
    # file: no first-start list, whose order and names may change, decides it.
    mkdir -p "$(dirname "$config")"
    printf '[options]\nWPM=%s\n[Dics]\nDCount=1\nD1file=%s\nD1name=Keyed test\n' \
        "$wpm" "$dic" >"$config"
    : >"$doc"
    "$tonvik" "$doc" >"$tmp/tonvik.log" 2>&1 &
    app_pid=$!
    timeout 20 xdotool search --sync --onlyvisible --name 'word\.txt' >/dev/null ||
        { echo "no window:"; cat "$tmp/tonvik.log"; exit 1; }
    # The controls by the names the English language file gives them.
    local switch_x switch_y key_x key_y top_x top_y bottom_x bottom_y places
    places=$("$python" "$here/find_controls.py" tonvik 'switch=check box:Key emulator' \
        'key=check box:Morse key' 'top=text:Upper pane' 'bottom=text:Lower pane') ||
        { echo "the controls were not found:"; cat "$tmp/tonvik.log"; exit 1; }
    eval "$places"
    xdotool mousemove --sync "$bottom_x" "$bottom_y" click 1 sleep 0.3
    # One schedule from the switch-on to the end of the word. The ticks start with the switch, so
    # every edge of the keying falls 0.6 of a dot after a tick (a little over half, as the program
    # takes the click a moment after it comes): exact timing, with no edge near the ticks that
    # decide between a dot and a dash or between one space and none. The ten spaces that follow
    # the switch-on come and go before the word.
    local lead
    lead=$(calc "12.6 * $unit - 0.05")
    local late
    late=$("$player" mousemove "$switch_x" "$switch_y" sleep 0.2 click 1 sleep 0.05 mousemove "$key_x" "$key_y" \
        sleep "$lead" $(chain "$input" "$unit") sleep "$(calc "12 * $unit")")
    xdotool key --delay 0 ctrl+s
    local got_morse got_text
    got_morse=$(saved "")
    xdotool mousemove --sync "$top_x" "$top_y" click 1 sleep 0.3 key --delay 0 ctrl+s
    got_text=$(saved "$got_morse")
    kill "$app_pid"
    wait "$app_pid" 2>/dev/null || true
    app_pid=
    printf '%-8s at %2s wpm: %-6s [%s] (%s)\n' "$input" "$wpm" "$got_text" "$got_morse" "$late"
    if [ "$got_morse" != "$morse" ] || [ "$got_text" != "$word" ]; then
        echo "  expected $word [$morse]"
        # Each edge lies some 0.4 of a dot from a tick; input a quarter of a dot late was not
        # keyed with the exact timing this test is about.
        if awk "BEGIN { exit !($(echo "$late" | awk '{ print $3 }') > $unit * 1000 / 4) }"; then
            echo "  the input itself came late: the machine was too busy to key with exact timing"
        fi
        failures=$((failures + 1))
    fi
}

for wpm in 10 20; do
    key_word keyboard "$wpm"
    key_word mouse "$wpm"
done
[ "$failures" = 0 ] || { echo "$failures of 4 keyings gave the wrong word"; exit 1; }
