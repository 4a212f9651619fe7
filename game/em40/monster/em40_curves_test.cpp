// The velocity curves: the frame curve move, the Y and Z curve steps with their end and stop
// records, and the curve-state choice.
#include "game/em40/monster/em40_test_fixture.h"

#include "game_records/em40/em40_curve_point.h"
#include "game_records/em40/globals.h"

namespace {

using namespace em40_test;
namespace em = game::em40;
namespace gt = game::game_task;
namespace eb = game::eboot;

// The points written here must end below STOP_CURVE, because SetUp writes that curve second and
// would overwrite them.
constexpr u32 CURVE = 0x08C90000;
constexpr u32 STOP_CURVE = 0x08C90100;

// Places small curves in guest memory, points the game's curve tables at them and runs the
// routines of em40_curves.cpp directly. The results are read back from the actor's Y and Z
// velocity, the curve clock and v0. Table slots are filled inside the tests, so a slot left alone
// is expected to read 0, which means no curve.
class CurvesTest : public Em40Test {
 protected:
  void SetUp() override {
    Em40Test::SetUp();
    // Slopes with a step of 1: (25 - 5) / 10 = 2 up to x = 10, then 0 up to x = 20. The last x of
    // 0 ends the curve; the first point also has x = 0, but the searches start at the second
    // point.
    write_curve(CURVE, {{0, 5}, {10, 25}, {20, 25}, {0, 0}});
    // The same curve with a negative x before the end, which the Y step takes as a stop record and
    // the Z step passes over.
    write_curve(STOP_CURVE, {{0, 5}, {10, 25}, {20, 25}, {-1, 0}, {0, 0}});
    // Logs the middle angle, which must be the yaw, and expects the outer two to be 0.
    fake_fn(gt::actor_move_by_velocity::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], ACTOR);
      EXPECT_EQ(guest_regs.r[R_A1], ACTOR + EM40_MONSTER_MOVE_ANGLES);
      log.push_back({"move", psp_load_u32(ACTOR + EM40_MONSTER_MOVE_ANGLES + 4)});
      EXPECT_EQ(psp_load_u32(ACTOR + EM40_MONSTER_MOVE_ANGLES), 0u);
      EXPECT_EQ(psp_load_u32(ACTOR + EM40_MONSTER_MOVE_ANGLES + 8), 0u);
    });
    psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x12345);
    // Non-zero outer angles show that the routine itself writes the zeros.
    psp_store_u32(ACTOR + EM40_MONSTER_MOVE_ANGLES, 7);
    psp_store_u32(ACTOR + EM40_MONSTER_MOVE_ANGLES + 8, 7);
    psp_store_float(ACTOR + GAME_ACTOR_LAYER0_STEP, 1.0f);
  }
  // The caller has to supply the closing point with x = 0, without which a search would run on
  // into the memory behind the curve.
  void write_curve(u32 at, std::initializer_list<std::pair<f32, f32>> points) {
    u32 p = at;
    for (auto [x, y] : points) {
      psp_store_float(p + EM40_CURVE_POINT_X, x);
      psp_store_float(p + EM40_CURVE_POINT_Y, y);
      p += EM40_CURVE_POINT_SIZE;
    }
  }
  f32 vy() { return psp_load_float(ACTOR + GAME_ACTOR_LIFT_A); }
  f32 vz() { return psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED); }
  void frame_move(f32 frame, u32 number = 3) {
    psp_store_float(ACTOR + GAME_ACTOR_LAYER0_FRAME, frame);
    reg(R_A1) = number;
    run(em::em40_frame_curve_move::address);
  }
  // Selects the state and fills its slot in both tables; an address of 0 stands for no curve.
  void state_curves(u32 state, u32 y_curve, u32 z_curve) {
    set_byte(EM40_MONSTER_CURVE_STATE, state);
    psp_store_u32(EM40_CURVE_Y_TABLE + 4 * state, y_curve);
    psp_store_u32(EM40_CURVE_Z_TABLE + 4 * state, z_curve);
  }
  // The clock is kept in 16 bits, so -4 is stored as 0xFFFC and the routine has to sign-extend it.
  // Each call sets the clock anew, which undoes a reset made by an earlier step.
  u32 step(u32 address, s32 clock) {
    psp_store_u16(ACTOR + EM40_MONSTER_CURVE_CLOCK, static_cast<u32>(clock) & 0xFFFF);
    reg(R_V0) = 0xBAD;  // the result is always written
    run(address);
    return reg(R_V0);
  }
};

