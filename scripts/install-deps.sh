#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the game need.
# Idempotent: does nothing when everything is already there.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config git
    clang libclang-rt-14-dev clang-format
    libsdl2-dev libsdl2-mixer-dev libstb-dev
    libcurl4-openssl-dev libssl-dev nlohmann-json3-dev libcpp-httplib-dev
    libsqlite3-dev libsodium-dev zlib1g-dev libboost-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    fonts-lato fonts-dejavu-core
    wrk python3
    # The web build: the compiler, Debian's sources of SDL2, SDL2_mixer and libsodium built
    # with it, and the browser the web tests drive.
    emscripten dpkg-dev autoconf automake libtool chromium
)
# node and npm may come with a node package of another source; only missing ones are added.
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null 2>&1 || { echo "error: need root (or sudo) to install ${missing[*]}" >&2; exit 1; }
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update
"${sudo_cmd[@]}" apt-get install -y "${missing[@]}"
