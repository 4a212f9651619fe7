#!/usr/bin/env python3
"""Writes the tables of stage scenes: a quest in an area whose stage overlay the image carries,
or a chain of such areas, each loaded in turn into the stage slot by the game task's own area
change.

The road is the game's: the local player's region watch (pc_frame_update) asks
player_exit_zone_check whether the player stands in one of the area's zones; when it does, it
posts the area-change request, area_play_mode copies the zone's target (area id, position, yaw)
into the task and hands over to area_change_mode, which releases the stage, loads the target's
overlay (file 5542 + area) into slot 4, builds its stage object (area_stage_create), loads its
area data and sets it up, and hands back to area_play_mode. The image gives every area but the
last one zone of its own, ahead of the start point, that leads to the next area (or to --then's
area, which the run does not load); the character runs into it.

On the gallery's road the change is posted but never served: the gallery's list step marks every
visit (GameState +1152), and while it is marked the play mode ends the visit through its end
countdown in every frame in which no event scene runs, a test that comes before the change
requests (while a scene runs, the characters are not updated, so no zone is looked at); a scene
of one area with --then shows the zone found and the request posted there. A quest departed on
from the lobby's counter (--lobby: its quest file names the first area, so no gallery entry is
forced) is not marked, and its play mode serves every change of the chain. The characters' area
entry (virtual +64, called by the change's finish for the characters marked for a return to
the target point) is paired with pc_area_start, which places the character there; with
--at-start every zone but the first area's lies around the start point, so the character that
arrives stands in it once its start delay is over and the chain runs on without a press.

A stage whose set-up makes area records gets the words of those records' classes (virtual tables
and state records, which are the game's data) as the scene that first carried each class pairs
them (RECORD_CLASSES), or, for the resident sub-overlay's classes no earlier scene carries, as
the image pairs them with the routines the classes' Parts name (LEAF_CLASSES); the set-up's
calls are read from the translated stage sources.

Everything a stage needs is written from the project's own tables, never from the game's data:
the stage frame's constants (game/stages/common/stage_module_table.h: the class table and the
static initialiser, whose record and instance follow it), the method families of each module
(family_methods_*.cpp, shared_bodies.tsv: which routine is the descriptor getter, which constant
answers what) and the symbol table's names.

    boot_image_stage_chain.py --scene NAME [--then AREA] [--lobby] [--at-start] [--out DIR] AREA [AREA ...]

writes DIR/NAME/{archive,words,replace,expect}.tsv, and jump_tables.tsv for a chain (DIR is
tools/boot_image/scenes by default; scene.tsv is written by hand). Exit status 1 when no area is
left or an area cannot lead on.
"""

import argparse
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)
STAGES = os.path.join(REPO, "game", "stages", "common")

STAGE_LOAD = 0x09D63000
OVERLAY_HEADER = 0x40
STAGE_FILE_BASE = 5542
AREA_FILE_BASE = 0x16B0
CLASS_TABLES = 0x089BF608
RECORD_OFFSET = 0x80
INSTANCE_OFFSET = 0x90
CONSTRUCTOR_TABLE_OFFSET = 0x60  # after the static initialiser's code (its last word is at +0x3C)
SETUP = 0x09D63118
# The overlay's data after its code: the StaticDestructorRecord (16 bytes), the AreaObject of
# 0x460 bytes with a class's few members, then the image's own zone record.
DATA_SIZE = 0x4C0
ZONE_OFFSET = 0x480  # from the record
DESCRIPTOR_SPARE = 68  # past every field of the StageDescriptor the game reads


def frames():
    """module -> (class table, static initialiser address, members) from the stage module table."""
    out = {}
    with open(os.path.join(STAGES, "stage_module_table.h"), encoding="utf-8") as f:
        text = f.read()
    for m in re.finditer(r"X\((stage\d{3}), 0x([0-9A-Fa-f]+)u, (\w+), psp_func_([0-9A-Fa-f]{8}), [^,]+, [^,]+, (\w+)\)", text):
        out[m.group(1)] = (int(m.group(2), 16), int(m.group(4), 16), m.group(5))
    return out


def families():
    """(module, address) -> (family, argument) of every family method, the shared bodies given
    to each module that has them."""
    out = {}
    for name in sorted(os.listdir(STAGES)):
        if not (name.startswith("family_methods_") and name.endswith(".cpp")) or name.endswith("_test.cpp"):
            continue
        module = None
        with open(os.path.join(STAGES, name), encoding="utf-8") as f:
            lines = f.read().splitlines()
        for line in lines:
            ns = re.match(r"namespace game::(stage\d{3}) \{", line)
            if ns:
                module = ns.group(1)
                continue
            fam = re.match(r"(STAGE_[A-Z0-9_]+)\(psp_func_([0-9A-Fa-f]{8})(?:, ([^)]*))?\)", line)
            if fam and module:
                out[(module, int(fam.group(2), 16))] = (fam.group(1), (fam.group(3) or "").strip())
    with open(os.path.join(REPO, "game", "shared_bodies.tsv"), encoding="utf-8") as f:
        next(f)
        for line in f:
            host, address, modules = line.rstrip("\n").split("\t")
            body = out.get((host, int(address, 16)))
            if body:
                for m in modules.split(","):
                    out.setdefault((m, int(address, 16)), body)
    return out


