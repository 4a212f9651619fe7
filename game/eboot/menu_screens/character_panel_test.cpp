// The character panel: the skill list with its marks and markers, the distinct ids, the
// breakdown table's rows, lines, highlight and header frame, and the panel's pages; UI drawing
// and texts are faked and logged.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/kit/call_rows_test_fixture.h"
#include "game/eboot/loader_3d/menu_context.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game/eboot/menu_screens/menu_test_fixture.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace {

namespace eb = game::eboot;

// Guest addresses for the objects the tests build by hand. They are spaced out so that fields at
// offsets in the low thousands, such as the breakdown rows from CTX + 1668, stay clear of the next
// object.
constexpr u32 CTX = 0x08B00000;
constexpr u32 CHARACTER = 0x08B10000;
constexpr u32 STATE = 0x08A80000;
constexpr u32 TEXT = 0x08B20000;
constexpr u32 WORK = 0x08B21000;
// Only a base for made-up message pointers: the tests store nothing here and compare just the
// numbers.
constexpr u32 MESSAGES = 0x08C00000;
constexpr u32 IDS = 0x08B30000;

// Records faked drawing calls as text lines, in call order, so a test can check position,
// attribute and message by comparing strings. A test fills guest memory, loads the argument
// registers, calls run and then reads the log.
class CharacterPanelTest : public MenuTest {
 protected:
  // Points the global cells and the context's player field at the test's own objects, then
  // replaces the callees. Tests with other needs add their own fakes on top.
  void SetUp() override {
    MenuTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(CTX + MENU_CONTEXT_PLAYER, CHARACTER);
    // Builds a fake that logs its name and the listed registers. The list is captured by value
    // because the fake runs long after this call. Registers print as unsigned decimals, so -1
    // shows as 4294967295.
    auto logger = [this](const char* what, std::vector<int> regs) {
      return [this, what, regs] {
        std::string l = what;
        for (int r : regs) l += " " + std::to_string(reg(r));
        seen.push_back(l);
      };
    };
    // The returned pointer encodes the requested id, so a logged pointer tells which message was
    // looked up: id 11 gives MESSAGES + 176.
    fake_fn(eb::game_data_table0_record::address, [this] { reg(R_V0) = MESSAGES + 16 * reg(R_A1); });
    fake_fn(eb::text_set_attr_pair::address, logger("pair", {R_A1, R_A2}));
    fake_fn(eb::text_set_attr_302::address, logger("attr", {R_A1}));
    // T0 is not logged here, so these lines say nothing about that argument.
    fake_fn(eb::text_printf_attr::address, logger("attrprintf", {R_A1, R_A2, R_A3, R_T1}));
    // Unlike the line above, this one logs T0 as well, because the table's ordinary cells and its
    // total column pass different addresses there.
    fake_fn(eb::text_printf_attr_b::address, logger("attrprintf_b", {R_A1, R_A2, R_A3, R_T0, R_T1}));
    fake_fn(eb::text_printf::address, logger("printf", {R_A1, R_A2, R_A3, R_T0}));
    fake_fn(eb::text_printf_layout::address, logger("layout", {R_A1, R_A2, R_A3, R_T0}));
    fake_fn(eb::text_printf_here::address, logger("here", {R_A1, R_A2}));
    fake_fn(eb::text_set_position::address, logger("at", {R_A1, R_A2}));
    fake_fn(eb::ui_sprite_draw::address, logger("sprite", {R_A1, R_A2, R_A3}));
    // The last three values come from the stack, where arguments go once the eight argument
    // registers are used up. T2 and T3 are left out of the line.
    fake_fn(eb::ui_sprite_draw_tinted::address, [this] {
      const u32 sp = reg(R_SP);
      seen.push_back("tinted " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)) + " " + n(reg(R_T0)) + " " +
                     n(reg(R_T1)) + " " + n(psp_load_u32(sp)) + " " + n(psp_load_u32(sp + 4)) + " " + n(psp_load_u32(sp + 8)));
    });
    // A3 and T0 are skipped; the last value is the first stack argument.
    fake_fn(eb::ui_sprite_draw_rgb::address, [this] {
      seen.push_back("rgb " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_T1)) + " " + n(reg(R_T2)) + " " +
                     n(reg(R_T3)) + " " + n(psp_load_u32(reg(R_SP))));
    });
    fake_fn(eb::ui_fill_rect::address, logger("rect", {R_A1, R_A2, R_A3, R_T0}));
    fake_fn(eb::ui_fill_rect_8888::address, [this] {
      seen.push_back("rect8888 " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)) + " " + n(reg(R_T0)) + " " +
                     n(psp_load_u32(reg(R_SP))));
    });
    fake_fn(eb::ui_equip_name_get::address, [this] { reg(R_V0) = 500; });
  }
  // Argument registers must be loaded before each run. Clearing the log first means it holds one
  // call's output, and the RA check shows that the routine came back to the test's return point.
  void run(u32 address) {
    seen.clear();
    call(address);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
  }
  static std::string n(u32 x) { return std::to_string(x); }
  // Matches at the start of a line only, so "printf" does not count "attrprintf". "rect" also
  // counts "rect8888", while "rect " with the space does not.
  u32 count(const std::string& prefix) const {
    return static_cast<u32>(std::count_if(seen.begin(), seen.end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; }));
  }
  std::vector<std::string> seen;
};

