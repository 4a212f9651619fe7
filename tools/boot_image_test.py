#!/usr/bin/env python3
"""Tests of boot_image.py: the image's tables resolve, jump tables follow the code's case lists
and refuse a case the code does not place, the key routines read back their constants, the data
file's head de-scrambles in order, and the run check names each fault it sees."""

import struct
import unittest

import boot_image
import boot_image_run


class BootImageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.repo = boot_image.Repo()

    def test_the_code_gives_the_language_cases_in_order(self):
        cases = boot_image.jump_table_cases(self.repo, "eboot", self.repo.globals["LANGUAGE_APPLY_TABLE"], [])
        self.assertEqual(cases, [0x088902dc, 0x088902f8, 0x08890314, 0x08890334, 0x08890354, 0x08890374,
                                 0x08890394])

    def test_a_listed_case_must_be_placed_after_the_jump_and_the_count_match(self):
        table = self.repo.globals["LANGUAGE_APPLY_TABLE"]
        good = boot_image.jump_table_cases(self.repo, "eboot", table, [])
        with self.assertRaisesRegex(boot_image.TableError, "no entry placed after the jump"):
            boot_image.jump_table_cases(self.repo, "eboot", table, good[:6] + [0x088903f0])
        with self.assertRaisesRegex(boot_image.TableError, "6 cases listed where the code tests for 7"):
            boot_image.jump_table_cases(self.repo, "eboot", table, good[:6])

    def test_an_index_table_entry_must_be_an_arm_of_the_reader(self):
        rows = [{"table": "CONVERSION_TABLE", "first": "32", "count": "89", "keys": "*", "entry": "0x0880f804",
                 "_where": "t"},
                {"table": "CONVERSION_TABLE", "first": "32", "count": "89", "keys": '"x"', "entry": "0x088902dc",
                 "_where": "t"}]
        with self.assertRaisesRegex(boot_image.TableError, "placed by none"):
            boot_image.index_table(self.repo, "eboot", rows)
        rows[1]["entry"] = "0x088106ec"
        table, words = boot_image.index_table(self.repo, "eboot", rows)
        self.assertEqual(words[ord("x") - 32], 0x088106ec)
        self.assertEqual(words[0], 0x0880f804)

    def test_the_data_file_head_descrambles_to_rising_sectors(self):
        image, keys, substitution, _ = boot_image.build_eboot(self.repo)
        data = boot_image.build_data_file(self.repo, keys, substitution)
        keys.seed(0)
        words = []
        for at in range(0, 4 * boot_image.SECTOR_TABLE_WORDS, 4):
            w = struct.unpack("<I", bytes(substitution[b] for b in data[at:at + 4]))[0] ^ keys.next()
            words.append(w)
        self.assertEqual(words, sorted(words))
        self.assertGreater(words[76], words[63])  # members 63 and 75 occupy sectors

    def test_the_run_check_names_each_fault(self):
        good = ("time limit reached\n\n=== report ===\ndispatch misses    0\nunimplemented fw   0 calls\n"
                "game frames        300  (controller reads)\n"
                "skql: overlay slot 1: demo_task (3439E894) loaded, recompiled code switched in\n"
                "mods: Target Camera + Crosshair on\nmods: Damage Numbers off\n"
                "mods: Gathering Node Indicators: the game's code is not as expected, left out\n")
        self.assertEqual(boot_image_run.check(good, 0, ["demo_task"], 250), [])
        cases = [
            (good, 3, "the watchdog ended skql_host (exit 3)"),
            (good, 1, "skql_host ended with 1"),
            (good.replace("time limit reached", "no guest thread is running any more"), 0,
             "did not end on its time limit: no guest thread is running any more"),
            (good.replace("time limit reached\n", ""), 0, "did not end on its time limit: no end reason printed"),
            (good.replace("=== report ===", ""), 0, "no end-of-run report"),
            (good.replace("misses    0", "misses    1"), 0, "dispatch misses: 1"),
            (good.replace("fw   0", "fw   2"), 0, "unimplemented fw: 2"),
            (good + "  bad guest accesses 4\n", 0, "bad guest accesses: 4"),
            (good + "tarrow: bad read32 at 0x00000000\n", 0, "bad guest accesses: some"),
            (good + "sp UNBALANCED in 0x089069B4: +32\n", 0, "sp UNBALANCED in 0x089069B4"),
            (good + "piece of a routine held as a function: 0x09A7C1D4, entered with 1008 bytes of its opener's "
             "frame open, 3 time(s)\n", 0, "piece of a routine held as a function: 0x09A7C1D4"),
            (good.replace("300", "249"), 0, "249 game frames, fewer than 250"),
            (good.replace("demo_task (", "wrong_name ("), 0, "overlay demo_task was not switched in"),
            (good.replace("mods: Target Camera + Crosshair on\n", ""), 0, "1 mods installed and 1 left out, of 3"),
            (good.replace("mods: Target Camera + Crosshair on\n",
                          "mods: 0x09E10000-0x09E50000 is not free: built-in mods off\n"), 0,
             "the built-in mods' range is not free"),
            (good.replace("mods: Damage Numbers off\n",
                          "mods: Damage Numbers: its code is not recompiled (run setup), left out\n"), 0,
             "mod Damage Numbers is not built in"),
        ]
        for log, code, want in cases:
            with self.subTest(want=want):
                found = boot_image_run.check(log, code, ["demo_task"], 250)
                self.assertEqual(len(found), 1, found)
                self.assertIn(want, found[0])


if __name__ == "__main__":
    unittest.main()
