// The em55 action-change method: its refusals, the set bodies and their preparations (speed,
// follow-up selector, target refresh and front test, part states, flag and size resets).
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/em55.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em55/em55_monster.h"
#include "game_records/em55/globals.h"

namespace {

namespace em = game::em55;
namespace gt = game::game_task;

constexpr u32 MONSTER = 0x08C00000;

// Packs one core call into a word: the set from bit 16 up, the number in bits 8 to 15, the mode in
// the low byte. Set 4, number 19, mode 0 gives 0x41300. A number above 255 would run into the
// set's bits, so the tests that compare packed values stay below that.
u32 pack(u32 s, u32 n, u32 m) { return s << 16 | n << 8 | m; }

// Runs the real change method and its set routines against faked actor-core functions. The fakes
// check their arguments at the moment of the call, and the core fake also records the set, number
// and mode it was handed.
class Em55ActionChangeTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em55::kit_register_module);
    // The speed is checked inside the fake because it must already be 1.0 when the core is
    // entered; a check after the call would miss a late store. The set is packed unmasked, so
    // stray high bits in it would show up in the record.
    fake_fn(gt::actor_change_action::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_MOTION_SPEED), 1.0f);
      core.push_back(pack(reg(R_A1), reg(R_A2) & 0xFFFF, reg(R_A3) & 0xFF));
    });
    fake_fn(gt::actor_pick_initial_target::address, [this] { EXPECT_EQ(reg(R_A0), MONSTER); });
    fake_fn(gt::actor_action_flags_reset::address, [this] { EXPECT_EQ(reg(R_A0), MONSTER); });
    fake_fn(gt::actor_set_size_percent::address, [this] { EXPECT_EQ(reg(R_A0), MONSTER); });
    // The second argument is the bit that set 4, number 1 passes after clearing the part states.
    fake_fn(gt::actor_update_1908::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 1u);
    });
    // Returns the angle the test put in yaw, so the front test can be driven to exact limits
    // without working out positions. The order of the two points matters: from the monster to the
    // target.
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_POSITION);
      EXPECT_EQ(reg(R_A2), MONSTER + GAME_ACTOR_TARGET_POINT);
      reg(R_V0) = yaw;
    });
    // The method reads its jump targets from guest memory, so the tables have to be filled before
    // the first change. Set 5 enters at its pre-steps and falls through into the entry of set 6.
    const u32 sets[7] = {0x09d1aa40, 0x09d1aa58, 0x09d1aa70, 0x09d1aa88, 0x09d1aaa0, 0x09d1aab8, 0x09d1aaf0};
    for (u32 s = 0; s < 7; ++s) psp_store_u32(EM55_CHANGE_CASES + 4 * s, sets[s]);
    // Numbers 0 and 2 refresh the target and run the front test, 1, 3 and 6 just refresh, and 4, 5
    // and 7 go straight to the core call.
    const u32 set1[8] = {0x09d1a6d4, 0x09d1a660, 0x09d1a7a4, 0x09d1a660, 0x09d1a874, 0x09d1a874, 0x09d1a660, 0x09d1a874};
    for (u32 n = 0; n < 8; ++n) psp_store_u32(EM55_SET1_CHANGE_CASES + 4 * n, set1[n]);
    // Numbers 0 and 6 to 8 keep the default body, which adds nothing. The last test needs no upper
    // limit because the loop ends at 20.
    for (u32 n = 0; n < 21; ++n) {
      u32 body = 0x09d1a990;
      if (n == 1) body = 0x09d1a944;
      if (n >= 2 && n <= 5) body = 0x09d1a934;
      if (n >= 9 && n <= 12) body = 0x09d1a964;
      if (n >= 13 && n <= 16) body = 0x09d1a974;
      if (n >= 17) body = 0x09d1a984;
      psp_store_u32(EM55_SET4_CHANGE_CASES + 4 * n, body);
    }
    // With this byte set, modes 3 and 4 are accepted and the initial target pick runs on each
    // change. Tests of the refusal clear it first.
    psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
  }

  // The speed starts at 0.25 so that both outcomes show: an accepted change has to raise it to 1.0
  // before the core call, and a refused one leaves 0.25 behind.
  void change(u32 set, u32 number, u32 mode) {
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 0.25f);
    reg(R_A0) = MONSTER;
    reg(R_A1) = set;
    reg(R_A2) = number;
    reg(R_A3) = mode;
    call(em::em55_change_action::address);
  }

  std::vector<u32> core;
  u32 yaw = 0;
};

