// The em20 action group 1: the switch into its wrappers, and the approach, timed-approach,
// turning-motion and pivot handlers with their ends.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em20.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em20/globals.h"

namespace {

namespace em = game::em20;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Runs one handler for one frame at a chosen step and compares the calls it makes with an expected
// list. SetUp replaces the motion, approach, turn, flag, yaw, frame-test and finish routines with
// fakes that log their arguments and return answers held in the fixture. A test therefore sets the
// answers and the actor's fields first, calls run() with the step, then checks the log, the step
// and the counter. Actor fields other than the step carry over from one run() to the next.
constexpr u32 ACTOR = 0x08C00000;
constexpr u32 MOTION = gt::actor_set_motion::address, FINISH = em::em20_finish_action::address,
              APPROACH = gt::actor_approach_step::address, TURN_START = gt::actor_turn_motion_start_toward::address,
              TURN = gt::actor_turn_with_motion::address, CLEAR = eb::actor_flags_clear::address,
              YAW = gt::yaw_between_points::address, REACHED = eb::animation_frame_reached_test::address;

// Equality covers all three fields, so an argument the fake does not record stays 0 and must be 0
// in the expected call too.
struct Call {
  u32 fn, a1 = 0, a2 = 0;
  bool operator==(const Call&) const = default;
};
Call motion(u32 m) { return {MOTION, m}; }
const Call FINISHED{FINISH};

class Em20Group1ActionsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em20::kit_register_module);
    // `args` says how many arguments after a0 are logged. `answer` is read when the fake runs, so
    // a test can change the result between frames; null leaves v0 alone.
    auto log_call = [this](u32 fn, int args, u32* answer) {
      fake_fn(fn, [this, fn, args, answer] {
        // The frame test is handed an address 128 bytes into the actor, where the other fakes
        // expect the actor itself.
        EXPECT_EQ(reg(R_A0), fn == REACHED ? ACTOR + 128 : ACTOR);
        if (fn != FINISH) { EXPECT_EQ(reg(R_SP), GuestTest::STACK_TOP - 16); }
        Call c{fn};
        if (args > 0) c.a1 = reg(R_A1);
        if (args > 1) c.a2 = reg(R_A2);
        // Sampled inside the finish, so it proves the handler moved the step on before calling it.
        if (fn == FINISH) step_at_finish = psp_load_u8(ACTOR + GAME_ACTOR_STATE_BYTES);
        if (fn == REACHED) { EXPECT_EQ(guest_regs.f[12], 60.0f); }
        log.push_back(c);
        if (answer) reg(R_V0) = *answer;
      });
    };
    log_call(MOTION, 1, nullptr);
    log_call(FINISH, 0, nullptr);
    log_call(APPROACH, 2, &approach_done);
    log_call(TURN_START, 1, nullptr);
    log_call(TURN, 1, &turn_done);
    log_call(CLEAR, 1, nullptr);
    log_call(YAW, 0, &yaw_result);
    log_call(REACHED, 1, &reached);
  }
  std::vector<Call> run(u32 handler, u32 step) {
    log.clear();
    psp_store_u8(ACTOR + GAME_ACTOR_STATE_BYTES, step);
    reg(R_A0) = ACTOR;
    call(handler);
    return log;
  }
  u32 step() const { return psp_load_u8(ACTOR + GAME_ACTOR_STATE_BYTES); }
  u32 counter() const { return psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER); }

  std::vector<Call> log;
  // 0xFF is a step no test expects, so it shows up if the finish never ran.
  u32 approach_done = 0, turn_done = 0, yaw_result = 0, reached = 0, step_at_finish = 0xFF;
};

