// The circling flyer: the start's six rolls (centre, radius and step, angle, direction), the
// flight along the circle, the queueing while it flies, the yawed and banked draw, the
// destructor.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <vector>

#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_test_fixture.h"
#include "game/game_sub/object_classes_4/circling_flyer.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Runs the circling flyer's entries on a record and placement in emulated memory and compares the
// stored fields with values worked out in the tests. The start turns six rolls into a centre,
// radius offset, angle, step and direction; the flight turns angle and step into a position; the
// draw builds its matrix from angle, direction and position. Each of these tests seeds the fields
// its entry reads, so none relies on another having run. Rolls and the next state's handler must
// be in place before a start runs.
constexpr u32 RECORD = 0x08D00000;
constexpr u32 PARAMS = 0x08D10000;
constexpr u32 WORK_AREA = 0x08D20000;
constexpr u32 MODEL = 0x08D60000;
constexpr u32 MODEL_SET = 0x08D70000;
constexpr u32 OLD_HANDLER = 0x0A000000;
constexpr double PI = 3.14159265358979323846;

class CirclingFlyerTest : public AreaLeafTest {
 protected:
  void SetUp() override {
    AreaLeafTest::SetUp();
    for (u32 a = RECORD; a < RECORD + 112; a += 4) psp_store_u32(a, 0x77770000 + a - RECORD);
    // Three different words let a test see whether the whole handler was replaced or kept, and not
    // just its first word.
    for (u32 i = 0; i < 3; ++i) psp_store_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i, OLD_HANDLER + i);
    psp_store_u32(RECORD + AREA_SUB_RECORD_PLACEMENT, PARAMS);
    psp_store_u32(RECORD + AREA_SUB_RECORD_MODEL, MODEL);
    psp_store_u32(RECORD + AREA_SUB_RECORD_SET_RECORD, MODEL_SET);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    // Serves the rolls front first and checks that the work area and stream 1 are passed. A
    // seventh roll in a start would find the queue empty and fail.
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      ASSERT_FALSE(rolls.empty());
      reg(R_V0) = rolls.front();
      rolls.pop_front();
    });
  }
  static f32 fl(u32 offset) { return psp_load_float(RECORD + offset); }
  std::deque<u32> rolls;
};

// One start: the placement's ranges, the rolls in call order (centre x, y, z, radius, angle,
// direction) and the fields they should produce.
struct StartCase {
  f32 range_x, range_y, range_z;
  u32 radius_range;
  u32 rolls[6];
  f32 centre[3];
  f32 radius;
  u32 angle, direction;
};