// Number 7 has no preparation of its own in these sets: it is neither 3 nor 4 for set 0, has an
// empty body in sets 1 and 4, and is neither 0 nor 153 for set 5.
TEST_F(Em55ActionChangeTest, EverySetReachesTheCoreWithItsPairAndNormalSpeed) {
  for (u32 s = 0; s < 7; ++s) change(s, 7, 2);
  EXPECT_EQ(core, (std::vector<u32>{pack(0, 7, 2), pack(1, 7, 2), pack(2, 7, 2), pack(3, 7, 2), pack(4, 7, 2),
                                    pack(5, 7, 2), pack(6, 7, 2)}));
  EXPECT_EQ(calls(gt::actor_pick_initial_target::address), 7u);
}

TEST_F(Em55ActionChangeTest, SetSevenOrMoreIsRefusedAfterTheTargetPick) {
  change(7, 0, 0);
  // 0x10007 masks to 7, which equals the set count and is refused. The pick still happens, since
  // it comes before the range check.
  change(0x10007, 0, 0);  // the set's low 16 bits count
  EXPECT_TRUE(core.empty());
  EXPECT_EQ(calls(gt::actor_pick_initial_target::address), 2u);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_MOTION_SPEED), 0.25f);
  // 0x10002 masks to 2, so it is accepted and the core call is made.
  change(0x10002, 1, 0);
  EXPECT_EQ(core.size(), 1u);
}

// The mode refusal comes before the jump to a set, so neither the speed nor the core is touched.
// 0x103 masks to 3 and is refused too, while modes 2 and 5 pass without a target pick.
TEST_F(Em55ActionChangeTest, ModesThreeAndFourNeedTheControlledByte) {
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 0);
  change(0, 1, 4);
  change(2, 1, 3);
  change(2, 1, 0x103);  // the mode's low byte counts
  EXPECT_TRUE(core.empty());
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_MOTION_SPEED), 0.25f);
  change(2, 1, 2);
  change(3, 1, 5);
  EXPECT_EQ(core, (std::vector<u32>{pack(2, 1, 2), pack(3, 1, 5)}));
  EXPECT_EQ(calls(gt::actor_pick_initial_target::address), 0u);
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
  change(2, 1, 4);
  EXPECT_EQ(core.size(), 3u);
}

TEST_F(Em55ActionChangeTest, SetZeroWritesTheFollowUpSelectorForThreeAndFour) {
  // 7 is a value the routine does not write, so finding it again after number 5 proves the
  // selector was left alone.
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 7);
  change(0, 5, 0);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 7u);
  change(0, 4, 0);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 1u);
  change(0, 3, 0);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  // 0x10004 masks to 4, so it sets the selector like a plain 4.
  change(0, 0x10004, 0);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 1u);
}

TEST_F(Em55ActionChangeTest, SetFiveResetsFlagsOn153AndSizeOn0) {
  change(5, 153, 1);
  EXPECT_EQ(calls(gt::actor_action_flags_reset::address), 1u);
  EXPECT_EQ(calls(gt::actor_set_size_percent::address), 0u);
  change(5, 0, 1);
  EXPECT_EQ(calls(gt::actor_set_size_percent::address), 1u);
  // Number 12 takes neither pre-step, and set 6 enters below them, so 153 and 0 cause no reset
  // there. All five changes still reach the core.
  change(5, 12, 1);
  change(6, 153, 1);
  change(6, 0, 1);
  EXPECT_EQ(calls(gt::actor_action_flags_reset::address), 1u);
  EXPECT_EQ(calls(gt::actor_set_size_percent::address), 1u);
  EXPECT_EQ(core.size(), 5u);
}

