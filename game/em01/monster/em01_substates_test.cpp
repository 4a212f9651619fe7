// The em01 sub-state machine: the set-up and its starts through the table, the update with its
// curves, timer and move, the two curve steps' searches, ends and slopes, and the table step.
#include "game/em01/monster/em01_test_fixture.h"

#include "game_records/em01/em01_monster.h"
#include "game_records/em01/globals.h"

namespace {

using namespace em01_test;
namespace em = game::em01;
namespace gt = game::game_task;
namespace eb = game::eboot;

// The steps read a curve as rows of two floats, the key frame and then the value, so the second
// row's key sits at CURVE + 8.
constexpr u32 CURVE = 0x08C48000, CURVE_Z = 0x08C48100;

class Em01SubstatesTest : public Em01Test {
 protected:
  // Each move must see the angles its own call wrote.
  static void scribble_angles() {
    psp_store_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES, 9);
    psp_store_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES + 4, 9);
    psp_store_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES + 8, 9);
  }
  // Replaces the calls that leave the sub-state code with fakes that log themselves, so a test can
  // tell from the log whether an actor was cleared or moved.
  void SetUp() override {
    Em01Test::SetUp();
    actor_fake(eb::actor_clear_velocity_acceleration::address, "clear", {});
    // The checks run inside the fake because the angles only matter at the moment of the call: X
    // and Z zero, Y the actor's yaw.
    fake_fn(gt::actor_move_and_accelerate::address, [this] {
      EXPECT_EQ(reg(R_A1), ACTOR + EM01_MONSTER_MOVE_ANGLES);
      EXPECT_EQ(psp_load_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES), 0u);
      EXPECT_EQ(psp_load_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES + 4), 0x1234u);
      EXPECT_EQ(psp_load_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES + 8), 0u);
      // Overwrites the angles once they are checked, so a second update in the same test fails
      // unless it writes all three again.
      scribble_angles();
      note("move");
    });
    fake_fn(gt::actor_move_by_velocity::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), ACTOR + EM01_MONSTER_MOVE_ANGLES);
      EXPECT_EQ(psp_load_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES), 0u);
      EXPECT_EQ(psp_load_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES + 4), 0x1234u);
      EXPECT_EQ(psp_load_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES + 8), 0u);
      scribble_angles();
      note("move");
    });
    // The yaw differs from both 0 and the scribbled 9, so a Y angle that was never copied can't
    // pass for a copied one.
    psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x1234);
    scribble_angles();
    // A curve: (0, 5), (10, 25), (20, 5), then its end key.
    const f32 rows[] = {0.0f, 5.0f, 10.0f, 25.0f, 20.0f, 5.0f, 0.0f, 0.0f};
    for (u32 k = 0; k < 8; ++k) psp_store_float(CURVE + 4 * k, rows[k]);
    // A slope is the value difference divided by the key distance in steps, so with a step of 2
    // the ten frames between rows count as five.
    psp_store_float(ACTOR + GAME_ACTOR_LAYER0_STEP, 2.0f);
  }
  static void timer(u32 t) { psp_store_u16(ACTOR + EM01_MONSTER_SUBSTATE_FRAME, t); }
  static f32 vy() { return psp_load_float(ACTOR + GAME_ACTOR_LIFT_A); }
  static f32 vz() { return psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED); }
  static void state(u32 s) { psp_store_u8(ACTOR + EM01_MONSTER_SUBSTATE, s); }
};

