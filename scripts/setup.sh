#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, only those missing.
# Sourced by run.sh and test.sh; run as root or with sudo available.
set -euo pipefail

kvintor_packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-qpa-plugins libgl-dev
  libicu-dev
  libgtest-dev libgmock-dev libbenchmark-dev libinih-dev
  clang libclang-rt-14-dev
  xvfb xauth xdotool x11-utils libx11-dev imagemagick openbox
  dbus-daemon at-spi2-core python3-pyatspi
  fonts-dejavu-core fonts-liberation2
  locales desktop-file-utils appstream dpkg-dev file
)

kvintor_missing_packages() {
  local package
  for package in "${kvintor_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      echo "$package"
  done
}

kvintor_setup() {
  local missing
  mapfile -t missing < <(kvintor_missing_packages)
  ((${#missing[@]} == 0)) && return 0
  local sudo=()
  ((EUID == 0)) || sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
}

kvintor_setup
