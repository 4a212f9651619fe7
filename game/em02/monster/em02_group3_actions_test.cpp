// The em02 monster's take-off of action (2, 17) and the group-3 handlers: openings, the motion
// ends, the frame-cued effects and their lists, the turning burst's counter and the charge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em02.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em02/em02_monster.h"
#include "game_records/em02/globals.h"

namespace {

namespace em = game::em02;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Guest addresses, not host pointers. The three blocks lie at least 0x10000 bytes apart, so the
// effect lists a test writes cannot overlap the monster's fields.
constexpr u32 MONSTER = 0x08C00000, TASKS = 0x08CD0000, LISTS = 0x08CE0000;

// The handlers under test run for real while the functions they call are replaced by fakes that
// append a line to a shared log. Comparing that log therefore checks both which calls an update
// made and their order. Everything else a test sets or reads back, such as step, ground byte and
// timers, lives in guest memory at MONSTER.
class Em02Group3ActionsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em02::kit_register_module);
    psp_store_u32(TASK_OBJECT_MANAGER_PTR, TASKS);
    // The monster starts far above the ground height of 100. A test that wants to see a ground
    // clamp first lowers it to 0, then expects 100 where the step clamps and 0 where it does not.
    psp_store_float(MONSTER + GAME_ACTOR_GROUND_HEIGHT, 100.0f);
    psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, 5000.0f);
    // The two trailing arguments are logged only when one of them is nonzero, so "motion 31" also
    // asserts that both were zero, while "motion 10 10 30" shows both. The fake does not mark the
    // motion as running; tests do that with motion_running.
    fake_fn(gt::actor_set_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      std::string m = "motion " + std::to_string(reg(R_A1));
      if (reg(R_A2) != 0 || reg(R_A3) != 0) m += " " + std::to_string(reg(R_A2)) + " " + std::to_string(reg(R_A3));
      log.push_back(m);
    });
    // Answers 1 when the asked frame lies in the half-open window from frame to frame + step_size.
    // With the default step of 1, frame 69 covers 69 up to but not including 70, so a cue at 70
    // fires one update later and never twice in a row of whole frames.
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      // Recorded before the answer is worked out, so tested also shows the frames that were asked
      // for and missed.
      tested.push_back(guest_regs.f[12]);
      reg(R_V0) = frame <= guest_regs.f[12] && guest_regs.f[12] < frame + step_size ? 1 : 0;
    });
    const std::pair<u32, const char*> noted[] = {
        {em::em02_change_action_0_1::address, "finish"},
        {em::em02_substate_update::address, "programme"},
        {eb::actor_clear_velocity_acceleration::address, "clear"},
    };
    for (const auto& [address, name] : noted) {
      // A structured binding cannot be captured by a lambda before C++20, so the name is copied
      // into an ordinary local, and each fake then owns its own string.
      const std::string n = name;
      fake_fn(address, [this, n] {
        EXPECT_EQ(reg(R_A0), MONSTER);
        log.push_back(n);
      });
    }
    // Logged apart from the plain "finish" so that a test can tell which of the two closing
    // actions a handler chose.
    fake_fn(em::em02_change_action_2_2::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 0u);
      log.push_back("finish 2 2");
    });
    fake_fn(em::em02_substate_set::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      log.push_back("substate " + std::to_string(reg(R_A1)));
    });
    fake_fn(em::em02_spawn_joint_effect::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 0u);
      log.push_back("joint");
    });
    fake_fn(em::em02_spawn_task_effect_a::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A2), 0u);
      log.push_back("effect a " + std::to_string(reg(R_A1)));
    });
    // The argument is read as signed, so a list byte such as 0xFE must arrive sign-extended to be
    // logged as -2; a zero-extended one would give 254.
    fake_fn(em::em02_spawn_task_effect_b::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      log.push_back("effect b " + std::to_string(static_cast<s32>(reg(R_A1))));
    });
  }
  // Performs one update at a chosen step. The step byte is written on every call, so repeating a
  // step needs no setup, but the log and tested lists hold only the latest update; tests that span
  // many updates must gather the log themselves. Other guest fields, such as timers and counters,
  // carry over from call to call.
  void run(u32 handler, u32 step, u32 a1 = 0) {
    log.clear();
    tested.clear();
    psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, step);
    reg(R_A0) = MONSTER;
    reg(R_A1) = a1;
    call(handler);
  }
  u32 step() const { return psp_load_u8(MONSTER + GAME_ACTOR_STATE_BYTES); }
  // Writes the whole halfword, so any other layer flag is cleared too. Passing false is how a test
  // makes a motion appear to have ended.
  void motion_running(bool on) { psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS, on ? 1 : 0); }
  f32 height() const { return psp_load_float(MONSTER + GAME_ACTOR_POSITION_Y); }
  void set_height(f32 y) { psp_store_float(MONSTER + GAME_ACTOR_POSITION_Y, y); }

  std::vector<std::string> log;
  std::vector<f32> tested;
  // The default window, -100 to -99, contains none of the cue frames, so a test that leaves it
  // alone sees no frame-cued effect.
  f32 frame = -100.0f, step_size = 1.0f;
};