// The ranges are truncated floats and the remainders taken of the raw rolls; a range of 0
// leaves the roll itself. An even direction roll negates the step.
TEST_F(CirclingFlyerTest, StartDrawsCentreRadiusStepAngleAndDirection) {
  // First case: 10.9 truncates to 10 and 23 mod 10 is 3, 15 mod 7 is 1, and the range of 0 keeps
  // 9; 130 mod 50 adds 30 to the radius, and the odd 7 gives direction 0. In the second, 5 mod 1
  // is 0, 2999 stays below 3000, the radius range of 0 keeps 44, and the even 8 gives direction 1.
  const StartCase cases[] = {
      {10.9f, 7.0f, 0.0f, 50, {23, 15, 9, 130, 0xFEDC, 7}, {100.0f + 3, 200.0f + 1, 300.0f + 9}, 400.0f + 30, 0xFEDC, 0},
      {0.0f, 1.0f, 3000.5f, 0, {65000, 5, 2999, 44, 1, 8}, {100.0f + 65000, 200.0f, 300.0f + 2999}, 400.0f + 44, 1, 1},
  };
  for (const StartCase& c : cases) {
    psp_store_u8(PARAMS + AREA_CIRCLING_FLYER_PLACEMENT_PART, 3);
    psp_store_u16(PARAMS + AREA_CIRCLING_FLYER_PLACEMENT_RADIUS_RANGE, c.radius_range);
    psp_store_float(PARAMS + AREA_CIRCLING_FLYER_PLACEMENT_RADIUS, 400.0f);
    const f32 base[3] = {100.0f, 200.0f, 300.0f};
    const f32 ranges[3] = {c.range_x, c.range_y, c.range_z};
    for (u32 i = 0; i < 3; ++i) {
      psp_store_float(PARAMS + AREA_CIRCLING_FLYER_PLACEMENT_BASE_CENTRE + 4 * i, base[i]);
      psp_store_float(PARAMS + AREA_CIRCLING_FLYER_PLACEMENT_CENTRE_RANGE + 4 * i, ranges[i]);
    }
    // The start copies this constant into the record as its last act, so it has to be in place
    // before the run.
    put_handler(CIRCLING_FLYER_FLY_STATE, 0x0B000000);
    rolls.assign(std::begin(c.rolls), std::end(c.rolls));
    // The start writes just x, y and z of the centre. The marker guards the fourth word, which the
    // flight later copies into the position.
    psp_store_u32(RECORD + AREA_CIRCLING_FLYER_CENTRE + 12, 0x5A5A5A5A);
    reg(R_A0) = RECORD;
    run(gs::area_circling_flyer_start::address);
    EXPECT_TRUE(rolls.empty());
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(fl(AREA_CIRCLING_FLYER_CENTRE + 4 * i), c.centre[i]) << i;
    EXPECT_EQ(psp_load_u32(RECORD + AREA_CIRCLING_FLYER_CENTRE + 12), 0x5A5A5A5Au);  // its w is left
    // Repeats the start's arithmetic in single precision and in the same order, because the result
    // is truncated and a rounding difference near a whole number would change the step.
    const f32 step_f = 33.0f / (6.2831855f * c.radius) * 65536.0f;
    const u32 step = static_cast<u32>(static_cast<s32>(step_f)) & 0xFFFF;
    // A reversed step is stored as its 16-bit complement. For radius 444 the step is 775, so
    // direction 1 stores 65536 - 775 = 64761, and adding that modulo 65536 goes back by 775.
    EXPECT_EQ(psp_load_u16(RECORD + AREA_CIRCLING_FLYER_STEP), c.direction == 0 ? step : (0x10000 - step) & 0xFFFF);
    EXPECT_EQ(psp_load_u16(RECORD + AREA_CIRCLING_FLYER_ANGLE), c.angle);
    EXPECT_EQ(psp_load_u8(RECORD + AREA_CIRCLING_FLYER_DIRECTION), c.direction);
    EXPECT_EQ(fl(AREA_CIRCLING_FLYER_OFFSET), 0.0f);
    EXPECT_EQ(fl(AREA_CIRCLING_FLYER_OFFSET + 4), 0.0f);
    // The radius lies along z, so an angle of 0 puts the part straight out from the centre on +z.
    EXPECT_EQ(fl(AREA_CIRCLING_FLYER_OFFSET + 8), c.radius);
    EXPECT_EQ(fl(AREA_CIRCLING_FLYER_OFFSET + 12), 0.0f);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i), 0x0B000000 + i);
  }
  // A step of 33 / (2 pi x 430) x 65536 = 800.5..: 800 a frame.
  EXPECT_EQ(static_cast<u32>(33.0f / (6.2831855f * 430.0f) * 65536.0f), 800u);
}

TEST_F(CirclingFlyerTest, StartWithAZeroFlyingConstantKeepsTheHandler) {
  put_handler(CIRCLING_FLYER_FLY_STATE, 0);
  // The start draws all six rolls before it reaches the state change, so the queue must be full
  // even though this test looks at the handler alone.
  rolls = {1, 1, 1, 1, 1, 1};
  reg(R_A0) = RECORD;
  run(gs::area_circling_flyer_start::address);
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i), OLD_HANDLER + i);
}

