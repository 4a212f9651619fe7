#!/usr/bin/env python3
"""Tests of check_game_layers.py: the module order it enforces on game includes."""

import os
import shutil
import tempfile
import unittest

import check_game_layers


class CheckGameLayersTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.root, ignore_errors=True)

    def write(self, name, text):
        path = os.path.join(self.root, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)
        return path

    def test_the_main_executable_includes_no_overlay(self):
        cases = [
            ('#include "game/game_task/task_core/slots.h"', "game_task"),
            ('#include "game_records/game_sub/managed_object.h"', "game_sub"),
            ('\n\n#include "game/mods/gathering_data.h"', "mods"),
        ]
        for text, target in cases:
            with self.subTest(text=text):
                found = check_game_layers.check_text("game/eboot/a/unit.cpp", "eboot", text)
                self.assertEqual(len(found), 1, found)
                line = text.count("\n") + 1
                self.assertIn(f"unit.cpp:{line}: eboot code includes", found[0])
                self.assertIn(f"of module {target}; it may include only eboot", found[0])

    def test_overlays_include_the_executable_and_the_overlays_beside_them(self):
        allowed = [
            ("game_task", '#include "game/eboot/graphics_base/ge_list.h"'),
            ("game_task", '#include "game_records/game_sub/managed_object.h"'),
            ("game_sub", '#include "game/game_task/actor_core/game_actor.h"'),
            ("mods", '#include "game/game_task/task_core/slots.h"'),
            ("stages", '#include "game/eboot/stage_support/area_object.h"'),
            ("stages", '#include "game/game_sub/records/managed_object.h"'),
            ("stages", '#include "game_records/lobby_task/globals.h"'),
            ("lobby_task", '#include "game_records/game_sub/adhoc_session.h"'),
            ("em07", '#include "game/eboot/graphics_base/ge_list.h"'),
            ("em07", '#include "game/game_task/task_core/slots.h"'),  # a monster runs in the game task
            ("em58", '#include "game_records/game_sub/managed_object.h"'),
            ("download_task", '#include "game_records/download_task/globals.h"'),
            ("install", '#include "game_records/demo_sub/globals.h"'),  # beside demo_sub
            ("demo", '#include "game/demo_sub/movie_player/movie_player.h"'),
            ("arcade_task", '#include "game_records/game_sub/adhoc_session.h"'),
            ("eboot", '#include "kit_gen/game_task.h"'),  # the symbol table sits below every module
            ("eboot", '#include "game/kit/prelude.h"'),
            ("eboot", '// #include "game/game_task/x.h" in a comment'),
        ]
        for module, text in allowed:
            with self.subTest(module=module, text=text):
                self.assertEqual(check_game_layers.check_text("f.cpp", module, text), [])
        refused = [("game_sub", '#include "game/mods/targetcam.h"'),
                   ("game_task", '#include "game/stages/common/stage_methods.h"'),
                   ("em07", '#include "game/em33/monster/em33.h"'),  # one monster at a time
                   ("download_task", '#include "game/game_task/task_core/slots.h"'),
                   ("game_task", '#include "game/em07/monster/em07.h"'),
                   ("mods", '#include "game/lobby_task/lobby.h"'),
                   ("lobby_task", '#include "game/game_task/task_core/slots.h"'),
                   ("demo_sub", '#include "game/demo/task/demo_task.h"'),
                   ("option", '#include "game/install/task/install_work.h"'),
                   ("arcade_task", '#include "game_records/demo_sub/globals.h"'),
                   ("edit_task", '#include "game_records/game_sub/managed_object.h"')]
        for module, text in refused:
            with self.subTest(module=module, text=text):
                self.assertEqual(len(check_game_layers.check_text("f.cpp", module, text)), 1)

    def test_follows_includes_into_headers(self):
        self.write("game/game_task/t/slots.h", "#pragma once\n")
        self.write("game/eboot/v/view.h", '#pragma once\n#include "game/game_task/t/slots.h"\n')
        unit = self.write("game/eboot/v/view.cpp", '#include "game/eboot/v/view.h"\n')
        found = check_game_layers.run(self.root, [unit])
        self.assertEqual(len(found), 1, found)
        self.assertIn("view.h:2: eboot code includes game/game_task/t/slots.h", found[0])
        listed = self.write("sources.list", unit + "\n")
        self.assertEqual(check_game_layers.main(["--root", self.root, "--sources", listed]), 1)

    def test_checks_sources_at_the_module_top_and_leaves_the_kit(self):
        top = self.write("game/eboot/view.cpp", '#include "game/game_task/t/slots.h"\n')
        self.assertEqual(len(check_game_layers.run(self.root, [top])), 1)
        kit = self.write("game/kit/tests/kit_case.cpp", '#include "game/game_task/t/slots.h"\n')
        self.assertEqual(check_game_layers.run(self.root, [kit]), [])

    def test_main_stamps_a_clean_run_and_fails_without_its_list(self):
        unit = self.write("game/game_task/t/unit.cpp", '#include "game/eboot/v/view.h"\n')
        listed = self.write("sources.list", unit + "\n")
        stamp = os.path.join(self.root, "layers.checked")
        self.assertEqual(check_game_layers.main(["--root", self.root, "--sources", listed, "--stamp", stamp]), 0)
        self.assertTrue(os.path.exists(stamp))
        missing = os.path.join(self.root, "missing.list")
        self.assertEqual(check_game_layers.main(["--root", self.root, "--sources", missing]), 1)


if __name__ == "__main__":
    unittest.main()
