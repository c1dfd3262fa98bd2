#!/usr/bin/env bash
# Installs the Debian packages the build, the tests, the simulator and the fuzz targets need
# (clang with its libFuzzer runtime); quick when present.
set -euo pipefail
pkgs=(cmake g++ ninja-build qtbase5-dev libqt5serialport5-dev libqt5sql5-sqlite qttools5-dev-tools
      qttools5-dev libqt5charts5-dev xvfb xauth xdotool socat imagemagick fonts-wqy-zenhei sqlite3
      clang libclang-rt-14-dev poppler-utils dpkg-dev file)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"
  echo "Installing: ${missing[*]}"
  $sudo_cmd apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y --no-install-recommends "${missing[@]}"
fi
