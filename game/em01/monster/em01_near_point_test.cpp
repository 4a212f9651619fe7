// The em01 near-point sequence: the wait on the distance from joint 35, the two motions and
// both ends.
#include <cmath>

#include "game/em01/monster/em01_test_fixture.h"

namespace {

using namespace em01_test;
namespace em = game::em01;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Runs the near-point sequence one call at a time against faked callees and compares the calls
// each run logs, with the step current at the moment of each call. The two fakes set up here feed
// the body its inputs: one writes the tracked point and returns `found`, the other writes `joint`
// into the body's stack vector. Tests change those members between runs, so a single wait can be
// followed through several distances.
class Em01NearPointTest : public Em01Test {
 protected:
  void SetUp() override {
    Em01Test::SetUp();
    fake_set_motion();
    actor_fake(em::em01_end_action::address, "end");
    fake_fn(gt::actor_nearest_field_effect_to_joint::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 35u);
      EXPECT_EQ(reg(R_A2), ACTOR + GAME_ACTOR_TRACK_POINT);
      note("nearest");
      // A result with bit 0 clear leaves the actor's old point in place, which is how a test
      // presents a stale point to the distance check.
      if (found & 1) {
        psp_store_float(ACTOR + GAME_ACTOR_TRACK_POINT, point[0]);
        psp_store_float(ACTOR + GAME_ACTOR_TRACK_POINT + 4, point[1]);
        psp_store_float(ACTOR + GAME_ACTOR_TRACK_POINT + 8, point[2]);
      }
      reg(R_V0) = found;
    });
    fake_fn(eb::model_joint_position_get::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A2), 35u);
      // The body passes its stack pointer plus 16, so this holds only while the frame keeps the
      // stack 16-byte aligned.
      EXPECT_EQ(reg(R_A1) & 15, 0u);
      psp_store_float(reg(R_A1), joint[0]);
      psp_store_float(reg(R_A1) + 4, joint[1]);
      psp_store_float(reg(R_A1) + 8, joint[2]);
      note("joint");
    });
    all_running();
  }
  static u32 flags() { return psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS); }
  static u32 marked() { return psp_load_u8(ACTOR + GAME_ACTOR_TRACK_STORED); }
  u32 found = 1;
  f32 point[3] = {0.0f, 0.0f, 0.0f}, joint[3] = {1000.0f, 0.0f, 0.0f};
};

TEST_F(Em01NearPointTest, WaitsThenPlaysMotions35And48) {
  const u32 f = em::em01_act_near_point_sequence::address;
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x10);
  EXPECT_EQ(run(f), Log{});
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(flags(), 0x12u);
  EXPECT_EQ(marked(), 1u);
  EXPECT_EQ(run(f), (Log{"nearest @1", "joint @1"}));  // 1000 away, a point found: wait
  joint[0] = 0.0f;  // (0, 150.5, 0) from the point (0, 0, 0): above 150 in y alone
  joint[1] = 150.5f;
  EXPECT_EQ(run(f), (Log{"nearest @1", "joint @1"}));
  joint[1] = 0.0f;  // (0, 0, 150.5): in z alone
  joint[2] = 150.5f;
  EXPECT_EQ(run(f), (Log{"nearest @1", "joint @1"}));
  // sqrt(8100 + 14400) = 150, and the limit is inclusive, so motion 35 starts. The step is already
  // 2 when the motion is requested.
  joint[0] = 90.0f;  // (90, 0, 120) from the origin: exactly 150
  joint[1] = 0.0f;
  joint[2] = 120.0f;
  point[1] = 0.0f;
  EXPECT_EQ(run(f), (Log{"nearest @1", "joint @1", "motion 35 @2"}));
  layer_flags(0, 0);  // layer 0 does not end step 2
  EXPECT_EQ(run(f), Log{});
  // Step 2 waits on layer 1 and step 3 on layer 0, so swapping the two starts motion 48 and then
  // holds the sequence there.
  layer_flags(1, 0);
  layer_flags(0, 1);
  EXPECT_EQ(run(f), Log{"motion 48 @3"});
  EXPECT_EQ(run(f), Log{});
  EXPECT_EQ(flags(), 0x12u);
  layer_flags(0, 0);
  EXPECT_EQ(run(f), Log{"end 0 @4"});
  EXPECT_EQ(flags(), 0x10u);
  EXPECT_EQ(marked(), 0u);
  // Step 4 matches no branch, so further runs do nothing.
  EXPECT_EQ(run(f), Log{});
}

TEST_F(Em01NearPointTest, NoPointInReachEndsAtOnceUnlessTheOldOneIsClose) {
  const struct {
    f32 x;
    u32 found;
    Log calls;
    u32 flags, marked;
  } CASES[] = {
      {150.5f, 0, {"nearest @1", "joint @1", "end 0 @1"}, 0x10, 0},
      {150.5f, 0x100, {"nearest @1", "joint @1", "end 0 @1"}, 0x10, 0},  // the low byte
      {150.0f, 0, {"nearest @1", "joint @1", "motion 35 @2"}, 0x12, 1},  // the stale point is close
      {NAN, 0, {"nearest @1", "joint @1", "end 0 @1"}, 0x10, 0},
      {NAN, 1, {"nearest @1", "joint @1"}, 0x12, 1},
  };
  // The heights count: (0, 100, 149) against (0, 100, 0) is 149 away.
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.found);
    // The close case advances to step 2, so each case has to be put back to step 1.
    set_step(1);
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x12);
    psp_store_u8(ACTOR + GAME_ACTOR_TRACK_STORED, 1);
    psp_store_float(ACTOR + GAME_ACTOR_TRACK_POINT, 0.0f);
    found = c.found;
    joint[0] = c.x;
    joint[1] = joint[2] = 0.0f;
    // Distance is judged before the found byte. NAN fails the `<=` test and therefore falls
    // through to that byte: 0 ends, 1 waits.
    EXPECT_EQ(run(em::em01_act_near_point_sequence::address), c.calls);
    EXPECT_EQ(flags(), c.flags);
    EXPECT_EQ(marked(), c.marked);
  }
  set_step(1);
  found = 1;
  point[0] = 0.0f;
  // Leaving either height out of the difference would give sqrt(10000 + 22201), about 179, and the
  // sequence would wait.
  point[1] = 100.0f;
  point[2] = 149.0f;
  joint[0] = 0.0f;
  joint[1] = 100.0f;
  joint[2] = 0.0f;
  EXPECT_EQ(run(em::em01_act_near_point_sequence::address), (Log{"nearest @1", "joint @1", "motion 35 @2"}));
}

}  // namespace
