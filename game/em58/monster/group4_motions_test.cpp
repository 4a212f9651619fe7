// Group-4 single-motion actions: the stance by a1, the hand-overs, the repeated ones of motions
// 61 and 67, and the mode-4 requests of motions 62 and 66 that wait for control.
#include "game/em58/monster/em58_handler_test_fixture.h"

namespace {

namespace em = game::em58;
using namespace em58_test;

// Runs the group-4 motion actions against a fake monster, one run() per frame, and checks the
// stance, the step and the calls they make. A test sets step 0 and runs the start, usually runs a
// frame with the motion still playing, then ends the motion and looks for the hand-over or
// request. The calls collect in a shared log that keeps growing until a test clears it, so its
// size also shows repeats.
class Group4MotionsTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    fake_fn(game::game_task::actor_set_motion::address, [this] {
      log.push_back({"motion", guest_regs.r[R_A1]});
      stance_at_motion = psp_load_u8(MONSTER + GAME_ACTOR_GROUND);
    });
    logged(game::game_task::actor_begin_action::address, "begin");
  }
  // 0xFF is neither of the expected stances 0 and 2, so it fails the check if no motion call has
  // sampled the ground byte yet.
  u8 stance_at_motion = 0xFF;
};

// restance: the motion starts under stance 2 and a1 sets the stance afterwards. advances: the step
// goes to 2 with the hand-over, which stops it from repeating.
struct Member { u32 address; u32 motion; bool restance; bool advances; };
const Member BY_ARG[] = {{em::em58_action_motion60::address, 60, false, true},
                         {em::em58_action_motion61::address, 61, true, false},
                         {em::em58_action_motion67::address, 67, true, false}};

TEST_F(Group4MotionsTest, ArgumentPicksStanceAndHandOver) {
  for (const Member& m : BY_ARG) {
    // 1 and 7 must act alike, because the actions compare a1 with 0 alone.
    for (u32 a1 : {0u, 1u, 7u}) {
      SCOPED_TRACE(testing::Message() << m.motion << " " << a1);
      log.clear();
      set_step(0);
      // 9 is no stance used here, so the start has to overwrite it. Flags 3 must become 1, which
      // shows that the bit of value 2 goes and its neighbour stays.
      psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 9);
      psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 3);
      run(m.address, a1);
      const u8 by_arg = a1 == 0 ? 2 : 0;
      EXPECT_EQ(ground(), by_arg);
      EXPECT_EQ(stance_at_motion, m.restance ? 2 : by_arg);
      EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 1u);
      ASSERT_EQ(log.size(), 2u);
      EXPECT_EQ(log[0], (Call{"motion", m.motion}));
      EXPECT_EQ(log[1].what, "begin");
      EXPECT_EQ(step(), 1u);
      log.clear();
      running(true);
      run(m.address, a1);
      EXPECT_TRUE(log.empty());
      running(false);
      run(m.address, a1);
      ASSERT_EQ(log.size(), 1u);
      EXPECT_EQ(log[0].what, a1 == 0 ? "enter20" : "enter01");
      EXPECT_EQ(step(), m.advances ? 2u : 1u);
      run(m.address, a1);
      EXPECT_EQ(log.size(), m.advances ? 1u : 2u);  // 61 and 67 hand over again
    }
  }
}

TEST_F(Group4MotionsTest, Motion64MembersEndInGroup2) {
  for (u32 address : {u32{em::em58_action_motion64::address}, u32{em::em58_action_motion64_b::address}}) {
    log.clear();
    set_step(0);
    run(address, 1);
    EXPECT_EQ(ground(), 2u);
    EXPECT_EQ(log[0], (Call{"motion", 64}));
    running(false);
    run(address, 1);
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(log.back().what, "enter20");
    run(address, 1);
    // Motion, begin and enter20 make three entries; the frame at step 2 adds none.
    EXPECT_EQ(log.size(), 3u);
  }
}

TEST_F(Group4MotionsTest, RequestMembersRepeatWhileControlled) {
  struct Case { u32 address; u32 motion; u8 stance; const char* request; };
  const Case CASES[] = {{em::em58_action_motion62::address, 62, 0, "change0,2"},
                        {em::em58_action_motion66::address, 66, 2, "change2,1"}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.motion);
    log.clear();
    set_step(0);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 9);
    run(c.address);
    EXPECT_EQ(ground(), c.stance);
    EXPECT_EQ(log[0], (Call{"motion", c.motion}));
    log.clear();
    running(true);
    run(c.address);
    EXPECT_TRUE(log.empty());
    running(false);
    run(c.address);
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(log, (std::vector<Call>{{c.request, 4}}));
    // Step 2 repeats the request under control, so this frame must stay silent.
    psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 0);
    run(c.address);
    EXPECT_EQ(log.size(), 1u);
    psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
    run(c.address);
    EXPECT_EQ(log, (std::vector<Call>{{c.request, 4}, {c.request, 4}}));
    // Control stays off for the next case, whose first request leaves from step 1, where control
    // is not checked.
    psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 0);
  }
}

}  // namespace
