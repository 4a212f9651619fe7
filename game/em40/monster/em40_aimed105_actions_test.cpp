// The aimed motion-105 actions: each member's elevation and yaw offset at the three volleys, the
// distance rule of member 17, the class-0x14 window, and the end (default action or repeat).
#include "game/em40/monster/em40_test_fixture.h"

namespace {

using namespace em40_test;
namespace em = game::em40;
namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Runs the five handlers with their callees replaced by fakes that write to a log, then compares
// the log with the expected calls in order. A test sets bytes of the actor, picks a step through
// at() and reads back what was called. The frame and step fields stand in for the animation: the
// two frame fakes answer from them, so a test chooses which volleys and which window a call sees.
constexpr u32 TASK_MANAGER = 0x08CD0000;

class Aimed105Test : public Em40Test {
 protected:
  // The base set-up runs first, and the fakes and default state are laid over it. The defaults
  // keep a step-2 call quiet: frame counter 1 is no multiple of 4, so no window spark, and layer 0
  // is running, so no end.
  void SetUp() override {
    Em40Test::SetUp();
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, TASK_MANAGER);
    // The elevation goes into the name and the yaw into the value, so one comparison checks both
    // angles.
    fake_fn(gt::spawn_task_object_08::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], TASK_MANAGER);
      EXPECT_EQ(guest_regs.r[R_A1], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A2], 34u);
      log.push_back({"task " + std::to_string(guest_regs.r[R_T1]), guest_regs.r[R_T2]});
    });
    fake_fn(gs::spawn_class11_at_joint::address, [this] { log.push_back({"spark", guest_regs.r[R_A2]}); });
    fake_fn(gs::spawn_class14_at_entity_point::address, [this] { log.push_back({"window spark", guest_regs.r[R_A2]}); });
    // Frame 280 answers 1 for 256 and 0 for 316, which is inside the class-0x14 window.
    fake_fn(eb::animation_frame_reached_test::address, [this] { guest_regs.r[R_V0] = guest_regs.f[12] <= frame ? 1 : 0; });
    // The window is half open, from frame up to but not including frame + step. With frame 120 and
    // step 1 it holds 120 and neither 78 nor 164.
    fake_fn(eb::animation_frame_window_test::address, [this] {
      guest_regs.r[R_V0] = guest_regs.f[12] >= frame && guest_regs.f[12] < frame + step ? 1 : 0;
    });
    // Reports the turn as done at once, so a single step-1 call also reaches the motion.
    fake_fn(gt::actor_turn_to_target_step::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A2], 3u);
      EXPECT_EQ(guest_regs.r[R_A3], 6u);
      EXPECT_EQ(guest_regs.r[R_T0], 5u);
      log.push_back({"turn", guest_regs.r[R_A1]});
      guest_regs.r[R_V0] = 1;
    });
    logged(gt::actor_set_motion::address, "motion");
    noted(gt::actor_target_yaw_update::address, "target");
    fake_fn(gt::actor_change_action_seeded::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      log.push_back(change(guest_regs.r[R_A1], guest_regs.r[R_A2], 0));
    });
    noted(em::em40_action_finish_a::address, "finish");
    psp_store_u16(GAME_STATE + GAME_STATE_FRAME_COUNTER, 1);
    layer(true);
  }
  // The two values differ in the low bit alone; with it clear the handler takes its end branch.
  void layer(bool running) { psp_store_u16(ACTOR + GAME_ACTOR_LAYER_FLAGS, running ? 0x8001 : 0x8000); }
  // Writes the step byte before the run, so the same action can be run twice in a row although it
  // left step 3 behind. The log is returned as a copy and the next call clears it.
  std::vector<Call> at(u32 address, u32 s) {
    log.clear();
    psp_store_u8(ACTOR + GAME_ACTOR_STATE_BYTES, s);
    run(address);
    return log;
  }
  // The three task objects of one motion (all frames crossed in one call).
  std::vector<Call> volleys(u32 address) {
    // The window from 70 to 170 holds 78, 120 and 164. Both fields keep these values for later
    // calls in the same test.
    frame = 70.0f;
    step = 100.0f;
    std::vector<Call> tasks;
    // Keeps entries whose name starts with "task", which drops the class-0x11 sparks.
    for (const Call& c : at(address, 2))
      if (c.what.rfind("task", 0) == 0) tasks.push_back(c);
    return tasks;
  }
  Call task(u32 e, u32 y) { return {"task " + std::to_string(e), y}; }
  // Both points sit at the origin except for one component of the target, so their distance is d.
  void distance(f32 d) {
    for (u32 i = 0; i < 3; ++i) psp_store_float(ACTOR + GAME_ACTOR_POSITION + 4 * i, 0.0f);
    psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT, 0.0f);
    psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 4, d);
    psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 8, 0.0f);
  }
  f32 frame = 0.0f, step = 1.0f;
};

// The set-up call logs nothing: the turn waits for the next call, and the motion follows in the
// same call as the finished turn.
TEST_F(Aimed105Test, SetUpThenTurnAndMotion) {
  set_byte(GAME_ACTOR_GROUND, 2);
  EXPECT_EQ(at(em::em40_aimed_motion105_21::address, 0), std::vector<Call>{});
  EXPECT_EQ(byte(GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_STATE_BYTES), 1u);
  EXPECT_EQ(at(em::em40_aimed_motion105_21::address, 1), (std::vector<Call>{{"turn", 3640}, {"motion", 105}}));
}

