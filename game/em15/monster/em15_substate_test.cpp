// The em15 movement curves: the sub-state initialisers, both curve steps with their end markers,
// the count's advance and the move of the update, the frame-keyed curve and the kind point query.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "game/em15/monster/em15_action_test_fixture.h"
#include "game/game_task/actor_core/actor_target.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em15.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em15/em15_monster.h"
#include "game_records/em15/globals.h"

namespace {

using namespace em15_test;
namespace em = game::em15;
namespace gt = game::game_task;
namespace ge = game::eboot;

// Runs the movement-curve functions on an actor in emulated memory and checks what they leave
// behind. Each test writes point lists and plants their addresses in the curve tables, sets the
// actor's fields, puts the arguments in a0 and a1, and calls the function by its guest address.
// Outside callees are replaced by logged fakes, so results are read from v0, the actor's fields
// and the log. Memory persists between calls within a test, so a later check starts from the
// fields and table slots an earlier one left.
constexpr u32 CURVE_A = 0x08C20000, CURVE_B = 0x08C21000, FRAME_CURVE = 0x08C22000;
// The regions lie at least 0x1000 bytes apart, far more than the longest list written here (12
// points of 12 bytes, 144 bytes), so lists never overlap.
constexpr u32 POINTS = 0x08C24000, OUT = 0x08C25000, SWITCHES = 0x08C26000;
using Points = std::vector<std::pair<f32, f32>>;

class Em15SubstateTest : public Em15ActionFixture {
 protected:
  // The number given to each note is how many arguments its log entry holds, which the expected
  // logs must match. A frame step of 1.0 makes a slope equal to change of value over change of
  // key, and moves the count by 1 per update; the slope divides by the step, so it must not be
  // left at 0.
  void SetUp() override {
    Em15ActionFixture::SetUp();
    note(ge::actor_clear_velocity_acceleration::address, "clear_velocity", 1);
    note(gt::actor_move_and_accelerate::address, "move_accelerate", 2);
    note(gt::actor_move_by_velocity::address, "move", 2);
    note(gt::actor_id_switch::address, "id_switch", 2);
    psp_store_float(ACTOR + GAME_ACTOR_LAYER0_STEP, 1.0f);
  }
  // Writes the key at +0 and the value at +4 of each 8-byte point. No end marker is added and the
  // scans know no length, so a list must bring its own whenever the time can pass its last
  // positive key.
  static void points(u32 at, const Points& ps) {
    for (size_t i = 0; i < ps.size(); ++i) {
      psp_store_float(at + 8 * i, ps[i].first);
      psp_store_float(at + 8 * i + 4, ps[i].second);
    }
  }
  // Writes the sub-state block directly instead of going through em15_substate_set, so the hook
  // switch and the speeds keep their values. The count is stored as 16 bits, which the curve steps
  // read as signed: 0xFFFE is -2 to them.
  void arm(u32 sub_state, bool a, bool b, u32 count) {
    psp_store_u8(ACTOR + EM15_MONSTER_SUB_STATE, sub_state);
    psp_store_u8(ACTOR + EM15_MONSTER_CURVE_A_ARMED, a);
    psp_store_u8(ACTOR + EM15_MONSTER_CURVE_B_ARMED, b);
    psp_store_u16(ACTOR + EM15_MONSTER_CURVE_COUNT, count);
  }
  // Empties the log first, so that it holds only the calls of this one update, and returns the
  // combined end bits from v0.
  u32 update() {
    log.clear();
    guest_regs.f[1] = 1.0f;  // junk in the registers beside the scan's time and zero
    guest_regs.f[3] = 7.0f;
    reg(R_A0) = ACTOR;
    call(em::em15_substate_update::address);
    return reg(R_V0);
  }
  f32 vy() { return psp_load_float(ACTOR + GAME_ACTOR_LIFT_A); }
  f32 vz() { return psp_load_float(ACTOR + GAME_ACTOR_FORWARD_SPEED); }
  // Read unsigned, so a count of -1 shows here as 0xFFFF.
  u32 count_now() { return psp_load_u16(ACTOR + EM15_MONSTER_CURVE_COUNT); }
};

// Plants each initialiser's address in a table slot and lets em15_substate_set jump through it, so
// the test does not depend on which sub-state the overlay's own table gives to which initialiser.
TEST_F(Em15SubstateTest, InitialisersArmTheirCurves) {
  struct Case { u32 entry, a, b, count; };
  const Case cases[] = {{0x09d1e644, 1, 0, 38}, {0x09d1e658, 1, 0, 30}, {0x09d1e66c, 1, 1, 60}, {0x09d1e684, 1, 1, 76},
                        {0x09d1e69c, 1, 1, 0},  {0x09d1e6b0, 1, 1, 92}, {0x09d1e6c8, 1, 0, 0},  {0x09d1e6d8, 1, 0, 44},
                        {0x09d1e6ec, 1, 0, 0},  {0x09d1e6fc, 1, 1, 78}, {0x09d1e714, 1, 1, 30}, {0x09d1e728, 0, 0, 0x1234}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(testing::Message() << std::hex << c.entry);
    // 5 and 16 share no factor, so the 12 cases use 12 different slots (0, 5, 10, 15, 4, ...) and
    // a wrongly computed slot does not pass by luck.
    const u32 s = (i * 5) % 16;
    psp_store_u32(EM15_SUBSTATE_INITIALISERS + 4 * s, c.entry);
    // The hook switch, both armed flags and the count start with values that differ from most
    // expected ones, so a missing write shows. The last case needs 0x1234 to survive.
    psp_store_u8(ACTOR + EM15_MONSTER_HOOK_SWITCH, 1);
    arm(0xEE, 1, 1, 0x1234);
    log.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = 0xABCD00 | s;  // only the low byte counts
    call(em::em15_substate_set::address);
    EXPECT_EQ(psp_load_u8(ACTOR + EM15_MONSTER_HOOK_SWITCH), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + EM15_MONSTER_SUB_STATE), s);
    EXPECT_EQ(psp_load_u8(ACTOR + EM15_MONSTER_CURVE_A_ARMED), c.a);
    EXPECT_EQ(psp_load_u8(ACTOR + EM15_MONSTER_CURVE_B_ARMED), c.b);
    EXPECT_EQ(count_now(), c.count);
    EXPECT_EQ(log, (std::vector<Call>{{"clear_velocity", {ACTOR}}}));
  }
}

