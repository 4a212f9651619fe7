#!/usr/bin/env python3
"""A git merge driver for the game's tables (game/symbols.tsv, game/records/*.tsv, ...): a
three-way merge by row, keyed by a row's first two cells (module and address, record and field,
name and address), so that two branches that edit or add neighbouring rows do not conflict and no
row is doubled. Only a row both sides changed differently is a conflict (marked in the file as
git marks one). A record table comes out in the order gen_records.py asks: each record's rows
together, the record row first, fields by offset, then values by name; a globals table by address.

  merge_tables.py BASE OURS THEIRS [PATH]    writes the result to OURS; exit 1 on a conflict

Register it once per clone:
  git config merge.tables.driver "python3 tools/merge_tables.py %O %A %B %P"
  echo '*.tsv merge=tables' >> .git/info/attributes
"""

import os
import sys


def read(path):
    """The header line and the rows by key, in file order (a key met again gets a counter)."""
    try:
        with open(path, encoding="utf-8") as f:
            lines = f.read().splitlines()
    except FileNotFoundError:
        return None, [], {}
    if not lines:
        return None, [], {}
    order, rows = [], {}
    for line in lines[1:]:
        key = tuple(line.split("\t")[:2])
        n = 0
        while (key + (n,)) in rows:
            n += 1
        key += (n,)
        order.append(key)
        rows[key] = line
    return lines[0], order, rows


def merge(base, ours, theirs):
    """The merged rows (in our order, theirs' additions after the row they follow there) and the
    number of conflicts. A side that left a row as the base had it takes the other side's row,
    also a deletion; a row one side deleted and the other changed is a conflict (kept, the row
    would outlive the record or rename it was deleted with)."""
    _, _, b = base
    head, our_order, o = ours
    their_head, their_order, t = theirs
    out, kept, conflicts = {}, [], 0
    for key in our_order:
        old, mine, other = b.get(key), o[key], t.get(key)
        if other is None:
            if old is not None and mine == old:
                continue  # deleted there
            if old is not None:
                out[key] = f"<<<<<<< ours\n{mine}\n=======\n>>>>>>> theirs"  # changed here, deleted there
                conflicts += 1
            else:
                out[key] = mine
        elif mine == other or other == old:
            out[key] = mine
        elif mine == old:
            out[key] = other
        else:
            out[key] = f"<<<<<<< ours\n{mine}\n=======\n{other}\n>>>>>>> theirs"
            conflicts += 1
        kept.append(key)
    after = {}  # a key of ours (or None: the top) -> their rows that follow it
    previous = None
    for key in their_order:
        if key in o:
            previous = key
            continue
        if key in b and t[key] == b[key]:
            continue  # deleted here
        if key in b:
            out[key] = f"<<<<<<< ours\n=======\n{t[key]}\n>>>>>>> theirs"  # deleted here, changed there
            conflicts += 1
        else:
            out[key] = t[key]
        after.setdefault(previous if previous in out else None, []).append(key)
        previous = key
    rows = []
    pending = list(reversed(after.get(None, []) + kept))
    while pending:  # depth first, so a run of their rows stays in their order
        key = pending.pop()
        rows.append(out[key])
        pending.extend(reversed(after.get(key, [])))
    return (head or their_head), rows, conflicts


def first_row(row):
    """A row, or for a conflict block the first row inside it: the block stands where that row
    would, so that resolving it leaves the record's rows in order."""
    if not row.startswith("<<<<<<<"):
        return row
    inside = [line for line in row.split("\n") if not line.startswith(("<<<<<<<", "=======", ">>>>>>>"))]
    return inside[0] if inside else ""


def record_order(rows):
    """Each record's rows together in first-seen order: record row, fields by offset, values by
    name; a conflict block with the record and at the place of its first row."""
    groups, order = {}, []
    for row in rows:
        name = first_row(row).split("\t")[0]
        if name not in groups:
            groups[name] = []
            order.append(name)
        groups[name].append(row)

    def key(row):
        cells = first_row(row).split("\t")
        if len(cells) < 4:
            return (3, 0, "")
        if cells[3] == "record":
            return (0, 0, "")
        if cells[3] == "value":
            return (2, 0, cells[1])
        try:
            return (1, int(cells[2], 0), "")
        except ValueError:
            return (3, 0, "")

    return [row for name in order for row in sorted(groups[name], key=key)]


def address_order(rows):
    def key(row):
        try:
            return (0, int(row.split("\t")[1], 16))
        except (IndexError, ValueError):
            return (1, 0)
    return sorted(rows, key=key)


def main(argv):
    if len(argv) not in (3, 4):
        print(__doc__.split("\n\n")[1], file=sys.stderr)
        return 2
    base, ours, theirs = argv[:3]
    path = argv[3] if len(argv) == 4 else ours
    head, rows, conflicts = merge(read(base), read(ours), read(theirs))
    folder = os.path.basename(os.path.dirname(os.path.abspath(path)))
    if folder == "records" and path.endswith("_globals.tsv"):
        rows = address_order(rows)
    elif folder == "records":
        rows = record_order(rows)
    with open(ours, "w", encoding="utf-8") as f:
        f.write("\n".join([head or ""] + rows) + "\n")
    if conflicts:
        print(f"merge_tables: {path}: {conflicts} row(s) changed on both sides, or changed on one and "
              "deleted on the other", file=sys.stderr)
    return 1 if conflicts else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
