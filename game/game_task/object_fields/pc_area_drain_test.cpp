// The area-dependent drain of the counter maximum: the amount by area kind, skills and frame
// parity, the reload of the countdown and the maximum's step down.
#include <gtest/gtest.h>

#include <set>

#include "game/game_task/object_fields/pc_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

// Runs the drain on a faked area and skill list and measures how far the countdown falls in one
// pass. The fakes form the chain the drain walks: the manager pointer leads to HOLDER, then to
// STAGE, whose table entry at +40 returns AREA_RECORD with the area kind at +60. A test calls
// seed() first, then sets skills, flags or timers, since seed() clears them, and then calls
// drained().
constexpr u32 HOLDER = 0x08C40000;
constexpr u32 STAGE = 0x08C41000;
constexpr u32 STAGE_VT = 0x08C42000;
constexpr u32 AREA_RECORD = 0x08C43000;
constexpr u32 AREA_RECORD_METHOD = 0x09B00040;
// Far above 7, the largest fall in the tables, so a pass from here cannot run out and reload,
// which would spoil the subtraction in drained().
constexpr u32 COUNTDOWN = 5000;

class AreaDrainTest : public PcTest {
 protected:
  void SetUp() override {
    PcTest::SetUp();
    fake_fn(eb::player_skill_list_contains::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      // Answers from the set, so a case only has to list the skills the character has.
      kit::reg(R_V0) = skills.count(kit::reg(R_A1)) ? 1 : 0;
    });
    psp_store_u32(0x09A4F060, HOLDER);
    psp_store_u32(HOLDER, STAGE);
    psp_store_u32(STAGE, STAGE_VT);
    psp_store_u32(STAGE_VT + 40, AREA_RECORD_METHOD);
    fake_fn(AREA_RECORD_METHOD, [] {
      EXPECT_EQ(kit::reg(R_A0), STAGE);
      kit::reg(R_V0) = AREA_RECORD;
    });
    fake_fn(eb::object_flag_word_test::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      // Flag 128 is the only one the drain may ask for; another number fails the test.
      EXPECT_EQ(kit::reg(R_A1), 128u);
      kit::reg(R_V0) = immune_flag ? 1 : 0;
    });
    fake_fn(eb::object_half_table_test::address, [this] { kit::reg(R_V0) = guard_status ? 1 : 0; });
    seed(0, 0);
  }
  // An area kind, a frame counter and the character's countdown, maximum and counter.
  void seed(u32 kind, u32 frame) {
    skills.clear();
    immune_flag = false;
    guard_status = false;
    psp_store_u8(AREA_RECORD + 60, kind);
    psp_store_u16(GAME_STATE + 28, frame);
    psp_store_u16(PC + 1574, 0);
    psp_store_u16(PC + 1570, 0);
    psp_store_u16(PC + 1586, COUNTDOWN);
    psp_store_u16(PC + 1582, 300);
    psp_store_u16(PC + 1370, 290);
  }
  // The countdown's fall in one pass.
  u32 drained() {
    reg(R_A0) = PC;
    run(gt::pc_area_max_drain::address);
    // Holds only for a countdown seeded with COUNTDOWN; tests that seed another value read the
    // field themselves.
    return COUNTDOWN - psp_load_u16(PC + 1586);
  }

  bool immune_flag = false;
  bool guard_status = false;
};

