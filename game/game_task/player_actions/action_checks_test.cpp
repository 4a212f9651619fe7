// The shared checks of the player's actions: the local player's state gauge, item use and
// follow-up requests; the two resets; the special window, its readiness and its trigger; the
// (0, 28) entry and +862 from the saved list.
#include <gtest/gtest.h>

#include "game/game_task/player_actions/player_actions_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

using Log = std::vector<std::string>;

// Drives the real check routines against fakes that write their calls to the log, so most tests
// compare the whole log of one call. The case loops rely on the log holding only the latest call.
class ChecksTest : public PlayerActionTest {
 protected:
  void SetUp() override {
    PlayerActionTest::SetUp();
    psp_store_u32(0x08A62D8C, 0x08C3C000);  // the SoundManager
    // Computes the same slot address that pouch() writes to: slot 3 gives the game state + 0x6AEA6
    // + 12 = + 0x6AEB2. The two formulas must change together, or the item read back is not the
    // one stored.
    fake_fn(eb::pouch_slot_ptr::address, [] {
      kit::reg(R_V0) = kit::reg(R_A0) + 0x6AEA6 + 4 * kit::reg(R_A1);
    });
    fake_fn(gt::cx_item_id_is_23::address, [this] {
      log.push_back("is_23 " + num(kit::reg(R_A1)));
      kit::reg(R_V0) = (kit::reg(R_A1) & 0xFFFF) == 23 ? 0x101 : 0x100;  // only the low byte counts
    });
    logged(eb::item_give_local::address, "give", {R_A1, R_A2, R_A3});
    // The five registers a3 and t0 to t3 are ORed together, so a single 0 in the log proves that
    // all of them were zero. The ninth argument is read from the stack at sp+0, where the routine
    // has to store it before the call.
    fake_fn(eb::sound_effect_request::address, [this] {
      log.push_back("sound " + num(kit::reg(R_A0)) + " " + num(kit::reg(R_A1)) + " " + num(kit::reg(R_A2)) + " " +
                    num(kit::reg(R_A3) | kit::reg(R_T0) | kit::reg(R_T1) | kit::reg(R_T2) | kit::reg(R_T3)) +
                    " " + num(psp_load_u32(kit::reg(R_SP))));
    });
    fake_fn(eb::actor_flag_mask_test::address, [this] {
      log.push_back("flag_test " + num(kit::reg(R_A1)));
      kit::reg(R_V0) = flag_answer;
    });
    // Not logged, so the expected logs hold only the requests that follow from its answer. It
    // compares the group and number bytes that the tests store at +664 and +665.
    fake_fn(eb::actor_byte_pair_equals::address, [] {
      kit::reg(R_V0) = psp_load_u8(kit::reg(R_A0) + 664) == kit::reg(R_A1) &&
                       psp_load_u8(kit::reg(R_A0) + 665) == kit::reg(R_A2);
    });
    fake_fn(eb::player_save_list_contains::address, [this] {
      log.push_back("save_list " + num(kit::reg(R_A1)));
      kit::reg(R_V0) = saved.count(kit::reg(R_A1)) ? 1 : 0;
    });
    // With a gauge of 0 or less, each call would end at the (2, 28) request and never reach the
    // follow-ups or the special action.
    psp_store_u16(PC + 4422, 100);  // the state gauge runs
  }
  void checks(u32 mode = 0) { tick(gt::player_action_common_checks::address, mode); }
  s32 s16_at(u32 off) const { return static_cast<s16>(psp_load_u16(PC + off)); }
  void pouch(u32 slot, u32 item) {
    psp_store_u16(PC + 1608, slot);
    psp_store_u16(GAME_STATE + 0x6AEA6 + 4 * slot, item);
  }

  // 0 keeps the (2, 30) request out of the log unless a test asks for it.
  u32 flag_answer = 0;
  std::set<u32> saved;
};

