/*
 * Steps the set-4 motion actions through their stages and compares the calls made in each frame.
 * The test decides whether the motion is still playing, what the frame test answers and how much
 * timer is left, so each way out of a step can be forced. The fakes log the step byte or the pair
 * copy where order matters, which pins that the step is advanced before a request goes out. Calls
 * at a step past the end check what an action still does once it has finished.
 */
#include <string>
#include <vector>

#include "game/game_task/actor_targets/actor_step_test_fixture.h"

namespace gt = game::game_task;

namespace {

// CONTROLLED is the byte that makes a finished hold repeat its request; MARK is the byte the
// motion-61 action rewrites on each call.
constexpr u32 MODE = 640, FLAGS = 1040, TIMER = 1044, MARK = 1206, CONTROLLED = 1755;

using Events = std::vector<std::string>;

class Fam2Set4Test : public ActorStepTest {
 protected:
  // Answer of the faked frame test; the action goes on for exactly 1.
  u32 reached = 0;

  void SetUp() override {
    ActorStepTest::SetUp();
    fake_fn(gt::fam2_resident_enter_action_0_1::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("enter01 step " + str(step_byte()));
      psp_store_u8(ACTOR + 664, 0);  // the pair the change leaves
      psp_store_u8(ACTOR + 665, 1);
    });
    fake_fn(CHANGE, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("change " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)) + " step " + str(step_byte()));
    });
    fake_fn(gt::actor_begin_action::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("begin");
    });
    fake_fn(gt::actor_set_byte_975::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("975 " + str(reg(R_A1)));
    });
    fake_fn(gt::actor_set_byte_1522_to_5::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("1522");
    });
    fake_fn(gt::kind_scaled_behaviour_call::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("behaviour " + str(reg(R_A1)));
    });
    fake_fn(game::eboot::actor_flags_set::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("flags set " + str(reg(R_A1)));
    });
    fake_fn(game::eboot::actor_clear_velocity_acceleration::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // Logs the pair copy as it stands at this call, so "clear 01" proves the copy was refreshed
      // before the velocity was cleared.
      log("clear " + str(psp_load_u8(ACTOR + 1120)) + str(psp_load_u8(ACTOR + 1121)));
    });
    fake_fn(game::eboot::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(guest_regs.f[12], 52.0f);
      reg(R_V0) = reached;
    });
  }
  // With play true the motion counts as still running, so steps that wait for its end stay where
  // they are.
  Events frame(u32 address, bool play) {
    playing(play);
    step(address);
    return take();
  }
  void fresh() {
    set_step(0);
    // 7 is a value none of these actions stores, so an untouched mode can be told from a written
    // one.
    psp_store_u8(ACTOR + MODE, 7);
    psp_store_u32(ACTOR + FLAGS, 0x3);
  }
};

TEST_F(Fam2Set4Test, Chain75128138HoldsThenRequests419) {
  const u32 f = gt::fam2_action_motion_chain_75_128_138_hold::address;
  fresh();
  EXPECT_EQ(frame(f, false), (Events{"975 4", "motion 75 0 0", "begin"}));
  EXPECT_EQ(psp_load_u8(ACTOR + MODE), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + FLAGS), 0x1u);
  EXPECT_EQ(frame(f, true), Events{"975 4"});
  EXPECT_EQ(frame(f, false), (Events{"975 4", "motion 128 0 0"}));
  EXPECT_EQ(frame(f, false), (Events{"975 4", "motion 138 0 0"}));
  // Two frames of hold: the first leaves 1 and asks for nothing, the second reaches 0 and sends
  // the request.
  psp_store_u32(ACTOR + TIMER, 2);
  EXPECT_EQ(frame(f, false), (Events{"975 4", "behaviour 2"}));
  EXPECT_EQ(frame(f, false), (Events{"975 4", "change 4 19 3 step 4", "behaviour 2"}));
  // At step 4 the request is repeated only while the controlled byte is set; the behaviour call
  // goes on either way.
  EXPECT_EQ(frame(f, false), (Events{"975 4", "behaviour 2"}));
  psp_store_u8(ACTOR + CONTROLLED, 1);
  EXPECT_EQ(frame(f, false), (Events{"975 4", "change 4 19 3 step 4", "behaviour 2"}));
  // No branch handles step 5, so just the call ahead of the step test remains.
  set_step(5);
  EXPECT_EQ(frame(f, false), Events{"975 4"});
}

