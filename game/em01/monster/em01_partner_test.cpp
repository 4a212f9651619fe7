// The em01 partner action: the head's target, the flight to the fixed point, the glide and its
// fall-back, the approach, the descent, the take and hold of the partner, the effects, the closing
// motions and the common end's floor clamp.
#include <cmath>

#include "game/em01/monster/em01_test_fixture.h"

#include "game/game_task/actor_core/actor_target.h"
#include "game_records/eboot/globals.h"
#include "game_records/em01/em01_monster.h"
#include "game_records/em01/globals.h"

namespace {

using namespace em01_test;
namespace em = game::em01;
namespace gt = game::game_task;
namespace gs = game::game_sub;
namespace eb = game::eboot;

constexpr u32 PARTNER = 0x08C40000;
// A number other than 0, so that the descent test depends on the record being found by index and
// not just at the start of the table.
constexpr u32 AREA = 3;

// Replaces the routines the action calls with ones that check their arguments and log a line. The
// log shows the step stored at the moment of the call, so an entry ending in @3 after one ending
// in @2 proves that the step advanced between them.
class Em01PartnerTest : public Em01Test {
 protected:
  void SetUp() override {
    Em01Test::SetUp();
    fake_frame_tests(true);
    hit_layer = 0;
    // Yaw and roll of the move's angles start with a value no step writes, so a step that forgot
    // to set them would show it.
    psp_store_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES + 4, 0x5555);
    psp_store_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES + 8, 0x5555);
    fake_fn(gt::actor_set_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A3), 0u);
      note("motion " + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)));
    });
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), ACTOR + GAME_ACTOR_POSITION);
      // The three floats are copied at once, because the address may lie in the action's stack
      // frame, which is closed by the time the test looks.
      aimed_at = {psp_load_float(reg(R_A2)), psp_load_float(reg(R_A2) + 4), psp_load_float(reg(R_A2) + 8)};
      note("yaw");
      reg(R_V0) = yaw_to;
    });
    fake_fn(gt::actor_flight_update::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A2), EM01_STEER_RECORD_A);
      note("steer " + std::to_string(reg(R_A1)));
    });
    fake_fn(gt::actor_move_by_velocity::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), ACTOR + EM01_MONSTER_MOVE_ANGLES);
      // Taken at the moment of the move, since the ground response can clear the first angle
      // afterwards. That lets a test compare the angles used with the angles left behind.
      moved_with = {psp_load_u32(reg(R_A1)), psp_load_u32(reg(R_A1) + 4), psp_load_u32(reg(R_A1) + 8)};
      // Scribbled over, so that each move shows the angles its own step wrote.
      psp_store_u32(reg(R_A1) + 4, 0x5555);
      psp_store_u32(reg(R_A1) + 8, 0x5555);
      note("move");
    });
    actor_fake(gt::actor_turn_toward_target::address, "turn", {R_A1, R_A2});
    fake_fn(gt::actor_angle_to_point::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), ACTOR + EM01_MONSTER_MOVE_ANGLES);
      EXPECT_EQ(guest_regs.f[13], 0.0f);
      // The height is logged as a whole number, which is enough for the three values the steps
      // pass: 0, -2000 and -3000.
      note("pitch " + std::to_string(static_cast<int>(guest_regs.f[12])));
    });
    fake_fn(em::em01_motion45_near_destination::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      note("near");
      reg(R_V0) = near;
    });
    fake_fn(gt::actor_change_action_seeded::address, [this] {
      // A change of action on address 0, or on the monster itself, would fail here.
      EXPECT_EQ(reg(R_A0), PARTNER);
      note("partner " + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)));
    });
    actor_fake(gs::spawn_class0d_at_entity_unit_b::address, "linked", {R_A1, R_A2});
    actor_fake(em::em01_end_action::address, "end");
    // The placement's routines: radians (0.1, 0.2, 0.3); the rotations leave row 2 = (0.5, 7, 0.25).
    fake_fn(em::em01_angles16_to_radians::address, [this] {
      EXPECT_EQ(psp_load_u32(reg(R_A1) + 4), psp_load_u32(ACTOR + GAME_ACTOR_YAW));
      EXPECT_EQ(psp_load_u32(reg(R_A1)), 0u);
      EXPECT_EQ(psp_load_u32(reg(R_A1) + 8), 0u);
      // Three different angles, so a rotation about the wrong axis is caught by the comparison in
      // the rotation routines below.
      const f32 r[3] = {0.1f, 0.2f, 0.3f};
      for (u32 k = 0; k < 3; ++k) psp_store_float(reg(R_A0) + 4 * k, r[k]);
      note("radians");
    });
    fake_fn(em::em01_matrix_identity::address, [this] {
      // Filled with 3 instead of a real identity. The first two rows are multiplied by offsets of
      // 0, so a wrong offset would add a visible amount to the partner's position.
      for (u32 k = 0; k < 16; ++k) psp_store_float(reg(R_A0) + 4 * k, 3.0f);
      matrix = reg(R_A0);
    });
    // Each rotation must work in place on the matrix that was prepared before it. It writes only
    // the third row, at +32, the one that the 600 offset selects.
    auto rotation = [this](const char* name, f32 angle) {
      return [this, name, angle] {
        EXPECT_EQ(reg(R_A0), matrix);
        EXPECT_EQ(reg(R_A1), matrix);
        EXPECT_EQ(guest_regs.f[12], angle) << name;
        // The 7 in the middle would give a height of 4200 if the placement used it, so the
        // partner's unchanged height shows that only x and z are written.
        const f32 row2[3] = {0.5f, 7.0f, 0.25f};
        for (u32 k = 0; k < 3; ++k) psp_store_float(reg(R_A0) + 32 + 4 * k, row2[k]);
        note(name);
      };
    };
    fake_fn(em::em01_matrix_rotate_y::address, rotation("ry", 0.2f));
    fake_fn(em::em01_matrix_rotate_x::address, rotation("rx", 0.1f));
    fake_fn(em::em01_matrix_rotate_z::address, rotation("rz", 0.3f));
    const u32 blocks[12] = {em::em01_partner_step_start::address,   em::em01_partner_step_to_point::address,
                            em::em01_partner_step_glide::address,   em::em01_partner_step_approach::address,
                            em::em01_partner_step_descend::address, em::em01_partner_step_take::address,
                            em::em01_partner_step_hold::address,    em::em01_partner_step_emit::address,
                            em::em01_partner_step_motion59::address, em::em01_partner_step_motion1::address,
                            em::em01_partner_step_motion20::address, em::em01_partner_step_finish::address};
    // The action jumps through this table, so it must hold the step addresses before the first
    // run.
    for (u32 k = 0; k < 12; ++k) psp_store_u32(EM01_PARTNER_STEPS + 4 * k, blocks[k]);
    psp_store_u16(ACTOR + GAME_ACTOR_AREA, AREA);
    // Far below the heights the tests use, so the clamp at the end does not disturb them; tests of
    // the clamp or the landing set their own ground.
    psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, -1000.0f);
    // With all layers running no motion counts as ended, so a step that waits for its motion stays
    // until a test clears the flag.
    all_running();
  }
  // Sets the step before each run, so a test can repeat a step even after the last run advanced.
  Log step_run(u32 s) {
    set_step(s);
    return run(em::em01_partner_action::address);
  }
  static void at(f32 x, f32 y, f32 z) {
    psp_store_float(ACTOR + GAME_ACTOR_POSITION, x);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, y);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Z, z);
  }
  // Also links the partner to the monster, and the link stays for the later runs of the test until
  // it is set to 0.
  static void with_partner(f32 x, f32 y, f32 z) {
    psp_store_u32(ACTOR + GAME_ACTOR_LINKED_ACTOR, PARTNER);
    psp_store_float(PARTNER + GAME_ACTOR_POSITION, x);
    psp_store_float(PARTNER + GAME_ACTOR_POSITION_Y, y);
    psp_store_float(PARTNER + GAME_ACTOR_POSITION_Z, z);
  }
  static f32 speed() { return psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED); }
  static void speed(f32 v) { psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, v); }
  static u32 timer() { return psp_load_u32(ACTOR + GAME_ACTOR_STEP_TIMER); }
  static void timer(u32 t) { psp_store_u32(ACTOR + GAME_ACTOR_STEP_TIMER, t); }
  static f32 height() { return psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y); }
  // Kept by the routines above for the latest call only, so a test has to look before it runs the
  // action again.
  std::vector<f32> aimed_at;
  std::vector<u32> moved_with;
  u32 yaw_to = 0, near = 0, matrix = 0;
};

