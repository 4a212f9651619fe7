/*
 * Drives the turning stance through its first frame, the choice of a follow-up, its execution and
 * the end of the motion, checking the character's fields and the logged calls. The fixture adds an
 * attachment log and a fake stick to the shared action fixture. Later frames are set up directly
 * from variant, animation frame, buffered command and stored choice, so each stage is tested
 * without playing through the earlier ones.
 */
#include "game/game_task/object_field_cluster_3/set21_action_test_fixture.h"

namespace gt = game::game_task;
namespace gs = game::game_sub;

namespace {

using Lines = std::vector<std::string>;

constexpr u32 STANCE = gt::player_turning_stance_action::address;

// Adds the two callees this action needs, and readers for the fields it changes.
class TurningStanceTest : public Set21ActionTest {
 protected:
  void SetUp() override {
    Set21ActionTest::SetUp();
    pc_logged(gs::managed_object_attach_joint::address, "attach", {R_A1});
    // The stick: 0x800000 (right) and 0x200000 (left) answer from `steer`.
    fake_fn(gt::player_stick_direction_test::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      log.push_back("stick " + num(kit::reg(R_A1)));
      // Just the mask equal to steer answers 1, so a steer of 0 denies both sides.
      kit::reg(R_V0) = kit::reg(R_A1) == steer ? 1 : 0;
    });
  }
  u32 busy() const { return psp_load_u16(PC + 1128); }
  // The latched side: 1 for right, 2 for left, 0 for neither. The first frame clears it.
  u32 turn() const { return psp_load_u32(PC + 1044); }

  u32 steer = 0;
};

// Starting from flags 0x11, variants 0, 2 and 6 end at 0x19, while variant 1 drops 0x10 and ends
// at 0x09. Variants 0 and 6 consume the request and attach; 1 and 2 leave the 3 in place. Variant
// 1 also keeps the planted busy value of 7.
TEST_F(TurningStanceTest, FirstFrameByVariant) {
  struct Case {
    u32 variant, request;
    Lines expected;
    u32 flags, busy, request_after;
  };
  const Case cases[] = {
      {0, 0, {"anim 0 0 0", "motion 1018 4 0"}, 0x19, 2, 0},
      {0, 3, {"anim 0 0 0", "attach 4", "motion 1018 4 0"}, 0x19, 2, 0},
      {6, 3, {"anim 0 0 0", "attach 4", "motion 1018 4 10"}, 0x19, 2, 0},
      {2, 3, {"anim 0 0 0", "motion 1018 4 10"}, 0x19, 2, 3},
      {1, 3, {"anim 0 0 0", "motion 1019 4 0"}, 0x09, 7, 3},
  };
  for (const Case& c : cases) {
    set_step(0);
    psp_store_u32(PC + 1044, 2);
    psp_store_u32(PC + 1040, 0x11);
    psp_store_u16(PC + 1128, 7);
    psp_store_u16(PC + 4408, c.request);
    tick(STANCE, c.variant);
    EXPECT_EQ(log, c.expected) << c.variant;
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(turn(), 0u);
    EXPECT_EQ(psp_load_u32(PC + 1040), c.flags) << c.variant;
    EXPECT_EQ(busy(), c.busy) << c.variant;
    EXPECT_EQ(psp_load_u16(PC + 4408), c.request_after) << c.variant;
  }
}

// Command 2 stores choice 1 and latches the side; command 3 stores choice 4 and never asks the
// stick. At 49.5 neither happens.
TEST_F(TurningStanceTest, ChoiceFromFrame50WithTheSteeredSide) {
  struct Case {
    f32 frame;
    u32 command, steer, choice, turn;
  };
  const Case cases[] = {
      {49.5f, 2, 0x800000, 0, 0}, {50.0f, 2, 0x800000, 1, 1}, {50.0f, 2, 0x200000, 1, 2},
      {50.0f, 2, 0, 1, 0},        {55.0f, 3, 0x800000, 4, 0}, {55.0f, 1, 0x800000, 0, 0},
      {900.0f, 3, 0, 4, 0},  // no upper bound
  };
  for (const Case& c : cases) {
    steer = c.steer;
    // Cleared for each case, or a side latched by the previous one would remain.
    psp_store_u32(PC + 1044, 0);
    later_of(STANCE, 1, c.frame, c.command, 0);  // variant 1: chooses, never performs
    EXPECT_EQ(choice(), c.choice) << c.frame << " " << c.command;
    EXPECT_EQ(turn(), c.turn) << c.frame << " " << c.command;
    // Right is asked first, and left just when right says no.
    EXPECT_EQ(effects(), (c.command == 2 && c.frame >= 50.0f
                              ? (c.steer == 0x800000 ? Lines{"stick 0x800000"} : Lines{"stick 0x800000", "stick 0x200000"})
                              : Lines{}))
        << c.frame;
  }
  // A choice is kept.
  later_of(STANCE, 1, 60.0f, 3, 1);
  EXPECT_EQ(choice(), 1u);
}

