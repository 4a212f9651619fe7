#!/usr/bin/env python3
"""What parked guest threads cost, a base build against a new one, side by side in one sitting.

  idle_cost.py --base BUILD --new BUILD --out DIR [--base-bench BUILD] [--seconds 20]
               [--scene NAME ...] [--no-bench] [--no-runs] [--strace-seconds 8] [--fps60]

BUILD is a build folder holding skql_host and bench/kernel_bench; --base-bench names another
folder for the base's kernel_bench (one built from the base's sources with today's bench file,
which builds against both). Three parts, each printed with
the base's figure, the new one's and their ratio (base / new: above 1 is a saving):

- the park and wake benchmarks of kernel_bench (idle parked threads, the semaphore ping-pong,
  delay loops, vblank waiters, the token hand-over);
- runs of both hosts, one after the other, on the synthetic boot image and on each --scene (by
  default title, lobby_menu and quest_frames) for --seconds with the null renderer: the host's
  CPU time (user and system) per game frame, and the game's own counts (frames, VTimer
  handlers, GE callbacks, blocking audio outputs, controller reads) with how far the new run's
  are from the base's;
- with --strace-seconds, the same runs under strace -f -e trace=futex for that long: the timed
  futex waits and the share of them that ended by their time-out;
- with --fps60, the frame rate at SKQL_FPS=60 over the second half of the run (frames of a full
  run less those of a half-length one, over the half).

A scene runs with its own press script as the host takes it (its waits written out as their
words, as tools/boot_image_run.py does). A run that fails (a host that refused its command line,
crashed or ended with any other code than 0, or counted no frame) prints no figure: its line
says so, with the log to read, and the tool exits 1. Otherwise it exits 0 whether or not the
figures meet their goals (they depend on the machine).
"""

import argparse
import json
import os
import re
import subprocess
import sys
import time

import boot_image

DEFAULT_SCENES = ["title", "lobby_menu", "quest_frames"]

# (benchmark, counter or None for the real time per iteration in us, label)
BENCH_FIGURES = [
    ("BM_IdleParkedThreads/0/iterations:1", "cpu_percent_of_a_core", "idle, 0 parked threads: % of a core"),
    ("BM_IdleParkedThreads/8/iterations:1", "cpu_percent_of_a_core", "idle, 8 parked threads: % of a core"),
    ("BM_IdleParkedThreads/32/iterations:1", "cpu_percent_of_a_core", "idle, 32 parked threads: % of a core"),
    ("BM_SemaphorePingPong/iterations:5000", None, "semaphore ping-pong: us per round trip"),
    ("BM_TokenHandover/iterations:5000", "handover_median_us", "token hand-over: median us"),
    ("BM_DelayLoop/1/iterations:1", "cpu_us_per_delay", "delay loop, 1 thread: CPU us per 1 ms delay"),
    ("BM_DelayLoop/8/iterations:1", "cpu_us_per_delay", "delay loop, 8 threads: CPU us per 1 ms delay"),
    ("BM_VblankWaiters/1/iterations:1", "cpu_percent_of_a_core", "vblank waiters, 1 thread: % of a core"),
    ("BM_VblankWaiters/4/iterations:1", "cpu_percent_of_a_core", "vblank waiters, 4 threads: % of a core"),
]
# Counters shown beside a figure, to tell the two builds did the same work.
BENCH_SIDE_COUNTERS = {"BM_DelayLoop": "delays_per_thread_per_s", "BM_VblankWaiters": "vblank_handler_runs_per_s"}

BLOCKING_AUDIO = ("sceAudioOutputBlocking", "sceAudioOutputPannedBlocking", "sceAudioSRCOutputBlocking")


class RunFailed(Exception):
    """A run whose figures mean nothing: the message tells why and where its log is."""


def ratio(base, new):
    return f"{base / new:8.2f}x" if new else "       -"


def bench_figures(build):
    binary = os.path.join(build, "bench", "kernel_bench")
    pattern = "^(" + "|".join(sorted({f[0].split("/")[0] for f in BENCH_FIGURES})) + ")(/.*)?$"
    out = subprocess.run([binary, f"--benchmark_filter={pattern}", "--benchmark_format=json"],
                         check=True, capture_output=True, text=True).stdout
    figures = {}
    for b in json.loads(out)["benchmarks"]:
        name = b["run_name"].removesuffix("/real_time")
        figures[name] = b
    return figures


def bench_value(b, counter):
    if counter:
        return float(b.get(counter, 0.0))
    return b["real_time"] * {"ns": 1e-3, "us": 1, "ms": 1e3, "s": 1e6}[b["time_unit"]]


