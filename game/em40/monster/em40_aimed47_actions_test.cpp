// The aimed motion-47 actions: the set-up and turn, the class-0x14 window, the frame-78 volley
// with each member's elevation and yaw offset, and the repeat or default action at the end.
#include "game/em40/monster/em40_test_fixture.h"

namespace {

using namespace em40_test;
namespace em = game::em40;
namespace gt = game::game_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Runs the aimed motion-47 handlers one step at a time and checks the calls they make as one
// ordered list. The fixture puts fakes in place of the guest functions: they record into a shared
// log or answer from frame, turned and roll, which the tests set. Each at() call clears the log,
// writes the step byte, runs the handler once and returns what was logged, so an extra, lost or
// reordered call fails the comparison. The rest of the actor's state carries over between at()
// calls of one test, and the tests use this for the repeat counter.
constexpr u32 TASK_MANAGER = 0x08CD0000;
constexpr u32 WORK_AREA = 0x08CE0000;

class Aimed47Test : public Em40Test {
 protected:
  void SetUp() override {
    Em40Test::SetUp();
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, TASK_MANAGER);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    fake_fn(gt::spawn_task_object_08::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], TASK_MANAGER);
      EXPECT_EQ(guest_regs.r[R_A1], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A2], 34u);
      EXPECT_EQ(guest_regs.r[R_A3], 0u);
      EXPECT_EQ(guest_regs.r[R_T0], 0u);
      // A Call holds a name and one number, so the elevation goes into the name and the yaw into
      // the number; task() must build the same form.
      log.push_back({"task " + std::to_string(guest_regs.r[R_T1]), guest_regs.r[R_T2]});
    });
    fake_fn(gs::spawn_class11_at_joint::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A1], 36u);
      EXPECT_EQ(guest_regs.r[R_A3], 0u);
      log.push_back({"spark", guest_regs.r[R_A2]});
    });
    fake_fn(gs::spawn_class14_at_entity_point::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A1], 26u);
      EXPECT_EQ(guest_regs.f[12], 1.0f);
      log.push_back({"window spark", guest_regs.r[R_A2]});
    });
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], WORK_AREA);
      EXPECT_EQ(guest_regs.r[R_A1], 1u);
      guest_regs.r[R_V0] = roll;
    });
    // True from the asked frame onward, so frame alone places a handler before, inside or past the
    // class-0x14 window.
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      guest_regs.r[R_V0] = guest_regs.f[12] <= frame ? 1 : 0;
    });
    // Logged whatever the answer, which separates a handler that asked and got 0 from one that
    // never asked. Only the exact frame answers 1: 78 does for the volley, 50 does not.
    fake_fn(eb::animation_frame_window_test::address, [this] {
      log.push_back({"window", static_cast<u32>(guest_regs.f[12])});
      guest_regs.r[R_V0] = guest_regs.f[12] == frame ? 1 : 0;
    });
    fake_fn(gt::actor_turn_to_target_step::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A1], 3640u);
      log.push_back({"turn", 0});
      guest_regs.r[R_V0] = turned;
    });
    logged(gt::actor_set_motion::address, "motion");
    noted(gt::actor_target_yaw_update::address, "target");
    fake_fn(gt::actor_change_action_seeded::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      log.push_back(change(guest_regs.r[R_A1], guest_regs.r[R_A2], 0));
    });
    noted(em::em40_action_finish_a::address, "finish");
    // All bits start set, so a bit cleared by an action shows up: 0xFFFFFFFD at the end means that
    // only bit 1 went.
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0xFFFFFFFF);
    layer(true);
  }
  // Bit 0 alone tells whether the motion still runs; the top bit stays set in both cases, so a
  // test of the whole word against 0 would not see the end.
  void layer(bool running) { psp_store_u16(ACTOR + GAME_ACTOR_LAYER_FLAGS, running ? 0x8001 : 0x8000); }
  std::vector<Call> at(u32 address, u32 s) {
    log.clear();
    psp_store_u8(ACTOR + GAME_ACTOR_STATE_BYTES, s);
    run(address);
    return log;
  }
  u32 step_byte() { return psp_load_u8(ACTOR + GAME_ACTOR_STATE_BYTES); }
  Call task(u32 e, u32 y) { return {"task " + std::to_string(e), y}; }
  f32 frame = 0.0f;
  // turned is the answer of the turn step: 1 lets the handler go on to the motion, 0 holds it in
  // step 1.
  u32 turned = 0, roll = 0;
};

