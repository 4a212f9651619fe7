// The em02 monster's action handlers (4, 0) to (4, 5): the one-motion actions and the turn, the
// drop, the gauge action and the timed effect action.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/monster_test_fixture.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em02.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em02/em02_monster.h"

namespace {

namespace em = game::em02;
namespace gt = game::game_task;
namespace eb = game::eboot;

using monster_test::MONSTER;
// Guest memory addresses picked for the test. GAME_STATE is reached through GAME_STATE_PTR, and a
// fake function answers at REQUEST.
constexpr u32 GAME_STATE = 0x08CB0000, VTABLE = 0x08D10000, REQUEST = 0x08D50000;

// Runs the real handlers one step at a time against fakes of the functions they call. The fakes
// append a line to log in call order, so comparing log checks both which calls were made and their
// sequence. What a handler writes itself is read back from guest memory.
class Em02Group4ActionsTest : public monster_test::MonsterTest {
 protected:
  void SetUp() override {
    MonsterTestOf::SetUp();
    set_up_monster(game::em02::kit_register_module, VTABLE, REQUEST);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    // The three numbers logged are a1, a2 and a3, so "request 0 6 4" means a1 = 0, a2 = 6, a3 = 4.
    fake_fn(REQUEST, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      log.push_back("request " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " +
                    std::to_string(reg(R_A3)));
    });
    fake_fn(gt::actor_set_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      std::string m = "motion " + std::to_string(reg(R_A1));
      // The extra arguments are logged only when one of them is nonzero. A bare "motion 20"
      // therefore also proves that a2 and a3 were both zero.
      if (reg(R_A2) != 0 || reg(R_A3) != 0) m += " " + std::to_string(reg(R_A2)) + " " + std::to_string(reg(R_A3));
      log.push_back(m);
    });
    const std::pair<u32, const char*> noted[] = {
        {gt::actor_begin_action::address, "begin"},       {em::em02_change_action_0_1::address, "finish"},
        {eb::actor_clear_velocity_acceleration::address, "clear"}, {gt::actor_gauge_dispatch::address, "gauges"},
        {gt::actor_gauge2_end::address, "gauge2_end"},
    };
    for (const auto& [address, name] : noted) {
      // The lambda outlives this loop pass, so it keeps its own copy of the name. The copy is also
      // a plain variable, since a structured binding can't be captured by a lambda before C++20.
      const std::string n = name;
      fake_fn(address, [this, n] {
        EXPECT_EQ(reg(R_A0), MONSTER);
        log.push_back(n);
      });
    }
    // Answers yes from frame 50 onward, while the window fake below answers yes at exactly 296.
    // Both also check the frame number that the handler passes in f12.
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(guest_regs.f[12], 50.0f);
      reg(R_V0) = frame >= 50.0f ? 1 : 0;
    });
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(guest_regs.f[12], 296.0f);
      reg(R_V0) = frame == 296.0f ? 1 : 0;
    });
    // Adds the vertical speed to the height once and applies no acceleration, which keeps the
    // landing sums exact: -29.5 with speed -50 gives -79.5.
    fake_fn(gt::actor_move_and_accelerate::address, [this] {
      EXPECT_EQ(reg(R_A1), MONSTER + EM02_MONSTER_MOVE_ANGLES);
      log.push_back("move");
      psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y) +
                                                            psp_load_float(MONSTER + GAME_ACTOR_LIFT_A));
    });
    fake_fn(gt::kind_scaled_behaviour_call::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 2u);
      log.push_back("behaviour");
    });
  }
  // Clearing the log first makes each expectation cover a single call. The step byte is
  // overwritten as well, so the test chooses the step, and a later step() check shows whether the
  // handler moved on. Everything else in guest memory carries over between runs.
  void run(u32 handler, u32 step) {
    log.clear();
    psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, step);
    reg(R_A0) = MONSTER;
    reg(R_A1) = 0x77;
    call(handler);
  }
  // Bit 0 stands for a motion still playing. The whole halfword is written, so the other layer
  // flags become zero.
  void motion_running(bool on) { psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, on ? 1 : 0); }
  std::vector<std::string> log;
  // The current animation frame as the two frame fakes see it; it keeps its value until a test
  // changes it.
  f32 frame = 0.0f;
};

