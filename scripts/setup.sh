#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need. Idempotent: it asks
# apt-get only for what is missing and refreshes the package lists at most once.
# `--tests` adds what only the test command needs: a JDK, on which the Android
# bridge's JNI tests run (the game itself never needs Java).
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config clang-format
  libsdl2-dev libgl-dev libsdl2-ttf-dev fonts-dejavu-core fonts-wqy-microhei
  libbullet-dev libopenal-dev libsndfile1-dev libsqlite3-dev nlohmann-json3-dev
  libglm-dev libspdlog-dev libcli11-dev libstb-dev libtinygltf-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri
  dpkg-dev desktop-file-utils appstream
)
TEST_PACKAGES=(openjdk-17-jdk-headless)
if [ "${1:-}" = "--tests" ]; then
  PACKAGES+=("${TEST_PACKAGES[@]}")
fi

missing=()
for package in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

echo "setup: installing ${missing[*]}"
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