def setup_calls(modules):
    """module -> the names of the routines its set-up (the method at SETUP) calls, from the
    translated stage sources (a body shared by several modules is read in its host)."""
    sources = {}
    for root, _, files in os.walk(os.path.join(REPO, "game", "stages")):
        for name in sorted(files):
            if name.endswith(".cpp") and not name.endswith("_test.cpp"):
                with open(os.path.join(root, name), encoding="utf-8") as f:
                    text = f.read()
                for ns in re.finditer(r"namespace game::(stage\d{3}) \{(.*?)\n\}  // namespace game::\1", text, re.S):
                    sources[ns.group(1)] = sources.get(ns.group(1), "") + ns.group(2)
    hosts = {}
    with open(os.path.join(REPO, "game", "shared_bodies.tsv"), encoding="utf-8") as f:
        next(f)
        for line in f:
            host, address, mods = line.rstrip("\n").split("\t")
            if int(address, 16) == SETUP:
                hosts.update((m, host) for m in mods.split(","))
    out = {}
    for m in modules:
        text = sources.get(hosts.get(m, m), "")
        at = text.find(f"KIT_BODY(psp_func_{SETUP:08X})")
        body = text[at:text.find("\n}\n", at)] if at >= 0 else ""
        out[m] = set(re.findall(r"\b(?:eboot|game_sub)::(\w+)", body))
    return out


# The area record classes that set-ups make, whose virtual tables and state records are the
# game's data: the image's own pairings, as the scenes that first carried each class give them.
RECORD_CLASSES = [
    ("area_create_fade_zone_model", "quest_stage_019", "SCROLL_LAYERS"),
    ("area_create_animated_part", "quest_objects", "ANIMATED_MESH"),
    ("area_create_player_follow_model", "quest_objects", "MESH_GRID"),
    ("area_create_transform_model", "lobby_shot", "SCROLL_PART"),
    ("area_create_multi_part_model", "quest_stage_210", "TILE_FIELD"),
]


