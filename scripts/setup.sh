#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing. Idempotent and quiet.
set -euo pipefail

packages=(
  build-essential cmake ninja-build clang pkg-config
  libcurl4-openssl-dev nlohmann-json3-dev zlib1g-dev libzip-dev libbz2-dev libssl-dev
  libstb-dev libjpeg62-turbo-dev libpng-dev libicu-dev libfreetype-dev fonts-dejavu-core libcpp-httplib-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  bsdiff unzip coreutils zip openssl python3 python3-pil clang-format ccache
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}" >&2
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
