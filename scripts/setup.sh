#!/usr/bin/env bash
# Installs what the build and the tests need from Debian's packages (when missing), then
# configures and builds one CMake preset: ./scripts/setup.sh [default|ci|asan]
# ./scripts/setup.sh --missing prints the packages still to install, one a line, and does nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"

# Real package names only: dpkg-query never reports a virtual one (libqt6serialport6-dev) as
# installed, and each run would then call apt.
packages=(cmake ninja-build g++ ccache clang-format qt6-base-dev qt6-serialport-dev
          qt6-httpserver-dev qt6-websockets-dev qt6-translations-l10n libtomlplusplus-dev
          libmosquitto-dev openssl
          fonts-dejavu-core fonts-wqy-microhei xvfb xauth
          # the package and the checks of the installed tree
          dpkg-dev desktop-file-utils appstream groff-base
          # the programs the interop tests run beside TARVIK
          libreoffice-writer-nogui ser2net mosquitto mosquitto-clients prometheus)
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
if [ "$preset" = --missing ]; then
    [ ${#missing[@]} -eq 0 ] || printf '%s\n' "${missing[@]}"
    exit 0
fi
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    sudo_cmd=""
    [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
    $sudo_cmd apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
fi

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
