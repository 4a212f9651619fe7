/*
 * Checks the short motion actions frame by frame: what each logs on its opening frame, what ends
 * it, and that it stays silent once it has handed over. The callees are faked to log their calls,
 * and the two hand-over fakes add the step byte, which shows that the step is advanced before the
 * next action is entered. A test calls fresh() to seed the actor at step 0, then frame() once per
 * frame with the motion playing or ended.
 */
#include <string>
#include <vector>

#include "game/game_task/actor_targets/actor_step_test_fixture.h"

namespace gt = game::game_task;

namespace {

constexpr u32 MODE = 640, FLAGS = 1040, TIMER = 1044, MARK = 1206, YAW = 500, LAYER = 471;

using Events = std::vector<std::string>;

class Fam2ShortTest : public ActorStepTest {
 protected:
  u32 window = 0;  // the frame-window test's answer

  void SetUp() override {
    ActorStepTest::SetUp();
    // The real callee would set up another action; the fake leaves the step byte alone, so the
    // tests can go on to run the finished step.
    fake_fn(gt::fam2_enter_action_2_0::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("enter20 step " + str(step_byte()));
    });
    fake_fn(gt::fam2_resident_enter_action_0_1::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("enter01 step " + str(step_byte()));
    });
    fake_fn(game::eboot::actor_clear_velocity_acceleration::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("clear");
    });
    // The test must be asked about layer 0 of the animator at actor + 128 and frame 10; the answer
    // comes from the window field.
    fake_fn(game::eboot::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(guest_regs.f[12], 10.0f);
      reg(R_V0) = window;
    });
    fake_fn(gt::actor_begin_action::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("begin");
    });
    fake_fn(game::eboot::actor_layer_motion_timer_update::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("timer " + str(reg(R_A1)));
    });
  }
  // Sets the playing state before the step, so the action sees it in the same frame, and empties
  // the log so that each frame is compared by itself.
  Events frame(u32 address, bool play) {
    playing(play);
    step(address);
    return take();
  }
  // The actions under test write mode 0 or 4, so a 7 that survives proves the mode was left alone.
  // Flags of 0x3 make the clearing of bit 1 visible as 0x1.
  void fresh(u32 mode = 7) {
    set_step(0);
    psp_store_u8(ACTOR + MODE, mode);
    psp_store_u32(ACTOR + FLAGS, 0x3);
  }
};

TEST_F(Fam2ShortTest, SurfacePoseEndsAtFrame10) {
  const u32 f = gt::fam2_action_surface_pose::address;
  fresh();
  // The height of 9 must be replaced by the reference height less the depth, 100 - 30 = 70.
  psp_store_float(ACTOR + 516, 9.0f);
  psp_store_float(ACTOR + 672, 100.0f);
  psp_store_float(ACTOR + 680, 30.0f);
  EXPECT_EQ(frame(f, true), (Events{"motion 121 0 0", "clear"}));
  EXPECT_EQ(psp_load_float(ACTOR + 516), 70.0f);
  EXPECT_EQ(psp_load_u8(ACTOR + MODE), 4u);
  EXPECT_EQ(psp_load_u32(ACTOR + FLAGS), 0x1u);
  window = 0;
  EXPECT_EQ(frame(f, false), Events{});  // the motion's end does not count
  // Any nonzero answer ends the pose, not just 1.
  window = 2;
  EXPECT_EQ(frame(f, true), Events{"enter20 step 2"});
  set_step(2);
  EXPECT_EQ(frame(f, true), Events{});
}

TEST_F(Fam2ShortTest, Motion131AndItsHeldTwin) {
  struct Case {
    u32 address;
    bool held;
  };
  const Case cases[] = {{gt::fam2_action_play_motion_131::address, false},
                        {gt::fam2_action_play_motion_131_held::address, true}};
  for (const Case& c : cases) {
    fresh();
    psp_store_u8(ACTOR + MARK, 9);
    EXPECT_EQ(frame(c.address, true), Events{"motion 131 0 0"});
    EXPECT_EQ(psp_load_u8(ACTOR + MODE), 4u);
    EXPECT_EQ(psp_load_u32(ACTOR + FLAGS), 0x1u);
    EXPECT_EQ(psp_load_u8(ACTOR + MARK), c.held ? 2u : 9u);
    // Putting the 9 back before a frame shows that the held action writes its mark on every frame,
    // not only at the start.
    psp_store_u8(ACTOR + MARK, 9);
    EXPECT_EQ(frame(c.address, true), Events{});
    EXPECT_EQ(psp_load_u8(ACTOR + MARK), c.held ? 2u : 9u);
    EXPECT_EQ(frame(c.address, false), Events{"enter20 step 2"});
    EXPECT_EQ(psp_load_u8(ACTOR + MARK), c.held ? 0u : 9u);
    // After the hand-over the mark belongs to whatever runs next, so a finished step must not
    // touch it.
    psp_store_u8(ACTOR + MARK, 9);
    EXPECT_EQ(frame(c.address, false), Events{});
    EXPECT_EQ(psp_load_u8(ACTOR + MARK), 9u);
  }
}

