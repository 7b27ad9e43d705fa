#!/usr/bin/env bash
# Configures and builds everything into build/ (or $BUILD_DIR).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
# ULMORA_DEBUG_INFO=0 leaves out debug information: the test run builds from
# scratch and has no use for it, and it nearly halves the compile time.
flags=()
if [[ "${ULMORA_DEBUG_INFO:-1}" == 0 ]]; then
    flags+=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG")
else
    flags+=(-UCMAKE_CXX_FLAGS_RELWITHDEBINFO)
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${flags[@]}" >/dev/null
cmake --build "$build" -j "$(nproc)"
