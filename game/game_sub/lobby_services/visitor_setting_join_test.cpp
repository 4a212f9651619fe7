// The lobby menu's visitor setting (mode 0) and join (mode 4) handlers.
#include <gtest/gtest.h>

#include "game/game_sub/lobby_services/lobby_menu_test_fixture.h"
#include "game_records/eboot/menu_context.h"

namespace {

namespace gs = game::game_sub;
namespace lt = game::lobby_task;

// Runs the visitor setting and join handlers one frame at a time against emulated memory. A test
// seeds bytes of the menu record, passes that frame's buttons to step, then checks the returned
// code, the record, the visitor or game state bytes and the sounds. In these tests 2 means stay, 3
// means go back and 0 means the choice was carried out. The join tests replace the controller and
// roster calls with fakes that append markers to a shared log, so both the calls and their order
// can be compared.
constexpr u32 CONTROLLER = 0x09B50000;

class VisitorSettingTest : public LobbyMenuTest {
 protected:
  u32 step(u32 pressed) { return run_handler(gs::visitor_setting_menu_step::address, pressed); }
  static u32 setting(u32 i) { return psp_load_u8(GAME_STATE + GAME_STATE_RECORD_MARKS + i); }
};

// The help line is 25 plus the cursor, so cursor 0 gives 25 and cursor 5 gives 30. The flags start
// at 0x08 and must end at exactly 0x05, so the old bit may not survive.
TEST_F(VisitorSettingTest, TheHelpLineFollowsTheCursor) {
  set(LOBBY_MENU_RECORD_DISPLAY_FLAGS, 0x08);
  for (u32 k = 0; k < 6; ++k) {
    set(LOBBY_MENU_RECORD_CURSOR, k);
    EXPECT_EQ(step(0), 2u);
    EXPECT_EQ(row_counts(), std::vector<u32>{6});
    EXPECT_EQ(at(LOBBY_MENU_RECORD_HELP_LINE), 25 + k);
    EXPECT_EQ(at(LOBBY_MENU_RECORD_DISPLAY_FLAGS), 0x05u);
  }
  // A move decides nothing in its frame.
  set(LOBBY_MENU_RECORD_CURSOR, 2);
  EXPECT_EQ(step(UP | CROSS), 2u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_HELP_LINE), 28u);
  EXPECT_EQ(setting(0), 0u);
  EXPECT_TRUE(sounds().empty());
}

// The stored value is the cursor plus one, except that cursor 5 stores 0. Cursor 3 over an old 2
// gives 4 and is accepted; cursor 4 over an old 5 gives 5 again and is refused.
TEST_F(VisitorSettingTest, CrossStoresANewSetting) {
  const struct {
    u32 row, cursor, before, result, after;
  } cases[] = {{1, 3, 2, 0, 4}, {2, 0, 0, 0, 1}, {0, 4, 5, 2, 5}, {1, 5, 3, 0, 0}, {2, 5, 0, 2, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.row << " " << c.cursor);
    psp_store_u8(GAME_STATE + GAME_STATE_RECORD_MARKS + c.row, c.before);
    set(LOBBY_MENU_RECORD_SETTING_MIRROR + c.row, c.before);
    set(LOBBY_MENU_RECORD_ROW, c.row);
    set(LOBBY_MENU_RECORD_CURSOR, c.cursor);
    set(LOBBY_MENU_RECORD_STEP, 4);
    set(LOBBY_MENU_RECORD_HELP_LINE, 1);
    set(LOBBY_MENU_RECORD_DISPLAY_FLAGS, 0);
    EXPECT_EQ(step(CROSS), c.result);
    EXPECT_EQ(setting(c.row), c.after);
    // The mirror byte in the record must stay equal to the game state byte, whether the choice was
    // stored or refused.
    EXPECT_EQ(at(LOBBY_MENU_RECORD_SETTING_MIRROR + c.row), c.after);
    if (c.result == 0) {
      EXPECT_TRUE(sounds().empty());
      EXPECT_EQ(at(LOBBY_MENU_RECORD_STEP), 3u);
      EXPECT_EQ(at(LOBBY_MENU_RECORD_HELP_LINE), 35u);
      EXPECT_EQ(at(LOBBY_MENU_RECORD_DISPLAY_FLAGS), 0x0Du);
    } else {
      EXPECT_EQ(sounds(), std::vector<u32>{7});
      EXPECT_EQ(at(LOBBY_MENU_RECORD_STEP), 4u);
      EXPECT_EQ(at(LOBBY_MENU_RECORD_HELP_LINE), 1u);
      EXPECT_EQ(at(LOBBY_MENU_RECORD_DISPLAY_FLAGS), 0x05u);
    }
  }
}

