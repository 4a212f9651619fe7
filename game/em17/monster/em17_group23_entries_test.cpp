// The group-2 and group-3 entry effects: the travel time, the target point, the aim and the faster
// motion by index, and the change that follows every one.
#include "game/em17/monster/em17_handler_test_fixture.h"

namespace {

namespace em = game::em17;
namespace eb = game::eboot;
namespace gt = game::game_task;
using namespace em17_test;
using Strings = std::vector<std::string>;

// Runs the two entry effects on a monster in guest memory, with the routines they call replaced by
// fakes that append to one shared log. SetUp installs the fakes and seeds fields with values that
// the effects must either overwrite or leave alone. A test then sets the fields its case depends
// on, calls enter with an index and a mode, and compares the log, the step timer and the speeds.
// The loops clear the log before a new case, since it would otherwise still hold the calls of the
// case before.
class GroupEntryTest : public Em17Test {
 protected:
  void SetUp() override {
    Em17Test::SetUp();
    // The fake zeroes the forward speed, so finding 20 after the effect also shows that the speed
    // was stored after this call.
    logged(eb::actor_clear_velocity_acceleration::address, "clear", [] {
      psp_store_float(MONSTER + GAME_ACTOR_FORWARD_SPEED, 0.0f);
    });
    // Only the address in a1 is checked; the fake writes no point.
    logged(gt::actor_target_choice_switch::address, "copy", [] {
      EXPECT_EQ(guest_regs.r[R_A1], MONSTER + GAME_ACTOR_TARGET_POINT);
    });
    logged(gt::actor_target_yaw_update::address, "aim");
    fake_fn(gt::game_flag_20000000_set::address, [this] {
      log.push_back({"flag", 0});
      guest_regs.r[R_V0] = flag;
    });
    // The log text holds a1 and a2 (group and index) and the entry's argument holds a3 (the mode):
    // group 2, index 20, mode 0 is logged as "change 2,20" with 0.
    fake_fn(gt::actor_change_action::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MONSTER);
      log.push_back({"change " + std::to_string(guest_regs.r[R_A1]) + "," + std::to_string(guest_regs.r[R_A2]),
                     guest_regs.r[R_A3]});
      // Sampled inside the call, because the speed must be in place before the change runs; a read
      // after the return could not show that order.
      speed_at_change = psp_load_float(MONSTER + GAME_ACTOR_MOTION_SPEED);
    });
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 0.25f);
    // 7 and 9 are marks that enter checks after the call: an entry effect must leave both bytes
    // alone.
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 7);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 9);
  }
  void enter(u32 fn, u32 index, u32 mode) {
    reg(R_A0) = MONSTER;
    reg(R_A1) = index;
    reg(R_A2) = mode;
    call(fn);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 7u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), 9u);
  }
  // The arguments are the offset from the monster to the target, so the distance the effect
  // measures is the length of (dx, dy, dz).
  void target_at(f32 dx, f32 dy, f32 dz) {
    psp_store_float(MONSTER + GAME_ACTOR_POSITION, 10.0f);
    psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, -4.0f);
    psp_store_float(MONSTER + GAME_ACTOR_POSITION_Z, 3.0f);
    psp_store_float(MONSTER + GAME_ACTOR_TARGET_POINT, 10.0f + dx);
    psp_store_float(MONSTER + GAME_ACTOR_TARGET_POINT + 4, -4.0f + dy);
    psp_store_float(MONSTER + GAME_ACTOR_TARGET_POINT + 8, 3.0f + dz);
  }
  u32 timer() { return psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER); }
  u32 flag = 0;
  f32 speed_at_change = 0.0f;
};

// The quotient is cut to a whole number before it is multiplied by 3: 30 / 20 = 1.5 gives 1 and
// then 3, where multiplying first would give 4. Index 0x10007 acts as 7, since only the low
// halfword counts.
TEST_F(GroupEntryTest, AirTravelTimeAtTwenty) {
  const struct { u32 index; f32 dx, dy, dz; u32 timer; } cases[] = {
      {7, 100.0f, 0.0f, 0.0f, 15},  // 100 / 20 = 5, times 3
      {21, 0.0f, 18.0f, 24.0f, 3},  // 30 / 20 = 1.5 -> 1, times 3
      {7, 0.0f, 0.0f, -19.0f, 0},   // closer than 20
      {0x10007, 60.0f, 0.0f, 80.0f, 15},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.index);
    log.clear();
    target_at(c.dx, c.dy, c.dz);
    enter(em::em17_enter_group2::address, c.index, 4);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_FORWARD_SPEED), 20.0f);
    EXPECT_EQ(timer(), c.timer);
    EXPECT_EQ(log, (std::vector<Call>{{"clear", log[0].arg}, {"change 2," + std::to_string(c.index & 0xFFFF), 4}}));
    EXPECT_EQ(speed_at_change, 1.0f);
  }
}

