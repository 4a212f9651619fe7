// The record list menu's step: the fall-back without the ready bit, the action choice, the
// picking over the tabs, the yes/no question, the swap and the delete, the receiving player on
// both paths and the hand-over's result.
#include <gtest/gtest.h>

#include <vector>

#include "game_records/eboot/game_state.h"
#include "game/eboot/ui_drawing/lobby_menu.h"
#include "game/eboot/ui_drawing/lobby_netlink.h"
#include "game/eboot/ui_drawing/record_list_menu.h"
#include "game/eboot/ui_drawing/ui_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace {

namespace ge = game::eboot;
using Words = std::vector<u32>;
using Drawn = UiDrawTest::Drawn;

constexpr u32 C = UiDrawTest::CONTEXT;
constexpr u32 GAME_STATE = 0x08B80200;
constexpr u32 SOUNDS = 0x08AA4000;
constexpr u32 CHARACTER = 0x08AC0000;
constexpr u32 NETLINK = 0x08B40000;
constexpr u32 REBUILD = 0x08AD0000;
constexpr u32 SOUND = ge::sound_effect_request::address;
constexpr u32 STATE = C + 1406, ACTION = C + 1407, HELP = C + 1532;

u32 saved(u32 n) { return GAME_STATE + 0x69BEC + 112 * n; }
u32 member(u32 n) { return NETLINK + NET_SESSION_MEMBERS + SESSION_MEMBER_SIZE * n; }

class RecordListMenuTest : public UiDrawTest {
 protected:
  void SetUp() override {
    UiDrawTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u32(LOBBY_SESSION_PTR, NETLINK);
    psp_store_u32(0x09CFBBC8, REBUILD);
    psp_store_u32(C + MENU_CONTEXT_PLAYER, CHARACTER);
    psp_store_u32(CHARACTER + 1556, 0x4);  // ready
    record(SOUND, 1);
    for (const u32 a : std::vector<u32>{ge::menu_button_latch::address, game::game_sub::game_state_record_clear::address,
                                        ge::netlink_member_record_set::address, ge::netlink_object_countdown::address,
                                        ge::menu_record_cursor_reset::address, ge::menu_context_reset_flags::address}) {
      record(a, 0);
    }
    // The cursor routines wrap over their count.
    const auto mover = [this](u32 minus, u32 plus) {
      return [this, minus, plus] {
        const u32 n = reg(R_A3), at = reg(R_A1), v = psp_load_u8(at);
        if ((reg(R_A2) & minus) != 0) {
          psp_store_u8(at, static_cast<u8>((v + n - 1) % n));
        } else if ((reg(R_A2) & plus) != 0) {
          psp_store_u8(at, static_cast<u8>((v + 1) % n));
        }
      };
    };
    fake_fn(ge::menu_context_input_b::address, mover(0x80, 0x20));
    fake_fn(ge::menu_cursor_input::address, mover(0x10, 0x40));
    fake_fn(ge::memcpy::address, [this] {
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, psp_load_u8(reg(R_A1) + i));
    });
    fake_fn(ge::memset::address, [this] {
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, static_cast<u8>(reg(R_A1)));
    });
    fake_fn(ge::memcmp::address, [this] {
      u32 r = 0;
      for (u32 i = 0; i < reg(R_A2) && r == 0; ++i) r = psp_load_u8(reg(R_A0) + i) - psp_load_u8(reg(R_A1) + i);
      reg(R_V0) = r;
    });
    fake_fn(ge::net_lobby_state_get::address, [] { guest_regs.r[R_V0] = 0x08B60000; });
    fake_fn(ge::net_member_slot_status::address, [this] { reg(R_V0) = slot_status; });
  }
  u32 step(u32 pad) {
    drawn.clear();
    run(ge::record_list_menu_step::address, {pad});
    return reg(R_V0);
  }
  std::vector<u32> sounds() const {
    std::vector<u32> s;
    for (const Drawn& d : drawn) {
      if (d.routine == SOUND) s.push_back(d.args[2]);
    }
    return s;
  }
  std::vector<u32> calls_to(u32 routine) const {
    std::vector<u32> a0;
    for (const Drawn& d : drawn) {
      if (d.routine == routine) a0.push_back(d.args[0]);
    }
    return a0;
  }
  static void use(u32 n, u32 flags) { psp_store_u8(saved(n), static_cast<u8>(flags)); }
  void pick(u32 state, u32 action, u32 tab, u32 row) {
    psp_store_u8(STATE, static_cast<u8>(state));
    psp_store_u8(ACTION, static_cast<u8>(action));
    psp_store_u8(C + MENU_CONTEXT_RECORD_TAB, static_cast<u8>(tab));
    psp_store_u8(C + MENU_CONTEXT_RECORD_ROW, static_cast<u8>(row));
    psp_store_u8(C + MENU_CONTEXT_RECORD_SELECTED, static_cast<u8>((tab == 0 ? 0 : tab == 1 ? 3 : 8) + row));
  }
  u32 slot_status = 0;
};