def print_bench(base_build, new_build):
    print("== park and wake benchmarks (kernel_bench), base then new ==")
    base = bench_figures(base_build)
    new = bench_figures(new_build)
    for name, counter, label in BENCH_FIGURES:
        if name not in base or name not in new:
            print(f"  {label:50s} missing in {'base' if name not in base else 'new'}")
            continue
        b, n = bench_value(base[name], counter), bench_value(new[name], counter)
        side = BENCH_SIDE_COUNTERS.get(name.split("/")[0])
        extra = f"   ({side} {float(base[name].get(side, 0)):.1f} / {float(new[name].get(side, 0)):.1f})" if side else ""
        print(f"  {label:50s} {b:12.4f} {n:12.4f} {ratio(b, n)}{extra}")


def report_number(log, label):
    m = re.search(r"^" + re.escape(label) + r"\s+(\d+)", log, re.M)
    return int(m.group(1)) if m else 0


def firmware_calls(log, name):
    m = re.search(r"^\s+(\d+)\s+0x[0-9A-F]{8}\s+" + re.escape(name) + r"$", log, re.M)
    return int(m.group(1)) if m else 0


def counts(log):
    return {
        "frames": report_number(log, "game frames"),
        "VTimer handlers": report_number(log, "VTimer handlers"),
        "GE callbacks": report_number(log, "GE callbacks run"),
        "blocking audio": sum(firmware_calls(log, n) for n in BLOCKING_AUDIO),
        "controller reads": firmware_calls(log, "sceCtrlReadBufferPositive"),
        "thread switches": report_number(log, "thread switches"),
    }


def prepare(out, scene):
    """A fresh image (saves and all) for one run; answers the folder and the run's settings."""
    folder = os.path.join(out, scene or "boot_image")
    args = ["--out", folder, "--iso"] + (["--scene", scene] if scene else [])
    with open(os.devnull, "w") as null:
        stdout = sys.stdout
        sys.stdout = null
        try:
            if boot_image.main(args) != 0:
                raise SystemExit(f"idle_cost: cannot build the image of {scene or 'the boot image'}")
        finally:
            sys.stdout = stdout
    return folder, scene_press(scene)


def scene_press(scene):
    """The scene's press script as the host takes it ("" for none): its @NAME waits written out."""
    if not scene:
        return ""
    folders = boot_image.scene_folders(scene)
    raw = boot_image.scene_settings(folders[-1]).get("press", "")
    return boot_image.press_script(boot_image.Repo(), folders, raw) if raw else ""


