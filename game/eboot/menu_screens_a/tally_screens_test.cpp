// The tally computation over a small activity, and the tally and transfer screens frame by
// frame with their sounds, counts and closes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/menu_screens/menu_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace {

namespace ge = game::eboot;

constexpr u32 GAME_STATE = 0x08B00000;
constexpr u32 PANEL = 0x08A70000;
constexpr u32 QUEST = 0x08A80000;
constexpr u32 QUEST_RECORD = 0x08A81000;
constexpr u32 LINKED = 0x08A82000;
constexpr u32 SOUND = 0x08A40000;
constexpr u32 POUCH = GAME_STATE + 0x6AEA6;

class TallyTest : public MenuTest {
 protected:
  u32 mode46 = 1;
  std::vector<u32> best_calls;

  void SetUp() override {
    MenuTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(0x08A62C7C, QUEST);
    psp_store_u32(0x08A62CB4, PANEL);
    psp_store_u32(0x08A62D8C, SOUND);
    psp_store_u32(QUEST + 76, QUEST_RECORD);
    psp_store_u32(QUEST + 104, LINKED);
    psp_store_u32(QUEST_RECORD + 60, 7);  // base 70
    fake_fn(ge::obj_or_linked_word16::address, [] {
      EXPECT_EQ(reg_of(R_A0), QUEST);
      reg_of(R_V0) = reg_of(R_A1) == 0 ? psp_load_u32(QUEST + 16) : psp_load_u32(LINKED + 16);
    });
    fake_fn(ge::pouch_slot_ptr::address, [] {
      EXPECT_EQ(reg_of(R_A0), GAME_STATE);
      EXPECT_EQ(reg_of(R_A1), 0u);
      reg_of(R_V0) = POUCH;
    });
    fake_fn(ge::record_mode46_check::address, [this] {
      EXPECT_EQ(reg(R_A0), QUEST);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = mode46;
    });
    // best_tables_update runs for real on empty single-play tables of activity 21001: both enter.
    psp_store_u32(0x08A631A0, 0x08C00000);
    psp_store_u16(GAME_STATE + 0x6AF12, 21001);
    fake_fn(ge::timer_difference_seconds::address, [this] {
      best_calls.push_back(reg(R_A0));
      reg(R_V0) = 10;
    });
    fake_fn(ge::equip_attr_byte::address, [] { guest_regs.r[R_V0] = 0; });
    // Threshold row r: {r + 1, r + 5, r + 9} minutes, for 50, 20 and 10 percent.
    for (u32 r = 0; r < 10; ++r) {
      psp_store_u8(0x089A8708 + 3 * r, r + 1);
      psp_store_u8(0x089A8708 + 3 * r + 1, r + 5);
      psp_store_u8(0x089A8708 + 3 * r + 2, r + 9);
    }
    psp_store_u8(0x089A8728, 50);
    psp_store_u8(0x089A8729, 20);
    psp_store_u8(0x089A872A, 10);
    psp_store_u32(ITEM_DATA_TABLE + 16, 12345);  // item 0: counts 0 times
    psp_store_u32(PANEL + 284, 100);
  }
  static u32& reg_of(int r) { return guest_regs.r[r]; }
  u32 word(u32 offset) { return psp_load_u32(PANEL + offset); }
  void compute(u32 limit, u32 left) {
    psp_store_u32(LINKED + 16, limit);
    psp_store_u32(QUEST + 16, left);
    reg(R_A0) = PANEL;
    call(ge::tally_compute::address);
  }
};

TEST_F(TallyTest, TimeBonusByRowAndMinutes) {
  struct Case { u32 limit; u32 used_frames; u32 bonus; };
  const Case CASES[] = {
      {8999, 1, 35},                 // row 0 {1, 5, 9}: minute 0 gives 50 % of 70
      {9000, 1 + 1800, 14},          // row 0, minute 1
      {17999, 1 + 5 * 1800, 7},      // row 0, minute 5
      {9000, 1 + 9 * 1800, 0},       // row 0, minute 9: past the third threshold
      {18000, 1 + 1800, 35},         // row 1 {2, 6, 10}: minute 1
      {18000, 1 + 2 * 1800, 14},
      {90000, 1 + 9 * 1800, 35},     // blocks 10: row 9 {10, 14, 18}: minute 9
      {99000, 1 + 9 * 1800, 0},      // blocks 11: row 0 again
      {0xFFFFFFFF, 0, 35},           // a negative limit: row 0; (-1 - -1 - 1) / 1800 = 0
      {18000, 0, 35},                // frames left = limit: (0 - 1) / 1800 = 0
      {18000, 1800, 35},             // 1799 / 1800 = 0
      {18000, 0xFFFFFFFFu - 1799 - 1800, 35},  // minute -1: below every threshold
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.limit * 100 + c.used_frames);
    compute(c.limit, c.limit - c.used_frames);
    EXPECT_EQ(word(268), 70u);
    EXPECT_EQ(word(276), c.bonus);
  }
  // The bonus product wraps and divides unsigned: base (0x1999999A x 10 = 4 after the wrap).
  psp_store_u32(QUEST_RECORD + 60, 0x1999999A);
  compute(8999, 8998);
  EXPECT_EQ(word(268), 4u);
  EXPECT_EQ(word(276), 2u);
  psp_store_u32(QUEST_RECORD + 60, 0x0CCCCCCD);  // base 0x80000002: x 50 wraps to 100
  compute(8999, 8998);
  EXPECT_EQ(word(276), 1u);
}

