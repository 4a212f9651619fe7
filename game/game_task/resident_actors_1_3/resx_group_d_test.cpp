// ResidentActorX's action group D: the dispatcher, the motion by direction, the two launches
// through landing and getting up, and the three holds.
#include "game/game_task/resident_actors_1_3/resx_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

using Events = std::vector<std::string>;

// Runs the group D actions one frame at a time against actor memory, with the routines they call
// replaced by fakes that write to an event log. A test seeds the actor's fields and the step byte,
// runs a frame, compares the logged calls in order and then reads back what the action stored. The
// fields reached and landed are the answers of two fakes, so a test decides on which frame a
// wind-up ends or the floor is met. The step byte and the countdown at +1044 carry over from frame
// to frame, so the asserts within a test depend on their order.
class ResxGroupDTest : public ResxTest {
 protected:
  // Returned in v0 by the fakes for the frame test and the gravity move. A value stays in force
  // until the test changes it.
  u32 reached = 0, landed = 0;

  void SetUp() override {
    ResxTest::SetUp();
    track(gt::actor_begin_action::address, "begin");
    track(gt::actor_gauge2_end::address, "end2");
    track(gt::actor_gauge2_raise_threshold::address, "raise2");
    fake_fn(gt::actor_set_byte_975::address, [this] { log("975 " + str(reg(R_A1))); });
    fake_fn(gt::kind_scaled_behaviour_call::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("behaviour " + str(reg(R_A1)));
    });
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      EXPECT_EQ(guest_regs.f[12], 10.0f);
      reg(R_V0) = reached;
    });
    // Really zeroes the four words from +592 to +604, not just logs. A throw that stored its
    // acceleration before this call would lose it, and the later checks for -1.09 and 0.28 would
    // fail.
    fake_fn(eb::actor_clear_acceleration::address, [this] {
      for (u32 o = 592; o <= 604; o += 4) psp_store_u32(ACTOR + o, 0);
      log("clearacc");
    });
    // Moves nothing: velocity and acceleration stay as the action left them, so a test can read
    // them exactly after an airborne frame.
    fake_fn(gt::actor_apply_gravity::address, [this] {
      log("gravity");
      reg(R_V0) = landed;
    });
    fake_fn(gs::spawn_class18::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(guest_regs.f[12], 100.0f);
      EXPECT_EQ(guest_regs.f[13], 1.2f);
      // a3 is logged as signed because the effect hold can pass a negative duration.
      log("class18 " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + std::to_string(kit::as_signed(reg(R_A3))));
    });
  }
  // Hands back the events of this one frame, so an empty list means the frame made no logged call.
  Events run_step(u32 address) {
    step(address);
    return take();
  }
};

TEST_F(ResxGroupDTest, DispatcherRunsTheTablesCase) {
  // The case addresses in the same order as the event lists in first, so blocks[i] must produce
  // first[i].
  const u32 blocks[6] = {0x09ae2a84, 0x09ae2a94, 0x09ae2aa4, 0x09ae2ab4, 0x09ae2ac4, 0x09ae2ad4};
  const Events first[6] = {{"motion 60 0 0", "begin"},
                           {"motion 62 0 0", "begin"},
                           {"motion 62 0 10", "clearacc", "begin"},
                           {"975 4", "motion 71 0 0", "end2", "begin"},
                           {"motion 71 0 0", "begin"},
                           {"motion 71 0 0", "begin", "class18 1 0 5"}};
  // The table is filled backwards to prove that the dispatcher reads it from memory: action 0 gets
  // blocks[5] and must log the effect hold's events, action 5 gets blocks[0].
  for (u32 s = 0; s < 6; ++s) psp_store_u32(0x09C0D330 + 4 * s, blocks[5 - s]);
  reg(R_SP) = STACK_TOP - 0x100;
  // Actions 6 and 7 lie past the six entries and must run nothing.
  for (u32 s = 0; s < 8; ++s) {
    SCOPED_TRACE(s);
    events.clear();
    set_step(0);
    // This 5 comes back as the last number of the class18 event.
    psp_store_u32(ACTOR + 1044, 5);
    // The gauge2 hold turns the yaw to half a turn from +864. Left in place, that would make the
    // launch dispatched after it pick motion 67 instead of 62.
    psp_store_u32(ACTOR + 500, 0);
    pair(4, s);
    step(gt::resx_group_d_dispatch::address);
    EXPECT_EQ(take(), s < 6 ? first[5 - s] : Events{});
  }
}

