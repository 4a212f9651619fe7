#!/usr/bin/env python3
"""Tests of check_game_sources.py: what it refuses, and that comments and strings never count."""

import os
import tempfile
import unittest

import check_game_sources


def problems(text, **options):
    with tempfile.NamedTemporaryFile("w", suffix=".cpp", delete=False) as f:
        f.write(text)
    try:
        return check_game_sources.check(f.name, **options)
    finally:
        os.unlink(f.name)


class CheckGameSourcesTest(unittest.TestCase):
    def test_refuses_each_rule_with_its_line(self):
        cases = [
            ("switch (x) {}", "switch"),
            ("psp_hle_call(0x1234);", "KIT_IMPORT"),
            ("psp_register_function(a, f);", "registration"),
            ("psp_call_guest(a);", "psp_call_guest"),
            ("u8* p = psp_mem_translate(a, 4);", "host pointers"),
            ("u8 b = guest_memory.ram[0];", "host pointers"),
            ("thread_local u32 x;", "guest registers"),
            ('#include "../host/kernel/thread.h"', "rooted"),
        ]
        for text, message in cases:
            with self.subTest(text=text):
                found = problems("int a;\n" + text + "\n")
                self.assertEqual(len(found), 1)
                self.assertIn(":2: ", found[0])
                self.assertIn(message, found[0])

    def test_ignores_comments_strings_and_lookalikes(self):
        text = ('// switch (x) in a comment\n/* psp_hle_call(1)\n switch ( */\n'
                'const char* s = "switch (x)";\nchar c = \'"\';\nu32 switch_count = 0;\n'
                '#include "game/kit/prelude.h"\n')
        self.assertEqual(problems(text), [])

    def test_lines_count_on_after_an_include_and_an_open_quote(self):
        found = problems('#include "game/kit/prelude.h"\nchar c = \'"\nswitch (x) {}\n')
        self.assertEqual(len(found), 1)
        self.assertIn(":3: ", found[0])

    def test_refuses_stacked_labels_at_the_second(self):
        text = ("KIT_LABEL(0x08804420);\n"
                "reg(R_V0) = 1;\n"
                "KIT_LABEL(0x08804430);  // nothing of the guest's between\n"
                "/* a comment */\n"
                "KIT_LABEL( 0x08804440 );\n"
                "KIT_LABEL(0x08804450, 0x08804454);\n")
        found = problems(text)
        self.assertEqual(len(found), 2)
        self.assertIn(":5: KIT_LABEL(0x08804440) directly follows KIT_LABEL(0x08804430)", found[0])
        self.assertIn(":6: KIT_LABEL(0x08804450, 0x08804454) directly follows KIT_LABEL(0x08804440)", found[1])

    def test_accepts_labels_with_code_between_and_one_point_labels(self):
        text = ("KIT_LABEL(0x08804420, 0x08804424);\n"
                "reg(R_V0) = 1;\n"
                "KIT_LABEL(0x08804430);\n"
                "{ KIT_CALL_NOADDR(1, f); }\n"
                "KIT_LABEL(0x08804440);\n"
                "// KIT_LABEL(0x08804444);\n"
                "reg(R_V0) = 2;\n")
        self.assertEqual(problems(text), [])

    def test_refuses_a_call_without_a_site_right_before_a_label(self):
        text = ("KIT_CALL_NOADDR(1, heap_unlock);\n"
                "KIT_LABEL(0x0880a99c);\n"
                "KIT_IMPORT_NOADDR(2, sceKernelDelayThreadCB);  // a comment between\n"
                "/* and another */ KIT_LABEL(0x0884D8E0, 0x0884d8e4);\n"
                "KIT_CALL_TO_NOADDR(3, psp_load_u32(reg(R_S0) + 36));\n"
                "KIT_LABEL(0x08800008);\n")
        found = problems(text)
        self.assertEqual(len(found), 3, found)
        self.assertIn(":1: KIT_LABEL(0x0880a99c) directly follows KIT_CALL_NOADDR", found[0])
        self.assertIn("write KIT_CALL(0x0880a994, heap_unlock)", found[0])
        self.assertIn(":3: ", found[1])
        self.assertIn("write KIT_IMPORT(0x0884d8d8, sceKernelDelayThreadCB)", found[1])
        self.assertIn("write KIT_CALL_TO(0x08800000, psp_load_u32(reg(R_S0) + 36))", found[2])

    def test_accepts_a_call_without_a_site_that_code_or_a_block_end_follows(self):
        text = ("for (;;) { KIT_IMPORT_NOADDR(1, sceKernelDelayThreadCB); }\n"
                "KIT_LABEL(0x08804440);\n"
                "KIT_CALL_NOADDR(2, f);\n"
                "reg(R_V0) = 1;\n"
                "KIT_LABEL(0x08804450);\n"
                "KIT_CALL(0x08804458, f);\n"
                "KIT_LABEL(0x08804470);\n")
        self.assertEqual(problems(text), [])

    def test_refuses_a_call_number_past_the_reports_reach(self):
        text = ("KIT_CALL_NOADDR(262143, f);\n"
                "KIT_CALL_NOADDR_WITH(262144, f, 1);\n"
                "KIT_IMPORT_NOADDR(300000, sceKernelDelayThreadCB);\n")
        found = problems(text)
        self.assertEqual(len(found), 2, found)
        self.assertIn(":2: call number 262144 without a site is not below 262144", found[0])
        self.assertIn(":3: call number 300000", found[1])

    def test_refuses_arithmetic_on_s32_values(self):
        cases = [
            "u32 c = static_cast<u32>(static_cast<s32>(a) + 1);",
            "u32 c = 1 - static_cast<s32>(a);",
            "u32 c = (s32)a * 3;",
            "u32 c = (s32)(a + b) * 3;",
            "s32 n = 0;\nn += 2;",
            "s32 n = 0;\n++n;",
            "s32 n = 0;\nu32 c = -n;",
            "s32 offset(u32 x);\nu32 c = offset(a) + 4;",
        ]
        for text in cases:
            with self.subTest(text=text):
                found = problems(text + "\n")
                self.assertEqual(len(found), 1, found)
                self.assertIn("arithmetic on an s32 value", found[0])

    def test_accepts_s32_readings_without_arithmetic(self):
        text = ("u32 c = kit::add(a, 0x1FFFF);\n"
                "if (static_cast<s32>(a) < 0) c = 0;\n"
                "u32 q = static_cast<u32>(static_cast<s32>(a) / 16);\n"  # a quotient by a constant
                "s32 n = kit::as_signed(a);\n"
                "bool neg = n < 0;\n"
                "f32 x = static_cast<f32>(static_cast<s32>(a));\n"
                "u32 r = record.n + 1;\n"  # a member of that name is another thing
                "s64 wide = static_cast<s64>(n) * 3;\n"
                "// static_cast<s32>(a) + 1 in a comment\n")
        self.assertEqual(problems(text), [])

    def test_a_name_declared_with_two_types_is_left_alone(self):
        self.assertEqual(problems("void f() { s32 e = 0; }\nvoid g() { s64 e = 0; e += 1; }\n"), [])


