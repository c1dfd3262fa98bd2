#!/usr/bin/env bash
# Screenshots of the status strip after the controller went away, in Chinese and English:
# TarvoKRM --demo under a private X server, the simulator ended once the strip says
# connected, the screen taken with the device-lost box up.
# Usage: scripts/shot-device-lost.sh [output folder]   (default docs/)
# Needs xvfb-run, xdotool and ImageMagick's import; the build in ${KRM_BUILD_DIR:-build}.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bin="${KRM_BUILD_DIR:-$root/build}/bin"
out=$(cd "${1:-$root/docs}" && pwd)

shot() { # language (zh|en) file
  local home
  home=$(mktemp -d)
  mkdir -p "$home/config/Tarvo"
  if [ "$1" = en ]; then
    printf '[Translator]\nTranslator=true\n' > "$home/config/Tarvo/TarvoKRM.conf"
  fi
  XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" xvfb-run -a -s "-screen 0 1400x900x24" \
    bash -c '
      "$0/TarvoKRM" --demo & app=$!
      # The demo finds its controller, counts the boards and reads their records meanwhile.
      sleep 10
      sim=$(pgrep -P "$app" krmsim)
      kill "$sim"
      sleep 3
      import -window root "$1"
      kill "$app"
      wait "$app" || true
    ' "$bin" "$2"
  rm -rf "$home"
}

shot zh "$out/strip-device-lost-zh.png"
shot en "$out/strip-device-lost-en.png"
echo "written: $out/strip-device-lost-zh.png $out/strip-device-lost-en.png"