TEST_F(Em02Group3ActionsTest, OneMotionActions) {
  struct Case {
    u32 handler, a1, record;
  };
  // The 0x100 row pins down that this handler looks at more than the low byte of its argument:
  // 0x100 selects motion 41 just as 1 does, where a byte test would have given 18.
  const Case cases[] = {{em::psp_func_09D21920::address, 0, 18}, {em::psp_func_09D21920::address, 1, 41},
                        {em::psp_func_09D21920::address, 0x100, 41}, {em::psp_func_09D219C0::address, 5, 19},
                        {em::psp_func_09D21A40::address, 0, 13},  {em::psp_func_09D21B10::address, 0, 14},
                        {em::psp_func_09D21BE0::address, 0, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.handler << " " << c.a1);
    // The ground byte and the flags start with values that opening the action must change: 2
    // becomes 0, and 0xFF loses bit 1 to become 0xFD.
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
    run(c.handler, 0, c.a1);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0xFDu);
    EXPECT_EQ(log, std::vector<std::string>{"motion " + std::to_string(c.record)});
    motion_running(true);
    run(c.handler, 1, c.a1);
    EXPECT_TRUE(log.empty());
    motion_running(false);
    run(c.handler, 1, c.a1);
    EXPECT_EQ(log, std::vector<std::string>{"finish"});
    EXPECT_EQ(step(), 2u);
    // Step 2 is the idle state after the action change; the monster is put below the ground to see
    // whether that state still corrects its height.
    set_height(0.0f);
    run(c.handler, 2, c.a1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(height(), 0.0f);  // no ground clamp
  }
}

TEST_F(Em02Group3ActionsTest, EffectsAtTheirFrame) {
  struct Case {
    u32 handler;
    f32 frame;
  };
  const Case cases[] = {{em::psp_func_09D21A40::address, 102.0f}, {em::psp_func_09D21B10::address, 98.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handler);
    motion_running(true);
    frame = c.frame;
    run(c.handler, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"joint", "effect a 0"}));
    // One frame on, the window is 103 to 104 for the first case, which no longer holds 102, so the
    // effects are not repeated.
    frame = c.frame + 1.0f;
    run(c.handler, 1);
    EXPECT_TRUE(log.empty());
    // The cue and the end of the motion fall in the same update here. The effects must come before
    // the finish, otherwise a motion ending on its cue frame would lose them.
    motion_running(false);
    frame = c.frame;
    run(c.handler, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"joint", "effect a 0", "finish"}));
  }
}

TEST_F(Em02Group3ActionsTest, TimedSpawnsTakeTheSelectorsList) {
  const u32 h = em::psp_func_09D21BE0::address;
  // The table holds 4-byte guest pointers, one for each selector, so entry 3 is what selector 3
  // reads.
  psp_store_u32(EM02_SPAWN_LISTS + 4 * 3, LISTS);
  const u8 values[5] = {7, 0xFE, 9, 10, 11};
  for (u32 k = 0; k < 5; ++k) psp_store_u8(LISTS + k, values[k]);
  motion_running(true);
  // The sub-step counts the effects already spawned and so picks the next list byte. It has to
  // start at 0 for the first effect to be 7, and it stands at 5 once the list is used up.
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SUBSTEP, 0);
  std::vector<std::string> all;
  for (int f = 0; f < 330; ++f) {
    frame = static_cast<f32>(f);
    run(h, 1, 0x103);  // the low byte selects
    // Each run clears the log, so the entries are collected here to show that the five effects
    // come once each over the whole motion.
    all.insert(all.end(), log.begin(), log.end());
  }
  EXPECT_EQ(all, (std::vector<std::string>{"effect b 7", "effect b -2", "effect b 9", "effect b 10", "effect b 11"}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_SUBSTEP), 5u);
  // one update passing two frames spawns once
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SUBSTEP, 0);
  // The window now runs from 79 to 149. Only frame 80 is asked for, because the update stops at
  // the cue it has just met and leaves the next for a later update.
  frame = 79.0f;
  step_size = 70.0f;
  run(h, 1, 3);
  EXPECT_EQ(log, std::vector<std::string>{"effect b 7"});
  EXPECT_EQ(tested, std::vector<f32>{80.0f});
  // selector 0: no frame tests at all
  run(h, 1, 0);
  EXPECT_TRUE(tested.empty());
  EXPECT_TRUE(log.empty());
}