TEST_F(Em15SubstateTest, SubStateSixteenOrMoreArmsNothing) {
  // 16 is the first number past the table and 0xFF the largest a byte holds. The number is still
  // stored and both flags are cleared, but no table slot is read.
  for (const u32 s : {16u, 17u, 0xFFu}) {
    arm(0, 1, 1, 0x0777);
    log.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = s;
    call(em::em15_substate_set::address);
    EXPECT_EQ(psp_load_u8(ACTOR + EM15_MONSTER_SUB_STATE), s);
    EXPECT_EQ(psp_load_u8(ACTOR + EM15_MONSTER_CURVE_A_ARMED), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + EM15_MONSTER_CURVE_B_ARMED), 0u);
    EXPECT_EQ(count_now(), 0x0777u);
    EXPECT_EQ(log, (std::vector<Call>{{"clear_velocity", {ACTOR}}}));
  }
}

// Curve A runs before the count advances, so each speed comes from the count armed here, while
// count_after already includes the truncated step.
TEST_F(Em15SubstateTest, CurveASegmentsAndMarkers) {
  psp_store_u32(EM15_CURVE_A_TABLE + 4 * 3, CURVE_A);
  struct Case { Points ps; u32 count; f32 step, vy_before, vy_after; u32 result, count_after; };
  const Points rising{{0.0f, 0.0f}, {10.0f, 100.0f}, {20.0f, 300.0f}, {0.0f, 0.0f}};
  // The scan starts at point 1. Count 25 passes keys 10 and 20 and stops at key 0, the fall
  // marker, which takes 1 off the speed only while it is above -50: -49.5 becomes -50.5, then
  // stays there. The negative key in the last case sets the count to 0 before the update adds the
  // step, so 2.5 leaves it at 2.
  const Case cases[] = {
      {rising, 5, 1.0f, 7.0f, 10.0f, 0, 6},          // (100 - 0) / (10 / 1)
      {rising, 10, 1.0f, 7.0f, 10.0f, 0, 11},        // at the key: still that segment
      {rising, 15, 2.0f, 7.0f, 40.0f, 0, 17},        // (300 - 100) / (10 / 2)
      {rising, 0, 1.0f, 7.0f, 7.0f, 0, 1},           // counts 0 and 1 change nothing
      {rising, 1, 1.0f, 7.0f, 7.0f, 0, 2},
      {rising, 25, 1.0f, 7.0f, 6.0f, 2, 26},         // the fall marker
      {rising, 25, 1.0f, -49.5f, -50.5f, 2, 26},
      {rising, 25, 1.0f, -50.5f, -50.5f, 2, 26},
      {rising, 25, 0.5f, -50.0f, -50.0f, 2, 25},     // a step below 1 advances by 0
      {{{0.0f, 0.0f}, {10.0f, 100.0f}, {-1.0f, 0.0f}}, 12, 2.5f, 7.0f, 0.0f, 2, 2},  // the restart
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(i);
    points(CURVE_A, c.ps);
    arm(3, 1, 0, c.count);
    psp_store_float(ACTOR + GAME_ACTOR_LAYER0_STEP, c.step);
    psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, c.vy_before);
    EXPECT_EQ(update(), c.result);
    EXPECT_EQ(vy(), c.vy_after);
    EXPECT_EQ(count_now(), c.count_after);
  }
  // A negative count stops at the first point whose key is above it.
  points(CURVE_A, rising);
  // 0xFFFE is -2, which is not past key 10, so the first segment applies: (100 - 0) / 10 = 10. The
  // count then moves to 0xFFFF without passing through 0.
  arm(3, 1, 0, 0xFFFE);
  psp_store_float(ACTOR + GAME_ACTOR_LAYER0_STEP, 1.0f);
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, 7.0f);
  EXPECT_EQ(update(), 0u);
  EXPECT_EQ(vy(), 10.0f);
  EXPECT_EQ(count_now(), 0xFFFFu);
  // No curve for the sub-state: the speed is left alone.
  psp_store_u32(EM15_CURVE_A_TABLE + 4 * 3, 0);
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, 7.0f);
  // Count 5 would give a speed of 10 with the curve in place, so the unchanged 7 comes from the
  // empty table slot.
  arm(3, 1, 0, 5);
  EXPECT_EQ(update(), 0u);
  EXPECT_EQ(vy(), 7.0f);
}

