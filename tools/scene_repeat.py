#!/usr/bin/env python3
"""Runs boot image scenes again and again under a chosen load, to tell a scene whose verdict hangs
on the host's pace from one whose road is its own. Each run is the scene's test as CTest runs it
(tools/boot_image_run.py --scene NAME, in a folder of its own); the tool prints, per run, pass or
fail, its first failing word (or its first fault, where no word failed) and how the functions it
entered differ from its scene's first run's (by name where game/symbols.tsv has one); its table at
the end adds each run's frames, time and the read it ended at (how far past its seconds' reads).

    python3 tools/scene_repeat.py --host build/release/skql_host --out DIR [SCENE ...]
                                  [--runs 5] [--jobs 1] [--ubsan | --twins] [--busy K] [--drop-caches S]
                                  [--cpus 0-7] [--env NAME=VALUE ...]

No scene named: every scene CTest runs alone (not the hosts of a two-player pair). The loads:
--busy K spins K busy loops beside the runs; --drop-caches S drops the page cache every S seconds
(root: the file reads that follow stall on the disk, as they do beside a build); --jobs J runs J
at once (the longest scenes first in each round, as a clean clone's CTest starts them); --cpus
pins the runs and the loops to those cores (taskset's list form); --ubsan runs the UBSan twin
(skql_host_ubsan beside --host) in place of the release host, --twins each scene on both, as
CTest runs a scene and its SCENE.ubsan twin; --env sets a variable for every run's host. The load ends with
the runs, also on Ctrl-C or SIGTERM. Exit 1 when any run failed.
"""

import argparse
import concurrent.futures
import os
import re
import signal
import subprocess
import sys
import threading

import boot_image
import boot_image_run

TOOLS = os.path.dirname(os.path.abspath(__file__))
RUN_TOOL = os.path.join(TOOLS, "boot_image_run.py")
SYMBOLS = os.path.join(boot_image.REPO, "game", "symbols.tsv")
MODULES = os.path.join(boot_image.REPO, "game", "modules.tsv")
DROP_CACHES = "/proc/sys/vm/drop_caches"
# A scene's test may take twice its seconds and a minute more (app/CMakeLists.txt): a run past
# that would have failed in CTest on its time-out.
TIMEOUT_MARGIN = 60
# How many of a run's differing functions its line names (the count says the rest).
DIFF_NAMES = 6
FAIL_PREFIX = "boot_image_run: FAIL "
# The run's own output (its verdict's lines), in its folder.
OUTPUT_FILE = "scene_repeat.txt"
SUMMARY = re.compile(r"^boot_image_run: \S+: (\d+|None) game frames in ([0-9.]+) s", re.M)


def cpu_list(text):
    """taskset's list form (0-7,9) as a set of core numbers."""
    cpus = set()
    for part in text.split(","):
        m = re.fullmatch(r"(\d+)(?:-(\d+))?", part.strip())
        if not m or (m.group(2) and int(m.group(2)) < int(m.group(1))):
            raise ValueError(f"--cpus: {part!r} is no core number or range (such as 0-7)")
        cpus.update(range(int(m.group(1)), int(m.group(2) or m.group(1)) + 1))
    return cpus


def env_setting(text):
    name, eq, value = text.partition("=")
    if not eq or not re.fullmatch(r"[A-Za-z_][A-Za-z0-9_]*", name):
        raise argparse.ArgumentTypeError(f"--env {text!r}: it is NAME=VALUE")
    return name, value


def first_failure(output, words):
    """The first failing word of a run's output (the word's own fault line), or its first fault
    where no word failed; None for a run without faults."""
    faults = [l[len(FAIL_PREFIX):] for l in output.splitlines() if l.startswith(FAIL_PREFIX)]
    for fault in faults:
        if any(fault.startswith(w + " ") or fault.startswith(w + ":") for w in words):
            return fault
    return faults[0] if faults else None


def entered_diff(first, other):
    """The functions `other` entered that `first` did not (+) and those it did not enter that
    `first` did (-), each sorted."""
    return sorted(other - first), sorted(first - other)


def symbol_names(symbols_path=SYMBOLS, modules_path=MODULES):
    """(module, address) -> name from the symbols table, with the overlays known by the title a
    run's log gives them (their file's name without the extension) and the main executable by
    its hash in an entered list (0)."""
    titles = {r["module"]: os.path.splitext(r["file"])[0] for r in boot_image.read_tsv(modules_path)}
    titles["eboot"] = "00000000"
    return {(titles.get(r["module"], r["module"]), int(r["address"], 16)): r["name"]
            for r in boot_image.read_tsv(symbols_path) if r.get("name")}


def function_name(entry, names):
    module, _, address = entry.partition(" ")
    try:
        return names.get((module, int(address, 16)), entry)
    except ValueError:
        return entry