TEST_F(RecordListMenuTest, ActionChoice) {
  // No record in use: help 21, and a confirm is refused.
  psp_store_u8(ACTION, 1);
  EXPECT_EQ(step(0x10040), 0x10040u);
  EXPECT_EQ(psp_load_u8(ACTION), 2u);
  EXPECT_EQ(psp_load_u16(HELP), 21u);
  EXPECT_EQ(step(0x4000), 0x4000u);
  EXPECT_EQ(sounds(), (Words{21}));
  EXPECT_EQ(psp_load_u8(STATE), 0u);
  // A record with a negative first byte counts as used.
  use(12, 0x80);
  step(0x10);
  EXPECT_EQ(psp_load_u16(HELP), 19u);  // action 1 under the cursor
  // Without the ready bit a confirm is refused.
  psp_store_u32(CHARACTER + 1556, 0);
  step(0x4000);
  EXPECT_EQ(sounds(), (Words{21}));
  psp_store_u32(CHARACTER + 1556, 4);
  // Swap: the display mode, the persisted marks and the others cleared, the pick fields reset.
  struct Case {
    u32 action, help, mode;
  };
  const Case cases[] = {{1, 14, 2}, {2, 39, 4}, {0, 32, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    for (u32 k = 0; k < 13; ++k) psp_store_u8(C + MENU_CONTEXT_RECORD_MARKS + k, 0x50);
    for (u32 k = 0; k < 3; ++k) psp_store_u8(GAME_STATE + 0x6A19D + k, static_cast<u8>(7 + k));
    psp_store_u8(STATE, 0);
    psp_store_u8(ACTION, static_cast<u8>(c.action));
    psp_store_u8(C + MENU_CONTEXT_RECORD_FIRST_PICK, 3);
    psp_store_u8(C + MENU_CONTEXT_RECORD_SELECTED, 5);
    psp_store_u8(C + MENU_CONTEXT_RECORD_TAB, 2);
    psp_store_u32(C + MENU_CONTEXT_MENU_FLAGS, 0xFF);
    EXPECT_EQ(step(0x34000), 0x34000u);
    EXPECT_EQ(sounds(), (Words{19}));
    EXPECT_EQ(psp_load_u8(STATE), 1u);
    EXPECT_EQ(psp_load_u16(HELP), c.help);
    EXPECT_EQ(psp_load_u8(C + MENU_CONTEXT_RECORD_DISPLAY), c.mode);
    EXPECT_EQ(psp_load_u8(C + MENU_CONTEXT_RECORD_FIRST_PICK), 255u);
    EXPECT_EQ(psp_load_u8(C + MENU_CONTEXT_RECORD_SELECTED) | psp_load_u8(C + MENU_CONTEXT_RECORD_TAB) | psp_load_u8(C + MENU_CONTEXT_RECORD_ROW), 0u);
    EXPECT_EQ(psp_load_u32(C + MENU_CONTEXT_FIRST_RECORD), saved(0));
    EXPECT_EQ(psp_load_u32(C + MENU_CONTEXT_MENU_FLAGS), 0xFBu);
    EXPECT_EQ(psp_load_u8(C + MENU_CONTEXT_RECORD_MARKS + 1), c.action == 1 ? 8u : 0x50u);
    EXPECT_EQ(psp_load_u8(C + MENU_CONTEXT_RECORD_MARKS + 12), c.action == 1 ? 0u : 0x50u);
  }
}

TEST_F(RecordListMenuTest, PickingOverTabsAndBack) {
  // Tab 2 row 4 is record 12; a tab change resets the row; tab 1 row 0 up wraps to row 4.
  pick(1, 1, 2, 3);
  step(0x40);
  EXPECT_EQ(psp_load_u8(C + MENU_CONTEXT_RECORD_SELECTED), 12u);
  EXPECT_EQ(psp_load_u32(C + MENU_CONTEXT_FIRST_RECORD), saved(12));
  EXPECT_EQ(psp_load_u16(HELP), 14u);
  step(0x20);
  EXPECT_EQ(psp_load_u8(C + MENU_CONTEXT_RECORD_TAB), 0u);
  EXPECT_EQ(psp_load_u8(C + MENU_CONTEXT_RECORD_SELECTED), 0u);
  pick(2, 1, 1, 0);
  step(0x10);
  EXPECT_EQ(psp_load_u8(C + MENU_CONTEXT_RECORD_SELECTED), 7u);
  EXPECT_EQ(psp_load_u16(HELP), 34u);
  // Back in state 2: the first pick is forgotten, the selection kept.
  psp_store_u8(C + MENU_CONTEXT_RECORD_FIRST_PICK, 4);
  EXPECT_EQ(step(0x32000), 0x30000u);
  EXPECT_EQ(psp_load_u8(STATE), 1u);
  EXPECT_EQ(psp_load_u8(C + MENU_CONTEXT_RECORD_FIRST_PICK), 255u);
  EXPECT_EQ(psp_load_u8(C + MENU_CONTEXT_RECORD_SELECTED), 7u);
  EXPECT_EQ(sounds(), (Words{20}));
  // Back with up in state 1: the action choice again, and the row still moves.
  psp_store_u32(C + MENU_CONTEXT_MENU_FLAGS, 0);
  EXPECT_EQ(step(0x2010), 0x10u);
  EXPECT_EQ(psp_load_u8(STATE), 0u);
  EXPECT_EQ(psp_load_u32(C + MENU_CONTEXT_MENU_FLAGS), 4u);
  EXPECT_EQ(psp_load_u16(HELP), 19u);
  EXPECT_EQ(psp_load_u8(C + MENU_CONTEXT_RECORD_SELECTED), 6u);
}

TEST_F(RecordListMenuTest, PickConfirms) {
  struct Case {
    u32 state, action, selected, first, flags_sel, flags_first, next_state, help, sound, selector;
  };
  const Case cases[] = {
      {1, 0, 5, 255, 1, 0, 10, 40, 19, 0},     // hand over a used record
      {1, 0, 5, 255, 0, 0, 1, 32, 21, 0},      // an empty one is refused
      {1, 1, 5, 255, 0, 0, 2, 14, 19, 0},      // the first pick may be empty
      {2, 1, 5, 5, 1, 1, 2, 34, 21, 0},        // the same record twice
      {2, 1, 1, 2, 3, 3, 4, 34, 19, 0},        // both below 3: no question
      {2, 1, 1, 6, 1, 3, 3, 15, 19, 1},        // one flagged: yes/no, on no
      {2, 1, 4, 6, 1, 1, 4, 34, 19, 0},        // neither flagged
      {1, 2, 5, 255, 1, 0, 3, 31, 19, 1},      // delete a used record
      {1, 2, 5, 255, 0, 0, 1, 39, 21, 0},      // an empty one is refused
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.state << " " << c.action << " " << c.selected << " " << c.first);
    for (u32 n = 0; n < 13; ++n) use(n, 0);
    use(c.selected, c.flags_sel);
    if (c.first != 255 && c.first != c.selected) use(c.first, c.flags_first);
    pick(c.state, c.action, c.selected < 3 ? 0 : c.selected < 8 ? 1 : 2, c.selected < 3 ? c.selected : c.selected < 8 ? c.selected - 3 : c.selected - 8);
    psp_store_u8(C + MENU_CONTEXT_RECORD_FIRST_PICK, static_cast<u8>(c.first));
    psp_store_u8(C + MENU_CONTEXT_SELECTOR, 0);
    EXPECT_EQ(step(0x4000), 0x4000u);
    EXPECT_EQ(psp_load_u8(STATE), c.next_state);
    EXPECT_EQ(psp_load_u16(HELP), c.help);
    EXPECT_EQ(sounds(), (Words{c.sound}));
    EXPECT_EQ(psp_load_u8(C + MENU_CONTEXT_SELECTOR), c.selector);
  }
  EXPECT_EQ(psp_load_u8(C + MENU_CONTEXT_RECORD_FIRST_PICK), 255u);
  pick(1, 1, 1, 2);
  step(0x4000);
  EXPECT_EQ(psp_load_u8(C + MENU_CONTEXT_RECORD_FIRST_PICK), 5u);
}

