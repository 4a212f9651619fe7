// Group-3 turning, sinking and timed actions: the turn-pattern motions, the two sinks counting
// motion ends (the side chosen toward the target, the rise back), the timed chain, and the spawn
// at fixed frames with the spin.
#include "game/em58/monster/em58_handler_test_fixture.h"

#include "game_records/eboot/globals.h"

namespace {

namespace em = game::em58;
namespace gt = game::game_task;
using namespace em58_test;

constexpr u32 MANAGER = 0x08C80000;

// Each test seeds the step, timer or yaw in guest memory, runs a handler once per simulated frame,
// then checks the call log and the memory the handler left. The functions the handlers call are
// replaced by recorders and fakes, so a test decides what they answer and sees the order in which
// they were called.
class Group3TurnsTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, MANAGER);
    logged(em::em58_foot_contact_reset::address, "feetreset");
    logged(em::em58_foot_contact_update::address, "feet");
    logged(em::em58_turn_pattern_step::address, "turn");
    logged(em::em58_height_move_step::address, "heightstep");
    logged(em::em58_spawn_class43::address, "class43");
    // The log entry keeps the mode. The height travels in float register 12, so it is collected in
    // a list of its own, and the 45-frame length is checked on each call.
    logged(em::em58_height_move_start::address, "heightstart", [this] {
      EXPECT_EQ(guest_regs.r[R_A2], 45u);
      heights.push_back(guest_regs.f[12]);
    });
    // The handler reads the bearing from V0, so the recorder has to put the test's answer there.
    logged(gt::yaw_between_points::address, "yaw", [this] {
      EXPECT_EQ(guest_regs.r[R_A1], MONSTER + GAME_ACTOR_POSITION);
      EXPECT_EQ(guest_regs.r[R_A2], MONSTER + GAME_ACTOR_TARGET_POINT);
      guest_regs.r[R_V0] = yaw_answer;
    });
    // The two frame tests answer without logging, so a frame on which neither fires leaves the log
    // empty.
    fake_fn(game::eboot::animation_frame_window_test::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(guest_regs.f[12], 94.0f);
      guest_regs.r[R_V0] = crossing94;
    });
    fake_fn(game::eboot::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(guest_regs.f[12], 130.0f);
      guest_regs.r[R_V0] = reached130;
    });
    fake_fn(gt::spawn_task_object_28::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MANAGER);
      EXPECT_EQ(guest_regs.r[R_A1], MONSTER);
      for (int r : {R_A2, R_A3, R_T0, R_T1}) EXPECT_EQ(guest_regs.r[r], 0u);
      log.push_back({"task28", 0});
    });
    // The last argument goes into the log, so the test can check its value of 16 along with the
    // call order.
    fake_fn(gt::spawn_task_object_em58::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MANAGER);
      EXPECT_EQ(guest_regs.r[R_A1], MONSTER);
      log.push_back({"taskem58", guest_regs.r[R_A2]});
    });
  }
  std::vector<std::string> whats() {
    std::vector<std::string> out;
    for (const Call& c : log) out.push_back(c.what);
    return out;
  }
  u32 yaw_answer = 0;
  // The handler acts only on an answer of exactly 1, so the default 0 means that the frame has not
  // come yet.
  u32 crossing94 = 0, reached130 = 0;
  // Clearing the log does not empty this list; tests that loop over cases must clear both.
  std::vector<f32> heights;
};

TEST_F(Group3TurnsTest, TurnPatternMotions) {
  for (auto [address, motion, pattern] : {std::tuple<u32, u32, u32>{em::em58_turn_motion32::address, 32, 2},
                                          {em::em58_turn_motion33::address, 33, 3}}) {
    SCOPED_TRACE(motion);
    log.clear();
    set_step(0);
    // The bit is set beforehand so that its clearing by the start step shows.
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 2);
    run(address);
    EXPECT_EQ(whats(), (std::vector<std::string>{"motion", "feetreset"}));
    EXPECT_EQ(log[0].arg, motion);
    EXPECT_EQ(ground(), 2u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0u);
    // The step is not set again here: the starting call has already moved it on to 1.
    log.clear();
    running(true);
    run(address);
    EXPECT_EQ(whats(), (std::vector<std::string>{"feet", "turn"}));
    EXPECT_EQ(log[1].arg, pattern);
    log.clear();
    running(false);
    run(address);
    // On the closing frame the foot contacts and the turn still run before the action is left.
    EXPECT_EQ(whats(), (std::vector<std::string>{"feet", "turn", "enter20"}));
    EXPECT_EQ(step(), 2u);
  }
}