# The resident sub-overlay's leaf classes of the area records that no earlier scene carries:
# (creator, the class, its virtual table, the routine the image pairs with each slot the area
# walks call, and its state-handler constants, each with the routine it leads to), as the
# classes' Parts name the routines. Every class runs its state through the main executable's
# state run; kinds 1, 7, 14 and 45 call their own set-up +24 from their start, where nothing names the
# routine (the main executable's record no-op stands in, as for the scroll part and the
# animated part in the scenes that carry them).
SLOT_USES = {
    "DESTRUCT": ("+8", "area_records_destroy_all (the area left)", "the destructor"),
    "PASS_DRAW": ("+12", "the render pass", "the draw of a record it queued"),
    "DRAW": ("+16", "area_records_draw (the submit walk)", "the draw queueing"),
    "START": ("+24", "the start state", "the class's own set-up (the image's own hold: nothing names the routine at this slot; an empty routine stands in)"),
    "UPDATE": ("+28", "area_records_update (the update walk)", "the state-handler run"),
}
LEAF_CLASSES = [
    ("area_create_linked_color_model", "AreaSunFlare, kind 1", "SUN_FLARE_VTABLE",
     {"DESTRUCT": "game_sub:area_kind1_destroy", "PASS_DRAW": "game_sub:area_kind1_draw",
      "DRAW": "game_sub:sun_flare_queue_draw", "START": "eboot:area_record_noop",
      "UPDATE": "eboot:area_record_handler_call"},
     [("SUN_FLARE_START_STATE", "sun_flare_start", "the handler the initialiser installs, the start state"),
      ("SUN_FLARE_BEHAVIOUR_STATE_RUN", "sun_flare_run", "the handler the start installs, the running state"),
      ("SUN_FLARE_BEHAVIOUR_STATE_RUNNING", "sun_flare_run", "the handler the draw queueing compares with, the running one (the record is queued while it runs)")]),
    ("area_create_color_cycle_model", "AreaConfigurablePart, kind 7", "CONFIGURABLE_PART_VTABLE",
     {"DESTRUCT": "game_sub:configurable_part_destruct", "PASS_DRAW": "game_sub:configurable_part_draw",
      "DRAW": "game_sub:configurable_part_queue_draw", "START": "eboot:area_record_noop",
      "UPDATE": "eboot:area_record_handler_call"},
     [("CONFIGURABLE_PART_START_STATE", "configurable_part_start", "the handler the initialiser installs, the start state"),
      ("CONFIGURABLE_PART_RUN_STATE", "configurable_part_run", "the handler the start installs, the running state"),
      ("CONFIGURABLE_PART_RUNNING_STATE", "configurable_part_run", "the handler the draw queueing compares with, the running one (the record is queued while it runs)")]),
    ("area_create_random_point_model", "AreaCirclingFlyer, kind 9", "CIRCLING_FLYER_VTABLE",
     {"DESTRUCT": "game_sub:area_circling_flyer_destruct", "PASS_DRAW": "game_sub:area_circling_flyer_draw",
      "DRAW": "game_sub:area_circling_flyer_submit", "UPDATE": "eboot:area_record_handler_call"},
     [("CIRCLING_FLYER_START_STATE", "area_circling_flyer_start", "the handler the initialiser installs, the start state"),
      ("CIRCLING_FLYER_FLY_STATE", "area_circling_flyer_fly", "the handler the start installs, the flight"),
      ("CIRCLING_FLYER_RUNNING_STATE", "area_circling_flyer_fly", "the handler the submit compares with, the flight (the record is queued while it flies)")]),
    ("area_create_tintable_model", "AreaFadingSpots, kind 14", "FADING_SPOTS_VTABLE",
     {"DESTRUCT": "game_sub:area_fading_spots_destruct", "PASS_DRAW": "game_sub:area_fading_spots_draw",
      "DRAW": "game_sub:area_fading_spots_submit", "START": "eboot:area_record_noop",
      "UPDATE": "eboot:area_record_handler_call"},
     [("FADING_SPOTS_START_STATE", "area_fading_spots_start", "the handler the initialiser installs, the start state"),
      ("FADING_SPOTS_RUN_STATE", "area_fading_spots_update", "the handler the start installs, the running state"),
      ("FADING_SPOTS_RUNNING_STATE", "area_fading_spots_update", "the handler the submit compares with, the running one (the record is queued while it runs)")]),
    ("area_record_alloc", "AreaPathSound, kind 12", "PATH_SOUND_VTABLE",
     {"DESTRUCT": "game_sub:area_path_sound_destruct", "PASS_DRAW": "game_sub:area_path_sound_empty_a",
      "DRAW": "game_sub:area_path_sound_empty_b", "UPDATE": "eboot:area_record_handler_call"},
     [("PATH_SOUND_START_STATE", "area_path_sound_start", "the handler the initialiser installs, the start state"),
      ("PATH_SOUND_RUN_STATE", "area_path_sound_update", "the handler the start installs, the per-frame step")]),
    ("area_create_camera_scatter_part", "AreaDropSplash, kind 27", "DROP_SPLASH_VTABLE",
     {"DESTRUCT": "game_sub:area_drop_splash_destruct", "PASS_DRAW": "game_sub:area_drop_splash_draw",
      "DRAW": "game_sub:area_drop_splash_submit", "UPDATE": "eboot:area_record_handler_call"},
     [("DROP_SPLASH_START_STATE", "area_drop_splash_start", "the handler the initialiser installs, the start state"),
      ("DROP_SPLASH_RUN_STATE", "area_drop_splash_update", "the handler the start installs, the running state"),
      ("DROP_SPLASH_RUNNING_STATE", "area_drop_splash_update", "the handler the submit compares with, the running one (the record is queued while it runs)")]),
    ("area_create_task_object_spawner", "AreaCyclicSpawner, kind 28", "CYCLIC_SPAWNER_VTABLE",
     {"DESTRUCT": "game_sub:area_cyclic_spawner_destruct", "PASS_DRAW": "game_sub:area_cyclic_spawner_draw",
      "DRAW": "game_sub:area_cyclic_spawner_submit", "UPDATE": "eboot:area_record_handler_call"},
     [("CYCLIC_SPAWNER_START_STATE", "area_cyclic_spawner_start", "the handler the initialiser installs, the start state"),
      ("CYCLIC_SPAWNER_RUN_STATE", "area_cyclic_spawner_update", "the handler the start installs, the running state"),
      ("CYCLIC_SPAWNER_RUNNING_STATE", "area_cyclic_spawner_update", "the handler the submit compares with, the running one (the record is queued while it runs)")]),
    ("area_create_cycling_model", "AreaViewOverlay, kind 32", "VIEW_OVERLAY_VTABLE",
     {"DESTRUCT": "game_sub:area_view_overlay_destruct", "PASS_DRAW": "game_sub:area_view_overlay_draw",
      "DRAW": "game_sub:area_view_overlay_submit", "UPDATE": "eboot:area_record_handler_call"},
     [("VIEW_OVERLAY_START_STATE", "area_view_overlay_start", "the handler the initialiser installs, the start state"),
      ("VIEW_OVERLAY_RUN_STATE", "area_view_overlay_update", "the handler the start installs, the running state"),
      ("VIEW_OVERLAY_RUNNING_STATE", "area_view_overlay_update", "the handler the submit compares with, the running one (the record is queued while it runs)")]),
    ("area_create_texture_scroll_model", "AreaScrollingMeshSet, kind 45", "SCROLLING_MESH_SET_VTABLE",
     {"DESTRUCT": "game_sub:area_scrolling_mesh_set_destruct", "PASS_DRAW": "game_sub:area_scrolling_mesh_set_draw",
      "DRAW": "game_sub:area_scrolling_mesh_set_submit", "START": "eboot:area_record_noop",
      "UPDATE": "eboot:area_record_handler_call"},
     [("SCROLLING_MESH_SET_START_STATE", "area_scrolling_mesh_set_start", "the handler the initialiser installs, the start state"),
      ("SCROLLING_MESH_SET_RUN_STATE", "area_scrolling_mesh_set_update", "the handler the start installs, the running state"),
      ("SCROLLING_MESH_SET_RUNNING_STATE", "area_scrolling_mesh_set_update", "the handler the submit compares with, the running one (the record is queued while it runs)")]),
]