// Uses the glide because it aims at the head's target directly, while the flight aims at the point
// stored in the actor.
TEST_F(Em01PartnerTest, HeadAimsAtThePartnerOrTheFarPoint) {
  at(0.0f, 0.0f, 0.0f);
  speed(90.0f);
  step_run(2);
  EXPECT_EQ(aimed_at, (std::vector<f32>{10000.0f, 0.0f, 10000.0f}));
  with_partner(5.0f, 6.0f, 7.0f);
  step_run(2);
  EXPECT_EQ(aimed_at, (std::vector<f32>{5.0f, 6.0f, 7.0f}));
}

TEST_F(Em01PartnerTest, StepBeyondTheTableOnlyClampsToTheFloor) {
  psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, 25.0f);
  // 12 is the first step past the table. The empty log shows that nothing was called, and the
  // height shows that the clamp still ran.
  for (u32 s : {12u, 99u}) {
    at(0.0f, 10.0f, 0.0f);
    EXPECT_EQ(step_run(s), Log{}) << s;
    EXPECT_EQ(height(), 25.0f);
  }
  at(0.0f, 40.0f, 0.0f);
  step_run(12);
  EXPECT_EQ(height(), 40.0f);
}

TEST_F(Em01PartnerTest, StartSetsTheFixedPoint) {
  // The flags go from 3 to 1, so the start clears the bit of value 2 and keeps the other.
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 3);
  EXPECT_EQ(step_run(0), Log{});
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 1u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
  EXPECT_EQ(speed(), 100.0f);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_TARGET_POINT), 3000.0f);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_TARGET_POINT + 4), 2000.0f);
  EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_TARGET_POINT + 8), 9000.0f);
}