TEST_F(RecordListMenuTest, QuestionAndFallBack) {
  use(1, 0x3);
  use(6, 0x7);
  pick(3, 1, 1, 3);
  psp_store_u8(C + MENU_CONTEXT_RECORD_FIRST_PICK, 1);
  // Left and right go to the latch.
  EXPECT_EQ(step(0x20), 0x20u);
  EXPECT_EQ(calls_to(ge::menu_button_latch::address), (Words{C}));
  EXPECT_EQ(drawn[0].args[2], 0xA0u);
  // Yes on a swap clears flag 0x2 of both records.
  EXPECT_EQ(step(0x4000), 0x4000u);
  EXPECT_EQ(psp_load_u8(STATE), 4u);
  EXPECT_EQ(psp_load_u8(saved(1)), 1u);
  EXPECT_EQ(psp_load_u8(saved(6)), 5u);
  EXPECT_EQ(sounds(), (Words{19}));
  // No, and back: state 1 without the first pick, circle out of the word.
  const u32 pads[][2] = {{0x4000, 0x4000}, {0x12000, 0x10000}, {0x6000, 0x4000}};
  for (const auto& p : pads) {
    psp_store_u8(STATE, 3);
    psp_store_u8(C + MENU_CONTEXT_RECORD_FIRST_PICK, 1);
    psp_store_u8(C + MENU_CONTEXT_SELECTOR, (p[0] & 0x4000) != 0 ? 1 : 0);
    EXPECT_EQ(step(p[0]), p[1]);
    EXPECT_EQ(psp_load_u8(STATE), 1u);
    EXPECT_EQ(psp_load_u8(C + MENU_CONTEXT_RECORD_FIRST_PICK), 255u);
    EXPECT_EQ(sounds(), (Words{20}));
  }
  // Yes on a delete changes no flag.
  psp_store_u8(STATE, 3);
  psp_store_u8(ACTION, 2);
  psp_store_u8(C + MENU_CONTEXT_SELECTOR, 0);
  step(0x4000);
  EXPECT_EQ(psp_load_u8(saved(6)), 5u);
  EXPECT_EQ(psp_load_u8(STATE), 4u);
  // Without the ready bit: back to state 0 first (state 4 does nothing then); 11 is kept.
  psp_store_u32(CHARACTER + 1556, 0);
  step(0);
  EXPECT_EQ(psp_load_u8(STATE), 0u);
  EXPECT_EQ(psp_load_u16(HELP), 20u);  // the action cursor ran: 18 + action 2
  psp_store_u8(STATE, 11);
  step(0x4000);
  EXPECT_EQ(psp_load_u8(STATE), 10u);
  // A state without a handler returns the word as it is.
  psp_store_u32(CHARACTER + 1556, 4);
  for (const u32 s : {5u, 9u, 12u, 200u}) {
    psp_store_u8(STATE, static_cast<u8>(s));
    EXPECT_EQ(step(0x12345), 0x12345u);
    EXPECT_TRUE(drawn.empty());
    EXPECT_EQ(psp_load_u8(STATE), s);
  }
}