def leaf_class_rows(creator, leaf, vtable, slots, states):
    """The words of one leaf class: the slots of its virtual table and its state-handler
    constants (not virtual, each to its routine)."""
    who = f"the {leaf} area record's ({creator})"
    rows = []
    for slot, routine in slots.items():
        offset, caller, use = SLOT_USES[slot]
        rows.append((f"{vtable}+AREA_SUB_RECORD_VT_{slot}", "u32", f"@{routine}",
                     f"{caller}: {who} virtual table {offset}, {use}: {routine.split(':')[1]}"))
    for const, routine, what in states:
        rows += [
            (f"game_sub:{const}+4", "u32", "0xFFFFFFFF", f"{who} state constant: {what}: not virtual"),
            (f"game_sub:{const}+8", "u32", f"@game_sub:{routine}", f"{who} state constant: {what}: {routine}"),
        ]
    return [r[:3] + (r[3] + " (the image's own pairing, as the class's Parts name the routines)",) for r in rows]


def record_class_rows(calls):
    """The words of each record class that one of the CALLS creates: the classes an earlier
    scene carries read from it, the leaf classes of LEAF_CLASSES written here."""
    rows = []
    for c in LEAF_CLASSES:
        if c[0] in calls:
            rows += leaf_class_rows(*c)
    for creator, scene, prefix in RECORD_CLASSES:
        if creator not in calls:
            continue
        with open(os.path.join(HERE, "boot_image", "scenes", scene, "words.tsv"), encoding="utf-8") as f:
            next(f)
            for line in f:
                cells = line.rstrip("\n").split("\t")
                if re.match(rf"({prefix}_VTABLE\+|game_sub:{prefix}_)", cells[0]):
                    rows.append(tuple(cells[:3]) + (f"{cells[3]} (as {scene} gives it)",))
    return rows


def symbols():
    """module -> [(address, name, kind)] in address order."""
    out = {}
    with open(os.path.join(REPO, "game", "symbols.tsv"), encoding="utf-8") as f:
        for line in f:
            cells = line.rstrip("\n").split("\t")
            if len(cells) >= 5 and re.fullmatch(r"stage\d{3}", cells[0]):
                out.setdefault(cells[0], []).append((int(cells[1], 16), cells[2], cells[4]))
    for rows in out.values():
        rows.sort()
    return out


class Skip(Exception):
    pass


def stage_facts(module, frame, fams, syms):
    """What the chain needs of one stage module, or Skip with the reason."""
    table, init, members = frame
    rows = [r for r in syms.get(module, []) if r[2] == "function"]
    by_address = {a: n for a, n, _ in rows}
    if SETUP not in by_address:
        raise Skip("no method at the set-up's place")
    after = [(a, n) for a, n, _ in rows if a > SETUP]
    getters = [(a, n) for a, n in after if fams.get((module, a), ("",))[0] == "STAGE_ADDRESS_GETTER"]
    if not getters:
        raise Skip("no address getter")
    descriptor_getter, descriptor = getters[0][1], int(fams[(module, getters[0][0])][1].rstrip("u"), 0)
    names = [n for _, n in after]
    if "stage_descriptor_byte63" not in names or "stage_descriptor_word52" not in names:
        raise Skip("no descriptor accessors")
    at = names.index("stage_descriptor_byte63")
    consts = after[at - 3:at]
    values = []
    for a, n in consts:
        fam = fams.get((module, a))
        if not fam or fam[0] != "STAGE_CONSTANT":
            raise Skip("the three methods before the accessors are not all constant queries")
        values.append((n, int(fam[1].rstrip("u"), 0)))
    return {
        "module": module, "table": table, "init": init, "members": members,
        "setup": by_address[SETUP], "descriptor_getter": descriptor_getter, "descriptor": descriptor,
        "consts": values, "static_init": by_address.get(init, f"psp_func_{init:08X}"),
    }


def tsv(path, header, rows):
    with open(path, "w", encoding="utf-8") as f:
        f.write("\t".join(header) + "\n")
        for r in rows:
            f.write("\t".join(str(c) for c in r) + "\n")


