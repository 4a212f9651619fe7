#!/usr/bin/env python3
"""Tests of the stage-chain tables: what is read of a stage module from the project's tables, and
the rows a chain of areas gets (its overlays, class tables, zones and the game task's records)."""

import os
import tempfile
import unittest

import boot_image_stage_chain as chain

STAGE_LOAD = chain.STAGE_LOAD


class Tables:
    """The project's tables, read once for every test."""
    frames = chain.frames()
    families = chain.families()
    symbols = chain.symbols()

    @classmethod
    def facts(cls, area):
        m = f"stage{area:03d}"
        return chain.stage_facts(m, cls.frames[m], cls.families, cls.symbols)


def rows_by_address(rows):
    return {r[0]: r for r in rows}


class StageFactsTest(unittest.TestCase):
    def test_a_stage_is_read_from_its_frame_families_and_names(self):
        s = Tables.facts(17)
        self.assertEqual(s["table"], 0x089C0284)
        self.assertEqual(s["init"], 0x09D63580)
        self.assertEqual(s["setup"], "stage_object_init")
        self.assertEqual(s["descriptor_getter"], "stage_get_descriptor")
        self.assertEqual(s["descriptor"], 0x09D634B0)
        # the three constant queries just before the descriptor accessors, in address order
        self.assertEqual([n for n, _ in s["consts"]], ["psp_func_09D63348", "psp_func_09D63350", "psp_func_09D63358"])

    def test_a_shared_body_gives_its_family_to_every_module_that_has_it(self):
        # stage030's set-up at 0x09d63118 is hosted by stage011; its constants are its own or shared
        s = Tables.facts(30)
        self.assertTrue(all(isinstance(v, int) for _, v in s["consts"]))

    def test_a_module_without_the_descriptor_accessors_is_left_out(self):
        with self.assertRaisesRegex(chain.Skip, "descriptor accessors"):
            Tables.facts(4)


