#!/usr/bin/env python3
"""Runs a session of two projections (a crisis in the first, the comparison
with the UN) through popscript with --csv and --xlsx, reads the workbook back
with openpyxl and checks it against the table of the same run: its sheets,
one row per period, every number equal to the table's, the header in the
session's language, the cells as numbers, both charts of each projection
with the ranges of their series (read from the chart parts of the zip).

  check_workbook.py POPSCRIPT ASSETS_DIR fr|en
  check_workbook.py POPSCRIPT ASSETS_DIR signals

"signals": a workbook after SIGTERM in the middle of a run opens and holds
every period shown; after kill -9 the file is the last complete workbook.
The run waits where the test wants it: its report is a pipe the test stops
reading.

The environment names the data files as for check_period_table.py. Exits 77
(a skipped test) when openpyxl is missing."""

import csv
import fcntl
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import zipfile
from pathlib import Path, PurePosixPath

try:
    import openpyxl
except ImportError:
    print("openpyxl is missing (Debian python3-openpyxl): the workbook is not read back")
    sys.exit(77)

POPSCRIPT, ASSETS, MODE = sys.argv[1], Path(sys.argv[2]), sys.argv[3]
DATA = os.environ["POP_DATA_FILES"].split() + [os.environ["POP_REFERENCE_FILE"],
                                               os.environ["POP_UN_ASSUMPTIONS_FILE"]]
GROUPS = [f"g{i:02d}" for i in range(1, 19)]
HOLD = "<Polls 1000000>"
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
    return condition


def keys(language, second_years=20):
    """The world for 50 years with a crisis at the second period, then the
    world again (20 years unless told): variable mortality, a growth
    objective, a real pyramid."""
    yes, growth = ("O", "T") if language == "fr" else ("Y", "G")
    first = ("x<Enter><Enter>" + "<Enter>" * 5 + "<Enter>" + "<Enter>" * 2
             + "<Polls 1>xNN" + yes + "C10<Enter>20<Enter>30<Enter>" + HOLD + "NNN" + yes)
    second = (f"<Enter><Enter>{second_years}<Enter>V<Enter>75.5<Enter>10<Enter>" + growth
              + "<Enter>0.5<Enter>15<Enter><Enter>R<Enter><Enter>" + HOLD + "NNNN")
    return first + second


def prepare(prefix):
    work = Path(tempfile.mkdtemp(prefix=prefix))
    for f in DATA:
        shutil.copy(ASSETS / f, work / f)
    return work


def options(language):
    return ["--onu", "--csv", "periodes.csv", "--xlsx", "classeur.xlsx", "--langue", language]


def table_rows(path):
    with open(path, newline="", encoding="utf-8") as f:
        return list(csv.DictReader(f))


def close(a, b, relative=1e-12):
    return abs(a - b) <= relative * max(1.0, abs(a), abs(b))


def chart_parts(path):
    """For each sheet's name, its charts: (kind, [(name, categories, values)],
    the chart's XML)."""
    z = zipfile.ZipFile(path)
    check(z.testzip() is None, f"{path}: a damaged member")
    book = z.read("xl/workbook.xml").decode()
    rels = z.read("xl/_rels/workbook.xml.rels").decode()
    targets = dict(re.findall(r'Id="(rId\d+)"[^>]*Target="([^"]+)"', rels))
    targets.update({i: t for t, i in re.findall(r'Target="([^"]+)"[^>]*Id="(rId\d+)"', rels)})
    charts = {}
    for name, rid in re.findall(r'<sheet name="([^"]+)" sheetId="\d+" r:id="(rId\d+)"', book):
        name = name.replace("&apos;", "'").replace("&amp;", "&")
        sheet = PurePosixPath("xl") / targets[rid]
        sheet_rels = sheet.parent / "_rels" / (sheet.name + ".rels")
        charts[name] = []
        if str(sheet_rels) not in z.namelist():
            continue
        for drawing in re.findall(r'Target="([^"]*drawing[^"]*)"', z.read(str(sheet_rels)).decode()):
            drawing = PurePosixPath(os.path.normpath(sheet.parent / drawing))
            drawing_rels = drawing.parent / "_rels" / (drawing.name + ".rels")
            for chart in re.findall(r'Target="([^"]*chart[^"]*)"', z.read(str(drawing_rels)).decode()):
                xml = z.read(os.path.normpath(str(drawing.parent / chart))).decode()
                kind = re.search(r"<c:(scatterChart|barChart|lineChart)>", xml)
                series = []
                for ser in re.findall(r"<c:ser>(.*?)</c:ser>", xml, re.S):
                    title = re.search(r"<c:tx>.*?<c:v>(.*?)</c:v>", ser, re.S)
                    refs = re.findall(r"<c:f>(.*?)</c:f>", ser)
                    series.append((title.group(1) if title else None, refs))
                charts[name].append((kind.group(1) if kind else None, series, xml))
    return charts


