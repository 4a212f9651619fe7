/*
 * Checks the side-step actions one update at a time: which motion starts, how far the actor moves,
 * up to which animation frame, and what ends the action. A test sets the animation frame and
 * whether layer 0 runs, calls update() with a step or moved() when the distance matters, and reads
 * the log of that update. The sequences are walked step by step, with the timer at actor + 1044
 * written by hand to shorten their holds.
 */
#include "game/game_task/resident_family_1/resident_t_test_fixture.h"

using namespace rt_test;

namespace {

using Motions = std::vector<u32>;
// The distance of one update at size 1, not of the whole side step.
constexpr float STEP = 10.909091f;  // 240 / 22
constexpr float LONG = 21.428572f;  // 150 / 7

class ResidentTSideStepsTest : public ResidentTTest {
 protected:
  // Yaw 0: the moves go along +x; x is reset before each update.
  float moved(u32 fn, u32 step_byte, u32 a1 = 0) {
    // Starting from zero turns the x left after the update into the distance of that update. z has
    // to stay 0, since a move at yaw 0 has no part in it.
    psp_store_float(ACTOR + 512, 0.0f);
    psp_store_float(ACTOR + 520, 0.0f);
    update(fn, step_byte, a1);
    EXPECT_FLOAT_EQ(psp_load_float(ACTOR + 520), 0.0f);
    return psp_load_float(ACTOR + 512);
  }
};

TEST_F(ResidentTSideStepsTest, ResetHitPointsKeepsMotion60AndEntersAction01) {
  const u32 fn = gt::resident_d_play60_reset_hp::address;
  // 1060 stands for motion 60 already playing, so step 0 only begins the action; with 1061 below,
  // the motion has to be started first.
  psp_store_u16(ACTOR + 804, 1060);
  update(fn, 0);
  EXPECT_EQ(logged_fns(), std::vector<u32>{gt::actor_begin_action::address});
  EXPECT_EQ(call_log[0].a[0], ACTOR);
  EXPECT_EQ(step(), 1u);
  psp_store_u16(ACTOR + 804, 1061);
  update(fn, 0);
  EXPECT_EQ(logged_fns(), (std::vector<u32>{gt::actor_set_motion::address, gt::actor_begin_action::address}));
  EXPECT_EQ(motions(), Motions{60});
  // Low hit points that must survive while the motion runs; they go to 64 in the update that sees
  // it stopped.
  psp_store_u16(ACTOR + 740, 3);
  running(true);
  update(fn, 1);
  EXPECT_TRUE(call_log.empty());
  running(false);
  update(fn, 1);
  EXPECT_EQ(change(), (std::vector<u32>{0, 1, 0}));
  EXPECT_EQ(psp_load_u16(ACTOR + 740), 64u);
  update(fn, 2);
  EXPECT_TRUE(call_log.empty());
}

TEST_F(ResidentTSideStepsTest, SideStepsMoveToFrame22AndEnd) {
  struct Case {
    u32 fn, record;
    float sign;
    bool clears;
  };
  for (const Case& c : {Case{gt::resident_d_side_step_minus::address, 62, -1.0f, false},
                        Case{gt::resident_d_side_step_plus::address, 61, 1.0f, true}}) {
    SCOPED_TRACE(c.record);
    // 9 is neither side's value, so it tells a byte that was cleared from one that was left alone:
    // only the plus step clears it.
    psp_store_u8(ACTOR + 1946, 9);
    update(c.fn, 0);
    EXPECT_EQ(logged_fns(), (std::vector<u32>{gt::actor_set_motion::address, gt::actor_begin_action::address}));
    EXPECT_EQ(motions(), Motions{c.record});
    EXPECT_EQ(psp_load_u8(ACTOR + 1946), c.clears ? 0u : 9u);
    // The move scales with the actor's size: 10.909091 x 2 = 21.818182 an update.
    psp_store_float(ACTOR + 544, 2.0f);
    running(true);
    frame = 21.0f;
    EXPECT_FLOAT_EQ(moved(c.fn, 1), c.sign * STEP * 2.0f);
    EXPECT_EQ(frames_asked(), std::vector<float>{22.0f});
    EXPECT_EQ(ended(), 0);
    // A held animator stops the move even though frame 22 has not been reached.
    psp_store_u8(ACTOR + 190, 1);
    EXPECT_EQ(moved(c.fn, 1), 0.0f);
    psp_store_u8(ACTOR + 190, 0);
    // The limit is exclusive: frame 21 moves, frame 22 does not.
    frame = 22.0f;
    EXPECT_EQ(moved(c.fn, 1), 0.0f);
    running(false);  // stops in the same update as the last move
    frame = 10.0f;
    EXPECT_FLOAT_EQ(moved(c.fn, 1), c.sign * STEP * 2.0f);
    EXPECT_EQ(ended(), 1);
    update(c.fn, 2);
    EXPECT_TRUE(call_log.empty());
    // Back to size 1, or the next case would start with the doubled size.
    psp_store_float(ACTOR + 544, 1.0f);
  }
}

TEST_F(ResidentTSideStepsTest, RandomSideStepDrawsItsSideAndPostsItsAlert) {
  const u32 fn = gt::resident_d_random_side_step::address;
  struct Case {
    u32 seed, pending, record, side;
    bool posts;
  };
  // Bit 0 alone picks the side: 0xFFFE has the other bits set and still goes to the minus side.
  // Only a pending value of 1 holds the alert back, so the row with 2 still posts.
  const Case cases[] = {{0x0001, 0, 61, 0, true}, {0xFFFE, 0, 62, 1, true}, {0x0003, 1, 61, 0, false},
                        {0x0000, 2, 62, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    psp_store_u16(ACTOR + 802, c.seed);
    psp_store_u8(ACTOR + 1348, c.pending);
    psp_store_u8(ACTOR + 1946, 9);
    update(fn, 0);
    EXPECT_EQ(motions(), Motions{c.record});
    EXPECT_EQ(psp_load_u8(ACTOR + 1946), c.side);
    EXPECT_EQ(count(gt::resident_t_raise_alert::address), c.posts ? 1 : 0);
    if (c.posts) {
      // The alert is the second call, after the motion and before the action begins.
      EXPECT_EQ(call_log[1].a[0], ACTOR);
      EXPECT_EQ(call_log[1].a[1], 4u);
    }
    EXPECT_EQ(logged_fns().back(), gt::actor_begin_action::address);
    EXPECT_EQ(step(), 1u);
    running(true);
    frame = 0.0f;
    // The direction comes from the side byte that step 0 stored, so both steps have to agree on
    // it: 0 is plus, 1 is minus.
    EXPECT_FLOAT_EQ(moved(fn, 1), c.side ? -STEP : STEP);
  }
  frame = 22.0f;
  EXPECT_EQ(moved(fn, 1), 0.0f);
  running(false);
  // The hold time is a signed halfword and has to be widened with its sign: 0xFFF6 becomes
  // 0xFFFFFFF6, not 0x0000FFF6.
  psp_store_u16(ACTOR + 1220, 0xFFF6);  // -10, sign-extended
  update(fn, 1);
  EXPECT_EQ(ended(), 1);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(timer(), 0xFFFFFFF6u);
  update(fn, 2);
  EXPECT_TRUE(call_log.empty());
}

TEST_F(ResidentTSideStepsTest, StepHoldSequenceOpensByVariant) {
  const u32 fn = gt::resident_d_step_hold_sequence::address;
  update(fn, 0, 0);
  EXPECT_EQ(motions(), Motions{62});
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1315), 1u);
  EXPECT_EQ(logged_fns().back(), gt::actor_begin_action::address);
  // Motion 63 already plays, so the other variant does not restart it, yet it still goes to step 2
  // and sets the frame mark.
  psp_store_u16(ACTOR + 804, 1063);
  psp_store_u8(ACTOR + 1315, 0);
  update(fn, 0, 1);
  EXPECT_EQ(motions(), Motions{});
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1315), 1u);
  psp_store_u16(ACTOR + 804, 1000);
  // Any non-zero variant takes the motion 63 branch; 7 stands for those other than 1.
  update(fn, 0, 7);
  EXPECT_EQ(motions(), Motions{63});

  // Step 1: always one move; motion 67 unless frame 12 is crossed.
  psp_store_u8(ACTOR + 190, 1);
  frame = 11.5f;
  EXPECT_FLOAT_EQ(moved(fn, 1), -STEP);
  EXPECT_EQ(frames_asked(), std::vector<float>{12.0f});
  EXPECT_EQ(step(), 1u);
  frame = 2.0f;
  EXPECT_FLOAT_EQ(moved(fn, 1), -STEP);
  EXPECT_EQ(motions(), Motions{67});
  EXPECT_EQ(step(), 2u);
  psp_store_u8(ACTOR + 190, 0);

  // Step 2: the variant's move up to its frame, then motion 64 for 200 updates.
  running(true);
  frame = 7.0f;
  EXPECT_FLOAT_EQ(moved(fn, 2, 0), -STEP);
  EXPECT_EQ(frames_asked(), std::vector<float>{8.0f});
  frame = 8.0f;
  EXPECT_EQ(moved(fn, 2, 0), 0.0f);
  // Still at frame 8, where variant 0 has just stopped: the other variant runs to frame 30 and
  // uses the long step.
  EXPECT_FLOAT_EQ(moved(fn, 2, 1), LONG);
  EXPECT_EQ(frames_asked(), std::vector<float>{30.0f});
  psp_store_u8(ACTOR + 190, 1);
  EXPECT_EQ(moved(fn, 2, 1), 0.0f);
  psp_store_u8(ACTOR + 190, 0);
  frame = 30.0f;
  EXPECT_EQ(moved(fn, 2, 1), 0.0f);
  running(false);
  update(fn, 2, 1);
  EXPECT_EQ(motions(), Motions{64});
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(timer(), 200u);

  // Step 3: after the time, the first crossing of frame 98.
  psp_store_u32(ACTOR + 1044, 2);
  update(fn, 3);
  EXPECT_TRUE(call_log.empty());
  frame = 50.0f;
  update(fn, 3);
  EXPECT_EQ(frames_asked(), std::vector<float>{98.0f});
  EXPECT_EQ(step(), 3u);
  frame = 97.5f;
  update(fn, 3);
  EXPECT_EQ(timer(), 0xFFFFFFFFu);
  EXPECT_EQ(motions(), Motions{66});
  EXPECT_EQ(step(), 4u);
  running(true);
  update(fn, 4);
  EXPECT_TRUE(call_log.empty());
  running(false);
  update(fn, 4);
  EXPECT_EQ(ended(), 1);
  update(fn, 5);
  EXPECT_TRUE(call_log.empty());
}

