// The em59 part-group display: each part's opacity from the model's or the fade level by group,
// the parts switched off by group and list index, the texture scroll command of groups 5 to 7
// and the answer of the others, and the fade target.
#include <gtest/gtest.h>

#include <bit>

#include "game/em59/monster/em59_handler_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace em59_test;
namespace em = game::em59;
namespace gt = game::game_task;
namespace eb = game::eboot;

using Log = std::vector<Call>;
// Drives the part-group display code against a small model in guest memory: a four-entry part
// list, the drawn entries it points into, and a one-word GE list. The model lookups and state
// queries are fakes whose answers come from fixture fields, so a case sets those fields, runs the
// entry and reads back the bytes or the command written. Several answers carry extra high bits to
// show that the code masks them.
constexpr u32 MODEL = 0x08D00000, PARTS = 0x08D01000, LIST = 0x08D02000, GE = 0x08D03000;
constexpr u32 QUERY = 0x08C30100;
// Deliberately neither sorted nor equal to the index, so mixing up list index and part number
// shows. Index 1 is part 2, whose opacity byte lies at PARTS + 16 * 2 + 3.
constexpr u32 LIST_PARTS[] = {5, 2, 9, 0};

class Em59PartDisplayTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    psp_store_u32(MONSTER + GAME_ACTOR_MODEL_DATA, MODEL);
    psp_store_u32(MONSTER + GAME_ACTOR_DRAWN_ENTRIES, PARTS);
    for (u32 i = 0; i < 4; ++i) psp_store_u8(LIST + i, LIST_PARTS[i]);
    logged_any(eb::model_record_byte16::address, "count", [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), group & 0xFFFF);
      // The code keeps the low byte, so 0x303 means three parts; without the mask the loop would
      // run far past the list.
      reg(R_V0) = 0x300 | count;
    });
    logged_any(eb::model_record_halfword18::address, "list", [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), group & 0xFFFF);
      EXPECT_EQ(reg(R_A2), 0u);
      reg(R_V0) = LIST;
    });
    logged(gt::actor_halfword_1908_get::address, "1908", [this] {
      EXPECT_EQ(reg(R_A1), 0u);
      expect_frame(32, 28);
      reg(R_V0) = bit_1908;
    });
    logged(em::em59_part_state_code::address, "code", [this] { reg(R_V0) = state_code; });
    // The two levels differ, so an opacity of 200 or 77 tells which field it was copied from.
    psp_store_u8(MONSTER + GAME_ACTOR_FADE_LEVEL, 200);
    psp_store_u8(MONSTER + EM59_MONSTER_FADE_LEVEL, 77);
  }
  u32 opacity(u32 i) { return psp_load_u8(PARTS + 16 * LIST_PARTS[i] + 3); }
  // Presets the opacities to 9, a value the display writes in none of the cases, so a part left
  // alone can be told from one that was written.
  void display(u32 g) {
    group = g;
    for (u32 i = 0; i < 4; ++i) psp_store_u8(PARTS + 16 * LIST_PARTS[i] + 3, 9);
    run(em::em59_part_group_set_display::address, g | 0x5A0000);  // only the low 16 bits count
  }
  u32 count = 3, bit_1908 = 0, state_code = 1, group = 0;
};

