"""idle_cost.py: a failed run gives no figure, and a scene runs with its press script as the host
takes it."""

import os
import stat
import tempfile
import unittest
from unittest import mock

import idle_cost

REPORT = "game frames        120  (controller reads)\n"


def fake_host(folder, body):
    """A skql_host in `folder` that runs the shell `body`."""
    path = os.path.join(folder, "skql_host")
    with open(path, "w") as f:
        f.write("#!/bin/sh\n" + body + "\n")
    os.chmod(path, os.stat(path).st_mode | stat.S_IEXEC)


class RunHost(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)
        self.build = os.path.join(self.tmp.name, "build")
        self.run_folder = os.path.join(self.tmp.name, "run")
        os.makedirs(self.build)
        os.makedirs(self.run_folder)
        patcher = mock.patch.object(idle_cost, "prepare", return_value=(self.run_folder, "150:START @8a8b1e8>0=1"))
        patcher.start()
        self.addCleanup(patcher.stop)

    def test_a_run_that_fails_or_counts_no_frame_gives_no_figure(self):
        cases = [
            ("printf '" + REPORT + "'; exit 2", "exit code 2"),  # a refused command line
            ("kill -SEGV $$", "signal 11"),
            ("echo 'time limit reached'", "no game frame"),
        ]
        for body, why in cases:
            with self.subTest(body=body):
                fake_host(self.build, body)
                with self.assertRaises(idle_cost.RunFailed) as e:
                    idle_cost.run_host(self.build, self.tmp.name, "lobby_menu", 20)
                self.assertIn(why, str(e.exception))
                self.assertIn(os.path.join(self.run_folder, "run.log"), str(e.exception))

    def test_a_run_that_ends_well_answers_its_log_and_passes_the_press_script(self):
        fake_host(self.build, "printf '" + REPORT + "'; echo \"$@\"")
        _, log = idle_cost.run_host(self.build, self.tmp.name, "lobby_menu", 20)
        self.assertIn(REPORT, log)
        self.assertIn("--seconds 20 --press 150:START @8a8b1e8>0=1", log)


class ScenePress(unittest.TestCase):
    def test_waits_are_written_out_as_their_words(self):
        press = idle_cost.scene_press("lobby_menu")
        self.assertNotIn("@lobby", press)
        self.assertRegex(press, r"@[0-9a-f]+>")
        self.assertEqual(idle_cost.scene_press(None), "")


if __name__ == "__main__":
    unittest.main()
