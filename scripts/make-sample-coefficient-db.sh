#!/bin/sh
# Builds the sample coefficient database tests/data/coefficients/sample.db (or the path given):
# the cabinet catalogue the calibration page lists and our coefficient table, two small
# cabinets, one with its blocks as BLOBs and one as hex text. Layout: docs/CORRECTION.md.
#   scripts/make-sample-coefficient-db.sh [OUT.db]
# Needs python3 (its sqlite3 module, part of Debian's python3). Same content on every run.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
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