TEST_F(ChecksTest, ResetsClearTheirFields) {
  for (u32 off : {1088u, 1090u, 4420u, 4422u}) psp_store_u16(PC + off, 0xFFFF);
  psp_store_u8(PC + 4424, 0xFF);
  psp_store_u8(PC + 1601, 3);
  reg(R_A0) = PC;
  call(gt::player_timers_1088_reset::address);
  EXPECT_EQ(reg(R_V1), 30u);
  EXPECT_EQ(psp_load_u8(PC + 1601), 30u);
  EXPECT_EQ(psp_load_u16(PC + 1088), 0u);
  EXPECT_EQ(psp_load_u16(PC + 1090), 0u);
  // Still the preset value, which shows that the first reset leaves the gauge block to the second
  // one.
  EXPECT_EQ(psp_load_u16(PC + 4422), 0xFFFFu);
  reg(R_A0) = PC;
  call(gt::player_gauge_4422_clear::address);
  EXPECT_EQ(psp_load_u16(PC + 4420), 0u);
  EXPECT_EQ(psp_load_u16(PC + 4422), 0u);
  EXPECT_EQ(psp_load_u8(PC + 4424), 0u);
}

// The gauge of 0 and the full input word would make a local character count the interval down to 2
// and request (2, 28), so an empty log and an interval of 3 show that the routine left before its
// first step.
TEST_F(ChecksTest, AnotherPlayersCharacterIsLeftAlone) {
  make_remote();
  psp_store_u16(PC + 4422, 0);
  psp_store_u8(PC + 4424, 3);
  psp_store_u32(PC + 1156, 0xFFFFFFFF);
  psp_store_u16(PC + 1370, 100);
  checks();
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(psp_load_u8(PC + 4424), 3u);
}

// A drain sets the interval to 1, and the next frame only counts that back to 0, hence one drain
// in two frames. An interval of 0xFF is nonzero and counts down to 0xFE. One bit of 0x00F00000 is
// enough to drain, while 0x000F0000 lies outside the mask.
TEST_F(ChecksTest, StateGaugeDrainsTenEverySecondFrame) {
  struct Case {
    u32 interval, input, gauge;
    u32 interval_after, gauge_after;
  };
  const Case CASES[] = {
      {3, 0x00F00000, 100, 2, 100},      {0xFF, 0x00100000, 100, 0xFE, 100},
      {0, 0x00800000, 100, 1, 90},       {0, 0x000F0000, 100, 0, 100},
      {0, 0x00100000, 5, 0, 0},          // to 0, not -5; then the gauge's end clears the block
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.gauge * 1000 + c.interval);
    psp_store_u8(PC + 4424, c.interval);
    psp_store_u32(PC + 1156, c.input);
    psp_store_u16(PC + 4422, c.gauge);
    checks();
    EXPECT_EQ(psp_load_u8(PC + 4424), c.interval_after);
    EXPECT_EQ(psp_load_u16(PC + 4422), c.gauge_after);
  }
  // Checked once after the loop: it is the log of the last case, the one whose gauge reaches 0.
  EXPECT_EQ(log, Log{"request 2 28 0"});
}

TEST_F(ChecksTest, TheGaugesEndClearsTheBlockAndRequests2_28) {
  // Read as signed this is -2, so the end test must be "0 or less" and not "equal to 0".
  psp_store_u16(PC + 4422, 0xFFFE);
  psp_store_u16(PC + 4420, 9);
  psp_store_u16(PC + 1060, 0xFFFF);
  // The special input and a counter of 80 would pass the 75 limit, but the gauge's end leaves the
  // routine before that test.
  psp_store_u32(PC + 1156, 0x4000);
  psp_store_u16(PC + 1370, 80);
  checks();
  EXPECT_EQ(log, Log{"request 2 28 0"});  // and no special request
  EXPECT_EQ(psp_load_u16(PC + 4420), 0u);
  EXPECT_EQ(psp_load_u16(PC + 4422), 0u);
  EXPECT_EQ(psp_load_u16(PC + 1060), 0xFFBFu);
}

