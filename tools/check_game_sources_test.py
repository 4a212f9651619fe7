#!/usr/bin/env python3
"""Tests of check_game_sources.py: what it refuses, and that comments and strings never count."""

import os
import tempfile
import unittest

import check_game_sources


def problems(text):
    with tempfile.NamedTemporaryFile("w", suffix=".cpp", delete=False) as f:
        f.write(text)
    try:
        return check_game_sources.check(f.name)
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


if __name__ == "__main__":
    unittest.main()
