#!/usr/bin/env python3
"""Tests of batch_game_tests.py: which test files may share a batch, and the batch file itself."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

import batch_game_tests

PLAIN = '#include "game/kit/guest_test.h"\nnamespace {\nconstexpr u32 ACTOR = 1;\nTEST(A, B) {}\n}  // namespace\n'


class WhyAloneTest(unittest.TestCase):
    def test_what_keeps_a_file_out_of_a_batch(self):
        cases = [
            (PLAIN, None),
            ("namespace gt = game::game_task;\nusing Events = std::vector<int>;\n" + PLAIN, None),
            ("// #define X in a comment, extern in one too\n" + PLAIN, None),
            ('const char* s = "namespace game { #define";\n' + PLAIN, None),
            ("#define CASE(x) x\n" + PLAIN, "defines a macro"),
            ("#if 1\n#include <x>\n#endif\n" + PLAIN, "has a conditional directive"),
            ("namespace game::eboot {\nTEST(A, C) {}\n}\n", "opens a named namespace"),
            ("namespace helpers { int k; }\n", "opens a named namespace"),
            ("void Fixture::step(u32 at) {\n}\n", "defines a member of a class declared elsewhere"),
            ("Fixture::~Fixture() {}\n", "defines a member of a class declared elsewhere"),
            ("extern u32 shared_word;\n", "declares something extern"),
            # Qualified names inside a function body are not definitions.
            ("namespace {\nTEST(A, D) {\n  EXPECT_EQ(gt::f::address, 1u);\n  game::x::y(2);\n}\n}\n", None),
        ]
        for text, why in cases:
            with self.subTest(text=text):
                got = batch_game_tests.why_alone(text)
                if why is None:
                    self.assertIsNone(got)
                else:
                    self.assertIsNotNone(got)
                    self.assertTrue(got.startswith(why), got)


class BatchFilesTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.root, ignore_errors=True)

    def write(self, rel, text):
        path = os.path.join(self.root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)
        return path

    def tool(self, *args):
        here = os.path.dirname(os.path.abspath(__file__))
        return subprocess.run([sys.executable, os.path.join(here, "batch_game_tests.py"), *args],
                              capture_output=True, text=True)

    def test_a_batch_hoists_every_include_and_wraps_each_member(self):
        a = self.write("game/x/a_test.cpp", '#include <vector>\n#include "game/x/fixture.h"\n' + PLAIN)
        b = self.write("game/x/b_test.cpp", '#include "game/x/fixture.h"\n#include <map>\n' + PLAIN)
        out = os.path.join(self.root, "build", "t_0.cpp")
        os.makedirs(os.path.dirname(out))
        r = self.tool("write", "--root", self.root, "--out", out, a, b)
        self.assertEqual(r.returncode, 0, r.stderr)
        with open(out) as f:
            text = f.read()
        head, _, body = text.partition("\nnamespace skql_batch_0 {")
        self.assertEqual([line for line in head.splitlines() if line.startswith("#include")],
                         ["#include <vector>", '#include "game/x/fixture.h"', '#include "game/kit/guest_test.h"',
                          "#include <map>"])
        self.assertIn('#include "game/x/a_test.cpp"\n}  // namespace skql_batch_0', body)
        self.assertIn('namespace skql_batch_1 {\n#include "game/x/b_test.cpp"\n}', body)

    def test_a_member_that_must_now_stay_alone_fails_its_batch(self):
        a = self.write("game/x/a_test.cpp", PLAIN)
        b = self.write("game/x/b_test.cpp", "#define LEAK 1\n" + PLAIN)
        out = os.path.join(self.root, "t_0.cpp")
        r = self.tool("write", "--root", self.root, "--out", out, a, b)
        self.assertEqual(r.returncode, 1)
        self.assertIn("b_test.cpp: defines a macro", r.stderr)
        self.assertIn("run cmake again", r.stderr)
        self.assertFalse(os.path.exists(out))

    def test_scan_lists_the_test_files_that_may_share_a_batch(self):
        ok = self.write("game/x/a_test.cpp", PLAIN)
        self.write("game/x/b_test.cpp", "#define LEAK 1\n" + PLAIN)
        self.write("game/x/part.cpp", PLAIN)  # not a test file
        out = os.path.join(self.root, "batches.cmake")
        r = self.tool("scan", "--root", self.root, "--out", out)
        self.assertEqual(r.returncode, 0, r.stderr)
        with open(out) as f:
            text = f.read()
        listed = text.split("set(SKQL_GAME_TEST_BATCHABLE", 1)[1]
        self.assertIn(f"[==[{ok}]==]", listed)
        self.assertNotIn("b_test.cpp", listed)
        self.assertNotIn("part.cpp", listed)
        self.assertIn("b_test.cpp: defines a macro", text)  # said why, in a comment


if __name__ == "__main__":
    unittest.main()