TEST_F(ResidentTSideStepsTest, Gauge2StepSequence) {
  const u32 fn = gt::resident_d_gauge2_step_sequence::address;
  update(fn, 0);
  // The order matters to the indexes below: entry 2 is the end of gauge 2 and entry 3 the byte
  // call with class 4.
  EXPECT_EQ(logged_fns(), (std::vector<u32>{gt::actor_begin_action::address, gt::actor_set_motion::address,
                                            gt::actor_gauge2_end::address, gt::actor_set_byte_975::address}));
  EXPECT_EQ(motions(), Motions{61});
  EXPECT_EQ(call_log[2].a[0], ACTOR);
  EXPECT_EQ(call_log[3].a[1], 4u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1315), 1u);
  EXPECT_EQ(step(), 1u);

  running(true);
  frame = 21.0f;
  EXPECT_FLOAT_EQ(moved(fn, 1), STEP);
  // The byte call is repeated at the start of steps 1 and 2, not made just once in step 0.
  EXPECT_EQ(logged_fns().front(), gt::actor_set_byte_975::address);
  EXPECT_EQ(call_log.front().a[0], ACTOR);
  EXPECT_EQ(call_log.front().a[1], 4u);
  // Two separate limits in one update: 22 ends the movement, and crossing 30 starts motion 69.
  EXPECT_EQ(frames_asked(), (std::vector<float>{22.0f, 30.0f}));
  EXPECT_EQ(step(), 1u);
  psp_store_u8(ACTOR + 190, 1);
  EXPECT_EQ(moved(fn, 1), 0.0f);
  psp_store_u8(ACTOR + 190, 0);
  frame = 29.5f;  // past 22, crossing 30
  EXPECT_EQ(moved(fn, 1), 0.0f);
  EXPECT_EQ(motions(), Motions{69});
  EXPECT_EQ(step(), 2u);

  // The sequence does not set this timer when it enters step 2, so the test supplies it; 2 gives
  // one update of holding and one that leaves.
  psp_store_u32(ACTOR + 1044, 2);
  update(fn, 2);
  EXPECT_EQ(logged_fns(), (std::vector<u32>{gt::actor_set_byte_975::address, gt::kind_scaled_behaviour_call::address}));
  EXPECT_EQ(call_log[0].a[1], 4u);
  EXPECT_EQ(call_log[1].a[0], ACTOR);
  EXPECT_EQ(call_log[1].a[1], 2u);
  // The byte call and the effect call come before the countdown, so they are logged in the last
  // update too and the new motion is entry 2.
  again(fn);
  ASSERT_EQ(call_log.size(), 4u);
  EXPECT_EQ(call_log[2].fn, gt::actor_set_motion::address);
  EXPECT_EQ(call_log[2].a[1], 61u);
  // This start passes 6 and 30, whereas the first motion 61 passed 0 and 0.
  EXPECT_EQ(call_log[2].a[2], 6u);
  EXPECT_EQ(call_log[2].a[3], 30u);
  EXPECT_EQ(call_log[3].fn, gt::actor_gauge2_raise_threshold::address);
  EXPECT_EQ(step(), 3u);

  frame = 0.0f;
  EXPECT_FLOAT_EQ(moved(fn, 3), STEP);
  EXPECT_EQ(ended(), 0);
  running(false);
  // Past the moving part and with the motion stopped, the update ends the action without a last
  // move.
  frame = 22.0f;
  EXPECT_EQ(moved(fn, 3), 0.0f);
  EXPECT_EQ(ended(), 1);
  EXPECT_EQ(step(), 4u);
  update(fn, 4);
  EXPECT_TRUE(call_log.empty());
}

}  // namespace
