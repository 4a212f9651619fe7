#!/usr/bin/env python3
"""Counts the placeholder bodies left in a linked program: the functions of the symbol tables
that no translated body has replaced yet (their weak definition is still the one linked).

  count_placeholders.py [--nm NM] [--top N] [--symbols TSV]
                        [--modules TSV --imports TSV --shared TSV] PROGRAM

With --symbols, the import stubs (generated, not translated) are left out of the figures.
With --shared (and the other tables), it also checks the rows that a host module's body serves:
each such row's body symbol must be the weak placeholder alias while the host's body is
untranslated, and the alias of the host's body once it is; a module with a body of its own at a
served address, or a host body whose alias is missing, fails (exit 1) naming module and address.

Prints "placeholders remaining: R of F functions (T translated)" and the modules with most left.
A function whose body cannot be translated (KIT_UNTRANSLATABLE: a body that stops the run, with
its reason kept beside it as the local array `kit_untranslatable`) counts as one left, and each
is listed as "cannot be translated: <module> 0x<address>: <reason>".
"""

import argparse
import collections
import os
import re
import struct
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

BODY = re.compile(r"^[0-9a-fA-F]+ ([TtWw]) game::(\w+)::psp_func_([0-9A-F]{8})::body\(unsigned int\)$")
UNTRANSLATABLE = re.compile(
    r"^([0-9a-fA-F]+) [rRdD] game::(\w+)::psp_func_([0-9A-F]{8})::body\(unsigned int\)::kit_untranslatable$")


def read_string(path, address):
    """The NUL-terminated string at a virtual address of a 64-bit little-endian ELF file (found
    through its section headers), or None when the file or the address gives none."""
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError:
        return None
    if data[:6] != b"\x7fELF\x02\x01":
        return None
    shoff, = struct.unpack_from("<Q", data, 0x28)
    shentsize, shnum = struct.unpack_from("<HH", data, 0x3A)
    for i in range(shnum):
        base = shoff + i * shentsize
        if base + 0x28 > len(data):
            return None
        sh_type, = struct.unpack_from("<I", data, base + 4)
        addr, offset, size = struct.unpack_from("<QQQ", data, base + 0x10)
        if sh_type != 8 and addr != 0 and addr <= address < addr + size:  # 8: no bytes in the file
            start = offset + address - addr
            end = data.find(b"\0", start, offset + size)
            return data[start:end if end >= 0 else offset + size].decode("utf-8", "replace")
    return None


def main(argv):
    p = argparse.ArgumentParser()
    p.add_argument("--nm", default="nm")
    p.add_argument("--top", type=int, default=5)
    p.add_argument("--symbols")
    p.add_argument("--modules")
    p.add_argument("--imports")
    p.add_argument("--shared")
    p.add_argument("program")
    args = p.parse_args(argv)
    try:
        listing = subprocess.run([args.nm, "-C", "--defined-only", args.program], check=True,
                                 stdout=subprocess.PIPE, text=True).stdout
    except (OSError, subprocess.CalledProcessError) as e:
        print(f"count_placeholders: cannot list the symbols of {args.program}: {e}", file=sys.stderr)
        return 1
    stubs = set()
    if args.symbols:
        with open(args.symbols, encoding="utf-8") as f:
            for row in f.read().split("\n")[1:]:
                cells = row.split("\t")
                if len(cells) == 6 and cells[4] == "stub":
                    stubs.add((cells[0], int(cells[1], 16)))
    left = collections.Counter()
    done = collections.Counter()
    bodies = {}  # (module, address) -> (strong, symbol address)
    untranslatable = {}  # (module, address) -> the reason's address in the program
    for line in listing.splitlines():
        u = UNTRANSLATABLE.match(line)
        if u:
            untranslatable[(u.group(2), int(u.group(3), 16))] = int(u.group(1), 16)
    for line in listing.splitlines():
        m = BODY.match(line)
        if not m:
            continue
        key = (m.group(2), int(m.group(3), 16))
        bodies[key] = (m.group(1) in "Tt", line.split(" ")[0])
        if key in stubs:
            continue
        (left if m.group(1) in "Ww" or key in untranslatable else done)[m.group(2)] += 1
    faults = check_shared(args, bodies) if args.shared else []
    total = sum(left.values()) + sum(done.values())
    print(f"placeholders remaining: {sum(left.values())} of {total} functions ({sum(done.values())} translated)")
    for module, n in left.most_common(args.top):
        print(f"  {module}: {n} left, {done[module]} translated")
    for (module, addr), where in sorted(untranslatable.items()):
        reason = read_string(args.program, where)
        print(f"cannot be translated: {module} 0x{addr:08x}: {reason if reason is not None else '(reason not found)'}")
    for fault in faults:
        print(f"count_placeholders: {fault}", file=sys.stderr)
    return 1 if faults else 0


def check_shared(args, bodies):
    """The served function rows against the linked bodies: a list of faults."""
    import gen_symbols
    if not (args.symbols and args.modules and args.imports):
        return ["--shared needs --symbols, --modules and --imports"]
    try:
        modules, _, _ = gen_symbols.load_tables(args.symbols, args.modules, args.imports)
        served = gen_symbols.load_shared(args.shared, modules)
    except gen_symbols.TableError as e:
        return [str(e)]
    kinds = {(m.name, s[0]): s[3] for m in modules.values() for s in m.symbols}
    faults = []
    rows = hosts = 0
    for (module, addr), host in sorted(served.items()):
        if kinds[(module, addr)] == gen_symbols.KIND_INNER:
            continue
        rows += 1
        mine, theirs = bodies.get((module, addr)), bodies.get((host, addr))
        where = f"{module} 0x{addr:08x}"
        if mine is None:
            faults.append(f"{where}: no body symbol linked (the table gives it {host}'s body)")
        elif mine[0] and not (theirs and theirs[0] and theirs[1] == mine[1]):
            faults.append(f"{where}: a body of its own, but the table gives it {host}'s")
        elif not mine[0] and theirs and theirs[0]:
            faults.append(f"{where}: {host}'s body is translated but not linked as this module's "
                          f"(define it by one of its table names in KIT_BODY inside namespace game::{host})")
        elif mine[0]:
            hosts += 1
    print(f"shared bodies: {rows} rows served by a host's body ({hosts} translated)")
    return faults


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
