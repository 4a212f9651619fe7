#!/usr/bin/env python3
"""Tests of check_game_sources.py: what it refuses, and that comments and strings never count."""

import os
import tempfile
import unittest

import check_game_sources


def problems(text, **options):
    with tempfile.NamedTemporaryFile("w", suffix=".cpp", delete=False) as f:
        f.write(text)
    try:
        return check_game_sources.check(f.name, **options)
    finally:
        os.unlink(f.name)


class CheckGameSourcesTest(unittest.TestCase):
    def test_refuses_each_rule_with_its_line(self):
        cases = [
            ("switch (x) {}", "switch"),
            ("psp_hle_call(0x1234);", "KIT_IMPORT"),
            ("psp_register_function(a, f);", "registration"),
            ("psp_call_guest(a);", "psp_call_guest"),
            ("u8* p = psp_mem_translate(a, 4);", "host pointers"),
            ("u8 b = guest_memory.ram[0];", "host pointers"),
            ("thread_local u32 x;", "guest registers"),
            ('#include "../host/kernel/thread.h"', "rooted"),
        ]
        for text, message in cases:
            with self.subTest(text=text):
                found = problems("int a;\n" + text + "\n")
                self.assertEqual(len(found), 1)
                self.assertIn(":2: ", found[0])
                self.assertIn(message, found[0])

    def test_ignores_comments_strings_and_lookalikes(self):
        text = ('// switch (x) in a comment\n/* psp_hle_call(1)\n switch ( */\n'
                'const char* s = "switch (x)";\nchar c = \'"\';\nu32 switch_count = 0;\n'
                '#include "game/kit/prelude.h"\n')
        self.assertEqual(problems(text), [])

    def test_lines_count_on_after_an_include_and_an_open_quote(self):
        found = problems('#include "game/kit/prelude.h"\nchar c = \'"\nswitch (x) {}\n')
        self.assertEqual(len(found), 1)
        self.assertIn(":3: ", found[0])

    def test_refuses_stacked_labels_at_the_second(self):
        text = ("KIT_LABEL(0x08804420);\n"
                "reg(R_V0) = 1;\n"
                "KIT_LABEL(0x08804430);  // nothing of the guest's between\n"
                "/* a comment */\n"
                "KIT_LABEL( 0x08804440 );\n"
                "KIT_LABEL(0x08804450, 0x08804454);\n")
        found = problems(text)
        self.assertEqual(len(found), 2)
        self.assertIn(":5: KIT_LABEL(0x08804440) directly follows KIT_LABEL(0x08804430)", found[0])
        self.assertIn(":6: KIT_LABEL(0x08804450, 0x08804454) directly follows KIT_LABEL(0x08804440)", found[1])

    def test_accepts_labels_with_code_between_and_one_point_labels(self):
        text = ("KIT_LABEL(0x08804420, 0x08804424);\n"
                "reg(R_V0) = 1;\n"
                "KIT_LABEL(0x08804430);\n"
                "{ KIT_CALL_NOADDR(1, f); }\n"
                "KIT_LABEL(0x08804440);\n"
                "// KIT_LABEL(0x08804444);\n"
                "reg(R_V0) = 2;\n")
        self.assertEqual(problems(text), [])


if __name__ == "__main__":
    unittest.main()
