#!/usr/bin/env python3
"""Runs both programs through popscript with --csv, reads the table back with
the csv module and checks it against the report fichout.dat of the same run:
every number of a report block equals the table's full-precision value
rounded as the report rounds it (half away from zero on the exact binary
value), the scenario columns follow the run, and the table holds one row per
period and sex, in order, across prolongations and several projections.

  check_period_table.py POPSCRIPT ASSETS_DIR [--onu]

The environment names the data files (POP_DATA_FILES, separated by blanks),
the UN's reference (POP_REFERENCE_FILE) and the UN's assumptions
(POP_UN_ASSUMPTIONS_FILE, read with the reference), as the build reads them
from the programs' own list.

With --onu the runs also compare with the UN and the UN columns are checked
against popref.csv."""

import csv
import os
import shutil
import subprocess
import sys
import tempfile
from decimal import ROUND_HALF_UP, Decimal
from pathlib import Path

POPSCRIPT, ASSETS = sys.argv[1], Path(sys.argv[2])
ONU = "--onu" in sys.argv[3:]
UN_FILES = [os.environ["POP_REFERENCE_FILE"], os.environ["POP_UN_ASSUMPTIONS_FILE"]]
DATA = os.environ["POP_DATA_FILES"].split() + (UN_FILES if ONU else [])
GROUPS = [f"g{i:02d}" for i in range(1, 19)]
HOLD = "<Polls 1000000>"
# With --onu the dialogue asks the migrations after the objective's questions
# (Enter: none).
MIGRATIONS = "<Enter>" if ONU else ""
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
    return condition


def rounded(text, decimals):
    """The report's rounding of a table cell: exact binary value, half away from zero."""
    quantum = Decimal(1).scaleb(-decimals)
    value = Decimal(float(text)).quantize(quantum, rounding=ROUND_HALF_UP)
    return f"{value:.{decimals}f}"


def run(program, keys, name):
    work = Path(tempfile.mkdtemp(prefix="poptable-"))
    for f in DATA:
        shutil.copy(ASSETS / f, work / f)
    (work / "keys.txt").write_text(keys, encoding="utf-8")
    options = ["--csv", "periodes.csv"] + (["--onu"] if ONU else [])
    done = subprocess.run([POPSCRIPT, program, "keys.txt", "--dir", str(work), "--"] + options,
                          cwd=work, capture_output=True, text=True)
    check(done.returncode == 0, f"{name}: popscript exit {done.returncode}: {done.stderr}")
    report = (work / "fichout.dat").read_bytes().decode("cp437")
    raw = (work / "periodes.csv").read_bytes()
    with open(work / "periodes.csv", newline="", encoding="utf-8") as f:
        table = list(csv.DictReader(f))
    shutil.rmtree(work)
    return report, raw, table


def blocks(report):
    """The report's blocks, each as the lines from its first one to its last,
    with the place of its period line (the layouts of the two programs differ
    above that line, not below it)."""
    lines = report.split("\r\n")
    starts = [i for i, line in enumerate(lines) if line.startswith("PERIODE :")]
    heads = [i for i, line in enumerate(lines) if line.lower().startswith("pays : ")]
    return [(lines[h - 2:s + 33], s - h + 2) for h, s in zip(heads, starts)]


def numbers(line):
    return line.split()