TEST_F(CharacterPanelTest, SkillLists) {
  u32 effective = 0;
  // Bit k of the mask answers for slot k. The yes answer is 0x101, so a caller that compared the
  // whole word with 1 instead of its low byte would fail.
  fake_fn(eb::skill_entry_check::address, [&] { reg(R_V0) = (effective >> reg(R_A2)) & 1 ? 0x101 : 0; });
  const std::string fmt = n(0x08938478);
  // Only the sixth slot filled: the list counts as empty.
  psp_store_u8(CHARACTER + 1659, 3);
  reg(R_A0) = CTX;
  reg(R_A1) = CHARACTER;
  reg(R_A2) = 40;
  reg(R_A3) = 60;
  run(eb::skill_list_draw::address);
  // The empty-list text is entry 0 of the halfword table. The test never writes that entry, so it
  // is read from memory here.
  EXPECT_EQ(seen, (std::vector<std::string>{"pair 14 13", "attrprintf 40 60 0 " + n(MESSAGES + 16 * psp_load_u16(0x089ACD38))}));
  // Slots 0, 2 and 5 filled; 0 and 5 in effect; marks 14 (slot 0) and 2 (slot 2).
  psp_store_u8(CHARACTER + 1654, 1);
  psp_store_u8(CHARACTER + 1656, 2);
  // Skill id c now maps to message 10 + c, so ids 1 to 3 give messages 11 to 13.
  for (u32 c = 1; c < 4; ++c) psp_store_u16(0x089ACD38 + 2 * c, 10 + c);
  const u32 marks = 0x08B40000;
  // Marks are indexed by slot, not by drawn line: slot 2 is the second line but uses the byte at
  // +2.
  psp_store_u8(marks + 0, 14);
  psp_store_u8(marks + 2, 2);
  psp_store_u8(marks + 5, 0xF0);  // -16 as the attribute
  effective = 0x21;
  reg(R_A0) = CTX;
  reg(R_A1) = CHARACTER;
  reg(R_A2) = 5;
  reg(R_A3) = 60;
  reg(R_T0) = marks;
  run(eb::skill_list_draw_marked::address);
  // Empty slots take no line, so y runs 60, 74, 88. Bit 2 of 0x21 is clear, so slot 2 gets
  // attribute 9 in place of its mark but keeps its marker. Slot 5 is in effect and takes its
  // sign-extended mark as attribute, without a marker.
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "pair 14 13", "attrprintf 5 60 14 " + n(MESSAGES + 16 * 11),
                      "tinted 65533 61 6 12 208 192 142 0",  // x - 8 cut to 16 bits
                      "attrprintf 5 74 9 " + n(MESSAGES + 16 * 12), "tinted 65533 75 6 12 208 192 142 0",
                      "attrprintf 5 88 " + n(0xFFFFFFF0) + " " + n(MESSAGES + 16 * 13)}));
  // The plain list: zero marks, no markers.
  reg(R_A0) = CTX;
  reg(R_A1) = CHARACTER;
  reg(R_A2) = 5;
  reg(R_A3) = 60;
  run(eb::skill_list_draw::address);
  EXPECT_EQ(count("tinted"), 0u);
  // The marks still lie in memory with 14 for slot 0, so attribute 0 shows that the plain list
  // does not use them.
  EXPECT_EQ(seen[1], "attrprintf 5 60 0 " + n(MESSAGES + 16 * 11));
}