// Each refused case breaks one condition. The last case sets the other bits around each tested one
// (0xF7 lacks 0x8, 0xFEFF lacks 0x100, 0xFFFE lacks 0x1) and must still use the item.
TEST_F(ChecksTest, ItemUseNeedsTheRequestAndNoBlock) {
  struct Case {
    u32 flags_1040, input, pad, cooldown, flags_1556;
    bool used;
  };
  const Case CASES[] = {
      {0, 0x8000, 0, 0, 0, true},       {8, 0x8000, 0, 0, 0, false},     {0, 0x7FFF, 0, 0, 0, false},
      {0, 0x8000, 0x100, 0, 0, false},  {0, 0x8000, 0, 1, 0, false},     {0, 0x8000, 0, 0, 1, false},
      {0xF7, 0x8000, 0xFEFF, 0, 0xFFFE, true},
  };
  psp_store_u16(PC + 1182, 40);
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.flags_1040 * 0x100000 + c.pad * 0x100 + c.cooldown * 0x10 + c.flags_1556);
    psp_store_u32(PC + 1040, c.flags_1040);
    psp_store_u32(PC + 1156, c.input);
    psp_store_u32(PC + 1152, c.pad);
    psp_store_u8(PC + 1601, c.cooldown);
    psp_store_u32(PC + 1556, c.flags_1556);
    psp_store_u16(PC + 1684, 0);
    // Bit 0 is ORed in, so the preset 0x80 has to become 0x81 and not 1.
    psp_store_u8(PC + 1652, 0x80);
    // 0x0207 is 519, so the item takes the sound branch and the gauge stays at 100. Its high byte
    // shows that the full halfword is read from the slot.
    pouch(3, 0x0207);
    checks();
    EXPECT_EQ(has("is_23 519"), c.used);
    EXPECT_EQ(psp_load_u16(PC + 1684), c.used ? 0x207u : 0u);
    EXPECT_EQ(psp_load_u8(PC + 1652), c.used ? 0x81u : 0x80u);
    EXPECT_EQ(has("sound 0x8c3c000 0 21 0 0"), c.used);
    EXPECT_EQ(psp_load_u16(PC + 4422), 100u);
  }
}

// Item 23 sets the gauge to 0 before the end test of the same call, so (2, 28) follows the give at
// once and no sound is requested.
TEST_F(ChecksTest, Item23EndsTheGaugeInTheSameFrame) {
  pouch(24, 23);
  psp_store_u32(PC + 1156, 0x8000);
  checks();
  EXPECT_EQ(log, (Log{"is_23 23", "give 23 -1 0", "request 2 28 0"}));
  EXPECT_EQ(psp_load_u16(PC + 4422), 0u);
}

// Only mode 1 with a running countdown holds (2, 30) back; mode 2 with countdown 5 still requests
// it. The mode is cut to 16 bits, so 0x10001 counts as 1 and is held back too.
TEST_F(ChecksTest, FollowUpsBelowGauge40) {
  struct Case {
    u32 mode, countdown, answer;
    bool request;
  };
  const Case CASES[] = {
      {0, 5, 1, true}, {1, 5, 0x100, false}, {1, 0, 1, true}, {0x10001, 5, 1, false}, {2, 5, 1, true},
      {0, 0, 0, false},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.mode * 100 + c.countdown * 10 + c.answer);
    // One below the limit of 40, which selects the flag test instead of the set_800 path.
    psp_store_u16(PC + 1182, 39);
    psp_store_u32(PC + 1044, c.countdown);
    flag_answer = c.answer;
    checks(c.mode);
    EXPECT_EQ(log.front(), "flag_test 0x2001200");
    EXPECT_EQ(has("request 2 30 0"), c.request);
    EXPECT_FALSE(has("set_800"));
  }
}