TEST_F(Em20Group1ActionsTest, ApproachFamilyEndsByDistanceOrCounter) {
  for (auto [h, m] : {std::pair<u32, u32>{em::em20_action_approach_m3::address, 3},
                      std::pair<u32, u32>{em::em20_action_approach_m104::address, 104},
                      std::pair<u32, u32>{em::em20_action_approach_m17::address, 17}}) {
    SCOPED_TRACE(m);
    // Starting from 2 and 3 shows what step 0 resets: the ground byte goes to 0, and the flags
    // lose bit 1 but keep bit 0 (3 becomes 1).
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 3);
    EXPECT_EQ(run(h, 0), (std::vector<Call>{motion(m)}));
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 1u);
    // approaching: the turn and walk decide, the counter is not touched
    psp_store_u8(ACTOR + GAME_ACTOR_APPROACH, 1);
    // One more count would end the action, so a handler that touched the counter here would be
    // caught.
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 1);
    approach_done = 0x100;  // only the low byte counts
    EXPECT_EQ(run(h, 1), (std::vector<Call>{{APPROACH, 64, 1}}));
    EXPECT_EQ(counter(), 1u);
    approach_done = 1;
    EXPECT_EQ(run(h, 1), (std::vector<Call>{{APPROACH, 64, 1}, FINISHED}));
    EXPECT_EQ(step_at_finish, 2u);
    // waiting: the counter
    psp_store_u8(ACTOR + GAME_ACTOR_APPROACH, 0);
    // The first frame takes 2 to 1 and waits; the second takes 1 to 0 and finishes.
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 2);
    EXPECT_TRUE(run(h, 1).empty());
    EXPECT_EQ(run(h, 1), (std::vector<Call>{FINISHED}));
    // The counter is tested as a signed number: -5 has already run out, where an unsigned reading
    // would wait for billions of frames.
    psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, static_cast<u32>(-5));
    EXPECT_EQ(run(h, 1), (std::vector<Call>{FINISHED}));
    // Step 2 matches no branch, so a finished action does nothing if called again.
    EXPECT_TRUE(run(h, 2).empty());
  }
}

TEST_F(Em20Group1ActionsTest, TimedApproachEndsOnTheFrameTheDistanceIsUsedUp) {
  const u32 h = em::em20_action_approach_m10::address;
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 3);
  EXPECT_EQ(run(h, 0), (std::vector<Call>{motion(10)}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 1u);
  psp_store_u8(ACTOR + GAME_ACTOR_APPROACH, 0);  // the turn runs whatever the flag
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 100);
  approach_done = 0;
  EXPECT_EQ(run(h, 1), (std::vector<Call>{{APPROACH, 64, 1}}));
  EXPECT_EQ(counter(), 99u);
  // The used-up distance sets the counter to 1 and the same frame counts it down, so it drops from
  // 99 to 0 and the finish runs without a frame's delay.
  approach_done = 1;
  EXPECT_EQ(run(h, 1), (std::vector<Call>{{APPROACH, 64, 1}, FINISHED}));
  EXPECT_EQ(counter(), 0u);
  EXPECT_EQ(step_at_finish, 2u);
  approach_done = 0;
  // The other way to end: distance remains, but the counter runs out.
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 1);
  EXPECT_EQ(run(h, 1), (std::vector<Call>{{APPROACH, 64, 1}, FINISHED}));
}

TEST_F(Em20Group1ActionsTest, ApproachThenMotion101) {
  const u32 h = em::em20_action_approach_then_m101::address;
  EXPECT_EQ(run(h, 0), (std::vector<Call>{motion(104)}));
  // Distance used up with 50 frames left: the counter is cut to 1, expires in this call and starts
  // motion 101 instead of finishing.
  approach_done = 1;
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 50);
  EXPECT_EQ(run(h, 1), (std::vector<Call>{{APPROACH, 64, 1}, motion(101)}));
  EXPECT_EQ(step(), 2u);
  // With this flag set layer 0 is still playing, so step 2 waits; cleared, the action finishes.
  psp_store_u16(ACTOR + GAME_ACTOR_LAYER_FLAGS, 1);
  EXPECT_TRUE(run(h, 2).empty());
  psp_store_u16(ACTOR + GAME_ACTOR_LAYER_FLAGS, 0);
  EXPECT_EQ(run(h, 2), (std::vector<Call>{FINISHED}));
  EXPECT_EQ(step_at_finish, 3u);
  // Neither end is met: the counter only goes from 3 to 2 and the step stays 1.
  approach_done = 0;
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 3);
  EXPECT_EQ(run(h, 1), (std::vector<Call>{{APPROACH, 64, 1}}));
  EXPECT_EQ(step(), 1u);
}

