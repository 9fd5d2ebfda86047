"""Prints the cells of a Lotus 1-2-3 worksheet, decoded from its records with
nothing but the published record layout: one row a line, cells separated by
tabs, numbers as repr(float)."""
import struct
import sys

data = open(sys.argv[1], "rb").read()
pos = 0
cells = {}
version = None
while pos + 4 <= len(data):
    kind, length = struct.unpack_from("<HH", data, pos)
    body = data[pos + 4:pos + 4 + length]
    pos += 4 + length
    if kind == 0x0000:
        version = struct.unpack_from("<H", body)[0]
    elif kind == 0x000E:  # NUMBER: format, column, row, IEEE double
        _, col, row, value = struct.unpack_from("<BHHd", body)
        cells[(row, col)] = repr(value)
    elif kind == 0x000F:  # LABEL: format, column, row, alignment prefix, text, NUL
        _, col, row = struct.unpack_from("<BHH", body)
        cells[(row, col)] = body[6:body.index(b"\0", 5)].decode("ascii")
    elif kind == 0x0001:
        break
else:
    sys.exit("no end-of-file record")
print("%04x" % version)
rows = max(r for r, _ in cells) + 1 if cells else 0
cols = max(c for _, c in cells) + 1 if cells else 0
for r in range(rows):
    print("\t".join(cells.get((r, c), "") for c in range(cols)))
