#!/usr/bin/env bash
# Refreshes the three catalogues from the sources (lupdate stays a manual step: it rewrites
# the .ts files) and fills in every English text known to translations/glossary.tsv.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
for pair in "src/core/maker Utility" "src/ui/maker QtGui"; do
  set -- $pair
  [ -d "$1" ] && lupdate -silent -no-obsolete -locations none "$1" -ts "translations/$2_EN.ts"
done
dirs=$(ls -d src sim 2>/dev/null || true)
files=$(find $dirs -name '*.cpp' -o -name '*.h' -o -name '*.ui' | grep -v -E '^src/(core|ui)/maker/' | sort)
lupdate -silent -no-obsolete -locations none $files -ts translations/TarvoKRM_EN.ts
python3 scripts/fill-translations.py translations/glossary.tsv translations/*.ts