TEST_F(Em01PartnerTest, FlightToThePointSlowsThenHandsOverWithin4000) {
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT, 3000.0f);
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 4, 99999.0f);  // the height plays no part
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 8, 0.0f);
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x1100);
  psp_store_u32(ACTOR + GAME_ACTOR_PITCH, 0x123);
  // Wider than 16 bits on purpose: only the low half, 0x1000, may enter the needed turn.
  yaw_to = 0x11000;
  at(-1000.0f, 0.0f, 0.0f);  // 4000 away
  speed(102.5f);
  // The monster is already 4000 away, which is near enough, yet the step stays 1 because this
  // frame was spent slowing down.
  EXPECT_EQ(step_run(1), (Log{"yaw @1", "steer 213 @1", "move @1"}));
  EXPECT_EQ(speed(), 100.5f);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_TURN_TARGET), 0xFF00u);  // 0x1000 - 0x1100
  EXPECT_EQ(moved_with, (std::vector<u32>{0x123, 0x1100, 0}));
  speed(100.0f);  // not slowed: the distance counts
  timer(5);
  EXPECT_EQ(step_run(1), (Log{"yaw @1", "steer 213 @1", "move @2"}));
  EXPECT_EQ(speed(), 100.0f);
  EXPECT_EQ(timer(), 900u);
  // Half a unit past the limit: the step stays 1 although the speed no longer holds it back.
  at(-1000.5f, 0.0f, 0.0f);
  EXPECT_EQ(step_run(1), (Log{"yaw @1", "steer 213 @1", "move @1"}));
}

TEST_F(Em01PartnerTest, GroundResponseLiftsOutOfTheFall) {
  at(-1000.5f, 100.0f, 0.0f);
  speed(100.0f);
  psp_store_u32(ACTOR + GAME_ACTOR_LIFTED, 1);
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, -5.0f);
  psp_store_u32(ACTOR + GAME_ACTOR_PITCH, 0x123);
  step_run(1);
  // The falling speed of -5 is taken off, which adds 5, and the lift adds 30. The first angle is
  // cleared afterwards, while the move was still given 0x123.
  EXPECT_EQ(height(), 135.0f);  // 100 + 5 + 30
  EXPECT_EQ(psp_load_u32(ACTOR + EM01_MONSTER_MOVE_ANGLES), 0u);
  EXPECT_EQ(moved_with[0], 0x123u);
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, 5.0f);
  step_run(1);
  // The height carries on from 135. A positive value is not taken off, so only 30 is added.
  EXPECT_EQ(height(), 165.0f);
}

