#!/usr/bin/env python3
"""Tests of merge_tables.py: neighbouring edits merge, additions land after their neighbours,
deletions hold, a row changed on both sides is a marked conflict, and record tables come out in
the generator's order."""

import contextlib
import io
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

import merge_tables

HEAD = "module\taddress\tname\taliases\tkind\tcheck\n"


class MergeTablesTest(unittest.TestCase):
    def run_merge(self, base, ours, theirs, name="symbols.tsv", folder=""):
        d = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, d, ignore_errors=True)
        os.makedirs(os.path.join(d, folder), exist_ok=True)
        paths = []
        for tag, text in (("base", base), ("ours", ours), ("theirs", theirs)):
            p = os.path.join(d, folder, f"{tag}_{name}")
            with open(p, "w", encoding="utf-8") as f:
                f.write(text)
            paths.append(p)
        with contextlib.redirect_stderr(io.StringIO()):
            code = merge_tables.main(paths + [os.path.join(d, folder, name)])
        with open(paths[1], encoding="utf-8") as f:
            return code, f.read()

    def test_edits_of_neighbouring_rows_and_additions_merge(self):
        base = HEAD + "m\t0x10\ta\t\tfunction\t\nm\t0x20\tb\t\tinner\t\nm\t0x30\tc\t\tfunction\t\n"
        ours = HEAD + "m\t0x10\ta_named\t\tfunction\t\nm\t0x20\tb\t\tinner\t\nm\t0x30\tc\t\tfunction\t\n"
        theirs = (HEAD + "m\t0x10\ta\t\tfunction\t\nm\t0x20\tb\t\tfunction\t\nm\t0x28\tnew\t\tinner\t\n"
                  "m\t0x2c\tnew2\t\tinner\t\nm\t0x30\tc\t\tfunction\t\n")
        code, text = self.run_merge(base, ours, theirs)
        self.assertEqual(code, 0)
        self.assertEqual(text, HEAD + "m\t0x10\ta_named\t\tfunction\t\nm\t0x20\tb\t\tfunction\t\n"
                               "m\t0x28\tnew\t\tinner\t\nm\t0x2c\tnew2\t\tinner\t\nm\t0x30\tc\t\tfunction\t\n")

    def test_deletions_hold_and_both_sides_changing_a_row_is_a_conflict(self):
        base = HEAD + "m\t0x10\ta\t\tfunction\t\nm\t0x20\tb\t\tfunction\t\nm\t0x30\tc\t\tfunction\t\n"
        ours = HEAD + "m\t0x20\tb_ours\t\tfunction\t\nm\t0x30\tc\t\tfunction\t\n"  # deletes a
        theirs = HEAD + "m\t0x10\ta\t\tfunction\t\nm\t0x20\tb_theirs\t\tfunction\t\n"  # deletes c
        code, text = self.run_merge(base, ours, theirs)
        self.assertEqual(code, 1)
        self.assertEqual(text, HEAD + "<<<<<<< ours\nm\t0x20\tb_ours\t\tfunction\t\n=======\n"
                               "m\t0x20\tb_theirs\t\tfunction\t\n>>>>>>> theirs\n")
        # The same change on both sides is no conflict.
        code, text = self.run_merge(base, ours.replace("b_ours", "b_same"), ours.replace("b_ours", "b_same"))
        self.assertEqual((code, text), (0, ours.replace("b_ours", "b_same")))

    def test_a_row_deleted_on_one_side_and_changed_on_the_other_is_a_conflict(self):
        base = HEAD + "m\t0x10\ta\t\tfunction\t\nm\t0x20\tb\t\tfunction\t\n"
        changed = HEAD + "m\t0x10\ta_named\t\tfunction\t\nm\t0x20\tb\t\tfunction\t\n"
        deleted = HEAD + "m\t0x20\tb\t\tfunction\t\n"
        code, text = self.run_merge(base, changed, deleted)
        self.assertEqual((code, text), (1, HEAD + "<<<<<<< ours\nm\t0x10\ta_named\t\tfunction\t\n=======\n"
                                           ">>>>>>> theirs\nm\t0x20\tb\t\tfunction\t\n"))
        code, text = self.run_merge(base, deleted, changed)
        self.assertEqual(code, 1)
        self.assertIn("<<<<<<< ours\n=======\nm\t0x10\ta_named\t\tfunction\t\n>>>>>>> theirs\n", text)
        # Beside a row both sides changed, each kind still counts (the run fails on the total).
        ours_b, theirs_b = (changed.replace("\tb\t", "\tb_ours\t"), deleted.replace("\tb\t", "\tb_theirs\t"))
        self.assertEqual(self.run_merge(base, ours_b, theirs_b)[0], 1)
        self.assertEqual(self.run_merge(base, theirs_b, ours_b)[0], 1)

    def test_record_tables_come_out_in_the_generators_order(self):
        head = "record\tfield\toffset\ttype\tcount\talias\tmeaning\n"
        base = head + "A\t-\t-\trecord\t-\t-\tan a\nA\tX\t8\tu32\t1\t-\tx\nB\t-\t-\trecord\t-\t-\ta b\n"
        ours = base.replace("B\t-", "A\tSIZE\t16\tvalue\t-\t-\tbytes\nB\t-")
        theirs = base + "A\tW\t4\tu32\t1\t-\tw\nB\tY\t0\tu8\t1\t-\ty\n"
        code, text = self.run_merge(base, ours, theirs, "game.tsv", "records")
        self.assertEqual(code, 0)
        self.assertEqual(text, head + "A\t-\t-\trecord\t-\t-\tan a\nA\tW\t4\tu32\t1\t-\tw\nA\tX\t8\tu32\t1\t-\tx\n"
                               "A\tSIZE\t16\tvalue\t-\t-\tbytes\nB\t-\t-\trecord\t-\t-\ta b\nB\tY\t0\tu8\t1\t-\ty\n")
        # Conflicts in two records stay each with its record, where its row belongs: resolved,
        # the table is in order again.
        ours2 = ours.replace("\tx\n", "\tx ours\n") + "B\tZ\t4\tu8\t1\t-\tz\n"
        theirs2 = theirs.replace("\tx\n", "\tx theirs\n").replace("\ta b\n", "\ta b theirs\n")
        ours2 = ours2.replace("\ta b\n", "\ta b ours\n")
        code, text = self.run_merge(base, ours2, theirs2, "game.tsv", "records")
        self.assertEqual(code, 1)
        self.assertEqual(text, head + "A\t-\t-\trecord\t-\t-\tan a\nA\tW\t4\tu32\t1\t-\tw\n"
                               "<<<<<<< ours\nA\tX\t8\tu32\t1\t-\tx ours\n=======\nA\tX\t8\tu32\t1\t-\tx theirs\n"
                               ">>>>>>> theirs\nA\tSIZE\t16\tvalue\t-\t-\tbytes\n"
                               "<<<<<<< ours\nB\t-\t-\trecord\t-\t-\ta b ours\n=======\n"
                               "B\t-\t-\trecord\t-\t-\ta b theirs\n>>>>>>> theirs\n"
                               "B\tY\t0\tu8\t1\t-\ty\nB\tZ\t4\tu8\t1\t-\tz\n")
        ghead = "name\taddress\ttype\tcount\tmeaning\n"
        gbase = ghead + "P\t0x08000010\tu32\t1\tp\n"
        code, text = self.run_merge(gbase, gbase + "Q\t0x08000020\tu32\t1\tq\n",
                                    gbase + "R\t0x08000000\tu32\t1\tr\n", "game_globals.tsv", "records")
        self.assertEqual(text, ghead + "R\t0x08000000\tu32\t1\tr\nP\t0x08000010\tu32\t1\tp\nQ\t0x08000020\tu32\t1\tq\n")

    def test_as_gits_merge_driver(self):
        if shutil.which("git") is None:
            self.skipTest("no git")
        d = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, d, ignore_errors=True)
        tool = os.path.join(os.path.dirname(os.path.abspath(__file__)), "merge_tables.py")

        def git(*args):
            return subprocess.run(["git", "-C", d, *args], capture_output=True, text=True,
                                  env={**os.environ, "GIT_AUTHOR_NAME": "t", "GIT_AUTHOR_EMAIL": "t@t",
                                       "GIT_COMMITTER_NAME": "t", "GIT_COMMITTER_EMAIL": "t@t"})

        def write(text):
            with open(os.path.join(d, "symbols.tsv"), "w", encoding="utf-8") as f:
                f.write(text)

        git("init", "-q", "-b", "main")
        git("config", "merge.tables.driver", f"{sys.executable} {tool} %O %A %B %P")
        with open(os.path.join(d, ".git", "info", "attributes"), "w") as f:
            f.write("*.tsv merge=tables\n")
        write(HEAD + "m\t0x10\ta\t\tfunction\t\nm\t0x20\tb\t\tfunction\t\n")
        git("add", "-A")
        git("commit", "-qm", "base")
        git("checkout", "-qb", "other")
        write(HEAD + "m\t0x10\ta\t\tfunction\t\nm\t0x20\tb_other\t\tfunction\t\n")
        git("commit", "-qam", "other")
        git("checkout", "-q", "main")
        write(HEAD + "m\t0x10\ta_main\t\tfunction\t\nm\t0x20\tb\t\tfunction\t\n")
        git("commit", "-qam", "main")
        self.assertEqual(git("merge", "-q", "--no-edit", "other").returncode, 0)
        with open(os.path.join(d, "symbols.tsv"), encoding="utf-8") as f:
            self.assertEqual(f.read(), HEAD + "m\t0x10\ta_main\t\tfunction\t\nm\t0x20\tb_other\t\tfunction\t\n")


if __name__ == "__main__":
    unittest.main()
