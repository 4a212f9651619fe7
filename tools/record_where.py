#!/usr/bin/env python3
"""Answers "where is GameActor.HIT_POINTS defined and who uses it": the record tables' row of a
field, a record constant or a global word, then every game source line that names it.

A constant like GAME_ACTOR_HIT_POINTS is generated into the build tree, so grepping the sources
finds only its uses; its one definition is a row of game/records/<module>.tsv. This tool reads
the tables with gen_records.py's own loader (so it refuses what the build refuses) and takes
either spelling:

  record_where.py GameActor.HIT_POINTS     a field or constant by record and name
  record_where.py GAME_ACTOR_HIT_POINTS    the same by its constant
  record_where.py GAME_STATE_PTR           a global word
  record_where.py GameActor                a record: its rows, each with its number of uses

Output: "file:line: ..." lines, the table's row first, then each use as the source has it, then
a count. Exit 1 when a name is not in the tables (or a table is malformed), 0 otherwise.

  record_where.py [--root DIR] NAME...
"""

import argparse
import glob
import os
import re
import sys

import gen_records

SOURCE_SUFFIXES = (".cpp", ".h")


class Definition:
    """One constant's row: where it stands and what the table says of it."""

    def __init__(self, name, path, line, text):
        self.name, self.path, self.line, self.text = name, path, line, text


def counted(n, what):
    return f"{n} {what}{'' if n == 1 else 's'}"


def offset_text(value):
    return f"+{value} (0x{value:X})"


def kind_text(type_, count):
    return type_ if count == 1 else f"{type_} x {count}"


def definitions(tables):
    """Every constant of the tables -> its Definition; and each record -> its constants' names in
    table order."""
    out, by_record = {}, {}
    for r in tables.records.values():
        names = by_record.setdefault(r.name, [])
        for line, name, offset, type_, count, alias, meaning, _ in r.fields:
            text = f"{r.name} field {name[len(r.prefix):]} {offset_text(offset)}, {kind_text(type_, count)}: {meaning}"
            if alias != "-":
                text += f" (shares the offset with {r.prefix}{alias})"
            out[name] = Definition(name, r.path, line, text)
            names.append(name)
        for line, name, value, meaning in r.values:
            out[name] = Definition(name, r.path, line, f"{r.name} constant {name[len(r.prefix):]} = {value}: {meaning}")
            names.append(name)
    for module, rows in tables.globals.items():
        path = tables.inputs[module][1]
        for line, name, address, type_, count, meaning in rows:
            out[name] = Definition(name, path, line,
                                   f"{module} global at 0x{address:08X}, {kind_text(type_, count)}: {meaning}")
    return out, by_record


def game_sources(root):
    found = []
    for folder, dirs, files in os.walk(os.path.join(root, "game")):
        dirs.sort()
        found.extend(os.path.join(folder, f) for f in sorted(files) if f.endswith(SOURCE_SUFFIXES))
    return found


def uses(sources, groups):
    """name -> [(path, line number, line)] of every source line naming it as a whole word, for
    the names of each group (a record's constants share their prefix, which finds the files
    worth reading at the speed of a plain search)."""
    names = {n for g in groups for n in g}
    keys = {os.path.commonprefix(sorted(g)) for g in groups if g}
    found = {n: [] for n in names}
    if not names:
        return found
    pattern = re.compile(r"\b(" + "|".join(sorted(map(re.escape, names))) + r")\b")
    for path in sources:
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        if not any(k in text for k in keys):
            continue
        for number, line in enumerate(text.split("\n"), 1):
            if not any(k in line for k in keys):
                continue
            for name in dict.fromkeys(pattern.findall(line)):
                found[name].append((path, number, line.strip()))
    return found


def constant_of(query, tables):
    """The constant a query names (its record's prefix joined to a Record.FIELD spelling), or the
    query itself."""
    record, dot, field = query.partition(".")
    if dot and record in tables.records:
        return tables.records[record].prefix + field
    return query


def main(argv):
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                   help="the repository (default: the one this tool is in)")
    p.add_argument("names", nargs="+", metavar="NAME")
    args = p.parse_args(argv)
    game = os.path.join(args.root, "game")
    try:
        modules = gen_records.read_modules(os.path.join(game, "modules.tsv"))
        tables = gen_records.load(sorted(glob.glob(os.path.join(game, "records", "*.tsv"))), modules)
    except gen_records.TableError as e:
        print(e, file=sys.stderr)
        return 1
    defined, by_record = definitions(tables)

    def where(path):
        return os.path.relpath(path, args.root)

    wanted, missing = [], []
    for query in args.names:
        if query in tables.records:
            wanted.append((query, by_record[query]))
            continue
        name = constant_of(query, tables)
        if name in defined:
            wanted.append((query, [name]))
        else:
            missing.append(query)
    for query in missing:
        record, dot, _ = query.partition(".")
        if dot and record not in tables.records:
            print(f"record_where: no record {record} in game/records", file=sys.stderr)
        else:
            print(f"record_where: {query} is no record, field, constant or global of game/records", file=sys.stderr)
    if missing:
        return 1

    found = uses(game_sources(args.root), [names for _, names in wanted])
    for i, (query, names) in enumerate(wanted):
        if i:
            print()
        if query in tables.records:
            r = tables.records[query]
            print(f"{where(r.path)}:{r.line}: record {r.name} of {r.module}: {r.meaning}")
            for name in names:
                d = defined[name]
                print(f"{where(d.path)}:{d.line}: {name}: {d.text}; {counted(len(found[name]), 'use')}")
            continue
        d = defined[names[0]]
        print(f"{where(d.path)}:{d.line}: {d.name}: {d.text}")
        for path, number, line in found[d.name]:
            print(f"{where(path)}:{number}: {line}")
        files = len({path for path, _, _ in found[d.name]})
        print(f"{counted(len(found[d.name]), 'use')} in {counted(files, 'file')}")
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv[1:]))
    except BrokenPipeError:
        # A reader that stopped early (| head): what it took was printed; say nothing more.
        os.dup2(os.open(os.devnull, os.O_WRONLY), sys.stdout.fileno())
        sys.exit(0)