TEST_F(TallyTest, CountersItemsAndTotal) {
  for (u32 k = 0; k < 90; ++k) psp_store_u16(0x089A872C + 2 * k, k + 1);
  psp_store_u16(QUEST + 1028 + 2 * 3, 10);
  psp_store_u16(QUEST + 1208 + 2 * 3, 4);    // (10 - 4) x 4
  psp_store_u16(QUEST + 1028 + 2 * 88, 5);   // 5 x 89
  psp_store_u16(QUEST + 1208 + 2 * 89, 1);   // a counter that went down: 65535 x 90
  psp_store_u16(QUEST + 1028 + 2 * 80, 1);   // 1 x 81
  psp_store_u16(POUCH, 5);
  psp_store_u16(POUCH + 2, 3);
  psp_store_u32(ITEM_DATA_TABLE + 24 * 5 + 16, 100);    // 3 x 100
  psp_store_u16(POUCH + 4 * 23, 6);
  psp_store_u16(POUCH + 4 * 23 + 2, 0xFFFE);
  psp_store_u32(ITEM_DATA_TABLE + 24 * 6 + 16, 7);      // -2 x 7
  psp_store_u16(POUCH + 4 * 24, 5);
  psp_store_u16(POUCH + 4 * 24 + 2, 99);      // the 25th slot never counts
  psp_store_u32(PANEL + 284, 150);
  psp_store_u32(PANEL + 292, 0x77);
  compute(8999, 8999 - 1);                    // bonus 35
  const u32 counters = 6 * 4 + 5 * 89 + 65535 * 90 + 81;
  EXPECT_EQ(word(272), counters);
  EXPECT_EQ(word(280), static_cast<u32>(300 - 14));
  EXPECT_EQ(word(288), (70 + counters + 35 + 286) * 150 / 100);
  EXPECT_EQ(best_calls, std::vector<u32>{PANEL});
  EXPECT_EQ(word(292), 3u);
  EXPECT_EQ(psp_load_u32(GAME_STATE + 0x679A8), (10u << 15) | 11 * (1 + 12 + 144 + 1728));  // no members
  psp_store_u32(GAME_STATE + 0x679A8, 0);
  psp_store_u32(GAME_STATE + 0x67B94, 0);
  // Any other mode answer leaves the marks; a percentage of 0 gives a total of 0.
  for (u32 mode : {0u, 0xFFFFFFFFu, 0x101u}) {
    mode46 = mode;
    psp_store_u32(PANEL + 292, 0x77);
    psp_store_u32(PANEL + 284, 0);
    compute(8999, 8999 - 1);
    EXPECT_EQ(word(292), 0x77u);
    EXPECT_EQ(word(288), 0u);
  }
  EXPECT_EQ(best_calls.size(), 1u);
  // Every counter and every carried slot counts: 90 changes of 1 with weight 1.
  for (u32 k = 0; k < 90; ++k) {
    psp_store_u16(0x089A872C + 2 * k, 1);
    psp_store_u16(QUEST + 1028 + 2 * k, 1);
    psp_store_u16(QUEST + 1208 + 2 * k, 0);
  }
  for (u32 s = 0; s < 25; ++s) {
    psp_store_u16(POUCH + 4 * s, 5);
    psp_store_u16(POUCH + 4 * s + 2, 1);
  }
  psp_store_u32(PANEL + 284, 100);
  compute(8999, 8999 - 1);
  EXPECT_EQ(word(272), 90u);
  EXPECT_EQ(word(280), 2400u);  // 24 slots of 100
  EXPECT_EQ(word(288), 70u + 90 + 35 + 2400);
}