TEST_F(Group3TurnsTest, SinkStartsForBoth) {
  for (auto [address, ends] : {std::pair<u32, u32>{em::em58_sink_then_face_target::address, 5},
                               {em::em58_sink_and_return::address, 10}}) {
    log.clear();
    heights.clear();
    set_step(0);
    run(address);
    EXPECT_EQ(whats(), (std::vector<std::string>{"motion", "heightstart"}));
    EXPECT_EQ(log[0].arg, 42u);
    EXPECT_EQ(log[1].arg, 0u);
    EXPECT_EQ(heights, std::vector<f32>{-150.0f});
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), ends);
    EXPECT_EQ(ground(), 2u);
  }
}

TEST_F(Group3TurnsTest, SinkCountsMotionEndsThenChoosesTheSide) {
  struct Case { u32 target; u32 yaw; u8 side; u32 action; };
  // The side comes from bearing minus yaw, kept to 16 bits. 0x1000 - 0x21000 wraps to 0, giving
  // side 0; 0x9000 - 0x1000 is exactly 0x8000, the first value of side 1; 0x7FFF is the last value
  // of side 0.
  const Case CASES[] = {{0x1000, 0x21000, 0, 17}, {0x9000, 0x1000, 1, 18}, {0x8000, 0, 1, 18}, {0x7FFF, 0, 0, 17}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.target);
    log.clear();
    set_step(1);
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 2);
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, c.yaw);
    // The upper half is filled to show that only the low 16 bits of the answer count.
    yaw_answer = 0xFFFF0000 | c.target;
    running(true);
    run(em::em58_sink_then_face_target::address);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 2u);  // counts only the ends
    running(false);
    // The first end takes the timer from 2 to 1, so the step stays; the second brings it to 0 and
    // moves on.
    run(em::em58_sink_then_face_target::address);
    EXPECT_EQ(step(), 1u);
    run(em::em58_sink_then_face_target::address);
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_SUBSTEP), c.side);
    EXPECT_EQ(log.back(), (Call{"change3," + std::to_string(c.action), 4}));
    // The height moves on all three frames, but the bearing is asked for only once, on the last.
    EXPECT_EQ(whats(), (std::vector<std::string>{"heightstep", "heightstep", "heightstep", "yaw", log.back().what}));
    // Step 2 repeats the request while controlled.
    log.clear();
    run(em::em58_sink_then_face_target::address);
    EXPECT_TRUE(log.empty());
    psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
    run(em::em58_sink_then_face_target::address);
    EXPECT_EQ(log, (std::vector<Call>{{"change3," + std::to_string(c.action), 4}}));
    // Guest memory carries over to the next case, whose uncontrolled run expects no request.
    psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 0);
  }
}

TEST_F(Group3TurnsTest, SinkAndReturnRisesBackThenEnds) {
  set_step(1);
  // With 1 left, a single motion end completes the sink.
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 1);
  running(false);
  run(em::em58_sink_and_return::address);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(whats(), (std::vector<std::string>{"heightstep", "motion", "heightstart"}));
  EXPECT_EQ(log[1].arg, 45u);
  EXPECT_EQ(log[2].arg, 2u);
  EXPECT_EQ(heights, std::vector<f32>{10000.0f});
  log.clear();
  running(true);
  run(em::em58_sink_and_return::address);
  EXPECT_EQ(whats(), (std::vector<std::string>{"heightstep"}));
  running(false);
  run(em::em58_sink_and_return::address);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(log.back().what, "enter20");
  log.clear();
  // Step 3 has no branch, so a further call does nothing.
  run(em::em58_sink_and_return::address);
  EXPECT_TRUE(log.empty());
}