TEST_F(Em02Group4ActionsTest, OneMotionActionsAndTheTurn) {
  struct Case {
    u32 handler, record;
  };
  // The record is the expected motion number and also marks the turning action, 22.
  const Case cases[] = {{em::psp_func_09D23570::address, 20}, {em::psp_func_09D23608::address, 21},
                        {em::psp_func_09D236A0::address, 22}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    // Nonzero starting values make the writes of step 0 visible: the ground byte must become 0,
    // and 0xFF must become 0xFD, losing bit 1 alone.
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
    run(c.handler, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "motion " + std::to_string(c.record)}));
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0xFDu);
    motion_running(true);
    // The turn adds 0x28E (654) per call. Starting with the upper half set shows that the sum is
    // kept as a full word and not cut to 16 bits.
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0xFFFF0000);
    frame = 49.0f;
    run(c.handler, 1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), c.record == 22 ? 0xFFFF028Eu : 0xFFFF0000u);
    // The yaw is not reset here, so an unchanged value proves that turning stops at frame 50.
    frame = 50.0f;
    run(c.handler, 1);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), c.record == 22 ? 0xFFFF028Eu : 0xFFFF0000u);
    motion_running(false);
    run(c.handler, 1);
    EXPECT_EQ(log, std::vector<std::string>{"finish"});
    EXPECT_EQ(step(), 2u);
    run(c.handler, 2);
    EXPECT_TRUE(log.empty());
  }
}

TEST_F(Em02Group4ActionsTest, TheDropFallsBelowTheGroundThenLands) {
  const u32 h = em::psp_func_09D23768::address;
  struct Case {
    f32 before, after;
  };
  // The starting speed is the lower of the old value and -50: -80 is kept, while -20 and 5 are
  // pulled down to -50.
  const Case cases[] = {{-80.0f, -80.0f}, {-20.0f, -50.0f}, {5.0f, -50.0f}, {-50.0f, -50.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, c.before);
    // The 9s are markers: step 0 must zero the first and third angles and leave the middle one
    // alone.
    psp_store_u32(MONSTER + EM02_MONSTER_MOVE_ANGLES, 9);
    psp_store_u32(MONSTER + EM02_MONSTER_MOVE_ANGLES + 4, 9);
    psp_store_u32(MONSTER + EM02_MONSTER_MOVE_ANGLES + 8, 9);
    run(h, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"motion 25", "begin"}));
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_LIFT_A), c.after);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_ACCELERATION + 4), -10.0f);
    EXPECT_EQ(psp_load_u32(MONSTER + EM02_MONSTER_MOVE_ANGLES), 0u);
    EXPECT_EQ(psp_load_u32(MONSTER + EM02_MONSTER_MOVE_ANGLES + 4), 9u);
    EXPECT_EQ(psp_load_u32(MONSTER + EM02_MONSTER_MOVE_ANGLES + 8), 0u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
  }
  psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, 100.0f);
  psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, -50.0f);
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, -29.5f);  // -79.5 + 180 = 100.5: still falling
  run(h, 1);
  EXPECT_EQ(log, std::vector<std::string>{"move"});
  EXPECT_EQ(step(), 1u);
  // The height is set again because the previous run moved it to -79.5. Landing includes equality,
  // and then snaps the height to the ground's 100 instead of leaving -80.
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, -30.0f);  // -80 + 180 = 100: lands
  run(h, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"move", "motion 26", "clear"}));
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y), 100.0f);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(step(), 2u);
  motion_running(false);
  run(h, 2);
  EXPECT_EQ(log, std::vector<std::string>{"motion 8 4 0"});
  run(h, 3);
  EXPECT_EQ(log, std::vector<std::string>{"finish"});
  EXPECT_EQ(step(), 4u);
}

TEST_F(Em02Group4ActionsTest, TheGaugeActionRunsItsGaugesEveryCall) {
  const u32 h = em::psp_func_09D238E8::address;
  // The 0x40 already present must survive when step 0 sets bit 1, giving 0x42.
  psp_store_u8(GAME_STATE + GAME_STATE_BYTE_1049, 0x40);
  run(h, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"gauges", "motion 27", "begin"}));
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 120u);
  EXPECT_EQ(psp_load_u8(GAME_STATE + GAME_STATE_BYTE_1049), 0x42u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_REACTION_CLASS), 3u);
  // Step 0 set the timer to 120. These 119 calls leave the action in step 1, and the next one, the
  // 120th, starts motion 28.
  for (int n = 1; n < 120; ++n) run(h, 1);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(log, std::vector<std::string>{"gauges"});
  run(h, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"gauges", "motion 28"}));
  EXPECT_EQ(step(), 2u);
  motion_running(false);
  run(h, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"gauges", "motion 8"}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_REACTION_CLASS), 0u);
  run(h, 3);
  EXPECT_EQ(log, (std::vector<std::string>{"gauges", "finish"}));
  EXPECT_EQ(step(), 4u);
  // Step 9 is past the last step, yet the gauges still run.
  run(h, 9);
  EXPECT_EQ(log, std::vector<std::string>{"gauges"});
}