class ChainRowsTest(unittest.TestCase):
    def test_the_overlay_places_of_a_stage(self):
        # stage017's static initialiser at 0x09d63580: its record 0x80 on, its instance (the
        # area manager's stage object in the scene's run) 0x90 on, the zone after the AreaObject
        archive, words, expect = chain.chain_rows([Tables.facts(17)], {"module": "stage086"})
        self.assertEqual(archive[0][3], "0x5C0+0x4C0")
        w = rows_by_address(words)
        self.assertEqual(w["AREA_OBJECT_TABLE+68"][2], "0x09d63610")
        self.assertEqual(w["stage017:0x09d63018"][2], "0x09d635e0")
        self.assertEqual(w["stage017:0x09d6301c"][2], "0x09d635e4")
        self.assertEqual(w["stage017:0x09d635e0"][2], "@stage017:stage_static_init")
        self.assertEqual(w["stage017:0x09d634e4"][2], "0x09d63a80")
        self.assertEqual(w["stage017:0x09d634b0+STAGE_DESCRIPTOR_GROUND_ATTR_TABLE"][2], "0x09d634f4")
        self.assertEqual(rows_by_address(expect)["AREA_MANAGER_PTR>AREA_MANAGER_AREA_OBJECT"][2], "0x09d63610")

    def test_one_area_with_a_zone_toward_an_area_not_loaded(self):
        s = Tables.facts(17)
        archive, words, expect = chain.chain_rows([s], {"module": "stage086"})
        record = s["init"] + chain.RECORD_OFFSET
        zone = record + chain.ZONE_OFFSET
        self.assertEqual([(r[0], r[2], r[3]) for r in archive],
                         [(5542 + 17, "stage017", f"0x{record - STAGE_LOAD - chain.OVERLAY_HEADER:X}+0x{chain.DATA_SIZE:X}"),
                          (0x16B0 + 17, "../quest_stage/files/area_package.tsv", "0x3B0")])
        w = rows_by_address(words)
        self.assertEqual(w[f"stage017:0x{s['descriptor'] + 52:08x}"][2], f"0x{zone:08x}")
        self.assertEqual(w[f"stage017:0x{zone:08x}+AREA_ZONE_ID"][2], 86)
        self.assertEqual(w["STAGE_CLASS_TABLES+3196+AREA_OBJECT_VT_ZONE_TABLE"][2], "@stage017:stage_descriptor_word52")
        # an area that is not left is not released, and a run of one area changes no mode
        self.assertNotIn("STAGE_CLASS_TABLES+3196+AREA_OBJECT_VT_RELEASE", w)
        self.assertNotIn("MODE_AREA_CHANGE+8", w)
        self.assertEqual((w["STAGE_FILE_TABLE_B+68"][2], w["STAGE_FILE_TABLE_B+70"][2]), (5536, 5537))
        self.assertIn("task_load_step", archive[0][4])
        e = rows_by_address(expect)
        self.assertEqual(e["MESSAGE_BLOCK_PTR>GAME_TASK_ZONE"][2], f"0x{zone:08x}")
        self.assertEqual(e["WORK_AREA_PTR>WORK_AREA_SLOT_IDS+8"][2], 5542 + 17)
        # the start delay counted down, and the start mode the posted change marks
        self.assertEqual(e["PLAYER_MANAGER_PTR>PLAYER_MANAGER_SLOTS>PLAYER_CHARACTER_START_DELAY"][2], 0)
        self.assertEqual(e["PLAYER_MANAGER_PTR>PLAYER_MANAGER_SLOTS>PLAYER_CHARACTER_START_MODE"][2], 1)

    def test_a_zone_stays_clear_of_the_start_point_it_leads_from(self):
        import struct
        s = Tables.facts(17)
        _, words, _ = chain.chain_rows([s], {"module": "stage086"})
        w = rows_by_address(words)
        zone = s["init"] + chain.RECORD_OFFSET + chain.ZONE_OFFSET
        f = {k: struct.unpack("<f", struct.pack("<I", int(w[f"stage017:0x{zone:08x}+AREA_ZONE_{k}"][2], 16)))[0]
             for k in ("X", "RADIUS")}
        self.assertGreater(f["X"] - f["RADIUS"], 0.0)  # the origin, where the character starts, lies outside

    def test_a_chain_links_each_area_to_the_next_and_ends_on_an_empty_zone_list(self):
        a, b = Tables.facts(17), Tables.facts(170)
        archive, words, expect = chain.chain_rows([a, b])
        w = rows_by_address(words)
        za = a["init"] + chain.RECORD_OFFSET + chain.ZONE_OFFSET
        self.assertEqual(w[f"stage017:0x{za:08x}+AREA_ZONE_ID"][2], 170)
        self.assertIn("area_change_load_finish", archive[2][4])
        self.assertIn("STAGE_CLASS_TABLES+3196+AREA_OBJECT_VT_RELEASE", w)
        tb = f"STAGE_CLASS_TABLES+{b['table'] - chain.CLASS_TABLES}"
        # the region watch still asks the last area for its zones: a list, counted 0
        self.assertEqual(w[f"{tb}+AREA_OBJECT_VT_ZONE_TABLE"][2], "@stage170:stage_descriptor_word52")
        self.assertEqual(w[f"{tb}+AREA_OBJECT_VT_ZONE_COUNT"][2], "@stage170:stage_descriptor_byte63")
        self.assertNotIn(f"stage170:0x{b['descriptor'] + 52:08x}", w)
        self.assertNotIn(f"{tb}+AREA_OBJECT_VT_RELEASE", w)
        self.assertEqual([w[f"MODE_AREA_CHANGE{o}"][2] for o in ("", "+4", "+8")], [0, "0xFFFFFFFF", "@game_task:area_change_mode"])
        self.assertEqual(w["AREA_CHANGE_NEXT_MODE_RECORD"][2], 0)
        self.assertEqual(w["AREA_CHANGE_NEXT_MODE_RECORD+8"][2], "@game_task:area_play_mode")
        e = rows_by_address(expect)
        self.assertEqual(e["GAME_STATE_PTR>GAME_STATE_AREA_ID"][2], 170)
        self.assertEqual(e["AREA_MANAGER_PTR>AREA_MANAGER_AREA_OBJECT"][2], f"0x{b['init'] + chain.INSTANCE_OFFSET:08x}")
        self.assertEqual([r[0] for r in archive], [5542 + 17, 0x16B0 + 17, 5542 + 170, 0x16B0 + 170])
        self.assertEqual(e["WORK_AREA_PTR>WORK_AREA_SLOT_IDS+8"][2], 5542 + 170)
        # the served change: the task's target and the character's area, its start mark cleared
        self.assertEqual(e["MESSAGE_BLOCK_PTR>GAME_TASK_TARGET_AREA"][2], 170)
        self.assertEqual(e["PLAYER_MANAGER_PTR>PLAYER_MANAGER_SLOTS>PLAYER_CHARACTER_AREA"][2], 170)
        self.assertEqual(e["PLAYER_MANAGER_PTR>PLAYER_MANAGER_SLOTS>PLAYER_CHARACTER_START_MODE"][2], 0)

    def test_zones_at_the_start_point_are_those_of_areas_arrived_in(self):
        a, b, c = Tables.facts(17), Tables.facts(170), Tables.facts(86)
        for at_start, second_x in ((False, "0x42C80000"), (True, 0)):
            with self.subTest(at_start=at_start):
                _, words, _ = chain.chain_rows([a, b, c], at_start=at_start)
                w = rows_by_address(words)
                za = a["init"] + chain.RECORD_OFFSET + chain.ZONE_OFFSET
                zb = b["init"] + chain.RECORD_OFFSET + chain.ZONE_OFFSET
                # the quest's first area keeps its zone ahead: its loading would find one at the start
                self.assertEqual(w[f"stage017:0x{za:08x}+AREA_ZONE_X"][2], "0x42C80000")
                self.assertEqual(w[f"stage170:0x{zb:08x}+AREA_ZONE_X"][2], second_x)

    def test_a_phase_the_image_has_no_data_for_is_answered_by_an_area_object_routine(self):
        a = dict(Tables.facts(17))
        a["consts"] = [(a["consts"][0][0], 1), (a["consts"][1][0], 1), (a["consts"][2][0], 0)]
        _, words, _ = chain.chain_rows([a], {"module": "stage086"})
        self.assertEqual(rows_by_address(words)["STAGE_CLASS_TABLES+3196+AREA_OBJECT_VT_PHASED"][2], "@eboot:area_zero_method_1")

    def test_an_area_that_leads_on_needs_a_query_that_answers_one(self):
        a = dict(Tables.facts(17))
        a["consts"] = [(n, 0) for n, _ in a["consts"]]
        with self.assertRaisesRegex(chain.Skip, "answers 1"):
            chain.chain_rows([a], {"module": "stage086"})