TEST_F(AreaDrainTest, TheAmountFollowsTheAreaKindTheSkillsAndTheFrame) {
  struct Case {
    u32 kind;
    std::set<u32> skills;
    u32 frame;
    u32 amount;
  };
  // The amount is the area part plus the base part. Kind 4 with skill 129 gives 6 + 1 = 7; adding
  // 71 removes the base part and leaves 6. Kind 3 with 126 and 128 gives 0 + 1, because 126 is
  // asked first. Skill 70 drops the base 1 on even frames: 3 at 0x100, 4 at 0x101.
  const Case cases[] = {
      {0, {}, 0, 1},         {0, {}, 1, 1},          {5, {126, 129}, 0, 1},  {0, {71}, 1, 0},
      {0, {71, 73}, 1, 0},   {0, {70}, 0, 0},        {0, {70}, 1, 1},        {0, {73}, 0, 2},
      {0, {73, 72}, 1, 2},   {0, {72}, 0, 2},        {0, {72}, 1, 1},        {0, {70, 72}, 0, 1},
      {0, {70, 73}, 0, 1},   {3, {}, 0, 3},          {4, {}, 0, 4},          {3, {126}, 0, 1},
      {4, {126}, 0, 2},      {3, {128}, 0, 4},       {4, {128}, 0, 5},       {3, {129}, 0, 5},
      {4, {129}, 0, 7},      {3, {126, 128}, 0, 1},  {4, {128, 129}, 0, 5},  {3, {127, 129}, 0, 1},
      {4, {127}, 0, 1},      {4, {71}, 0, 3},        {4, {71, 129}, 1, 6},   {3, {73, 128}, 0, 5},
      {4, {70}, 0x100, 3},   {4, {70}, 0x101, 4},
  };
  for (const Case& c : cases) {
    seed(c.kind, c.frame);
    skills = c.skills;
    EXPECT_EQ(drained(), c.amount) << "kind " << c.kind << " frame " << c.frame << " skills " << c.skills.size();
    EXPECT_EQ(psp_load_u16(PC + 1582), 300u);
  }
}

TEST_F(AreaDrainTest, TheAreaPartWaitsForTheAreaTimerAndTheImmunityFlag) {
  seed(4, 0);
  psp_store_u16(PC + 1574, 1);
  EXPECT_EQ(drained(), 1u);
  seed(4, 0);
  immune_flag = true;
  EXPECT_EQ(drained(), 1u);
  seed(4, 0);
  // The same seed without timer or flag gives 3 + 1, so the two results of 1 above come from the
  // blocks.
  EXPECT_EQ(drained(), 4u);
}

TEST_F(AreaDrainTest, ARunOutCountdownReloadsAndLowersTheMaximum) {
  struct Case {
    u32 countdown, kind, max, counter;
    u32 countdown_after, max_after, counter_after;
  };
  // In the first row 2 - 4 = -2 reloads the countdown, the maximum falls from 300 to 225 and the
  // counter is pulled down from 290 with it. A counter of 100 is already below 225 and stays.
  const Case cases[] = {
      {2, 4, 300, 290, 10800, 225, 225},  // the remainder is not carried over
      {4, 4, 300, 100, 10800, 225, 100},  // exactly 0
      {5, 4, 300, 100, 1, 300, 100},
      {1, 0, 100, 90, 10800, 75, 75},     // the maximum stops at 75
      {0xFFFF, 0, 300, 90, 10800, 225, 90},  // already negative
  };
  for (const Case& c : cases) {
    seed(c.kind, 0);
    psp_store_u16(PC + 1586, c.countdown);
    psp_store_u16(PC + 1582, c.max);
    psp_store_u16(PC + 1370, c.counter);
    drained();
    EXPECT_EQ(psp_load_u16(PC + 1586), c.countdown_after) << c.countdown;
    EXPECT_EQ(psp_load_u16(PC + 1582), c.max_after) << c.countdown;
    EXPECT_EQ(psp_load_u16(PC + 1370), c.counter_after) << c.countdown;
  }
}

TEST_F(AreaDrainTest, NothingDrainsForARemoteCharacterOrUnderTheDropGuard) {
  make_remote();
  EXPECT_EQ(drained(), 0u);
  // The remote exit comes before the area lookup, not merely before the store.
  EXPECT_EQ(calls(AREA_RECORD_METHOD), 0u);
  seed(4, 0);
  // seed() does not touch the player index, so the character must be made local again by hand.
  psp_store_u16(PC + 486, LOCAL_INDEX);
  psp_store_u16(PC + 1570, 3);
  EXPECT_EQ(drained(), 0u);
  seed(4, 0);
  guard_status = true;
  // At 1 a single pass would run out, so an unchanged countdown and maximum rule out even the
  // smallest drain.
  psp_store_u16(PC + 1586, 1);
  reg(R_A0) = PC;
  run(gt::pc_area_max_drain::address);
  EXPECT_EQ(psp_load_u16(PC + 1586), 1u);
  EXPECT_EQ(psp_load_u16(PC + 1582), 300u);
}

}  // namespace