// The two screens frame by frame.
class TallyScreenTest : public TallyTest {
 protected:
  std::vector<std::string> events;
  u32 handle = 0x5000;
  u32 buttons = 0;

  void SetUp() override {
    TallyTest::SetUp();
    for (u32 s = 0; s < 7; ++s) psp_store_u32(0x08931910 + 4 * s, 0x0887d6c4);
    psp_store_u32(0x08931910 + 28, 0x0887d740);
    psp_store_u32(0x08931910 + 32, 0x0887d814);
    fake_fn(ge::sound_effect_request::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A3) | reg(R_T0) | reg(R_T1) | reg(R_T2) | reg(R_T3), 0u);
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      events.push_back("sound " + std::to_string(reg(R_A2)));
      reg(R_V0) = ++handle;
    });
    fake_fn(ge::voice_call_if_nonzero::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND);
      EXPECT_EQ(reg(R_A2), 0u);
      events.push_back("stop " + std::to_string(reg(R_A1)));
    });
    fake_fn(ge::buttons_unless_blocked::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      events.push_back("buttons");
      reg(R_V0) = buttons;
    });
    fake_fn(ge::second_balance_add_clamped::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      events.push_back("pay " + std::to_string(reg(R_A1)));
    });
  }
  s32 half(u32 offset) { return static_cast<s16>(psp_load_u16(PANEL + offset)); }
  u32 update(u32 address) {
    reg(R_A0) = PANEL;
    call(address);
    return reg(R_V0);
  }
  void reset(u32 address) {
    fake_fn(ge::scaled_value_by_record_flags::address, [] {
      EXPECT_EQ(reg_of(R_A0), PANEL);
      EXPECT_EQ(reg_of(R_A2), 0u);
      reg_of(R_V0) = reg_of(R_A1) / 10;
    });
    reg(R_A0) = PANEL;
    call(address);
  }
  // Runs updates until the state changes (at most `limit` frames); the frames it took.
  u32 until_state_moves(u32 address, u32 limit) {
    const s32 from = half(164);
    for (u32 f = 1; f <= limit; ++f) {
      EXPECT_EQ(update(address), 0u);
      if (half(164) != from) return f;
    }
    return 0;
  }
};

TEST_F(TallyScreenTest, TallyRevealsCountsAndConfirms) {
  reset(ge::tally_screen_reset::address);
  psp_store_u32(PANEL + 288, 3);
  psp_store_u32(PANEL + 20, 99);
  psp_store_u16(PANEL + 174, 1);
  for (u32 state = 1; state <= 7; ++state) {
    SCOPED_TRACE(state);
    events.clear();
    EXPECT_EQ(until_state_moves(ge::tally_screen_update::address, 20), 11u);
    EXPECT_EQ(events, state < 7 ? std::vector<std::string>{"sound 16"} : std::vector<std::string>{});
    EXPECT_EQ(word(20), 0u);
    EXPECT_EQ(half(174), 0);
    EXPECT_EQ(half(168), 10);
  }
  events.clear();
  for (u32 shown = 1; shown <= 3; ++shown) {
    EXPECT_EQ(update(ge::tally_screen_update::address), 0u);
    EXPECT_EQ(word(20), shown);
  }
  EXPECT_EQ(update(ge::tally_screen_update::address), 0u);
  EXPECT_EQ(half(164), 8);
  EXPECT_EQ(events, (std::vector<std::string>{"sound 8", "stop 20487", "sound 25"}));  // the 7th sound's handle
  events.clear();
  buttons = 0x10000 | 0xBFFF;  // anything but confirm
  EXPECT_EQ(update(ge::tally_screen_update::address), 0u);
  buttons = 0x4000;
  EXPECT_EQ(update(ge::tally_screen_update::address), 1u);
  EXPECT_EQ(events, (std::vector<std::string>{"buttons", "buttons", "sound 19"}));
  EXPECT_EQ(half(170), 3600 - 7 * 11 - 4 - 2);
}