class RecordClassesTest(unittest.TestCase):
    def test_a_set_up_that_makes_records_brings_their_classes(self):
        calls = chain.setup_calls(["stage019", "stage017"])
        # stage019's own set-up makes three kinds of record; stage017's, shared with stage183's
        # family, makes none
        self.assertLessEqual({"area_create_fade_zone_model", "area_create_animated_part",
                              "area_create_player_follow_model"}, calls["stage019"])
        self.assertFalse(any(c.startswith("area_create_") for c in calls["stage017"]))
        rows = chain.record_class_rows(calls["stage019"])
        prefixes = {r[0].split("+")[0].split(":")[-1] for r in rows}
        self.assertLessEqual({"SCROLL_LAYERS_VTABLE", "ANIMATED_MESH_VTABLE", "MESH_GRID_VTABLE"}, prefixes)
        self.assertIn(("SCROLL_LAYERS_VTABLE+AREA_SUB_RECORD_VT_UPDATE", "u32", "@eboot:area_record_handler_call"),
                      [r[:3] for r in rows])
        self.assertEqual(chain.record_class_rows(calls["stage017"]), [])

    def test_the_scroll_part_and_tile_field_are_read_from_the_scenes_that_first_carried_them(self):
        calls = chain.setup_calls(["stage043", "stage156"])
        for module, creator, draw, run, scene in (
                ("stage043", "area_create_transform_model", ("SCROLL_PART_VTABLE", "scroll_part_queue_draw"),
                 ("SCROLL_PART_RUN_STATE", "scroll_part_run"), "lobby_shot"),
                ("stage156", "area_create_multi_part_model", ("TILE_FIELD_VTABLE", "tile_field_queue_draw"),
                 ("TILE_FIELD_RUN_STATE", "tile_field_run"), "quest_stage_210")):
            with self.subTest(module=module):
                self.assertIn(creator, calls[module])
                rows = rows_by_address(chain.record_class_rows(calls[module]))
                self.assertEqual(rows[f"{draw[0]}+AREA_SUB_RECORD_VT_DRAW"][2], f"@game_sub:{draw[1]}")
                self.assertEqual(rows[f"game_sub:{run[0]}+8"][2], f"@game_sub:{run[1]}")
                self.assertTrue(rows[f"game_sub:{run[0]}+8"][3].endswith(f"(as {scene} gives it)"))

    def test_a_leaf_class_of_the_sub_overlay_gets_its_table_and_state_constants(self):
        # stage007's set-up makes sun flares, stage001's path sounds, stage073's drop splashes,
        # stage079's cyclic spawners, stage035's view overlays, stage206's scrolling mesh sets,
        # stage042's configurable parts, stage221's circling flyers, stage143's fading spots: each
        # class's slots (every class runs its state through the main executable's run, and only
        # the sun flare, the configurable part, the fading spots and the scrolling mesh set call a
        # set-up of their own) and state
        # constants, each not virtual and to its state routine
        calls = chain.setup_calls(["stage007", "stage001", "stage073", "stage079", "stage035", "stage206", "stage042", "stage221", "stage143"])
        five = ["DESTRUCT", "DRAW", "PASS_DRAW", "START", "UPDATE"]
        for module, creator, vtable, slots, update, states in (
                ("stage007", "area_create_linked_color_model", "SUN_FLARE_VTABLE", five, "eboot:area_record_handler_call",
                 {"SUN_FLARE_START_STATE": "sun_flare_start", "SUN_FLARE_BEHAVIOUR_STATE_RUN": "sun_flare_run",
                  "SUN_FLARE_BEHAVIOUR_STATE_RUNNING": "sun_flare_run"}),
                ("stage001", "area_record_alloc", "PATH_SOUND_VTABLE", ["DESTRUCT", "DRAW", "PASS_DRAW", "UPDATE"],
                 "eboot:area_record_handler_call",
                 {"PATH_SOUND_START_STATE": "area_path_sound_start", "PATH_SOUND_RUN_STATE": "area_path_sound_update"}),
                ("stage073", "area_create_camera_scatter_part", "DROP_SPLASH_VTABLE", ["DESTRUCT", "DRAW", "PASS_DRAW", "UPDATE"],
                 "eboot:area_record_handler_call",
                 {"DROP_SPLASH_START_STATE": "area_drop_splash_start", "DROP_SPLASH_RUN_STATE": "area_drop_splash_update",
                  "DROP_SPLASH_RUNNING_STATE": "area_drop_splash_update"}),
                ("stage079", "area_create_task_object_spawner", "CYCLIC_SPAWNER_VTABLE", ["DESTRUCT", "DRAW", "PASS_DRAW", "UPDATE"],
                 "eboot:area_record_handler_call",
                 {"CYCLIC_SPAWNER_START_STATE": "area_cyclic_spawner_start", "CYCLIC_SPAWNER_RUN_STATE": "area_cyclic_spawner_update",
                  "CYCLIC_SPAWNER_RUNNING_STATE": "area_cyclic_spawner_update"}),
                ("stage035", "area_create_cycling_model", "VIEW_OVERLAY_VTABLE", ["DESTRUCT", "DRAW", "PASS_DRAW", "UPDATE"],
                 "eboot:area_record_handler_call",
                 {"VIEW_OVERLAY_START_STATE": "area_view_overlay_start", "VIEW_OVERLAY_RUN_STATE": "area_view_overlay_update",
                  "VIEW_OVERLAY_RUNNING_STATE": "area_view_overlay_update"}),
                ("stage206", "area_create_texture_scroll_model", "SCROLLING_MESH_SET_VTABLE", five,
                 "eboot:area_record_handler_call",
                 {"SCROLLING_MESH_SET_START_STATE": "area_scrolling_mesh_set_start",
                  "SCROLLING_MESH_SET_RUN_STATE": "area_scrolling_mesh_set_update",
                  "SCROLLING_MESH_SET_RUNNING_STATE": "area_scrolling_mesh_set_update"}),
                ("stage042", "area_create_color_cycle_model", "CONFIGURABLE_PART_VTABLE", five,
                 "eboot:area_record_handler_call",
                 {"CONFIGURABLE_PART_START_STATE": "configurable_part_start", "CONFIGURABLE_PART_RUN_STATE": "configurable_part_run",
                  "CONFIGURABLE_PART_RUNNING_STATE": "configurable_part_run"}),
                ("stage221", "area_create_random_point_model", "CIRCLING_FLYER_VTABLE", ["DESTRUCT", "DRAW", "PASS_DRAW", "UPDATE"],
                 "eboot:area_record_handler_call",
                 {"CIRCLING_FLYER_START_STATE": "area_circling_flyer_start", "CIRCLING_FLYER_FLY_STATE": "area_circling_flyer_fly",
                  "CIRCLING_FLYER_RUNNING_STATE": "area_circling_flyer_fly"}),
                ("stage143", "area_create_tintable_model", "FADING_SPOTS_VTABLE", five, "eboot:area_record_handler_call",
                 {"FADING_SPOTS_START_STATE": "area_fading_spots_start", "FADING_SPOTS_RUN_STATE": "area_fading_spots_update",
                  "FADING_SPOTS_RUNNING_STATE": "area_fading_spots_update"})):
            with self.subTest(module=module):
                self.assertIn(creator, calls[module])
                listed = chain.record_class_rows(calls[module])
                # address, type, value and the source that marks the pairing as the image's own
                self.assertEqual({len(r) for r in listed}, {4})
                own = [r for r in listed if r[0].startswith(vtable + "+") or r[0].split("+")[0][9:] in states]
                self.assertTrue(all("the image's own pairing" in r[3] for r in own))
                rows = rows_by_address(listed)
                got = {a.split("+")[1]: rows[a][2] for a in rows if a.startswith(vtable + "+")}
                self.assertEqual(sorted(got), [f"AREA_SUB_RECORD_VT_{k}" for k in slots])
                self.assertEqual(got["AREA_SUB_RECORD_VT_UPDATE"], f"@{update}")
                constants = {a.split("+")[0] for a in rows if a.startswith("game_sub:")}
                self.assertLessEqual({f"game_sub:{c}" for c in states}, constants)
                for const, routine in states.items():
                    self.assertEqual(rows[f"game_sub:{const}+4"][2], "0xFFFFFFFF")
                    self.assertEqual(rows[f"game_sub:{const}+8"][2], f"@game_sub:{routine}")
                # the classes no set-up of the stage makes bring nothing
                others = {c[2] for c in chain.LEAF_CLASSES if c[0] not in calls[module]}
                self.assertFalse(any(a.split("+")[0] in others for a in rows))


