/*
 * Drives the two motion-414 actions frame by frame with the area search, pouch count, item
 * transfer and spawn replaced by logging fakes. The order of the logged calls is checked as well
 * as the calls themselves, and the timers are read back from the character's record. Both actions
 * start at step 0 and store step 1, so repeated ticks move on to the running branch by themselves;
 * cases that need one branch set the step first.
 */
#include "game/game_task/object_field_cluster_2/set0_test_fixture.h"

#include <string>
#include <vector>

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

using Log = std::vector<std::string>;

// Stored in the task object manager pointer by SetUp, so the spawn fake can check that the action
// loaded its first argument from there.
constexpr u32 TASK_OBJECTS = 0x08C3E000;

class Motion414Test : public Set0ActionTest {
 protected:
  void SetUp() override {
    Set0ActionTest::SetUp();
    fake_mode();
    fake_give();
    psp_store_u32(0x09C18FD0, TASK_OBJECTS);
    // The angle is written whatever code is returned. A case with code 0 that still ends with the
    // yaw target therefore shows that the code, not the output angle, picks the reference.
    fake_fn(gt::area_point_find::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      // The three outputs lie inside the action's own 48-byte stack frame, so these offsets must
      // match its frame layout.
      EXPECT_EQ(kit::reg(R_A1), kit::reg(R_SP) + 16);
      EXPECT_EQ(kit::reg(R_A2), kit::reg(R_SP) + 44);
      EXPECT_EQ(kit::reg(R_A3), kit::reg(R_SP) + 47);
      psp_store_u16(kit::reg(R_A2), 0x4321);
      log.push_back("area");
      kit::reg(R_V0) = area_code;
    });
    pc_logged(gt::aim_pitch_percent_add::address, "lean", {R_A1});
    pc_logged(gt::aim_steer_graded::address, "steer", {R_A1});
    pc_logged(gt::area_point_slot_announce::address, "announce", {});
    fake_fn(eb::pouch_count_item::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), GAME_STATE);
      EXPECT_EQ(kit::reg(R_A1), 873u);
      log.push_back("count");
      kit::reg(R_V0) = count;
    });
    fake_fn(gt::spawn_task_object_20::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), TASK_OBJECTS);
      EXPECT_EQ(kit::reg(R_A1), PC);
      log.push_back("spawn20 " + num(kit::reg(R_A2)));
    });
  }
  void lean(u32 variant) { tick(gt::action_motion414_lean::address, variant); }
  // The second argument is junk because this action does not read a variant.
  void use() { tick(gt::action_motion414_item873::address, 0xDEAD); }
  void network(bool on) { psp_store_u32(WORK + 0xF7A57C, on ? 1 : 0); }

  u32 area_code = 0, count = 1;
};

TEST_F(Motion414Test, LeanFirstFrameTakesTheAreaPointsAngle) {
  const struct {
    u32 variant, code;
    const char* motion;
    u32 reference, mode, exit_delay;
  } CASES[] = {
      {0, 0, "motion 414 -4 0", 0x0800, 0, 60},       {0, 31, "motion 414 -4 0", 0x4321, 0, 60},
      {1, 32, "motion 414 0 66", 0x4321, 1, 0},       {1, 0x10020, "motion 414 0 66", 0x4321, 1, 0},
      {1, 33, "motion 414 0 66", 0x0800, 0, 0},
  };
  // Only the low 16 bits of the code count: 0x10020 becomes 0x20, which is 32, and so sets
  // steering mode 1. Code 33 matches neither area code and falls back to the yaw target 0x0800.
  for (const auto& c : CASES) {
    SCOPED_TRACE(std::to_string(c.variant) + " code " + std::to_string(c.code));
    set_step(0);
    area_code = c.code;
    psp_store_u16(PC + 800, 0x0800);
    // 0x18 must become 0x10: the start clears one action flag and keeps the other bit.
    psp_store_u32(PC + 1040, 0x18);
    // Variant 1 leaves the lean angle and the step-6 choice as they were, so 0x55 must survive
    // there, while variant 0 zeroes both.
    psp_store_u16(PC + 1664, 0x55);
    psp_store_u8(PC + 4425, 0x55);
    psp_store_u8(PC + 471, 9);
    psp_store_u16(PC + 698, 0);
    lean(c.variant);
    EXPECT_EQ(log, (Log{"anim 0 0 0", c.motion, "timer_update 0", "area"}));
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u16(PC + 1132), c.reference);
    EXPECT_EQ(psp_load_u8(PC + 471), c.mode);
    EXPECT_EQ(psp_load_u32(PC + 1044), c.exit_delay);
    EXPECT_EQ(psp_load_u8(PC + 470), 30u);
    EXPECT_EQ(psp_load_u32(PC + 1040), 0x10u);
    EXPECT_EQ(psp_load_u16(PC + 1664), c.variant == 0 ? 0u : 0x55u);
    EXPECT_EQ(psp_load_u8(PC + 4425), c.variant == 0 ? 0u : 0x55u);
    EXPECT_EQ(psp_load_u16(PC + 698), 2u);
  }
}