// Puts each start in turn into table slot n, so the pairing of number and start here is the test's
// own; what is checked is the dispatch and what each start writes.
TEST_F(Em01SubstatesTest, SetUpRunsTheStartOfItsNumber) {
  const struct {
    u32 start;
    bool z;
    u32 first;
  } starts[] = {{em::psp_func_09D2ECC4::address, false, 38}, {em::psp_func_09D2ECD8::address, false, 30},
                {em::psp_func_09D2ECEC::address, true, 60},  {em::psp_func_09D2ED04::address, true, 76},
                {em::psp_func_09D2ED1C::address, true, 0},   {em::psp_func_09D2ED30::address, true, 92},
                {em::psp_func_09D2ED48::address, false, 0},  {em::psp_func_09D2ED58::address, false, 44},
                {em::psp_func_09D2ED6C::address, false, 0},  {em::psp_func_09D2ED7C::address, false, 64},
                {em::psp_func_09D2ED90::address, false, 44}};
  u32 n = 0;
  for (const auto& s : starts) {
    SCOPED_TRACE(n);
    // All three flags begin at 1, so a 0 afterwards proves the clearing loop ran and a 1 proves
    // the start set that flag again after it.
    for (u32 k = 0; k < 3; ++k) psp_store_u8(ACTOR + EM01_MONSTER_SUBSTATE_BYTES + k, 1);
    // A marker no start uses, so even the starts whose first count is 0 have to write the timer.
    timer(0x7777);
    psp_store_u32(EM01_SUBSTATE_STARTS + 4 * n, s.start);
    reg(R_A1) = 0x100 + n;  // the low byte is the number
    // One clear and nothing else: every start ends in the default start, which hands on to the
    // clearing routine.
    EXPECT_EQ(run(em::em01_substate_set::address), Log{"clear @0"});
    EXPECT_EQ(psp_load_u8(ACTOR + EM01_MONSTER_SUBSTATE), n);
    EXPECT_EQ(psp_load_u8(ACTOR + EM01_MONSTER_SUBSTATE_BYTES), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + EM01_MONSTER_SUBSTATE_BYTES + 1), 1u);
    EXPECT_EQ(psp_load_u8(ACTOR + EM01_MONSTER_SUBSTATE_BYTES + 2), s.z ? 1u : 0u);
    EXPECT_EQ(psp_load_u16(ACTOR + EM01_MONSTER_SUBSTATE_FRAME), s.first);
    ++n;
  }
  // The default start, and a number past the table: only the clearing.
  for (u32 number : {11u, 18u, 200u}) {
    // Slot 11 is the first one the loop above left unused. Numbers 18 and 200 fail the bound check
    // and reach the default start without reading the table.
    psp_store_u32(EM01_SUBSTATE_STARTS + 4 * 11, em::em01_substate_start_default::address);
    for (u32 k = 0; k < 3; ++k) psp_store_u8(ACTOR + EM01_MONSTER_SUBSTATE_BYTES + k, 1);
    timer(0x7777);
    reg(R_A1) = number;
    EXPECT_EQ(run(em::em01_substate_set::address), Log{"clear @0"});
    EXPECT_EQ(psp_load_u8(ACTOR + EM01_MONSTER_SUBSTATE), number);
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(psp_load_u8(ACTOR + EM01_MONSTER_SUBSTATE_BYTES + k), 0u);
    // The default start doesn't write the timer, so the count from before the set-up stays.
    EXPECT_EQ(psp_load_u16(ACTOR + EM01_MONSTER_SUBSTATE_FRAME), 0x7777u);
  }
}

