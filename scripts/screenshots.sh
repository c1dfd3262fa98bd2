#!/usr/bin/env bash
# Takes the screenshots of docs/screenshots/ from the real program: TarvoKRM in demo mode under
# Xvfb at 1366x768, once in Chinese and once in English:
#   <lang>-upgrade.png          the MCU upgrade page
#   <lang>-config-readback.png  the configuration page after reading the cards back
#   <lang>-device-lost.png      the window after the controller (the simulator process) vanished
# Needs Xvfb (xvfb-run), xdotool and ImageMagick's import. Builds TarvoKRM and krmsim unless
# KRM_BUILD_DIR names a build that has them. Waits poll for windows and for the screen to
# settle, each with a time limit, so a slow machine only takes longer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${KRM_SCREENSHOT_DIR:-$root/docs/screenshots}

if [ "${1:-}" != "--inner" ]; then
  for tool in xvfb-run xdotool import; do
    command -v "$tool" >/dev/null || { echo "screenshots.sh: $tool is missing" >&2; exit 1; }
  done
  if [ -z "${KRM_BUILD_DIR:-}" ]; then
    KRM_BUILD_TARGETS="TarvoKRM krmsim" "$root/scripts/build.sh"
    export KRM_BUILD_DIR=$root/build
  fi
  mkdir -p "$out"
  export KRM_SCREENSHOT_DIR=$out
  exec xvfb-run -a -s "-screen 0 1366x768x24" "$0" --inner
fi

bin=$KRM_BUILD_DIR/bin/TarvoKRM
[ -x "$bin" ] || { echo "screenshots.sh: no $bin" >&2; exit 1; }

# Polls "$@" every 0.2 s until it succeeds; fails after $limit seconds.
until_true() {
  local limit=$1; shift
  local end=$((SECONDS + limit))
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -lt $end ] || { echo "screenshots.sh: timed out waiting for: $*" >&2; return 1; }
    sleep 0.2
  done
}

# Waits until two captures of the screen 0.5 s apart are the same (the window has finished
# drawing what the last action started), at most $1 seconds.
settle() {
  local limit=$1 end=$((SECONDS + $1)) last="" now
  while [ $SECONDS -lt $end ]; do
    now=$(import -silent -window root rgb:- | md5sum)
    [ "$now" = "$last" ] && return 0
    last=$now
    sleep 0.5
  done
  echo "screenshots.sh: the screen did not settle within ${limit}s; taking it as it is" >&2
}

# Waits until no frame has reached the simulator for 1.5 s (detection and the last list are
# over), at most $1 seconds.
link_quiet() {
  local limit=$1 end=$((SECONDS + $1)) last=-1 now still=0
  while [ $SECONDS -lt $end ]; do
    now=$(wc -c < "$simlog" 2>/dev/null || echo 0)
    if [ "$now" = "$last" ]; then
      still=$((still + 1))
      [ $still -ge 5 ] && return 0
    else
      still=0
    fi
    last=$now
    sleep 0.3
  done
  echo "screenshots.sh: the link did not go quiet within ${limit}s" >&2
}

shot() {
  settle 15
  import -silent -window root "$out/$1.png"
  echo "saved $out/$1.png"
}

click() {
  xdotool mousemove "$1" "$2" click 1
}

menu_open() {
  [ "$(xdotool search --onlyvisible --pid "$app" --name '.' 2>/dev/null | wc -l)" -gt 1 ] ||
    [ "$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | wc -l)" -gt 1 ]
}

# Clicks a main menu button of the top bar and waits for its drop-down.
open_menu() {
  click "$1" 20
  until_true 5 menu_open || true
}

main_window() {
  xdotool search --onlyvisible --pid "$app" --name 'TarvoKRM' | head -1 | grep .
}

# Another top-level window of the program over the main one (a message box).
box_window() {
  local main w
  main=$(main_window)
  for w in $(xdotool search --onlyvisible --pid "$app" --name '.' 2>/dev/null); do
    [ "$w" != "$main" ] && { echo "$w"; return 0; }
  done
  return 1
}

lang_shots() {
  local lang=$1
  local home
  home=$(mktemp -d)
  mkdir -p "$home/config/Tarvo" "$home/data" "$home/Documents"
  if [ "$lang" = en ]; then
    printf '[Translator]\nTranslator=true\n' > "$home/config/Tarvo/TarvoKRM.conf"
  fi
  HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data "$bin" --demo >"$home/run.log" 2>&1 &
  app=$!
  until_true 30 main_window
  # The demo finds its controller and reads the boards within seconds of the start: wait for
  # frames in the simulator's log (beyond its three start lines), then for the window to rest.
  simlog=$home/data/Tarvo/TarvoKRM/demo/krmsim.log
  until_true 60 bash -c "[ -f '$simlog' ] && [ \$(wc -l < '$simlog') -gt 3 ]" || true
  link_quiet 60
  settle 20

  # Tools, then its last entry: the MCU upgrade page. The menus answer the arrow keys.
  open_menu "${TOOLS_X[$lang]}"
  xdotool key Down Down Down Down Return
  shot "$lang-upgrade"

  # Configuration, its second entry (the display configuration page), then read the cards back.
  open_menu "${CONFIG_X[$lang]}"
  xdotool key Down Down Return
  settle 10
  local before
  before=$(wc -c < "$simlog")
  click "${READ_X[$lang]}" "${READ_Y[$lang]}"
  until_true 10 bash -c "[ \$(wc -c < '$simlog') -gt $before ]" || true
  link_quiet 60
  shot "$lang-config-readback"

  # The controller vanishes: end the simulator the program started. The program tells the user
  # in a box; the shot shows it over the window and the strip.
  local sim
  sim=$(pgrep -P "$app" -x krmsim | head -1)
  kill "$sim"
  until_true 20 box_window || true
  shot "$lang-device-lost"

  kill "$app"
  wait "$app" 2>/dev/null || true
  rm -rf "$home"
}

# Where the top bar's buttons and the read button are at 1366x768 (the texts differ in width).
declare -A TOOLS_X CONFIG_X READ_X READ_Y
TOOLS_X[zh]=190; TOOLS_X[en]=284
CONFIG_X[zh]=116; CONFIG_X[en]=175
READ_X[zh]=1040; READ_X[en]=1050
READ_Y[zh]=356; READ_Y[en]=352
for lang in zh en; do
  lang_shots "$lang"
done
