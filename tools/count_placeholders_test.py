#!/usr/bin/env python3
"""Tests of count_placeholders.py's check of the rows a host module's body serves."""

import argparse
import os
import shutil
import tempfile
import unittest

import count_placeholders

MODULES = ("module\tfile\tload_address\thash\neboot\tEBOOT.BIN\t0x08804000\tunknown\n"
           "host\th.ovl\t0x09d63000\tunknown\nguest\tg.ovl\t0x09d63000\tunknown\n")
SYMBOLS = ("module\taddress\tname\taliases\tkind\tcheck\n"
           "host\t0x09d63118\tm\t\tfunction\t\nhost\t0x09d63130\tpsp_func_09D63130\t\tinner\t\n"
           "guest\t0x09d63118\tm\t\tfunction\t\nguest\t0x09d63130\tpsp_func_09D63130\t\tinner\t\n")
SHARED = "host\taddress\tmodules\nhost\t0x09d63118\tguest\n"


class SharedCheckTest(unittest.TestCase):
    def setUp(self):
        d = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, d, ignore_errors=True)
        paths = {}
        for name, text in (("symbols", SYMBOLS), ("modules", MODULES), ("imports", "nid\tname\tlibrary\tstub_address\tregistered\n"),
                           ("shared", SHARED)):
            paths[name] = os.path.join(d, name + ".tsv")
            with open(paths[name], "w") as f:
                f.write(text)
        self.args = argparse.Namespace(**paths)

    def test_served_rows_follow_the_hosts_body(self):
        H, G = ("host", 0x09d63118), ("guest", 0x09d63118)
        cases = [
            ("untranslated", {H: (False, "10"), G: (False, "20")}, []),
            ("translated, aliased", {H: (True, "10"), G: (True, "10")}, []),
            ("a body of its own", {H: (False, "10"), G: (True, "30")}, ["guest 0x09d63118: a body of its own"]),
            ("its own beside the host's", {H: (True, "10"), G: (True, "30")}, ["guest 0x09d63118: a body of its own"]),
            ("alias missing", {H: (True, "10"), G: (False, "20")}, ["guest 0x09d63118: host's body is translated"]),
            ("no symbol", {H: (True, "10")}, ["guest 0x09d63118: no body symbol linked"]),
        ]
        for name, bodies, expected in cases:
            with self.subTest(name):
                faults = count_placeholders.check_shared(self.args, bodies)
                self.assertEqual(len(faults), len(expected), faults)
                for fault, start in zip(faults, expected):
                    self.assertTrue(fault.startswith(start), fault)


if __name__ == "__main__":
    unittest.main()