TEST_F(Em01SubstatesTest, CurveStepsInterpolateAndEnd) {
  // The curve tables hold one four-byte pointer per sub-state, so sub-state 3 reads the entry at
  // +12.
  state(3);
  psp_store_u32(EM01_SUBSTATE_Y_CURVES + 12, CURVE);
  psp_store_u32(EM01_SUBSTATE_Z_CURVES + 12, CURVE);
  const struct {
    u32 timer;
    u32 y, z;
    f32 slope;  // (25 - 5) / ((10 - 0) / 2) = 4, or (5 - 25) / ((20 - 10) / 2) = -4
  } cases[] = {{5, 0, 0, 4.0f}, {10, 0, 0, 4.0f}, {11, 0, 0, -4.0f}, {20, 0, 0, -4.0f}};
  // The search passes only keys strictly below the timer, so a timer equal to a key still belongs
  // to the segment ending there: 10 gives 4, and 11 is the first to give -4.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.timer);
    timer(c.timer);
    reg(R_A0) = ACTOR;
    call(em::em01_curve_step_y::address);
    EXPECT_EQ(reg(R_V0), c.y);
    EXPECT_EQ(vy(), c.slope);
    reg(R_A0) = ACTOR;
    call(em::em01_curve_step_z::address);
    EXPECT_EQ(reg(R_V0), c.z);
    EXPECT_EQ(vz(), c.slope);
  }
  // Timers 0 and 1 leave everything alone.
  for (u32 t : {0u, 1u}) {
    timer(t);
    // The 7 shows that the early return leaves the speeds alone, not even storing the first row's
    // value as the table step does at these frames.
    psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, 7.0f);
    psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, 7.0f);
    reg(R_A0) = ACTOR;
    call(em::em01_curve_step_y::address);
    EXPECT_EQ(reg(R_V0), 0u);
    EXPECT_EQ(vy(), 7.0f);
    guest_regs.f[1] = 0.0f;
    reg(R_A0) = ACTOR;
    call(em::em01_curve_step_z::address);
    EXPECT_EQ(reg(R_V0), 0u);
    EXPECT_EQ(vz(), 7.0f);
  }
  // Past the end: the vertical speed pulled down by 1 to -50, the forward one kept.
  timer(21);
  // The floor is tested before the subtraction: -49.5 is still above -50 and drops to -50.5, while
  // -50 itself is left as it is.
  for (auto [before, after] : {std::pair<f32, f32>{-10.0f, -11.0f}, {-49.5f, -50.5f}, {-50.0f, -50.0f}}) {
    psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, before);
    reg(R_A0) = ACTOR;
    call(em::em01_curve_step_y::address);
    EXPECT_EQ(reg(R_V0), 2u);
    EXPECT_EQ(vy(), after);
  }
  psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, 3.0f);
  reg(R_A0) = ACTOR;
  call(em::em01_curve_step_z::address);
  EXPECT_EQ(reg(R_V0), 4u);
  EXPECT_EQ(vz(), 3.0f);
  // A negative key stops the vertical curve; the forward curve passes over it.
  psp_store_float(CURVE + 8, -5.0f);
  // With the second key at -5, the vertical search stops on it because it needs a key above 0,
  // while the forward search only stops early at exactly 0 and goes on to the key 20.
  timer(5);
  reg(R_A0) = ACTOR;
  call(em::em01_curve_step_y::address);
  EXPECT_EQ(reg(R_V0), 2u);
  EXPECT_EQ(vy(), 0.0f);
  EXPECT_EQ(psp_load_u16(ACTOR + EM01_MONSTER_SUBSTATE_FRAME), 0u);
  // The vertical step has just zeroed the shared timer, and at 0 the forward step would return
  // before reading its curve.
  timer(5);
  reg(R_A0) = ACTOR;
  call(em::em01_curve_step_z::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(vz(), -1.6f);  // toward the row after it: (5 - 25) / ((20 - -5) / 2)
  // No curve for the state: 0 whatever v0 held.
  state(4);
  reg(R_A0) = ACTOR;
  reg(R_V0) = 0xBAD;
  call(em::em01_curve_step_y::address);
  EXPECT_EQ(reg(R_V0), 0u);
  reg(R_V0) = 0xBAD;
  call(em::em01_curve_step_z::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

TEST_F(Em01SubstatesTest, UpdateRunsTheCurvesAdvancesTheTimerAndMovesInTheAir) {
  state(3);
  psp_store_u32(EM01_SUBSTATE_Y_CURVES + 12, CURVE);
  psp_store_u32(EM01_SUBSTATE_Z_CURVES + 12, CURVE);
  // Byte 1 turns on the vertical curve and byte 2 the forward one, the same flags the starts set.
  psp_store_u8(ACTOR + EM01_MONSTER_SUBSTATE_BYTES + 1, 1);
  psp_store_u8(ACTOR + EM01_MONSTER_SUBSTATE_BYTES + 2, 1);
  timer(5);
  reg(R_A0) = ACTOR;
  EXPECT_EQ(run(em::em01_substate_update::address), Log{});
  EXPECT_EQ(reg(R_V0), 0u);
  // The curves are read at 5 before the timer moves on by the step of 2.
  EXPECT_EQ(psp_load_u16(ACTOR + EM01_MONSTER_SUBSTATE_FRAME), 7u);
  EXPECT_EQ(vy(), 4.0f);
  timer(30);
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
  EXPECT_EQ(run(em::em01_substate_update::address), Log{"move @0"});
  // At 30 both curves are past their last key, so the ends combine as 2 | 4 = 6.
  EXPECT_EQ(reg(R_V0), 6u);
  psp_store_u8(ACTOR + EM01_MONSTER_SUBSTATE_BYTES + 2, 0);
  psp_store_float(ACTOR + GAME_ACTOR_LAYER0_STEP, 0.5f);
  EXPECT_EQ(run(em::em01_substate_update::address), Log{"move @0"});
  EXPECT_EQ(reg(R_V0), 2u);
  // The step is truncated to a whole number before it is added, so 0.5 adds nothing and the timer
  // keeps the 32 left by the previous update (30 + 2).
  EXPECT_EQ(psp_load_u16(ACTOR + EM01_MONSTER_SUBSTATE_FRAME), 32u);
  // The extra-step flag asks the empty step, whose 0 changes nothing.
  psp_store_u8(ACTOR + EM01_MONSTER_SUBSTATE_BYTES, 1);
  psp_store_u8(ACTOR + EM01_MONSTER_SUBSTATE_BYTES + 1, 0);
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 0);
  EXPECT_EQ(run(em::em01_substate_update::address), Log{});
  EXPECT_EQ(reg(R_V0), 0u);
  timer(0xFFFF);
  psp_store_float(ACTOR + GAME_ACTOR_LAYER0_STEP, 3.0f);
  run(em::em01_substate_update::address);
  // The timer wraps at 16 bits: 0xFFFF + 3 = 0x10002, of which 2 is kept.
  EXPECT_EQ(psp_load_u16(ACTOR + EM01_MONSTER_SUBSTATE_FRAME), 2u);
}

// This step is keyed by layer 0's frame instead of the sub-state timer, and it moves the actor
// whatever the ground state.
TEST_F(Em01SubstatesTest, TableStepKeysTheVerticalSpeedByTheFrame) {
  psp_store_u32(EM01_TABLE_STEP_CURVES + 4, CURVE);
  const struct {
    f32 frame, speed;
  } cases[] = {{0.0f, 5.0f}, {1.0f, 5.0f}, {10.0f, 4.0f}, {15.0f, -4.0f}, {99.0f, -4.0f}};
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, -4.0f);
  // The order of the cases matters: frame 99 runs into the end key, which stores no speed, so its
  // -4 is the one left by frame 15. The move still happens.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frame);
    psp_store_float(ACTOR + GAME_ACTOR_LAYER0_FRAME, c.frame);
    reg(R_A1) = 1;
    EXPECT_EQ(run(em::em01_table_step::address), Log{"move @0"});
    EXPECT_EQ(vy(), c.speed);
  }
  // No curve, or the gate shut: nothing at all.
  psp_store_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES, 9);
  // Frame 5 would give a speed of 4 if the curve ran, so the -4 checked at the end shows that
  // neither call stored one.
  psp_store_float(ACTOR + GAME_ACTOR_LAYER0_FRAME, 5.0f);
  reg(R_A1) = 2;
  EXPECT_EQ(run(em::em01_table_step::address), Log{});
  // Index 1 does have a curve, so here the gate alone stops the step.
  psp_store_u8(ACTOR + GAME_ACTOR_ANIMATION_GATE, 1);
  reg(R_A1) = 1;
  EXPECT_EQ(run(em::em01_table_step::address), Log{});
  EXPECT_EQ(vy(), -4.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES), 9u);
}

}  // namespace