TEST_F(ResxGroupDTest, ReactionMotionFollowsTheDirectionRelativeToTheYaw) {
  struct Case {
    u32 yaw, direction, record;
  };
  // The choice goes by direction minus yaw, reduced to 16 bits: up to 0x6000 gives 60, 0x6001 to
  // 0x9FFF gives 20, from 0xA000 on gives 61. The last rows have a yaw beyond one turn: 0 -
  // 0x17FFF reduces to 0x8001, hence 20.
  const Case cases[] = {{0, 0, 60},          {0, 0x6000, 60},      {0, 0x6001, 20},  {0, 0x9FFF, 20},
                        {0, 0xA000, 61},     {0, 0xFFFF, 61},      {0x17FFF, 0x7FFF, 60}, {0x17FFF, 0x0000, 20},
                        {0x10000, 0xA000, 61}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.yaw << " " << c.direction);
    psp_store_u32(ACTOR + 500, c.yaw);
    psp_store_u16(ACTOR + 864, c.direction);
    // Starts from the airborne value 2, so the 0 read below must have been stored by the action.
    psp_store_u8(ACTOR + 640, 2);
    set_step(0);
    EXPECT_EQ(run_step(gt::resx_action_react_by_direction::address),
              (Events{"motion " + str(c.record) + " 0 0", "begin"}));
    EXPECT_EQ(u8_at(640), 0u);
  }
  // The last case left the actor past its start step: it waits silently while the motion plays,
  // then asks for action (0, 1).
  playing(true);
  EXPECT_EQ(run_step(gt::resx_action_react_by_direction::address), Events{});
  playing(false);
  EXPECT_EQ(run_step(gt::resx_action_react_by_direction::address), (Events{"change 0 1 0"}));
}

TEST_F(ResxGroupDTest, DelayedLaunchThrowsAtFrameTenLandsLiesAndGetsUp) {
  psp_store_u32(ACTOR + 500, 0);
  psp_store_u16(ACTOR + 864, 0x8000);
  psp_store_u8(ACTOR + 640, 2);
  set_step(0);
  EXPECT_EQ(run_step(gt::resx_action_launch_delayed::address), (Events{"motion 67 0 0", "begin"}));
  EXPECT_EQ(u8_at(640), 0u);  // on the ground for the throw
  // The direction changes after the motion was picked. The throw below goes to z +21, not -21,
  // which shows that +864 is read again at the launch and not kept from the start.
  psp_store_u16(ACTOR + 864, 0);
  EXPECT_EQ(run_step(gt::resx_action_launch_delayed::address), Events{});  // the wind-up
  reached = 1;
  psp_store_float(ACTOR + 592, 3.0f);
  EXPECT_EQ(run_step(gt::resx_action_launch_delayed::address), (Events{"clearacc"}));
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(u8_at(640), 2u);
  EXPECT_NEAR(f(576), 0.0f, 1e-5);
  EXPECT_EQ(f(580), 8.0f);
  EXPECT_NEAR(f(584), 21.0f, 1e-5);
  EXPECT_EQ(f(592), 0.0f);
  EXPECT_EQ(f(596), -1.09f);
  EXPECT_EQ(f(600), 0.28f);
  // Airborne: z acceleration along the motion is dropped before the move.
  EXPECT_EQ(run_step(gt::resx_action_launch_delayed::address), (Events{"gravity"}));
  // 0.28 has the same sign as the velocity of 21, so it would speed the actor up instead of
  // braking it.
  EXPECT_EQ(f(600), 0.0f);
  landed = 1;
  // Opposes the velocity of 21, so the braking rule leaves it alone and the landing frame can be
  // shown not to clear it.
  psp_store_float(ACTOR + 600, -0.5f);
  EXPECT_EQ(run_step(gt::resx_action_launch_delayed::address), (Events{"gravity", "motion 63 6 0"}));
  EXPECT_EQ(u8_at(640), 0u);
  EXPECT_EQ(u32_at(1044), 150u);
  EXPECT_EQ(f(580), 8.0f);     // velocity and acceleration are left as they were
  EXPECT_EQ(f(600), -0.5f);
  // Frames 1 to 149 only count down; the 150th brings the timer to 0 and starts motion 66 in that
  // same frame.
  for (u32 frame = 1; frame <= 150; ++frame) {
    EXPECT_EQ(run_step(gt::resx_action_launch_delayed::address),
              frame == 150 ? (Events{"motion 66 6 0"}) : Events{}) << frame;
  }
  playing(true);
  EXPECT_EQ(run_step(gt::resx_action_launch_delayed::address), Events{});
  playing(false);
  EXPECT_EQ(run_step(gt::resx_action_launch_delayed::address), (Events{"change 0 1 0"}));
  // Past the getting-up step. The motion still counts as over, so a handler that ran here would
  // log a change.
  set_step(5);
  EXPECT_EQ(run_step(gt::resx_action_launch_delayed::address), Events{});
}