# A small record table for the raw-offset rule: constant -> (record, offset, extent).
FIELDS = {
    "GAME_ACTOR_MODE": ("GameActor", 16, 1),
    "GAME_ACTOR_POSITION": ("GameActor", 20, 12),
    "GAME_ACTOR_FACING": ("GameActor", 32, 4),
    "GAME_ACTOR_BLOCK": ("GameActor", 40, None),
    "DOC_STATE_COUNT": ("DocState", 8, 2),
    "QUEST_CONTEXT_RECORD": ("QuestContext", 72, 4),
    "QUEST_CONTEXT_HEADER": ("QuestContext", 76, 4),
    "QUEST_CONTEXT_TIMER": ("QuestContext", 80, 4),
    "SCREEN_FADE_LEVEL": ("ScreenFade", 41, 1),
    "DL_PAGE_UI_STATE_SLOTS_FULL": ("DlPageUiState", 41, 1),
}
# The pointer fields and the record each leads to ("" when its row names none).
POINTERS = {"QUEST_CONTEXT_RECORD": "QuestDefinition", "QUEST_CONTEXT_HEADER": ""}
# The float rows: a walk over one steps through vectors, whose components are its elements.
FLOATS = {"GAME_ACTOR_POSITION"}
# The records behind pointer globals (none known behind NOTICE_PANEL_STATE_PTR).
POINTER_GLOBALS = {"SCREEN_FADE_PTR": {"ScreenFade"}, "NOTICE_PANEL_STATE_PTR": set()}