// Unlike 7 and 21, this index logs no clear and has no factor of 3. Zero, negative zero and
// negative speeds are replaced by 20 with or without control; only the timer store depends on
// control.
TEST_F(GroupEntryTest, Index20KeepsAPositiveSpeedAndNeedsControlForTheTimer) {
  const struct { f32 speed; u8 control; f32 speed_after; u32 timer; } cases[] = {
      {35.0f, 1, 35.0f, 2},   // 70 / 35
      {0.0f, 1, 20.0f, 3},    // 70 / 20 = 3.5
      {-5.0f, 1, 20.0f, 3},
      {-0.0f, 1, 20.0f, 3},
      {0.0f, 0, 20.0f, 77},   // no control: the timer stays
      {35.0f, 0, 35.0f, 77},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.speed << " " << int(c.control));
    log.clear();
    target_at(0.0f, 70.0f, 0.0f);
    psp_store_float(MONSTER + GAME_ACTOR_FORWARD_SPEED, c.speed);
    psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, c.control);
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 77);
    enter(em::em17_enter_group2::address, 20, 0);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_FORWARD_SPEED), c.speed_after);
    EXPECT_EQ(timer(), c.timer);
    EXPECT_EQ(whats(), (Strings{"change 2,20"}));
  }
}

// Under control the request mode becomes 2 and bit 0x200 of the motion flags picks the rest: set
// gives param 3 and index 0, clear gives param 0 and index 9. 0xFFFFFDFF has every bit but that
// one, so no other bit can stand in for it.
TEST_F(GroupEntryTest, Index9TakesANewTargetPointUnderControl) {
  const struct { u8 control; u32 flags; Strings calls; u16 mode, param, index; } cases[] = {
      {0, 0x200, {"change 2,9"}, 7, 8, 9},
      {1, 0x200, {"copy", "change 2,9"}, 2, 3, 0},
      {1, 0xFFFFFDFF, {"copy", "change 2,9"}, 2, 0, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.control) << " " << std::hex << c.flags);
    log.clear();
    psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, c.control);
    psp_store_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS, c.flags);
    psp_store_u16(MONSTER + GAME_ACTOR_REQUEST_MODE, 7);
    psp_store_u16(MONSTER + GAME_ACTOR_REQUEST_PARAM, 8);
    psp_store_u16(MONSTER + GAME_ACTOR_REQUEST_INDEX, 9);
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 1);
    enter(em::em17_enter_group2::address, 9, 3);
    EXPECT_EQ(whats(), c.calls);
    EXPECT_EQ(log.back().arg, 3u);
    EXPECT_EQ(timer(), 500u);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_REQUEST_MODE), c.mode);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_REQUEST_PARAM), c.param);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_REQUEST_INDEX), c.index);
  }
}

// 0x10014 is index 20 in its low halfword. It fits here because without control the timer keeps
// its 5, and 35 is a positive speed that is kept.
TEST_F(GroupEntryTest, OtherGroup2IndexesGoStraightToTheChange) {
  for (u32 index : {2u, 3u, 8u, 10u, 14u, 22u, 0x10014u}) {
    SCOPED_TRACE(index);
    log.clear();
    // Set again for each index, since the call before left 1.0 here and would hide a missing
    // store.
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 3.0f);
    psp_store_float(MONSTER + GAME_ACTOR_FORWARD_SPEED, 35.0f);
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 5);
    psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 0);
    enter(em::em17_enter_group2::address, index, 1);
    EXPECT_EQ(log, (std::vector<Call>{{"change 2," + std::to_string(index & 0xFFFF), 1}}));
    EXPECT_EQ(speed_at_change, 1.0f);
    EXPECT_EQ(timer(), 5u);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_FORWARD_SPEED), 35.0f);
  }
}

TEST_F(GroupEntryTest, Group3AimsOrSpeedsUpByIndex) {
  struct Case { u32 index, flag; Strings calls; f32 speed; };
  std::vector<Case> cases;
  for (u32 i : {0u, 1u, 4u, 8u, 11u, 13u, 14u, 22u, 23u}) {
    cases.push_back({i, 0, {"aim", "change 3," + std::to_string(i)}, 1.0f});
  }
  // The flag would answer 1 here, yet it is not asked and the speed stays 1.0.
  for (u32 i : {2u, 3u, 5u, 6u, 9u, 12u, 16u, 18u, 24u}) cases.push_back({i, 1, {"change 3," + std::to_string(i)}, 1.0f});
  // Only the answer 1 speeds the motion up; 2 does not, so the test is for equality and not for
  // nonzero. The motion speed is not reset between cases, so the 1.0 after this 1.13 must be a
  // fresh store.
  cases.push_back({17, 1, {"flag", "change 3,17"}, 1.13f});
  cases.push_back({17, 0, {"flag", "change 3,17"}, 1.0f});
  cases.push_back({17, 2, {"flag", "change 3,17"}, 1.0f});
  cases.push_back({0x10000, 0, {"aim", "change 3,0"}, 1.0f});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    log.clear();
    flag = c.flag;
    enter(em::em17_enter_group3::address, c.index, 2);
    EXPECT_EQ(whats(), c.calls);
    EXPECT_EQ(log.back().arg, 2u);
    EXPECT_EQ(speed_at_change, c.speed);
  }
}

}  // namespace
