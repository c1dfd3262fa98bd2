#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; then the same tests under
# AddressSanitizer and UndefinedBehaviorSanitizer, and each fuzz target once over its corpus.
# KRM_SKIP_SANITIZE=1 or KRM_SKIP_FUZZ=1 leave out the second and third pass.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
export XDG_RUNTIME_DIR=$(mktemp -d)
chmod 700 "$XDG_RUNTIME_DIR"
"$root/scripts/build.sh"
(cd "${KRM_BUILD_DIR:-$root/build}" && ctest --output-on-failure -j2)

if [ "${KRM_SKIP_SANITIZE:-0}" != 1 ]; then
  echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
  asan=${KRM_ASAN_BUILD_DIR:-$root/build-asan}
  KRM_BUILD_DIR=$asan KRM_BUILD_TYPE=Debug "$root/scripts/build.sh" -DKRM_SANITIZE=ON
  # Any report ends the test with a failure: errors abort, leaks fail the exit status.
  (cd "$asan" &&
    ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=1 \
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp:print_suppressions=0 \
    ctest --output-on-failure -j2)
fi

if [ "${KRM_SKIP_FUZZ:-0}" != 1 ]; then
  echo "== fuzz corpus replay"
  KRM_FUZZ_BUILD_DIR=${KRM_FUZZ_BUILD_DIR:-$root/build-fuzz} "$root/fuzz/run" --replay
fi
