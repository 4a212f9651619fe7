// The em20 finish with its random follow-up and the group-4 motion actions that end with a
// finish: motion 61, the timed loops, the effect with motions 108 and 100, and the joint-39 spawn.
#include "game/em20/monster/em20_handler_test_fixture.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

namespace {

using namespace em20_test;
namespace em = game::em20;
namespace gt = game::game_task;
namespace gs = game::game_sub;
namespace eb = game::eboot;

constexpr u32 MATRIX = 0x08AB0000;
constexpr u32 MOTION = gt::actor_set_motion::address, BEGIN = gt::actor_begin_action::address,
              FINISH = em::em20_finish_action::address, EMIT = gt::actor_emit_object_and_sound::address,
              JOINT = eb::actor_joint_plus208::address, C02 = gs::spawn_class02_on_entity::address,
              FOLLOWUP = em::em20_action_finish_random_followup::address;

// All three arguments are logged here, because one action starts its second motion with a blend of
// 10.
Call motion(u32 m, u32 blend = 0) { return {MOTION, m, blend, 0}; }

class Em20RowDFinishesTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    logs(MOTION, 3);
    logs(BEGIN, 0);
    logs(EMIT, 2);
    // Acts on the actor as well as logging. The new seed 55 lies outside the follow-up share, so a
    // handler that drew its share after the finish would miss the follow-up.
    fake_fn(FINISH, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      log.push_back({FINISH});
      psp_store_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG, 1);
      psp_store_u16(MONSTER + GAME_ACTOR_ACTION_SEED, 55);  // the change draws a new value
      // The pair (0, 1) is what the timed loops must copy to the previous pair.
      psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SET, 0);
      psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, 1);
    });
    fake_fn(JOINT, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      log.push_back({JOINT, reg(R_A1)});
      reg(R_V0) = MATRIX;
    });
    // The point lies in the handler's 112-byte stack frame at +96, so it is copied out here, while
    // that frame is still open.
    fake_fn(C02, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_T0), GuestTest::STACK_TOP - 112 + 96);
      point = {psp_load_float(reg(R_T0)), psp_load_float(reg(R_T0) + 4), psp_load_float(reg(R_T0) + 8)};
      log.push_back({C02, reg(R_A1), reg(R_A2), reg(R_A3), guest_regs.f[12]});
    });
  }
  std::vector<f32> point;
};

TEST_F(Em20RowDFinishesTest, FollowUpForTenOfEveryHundredValues) {
  struct Case {
    u32 seed, kind, flags;
    std::vector<Call> after;
  };
  // The share is the seed modulo 100: 9, 109 and 65509 all give 9 and follow up, while 10 gives 10
  // and 65535 gives 35, which do not. Kinds 20 and 39 get action 30 even with flag 0x20 set; kind
  // 6 with the flag gets 31.
  const Case cases[] = {
      {9, 6, 0, {start(3, 30, 1)}},      {109, 6, 0x20, {start(3, 31, 1)}}, {65509, 39, 0x20, {start(3, 30, 1)}},
      {0, 20, 0x20, {start(3, 30, 1)}},  {10, 6, 0, {}},                    {65535, 6, 0x20, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    psp_store_u16(MONSTER + GAME_ACTOR_ACTION_SEED, c.seed);
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, c.kind);
    psp_store_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS, c.flags);
    std::vector<Call> want = {{FINISH}};
    for (const Call& a : c.after) want.push_back(a);
    EXPECT_EQ(run_at(FOLLOWUP, 0), want);
    // The fake finish sets the flag to 1; the follow-up clears it again, and without one it stays
    // set.
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_END_FLAG), c.after.empty() ? 1u : 0u);
  }
}

TEST_F(Em20RowDFinishesTest, Motion61) {
  const u32 h = em::em20_single_motion_61::address;
  EXPECT_EQ(run_at(h, 0), (std::vector<Call>{{BEGIN}, motion(61)}));
  running(true, 0);
  // Step 1 makes no call until layer 0 has ended.
  EXPECT_TRUE(run_at(h, 1).empty());
  running(false, 0);
  EXPECT_EQ(run_at(h, 1), (std::vector<Call>{{FINISH}}));
  EXPECT_EQ(step(), 2u);
}

