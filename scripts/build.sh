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
# Debug information is left out unless ULMORA_DEBUG_INFO=1: it nearly doubles
# the compile time, and the program and the test run share one configuration,
# so that running one after the other builds the tree once.
flags=()
if [[ "${ULMORA_DEBUG_INFO:-0}" == 0 ]]; then
    flags+=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG")
else
    flags+=(-UCMAKE_CXX_FLAGS_RELWITHDEBINFO)
fi
# ccache, where it is installed, serves a rebuild of what an earlier build or
# another checkout already compiled.
command -v ccache >/dev/null && flags+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${compiler[@]}" "${flags[@]}" >/dev/null
cmake --build "$build" -j "$(nproc)"