// Pad bit 0x200 selects (2, 32) only outside the flagged stance and with +1584 at 0; otherwise the
// (2, 31) branch runs. That branch needs +1584 at 0 as well, so a hold of 1 requests nothing. A
// character already in the selected action is not asked again, but one in (2, 32) without the pad
// bit goes to (2, 31).
TEST_F(ChecksTest, FollowUpsFromGauge40) {
  struct Case {
    u32 flags_1040, pad, hold, group, number;
    const char* request;
  };
  const Case CASES[] = {
      {0, 0x200, 0, 0, 0, "request 2 32 0"}, {0, 0x200, 0, 2, 32, nullptr},
      {8, 0x200, 0, 0, 0, "request 2 31 0"}, {0, 0x200, 1, 0, 0, nullptr},
      {0, 0, 0, 0, 0, "request 2 31 0"},     {0, 0, 0, 2, 31, nullptr},
      {0, 0, 0, 2, 32, "request 2 31 0"},    {0, 0, 0xFFFF, 0, 0, nullptr},
  };
  psp_store_u16(PC + 1182, 40);
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.flags_1040 * 1000 + c.pad + c.hold * 10 + c.number);
    psp_store_u32(PC + 1040, c.flags_1040);
    psp_store_u32(PC + 1152, c.pad);
    psp_store_u16(PC + 1584, c.hold);
    psp_store_u8(PC + 664, c.group);
    psp_store_u8(PC + 665, c.number);
    checks();
    Log expected{"set_800"};
    if (c.request) expected.push_back(c.request);
    EXPECT_EQ(log, expected);
  }
}

TEST_F(ChecksTest, SpecialActionFrom75) {
  struct Case {
    u32 input, gauge;
    bool asks;
  };
  // The counter is signed: 0x8000 is -32768 and fails the limit of 75.
  const Case CASES[] = {{0x4000, 75, true}, {0x4000, 74, false}, {0xBFFF, 100, false}, {0x4000, 0x8000, false}};
  psp_store_u16(PC + 1182, 40);
  // Already in (2, 31), so the follow-up stays silent and the log shows only set_800 and the
  // special action.
  psp_store_u8(PC + 664, 2);
  psp_store_u8(PC + 665, 31);
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.gauge);
    // Strips the drain and item bits, which 0xBFFF would otherwise bring in through 0x8000.
    psp_store_u32(PC + 1156, c.input & ~0x00F08000u);
    psp_store_u16(PC + 1370, c.gauge);
    checks();
    EXPECT_EQ(log, c.asks ? (Log{"set_800", "action 0 126 4"}) : Log{"set_800"});
  }
}

TEST_F(ChecksTest, SpecialReadyOnlyForTheLocalPlayer) {
  struct Case {
    bool local;
    u32 input, gauge, ready;
  };
  const Case CASES[] = {{true, 0x4000, 75, 1}, {true, 0x4000, 74, 0}, {true, 0xFFFFBFFF, 200, 0},
                        {false, 0x4000, 75, 0}, {true, 0x4000, 0xFFFF, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.gauge);
    psp_store_u16(PC + 486, c.local ? LOCAL_INDEX : LOCAL_INDEX + 1);
    psp_store_u32(PC + 1156, c.input);
    psp_store_u16(PC + 1370, c.gauge);
    reg(R_A0) = PC;
    call(gt::player_special_ready::address);
    EXPECT_EQ(reg(R_V0), c.ready);
  }
}

// The two calls are decided separately: a nonzero kind dispatch calls set_800 even when the
// flagged stance then suppresses the action, as in the third case.
TEST_F(ChecksTest, SpecialEnterSkipsKinds3And9OnlyWhenFlagged) {
  struct Case {
    u32 answer, flags, kind;
    Log log;
  };
  const Case CASES[] = {
      {0, 0, 3, {"kind_dispatch", "action 0 37 4"}},
      {1, 0, 9, {"kind_dispatch", "set_800", "action 0 37 4"}},
      {1, 8, 3, {"kind_dispatch", "set_800"}},
      {0, 8, 9, {"kind_dispatch"}},
      {0, 8, 2, {"kind_dispatch", "action 0 37 4"}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.flags * 100 + c.kind);
    kind_answer = c.answer;
    psp_store_u32(PC + 1040, c.flags);
    psp_store_u8(PC + 488, c.kind);
    tick(gt::player_special_enter::address);
    EXPECT_EQ(log, c.log);
  }
}

