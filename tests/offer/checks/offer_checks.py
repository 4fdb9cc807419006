#!/usr/bin/env python3
"""Independent checks of what the offer tests write, read with other programs than ours.

  offer_checks.py xlsx CASES.json  - openpyxl reads every workbook (sheets, formulas, formats, panes,
                                     filters, page setup, cached values); headless LibreOffice
                                     recalculates them, and every formula must give its cached value.
  offer_checks.py svg CASES.json   - xmllint parses every page, rsvg-convert renders it at 210 x 297
                                     pixels, and every data: URI decodes to the picture's bytes.
  offer_checks.py base64 CASES.json - our Base64 texts equal python's.
  offer_checks.py dates CASES.json  - our added dates equal datetime's.
A tool that is missing fails the check with its name."""

import base64
import datetime
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zipfile

failures = []


def fail(text):
    failures.append(text)


def need(tool, package):
    if shutil.which(tool) is None:
        print(f"missing tool: {tool} (Debian package {package}; scripts/install-deps installs it)")
        sys.exit(2)


def load_openpyxl():
    try:
        import openpyxl  # noqa: F401
    except ImportError:
        print("missing tool: openpyxl (Debian package python3-openpyxl; scripts/install-deps installs it)")
        sys.exit(2)
    import openpyxl
    return openpyxl


def close(a, b, tol):
    return isinstance(a, (int, float)) and isinstance(b, (int, float)) and abs(a - b) <= tol


def tolerance(number_format):
    if number_format == "0":
        return 1e-9
    if "#,##0.00" in number_format:
        return 0.005
    return 1e-6


def check_structure(openpyxl, case):
    path = case["path"]
    book = openpyxl.load_workbook(path)
    if book.sheetnames != case["sheets"]:
        fail(f"{path}: sheets {book.sheetnames} != {case['sheets']}")
    for ref, text in case.get("formulas", {}).items():
        sheet, cell = ref.split("!")
        value = book[sheet][cell].value
        if value != text:
            fail(f"{path}: {ref} holds {value!r}, expected {text!r}")
    for ref, text in case.get("plain", {}).items():
        sheet, cell = ref.split("!")
        value = book[sheet][cell].value
        if isinstance(value, str) and value.startswith("="):
            fail(f"{path}: {ref} is the formula {value!r}, expected a plain value")
        if text is not None and value != text:
            fail(f"{path}: {ref} holds {value!r}, expected {text!r}")
    for ref, fmt in case.get("formats", {}).items():
        sheet, cell = ref.split("!")
        got = book[sheet][cell].number_format
        if got != fmt:
            fail(f"{path}: {ref} number format {got!r}, expected {fmt!r}")
    for sheet, pane in case.get("freeze", {}).items():
        if book[sheet].freeze_panes != pane:
            fail(f"{path}: {sheet} frozen at {book[sheet].freeze_panes}, expected {pane}")
    cuts = book[case["sheets"][1]]
    if cuts.auto_filter.ref != case.get("autofilter"):
        fail(f"{path}: cut list autofilter {cuts.auto_filter.ref!r}, expected {case.get('autofilter')!r}")
    main = book[case["sheets"][0]]
    setup = main.page_setup
    if setup.orientation != "landscape" or str(setup.paperSize) != "9":
        fail(f"{path}: page setup {setup.orientation} paper {setup.paperSize}")
    # A missing fitToWidth is its default of 1 page.
    if not main.sheet_properties.pageSetUpPr.fitToPage or str(setup.fitToWidth or 1) != "1" or str(setup.fitToHeight) != "0":
        fail(f"{path}: not fitted one page wide ({setup.fitToWidth} x {setup.fitToHeight})")
    cached = openpyxl.load_workbook(path, data_only=True)
    for ref, expected in case.get("values", {}).items():
        sheet, cell = ref.split("!")
        got = cached[sheet][cell].value
        if isinstance(expected, str):
            ok = got == expected
        else:
            ok = close(got, expected, 1e-9 + abs(expected) * 1e-12)
        if not ok:
            fail(f"{path}: cached {ref} = {got!r}, expected {expected!r}")


def profile_folder(root):
    user = os.path.join(root, "profile", "user")
    os.makedirs(user)
    with open(os.path.join(user, "registrymodifications.xcu"), "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<oor:items xmlns:oor="http://openoffice.org/2001/registry" '
                'xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">\n'
                '<item oor:path="/org.openoffice.Office.Calc/Formula/Load">'
                '<prop oor:name="OOXMLRecalcMode" oor:op="fuse"><value>0</value></prop></item>\n'
                '</oor:items>\n')
    return "file://" + os.path.join(root, "profile")


def tampered_copy(path, ref, target):
    """A copy of the workbook whose cached value of one formula cell is off by 1000."""
    sheet, cell = ref.split("!")
    sheet_file = "xl/worksheets/sheet1.xml"
    with zipfile.ZipFile(path) as src, zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED) as dst:
        for item in src.infolist():
            data = src.read(item.filename)
            if item.filename == sheet_file:
                text = data.decode("utf-8")
                pattern = re.compile(r'(<c r="' + cell + r'"[^>]*><f>[^<]*</f><v>)([^<]*)(</v>)')
                text, count = pattern.subn(lambda m: m.group(1) + repr(float(m.group(2)) + 1000) + m.group(3), text)
                if count != 1:
                    fail(f"{path}: no cached formula value at {ref} to change")
                data = text.encode("utf-8")
            dst.writestr(item, data)


