#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (screens offscreen):
# a short fuzzing run of the import parsers and validators (a fixed seed,
# so that a run can be repeated), then the suite.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
ULMORA_DEBUG_INFO="${ULMORA_DEBUG_INFO:-0}" bash "$root/scripts/build.sh"
FUZZ_DIR="${BUILD_DIR:-$root/build}/fuzz" bash "$root/scripts/fuzz.sh" "${FUZZ_SECONDS:-15}" -seed="${FUZZ_SEED:-1}" >"${BUILD_DIR:-$root/build}/fuzz.log" 2>&1 \
    || { tail -n 40 "${BUILD_DIR:-$root/build}/fuzz.log"; exit 1; }
echo "fuzzing: $(grep -E '^Done [0-9]+ runs' "${BUILD_DIR:-$root/build}/fuzz.log" || echo 'no summary')"
cd "${BUILD_DIR:-$root/build}"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" --timeout 300