TEST_F(Em02Group4ActionsTest, TheTimedEffectActionAsksForZeroSix) {
  const u32 h = em::psp_func_09D23A30::address;
  psp_store_u8(MONSTER + GAME_ACTOR_FRAME_MARK, 0);
  run(h, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"motion 34", "gauge2_end", "begin"}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_FRAME_MARK), 1u);
  frame = 290.0f;
  run(h, 1);
  EXPECT_TRUE(log.empty());
  frame = 296.0f;
  run(h, 1);
  EXPECT_EQ(log, std::vector<std::string>{"motion 27 12 292"});
  EXPECT_EQ(step(), 2u);
  // A timer of 2 lasts two calls: the first only runs the behaviour, and the second runs it again
  // and then sends the request.
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 2);
  run(h, 2);
  EXPECT_EQ(log, std::vector<std::string>{"behaviour"});
  run(h, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"behaviour", "request 0 6 4"}));
  EXPECT_EQ(step(), 3u);
  run(h, 3);
  EXPECT_TRUE(log.empty());
  // Step 3 stays silent until this byte is set, then repeats the request without advancing.
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
  run(h, 3);
  EXPECT_EQ(log, std::vector<std::string>{"request 0 6 4"});
  EXPECT_EQ(step(), 3u);
}

TEST_F(Em02Group4ActionsTest, SpinAndPose) {
  struct Case {
    u32 handler, record;
    bool spins;
  };
  // Both handlers start the motion before "begin", the reverse of the one-motion actions, even
  // though the pose shares motion 20 with one of them.
  const Case cases[] = {{em::psp_func_09D23B78::address, 23, true}, {em::psp_func_09D23C40::address, 20, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
    run(c.handler, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"motion " + std::to_string(c.record), "begin"}));
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
    motion_running(true);
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, 100);
    frame = 10.0f;
    run(c.handler, 1);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), c.spins ? 0xFFFFFDD6u : 100u);  // 100 - 654, a whole word
    frame = 50.0f;
    // Restoring 100 lets the check at frame 50 stand apart from the earlier spin.
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, 100);
    run(c.handler, 1);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 100u);
    motion_running(false);
    run(c.handler, 1);
    EXPECT_EQ(log, std::vector<std::string>{"finish"});
    EXPECT_EQ(step(), 2u);
  }
}

TEST_F(Em02Group4ActionsTest, ThePlungeLandsAndClearsTheVelocityTwice) {
  const u32 h = em::psp_func_09D23CD8::address;
  // One speed on each side of the -50 limit: -80 is kept and 0 becomes -50.
  for (f32 v : {-80.0f, 0.0f}) {
    psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, v);
    psp_store_u32(MONSTER + EM02_MONSTER_MOVE_ANGLES, 9);
    run(h, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"motion 25", "begin"}));
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_LIFT_A), v < -50.0f ? v : -50.0f);
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_ACCELERATION + 4), -10.0f);
    EXPECT_EQ(psp_load_u32(MONSTER + EM02_MONSTER_MOVE_ANGLES), 9u);  // the angles pass unchanged
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
  }
  psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, 100.0f);
  psp_store_float(MONSTER + GAME_ACTOR_LIFT_A, -50.0f);
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, -29.5f);
  run(h, 1);
  EXPECT_EQ(step(), 1u);
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, -30.0f);
  run(h, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"move", "motion 26", "clear"}));
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y), 100.0f);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  motion_running(false);
  // Unlike the drop, motion 8 is started here with both extra arguments zero.
  run(h, 2);
  EXPECT_EQ(log, std::vector<std::string>{"motion 8"});
  // The second clear comes just before the finish; the first was made on landing.
  run(h, 3);
  EXPECT_EQ(log, (std::vector<std::string>{"clear", "finish"}));
  EXPECT_EQ(step(), 4u);
  run(h, 4);
  EXPECT_TRUE(log.empty());
}

}  // namespace