def raw(text):
    return [(line, record, offset) for line, _, record, offset in
            check_game_sources.raw_record_offsets(text, check_game_sources.strip(text), FIELDS, pointers=POINTERS,
                                                  floats=FLOATS, pointer_globals=POINTER_GLOBALS)]


class RawRecordOffsetTest(unittest.TestCase):
    def test_refuses_a_literal_on_a_record_base_or_past_a_field(self):
        cases = [
            # a variable the function adds a field to
            ("void f(u32 a) {\n psp_store_u8(a + GAME_ACTOR_MODE, 1);\n psp_store_u16(a + 24, 0);\n}",
             [(3, "GameActor", 24)]),
            # a register, and a hex offset; a subtraction is an offset too
            ("void f() {\n u32 m = psp_load_u8(reg(R_S0) + GAME_ACTOR_MODE);\n"
             " psp_store_u32(reg(R_S0) + 0x1a4, m);\n reg(R_A0) = psp_load_u8(reg(R_S0) - 4);\n}",
             [(3, "GameActor", 0x1a4), (4, "GameActor", -4)]),
            # a field address passed on, returned or kept, not only a load's or a store's
            ("void f(u32 a) {\n word(a + GAME_ACTOR_MODE);\n reg(R_A1) = a + 48;\n"
             " KIT_CALL(1, g, f(x), a + 52);\n const u32 p = a + 56, q = 0;\n return a + 60;\n}",
             [(3, "GameActor", 48), (4, "GameActor", 52), (5, "GameActor", 56), (6, "GameActor", 60)]),
            # a base of constants means one record in the whole file
            ("u32 doc() { return word(DOC_PTR); }\nvoid f() { h(doc() + DOC_STATE_COUNT); }\n"
             "void g() { psp_store_u8(doc() + 11, 0); }",
             [(3, "DocState", 11)]),
            # a loaded global pointer word is a record's base without other evidence
            ("void f() { psp_store_u8(word(GAME_STATE_PTR) + 532, 0); }", [(1, None, 532)]),
            # past the named field's width times its count (12 bytes of POSITION)
            ("void f(u32 a) { psp_store_float(a + GAME_ACTOR_POSITION + 12, 0.0f); }",
             [(1, "GameActor", 32)]),
            ("void f(u32 a) { psp_store_u8(a + GAME_ACTOR_MODE - 1, 0); }", [(1, "GameActor", 15)]),
            # a pointer read from a record's pointer field is a record's base, and so is a local
            # set to one or to a global pointer word
            ("u32 q() { return psp_load_u32(PLAY_STATE_PTR); }\n"
             "void f() {\n h(psp_load_u16(psp_load_u32(q() + QUEST_CONTEXT_RECORD) + 28));\n"
             " h(psp_load_u32(psp_load_u32(reg(R_A0) + QUEST_CONTEXT_HEADER) + 8));\n"
             " const u32 block = psp_load_u32(reg(R_A0) + QUEST_CONTEXT_RECORD);\n h(psp_load_u32(block + 12));\n"
             " const u32 balances = psp_load_u32(NOTICE_PANEL_STATE_PTR);\n psp_store_u32(balances + 260, 0);\n}",
             [(3, "QuestDefinition", 28), (4, None, 8), (6, "QuestDefinition", 12), (8, None, 260)]),
            # a byte of a field that a partial read takes is inside it; nested parentheses count
            ("void f(u32 a) { x = psp_load_u8((a + (DOC_STATE_COUNT + 2))); }", [(1, "DocState", 10)]),
            # an index walk over a field or a record's base: an offset inside its element (not a
            # whole number of elements) is a field of the element's record; so is any offset on an
            # element of a record's size, or on a local set to an element of a walk
            ("void f(u32 a) { psp_store_u8(a + GAME_ACTOR_MODE, 0); psp_store_u8(a + 4 * i + 2, 0); }",
             [(1, None, 2)]),
            ("void f(u32 a) { h(a + GAME_ACTOR_BLOCK + 4 * reg(R_S0) + 2); h(a + GAME_ACTOR_BLOCK + i * 0x18 + 12); }",
             [(1, None, 2), (1, None, 12)]),
            ("void f() { h(game_state() + GAME_ACTOR_BLOCK + ITEM_STACK_SIZE * reg(R_S0) + 4); }", [(1, None, 4)]),
            # a stride of 2, a stride after a grouped index, and a unit factor (a byte index) under
            # a stride of 4
            ("void f(u32 a) {\n h(a + GAME_ACTOR_BLOCK + 2 * p + 1);\n h(a + GAME_ACTOR_BLOCK + (i + 1) * 8 + 4);\n"
             " h(a + GAME_ACTOR_BLOCK + 4 * i + 1 * j + 2);\n}", [(2, None, 1), (3, None, 4), (4, None, 2)]),
            ("void f() {\n for (u32 slot = 0; slot < 8; ++slot) {\n"
             "  const u32 a = reg(R_S1) + GAME_ACTOR_BLOCK + 32 * reg(R_S0) + 4 * slot;\n"
             "  psp_store_u16(a, 0);\n  psp_store_u8(a + 2, 0);\n }\n}", [(5, None, 2)]),
        ]
        for text, expected in cases:
            with self.subTest(text=text):
                self.assertEqual(raw(text), expected)

    def test_accepts_rows_elements_walks_frames_and_explained_lines(self):
        cases = [
            "void f(u32 a) { psp_store_float(a + GAME_ACTOR_POSITION + 8, 0.0f); }",  # an element
            "void f(u32 a) { psp_store_u8(a + GAME_ACTOR_POSITION + 4 * i, 0); }",
            # whole elements of a walk, a vector's component, an index that is no product
            "void f(u32 a) { psp_store_u8(a + GAME_ACTOR_BLOCK + 4 * i + 8, 0); h(a + GAME_ACTOR_BLOCK + 2 + i); }",
            "void f(u32 a) { h(a + GAME_ACTOR_POSITION + 16 * i + 4); const u32 v = a + GAME_ACTOR_POSITION + 16 * i; h(v + 8); }",
            "void f() { const u32 e = reg(R_S1) + GAME_ACTOR_BLOCK + 12 * k; h(e + 24); h(e); }",
            "void f(u32 a) { psp_store_u8(a + GAME_ACTOR_BLOCK + ITEM_STACK_SIZE * i, 0); }",
            ("void f(u32 a) {\n const u32 s = a + GAME_ACTOR_BLOCK + 4 * i;\n"
             " psp_store_u8(s + 2, 0);  // raw: the slot's byte after its halfword\n}"),
            "void f(u32 a) { psp_store_u8(a + GAME_ACTOR_MODE, 0); psp_store_u8(a + b + 2, 0); }",
            "void f(u32 a) { psp_store_u8(a + GAME_ACTOR_MODE, 0); }\nvoid g(u32 a) { psp_store_u8(a + 3, 0); }",
            "void f(u32 p) { psp_store_u8(p + 1, 0); }",  # no field is added to p: a byte string
            # a base register stepped, counted or computed with is no address
            ("void f() {\n h(reg(R_S0) + GAME_ACTOR_MODE);\n reg(R_S0) = reg(R_S0) + 2;\n"
             " for (; x; reg(R_S0) = reg(R_S0) + 1, reg(R_S1) = reg(R_S1) + 2) {}\n next: reg(R_S0) = reg(R_S0) + 1;\n"
             " if (x) reg(R_S0) = reg(R_S0) + 4;\n psp_store_u32(reg(R_S1), reg(R_S0) + 1);\n"
             " u8 b = static_cast<u8>(reg(R_S0) + 1);\n h(reg(R_S0) + GAME_ACTOR_BLOCK + i - 1);\n"
             " reg(R_V0) = (reg(R_S0) + 1) & 0xFFFF;\n reg(R_V0) = reg(R_S0) + 1 < 4;\n}"),
            "void f() { reg(R_S0) = psp_load_u8(reg(R_S0) + GAME_ACTOR_MODE) + 1; }",  # a value
            "void f() { psp_store_u32(reg(R_SP) + GAME_ACTOR_MODE, 0); psp_store_u32(reg(R_SP) + 16, 0); }",
            "void f(u32 frame) { psp_store_u32(frame + GAME_ACTOR_MODE, 0); psp_store_u32(frame + 8, 0); }",
            "void f(u32 a) { psp_store_u8(a + GAME_ACTOR_BLOCK + 200, 0); }",  # to the record's end
            # a base at a field of its record: the literal is judged on the field added after it
            "void f(u32 w) { psp_store_u8(w + GAME_ACTOR_POSITION - GAME_ACTOR_MODE + 4, 0); }",
            ("void f(u32 a) {\n psp_store_u8(a + GAME_ACTOR_MODE, 0);\n"
             " psp_store_u8(a + 99, 0);  // raw: the kind's own byte, read by a table no one has named\n}"),
            # a reason of two words is enough, on any line (the first line break counts too)
            "\nvoid f(u32 a) {\n a + GAME_ACTOR_MODE;\n psp_store_u8(a + 2, 0);  // raw: guest buffer\n}",
            # a comment naming the row the offset is read against: the field at it, or one that
            # covers it
            ("void f(u32 a) {\n psp_store_u8(a + GAME_ACTOR_MODE, 0);\n"
             " psp_store_u8(a + GAME_ACTOR_POSITION + 12, 0);  /* GAME_ACTOR_FACING, kept as the sum */\n"
             " psp_store_u8(a + 34, 0);  // the high half of GAME_ACTOR_FACING\n}"),
            # the row of the record behind the global, on a load of it and on a local set to one
            "void f() { psp_store_u8(psp_load_u32(SCREEN_FADE_PTR) + 41, 0); }  // SCREEN_FADE_LEVEL",
            "void f() {\n const u32 fade = psp_load_u32(SCREEN_FADE_PTR);\n h(fade + 41);  // SCREEN_FADE_LEVEL\n}",
            # a base whose record is not known, with the marker and a reason
            "void f() { h(psp_load_u32(NOTICE_PANEL_STATE_PTR) + 8); }  // raw: the panel's own word",
            "void f() { h(psp_load_u32(STAGE_PTR) + 8); }  // raw: the stage's own word",
            "void f(u32 a) { u32 b = static_cast<u32>(a + GAME_ACTOR_MODE); psp_store_u8(b + 1, 0); }",
            "namespace game::eboot {\nvoid f(u32 a) { a + GAME_ACTOR_MODE; }\nvoid g(u32 a) { h(a + 5); }\n}",
            ('#include "game/kit/prelude.h"\nnamespace game::eboot {\nnamespace {\nvoid f() { h(reg(R_S1) + GAME_ACTOR_MODE); }\n}'
             '\nvoid g() { h(reg(R_S1) + 5); }\n}'),
            "void f(u32 a) { psp_store_u8(a + GAME_ACTOR_MODE, 0); /* a + 4 */ x = \"a + 4\"; }",
            # a value read from a field that is no pointer, counted down, is no address; nor is a
            # local set to a sum, nor one of another function
            ("void f() {\n reg(R_V0) = psp_load_u32(reg(R_S0) + QUEST_CONTEXT_TIMER) - 1;\n"
             " const u32 t = psp_load_u32(reg(R_S0) + QUEST_CONTEXT_TIMER);\n h(t + 1);\n"
             " const u32 s = psp_load_u32(PLAY_STATE_PTR) + n;\n h(s + 1);\n}\n"
             "void g() {\n const u32 block = psp_load_u32(PLAY_STATE_PTR);\n}\nvoid k(u32 block) { h(block + 8); }"),
        ]
        for text in cases:
            with self.subTest(text=text):
                self.assertEqual(raw(text), [])

    def test_names_the_text_a_row_replaces(self):
        text = "void f(u32 a) {\n h(a + GAME_ACTOR_MODE);\n h(a + 24);\n h(a + GAME_ACTOR_POSITION + 12);\n h(a + 2 + 2);\n}"
        fixes = []
        check_game_sources.raw_record_offsets(text, check_game_sources.strip(text), FIELDS, fixes)
        self.assertEqual([(line, records, offset, text[span[0]:span[1]] if span else None)
                          for line, records, offset, span in fixes],
                         [(3, ("GameActor",), 24, "24"), (4, ("GameActor",), 32, "GAME_ACTOR_POSITION + 12"),
                          (5, ("GameActor",), 4, None)])

    def test_a_row_explains_only_on_the_record_its_base_holds(self):
        # A row of another record at the same offset says nothing of a pointer global's record;
        # where the base's record is not known (a global the tables put no record behind, or do
        # not name) no row can be told to be its, and only the marker with a reason explains.
        cases = [
            ("void f() {\n psp_store_u8(psp_load_u32(SCREEN_FADE_PTR) + 41, 0);  // DL_PAGE_UI_STATE_SLOTS_FULL\n}",
             [(2, "ScreenFade", 41)]),
            ("void f() {\n const u32 fade = psp_load_u32(SCREEN_FADE_PTR);\n"
             " h(fade + 41);  // DL_PAGE_UI_STATE_SLOTS_FULL\n}", [(3, "ScreenFade", 41)]),
            ("void f() {\n h(psp_load_u32(NOTICE_PANEL_STATE_PTR) + 41);  // SCREEN_FADE_LEVEL\n}", [(2, None, 41)]),
            ("void f() {\n h(psp_load_u32(STAGE_PTR) + 41);  // SCREEN_FADE_LEVEL\n}", [(2, None, 41)]),
            ("void f() {\n h(psp_load_u32(QUEST_PTR) + 72);  // QUEST_CONTEXT_RECORD's word\n}", [(2, None, 72)]),
            ("void f() {\n const u32 s = psp_load_u32(STAGE_PTR);\n h(s + 41);  // SCREEN_FADE_LEVEL\n}",
             [(3, None, 41)]),
            # a field that ends where the offset is does not hold it
            ("void f(u32 a) {\n a + GAME_ACTOR_MODE;\n psp_store_u8(a + 17, 0);  // GAME_ACTOR_MODE\n}",
             [(3, "GameActor", 17)]),
            # an index walk's element is of no known record
            ("void f(u32 a) {\n psp_store_u8(a + GAME_ACTOR_BLOCK + 4 * i + 2, 0);  // GAME_ACTOR_MODE\n}",
             [(2, None, 2)]),
        ]
        for text, expected in cases:
            with self.subTest(text=text):
                self.assertEqual(raw(text), expected)

    def test_only_a_marked_reason_or_a_row_explains(self):
        # Any other comment on the line, however long, leaves the offset refused: the line the
        # quest's record read was once mended from, put back with a comment of its own, among them.
        # A field named that is not the row at the offset explains nothing either: the mode byte
        # at +16 is not the word at +2, nor the quest's record word at +72 its +28.
        for comment in ("//", "// the quest's own word", "// raw:", "// raw: kept", "/* raw */ // see above",
                        "// a GAME_ACTOR word", "// GAME_ACTOR_MODEL is not a row", "// GAME_ACTOR_MODE's neighbour",
                        "// after QUEST_CONTEXT_RECORD", "// GAME_ACTOR_BLOCK"):
            with self.subTest(comment=comment):
                self.assertEqual(raw("void f(u32 a) {\n a + GAME_ACTOR_MODE;\n psp_store_u8(a + 2, 0);  "
                                     + comment + "\n}"), [(3, "GameActor", 2)])
                self.assertEqual(raw("void f() {\n h(psp_load_u32(QUEST_PTR) + 28);  " + comment + "\n}"),
                                 [(2, None, 28)])


if __name__ == "__main__":
    unittest.main()