TEST_F(CharacterPanelTest, DistinctIds) {
  callee_arg_list checked;
  fake_logged(eb::id_weapon_check::address, "", [&] {
    EXPECT_EQ(reg(R_A1), CHARACTER + 1256);
    EXPECT_EQ(reg(R_A3), IDS);
    // Only id 7 passes the check, which gives its line attribute 0; id 9 fails and is drawn with
    // attribute 10.
    reg(R_V0) = reg(R_A2) == 7 ? 1 : 0;
  });
  checked.bind(call_log, eb::id_weapon_check::address, 2);
  auto draw = [&] {
    reg(R_A0) = CTX;
    reg(R_A1) = IDS;
    reg(R_A2) = CHARACTER + 1256;
    reg(R_A3) = 30;
    reg(R_T0) = 100;
    reg(R_T1) = 0xFFF4;  // a pitch of -12
    run(eb::distinct_id_list_draw::address);
  };
  draw();
  // With no id stored yet, one line appears, using entry 0 of the id table and the call without an
  // attribute.
  EXPECT_EQ(seen, (std::vector<std::string>{"printf 30 100 " + n(0x08938478) + " " + n(MESSAGES + 16 * psp_load_u16(0x089ACEEC))}));
  // The zero and the repeated 7 and 9 are skipped without leaving a gap: five bytes give two
  // lines, at y 100 and 100 - 12 = 88.
  const u8 list[5] = {7, 0, 9, 7, 9};
  for (u32 i = 0; i < 5; ++i) psp_store_u8(IDS + i, list[i]);
  // Halfword entries: offset 14 is id 7 and offset 18 is id 9.
  psp_store_u16(0x089ACEEC + 14, 70);
  psp_store_u16(0x089ACEEC + 18, 90);
  draw();
  EXPECT_EQ(checked, (std::vector<u32>{7, 9}));
  EXPECT_EQ(seen, (std::vector<std::string>{"attrprintf 30 100 0 " + n(MESSAGES + 16 * 70),
                                            "attrprintf 30 88 10 " + n(MESSAGES + 16 * 90)}));
}

