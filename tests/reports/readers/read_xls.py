"""Prints every cell of the first sheet of an Excel 97 file, read by xlrd:
one row a line, cells separated by tabs, numbers as repr(float), dates (cells
whose number format is a date format) as yyyy-mm-dd."""
import sys
import xlrd

book = xlrd.open_workbook(sys.argv[1])
sheet = book.sheet_by_index(0)
print(sheet.name)
for r in range(sheet.nrows):
    cells = []
    for c in range(sheet.ncols):
        cell = sheet.cell(r, c)
        if cell.ctype == xlrd.XL_CELL_DATE:
            y, m, d = xlrd.xldate_as_tuple(cell.value, book.datemode)[:3]
            cells.append("%04d-%02d-%02d" % (y, m, d))
        elif cell.ctype == xlrd.XL_CELL_NUMBER:
            cells.append(repr(float(cell.value)))
        else:
            cells.append(str(cell.value))
    print("\t".join(cells))
