#!/usr/bin/env bash
# Installs what is missing, builds, and starts ulmora on the embedded databases.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh"
exec "${BUILD_DIR:-$root/build${CXX:+-$(basename "$CXX")}}/ulmora" "$@"
