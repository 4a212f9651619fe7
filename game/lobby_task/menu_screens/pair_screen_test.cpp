// The two-item hand-over conversation (mode 57): its states through the state table and its close.
#include "game/lobby_task/menu_screens/talk_screen_test_fixture.h"

namespace {

using namespace talk_screen_test;

constexpr u32 RECORD = LOBBY + 0x12C64;
constexpr u32 PROGRESS = 0x08CD0000;
// The guest addresses of the six state blocks, indexed by state; they match the labels inside
// pair_screen_update.
constexpr u32 ROUTINES[6] = {0x09a94248, 0x09a94308, 0x09a943a4, 0x09a94420, 0x09a94444, 0x09a94454};

class PairScreenTest : public TalkScreenTest {
 protected:
  u32 held = 0;
  void SetUp() override {
    TalkScreenTest::SetUp();
    psp_store_u32(GAME_SUB_PROGRESS_PTR, PROGRESS);
    // The update jumps through this table in guest memory, so it must be filled before a frame
    // runs a state from 0 to 5.
    for (u32 i = 0; i < 6; ++i) psp_store_u32(PAIR_STATE_CASES + 4 * i, ROUTINES[i]);
    on(lt::consume_two_items::address, RECORD, "take two");
    on(lt::ctl_request_mode59::address, LOBBY, "mode 59");
    logged_line(eb::item_stock_list_build::address, "collect", {}, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      EXPECT_EQ(reg(R_A1), u32{PAIR_ITEM});
      EXPECT_EQ(reg(R_A2), 1u);
      EXPECT_EQ(reg(R_A3), RECORD + 8);
      // The returned count is what state 0 stores at RECORD + 4.
      reg(R_V0) = held;
    });
    logged_line(game::game_sub::item_detail_panel_draw::address, "panel", {}, [this] {
      EXPECT_EQ(reg(R_A0), PROGRESS);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 0x80808080u);
      EXPECT_EQ(reg(R_A3), 0u);
      EXPECT_EQ(reg(R_T0), RECORD + 8);
      // Logs the state at the moment of drawing, which shows that the confirm block changes the
      // state before it draws the panel.
      note(" " + std::to_string(reg(R_T1)) + " in state " + std::to_string(psp_load_u8(RECORD)));
    });
  }
  Log step(u32 s) { return frame(lt::pair_screen_update::address, RECORD, s); }
  static u32 state() { return psp_load_u8(RECORD); }
};

// Flag 61 must equal exactly 1 to lead to the closing page, so the answer 2 goes on to flag 60.
// Flag 60 counts as set for any nonzero word, such as 0x100.
TEST_F(PairScreenTest, OpeningByTheTwoFlags) {
  struct Case {
    std::vector<u32> flag61, flag60;
    Log want;
    u32 next;
  } const cases[] = {
      {{1}, {}, {"talk", "collect", "flag? 61", "page 10"}, 3},
      {{0}, {1}, {"talk", "collect", "flag? 61", "flag? 60", "page 5"}, 1},
      {{2}, {0x100}, {"talk", "collect", "flag? 61", "flag? 60", "page 5"}, 1},
      {{0}, {0}, {"talk", "collect", "flag? 61", "flag? 60", "flag! 60", "page 12"}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.next);
    held = 1;
    answers["flag? 61"] = c.flag61;
    answers["flag? 60"] = c.flag60;
    EXPECT_EQ(step(0), c.want);
    EXPECT_EQ(state(), c.next);
    EXPECT_EQ(psp_load_u32(RECORD + 4), 1u);
  }
}

// The answer 3 declines, 0 confirms and 2 does neither. One piece in each place is enough, since 1
// + 1 reaches 2, but an entry count of 0 means too few whatever the row holds, even 5 + 5.
TEST_F(PairScreenTest, AskCountsThePouchAndTheBoxTogether) {
  struct Case {
    u32 answer, count, pouch, box;
    Log want;
    u32 next;
  } const cases[] = {
      {3, 1, 2, 0, {"update", "page 9"}, 3},
      {0, 1, 1, 1, {"update", "page 7"}, 2},
      {0, 1, 0, 2, {"update", "page 7"}, 2},
      {0, 1, 1, 0, {"update", "page 8"}, 3},
      {0, 0, 5, 5, {"update", "page 8"}, 3},
      {0, 1, 0xFFFF, 0, {"update", "page 7"}, 2},  // read unsigned: 65535 pieces
      {2, 1, 2, 0, {"update"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.answer) + " " + std::to_string(c.pouch) + "+" + std::to_string(c.box));
    answers["update"] = {c.answer};
    psp_store_u32(RECORD + 4, c.count);
    psp_store_u16(RECORD + 10, c.pouch);
    psp_store_u16(RECORD + 12, c.box);
    psp_store_u32(LOBBY + 52, 5);
    EXPECT_EQ(step(1), c.want);
    EXPECT_EQ(state(), c.next);
    // The 5 stored beforehand survives only if no page is set. A page change leaves 0 here, and
    // the show-item path writes 0xFFFFFFFF after its page change, so the reverse order would lose
    // that value.
    EXPECT_EQ(psp_load_u32(LOBBY + 52), c.next == 2 ? 0xFFFFFFFFu : c.next == 3 ? 0u : 5u);
  }
}

// State 2 draws the panel on every answer, also in the frame that leaves it.
TEST_F(PairScreenTest, LaterStates) {
  struct Case {
    u32 state, answer;
    Log want;
    u32 next;
  } const cases[] = {
      {2, 3, {"update", "page 9", "panel 1 in state 3"}, 3},
      {2, 0, {"update", "take two", "panel 1 in state 4"}, 4},
      {2, 2, {"update", "panel 1 in state 2"}, 2},
      {3, 0, {"update"}, 0},
      {3, 3, {"update"}, 3},
      {5, 0, {"update"}, 4},
      {5, 2, {"update"}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.state) + " " + std::to_string(c.answer));
    answers["update"] = {c.answer};
    psp_store_u32(RECORD + 4, 1);
    // The mode and the busy byte start nonzero so that their clearing by the close can be seen.
    psp_store_u32(LOBBY, 57);
    psp_store_u8(LOBBY + 8, 1);
    EXPECT_EQ(step(c.state), c.want);  // no camera request on the close
    EXPECT_EQ(state(), c.next);
    if (c.next == 0) {
      EXPECT_EQ(psp_load_u32(LOBBY), 0u);
      EXPECT_EQ(psp_load_u8(LOBBY + 8), 0u);
      EXPECT_EQ(psp_load_u16(LOBBY + 26), 20u);
    }
  }
  // The request is made without leaving state 4, so a further frame in this state would ask again.
  EXPECT_EQ(step(4), (Log{"mode 59"}));
  EXPECT_EQ(state(), 4u);
  // These lie outside the table's six entries; 0x80 and 0xFF would be negative as signed bytes and
  // must not index it either.
  for (u32 s : {6u, 0x80u, 0xFFu}) {
    EXPECT_EQ(step(s), Log{}) << s;
    EXPECT_EQ(state(), s);
  }
}

TEST_F(PairScreenTest, Reset) {
  psp_store_u32(RECORD, 0xFFFFFFFF);
  reg(R_A0) = RECORD;
  call(lt::pair_record_reset::address);
  // Only the two low bytes are cleared, the state and byte +1; the upper halfword keeps its ones.
  EXPECT_EQ(psp_load_u32(RECORD), 0xFFFF0000u);
}

}  // namespace
