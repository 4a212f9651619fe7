// The em20 action group 2: the switch into its wrappers, the take-off along path mode 2, the
// descent with its fall-speed preset, glide and landing, and the hover on vertical path 1.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/monster_test_fixture.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em20.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em20/em20_monster.h"
#include "game_records/em20/globals.h"

namespace {

namespace em = game::em20;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Runs single steps of three em20 group 2 action handlers on an actor in guest memory, with the
// functions they call replaced by fakes. Each fake checks its argument registers and, apart from
// the frame-window test, appends a Call to log; crossed and path_done supply answers the handlers
// branch on. run() empties the records, sets the step and calls the handler, so a test compares
// the ordered calls and then reads the actor's fields. Guest memory is not reset between runs, so
// within a test later checks build on earlier writes.
constexpr u32 ACTOR = monster_test::MONSTER, VTABLE = 0x08C10000, START = 0x08C28000, CAMERA = 0x08A50000;
constexpr u32 MOTION = gt::actor_set_motion::address, FINISH = em::em20_finish_action::address,
              WINDOW = eb::animation_frame_window_test::address, PATH_START = em::em20_pattern_start::address,
              PATH_STEP = em::em20_pattern_update::address, HANDOVER = em::em20_enter_action_2_14_or_15::address,
              CLEAR_VELOCITY = eb::actor_clear_velocity_acceleration::address,
              MOVE = gt::actor_move_by_velocity::address, SHAKE = eb::camera_shake_from_actor::address,
              CURVE = em::em20_curve_step::address, TURN = gt::actor_turn_toward_target::address;

// Arguments that are not recorded stay 0, so a bare {PATH_STEP} compares equal to its logged call.
struct Call {
  u32 fn, a1 = 0, a2 = 0, a3 = 0;
  bool operator==(const Call&) const = default;
};
Call motion(u32 m) { return {MOTION, m}; }

class Em20Group2ActionsTest : public monster_test::MonsterTest {
 protected:
  void SetUp() override {
    MonsterTestOf::SetUp();
    set_up_monster(game::em20::kit_register_module, VTABLE, START);
    psp_store_u32(CAMERA_PTR, CAMERA);
    // args is how many registers are recorded, counted from a1. A register left out here is not
    // compared, so a leftover value in it cannot fail a test.
    auto log_call = [this](u32 fn, int args) {
      fake_fn(fn, [this, fn, args] {
        // The window test goes to windows instead of log, in the order the marks are asked. It
        // reports a hit only for a mark listed in crossed, by exact float equality.
        if (fn == WINDOW) {
          EXPECT_EQ(reg(R_A0), ACTOR + 128);
          EXPECT_EQ(reg(R_A1), 0u);
          windows.push_back(guest_regs.f[12]);
          bool hit = false;
          for (f32 f : crossed) hit = hit || f == guest_regs.f[12];
          reg(R_V0) = hit;
          return;
        }
        EXPECT_EQ(reg(fn == SHAKE ? R_A2 : R_A0), ACTOR);
        Call c{fn};
        if (fn == SHAKE) {
          EXPECT_EQ(reg(R_A0), CAMERA);
          c.a1 = reg(R_A1);
        } else {
          if (args > 0) c.a1 = reg(R_A1);
          if (args > 1) c.a2 = reg(R_A2);
          if (args > 2) c.a3 = reg(R_A3);
        }
        // The three angle words are copied at the moment of the call, to show what the move was
        // given. The pointer is zeroed after its check, so that tests can expect a plain {MOVE}.
        if (fn == MOVE) {
          EXPECT_EQ(c.a1, ACTOR + EM20_MONSTER_MOVE_ANGLES);
          angles = {psp_load_u32(c.a1), psp_load_u32(c.a1 + 4), psp_load_u32(c.a1 + 8)};
          c.a1 = 0;
        }
        // Kept to show that the step was already advanced when the finish call was made.
        if (fn == FINISH) step_at_finish = psp_load_u8(ACTOR + GAME_ACTOR_STATE_BYTES);
        log.push_back(c);
        if (fn == PATH_STEP) reg(R_V0) = path_done;
      });
    };
    log_call(MOTION, 1);
    log_call(FINISH, 0);
    log_call(WINDOW, 0);
    log_call(PATH_START, 1);
    log_call(PATH_STEP, 0);
    log_call(HANDOVER, 1);
    log_call(CLEAR_VELOCITY, 0);
    log_call(MOVE, 1);
    log_call(SHAKE, 1);
    log_call(CURVE, 1);
    log_call(TURN, 2);
    log_call(START, 3);
  }
  std::vector<Call> run(u32 handler, u32 step) {
    log.clear();
    windows.clear();
    psp_store_u8(ACTOR + GAME_ACTOR_STATE_BYTES, step);
    reg(R_A0) = ACTOR;
    call(handler);
    return log;
  }
  f32 fall() const { return psp_load_float(ACTOR + GAME_ACTOR_LIFT_A); }
  f32 height() const { return psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y); }
  void place(f32 y, f32 ground) {
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, y);
    psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, ground);
  }

  std::vector<Call> log;
  std::vector<f32> windows, crossed;
  std::vector<u32> angles;
  u32 path_done = 0, step_at_finish = 0xFF;
};

