#!/usr/bin/env python3
"""Writes the code the boot image tool makes for em75's two cue timelines (kinds 75 and 76) from
the lists the translated code knows, with values of the image's own for the cues they leave out,
and runs the timelines' test on it: the runtime must read that code and play those cues.

    python3 tools/em75_cue_code.py --out DIR --test EXE

DIR/<routine>.bin holds each routine's words (little-endian, from its entry); EXE runs with
SKQL_EM75_CUE_CODE=DIR and only its tests of that code."""

import argparse
import os
import struct
import subprocess
import sys

import boot_image

CALLS = ("id_test=eboot:actor_id666_matches_record,bank_select=eboot:sound_bank_select,"
         "frame_sound=em75_motion_frame_cue,pick=eboot:random_pick_two_weighted,"
         "span=game_task:actor_motion_frame_sound_c,direct=game_task:actor_motion_frame_sound_d,"
         "value=game_task:actor_motion_frame_sound_ex")
# The rows a scene's cue_timelines.tsv gives these timelines; the values (first frame, first sound,
# joint) are the image's own.
ROWS = [
    {"routine": "em75:em75_sound_cue_timeline_a", "end": "em75_sound_cue_timeline_b",
     "known": "KIND75_CUES,KIND75_LISTS", "calls": CALLS, "values": "300,70,44", "_where": "em75_cue_code.py"},
    {"routine": "em75:em75_sound_cue_timeline_b", "end": "em75_motion_sound_timeline_a",
     "known": "KIND76_CUES,KIND76_LISTS", "calls": CALLS, "values": "300,70,44", "_where": "em75_cue_code.py"},
]


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", required=True)
    ap.add_argument("--test", required=True)
    args = ap.parse_args(argv)
    repo = boot_image.Repo()
    os.makedirs(args.out, exist_ok=True)
    for row in ROWS:
        _, _, code = boot_image.cue_timeline_routine(repo, row)
        name = row["routine"].rpartition(":")[2]
        with open(os.path.join(args.out, name + ".bin"), "wb") as f:
            f.write(b"".join(struct.pack("<I", w) for w in code))
    env = dict(os.environ, SKQL_EM75_CUE_CODE=args.out)
    return subprocess.run([args.test, "--gtest_filter=*ToolCode*"], env=env).returncode


if __name__ == "__main__":
    sys.exit(main())
