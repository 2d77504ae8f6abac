#!/usr/bin/env bash
# Installs what building, running and testing Tessarin need on Debian 12, skipping
# what is already there.
set -euo pipefail

packages=(
    build-essential cmake pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev qt6-wayland
    libbenchmark-dev
    fonts-crosextra-carlito fonts-dejavu-core fonts-liberation
    xvfb xauth xdotool x11-utils imagemagick libx11-dev openbox weston
    desktop-file-utils appstream dpkg-dev file man-db
    at-spi2-core python3-pyatspi dbus-daemon
    valgrind clang libclang-rt-14-dev libxcb1-dev
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