TEST_F(Motion414Test, LeanSteersByVariantAndLeavesByInput) {
  const struct {
    u32 variant;
    bool running;
    u8 mode_byte, delay;
    u32 exit_delay, pressed, count, main_flags, mode;
    bool net;
    Log calls;
  } CASES[] = {
      {0, true, 0, 5, 5, 0, 1, 0, 0, false, {"mode"}},
      {0, false, 0xFF, 5, 5, 0, 1, 0, 0, false, {"mode", "steer -1"}},
      {1, true, 1, 5, 5, 0, 1, 0, 0, false, {"mode", "steer 1"}},
      {1, true, 0, 0, 5, 0x2000, 1, 0, 0, false, {"mode", "steer 0", "count", "request 0 72 12"}},
      {1, true, 0, 0, 5, 0x2000, 0, 0, 0, false, {"mode", "steer 0", "count"}},
      {1, true, 0, 2, 5, 0x2000, 1, 0, 0, false, {"mode", "steer 0"}},
      {1, true, 0, 1, 5, 0x2000, 1, 0, 0, false, {"mode", "steer 0", "count", "request 0 72 12"}},
      {1, true, 0, 0, 0, 0x6000, 1, 0, 0, false, {"mode", "steer 0", "count", "request 0 72 12", "change 6"}},
      {1, true, 0, 9, 1, 0x4000, 1, 0, 0, true, {"mode", "steer 0", "announce", "change 6"}},
      {1, true, 0, 9, 2, 0x4000, 1, 0, 0, false, {"mode", "steer 0"}},
      {1, true, 0, 9, 0, 0x4000, 1, 1, 0, false, {"mode", "steer 0"}},
      {1, true, 0, 9, 0, 0x4000, 1, 0, 1, false, {"mode", "change 6"}},
      {1, true, 0, 9, 0, 0x4000, 1, 0, 2, false, {"mode", "steer 0", "change 6"}},
  };
  // The countdowns run before the input checks, so a delay of 1 reaches 0 and lets the follow-up
  // through in the same frame, while 2 does not. With both buttons down (0x6000), the follow-up
  // request does not return, and the change to idle comes after it. Mode 1 leaves before steering.
  // Mode byte 0xFF is sign-extended, hence the steer argument -1.
  for (const auto& c : CASES) {
    SCOPED_TRACE(std::to_string(c.variant) + " delay " + std::to_string(c.delay) + " exit " + std::to_string(c.exit_delay) +
                 " pressed " + std::to_string(c.pressed) + " mode " + std::to_string(c.mode));
    set_step(1);
    motion_running(c.running);
    psp_store_u8(PC + 471, c.mode_byte);
    psp_store_u8(PC + 470, c.delay);
    psp_store_u32(PC + 1044, c.exit_delay);
    psp_store_u32(PC + 1156, c.pressed);
    count = c.count;
    psp_store_u32(PC + 1556, c.main_flags);
    mode_answer = c.mode;
    network(c.net);
    lean(c.variant);
    EXPECT_EQ(log, c.calls);
    // Both countdowns stop at zero instead of wrapping, and they also run in the case where mode 1
    // leaves early.
    EXPECT_EQ(psp_load_u32(PC + 1044), c.exit_delay ? c.exit_delay - 1 : 0u);
    EXPECT_EQ(psp_load_u8(PC + 470), c.delay ? c.delay - 1u : 0u);
  }
}

