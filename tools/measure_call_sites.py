#!/usr/bin/env python3
"""Measures the compile time of translated call sites: builds a symbol table of F functions with
C calls each, generates its tags, and compiles one translation unit of those bodies with the
game's flags, once with the calls and once with the same bodies without them. The difference,
per 1,000 call sites, is the cost of the kit's call-site expansion.

  measure_call_sites.py --compiler CXX --work DIR --include DIR... [--functions F] [--calls C]
"""

import argparse
import os
import subprocess
import sys
import time

import gen_symbols

FLAGS = ["-std=c++20", "-O2", "-fno-strict-aliasing", "-ffp-contract=off", "-fno-fast-math", "-c"]
BASE = 0x08804000


def tables(work, functions, calls):
    rows = ["module\taddress\tname\taliases\tkind\tcheck"]
    for f in range(functions):
        a = BASE + f * 0x1000
        rows.append(f"eboot\t0x{a:08x}\tfn{f}\t\tfunction\t")
        for c in range(calls):
            rows.append(f"eboot\t0x{a + 16 + 8 * c + 8:08x}\tpsp_func_{a + 16 + 8 * c + 8:08X}\t\tinner\t")
    rows.append(f"eboot\t0x{BASE + functions * 0x1000:08x}\tcallee\t\tfunction\t")
    paths = {}
    for name, text in (("symbols.tsv", "\n".join(rows) + "\n"),
                       ("modules.tsv", "module\tfile\tload_address\thash\neboot\tEBOOT.BIN\t0x08804000\tunknown\n"),
                       ("imports.tsv", "nid\tname\tlibrary\tstub_address\tregistered\n")):
        paths[name] = os.path.join(work, name)
        with open(paths[name], "w") as f:
            f.write(text)
    return paths


def source(functions, calls, with_calls):
    out = ['#include "game/kit/kit.h"', '#include "kit_gen/eboot.h"', "namespace game::eboot {"]
    for f in range(functions):
        a = BASE + f * 0x1000
        entries = ", ".join(f"resume(0x{a + 16 + 8 * c + 8:08X}u)" for c in range(calls))
        out.append(f"KIT_ENTRIES(fn{f}, {entries});")
        out.append(f"KIT_BODY(fn{f}) {{")
        out.append(f"  KIT_BEGIN(fn{f});")
        for c in range(calls):
            out.append(f"  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + {4 * c}u);")
            if with_calls:
                out.append(f"  KIT_CALL(0x{a + 16 + 8 * c:08X}u, callee);")
            else:
                out.append(f"  KIT_LABEL(0x{a + 16 + 8 * c + 8:08X}u);")
            out.append(f"  psp_store_u32(kit::reg(R_S0) + {4 * c}u, kit::reg(R_V0));")
        out.append("  KIT_RETURN();")
        out.append("  KIT_END();")
        out.append("}")
    out.append("}  // namespace game::eboot")
    return "\n".join(out) + "\n"


def compile_time(compiler, includes, path, repeat):
    best = None
    for _ in range(repeat):
        t = time.perf_counter()
        subprocess.run([compiler] + FLAGS + includes + [path, "-o", path + ".o"], check=True)
        d = time.perf_counter() - t
        best = d if best is None else min(best, d)
    return best


def main(argv):
    p = argparse.ArgumentParser()
    p.add_argument("--compiler", required=True)
    p.add_argument("--work", required=True)
    p.add_argument("--include", action="append", default=[])
    p.add_argument("--functions", type=int, default=20)
    p.add_argument("--calls", type=int, default=50)
    p.add_argument("--repeat", type=int, default=3)
    args = p.parse_args(argv)
    os.makedirs(args.work, exist_ok=True)
    t = tables(args.work, args.functions, args.calls)
    if gen_symbols.main(["--symbols", t["symbols.tsv"], "--modules", t["modules.tsv"], "--imports",
                         t["imports.tsv"], "--out", args.work]) != 0:
        return 1
    includes = [f"-I{d}" for d in args.include + [args.work]]
    times = {}
    for with_calls in (False, True):
        path = os.path.join(args.work, f"sites_{int(with_calls)}.cpp")
        with open(path, "w") as f:
            f.write(source(args.functions, args.calls, with_calls))
        times[with_calls] = compile_time(args.compiler, includes, path, args.repeat)
    sites = args.functions * args.calls
    per_k = (times[True] - times[False]) / sites * 1000
    print(f"{sites} call sites in {args.functions} functions: {times[True]:.2f} s with the calls, "
          f"{times[False]:.2f} s without; {per_k * 1000:.0f} ms per 1,000 call sites at -O2 "
          f"({per_k:.2f} ms per site)")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
