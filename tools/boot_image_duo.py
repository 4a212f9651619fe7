#!/usr/bin/env python3
"""Two players on the synthetic boot image: two skql_host processes in one room. Host A runs the
scene given by --create and makes a room on the local network (its hub is the room's); host B
runs the scene given by --join and joins that room by its code. Each run takes its own scene's
press script and time, and each must end as a scene run does (boot_image_run.check): on its time
limit, with the game's words of its own expect.tsv as they are written there. B starts once A's
room is up. A host's words are read back when its run ends, and the game follows a peer that leaves
within a frame, so each host's words are checked in a run of the pair that it ends first: the test
plays the pair twice at once, each pair in a namespace of its own, once with A and once with B
running a few seconds longer (their end is checked as well, their words not). The two images
are built once, at the same time, and each run plays on a copy of its own.

Everything runs inside a network namespace of its own that holds only loopback (unshare -rn), so
the room search's broadcasts stay inside it; where no namespace can be made the test is skipped
(exit 77) with one line, and each run folder holds that line in place of the functions a run
entered, so the count of the scenes' functions leaves the pair out.

    python3 tools/boot_image_duo.py --host build/release/skql_host --out DIR --create duo_a --join duo_b
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import time

import boot_image
import boot_image_run

SKIPPED = 77
# The room's code as host A prints it once the room is made.
ROOM_LINE = re.compile(r"^net: Room (SK-[0-9A-Z]+) \(LAN, hosting\)", re.M)
ROOM_WAIT_S = 10
# Each host's identity in the room (the hosts' own: any two distinct MACs serve).
ROLES = (("a", "alpha", "02:00:00:00:00:0a"), ("b", "beta", "02:00:00:00:00:0b"))
# Seconds the host that ends last runs past the other's end, so that the other's last frames and
# its words still see it.
LAST_MARGIN_S = 4


def in_namespaces(argv, out, scenes):
    """Builds the two hosts' images (at the same time, once for both pairs), then plays the pair
    twice at once, each inside a network namespace of its own, once with each host ending last;
    None when no namespace can be made, else the worse exit code."""
    try:
        ok = subprocess.run(["unshare", "-rn", "true"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0
    except OSError:
        ok = False
    if not ok:
        return None
    builds = [subprocess.Popen([sys.executable, os.path.join(os.path.dirname(os.path.abspath(__file__)), "boot_image.py"),
                                "--out", image_folder(out, role), "--iso", "--scene", scene])
              for (role, _, _), scene in zip(ROLES, scenes)]
    if max(b.wait() for b in builds) != 0:
        print("boot_image_duo: FAIL the images were not built")
        return 1
    pairs = [subprocess.Popen(["unshare", "-rn", sys.executable, os.path.abspath(__file__), "--inside", last] + argv +
                              ["--out", os.path.join(out, f"{last}_last"), "--images", out])
             for last in ("a", "b")]
    return max(p.wait() for p in pairs)


def run_folders(out):
    """The four hosts' run folders: each host in the pair where A ends last and in the one where
    B does."""
    return [os.path.join(out, f"{last}_last", role) for last in ("a", "b") for role, _, _ in ROLES]


def mark_skipped(out, why):
    """Each run folder says the pair was not played here and why, in place of the entered list an
    earlier run may have left, so the count of the scenes' functions leaves them out."""
    for d in run_folders(out):
        os.makedirs(d, exist_ok=True)
        entered = os.path.join(d, boot_image_run.ENTERED_FILE)
        if os.path.exists(entered):
            os.remove(entered)
        with open(os.path.join(d, boot_image_run.SKIPPED_FILE), "w", encoding="utf-8") as f:
            f.write(why + "\n")


def image_folder(out, role):
    return os.path.join(out, f"image_{role}")