TEST_F(TallyScreenTest, TallyCountShortcutsAndEdges) {
  // Confirm held during the count shows the total at once; it ends on the next frame.
  psp_store_u16(PANEL + 164, 7);
  psp_store_u32(PANEL + 288, 5000);
  psp_store_u32(PANEL + 20, 0);
  psp_store_u32(PANEL + 200, 0x1234);
  psp_store_u32(0x08A62C6C, 0x4000);
  EXPECT_EQ(update(ge::tally_screen_update::address), 0u);
  EXPECT_EQ(word(20), 5000u);
  EXPECT_EQ(update(ge::tally_screen_update::address), 0u);
  EXPECT_EQ(events, (std::vector<std::string>{"sound 8", "stop 20481", "sound 25"}));
  // A total of 0 ends at once without the counting sound; the stop gets the handle kept.
  events.clear();
  psp_store_u16(PANEL + 164, 7);
  psp_store_u32(PANEL + 288, 0);
  psp_store_u32(PANEL + 20, 0);
  EXPECT_EQ(update(ge::tally_screen_update::address), 0u);
  EXPECT_EQ(events, (std::vector<std::string>{"stop 20481", "sound 25"}));
  // The countdown out: the confirm step closes without reading the buttons.
  events.clear();
  psp_store_u16(PANEL + 164, 8);
  psp_store_u16(PANEL + 170, 1);
  EXPECT_EQ(update(ge::tally_screen_update::address), 1u);
  EXPECT_EQ(half(170), 0);
  EXPECT_EQ(events, std::vector<std::string>{"sound 19"});
  // States outside the table do nothing.
  for (u16 state : {u16{9}, u16{0xFFFF}, u16{0x8000}}) {
    events.clear();
    psp_store_u16(PANEL + 164, state);
    psp_store_u16(PANEL + 168, 0);
    EXPECT_EQ(update(ge::tally_screen_update::address), 0u);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(half(168), 0);
  }
}

TEST_F(TallyScreenTest, TransferRevealsPaysAndConfirms) {
  psp_store_u32(PANEL + 288, 35);
  psp_store_u32(PANEL + 164, 0x7777);
  psp_store_u16(PANEL + 166, 0x7777);
  reset(ge::reward_payout_init::address);
  EXPECT_EQ(half(164), 0);
  EXPECT_EQ(half(166), 0);
  EXPECT_EQ(half(168), 10);
  EXPECT_EQ(half(170), 3600);
  EXPECT_EQ(word(20), 3u);  // scaled: 35 / 10
  for (u32 state = 1; state <= 3; ++state) {
    SCOPED_TRACE(state);
    events.clear();
    psp_store_u16(PANEL + 174, 1);
    EXPECT_EQ(until_state_moves(ge::transfer_screen_update::address, 20), 11u);
    EXPECT_EQ(events, state < 3 ? std::vector<std::string>{"sound 16"} : std::vector<std::string>{});
    EXPECT_EQ(half(174), 0);
  }
  EXPECT_EQ(word(20), 3u);  // the reveal leaves the amount alone
  events.clear();
  for (u32 left : {2u, 1u, 0u}) {
    EXPECT_EQ(update(ge::transfer_screen_update::address), 0u);
    EXPECT_EQ(word(20), left);
  }
  EXPECT_EQ(update(ge::transfer_screen_update::address), 0u);
  EXPECT_EQ(half(164), 4);
  EXPECT_EQ(events, (std::vector<std::string>{"sound 8", "pay 1", "pay 1", "pay 1", "stop 20483", "sound 25"}));
  events.clear();
  buttons = 0x4000;
  EXPECT_EQ(update(ge::transfer_screen_update::address), 1u);
  EXPECT_EQ(events, (std::vector<std::string>{"buttons", "sound 19"}));
  // Confirm held pays the rest in one call.
  events.clear();
  psp_store_u16(PANEL + 164, 3);
  psp_store_u16(PANEL + 174, 0);
  psp_store_u32(PANEL + 20, 9999999);
  psp_store_u32(0x08A62C6C, 0x4000);
  EXPECT_EQ(update(ge::transfer_screen_update::address), 0u);
  EXPECT_EQ(word(20), 0u);
  EXPECT_EQ(events, (std::vector<std::string>{"sound 8", "pay 9999999"}));
  // Other states do nothing.
  for (u16 state : {u16{5}, u16{0xFFFF}}) {
    events.clear();
    psp_store_u16(PANEL + 164, state);
    EXPECT_EQ(update(ge::transfer_screen_update::address), 0u);
    EXPECT_TRUE(events.empty());
  }
  // The countdown out closes the confirm state on its own.
  events.clear();
  psp_store_u16(PANEL + 164, 4);
  psp_store_u16(PANEL + 170, 0);
  EXPECT_EQ(update(ge::transfer_screen_update::address), 1u);
  EXPECT_EQ(events, std::vector<std::string>{"sound 19"});
  EXPECT_EQ(half(170), 0);
}

}  // namespace