struct Member {
  u32 address;
  // True when step 0 already makes the first turn call; otherwise step 0 only moves on to step 1.
  bool turn_at_once;
  // The task arguments of the volley, then the group 3 action number with which the member repeats
  // itself.
  u32 elevation, yaw, next;
};
const Member MEMBERS[] = {
    {em::em40_turn_then_spawn_sequence::address, true, 0, 0, 7},
    {em::em40_aimed_motion47_8::address, false, 3641, 0, 8},
    {em::em40_aimed_motion47_9::address, false, 61896, 0, 9},
    {em::em40_aimed_motion47_14::address, true, 64627, 0, 14},
    {em::em40_aimed_motion47_15::address, false, 63535, 0, 15},
    {em::em40_aimed_motion47_35::address, true, 1274, 182, 35},
    {em::em40_aimed_motion47_40::address, true, 910, 182, 40},
};

TEST_F(Aimed47Test, SetUpTurnAndVolley) {
  for (const Member& m : MEMBERS) {
    SCOPED_TRACE(m.next);
    set_byte(GAME_ACTOR_GROUND, 2);
    turned = 1;
    // With the turn answered as done, a member that turns at once sets motion 47 in the same call
    // and skips to step 2.
    EXPECT_EQ(at(m.address, 0), m.turn_at_once ? (std::vector<Call>{{"turn", 0}, {"motion", 47}}) : std::vector<Call>{});
    EXPECT_EQ(byte(GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(step_byte(), m.turn_at_once ? 2u : 1u);
    turned = 0;
    // An unfinished turn sets no motion and leaves the step at 1, so the next call turns again.
    EXPECT_EQ(at(m.address, 1), (std::vector<Call>{{"turn", 0}}));
    EXPECT_EQ(step_byte(), 1u);
    frame = 78.0f;
    EXPECT_EQ(at(m.address, 2), (std::vector<Call>{{"window", 78}, {"spark", 1}, {"spark", 2}, task(m.elevation, m.yaw)}));
    frame = 50.0f;
    EXPECT_EQ(at(m.address, 2), (std::vector<Call>{{"window", 78}}));
  }
}

TEST_F(Aimed47Test, WindowSparksEveryFourthFrameAndSkipsTheVolley) {
  frame = 200.0f;
  // Only counters 0 and 4 have their low two bits clear. The roll is then 0x1235 or 0x1239, both
  // odd, so the handler must cut it to its low bit and pass 1.
  for (u32 counter : {0u, 1u, 2u, 3u, 4u}) {
    psp_store_u16(GAME_STATE + GAME_STATE_FRAME_COUNTER, counter);
    roll = 0x1235 + counter;
    const std::vector<Call> sparked{{"window spark", (0x1235u + counter) & 1}};
    EXPECT_EQ(at(em::em40_aimed_motion47_8::address, 2), (counter & 3) == 0 ? sparked : std::vector<Call>()) << counter;
  }
  frame = 276.0f;  // out of the window: the volley test again
  EXPECT_EQ(at(em::em40_aimed_motion47_8::address, 2), (std::vector<Call>{{"window", 78}}));
  // Frame 153 still lies before the window, so the volley test is asked here as well, and answers
  // 0.
  frame = 153.0f;
  EXPECT_EQ(at(em::em40_aimed_motion47_8::address, 2), (std::vector<Call>{{"window", 78}}));
}

TEST_F(Aimed47Test, ActionSixteenByTheNumber) {
  frame = 78.0f;
  for (auto [number, e] : {std::pair<u32, u32>{16, 910}, std::pair<u32, u32>{30, 1092}, std::pair<u32, u32>{31, 1274}}) {
    set_action(3, number);
    EXPECT_EQ(at(em::em40_aimed_motion47_16::address, 2), (std::vector<Call>{{"window", 78}, {"spark", 1}, {"spark", 2}, task(e, 0)}));
  }
  // A number without an elevation of its own still makes both sparks but spawns no task.
  set_action(3, 17);
  EXPECT_EQ(at(em::em40_aimed_motion47_16::address, 2), (std::vector<Call>{{"window", 78}, {"spark", 1}, {"spark", 2}}));
}

TEST_F(Aimed47Test, ActionThirtySixByKindAndDistance) {
  frame = 78.0f;
  struct Case {
    u32 kind;
    f32 distance;
    u32 seed, e;
  };
  // For kind 40 the distance picks the elevation and both limits belong to the nearer band: 1800
  // gives 64081, 1800.5 and 2800 give 64263, 2801 gives 64627. For kind 39 the seed picks it at
  // one and the same distance.
  const Case CASES[] = {{40, 1800.0f, 0, 64081}, {40, 1800.5f, 0, 64263}, {40, 2800.0f, 1, 64263},
                        {40, 2801.0f, 0, 64627}, {39, 100.0f, 1, 64809}, {39, 100.0f, 2, 64445}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.distance);
    set_byte(GAME_ACTOR_KIND_BYTE, c.kind);
    psp_store_u16(ACTOR + GAME_ACTOR_ACTION_SEED, c.seed);
    for (u32 i = 0; i < 3; ++i) psp_store_float(ACTOR + GAME_ACTOR_POSITION + 4 * i, 0.0f);
    psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT, 0.0f);
    psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 4, c.distance);  // straight up: all three axes count
    psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 8, 0.0f);
    EXPECT_EQ(at(em::em40_aimed_motion47_36::address, 2), (std::vector<Call>{{"window", 78}, {"spark", 1}, {"spark", 2}, task(c.e, 182)}));
  }
}