TEST_F(Em02Group3ActionsTest, TakeOffClimbsWithFiveEffects) {
  const u32 h = em::psp_func_09D21700::address;
  // The result is wider than 16 bits on purpose: the handler must keep only the low half, so
  // 0x12345 is stored as 0x2345 in the second move angle.
  fake_fn(gt::yaw_between_points::address, [this] {
    EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_POSITION);
    EXPECT_EQ(reg(R_A2), MONSTER + GAME_ACTOR_POSITION);
    reg(R_V0) = 0x12345;
  });
  // Stands in for the movement by adding the lift to the height, which lets the climb reach its
  // end height in a countable number of updates.
  fake_fn(gt::actor_move_by_velocity::address, [this] {
    EXPECT_EQ(reg(R_A1), MONSTER + EM02_MONSTER_MOVE_ANGLES);
    set_height(height() + psp_load_float(MONSTER + GAME_ACTOR_LIFT_A));
  });
  psp_store_u32(EM02_SPAWN_LISTS + 4 * 10, LISTS);
  for (u32 k = 0; k < 5; ++k) psp_store_u8(LISTS + k, 20 + k);
  // 9 is neither of the values 0 and 2 expected later, so reading 0 after the opening proves that
  // the handler wrote it.
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 9);
  run(h, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"motion 33", "substate 3"}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  frame = 69.0f;
  run(h, 1);
  EXPECT_TRUE(log.empty());
  frame = 70.0f;
  run(h, 1);
  EXPECT_EQ(log, std::vector<std::string>{"programme"});
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
  // The programme is expected on this update although the motion has not ended; only the change to
  // step 3 waits for the end.
  motion_running(true);
  run(h, 2);
  EXPECT_EQ(log, std::vector<std::string>{"programme"});
  motion_running(false);
  // Stale nonzero values are planted so that the timer's reset on entering the climb is visible.
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SUBSTEP, 9);
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 9);
  run(h, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"programme", "clear", "motion 10"}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_LIFT_A), 20.0f);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 0u);
  set_height(0.0f);
  std::vector<std::string> all;
  int updates = 0;
  // The limit of 400 lets the test fail on the count instead of hanging if the climb never leaves
  // step 3.
  while (step() == 3 && updates < 400) {
    run(h, 3);
    ++updates;
    all.insert(all.end(), log.begin(), log.end());
  }
  EXPECT_EQ(updates, 296);  // the first lifted to the ground, 100; then 100 + 20 x 295 = 6000
  EXPECT_EQ(all, (std::vector<std::string>{"effect b 20", "effect b 21", "effect b 22", "effect b 23", "effect b 24",
                                           "clear", "finish 2 2"}));
  EXPECT_EQ(psp_load_u32(MONSTER + EM02_MONSTER_MOVE_ANGLES + 4), 0x2345u);
  // Unlike the one-motion actions, the finished take-off still lifts the monster to the ground
  // height.
  set_height(0.0f);
  run(h, 4);
  EXPECT_EQ(height(), 100.0f);
}

TEST_F(Em02Group3ActionsTest, TurningBurstCountsItsBursts) {
  const u32 h = em::psp_func_09D21D48::address;
  fake_fn(gt::actor_turn_toward_target::address, [this] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    EXPECT_EQ(reg(R_A1), 256u);
    EXPECT_EQ(reg(R_A2), 2u);
    log.push_back("turn");
  });
  psp_store_u32(MONSTER + EM02_MONSTER_FLIGHT_TURN_STEP, 0x77);
  run(h, 0);
  EXPECT_EQ(log, std::vector<std::string>{"motion 31"});
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM02_MONSTER_FLIGHT_TURN_STEP), 256u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 90u);
  // The timer starts at 90, so 89 updates leave the handler in step 1 and the ninetieth starts
  // motion 16. The timer lives in guest memory and survives run, which rewrites only the step.
  for (int n = 1; n < 90; ++n) run(h, 1);
  EXPECT_EQ(step(), 1u);
  run(h, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"turn", "motion 16"}));
  EXPECT_EQ(step(), 2u);
  // One update of step 2: k is the selector argument, counter the signed byte of bursts left
  // beforehand, and running tells whether the motion still plays. The last three fields are what
  // the update must leave.
  struct Case {
    u32 k;
    s32 counter;
    f32 frame;
    bool running;
    std::vector<std::string> log;
    s32 counter_after;
    u32 step_after;
  };
  // At frame 30 a burst takes one from the counter, even for selector 5, which gets no effect a.
  // At frame 76 a counter of 0 leads to step 3, while 3 stays in step 2. The end test is separate:
  // a stopped motion restarts motion 16 even after motion 10 was set in the same update. The -128
  // row shows the counter wrapping to 127 as a signed byte.
  const Case cases[] = {
      {2, 3, 30.0f, true, {"turn", "joint", "effect a 7828"}, 2, 2},
      {1, 3, 30.0f, true, {"turn", "joint", "effect a 10923"}, 2, 2},
      {0, 3, 30.0f, true, {"turn", "joint", "effect a 14564"}, 2, 2},
      {5, 3, 30.0f, true, {"turn", "joint"}, 2, 2},
      {0x102, 3, 30.0f, true, {"turn", "joint", "effect a 7828"}, 2, 2},
      {2, 1, 30.0f, true, {"turn", "joint", "effect a 7828"}, 0, 2},
      {2, 3, 76.0f, false, {"turn", "motion 16 4 0"}, 3, 2},
      {2, 0, 76.0f, true, {"turn", "motion 10 10 30"}, 0, 3},
      {2, 0, 76.0f, false, {"turn", "motion 10 10 30", "motion 16 4 0"}, 0, 3},
      {2, -128, 30.0f, true, {"turn", "joint", "effect a 7828"}, 127, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.k << " " << c.counter << " " << c.frame);
    // The mask turns a negative count into its byte, -128 into 0x80; the s8 cast in the check
    // below restores the sign.
    psp_store_u8(MONSTER + EM02_MONSTER_CHANGE_MARK, static_cast<u32>(c.counter) & 0xFF);
    frame = c.frame;
    motion_running(c.running);
    run(h, 2, c.k);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(static_cast<s8>(psp_load_u8(MONSTER + EM02_MONSTER_CHANGE_MARK)), c.counter_after);
    EXPECT_EQ(step(), c.step_after);
  }
  motion_running(false);
  set_height(0.0f);
  run(h, 3, 1);  // the selector does not reach the finish
  EXPECT_EQ(log, std::vector<std::string>{"finish 2 2"});
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(height(), 100.0f);
}

TEST_F(Em02Group3ActionsTest, TheChargeTurnsUntilItsDistanceIsUsedUp) {
  const u32 h = em::psp_func_09D21F88::address;
  u32 turned = 0;
  // The fake reads turned by reference, so changing the local between runs changes what the next
  // turn reports.
  fake_fn(gt::actor_turn_toward_target_smoothed::address, [&] {
    EXPECT_EQ(reg(R_A1), 64u);
    EXPECT_EQ(reg(R_A2), 0u);
    log.push_back("turn");
    reg(R_V0) = turned;
  });
  fake_fn(gt::spawn_task_object_em02_a::address, [this] {
    EXPECT_EQ(reg(R_A0), TASKS);
    EXPECT_EQ(reg(R_A1), MONSTER);
    log.push_back("task " + std::to_string(reg(R_A2)));
  });
  // Step 9 lies beyond the last step reached here, 4, yet the lockout is still set to 5. It is
  // therefore written on every update, not only when the action opens, and it is zeroed before
  // each run to show that.
  for (u32 s : {0u, 9u}) {
    psp_store_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT, 0);
    run(h, s);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT), 5u);
  }
  run(h, 0);
  EXPECT_EQ(log, std::vector<std::string>{"motion 5"});
  motion_running(false);
  run(h, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"motion 7", "task 2"}));
  turned = 0x101;  // only 1 itself ends the turn
  run(h, 2);
  EXPECT_EQ(step(), 2u);
  turned = 1;
  run(h, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"turn", "motion 8"}));
  EXPECT_EQ(step(), 3u);
  run(h, 3);
  EXPECT_EQ(log, std::vector<std::string>{"finish"});
  EXPECT_EQ(step(), 4u);
}

TEST_F(Em02Group3ActionsTest, LiftOffEffectsAtFrame94ThenTheProgramme) {
  const u32 h = em::psp_func_09D220B8::address;
  run(h, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"motion 33", "substate 3"}));
  frame = 70.0f;
  run(h, 1);
  EXPECT_EQ(log, std::vector<std::string>{"programme"});
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
  // At the cue the effects precede the programme. The next update, at 95, has passed the cue and
  // runs the programme once more before it finishes and clamps the height.
  frame = 94.0f;
  motion_running(true);
  run(h, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"joint", "effect a 14564", "programme"}));
  frame = 95.0f;
  motion_running(false);
  set_height(0.0f);
  run(h, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"programme", "finish 2 2"}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(height(), 100.0f);
}

TEST_F(Em02Group3ActionsTest, TwoMotionsThenZeroOne) {
  const u32 h = em::psp_func_09D22208::address;
  // As with the charge, the lockout is renewed whatever the step, even at 7, past the final step
  // 3.
  for (u32 st : {0u, 7u}) {
    psp_store_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT, 0);
    run(h, st);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_HIT_LOCKOUT), 5u);
  }
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  run(h, 0);
  EXPECT_EQ(log, std::vector<std::string>{"motion 5"});
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  motion_running(true);
  run(h, 1);
  EXPECT_TRUE(log.empty());
  motion_running(false);
  run(h, 1);
  EXPECT_EQ(log, std::vector<std::string>{"motion 8"});
  EXPECT_EQ(step(), 2u);
  set_height(0.0f);
  run(h, 2);
  EXPECT_EQ(log, std::vector<std::string>{"finish"});
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(height(), 0.0f);  // no ground clamp
}

TEST_F(Em02Group3ActionsTest, TheSecondBurstTakesItsAnglesByTheNewCounter) {
  const u32 h = em::psp_func_09D222C8::address;
  fake_fn(gt::actor_turn_toward_target::address, [this] {
    EXPECT_EQ(reg(R_A1), 256u);
    EXPECT_EQ(reg(R_A2), 2u);
    log.push_back("turn");
  });
  run(h, 0);
  EXPECT_EQ(log, std::vector<std::string>{"motion 31"});
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 90u);
  EXPECT_EQ(psp_load_u32(MONSTER + EM02_MONSTER_FLIGHT_TURN_STEP), 256u);
  for (int n = 1; n < 90; ++n) run(h, 1);
  EXPECT_EQ(step(), 1u);
  run(h, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"turn", "motion 16"}));
  struct Case {
    s32 counter;
    f32 frame;
    bool running;
    std::vector<std::string> log;
    s32 after;
    u32 step_after;
  };
  // The effect follows the counter after it has been lowered: 3 becomes 2 and gives 14564, 2
  // becomes 1 and gives 10923, 1 becomes 0 and gives 7828. Results outside 0 to 2, such as 4 or
  // -1, give only the joint effect.
  const Case cases[] = {
      {3, 30.0f, true, {"turn", "joint", "effect a 14564"}, 2, 2},
      {2, 30.0f, true, {"turn", "joint", "effect a 10923"}, 1, 2},
      {1, 30.0f, true, {"turn", "joint", "effect a 7828"}, 0, 2},
      {5, 30.0f, true, {"turn", "joint"}, 4, 2},
      {0, 30.0f, true, {"turn", "joint"}, -1, 2},
      {0, 76.0f, true, {"turn", "motion 10 10 30"}, 0, 3},
      {1, 76.0f, false, {"turn", "motion 16 4 0"}, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.counter << " " << c.frame);
    psp_store_u8(MONSTER + EM02_MONSTER_CHANGE_MARK, static_cast<u32>(c.counter) & 0xFF);
    frame = c.frame;
    motion_running(c.running);
    // The height is lowered before every case because step 2 is expected to clamp it on each
    // update, whichever branch runs.
    set_height(0.0f);
    // Selector 1 is passed throughout, yet all three effect values appear, so this handler does
    // not choose by its argument.
    run(h, 2, 1);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(static_cast<s8>(psp_load_u8(MONSTER + EM02_MONSTER_CHANGE_MARK)), c.after);
    EXPECT_EQ(step(), c.step_after);
    EXPECT_EQ(height(), 100.0f);
  }
  motion_running(false);
  run(h, 3, 1);
  EXPECT_EQ(log, std::vector<std::string>{"finish 2 2"});
  EXPECT_EQ(step(), 4u);
}

TEST_F(Em02Group3ActionsTest, TheLeapTravelsItsDistanceAndLands) {
  const u32 h = em::psp_func_09D22500::address;
  psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
  psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 9);
  run(h, 0);
  EXPECT_EQ(log, std::vector<std::string>{"motion 35"});
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0xFFu);  // the leap keeps bit 1
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  motion_running(false);
  run(h, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"motion 40", "substate 4"}));
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
  // Each update takes the forward speed from the distance, 25 to 15 to 5 to -5, so the leap is
  // still in flight after the second update and lands on the third.
  psp_store_float(MONSTER + EM02_MONSTER_TARGET_DISTANCE, 25.0f);
  psp_store_float(MONSTER + GAME_ACTOR_FORWARD_SPEED, 10.0f);
  set_height(3000.0f);
  run(h, 2);
  EXPECT_EQ(log, std::vector<std::string>{"programme"});
  EXPECT_EQ(psp_load_float(MONSTER + EM02_MONSTER_TARGET_DISTANCE), 15.0f);
  run(h, 2);
  EXPECT_EQ(step(), 2u);
  run(h, 2);  // 5 - 10 = -5: lands
  EXPECT_EQ(log, (std::vector<std::string>{"programme", "motion 36"}));
  EXPECT_EQ(psp_load_float(MONSTER + EM02_MONSTER_TARGET_DISTANCE), -5.0f);
  EXPECT_EQ(height(), 100.0f);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(step(), 3u);
  // 10 - 10 leaves exactly zero, which separates a "not above zero" test from a "below zero" one.
  psp_store_float(MONSTER + EM02_MONSTER_TARGET_DISTANCE, 10.0f);
  run(h, 2);  // exactly 0.0 lands too
  EXPECT_EQ(step(), 3u);
  run(h, 3);
  EXPECT_EQ(log, std::vector<std::string>{"motion 8"});
  run(h, 4);
  EXPECT_EQ(log, std::vector<std::string>{"finish"});
  EXPECT_EQ(step(), 5u);
  set_height(0.0f);
  run(h, 5);
  EXPECT_EQ(height(), 100.0f);
}

TEST_F(Em02Group3ActionsTest, TimedSpawnPlaysMotion15Twice) {
  const u32 h = em::psp_func_09D22CA8::address;
  // The runs below pass selector 4 but the list is placed at entry 5: this handler reads the entry
  // one past its selector, unlike the single-motion version, where selector 3 reads entry 3.
  psp_store_u32(EM02_SPAWN_LISTS + 4 * 5, LISTS);
  for (u32 k = 0; k < 10; ++k) psp_store_u8(LISTS + k, 30 + k);
  run(h, 0, 4);
  EXPECT_EQ(log, std::vector<std::string>{"motion 15"});
  motion_running(true);
  psp_store_u8(MONSTER + GAME_ACTOR_ACTION_SUBSTEP, 0);
  std::vector<std::string> all;
  // The sub-step is not reset between the two passes, so the second playing goes on with bytes 5
  // to 9 instead of repeating the first five.
  for (u32 st : {1u, 2u}) {
    for (int f = 0; f < 330; ++f) {
      frame = static_cast<f32>(f);
      run(h, st, 0x104);
      all.insert(all.end(), log.begin(), log.end());
    }
  }
  EXPECT_EQ(all.size(), 10u);
  EXPECT_EQ(all.front(), "effect b 30");
  EXPECT_EQ(all.back(), "effect b 39");
  frame = 80.0f;
  run(h, 1, 0x100);  // a zero low byte spawns nothing
  EXPECT_TRUE(log.empty());
  motion_running(false);
  // The frame is moved away from the cues so that only the restart of motion 15 is logged.
  frame = -100.0f;
  run(h, 1, 4);
  EXPECT_EQ(log, std::vector<std::string>{"motion 15"});
  EXPECT_EQ(step(), 2u);
  frame = 80.0f;
  // The sub-step was not reset after the ten spawns, and the ten bytes written are 30 to 39, so
  // the logged 0 comes from beyond them. The point of the check is the order, with the effect
  // ahead of the finish.
  run(h, 2, 4);  // the frames first, then the end
  EXPECT_EQ(log, (std::vector<std::string>{"effect b 0", "finish"}));
  EXPECT_EQ(step(), 3u);
  run(h, 3, 4);
  EXPECT_TRUE(log.empty());
}

}  // namespace