TEST_F(Em15SubstateTest, CurveBPassesNegativeKeysAndKeepsItsSpeedAtTheEnd) {
  psp_store_u32(EM15_CURVE_B_TABLE + 4 * 9, CURVE_B);
  // The key of -5 would restart curve A. Curve B ends only at key 0, so it treats the negative key
  // as an ordinary point.
  points(CURVE_B, {{0.0f, 0.0f}, {-5.0f, 7.0f}, {10.0f, 100.0f}, {0.0f, 0.0f}});
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, 3.0f);
  arm(9, 0, 1, 5);
  EXPECT_EQ(update(), 0u);
  // 5 is past key -5 and stops at key 10, so the segment begins at the negative key: 93 over 15
  // frames, 6.2.
  EXPECT_EQ(vz(), (100.0f - 7.0f) / ((10.0f - -5.0f) / 1.0f));
  EXPECT_EQ(vy(), 3.0f);  // curve A not armed
  // 11 passes key 10 and reaches the end marker, which answers 4 without writing the speed; the
  // 2.5 stored next must therefore survive.
  arm(9, 0, 1, 11);
  psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, 2.5f);
  EXPECT_EQ(update(), 4u);
  EXPECT_EQ(vz(), 2.5f);
  arm(9, 0, 1, 0xFFFA);  // -6: stops at the negative key
  EXPECT_EQ(update(), 0u);
  EXPECT_EQ(vz(), (7.0f - 0.0f) / ((-5.0f - 0.0f) / 1.0f));
  for (const u32 count : {0u, 1u}) {  // counts 0 and 1 leave the speed
    psp_store_float(ACTOR + GAME_ACTOR_FORWARD_SPEED, 2.5f);
    arm(9, 0, 1, count);
    EXPECT_EQ(update(), 0u);
    EXPECT_EQ(vz(), 2.5f) << count;
  }
  psp_store_u32(EM15_CURVE_B_TABLE + 4 * 9, 0);  // no curve: nothing
  // The same count answered 4 with the curve in place; with an empty slot not even the end bit is
  // set.
  arm(9, 0, 1, 11);
  EXPECT_EQ(update(), 0u);
  EXPECT_EQ(vz(), 2.5f);
}

