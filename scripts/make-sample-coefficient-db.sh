#!/bin/sh
# Builds the sample coefficient database tests/data/coefficients/sample.db (or the path given):
# the cabinet catalogue the calibration page lists and our coefficient table, two small
# cabinets, one with its blocks as BLOBs and one as hex text. Layout: docs/CORRECTION.md.
# With --bad-fixtures it builds the databases every loader must refuse instead, in
# tests/data/badfiles/coefficients-db/.
#   scripts/make-sample-coefficient-db.sh [OUT.db]
#   scripts/make-sample-coefficient-db.sh --bad-fixtures
# Needs python3 (its sqlite3 module, part of Debian's python3). Same content on every run.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
if [ "${1:-}" = "--bad-fixtures" ]; then
    dir=$root/tests/data/badfiles/coefficients-db
    mkdir -p "$dir"
    python3 - "$dir" "$root/tests/data/coefficients/sample.db" <<'PY'
import os, sqlite3, sys

folder, sample = sys.argv[1], sys.argv[2]

def build(name, statements, rows=()):
    path = os.path.join(folder, name)
    if os.path.exists(path):
        os.remove(path)
    db = sqlite3.connect(path)
    db.execute("pragma page_size=512")
    for s in statements:
        db.execute(s)
    for r in rows:
        db.execute("insert into CabinetCoefficients values (?, ?, ?)", r)
    db.commit()
    db.execute("vacuum")
    db.close()

catalogue = ["create table CabinetCatalog (CabinetName text, CabinetID integer primary key, "
             "CabinetPixRows integer, CabinetPixCols integer)",
             "insert into CabinetCatalog values ('A', 1, 2, 1)"]
coefficients = ["create table CabinetCoefficients (CabinetID integer, RowIndex integer, Block blob)"]
good = bytes(range(18))
build("no-catalogue.db", coefficients, [(1, 1, good)])
build("no-coefficient-table.db", catalogue)
build("cabinet-without-rows.db", catalogue + coefficients, [(2, 1, good)])
build("block-not-hex.db", catalogue + coefficients, [(1, 1, good), (1, 2, "00zz")])
build("block-odd-digits.db", catalogue + coefficients, [(1, 1, "abc")])
build("block-with-blank.db", catalogue + coefficients, [(1, 1, "00 11")])
build("empty-blob.db", catalogue + coefficients, [(1, 1, b"")])
with open(sample, "rb") as f:
    head = f.read(1024)
# The header and part of the first page: a database cut short.
with open(os.path.join(folder, "truncated.db"), "wb") as f:
    f.write(head[:300])
with open(os.path.join(folder, "text-named-db.db"), "wb") as f:
    f.write(b"a1a2a3\r\nb1b2\r\n")
PY
    ls "$dir"
    exit 0
fi
out=${1:-$root/tests/data/coefficients/sample.db}
tmp=$out.tmp.$$
trap 'rm -f "$tmp"' EXIT
rm -f "$tmp"
python3 - "$tmp" <<'PY'
import sqlite3, sys

db = sqlite3.connect(sys.argv[1])
db.executescript("""
create table CabinetCatalog (
    CabinetName text not null,
    CabinetID integer primary key,
    CabinetPixRows integer not null,
    CabinetPixCols integer not null);
create table CabinetCoefficients (
    CabinetID integer not null references CabinetCatalog(CabinetID),
    RowIndex integer not null,
    Block blob not null,
    primary key (CabinetID, RowIndex));
""")
# Listed out of id order on purpose: the catalogue is read by CabinetID.
db.execute("insert into CabinetCatalog values ('P3.9-B', 7, 2, 1)")
db.execute("insert into CabinetCatalog values ('P3.9-A', 3, 3, 2)")

def row_bytes(cabinet, row, columns):
    # 18 bytes per pixel column; a pattern that tells cabinet, row and byte apart.
    return bytes((cabinet * 64 + row * 16 + i) & 0xFF for i in range(18 * columns))

# Cabinet 3: three rows of two columns (36 bytes), stored as BLOBs, inserted last row first.
for row in (3, 1, 2):
    db.execute("insert into CabinetCoefficients values (?, ?, ?)", (3, row, row_bytes(3, row, 2)))
# Cabinet 7: two rows of one column (18 bytes), stored as hex text (upper case on row 2).
db.execute("insert into CabinetCoefficients values (?, ?, ?)", (7, 1, row_bytes(7, 1, 1).hex()))
db.execute("insert into CabinetCoefficients values (?, ?, ?)", (7, 2, row_bytes(7, 2, 1).hex().upper()))
db.commit()
db.execute("vacuum")
db.close()
PY
mv "$tmp" "$out"
trap - EXIT
echo "$out"