class Run:
    """One host's scene: its image folder, settings, words and process."""

    def __init__(self, repo, role, scene, out):
        self.role, self.nick, self.mac = role
        self.scene = scene
        self.out = os.path.join(out, self.role)
        folders = boot_image.scene_folders(scene)
        self.wanted = boot_image.expectations(repo, folders)
        self.settings = boot_image.scene_settings(folders[-1])
        self.overlays = boot_image_run.carried_overlays(repo, folders, self.settings)
        self.allowed_nids = boot_image_run.unimplemented_nids(self.settings)
        self.seconds = int(self.settings.get("seconds", "10"))
        # The press script as a single scene's run takes it: its waits written out as the host's
        # waits on the game's own words.
        self.press = boot_image.press_script(repo, folders, self.settings.get("press", ""))
        self.process = None
        self.log_path = os.path.join(self.out, "run.log")

    def copy_image(self, images):
        """The host's own copy of its built image: a run writes into its folder."""
        if os.path.isdir(self.out):
            shutil.rmtree(self.out)
        shutil.copytree(image_folder(images, self.role), self.out)

    def start(self, host, net_args, seconds):
        self.seconds = seconds
        entered = os.path.join(os.path.abspath(self.out), boot_image_run.ENTERED_FILE)
        if os.path.exists(entered):
            os.remove(entered)
        env = dict(os.environ, SKQL_RENDER="null", SKQL_NO_GAMEPAD="1", SKQL_ENTERED_LIST=entered)
        if self.wanted:
            env["SKQL_PEEK"] = " ".join(dict.fromkeys(e.peek_arg for e in self.wanted))
        command = [host, "EBOOT.BIN", "root", "--iso", "disc.iso", "--seconds", str(seconds),
                   "--nick", self.nick, "--mac", self.mac] + net_args
        if self.press:
            command += ["--press", self.press]
        self.log = open(self.log_path, "w", encoding="utf-8")
        self.process = subprocess.Popen(command, cwd=self.out, env=env, stdout=self.log, stderr=subprocess.STDOUT)

    def text(self):
        with open(self.log_path, encoding="utf-8", errors="replace") as f:
            return f.read()

    def wait(self, deadline):
        try:
            self.process.wait(timeout=max(1, deadline - time.monotonic()))
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            self.log.close()
            return [f"skql_host did not end within {self.seconds + 30} s"]
        self.log.close()
        return []

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def run_pair(host, out, images, create, join, last):
    repo = boot_image.Repo()
    a, b = Run(repo, ROLES[0], create, out), Run(repo, ROLES[1], join, out)
    for r in (a, b):
        r.copy_image(images)
    if subprocess.run(["ip", "link", "set", "lo", "up"]).returncode != 0:
        print("boot_image_duo: FAIL loopback cannot be brought up")
        return 1
    runs, bad = (a, b), {"a": [], "b": []}
    try:
        a.start(host, ["--net-create"], a.seconds + (LAST_MARGIN_S if last == "a" else 0))
        code, until = None, time.monotonic() + ROOM_WAIT_S
        while code is None and time.monotonic() < until and a.process.poll() is None:
            m = ROOM_LINE.search(a.text())
            code = m.group(1) if m else None
            if code is None:
                time.sleep(0.05)
        if code is None:
            a.stop()
            print(f"boot_image_duo: FAIL host A made no room within {ROOM_WAIT_S} s; its output is in {a.log_path}")
            return 1
        b.start(host, ["--net-join", code], b.seconds + (LAST_MARGIN_S if last == "b" else 0))
        deadline = time.monotonic() + a.seconds + 30
        for r in (b, a):
            bad[r.role] += r.wait(deadline)
    finally:
        for r in runs:
            r.stop()
    logs = {r.role: r.text() for r in runs}
    for r in runs:
        bad[r.role] += boot_image_run.check(logs[r.role], r.process.returncode, r.overlays, 25 * r.seconds,
                                            r.wanted if r.role != last else (), r.allowed_nids)
    # Both in the one room: B joined A's by its code, and A's hub took B in.
    if not re.search(r"^net: Room " + re.escape(code) + r" \(LAN\), 2 players", logs["b"], re.M):
        bad["b"].append(f"did not join room {code} as its second player")
    if not re.search(r"^hub: beta \(02:00:00:00:00:0B, [^)]*\) is in room " + re.escape(code) + ", 2 member", logs["a"], re.M):
        bad["a"].append(f"its hub did not take beta into room {code}")
    for r in runs:
        frames = boot_image_run.report_number(logs[r.role], "game frames")
        words = "its words not read (it ends last)" if r.role == last else f"{len(r.wanted)} words"
        print(f"boot_image_duo: {last.upper()} last: host {r.role.upper()} ({r.scene}, {r.nick}, {words}): {frames} game frames in {r.seconds} s, "
              f"ended: {boot_image_run.end_reason(logs[r.role]) or '?'} (exit {r.process.returncode})")
        for line in bad[r.role]:
            print(f"boot_image_duo: FAIL host {r.role.upper()}: {line}")
        if bad[r.role]:
            print(f"boot_image_duo: host {r.role.upper()}'s output is in {r.log_path}")
    return 1 if bad["a"] or bad["b"] else 0


def main(argv=None):
    argv = sys.argv[1:] if argv is None else argv
    inside = None  # inside a namespace: the host that ends last ("a" or "b")
    if argv[:1] == ["--inside"] and len(argv) > 1 and argv[1] in ("a", "b"):
        inside, argv = argv[1], argv[2:]
    p = argparse.ArgumentParser()
    p.add_argument("--host", required=True)
    p.add_argument("--out", required=True)
    p.add_argument("--create", required=True, help="host A's scene, which makes the room")
    p.add_argument("--join", required=True, help="host B's scene, which joins it")
    p.add_argument("--images", help=argparse.SUPPRESS)  # inside: the folder the images were built in
    a = p.parse_args(argv)
    if not inside:
        r = in_namespaces(argv, os.path.abspath(a.out), (a.create, a.join))
        if r is None:
            why = "no network namespace (unshare -rn) on this machine"
            mark_skipped(os.path.abspath(a.out), why)
            print(f"SKIP: {why}")
            return SKIPPED
        if r == 0:
            out = os.path.abspath(a.out)
            for d in run_folders(out) + [image_folder(out, role) for role, _, _ in ROLES]:
                boot_image.remove_image(d)
        return r
    try:
        return run_pair(os.path.abspath(a.host), os.path.abspath(a.out), os.path.abspath(a.images), a.create, a.join, inside)
    except boot_image.TableError as e:
        print(f"boot_image_duo: {e}", file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