// Both curves hold an end marker as point 1, so any count other than 0 and 1 that is armed here
// ends them at once: 2 from curve A and 4 from curve B combine to 6.
TEST_F(Em15SubstateTest, UpdateCombinesResultsAndMovesOnlyInTheAir) {
  psp_store_u32(EM15_CURVE_A_TABLE + 4 * 2, CURVE_A);
  psp_store_u32(EM15_CURVE_B_TABLE + 4 * 2, CURVE_B);
  points(CURVE_A, {{0.0f, 0.0f}, {0.0f, 0.0f}});
  points(CURVE_B, {{0.0f, 0.0f}, {0.0f, 0.0f}});
  // A bit pattern rather than a plain angle shows that the yaw is copied into the rotation record
  // as a whole word, unconverted.
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x12345678);
  psp_store_u8(ACTOR + EM15_MONSTER_HOOK_SWITCH, 1);  // the hook answers 0
  arm(2, 1, 1, 40);
  // The update moves the actor only when this byte is exactly 2.
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
  // Only the whole part of the step reaches the count: 40 + 2 = 42.
  psp_store_float(ACTOR + GAME_ACTOR_LAYER0_STEP, 2.5f);
  EXPECT_EQ(update(), 6u);
  EXPECT_EQ(count_now(), 42u);
  EXPECT_EQ(log, (std::vector<Call>{{"move_accelerate", {ACTOR, ACTOR + EM15_MONSTER_ROTATION}}}));
  EXPECT_EQ(psp_load_u32(ACTOR + EM15_MONSTER_ROTATION), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + EM15_MONSTER_ROTATION + 4), 0x12345678u);
  EXPECT_EQ(psp_load_u32(ACTOR + EM15_MONSTER_ROTATION + 8), 0u);
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 0);
  // To the curve this count is -1, which stops at the marker of key 0, so the end bit is set even
  // though the move is skipped.
  arm(2, 1, 0, 0xFFFF);
  EXPECT_EQ(update(), 2u);
  EXPECT_EQ(count_now(), 1u);  // 16 bits: 0xFFFF + 2 wraps
  EXPECT_TRUE(log.empty());
  // With both flags clear the answer is 0, but the count still advances by 2: it does not depend
  // on a curve being armed.
  arm(2, 0, 0, 7);
  EXPECT_EQ(update(), 0u);
  EXPECT_EQ(count_now(), 9u);
}

TEST_F(Em15SubstateTest, FrameCurveMove) {
  // Sets the layer's frame, which is this curve's clock, and passes the curve index in a1; the
  // sub-state count plays no part.
  auto move = [this](u32 index, f32 frame) {
    log.clear();
    psp_store_float(ACTOR + GAME_ACTOR_LAYER0_FRAME, frame);
    reg(R_A0) = ACTOR;
    reg(R_A1) = index;
    call(em::em15_frame_curve_move::address);
  };
  const Call moved{"move", {ACTOR, ACTOR + EM15_MONSTER_ROTATION}};
  psp_store_u32(EM15_FRAME_CURVES + 4 * 1, FRAME_CURVE);
  points(FRAME_CURVE, {{0.0f, 4.0f}, {-3.0f, 5.0f}, {10.0f, 100.0f}, {20.0f, 50.0f}, {0.0f, 0.0f}});
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x4000);
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, 9.0f);
  psp_store_float(ACTOR + GAME_ACTOR_LAYER0_STEP, 2.0f);
  // The return comes before the rotation is built, so there is no move either.
  move(2, 5.0f);  // no curve at index 2
  EXPECT_TRUE(log.empty());
  // Index 1 does have a curve, so the gate alone holds back both the speed and the move.
  psp_store_u8(ACTOR + GAME_ACTOR_ANIMATION_GATE, 1);
  move(1, 5.0f);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(vy(), 9.0f);
  psp_store_u8(ACTOR + GAME_ACTOR_ANIMATION_GATE, 0);
  // Unlike the sub-state curves, which leave the speed alone at times 0 and 1, this one writes the
  // first point's value and still moves.
  for (const f32 f : {0.0f, 1.0f}) {
    psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, 9.0f);
    move(1, f);
    EXPECT_EQ(vy(), 4.0f);  // point 0's own value
    EXPECT_EQ(log, std::vector<Call>{moved});
  }
  move(1, 5.0f);  // passes the negative key
  EXPECT_EQ(vy(), (100.0f - 5.0f) / ((10.0f - -3.0f) / 2.0f));
  EXPECT_EQ(psp_load_u32(ACTOR + EM15_MONSTER_ROTATION + 4), 0x4000u);
  // Falling values give a negative speed: -50 over 10 / 2 = 5 frames is -10.
  move(1, 15.0f);
  EXPECT_EQ(vy(), (50.0f - 100.0f) / ((20.0f - 10.0f) / 2.0f));
  psp_store_float(ACTOR + GAME_ACTOR_LIFT_A, 6.0f);
  move(1, 25.0f);  // past the end: the speed stays, the move still happens
  EXPECT_EQ(vy(), 6.0f);
  EXPECT_EQ(log, std::vector<Call>{moved});
  move(1, -4.0f);  // at or below a negative key it stops there
  EXPECT_EQ(vy(), (5.0f - 4.0f) / ((-3.0f - 0.0f) / 2.0f));
}