// Leaves the same step, help line and flags as an accepted setting; only the result, 3 instead of
// 0, tells the caller that nothing was chosen.
TEST_F(VisitorSettingTest, CircleGoesBackToThePicker) {
  set(LOBBY_MENU_RECORD_STEP, 4);
  EXPECT_EQ(step(CIRCLE), 3u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_STEP), 3u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_HELP_LINE), 35u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_DISPLAY_FLAGS), 0x0Du);
  EXPECT_TRUE(sounds().empty());
}

class VisitorJoinTest : public LobbyMenuTest {
 protected:
  void SetUp() override {
    LobbyMenuTest::SetUp();
    psp_store_u32(NETLINK_PEER_TABLE_PTR, CONTROLLER);
    psp_store_u32(PARTNER_MENU_STATE + LOBBY_MENU_RECORD_SERVED_VISITOR, visitor(6));
    // Starts at 1 so that a handler clearing it to 0 can be told from one that leaves it alone.
    psp_store_u8(MENU + MENU_CONTEXT_RANK_SOURCE, 1);
    fake_fn(lt::ctl_request_8000::address, [this] {
      EXPECT_EQ(reg(R_A0), CONTROLLER);
      log.push_back(0x8000);
    });
    fake_fn(lt::ctl_request_join::address, [this] {
      EXPECT_EQ(reg(R_A0), CONTROLLER);
      EXPECT_EQ(reg(R_A1), 1u);
      log.push_back(0x20000);
    });
    fake_fn(gs::roster_member_add::address, [this] {
      EXPECT_EQ(reg(R_A0), ROSTER);
      EXPECT_EQ(reg(R_A1), visitor(6));
      EXPECT_EQ(reg(R_A2), 0u);
      log.push_back(1);
    });
    fake_fn(gs::roster_visitor_slot_spot_set::address, [this] {
      EXPECT_EQ(reg(R_A0), ROSTER);
      EXPECT_EQ(reg(R_A1), 2u);
      EXPECT_EQ(reg(R_A2), 0u);
      log.push_back(2);
    });
    fake_fn(gs::roster_mark_joined_member::address, [this] {
      EXPECT_EQ(reg(R_A0), ROSTER);
      // The offset of 10 keeps this marker apart from the 1 and 2 logged by the other roster
      // fakes, while still recording the argument.
      log.push_back(10 + reg(R_A1));
    });
    set(LOBBY_MENU_RECORD_ROW, 2);
    set(LOBBY_MENU_RECORD_STEP, 4);
  }
  u32 step(u32 pressed) { return run_handler(gs::visitor_join_menu_step::address, pressed); }
  static u32 served_state() { return psp_load_u8(visitor(6)); }
  std::vector<u32> log;
};

// With variant 1 no question is asked: a frame without buttons already sets bit 0x10 in the
// visitor's state (0x04 becomes 0x14) and sends only the 0x8000 request.
TEST_F(VisitorJoinTest, VariantOneMarksAtOnce) {
  set(LOBBY_MENU_RECORD_VARIANT, 1);
  psp_store_u8(visitor(6), 0x04);
  EXPECT_EQ(step(0), 0u);
  EXPECT_EQ(served_state(), 0x14u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_STEP), 5u);
  EXPECT_EQ(psp_load_u8(MENU + MENU_CONTEXT_RANK_SOURCE), 0u);
  EXPECT_EQ(log, std::vector<u32>{0x8000});
  EXPECT_EQ(at(LOBBY_MENU_RECORD_DISPLAY_FLAGS), 0x08u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_SUB_STATE), 0u);
}