TEST_F(Em59PartDisplayTest, OpacityByGroupWithThePartsSwitchedOff) {
  struct Case {
    u32 group, part_state, bit, code;
    u32 want[3];
  };
  // Part state 0x80 is read as the signed value -128 and switches parts off just as 0 does. For
  // groups 2 and 5, an answer of 1 clears index 1 and any other tried clears index 2; 0x101 counts
  // as 1. Code 0x100 has a zero low byte, so it clears index 1 of group 8.
  const Case CASES[] = {
      {0, 1, 0, 1, {77, 77, 77}},    {3, 0, 1, 0, {77, 77, 77}},   {6, 0, 1, 0, {200, 200, 200}},
      {7, 0, 0, 0, {200, 200, 200}}, {1, 1, 0, 1, {77, 77, 77}},   {1, 0, 0, 1, {77, 0, 77}},
      {1, 0x80, 0, 1, {77, 0, 77}},  {4, 0, 0, 1, {0, 77, 77}},    {2, 1, 1, 1, {77, 0, 77}},
      {2, 1, 0, 1, {77, 77, 0}},     {2, 1, 0x101, 1, {77, 0, 77}}, {5, 1, 1, 1, {200, 0, 200}},
      {5, 1, 0, 1, {200, 200, 0}},   {8, 1, 1, 1, {0, 77, 77}},    {8, 1, 0, 0x100, {77, 0, 77}},
      {9, 0, 1, 0, {77, 77, 77}},    {0x10001, 0, 0, 1, {77, 0, 77}},  // the group's low 16 bits
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    psp_store_u8(MONSTER + GAME_ACTOR_PART_STATE, c.part_state);
    bit_1908 = c.bit;
    state_code = c.code;
    display(c.group);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(opacity(i), c.want[i]) << i;
    EXPECT_EQ(opacity(3), 9u);  // past the group's count
  }
  // With no parts the list is still looked up, but the loop is not entered and no state query is
  // made.
  count = 0;
  display(1);
  EXPECT_EQ(log, (Log{{"count", 1}, {"list", 1}}));
  EXPECT_EQ(opacity(0), 9u);
}

TEST_F(Em59PartDisplayTest, DrawSetupScrollsGroupsFiveToSeven) {
  struct Case {
    u32 group, marks, scroll;
    u32 v0;
    bool writes;
    f32 u;
  };
  // The offset is 1 - scroll / 32: 16 gives 0.5 and 31 gives 0.03125. 0xFFFF means no scroll and
  // gives 0, or 0.75 for group 7. Mark bit 0 stops group 7 from drawing, while group 5 ignores it.
  const Case CASES[] = {
      {6, 0, 0, 1, true, 1.0f},       {6, 0, 16, 1, true, 0.5f},     {6, 0, 0xFFFF, 1, true, 0.0f},
      {5, 1, 31, 1, true, 0.03125f},  {7, 0, 0xFFFF, 1, true, 0.75f}, {7, 1, 0, 0, false, 0.0f},
      {0x10007, 0, 0xFFFF, 1, true, 0.75f},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(&c - CASES);
    psp_store_u32(GE_LIST_CURSOR_PTR, GE);
    psp_store_u32(GE, 0xEEEEEEEE);
    psp_store_u8(MONSTER + GAME_ACTOR_FINAL_MARKS, c.marks);
    psp_store_u16(MONSTER + EM59_MONSTER_MODE_HOLD, c.scroll);
    run(em::em59_part_group_draw_setup::address, c.group);
    EXPECT_EQ(reg(R_V0), c.v0);
    EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), c.writes ? GE + 4 : GE);
    // The command sits in the top byte and the float loses its low 8 bits to fit: 0.5 is
    // 0x3F000000, so the word becomes 0x4A3F0000. When nothing is drawn, both the fill value and
    // the cursor must stay.
    EXPECT_EQ(psp_load_u32(GE), c.writes ? 0x4A000000u | (std::bit_cast<u32>(c.u) >> 8) : 0xEEEEEEEEu);
  }
  // Other groups answer from the monster's fade level and must leave the GE list cursor where it
  // was.
  for (const u32 g : {0u, 3u, 8u}) {
    psp_store_u32(GE_LIST_CURSOR_PTR, GE);
    for (const u32 level : {0u, 1u}) {
      psp_store_u8(MONSTER + EM59_MONSTER_FADE_LEVEL, level);
      run(em::em59_part_group_draw_setup::address, g);
      EXPECT_EQ(reg(R_V0), level);
      EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), GE);
    }
  }
}

TEST_F(Em59PartDisplayTest, FadeTargetFromTheQuery) {
  psp_store_u32(VTABLE + EM59_MONSTER_VT_MODE_QUERY, QUERY);
  // Only the low byte of the answer counts: 0x101 gives 0 like 1, while 0 and 2 give 255.
  for (const u32 answer : {1u, 0u, 2u, 0x101u}) {
    logged(QUERY, "query", [this, answer] {
      expect_frame(16, 12);
      reg(R_V0) = answer;
    });
    run(em::em59_fade_target::address);
    EXPECT_EQ(reg(R_V0), (answer & 0xFF) == 1 ? 0u : 255u) << answer;
  }
}

}  // namespace