# The game task's records and step table that the area change goes through (their contents are
# the game's data; the image's own pairing of each record with the mode the Parts say it leads to).
MODE_ROWS = [
    ("MODE_AREA_CHANGE", "u32", 0, "area_play_frame (request bit 0 of GameTask +0x54, the area change): the record of the mode it installs: this adjustment (the image's own: the mode that moves play to another area, area_change_mode)"),
    ("MODE_AREA_CHANGE+4", "u32", "0xFFFFFFFF", "area_play_frame: the area change's record: not virtual"),
    ("MODE_AREA_CHANGE+8", "u32", "@game_task:area_change_mode", "area_play_frame: the area change's record: area_change_mode"),
    ("AREA_CHANGE_NEXT_MODE_RECORD", "u32", 0, "area_change_finish (area_change_mode step 9): the record of the mode that follows the change: this adjustment (the image's own: ordinary play in the new area, area_play_mode)"),
    ("AREA_CHANGE_NEXT_MODE_RECORD+4", "u32", "0xFFFFFFFF", "area_change_finish: the next mode's record: not virtual"),
    ("AREA_CHANGE_NEXT_MODE_RECORD+8", "u32", "@game_task:area_play_mode", "area_change_finish: the next mode's record: area_play_mode"),
]
# The character's timers' pass, which counts down the start delay under which the exit zone check
# passes the character over.
TIMERS_ROW = ("PLAYER_CHARACTER_TABLE+92", "u32", "@game_task:pc_timers_update", "pc_frame_core step 7: GameTaskPlayerCharacter virtual table +92, the first per-frame step: pc_timers_update, the character's timers' pass, which counts down the start delay (20 from pc_area_start) under which player_exit_zone_check passes the character over (the image's own pairing: nothing names the routine at this slot, and pc_timers_update is reached only through a pointer of the game's data)")
# The characters' area entry, which the change's finish (players_area_enter, mode 1) calls for
# every character marked for a return to the task's target point: it starts the character there.
AREA_ENTER_ROW = ("PLAYER_CHARACTER_TABLE+64", "u32", "@game_task:pc_area_start", "area_change_finish (players_area_enter, mode 1: the characters whose start mode is not 0): GameTaskPlayerCharacter virtual table +64, the area entry: pc_area_start, the character's reset, whose start mode 1 places it at the task's target point and clears the mark (the image's own pairing: nothing names the routine at this slot; the quest's start, mode 0, runs it for every character as well, which the creation's +72 runs again)")
STEP_ROWS = [
    ("AREA_CHANGE_STEPS", "0x09a60a10,0x09a60a9c,0x09a60ac8,0x09a60ae8,0x09a60b08,0x09a60b84,0x09a60bdc,0x09a60c38,0x09a60c54,0x09a60c9c",
     "area_change_mode: the step routine of each step 0 to 9 in step order (begin, wait, voice toggle, sound call, switch area, load start, load finish, area set-up, music start, finish; the table is the game's data: the image's own, in the order the steps run)"),
    ("PART_ROUTINES", "0x09a6116c,0x09a60f70,0x09a61014,0x09a61084,0x09a6104c,0x09a6116c,0x09a610cc,0x09a61118",
     "area_music_start (area_change_mode step 8, the entered area's music): the part routine of each reload mask 0 to 7, bit N for part N (the table is the game's data: the image's own, each mask to the case that reloads its parts; mask 5, parts 0 and 2, has no case of its own and reloads nothing)"),
]


# The one-time messages of areas 92 to 108, which pc_area_start asks for once it has placed the
# local player (player_area_message_request's table, indexed by the area id - 92).
MESSAGE_AREAS = range(92, 109)
MESSAGE_ROW = ("AREA_MESSAGE_CASES", ",".join(["0x09a6fc78"] * len(MESSAGE_AREAS)),
               "player_area_message_request (pc_area_start, the local player placed in an area of 92 to 108): the case of each area 92 to 108 (the table is the game's data: the image's own, every area to the exit, the case of an area without a message, so no message window waits for a press on the chain's road)")


