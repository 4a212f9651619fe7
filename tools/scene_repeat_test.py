#!/usr/bin/env python3
"""Tests of scene_repeat.py: what a run's output says failed first, how two runs' entered lists
differ, its options' forms, and that its load and its runs end when it stops."""

import contextlib
import io
import os
import sys
import tempfile
import threading
import time
import unittest

import scene_repeat

# Bounded waits for processes to show or go: generous, for a starved machine.
WAIT_SECONDS = 60


def wait_for(condition):
    deadline = time.monotonic() + WAIT_SECONDS
    while not condition():
        if time.monotonic() > deadline:
            return False
        time.sleep(0.05)
    return True


def gone(pid):
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return True
    # A child not yet reaped counts as ended.
    try:
        with open(f"/proc/{pid}/stat", encoding="ascii") as f:
            return f.read().rsplit(")", 1)[1].split()[0] == "Z"
    except OSError:
        return True


class FirstFailureTest(unittest.TestCase):
    def test_the_first_failing_word_before_other_faults(self):
        words = ["GAME_STEP", "GAME_ACTOR_LAST_GROUP"]
        cases = [
            ("boot_image_run: q: 600 game frames in 20.0 s\n", None),
            ("boot_image_run: FAIL dispatch misses: 2\n"
             "boot_image_run: FAIL GAME_ACTOR_LAST_GROUP is 0x3, not 0x5\n"
             "boot_image_run: FAIL GAME_STEP: not read back\n",
             "GAME_ACTOR_LAST_GROUP is 0x3, not 0x5"),
            ("boot_image_run: FAIL GAME_STEP: not read back\n", "GAME_STEP: not read back"),
            # A word whose name starts another's is not that word.
            ("boot_image_run: FAIL GAME_STEPS is 1, not 2\nboot_image_run: FAIL bad guest accesses: 704\n",
             "GAME_STEPS is 1, not 2"),
            ("boot_image_run: FAIL bad guest accesses: 704\n", "bad guest accesses: 704"),
            ("  boot_image_run: FAIL indented is no fault line\n", None),
        ]
        for output, want in cases:
            with self.subTest(output=output):
                self.assertEqual(scene_repeat.first_failure(output, words), want)


class EnteredDiffTest(unittest.TestCase):
    NAMES = {("00000000", 0x08804000): "open", ("game_sub", 0x09ca6b20): "area_orb_spawn"}

    def test_added_and_removed_by_name(self):
        first = {"00000000 08804000", "00000000 08804098", "game_sub 09ca6b20"}
        other = {"00000000 08804000", "game_sub 09ca6b20", "game_sub 09ca6b40"}
        added, removed = scene_repeat.entered_diff(first, other)
        self.assertEqual((added, removed), (["game_sub 09ca6b40"], ["00000000 08804098"]))
        self.assertEqual(scene_repeat.describe_diff(added, removed, self.NAMES),
                         "+1 -1: +game_sub 09ca6b40 -00000000 08804098")
        self.assertEqual(scene_repeat.describe_diff(["game_sub 09ca6b20"], [], self.NAMES), "+1 -0: +area_orb_spawn")
        self.assertEqual(scene_repeat.describe_diff([], [], self.NAMES), "as the first run")

    def test_a_long_diff_names_a_few_and_counts_the_rest(self):
        added = [f"00000000 {0x08900000 + 4 * k:08x}" for k in range(scene_repeat.DIFF_NAMES + 3)]
        text = scene_repeat.describe_diff(added, [], {})
        self.assertTrue(text.startswith(f"+{len(added)} -0: "))
        self.assertTrue(text.endswith("(and 3 more)"))

    def test_the_symbols_table_names_the_main_executable_by_its_hash(self):
        names = scene_repeat.symbol_names()
        self.assertEqual(names.get(("00000000", 0x08804000)), "open")
        self.assertEqual(scene_repeat.function_name("00000000 08804000", names), "open")
        self.assertEqual(scene_repeat.function_name("00000000 0880400x", names), "00000000 0880400x")
        # An overlay by the title its run's log gives it.
        self.assertEqual(names.get(("game_sub", 0x09ca6b20)), "area_orb_spawn")

    def test_every_scene_but_the_two_player_hosts_runs_alone(self):
        scenes = scene_repeat.alone_scenes()
        self.assertIn("demo", scenes)
        self.assertNotIn("duo_a", scenes)
        self.assertNotIn("duo_b", scenes)