// The differences are -3 in x and -4 in z, giving the square root of 9 + 16 = 5. The heights lie
// 600 apart to show that y stays out of the distance.
TEST_F(Em55ActionChangeTest, SetOneRefreshesTheTargetDistance) {
  psp_store_float(MONSTER + GAME_ACTOR_POSITION, 10.0f);
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 100.0f);
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Z, 20.0f);
  psp_store_float(MONSTER + GAME_ACTOR_TARGET_POINT, 13.0f);
  psp_store_float(MONSTER + GAME_ACTOR_TARGET_Y, -500.0f);
  psp_store_float(MONSTER + GAME_ACTOR_TARGET_POINT + 8, 24.0f);
  psp_store_u16(MONSTER + GAME_ACTOR_CURRENT_MODE, 3);
  change(1, 1, 0);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_APPROACH), 1u);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_APPROACH_LEFT), 5.0f);
  // A current mode of 0 takes the branch without a target: the flag drops to 0 and the distance
  // becomes the fixed 500.
  psp_store_u16(MONSTER + GAME_ACTOR_CURRENT_MODE, 0);
  change(1, 3, 0);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_APPROACH), 0u);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_APPROACH_LEFT), 500.0f);
  psp_store_u8(MONSTER + GAME_ACTOR_APPROACH, 9);
  change(1, 4, 0);  // a body that adds nothing
  change(1, 8, 0);  // past the table
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_APPROACH), 9u);
  EXPECT_EQ(calls(gt::yaw_between_points::address), 0u);
  EXPECT_EQ(core, (std::vector<u32>{pack(1, 1, 0), pack(1, 3, 0), pack(1, 4, 0), pack(1, 8, 0)}));
}

TEST_F(Em55ActionChangeTest, SetOneFrontTestTakesTheFrontNumberWithinAQuarterTurn) {
  // With a facing of 0x1000 in the low half, 0x5000 is 0x4000 away and passes while 0x5001 does
  // not. On the other side 0xD000 gives 0xC000 and passes, and 0xCFFF gives 0xBFFF and fails.
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x00021000);  // only the low half of the difference counts
  // Here the front number equals the number asked for, so the outcome is the same on both sides of
  // the limit.
  const struct {
    u32 yaw_toward, number, expected;
  } cases[] = {
      {0x1000, 0, 0}, {0x5000, 0, 0}, {0x5001, 0, 0}, {0xD000, 0, 0}, {0xCFFF, 0, 0},
      {0x5000, 2, 2}, {0x5001, 2, 2}, {0xCFFF, 2, 2}, {0xD000, 2, 2}, {0x1000, 2, 2},
  };
  // The table sends number 0 to the front test with front number 0 and number 2 to the one with
  // front number 2, so use numbers of other bodies by pointing the table at them.
  psp_store_u32(EM55_SET1_CHANGE_CASES + 4 * 5, 0x09d1a6d4);
  psp_store_u32(EM55_SET1_CHANGE_CASES + 4 * 6, 0x09d1a7a4);
  // Numbers 5 and 6 differ from the front numbers 0 and 2, so the result tells whether the
  // replacement took place. 0x11000 differs from the facing by a multiple of 0x10000, which counts
  // as straight ahead.
  const struct {
    u32 yaw_toward, number, expected;
  } fronts[] = {
      {0x5000, 5, 0}, {0x5001, 5, 5}, {0xD000, 5, 0}, {0xCFFF, 5, 5}, {0x1000, 5, 0},
      {0x5000, 6, 2}, {0x5001, 6, 6}, {0xD000, 6, 2}, {0xCFFF, 6, 6}, {0x11000, 6, 2},
  };
  for (const auto& c : cases) {
    core.clear();
    yaw = c.yaw_toward;
    change(1, c.number, 1);
    EXPECT_EQ(core, (std::vector<u32>{pack(1, c.expected, 1)})) << std::hex << c.yaw_toward;
  }
  for (const auto& c : fronts) {
    core.clear();
    yaw = c.yaw_toward;
    change(1, c.number, 1);
    EXPECT_EQ(core, (std::vector<u32>{pack(1, c.expected, 1)})) << std::hex << c.yaw_toward << " " << c.number;
  }
  // Ten rows in each table; the angle is asked for even where the number ends up unchanged.
  EXPECT_EQ(calls(gt::yaw_between_points::address), 20u);
}