// Covers both seed bits and, for member 18, both kinds. Member 17 of kind 39 with seed 1 aims at 2
// - 6 = -4 degrees, which is 64809, and its third yaw of 3 degrees is 546.
TEST_F(Aimed105Test, MemberAngles) {
  struct Case {
    u32 address, kind, seed;
    std::vector<Call> tasks;
  };
  const Case CASES[] = {
      {em::em40_aimed_motion105_17::address, 39, 0, {task(64445, 0), task(64627, 64991), task(64445, 546)}},
      {em::em40_aimed_motion105_17::address, 39, 1, {task(64809, 0), task(64991, 64991), task(64809, 546)}},
      {em::em40_aimed_motion105_18::address, 40, 0, {task(63717, 0), task(63535, 65355), task(63352, 364)}},
      {em::em40_aimed_motion105_18::address, 40, 1, {task(64081, 0), task(63899, 65355), task(63717, 364)}},
      {em::em40_aimed_motion105_18::address, 39, 1, {task(63717, 0), task(63535, 65355), task(63352, 182)}},
      {em::em40_aimed_motion105_21::address, 39, 0, {task(7646, 0), task(7646, 61896), task(7646, 2549)}},
      {em::em40_aimed_motion105_21::address, 40, 1, {task(8010, 0), task(8010, 61896), task(8010, 2549)}},
      {em::em40_aimed_motion105_27::address, 39, 0, {task(7646, 0), task(7646, 61896), task(7646, 2549)}},
      {em::em40_aimed_motion105_27::address, 39, 1, {task(8010, 364), task(8010, 62260), task(8010, 2913)}},
      {em::em40_aimed_motion105_34::address, 39, 0, {task(64263, 0), task(910, 61896), task(728, 2549)}},
      {em::em40_aimed_motion105_34::address, 40, 1, {task(64263, 0), task(1274, 61896), task(1092, 2549)}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.address * 10 + c.seed);
    set_byte(GAME_ACTOR_KIND_BYTE, c.kind);
    psp_store_u16(ACTOR + GAME_ACTOR_ACTION_SEED, c.seed);
    EXPECT_EQ(volleys(c.address), c.tasks);
  }
}

// The values sit on the bounds to show that they are inclusive, and 3800.5 shows the split between
// the first volley and the others. The seed loop shows the yaw moving by 364 while the elevations
// stay.
TEST_F(Aimed105Test, MemberSeventeenOfKindFortyByDistance) {
  set_byte(GAME_ACTOR_KIND_BYTE, 40);
  struct Case {
    f32 d;
    std::vector<u32> e;
  };
  const Case CASES[] = {{1800.0f, {64081, 64081, 64081}}, {2800.0f, {64263, 64263, 64263}},
                        {3800.0f, {64627, 64627, 64627}}, {3800.5f, {64445, 64263, 64263}}};
  for (u32 seed : {0u, 1u}) {
    psp_store_u16(ACTOR + GAME_ACTOR_ACTION_SEED, seed);
    for (const Case& c : CASES) {
      SCOPED_TRACE(c.d);
      distance(c.d);
      EXPECT_EQ(volleys(em::em40_aimed_motion105_17::address),
                (std::vector<Call>{task(c.e[0], seed * 364), task(c.e[1], seed * 364), task(c.e[2], seed * 364)}));
    }
  }
}

// Frame 120 matches the second volley alone, hence the yaw of -20 degrees. At frame 280 the
// counter decides: 4 & 3 is 0 and spawns, 5 & 3 is 1 and does not.
TEST_F(Aimed105Test, OneVolleyPerFrameWithItsSparks) {
  frame = 120.0f;
  EXPECT_EQ(at(em::em40_aimed_motion105_21::address, 2), (std::vector<Call>{{"spark", 1}, {"spark", 2}, task(7646, 61896)}));
  frame = 280.0f;
  psp_store_u16(GAME_STATE + GAME_STATE_FRAME_COUNTER, 4);
  EXPECT_EQ(at(em::em40_aimed_motion105_21::address, 2), (std::vector<Call>{{"window spark", 1}}));
  psp_store_u16(GAME_STATE + GAME_STATE_FRAME_COUNTER, 5);
  EXPECT_EQ(at(em::em40_aimed_motion105_21::address, 2), std::vector<Call>{});
}

TEST_F(Aimed105Test, EndsByDefaultOrRepeat) {
  // Frame 10 with step 1 crosses no volley frame and lies before the window, so the log holds the
  // ending alone.
  frame = 10.0f;
  layer(false);
  for (u32 address : std::initializer_list<u32>{em::em40_aimed_motion105_17::address, em::em40_aimed_motion105_18::address, em::em40_aimed_motion105_21::address}) {
    // The counter must stay at 5, because without a repeat number the handler does not decrement
    // it.
    set_byte(EM40_MONSTER_REPEAT_COUNT, 5);
    EXPECT_EQ(at(address, 2), (std::vector<Call>{{"finish", 0}}));
    EXPECT_EQ(byte(EM40_MONSTER_REPEAT_COUNT), 5u);
  }
  for (auto [address, next] : {std::pair<u32, u32>{em::em40_aimed_motion105_27::address, 27},
                               std::pair<u32, u32>{em::em40_aimed_motion105_34::address, 34}}) {
    // From 2 the first run leaves 1 and repeats, updating the target before the action change. The
    // second leaves 0 and finishes.
    set_byte(EM40_MONSTER_REPEAT_COUNT, 2);
    EXPECT_EQ(at(address, 2), (std::vector<Call>{{"target", 0}, change(3, next, 0)}));
    EXPECT_EQ(at(address, 2), (std::vector<Call>{{"finish", 0}}));
    EXPECT_EQ(byte(EM40_MONSTER_REPEAT_COUNT), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_STATE_BYTES), 3u);
  }
}

}  // namespace