TEST_F(Aimed47Test, EndRepeatsWhileTheCounterLasts) {
  frame = 10.0f;
  layer(false);
  set_byte(EM40_MONSTER_REPEAT_COUNT, 2);
  // The counter goes from 2 to 1, so the action aims again and restarts itself instead of
  // finishing.
  EXPECT_EQ(at(em::em40_aimed_motion47_14::address, 2), (std::vector<Call>{{"window", 78}, {"target", 0}, change(3, 14, 0)}));
  EXPECT_EQ(byte(EM40_MONSTER_REPEAT_COUNT), 1u);
  EXPECT_EQ(step_byte(), 3u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0xFFFFFFFDu);
  EXPECT_EQ(at(em::em40_aimed_motion47_14::address, 2), (std::vector<Call>{{"window", 78}, {"finish", 0}}));
  EXPECT_EQ(byte(EM40_MONSTER_REPEAT_COUNT), 0u);
  // A counter of 0 wraps to 255 and must still finish; a plain non-zero test after the decrement
  // would repeat here.
  EXPECT_EQ(at(em::em40_aimed_motion47_14::address, 2), (std::vector<Call>{{"window", 78}, {"finish", 0}}));
  EXPECT_EQ(byte(EM40_MONSTER_REPEAT_COUNT), 255u);
  // Step 3 does nothing although the layer is still ended, so the finish is not called twice.
  EXPECT_EQ(at(em::em40_aimed_motion47_14::address, 3), std::vector<Call>{});
  frame = 200.0f;  // the end is also tested in a window call
  // Counter 1 is no multiple of 4, which keeps the window spark out of the log and leaves just the
  // calls of the end.
  psp_store_u16(GAME_STATE + GAME_STATE_FRAME_COUNTER, 1);
  set_byte(EM40_MONSTER_REPEAT_COUNT, 5);
  EXPECT_EQ(at(em::em40_aimed_motion47_36::address, 2), (std::vector<Call>{{"target", 0}, change(3, 36, 0)}));
  for (const Member& m : MEMBERS) {  // each member repeats itself
    // Refilled for each member, since every ending call takes one off the counter.
    set_byte(EM40_MONSTER_REPEAT_COUNT, 5);
    EXPECT_EQ(at(m.address, 2), (std::vector<Call>{{"target", 0}, change(3, m.next, 0)})) << m.next;
  }
}

}  // namespace