def check_block(program, numbered, women, men, name):
    """One report block against the table's two rows of its period."""
    graph = program == "popgraph"
    block, at = numbered
    year = int(block[at][len("PERIODE :"):].split("-")[0])
    check(int(women["annee"]) == year and int(men["annee"]) == year,
          f"{name}: year {women['annee']}/{men['annee']} for the block of {year}")
    check(women["sexe"] == "F" and men["sexe"] == "M", f"{name} {year}: sexes {women['sexe']}, {men['sexe']}")
    first = at + 4
    for i, g in enumerate(GROUPS):
        words = numbers(block[first + i])
        check(words[-2] == rounded(men[g], 0), f"{name} {year} men {g}: report {words[-2]}, table {men[g]}")
        check(words[-1] == rounded(women[g], 0), f"{name} {year} women {g}: report {words[-1]}, table {women[g]}")
    words = numbers(block[first + 18])
    check(words[-2] == rounded(men["total_sexe"], 0) and words[-1] == rounded(women["total_sexe"], 0),
          f"{name} {year}: totals by sex {words[-2:]}, table {men['total_sexe']} {women['total_sexe']}")
    total_line = block[first + 20]
    check(total_line.split(":")[-1].strip() == rounded(women["total"], 0),
          f"{name} {year}: total {total_line!r}, table {women['total']}")
    shares = block[first + 21].split(":")
    check(shares[1].split()[0] == rounded(women["moins_20_ans_pct"], 1), f"{name} {year}: under 20 {shares}")
    check(shares[2].strip() == rounded(women["plus_65_ans_pct"], 1), f"{name} {year}: over 65 {shares}")
    life = block[first + 22].split(":")
    check(life[1].split()[0] == rounded(women["esperance_vie_m_depart"], 1), f"{name} {year}: e0 men {life}")
    check(life[2].strip() == rounded(women["esperance_vie_f_depart"], 1), f"{name} {year}: e0 women {life}")
    rates = [line.split(":")[-1].strip() for line in block[first + 24:first + 29]]
    expected = [rounded(women["tx_brut_mortalite"], 1), rounded(women["tx_brut_natalite"], 1),
                rounded(women["tx_accroissement_pct"], 2 if graph else 1),
                rounded(women["tx_global_fecondite"], 1),
                rounded(women["somme_naissances_reduites"], 2)]
    check(rates == expected, f"{name} {year}: rates {rates}, table {expected}")
    options = block[4]  # (the block starts two lines above the country)
    check(options.startswith("OPTIONS : " + ("SNR" if women["objectif"] == "F" else "TX ACC.")),
          f"{name} {year}: objective {options!r} against {women['objectif']}")
    check(f"APRES {women['transition_objectif']}" in options, f"{name} {year}: {options!r}")
    mortality = block[5]
    if women["mortalite"] == "V":
        check(f"VAR. CONSTANTE APRES {women['transition_mortalite']}" in mortality, f"{name} {year}: {mortality!r}")
    else:
        check(mortality.endswith("CSTE") and women["transition_mortalite"] == "", f"{name} {year}: {mortality!r}")
    shared = [k for k in women if k not in GROUPS and k not in ("sexe", "total_sexe")
              and not k.startswith("onu_g") and k != "onu_total_sexe"]
    check(all(women[k] == men[k] for k in shared), f"{name} {year}: the two rows differ outside the groups")
    name_cell = block[2].split(" : ", 1)[1]
    check(women["nom"] == name_cell.strip(), f"{name}: name {women['nom']!r}, report {name_cell!r}")


def reference():
    pyramids = {}
    with open(ASSETS / os.environ["POP_REFERENCE_FILE"], newline="", encoding="utf-8") as f:
        for row in csv.DictReader(f):
            pyramids[(int(row["entry"]), int(row["year"]), row["sex"])] = [row[g] for g in GROUPS]
    return pyramids


def check_reference(table, name):
    pyramids = reference()
    for row in table:
        key = (int(row["entree"]), int(row["annee"]), row["sexe"])
        un = [row["onu_" + g] for g in GROUPS]
        if key in pyramids:
            # The cells as the file writes them, and the totals as a
            # spreadsheet adds the cells shown (exactly, in decimal).
            check(un == pyramids[key], f"{name} {key}: UN groups {un[:3]}..., file {pyramids[key][:3]}...")
            other = pyramids[(key[0], key[1], "M" if key[2] == "F" else "F")]
            own = sum(Decimal(x) for x in pyramids[key])
            total = own + sum(Decimal(x) for x in other)
            check(Decimal(row["onu_total_sexe"]) == own, f"{name} {key}: UN sex total {row['onu_total_sexe']}")
            check(Decimal(row["onu_total"]) == total, f"{name} {key}: UN total {row['onu_total']}")
        else:
            check(all(x == "" for x in un) and row["onu_total"] == "" and row["onu_total_sexe"] == "",
                  f"{name} {key}: UN cells filled where the file has none")