class MainTest(unittest.TestCase):
    def run_main(self, *args):
        with tempfile.TemporaryDirectory() as out:
            status = chain.main(["--scene", "s", "--out", out, *args])
            folder = os.path.join(out, "s")
            tables = {}
            for n in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
                with open(os.path.join(folder, n), encoding="utf-8") as f:
                    tables[n] = f.read().splitlines()
        return status, tables

    def test_the_scene_tables_are_written_with_the_first_area_forced(self):
        status, tables = self.run_main("--then", "86", "170")
        self.assertEqual(status, 0)
        self.assertEqual(sorted(tables), ["archive.tsv", "expect.tsv", "replace.tsv", "words.tsv"])
        self.assertEqual(tables["words.tsv"][1].split("\t")[:3], ["GALLERY_ENTRIES+GALLERY_ENTRY_VALUE_0", "u16", "170"])
        self.assertEqual(tables["replace.tsv"][1].split("\t")[:3], list(chain.TIMERS_ROW[:3]))

    def test_a_chain_gets_the_change_step_table(self):
        status, tables = self.run_main("17", "170")
        self.assertEqual(status, 0)
        self.assertEqual([r.split("\t")[0] for r in tables["jump_tables.tsv"][1:]], ["AREA_CHANGE_STEPS", "PART_ROUTINES"])
        self.assertEqual(tables["words.tsv"][1].split("\t")[2], "17")
        # the characters' area entry, which serves the change's return to the target point
        self.assertEqual(tables["replace.tsv"][2].split("\t")[:3], list(chain.AREA_ENTER_ROW[:3]))

    def test_a_chain_through_the_message_areas_gets_their_cases(self):
        # areas 92 to 108 (the table's first and last word) have one, where the character starts
        messages = ["AREA_CHANGE_STEPS", "PART_ROUTINES", "AREA_MESSAGE_CASES"]
        for areas, tables_wanted in ((("17", "92"), messages), (("17", "108"), messages),
                                     (("17", "170"), ["AREA_CHANGE_STEPS", "PART_ROUTINES"])):
            with self.subTest(areas=areas):
                status, tables = self.run_main(*areas)
                self.assertEqual(status, 0)
                rows = [r.split("\t") for r in tables["jump_tables.tsv"][1:]]
                self.assertEqual([r[0] for r in rows], tables_wanted)
                if "AREA_MESSAGE_CASES" in tables_wanted:
                    self.assertEqual(rows[2][1].split(","), ["0x09a6fc78"] * 17)

    def test_a_lobby_chain_forces_no_gallery_entry(self):
        status, tables = self.run_main("--lobby", "17", "170")
        self.assertEqual(status, 0)
        self.assertFalse(any(r.startswith("GALLERY_ENTRIES") for r in tables["words.tsv"]))

    def test_a_quest_of_one_area_gets_no_zone_table(self):
        # without --then nothing leads on: the one area's zone slots stay the game's
        status, tables = self.run_main("170")
        self.assertEqual(status, 0)
        self.assertFalse(any("AREA_OBJECT_VT_ZONE" in r for r in tables["words.tsv"]))
        self.assertNotIn("jump_tables.tsv", tables)

    def test_nothing_is_written_when_no_area_is_left(self):
        status, tables = self.run_main("4")
        self.assertEqual((status, tables), (1, {}))


if __name__ == "__main__":
    unittest.main()
