#!/usr/bin/env bash
# Runs one real-window test written in Python in a session of its own (see session.sh).
#
#   run.sh TEST.py TONVIK [ARGUMENT...]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/session.sh" "${BASH_SOURCE[0]}" "$@"
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
test=$1
shift
"$rw_python" "$here/$test" "$@"
