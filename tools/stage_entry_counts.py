#!/usr/bin/env python3
"""Checks the stage modules' rows in the symbol table against the number of guest addresses each
module's registration enters.

The counts table (game/stages/common/stage_entry_counts.tsv: module, entries, resume_entries,
not_given) holds, for every stage module, how many addresses its registration routine enters
with psp_register_function (entries) and with psp_register_function_if_absent (resume entries),
and how many of those no description gives by address (not_given: they cannot be rows). For
every module the rows (of any kind: a loop head registered as an entry is an inner row) plus
not_given must be the two counts' sum. A row added where a gap was known must shrink not_given
in the same change, so the table always says exactly how many entries are still unknown; a
module with more rows than it registers has a wrong row.

  stage_entry_counts.py --symbols S --counts C [--list]

Prints one summary line; with --list also every module that has entries not given. Any
mismatch, a stage module without counts or counts without rows, prints one line per fault
("file:line: ...") and ends with status 1.
"""

import argparse
import sys


class TableError(Exception):
    pass


def read_tsv(path, columns):
    """The rows of a tab-separated table after its header, with their line numbers; '#' lines
    and empty lines are skipped. Each row has at least `columns` cells."""
    rows = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if number == 1 or not line or line.startswith("#"):
                continue
            cells = line.split("\t")
            if len(cells) < columns:
                raise TableError(f"{path}:{number}: {len(cells)} columns, {columns} expected")
            rows.append((number, cells))
    return rows


def count_number(path, number, text, what):
    if not text.isdigit():
        raise TableError(f"{path}:{number}: {what} '{text}' is not a count")
    return int(text)


def stage_rows(symbols_path):
    """The number of rows of each stage module in the symbol table."""
    rows = {}
    for _, cells in read_tsv(symbols_path, 5):
        if cells[0].startswith("stage"):
            rows[cells[0]] = rows.get(cells[0], 0) + 1
    return rows


def check(symbols_path, counts_path):
    """(faults, per-module records (module, entries, resume entries, rows, not given))."""
    rows = stage_rows(symbols_path)
    faults, records, seen = [], [], set()
    for number, cells in read_tsv(counts_path, 4):
        module = cells[0]
        entries, resumes, not_given = (count_number(counts_path, number, cells[i], name)
                                       for i, name in ((1, "entries"), (2, "resume_entries"), (3, "not_given")))
        if module in seen:
            faults.append(f"{counts_path}:{number}: {module} is counted twice")
            continue
        seen.add(module)
        have = rows.get(module, 0)
        if have == 0:
            faults.append(f"{counts_path}:{number}: {module} has no rows in {symbols_path}")
        elif have + not_given != entries + resumes:
            faults.append(f"{counts_path}:{number}: {module} registers {entries + resumes} addresses "
                          f"({entries} entries, {resumes} resume entries) but has {have} rows and "
                          f"{not_given} not given")
        records.append((module, entries, resumes, have, not_given))
    for module in sorted(set(rows) - seen):
        faults.append(f"{counts_path}: {module} has rows in {symbols_path} but no counts")
    return faults, records


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--symbols", required=True)
    parser.add_argument("--counts", required=True)
    parser.add_argument("--list", action="store_true", help="every module with entries not given")
    args = parser.parse_args(argv)
    try:
        faults, records = check(args.symbols, args.counts)
    except (OSError, TableError) as e:
        print(e, file=sys.stderr)
        return 1
    for fault in faults:
        print(fault, file=sys.stderr)
    counted = sum(r[1] + r[2] for r in records)
    have = sum(r[3] for r in records)
    gaps = [r for r in records if r[4] > 0]
    print(f"stage entries: {len(records)} modules register {counted} addresses; {have} are rows, "
          f"{sum(r[4] for r in gaps)} in {len(gaps)} modules are given nowhere by address")
    if args.list:
        for module, entries, resumes, rows, not_given in gaps:
            print(f"{module}\t{entries} + {resumes}\t{rows} rows\t{not_given} not given")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