TEST_F(ResxGroupDTest, ImmediateLaunchThrowsInItsFirstFrame) {
  struct Case {
    u32 direction, record;
    f32 vx, vz;
  };
  // 0x7FFF and 0x8000 sit on either side of the half turn at which the motion switches from 62 to
  // 67. The quarter turn 0x4000 puts the whole speed on x.
  const Case cases[] = {{0, 62, 0.0f, 21.0f}, {0x7FFF, 62, 0.0f, 21.0f}, {0x8000, 67, 0.0f, -21.0f},
                        {0x4000, 62, 21.0f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction);
    psp_store_u32(ACTOR + 500, 0);
    psp_store_u16(ACTOR + 864, c.direction);
    psp_store_u8(ACTOR + 640, 0);
    set_step(0);
    EXPECT_EQ(run_step(gt::resx_action_launch_immediate::address),
              (Events{"motion " + str(c.record) + " 0 10", "clearacc", "begin"}));
    EXPECT_EQ(u8_at(640), 2u);
    // The 0x7FFF row is there for the motion boundary; its velocities are not compared.
    if (c.direction != 0x7FFF) {
      EXPECT_NEAR(f(576), c.vx, 1e-3);
      EXPECT_NEAR(f(584), c.vz, 1e-3);
    }
  }
  // Half a turn: velocity z -21 keeps its opposing acceleration.
  landed = 0;
  EXPECT_EQ(run_step(gt::resx_action_launch_immediate::address), (Events{"gravity"}));
  EXPECT_EQ(f(600), 0.28f);
  landed = 1;
  EXPECT_EQ(run_step(gt::resx_action_launch_immediate::address), (Events{"gravity", "motion 63 6 0"}));
  EXPECT_EQ(step_byte(), 2u);
  // Cuts the lying time to one frame, since the full count of 150 is run in the delayed launch's
  // test.
  psp_store_u32(ACTOR + 1044, 1);
  EXPECT_EQ(run_step(gt::resx_action_launch_immediate::address), (Events{"motion 66 6 0"}));
  playing(false);
  EXPECT_EQ(run_step(gt::resx_action_launch_immediate::address), (Events{"change 0 1 0"}));
}

TEST_F(ResxGroupDTest, Gauge2HoldFacesAwayCountsDownAndTurnsBack) {
  // Covers a running countdown, one already at 0, and -2 as a signed word, which must count as
  // expired and not as a huge wait.
  for (u32 timer : {3u, 0u, 0xFFFFFFFEu}) {
    SCOPED_TRACE(timer);
    psp_store_u16(ACTOR + 864, 0x9000);
    psp_store_u32(ACTOR + 1044, timer);
    psp_store_u8(ACTOR + 640, 2);
    set_step(0);
    EXPECT_EQ(run_step(gt::resx_action_gauge2_hold::address), (Events{"975 4", "motion 71 0 0", "end2", "begin"}));
    EXPECT_EQ(u8_at(640), 0u);
    EXPECT_EQ(u32_at(500), 0x11000u);  // +864 + 0x8000, unreduced
    EXPECT_EQ(u8_at(1315), 1u);
    // The start frame already takes one off a positive timer, so 3 becomes 2, while 0 and -2 stay
    // as they are.
    const u32 left = kit::as_signed(timer) > 0 ? timer - 1 : timer;
    EXPECT_EQ(u32_at(1044), left);
    // Holding: the turn back starts on the frame the countdown is no longer above 0.
    const u32 frames = kit::as_signed(left) > 1 ? left : 1;
    for (u32 i = 1; i <= frames; ++i) {
      EXPECT_EQ(run_step(gt::resx_action_gauge2_hold::address),
                i == frames ? (Events{"975 4", "behaviour 2", "motion 72 0 0", "raise2"})
                            : (Events{"975 4", "behaviour 2"}))
          << i;
    }
    // A second half turn is added, again without reduction: 0x11000 + 0x8000.
    EXPECT_EQ(u32_at(500), 0x19000u);
    EXPECT_EQ(u32_at(1044), kit::as_signed(timer) > 0 ? 0u : timer);
    playing(true);
    // The byte at +1315 stays 1 through the turn back and drops to 0 on the frame that asks for
    // the change.
    EXPECT_EQ(run_step(gt::resx_action_gauge2_hold::address), (Events{"975 4"}));
    EXPECT_EQ(u8_at(1315), 1u);
    playing(false);
    EXPECT_EQ(run_step(gt::resx_action_gauge2_hold::address), (Events{"975 4", "change 0 1 0"}));
    EXPECT_EQ(u8_at(1315), 0u);
  }
  // Step 3 has no handler, yet the call and the countdown ahead of the steps still run: 4 becomes
  // 3.
  set_step(3);
  psp_store_u32(ACTOR + 1044, 4);
  EXPECT_EQ(run_step(gt::resx_action_gauge2_hold::address), (Events{"975 4"}));
  EXPECT_EQ(u32_at(1044), 3u);
}