TEST_F(Motion414Test, LeanOfAnotherPlayerOnlyUpdatesTheLean) {
  make_remote();
  set_step(1);
  psp_store_u32(PC + 1044, 3);
  // Both buttons are down, yet neither the mode nor the pouch is asked: the branch for another
  // player returns before any input is read.
  psp_store_u32(PC + 1156, 0x6000);
  lean(1);
  EXPECT_EQ(log, (Log{"lean 0"}));
  EXPECT_EQ(psp_load_u32(PC + 1044), 2u);
}

TEST_F(Motion414Test, Variant0ExitWaitsSixtyFrames) {
  // The first tick is the start branch, which stores 60. The next 59 ticks bring the timer down to
  // 1, and the one after them reaches 0 and accepts the exit button.
  lean(0);
  psp_store_u32(PC + 1156, 0x4000);
  for (int n = 1; n < 60; ++n) {
    lean(0);
    ASSERT_FALSE(has("change 6")) << n;
  }
  lean(0);
  EXPECT_TRUE(has("change 6"));
}

TEST_F(Motion414Test, Item873UseSpawnsAndGoesOnWhileThePouchHoldsMore) {
  use();
  EXPECT_EQ(log, (Log{"anim 0 0 0", "motion 414 0 66", "timer_update 0", "count", "give 873 -1 0", "spawn20 0"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u32(PC + 1044), 60u);
  EXPECT_EQ(psp_load_u16(PC + 698), 2u);
  // The start tick stored 60 and did not count down, so 59 silent ticks follow before the pouch is
  // counted again.
  for (int n = 1; n < 60; ++n) {
    use();
    ASSERT_EQ(log, Log{}) << n;
  }
  use();
  EXPECT_EQ(log, (Log{"count", "request 0 122 12"}));
  for (bool net : {false, true}) {
    network(net);
    count = 0;
    set_step(1);
    // With 1 left, the next tick is the deciding one, which saves running the whole delay again.
    psp_store_u32(PC + 1044, 1);
    use();
    EXPECT_EQ(log, net ? (Log{"count", "announce", "change 6"}) : (Log{"count", "change 6"}));
  }
  network(false);
  count = 0x80000000u;  // a count read signed: not above 0
  psp_store_u32(PC + 1044, 1);
  use();
  EXPECT_EQ(log, (Log{"count", "change 6"}));
}

TEST_F(Motion414Test, Item873UseWithAnEmptyPouchOrByAnotherPlayer) {
  count = 0;
  // For the local player an empty pouch ends the start branch before the item is taken or the
  // object spawned. The step is already 1 by then, so the start is not tried again.
  use();
  EXPECT_EQ(log, (Log{"anim 0 0 0", "motion 414 0 66", "timer_update 0", "count"}));
  make_remote();
  set_step(0);
  // The count is still 0, but another player's character skips the pouch check and so goes on to
  // the give and spawn calls.
  use();
  EXPECT_EQ(log, (Log{"anim 0 0 0", "motion 414 0 66", "timer_update 0", "give 873 -1 0", "spawn20 0"}));
  // A local character would finish on this tick. The timer staying at 1 shows that only the local
  // player's countdown runs.
  psp_store_u32(PC + 1044, 1);
  use();
  EXPECT_EQ(log, Log{});
  EXPECT_EQ(psp_load_u32(PC + 1044), 1u);
}

}  // namespace
