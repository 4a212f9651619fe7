// The em83 motion-play actions: the one-motion family, the layered action and the two chains.
#include "game/em83/monster/em83_handler_test_fixture.h"

#include "game_records/eboot/globals.h"

namespace {

using namespace em83_test;
namespace em = game::em83;
namespace eb = game::eboot;
namespace gt = game::game_task;

// Only compared with a0 in the spawn fake, to show that chain b passes on what it loads from
// TASK_OBJECT_MANAGER_PTR.
constexpr u32 MANAGER = 0x08E00000;

// Replaces the calls the actions make with fakes that append to one log, so an expected Log checks
// arguments and call order together. The frame test is the exception: it leaves no entry and
// answers from the frame member.
class Em83MotionPlayTest : public Em83HandlerTest {
 protected:
  void SetUp() override {
    Em83HandlerTest::SetUp();
    fake_common();
    log_fn(eb::actor_layer_motion_timer_update::address, "layer_timer", 1);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    fake_fn(gt::spawn_task_object_em83::address, [this] {
      EXPECT_EQ(reg(R_A0), MANAGER);
      EXPECT_EQ(reg(R_A1), MONSTER);
      log.push_back("task(" + arg(reg(R_A2)) + ")");
    });
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      // Reached means at or past the asked frame. At 121.5 the test for 70 gives 1 and the one for
      // 122 gives 0, the only combination in which chain b marks the actor.
      reg(R_V0) = guest_regs.f[12] <= frame ? 1 : 0;
    });
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
    // All three layers start as running, so no step 1 ends until a test stops a layer itself.
    for (u32 l = 0; l < 3; ++l) running(true, l);
  }
  f32 frame = 0.0f;
};

TEST_F(Em83MotionPlayTest, OneMotionFamily) {
  struct Case {
    u32 handler;
    Log start;
    // The layer whose end finishes the action: 1 for action c, 0 for the rest.
    u32 layer;
    u32 flags;
  };
  const Case cases[] = {
      {em::em83_one_motion_action_a::address, {"stance(0,0)", "motion(36,0,0)"}, 0, 0xFD},
      {em::em83_one_motion_action_b::address, {"stance(0,0)", "motion(136,0,0)"}, 0, 0xFD},
      {em::em83_one_motion_action_c::address, {"stance(0,0)", "motion(143,0,0)", "layer_timer(0)"}, 1, 0xFD},
      {em::em83_one_motion_action_d::address, {"begin()", "motion(66,0,0)"}, 0, 0xFD},
      {em::em83_one_motion_action_e::address, {"begin()", "motion(63,0,0)"}, 0, 0xFD},
      {em::em83_one_motion_action_f::address, {"begin()", "motion(64,0,0)"}, 0, 0xFD},
      {em::em83_one_motion_action_g::address, {"begin()", "motion(61,0,0)"}, 0, 0xFD},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start[1]);
    // The row before left 0xFD here; without the reset a handler that never clears the flag would
    // still pass.
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
    EXPECT_EQ(run_at(c.handler, 0), c.start);
    EXPECT_EQ(collision(), c.flags);
    for (u32 l = 0; l < 3; ++l) running(l != c.layer, l);  // only the other layers ended
    running(true, c.layer);
    // The other two layers have ended while the watched one runs, so a handler that asks about the
    // wrong layer would log an end here.
    for (u32 l = 0; l < 3; ++l) if (l != c.layer) running(false, l);
    EXPECT_EQ(run_at(c.handler, 1), Log{});
    running(false, c.layer);
    EXPECT_EQ(run_at(c.handler, 1), Log{"end(0)"});
    EXPECT_EQ(step(), 2u);
    // The watched layer is still ended, yet step 2 matches no branch, so the end is not called
    // twice.
    EXPECT_EQ(run_at(c.handler, 2), Log{});
    running(true, c.layer);
  }
}

TEST_F(Em83MotionPlayTest, GWritesTheGaugeByteOnEveryCall) {
  // Steps 2 and 9 have no branch of their own; the byte is still written because the store comes
  // before the step is looked at.
  const u32 steps[] = {0, 1, 2, 9};
  for (u32 s : steps) {
    psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 0);
    run_at(em::em83_one_motion_action_g::address, s);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 2u) << s;
  }
}

