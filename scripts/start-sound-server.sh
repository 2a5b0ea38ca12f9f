#!/usr/bin/env bash
# Starts a PulseAudio server with a null sink "tonvik_null" as its default output, unless one
# answers already, so that the sound tests play through a real server. Safe to run again.
# Where this cannot be done (PulseAudio not installed, the server does not start), it says so
# and the tests that need a server report themselves skipped. PipeWire's PulseAudio service
# would serve the same clients; Debian's pulseaudio package is the smaller one to start
# without a session.
set -uo pipefail
sink=tonvik_null

skip() {
    echo "sound server: $1; the sound-server tests will be skipped" >&2
    exit 0
}
command -v pulseaudio >/dev/null && command -v pactl >/dev/null || skip "PulseAudio is not installed"

if ! pactl info >/dev/null 2>&1; then
    # Run as root (CI) the server warns that it is meant for a user session; it serves all the
    # same. No start-up script: only the modules the tests need, with the server kept alive.
    pulseaudio --daemonize=yes --exit-idle-time=-1 --disallow-exit=yes --disallow-module-loading=no \
        --log-target=stderr -n \
        --load="module-native-protocol-unix auth-anonymous=1" \
        --load="module-null-sink sink_name=$sink sink_properties=device.description=Tonvik-null" \
        2>/dev/null || true
    for _ in $(seq 50); do
        pactl info >/dev/null 2>&1 && break
        sleep 0.2
    done
fi
pactl info >/dev/null 2>&1 || skip "the PulseAudio server did not start"
if ! pactl list short sinks | grep -q "$sink"; then
    pactl load-module module-null-sink sink_name=$sink sink_properties=device.description=Tonvik-null >/dev/null ||
        skip "cannot add the null sink $sink"
fi
pactl set-default-sink "$sink" || skip "cannot make $sink the default output"
echo "sound server: $sink ready"
