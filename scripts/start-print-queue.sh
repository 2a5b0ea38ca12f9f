#!/usr/bin/env bash
# Starts the CUPS scheduler unless it runs already and sets up the printer queue "Tonvik-PDF"
# that the print-queue test prints through: CUPS's generic PDF driver writing each job to
# /var/tmp/tonvik-print-queue/job.pdf. Safe to run again. Where this cannot be done (CUPS not
# installed, no root), it says so and the test reports itself skipped.
set -uo pipefail
queue=Tonvik-PDF
ppd=/usr/share/ppd/cupsfilters/Generic-PDF_Printer-PDF.ppd
out=/var/tmp/tonvik-print-queue
files=/etc/cups/cups-files.conf

skip() {
    echo "print queue: $1; the queue test will be skipped" >&2
    exit 0
}
command -v cupsd >/dev/null && command -v lpadmin >/dev/null && [ -f "$ppd" ] || skip "CUPS is not installed"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo -n"
running() { lpstat -r 2>/dev/null | grep -qx "scheduler is running"; }

# A queue may write to a file only where the scheduler allows it.
if ! grep -qx "FileDevice Yes" "$files" 2>/dev/null; then
    echo "FileDevice Yes" | $sudo tee -a "$files" >/dev/null || skip "cannot allow file devices in $files"
    if running && [ -f /run/cups/cupsd.pid ]; then
        $sudo kill -HUP "$(cat /run/cups/cupsd.pid)"
        sleep 1
    fi
fi
if ! running; then
    $sudo cupsd 2>/dev/null || true
fi
for _ in $(seq 50); do
    running && break
    sleep 0.2
done
running || skip "the CUPS scheduler did not start"

$sudo mkdir -p "$out" && $sudo chmod 0777 "$out" || skip "cannot make $out"
if ! lpstat -v "$queue" >/dev/null 2>&1; then
    # lpadmin warns that drivers are deprecated; the queue works all the same.
    $sudo lpadmin -p "$queue" -E -v "file://$out/job.pdf" -P "$ppd" 2>/dev/null || skip "cannot add the queue $queue"
fi
echo "print queue: $queue ready"