def check_recalculation(openpyxl, cases):
    need("soffice", "libreoffice-calc-nogui")
    with tempfile.TemporaryDirectory(prefix="qor_lo_") as root:
        out = os.path.join(root, "out")
        os.makedirs(out)
        # Each workbook gets a folder of its own so that equal file names cannot collide.
        inputs = []
        controls = []
        for i, case in enumerate(cases):
            src = os.path.join(root, f"in{i}.xlsx")
            shutil.copyfile(case["path"], src)
            inputs.append(src)
            if "control" in case:
                tampered = os.path.join(root, f"control{i}.xlsx")
                tampered_copy(case["path"], case["control"], tampered)
                inputs.append(tampered)
                controls.append((case, os.path.join(out, f"control{i}.xlsx")))
        command = ["soffice", f"-env:UserInstallation={profile_folder(root)}", "--headless", "--norestore",
                   "--convert-to", "xlsx", "--outdir", out] + inputs
        run = subprocess.run(command, capture_output=True, text=True, timeout=600)
        for i, case in enumerate(cases):
            result = os.path.join(out, f"in{i}.xlsx")
            if not os.path.exists(result):
                fail(f"{case['path']}: LibreOffice wrote nothing ({run.stdout.strip()} {run.stderr.strip()})")
                continue
            formulas = openpyxl.load_workbook(case["path"])
            cached = openpyxl.load_workbook(case["path"], data_only=True)
            recalculated = openpyxl.load_workbook(result, data_only=True)
            count = 0
            for sheet in formulas.worksheets:
                for row in sheet.iter_rows():
                    for cell in row:
                        if not (isinstance(cell.value, str) and cell.value.startswith("=")):
                            continue
                        count += 1
                        want = cached[sheet.title][cell.coordinate].value
                        got = recalculated[sheet.title][cell.coordinate].value
                        if not close(got, want, tolerance(cell.number_format)):
                            fail(f"{case['path']}: {sheet.title}!{cell.coordinate} {cell.value} recalculates to "
                                 f"{got!r}, the writer cached {want!r}")
            if count == 0:
                fail(f"{case['path']}: no formula cells found")
        for case, result in controls:
            sheet, cell = case["control"].split("!")
            want = openpyxl.load_workbook(case["path"], data_only=True)[sheet][cell].value
            got = openpyxl.load_workbook(result, data_only=True)[sheet][cell].value if os.path.exists(result) else None
            if not close(got, want, 0.005):
                fail(f"{case['path']}: LibreOffice kept a changed cached value at {case['control']} ({got!r}, "
                     f"the formula gives {want!r}): it did not recalculate")


def png_size(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", data[16:24])


def check_svg(cases):
    need("xmllint", "libxml2-utils")
    need("rsvg-convert", "librsvg2-bin")
    for case in cases:
        path = case["path"]
        lint = subprocess.run(["xmllint", "--noout", path], capture_output=True, text=True)
        if lint.returncode != 0:
            fail(f"{path}: xmllint: {lint.stderr.strip()}")
            continue
        with tempfile.TemporaryDirectory(prefix="qor_svg_") as root:
            png = os.path.join(root, "page.png")
            render = subprocess.run(["rsvg-convert", "--dpi-x", "25.4", "--dpi-y", "25.4", "-o", png, path],
                                    capture_output=True, text=True)
            if render.returncode != 0:
                fail(f"{path}: rsvg-convert: {render.stderr.strip()}")
                continue
            with open(png, "rb") as f:
                size = png_size(f.read(32))
            if size != (210, 297):
                fail(f"{path}: rendered {size}, expected (210, 297)")
        with open(path, encoding="utf-8") as f:
            text = f.read()
        uris = re.findall(r"xlink:href='data:([^;']*);base64,([^']*)'", text)
        expected = [(p["mime"], bytes.fromhex(p["hex"])) for p in case.get("pictures", [])]
        decoded = [(mime, base64.b64decode(data, validate=True)) for mime, data in uris]
        if decoded != expected:
            fail(f"{path}: data URIs decode to {[(m, d[:8]) for m, d in decoded]}, expected {len(expected)} pictures")


def check_base64(cases):
    for case in cases:
        want = base64.b64encode(bytes.fromhex(case["hex"])).decode("ascii")
        if case["ours"] != want:
            fail(f"base64 of {case['hex']!r}: ours {case['ours']!r}, python {want!r}")


def check_dates(cases):
    for case in cases:
        day, month, year = (int(x) for x in case["date"].split("."))
        first = datetime.date(year, month, 1)
        want = (first + datetime.timedelta(days=day - 1 + case["days"])).strftime("%d.%m.%Y")
        if case["ours"] != want:
            fail(f"{case['date']} + {case['days']}: ours {case['ours']}, datetime {want}")


def main():
    mode, path = sys.argv[1], sys.argv[2]
    with open(path, encoding="utf-8") as f:
        cases = json.load(f)
    if mode == "xlsx":
        openpyxl = load_openpyxl()
        for case in cases:
            check_structure(openpyxl, case)
        check_recalculation(openpyxl, cases)
    elif mode == "svg":
        check_svg(cases)
    elif mode == "base64":
        check_base64(cases)
    elif mode == "dates":
        check_dates(cases)
    else:
        print(f"unknown check {mode}")
        return 2
    for text in failures:
        print(text)
    print(f"{mode}: {len(cases)} cases, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