TEST_F(CharacterPanelTest, BreakdownTable) {
  psp_store_u16(0x089AC8D8, 1);
  psp_store_u16(0x089AC8DC, 2);
  for (u32 i = 0; i < 5; ++i) {
    psp_store_u32(0x0893AEB8 + 4 * i, i);
    psp_store_u8(0x0893AEAC + 5 + i, 200 + i);
  }
  // Page 1 of 2 rows a page: rows 2 and 3 of the list; row 2 unmarked, row 3 marked.
  auto row = [](u32 r, u32 flags, std::vector<u32> values) {
    // A row is 18 bytes: flags at +2, name index at +3, seven signed values from +4 and their
    // seven attributes from +11.
    const u32 a = CTX + 1668 + 18 * r;
    psp_store_u8(a + 2, flags);
    psp_store_u8(a + 3, 5);
    for (u32 j = 0; j < 7; ++j) psp_store_u8(a + 4 + j, values[j]);
    for (u32 j = 0; j < 7; ++j) psp_store_u8(a + 11 + j, 20 + j);
  };
  row(2, 0x01, {3, 0, 0xFF, 0, 0, 0, 0});
  row(3, 0x02, {1, 1, 0, 0, 0, 0, 9});
  row(4, 0x01, {2, 0, 0, 0, 0, 0, 0});  // in use, but past the page's two rows
  psp_store_u16(0x089ACC70 + 10, 6);
  psp_store_u32(WORK + 0xF7A554, 8);  // a quarter of the pulse: sine 1
  auto draw = [&](u32 flag, u32 slot) {
    reg(R_A0) = CTX;
    reg(R_A1) = 10;
    reg(R_A2) = 20;
    // Only the low byte is the page. Page 1 at two rows a page starts at row 2.
    reg(R_A3) = 0x101;  // page 1
    reg(R_T0) = flag;
    reg(R_T1) = 2;
    reg(R_T2) = slot;
    run(eb::equip_breakdown_table_draw::address);
  };
  // Maps slot 6 to column 4, which puts the header frame at x 76 + 4 x 24 = 172.
  psp_store_u8(0x089385A0 + 6, 4);
  draw(1, 6);
  EXPECT_EQ(seen[0], "pair 12 14");
  EXPECT_EQ(seen[1], "attr 5");
  EXPECT_EQ(seen[2], "printf 10 20 " + n(0x08938478) + " " + n(MESSAGES + 16));
  EXPECT_EQ(seen[3], "rgb 172 19 254 254 64 422");  // column 4; 223 + 31, 32 + 32
  EXPECT_EQ(seen[4], "sprite 79 18 500");
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(seen[5 + i], "sprite " + n(103 + 24 * i) + " 18 " + n(200 + i));
  // Cell j sits at x 76 + 24 x j. In row 2 the zeros before the total are left blank and 0xFF
  // prints as -1. In the marked row 3 the two cells holding 1 show message 2 instead of a number.
  const std::vector<std::string> rows = {
      "pair 12 14", "attrprintf 10 36 3 " + n(MESSAGES + 96), "pair 14 14",
      "attrprintf_b 76 36 20 " + n(0x089385A8) + " 3", "attrprintf_b 124 36 22 " + n(0x089385A8) + " " + n(0xFFFFFFFF),
      "attrprintf_b 220 36 26 " + n(0x089385B0) + " 0",  // a total of 0 is still printed
      "attr " + n(0xFFFFFFFF), "pair 12 14", "layout 10 52 " + n(0x08938478) + " " + n(MESSAGES + 96), "pair 14 14",
      "printf 76 52 " + n(0x08938478) + " " + n(MESSAGES + 32), "printf 100 52 " + n(0x08938478) + " " + n(MESSAGES + 32)};
  EXPECT_EQ(std::vector<std::string>(seen.begin() + 10, seen.begin() + 10 + rows.size()), rows);
  EXPECT_EQ(count("rect 74 36 1 11"), 1u);
  EXPECT_EQ(count("rect 218 52 1 11"), 1u);
  EXPECT_EQ(count("rect "), 14u);  // seven lines for each of the two rows
  EXPECT_EQ(seen.back(), "rect8888 123 34 23 16 178");
  // No frame for a slot of 7 or more; no highlight without the flag.
  draw(0, 255);
  EXPECT_EQ(count("rgb"), 0u);
  EXPECT_EQ(count("rect8888"), 0u);
  // Only marked rows: no lines and no highlight.
  row(2, 0x02, {1, 0, 0, 0, 0, 0, 0});
  draw(1, 255);
  EXPECT_EQ(count("rect"), 0u);
  // A page whose first row ends the list: heading and icons only.
  psp_store_u8(CTX + 1668 + 18 * 2 + 2, 0);
  draw(1, 255);
  EXPECT_EQ(seen.size(), 9u);
}

