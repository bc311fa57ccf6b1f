#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: once in Release, once under
# AddressSanitizer + UndefinedBehaviorSanitizer, then builds the Debian package from the Release
# build and checks it, then a short libFuzzer run of the parsers, and last the Qt-free parts
# cross-built for Windows with their tests under Wine.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen
jobs="$(nproc)"

echo "== format =="
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

for preset in release asan; do
  echo "== $preset =="
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j"$jobs"
  ctest --preset "$preset" -j"$jobs"
done

echo "== package =="
rm -f build/release/package/*.deb
cpack --preset release
scripts/check-package.sh build/release/package/velmora_*.deb

echo "== fuzz =="
cmake --preset fuzz
cmake --build --preset fuzz -j"$jobs"
for fuzzer in build/fuzz/bin/fuzz_*; do
  [ -x "$fuzzer" ] || continue
  echo "$fuzzer"
  "$fuzzer" -max_total_time=5 -max_len=4096 -print_final_stats=0 2>&1 | tail -n 2
done
echo "== windows =="
# One Wine session for the whole stage: a persistent server with the prefix booted outside
# CTest, so that each test program starts in a moment and no Wine service holds CTest's pipes.
export WINEPREFIX="$PWD/build/wine-prefix" WINEDEBUG=-all
mkdir -p "$WINEPREFIX"
wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT
wine wineboot >/dev/null 2>&1 </dev/null
cmake --preset windows
cmake --build --preset windows -j"$jobs"
# Now and then Wine fails to start a program at all (no output, within milliseconds), more so on
# a loaded machine; a test that failed is run again, and a real failure fails every time.
ctest --preset windows -j"$jobs" -E '^windows_numbers$' --repeat until-pass:3
# The comparison with the Linux build's numbers, with its report of the cells that differ.
ctest --preset windows -R '^windows_numbers$' --verbose
echo "All tests passed."
