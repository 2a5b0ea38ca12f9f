#!/usr/bin/env bash
# Runs one libFuzzer harness over its seed corpus for a number of seconds:
#   scripts/fuzz.sh fuzz_dictionary 3600 [more libFuzzer options]
# Builds the harnesses first (clang, AddressSanitizer and UndefinedBehaviorSanitizer, in
# build-fuzz). New inputs go to build-fuzz/fuzz/work/<harness>, never into the repository's
# seeds; a crash, a sanitizer report, a leak, a timeout or running out of memory ends the run
# with a failure and leaves the input in build-fuzz/fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 2 ]; then
    echo "usage: $0 <harness> <seconds> [libFuzzer options...]   harnesses:" $(cd fuzz && ls fuzz_*.cpp | sed 's/\.cpp//') >&2
    exit 2
fi
harness=$1
seconds=$2
shift 2
build=${TONVIK_FUZZ_BUILD:-build-fuzz}
if [ ! -f "$build/CMakeCache.txt" ]; then
    CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTONVIK_WERROR=ON \
        -DTONVIK_CORE_ONLY=ON -DTONVIK_FUZZ=ON >/dev/null
fi
cmake --build "$build" --target "$harness" >/dev/null
work="$build/fuzz/work/$harness"
findings="$build/fuzz/findings"
mkdir -p "$work" "$findings"
# Leaks are reported per input; Qt's caches that live to the end of the process are not.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}
# Documents and settings are written through a temporary file that is synced: in memory
# that costs little.
[ -d /dev/shm ] && export TMPDIR=${TMPDIR:-/dev/shm}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
exec "$build/fuzz/$harness" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=2048 \
    -max_len=8192 -print_final_stats=1 -artifact_prefix="$findings/$harness-" "$@" "$work" "fuzz/corpus/$harness"
