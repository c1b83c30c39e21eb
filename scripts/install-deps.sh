#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks for building, testing and playing.
# Only missing packages are installed, so a second run takes a moment.
set -euo pipefail

packages=(cmake ninja-build g++ libgtest-dev g++-mingw-w64-i686-posix python3
          wine wine32:i386 wine64 xvfb xauth xdotool imagemagick
          fonts-liberation fonts-wine)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg -s "$package" >/dev/null 2>&1; then
        missing+=("$package")
    fi
done
if ((${#missing[@]} == 0)); then
    exit 0
fi

sudo=""
if [[ $(id -u) -ne 0 ]]; then
    sudo="sudo"
fi
echo "Installing: ${missing[*]}"
if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $sudo dpkg --add-architecture i386
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