// Draws pages 0, 1 and 3 with the sub-panels faked, so the checks cover the layout arithmetic, the
// conversion of each value and the choice of page content.
TEST_F(CharacterPanelTest, Pages) {
  u32 points = 500, next = 400;
  std::vector<std::string> box_fields;
  fake_fn(eb::menu_list_page_count::address, [&] {
    EXPECT_EQ(reg(R_A1), 9u);
    reg(R_V0) = 0x1FF;  // the total is a byte: 0xFF + 2 = 1
  });
  fake_fn(eb::sprintf::address, [&] { seen.push_back("sprintf " + n(reg(R_A1))); });
  // Supplies a layout with X 30, Y 50 and a line pitch of 14, so row 7 lands at 50 + 7 x 14 = 148.
  fake_fn(eb::ui_layout_copy_offset::address, [&] {
    EXPECT_EQ(reg(R_A1), 0x0893B018u);
    EXPECT_EQ(reg(R_A3) | reg(R_T0), 0u);  // no offsets
    for (u32 i = 0; i < 40; ++i) psp_store_u8(reg(R_A0) + i, 0);
    psp_store_u16(reg(R_A0) + 12, 30);
    psp_store_u16(reg(R_A0) + 14, 50);
    psp_store_u16(reg(R_A0) + 16, 14);
  });
  fake_fn(eb::ui_icon_draw_by_kind::address, [&] {
    box_fields.push_back(n(psp_load_u16(reg(R_A1) + 6)) + " " + n(psp_load_u16(reg(R_A1) + 18)) + " " +
                         n(psp_load_u32(reg(R_A1) + 20)));
  });
  fake_fn(eb::ui_number_text_draw::address, [&] { seen.push_back("indicator " + n(reg(R_A2)) + " " + n(reg(R_A3))); });
  fake_fn(eb::ui_text_line_draw::address, [&] { seen.push_back("heading " + n(reg(R_A2))); });
  fake_fn(eb::equip_attr_name_print::address, [&] { seen.push_back("attrline " + n(reg(R_A1)) + " " + n(reg(R_A2))); });
  fake_fn(eb::text_put_wide_at::address, [&] { seen.push_back("wide " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3))); });
  // Answers through three pointers. The two numbers are captured by reference, so the test can
  // change them between pages.
  fake_fn(eb::rank_points_get::address, [&] {
    psp_store_u8(reg(R_A1), 3);
    psp_store_u32(reg(R_A2), points);
    psp_store_u32(reg(R_A3), next);
  });
  // The answer 2 selects word 2 of the table at 0x0893ABBC, set to 150 below.
  fake_fn(eb::equip_attr_byte::address, [&] { reg(R_V0) = 2; });
  // The bit above the low halfword must be dropped: the page is expected to use 300, giving 450
  // after the scaling.
  fake_fn(eb::player_float_to_short_update::address, [&] { reg(R_V0) = 0x10000 + 300; });
  fake_fn(eb::equipment_list_draw::address, [&] { seen.push_back("equipment " + n(reg(R_A2))); });
  fake_fn(eb::armour_pair_one_present::address, [&] { reg(R_V0) = 1; });
  fake_fn(eb::menu_game_data_line::address, [&] { seen.push_back("dataline " + n(reg(R_A1))); });
  // Side list position: X 300, Y 40 and pitch 12, so its first line is at 40 + 12 = 52.
  psp_store_u16(0x0893B038, 300);
  psp_store_u16(0x0893B03A, 40);
  psp_store_u16(0x0893B03C, 12);
  psp_store_u16(0x089AC8C4, 1);
  psp_store_u16(0x089AC8C6, 2);
  psp_store_u16(0x089AC8C8, 3);
  psp_store_u16(CHARACTER + 1582, 0xFFF7);  // -9
  // The halfword at +1054 is printed signed, as -1, but the one at +1058 is printed unsigned, as
  // 0x9000.
  psp_store_u16(CHARACTER + 1054, 0xFFFF);
  psp_store_u16(CHARACTER + 1058, 0x9000);
  psp_store_u32(0x0893ABBC + 8, 150);
  // The values print cut toward zero: 1.9 gives 1 and -2.5 gives -2.
  const f32 floats[5] = {1.9f, -2.5f, 3.0f, 4.0f, 5.0f};  // +924 .. +940
  for (u32 i = 0; i < 5; ++i) psp_store_float(CHARACTER + 924 + 4 * i, floats[i]);
  auto page = [&](u32 p) {
    // run clears only the log, so the box fields need their own reset.
    box_fields.clear();
    reg(R_A0) = CTX;
    reg(R_A1) = CHARACTER;
    reg(R_A2) = p;
    run(eb::character_pages_draw::address);
  };
  page(0);
  EXPECT_EQ(box_fields, (std::vector<std::string>{"224 11 " + n(0x089AC888)}));
  EXPECT_EQ(seen[1], "indicator 0 1");
  EXPECT_EQ(seen[2], "heading " + n(MESSAGES + 16));
  const std::string value = n(0x08938594);
  auto has = [&](const std::string& l) { return std::find(seen.begin(), seen.end(), l) != seen.end(); };
  EXPECT_EQ(count("printf 86 "), 7u);  // separators of rows 0 to 6 at X + 56
  EXPECT_EQ(count("printf 90 "), 4u);  // rows 7 to 10 at X + 60
  EXPECT_TRUE(has("attrline 100 64"));
  EXPECT_TRUE(has("wide 100 50 " + n(STATE + 1184)));
  EXPECT_TRUE(has("here " + n(0x08938548) + " " + n(points)));  // next below the points: one number
  EXPECT_TRUE(has("printf 104 148 " + value + " " + n(0xFFFFFFFF)));  // row 7: i16
  EXPECT_TRUE(has("printf 104 162 " + value + " " + n(0xFFFFFFFD)));  // row 8: -9 / 3 = -3
  EXPECT_TRUE(has("printf 104 176 " + value + " 450"));              // row 9: 300 x 150 / 100
  EXPECT_TRUE(has("printf 104 190 " + value + " " + n(0x9000)));
  EXPECT_TRUE(has("printf 231 148 " + value + " 1"));
  EXPECT_TRUE(has("printf 231 162 " + value + " " + n(0xFFFFFFFE)));
  EXPECT_TRUE(has("printf 231 190 " + value + " 5"));  // +940 on the fourth line
  EXPECT_TRUE(has("printf 231 204 " + value + " 4"));  // +936 on the fifth
  // The id list (all zero here): its empty line at the side list's first line.
  EXPECT_TRUE(has("printf 300 52 " + n(0x08938478) + " " + n(MESSAGES + 16 * psp_load_u16(0x089ACEEC))));
  EXPECT_EQ(count("dataline"), 0u);
  // Equal points and next: two numbers; network play takes row 6 from the data line.
  next = points;
  psp_store_u32(WORK + WORK_AREA_FLAGS, 1);
  page(0);
  EXPECT_TRUE(has("here " + n(MESSAGES + 48) + " " + n(points)));
  EXPECT_EQ(count("dataline"), 1u);
  page(1);
  EXPECT_EQ(box_fields, (std::vector<std::string>{"0 0 0"}));
  EXPECT_EQ(seen[2], "heading " + n(MESSAGES + 32));
  EXPECT_TRUE(has("equipment 0"));
  // No skill slot is filled in this test, so the page ends with the skill list's empty-list line.
  EXPECT_EQ(seen.back(), "attrprintf 300 52 0 " + n(MESSAGES + 16 * psp_load_u16(0x089ACD38)));
  // Page 3 shows breakdown page 1: nine rows a page, so the list's row 9 comes first.
  for (u32 r = 0; r < 12; ++r) {
    psp_store_u8(CTX + 1668 + 18 * r + 2, 1);
    psp_store_u8(CTX + 1668 + 18 * r + 3, r);
    psp_store_u16(0x089ACC70 + 2 * r, 30 + r);
  }
  page(3);
  EXPECT_TRUE(has("attrprintf 30 66 3 " + n(MESSAGES + 16 * 39)));
  EXPECT_EQ(seen[1], "indicator 3 1");
  EXPECT_TRUE(has("printf 30 50 " + n(0x08938478) + " " + n(MESSAGES + 16 * psp_load_u16(0x089AC8D8))));
}

}  // namespace
