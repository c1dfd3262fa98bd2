#!/usr/bin/env bash
# Builds the Debian package from a build folder and checks it as an installer would: the three
# programs, their links on the PATH, the files beside the program, the manual, the desktop entry
# and icon, the declared dependencies; then unpacks it into a scratch root and starts TarvoKRM
# from there (--smoke, offscreen).
# Usage: check-package.sh BUILD_DIR PRIVATE_DIR (e.g. lib/tarvokrm, relative to /usr)
set -euo pipefail
build=$1
private=$2
fail() { echo "check-package: $*" >&2; exit 1; }
for tool in cpack dpkg-deb; do
  command -v "$tool" >/dev/null || fail "$tool is missing"
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cpack -G DEB -B "$scratch/out" --config "$build/CPackConfig.cmake" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
deb=$(find "$scratch/out" -maxdepth 1 -name '*.deb' | head -1)
[ -n "$deb" ] || fail "cpack made no .deb"

dpkg-deb --contents "$deb" | awk '{ $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }' > "$scratch/contents"
missing=0
for path in \
  "./usr/$private/TarvoKRM" "./usr/$private/krmctl" "./usr/$private/krmsim" \
  "./usr/$private/ServerCfg.ini" "./usr/$private/ProductCfg.ini" "./usr/$private/TarvoKRM User Manual.pdf" \
  "./usr/bin/TarvoKRM -> " "./usr/bin/krmctl -> " "./usr/bin/krmsim -> " \
  "./usr/share/applications/tarvokrm.desktop" "./usr/share/icons/hicolor/scalable/apps/tarvokrm.svg"; do
  if ! awk -v p="$path" 'index($0, p) == 1 {found = 1} END {exit !found}' "$scratch/contents"; then
    echo "check-package: the package lacks $path" >&2
    missing=1
  fi
done
[ "$missing" -eq 0 ] || { cat "$scratch/contents" >&2; exit 1; }

depends=$(dpkg-deb -f "$deb" Depends)
for dep in libqt5widgets5 libqt5serialport5 libqt5sql5-sqlite; do
  [[ "$depends" == *"$dep"* ]] || fail "Depends does not name $dep: $depends"
done

# The menu entry starts the program on the PATH and names the icon the package ships.
dpkg -x "$deb" "$scratch/root"
desktop=$scratch/root/usr/share/applications/tarvokrm.desktop
exec_name=$(awk -F= '$1 == "Exec" {split($2, w, " "); print w[1]}' "$desktop")
icon_name=$(awk -F= '$1 == "Icon" {print $2}' "$desktop")
[ -L "$scratch/root/usr/bin/$exec_name" ] || fail "the desktop entry starts \"$exec_name\", which the package does not put on the PATH"
[ -f "$scratch/root/usr/share/icons/hicolor/scalable/apps/$icon_name.svg" ] || fail "the desktop entry's icon \"$icon_name\" is not in the package"

# Installed files only: the scratch root holds no build folder to fall back on.
home=$scratch/home
mkdir -p "$home"
chmod 700 "$home"
HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_RUNTIME_DIR=$home QT_QPA_PLATFORM=offscreen \
  timeout 120 "$scratch/root/usr/bin/TarvoKRM" --smoke || fail "TarvoKRM --smoke from the unpacked package failed"
# The demo starts krmsim from beside the program: through the link on the PATH, that must be the
# private folder the files shipped beside the program are in.
HOME=$home XDG_CONFIG_HOME=$home/config XDG_DATA_HOME=$home/data XDG_RUNTIME_DIR=$home QT_QPA_PLATFORM=offscreen \
  timeout 120 "$scratch/root/usr/bin/TarvoKRM" --demo --smoke || fail "TarvoKRM --demo --smoke from the unpacked package failed"
[ -s "$home/data/Tarvo/TarvoKRM/demo/krmsim.log" ] || fail "the unpacked TarvoKRM did not find krmsim beside itself"
"$scratch/root/usr/bin/krmctl" frame 0101 >/dev/null || fail "krmctl from the unpacked package failed"
echo "check-package: $(basename "$deb") holds every file and starts"
