#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
# With --fuzz (or VELMORA_FUZZ=1) also clang and libFuzzer, for `make fuzz`.
set -euo pipefail
packages=(
  # toolchain
  cmake ninja-build g++ make pkg-config
  # the engine, the game and the host
  libsqlite3-dev zlib1g-dev libcurl4-openssl-dev
  protobuf-compiler libprotobuf-dev rapidjson-dev
  libturbojpeg0-dev libpng-dev libpugixml-dev libcli11-dev default-jdk-headless
  # the tests and benchmarks (openssl makes a test's certificate)
  libgtest-dev libbenchmark-dev libcpp-httplib-dev openssl
)
if [ "${1:-}" = "--fuzz" ] || [ "${VELMORA_FUZZ:-}" = "1" ]; then
  packages+=(clang libclang-rt-dev)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=()
  [ "$(id -u)" -ne 0 ] && SUDO=(sudo)
  # env sets the variable inside sudo, which would otherwise drop it.
  "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi
