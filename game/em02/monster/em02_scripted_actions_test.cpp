// The em02 monster's scripted group: the dispatcher's order and motion speed, scripted action 5's
// steps and climb, action 6's burst and climb, and the pause of action 153.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em02.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em02/em02_monster.h"
#include "game_records/em02/globals.h"

namespace {

namespace em = game::em02;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Steps the scripted handlers one update at a time and compares a log of the calls they make with
// the order expected. The fixture replaces the motion, animation, effect and action-change
// functions with fakes that append to the log, while the handlers themselves run for real except
// where the dispatcher test fakes them. The step is set by the test before an update, but
// positions, timers and flags stay in guest memory, so the runs within a test depend on their
// order.
constexpr u32 MONSTER = 0x08C00000;

class Em02ScriptedActionsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em02::kit_register_module);
    // Action 5 finds its steps through this guest table of code addresses, so it has to be filled
    // before the handler is called.
    const u32 steps[6] = {0x09d25e3c, 0x09d25e60, 0x09d25e94, 0x09d25ed4, 0x09d25f14, 0x09d25f4c};
    for (u32 s = 0; s < 6; ++s) psp_store_u32(EM02_ASCEND_STEPS + 4 * s, steps[s]);
    fake_fn(gt::actor_set_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      // The last two arguments are logged only when one of them is nonzero, hence both "motion 20"
      // and "motion 10 10 30".
      std::string m = "motion " + std::to_string(reg(R_A1));
      if (reg(R_A2) != 0 || reg(R_A3) != 0) m += " " + std::to_string(reg(R_A2)) + " " + std::to_string(reg(R_A3));
      log.push_back(m);
    });
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      // Answers yes only when the frame asked about in f12 equals the test's frame exactly, so one
      // animation event can be let through at a time.
      reg(R_V0) = guest_regs.f[12] == frame ? 1 : 0;
    });
    fake_fn(em::em02_substate_set::address, [this] { log.push_back("substate " + std::to_string(reg(R_A1))); });
    fake_fn(em::em02_substate_update::address, [this] {
      log.push_back("programme");
      reg(R_V0) = curves;
    });
    fake_fn(em::em02_table_step::address, [this] {
      EXPECT_EQ(reg(R_A1), 1u);
      log.push_back("curve");
    });
    fake_fn(em::em02_spawn_joint_effect::address, [this] { log.push_back("joint"); });
    fake_fn(em::em02_spawn_task_effect_a::address, [this] { log.push_back("effect " + std::to_string(reg(R_A1))); });
    // Only logs; the step byte is left alone, which is why a finished action still shows its old
    // step.
    fake_fn(em::em02_change_action_0_1::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      log.push_back("finish");
    });
  }
  // Both hold fields are zeroed first, so the 5s checked afterwards must come from this very
  // update. That check covers idle steps too.
  void run(u32 handler, u32 step) {
    log.clear();
    psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, step);
    psp_store_u8(MONSTER + GAME_ACTOR_AREA_POINT_BLOCK, 0);
    psp_store_u16(MONSTER + GAME_ACTOR_SCAN_HOLD, 0);
    reg(R_A0) = MONSTER;
    call(handler);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_AREA_POINT_BLOCK), 5u);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_SCAN_HOLD), 5u);
  }
  u32 step() const { return psp_load_u8(MONSTER + GAME_ACTOR_STATE_BYTES); }
  void motion_running(bool on) { psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, on ? 1 : 0); }
  std::vector<std::string> log;
  // Starts at a frame the handlers are not expected to ask for, so no window opens until a test
  // picks one.
  f32 frame = -1.0f;
  // What the faked substate update returns in v0; step 4 of action 5 waits on it.
  u32 curves = 0;
};

TEST_F(Em02ScriptedActionsTest, TheDispatcherTriesItsNumbersInOrder) {
  struct Case {
    u32 number, handler;
  };
  const Case cases[] = {{4, em::psp_func_09D25850::address}, {3, em::psp_func_09D25338::address},
                        {2, em::psp_func_09D251B8::address}, {1, em::psp_func_09D24C10::address},
                        {0, em::psp_func_09D24A60::address}};
  // Captures the case by value, because the fake is called after this loop has ended. The
  // dispatcher leaves the action number in a1, and the fake checks it there.
  for (const Case& c : cases) fake_fn(c.handler, [this, c] {
      EXPECT_EQ(reg(R_A1), c.number);
      log.push_back("handler " + std::to_string(c.number));
    });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    log.clear();
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 0.5f);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, c.number);
    reg(R_A0) = MONSTER;
    call(em::psp_func_09D26180::address);
    EXPECT_EQ(log, std::vector<std::string>{"handler " + std::to_string(c.number)});
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_MOTION_SPEED), 1.0f);
  }
  // Numbers without a handler, including the neighbours of 6 and 153: nothing is called, yet the
  // motion speed is still reset, since that comes before the choice.
  for (u32 n : {7u, 152u, 154u, 255u}) {
    log.clear();
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 0.5f);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, n);
    reg(R_A0) = MONSTER;
    call(em::psp_func_09D26180::address);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_MOTION_SPEED), 1.0f);
  }
  // 153, 6 and 5 reach their handlers here
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, 153);
  psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, 0);
  reg(R_A0) = MONSTER;
  call(em::psp_func_09D26180::address);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 5u);
  // The real handlers run their step 0 here, and the motion number tells which one was reached.
  for (u32 n : {6u, 5u}) {
    log.clear();
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER, n);
    psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, 0);
    reg(R_A0) = MONSTER;
    call(em::psp_func_09D26180::address);
    EXPECT_EQ(log, std::vector<std::string>{n == 6 ? "motion 31" : "motion 20"});
  }
}

TEST_F(Em02ScriptedActionsTest, ActionFiveLeapsAndClimbs) {
  const u32 h = em::psp_func_09D25DF0::address;
  // Seeded nonzero so that the 0 expected after step 0 proves a write.
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  run(h, 0);
  EXPECT_EQ(log, std::vector<std::string>{"motion 20"});
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  // While the low layer flag is set, step 1 waits and starts no motion.
  motion_running(true);
  run(h, 1);
  EXPECT_TRUE(log.empty());
  motion_running(false);
  run(h, 1);
  EXPECT_EQ(log, std::vector<std::string>{"motion 32"});
  run(h, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"motion 9", "substate 0"}));
  run(h, 3);
  EXPECT_TRUE(log.empty());
  frame = 134.0f;
  run(h, 3);
  EXPECT_EQ(log, std::vector<std::string>{"programme"});
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(step(), 4u);
  // With the update returning 0 the step holds; the return of 4 set below lets it go on to the
  // climb.
  run(h, 4);
  EXPECT_EQ(step(), 4u);
  curves = 4;
  psp_store_u8(MONSTER + EM02_MONSTER_FLIGHT_MARK, 9);
  run(h, 4);
  EXPECT_EQ(log, (std::vector<std::string>{"programme", "motion 10"}));
  EXPECT_EQ(psp_load_u8(MONSTER + EM02_MONSTER_FLIGHT_MARK), 0u);
  EXPECT_EQ(step(), 5u);
  // Starts 20 short of the limit. The first update rises by 10 to 499990 and stays in step 5; the
  // second carries on from there, and reaching 500000 exactly is enough to end the climb.
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 499980.0f);
  run(h, 5);
  EXPECT_EQ(log, std::vector<std::string>{"curve"});
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y), 499990.0f);
  EXPECT_EQ(step(), 5u);
  run(h, 5);
  EXPECT_EQ(step(), 6u);  // exactly 500000
  // Past the last of the six table entries the handler makes no logged call and only keeps the
  // hold fields at 5.
  run(h, 6);
  EXPECT_TRUE(log.empty());
}

TEST_F(Em02ScriptedActionsTest, ActionSixBurstsAndClimbs) {
  const u32 h = em::psp_func_09D25FA0::address;
  // All low bits set, so the 0xFD expected afterwards shows that bit 1 alone is cleared.
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
  run(h, 0);
  EXPECT_EQ(log, std::vector<std::string>{"motion 31"});
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0xFDu);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
  motion_running(false);
  run(h, 1);
  EXPECT_EQ(log, std::vector<std::string>{"motion 16"});
  // Frame 30 brings the two effects without ending the step; frame 76 starts the next motion and
  // moves on to step 3.
  frame = 30.0f;
  run(h, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"joint", "effect 14564"}));
  frame = 76.0f;
  run(h, 2);
  EXPECT_EQ(log, std::vector<std::string>{"motion 10 10 30"});
  EXPECT_EQ(step(), 3u);
  // Leaves 20 to climb, which one update does not cover and two do.
  psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 37480.0f);
  run(h, 3);
  EXPECT_EQ(step(), 3u);
  run(h, 3);
  EXPECT_EQ(log, std::vector<std::string>{"curve"});
  EXPECT_EQ(step(), 4u);
  run(h, 4);
  EXPECT_TRUE(log.empty());
}

TEST_F(Em02ScriptedActionsTest, ActionOneFiftyThreePausesFiveUpdates) {
  const u32 h = em::psp_func_09D26120::address;
  run(h, 0);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 5u);
  // Step 0 stores 5 without counting down, then step 1 takes off one per update: 4, 3, 2 and 1
  // pass quietly, and the fifth update reaches 0 and changes the action.
  for (int n = 1; n < 5; ++n) {
    run(h, 1);
    EXPECT_TRUE(log.empty());
  }
  run(h, 1);
  EXPECT_EQ(log, std::vector<std::string>{"finish"});
  EXPECT_EQ(step(), 1u);
  // Step 2 matches neither branch of the handler, so the timer is not touched and the action is
  // not changed again.
  run(h, 2);
  EXPECT_TRUE(log.empty());
}

}  // namespace
