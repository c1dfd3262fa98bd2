#!/usr/bin/env bash
# Checks the built user manual: poppler renders every page, each menu entry of the window has a
# chapter that starts a page, and every picture taken of the window is in it.
# Usage: check-manual.sh MANUAL.pdf MENU-ENTRIES.txt (the list sits beside the pictures).
set -euo pipefail
pdf=$1
menu=$2
shots=$(dirname "$menu")
fail() { echo "check-manual: $*" >&2; exit 1; }
for tool in pdfinfo pdftoppm pdftotext pdfimages; do
  command -v "$tool" >/dev/null || fail "$tool is missing (poppler-utils)"
done
[ -s "$pdf" ] || fail "no manual at $pdf"
[ -s "$menu" ] || fail "no menu list at $menu"

pages=$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')
[ "${pages:-0}" -gt 0 ] || fail "pdfinfo reads no pages"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# Low resolution: this checks that each page renders, not how it looks.
pdftoppm -r 12 -png "$pdf" "$scratch/page" || fail "pdftoppm could not render the manual"
rendered=$(find "$scratch" -name 'page*.png' -size +0 | wc -l)
[ "$rendered" -eq "$pages" ] || fail "pdftoppm rendered $rendered of $pages pages"

# The start of each page's text, its first three lines joined (a long heading wraps), with the
# font's ligatures spelled out.
: > "$scratch/firsts"
for ((i = 1; i <= pages; i++)); do
  pdftotext -f "$i" -l "$i" -enc UTF-8 "$pdf" - | sed 's/ﬁ/fi/g; s/ﬂ/fl/g' |
    awk 'NF {sub(/^[ \t]+/, ""); sub(/[ \t]+$/, ""); line = line (n++ ? " " : "") $0} n == 3 {exit} END {print line}' >> "$scratch/firsts"
done
missing=0
while IFS= read -r entry; do
  [ -n "$entry" ] || continue
  if ! awk -v e="$entry" 'index($0, e) == 1 {found = 1} END {exit !found}' "$scratch/firsts"; then
    echo "check-manual: no page starts with the chapter of the menu entry \"$entry\"" >&2
    missing=1
  fi
done < "$menu"
[ "$missing" -eq 0 ] || exit 1

taken=$(find "$shots" -name '*.png' | wc -l)
embedded=$(pdfimages -list "$pdf" | awk 'NR > 2 && $3 == "image"' | wc -l)
[ "$embedded" -ge "$taken" ] || fail "$taken pictures taken of the window, $embedded in the manual"
echo "check-manual: $pages pages rendered, every menu entry has its chapter, $embedded pictures"