TEST_F(RecordListMenuTest, SwapAndDelete) {
  for (u32 b = 0; b < 112; ++b) {
    psp_store_u8(saved(2) + b, static_cast<u8>(b));
    psp_store_u8(saved(9) + b, static_cast<u8>(0xFF - b));
  }
  for (u32 k = 0; k < 13; ++k) psp_store_u8(C + MENU_CONTEXT_RECORD_MARKS + k, static_cast<u8>(0x10 + k));
  psp_store_u16(GAME_STATE + 0x6A1A0, 0xFFFF);
  pick(4, 1, 2, 1);
  psp_store_u8(C + MENU_CONTEXT_RECORD_FIRST_PICK, 2);
  EXPECT_EQ(step(0x12000), 0x12000u);
  for (u32 b = 0; b < 112; ++b) {
    ASSERT_EQ(psp_load_u8(saved(9) + b), b) << b;
    ASSERT_EQ(psp_load_u8(saved(2) + b), 0xFF - b) << b;
  }
  EXPECT_EQ(psp_load_u8(C + MENU_CONTEXT_RECORD_MARKS + 2), 0x19u);
  EXPECT_EQ(psp_load_u8(C + MENU_CONTEXT_RECORD_MARKS + 9), 0x12u);
  EXPECT_EQ(psp_load_u8(GAME_STATE + 0x6A19D + 2), 0x19u);
  EXPECT_EQ(psp_load_u8(GAME_STATE + 0x6A19D), 0x10u);
  EXPECT_EQ(psp_load_u8(STATE), 1u);
  EXPECT_EQ(psp_load_u8(C + MENU_CONTEXT_RECORD_FIRST_PICK), 255u);
  EXPECT_EQ(calls_to(game::game_sub::game_state_record_clear::address), (Words{REBUILD}));
  EXPECT_EQ(psp_load_u16(GAME_STATE + 0x6A1A0), 0xFFFFu);

  // Delete record 5: zeros, bit 5 and its pair cleared, circle added to the word.
  psp_store_u32(GAME_STATE + 0x6A1A8 + 40, 0x11);
  psp_store_u32(GAME_STATE + 0x6A1A8 + 44, 0x22);
  psp_store_u32(GAME_STATE + 0x6A1A8 + 48, 0x33);
  psp_store_u8(saved(5), 1);
  psp_store_u8(saved(5) + 111, 9);
  pick(4, 2, 1, 2);
  EXPECT_EQ(step(0x14000), 0x6000u);
  EXPECT_EQ(psp_load_u8(saved(5)) | psp_load_u8(saved(5) + 111), 0u);
  EXPECT_EQ(psp_load_u16(GAME_STATE + 0x6A1A0), 0xFFDFu);
  EXPECT_EQ(psp_load_u32(GAME_STATE + 0x6A1A8 + 40) | psp_load_u32(GAME_STATE + 0x6A1A8 + 44), 0u);
  EXPECT_EQ(psp_load_u32(GAME_STATE + 0x6A1A8 + 48), 0x33u);
  EXPECT_EQ(psp_load_u8(STATE), 4u);
  EXPECT_EQ(calls_to(game::game_sub::game_state_record_clear::address), (Words{REBUILD}));
}