// The refresh returns early when there is no target, but that leaves just the helper, so the front
// test still follows and can replace the number.
TEST_F(Em55ActionChangeTest, SetOneFrontTestsRefreshFirstAndRunWithoutATargetToo) {
  psp_store_u16(MONSTER + GAME_ACTOR_CURRENT_MODE, 0);
  psp_store_u32(EM55_SET1_CHANGE_CASES + 4 * 5, 0x09d1a7a4);
  psp_store_u32(EM55_SET1_CHANGE_CASES + 4 * 6, 0x09d1a6d4);
  yaw = 0;
  for (u32 number : {5u, 6u}) {
    psp_store_u8(MONSTER + GAME_ACTOR_APPROACH, 9);
    psp_store_float(MONSTER + GAME_ACTOR_APPROACH_LEFT, 1.0f);
    change(1, number, 0);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_APPROACH), 0u) << number;
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_APPROACH_LEFT), 500.0f) << number;
  }
  EXPECT_EQ(core, (std::vector<u32>{pack(1, 2, 0), pack(1, 0, 0)}));
}

// The part is the number less the first number of its group: 19 - 17 = 2, and that group writes
// state 2.
TEST_F(Em55ActionChangeTest, SetFourWritesTheNamedPartsState) {
  const struct {
    u32 number, part, state;
  } cases[] = {{2, 0, 1}, {5, 3, 1}, {9, 0, 1}, {12, 3, 1}, {13, 0, 2}, {16, 3, 2}, {17, 0, 2}, {20, 3, 2}, {3, 1, 1},
               {10, 1, 1}, {14, 1, 2}, {19, 2, 2}};
  for (const auto& c : cases) {
    for (u32 i = 0; i < 4; ++i) psp_store_u8(MONSTER + EM55_MONSTER_PART_STATES + i, 0);
    // Marker bytes on both sides of the four states catch a wrong base, which would write one byte
    // too low or too high.
    psp_store_u8(MONSTER + EM55_MONSTER_PART_STATES - 1, 0xAA);
    psp_store_u8(MONSTER + EM55_MONSTER_PART_STATES + 4, 0xBB);
    change(4, c.number, 0);
    for (u32 i = 0; i < 4; ++i) {
      EXPECT_EQ(psp_load_u8(MONSTER + EM55_MONSTER_PART_STATES + i), i == c.part ? c.state : 0u) << c.number;
    }
    EXPECT_EQ(psp_load_u8(MONSTER + EM55_MONSTER_PART_STATES - 1), 0xAAu);
    EXPECT_EQ(psp_load_u8(MONSTER + EM55_MONSTER_PART_STATES + 4), 0xBBu);
  }
  EXPECT_EQ(core.size(), 12u);
  EXPECT_EQ(core.back(), pack(4, 19, 0));
  EXPECT_EQ(calls(gt::actor_update_1908::address), 0u);
}

TEST_F(Em55ActionChangeTest, SetFourResetMakesAllPartsWholeAndOthersAddNothing) {
  for (u32 i = 0; i < 4; ++i) psp_store_u8(MONSTER + EM55_MONSTER_PART_STATES + i, 2);
  change(4, 0, 0);  // a body that adds nothing
  change(4, 21, 0);  // past the table
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u8(MONSTER + EM55_MONSTER_PART_STATES + i), 2u);
  // Mode 3 gets through because the set-up left the controlled byte on.
  change(4, 1, 3);
  for (u32 i = 0; i < 4; ++i) EXPECT_EQ(psp_load_u8(MONSTER + EM55_MONSTER_PART_STATES + i), 0u);
  EXPECT_EQ(calls(gt::actor_update_1908::address), 1u);
  EXPECT_EQ(core, (std::vector<u32>{pack(4, 0, 0), pack(4, 21, 0), pack(4, 1, 3)}));
}

// Entered directly, a routine takes the number in a1 and the mode in a2, and must move them to a2
// and a3 to make room for its set. Sets 5 and 6 have no row because their code lies inside the
// change method.
TEST_F(Em55ActionChangeTest, SetRoutinesEnteredDirectly) {
  const struct {
    u32 entry, set;
  } routines[] = {{em::em55_change_action_set0::address, 0}, {em::em55_change_action_set1::address, 1},
                  {em::em55_change_action_set2::address, 2}, {em::em55_change_action_set3::address, 3},
                  {em::em55_change_action_set4::address, 4}};
  for (const auto& r : routines) {
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 0.5f);
    reg(R_A0) = MONSTER;
    reg(R_A1) = 7;
    reg(R_A2) = 2;
    call(r.entry);
  }
  EXPECT_EQ(core, (std::vector<u32>{pack(0, 7, 2), pack(1, 7, 2), pack(2, 7, 2), pack(3, 7, 2), pack(4, 7, 2)}));
}

}  // namespace