def column_letters(index):
    letters = ""
    index += 1
    while index:
        index, rest = divmod(index - 1, 26)
        letters = chr(65 + rest) + letters
    return letters


def check_projection_sheet(ws, charts, rows, language, name):
    """One projection's sheet against its rows of the table (women, men per period)."""
    header = [c.value for c in ws[1]]
    words = {"fr": ("Année", "Population totale (milliers)", "H 0-4", "F 85+", "Moins de 20 ans",
                    "Écart à l'ONU", "Crise : naissances"),
             "en": ("Year", "Total population (thousands)", "M 0-4", "W 85+", "Under 20",
                    "Gap to the UN", "Crisis: births")}[language]
    for word in words:
        check(word in header, f"{name}: no header {word!r} in {header[:5]}...")
    if not check(header[0] == words[0], f"{name}: first header {header[0]!r}"):
        return
    check(ws.freeze_panes == "B2", f"{name}: frozen at {ws.freeze_panes}")
    col = {h: i for i, h in enumerate(header)}
    pairs = [(rows[i], rows[i + 1]) for i in range(0, len(rows), 2)]
    periods = [r for r in ws.iter_rows(min_row=2, max_row=1 + len(pairs), values_only=True)]
    check(ws.cell(row=2 + len(pairs), column=1).value is None,
          f"{name}: a row after the {len(pairs)} periods")
    check(len(periods) == len(pairs), f"{name}: {len(periods)} rows for {len(pairs)} periods")
    total_w, men_w, women_w = words[1], header[2], header[3]
    men_prefix, women_prefix = words[2][:-3], words[3][:-3]
    pct = {"fr": ("Moins de 20 ans", "65 ans et plus", "Taux d'accroissement annuel"),
           "en": ("Under 20", "65 and over", "Annual growth rate")}[language]
    plain = {"fr": [("Espérance de vie", "esperance_vie"),
                    ("Espérance de vie des hommes au départ", "esperance_vie_m_depart"),
                    ("Taux brut de mortalité (‰)", "tx_brut_mortalite"),
                    ("Taux brut de natalité (‰)", "tx_brut_natalite"),
                    ("Taux global de fécondité (‰)", "tx_global_fecondite"),
                    ("Somme des naissances réduites", "somme_naissances_reduites"),
                    ("Solde migratoire (milliers)", "solde_migratoire")],
             "en": [("Life expectancy", "esperance_vie"),
                    ("Men's life expectancy at the start", "esperance_vie_m_depart"),
                    ("Crude death rate (‰)", "tx_brut_mortalite"),
                    ("Crude birth rate (‰)", "tx_brut_natalite"),
                    ("General fertility rate (‰)", "tx_global_fecondite"),
                    ("Total fertility", "somme_naissances_reduites"),
                    ("Net migrants (thousands)", "solde_migratoire")]}[language]
    crisis = [h for h in header if h and h.startswith(words[6].split(":")[0])]
    un_total = header[-2]
    for row, (women, men) in zip(periods, pairs):
        year = int(women["annee"])
        where = f"{name} {year}"
        check(row[0] == year, f"{where}: year cell {row[0]}")
        numbers = [v for v in row if v is not None and not isinstance(v, str)]
        check(all(isinstance(v, (int, float)) for v in numbers), f"{where}: a cell not a number")
        check(close(row[col[total_w]], float(women["total"])), f"{where}: total {row[col[total_w]]}")
        check(close(row[col[men_w]], float(men["total_sexe"])), f"{where}: men's total")
        check(close(row[col[women_w]], float(women["total_sexe"])), f"{where}: women's total")
        for i, g in enumerate(GROUPS):
            label = header[col[words[2]] + i][len(men_prefix):]
            check(close(row[col[men_prefix + label]], float(men[g])), f"{where}: men {g}")
            check(close(row[col[women_prefix + label]], float(women[g])), f"{where}: women {g}")
        for h, key in zip(pct, ("moins_20_ans_pct", "plus_65_ans_pct", "tx_accroissement_pct")):
            check(close(100 * row[col[h]], float(women[key]), 1e-9), f"{where}: {h} {row[col[h]]}")
        for h, key in plain:
            check(close(row[col[h]], float(women[key])), f"{where}: {h} {row[col[h]]} {women[key]}")
        for h, key in zip(crisis, ("crise_hommes_20_39_pct", "crise_autres_groupes_pct",
                                   "crise_natalite_pct")):
            if women[key] == "":
                check(row[col[h]] is None, f"{where}: {h} {row[col[h]]} without a crisis")
            else:
                check(close(100 * row[col[h]], float(women[key]), 1e-9), f"{where}: {h}")
        if women["onu_total"] == "":
            check(row[col[un_total]] is None and row[-1] is None, f"{where}: UN cells without UN")
        else:
            un = float(women["onu_total"])
            check(abs(row[col[un_total]] - un) < 5e-4, f"{where}: UN total {row[col[un_total]]} {un}")
            gap = (float(women["total"]) - row[col[un_total]]) / row[col[un_total]]
            check(close(row[-1], gap, 1e-9), f"{where}: gap {row[-1]} {gap}")
    # The charts: the total over the years (the projection's and the UN's),
    # and the last period's pyramid from the block of cells beside them.
    last = 1 + len(pairs)
    quoted = "'" + ws.title.replace("'", "''") + "'" if re.search(r"[^A-Za-z0-9_]", ws.title) else ws.title
    kinds = sorted(c[0] for c in charts)
    check(kinds == ["barChart", "scatterChart"], f"{name}: charts {kinds}")
    for kind, series, xml in charts:
        if kind == "scatterChart":
            want = [(f"{quoted}!$A$2:$A${last}", f"{quoted}!$B$2:$B${last}"),
                    (f"{quoted}!$A$2:$A${last}",
                     f"{quoted}!${column_letters(col[un_total])}$2:${column_letters(col[un_total])}${last}")]
            check([tuple(s[1]) for s in series] == want, f"{name}: total chart series {series} {want}")
            check(series[1][0] in ("ONU", "UN"), f"{name}: UN series named {series[1][0]}")
        elif kind == "barChart":
            check(len(series) == 2 and all(len(s[1]) == 2 for s in series), f"{name}: pyramid {series}")
            check('<c:barDir val="bar"/>' in xml and '<c:overlap val="100"/>' in xml
                  and '<c:gapWidth val="0"/>' in xml, f"{name}: the pyramid's bars")
            check(xml.count("<c:dPt>") == 36, f"{name}: {xml.count('<c:dPt>')} coloured bars")
            title = re.search(r"<a:t>(.*?)</a:t>", xml).group(1)
            check(title.endswith(str(pairs[-1][0]["annee"])), f"{name}: pyramid title {title!r}")
            # The categories and the two sides, 18 cells each; the men's cells
            # take the last row's groups with their sign turned.
            cats, values = series[0][1]
            m = re.fullmatch(re.escape(quoted) + r"!\$([A-Z]+)\$(\d+):\$([A-Z]+)\$(\d+)", values)
            if check(m is not None, f"{name}: men's values {values}"):
                first_row, last_row = int(m.group(2)), int(m.group(4))
                check(last_row - first_row == 17, f"{name}: {last_row - first_row + 1} age groups")
                column = m.group(1)
                for i, g in enumerate(GROUPS):
                    cell = ws[f"{column}{first_row + i}"].value
                    expected = f"=-{column_letters(col[men_prefix + header[col[words[2]] + i][len(men_prefix):]])}{last}"
                    check(cell == expected, f"{name}: pyramid cell {cell} for {expected}")