TEST_F(Fam2Set4Test, Motion76HoldRequests021EveryCallBehaviour) {
  const u32 f = gt::fam2_action_motion_76_hold::address;
  fresh();
  EXPECT_EQ(frame(f, false), (Events{"975 4", "begin", "motion 76 0 0", "behaviour 2"}));
  EXPECT_EQ(psp_load_u8(ACTOR + MODE), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + FLAGS), 0x1u);
  // 1, 0 and -2 as signed all end the hold on the first call, so a timer at or below zero does not
  // hang it. The motion is still playing here, which shows that the hold ignores the motion's end.
  for (u32 timer : {1u, 0u, 0xFFFFFFFEu}) {
    set_step(1);
    psp_store_u32(ACTOR + TIMER, timer);
    EXPECT_EQ(frame(f, true), (Events{"975 4", "change 0 21 4 step 2", "behaviour 2"}));
  }
  set_step(1);
  psp_store_u32(ACTOR + TIMER, 5);
  // From 5, four frames leave 1 and the fifth sends the request.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(frame(f, true), (Events{"975 4", "behaviour 2"}));
  EXPECT_EQ(frame(f, true), (Events{"975 4", "change 0 21 4 step 2", "behaviour 2"}));
  EXPECT_EQ(frame(f, true), (Events{"975 4", "behaviour 2"}));
  psp_store_u8(ACTOR + CONTROLLED, 1);
  EXPECT_EQ(frame(f, true), (Events{"975 4", "change 0 21 4 step 2", "behaviour 2"}));
  // The behaviour call sits outside the step branches of this action, so it goes on past the last
  // step.
  set_step(3);
  EXPECT_EQ(frame(f, true), (Events{"975 4", "behaviour 2"}));
}

TEST_F(Fam2Set4Test, Motion60SwitchesTo76AtFrame52) {
  const u32 f = gt::fam2_action_motion_60_76_hold::address;
  fresh();
  EXPECT_EQ(frame(f, false), (Events{"1522", "begin", "motion 60 0 0", "flags set 131072"}));
  EXPECT_EQ(psp_load_u8(ACTOR + MODE), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + FLAGS), 0x1u);
  reached = 0;
  EXPECT_EQ(frame(f, false), Events{"1522"});
  // The answer is compared with 1, so another nonzero value does not switch the motion.
  reached = 2;
  EXPECT_EQ(frame(f, false), Events{"1522"});
  reached = 1;
  // Still playing: the switch follows the frame reached, not the end of motion 60.
  EXPECT_EQ(frame(f, true), (Events{"1522", "motion 76 12 0", "flags set 131072"}));
  psp_store_u32(ACTOR + TIMER, 1);
  EXPECT_EQ(frame(f, true), (Events{"1522", "change 0 21 4 step 3"}));
  EXPECT_EQ(frame(f, true), Events{"1522"});
  psp_store_u8(ACTOR + CONTROLLED, 1);
  EXPECT_EQ(frame(f, true), (Events{"1522", "change 0 21 4 step 3"}));
  set_step(4);
  EXPECT_EQ(frame(f, true), Events{"1522"});
}

TEST_F(Fam2Set4Test, Motion121124RefreshesThePairCopy) {
  const u32 f = gt::fam2_action_motion_121_124::address;
  fresh();
  // An old pair (4, 11), so that the copy of the new (0, 1) can be seen.
  psp_store_u8(ACTOR + 1120, 4);
  psp_store_u8(ACTOR + 1121, 11);
  EXPECT_EQ(frame(f, false), (Events{"motion 121 12 0", "begin"}));
  EXPECT_EQ(psp_load_u8(ACTOR + MODE), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + FLAGS), 0x1u);
  EXPECT_EQ(frame(f, true), Events{});
  EXPECT_EQ(frame(f, false), Events{"motion 124 0 0"});
  EXPECT_EQ(frame(f, true), Events{});
  // The order is fixed: advance to step 3, enter the new action, copy its pair, then clear the
  // velocity. Copying before the entry would keep the old pair.
  EXPECT_EQ(frame(f, false), (Events{"enter01 step 3", "clear 01"}));
  EXPECT_EQ(psp_load_u8(ACTOR + 1120), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1121), 1u);
  EXPECT_EQ(frame(f, false), Events{});
}

TEST_F(Fam2Set4Test, OneMotionActions) {
  const u32 m61 = gt::fam2_action_begin_one_motion_61::address;
  fresh();
  psp_store_u8(ACTOR + MARK, 9);
  EXPECT_EQ(frame(m61, false), (Events{"begin", "motion 61 0 0"}));
  EXPECT_EQ(psp_load_u8(ACTOR + MARK), 2u);
  // The motion-61 action leaves the mode alone, while the motion-124 action below sets it to 1.
  EXPECT_EQ(psp_load_u8(ACTOR + MODE), 7u);
  EXPECT_EQ(psp_load_u32(ACTOR + FLAGS), 0x1u);
  EXPECT_EQ(frame(m61, true), Events{});
  EXPECT_EQ(frame(m61, false), Events{"enter01 step 2"});
  // Spoiled after the action has ended: the mark is stored before the step test, so even an idle
  // call writes 2 again.
  psp_store_u8(ACTOR + MARK, 9);
  EXPECT_EQ(frame(m61, false), Events{});
  EXPECT_EQ(psp_load_u8(ACTOR + MARK), 2u);

  const u32 m124 = gt::fam2_action_one_motion_124::address;
  fresh();
  psp_store_u8(ACTOR + MARK, 9);
  EXPECT_EQ(frame(m124, false), (Events{"motion 124 0 0", "begin"}));
  EXPECT_EQ(psp_load_u8(ACTOR + MODE), 1u);
  EXPECT_EQ(psp_load_u32(ACTOR + FLAGS), 0x1u);
  EXPECT_EQ(frame(m124, true), Events{});
  EXPECT_EQ(frame(m124, false), Events{"enter01 step 2"});
  EXPECT_EQ(frame(m124, false), Events{});
  EXPECT_EQ(psp_load_u8(ACTOR + MARK), 9u);
}

}  // namespace