TEST_F(Em20Group1ActionsTest, TurningMotionsByTheirRecords) {
  // The record addresses are written out as numbers, so the test also pins which record each
  // handler uses.
  for (auto [h, record] : {std::pair<u32, u32>{em::em20_action_turn_motion_a::address, 0x09D326D8},
                           std::pair<u32, u32>{em::em20_action_turn_motion_b::address, 0x09D326F4}}) {
    SCOPED_TRACE(record);
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 2);
    EXPECT_EQ(run(h, 0), (std::vector<Call>{{TURN_START, record}}));
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0u);
    // The low byte of 0x200 is 0, so the turn is not taken as done.
    turn_done = 0x200;
    EXPECT_EQ(run(h, 1), (std::vector<Call>{{TURN, record}}));
    turn_done = 1;
    // The order matters to the comparison: the turn flag is cleared before the finish runs.
    EXPECT_EQ(run(h, 1), (std::vector<Call>{{TURN, record}, {CLEAR, 0x20000}, FINISHED}));
    EXPECT_EQ(step_at_finish, 2u);
    EXPECT_TRUE(run(h, 2).empty());
  }
}

TEST_F(Em20Group1ActionsTest, PivotStepsTowardTheTargetThenSnaps) {
  const u32 h = em::em20_action_face_point_m54::address;
  // The high half is there to be dropped: only the low 16 bits, 0x0300, are stored as the target.
  yaw_result = 0xABCD0300;
  EXPECT_EQ(run(h, 0), (std::vector<Call>{motion(54), {YAW}}));
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_TURN_TARGET), 0x0300u);
  struct Case {
    u32 target, yaw, after;
  };
  // The difference is taken modulo 0x10000. From 0 to 0x0300 is a step up to 0x0200; 0xFD00 is
  // nearer downward, giving 0xFE00. At exactly half a turn, 0x8000, the pivot goes down, while
  // 0x7FFF goes up. A yaw exactly 0x200 above the target, as in 0x0300 to 0x0100, already snaps.
  const Case cases[] = {{0x0300, 0, 0x0200},      {0x0300, 0x0200, 0x0300}, {0xFD00, 0, 0xFE00},
                        {0xFD00, 0xFE00, 0xFD00}, {0x8000, 0, 0xFE00},      {0x7FFF, 0, 0x0200},
                        {0x0100, 0x0300, 0x0100}, {0x0000, 0x1FF, 0x0000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.target << " " << c.yaw);
    psp_store_u16(ACTOR + GAME_ACTOR_TURN_TARGET, c.target);
    psp_store_u32(ACTOR + GAME_ACTOR_YAW, c.yaw);
    reached = 0;
    EXPECT_EQ(run(h, 1), (std::vector<Call>{{REACHED, 0}}));
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), c.after);
    EXPECT_EQ(step(), 1u);
  }
  reached = 1;
  run(h, 1);
  EXPECT_EQ(step(), 2u);
  // Layer 1's flags lie 64 bytes after layer 0's, and this action waits for layer 1 to end.
  psp_store_u16(ACTOR + GAME_ACTOR_LAYER_FLAGS + 64, 1);
  EXPECT_TRUE(run(h, 2).empty());
  psp_store_u16(ACTOR + GAME_ACTOR_LAYER_FLAGS + 64, 0);
  EXPECT_EQ(run(h, 2), (std::vector<Call>{FINISHED}));
  EXPECT_EQ(step_at_finish, 3u);
  EXPECT_TRUE(run(h, 3).empty());
}

TEST_F(Em20Group1ActionsTest, EndNowAndTheEmptyRoutine) {
  // Takes the place of the logging fake. A jump leaves ra at the test's own return point, where a
  // call would have set it to an address inside the handler.
  fake_fn(FINISH, [this] {
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT) << "a jump into the finish";
    step_at_finish = psp_load_u8(ACTOR + GAME_ACTOR_STATE_BYTES);
  });
  // Step 4 becomes 5: the handler adds one to whatever step it finds.
  run(em::em20_action_end_now::address, 4);
  EXPECT_EQ(step_at_finish, 5u);
  EXPECT_TRUE(run(em::em20_empty_routine::address, 4).empty());
  EXPECT_EQ(step(), 4u);
}

}  // namespace