def run_session(language):
    work = prepare("popbook-")
    (work / "keys.txt").write_text(keys(language), encoding="utf-8")
    done = subprocess.run([POPSCRIPT, "popgraph", "keys.txt", "--dir", str(work), "--"]
                          + options(language), cwd=work, capture_output=True, text=True)
    check(done.returncode == 0, f"popscript exit {done.returncode}: {done.stderr}")
    rows = table_rows(work / "periodes.csv")
    book = openpyxl.load_workbook(work / "classeur.xlsx")
    charts = chart_parts(work / "classeur.xlsx")
    entry = rows[0]["nom"]
    scenario = "Scénario" if language == "fr" else "Scenario"
    check(book.sheetnames == [f"{entry} 1", f"{entry} 2", scenario], f"sheets {book.sheetnames}")
    for number in (1, 2):
        mine = [r for r in rows if r["projection"] == str(number)]
        name = f"{entry} {number}"
        if name in book.sheetnames:
            check_projection_sheet(book[name], charts.get(name, []), mine, language, name)
    counts = [len([r for r in rows if r["projection"] == n]) // 2 for n in ("1", "2")]
    check(counts == [11, 5], f"periods per projection {counts}")
    if scenario in book.sheetnames:
        facts = {r[0]: r[1] for r in book[scenario].iter_rows(values_only=True) if r[0]}
        crisis = [k for k in facts if k.startswith("Crise en " if language == "fr" else "Crisis in ")]
        check(crisis == [("Crise en " if language == "fr" else "Crisis in ") + "1995"], f"crises {crisis}")
        check(facts.get("Programme" if language == "fr" else "Program") == "popgraph", f"facts {facts}")
        check("World Population Prospects" in str(facts.get("Données" if language == "fr" else "Data")),
              "the data's provenance")
    shutil.rmtree(work)


def reader_of(fifo):
    reader = os.open(fifo, os.O_RDONLY | os.O_NONBLOCK)
    fcntl.fcntl(reader, 1031, 4096)  # F_SETPIPE_SZ: the program cannot run far ahead
    return reader


def read_until(reader, text, wanted, got, process):
    """Reads the report's pipe until it holds `wanted` times `text`."""
    deadline = time.time() + 30
    while got.count(text) < wanted and time.time() < deadline and process.poll() is None:
        try:
            chunk = os.read(reader, 65536)
            got += chunk
        except BlockingIOError:
            time.sleep(0.01)
    return got


def drain(reader, got):
    while True:
        try:
            chunk = os.read(reader, 65536)
        except BlockingIOError:
            break
        if not chunk:
            break
        got += chunk
    return got


def check_signals():
    end_of_block = "SOMME DES NAISSANCES REDUITES".encode()
    for how in (signal.SIGTERM, signal.SIGKILL):
        name = signal.Signals(how).name
        work = prepare("popbook-signal-")
        # A second run long enough to be waiting when the signal comes.
        (work / "keys.txt").write_text(keys("fr", 50), encoding="utf-8")
        fifo = work / "fichout.dat"
        os.mkfifo(fifo)
        reader = reader_of(fifo)
        process = subprocess.Popen([POPSCRIPT, "popgraph", "keys.txt", "--dir", str(work), "--"]
                                   + options("fr"), cwd=work, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE)
        # The first projection's 11 periods, then 3 of the second; the
        # program then waits in a write that nobody reads (a few periods
        # further, the pipe full).
        got = read_until(reader, end_of_block, 14, b"", process)
        time.sleep(0.5)
        check(process.poll() is None, f"{name}: the program did not wait")
        before_signal = (work / "classeur.xlsx").read_bytes() if (work / "classeur.xlsx").exists() else b""
        process.send_signal(how)
        process.wait(timeout=30)
        got = drain(reader, got)
        os.close(reader)
        blocks = got.count(end_of_block)
        path = work / "classeur.xlsx"
        if not check(path.exists(), f"{name}: no workbook"):
            continue
        check(zipfile.is_zipfile(path), f"{name}: the workbook is not a whole zip")
        book = openpyxl.load_workbook(path)
        sheets = [s for s in book.sheetnames if s not in ("Scénario",)]
        years = {s: [r[0] for r in book[s].iter_rows(min_row=2, values_only=True)
                     if isinstance(r[0], int) and r[0] > 1900 and r[1] is not None] for s in sheets}
        first = years.get("MONDE 1", [])
        check(first == list(range(1990, 2041, 5)), f"{name}: first projection {first}")
        if how == signal.SIGTERM:
            # Every period whose report block was written whole.
            shown = blocks - 11
            check(sheets == ["MONDE 1", "MONDE 2"], f"{name}: sheets {sheets}")
            second = years.get("MONDE 2", [])
            check(shown >= 3 and second == list(range(1990, 1990 + 5 * shown, 5)),
                  f"{name}: second projection {second}, {shown} periods shown")
            check(process.returncode == 0, f"{name}: status {process.returncode}")
        else:
            # The workbook written when the first projection's run ended.
            check(sheets == ["MONDE 1"], f"{name}: sheets {sheets}")
            check(path.read_bytes() == before_signal, f"{name}: the workbook changed after the kill")
        left = [p.name for p in work.iterdir() if p.name.startswith(".classeur.xlsx.")]
        check(how == signal.SIGKILL or not left, f"{name}: temporaries left {left}")
        shutil.rmtree(work)


if MODE == "signals":
    check_signals()
else:
    run_session(MODE)
for f in failures:
    print(f)
print(f"{len(failures)} failures")
sys.exit(1 if failures else 0)