def chain_rows(chain, then=None, at_start=False):
    """The rows of a chain; THEN (a {"module": ...} of an area not loaded here) is the target of
    the last area's zone, which the run's character reaches but whose change it does not see.
    AT_START puts the zone of each area the character arrives in by a change around the start
    point, so it stands in it once its start delay is over (no run needed); the quest's first
    area keeps its zone ahead: the loading's last frames count the first start delay down and
    would find a zone there before the play mode's first frame, whose step 0 clears the request
    while the character's start mark stays."""
    archive, words, expect = [], list(MODE_ROWS) if len(chain) > 1 else [], []
    for k, s in enumerate(chain):
        area = int(s["module"][5:])
        here = at_start and k > 0
        nxt = chain[k + 1] if k + 1 < len(chain) else then
        init, record, instance = s["init"], s["init"] + RECORD_OFFSET, s["init"] + INSTANCE_OFFSET
        code = record - STAGE_LOAD - OVERLAY_HEADER
        zone = record + ZONE_OFFSET
        loader = "task_load_step steps 10 and 11 (the quest's area)" if k == 0 else "area_change_load_finish (area_change_mode step 6)"
        table = f"STAGE_CLASS_TABLES+{s['table'] - CLASS_TABLES}"
        m = s["module"]
        archive.append((STAGE_FILE_BASE + area, "overlay", m, f"0x{code:X}+0x{DATA_SIZE:X}",
                        f"{loader}: the stage overlay of area {area} (file 5542 + the area id, slot 4): {m}, its code and data up to its StaticDestructorRecord at 0x{record:08x}, then the record, the static instance at 0x{instance:08x} with the AreaObject's room and the chain's zone at 0x{zone:08x} (the image's own: zero bytes of its own)"))
        archive.append((AREA_FILE_BASE + area, "file", "../quest_stage/files/area_package.tsv", "0x3B0",
                        f"area_data_load_step step 0 ({'task_load_step' if k == 0 else 'area_change_mode step 7'}): the area data file of area {area} (0x16B0 + the area id), read as an AreaPackage: the same small package as area 0's (a main model of one part that draws nothing and the camera zone data)"))
        words += [
            (f"STAGE_FILE_TABLE_B+{4 * area}", "u16", 5536, f"area_sound_banks_load: area {area}'s sound header file A (the image's own: the same silent bank as area 0's)"),
            (f"STAGE_FILE_TABLE_B+{4 * area + 2}", "u16", 5537, f"area_sound_banks_load: area {area}'s sound data file B (the image's own, as area 0's)"),
            (f"AREA_OBJECT_TABLE+{4 * area}", "u32", f"0x{instance:08x}", f"area_stage_create: the stage-object table's word for area {area}: {m}'s static instance"),
            (f"{m}:0x{STAGE_LOAD + 0x18:08x}", "u32", f"0x{init + CONSTRUCTOR_TABLE_OFFSET:08x}", f"overlay_post_load: {m}'s header word +24: its constructor table's first entry (the table's place is the image's own, after the static initialiser's code and before its StaticDestructorRecord)"),
            (f"{m}:0x{STAGE_LOAD + 0x1C:08x}", "u32", f"0x{init + CONSTRUCTOR_TABLE_OFFSET + 4:08x}", f"overlay_post_load: {m}'s header word +28: the end of its constructor table"),
            (f"{m}:0x{init + CONSTRUCTOR_TABLE_OFFSET:08x}", "u32", f"@{m}:{s['static_init']}", f"{m}'s constructor table: its static initialiser, which constructs the instance at 0x{instance:08x} and registers its destructor"),
            (f"{table}+AREA_OBJECT_VT_BIND", "u32", "@eboot:area_object_setup", f"area_stage_create: {m}'s class table +16, the first set-up call: the AreaObject version, area_object_setup (the image's own, as stage203's)"),
            (f"{table}+AREA_OBJECT_VT_SETUP", "u32", "@eboot:area_object_hook_noop", f"area_object_setup: {m}'s virtual table +28 (the image's own hold: nothing names the routine at this slot; an empty routine of the area object's stands in)"),
            (f"{table}+AREA_OBJECT_VT_DESCRIPTOR", "u32", f"@{m}:{s['descriptor_getter']}", f"{m}'s virtual table +40: its first address getter after the set-up, taken as the descriptor getter (the image's own order, as stage008's), which returns its StageDescriptor at 0x{s['descriptor']:08x} (the image's zero bytes but the zone word: every list empty)"),
            (f"{table}+AREA_OBJECT_VT_AREA_LOADED", "u32", f"@{m}:{s['setup']}", f"area_enter_setup ({'task_load_step step 12' if k == 0 else 'area_change_finish'}): {m}'s virtual table +36, the second set-up call: {s['setup']}, the method at the set-up's place 0x09d63118"),
        ]
        words.append((f"{m}:0x{s['descriptor']:08x}+STAGE_DESCRIPTOR_GROUND_ATTR_TABLE", "u32", f"0x{s['descriptor'] + DESCRIPTOR_SPARE:08x}", f"player_ground_lock_update, player_ground_status_update (pc_frame_core step 17): {m}'s StageDescriptor +12, the area's ground attribute entries (the image's own: the four zero bytes at descriptor +68, past every field the game reads of it, as stage000's: entry 0, no ground lock)"))
        for slot, (name, value) in zip(("ITEM_154", "PHASED", "SLOT42"), s["consts"]):
            if slot == "PHASED" and value != 0:
                words.append((f"{table}+AREA_OBJECT_VT_PHASED", "u32", "@eboot:area_zero_method_1", f"area_phase_update (area_object_setup): {m}'s virtual table +164 (the image's own: its own second constant query answers {value}, a phase the image has no data for; an area object's routine that answers 0 stands in)"))
                continue
            words.append((f"{table}+AREA_OBJECT_VT_{slot}", "u32", f"@{m}:{name}", f"{m}'s virtual table +{ {'ITEM_154': 160, 'PHASED': 164, 'SLOT42': 168}[slot] }: its {['first', 'second', 'third'][('ITEM_154', 'PHASED', 'SLOT42').index(slot)]} constant query before the descriptor accessors, which answers {value} (the image's own order, as stage008's)"))
        words += [
            (f"{table}+AREA_OBJECT_VT_SOUND_COUNT", "u32", f"@{m}:stage_descriptor_byte63", f"{m}'s virtual table +172: stage_descriptor_byte63, the count of its descriptor's first list (0 in the image's zero descriptor)"),
            (f"{table}+AREA_OBJECT_VT_SOUND_TABLE", "u32", f"@{m}:stage_descriptor_word52", f"{m}'s virtual table +176: stage_descriptor_word52, the table of that list"),
            (f"{table}+AREA_OBJECT_VT_MANAGER_FRAME", "u32", "@eboot:area_object_update", f"area_record_vcall (task_world_update): {m}'s virtual table +20, the per-frame method: the AreaObject version (the image's own)"),
            (f"{table}+AREA_OBJECT_VT_FRAME", "u32", "@eboot:area_object_hook_noop", f"area_object_update: {m}'s virtual table +32, the stage's own per-frame operation (the image's own hold: an empty routine of the area object's stands in)"),
            (f"{table}+AREA_OBJECT_VT_OWN_OVERLAY", "u32", "@eboot:area_object_hook_noop", f"area_overlay_pass: {m}'s class table +156, the stage's own overlay (the image's own hold: an empty routine of the area object's stands in)"),
            (f"{table}+AREA_OBJECT_VT_SPAWN_COUNT", "u32", "@eboot:area_zero_method_1", f"area_play_mode (area_spawn_loop): {m}'s virtual table +64, the number of its StageSpawnRecords (the image's own hold: an area object's routine that answers 0 stands in, so the spawn loop finds none)"),
        ]
        if k + 1 < len(chain):
            words.append((f"{table}+AREA_OBJECT_VT_RELEASE", "u32", "@eboot:area_object_hook_noop", f"area_stage_release (area_change_switch_area, the area left): {m}'s virtual table +24 (the image's own hold: nothing names the routine at this slot; an empty routine of the area object's stands in)"))
        if nxt:
            if not any(v == 1 for _, v in s["consts"]):
                raise Skip(f"{m}: no constant query answers 1, so none can give its zone count")
            narea = int(nxt["module"][5:])
            words += [
                (f"{table}+AREA_OBJECT_VT_ZONE_TABLE", "u32", f"@{m}:stage_descriptor_word52", f"area_zone_find (player_exit_zone_check, pc_frame_update's region watch): {m}'s virtual table +44, the zone table (the image's own: nothing names the routine; its descriptor accessor of word +52 stands in, whose word the image points at its zone)"),
                (f"{table}+AREA_OBJECT_VT_ZONE_COUNT", "u32", f"@{m}:{[n for n, v in s['consts'] if v == 1][0] if any(v == 1 for _, v in s['consts']) else 'stage_descriptor_byte63'}", f"area_zone_find: {m}'s virtual table +48, the zone count (the image's own: one of its constant queries that answers 1 stands in: one zone)"),
                (f"{m}:0x{s['descriptor'] + 52:08x}", "u32", f"0x{zone:08x}", f"{m}'s StageDescriptor +52 (the first list, whose count +63 stays 0): the image's own zone table, the one zone at 0x{zone:08x}"),
                (f"{m}:0x{zone:08x}+AREA_ZONE_ID", "u16", narea, f"the chain's zone of area {area}: its id, which area_play_mode takes as the target area: area {narea}, {nxt['module']}, the next area (the image's own)"),
                (f"{m}:0x{zone:08x}+AREA_ZONE_X", "u32", "0x42C80000", f"the zone's centre x, 100.0: ahead of the area's start point at the origin along the character's facing, so the character that starts there stands outside it and runs into it (the image's own)")
                if not here else
                (f"{m}:0x{zone:08x}+AREA_ZONE_X", "u32", 0, f"the zone's centre x, 0.0: around the area's start point at the origin, so the character that arrives there stands in it and the region watch finds it once the start delay is over (the image's own)"),
                (f"{m}:0x{zone:08x}+AREA_ZONE_Y", "u32", "0xC47A0000", f"the zone's floor, -1000.0, below the ground the character runs on (the image's own)"),
                (f"{m}:0x{zone:08x}+AREA_ZONE_RADIUS", "u32", "0x42480000", f"the zone's radius, 50.0: the character enters it 50.0 from the start point (the image's own)" if not here else "the zone's radius, 50.0, around the start point (the image's own)"),
                (f"{m}:0x{zone:08x}+AREA_ZONE_HEIGHT", "u32", "0x44FA0000", f"the zone's height, 2000.0 (the image's own); the target point +0x24 and yaw +0x30 stay 0: the character arrives at the origin of area {narea}" + (", inside that area's zone" if at_start and k + 2 < len(chain) else ", outside that area's zone" if k + 2 < len(chain) or then else "")),
            ]
        elif len(chain) > 1:
            words += [
                (f"{table}+AREA_OBJECT_VT_ZONE_TABLE", "u32", f"@{m}:stage_descriptor_word52", f"area_zone_find (player_exit_zone_check, pc_frame_update's region watch, once the character has arrived in the chain's last area): {m}'s virtual table +44, the zone table (the image's own: its descriptor accessor of word +52 stands in, as in the chain's other areas)"),
                (f"{table}+AREA_OBJECT_VT_ZONE_COUNT", "u32", f"@{m}:stage_descriptor_byte63", f"area_zone_find: {m}'s virtual table +48, the zone count (the image's own: stage_descriptor_byte63 stands in, the count of the zero descriptor's first list: no zone, the chain ends here)"),
            ]
    last = chain[-1]
    lm, larea = last["module"], int(last["module"][5:])
    linit = last["init"]
    changes = f"reached through {len(chain) - 1} area changes" if len(chain) > 1 else "the quest's area"
    expect += [
        ("WORK_AREA_PTR>WORK_AREA_SLOT_IDS+8", "u16", STAGE_FILE_BASE + larea, f"overlay_slot_load: slot 4 holds the stage overlay of area {larea} (file 5542 + {larea}), {lm}"),
        ("GAME_STATE_PTR>GAME_STATE_AREA_ID", "u16", larea, f"the current area is {larea}, {changes}"),
        ("AREA_MANAGER_PTR>AREA_MANAGER_AREA_OBJECT", "u32", f"0x{linit + INSTANCE_OFFSET:08x}", f"area_stage_create: the area manager's stage object is {lm}'s static instance"),
        ("AREA_MANAGER_PTR>AREA_MANAGER_AREA_OBJECT>AREA_OBJECT_VIRTUAL_TABLE", "u32", f"STAGE_CLASS_TABLES+{last['table'] - CLASS_TABLES}", f"stage_construct: the instance holds {lm}'s class table, area {larea}'s"),
    ]
    if len(chain) > 1:
        before = chain[-2]
        expect += [
            ("MESSAGE_BLOCK_PTR>GAME_TASK_TARGET_AREA", "u16", larea, f"area_play_frame (the area change served): the task's target area, copied from the zone of area {int(before['module'][5:])}, the one before the last"),
            ("PLAYER_MANAGER_PTR>PLAYER_MANAGER_SLOTS>PLAYER_CHARACTER_AREA", "u16", larea, f"player_manager_setup_players (players_area_enter, area_change_finish): the character's area, the current area it was entered in"),
            ("PLAYER_MANAGER_PTR>PLAYER_MANAGER_SLOTS>PLAYER_CHARACTER_START_MODE", "u8", 0, "pc_area_start (the character's area entry): start mode 1, the return to the task's target point that the zone's change set, served and cleared"),
        ]
    if then:
        zone = linit + RECORD_OFFSET + ZONE_OFFSET
        expect += [
            ("PLAYER_MANAGER_PTR>PLAYER_MANAGER_SLOTS>PLAYER_CHARACTER_START_DELAY", "u8", 0, "pc_timers_update (pc_frame_core step 7, the character's first per-frame step): the start delay of 20 that pc_area_start set has been counted down, so player_exit_zone_check looks at the zones"),
            ("MESSAGE_BLOCK_PTR>GAME_TASK_ZONE", "u32", f"0x{zone:08x}", f"player_exit_zone_check (pc_frame_update's region watch): area_zone_find, over {lm}'s zone table, found the image's zone under the running character"),
            ("PLAYER_MANAGER_PTR>PLAYER_MANAGER_SLOTS>PLAYER_CHARACTER_START_MODE", "u8", 1, "pc_frame_update: the zone found, it marked the character's next area start as a return to the task's target point (start mode 1) and posted the area change (request bit 0); the mark stays while the request is not served"),
        ]
    return archive, words, expect