TEST_F(Em01PartnerTest, GlideAdvancesFacingAndFarElseFallsBackOnItsTimer) {
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0);
  at(0.0f, 0.0f, 0.0f);
  with_partner(0.0f, 0.0f, 4000.5f);
  const struct {
    u32 yaw_to;
    f32 partner_z;
    bool advances;
  } CASES[] = {{2048, 4000.5f, true}, {2049, 4000.5f, false}, {0xF7FF, 4000.5f, false},
               {0xF800, 4000.5f, true}, {0, 4000.0f, false}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.yaw_to);
    yaw_to = c.yaw_to;
    with_partner(0.0f, 0.0f, c.partner_z);
    timer(10);
    speed(81.5f);
    psp_store_u32(ACTOR + EM01_MONSTER_YAW_STEP, 512);
    const Log calls = step_run(2);
    EXPECT_EQ(speed(), 80.5f);
    if (c.advances) {
      EXPECT_EQ(calls, (Log{"yaw @2", "steer 209 @2", "motion 44,0 @3", "move @3"}));
      // 1800 set on advancing, less the countdown that follows in the same frame. The cases that
      // stay go from 10 to 9.
      EXPECT_EQ(timer(), 1799u);
      EXPECT_EQ(psp_load_u32(ACTOR + EM01_MONSTER_YAW_STEP), 256u);
    } else {
      EXPECT_EQ(calls, (Log{"yaw @2", "steer 209 @2", "move @2"}));
      EXPECT_EQ(timer(), 9u);
    }
  }
  speed(80.0f);
  // A quarter turn off, so the glide cannot advance, and the timer of 1 runs out: back to step 0.
  // At exactly 80 the speed is not reduced.
  yaw_to = 0x4000;
  timer(1);
  step_run(2);
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(speed(), 80.0f);
  yaw_to = 0;  // advancing in the frame the timer would run out
  with_partner(0.0f, 0.0f, 4000.5f);
  timer(1);
  step_run(2);
  EXPECT_EQ(step(), 3u);
}

TEST_F(Em01PartnerTest, ApproachWindsTheRollBackAndSinks) {
  const struct {
    u32 roll, after;
  } CASES[] = {{0, 0}, {100, 40}, {32768, 32708}, {32769, 32829}, {0xFFFFFFF0, 0xFFFFFFB4}};
  psp_store_u32(ACTOR + EM01_MONSTER_ROLL_STEP, 60);
  for (const auto& c : CASES) {
    psp_store_u32(ACTOR + GAME_ACTOR_ROLL, c.roll);
    step_run(3);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_ROLL), c.after) << c.roll;
  }
  psp_store_u32(ACTOR + GAME_ACTOR_PITCH, 0x77);
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x99);
  // Has bits above the low 16; the turn is expected to get 256, so only the low half is passed on.
  psp_store_u32(ACTOR + EM01_MONSTER_YAW_STEP, 0x30100);
  at(1.0f, 500.0f, 2.0f);
  with_partner(7.0f, 8.0f, 9.0f);
  speed(50.5f);
  EXPECT_EQ(step_run(3), (Log{"reached 0@46 @3", "turn 256,1 @3", "move @3"}));
  // Above 50 but frame 46 not reached, so the speed must not change yet.
  EXPECT_EQ(speed(), 50.5f);
  EXPECT_EQ(height(), 499.0f);
  EXPECT_EQ(moved_with, (std::vector<u32>{0x77, 0x99, 15}));
  const f32 quad[4] = {7.0f, 8.0f, 9.0f, 1.0f};
  for (u32 k = 0; k < 4; ++k) EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_TARGET_POINT + 4 * k), quad[k]);
  reached = {46.0f};
  step_run(3);
  EXPECT_EQ(speed(), 50.5f - 0.1f);
  speed(50.0f);
  step_run(3);
  EXPECT_EQ(speed(), 50.0f);
  layer_flags(0, 0);
  // The motion ended, so the step advances before the turn and the move, which therefore log step
  // 4. The speed goes from 50 back up to 100.
  EXPECT_EQ(step_run(3), (Log{"reached 0@46 @3", "motion 87,0 @4", "turn 256,1 @4", "move @4"}));
  EXPECT_EQ(speed(), 100.0f);
  EXPECT_EQ(timer(), 1800u);
}