// Each frame the angle steps on, wrapping at a turn, and the position is the centre plus the
// radius offset turned about the vertical axis: x' = x cos + z sin, z' = z cos - x sin.
TEST_F(CirclingFlyerTest, FlyStepsTheAngleAndPlacesThePartOnTheCircle) {
  struct Case {
    u32 angle, step, expect_angle;
  };
  // Sums are cut to 16 bits: 0xF000 + 0x2000 is 0x11000 and becomes 0x1000. The step 0xFF00 acts
  // as -0x100 and brings 0x0100 back to 0.
  const Case cases[] = {{0, 0x4000, 0x4000}, {0xF000, 0x2000, 0x1000}, {0x0100, 0xFF00, 0x0000}, {0x8000, 0xC000, 0x4000}};
  for (const Case& c : cases) {
    psp_store_u16(RECORD + AREA_CIRCLING_FLYER_ANGLE, c.angle);
    psp_store_u16(RECORD + AREA_CIRCLING_FLYER_STEP, c.step);
    const f32 centre[4] = {1000.0f, 50.0f, -2000.0f, 1.5f};
    for (u32 i = 0; i < 4; ++i) psp_store_float(RECORD + AREA_CIRCLING_FLYER_CENTRE + 4 * i, centre[i]);
    // A start leaves x and y at 0; non-zero values here exercise every term of the turn. At 0x4000
    // the cosine is 0 and the sine 1, so x is 1000 + 500 = 1500 and z is -2000 - 30 = -2030.
    const f32 offset[4] = {30.0f, 7.0f, 500.0f, 9.0f};
    for (u32 i = 0; i < 4; ++i) psp_store_float(RECORD + AREA_CIRCLING_FLYER_OFFSET + 4 * i, offset[i]);
    reg(R_A0) = RECORD;
    run(gs::area_circling_flyer_fly::address);
    EXPECT_EQ(psp_load_u16(RECORD + AREA_CIRCLING_FLYER_ANGLE), c.expect_angle);
    // The step sits in the halfword right after the angle, so this catches a carry or a 32-bit
    // store that spills out of the angle.
    EXPECT_EQ(psp_load_u16(RECORD + AREA_CIRCLING_FLYER_ANGLE + 2), c.step);
    const double t = c.expect_angle * 2 * PI / 65536.0;
    EXPECT_NEAR(fl(AREA_CIRCLING_FLYER_POSITION), 1000.0 + 30 * std::cos(t) + 500 * std::sin(t), 0.05) << c.angle;
    // Height is exact because the turn leaves y alone: 50 + 7.
    EXPECT_EQ(fl(AREA_CIRCLING_FLYER_POSITION + 4), 57.0f);
    EXPECT_NEAR(fl(AREA_CIRCLING_FLYER_POSITION + 8), -2000.0 + 500 * std::cos(t) - 30 * std::sin(t), 0.05) << c.angle;
    EXPECT_EQ(fl(AREA_CIRCLING_FLYER_POSITION + 12), 1.5f);  // the centre's w, not the offset's
  }
}

TEST_F(CirclingFlyerTest, QueuesAtTheBaseCentreWhileFlying) {
  put_handler(CIRCLING_FLYER_RUNNING_STATE, OLD_HANDLER);
  fake_queue(RECORD, CIRCLING_FLYER_RUNNING_STATE);
  // The queued address is the placement's fixed base centre, neither the rolled centre nor the
  // moving position.
  EXPECT_EQ(queue(gs::area_circling_flyer_submit::address, RECORD),
            (std::vector<Queued>{{5, PARAMS + AREA_CIRCLING_FLYER_PLACEMENT_BASE_CENTRE, 1}}));
  // Changing one word of the constant is enough to make the states differ and keep the record out
  // of the queue.
  psp_store_u32(CIRCLING_FLYER_RUNNING_STATE, OLD_HANDLER + 1);  // the first word differs
  EXPECT_TRUE(queue(gs::area_circling_flyer_submit::address, RECORD).empty());
}