TEST_F(Em20Group2ActionsTest, PathM18TakesOffAtFrame38AndHandsOverAtThePathsEnd) {
  const u32 h = em::em20_action_path_m18::address;
  psp_store_u8(ACTOR + EM20_MONSTER_SURVIVAL_HOLD, 1);
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
  EXPECT_EQ(run(h, 0), (std::vector<Call>{motion(18), {PATH_START, 2}}));
  EXPECT_EQ(psp_load_u8(ACTOR + EM20_MONSTER_SURVIVAL_HOLD), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  EXPECT_TRUE(run(h, 1).empty());
  EXPECT_EQ(windows, (std::vector<f32>{38.0f}));
  crossed = {38.0f};
  path_done = 1;  // its answer is not used in this call
  EXPECT_EQ(run(h, 1), (std::vector<Call>{{PATH_STEP}}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
  path_done = 0;
  EXPECT_EQ(run(h, 2), (std::vector<Call>{{PATH_STEP}}));
  EXPECT_EQ(step(), 2u);
  path_done = 1;
  EXPECT_EQ(run(h, 2), (std::vector<Call>{{PATH_STEP}, {HANDOVER, 0}}));
  EXPECT_EQ(step(), 3u);
  EXPECT_TRUE(run(h, 3).empty());
}

TEST_F(Em20Group2ActionsTest, DescentPresetsTheFallSpeedByTheHeight) {
  struct Case {
    f32 above;  // over the ground
    f32 speed;
  };
  // Above 1000 over the ground the speed goes beyond -10 in steps of 0.75: 1010 needs one step,
  // giving -10.75. For 1e9 it stops at -200.5, which is 254 steps (-10 - 190.5) and the first such
  // value below -200.
  const Case cases[] = {{1000.0f, -10.0f}, {500.0f, -10.0f}, {1010.0f, -10.75f}, {1e9f, -200.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.above);
    // The ground lies at 100, not 0, so a preset that used the plain height would fail: the first
    // case stands at 1100 but is only 1000 over the ground.
    place(100.0f + c.above, 100.0f);
    psp_store_u32(ACTOR + EM20_MONSTER_MOVE_ANGLES, 7);
    psp_store_u32(ACTOR + EM20_MONSTER_MOVE_ANGLES + 8, 7);
    psp_store_u32(ACTOR + GAME_ACTOR_PITCH, 9);
    psp_store_u32(ACTOR + GAME_ACTOR_ROLL, 9);
    psp_store_u8(ACTOR + EM20_MONSTER_SURVIVAL_HOLD, 9);
    EXPECT_EQ(run(em::em20_action_descend_and_land::address, 0), (std::vector<Call>{motion(15), {CLEAR_VELOCITY}}));
    EXPECT_EQ(psp_load_u8(ACTOR + EM20_MONSTER_SURVIVAL_HOLD), 0u);
    EXPECT_EQ(fall(), c.speed);
    EXPECT_EQ(height(), 100.0f + c.above) << "the height is not changed";
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
    EXPECT_EQ(psp_load_u32(ACTOR + EM20_MONSTER_MOVE_ANGLES), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + EM20_MONSTER_MOVE_ANGLES + 8), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_PITCH), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_ROLL), 0u);
    EXPECT_EQ(step(), 1u);
  }
  // a height that is not a number still ends the preset
  psp_store_u32(ACTOR + GAME_ACTOR_POSITION_Y, 0x7FC00000);
  run(em::em20_action_descend_and_land::address, 0);
  EXPECT_EQ(fall(), -10.0f) << "an unordered height skips the preset";
}