def describe_diff(added, removed, names):
    if not added and not removed:
        return "as the first run"
    shown = [f"+{function_name(e, names)}" for e in added[:DIFF_NAMES]]
    shown += [f"-{function_name(e, names)}" for e in removed[:DIFF_NAMES]]
    more = max(0, len(added) - DIFF_NAMES) + max(0, len(removed) - DIFF_NAMES)
    return f"+{len(added)} -{len(removed)}: " + " ".join(shown) + (f" (and {more} more)" if more else "")


class Load:
    """The busy loops and the page cache drops beside the runs; stop() ends them (safe to call
    more than once)."""

    def __init__(self, busy, drop_every):
        self.busy, self.drop_every = [], drop_every
        self.stopping = threading.Event()
        self.dropper = None
        self.drops = 0
        for _ in range(busy):
            self.busy.append(subprocess.Popen([sys.executable, "-c", "while True: pass"]))
        if drop_every:
            self.dropper = threading.Thread(target=self._drop, daemon=True)
            self.dropper.start()

    def _drop(self):
        while not self.stopping.wait(self.drop_every):
            os.sync()
            with open(DROP_CACHES, "w", encoding="ascii") as f:
                f.write("1\n")
            self.drops += 1

    def stop(self):
        self.stopping.set()
        for p in self.busy:
            if p.poll() is None:
                p.kill()
            p.wait()
        self.busy = []
        if self.dropper:
            self.dropper.join()
            self.dropper = None


