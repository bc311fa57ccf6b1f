#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing velmora need, when missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
  fonts-noto-cjk fonts-dejavu-core fonts-droid-fallback qt6-translations-l10n
  libxlsxwriter-dev poppler-utils unzip
  libgtest-dev libgmock-dev libbenchmark-dev libmpfr-dev
  clang libclang-rt-dev clang-format
  librsvg2-bin help2man dpkg-dev file
  desktop-file-utils appstream lintian shared-mime-info libglib2.0-bin
)
# The Windows cross build and its test runs under Wine (64-bit only, no i386 architecture);
# without their recommends, which would pull in a desktop's worth of libraries.
windows_packages=(
  g++-mingw-w64-x86-64-posix mingw-w64-tools wine64 wine
)

missing() {
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      echo "$package"
    fi
  done
}

mapfile -t missing_packages < <(missing "${packages[@]}")
mapfile -t missing_windows < <(missing "${windows_packages[@]}")
[ ${#missing_packages[@]} -eq 0 ] && [ ${#missing_windows[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
"${sudo[@]}" apt-get update
apt_install=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y)
if [ ${#missing_packages[@]} -gt 0 ]; then
  echo "Installing: ${missing_packages[*]}"
  "${apt_install[@]}" "${missing_packages[@]}"
fi
if [ ${#missing_windows[@]} -gt 0 ]; then
  echo "Installing without recommends: ${missing_windows[*]}"
  "${apt_install[@]}" --no-install-recommends "${missing_windows[@]}"
fi