def check_run(program, keys, name, expected_years, projections):
    report, raw, table = run(program, keys, name)
    header = raw.split(b"\n", 1)[0].decode("utf-8").split(",")
    check(header[:3] == ["projection", "entree", "nom"] and GROUPS[0] in header,
          f"{name}: header {header[:4]}")
    check(("onu_g01" in header) == ONU, f"{name}: UN columns {'missing' if ONU else 'present'}")
    check(raw.endswith(b"\n") and b"\r" not in raw, f"{name}: line ends")
    check(all(len(r) == len(header) and None not in r for r in table), f"{name}: ragged rows")
    years = [int(r["annee"]) for r in table[::2]]
    check(years == expected_years, f"{name}: years {years}, expected {expected_years}")
    check([int(r["projection"]) for r in table[::2]] == projections, f"{name}: projection numbers")
    report_blocks = blocks(report)
    pairs = [(table[i], table[i + 1]) for i in range(0, len(table), 2)]
    # popprint keeps only the last block; popgraph the blocks of its last run.
    for block, (women, men) in zip(reversed(report_blocks), reversed(pairs)):
        check_block(program, block, women, men, name)
    check(len(report_blocks) == (1 if program == "popprint" else projections.count(projections[-1])),
          f"{name}: {len(report_blocks)} report blocks")
    if ONU:
        check_reference(table, name)
    return table


def from_year(first, count):
    return [first + 5 * i for i in range(count)]


# The world with every default.
check_run("popgraph", "x<Enter><Enter>" + "<Enter>" * 5 + MIGRATIONS + "<Enter>" * 2 + HOLD + "NNNN",
          "popgraph world", from_year(1990, 11), [1] * 11)

# The United States, variable mortality, growth objective, real pyramid, 30
# years prolonged by 10; then a second projection of the world.
us = "<Down>" * 4 + "<Enter><Right>" + "<Down>" * 16 + "<Enter>"
table = check_run(
    "popgraph",
    "x" + us + "<Enter>30<Enter>V<Enter>75.5<Enter>10<Enter>T<Enter>0.5<Enter>15<Enter>" + MIGRATIONS
    + "R<Enter><Enter>" + HOLD + "NO10<Enter>" + HOLD + "NNNO" + "<Enter><Enter>" + "<Enter>" * 5
    + MIGRATIONS + "<Enter>" * 2 + HOLD + "NNNN",
    "popgraph United States then world", from_year(1990, 9) + from_year(1990, 11), [1] * 9 + [2] * 11)
first = table[0]
check((first["nom"], first["entree"], first["duree"], first["mortalite"], first["esperance_vie_finale"],
       first["objectif"], first["snr_final"], first["taux_accroissement_cible_pct"], first["pyramide"]) ==
      ("États-Unis", "95", "30", "V", "75.5", "T", "", "0.5", "R"), f"scenario cells {first}")
check((table[12]["duree"], table[14]["duree"], table[16]["duree"]) == ("30", "40", "40"),
      f"prolonged duration {table[12]['duree']} {table[14]['duree']} {table[16]['duree']}")

# popprint, the recent data of France: a name with a comma, from 2020.
check_run("popprint",
          "x" + "<Down>" * 9 + "<Enter><Down><Enter>" + "<Enter><Enter><Enter>2.1<Enter><Enter>"
          + MIGRATIONS + "<Enter>" + HOLD + "NNNN", "popprint France recent", from_year(2020, 11), [1] * 11)

if failures:
    print("\n".join(failures[:40]), file=sys.stderr)
    print(f"{len(failures)} failed checks", file=sys.stderr)
    sys.exit(1)
print("the table of periods agrees with the report" + (" and popref.csv" if ONU else ""))