TEST_F(Em20RowDFinishesTest, TimedLoopsRun120Calls) {
  for (auto [h, a, b, c] : {std::tuple<u32, u32, u32, u32>{em::em20_timed_loop_120_a::address, 74, 75, 72},
                            std::tuple<u32, u32, u32, u32>{em::em20_timed_loop_120_b::address, 69, 70, 71}}) {
    SCOPED_TRACE(a);
    EXPECT_EQ(run_at(h, 0), (std::vector<Call>{{BEGIN}, motion(a)}));
    running(false, 0);
    // A stale count, to show that entering the loop resets the timer; 500 kept would end the loop
    // on its first call.
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 500);
    EXPECT_EQ(run_at(h, 1), (std::vector<Call>{motion(b)}));
    EXPECT_EQ(timer(), 0u);
    // Each call adds one before the test against 120, so 119 calls stay in the loop and the next
    // one starts the end motion.
    for (int i = 1; i < 120; ++i) EXPECT_TRUE(run_at(h, 2).empty());
    EXPECT_EQ(timer(), 119u);
    EXPECT_EQ(run_at(h, 2), (std::vector<Call>{motion(c)}));
    EXPECT_EQ(step(), 3u);
    // A marker that the copy after the finish must overwrite with the finish's own group 0.
    psp_store_u8(MONSTER + GAME_ACTOR_LAST_GROUP, 9);
    EXPECT_EQ(run_at(h, 3), (std::vector<Call>{{FINISH}}));
    EXPECT_EQ(step(), 4u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LAST_GROUP), 0u) << "the pair the finish left";
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LAST_SUBACTION), 1u);
    // The marker again: step 4 matches no branch, so neither the finish nor the copy runs a second
    // time.
    psp_store_u8(MONSTER + GAME_ACTOR_LAST_GROUP, 9);
    EXPECT_TRUE(run_at(h, 4).empty());
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LAST_GROUP), 9u);
  }
}

TEST_F(Em20RowDFinishesTest, EffectThenMotion100ThenFinish) {
  const u32 h = em::em20_emit_effect_and_finish::address;
  // The effect follows the motion start in the same call and gets the address of the actor's
  // position, not its values.
  EXPECT_EQ(run_at(h, 0), (std::vector<Call>{{BEGIN}, motion(108), {EMIT, MONSTER + GAME_ACTOR_POSITION, 0}}));
  running(true, 0);
  EXPECT_TRUE(run_at(h, 1).empty());
  running(false, 0);
  EXPECT_EQ(run_at(h, 1), (std::vector<Call>{motion(100, 10)}));
  // The layer still counts as ended from the step before, so this call finishes at once.
  EXPECT_EQ(run_at(h, 2), (std::vector<Call>{{FINISH}}));
  EXPECT_EQ(step(), 3u);
}

TEST_F(Em20RowDFinishesTest, Joint39SpawnNinetyAlongTheJointsY) {
  // rows: x axis, y axis (0, 0.5, 0.5), z axis, position (1, 2, 3)
  const f32 m[16] = {1, 0, 0, 0, 0, 0.5f, 0.5f, 0, 0, 0, 1, 0, 1, 2, 3, 1};
  for (u32 i = 0; i < 16; ++i) psp_store_float(MATRIX + 4 * i, m[i]);
  const u32 h = em::em20_joint39_spawn_and_finish::address;
  // The object is spawned in step 0, right after the motion starts; step 1 just waits for the end.
  EXPECT_EQ(run_at(h, 0), (std::vector<Call>{{BEGIN}, motion(63), {JOINT, 39}, {C02, 0, 10, 0, 1.0f}}));
  // With offset (0, 90, 0) the sum is x = 0 + 1, y = 45 + 2 and z = 45 + 3.
  EXPECT_EQ(point, (std::vector<f32>{1.0f, 47.0f, 48.0f}));  // 90 x (0, 0.5, 0.5) + (1, 2, 3)
  running(false, 0);
  // Seed 9 is under 10, so the real follow-up handler, not faked here, adds its action change
  // after the finish.
  psp_store_u16(MONSTER + GAME_ACTOR_ACTION_SEED, 9);
  EXPECT_EQ(run_at(h, 1), (std::vector<Call>{{FINISH}, start(3, 30, 1)})) << "the finish with its follow-up";
  EXPECT_EQ(step(), 2u);
}

// An offset z of just 1e-38 would add about 3 to each coordinate, so the exact result (0, 90, 0)
// needs a true zero there.
TEST_F(Em20RowDFinishesTest, Joint39SpawnOffsetHasNoZ) {
  // a huge z axis shows any bits left in the offset's z
  const f32 m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 3e38f, 3e38f, 3e38f, 0, 0, 0, 0, 1};
  for (u32 i = 0; i < 16; ++i) psp_store_float(MATRIX + 4 * i, m[i]);
  run_at(em::em20_joint39_spawn_and_finish::address, 0);
  EXPECT_EQ(point, (std::vector<f32>{0.0f, 90.0f, 0.0f}));
}

}  // namespace