def run_host(build, out, scene, seconds, extra_env=None, wrap=()):
    """One run; answers (CPU seconds of the host, its log). Raises RunFailed when the host ended
    with any other code than 0 or its report counts no game frame."""
    folder, press = prepare(out, scene)
    env = dict(os.environ, SKQL_RENDER="null", SKQL_NO_GAMEPAD="1", **(extra_env or {}))
    command = list(wrap) + [os.path.abspath(os.path.join(build, "skql_host")), "EBOOT.BIN", "root", "--iso",
                            "disc.iso", "--seconds", str(seconds)]
    if press:
        command += ["--press", press]
    log_path = os.path.join(folder, "run.log")
    with open(log_path, "wb") as log:
        p = subprocess.Popen(command, cwd=folder, env=env, stdout=log, stderr=subprocess.STDOUT)
        _, status, usage = os.wait4(p.pid, 0)
    code = os.waitstatus_to_exitcode(status)
    with open(log_path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    if code != 0:
        how = f"signal {-code}" if code < 0 else f"exit code {code}"
        raise RunFailed(f"{build}: {how} (log {log_path})")
    if counts(text)["frames"] == 0:
        raise RunFailed(f"{build}: no game frame counted (log {log_path})")
    return usage.ru_utime + usage.ru_stime, text


def print_runs(base_build, new_build, out, scenes, seconds):
    """Answers the number of scenes whose runs failed."""
    print(f"\n== runs of {seconds} s, null renderer: host CPU per game frame, base then new ==")
    failed = 0
    for scene in [None] + scenes:
        name = scene or "boot image"
        try:
            base_cpu, base_log = run_host(base_build, os.path.join(out, "base"), scene, seconds)
            new_cpu, new_log = run_host(new_build, os.path.join(out, "new"), scene, seconds)
        except RunFailed as e:
            print(f"  {name:14s} run failed, no figure: {e}")
            failed += 1
            continue
        b, n = counts(base_log), counts(new_log)
        b_ms = 1000 * base_cpu / max(b["frames"], 1)
        n_ms = 1000 * new_cpu / max(n["frames"], 1)
        print(f"  {name:14s} CPU ms/frame {b_ms:8.3f} {n_ms:8.3f} {ratio(b_ms, n_ms)}   "
              f"(CPU {base_cpu:.2f} s / {new_cpu:.2f} s)")
        for key in b:
            diff = 100.0 * (n[key] - b[key]) / b[key] if b[key] else 0.0
            note = "" if key == "thread switches" else f"  {diff:+6.2f} %"
            print(f"      {key:18s} {b[key]:9d} {n[key]:9d}{note}")
    return failed


def futex_timeouts(trace_path):
    """Timed futex waits in an strace -f log and how many ended by their time-out."""
    timed = timed_out = 0
    pending = {}  # pid -> whether its unfinished call was a timed wait
    with open(trace_path, encoding="utf-8", errors="replace") as f:
        for line in f:
            m = re.match(r"(\d+)\s+(.*)$", line)
            if not m:
                continue
            pid, text = m.groups()
            if "resumed>" in text:
                if pending.pop(pid, False):
                    timed += 1
                    timed_out += "ETIMEDOUT" in text
                continue
            if not text.startswith("futex(") or "FUTEX_WAIT" not in text:
                continue
            # A wait with a time-out has a timespec as its fourth argument; NULL is none.
            is_timed = re.search(r"FUTEX_WAIT\w*, \d+, (?!NULL)\{", text) is not None
            if "<unfinished ...>" in text:
                pending[pid] = is_timed
            elif is_timed:
                timed += 1
                timed_out += "ETIMEDOUT" in text
    return timed, timed_out


def print_strace(base_build, new_build, out, scenes, seconds):
    """Answers the number of scenes whose runs failed."""
    print(f"\n== strace -f -e trace=futex, {seconds} s: timed futex waits ending by time-out, base then new ==")
    failed = 0
    for scene in [None] + [s for s in scenes if s == "quest_frames"]:
        name = scene or "boot image"
        line = f"  {name:14s}"
        try:
            for label, build in (("base", base_build), ("new", new_build)):
                trace = os.path.join(out, f"futex_{label}_{scene or 'boot_image'}.txt")
                run_host(build, os.path.join(out, label), scene, seconds,
                         wrap=("strace", "-f", "-qq", "-e", "trace=futex", "-o", trace))
                timed, timed_out = futex_timeouts(trace)
                line += f"  {label}: {timed_out}/{timed} = {100.0 * timed_out / max(timed, 1):5.1f} %"
        except RunFailed as e:
            line = f"  {name:14s} run failed, no figure: {e}"
            failed += 1
        print(line)
    return failed


def print_fps60(base_build, new_build, out, scenes, seconds):
    """Answers the number of scenes whose runs failed."""
    half = seconds // 2
    print(f"\n== SKQL_FPS=60: frames a second over the last {seconds - half} s of a {seconds} s run, base then new ==")
    failed = 0
    for scene in [None] + [s for s in scenes if s == "quest_frames"]:
        name = scene or "boot image"
        line = f"  {name:14s}"
        try:
            for label, build in (("base", base_build), ("new", new_build)):
                env = {"SKQL_FPS": "60"}
                _, full = run_host(build, os.path.join(out, label), scene, seconds, env)
                _, part = run_host(build, os.path.join(out, label), scene, half, env)
                fps = (counts(full)["frames"] - counts(part)["frames"]) / (seconds - half)
                line += f"  {label}: {fps:6.2f} fps"
        except RunFailed as e:
            line = f"  {name:14s} run failed, no figure: {e}"
            failed += 1
        print(line)
    return failed


def main(argv=None):
    p = argparse.ArgumentParser()
    p.add_argument("--base", required=True, help="the base build folder")
    p.add_argument("--new", required=True, help="the new build folder")
    p.add_argument("--base-bench", help="the build folder of the base's kernel_bench (default: --base)")
    p.add_argument("--out", required=True, help="where the images and logs go")
    p.add_argument("--seconds", type=int, default=20)
    p.add_argument("--scene", action="append", help="a scene of tools/boot_image/scenes (repeatable)")
    p.add_argument("--no-bench", action="store_true")
    p.add_argument("--no-runs", action="store_true")
    p.add_argument("--strace-seconds", type=int, default=0)
    p.add_argument("--fps60", action="store_true")
    a = p.parse_args(argv)
    scenes = a.scene or DEFAULT_SCENES
    os.makedirs(a.out, exist_ok=True)
    started = time.time()
    failed = 0
    if not a.no_bench:
        print_bench(a.base_bench or a.base, a.new)
    if not a.no_runs:
        failed += print_runs(a.base, a.new, a.out, scenes, a.seconds)
    if a.strace_seconds:
        failed += print_strace(a.base, a.new, a.out, scenes, a.strace_seconds)
    if a.fps60:
        failed += print_fps60(a.base, a.new, a.out, scenes, a.seconds)
    print(f"\n({time.time() - started:.0f} s in all)")
    if failed:
        print(f"idle_cost: {failed} scene(s) with a failed run, shown without figures", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
