#!/usr/bin/env bash
# Installs what is missing, builds, and starts TarvoKRM (arguments are passed on).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
# Only the window and the simulator its demo starts; scripts/test.sh builds the rest.
KRM_BUILD_TARGETS="TarvoKRM krmsim" "$root/scripts/build.sh"
# With no arguments it runs on the controller simulator (demo mode).
[ $# -gt 0 ] || set -- --demo
exec "${KRM_BUILD_DIR:-$root/build}/bin/TarvoKRM" "$@"
