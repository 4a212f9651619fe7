/*
 * Runs slot_choice_input one frame at a time and checks the result in v0, the ordered log of its
 * calls and the slot cursor byte. Each frame starts from a mode and slot written into the flow,
 * while the answers about locks, occupancy and cursor steps come from fixture fields. One test
 * covers cross and its accept rules, the other circle and the cursor.
 */
#include "game/lobby_task/menu_screens/talk_flow_test_fixture.h"

namespace {

using namespace talk_flow_test;

class SlotChoiceTest : public TalkFlowTest {
 protected:
  bool fakes_slot_choice() const override { return false; }
  u32 choose(u32 mode, u32 slot) {
    psp_store_u8(FLOW + 1, mode);
    psp_store_u8(FLOW + 2, slot);
    clear_log();
    reg(R_A0) = FLOW;
    call(lt::slot_choice_input::address);
    return reg(R_V0);
  }
};

TEST_F(SlotChoiceTest, CrossAcceptsOrRefuses) {
  buttons = 0x4000 | 0x2000 | 0x10;  // cross wins over circle and the cursor
  // The masks hold one bit per slot: unlocked 4 is slot 2 alone, occupied 3 leaves slot 2 free.
  // Mode 0 asks about occupancy; modes 1 and 5 compare the level instead, where 1 passes and 2 is
  // refused.
  struct Case {
    u32 mode, slot, unlocked, occupied, level;
    Events want;
    u32 result;
  } const cases[] = {
      {0, 0, 1, 0, 0, {"unlocked? 0", "occupied? 0", "sound 19"}, 0},
      {0, 0, 1, 1, 0, {"unlocked? 0", "occupied? 0", "sound 21"}, 2},
      {0, 1, 1, 0, 0, {"unlocked? 1", "sound 21"}, 2},
      {0, 2, 4, 3, 0, {"unlocked? 2", "occupied? 2", "sound 19"}, 0},
      {1, 1, 2, 0, 1, {"unlocked? 1", "sound 19"}, 0},
      {1, 1, 2, 0, 2, {"unlocked? 1", "sound 21"}, 2},
      {5, 2, 4, 0, 0, {"unlocked? 2", "sound 19"}, 0},
      {2, 0, 0, 0, 0, {"unlocked? 0", "sound 21"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.slot));
    unlocked_mask = c.unlocked;
    occupied_mask = c.occupied;
    psp_store_u16(SLOT_LEVELS + 40 * c.slot, c.level);
    EXPECT_EQ(choose(c.mode, c.slot), c.result);
    EXPECT_EQ(lines(), c.want);
    EXPECT_EQ(u8_at(2), c.slot);
  }
}

TEST_F(SlotChoiceTest, CircleCancelsElseTheCursorMoves) {
  buttons = 0x2000 | 0x40;
  EXPECT_EQ(choose(0, 1), 3u);
  EXPECT_EQ(lines(), (Events{"sound 20"}));
  // Only the low 16 bits of the pad count.
  buttons = 0x40000 | 0x40;
  cursor_to = 2;
  EXPECT_EQ(choose(1, 1), 2u);
  EXPECT_EQ(lines(), (Events{"cursor 1"}));
  EXPECT_EQ(u8_at(2), 2u);
  // Other buttons (here 0x1, next to none of the tested bits) only move the cursor.
  buttons = 0x0001 | 0x1000;
  cursor_to = 1;
  EXPECT_EQ(choose(0, 1), 2u);
  EXPECT_EQ(lines(), (Events{"cursor 1"}));
  buttons = 0;
  cursor_to = 0x100;  // the low byte is stored
  // The cursor byte 0xFF is sign-extended before the call, so the log shows ffffffff.
  EXPECT_EQ(choose(0, 0xFF), 2u);
  EXPECT_EQ(lines(), (Events{"cursor ffffffff"}));
  EXPECT_EQ(u8_at(2), 0u);
}

}  // namespace