// Follows the chain from the kind byte to the kind's parameter record, to its switch data, to the
// word at +8, which must arrive as a1 of the id switch. The answer of that call is the point
// table, or 0 for none.
TEST_F(Em15SubstateTest, KindPointQuery) {
  const u32 kind = 15;
  psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, kind);
  psp_store_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * kind + ACTOR_KIND_PARAMS_TABLE_SET, SWITCHES);
  // This address is only passed on and logged; the faked id switch reads nothing from it.
  psp_store_u32(SWITCHES + 8, 0x08C27000);
  auto query = [this] {
    log.clear();
    reg(R_A0) = ACTOR;
    reg(R_A1) = OUT;
    call(em::em15_kind_point_query::address);
    return reg(R_V0);
  };
  answer["id_switch"] = 0;
  // Filling the 12 bytes first proves that all three floats are written, the 0.0 in the middle
  // included.
  pattern_fill(OUT, 12);
  EXPECT_EQ(query(), 0u);
  EXPECT_EQ(log, (std::vector<Call>{{"id_switch", {ACTOR, 0x08C27000}}}));
  EXPECT_EQ(psp_load_float(OUT), 1000.0f);
  EXPECT_EQ(psp_load_float(OUT + 4), 0.0f);
  EXPECT_EQ(psp_load_float(OUT + 8), 1000.0f);
  answer["id_switch"] = POINTS;
  // 12 points of three floats: point k = (100 k, 1000 + k, 7 k).
  for (u32 k = 0; k < 12; ++k) {
    // Every point has its own coordinates, so the output tells which point was copied.
    psp_store_float(POINTS + 12 * k, 100.0f * k);
    psp_store_float(POINTS + 12 * k + 4, 1000.0f + k);
    psp_store_float(POINTS + 12 * k + 8, 7.0f * k);
  }
  // Candidates are points 0, 2, 4 and 6 (24-byte steps); the result is point 4 + ((n + 1) & 3).
  struct Case { f32 x, y, z; u32 n; };
  // At (210, 14) the nearest candidate is number 1, point 2 at (200, 14), and the output is point
  // 6; the huge y shows that height is ignored. Number 3 wraps round to point 4. At (300, 21)
  // points 2 and 4 are equally far, and the later one replaces the earlier only when strictly
  // nearer.
  const Case cases[] = {{0.0f, 0.0f, 0.0f, 0}, {210.0f, 5e6f, 14.0f, 1}, {390.0f, 0.0f, 28.0f, 2},
                        {1000.0f, 0.0f, 42.0f, 3}, {300.0f, 0.0f, 21.0f, 1}};  // a tie: the lower number
  for (const Case& c : cases) {
    psp_store_float(ACTOR + GAME_ACTOR_POSITION, c.x);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, c.y);
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Z, c.z);
    EXPECT_EQ(query(), c.n) << c.x;
    const u32 result = 4 + ((c.n + 1) & 3);
    EXPECT_EQ(psp_load_float(OUT), 100.0f * result);
    EXPECT_EQ(psp_load_float(OUT + 4), 1000.0f + result);
    EXPECT_EQ(psp_load_float(OUT + 8), 7.0f * result);
  }
}

}  // namespace