TEST_F(Em83MotionPlayTest, LayeredMotion) {
  EXPECT_EQ(run_at(em::em83_layered_motion_action::address, 0), (Log{"begin()", "motion(60,0,0)"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(collision(), 0xFDu);
  // Layer 0 is watched and keeps running, so the calls below take the branch that starts motion 1
  // again.
  psp_store_u8(MONSTER + GAME_ACTOR_LAYER_NUMBER, 0);
  EXPECT_EQ(run_at(em::em83_layered_motion_action::address, 1), Log{});
  running(false, 1);
  EXPECT_EQ(run_at(em::em83_layered_motion_action::address, 1), Log{"motion(1,0,0)"});
  running(false, 2);
  // The two layers are tested separately, so both having ended gives two starts in one call.
  EXPECT_EQ(run_at(em::em83_layered_motion_action::address, 1), (Log{"motion(1,0,0)", "motion(1,0,0)"}));
  running(true, 1);
  EXPECT_EQ(run_at(em::em83_layered_motion_action::address, 1), Log{"motion(1,0,0)"});
  psp_store_u8(MONSTER + GAME_ACTOR_LAYER_NUMBER, 2);  // the watched layer ended: the end first
  // Layer 2 is still ended, which gave a restart just above; now that it is the watched layer, the
  // end replaces the restart.
  EXPECT_EQ(run_at(em::em83_layered_motion_action::address, 1), Log{"end(0)"});
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(run_at(em::em83_layered_motion_action::address, 2), Log{});
}

TEST_F(Em83MotionPlayTest, ChainA) {
  EXPECT_EQ(run_at(em::em83_motion_chain_action_a::address, 0), (Log{"stance(0,0)", "begin()", "motion(75,0,0)"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(collision(), 0xFDu);
  const char* next[] = {"motion(128,0,0)", "motion(124,0,0)", "end(0)"};
  for (u32 s = 1; s <= 3; ++s) {
    running(true);
    EXPECT_EQ(run_at(em::em83_motion_chain_action_a::address, s), Log{});
    running(false);
    EXPECT_EQ(run_at(em::em83_motion_chain_action_a::address, s), Log{next[s - 1]});
    EXPECT_EQ(step(), s + 1);
  }
  EXPECT_EQ(run_at(em::em83_motion_chain_action_a::address, 4), Log{});
}

TEST_F(Em83MotionPlayTest, ChainBWindowAndTaskObject) {
  EXPECT_EQ(run_at(em::em83_motion_chain_action_b::address, 0), (Log{"stance(0,0)", "motion(148,0,0)"}));
  EXPECT_EQ(collision(), 0xFDu);
  struct Case {
    f32 frame;
    bool marks;
  };
  // Both edges of the window: 70 is inside and 122 is outside. At 69 the first frame test already
  // fails, and from 122 on the second one succeeds and blocks the store.
  const Case cases[] = {{69.0f, false}, {70.0f, true}, {121.5f, true}, {122.0f, false}, {200.0f, false}};
  // A running motion keeps the action in step 1, so the window can be tried at each frame without
  // starting the next motion.
  running(true);
  for (const Case& c : cases) {
    frame = c.frame;
    psp_store_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT, 0);
    EXPECT_EQ(run_at(em::em83_motion_chain_action_b::address, 1), Log{});
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT), c.marks ? 2u : 0u) << c.frame;
  }
  running(false);
  EXPECT_EQ(run_at(em::em83_motion_chain_action_b::address, 1), (Log{"motion(75,0,0)", "task(20)"}));
  EXPECT_EQ(step(), 2u);
  // Step 1 has already started motion 75, so this list begins at step 2, hence the index s - 2.
  const char* next[] = {"motion(128,0,0)", "motion(124,0,0)", "end(0)"};
  for (u32 s = 2; s <= 4; ++s) {
    running(true);
    EXPECT_EQ(run_at(em::em83_motion_chain_action_b::address, s), Log{});
    running(false);
    EXPECT_EQ(run_at(em::em83_motion_chain_action_b::address, s), Log{next[s - 2]});
    EXPECT_EQ(step(), s + 1);
  }
  EXPECT_EQ(run_at(em::em83_motion_chain_action_b::address, 5), Log{});
}

}  // namespace