// Latch 1 adds 0x2000 to the yaw and latch 2 subtracts it; other values leave yaw and facing
// alone. The facing keeps the low 16 bits, so 0xF000 + 0x2000 stores yaw 0x11000 and facing
// 0x1000. Choice 2 matches neither branch and requests nothing.
TEST_F(TurningStanceTest, LocalPlayerPerformsFromFrame60) {
  struct Case {
    f32 frame;
    u32 choice, turn, yaw;
    Lines expected;
    u32 yaw_after, facing;
  };
  const Case cases[] = {
      {59.5f, 1, 1, 0x1000, {}, 0x1000, 0x77},
      {60.0f, 1, 1, 0x1000, {"action 1 2 4"}, 0x3000, 0x3000},
      {60.0f, 1, 2, 0x1000, {"action 1 2 4"}, 0xFFFFF000, 0xF000},  // a 32-bit subtraction
      {60.0f, 1, 1, 0xF000, {"action 1 2 4"}, 0x11000, 0x1000},     // not wrapped to 16 bits
      {60.0f, 1, 0, 0x1000, {"action 1 2 4"}, 0x1000, 0x77},        // no turn
      {60.0f, 1, 3, 0x1000, {"action 1 2 4"}, 0x1000, 0x77},
      {60.0f, 4, 0, 0x1000, {"followup 3 1"}, 0x1000, 0x77},
      {60.0f, 2, 1, 0x1000, {}, 0x1000, 0x77},
  };
  for (const Case& c : cases) {
    psp_store_u32(PC + 500, c.yaw);
    psp_store_u16(PC + 800, 0x77);
    psp_store_u32(PC + 1044, c.turn);
    psp_store_u16(PC + 1128, 0);
    later_of(STANCE, 0, c.frame, 0, c.choice);
    EXPECT_EQ(effects(), c.expected) << c.frame << " " << c.choice << " " << c.turn;
    EXPECT_EQ(psp_load_u32(PC + 500), c.yaw_after) << c.turn;
    EXPECT_EQ(psp_load_u16(PC + 800), c.facing) << c.turn;
    // Also holds at frame 59.5, because the timer is refreshed before the frame test.
    EXPECT_EQ(busy(), 2u);
  }
}

TEST_F(TurningStanceTest, RemoteVariantOneAndMotionEnd) {
  make_remote();
  psp_store_u16(PC + 1128, 0);
  later_of(STANCE, 2, 70.0f, 0, 1);
  EXPECT_EQ(effects(), Lines{});
  EXPECT_EQ(busy(), 2u);  // kept while the stance lasts, also remote

  // Makes the character local again, so the missing effects below are due to variant 1.
  psp_store_u16(PC + 486, LOCAL_INDEX);
  psp_store_u16(PC + 1128, 0);
  later_of(STANCE, 1, 70.0f, 0, 1);
  EXPECT_EQ(effects(), Lines{});
  EXPECT_EQ(busy(), 0u);  // variant 1 leaves it alone

  psp_store_u16(PC + 1128, 2);
  motion_running(false);
  // The end of the motion wins over a pending choice: although the frame is past 60 and choice 1
  // is stored, the action clears the timer, changes to neutral with blend 2 and returns.
  later_of(STANCE, 0, 70.0f, 0, 1);
  EXPECT_EQ(effects(), (Lines{"change 2"}));
  EXPECT_EQ(busy(), 0u);
  EXPECT_TRUE(only("contact").empty());
}

}  // namespace
