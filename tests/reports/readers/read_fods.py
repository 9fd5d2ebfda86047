"""Prints what a spreadsheet opened by LibreOffice holds, from the flat
OpenDocument file it was converted to: a first line with the width of every
column in inches, then the first N rows (argument 2), one a line, cells
separated by tabs, each cell as type|format|shown text. The format is the
cell's number format: "number:<decimals>:<grouped>", "date:<pattern>" (the
pattern in m, d, y letters with the separators), or "" for none."""
import sys
import xml.etree.ElementTree as ET

NS = {
    "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
    "style": "urn:oasis:names:tc:opendocument:xmlns:style:1.0",
    "table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
    "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0",
    "number": "urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0",
    "fo": "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0",
}


def q(name):
    prefix, local = name.split(":")
    return "{%s}%s" % (NS[prefix], local)


root = ET.parse(sys.argv[1]).getroot()
rows_wanted = int(sys.argv[2])

data_styles = {}
for kind in ("number:number-style", "number:date-style", "number:currency-style", "number:percentage-style"):
    for s in root.iter(q(kind)):
        name = s.get(q("style:name"))
        if kind == "number:date-style":
            pattern = ""
            for part in s:
                tag = part.tag.split("}")[1]
                if tag in ("day", "month", "year"):
                    letter = tag[0]
                    long_form = part.get(q("number:style")) == "long"
                    pattern += letter * (4 if tag == "year" and long_form else 2 if long_form else 1)
                elif tag == "text":
                    pattern += part.text or ""
            data_styles[name] = "date:" + pattern
        else:
            n = s.find(q("number:number"))
            if n is None:
                data_styles[name] = "other"
            else:
                data_styles[name] = "number:%s:%s" % (
                    n.get(q("number:decimal-places"), "?"), n.get(q("number:grouping"), "false"))

cell_formats = {}
column_widths = {}
for s in root.iter(q("style:style")):
    family = s.get(q("style:family"))
    name = s.get(q("style:name"))
    if family == "table-cell":
        cell_formats[name] = data_styles.get(s.get(q("style:data-style-name")), "")
    elif family == "table-column":
        props = s.find(q("style:table-column-properties"))
        width = props.get(q("style:column-width")) if props is not None else "0in"
        column_widths[name] = float(width[:-2]) / (2.54 if width.endswith("cm") else 1)

sheet = root.find(".//" + q("table:table"))
widths = []
defaults = []
for col in sheet.iter(q("table:table-column")):
    repeat = int(col.get(q("table:number-columns-repeated"), "1"))
    for _ in range(min(repeat, 64)):
        widths.append(column_widths.get(col.get(q("table:style-name")), 0.0))
        defaults.append(col.get(q("table:default-cell-style-name")))

lines = []
for row in sheet.iter(q("table:table-row")):
    cells = []
    column = 0
    for cell in row:
        repeat = int(cell.get(q("table:number-columns-repeated"), "1"))
        for _ in range(min(repeat, 64)):
            style = cell.get(q("table:style-name")) or (defaults[column] if column < len(defaults) else None)
            kind = cell.get(q("office:value-type"), "")
            shown = "".join("".join(p.itertext()) for p in cell.iter(q("text:p")))
            cells.append("%s|%s|%s" % (kind, cell_formats.get(style, ""), shown))
            column += 1
    while cells and cells[-1] == "||":
        cells.pop()
    if not cells:
        break
    for _ in range(int(row.get(q("table:number-rows-repeated"), "1"))):
        if len(lines) < rows_wanted:
            lines.append("\t".join(cells))

used = max((len(l.split("\t")) for l in lines), default=0)
print("\t".join("%.3f" % w for w in widths[:used]))
for line in lines:
    print(line)