TEST_F(Fam2ShortTest, Motion100BriefEndsOnItsFifteenthFrame) {
  const u32 f = gt::fam2_action_motion_100_brief::address;
  fresh();
  EXPECT_EQ(frame(f, true), Events{"motion 100 0 0"});
  EXPECT_EQ(psp_load_u32(ACTOR + TIMER), 14u);
  EXPECT_EQ(psp_load_u8(ACTOR + MODE), 4u);
  EXPECT_EQ(psp_load_u32(ACTOR + FLAGS), 0x1u);
  // The timer starts at 14 and is counted from the second frame on: 13 silent frames, then the
  // fourteenth count hands over, on frame 15 overall. The motion's state is passed as ended and
  // then as playing to show that it plays no part.
  for (int i = 0; i < 13; ++i) EXPECT_EQ(frame(f, false), Events{});
  EXPECT_EQ(frame(f, true), Events{"enter20 step 2"});
  EXPECT_EQ(frame(f, true), Events{});
}

TEST_F(Fam2ShortTest, OneMotionSequences) {
  struct Case {
    u32 address;
    const char* motion;
    bool surface, begin;
  };
  const Case cases[] = {{gt::fam2_action_one_motion_36::address, "motion 36 0 0", true, false},
                        {gt::fam2_action_one_motion_136::address, "motion 136 0 0", true, false},
                        {gt::fam2_action_begin_one_motion_66::address, "motion 66 0 0", false, true},
                        {gt::fam2_action_begin_one_motion_63::address, "motion 63 0 0", false, true},
                        {gt::fam2_action_begin_one_motion_64::address, "motion 64 0 0", false, true}};
  for (const Case& c : cases) {
    fresh();
    Events first;
    if (c.begin) first.push_back("begin");
    first.push_back(c.motion);
    // The motion already counts as ended on the opening frame, yet only the start may be logged.
    EXPECT_EQ(frame(c.address, false), first);  // the end is first tested on the next frame
    EXPECT_EQ(psp_load_u8(ACTOR + MODE), c.surface ? 0u : 7u);
    EXPECT_EQ(psp_load_u32(ACTOR + FLAGS), 0x1u);
    EXPECT_EQ(frame(c.address, true), Events{});
    EXPECT_EQ(frame(c.address, false), Events{"enter01 step 2"});
    EXPECT_EQ(frame(c.address, false), Events{});
  }
}

TEST_F(Fam2ShortTest, TurnWithMotion43TurnsEveryFrameOfBothPlays) {
  const u32 f = gt::fam2_action_turn_with_motion_43::address;
  fresh();
  psp_store_u32(ACTOR + YAW, 1000);
  EXPECT_EQ(frame(f, true), (Events{"motion 43 0 0", "timer 0"}));
  EXPECT_EQ(psp_load_u8(ACTOR + MODE), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + FLAGS), 0x1u);
  // The opening frame does not turn; the first 512 comes off on the next one, 1000 - 512 = 488.
  EXPECT_EQ(psp_load_u32(ACTOR + YAW), 1000u);
  EXPECT_EQ(frame(f, true), Events{});
  EXPECT_EQ(psp_load_u32(ACTOR + YAW), 488u);
  EXPECT_EQ(frame(f, false), Events{"motion 43 0 0"});
  // 488 - 512 = -24, kept as a full 32-bit word.
  EXPECT_EQ(psp_load_u32(ACTOR + YAW), 0xFFFFFFE8u);  // not wrapped to 16 bits
  EXPECT_EQ(frame(f, true), Events{});
  EXPECT_EQ(frame(f, false), Events{"enter01 step 3"});
  // Two frames of the second play take off 2 * 512 = 1024, so the frame that hands over still
  // turns. The finished step below no longer does.
  EXPECT_EQ(psp_load_u32(ACTOR + YAW), 0xFFFFFFE8u - 1024u);
  EXPECT_EQ(frame(f, false), Events{});
  EXPECT_EQ(psp_load_u32(ACTOR + YAW), 0xFFFFFFE8u - 1024u);
}