// The draw's rows are the columns of s x Ry(angle + a quarter or three quarters of a turn) x
// Rz(-+10 degrees), with the position as the fourth row.
TEST_F(CirclingFlyerTest, DrawYawsAlongTheTangentAndBanksIntoTheTurn) {
  std::vector<f32> matrix;
  // The matrix lives in the draw's own stack frame, so it is copied during the call. Clearing
  // first keeps the four cases apart.
  fake_fn(eb::world_matrix_scaled_load::address, [&] {
    EXPECT_EQ(reg(R_A1), MODEL + 16);
    matrix.clear();
    for (u32 i = 0; i < 16; ++i) matrix.push_back(psp_load_float(reg(R_A0) + 4 * i));
  });
  u32 draws = 0;
  fake_fn(eb::model_draw::address, [&] {
    EXPECT_EQ(reg(R_A0), MODEL);
    EXPECT_EQ(reg(R_A1), 0u);
    EXPECT_EQ(reg(R_A2), MODEL_SET);
    EXPECT_EQ(reg(R_A3), 0xC3u);
    // A full matrix at this point proves that it was loaded before the model was drawn.
    EXPECT_EQ(matrix.size(), 16u);
    ++draws;
  });
  // The part is one byte, the low one of this little-endian word. The expected 0xC3 shows that the
  // neighbouring bytes are ignored and that the top bit is not sign-extended.
  psp_store_u32(PARAMS + AREA_CIRCLING_FLYER_PLACEMENT_PART, 0x1234FFC3);
  psp_store_float(PARAMS + AREA_CIRCLING_FLYER_PLACEMENT_SCALE, 2.0f);
  for (u32 i = 0; i < 3; ++i) psp_store_float(RECORD + AREA_CIRCLING_FLYER_POSITION + 4 * i, 10.0f * static_cast<f32>(i + 1));
  struct Case {
    u32 direction, angle;
  };
  // Both directions are tried at an eighth of a turn: direction 0 gives a yaw of 45 + 90 = 135
  // degrees with a bank of -10, direction 1 gives 45 + 270 = 315 with +10. The third case reaches
  // a full turn.
  for (const Case c : {Case{0, 0x2000}, Case{1, 0x2000}, Case{0, 0xC000}, Case{1, 0x0000}}) {
    psp_store_u8(RECORD + AREA_CIRCLING_FLYER_DIRECTION, c.direction);
    psp_store_u16(RECORD + AREA_CIRCLING_FLYER_ANGLE, c.angle);
    reg(R_A0) = RECORD;
    run(gs::area_circling_flyer_draw::address);
    ASSERT_EQ(matrix.size(), 16u);
    const double yaw = c.angle * 2 * PI / 65536.0 + (c.direction == 0 ? PI / 2 : 3 * PI / 2);
    const double bank = c.direction == 0 ? -10 * PI / 180 : 10 * PI / 180;
    // Both matrices are written for column vectors, while the stored rows are the columns of their
    // product. That is why the comparison below indexes by 4 * col + row.
    const double ry[3][3] = {{std::cos(yaw), 0, std::sin(yaw)}, {0, 1, 0}, {-std::sin(yaw), 0, std::cos(yaw)}};
    const double rz[3][3] = {{std::cos(bank), -std::sin(bank), 0}, {std::sin(bank), std::cos(bank), 0}, {0, 0, 1}};
    for (u32 col = 0; col < 3; ++col) {
      for (u32 row = 0; row < 3; ++row) {
        double w = 0;
        for (u32 k = 0; k < 3; ++k) w += 2.0 * ry[row][k] * rz[k][col];
        EXPECT_NEAR(matrix[4 * col + row], w, 1e-4) << "direction " << c.direction << " column " << col << " row " << row;
      }
      EXPECT_EQ(matrix[4 * col + 3], 0.0f);
    }
    // The position is put in after scaling, so it stays 10, 20, 30 and is not doubled by the scale
    // of 2.
    EXPECT_EQ(matrix[12], 10.0f);
    EXPECT_EQ(matrix[13], 20.0f);
    EXPECT_EQ(matrix[14], 30.0f);
    EXPECT_EQ(matrix[15], 1.0f);
  }
  EXPECT_EQ(draws, 4u);
}

TEST_F(CirclingFlyerTest, DestructorUnwindsToTheBase) {
  // A junk first word proves that the destructor writes the base table itself.
  psp_store_u32(RECORD, 0x12345678);
  reg(R_A0) = RECORD;
  reg(R_A1) = 1;
  run(gs::area_circling_flyer_destruct::address);
  EXPECT_EQ(reg(R_V0), RECORD);
  EXPECT_EQ(psp_load_u32(RECORD), AREA_RECORD_NODE_VTABLE);
  // A null record is accepted and handed back as 0.
  reg(R_A0) = 0;
  run(gs::area_circling_flyer_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

}  // namespace
