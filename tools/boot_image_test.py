#!/usr/bin/env python3
"""Tests of boot_image.py: the image's tables resolve, jump tables follow the code's case lists
and refuse a case the code does not place, the key routines read back their constants, the data
file's head de-scrambles in order, a scene's save reads back as the game's check reads it, and the
run check names each fault it sees."""

import contextlib
import hashlib
import io
import os
import struct
import tempfile
import unittest
import unittest.mock

import boot_image
import boot_image_duo
import boot_image_run


class BootImageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.repo = boot_image.Repo()

    EM75_CUE_CALLS = ("id_test=eboot:actor_id666_matches_record,bank_select=eboot:sound_bank_select,"
                      "frame_sound=em75_motion_frame_cue,pick=eboot:random_pick_two_weighted,"
                      "span=game_task:actor_motion_frame_sound_c,direct=game_task:actor_motion_frame_sound_d,"
                      "value=game_task:actor_motion_frame_sound_ex")

    def test_an_em75_cue_timeline_is_made_from_the_known_lists_with_values_of_the_images_own(self):
        for name, end, known, lists, cues in (
                ("em75_sound_cue_timeline_a", "em75_sound_cue_timeline_b", "KIND75_CUES,KIND75_LISTS", 62, 486),
                ("em75_sound_cue_timeline_b", "em75_motion_sound_timeline_a", "KIND76_CUES,KIND76_LISTS", 38, 395)):
            row = {"routine": "em75:" + name, "end": end, "known": known, "values": "300,70,44",
                   "calls": self.EM75_CUE_CALLS, "_where": "test"}
            module, entry, code = boot_image.cue_timeline_routine(self.repo, row)
            self.assertEqual(entry, self.repo.symbol("em75", name))
            self.assertLessEqual(entry + 4 * len(code), self.repo.symbol("em75", end))
            # every code is tested, 1024 too, each test's immediate the code
            tests = [w & 0xFFFF for w in code if w >> 16 == (0x09 << 10 | boot_image.AT) and w & 0xFFFF >= 1000]
            self.assertEqual(len(tests), lists + 1)
            self.assertEqual(tests[-1], 1024)
            # one call per cue, shared lists once; every cue left out has the image's own values
            calls = [w for w in code if w >> 26 == 0x03]
            known_lists = boot_image.known_cue_lists(self.repo, "em75", *known.split(","))
            made = boot_image.image_cue_lists(known_lists, 300, 70, 44)
            distinct = sum(len(c) + sum(1 for q in c if q["pick"]) for _, c in made if isinstance(c, list))
            self.assertEqual(len(calls), distinct + 2)
            own = [q for _, c in made if isinstance(c, list) for q in c if q["frame"] >= 300 and q["joint"] == 44]
            given = sum(len(c) for _, c in made if isinstance(c, list))
            self.assertGreater(len(own), given // 2)
            self.assertEqual(sum(len(c) if isinstance(c, list) else len(dict(made)[c]) for _, c in made), cues)

    DRIVEN_ROW = {"routine": "game_sub:cue_timeline_09c4d794", "end": "cue_timeline_09c4dd2c",
                  "exit": "timeline_shared_epilogue", "known": "CUES_4D794,LISTS_4D794,BOUNDS_4D794",
                  "fill": "kbank=9,krnd=2,kpart=0", "frame": "40", "tests": "-", "_where": "test"}

    def test_a_driven_cue_timeline_is_filled_to_its_bounds_with_values_of_the_images_own(self):
        row = self.DRIVEN_ROW
        module, entry, code = boot_image.driven_timeline_routine(self.repo, row)
        self.assertEqual((module, entry), ("game_sub", self.repo.symbol("game_sub", "cue_timeline_09c4d794")))
        self.assertLessEqual(entry + 4 * len(code), self.repo.symbol("game_sub", "cue_timeline_09c4dd2c"))
        lists, bounds = boot_image.known_driven_lists(self.repo, "game_sub", *row["known"].split(","))
        # each motion code tested once, the known ones and those whose lists are not known
        codes = [c for cs, _ in lists for c in cs]
        tests = [w & 0xFFFF for w in code if w >> 16 == (0x09 << 10 | boot_image.AT)]
        self.assertEqual(sorted(tests), sorted(codes))
        # the calls of each cue routine as many as the bounds give, the draws too
        sym = lambda name: 0x0C000000 | ((self.repo.symbol("game_sub", name) >> 2) & 0x03FFFFFF)
        for kind, routine in boot_image.DRIVEN_ROUTINES.items():
            self.assertEqual(code.count(sym(routine)), bounds["counts"][kind] + (bounds["drawn"] if kind == "kbank" else 0),
                             kind)
        # every path ends in a jump to the driver's shared return: the chain's end and each list's
        exit_jump = 0x08000000 | ((self.repo.symbol("game_sub", "timeline_shared_epilogue") >> 2) & 0x03FFFFFF)
        self.assertEqual(code.count(exit_jump), bounds["lists"] + 1)
        # the words a test of a code leads to, in the form the runtime reads: the arguments by addiu
        # from zero (a pick's from the sound manager's word), the entity in the call's delay slot
        bi, S0, V0, ZERO, A0, A1, A2, A3, T0 = boot_image, 16, 2, 0, 4, 5, 6, 7, 8
        ad = lambda rt, v: bi.i_type(0x09, ZERO, rt, v)
        to = lambda rt, rs: bi.r_type(rs, ZERO, rt, 0, 0x21)
        jal = lambda module, name: 0x0C000000 | ((self.repo.symbol(module, name) >> 2) & 0x03FFFFFF)
        cue = lambda name, frame, value, joint=False: (
            [ad(A2, value), ad(A1, frame)] + ([to(A3, ZERO)] if joint else []) + [jal("game_sub", name), to(A0, S0)])
        bank, rnd, part = "cue_bank_sound_at_frame", "cue_random_sound_at_frame", "cue_part_sound_at_frame"

        def list_of(motion):
            at = code.index(ad(boot_image.AT, motion)) + 1
            self.assertEqual(code[at] >> 16, 0x04 << 10 | V0 << 5 | boot_image.AT)  # beq v0, at
            start = at + 1 + (code[at] & 0xFFFF)
            end = code.index(exit_jump, start)
            self.assertEqual(code[end + 1], 0)
            return code[start:end]
        self.assertEqual(code[0], bi.i_type(0x25, S0, V0, 804))  # lhu v0, the motion code
        self.assertEqual(code[2 * len(codes) + 1:2 * len(codes) + 4], [0, exit_jump, 0])
        self.assertEqual(list_of(1003), cue(bank, 40, 9, True) + cue(bank, 42, 9, True) + cue(rnd, 44, 2) +
                         cue(part, 46, 0))
        self.assertEqual(list_of(1413)[:12], [
            bi.i_type(0x0F, 0, A0, 0x08A6), bi.i_type(0x23, A0, A0, 0x2D8C), ad(A1, 35), ad(A2, 4), ad(A3, 36),
            jal("eboot", "random_pick_two_weighted"), ad(T0, 4), to(A2, V0), ad(A1, 24), to(A3, ZERO),
            jal("game_sub", bank), to(A0, S0)])
        made = boot_image.image_driven_lists(lists, bounds, {"kbank": 9, "krnd": 2, "kpart": 0}, 40)
        A = "CODE_CUE_ALWAYS"
        self.assertEqual(len(made), bounds["lists"])
        self.assertEqual(dict((c, cues) for cs, cues in made for c in cs)[1003],
                         [("kbank", 40, 9, A), ("kbank", 42, 9, A), ("krnd", 44, 2, A), ("kpart", 46, 0, A)])

    def test_a_driven_fill_takes_the_bounds_to_their_edges(self):
        # one list left to fill, and a list as long as the longest the bounds allow
        A = "CODE_CUE_ALWAYS"
        lists = [([1], [("kbank", 2, 1, A)]), ([2, 3], None)]
        bounds = dict(lists=2, drawn=0, most=2, first=2, last=4, counts=dict(kbank=3, ksound=0, krnd=0, kpart=0,
                                                                             SHORT_BANK_C=0), picks={})
        self.assertEqual(boot_image.image_driven_lists(lists, bounds, {"kbank": 5}, 2),
                         [([1], [("kbank", 2, 1, A)]), ([2, 3], [("kbank", 2, 5, A), ("kbank", 4, 5, A)])])
        with self.assertRaisesRegex(boot_image.TableError, "more than the bounds' 2 cues"):
            boot_image.image_driven_lists(lists, dict(bounds, counts=dict(bounds["counts"], kbank=4), last=6),
                                          {"kbank": 5}, 2)
        # a cue of the class-19 routine is read as its frame, then its id
        known, _ = boot_image.known_driven_lists(self.repo, "game_sub", "CUES_4EA1C", "LISTS_4EA1C", "BOUNDS_4EA1C")
        self.assertEqual(known[0], ([1407], [("SHORT_BANK_C", 12, 26, A), ("krnd", 22, 1, A), ("krnd", 70, 1, A),
                                             ("kpart", 22, 0, A)]))

    def test_a_driven_fill_gives_each_code_the_draws_of_the_bounds(self):
        # a code with draws in a list of its own (a draw of no fixed frame at the fill's first), one
        # known up to an open end keeping those it has, and the lists' draws as many as the bounds'
        A, pair = "CODE_CUE_ALWAYS", (35, 2, 36, 2)
        lists = [([1], [("kbank", 2, 1, A)]), ([2, 3, 4], None), ([5], [("kpick", 4, pair, A), None])]
        picks = {3: [("kpick", 0, pair, A)], 5: [("kpick", 4, pair, A)]}
        bounds = dict(lists=4, drawn=2, most=3, first=2, last=8, counts=dict(kbank=4, ksound=0, krnd=0, kpart=0,
                                                                             SHORT_BANK_C=0), picks=picks)
        self.assertEqual(boot_image.image_driven_lists(lists, bounds, {"kbank": 5}, 2), [
            ([1], [("kbank", 2, 1, A)]), ([5], [("kpick", 4, pair, A), ("kbank", 2, 5, A)]),
            ([3], [("kpick", 2, pair, A), ("kbank", 2, 5, A)]), ([2, 4], [("kbank", 2, 5, A)])])
        for change, says in ((dict(drawn=3), "the lists have 2 drawn cues, where the bounds give 3"),
                             (dict(picks={**picks, 3: [("kpick", 0, pair, "CODE_CUE_IF_A")]}),
                              "made only where a test holds"),
                             (dict(picks={**picks, 2: picks[3], 4: picks[3]}), "3 codes with draws and 0 others"),
                             (dict(lists=3), "1 codes with draws and 2 others cannot make the 1 lists")):
            with self.subTest(says), self.assertRaisesRegex(boot_image.TableError, says):
                boot_image.image_driven_lists(lists, dict(bounds, **change), {"kbank": 5}, 2)
        with self.assertRaisesRegex(boot_image.TableError, r"the codes \[5, 6\] of one list have draws of their own"):
            boot_image.image_driven_lists(lists[:2] + [([5, 6], lists[2][1])], bounds, {"kbank": 5}, 2)

    FAA0_ROW = dict(DRIVEN_ROW, routine="game_sub:cue_timeline_09c4faa0", end="cue_timeline_09c50264",
                    known="CUES_4FAA0,LISTS_4FAA0,BOUNDS_4FAA0", fill="kbank=9,krnd=2,kpart=0",
                    tests="eboot:player_weapon_value_get=390/player,eboot:character_equip_kind5_flag10_test=1/actor")

    def test_a_driven_timelines_tests_are_a_call_and_a_compare_with_each_way_after_them(self):
        module, entry, code = boot_image.driven_timeline_routine(self.repo, self.FAA0_ROW)
        bi, S0, V0, ZERO, AT, A0, A1, A2, A3 = boot_image, 16, 2, 0, 1, 4, 5, 6, 7
        ad = lambda rt, v: bi.i_type(0x09, ZERO, rt, v)
        to = lambda rt, rs: bi.r_type(rs, ZERO, rt, 0, 0x21)
        jal = lambda m, name: 0x0C000000 | ((self.repo.symbol(m, name) >> 2) & 0x03FFFFFF)
        bank = lambda frame, value: [ad(A2, value), ad(A1, frame), to(A3, ZERO), jal("game_sub", "cue_bank_sound_at_frame"),
                                     to(A0, S0)]
        bne = lambda words: bi.i_type(0x05, V0, AT, words)
        b = lambda words: bi.i_type(0x04, ZERO, ZERO, words)
        equipment = [bi.i_type(0x0F, 0, A0, 0x089D), bi.i_type(0x23, A0, A0, 0xC438),
                     jal("eboot", "player_weapon_value_get"), bi.i_type(0x25, S0, A1, 486), ad(AT, 390)]
        kind = [jal("eboot", "character_equip_kind5_flag10_test"), to(A0, S0), ad(AT, 1)]
        at = code.index(ad(AT, 1406)) + 1
        start = at + 1 + (code[at] & 0xFFFF)
        # with 390 the kind check, 44 where it gives 1, else 37; then the list's other cues
        self.assertEqual(code[start:start + 29],
                         equipment + [bne(18), 0] + kind + [bne(8), 0] + bank(15, 44) + [b(6), 0] + bank(15, 37) +
                         bank(30, 5))
        # every test made once a list that tests: four lists with the equipment, one with the kind check
        self.assertEqual(code.count(jal("eboot", "player_weapon_value_get")), 4)
        self.assertEqual(code.count(jal("eboot", "character_equip_kind5_flag10_test")), 1)
        # the list of 1408 keeps its entry and is filled after it
        at = code.index(ad(AT, 1408)) + 1
        start = at + 1 + (code[at] & 0xFFFF)
        self.assertEqual(code[start:start + 12], equipment + [bne(6), 0] + bank(15, 37))
        self.assertEqual(code[start + 12:start + 17], bank(40, 9))
        # the game's draw of 1004 (39 by 1 or 40 by 1 for frame 56) opens a list of that code's own
        at = code.index(ad(AT, 1004)) + 1
        start = at + 1 + (code[at] & 0xFFFF)
        T0 = 8
        self.assertEqual(code[start:start + 12], [
            bi.i_type(0x0F, 0, A0, 0x08A6), bi.i_type(0x23, A0, A0, 0x2D8C), ad(A1, 39), ad(A2, 1), ad(A3, 40),
            jal("eboot", "random_pick_two_weighted"), ad(T0, 1), to(A2, V0)] + bank(56, 0)[1:])
        # and no list draws but those of 1004 and 1413
        self.assertEqual(code.count(jal("eboot", "random_pick_two_weighted")), 2)

    def test_a_driven_fill_the_bounds_cannot_take_is_refused(self):
        for change, says in (({"fill": "kbank=9,krnd=2"}, "names no id for kpart"),
                             ({"frame": "176"}, "past the bounds' frames"),
                             ({"fill": "kbank=9,krnd=2,kpart=0,kdrum=1"}, "kdrum is none of"),
                             (dict(self.FAA0_ROW, tests="-"), "makes test 0, where the row gives 0"),
                             (dict(self.FAA0_ROW, tests="eboot:player_weapon_value_get=390/party"), "is no test")):
            with self.subTest(says), self.assertRaisesRegex(boot_image.TableError, says):
                boot_image.driven_timeline_routine(self.repo, dict(self.DRIVEN_ROW, **change))

    COMMON_ROW = {"routine": "game_sub:entity_common_cue_timeline", "end": "entity_cue_driver",
                  "known": "CUES_COMMON,KNOWN_COMMON,NOT_KNOWN_COMMON,BOUNDS_COMMON,PICKS_COMMON",
                  "tests": "half:PLAYER_CHARACTER_ITEM_MODEL=536|535,eboot:actor_byte_pair_equals=0/actor/handed=0|39/low/ends,"
                           "byte:GAME_ACTOR_KIND_BYTE=9,eboot:player_weapon_value_get=354/player/ends",
                  "halfword": "28,50,801=38|37",
                  "fill": "kbank=1,C_SOUND=63,C_RANDOM=2,C_PART=0,C_BANK_B=4,C_SOUND_FLAT=67,C_PART_FLAT=0,C_BANK3=23,"
                          "C_LOCAL=2,C_RANDOM_FLAT=0,C_CONTACT=0,C_PROFILE16=119",
                  "frame": "40", "_where": "test"}

    def test_the_common_timeline_holds_each_list_of_the_size_the_translated_code_gives(self):
        row = self.COMMON_ROW
        module, entry, words = boot_image.common_timeline_routine(self.repo, row)
        self.assertEqual((module, entry), ("game_sub", self.repo.symbol("game_sub", "entity_common_cue_timeline")))
        self.assertLessEqual(entry + 4 * len(words), self.repo.symbol("game_sub", "entity_cue_driver"))
        known, sized, bounds, routines = boot_image.known_common_lists(self.repo, "game_sub", *row["known"].split(",")[:4])
        picks = boot_image.common_picks(boot_image.common_source(self.repo, "game_sub", "CUES_COMMON"), "PICKS_COMMON",
                                        routines)
        tests = boot_image.common_tests(self.repo, row["tests"])
        fill = {routines[r][0]: int(v) for r, v in (x.split("=") for x in row["fill"].split(","))}
        lists = boot_image.image_common_lists(known, sized, bounds, picks, {28: None, 50: None, 801: (38, 37)}, fill,
                                              40, tests)
        # as many lists as the bounds give, every code in one of them, each code not known of the
        # size the translated code gives it (a halfword test and its two ways three cues)
        self.assertEqual(len(lists), bounds["lists"])
        by_code = {c: steps for codes, steps in lists for c in codes}
        self.assertEqual(sorted(by_code), sorted([c for c, _ in known] + [c for c, _ in sized]))
        size = lambda steps: sum(3 if s[0] == "choice" else 2 if s[0] == "test" and s[2] else 1 for s in steps)
        for code, n in sized:
            self.assertEqual(size(by_code[code]), n, code)
        self.assertEqual(by_code[35][0], ("test", 1, None))  # 35: its pair test known, then 4 of the image's own
        self.assertEqual(size(by_code[35]), 5)
        self.assertEqual(by_code[801][0], ("choice", 0, (0, 40, 38, None), (0, 40, 37, None)))
        self.assertEqual(by_code[28][0][2:], ((0, 2, 38, (38, 3, 38, 1)), (0, 2, 35, (35, 3, 36, 1))))
        # the drawn cues made where no test holds, by routine, as the bounds give them; the image's
        # own cues of the fill's ids at frames of the bounds
        drawn = {}
        for steps in {id(s): s for s in by_code.values()}.values():
            for s in steps:
                cue = s[3] if s[0] == "choice" else s if isinstance(s[0], int) else None
                if cue is not None and cue[3] is not None:
                    drawn[cue[0]] = drawn.get(cue[0], 0) + 1
                if isinstance(s[0], int) and s[1] >= 40:
                    self.assertLessEqual(s[1], bounds["last"])
        self.assertEqual(drawn, bounds["drawn_by"])
        self.assertEqual(by_code[2][0], (0, 40, 1, (1, 2, 1, 2)))
        # each code tested once; the known list of 34 opens with its pair test, which returns where
        # the pair's low byte is not 0, and 413 makes its kind-9 cue and its equipment test
        bi, S0, V0, ZERO, AT, A0, A1, A2, A3 = boot_image, 16, 2, 0, 1, 4, 5, 6, 7
        ad = lambda rt, v: bi.i_type(0x09, ZERO, rt, v)
        to = lambda rt, rs: bi.r_type(rs, ZERO, rt, 0, 0x21)
        jal = lambda m, name: 0x0C000000 | ((self.repo.symbol(m, name) >> 2) & 0x03FFFFFF)
        codes = [w & 0xFFFF for w in words[6:6 + 2 * len(by_code):2]]
        self.assertEqual(sorted(codes), sorted(by_code))
        at = words.index(ad(AT, 34)) + 1
        start = at + 1 + (words[at] & 0xFFFF)
        self.assertEqual(words[start:start + 11], [
            to(A0, S0), ad(A1, 0), jal("eboot", "actor_byte_pair_equals"), ad(A2, 39), bi.i_type(0x0C, V0, V0, 0xFF),
            bi.i_type(0x04, V0, ZERO, 3), 0, words[start + 7], 0, to(A0, S0), ad(A1, 4)])
        self.assertEqual(words.count(jal("eboot", "player_weapon_value_get")), 1)
        self.assertEqual(words.count(jal("eboot", "actor_byte_pair_equals")), 2)
        at = words.index(ad(AT, 801)) + 1
        start = at + 1 + (words[at] & 0xFFFF)
        self.assertEqual(words[start:start + 14], [
            bi.i_type(0x25, S0, V0, self.repo.number("PLAYER_CHARACTER_ITEM_MODEL")), ad(AT, 536),
            bi.i_type(0x04, V0, AT, 6), ad(AT, 535), bi.i_type(0x04, V0, AT, 4), 0, ad(A2, 37),
            bi.i_type(0x04, ZERO, ZERO, 2), 0, ad(A2, 38), to(A0, S0), ad(A1, 40),
            jal("game_sub", "cue_bank_sound_at_frame"), ad(A3, 0)])

    def test_a_common_timeline_row_the_code_cannot_take_is_refused(self):
        for change, says in (({"fill": "kbank=1,C_DRUM=2"}, "C_DRUM is none of"),
                             ({"fill": "kbank=1"}, "the fill gives routine"),
                             ({"halfword": "28,50,802"}, "motion 802: no draw is given, and the row gives no ids"),
                             ({"halfword": "28,50,801=38"}, "801=38 is no code"),
                             ({"tests": "half:PLAYER_CHARACTER_ITEM_MODEL=536|535"}, "makes test 1, where the row gives 1"),
                             ({"tests": "half:PLAYER_CHARACTER_ITEM_MODEL=536|535,eboot:actor_byte_pair_equals=0/party"},
                              "is no test"),
                             ({"known": "CUES_COMMON,KNOWN_COMMON"}, "known names the cues")):
            with self.subTest(says), self.assertRaisesRegex(boot_image.TableError, says):
                boot_image.common_timeline_routine(self.repo, dict(self.COMMON_ROW, **change))

    def test_a_scenes_entered_functions_are_found_by_module_and_address(self):
        log = "skql: overlay slot 2: game_sub (05FCD0DE) loaded, recompiled code switched in\n"
        request = self.repo.symbol("game_sub", "entity_sound_request")
        loader = self.repo.symbol("eboot", "loader_nop")
        with tempfile.TemporaryDirectory() as d:
            path = os.path.join(d, boot_image_run.ENTERED_FILE)
            for lines, wanted, faults in (
                    ([f"05fcd0de {request:08x}", f"00000000 {loader:08x}"], "game_sub:entity_sound_request,loader_nop", []),
                    ([f"00000000 {request:08x}"], "game_sub:entity_sound_request", ["game_sub:entity_sound_request: not entered"]),
                    ([f"1234abcd {request:08x}"], "game_sub:entity_sound_request", ["game_sub:entity_sound_request: not entered"]),
                    ([], "", [])):
                with self.subTest(lines=lines, wanted=wanted):
                    with open(path, "w", encoding="ascii") as f:
                        f.write("".join(line + "\n" for line in lines))
                    self.assertEqual(boot_image_run.entered_faults(self.repo, log, path, wanted), faults)
            self.assertEqual(boot_image_run.entered_faults(self.repo, log, os.path.join(d, "none"), "loader_nop"),
                             [f"no {boot_image_run.ENTERED_FILE} to find loader_nop in"])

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

    def test_a_jumps_bound_may_be_a_constant_of_a_header_the_source_includes(self):
        # save_dialog_step tests its state against SAVE_STEP_STATES of save_dialog.h: the bound
        # was looked up in the .cpp alone, so no scene could place the save dialog's state table
        table = self.repo.globals["SAVE_STEP_TABLE"]
        function, count, labels, _, _ = boot_image.jump_table_site(self.repo, "eboot", table)
        self.assertEqual(function, self.repo.symbol("eboot", "save_dialog_step"))
        self.assertEqual(count, 20)
        self.assertEqual(labels[:2], [0x088ba94c, 0x088ba9a4])
        with self.assertRaisesRegex(boot_image.TableError, "19 cases listed where the code tests for 20"):
            boot_image.jump_table_cases(self.repo, "eboot", table, labels[:19])
        with self.assertRaisesRegex(boot_image.TableError, "not a number, a constant of the source"):
            boot_image.constant_value(
                "NO_SUCH_BOUND", boot_image.included_texts('#include "game/eboot/savedata_dialogs/save_dialog.h"\n', self.repo),
                self.repo)

    def test_a_bound_constant_is_read_from_each_form_a_source_declares_it_in(self):
        source = ("constexpr u32 FIRST = 3, SECOND = 0x10u, SHIFTED = (1 << 4), LAST = 7;\n"
                  "constexpr u32 outer() { constexpr u32 INNER = 5; return INNER; }\n"
                  "constexpr u32 TWICE = 1;\nconstexpr u32 TWICE = 2;\n")
        header = "constexpr u32 FROM_HEADER = 9;\nconstexpr u32 FIRST = 4;\n"
        for name, value in [("FIRST", 3), ("SECOND", 16), ("LAST", 7), ("INNER", 5), ("TWICE", 1),
                            ("FROM_HEADER", 9), ("12", 12)]:
            with self.subTest(name=name):
                self.assertEqual(boot_image.constant_value(name, [source, header], self.repo), value)
        for name in ["SHIFTED", "outer", "IRST"]:
            with self.subTest(name=name), self.assertRaisesRegex(boot_image.TableError, "not a number"):
                boot_image.constant_value(name, [source, header], self.repo)

    def test_a_case_may_be_placed_by_a_macro_of_a_header_the_source_includes(self):
        # moveset_a_dispatch places its 28 cases with MOVESET_CASE of moveset_cases.h: only the
        # source's own macros were read, so no case of its action table could be listed
        table = self.repo.globals["MOVESET_A_ACTIONS"]
        function, count, labels, _, _ = boot_image.jump_table_site(self.repo, "game_task", table)
        self.assertEqual(function, self.repo.symbol("game_task", "moveset_a_dispatch"))
        self.assertEqual(count, 30)
        self.assertEqual(labels[:28], [0x09ba0a14 + 16 * i for i in range(28)])
        listed = labels[:28] + [0x09ba0bcc, 0x09ba0bcc]
        self.assertEqual(boot_image.jump_table_cases(self.repo, "game_task", table, listed)[19], 0x09ba0b44)
        with self.assertRaisesRegex(boot_image.TableError, "no entry placed after the jump"):
            boot_image.jump_table_cases(self.repo, "game_task", table, labels[:28] + [0x09ba0bcc, 0x09ba0bd8])

    def test_a_jump_through_the_kits_word_reader_is_found_and_a_listed_case_is_checked(self):
        # task_load_step reads its step table with word(): its steps are the labels after the jump.
        table = self.repo.globals["LOAD_STEP_TABLE"]
        function, count, labels, _, _ = boot_image.jump_table_site(self.repo, "game_task", table)
        self.assertEqual(function, self.repo.symbol("game_task", "task_load_step"))
        self.assertEqual(count, 18)
        self.assertEqual(labels[:3], [0x09a5f7a8, 0x09a5f838, 0x09a5f89c])
        listed = labels[:17] + [0x09a600e8]
        self.assertEqual(boot_image.jump_table_cases(self.repo, "game_task", table, listed)[-1], 0x09a600e8)
        with self.assertRaisesRegex(boot_image.TableError, "no entry placed after the jump"):
            boot_image.jump_table_cases(self.repo, "game_task", table, labels[:17] + [0x09a5f280])

    def test_a_jump_through_a_register_holding_the_table_is_found(self):
        # em83_action_dispatch_a loads EM83_GROUP1_CASES into a1 and jumps through a1: only jumps
        # naming the table were read, so no scene could place em83's group-1 cases
        table = self.repo.globals["EM83_GROUP1_CASES"]
        function, count, labels, _, _ = boot_image.jump_table_site(self.repo, "em83", table)
        self.assertEqual(function, self.repo.symbol("em83", "em83_action_dispatch_a"))
        self.assertEqual(count, 17)
        self.assertEqual(labels[:2], [0x09d27c54, 0x09d27c64])
        with self.assertRaisesRegex(boot_image.TableError, "no entry placed after the jump"):
            boot_image.jump_table_cases(self.repo, "em83", table, [0] * 16 + [0x09d27d58])

    def test_a_jump_to_a_register_loaded_from_the_table_is_found(self):
        # netsess_request_by_state loads its state table's entry into v0 and jumps to v0: only
        # jumps through a register holding the table were read, so no scene could place the
        # session's host and join state tables
        for name, function, first in (("HOST_STATE_TABLE", "netsess_request_by_state", [0x088b37d0, 0x088b37e0]),
                                      ("JOIN_STATE_TABLE", "netsess_join_start", [0x088b3abc, 0x088b3ad4])):
            table = self.repo.globals[name]
            found, count, labels, _, _ = boot_image.jump_table_site(self.repo, "eboot", table)
            self.assertEqual(found, self.repo.symbol("eboot", function))
            self.assertEqual(count, 7)
            self.assertEqual(labels[:2], first)
            with self.assertRaisesRegex(boot_image.TableError, "no entry placed after the jump"):
                boot_image.jump_table_cases(self.repo, "eboot", table, [first[0]] * 6 + [0x088b3778])

    def test_a_jump_in_a_macro_over_the_table_its_argument_names_is_found_with_its_bound(self):
        # em40_action_group1_dispatch jumps through EM40_TABLE_HEAD(EM40_GROUP1_CASES, 13): the
        # jump sits in the macro, so no scene could place em40's group-1 cases
        table = self.repo.globals["EM40_GROUP1_CASES"]
        function, count, labels, _, _ = boot_image.jump_table_site(self.repo, "em40", table)
        self.assertEqual(function, self.repo.symbol("em40", "em40_action_group1_dispatch"))
        self.assertEqual(count, 13)
        self.assertEqual(labels[:2], [0x09d2861c, 0x09d2862c])
        self.assertEqual(boot_image.jump_table_site(self.repo, "em40", self.repo.globals["EM40_GROUP3_CASES"])[1], 41)
        with self.assertRaisesRegex(boot_image.TableError, "12 cases listed where the code tests for 13"):
            boot_image.jump_table_cases(self.repo, "em40", table, labels[:12])

    def test_a_macro_that_loads_a_register_with_the_table_and_jumps_through_it_is_found(self):
        # EM21_TABLE_DISPATCH_HEAD(EM21_GROUP2_CASES, GROUP2_BOUND) puts the table in a1 and jumps
        # through a1, as the shared MONSTER_ACTION_DISPATCH_HEAD of a header does for em40's run
        table = self.repo.globals["EM21_GROUP2_CASES"]
        function, count, labels, _, _ = boot_image.jump_table_site(self.repo, "em21", table)
        self.assertEqual(function, self.repo.symbol("em21", "em21_group2_dispatch"))
        self.assertEqual(count, 28)
        self.assertEqual(labels[:2], [0x09d2776c, 0x09d2777c])
        function, _, labels, _, _ = boot_image.jump_table_site(self.repo, "em40", self.repo.globals["EM40_RUN_CASES"])
        self.assertEqual(function, self.repo.symbol("em40", "em40_run_action"))
        self.assertEqual(labels[:2], [0x09d1b51c, 0x09d1b52c])

    def test_the_title_menus_step_5_is_the_cancel_step_and_the_voice_start_serves_code_0(self):
        _, _, _, _, overlays = boot_image.build_eboot(self.repo, boot_image.scene_folders("title"))
        demo = next(o for o in overlays.values() if o.module == "demo")
        at = self.repo.number("DEMO_TITLE_MENU_STEP_TABLE")
        steps = struct.unpack_from("<6I", demo.bytes, at - demo.base)
        self.assertEqual(list(steps), [0x09a61580, 0x09a615a4, 0x09a615e0, 0x09a6176c, 0x09a617a0, 0x09a61898])
        image, _, _, _, _ = boot_image.build_eboot(self.repo, boot_image.scene_folders("demo"))
        at = self.repo.number("SOUND_LIBRARY_COMMAND_TABLE")
        words = struct.unpack_from("<14I", image.bytes, at - image.base)
        # code 0x10000000 starts a voice, 0x10000009 switches mono, 0x1000000b fades a part
        self.assertEqual((words[0], words[9], words[11]), (0x0889fad4, 0x0889fa84, 0x0889faa4))

    def test_the_images_division_table_and_save_flow_states_are_whole(self):
        # printf converts a number of two digits or more through the 64-bit division, whose
        # leading-zero count reads the bit-length table: without it the conversion ran on past
        # its buffer (the gallery's tenth row number overwrote the game-data tables)
        image, _, _, _, _ = boot_image.build_eboot(self.repo, boot_image.scene_folders("demo"))
        at = self.repo.number("BIT_LENGTH_TABLE") - image.base
        self.assertEqual(list(image.bytes[at:at + 256]), [i.bit_length() for i in range(256)])
        # the save question of the options screen and of the gallery: states 0 to 13 by entry
        at = self.repo.number("SETTINGS_SAVE_STATE_TABLE") - image.base
        states = struct.unpack_from("<14I", image.bytes, at)
        self.assertEqual((states[0], states[2], states[4], states[6], states[13]),
                         (0x088bd79c, 0x088bda48, 0x088bd9f4, 0x088be02c, 0x088be364))

    def test_a_derivation_the_code_cannot_settle_is_refused(self):
        g = self.repo.globals
        cases = [
            # the outcome exits lie between steps 4 and 5
            ("demo", "DEMO_TITLE_MENU_STEP_TABLE", None),
            # as many entries as indices, but the plain row runs on into the row's text
            ("demo", "DEMO_TITLE_MENU_BAR_TABLE", None),
            # steps 0 and 2 run on into the next step
            ("demo", "DEMO_BOOT_STEP_TABLE", None),
            # the cases are placed by a macro of the source: whether they leave is not read
            ("eboot", "SOUND_LIBRARY_COMMAND_TABLE", None),
            # each exit ends by going to the drawing: one entry per row, in order
            ("demo", "DEMO_TITLE_MENU_OUTCOME_TABLE",
             [0x09a61820, 0x09a61834, 0x09a61848, 0x09a6185c, 0x09a61870, 0x09a61884]),
        ]
        for module, name, want in cases:
            with self.subTest(name):
                if want is None:
                    with self.assertRaisesRegex(boot_image.TableError, "is not plain: list its cases"):
                        boot_image.jump_table_cases(self.repo, module, g[name], [])
                else:
                    self.assertEqual(boot_image.jump_table_cases(self.repo, module, g[name], []), want)

    def test_cases_a_macro_places_by_a_later_argument_are_entries_of_the_jump(self):
        # the start menu's dispatchers and the menu pass place each case with a macro whose
        # first argument is the call's number and whose second is the entry
        g = self.repo.globals
        opens = [0x08849154 + 16 * i for i in range(12)]
        pages = [0x0883fc40, 0x0883fc50, 0x0883fc60, 0x0883fc70, 0x0883fc80, 0x0883fcd8, 0x0883fc90,
                 0x0883fca0, 0x0883fcb0, 0x0883fcc0, 0x0883fcd0]
        for module, name, cases in [("eboot", "OPEN_TABLE", opens), ("eboot", "PAGE_TABLE", pages)]:
            with self.subTest(name):
                self.assertEqual(boot_image.jump_table_cases(self.repo, module, g[name], cases), cases)
        # an entry of the function that the body places before its jump is still no case
        with self.assertRaisesRegex(boot_image.TableError, "is no entry placed after the jump"):
            boot_image.jump_table_cases(self.repo, "eboot", g["OPEN_TABLE"], [0x08849120] + opens[1:])
        # and one table too short for the bound is refused
        with self.assertRaisesRegex(boot_image.TableError, "11 cases listed where the code tests for 12"):
            boot_image.jump_table_cases(self.repo, "eboot", g["OPEN_TABLE"], opens[:11])

    def test_a_case_leaves_only_by_its_last_statement(self):
        for code, want in [("x();\n  goto done;\n", True), ("goto done;  // the end\n", True),
                           ("KIT_RETURN();", True), ("KIT_TAIL(driver_reset);", True),
                           ("KIT_TAIL_IMPORT(sceX);", True), ("if (v0 != 0) goto done;\n  x();", False),
                           ("if (c) {\n    goto done;\n  }", False), ("x();", False), ("", False)]:
            with self.subTest(code):
                self.assertEqual(boot_image.leaves(code), want)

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
        image, keys, substitution, _, _ = boot_image.build_eboot(self.repo)
        data = boot_image.build_data_file(self.repo, keys, substitution)
        keys.seed(0)
        words = []
        for at in range(0, 4 * boot_image.SECTOR_TABLE_WORDS, 4):
            w = struct.unpack("<I", bytes(substitution[b] for b in data[at:at + 4]))[0] ^ keys.next()
            words.append(w)
        self.assertEqual(words, sorted(words))
        self.assertGreater(words[76], words[63])  # members 63 and 75 occupy sectors

    def unscramble(self, data, table, keys):
        """save_image_scramble's other direction, as the check runs it: the last word substituted
        twice seeds the keystream; each other word is substituted, combined and substituted."""
        out = bytearray(data)
        n = len(out)
        out[n - 4:] = bytes(table[table[b]] for b in out[n - 4:])
        keys.seed(struct.unpack_from("<I", out, n - 4)[0])
        for at in range(0, n - 4, 4):
            w = struct.unpack("<I", bytes(table[b] for b in out[at:at + 4]))[0] ^ keys.next()
            out[at:at + 4] = bytes(table[b] for b in struct.pack("<I", w))
        return out

    def test_a_written_save_is_read_back_as_the_games_check_reads_it_and_its_words_are_checked(self):
        folders = boot_image.scene_folders("cont_save")
        image, _, _, _, _ = boot_image.build_eboot(self.repo, folders)
        files = boot_image.build_save(self.repo, image, folders)
        n = self.repo.number
        at = n("UNSCRAMBLE_TABLE") - image.base
        inverse = bytes(image.bytes[at:at + 256])
        keys = boot_image.key_streams()
        with tempfile.TemporaryDirectory() as root:
            self.assertIsNone(boot_image.written_main_save(self.repo, image, root))
            for rel, data in files.items():
                os.makedirs(os.path.dirname(os.path.join(root, rel)), exist_ok=True)
                with open(os.path.join(root, rel), "wb") as f:
                    f.write(data)
            plain = boot_image.written_main_save(self.repo, image, root)
        data = files[os.path.join("ms", "PSP", "SAVEDATA", "SKQL00000SAV", "DATA.BIN")]
        self.assertEqual(plain, bytes(self.unscramble(data, inverse, boot_image.key_stream(keys["save_image"]))))
        # cont_save's save_words: character record 0 in use, record 0 saved last
        row = lambda offset, kind, value: {"offset": offset, "type": kind, "value": value, "source": "t", "_where": "t"}
        cases = [
            ([row("SAVE_IMAGE_CHARACTERS+CHARACTER_RECORD_STATUS", "u8", "1"), row("SAVE_IMAGE_LAST_RECORD", "u32", "1")], 0),
            ([row("SAVE_IMAGE_LAST_RECORD", "u32", "2")], 1),
            ([row("SAVE_IMAGE_LAST_RECORD", "u16", "0x10001")], 0),  # the value as wide as its type
            ([row("SAVE_IMAGE_SIZE-1", "u16", "0")], 1),  # past the image's end
        ]
        for rows, faults in cases:
            self.assertEqual(len(boot_image_run.saved_faults(self.repo, plain, rows)), faults, rows)
        self.assertEqual(boot_image_run.saved_faults(self.repo, None, cases[0][0]), ["saved.tsv: the run wrote no main save"])
        with self.assertRaises(boot_image.TableError):
            boot_image_run.saved_faults(self.repo, plain, [row("0", "u64", "0")])

    def test_a_scenes_save_passes_the_games_check_and_a_changed_byte_does_not(self):
        folders = boot_image.scene_folders("cont_save")
        image, _, _, _, _ = boot_image.build_eboot(self.repo, folders)
        files = boot_image.build_save(self.repo, image, folders)
        n = self.repo.number
        folder = os.path.join("ms", "PSP", "SAVEDATA", "SKQL00000SAV")  # front_pack's game and save names
        self.assertEqual(sorted(files), [os.path.join(folder, "DATA.BIN"), os.path.join(folder, "PARAM.SFO")])
        data = files[os.path.join(folder, "DATA.BIN")]
        self.assertEqual(len(data), n("SAVE_IMAGE_SIZE"))
        at = n("UNSCRAMBLE_TABLE") - image.base
        inverse = bytes(image.bytes[at:at + 256])
        at = n("SCRAMBLE_TABLE") - image.base
        self.assertEqual(bytes(bytes(image.bytes[at:at + 256])[v] for v in inverse), bytes(range(256)))
        at = n("SEAL_VALUE") - image.base
        seal = bytes(image.bytes[at:at + 20])
        keys = boot_image.key_streams()

        def check(stored):
            plain = self.unscramble(stored, inverse, boot_image.key_stream(keys["save_image"]))
            digested = bytearray(plain[:n("SAVE_IMAGE_DIGESTED_BYTES")])
            digested[n("SAVE_IMAGE_TRAILER"):n("SAVE_IMAGE_TRAILER") + 20] = seal
            digest = plain[n("SAVE_IMAGE_DIGEST"):n("SAVE_IMAGE_DIGEST") + 20]
            return plain, hashlib.sha1(bytes(digested)).digest() == digest

        plain, good = check(data)
        self.assertTrue(good)
        self.assertEqual(plain[n("SAVE_IMAGE_CHARACTERS+CHARACTER_RECORD_STATUS")], 1)
        self.assertEqual(struct.unpack_from("<I", plain, n("SAVE_IMAGE_LAST_RECORD"))[0], 1)
        self.assertEqual(struct.unpack_from("<I", plain, n("SAVE_IMAGE_SEED"))[0], 0x5EED1234)
        for where in (0, n("SAVE_IMAGE_CHARACTERS") + 18, n("SAVE_IMAGE_DIGEST") + 19):
            with self.subTest(where=where):
                broken = bytearray(data)
                broken[where] ^= 0x10
                self.assertFalse(check(broken)[1])
        # the stamp lies outside what the digest sees
        self.assertEqual(plain[n("SAVE_IMAGE_STAMP"):n("SAVE_IMAGE_STAMP") + 8], struct.pack("<2I", 0x0401, 0x01EB))

    def test_a_saves_param_sfo_has_the_firmwares_layout(self):
        sfo = boot_image.param_sfo("GAMEXYZABDATA00", title="T", detail="D")
        self.assertEqual(len(sfo), 1548)
        self.assertEqual(struct.unpack_from("<5I", sfo, 0), (0x46535000, 0x101, 116, 196, 6))
        index = [struct.unpack_from("<HHIII", sfo, 20 + 16 * k) for k in range(6)]
        self.assertEqual([(e[0], e[3], e[4]) for e in index],
                         [(0, 4, 0), (9, 4, 4), (24, 1024, 8), (40, 64, 1032), (59, 128, 1096), (74, 128, 1224)])
        self.assertEqual([e[1] for e in index], [0x0204, 0x0404, 0x0204, 0x0204, 0x0204, 0x0204])
        self.assertEqual(sfo[116 + 40:116 + 59], b"SAVEDATA_DIRECTORY\0")
        self.assertEqual(sfo[196 + 1032:196 + 1032 + 16], b"GAMEXYZABDATA00\0")
        self.assertEqual(index[3][2], 16)  # a text's length counts its zero byte
        self.assertEqual(struct.unpack_from("<I", sfo, 196 + 4)[0], 5)  # the parental level

    def test_a_save_is_refused_without_the_words_its_digest_and_folder_need(self):
        folders = boot_image.scene_folders("cont_save")
        for name in ("SHA1_DIGEST_INITIAL", "SAVEDATA_MAIN_GAME_NAME"):
            with self.subTest(name=name):
                image, _, _, _, _ = boot_image.build_eboot(self.repo, folders)
                at = self.repo.number(name) - image.base
                image.bytes[at:at + 4] = b"\0\0\0\0"
                with self.assertRaises(boot_image.TableError):
                    boot_image.build_save(self.repo, image, folders)
        image, _, _, _, _ = boot_image.build_eboot(self.repo, boot_image.scene_folders("cont"))
        self.assertEqual(boot_image.build_save(self.repo, image, boot_image.scene_folders("cont")), {})

    def test_an_import_save_carries_its_words_and_the_word_sum_the_import_read_checks(self):
        folders = boot_image.scene_folders("edit_carry")
        image, _, _, _, _ = boot_image.build_eboot(self.repo, folders)
        files = boot_image.build_import_save(self.repo, image, folders)
        n = self.repo.number
        folder = os.path.join("ms", "PSP", "SAVEDATA", "SKQL00001SAV")  # edit_import's import names
        self.assertEqual(sorted(files), [os.path.join(folder, "DATA.BIN"), os.path.join(folder, "PARAM.SFO")])
        data = files[os.path.join(folder, "DATA.BIN")]
        self.assertEqual(len(data), n("IMPORT_IMAGE_SIZE"))
        words = struct.unpack_from(f"<{n('CHECKED_BLOCK_WORDS')}I", data)
        self.assertEqual(sum(words) & 0xFFFFFFFF, struct.unpack_from("<I", data, n("CHECKED_BLOCK_SUM"))[0])
        self.assertNotEqual(sum(words) & 0xFFFFFFFF, 0)
        self.assertEqual(data[n("IMPORT_IMAGE_CHARACTERS+IMPORT_IMAGE_CHARACTER_STATUS")], 1)
        self.assertEqual(struct.unpack_from("<I", data, n("IMPORT_IMAGE_LAST_RECORD"))[0], 1)
        # the main save is made apart: a scene with only an import save has no main save
        self.assertEqual(boot_image.build_save(self.repo, image, folders), {})
        image, _, _, _, _ = boot_image.build_eboot(self.repo, boot_image.scene_folders("edit_import"))
        self.assertEqual(boot_image.build_import_save(self.repo, image, boot_image.scene_folders("edit_import")), {})

    def test_an_import_save_is_refused_without_the_import_names(self):
        folders = boot_image.scene_folders("edit_carry")
        image, _, _, _, _ = boot_image.build_eboot(self.repo, folders)
        at = self.repo.number("IMPORT_GAME_NAME") - image.base
        image.bytes[at:at + 4] = b"\0\0\0\0"
        with self.assertRaises(boot_image.TableError):
            boot_image.build_import_save(self.repo, image, folders)

    def test_the_union_counts_a_function_once_over_the_runs_and_names_a_run_without_a_list(self):
        with tempfile.TemporaryDirectory() as top:
            runs = [os.path.join(top, n) for n in ("a", "b", "c", "none", "skipped")]
            lists = ("00000000 08804000\n3439e894 09a5f240\n",
                     "00000000 08804000\n00000000 09a5f240\n",
                     "5a5a0001 09a5f240\n5a5a0001 09a5f300\n",
                     None,
                     "00000000 08899e80\n")  # an earlier run's list beside the skip: not counted
            # run c ran demo_task from an image with other words in it: another hash, one module
            logs = ("skql: overlay slot 1: demo_task (3439E894) loaded, recompiled code switched in\n",
                    "", "skql: overlay slot 1: demo_task (5A5A0001) loaded, recompiled code switched in\n", None, None)
            for d, text, log in zip(runs, lists, logs):
                os.makedirs(d)
                if text is not None:
                    with open(os.path.join(d, boot_image_run.ENTERED_FILE), "w", encoding="ascii") as f:
                        f.write(text)
                if log is not None:
                    with open(os.path.join(d, "run.log"), "w", encoding="utf-8") as f:
                        f.write(log)
            with open(os.path.join(runs[4], boot_image_run.SKIPPED_FILE), "w", encoding="utf-8") as f:
                f.write("no network namespace\n")
            union, missing = boot_image_run.entered_union(runs)
            skipped = boot_image_run.skipped_runs(runs)
        # one address in two modules counts twice, one function of two runs (or two images) once
        self.assertEqual(union, {"00000000 08804000", "demo_task 09a5f240", "00000000 09a5f240",
                                 "demo_task 09a5f300"})
        self.assertEqual(missing, runs[3:4])
        self.assertEqual(skipped, [(runs[4], "no network namespace")])

    def test_a_pruned_run_folder_keeps_only_what_the_union_reads(self):
        with tempfile.TemporaryDirectory() as run:
            for rel in ("EBOOT.BIN", "disc.iso", "root/disc/DATA.BIN", "root/ms/save", "run.log"):
                os.makedirs(os.path.dirname(os.path.join(run, rel)), exist_ok=True)
                with open(os.path.join(run, rel), "wb") as f:
                    f.write(b"x")
            with open(os.path.join(run, boot_image_run.ENTERED_FILE), "w", encoding="ascii") as f:
                f.write("00000000 08804000\n")
            for prune, left in (("0", ["EBOOT.BIN", "disc.iso", "entered.txt", "root", "run.log"]),
                                ("1", ["entered.txt", "run.log"]), ("1", ["entered.txt", "run.log"])):
                with self.subTest(prune=prune), unittest.mock.patch.dict(os.environ, {"SKQL_PRUNE_BUILDS": prune}):
                    boot_image.remove_image(run)
                    self.assertEqual(sorted(os.listdir(run)), left)
                    self.assertEqual(boot_image_run.entered_union([run]), ({"00000000 08804000"}, []))

    def test_a_skipped_pair_leaves_each_run_folder_marked_and_no_stale_list(self):
        with tempfile.TemporaryDirectory() as top:
            stale = os.path.join(top, "a_last", "b")
            os.makedirs(stale)
            with open(os.path.join(stale, boot_image_run.ENTERED_FILE), "w", encoding="ascii") as f:
                f.write("00000000 08804000\n")
            boot_image_duo.mark_skipped(top, "no network namespace")
            union, missing = boot_image_run.entered_union(boot_image_duo.run_folders(top))
            skipped = boot_image_run.skipped_runs(boot_image_duo.run_folders(top))
        self.assertEqual((union, missing), (set(), []))
        self.assertEqual(sorted(d for d, _ in skipped),
                         sorted(os.path.join(top, f"{last}_last", role) for last in "ab" for role in "ab"))
        self.assertEqual({why for _, why in skipped}, {"no network namespace"})

    def test_a_scene_is_cut_back_to_its_bases_presses_or_image_and_a_pair_host_not_at_all(self):
        cases = (
            ("demo", None, "builds on the boot image itself"),
            ("choice", "choice", "the presses of title"),
            ("movie", "lobby", "the image of lobby (its presses are lobby's)"),
            ("duo_session", None, "is one host of a two-player pair (net base): boot_image_duo.py runs it"),
            ("duo_a", None, "is one host of a two-player pair (net create): boot_image_duo.py runs it"),
        )
        for scene, image, how in cases:
            with self.subTest(scene=scene):
                run, said = boot_image_run.cut_back(self.repo, scene)
                self.assertEqual(said, how)
                self.assertEqual(run.image_scene if run else None, image)

    def test_the_help_describes_the_tool_in_whole_sentences(self):
        import contextlib
        import io
        out = io.StringIO()
        with contextlib.redirect_stdout(out), self.assertRaises(SystemExit):
            boot_image.main(["--help"])
        text = out.getvalue()
        description = " ".join(text.split("\n\n")[1].split())
        self.assertTrue(description.startswith("Writes a synthetic boot image of the game:"), description)
        self.assertTrue(description.endswith("the repository's own tables."), description)
        self.assertIn("--out DIR", text)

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
        # The runtime's line that code or data of the image is another version's fails a run but of
        # what the scene means it to find so (its `refused`): a routine's, a table's, a key routine's.
        refusals = [
            ("entity_common_cue_timeline", "skql: entity_common_cue_timeline at 0x09C48C30: runs past its end at "
             "0x09C4D74C before it tells a motion code apart (another version of the game, or a patched one?); "
             "it plays the cues known of it\n"),
            ("FAM2_FRAME_GROUP_CASES", "skql: FAM2_FRAME_GROUP_CASES at 0x09B1C0D0: word 3 (0x09B0F688) leads "
             "outside its routine (another version of the game, or a patched one?)\n"),
            ("key_seed", "skql: key_seed at 0x08804000: no key is found (another version of the game, or a "
             "patched or encrypted EBOOT?)\n"),
        ]
        for name, line in refusals:
            with self.subTest(refused=name):
                found = boot_image_run.check(good + line, 0, ["demo_task"], 250)
                self.assertEqual(found, [f"{name} is read as another version of the game's: {line[6:-1]}"])
                self.assertEqual(boot_image_run.check(good + line, 0, ["demo_task"], 250, refused={name}), [])
                self.assertEqual(len(boot_image_run.check(good + line, 0, ["demo_task"], 250, refused={"other"})), 1)
        self.assertEqual(boot_image_run.refused_names({"refused": " a_b  C_D "}), {"a_b", "C_D"})
        self.assertEqual(boot_image_run.refused_names({}), set())
        # A run whose script ends it on its words passes on that end as on its time limit.
        ended = good.replace("time limit reached", "the input script ended the run")
        self.assertEqual(boot_image_run.check(ended, 0, ["demo_task"], 250, script_end=True), [])
        self.assertEqual(boot_image_run.check(good, 0, ["demo_task"], 250, script_end=True), [])
        found = boot_image_run.check(ended, 0, ["demo_task"], 250)
        self.assertEqual(len(found), 1, found)
        self.assertIn("did not end on its time limit: the input script ended the run", found[0])


    def test_a_bad_access_is_shown_with_the_first_accesss_registers_and_the_first_accesses(self):
        regs = [f"  r{i}=0x0000000{i}" for i in range(8)]
        log = "\n".join(["frame 1", "", "--- first bad access: write8 at 0x00000000 (last fn 0x08882750) ---", *regs,
                         "skql: overlay slot 4: stage016 loaded"] +
                        [f"tarrow: bad write8 at 0x{a:08X} (last fn 0x08882750)" for a in range(12)])
        shown = boot_image_run.bad_access_excerpt(log, accesses=3)
        self.assertEqual(shown[0], "--- first bad access: write8 at 0x00000000 (last fn 0x08882750) ---")
        self.assertEqual(shown[1:9], regs)
        self.assertEqual(shown[9:], [f"tarrow: bad write8 at 0x{a:08X} (last fn 0x08882750)" for a in range(3)])
        self.assertEqual(boot_image_run.bad_access_excerpt("time limit reached\n"), [])

    def test_the_run_check_takes_unimplemented_calls_only_of_the_nids_the_scene_names(self):
        head = ("time limit reached\n\n=== report ===\ndispatch misses    0\n"
                "game frames        300  (controller reads)\n"
                "skql: overlay slot 1: demo_task (3439E894) loaded, recompiled code switched in\n"
                "mods: Target Camera + Crosshair on\nmods: Damage Numbers off\nmods: Gathering Node Indicators on\n")
        named = {0x17943399, 0xE2F91F9B}
        cases = [
            # (report lines, NIDs the scene names, the faults)
            ("unimplemented fw   0 calls\n", named, []),
            ("unimplemented fw   3 calls\n  unimplemented 0x17943399  1 calls\n  unimplemented 0xE2F91F9B  2 calls\n",
             named, []),
            ("unimplemented fw   3 calls\n  unimplemented 0x17943399  1 calls\n  unimplemented 0xE2F91F9B  2 calls\n",
             set(), ["unimplemented fw: 3"]),
            ("unimplemented fw   4 calls\n  unimplemented 0x17943399  1 calls\n  unimplemented 0x8ABADD51  3 calls\n",
             named, ["unimplemented fw: 0x8ABADD51 (3 calls), which the scene does not name"]),
            ("unimplemented fw   5 calls\n  unimplemented 0x17943399  1 calls\n", named,
             ["unimplemented fw: 5 calls, 1 of them listed by NID"]),
            ("unimplemented fw   3 calls\n  unimplemented 0x17943399  1 calls\n"
             "  unimplemented (NIDs past the first 64)  2 calls\n", named,
             ["unimplemented fw: 2 calls of NIDs the report does not name"]),
            ("", named, ["unimplemented fw: None"]),
        ]
        for lines, nids, want in cases:
            with self.subTest(lines=lines, nids=nids):
                self.assertEqual(boot_image_run.check(head + lines, 0, ["demo_task"], 250, (), nids), want)

    def test_unhandled_nids_are_read_as_numbers_and_a_word_that_is_no_nid_is_refused(self):
        self.assertEqual(boot_image_run.unimplemented_nids({}), set())
        self.assertEqual(boot_image_run.unimplemented_nids({"unhandled_nids": "0x17943399  0xe2f91f9b"}),
                         {0x17943399, 0xE2F91F9B})
        for word in ("17943399", "0x1794339", "0x1794339G", "sceHttpInit"):
            with self.subTest(word=word), self.assertRaises(boot_image.TableError):
                boot_image_run.unimplemented_nids({"unhandled_nids": "0x17943399 " + word})

    def test_a_scenes_clock_is_a_local_date_time_and_any_other_value_is_refused(self):
        self.assertIsNone(boot_image_run.clock_start({}))
        self.assertEqual(boot_image_run.clock_start({"clock": "2027-01-01T00:00:12"}), "2027-01-01T00:00:12")
        for value in ("", "12", "2027-01-01 00:00:12", "2027-1-01T00:00:12", "2027-01-01T00:00:12Z",
                      "2027-02-30T00:00:00", "2027-01-01T24:00:00", "1969-12-31T23:59:59"):
            with self.subTest(value=value), self.assertRaises(boot_image.TableError):
                boot_image_run.clock_start({"clock": value})


class SceneTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.repo = boot_image.Repo()

    def test_every_scene_builds_on_the_image_and_its_words_go_where_the_load_puts_them(self):
        for scene in boot_image.scene_names():
            with self.subTest(scene=scene):
                folders = boot_image.scene_folders(scene)
                self.assertEqual(folders[0], boot_image.TABLES)
                image, keys, substitution, _, overlays = boot_image.build_eboot(self.repo, folders)
                boot_image.build_data_file(self.repo, keys, substitution, folders, overlays, image)
                boot_image.expectations(self.repo, folders)
                self.assert_music_rows_have_room(image)
        image, _, _, _, overlays = boot_image.build_eboot(self.repo, boot_image.scene_folders("demo"))
        demo_sub = next(o for o in overlays.values() if o.module == "demo_sub")
        words = struct.unpack_from("<2I", demo_sub.bytes, 0x09c1c0d0 - demo_sub.base)  # its constructor table
        self.assertEqual(words, (self.repo.symbol("demo_sub", "demo_sub_init_res_state"),
                                 self.repo.symbol("demo_sub", "demo_sub_init_movie_player")))
        self.assertNotIn(0x09c1c0d0, image.owner)  # the overlay's word, not the EBOOT's

    def test_a_scene_with_an_exact_word_ends_on_its_words_and_reads_its_bounds_there(self):
        # A run judged at whatever read its time limit found would hang on the host's pace.
        for scene in boot_image.scene_names():
            settings = boot_image.scene_settings(boot_image.scene_folders(scene)[-1])
            if "net" in settings:
                continue
            with self.subTest(scene=scene):
                run = boot_image_run.Run(self.repo, scene)
                exact = [e for e in run.wanted if e.condition() is not None]
                self.assertEqual(run.script_end, bool(exact))
                if exact:
                    self.assertEqual(run.limit, boot_image_run.BUSY_MARGIN * run.seconds)
                    last_wait = run.press.split()[-2]
                    self.assertTrue(last_wait.startswith(f"{boot_image_run.READS_PER_SECOND * run.seconds - 1}@"))
                    self.assertEqual(last_wait.count("+") + 1, len({e.condition() for e in exact}))

    def test_a_scenes_clock_reaches_the_host_as_its_clock_start(self):
        # A scene that pins its clock hands it to the host its run starts, over any the caller set;
        # a scene that does not leaves the caller's (a run tried at another second) or none. The
        # host is a stand-in that prints the clock it was given (no image is built for it).
        with tempfile.TemporaryDirectory() as tmp:
            host = os.path.join(tmp, "host")
            with open(host, "w", encoding="ascii") as f:
                f.write('#!/bin/sh\necho "clock start: ${SKQL_CLOCK_START-none}; entered to: $SKQL_ENTERED_LIST"\n')
            os.chmod(host, 0o755)
            out = os.path.join(tmp, "out")
            os.makedirs(out)

            def given(run, caller_clock):
                with unittest.mock.patch.dict(os.environ), unittest.mock.patch.object(boot_image, "main", return_value=0):
                    os.environ.pop("SKQL_CLOCK_START", None)
                    if caller_clock:
                        os.environ["SKQL_CLOCK_START"] = caller_clock
                    run.go(host, out, 0)
                with open(os.path.join(out, "run.log"), encoding="utf-8") as f:
                    return f.read()

            clocked = 0
            for scene in boot_image.scene_names():
                settings = boot_image.scene_settings(boot_image.scene_folders(scene)[-1])
                with self.subTest(scene=scene):
                    run = boot_image_run.Run(self.repo, scene)
                    run.saved = []  # (no save is written by the stand-in)
                    entered = os.path.join(out, boot_image_run.ENTERED_FILE)
                    want = settings.get("clock")
                    clocked += 1 if want else 0
                    self.assertEqual(given(run, "2030-01-01T00:00:00"),
                                     f"clock start: {want or '2030-01-01T00:00:00'}; entered to: {entered}\n")
                    self.assertEqual(given(run, None), f"clock start: {want or 'none'}; entered to: {entered}\n")
        self.assertGreater(clocked, 0)

    def assert_music_rows_have_room(self, image):
        # The music slots are laid out end to end by a row of capacities, and a zero ends the
        # row: every slot after it keeps buffer 0, so a music load there reads its file to guest
        # address 0. The rows the start-up, the lobby and the quest lay out must hold every slot,
        # and within the manager's music area.
        n = self.repo.number
        table, area, slots, first = n("MUSIC_SIZE_TABLE"), 0x300000, n("MUSIC_SLOT_COUNT"), n("MUSIC_TABLE_GROUP_FIRST_SLOT")
        group = struct.unpack_from(f"<{slots - first}I", image.bytes, n("AREA_SIZE_TABLE+AREA_SIZE_ROW_GROUP_SIZES") - image.base)
        for row in (0, 1):
            sizes = list(struct.unpack_from(f"<{slots}I", image.bytes, table + n("MUSIC_SIZE_ROW_SIZE") * row - image.base))
            if row == 1:
                sizes[first:] = group  # music_layout_set copies these in at every layout
            self.assertNotIn(0, sizes, f"music size row {row}")
            self.assertLessEqual(sum(sizes), area, f"music size row {row}")

    def test_a_word_named_by_an_overlays_own_global_goes_to_that_overlays_member(self):
        # Two task overlays share slot 1: the words of the gallery's own table go to the
        # gallery's member, a bare address to the first member that holds it.
        with tempfile.TemporaryDirectory() as scene:
            with open(os.path.join(scene, "archive.tsv"), "w", encoding="utf-8") as f:
                f.write("id\tkind\tcontent\tsize\tsource\n67\toverlay\tgallery\t0x1D40+0x550\ttest\n")
            with open(os.path.join(scene, "words.tsv"), "w", encoding="utf-8") as f:
                f.write("address\ttype\tvalue\tsource\n"
                        "GALLERY_STEP_LIST_REF+4\tu32\t0xFFFFFFFF\ttest: the gallery's own\n"
                        "0x09a61494\tu32\t7\ttest: a bare address\n"
                        "gallery:0x09a5f218\tu32\t9\ttest: a bare address of the gallery's member\n")
            folders = boot_image.scene_folders("demo") + [scene]
            _, _, _, _, overlays = boot_image.build_eboot(self.repo, folders)
        by_module = {o.module: o for o in overlays.values()}
        gallery, demo = by_module["gallery"], by_module["demo"]
        at = self.repo.number("GALLERY_STEP_LIST_REF+4")
        self.assertEqual(struct.unpack_from("<I", gallery.bytes, at - gallery.base)[0], 0xFFFFFFFF)
        self.assertNotIn(at, demo.owner)
        self.assertEqual(struct.unpack_from("<I", demo.bytes, 0x09a61494 - demo.base)[0], 7)
        self.assertEqual(struct.unpack_from("<I", gallery.bytes, 0x09a5f218 - gallery.base)[0], 9)
        self.assertNotIn(0x09a5f218, demo.owner)
        with self.assertRaisesRegex(boot_image.TableError, "no_such: no such module"):
            boot_image.place_words(self.repo, [{"address": "no_such:0x10", "type": "u32", "value": "0",
                                                "source": "t", "_where": "t"}], lambda a, m=None: None)

    def test_a_code_key_routine_stores_its_key_a_byte_at_a_time_at_the_records_offset(self):
        key = bytes(range(0xF0, 0x100))
        with tempfile.TemporaryDirectory() as scene:
            with open(os.path.join(scene, "code_keys.tsv"), "w", encoding="utf-8") as f:
                f.write("routine\toffset\tkey\tsource\nsavedata_main_request\t"
                        "SAVE_MANAGER_SAVEDATA_PARAMS+SAVEDATA_PARAM_BLOCK_KEY\t" + key.hex() + "\ttest\n")
            image, _, _, _, _ = boot_image.build_eboot(self.repo, [boot_image.TABLES, scene])
            entry = self.repo.symbol("eboot", "savedata_main_request")
            words = struct.unpack_from("<34I", image.bytes, entry - image.base)
            with open(os.path.join(scene, "code_keys.tsv"), "a", encoding="utf-8") as f:
                f.write("savedata_main_request\t0\t00ff\ttest: too short\n")
            with self.assertRaisesRegex(boot_image.TableError, "a key is 16 bytes"):
                boot_image.build_eboot(self.repo, [boot_image.TABLES, scene])
        # Each byte: addiu t0, zero, b; sb t0, offset+k(a0); then jr ra and its delay slot.
        stored = {}
        for k in range(16):
            li, sb = words[2 * k], words[2 * k + 1]
            self.assertEqual((li >> 26, li >> 21 & 31, li >> 16 & 31), (0x09, 0, 8))
            self.assertEqual((sb >> 26, sb >> 21 & 31, sb >> 16 & 31), (0x28, 4, 8))
            stored[sb & 0xFFFF] = li & 0xFFFF
        offset = self.repo.number("SAVE_MANAGER_SAVEDATA_PARAMS+SAVEDATA_PARAM_BLOCK_KEY")
        self.assertEqual(bytes(stored.get(offset + k, -1) & 0xFF for k in range(16)), key)
        self.assertEqual(words[32:], (0x03E00008, 0))

    def test_an_overlay_code_key_goes_into_that_overlays_code_with_the_records_register(self):
        key = bytes(range(0x10, 0x20))
        with tempfile.TemporaryDirectory() as scene:
            with open(os.path.join(scene, "archive.tsv"), "w", encoding="utf-8") as f:
                f.write("id\tkind\tcontent\tsize\tsource\n69\toverlay\tinstall\t0x3040+0x158\ttest\n")
            with open(os.path.join(scene, "code_keys.tsv"), "w", encoding="utf-8") as f:
                f.write("routine\toffset\tkey\tregister\tsource\ninstall:install_state_make_save\t"
                        "INSTALL_TASK_WORK_PARAMS+SAVEDATA_PARAM_BLOCK_KEY\t" + key.hex() + "\ts1\ttest\n")
            image, _, _, _, overlays = boot_image.build_eboot(self.repo, [boot_image.TABLES, scene])
            install = [o for o in overlays.values() if o.module == "install"][0]
            entry = self.repo.symbol("install", "install_state_make_save")
            words = struct.unpack_from("<34I", install.bytes, entry - install.base)
            self.assertNotIn(entry, image.owner)
            with open(os.path.join(scene, "code_keys.tsv"), "a", encoding="utf-8") as f:
                f.write("install:install_state_make_save\t0\t" + key.hex() + "\tt9\ttest: no such register\n")
            with self.assertRaisesRegex(boot_image.TableError, "register 't9' is none of a0, s1"):
                boot_image.build_eboot(self.repo, [boot_image.TABLES, scene])
        offset = self.repo.number("INSTALL_TASK_WORK_PARAMS+SAVEDATA_PARAM_BLOCK_KEY")
        stored = {}
        for k in range(16):
            li, sb = words[2 * k], words[2 * k + 1]
            self.assertEqual((sb >> 26, sb >> 21 & 31, sb >> 16 & 31), (0x28, 17, 8))  # sb t0, offset+k(s1)
            stored[sb & 0xFFFF] = li & 0xFFFF
        self.assertEqual(bytes(stored.get(offset + k, -1) & 0xFF for k in range(16)), key)
        self.assertEqual(words[32:], (0x03E00008, 0))

    def test_a_case_may_be_the_resume_entry_of_a_call_after_the_jump(self):
        # stream_start's attach case is where its halt-first case's call to stream_halt
        # returns (KIT_CALL(0x088a212c, ...) resumes at 0x088a2134); an address that is neither
        # a label nor a resume entry after the jump is still refused.
        table = self.repo.number("STREAM_START_CASES")
        cases = [0x088a2134, 0x088a2174, 0x088a2198, 0x088a212c, 0x088a212c, 0x088a2134]
        self.assertEqual(boot_image.jump_table_cases(self.repo, "eboot", table, cases), cases)
        with self.assertRaisesRegex(boot_image.TableError, "case 0x088a2130 .* is no entry placed after the jump"):
            boot_image.jump_table_cases(self.repo, "eboot", table, cases[:5] + [0x088a2130])

    def test_a_case_may_be_the_resume_entry_of_a_computed_call_after_the_jump(self):
        # resident_actor_update's tail is where its last reaction block's virtual call returns
        # (KIT_CALL_TO(0x09b07b24, ...) resumes at 0x09b07b2c): a reaction table may send a
        # result straight to the tail; the call's own address is still no entry.
        table = self.repo.number("RESIDENT_T_LIFE_REACTIONS")
        cases = [0x09b07b2c] * 18 + [0x09b07ac8]
        self.assertEqual(boot_image.jump_table_cases(self.repo, "game_task", table, cases), cases)
        with self.assertRaisesRegex(boot_image.TableError, "case 0x09b07b24 .* is no entry placed after the jump"):
            boot_image.jump_table_cases(self.repo, "game_task", table, cases[:18] + [0x09b07b24])

    def test_a_case_may_be_placed_by_a_macro_whose_label_is_a_later_argument(self):
        # unlock_condition_met places its count-and-records cases with
        # UNLOCK_COUNT_AND_RECORDS(N, LABEL, ...): only macros whose first argument was the label
        # were read, so the unlock table of the quest's result sequence could not be given.
        table = self.repo.number("UNLOCK_CASES")
        function, count, labels, _, _ = boot_image.jump_table_site(self.repo, "eboot", table)
        self.assertEqual(function, self.repo.symbol("eboot", "unlock_condition_met"))
        self.assertEqual(count, 27)
        for placed in (0x08878618, 0x088787a8, 0x0887894c, 0x08878a4c, 0x08878b2c):
            self.assertIn(placed, labels)
        self.assertEqual(labels, sorted(labels))

    def test_a_jump_table_named_by_an_overlays_own_global_goes_to_that_overlays_member(self):
        # The options screen's state table lies in slot 1 beside the demo task's member: its cases
        # are the option overlay's and its words go to that member.
        cases = [0x09a5f2bc, 0x09a5f364, 0x09a5f3d4, 0x09a5f540, 0x09a5f57c, 0x09a5f828, 0x09a5f86c, 0x09a5f8d0,
                 0x09a5f8ec, 0x09a5f978, 0x09a5fa20, 0x09a5fa70, 0x09a5fa9c, 0x09a5fad4, 0x09a5fb08]
        with tempfile.TemporaryDirectory() as scene:
            with open(os.path.join(scene, "archive.tsv"), "w", encoding="utf-8") as f:
                f.write("id\tkind\tcontent\tsize\tsource\n66\toverlay\toption\t0x19C0+0x280\ttest\n")
            with open(os.path.join(scene, "jump_tables.tsv"), "w", encoding="utf-8") as f:
                f.write("table\tcases\tsource\nOPTION_STATE_TABLE\t" + ",".join(f"0x{c:08x}" for c in cases) +
                        "\ttest: the option overlay's own\n")
            folders = boot_image.scene_folders("demo") + [scene]
            _, _, _, _, overlays = boot_image.build_eboot(self.repo, folders)
        by_module = {o.module: o for o in overlays.values()}
        option, demo = by_module["option"], by_module["demo"]
        at = self.repo.number("OPTION_STATE_TABLE")
        words = struct.unpack_from("<15I", option.bytes, at - option.base)
        self.assertEqual(list(words), cases)
        self.assertNotIn(at, demo.owner)

    def test_a_replacement_takes_the_place_of_a_placed_word_and_of_nothing_else(self):
        def build(rows):
            with tempfile.TemporaryDirectory() as scene:
                with open(os.path.join(scene, "replace.tsv"), "w", encoding="utf-8") as f:
                    f.write("address\ttype\tvalue\tsource\n" + "".join(r + "\n" for r in rows))
                image, _, _, _, overlays = boot_image.build_eboot(self.repo, boot_image.scene_folders("title") + [scene])
            return image, overlays
        at = self.repo.number("DEMO_REQUEST_TITLE_PRESSED+8")
        _, overlays = build(["DEMO_REQUEST_TITLE_PRESSED+8\tu32\t@demo:fe_load_scene_update\ttest: another road"])
        demo = next(o for o in overlays.values() if o.module == "demo")
        self.assertEqual(struct.unpack_from("<I", demo.bytes, at - demo.base)[0],
                         self.repo.symbol("demo", "fe_load_scene_update"))
        self.assertIn("test: another road", demo.owner[at])
        image, _ = build(["ENGINE_SEMAS+8\tu8\t2\ttest: a byte of a word"])  # the demo scene's word
        self.assertEqual(image.bytes[self.repo.number("ENGINE_SEMAS+8") - image.base], 2)
        with self.assertRaisesRegex(boot_image.TableError, "placed by no earlier row"):
            build(["ENGINE_SEMAS+12\tu32\t0\ttest: nothing placed there"])
        with self.assertRaisesRegex(boot_image.TableError, "placed by no earlier row"):
            build(["ENGINE_SEMAS+8\tstr\t\"abcd\"\ttest: past the placed bytes"])

    def test_a_cases_row_places_a_jump_table_checked_against_the_code(self):
        table = self.repo.number("SOUND_LIBRARY_COMMAND_TABLE")
        fallback = "0x0889fb44"
        cases = ["0x0889fad4"] + [fallback] * 13

        def build(listed):
            with tempfile.TemporaryDirectory() as scene:
                with open(os.path.join(scene, "replace.tsv"), "w", encoding="utf-8") as f:
                    f.write("address\ttype\tvalue\tsource\n"
                            f"SOUND_LIBRARY_COMMAND_TABLE\tcases\t{','.join(listed)}\ttest: the start first\n")
                image, _, _, _, _ = boot_image.build_eboot(self.repo, boot_image.scene_folders("demo") + [scene])
            return struct.unpack_from("<14I", image.bytes, table - image.base)

        words = build(cases)
        self.assertEqual(words[0], 0x0889fad4)
        self.assertEqual(set(words[1:]), {int(fallback, 16)})
        with self.assertRaisesRegex(boot_image.TableError, "no entry placed after the jump"):
            build(cases[:13] + ["0x0889f9e4"])  # the loop head: an entry, but before the jump
        with self.assertRaisesRegex(boot_image.TableError, "13 cases listed where the code tests for 14"):
            build(cases[:13])

    def test_a_file_member_is_made_from_its_words_and_names_sum(self):
        self.assertEqual(self.repo.number("VOICE_LAYER_CHANNELS+VOICE_CHANNEL_ID_C - 4"), 24 + 16 - 4)
        self.assertEqual(self.repo.number("FE_RESOURCE_STATE+FE_RESOURCE_STATE_WORD_8"), 0x09C1B718)
        for bad in ("FE_RESOURCE_STATE+", "+4", "NO_SUCH_NAME", "4*4"):
            with self.subTest(bad=bad), self.assertRaises(boot_image.TableError):
                self.repo.number(bad)
        folders = boot_image.scene_folders("demo")
        _, keys, substitution, _, overlays = boot_image.build_eboot(self.repo, folders)
        data = boot_image.build_data_file(self.repo, keys, substitution, folders, overlays)
        keys.seed(0)
        head = bytes(substitution[b] for b in data[:4 * boot_image.SECTOR_TABLE_WORDS + 8 * boot_image.SIZE_TABLE_PAIRS])
        words = [struct.unpack_from("<I", head, at)[0] ^ keys.next() for at in range(0, len(head), 4)]
        sizes = dict(zip(words[boot_image.SECTOR_TABLE_WORDS::2], words[boot_image.SECTOR_TABLE_WORDS + 1::2]))
        self.assertEqual((sizes[5512], sizes[5511], sizes[5513]), (0xA0, 0x40, 0x310))
        sector = words[5512]
        keys.seed(sector)
        raw = data[sector * boot_image.SECTOR:sector * boot_image.SECTOR + 32]
        header = b"".join(struct.pack("<I", struct.unpack("<I", bytes(substitution[b] for b in raw[at:at + 4]))[0]
                                      ^ keys.next()) for at in range(0, 32, 4))
        self.assertEqual(header[:4], b"SHDR")
        self.assertEqual(struct.unpack_from("<I", header, 16)[0], 0x40)

    def decode_sealed(self, image, record):
        """save_record_decode as the game runs it: the streams from the plain seeds, the size and
        digest, then the payload, each halfword combined with stream (position / 2) mod 4; the
        digest is SHA-1 over the payload and the EBOOT's 16-byte check text."""
        f = self.repo.number
        def word(name, k):
            return struct.unpack_from("<I", image.bytes, f(name) - image.base + 4 * k)[0]
        mult = [word("RECORD_STREAM_MULTIPLIERS", k) for k in range(4)]
        mod = [word("RECORD_STREAM_MODULI", k) for k in range(4)]
        state = [s or (m & 0xFFFF) for s, m in zip(struct.unpack_from("<4H", record, 0), mult)]
        plain = bytearray(record)
        for p in range(8, len(record) - 1, 2):
            k = (p // 2) % 4
            state[k] = (state[k] * mult[k]) % (1 << 32) % mod[k] % (1 << 16)
            plain[p:p + 2] = struct.pack("<H", struct.unpack_from("<H", record, p)[0] ^ state[k])
        size = struct.unpack_from("<I", plain, f("SEALED_RECORD_SIZE"))[0]
        payload = bytes(plain[f("SEALED_RECORD_PAYLOAD"):f("SEALED_RECORD_PAYLOAD") + size])
        check = bytes(image.bytes[f("RECORD_CHECK_TEXT") - image.base:][:16])
        digest = bytes(plain[f("SEALED_RECORD_DIGEST"):f("SEALED_RECORD_DIGEST") + 20])
        return payload, digest == hashlib.sha1(payload + check).digest()

    def test_a_sealed_member_decodes_as_the_game_unpacks_it_and_is_refused_without_its_constants(self):
        folders = boot_image.scene_folders("lobby_quest_load")
        image, keys, substitution, _, overlays = boot_image.build_eboot(self.repo, folders)
        row = [r for r in boot_image.read_tables(folders, "archive.tsv") if r["kind"] == "sealed"][0]
        record = boot_image.archive_member(self.repo, row, overlays, image)
        payload, digest_matches = self.decode_sealed(image, record)
        self.assertTrue(digest_matches)
        self.assertEqual(len(payload), int(row["size"], 0) - self.repo.number("SEALED_RECORD_PAYLOAD"))
        self.assertEqual(struct.unpack_from("<I", payload, self.repo.number("QUEST_DATA_DEFINITION"))[0], 0xD00)
        self.assertEqual(struct.unpack_from("<4H", payload, 0xD40), (36, 0, 0, 0))
        # every byte past the plain seeds is combined with the streams
        self.assertNotEqual(record[0xD40 + 32:0xD48 + 32], payload[0xD40:0xD48])
        self.assertEqual(struct.unpack_from("<4H", record, 0), (0x2B67, 0x91D3, 0, 0x5A0F))
        f = self.repo.number
        head = "offset\ttype\tvalue\tsource\n"
        cases = (
            ("payload", head + "SEALED_RECORD_PAYLOAD\tu32\t7\tt\n", "0x24", None, None),
            ("the size placed", head + "SEALED_RECORD_SIZE\tu32\t7\tt\n", "0x24", None, "size and digest are made"),
            ("an odd payload", head, "0x25", None, "an even size"),
            ("no payload", head, "0x20", None, "an even size"),
            ("a short check text", head, "0x24", ("RECORD_CHECK_TEXT", b"short\0"), "15 characters"),
            ("no modulus", head, "0x24", ("RECORD_STREAM_MODULI", b"\0\0\0\0"), "RECORD_STREAM_MODULI"),
            ("other digest words", head, "0x24", ("SHA1_DIGEST_INITIAL", b"\0\0\0\0"), "FIPS 180-1"))
        for name, table, size, change, fault in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as folder:
                changed = boot_image.Image(image.end, image.base)
                changed.bytes = bytearray(image.bytes)
                if change:
                    at = f(change[0]) - image.base
                    changed.bytes[at:at + len(change[1])] = change[1]
                with open(os.path.join(folder, "r.tsv"), "w", encoding="utf-8") as out:
                    out.write(table)
                member = {"id": "9", "kind": "sealed", "content": "r.tsv", "size": size, "source": "t",
                          "_folder": folder, "_where": "t"}
                if fault:
                    with self.assertRaisesRegex(boot_image.TableError, fault):
                        boot_image.archive_member(self.repo, member, {}, changed)
                    continue
                payload, digest_matches = self.decode_sealed(changed, boot_image.archive_member(self.repo, member, {}, changed))
                self.assertEqual((payload, digest_matches), (struct.pack("<I", 7), True))
        with self.assertRaisesRegex(boot_image.TableError, "needs the EBOOT's stream constants"):
            boot_image.archive_member(self.repo, row, overlays)

    def test_a_stream_member_is_stored_as_made_and_a_file_member_scrambled(self):
        # the loader's stream (movies) returns the data file's bytes as they are stored
        def member(kind):
            with tempfile.TemporaryDirectory() as scene:
                with open(os.path.join(scene, "movie.tsv"), "w", encoding="utf-8") as f:
                    f.write("offset\ttype\tvalue\tsource\n0\tchars\t\"PSMF\"\tt\n8\tu32be\t0x800\tt\n"
                            "12\tu32\t0x800\tt\n")
                with open(os.path.join(scene, "archive.tsv"), "w", encoding="utf-8") as f:
                    f.write(f"id\tkind\tcontent\tsize\tsource\n50\t{kind}\tmovie.tsv\t0x10\tt\n")
                folders = boot_image.scene_folders("demo") + [scene]
                _, keys, substitution, _, overlays = boot_image.build_eboot(self.repo, folders)
                data = boot_image.build_data_file(self.repo, keys, substitution, folders, overlays)
            keys.seed(0)
            head = bytes(substitution[b] for b in data[:4 * 51])
            sector = struct.unpack_from("<I", head, 4 * 50)[0] ^ [keys.next() for _ in range(51)][50]
            return data[sector * boot_image.SECTOR:sector * boot_image.SECTOR + 16]
        self.assertEqual(member("stream"), b"PSMF" + b"\0" * 4 + b"\0\0\x08\0" + b"\0\x08\0\0")
        self.assertNotEqual(member("file")[:4], b"PSMF")

    def test_a_scene_gives_a_member_other_contents_only_in_its_archive_replace_table(self):
        def sizes(folders):
            _, keys, substitution, _, overlays = boot_image.build_eboot(self.repo, folders)
            data = boot_image.build_data_file(self.repo, keys, substitution, folders, overlays)
            keys.seed(0)
            head = bytes(substitution[b] for b in data[:4 * boot_image.SECTOR_TABLE_WORDS + 8 * boot_image.SIZE_TABLE_PAIRS])
            words = [struct.unpack_from("<I", head, at)[0] ^ keys.next() for at in range(0, len(head), 4)]
            return dict(zip(words[boot_image.SECTOR_TABLE_WORDS::2], words[boot_image.SECTOR_TABLE_WORDS + 1::2]))
        row = "id\tkind\tcontent\tsize\tsource\n"
        cases = (("archive.tsv", "5512\tzero\t\t0x30\tt\n", "member 5512 twice, with other contents"),
                 ("archive.tsv", "5511\tzero\t\t0x40\tt\n", None),
                 ("archive_replace.tsv", "5512\tzero\t\t0x30\tt\n", None),
                 ("archive_replace.tsv", "5599\tzero\t\t0x30\tt\n", "member 5599 replaces no member placed before"),
                 ("archive_replace.tsv", "63\tzero\t\t0x10\tt\n", "member 63: only a file, sealed or zero member"))
        for table, member, fault in cases:
            with self.subTest(table=table, member=member), tempfile.TemporaryDirectory() as scene:
                with open(os.path.join(scene, table), "w", encoding="utf-8") as f:
                    f.write(row + member)
                folders = boot_image.scene_folders("demo") + [scene]
                if fault:
                    with self.assertRaisesRegex(boot_image.TableError, fault):
                        sizes(folders)
                    continue
                self.assertEqual(sizes(boot_image.scene_folders("demo"))[5512], 0xA0)
                self.assertEqual(sizes(folders)[5512], 0x30 if table == "archive_replace.tsv" else 0xA0)

    def test_a_scene_joins_only_scenes_whose_road_is_its_own(self):
        with tempfile.TemporaryDirectory() as scenes:
            for name, settings in (("a", ""), ("b", "base\ta\n"), ("c", "base\ta\n"), ("d", "base\tb\njoins\tc\n"),
                                   ("e", "base\td\n"), ("f", "base\tc\njoins\td\n"), ("g", "base\ta\njoins\tg\n")):
                os.makedirs(os.path.join(scenes, name))
                with open(os.path.join(scenes, name, "scene.tsv"), "w", encoding="utf-8") as f:
                    f.write("name\tvalue\tsource\n" + "".join(line + "\tt\n" for line in settings.splitlines()))
            saved = boot_image.SCENES
            boot_image.SCENES = scenes
            try:
                def road(scene):
                    return [os.path.basename(f) for f in boot_image.scene_folders(scene)[1:]]
                self.assertEqual(road("d"), ["a", "b", "c", "d"])
                self.assertEqual(road("e"), ["a", "b", "c", "d", "e"])
                with self.assertRaisesRegex(boot_image.TableError, "scene f joins d, whose road passes b"):
                    road("f")
                with self.assertRaisesRegex(boot_image.TableError, "scene g builds on itself"):
                    road("g")
            finally:
                boot_image.SCENES = saved

    def test_a_scene_takes_another_roads_scenes_in_order_and_leaves_out_the_rows_it_names(self):
        with tempfile.TemporaryDirectory() as scenes:
            for name, settings in (("a", ""), ("b", "base\ta\n"), ("c", "base\tb\n"), ("x", "base\ta\n"),
                                   ("y", "base\tx\ntakes\tb c\n"), ("z", "base\tx\ntakes\tc b\n"),
                                   ("w", "base\tx\ntakes\tx\n"), ("v", "base\ty\n"), ("d", "base\tb\n"),
                                   ("e", "base\tc\n"), ("u", "base\ty\ntakes\td e\n"),
                                   ("t", "base\tx\ntakes\tb e\n")):
                os.makedirs(os.path.join(scenes, name))
                with open(os.path.join(scenes, name, "scene.tsv"), "w", encoding="utf-8") as f:
                    f.write("name\tvalue\tsource\n" + "".join(line + "\tt\n" for line in settings.splitlines()))
            for name, words in (("b", ("A", "B")), ("c", ("C",))):
                with open(os.path.join(scenes, name, "words.tsv"), "w", encoding="utf-8") as f:
                    f.write("address\ttype\tvalue\tsource\n" + "".join(f"{w}\tu32\t0\tt\n" for w in words))
            saved = boot_image.SCENES
            boot_image.SCENES = scenes
            try:
                def road(scene):
                    return [os.path.basename(f) for f in boot_image.scene_folders(scene)[1:]]
                self.assertEqual(road("y"), ["a", "x", "b", "c", "y"])
                self.assertEqual(road("v"), ["a", "x", "b", "c", "y", "v"])
                # a branch of the other road off a scene taken before (d off b, beside c)
                self.assertEqual(road("u"), ["a", "x", "b", "c", "y", "d", "e", "u"])
                with self.assertRaisesRegex(boot_image.TableError, "scene z takes c before b"):
                    road("z")
                with self.assertRaisesRegex(boot_image.TableError, "scene t takes e, which builds on c, a scene"):
                    road("t")
                with self.assertRaisesRegex(boot_image.TableError, "scene w takes x, which its road passes"):
                    road("w")
                leaves = os.path.join(scenes, "y", "leaves.tsv")
                for left, kept, fault in (("b\twords.tsv\tA", ["B", "C"], None),
                                          ("c\twords.tsv\tA", None, "c's words.tsv has no row A"),
                                          ("b\tarchive.tsv\tA", ["A", "B", "C"], "b's archive.tsv has no row A")):
                    with self.subTest(left=left):
                        with open(leaves, "w", encoding="utf-8") as f:
                            f.write("scene\ttable\tkey\tsource\n" + left + "\tt\n")
                        folders = boot_image.scene_folders("v")
                        if kept is not None:
                            self.assertEqual([r["address"] for r in boot_image.read_tables(folders, "words.tsv")
                                              if r["_folder"].startswith(scenes)], kept)
                        if fault:
                            with self.assertRaisesRegex(boot_image.TableError, fault):
                                boot_image.read_tables(folders, "words.tsv" if kept is None else "archive.tsv")
            finally:
                boot_image.SCENES = saved

    def test_a_halfword_list_is_placed_in_order_and_its_values_are_checked(self):
        made = boot_image.Image(16, 0, "eboot")
        rows = [{"offset": "2", "type": "u16s", "value": "1, 0x8002,UI_SPRITE_HEIGHT, 0x12345", "source": "t",
                 "_where": "t"}]
        boot_image.place_words(self.repo, rows, lambda a, m=None: made)
        self.assertEqual(bytes(made.bytes), b"\0\0" + struct.pack("<4H", 1, 0x8002, 6, 0x2345))
        for bad in ("1,,2", "1,@no_such_routine"):
            with self.subTest(bad=bad), self.assertRaises(boot_image.TableError):
                boot_image.place_words(self.repo, [dict(rows[0], value=bad)], lambda a, m=None: made)
        with self.assertRaisesRegex(boot_image.TableError, "placed already"):
            boot_image.place_words(self.repo, [dict(rows[0], offset="4", value="7", source="u", _where="u")],
                                   lambda a, m=None: made)
        words = boot_image.Image(16, 0, "eboot")
        boot_image.place_words(self.repo, [dict(rows[0], offset="4", type="u32s", value="1, 0x80000002,UI_SPRITE_HEIGHT")],
                               lambda a, m=None: words)
        self.assertEqual(bytes(words.bytes), b"\0" * 4 + struct.pack("<3I", 1, 0x80000002, 6))

    def test_a_scene_takes_a_word_of_its_base_over_only_in_its_replace_table(self):
        at = self.repo.number("GALLERY_STEP_LIST_REF+8")
        step = self.repo.symbol("gallery", "gallery_step_list")
        for table, fault in (("replace.tsv", None), ("words.tsv", "is placed already by tools/boot_image/scenes/gallery/")):
            with self.subTest(table=table), tempfile.TemporaryDirectory() as scene:
                with open(os.path.join(scene, table), "w", encoding="utf-8") as f:
                    f.write("address\ttype\tvalue\tsource\n"
                            "GALLERY_STEP_LIST_REF+8\tu32\t@gallery:gallery_step_list\ttest\n")
                folders = boot_image.scene_folders("gallery") + [scene]
                if fault:
                    with self.assertRaisesRegex(boot_image.TableError, fault):
                        boot_image.build_eboot(self.repo, folders)
                    continue
                _, _, _, _, overlays = boot_image.build_eboot(self.repo, folders)
                gallery = next(o for o in overlays.values() if o.module == "gallery")
                self.assertEqual(struct.unpack_from("<I", gallery.bytes, at - gallery.base)[0], step)

    def test_a_run_switches_in_every_overlay_of_the_archive_but_those_the_scene_leaves_unloaded(self):
        folders = boot_image.scene_folders("quest_frames")
        every = boot_image_run.carried_overlays(self.repo, folders, {})
        self.assertIn("stage000", every)
        cases = [("", every), ("stage000", [m for m in every if m != "stage000"]),
                 ("stage000 game_sub", [m for m in every if m not in ("stage000", "game_sub")])]
        for unloaded, want in cases:
            with self.subTest(unloaded=unloaded):
                self.assertEqual(boot_image_run.carried_overlays(self.repo, folders, {"unloaded": unloaded}), want)
        for wrong in ("stage203", "no_such_module"):
            with self.subTest(wrong=wrong), self.assertRaisesRegex(boot_image.TableError, f"unloaded: {wrong} is no overlay"):
                boot_image_run.carried_overlays(self.repo, folders, {"unloaded": wrong})

    def test_a_scene_of_one_host_of_the_pair_is_refused_alone_and_left_unbuilt(self):
        with tempfile.TemporaryDirectory() as out, contextlib.redirect_stderr(io.StringIO()) as err:
            self.assertEqual(boot_image_run.main(["--host", "skql_host", "--out", out, "--scene", "duo_b"]), 1)
            self.assertEqual(os.listdir(out), [])
        self.assertIn("scene duo_b is one host of a two-player pair (net join)", err.getvalue())

    def test_a_scene_checks_its_own_expectations_only(self):
        own = boot_image.expectations(self.repo, boot_image.scene_folders("title"))
        self.assertTrue(own)
        self.assertTrue(all("scenes/title/" in e.row["_where"] for e in own))
        self.assertEqual(boot_image.expectations(self.repo, boot_image.scene_folders(None)), [])

    def test_an_overlay_header_keeps_its_own_words_and_hashes_code_apart_from_data(self):
        body = bytearray(64 + 8)
        struct.pack_into("<I", body, 24, 0x09c1c0d0)
        data = boot_image.overlay_image(self.repo, "demo_sub", (4, 4), body=bytes(body))
        self.assertEqual(struct.unpack_from("<8I", data, 0), (boot_image.OVERLAY_MAGIC, 0, 0, 4, 4, 0, 0x09c1c0d0, 0))
        self.assertEqual(len(data), 64 + 8)
        struct.pack_into("<I", body, 12, 1)
        with self.assertRaisesRegex(boot_image.TableError, "header byte 12"):
            boot_image.overlay_image(self.repo, "demo_sub", (4, 4), body=bytes(body))

    def test_an_overlay_of_a_recorded_hash_ends_its_code_in_the_bytes_that_give_it(self):
        # the host's hash of the header and code (data apart), as it knows a module by it
        recorded = int(self.repo.modules["stage066"]["hash"], 16)
        body = bytearray(64 + 64 + 16)
        struct.pack_into("<I", body, 64 + 8, 0x1234)
        data = boot_image.overlay_image(self.repo, "stage066", (64, 16), body=bytes(body))
        self.assertEqual(boot_image.fnv1a32(data[:64 + 64]), recorded)
        self.assertEqual(struct.unpack_from("<I", data, 64 + 8)[0], 0x1234)
        self.assertEqual(data[64 + 64:], bytes(16))
        self.assertEqual(boot_image.fnv1a32(b"a"), 0xE40C292C)
        struct.pack_into("<I", body, 64 + 60, 1)
        with self.assertRaisesRegex(boot_image.TableError, "last 5 bytes"):
            boot_image.overlay_image(self.repo, "stage066", (64, 16), body=bytes(body))

    def test_an_expectation_reads_its_field_through_pointers_and_says_what_it_found(self):
        row = {"word": "PROCESS_TABLE_PTR>PROCESS_TABLE_SLOT0>GAME_PROCESS_RUN_STATE", "type": "u8", "value": "3",
               "source": "running", "_where": "t"}
        e = boot_image.Expectation(self.repo, row)
        self.assertEqual(e.peek, "8a8b1e8>0>10")
        self.assertEqual(e.peek_arg, "8a8b1e8>0>10,1")
        self.assertIsNone(e.check(0x00FF0312))  # byte +17: the word's second byte
        self.assertEqual(e.check(0x00000100), "PROCESS_TABLE_PTR>PROCESS_TABLE_SLOT0>GAME_PROCESS_RUN_STATE is 0x1, "
                                              "not 0x3 (running)")
        fixed = boot_image.Expectation(self.repo, dict(row, word="FE_RESOURCE_STATE_PTR", type="u32", value="!=0"))
        self.assertEqual(fixed.peek_arg, "09C1B720,1")
        self.assertIsNone(fixed.check(5))
        self.assertIn("which it must not be", fixed.check(0))
        symbol = boot_image.Expectation(self.repo, dict(row, type="u32", word="PROCESS_TABLE_PTR",
                                                        value="@demo:lang_res_scene_update"))
        self.assertIsNone(symbol.check(0x09a5f280))
        with self.assertRaisesRegex(boot_image.TableError, "multiple of its width"):
            boot_image.Expectation(self.repo, dict(row, type="u32"))

    def test_an_expectation_is_a_wait_of_the_input_script_on_its_word_alone(self):
        row = {"word": "PROCESS_TABLE_PTR>PROCESS_TABLE_SLOT0>GAME_PROCESS_RUN_STATE", "type": "u8", "value": "3",
               "source": "running", "_where": "t"}
        cases = [
            (row, "8a8b1e8>0>10&FF00=300"),                               # byte +17: the word's second byte
            (dict(row, value="!=0x103"), "8a8b1e8>0>10&FF00!=300"),       # the value taken to its width
            (dict(row, word="FE_RESOURCE_STATE_PTR", type="u32", value="!=0"), "0x09C1B720&FFFFFFFF!=0"),
            (dict(row, word="PROCESS_TABLE_PTR>PROCESS_TABLE_SLOT0>GAME_PROCESS_KIND", type="u16", value="2"),
             "8a8b1e8>0>14&FFFF=2"),
        ]
        for r, want in cases:
            with self.subTest(want=want):
                self.assertEqual(boot_image.Expectation(self.repo, r).condition(), want)
        self.assertIsNone(boot_image.Expectation(self.repo, dict(row, value="<4")).condition())  # a bound

    def test_a_scenes_waits_are_written_out_from_its_wait_table(self):
        with tempfile.TemporaryDirectory() as scene:
            with open(os.path.join(scene, "wait.tsv"), "w", encoding="utf-8") as f:
                f.write("name\tword\ttype\tvalue\tsource\n"
                        "play\tPROCESS_TABLE_PTR>PROCESS_TABLE_SLOT0>GAME_PROCESS_KIND\tu32\t3\tt\n"
                        "play\tFE_RESOURCE_STATE_PTR\tu32\t!=0\tt\n"
                        "menu\tPROCESS_TABLE_PTR>PROCESS_TABLE_SLOT0>GAME_PROCESS_RUN_STATE\tu8\t1\tt\n"
                        "low\tPROCESS_TABLE_PTR>PROCESS_TABLE_SLOT0>GAME_PROCESS_RUN_STATE\tu8\t<3\tt\n")
            folders = boot_image.scene_folders("title") + [scene]
            cases = [
                ("10:START", "10:START"),
                ("10:START @play 5:CROSS", "10:START @8a8b1e8>0>14&FFFFFFFF=3+0x09C1B720&FFFFFFFF!=0 5:CROSS"),
                ("@menu+play,1:UP", "@8a8b1e8>0>10&FF00=100+8a8b1e8>0>14&FFFFFFFF=3+0x09C1B720&FFFFFFFF!=0,1:UP"),
                ("@8a8b1e8>0>14=3 1:UP", "@8a8b1e8>0>14=3 1:UP"),         # the host's own form as it stands
            ]
            for press, want in cases:
                with self.subTest(press=press):
                    self.assertEqual(boot_image.press_script(self.repo, folders, press), want)
            for press, fault in (("@lobby 1:UP", "no wait.tsv row names the wait lobby"),
                                 ("@ 1:UP", "a wait is @NAME"), ("@play- 1:UP", "a wait is @NAME"),
                                 ("@low 1:UP", "a wait's word is a value")):
                with self.subTest(press=press), self.assertRaisesRegex(boot_image.TableError, fault):
                    boot_image.press_script(self.repo, folders, press)

    def test_a_bounded_expectation_compares_as_its_type_reads(self):
        row = {"word": "FE_RESOURCE_STATE_PTR", "type": "s16", "value": "<1000", "source": "fell", "_where": "t"}
        below = boot_image.Expectation(self.repo, row)
        for word, fault in ((999, None), (0xFFFF, None), (1000, "FE_RESOURCE_STATE_PTR is 1000, not below 1000 (fell)")):
            with self.subTest(word=word):
                self.assertEqual(below.check(word), fault)
        above = boot_image.Expectation(self.repo, dict(row, type="u16", value="> 0x10"))
        self.assertIsNone(above.check(0xFFFF))  # unsigned: 65535
        self.assertEqual(above.check(0x10), "FE_RESOURCE_STATE_PTR is 16, not above 16 (fell)")

    def test_the_run_check_reads_the_peeks_back(self):
        e = boot_image.Expectation(self.repo, {"word": "PROCESS_TABLE_PTR>PROCESS_TABLE_SLOT0>GAME_PROCESS_KIND",
                                               "type": "u32", "value": "2", "source": "kind", "_where": "t"})
        f = boot_image.Expectation(self.repo, {"word": "FE_RESOURCE_STATE_PTR", "type": "u32", "value": "!=0",
                                               "source": "built", "_where": "t"})
        cases = [
            ("peek 8a8b1e8>0>14 = 0x08B0C7D4: 00000002\npeek 0x09C1B720: 09C1B710\n", []),
            ("peek 8a8b1e8>0>14 = 0x08B0C7D4: 00000004\npeek 0x09C1B720: 00000000\n",
             ["is 0x4, not 0x2 (kind)", "which it must not be (built)"]),
            ("peek 8a8b1e8>0>14: 0x00000000 is no guest address\npeek 0x09C1B720: --------\n",
             ["not readable", "not readable"]),
            ("", ["not read back", "not read back"]),
        ]
        for log, want in cases:
            with self.subTest(log=log):
                found = boot_image_run.check_expectations(log, [e, f])
                self.assertEqual(len(found), len(want), found)
                for line, part in zip(found, want):
                    self.assertIn(part, line)


if __name__ == "__main__":
    unittest.main()