class OptionsTest(unittest.TestCase):
    def test_core_lists(self):
        self.assertEqual(scene_repeat.cpu_list("0-7"), set(range(8)))
        self.assertEqual(scene_repeat.cpu_list("1,3-4, 9"), {1, 3, 4, 9})
        self.assertEqual(scene_repeat.cpu_list("3-3"), {3})
        for bad in ("", "7-0", "a", "1-", "0-3-5"):
            with self.subTest(bad=bad), self.assertRaises(ValueError):
                scene_repeat.cpu_list(bad)

    def test_env_settings(self):
        self.assertEqual(scene_repeat.env_setting("SKQL_X=1=2"), ("SKQL_X", "1=2"))
        self.assertEqual(scene_repeat.env_setting("SKQL_X="), ("SKQL_X", ""))
        for bad in ("SKQL_X", "=1", "1X=2", "A B=1"):
            with self.subTest(bad=bad), self.assertRaises(Exception):
                scene_repeat.env_setting(bad)


class StopTest(unittest.TestCase):
    def test_the_busy_loops_end_with_the_load(self):
        load = scene_repeat.Load(busy=2, drop_every=0)
        pids = [p.pid for p in load.busy]
        self.assertEqual(len(pids), 2)
        load.stop()
        load.stop()
        self.assertTrue(all(wait_for(lambda pid=pid: gone(pid)) for pid in pids))

    def test_stopping_the_runner_ends_a_run_and_what_it_started(self):
        with tempfile.TemporaryDirectory() as d:
            # A stand-in for the scene's run: it starts a child (as the run starts its host),
            # names it and waits on it.
            fake = os.path.join(d, "run.py")
            child_file = os.path.join(d, "child")
            with open(fake, "w", encoding="ascii") as f:
                f.write("import subprocess, sys, time\n"
                        "c = subprocess.Popen([sys.executable, '-c', 'import time\\nwhile True: time.sleep(1)'])\n"
                        f"open({child_file!r} + '.tmp', 'w').write(str(c.pid))\n"
                        f"import os; os.rename({child_file!r} + '.tmp', {child_file!r})\n"
                        "c.wait()\n")
            old = scene_repeat.RUN_TOOL
            scene_repeat.RUN_TOOL = fake
            try:
                runner = scene_repeat.Runner(d, dict(os.environ))
                got = []
                t = threading.Thread(target=lambda: got.append(runner.run(sys.executable, "s", "s", 10, 0)))
                t.start()
                self.assertTrue(wait_for(lambda: os.path.exists(child_file)))
                with open(child_file, encoding="ascii") as f:
                    child = int(f.read())
                runner.stop()
                t.join(WAIT_SECONDS)
                self.assertFalse(t.is_alive())
                self.assertTrue(wait_for(lambda: gone(child)))
                (returncode, _), folder = got[0]
                self.assertNotEqual(returncode, 0)
                self.assertEqual(folder, os.path.join(d, "s", "run0"))
                # Once stopped, it starts no more runs.
                self.assertEqual(runner.run(sys.executable, "s", "s", 10, 1), (None, os.path.join(d, "s", "run1")))
            finally:
                scene_repeat.RUN_TOOL = old

    def test_a_run_past_the_tests_time_out_is_ended_and_fails(self):
        with tempfile.TemporaryDirectory() as d:
            fake = os.path.join(d, "run.py")
            with open(fake, "w", encoding="ascii") as f:
                f.write("import time\nwhile True: time.sleep(1)\n")
            old = scene_repeat.RUN_TOOL, scene_repeat.TIMEOUT_MARGIN
            scene_repeat.RUN_TOOL, scene_repeat.TIMEOUT_MARGIN = fake, 1
            try:
                (returncode, output), _ = scene_repeat.Runner(d, dict(os.environ)).run(sys.executable, "s", "s", 0, 0)
            finally:
                scene_repeat.RUN_TOOL, scene_repeat.TIMEOUT_MARGIN = old
            self.assertIsNone(returncode)
            self.assertEqual(scene_repeat.first_failure(output, []), "the test's time-out (1 s) ended it")


# A stand-in for the scene's run: its folder's run number and host pick what it prints, what it
# enters and how it ends.
FAKE_RUN = """import os, sys
args = dict(zip(sys.argv[1::2], sys.argv[2::2]))
out, host = args["--out"], os.path.basename(args["--host"])
os.makedirs(out, exist_ok=True)
run = int(os.path.basename(out)[3:])
entered = ["00000000 08804098"] + (["00000000 08804000"] if run == 1 and host == "skql_host" else [])
open(os.path.join(out, "entered.txt"), "w").write("".join(e + "\\n" for e in entered))
print(f"boot_image_run: {args['--scene']}: {300 + run} game frames in 10.0 s (limit 20 s)")
if run == 0:
    open(os.path.join(out, "run.log"), "w").write("input script: wait 1 held at read 311\\ninput script: END at read 311\\n")
if run == 1 and host == "skql_host_ubsan":
    print("boot_image_run: FAIL bad guest accesses: 704")
    print("boot_image_run: FAIL PROCESS_TABLE_PTR>PROCESS_TABLE_SLOT0>GAME_PROCESS_KIND is 0x1, not 0x2")
    sys.exit(1)
if run == 2 and host == "skql_host":
    sys.exit(1)
"""


class MainTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        d = self.dir.name
        for host in ("skql_host", "skql_host_ubsan"):
            path = os.path.join(d, host)
            with open(path, "w", encoding="ascii") as f:
                f.write("#!/bin/sh\n")
            os.chmod(path, 0o755)
        fake = os.path.join(d, "run.py")
        with open(fake, "w", encoding="ascii") as f:
            f.write(FAKE_RUN)
        self.old, scene_repeat.RUN_TOOL = scene_repeat.RUN_TOOL, fake

    def tearDown(self):
        scene_repeat.RUN_TOOL = self.old
        self.dir.cleanup()

    def main(self, *args):
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            code = scene_repeat.main(["--host", os.path.join(self.dir.name, "skql_host"),
                                      "--out", os.path.join(self.dir.name, "out")] + list(args))
        return code, out.getvalue()

    def test_each_run_and_twin_its_verdict_first_failing_word_and_entered_functions(self):
        code, out = self.main("--twins", "--runs", "3", "--jobs", "3", "demo")
        self.assertEqual(code, 1)
        rows = {tuple(l.split("\t")[:2]): l.split("\t")[2:] for l in out.splitlines() if "\t" in l}
        self.assertEqual(rows["demo", "0"], ["pass", "300 frames", "10.0 s", "311 (+12)", "-", "1 functions (the first run)"])
        self.assertEqual(rows["demo", "1"], ["pass", "301 frames", "10.0 s", "-", "-", "+1 -0: +open"])
        # A run that exits non-zero fails without a fault line.
        self.assertEqual(rows["demo", "2"][0], "FAIL")
        self.assertEqual(rows["demo.ubsan", "0"][0], "pass")
        self.assertEqual(rows["demo.ubsan", "1"][:5], ["FAIL", "301 frames", "10.0 s", "-",
                                                       "PROCESS_TABLE_PTR>PROCESS_TABLE_SLOT0>GAME_PROCESS_KIND is 0x1, not 0x2"])
        self.assertEqual(rows["demo.ubsan", "1"][5], "as the first run")
        self.assertEqual(len(rows), 7)  # and the heading
        self.assertIn("scene_repeat: 2 of 6 runs failed", out)
        self.assertIn("scene_repeat: demo.ubsan run 1: FAIL: PROCESS_TABLE_PTR", out)
        self.assertIn("scene_repeat: demo run 2: FAIL\n", out)
        with open(os.path.join(self.dir.name, "out", "demo.ubsan", "run1", scene_repeat.OUTPUT_FILE), encoding="utf-8") as f:
            kept = f.read()
        self.assertIn("FAIL bad guest accesses: 704", kept)
        self.assertIn("boot_image_run: demo: 301 game frames", kept)  # the run of the scene asked for

    def test_the_runs_are_pinned_to_the_cores_named(self):
        before = os.sched_getaffinity(0)
        core = min(before)
        try:
            self.main("--cpus", str(core), "--runs", "1", "demo")
            self.assertEqual(os.sched_getaffinity(0), {core})
        finally:
            os.sched_setaffinity(0, before)

    def test_a_run_of_passes_exits_0_and_on_the_chosen_host(self):
        code, out = self.main("--ubsan", "--runs", "1", "demo")
        self.assertEqual(code, 0, out)
        self.assertIn("demo.ubsan\t0\tpass", out)
        self.assertIn("scene_repeat: 0 of 1 runs failed", out)

    def test_what_it_refuses(self):
        for args in (["--runs", "0", "demo"], ["--jobs", "0", "demo"], ["--busy", "-1", "demo"],
                     ["--drop-caches", "-1", "demo"], ["--ubsan", "--twins", "demo"], ["--env", "X", "demo"]):
            with self.subTest(args=args), self.assertRaises(SystemExit), \
                    contextlib.redirect_stderr(io.StringIO()):
                self.main(*args)
        with contextlib.redirect_stderr(io.StringIO()) as err:
            self.assertEqual(self.main("no_such_scene")[0], 1)
        self.assertIn("no scene no_such_scene", err.getvalue())


if __name__ == "__main__":
    unittest.main()
