#!/usr/bin/env bash
# Builds moktur and runs every test. MOKTUR_SANITIZE=1 builds with AddressSanitizer and UBSan
# (in build-asan/); BUILD_DIR overrides the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-machine.sh
sanitize=${MOKTUR_SANITIZE:-0}
if [ "$sanitize" = 1 ]; then
  build=${BUILD_DIR:-build-asan}
  extra=(-DMOKTUR_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
else
  build=${BUILD_DIR:-build}
  extra=()
fi
jobs=$(nproc)
cmake -S . -B "$build" "${extra[@]}" >/dev/null
cmake --build "$build" -j "$jobs"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 300