TEST_F(VisitorJoinTest, TheQuestionOpensOnNo) {
  // The frame that opens the question doesn't take CROSS as an answer; it only puts the cursor on
  // No (1).
  EXPECT_EQ(step(CROSS), 2u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_SUB_STATE), 1u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_HELP_LINE), 24u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_YES_NO), 1u);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(step(LEFT), 2u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_YES_NO), 0u);
  EXPECT_EQ(sounds(), std::vector<u32>{1});
  // LEFT wins over RIGHT, and the cursor is already on Yes (0), so nothing moves and no sound is
  // played.
  EXPECT_EQ(step(LEFT | RIGHT), 2u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_YES_NO), 0u);
  EXPECT_TRUE(sounds().empty());
  EXPECT_EQ(step(RIGHT), 2u);
  EXPECT_EQ(at(LOBBY_MENU_RECORD_YES_NO), 1u);
  EXPECT_EQ(sounds(), std::vector<u32>{1});
  EXPECT_EQ(step(RIGHT), 2u);
  EXPECT_TRUE(sounds().empty());
  EXPECT_EQ(at(LOBBY_MENU_RECORD_DISPLAY_FLAGS), 0x18u);
  EXPECT_EQ(psp_load_u8(MENU + MENU_CONTEXT_RANK_SOURCE), 1u);
}

// Joining adds bit 0x20 to the state and keeps the others. Bit 0x40 decides the argument of the
// final mark: 0x04 logs 10 and 0x44 logs 11.
TEST_F(VisitorJoinTest, YesJoinsTheRoster) {
  for (const u32 state : {0x04u, 0x44u}) {
    // The fakes only append, so the second pass needs an empty log.
    log.clear();
    psp_store_u8(visitor(6), state);
    set(LOBBY_MENU_RECORD_SUB_STATE, 1);
    set(LOBBY_MENU_RECORD_YES_NO, 0);
    set(LOBBY_MENU_RECORD_STEP, 4);
    EXPECT_EQ(step(CROSS), 0u);
    EXPECT_EQ(served_state(), state | 0x20);
    EXPECT_EQ(log, (std::vector<u32>{0x20000, 1, 2, state == 0x44 ? 11u : 10u}));
    EXPECT_EQ(at(LOBBY_MENU_RECORD_STEP), 5u);
    EXPECT_EQ(psp_load_u8(MENU + MENU_CONTEXT_RANK_SOURCE), 0u);
  }
}

// CIRCLE is tried with the cursor on Yes to show that it goes back wherever the cursor stands;
// CROSS needs the cursor on No.
TEST_F(VisitorJoinTest, NoOrCircleGoesBack) {
  for (const u32 pressed : {CROSS, CIRCLE}) {
    set(LOBBY_MENU_RECORD_SUB_STATE, 1);
    set(LOBBY_MENU_RECORD_YES_NO, pressed == CROSS ? 1 : 0);
    set(LOBBY_MENU_RECORD_STEP, 4);
    set(LOBBY_MENU_RECORD_DISPLAY_FLAGS, 0x10);
    EXPECT_EQ(step(pressed), 3u);
    EXPECT_EQ(at(LOBBY_MENU_RECORD_STEP), 3u);
    EXPECT_EQ(at(LOBBY_MENU_RECORD_HELP_LINE), 38u);
    EXPECT_EQ(at(LOBBY_MENU_RECORD_DISPLAY_FLAGS), 0x08u);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(served_state(), 0u);
  }
}

// Sub-state 2 ignores CROSS but still writes the flags, whereas the shop step leaves them
// untouched in an unknown sub-state.
TEST_F(VisitorJoinTest, OtherSubStatesOnlyStay) {
  set(LOBBY_MENU_RECORD_SUB_STATE, 2);
  EXPECT_EQ(step(CROSS), 2u);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(at(LOBBY_MENU_RECORD_DISPLAY_FLAGS), 0x08u);
}

}  // namespace
