"""Prints a dBASE table read by dbfread: a line of field descriptions
(name:type:length:decimals), then one record a line, values separated by
tabs, numbers as repr(float)."""
import sys
from dbfread import DBF

table = DBF(sys.argv[1], load=True)
print("\t".join("%s:%s:%d:%d" % (f.name, f.type, f.length, f.decimal_count) for f in table.fields))
for record in table:
    cells = []
    for value in record.values():
        if isinstance(value, (int, float)):
            cells.append(repr(float(value)))
        else:
            cells.append("" if value is None else str(value))
    print("\t".join(cells))
