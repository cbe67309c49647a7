#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, only those missing.
# Sourced by run.sh, bench.sh, test.sh and build-windows.sh (the last three set
# KVINTOR_SETUP_WINDOWS=1 to add the Windows packages); run as root or with sudo available.
set -euo pipefail

kvintor_packages=(
  cmake ninja-build g++ pkg-config git
  qt6-base-dev qt6-qpa-plugins libgl-dev
  libicu-dev
  libgtest-dev libgmock-dev libbenchmark-dev libinih-dev
  clang libclang-rt-14-dev clang-format
  xvfb xauth xdotool x11-utils libx11-dev imagemagick openbox
  dbus-daemon at-spi2-core python3-pyatspi
  fonts-dejavu-core fonts-liberation2
  # Japanese captions in a fallback font taller than the menu font: the language test's.
  fonts-droid-fallback
  # Hindi captions shown in their own script rather than as boxes: the menu bar test's.
  fonts-lohit-deva
  locales desktop-file-utils appstream dpkg-dev file
  # The manual pages are written in scdoc's markup and made at build time; lintian checks the
  # Debian package as Debian would.
  scdoc lintian
  # The translators' own tools, which the tests run on what kvintor-lng converts: GNU gettext
  # (msgfmt, msgmerge), Qt's lconvert (in /usr/lib/qt6/bin) and translate-toolkit (pocount).
  gettext qt6-l10n-tools translate-toolkit
)

# The Windows cross build and its tests under Wine: 64-bit programs only, so Wine needs no
# i386 architecture. xclip puts text on the X clipboard for the end-to-end test's paste; unzip
# unpacks the Windows zip to try it.
kvintor_windows_packages=(
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  wine wine64 fonts-wine
  xclip unzip
)

# kvintor_missing_packages PACKAGE...
kvintor_missing_packages() {
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      echo "$package"
  done
}

# kvintor_setup PACKAGE...
kvintor_setup() {
  local missing
  mapfile -t missing < <(kvintor_missing_packages "$@")
  ((${#missing[@]} == 0)) && return 0
  local sudo=()
  ((EUID == 0)) || sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
}

kvintor_setup "${kvintor_packages[@]}" ${KVINTOR_SETUP_WINDOWS:+"${kvintor_windows_packages[@]}"}