def main(argv=None):
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--scene", required=True)
    p.add_argument("--out", help="the folder of the scene folders (the image's scenes by default)")
    p.add_argument("--then", type=int, help="the target area of the last area's zone (not loaded)")
    p.add_argument("--lobby", action="store_true",
                   help="the quest is departed on from the lobby's counter, whose quest file names the first area (no gallery entry)")
    p.add_argument("--at-start", action="store_true",
                   help="each zone around the start point: the character that arrives stands in it (no run needed)")
    p.add_argument("areas", nargs="+", type=int)
    a = p.parse_args(argv)
    fr, fams, syms = frames(), families(), symbols()
    chain = []
    for area in a.areas:
        m = f"stage{area:03d}"
        try:
            if m not in fr:
                raise Skip("no frame row")
            chain.append(stage_facts(m, fr[m], fams, syms))
        except Skip as e:
            print(f"{m}: left out: {e}", file=sys.stderr)
    then = {"module": f"stage{a.then:03d}"} if a.then is not None else None
    if not chain:
        print("boot_image_stage_chain: no area left to chain", file=sys.stderr)
        return 1
    try:
        archive, words, expect = chain_rows(chain, then, a.at_start)
    except Skip as e:
        print(f"boot_image_stage_chain: {e}", file=sys.stderr)
        return 1
    folder = os.path.join(a.out or os.path.join(HERE, "boot_image", "scenes"), a.scene)
    os.makedirs(folder, exist_ok=True)
    calls = set().union(*setup_calls([c["module"] for c in chain]).values())
    words += record_class_rows(calls)
    tsv(os.path.join(folder, "archive.tsv"), ("id", "kind", "content", "size", "source"), archive)
    first = int(chain[0]["module"][5:])
    if not a.lobby:
        words.insert(0, ("GALLERY_ENTRIES+GALLERY_ENTRY_VALUE_0", "u16", first, f"gallery_step_list: entry 0's value for variant 0, the forced area that quest_start_area_choose takes while the gallery visit lasts: area {first}, the chain's first (the image's own choice)"))
    tsv(os.path.join(folder, "words.tsv"), ("address", "type", "value", "source"), words)
    if len(chain) > 1:
        messages = [MESSAGE_ROW] if any(int(c["module"][5:]) in MESSAGE_AREAS for c in chain) else []
        tsv(os.path.join(folder, "jump_tables.tsv"), ("table", "cases", "source"), STEP_ROWS + messages)
    tsv(os.path.join(folder, "expect.tsv"), ("word", "type", "value", "source"), expect)
    tsv(os.path.join(folder, "replace.tsv"), ("address", "type", "value", "source"), [TIMERS_ROW] + ([AREA_ENTER_ROW] if len(chain) > 1 else []))
    print(" ".join(c["module"] for c in chain))
    return 0


if __name__ == "__main__":
    sys.exit(main())