TEST_F(CurvesTest, FrameCurveMoveFollowsTheLayerFrame) {
  psp_store_u32(EM40_FRAME_CURVES + 4 * 3, CURVE);
  struct Case {
    f32 step, frame, vy;
  };
  // Frames 0 and 1 take the first point's y, 5, as the velocity itself. Frame 10 still belongs to
  // the segment ending at x = 10, as the search moves on only when x is below the frame. A step of
  // 2 doubles the slope: 20 / (10 / 2) = 4. Frame 30 is past the end and keeps -7, while -3 falls
  // in the first segment.
  const Case CASES[] = {
      {1.0f, 0.0f, 5.0f}, {1.0f, 1.0f, 5.0f}, {1.0f, 4.0f, 2.0f},  {1.0f, 10.0f, 2.0f},
      {1.0f, 15.0f, 0.0f}, {2.0f, 4.0f, 4.0f}, {1.0f, 30.0f, -7.0f}, {1.0f, -3.0f, 2.0f},
  };
  for (const Case& c : CASES) {
    // Gives each row its own label: frame 4 shows as 41 with step 1 and as 42 with step 2.
    SCOPED_TRACE(c.frame * 10 + c.step);
    log.clear();
    psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, -7.0f);
    psp_store_float(ACTOR + GAME_ACTOR_LAYER0_STEP, c.step);
    frame_move(c.frame);
    EXPECT_EQ(vy(), c.vy);
    // The move is made in every row, even past the end where the velocity is not written.
    EXPECT_EQ(log, (std::vector<Call>{{"move", 0x12345}}));
  }
}

TEST_F(CurvesTest, FrameCurveMoveWithoutCurveOrWhileBlending) {
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, -7.0f);
  frame_move(4.0f, 5);  // no curve
  psp_store_u32(EM40_FRAME_CURVES + 4 * 3, CURVE);
  // Any non-zero gate blocks the routine; with the curve now in place, the gate alone prevents the
  // move.
  set_byte(GAME_ACTOR_ANIMATION_GATE, 0xFF);
  frame_move(4.0f);
  EXPECT_EQ(vy(), -7.0f);
  EXPECT_EQ(log, std::vector<Call>{});
}

TEST_F(CurvesTest, YStepAlongTheCurve) {
  state_curves(2, CURVE, 0);
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, -10.0f);
  // At clocks 0 and 1 the Y step leaves the velocity alone, unlike the frame curve move, which
  // loads the first point's y.
  EXPECT_EQ(step(em::em40_curve_step_y::address, 0), 0u);
  EXPECT_EQ(step(em::em40_curve_step_y::address, 1), 0u);
  EXPECT_EQ(vy(), -10.0f);
  EXPECT_EQ(step(em::em40_curve_step_y::address, 5), 0u);
  EXPECT_EQ(vy(), 2.0f);
  EXPECT_EQ(step(em::em40_curve_step_y::address, -4), 0u);  // signed clock: the first segment
  EXPECT_EQ(vy(), 2.0f);
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, -10.0f);
  // Past the last point the actor falls faster by 1 per call: -10 becomes -11, and 2 is returned
  // each time.
  EXPECT_EQ(step(em::em40_curve_step_y::address, 30), 2u);
  EXPECT_EQ(vy(), -11.0f);
  // At or below -50 the velocity stays as it is, but the result is still 2.
  for (f32 v : {-50.0f, -50.5f}) {
    psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, v);
    EXPECT_EQ(step(em::em40_curve_step_y::address, 30), 2u);
    EXPECT_EQ(vy(), v);
  }
  // The limit is tested before the subtraction, so -49.5 may still drop to -50.5.
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, -49.5f);
  step(em::em40_curve_step_y::address, 30);
  EXPECT_EQ(vy(), -50.5f);
  // Reaching the end leaves the clock as it was; only a stop record resets it.
  EXPECT_EQ(psp_load_u16(ACTOR + EM40_MONSTER_CURVE_CLOCK), 30u);
}

TEST_F(CurvesTest, StopRecordStopsTheYCurveOnly) {
  state_curves(4, STOP_CURVE, STOP_CURVE);
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, -10.0f);
  psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, 6.0f);
  // The search passes x = 10 and 20 and halts at -1, which zeroes the clock and the Y velocity.
  EXPECT_EQ(step(em::em40_curve_step_y::address, 30), 2u);
  EXPECT_EQ(psp_load_u16(ACTOR + EM40_MONSTER_CURVE_CLOCK), 0u);
  EXPECT_EQ(vy(), 0.0f);
  // -1 is below 30 and not 0, so the Z search walks over it to the closing point and returns 4
  // with the velocity kept.
  EXPECT_EQ(step(em::em40_curve_step_z::address, 30), 4u);
  EXPECT_EQ(vz(), 6.0f);
  EXPECT_EQ(psp_load_u16(ACTOR + EM40_MONSTER_CURVE_CLOCK), 30u);
}

