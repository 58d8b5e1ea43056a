#!/usr/bin/env python3
"""Reads the first sheet of an .xlsx with the standard library alone and prints it as JSON:
the cells of every row ({"n": number} or {"s": text}, null for none), whether each header cell
is bold, the frozen rows, the column widths, the count of formulas, and "badNumbers": every number cell's value that
is not a number in the form XML Schema (and so every spreadsheet) reads, and every attribute in
any part of the package that reads as a number with a decimal comma. An independent reader for
the writer's tests."""
import json
import re
import sys
import zipfile
import xml.etree.ElementTree as ET

# A number as the file format writes it: the C locale's form, a point before the decimals.
C_NUMBER = re.compile(r"-?(\d+(\.\d*)?|\.\d+)([eE][-+]?\d+)?")
COMMA_NUMBER = re.compile(r"-?\d*,\d+")
NS = {"m": "http://schemas.openxmlformats.org/spreadsheetml/2006/main"}


def column_index(ref):
    letters = re.match(r"[A-Z]+", ref).group(0)
    index = 0
    for letter in letters:
        index = index * 26 + ord(letter) - ord("A") + 1
    return index - 1


def text_of(element):
    # Characters XML cannot carry as they are (a CR) are written _xHHHH_.
    text = "".join(t.text or "" for t in element.iter("{%s}t" % NS["m"]))
    return re.sub(r"_x([0-9A-Fa-f]{4})_", lambda m: chr(int(m.group(1), 16)), text)


def number_or_none(text):
    return float(text) if C_NUMBER.fullmatch(text or "") else None


def comma_numbers(root):
    return [value for element in root.iter() for value in element.attrib.values()
            if COMMA_NUMBER.fullmatch(value)]


def main(path):
    bad = []
    with zipfile.ZipFile(path) as book:
        names = book.namelist()
        for name in names:
            if name.endswith(".xml") or name.endswith(".rels"):
                bad += comma_numbers(ET.fromstring(book.read(name)))
        shared = []
        if "xl/sharedStrings.xml" in names:
            root = ET.fromstring(book.read("xl/sharedStrings.xml"))
            shared = [text_of(si) for si in root.findall("m:si", NS)]
        styles = ET.fromstring(book.read("xl/styles.xml"))
        fonts = styles.findall("m:fonts/m:font", NS)
        xfs = styles.findall("m:cellXfs/m:xf", NS)
        sheet = ET.fromstring(book.read("xl/worksheets/sheet1.xml"))
    sheets = [n for n in names if n.startswith("xl/worksheets/sheet")]

    def bold(style):
        font = fonts[int(xfs[int(style)].get("fontId", "0"))]
        return font.find("m:b", NS) is not None

    rows, header_bold = [], []
    for row in sheet.findall("m:sheetData/m:row", NS):
        number = int(row.get("r")) - 1
        while len(rows) <= number:
            rows.append([])
        cells = rows[number]
        for c in row.findall("m:c", NS):
            at = column_index(c.get("r"))
            while len(cells) <= at:
                cells.append(None)
            kind = c.get("t", "n")
            v = c.find("m:v", NS)
            if kind == "n":
                if C_NUMBER.fullmatch(v.text or ""):
                    cells[at] = {"n": float(v.text)}
                else:
                    bad.append(v.text)
                    cells[at] = {"bad": v.text}
            elif kind == "s":
                cells[at] = {"s": shared[int(v.text)]}
            elif kind == "inlineStr":
                cells[at] = {"s": text_of(c.find("m:is", NS))}
            else:
                cells[at] = {"s": v.text or "", "t": kind}
            if number == 0:
                header_bold.append(bold(c.get("s", "0")))
    pane = sheet.find("m:sheetViews/m:sheetView/m:pane", NS)
    frozen = int(number_or_none(pane.get("ySplit", "0")) or 0) if pane is not None and pane.get("state") == "frozen" else 0
    widths = [number_or_none(col.get("width")) for col in sheet.findall("m:cols/m:col", NS)]
    json.dump({"sheets": len(sheets), "rows": rows, "headerBold": header_bold, "frozenRows": frozen,
               "widths": widths, "badNumbers": bad,
               "formulas": len(sheet.findall("m:sheetData/m:row/m:c/m:f", NS))}, sys.stdout)


if __name__ == "__main__":
    main(sys.argv[1])