TEST_F(RecordListMenuTest, ReceivingPlayerLocalPath) {
  psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 3);
  struct Case {
    u32 own, cursor, pad, after;
  };
  const Case cases[] = {{3, 2, 0x40, 0}, {0, 1, 0x10, 3}, {2, 3, 0x50, 1}, {1, 0, 0x10, 3}, {1, 3, 0x40, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.own * 100 + c.cursor);
    psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, static_cast<u8>(c.own));
    psp_store_u8(STATE, 10);
    psp_store_u8(C + MENU_CONTEXT_GIVE_TARGET, static_cast<u8>(c.cursor));
    EXPECT_EQ(step(c.pad), c.pad);
    EXPECT_EQ(psp_load_u8(C + MENU_CONTEXT_GIVE_TARGET), c.after);
    EXPECT_EQ(sounds(), (Words{23}));
  }
  // Circle wins over cross.
  psp_store_u8(STATE, 10);
  EXPECT_EQ(step(0x16000), 0x4000u);  // the mask keeps 16 bits
  EXPECT_EQ(psp_load_u8(STATE), 1u);
  EXPECT_EQ(psp_load_u16(HELP), 32u);
  EXPECT_EQ(sounds(), (Words{20}));
  // Cross on an absent slot is refused; on a present one the request is made, no sound.
  psp_store_u8(STATE, 10);
  psp_store_u8(C + MENU_CONTEXT_GIVE_TARGET, 2);
  EXPECT_EQ(step(0x4000), 0x4000u);
  EXPECT_EQ(sounds(), (Words{21}));
  psp_store_u8(GAME_STATE + 48 + 280, 1);
  psp_store_u8(C + MENU_CONTEXT_RECORD_SELECTED, 7);
  for (u32 b = 0; b < 16; ++b) psp_store_u8(saved(7) + 96 + b, static_cast<u8>(0xC0 + b));
  EXPECT_EQ(step(0x4000), 0u);
  EXPECT_TRUE(sounds().empty());
  EXPECT_EQ(psp_load_u8(STATE), 11u);
  EXPECT_EQ(psp_load_u8(CHARACTER + 1481), 2u);
  EXPECT_EQ(psp_load_u32(CHARACTER + 1496), 7u);
  EXPECT_EQ(psp_load_u8(CHARACTER + 1500), 0xC0u);
  EXPECT_EQ(psp_load_u8(CHARACTER + 1515), 0xCFu);
  EXPECT_EQ(psp_load_u32(CHARACTER + 1556), 0x44u);
  // The result: not taken goes back to 10; taken resets the menu.
  EXPECT_EQ(step(0x4000), 0x4000u);
  EXPECT_EQ(psp_load_u8(STATE), 10u);
  EXPECT_EQ(sounds(), (Words{21}));
  psp_store_u8(STATE, 11);
  psp_store_u32(CHARACTER + 1556, 0x8);
  EXPECT_EQ(step(0x4000), 0u);
  EXPECT_EQ(calls_to(ge::menu_context_reset_flags::address), (Words{C}));
  EXPECT_EQ(sounds(), (Words{19}));
  EXPECT_EQ(psp_load_u8(STATE), 11u);
}