// For frame 80 readiness is tested from 50 and the trigger from 60. At 55 the flag is set but
// nothing starts; at 60 both happen in one call. Only the low byte of the flag is tested, yet the
// whole word is returned, as 0x101 shows, and a flag of 2 skips both tests. +1088 at 50 returns 0
// even for a set flag.
TEST_F(ChecksTest, FrameWindowReadinessAndTrigger) {
  struct Case {
    u32 closing, flag;
    bool local;
    f32 at;
    u32 result;
    Log log;
  };
  const Case CASES[] = {
      {50, 1, true, 100.0f, 0, {}},
      {49, 1, true, 100.0f, 1, {"reached 60", "kind_dispatch", "action 0 37 4"}},
      {0, 0x101, true, 50.0f, 0x101, {"reached 60"}},
      {0, 0, true, 55.0f, 1, {"reached 50", "reached 60"}},
      {0, 0, true, 60.0f, 1, {"reached 50", "reached 60", "kind_dispatch", "action 0 37 4"}},
      {0, 0, false, 60.0f, 0, {"reached 50"}},
      {0, 0, true, 49.0f, 0, {"reached 50"}},
      {0, 2, true, 60.0f, 2, {}},
  };
  psp_store_u32(PC + 1156, 0x4000);
  psp_store_u16(PC + 1370, 75);
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.at * 100 + c.flag);
    psp_store_u16(PC + 1088, c.closing);
    psp_store_u16(PC + 486, c.local ? LOCAL_INDEX : LOCAL_INDEX + 1);
    at_frame(c.at);
    guest_regs.f[12] = 80.0f;
    tick(gt::player_frame_window_check::address, c.flag);
    EXPECT_EQ(reg(R_V0), c.result);
    EXPECT_EQ(log, c.log);
  }
}

// +1088 is signed, so 0xFFFF is -1 and the window counts as open. Kinds 3 and 9 are turned away
// only in the flagged stance, and set_800 comes first from 40 upwards.
TEST_F(ChecksTest, TryAction0_28) {
  struct Case {
    bool local;
    u32 enable, closing, flags, kind, gauge;
    Log log;
  };
  const Case CASES[] = {
      {true, 1, 49, 0, 3, 39, {"action 0 28 4"}},
      {true, 1, 0, 8, 2, 40, {"set_800", "action 0 28 4"}},
      {true, 1, 0, 8, 3, 40, {"change 4"}},
      {true, 1, 0, 8, 9, 40, {"change 4"}},
      {true, 0, 0, 0, 0, 40, {"change 4"}},
      {true, 1, 50, 0, 0, 40, {"change 4"}},
      {false, 1, 0, 0, 0, 40, {"change 4"}},
      {true, 1, 0xFFFF, 0, 0, 0, {"action 0 28 4"}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.enable * 1000 + c.closing + c.kind * 100);
    psp_store_u16(PC + 486, c.local ? LOCAL_INDEX : LOCAL_INDEX + 1);
    psp_store_u8(PC + 470, c.enable);
    psp_store_u16(PC + 1088, c.closing);
    psp_store_u32(PC + 1040, c.flags);
    psp_store_u8(PC + 488, c.kind);
    psp_store_u16(PC + 1182, c.gauge);
    // Cleared for each case, so a 6 can only come from the fallback of that call.
    psp_store_u16(PC + 862, 0);
    tick(gt::player_try_action_0_28::address);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(psp_load_u16(PC + 862), c.log.front() == "change 4" ? 6u : 0u);
  }
}

// Entry 35 is looked up whether or not 34 is found, so each case logs both lookups. Neighbours 33
// and 36 change nothing and give the default 6.
TEST_F(ChecksTest, Half862FromTheSavedList) {
  struct Case {
    std::set<u32> saved;
    u32 value;
  };
  const Case CASES[] = {{{34, 35}, 24}, {{34}, 18}, {{35}, 12}, {{}, 6}, {{33, 36}, 6}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.value);
    saved = c.saved;
    tick(gt::player_set_862_from_save_list::address);
    EXPECT_EQ(psp_load_u16(PC + 862), c.value);
    EXPECT_EQ(log, (Log{"save_list 34", "save_list 35"}));
  }
}

}  // namespace