TEST_F(Em20Group2ActionsTest, DescentFallsBrakingUntilAFrameMarkBelowItsLimit) {
  const u32 h = em::em20_action_descend_and_land::address;
  psp_store_float(ACTOR + GAME_ACTOR_SIZE + 4, 2.0f);  // marks below 1260 over the ground
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x1234);
  place(1300.0f, 0.0f);
  // Braking takes 0.75 off the fall in a call: -50 becomes -49.25. MOVE is a fake, so the height
  // stays where place() put it.
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, -50.0f);
  EXPECT_EQ(run(h, 1), (std::vector<Call>{{MOVE}}));
  EXPECT_EQ(angles, (std::vector<u32>{0, 0x1234, 0}));
  EXPECT_EQ(fall(), -49.25f);
  EXPECT_TRUE(windows.empty());
  place(1260.0f, 0.0f);
  EXPECT_EQ(run(h, 1), (std::vector<Call>{{MOVE}}));
  EXPECT_TRUE(windows.empty()) << "at the limit itself no mark is tested";
  place(1259.0f, 0.0f);
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, -10.0f);
  run(h, 1);
  EXPECT_EQ(fall(), -10.0f) << "no braking at -10";
  EXPECT_EQ(windows, (std::vector<f32>{10.0f, 86.0f, 160.0f}));
  // The search stops at the first hit, so 160 is not asked. The glide speed then spreads the 600
  // units of height over 30 calls: -600 / 30 = -20.
  crossed = {86.0f};
  place(600.0f, 0.0f);
  EXPECT_EQ(run(h, 1), (std::vector<Call>{{MOVE}, motion(11)}));
  EXPECT_EQ(windows, (std::vector<f32>{10.0f, 86.0f}));
  EXPECT_EQ(fall(), -20.0f);  // (0 - 600) / 30
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER), 30u);
  EXPECT_EQ(step(), 2u);
  // below the ground at the switch: -10 and the clamp lifts it
  crossed = {10.0f};
  // At 30 below the ground the same division would give +1, an upward speed, so -10 is used
  // instead.
  place(-30.0f, 0.0f);
  run(h, 1);
  EXPECT_EQ(fall(), -10.0f);
  EXPECT_EQ(height(), 0.0f);
}

TEST_F(Em20Group2ActionsTest, DescentGlides31CallsThenLands) {
  const u32 h = em::em20_action_descend_and_land::address;
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x4000);
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 30);
  psp_store_u32(ACTOR + EM20_MONSTER_MOVE_ANGLES, 0x77);
  psp_store_u32(ACTOR + EM20_MONSTER_MOVE_ANGLES + 8, 0x77);
  place(50.0f, 10.0f);
  // A timer of 30 covers 30 calls that only move; the 31st moves once more and then lands.
  for (int i = 0; i < 30; ++i) {
    EXPECT_EQ(run(h, 2), (std::vector<Call>{{MOVE}}));
    EXPECT_EQ(step(), 2u);
  }
  EXPECT_EQ(angles, (std::vector<u32>{0, 0x4000, 0}));
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
  psp_store_u32(ACTOR + GAME_ACTOR_PITCH, 5);
  psp_store_u32(ACTOR + GAME_ACTOR_ROLL, 6);
  EXPECT_EQ(run(h, 2), (std::vector<Call>{{MOVE}, motion(19), {SHAKE, 1}}));
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_ROLL), 0u);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(height(), 10.0f);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_PITCH), 0u);
  // While the flags are 1 the step waits. At 0 it finishes, with the step already at 4 when FINISH
  // is called.
  psp_store_u16(ACTOR + GAME_ACTOR_LAYER_FLAGS, 1);
  EXPECT_TRUE(run(h, 3).empty());
  psp_store_u16(ACTOR + GAME_ACTOR_LAYER_FLAGS, 0);
  EXPECT_EQ(run(h, 3), (std::vector<Call>{{FINISH}}));
  EXPECT_EQ(step_at_finish, 4u);
  // Steps past the finish make no calls, but the clamp still raises a height below the ground to
  // 10 and leaves 15 alone.
  place(-5.0f, 10.0f);
  EXPECT_TRUE(run(h, 4).empty());
  EXPECT_EQ(height(), 10.0f) << "the clamp in every step";
  place(15.0f, 10.0f);
  run(h, 7);
  EXPECT_EQ(height(), 15.0f);
}

TEST_F(Em20Group2ActionsTest, HoverCountsToTheHandoverOrTheChange) {
  const u32 h = em::em20_action_airborne_m15::address;
  psp_store_u8(ACTOR + EM20_MONSTER_SURVIVAL_HOLD, 1);
  EXPECT_EQ(run(h, 0), (std::vector<Call>{motion(15)}));
  EXPECT_EQ(psp_load_u32(ACTOR + EM20_MONSTER_TURN_STEP), 256u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(psp_load_u8(ACTOR + EM20_MONSTER_SURVIVAL_HOLD), 0u);
  // Only the low halfword 0x0080 may reach the turn call; a full-word read would pass 0x10080.
  psp_store_u32(ACTOR + EM20_MONSTER_TURN_STEP, 0x10080);  // read as a halfword
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 301);
  EXPECT_EQ(run(h, 1), (std::vector<Call>{{CURVE, 1}, {TURN, 0x80, 1}, {HANDOVER, 0}}));
  // The step timer decides the outcome: 301 gave the handover after the turn, while 1 starts the
  // change before the turn and moves on to step 2.
  psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, 1);
  EXPECT_EQ(run(h, 1), (std::vector<Call>{{CURVE, 1}, {START, 2, 1, 1}, {TURN, 0x80, 1}}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(run(h, 2), (std::vector<Call>{{CURVE, 1}, {TURN, 0x80, 1}}));
  // Step 3 no longer follows the curve or turns; only the ground clamp is left.
  place(-1.0f, 0.0f);
  EXPECT_TRUE(run(h, 3).empty());
  EXPECT_EQ(height(), 0.0f);
}

}  // namespace