TEST_F(Fam2ShortTest, Chain75128124) {
  const u32 f = gt::fam2_action_motion_chain_75_128_124::address;
  fresh();
  EXPECT_EQ(frame(f, false), (Events{"begin", "motion 75 0 0"}));
  EXPECT_EQ(psp_load_u8(ACTOR + MODE), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + FLAGS), 0x1u);
  // A frame with the motion still playing logs nothing; the next frame, with it ended, starts the
  // following motion at once.
  EXPECT_EQ(frame(f, true), Events{});
  EXPECT_EQ(frame(f, false), Events{"motion 128 0 0"});
  EXPECT_EQ(frame(f, true), Events{});
  EXPECT_EQ(frame(f, false), Events{"motion 124 0 0"});
  EXPECT_EQ(frame(f, true), Events{});
  EXPECT_EQ(frame(f, false), Events{"enter01 step 4"});
  EXPECT_EQ(frame(f, false), Events{});
}

TEST_F(Fam2ShortTest, Motion60WatchesTheNamedLayer) {
  const u32 f = gt::fam2_action_motion_60_layer_watch::address;
  // Sets the playing word of each layer by itself, 64 bytes apart from 188. The tests here call
  // step() directly, since frame() would set the playing state through playing().
  auto layers = [](bool l0, bool l1, bool l2) {
    psp_store_u16(ACTOR + 188, l0 ? 1 : 0);
    psp_store_u16(ACTOR + 252, l1 ? 1 : 0);
    psp_store_u16(ACTOR + 316, l2 ? 1 : 0);
  };
  fresh();
  layers(true, true, true);
  step(f);
  EXPECT_EQ(take(), (Events{"begin", "motion 60 0 0"}));
  EXPECT_EQ(psp_load_u8(ACTOR + MODE), 7u);
  EXPECT_EQ(psp_load_u32(ACTOR + FLAGS), 0x1u);
  struct Case {
    u32 layer;
    bool l0, l1, l2;
    Events events;
  };
  // The named layer is tested first: once it is over, the action ends and restarts nothing, even
  // if layers 1 and 2 are over too. While it plays, each of those two that has ended gets its own
  // restart. Layer 0 is never restarted, as the case with layer 1 named and layer 0 over shows.
  const Case cases[] = {
      {0, true, true, true, {}},
      {0, true, false, true, {"motion 1 0 0"}},
      {0, true, true, false, {"motion 1 0 0"}},
      {0, true, false, false, {"motion 1 0 0", "motion 1 0 0"}},
      {2, false, true, true, {}},
      {1, false, true, false, {"motion 1 0 0"}},
      {2, true, false, false, {"enter01 step 2"}},
      {1, true, false, false, {"enter01 step 2"}},
      {0, false, false, false, {"enter01 step 2"}},
  };
  for (const Case& c : cases) {
    // An earlier case may have moved the step on to 2, where nothing would run.
    set_step(1);
    psp_store_u8(ACTOR + LAYER, c.layer);
    layers(c.l0, c.l1, c.l2);
    step(f);
    EXPECT_EQ(take(), c.events) << c.layer << c.l0 << c.l1 << c.l2;
  }
  // The second test reads the flags after the first restart.
  set_step(1);
  psp_store_u8(ACTOR + LAYER, 0);
  layers(true, false, true);
  // Layer 2 is playing when the frame begins, and this fake ends it during the restart for layer
  // 1. A second "motion 1" appears only if layer 2 is read after that call, so both layers must
  // not be sampled up front.
  fake_fn(gt::actor_set_motion::address, [this] {
    log("motion " + str(reg(R_A1)));
    psp_store_u16(ACTOR + 316, 0);
  });
  step(f);
  EXPECT_EQ(take(), (Events{"motion 1", "motion 1"}));
}

}  // namespace
