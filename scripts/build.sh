#!/usr/bin/env bash
# Configures and builds everything into build/ (or $BUILD_DIR). CXX names
# another compiler than the system's default (CXX=clang++), built in a
# folder of its own, build-<compiler>/, since a build folder keeps the
# compiler it was made with.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build${CXX:+-$(basename "$CXX")}}"
compiler=()
[[ -n "${CXX:-}" ]] && compiler=(-DCMAKE_CXX_COMPILER="$CXX")
# ULMORA_DEBUG_INFO=0 leaves out debug information: the test run builds from
# scratch and has no use for it, and it nearly halves the compile time.
flags=()
if [[ "${ULMORA_DEBUG_INFO:-1}" == 0 ]]; then
    flags+=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG")
else
    flags+=(-UCMAKE_CXX_FLAGS_RELWITHDEBINFO)
fi
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${compiler[@]}" "${flags[@]}" >/dev/null
cmake --build "$build" -j "$(nproc)"