TEST_F(Em01PartnerTest, DescentHandsOverOnceNearTheAreaOrTheDestination) {
  const u32 rect = AREA_RECTS + AREA_RECT_SIZE * AREA;
  psp_store_float(rect + AREA_RECT_BASE, 200.0f);
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x321);
  // The limit is the area's base of 200 plus 1000, so 1200.5 is just too high and 1200 in the next
  // run just low enough.
  at(0.0f, 1200.5f, 0.0f);
  EXPECT_EQ(step_run(4), (Log{"near @4", "turn 0,1 @4", "pitch -3000 @4", "move @4"}));
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(moved_with[1], 0x321u);
  EXPECT_EQ(moved_with[2], 0u);
  at(0.0f, 1200.0f, 0.0f);
  near = 1;  // both hold: one step on
  EXPECT_EQ(step_run(4), (Log{"near @5", "turn 0,1 @5", "pitch -3000 @5", "move @5"}));
  EXPECT_EQ(step(), 5u);
  EXPECT_EQ(timer(), 1800u);
  // Far above the limit, so only the near routine's answer can cause the hand-over here.
  at(0.0f, 5000.0f, 0.0f);
  timer(3);
  step_run(4);
  EXPECT_EQ(step(), 5u);
  EXPECT_EQ(timer(), 1800u);
}

TEST_F(Em01PartnerTest, TakeSetsThePartnerAheadAndChangesItsAction) {
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x1000);
  psp_store_u32(ACTOR + GAME_ACTOR_PITCH, 0x55);
  psp_store_u32(ACTOR + GAME_ACTOR_ROLL, 0x66);
  psp_store_float(ACTOR + GAME_ACTOR_GROUND_HEIGHT, 40.0f);
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
  at(100.0f, 300.0f, 200.0f);
  // The level distance is 800 less 200, exactly 600, so the take happens at once without a look at
  // the motion. The heights, 300 and 9, play no part in it.
  with_partner(100.0f, 9.0f, 800.0f);  // 600 away
  EXPECT_EQ(step_run(5), (Log{"near @5", "turn 0,1 @5", "pitch -2000 @5", "move @5", "motion 41,4 @6",
                              "radians @6", "ry @6", "rx @6", "rz @6", "partner 6,1 @6"}));
  EXPECT_EQ(moved_with[1], 0x1000u);
  EXPECT_EQ(moved_with[2], 0u);
  EXPECT_EQ(height(), 40.0f);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_PITCH), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_ROLL), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(psp_load_float(PARTNER + GAME_ACTOR_POSITION), 400.0f);  // 100 + 600 * 0.5
  EXPECT_EQ(psp_load_float(PARTNER + GAME_ACTOR_POSITION_Y), 9.0f);
  EXPECT_EQ(psp_load_float(PARTNER + GAME_ACTOR_POSITION_Z), 350.0f);  // 200 + 600 * 0.25
  // 0x1000 less a quarter turn wraps round to 0xD000.
  EXPECT_EQ(psp_load_u32(PARTNER + GAME_ACTOR_YAW), 0xD000u);
  // Already in (6, 1): placed, neither its action nor its yaw changed.
  psp_store_u8(PARTNER + GAME_ACTOR_ACTION_SET, 6);
  psp_store_u8(PARTNER + GAME_ACTOR_ACTION_SET + 1, 1);
  psp_store_u32(PARTNER + GAME_ACTOR_YAW, 0x77);
  with_partner(100.0f, 9.0f, 800.0f);
  at(100.0f, 240.0f, 200.0f);  // 240 <= 200 + 40 ... within the margin: no downward aim
  psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 4, 0.0f);
  // The stored destination height of 0 is replaced by the partner's 9 before the pitch is chosen.
  // The limit is then 209, and 240 lies above it, hence -2000.
  EXPECT_EQ(step_run(5), (Log{"near @5", "turn 0,1 @5", "pitch -2000 @5", "move @5", "motion 41,4 @6",
                              "radians @6", "ry @6", "rx @6", "rz @6"}));
  EXPECT_EQ(psp_load_u32(PARTNER + GAME_ACTOR_YAW), 0x77u);
}

TEST_F(Em01PartnerTest, TakeAimsDownOnlyWellAboveTheDestination) {
  with_partner(0.0f, 100.0f, 9000.0f);  // far: no take
  const struct {
    f32 y;
    int pitch;
  } CASES[] = {{300.0f, 0}, {300.5f, -2000}, {NAN, -2000}};
  for (const auto& c : CASES) {
    at(0.0f, c.y, 0.0f);
    EXPECT_EQ(step_run(5), (Log{"near @5", "turn 0,1 @5", "pitch " + std::to_string(c.pitch) + " @5", "move @5"}));
  }
}

