#!/usr/bin/env python3
"""Tests of stage_entry_counts.py: a module's rows plus its entries not given must be what its
registration enters, and every stage module has counts."""

import contextlib
import io
import os
import shutil
import tempfile
import unittest

import stage_entry_counts

HEADER = "module\taddress\tname\taliases\tkind\tcheck\n"


def symbols(rows):
    """`rows`: (module, function rows, inner rows)."""
    out = [HEADER]
    for module, functions, inners in rows:
        for i in range(functions):
            out.append(f"{module}\t0x{0x09d63080 + 0x40 * i:08x}\tf{i}\t\tfunction\t\n")
            for k in range(inners if i == 0 else 0):
                out.append(f"{module}\t0x{0x09d63084 + 4 * k:08x}\tpsp_func_{0x09d63084 + 4 * k:08X}\t\tinner\t\n")
    return "".join(out)


class StageEntryCountsTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.dir, ignore_errors=True)

    def write(self, name, text):
        path = os.path.join(self.dir, name)
        with open(path, "w") as f:
            f.write(text)
        return path

    def run_check(self, symbol_rows, counts, listing=False):
        s = self.write("symbols.tsv", symbols(symbol_rows))
        c = self.write("counts.tsv", "module\tentries\tresume_entries\tnot_given\n" + counts)
        out, err = io.StringIO(), io.StringIO()
        with contextlib.redirect_stdout(out), contextlib.redirect_stderr(err):
            status = stage_entry_counts.main(["--symbols", s, "--counts", c] + (["--list"] if listing else []))
        return status, out.getvalue(), err.getvalue()

    def test_rows_and_gaps_against_the_counts(self):
        cases = [
            ("every entry a row", [("stage000", 3, 2)], "stage000\t3\t2\t0\n", 0, ""),
            ("an inner row counts as an entry too", [("stage000", 2, 3)], "stage000\t3\t2\t0\n", 0, ""),
            ("a known gap", [("stage000", 3, 1)], "stage000\t3\t2\t1\n", 0, ""),
            ("a row added, the gap not shrunk", [("stage000", 3, 2)], "stage000\t3\t2\t1\n", 1,
             "stage000 registers 5 addresses (3 entries, 2 resume entries) but has 5 rows and 1 not given"),
            ("a row too many", [("stage000", 3, 3)], "stage000\t3\t2\t0\n", 1, "but has 6 rows and 0 not given"),
            ("a gap not said", [("stage000", 3, 1)], "stage000\t3\t2\t0\n", 1, "but has 4 rows and 0 not given"),
            ("a module without counts", [("stage000", 3, 2), ("stage001", 1, 0)], "stage000\t3\t2\t0\n", 1,
             "stage001 has rows in"),
            ("counts without rows", [("stage000", 3, 2)], "stage000\t3\t2\t0\nstage001\t1\t0\t0\n", 1,
             "stage001 has no rows in"),
            ("counted twice", [("stage000", 3, 2)], "stage000\t3\t2\t0\nstage000\t3\t2\t0\n", 1,
             "stage000 is counted twice"),
            ("other modules are not stages", [("stage000", 3, 2), ("eboot", 4, 0)], "stage000\t3\t2\t0\n", 0, ""),
        ]
        for name, rows, counts, status, fault in cases:
            with self.subTest(name):
                got, out, err = self.run_check(rows, counts)
                self.assertEqual(got, status, err)
                if fault:
                    self.assertIn(fault, err)
                else:
                    self.assertEqual(err, "")

    def test_summary_and_list_name_the_gaps(self):
        status, out, _ = self.run_check([("stage000", 3, 2), ("stage001", 2, 1), ("stage002", 1, 0)],
                                        "stage000\t3\t2\t0\nstage001\t3\t2\t2\nstage002\t1\t4\t4\n", listing=True)
        self.assertEqual(status, 0)
        lines = out.splitlines()
        self.assertEqual(lines[0], "stage entries: 3 modules register 15 addresses; 9 are rows, "
                                   "6 in 2 modules are given nowhere by address")
        self.assertEqual(lines[1:], ["stage001\t3 + 2\t3 rows\t2 not given", "stage002\t1 + 4\t1 rows\t4 not given"])

    def test_a_malformed_count_names_its_line(self):
        status, _, err = self.run_check([("stage000", 3, 2)], "stage000\t3\tfive\t0\n")
        self.assertEqual(status, 1)
        self.assertIn("counts.tsv:2: resume_entries 'five' is not a count", err)


if __name__ == "__main__":
    unittest.main()
