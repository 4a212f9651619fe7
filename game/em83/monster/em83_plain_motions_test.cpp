// The em83 plain motion actions, the redirect and the empty action.
#include "game/em83/monster/em83_handler_test_fixture.h"

namespace {

using namespace em83_test;
namespace em = game::em83;

// Runs each plain motion handler one step at a time and compares the calls it logs, in order,
// along with the step and actor bytes it leaves. The track update is replaced by a function whose
// result the test chooses, so the end of a playback can be set directly.
class Em83PlainMotionTest : public Em83HandlerTest {
 protected:
  void SetUp() override {
    Em83HandlerTest::SetUp();
    fake_common();
    log_fn(em::em83_track_start::address, "track_start", 1);
    fake_fn(em::em83_track_and_move_update::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      log.push_back("track");
      reg(R_V0) = track_result;
    });
    // With all eight low bits set, a handler that clears flag 2 leaves 0xFD, and any other bit
    // lost would show.
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
  }
  u32 track_result = 0;
};

TEST_F(Em83PlainMotionTest, OneMotionActions) {
  struct Case {
    u32 handler, motion;
  };
  const Case cases[] = {{em::em83_motion131_action_a::address, 131}, {em::em83_motion147_action::address, 147}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.motion);
    // The previous case cleared flag 2, so it is set again to make the check count for this
    // handler.
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
    EXPECT_EQ(run_at(c.handler, 0), (Log{"stance(4,0)", "motion(" + std::to_string(c.motion) + ",0,0)"}));
    EXPECT_EQ(collision(), 0xFDu);
    EXPECT_EQ(step(), 1u);
    running(true);
    EXPECT_EQ(run_at(c.handler, 1), Log{});
    running(false);
    EXPECT_EQ(run_at(c.handler, 1), Log{"end4(0)"});
    EXPECT_EQ(step(), 2u);
    // Step 2 matches no branch: after the hand-over a further call must not end the action twice.
    EXPECT_EQ(run_at(c.handler, 2), Log{});
  }
}

TEST_F(Em83PlainMotionTest, Motion131KeepsTheGaugeByteWhilePlaying) {
  psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 0);
  EXPECT_EQ(run_at(em::em83_motion131_action_b::address, 0), (Log{"stance(4,0)", "motion(131,0,0)"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 2u);
  EXPECT_EQ(collision(), 0xFDu);
  // Zeroed between the calls, so the 2 read below must have been written by step 1 itself and not
  // left over from step 0.
  psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 0);
  running(true);
  EXPECT_EQ(run_at(em::em83_motion131_action_b::address, 1), Log{});
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 2u);
  running(false);
  EXPECT_EQ(run_at(em::em83_motion131_action_b::address, 1), Log{"end4(0)"});
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 0u);
  EXPECT_EQ(step(), 2u);
}

TEST_F(Em83PlainMotionTest, GatedMotionWaitsForBoth) {
  psp_store_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT, 0);
  // Here the motion comes before the stance, the reverse of the one-motion actions, and the log
  // comparison holds that order.
  EXPECT_EQ(run_at(em::em83_gated_motion_action::address, 0), (Log{"motion(100,0,0)", "stance(4,0)"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT), 2u);
  EXPECT_EQ(collision(), 0xFDu);
  // Only the permit together with an ended motion finishes the action; either one alone leaves it
  // waiting.
  const struct {
    u32 permit;
    bool running, ends;
  } cases[] = {{0, false, false}, {1, true, false}, {0, true, false}, {1, false, true}};
  for (const auto& c : cases) {
    controlled(c.permit);
    running(c.running);
    psp_store_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT, 0);
    EXPECT_EQ(run_at(em::em83_gated_motion_action::address, 1), c.ends ? Log{"end4(1)"} : Log{});
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT), 2u);
  }
  psp_store_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT, 0);
  // No branch takes step 9, yet the lockout byte is still written because the store comes before
  // the step test.
  EXPECT_EQ(run_at(em::em83_gated_motion_action::address, 9), Log{});
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT), 2u);
}

TEST_F(Em83PlainMotionTest, Motion75Chain) {
  psp_store_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN, 7);
  psp_store_u8(MONSTER + GAME_ACTOR_REACTION_1521, 7);
  EXPECT_EQ(run_at(em::em83_motion75_chain_action::address, 0), (Log{"motion(75,0,0)", "stance(0,0)"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_FRAME_MARK), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_SPECIAL_DOWN), 0u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_REACTION_1521), 0u);
  // Unlike the stance-4 actions, this chain leaves flag 2 set.
  EXPECT_EQ(collision(), 0xFFu);
  // Entry s - 1 is the one call expected when the motion of step s ends: 75 leads to 128, 128 to
  // 124, and 124 to the end.
  const char* next[] = {"motion(128,0,0)", "motion(124,0,0)", "end(0)"};
  for (u32 s = 1; s <= 3; ++s) {
    running(true);
    EXPECT_EQ(run_at(em::em83_motion75_chain_action::address, s), Log{});
    running(false);
    EXPECT_EQ(run_at(em::em83_motion75_chain_action::address, s), Log{next[s - 1]});
    EXPECT_EQ(step(), s + 1);
  }
  EXPECT_EQ(run_at(em::em83_motion75_chain_action::address, 4), Log{});
}

TEST_F(Em83PlainMotionTest, TrackMotion) {
  EXPECT_EQ(run_at(em::em83_track_motion_action::address, 0), (Log{"stance(4,0)", "motion(110,0,0)", "track_start(0)"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(collision(), 0xFDu);
  track_result = 0;
  EXPECT_EQ(run_at(em::em83_track_motion_action::address, 1), Log{"track"});
  // Any nonzero result ends the playback, and the hand-over follows in the same call as the update
  // that reported it.
  track_result = 4;
  EXPECT_EQ(run_at(em::em83_track_motion_action::address, 1), (Log{"track", "end4(0)"}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(run_at(em::em83_track_motion_action::address, 2), Log{});
}

TEST_F(Em83PlainMotionTest, RedirectAndIdle) {
  // The redirect goes straight to the change operation and writes no step of its own, so the 5
  // stays.
  EXPECT_EQ(run_at(em::em83_redirect_action::address, 5), Log{"vchange(2,0,4)"});
  EXPECT_EQ(step(), 5u);
  EXPECT_EQ(run_at(em::em83_idle_action::address, 0), Log{});
  EXPECT_EQ(step(), 0u);
}

}  // namespace