TEST_F(Em01PartnerTest, TakeFarAwayWaitsForMotion45) {
  at(0.0f, 0.0f, 0.0f);
  const struct {
    u32 code;
    std::vector<f32> hits;
    u32 running;
    u32 step;
  } CASES[] = {{1044, {52.0f}, 0, 5}, {1045, {}, 1, 5}, {1045, {52.0f}, 1, 6}, {1045, {}, 0, 6}};
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.code);
    layer_code(0, c.code);
    reached = c.hits;
    layer_flags(0, c.running);
    step_run(5);
    EXPECT_EQ(step(), c.step);
  }
}

TEST_F(Em01PartnerTest, HoldKeepsThePartnerAheadUntilMotion41Ends) {
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x2000);
  at(10.0f, 0.0f, 20.0f);
  with_partner(0.0f, 0.0f, 0.0f);
  EXPECT_EQ(step_run(6), (Log{"radians @6", "ry @6", "rx @6", "rz @6"}));
  // 10 plus 600 times 0.5 gives 310, and 20 plus 600 times 0.25 gives 170.
  EXPECT_EQ(psp_load_float(PARTNER + GAME_ACTOR_POSITION), 310.0f);
  EXPECT_EQ(psp_load_float(PARTNER + GAME_ACTOR_POSITION_Z), 170.0f);
  EXPECT_EQ(psp_load_u16(PARTNER + GAME_ACTOR_COUNTDOWN_698_), 5u);
  layer_flags(0, 0);
  // The frame that advances still places the partner, after its action has changed. With the link
  // cleared, only the monster's own motion is left.
  EXPECT_EQ(step_run(6), (Log{"motion 35,0 @7", "partner 6,2 @7", "radians @7", "ry @7", "rx @7", "rz @7"}));
  psp_store_u32(ACTOR + GAME_ACTOR_LINKED_ACTOR, 0);
  EXPECT_EQ(step_run(6), Log{"motion 35,0 @7"});
}

TEST_F(Em01PartnerTest, EffectsSpawnOncePerPairThenMotion79) {
  const struct {
    std::vector<f32> hits;
    Log calls;
  } CASES[] = {
      {{60.0f, 202.0f}, {"window 0@60 @7", "linked 28,6 @7", "window 0@52 @7", "window 0@208 @7"}},
      {{202.0f, 52.0f},
       {"window 0@60 @7", "window 0@202 @7", "linked 28,6 @7", "window 0@52 @7", "linked 22,6 @7"}},
      {{208.0f}, {"window 0@60 @7", "window 0@202 @7", "window 0@52 @7", "window 0@208 @7", "linked 22,6 @7"}},
  };
  for (const auto& c : CASES) {
    window = c.hits;
    EXPECT_EQ(step_run(7), c.calls);
  }
  window = {};
  with_partner(0.0f, 0.0f, 0.0f);
  layer_flags(0, 0);
  EXPECT_EQ(step_run(7), (Log{"window 0@60 @7", "window 0@202 @7", "window 0@52 @7", "window 0@208 @7",
                              "motion 79,0 @8", "partner 6,3 @8"}));
}

TEST_F(Em01PartnerTest, ClosingMotionsAndTheFinish) {
  with_partner(0.0f, 0.0f, 0.0f);
  psp_store_float(PARTNER + GAME_ACTOR_MOTION_SPEED, 1.0f);
  // While the motion runs, none of the four closing steps may call anything.
  for (u32 s : {8u, 9u, 10u, 11u}) EXPECT_EQ(step_run(s), Log{}) << s;
  layer_flags(0, 0);
  EXPECT_EQ(step_run(8), Log{"motion 59,0 @9"});
  // Step 8 leaves the partner's motion speed alone; step 9 is the one that sets it to 0.
  EXPECT_EQ(psp_load_float(PARTNER + GAME_ACTOR_MOTION_SPEED), 1.0f);
  EXPECT_EQ(step_run(9), Log{"motion 1,0 @10"});
  EXPECT_EQ(psp_load_float(PARTNER + GAME_ACTOR_MOTION_SPEED), 0.0f);
  EXPECT_EQ(step_run(10), Log{"motion 20,0 @11"});
  // The entry shows step 12, so the step was stored before the end routine was called.
  EXPECT_EQ(step_run(11), Log{"end 0 @12"});
  // Without a partner step 9 must skip the write to its motion speed and still set its own motion.
  psp_store_u32(ACTOR + GAME_ACTOR_LINKED_ACTOR, 0);
  EXPECT_EQ(step_run(9), Log{"motion 1,0 @10"});
}

}  // namespace
