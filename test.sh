#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: once in Release, once under
# AddressSanitizer + UndefinedBehaviorSanitizer, then builds the Debian package from the Release
# build and checks it, then a short libFuzzer run of the parsers.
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
echo "All tests passed."
