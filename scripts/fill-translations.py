#!/usr/bin/env python3
"""Fills .ts catalogues from a glossary (source TAB English, one pair a line; \\n for newlines).
Prints every source text still without an English translation and exits 1 if there is one."""
import sys
import xml.etree.ElementTree as ET


def load_glossary(path):
    pairs = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            src, _, en = line.partition("\t")
            pairs[src.replace("\\n", "\n")] = en.replace("\\n", "\n")
    return pairs


def main():
    glossary = load_glossary(sys.argv[1])
    missing = []
    for ts in sys.argv[2:]:
        tree = ET.parse(ts)
        for msg in tree.iter("message"):
            src = msg.findtext("source")
            tr = msg.find("translation")
            if src in glossary:
                tr.text = glossary[src]
                tr.attrib.pop("type", None)
            elif not (tr.text or "").strip() or tr.get("type") == "unfinished":
                missing.append((ts, src))
        tree.write(ts, encoding="utf-8", xml_declaration=True)
        with open(ts, "r+", encoding="utf-8") as f:
            text = f.read().replace("<?xml version='1.0' encoding='utf-8'?>", '<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>', 1)
            f.seek(0)
            f.write(text)
            f.truncate()
    for ts, src in missing:
        print(f"untranslated in {ts}: {src!r}")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