TEST_F(Group3TurnsTest, TimedChainCounts120And200) {
  set_step(0);
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 2);
  run(em::em58_timed_motion_chain::address);
  EXPECT_EQ(log, (std::vector<Call>{{"motion", 43}}));
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0u);
  EXPECT_EQ(ground(), 2u);
  running(true);  // the motions are not watched while counting
  for (auto [steps, frames, next] : {std::tuple<u8, u32, u32>{1, 120, 44}, {2, 200, 45}}) {
    u32 n = 0;
    // The cap ends the loop if the step never changes. A timer of 120 reaches 0 on the 120th call,
    // and that same call starts the next motion.
    while (step() == steps && n < 400) {
      ++n;
      run(em::em58_timed_motion_chain::address);
    }
    EXPECT_EQ(n, frames);
    EXPECT_EQ(log.back(), (Call{"motion", next}));
  }
  run(em::em58_timed_motion_chain::address);
  EXPECT_EQ(step(), 3u);
  running(false);
  run(em::em58_timed_motion_chain::address);
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(log.back().what, "enter20");
}

TEST_F(Group3TurnsTest, SpawnAtFramesThenSpin) {
  set_step(0);
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 2);
  // 7 is an arbitrary marker: any stance written by the start would replace it.
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 7);
  run(em::em58_spawn_and_spin::address, 1);
  EXPECT_EQ(log, (std::vector<Call>{{"motion", 40}}));
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 2u);  // left as they are
  EXPECT_EQ(ground(), 7u);
  // The spin length is stored at the start but not counted down until step 2, so waiting for the
  // two frames uses none of it.
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 240u);
  log.clear();
  run(em::em58_spawn_and_spin::address, 1);
  EXPECT_TRUE(log.empty());
  crossing94 = 1;
  run(em::em58_spawn_and_spin::address, 1);
  EXPECT_EQ(whats(), (std::vector<std::string>{"class43"}));
  // The spawn leaves the step at 1, so this answer must be reset or the object would be spawned
  // again on the next call.
  crossing94 = 0;
  reached130 = 1;
  log.clear();
  run(em::em58_spawn_and_spin::address, 1);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(log, (std::vector<Call>{{"task28", 0}, {"taskem58", 16}}));
}

TEST_F(Group3TurnsTest, SpinDirectionAndLength) {
  struct Case { u32 a1; u32 yaw_after; };
  // 240 frames of 68: 16,320 units, added to the whole word.
  const Case CASES[] = {{1, 0x30000 + 16320}, {2, 0x30000 - 16320}, {0x101, 0x30000 + 16320},
                        {0, 0x30000}, {3, 0x30000}, {0x1FF, 0x30000}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.a1);
    log.clear();
    heights.clear();
    set_step(2);
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 240);
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0x30000);
    u32 n = 0;
    while (step() == 2 && n < 300) {
      ++n;
      run(em::em58_spawn_and_spin::address, c.a1);
    }
    EXPECT_EQ(n, 240u);
    // The yaw changes before the countdown is tested, so the frame that ends the spin turns too:
    // 240 turns, not 239.
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), c.yaw_after);
    EXPECT_EQ(whats(), (std::vector<std::string>{"motion", "heightstart"}));
    EXPECT_EQ(log[0].arg, 41u);
    EXPECT_EQ(log[1].arg, 2u);
    EXPECT_EQ(heights, std::vector<f32>{10000.0f});
  }
  log.clear();
  running(false);
  // The last case left the step at 3, so this call finishes the rise.
  run(em::em58_spawn_and_spin::address, 1);
  EXPECT_EQ(whats(), (std::vector<std::string>{"heightstep", "enter20"}));
  EXPECT_EQ(step(), 4u);
}

}  // namespace