class Runner:
    """Starts each run in a session of its own, so that ending it ends its host too."""

    def __init__(self, out, env):
        self.out, self.env = out, env
        self.running = {}
        self.lock = threading.Lock()
        self.stopped = False

    def run(self, host, label, scene, seconds, index):
        folder = os.path.join(self.out, label, f"run{index}")
        command = [sys.executable, RUN_TOOL, "--host", host, "--out", folder, "--scene", scene]
        with self.lock:
            if self.stopped:
                return None, folder
            p = subprocess.Popen(command, cwd=TOOLS, env=self.env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                 start_new_session=True)
            self.running[p.pid] = p
        try:
            output = p.communicate(timeout=2 * seconds + TIMEOUT_MARGIN)[0].decode("utf-8", "replace")
            returncode = p.returncode
        except subprocess.TimeoutExpired:
            self._end(p)
            output = p.communicate()[0].decode("utf-8", "replace")
            output += f"\n{FAIL_PREFIX}the test's time-out ({2 * seconds + TIMEOUT_MARGIN} s) ended it\n"
            returncode = None
        finally:
            with self.lock:
                self.running.pop(p.pid, None)
        # Kept beside the run's own log, for a look at a run once the table is printed.
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, OUTPUT_FILE), "w", encoding="utf-8") as f:
            f.write(output)
        return (returncode, output), folder

    @staticmethod
    def _end(p):
        try:
            os.killpg(p.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass

    def stop(self):
        with self.lock:
            self.stopped = True
            for p in self.running.values():
                self._end(p)


def scene_seconds(scene):
    settings = boot_image.scene_settings(boot_image.scene_folders(scene)[-1])
    return int(settings.get("seconds", 10))


def alone_scenes():
    """The scenes CTest runs alone: all but the hosts of a two-player pair."""
    return [s for s in boot_image.scene_names()
            if "net" not in boot_image.scene_settings(boot_image.scene_folders(s)[-1])]


def main(argv=None):
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("scenes", nargs="*", metavar="SCENE", help="the scenes to run (none: all CTest runs alone)")
    p.add_argument("--host", required=True, help="the release skql_host")
    p.add_argument("--out", required=True, help="a folder of the runs' own (DIR/SCENE/runN)")
    p.add_argument("--runs", type=int, default=5, help="runs of each scene")
    p.add_argument("--jobs", type=int, default=1, help="runs at once")
    twin = p.add_mutually_exclusive_group()
    twin.add_argument("--ubsan", action="store_true", help="run skql_host_ubsan, the UBSan twin beside --host")
    twin.add_argument("--twins", action="store_true", help="run each scene on --host and on its UBSan twin")
    p.add_argument("--busy", type=int, default=0, metavar="K", help="busy loops beside the runs")
    p.add_argument("--drop-caches", type=float, default=0, metavar="S",
                   help="drop the page cache every S seconds (root)")
    p.add_argument("--cpus", help="pin the runs and the load to these cores (such as 0-7)")
    p.add_argument("--env", type=env_setting, action="append", default=[], metavar="NAME=VALUE",
                   help="set this variable for every run's host (repeatable)")
    a = p.parse_args(argv)
    if a.runs < 1 or a.jobs < 1 or a.busy < 0 or a.drop_caches < 0:
        p.error("--runs and --jobs are at least 1, --busy and --drop-caches at least 0")
    release = os.path.abspath(a.host)
    ubsan = os.path.join(os.path.dirname(release), "skql_host_ubsan")
    hosts = {"": release} if not a.ubsan else {".ubsan": ubsan}
    if a.twins:
        hosts[".ubsan"] = ubsan
    for host in hosts.values():
        if not os.access(host, os.X_OK):
            p.error(f"{host}: no such program")
    if a.drop_caches and not os.access(DROP_CACHES, os.W_OK):
        p.error(f"--drop-caches: {DROP_CACHES} is not writable here (it needs root)")
    try:
        if a.cpus:
            os.sched_setaffinity(0, cpu_list(a.cpus))
        scenes = a.scenes or alone_scenes()
        repo = boot_image.Repo()
        seconds = {s: scene_seconds(s) for s in scenes}
        words = {s: [e.row["word"] for e in boot_image.expectations(repo, boot_image.scene_folders(s))]
                 for s in scenes}
    except (ValueError, OSError, boot_image.TableError) as e:
        print(f"scene_repeat: {e}", file=sys.stderr)
        return 1
    names = symbol_names()
    env = dict(os.environ, **dict(a.env))
    out = os.path.abspath(a.out)
    # Each round starts every scene once (on each host), the longest first; a run is known by its
    # label, the scene's name and its host's suffix, as CTest names the twin.
    order = sorted(scenes, key=lambda s: -seconds[s])
    labels = {s + suffix: (s, host) for s in scenes for suffix, host in hosts.items()}
    work = [(s + suffix, i) for i in range(a.runs) for s in order for suffix in hosts]
    runner = Runner(out, env)
    load = None
    results = {}

    def terminate(signum, frame):
        raise KeyboardInterrupt

    previous = signal.signal(signal.SIGTERM, terminate)
    try:
        load = Load(a.busy, a.drop_caches)
        with concurrent.futures.ThreadPoolExecutor(max_workers=a.jobs) as pool:
            futures = {pool.submit(runner.run, labels[l][1], l, labels[l][0], seconds[labels[l][0]], i): (l, i)
                       for l, i in work}
            try:
                for f in concurrent.futures.as_completed(futures):
                    label, index = futures[f]
                    result, folder = f.result()
                    if result is None:
                        continue
                    returncode, output = result
                    results[label, index] = (returncode, output, folder)
                    failure = first_failure(output, words[labels[label][0]])
                    state = "pass" if returncode == 0 and failure is None else "FAIL"
                    print(f"scene_repeat: {label} run {index}: {state}" + (f": {failure}" if failure else ""),
                          flush=True)
            except KeyboardInterrupt:
                runner.stop()
                for f in futures:
                    f.cancel()
                raise
    except KeyboardInterrupt:
        print("scene_repeat: stopped", file=sys.stderr)
        return 130
    finally:
        runner.stop()
        if load:
            load.stop()
        signal.signal(signal.SIGTERM, previous)
    return report({l: (words[s], seconds[s]) for l, (s, _) in labels.items()}, a.runs, results, names,
                  load.drops if load else 0)


def run_figures(output):
    m = SUMMARY.search(output)
    return (m.group(1), m.group(2)) if m else ("?", "?")


END_READ = re.compile(r"^input script: END at read (\d+)$", re.M)


def end_read(folder, seconds):
    """Where a run that ends on its words ended: the read, and how many reads past its seconds'
    last (30 S - 1) that is; "-" for a run that did not end so."""
    try:
        with open(os.path.join(folder, "run.log"), encoding="utf-8", errors="replace") as f:
            m = END_READ.search(f.read())
    except OSError:
        m = None
    if not m:
        return "-"
    read = int(m.group(1))
    return f"{read} (+{read - (boot_image_run.READS_PER_SECOND * seconds - 1)})"


def report(scenes, runs, results, names, drops):
    """The table of every run (`scenes`: each label's words and seconds): its verdict, frames,
    time, the read it ended at, first failure, and its entered functions against its label's
    first run's. 1 when any failed."""
    failed = 0
    print(f"\nscene_repeat: {len(scenes)} scene runs, {runs} runs each" + (f", page cache dropped {drops} times" if drops else ""))
    print("scene\trun\tverdict\tframes\ttime\tend read (past its seconds)\tfirst failure\tentered functions")
    for label in sorted(scenes):
        words, seconds = scenes[label]
        first = None
        for index in range(runs):
            if (label, index) not in results:
                continue
            returncode, output, folder = results[label, index]
            failure = first_failure(output, words)
            ok = returncode == 0 and failure is None
            failed += not ok
            entered, missing = boot_image_run.entered_union([folder])
            if missing:
                diff = "no entered list"
            elif first is None:
                first, diff = entered, f"{len(entered)} functions (the first run)"
            else:
                diff = describe_diff(*entered_diff(first, entered), names)
            frames, elapsed = run_figures(output)
            print(f"{label}\t{index}\t{'pass' if ok else 'FAIL'}\t{frames} frames\t{elapsed} s\t"
                  f"{end_read(folder, seconds)}\t{failure or '-'}\t{diff}")
    print(f"scene_repeat: {failed} of {len(results)} runs failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
