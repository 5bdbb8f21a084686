#!/usr/bin/env bash
# Builds the best-times fuzz target with clang in its own build folder and runs it for a bounded
# time: run.sh [seconds, default 60]. Inputs that crash it are kept in regressions/, which the
# records tests replay on every run.
set -euo pipefail
seconds=${1:-60}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${PIKO_FUZZ_BUILD:-$root/build-fuzz}

cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPIKO_FUZZ=ON >/dev/null
cmake --build "$build" --target best_times_fuzz -j"$(nproc)"

# New inputs grow a scratch corpus; the seeds in the tree stay as they are. The target saves into
# TMPDIR, in memory where the machine has it.
work=$(mktemp -d)
scratch=$(mktemp -d -p "$( [ -d /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")")
trap 'rm -rf "$work" "$scratch"' EXIT
mkdir -p "$here/regressions"
TMPDIR=$scratch "$build/tests/fuzz/best_times_fuzz" -max_len=4096 -max_total_time="$seconds" -timeout=10 \
    -artifact_prefix="$here/regressions/" "$work" "$here/corpus" "$here/regressions"