TEST_F(RecordListMenuTest, ReceivingPlayerLinkPath) {
  psp_store_u32(GAME_STATE + GAME_STATE_FLAGS, 1);
  psp_store_u8(NETLINK + NET_SESSION_MEMBER_COUNT, 2);
  for (u32 b = 0; b < 8; ++b) psp_store_u8(member(1) + b, static_cast<u8>(0x20 + b));
  psp_store_u8(member(0) + 1, 1);  // both differ from the local state's zeros
  psp_store_u8(STATE, 10);
  psp_store_u8(C + MENU_CONTEXT_GIVE_TARGET, 0);
  step(0x40);
  EXPECT_EQ(psp_load_u8(C + MENU_CONTEXT_GIVE_TARGET), 1u);  // the cursor routine over 3
  EXPECT_TRUE(sounds().empty());
  // Member out, or busy: refused.
  psp_store_u8(member(1) + SESSION_MEMBER_STATE, 5);
  EXPECT_EQ(step(0x4000), 0x4000u);
  EXPECT_EQ(sounds(), (Words{21}));
  psp_store_u8(member(1) + SESSION_MEMBER_STATE, 0);
  slot_status = 1;
  step(0x4000);
  EXPECT_EQ(sounds(), (Words{21}));
  // No member behind the row: refused.
  psp_store_u8(C + MENU_CONTEXT_GIVE_TARGET, 2);
  slot_status = 0;
  step(0x4000);
  EXPECT_EQ(sounds(), (Words{21}));
  EXPECT_EQ(psp_load_u8(STATE), 10u);
  // Accepted: the member's eight bytes, the record to the member, the countdown.
  psp_store_u8(C + MENU_CONTEXT_GIVE_TARGET, 1);
  psp_store_u8(C + MENU_CONTEXT_RECORD_SELECTED, 4);
  EXPECT_EQ(step(0x4000), 0u);
  for (u32 b = 0; b < 8; ++b) EXPECT_EQ(psp_load_u8(CHARACTER + 1486 + b), 0x20 + b) << b;
  EXPECT_EQ(psp_load_u8(STATE), 11u);
  ASSERT_EQ(calls_to(ge::netlink_member_record_set::address), (Words{NETLINK}));
  EXPECT_EQ(drawn[0].args[1], member(1));
  EXPECT_EQ(drawn[0].args[2], saved(4));
  EXPECT_EQ(calls_to(ge::netlink_object_countdown::address), (Words{NETLINK}));
  // Taken: the link path's reset.
  psp_store_u32(CHARACTER + 1556, 0xC);
  EXPECT_EQ(step(0), 0u);
  EXPECT_EQ(calls_to(ge::menu_record_cursor_reset::address), (Words{C}));
}

}  // namespace
