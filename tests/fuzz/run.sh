#!/usr/bin/env bash
# Builds the fuzz targets with clang in their own build folder and runs them for a bounded time,
# shared between them: run.sh [seconds, default 60]. Inputs that crash a target are kept in its
# regressions folder, which the normal tests replay on every run: regressions/ for the best-times
# file (the records tests), tune-regressions/ for the tune's reading (the tune tests).
set -euo pipefail
seconds=${1:-60}
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${PIKO_FUZZ_BUILD:-$root/build-fuzz}

cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPIKO_FUZZ=ON >/dev/null
cmake --build "$build" --target best_times_fuzz tune_reading_fuzz -j"$(nproc)"

# New inputs grow a scratch corpus; the seeds in the tree stay as they are. The best-times target
# saves into TMPDIR, in memory where the machine has it.
work=$(mktemp -d)
scratch=$(mktemp -d -p "$( [ -d /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")")
trap 'rm -rf "$work" "$scratch"' EXIT
mkdir -p "$here/regressions" "$here/tune-regressions" "$work/best-times" "$work/tune"
half=$(( (seconds + 1) / 2 ))

TMPDIR=$scratch "$build/tests/fuzz/best_times_fuzz" -max_len=4096 -max_total_time="$half" -timeout=10 \
    -artifact_prefix="$here/regressions/" "$work/best-times" "$here/corpus" "$here/regressions"

# The tune's seeds: the game's tune, the tests' tunes of a player's own, and the file format's
# corners in tune-corpus/. Each input plays a second of sound, so the inputs stay tune-sized.
seeds=("$root/assets/piko.mid" "$root"/tests/tune/fixtures/*.mid "$here"/tune-corpus/*.mid)
"$build/tests/fuzz/tune_reading_fuzz" -max_len=8192 -max_total_time="$half" -timeout=10 \
    -artifact_prefix="$here/tune-regressions/" -seed_inputs="$(IFS=,; echo "${seeds[*]}")" \
    "$work/tune" "$here/tune-regressions"