TEST_F(CurvesTest, ZStepAlongTheCurve) {
  state_curves(1, 0, CURVE);
  psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, 6.0f);
  EXPECT_EQ(step(em::em40_curve_step_z::address, 1), 0u);
  EXPECT_EQ(vz(), 6.0f);
  // Clock 12 lies in the flat segment from 10 to 20, so the old 6 is replaced by 0.
  EXPECT_EQ(step(em::em40_curve_step_z::address, 12), 0u);
  EXPECT_EQ(vz(), 0.0f);
  psp_store_float(ACTOR + GAME_ACTOR_LAYER0_STEP, 0.5f);
  EXPECT_EQ(step(em::em40_curve_step_z::address, 3), 0u);
  EXPECT_EQ(vz(), 1.0f);  // (25 - 5) / (10 / 0.5)
  EXPECT_EQ(step(em::em40_curve_step_z::address, 30), 4u);
  EXPECT_EQ(vz(), 1.0f);
  // No curve for the state: 0, nothing changed.
  EXPECT_EQ(step(em::em40_curve_step_y::address, 5), 0u);
  EXPECT_EQ(vy(), 0.0f);
  // Swaps the curves so that the Z step is now the one without a curve.
  state_curves(1, CURVE, 0);
  EXPECT_EQ(step(em::em40_curve_step_z::address, 5), 0u);
  EXPECT_EQ(vz(), 1.0f);
}

TEST_F(CurvesTest, NoneStepGivesZero) {
  reg(R_V0) = 0x55;
  run(em::em40_curve_step_none::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

TEST_F(CurvesTest, CurveStateEntries) {
  struct Case {
    u32 entry, y_on, z_on, clock;
  };
  // The rows name the routine's inner entries, not state numbers. The last one is the shared exit,
  // which switches nothing on and leaves the clock at 777.
  const Case CASES[] = {
      {0x09d1c9c4, 1, 0, 38}, {0x09d1c9d8, 1, 0, 30}, {0x09d1c9ec, 1, 1, 60}, {0x09d1ca04, 1, 1, 76},
      {0x09d1ca1c, 1, 1, 0},  {0x09d1ca30, 1, 1, 92}, {0x09d1ca48, 1, 0, 0},  {0x09d1ca58, 1, 0, 36},
      {0x09d1ca6c, 1, 0, 0},  {0x09d1ca78, 0, 0, 777},
  };
  noted(eb::actor_clear_velocity_acceleration::address, "clear");
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.entry);
    log.clear();
    // Redirects the slot of state 6 to the row's entry, so each entry is reached through one
    // state; the game's own assignment of states to entries is not tested here.
    psp_store_u32(EM40_CURVE_STATE_CASES + 4 * 6, c.entry);
    // 9 and 777 are values no entry writes, so a byte or clock that was left alone can be told
    // from one that was set.
    for (u32 i = 0; i < 3; ++i) set_byte(EM40_MONSTER_CURVE_FLAGS + i, 9);
    psp_store_u16(ACTOR + EM40_MONSTER_CURVE_CLOCK, 777);
    reg(R_A1) = 0x306;  // the low byte: state 6
    run(em::em40_curve_state_set::address);
    EXPECT_EQ(byte(EM40_MONSTER_CURVE_STATE), 6u);
    EXPECT_EQ(byte(EM40_MONSTER_CURVE_FLAGS), 0u);
    EXPECT_EQ(byte(EM40_MONSTER_CURVE_FLAGS + 1), c.y_on);
    EXPECT_EQ(byte(EM40_MONSTER_CURVE_FLAGS + 2), c.z_on);
    EXPECT_EQ(psp_load_u16(ACTOR + EM40_MONSTER_CURVE_CLOCK), c.clock);
    EXPECT_EQ(log, (std::vector<Call>{{"clear", 0}}));
  }
}

TEST_F(CurvesTest, CurveStatePastTheTable) {
  noted(eb::actor_clear_velocity_acceleration::address, "clear");
  for (u32 i = 0; i < 3; ++i) set_byte(EM40_MONSTER_CURVE_FLAGS + i, 9);
  psp_store_u16(ACTOR + EM40_MONSTER_CURVE_CLOCK, 777);
  // 20 is past the 15 states, so the case table is not read. The state byte is stored and the
  // flags are cleared all the same, and the velocity clear still runs.
  reg(R_A1) = 20;
  run(em::em40_curve_state_set::address);
  EXPECT_EQ(byte(EM40_MONSTER_CURVE_STATE), 20u);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(byte(EM40_MONSTER_CURVE_FLAGS + i), 0u);
  EXPECT_EQ(psp_load_u16(ACTOR + EM40_MONSTER_CURVE_CLOCK), 777u);
  EXPECT_EQ(log, (std::vector<Call>{{"clear", 0}}));
}

}  // namespace