TEST_F(ResxGroupDTest, HoldAboutFaceEndsTheFrameAfterAShortCountdown) {
  for (u32 timer : {1u, 0u, 0xFFFFFFF0u, 3u}) {
    SCOPED_TRACE(timer);
    psp_store_u32(ACTOR + 500, 0x4000);
    psp_store_u32(ACTOR + 1044, timer);
    psp_store_u8(ACTOR + 640, 2);
    set_step(0);
    EXPECT_EQ(run_step(gt::resx_action_hold_about_face::address), (Events{"motion 71 0 0", "begin"}));
    EXPECT_EQ(u8_at(640), 0u);
    // Here the start frame does not count, so a timer of 3 gives three holding frames where the
    // gauge2 hold gives two.
    const u32 frames = timer == 3 ? 3 : 1;
    for (u32 i = 1; i <= frames; ++i) {
      EXPECT_EQ(run_step(gt::resx_action_hold_about_face::address),
                i == frames ? (Events{"motion 72 0 0"}) : Events{}) << i;
    }
    // One half turn over the whole action: 0x4000 + 0x8000.
    EXPECT_EQ(u32_at(500), 0xC000u);
    playing(false);
    EXPECT_EQ(run_step(gt::resx_action_hold_about_face::address), (Events{"change 0 1 0"}));
  }
}

TEST_F(ResxGroupDTest, EffectHoldPassesTheCountdownsLowHalfwordAndRepeatsItsRequest) {
  for (u32 timer : {70000u, 40000u}) {
    SCOPED_TRACE(timer);
    psp_store_u32(ACTOR + 1044, timer);
    psp_store_u8(ACTOR + 1315, 0);
    psp_store_u8(ACTOR + 640, 2);
    set_step(0);
    // The low halfword read as signed: 70000 - 65536 = 4464 and 40000 - 65536 = -25536.
    const s32 duration = timer == 70000 ? 4464 : -25536;
    EXPECT_EQ(run_step(gt::resx_action_effect_hold::address),
              (Events{"motion 71 0 0", "begin", "class18 1 0 " + std::to_string(duration)}));
    EXPECT_EQ(u8_at(1315), 1u);
    EXPECT_EQ(u8_at(640), 0u);
  }
  // A short count for the hold: the first frame leaves 1 and is silent, the second reaches 0 and
  // asks for action (0, 13) in mode 4.
  psp_store_u32(ACTOR + 1044, 2);
  EXPECT_EQ(run_step(gt::resx_action_effect_hold::address), Events{});
  EXPECT_EQ(run_step(gt::resx_action_effect_hold::address), (Events{"change 0 13 4"}));
  set_step(2);  // the request left the pair as it was
  // On step 2 the request is repeated while this byte is set; with it at 0 the frame is silent and
  // the step stays 2.
  psp_store_u8(ACTOR + 1755, 1);
  EXPECT_EQ(run_step(gt::resx_action_effect_hold::address), (Events{"change 0 13 4"}));
  psp_store_u8(ACTOR + 1755, 0);
  set_step(2);
  EXPECT_EQ(run_step(gt::resx_action_effect_hold::address), Events{});
  EXPECT_EQ(step_byte(), 2u);
}

}  // namespace
