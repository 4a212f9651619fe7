// The flapping flyer: the start's offsets and roll, the flight's box test, speed, drift, strokes,
// turn bouts, sinking and move, and the draw of its mirrored groups.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <vector>

#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_instance.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_test_fixture.h"
#include "game/game_sub/object_classes_4/flapping_flyer.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Addresses in the emulated memory, each block 0x10000 or more from the next, so the record, its
// placement, the work area and the tables never overlap.
constexpr u32 RECORD = 0x08D00000;
constexpr u32 PARAMS = 0x08D10000;
constexpr u32 WORK_AREA = 0x08D20000;
constexpr u32 LEAF_TABLE = 0x08D30000;
constexpr u32 SLOT_24_FN = 0x08D40000;
constexpr u32 MODEL = 0x08D60000;
constexpr u32 MODEL_SET = 0x08D70000;
// Stands for the state installed before a run: SetUp writes it, plus 0, 1 and 2, into the record's
// three handler words, so a test can tell a kept state from a new one.
constexpr u32 OLD_HANDLER = 0x0A000000;
constexpr double PI = 3.14159265358979323846;

// Builds one flyer in emulated memory and replaces the random source with a scripted list, which
// makes every wander, stroke and bout predictable. A test sets the record's fields, fills the list
// in the order the code draws, runs a start or one flight update, and compares the fields with
// values worked out by hand.
class FlappingFlyerTest : public AreaLeafTest {
 protected:
  void SetUp() override {
    AreaLeafTest::SetUp();
    // Each word gets a pattern holding its own offset, so a field the code forgets to write shows
    // up as 0x7777xxxx. The fill comes first because the stores below overwrite parts of it.
    for (u32 a = RECORD; a < RECORD + 96; a += 4) psp_store_u32(a, 0x77770000 + a - RECORD);
    for (u32 i = 0; i < 3; ++i) psp_store_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i, OLD_HANDLER + i);
    psp_store_u32(RECORD + AREA_SUB_RECORD_VTABLE, LEAF_TABLE);
    psp_store_u32(RECORD + AREA_SUB_RECORD_PLACEMENT, PARAMS);
    psp_store_u32(RECORD + AREA_SUB_RECORD_MODEL, MODEL);
    psp_store_u32(RECORD + AREA_SUB_RECORD_SET_RECORD, MODEL_SET);
    psp_store_u32(LEAF_TABLE + AREA_SUB_RECORD_VT_START, SLOT_24_FN);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    // The base height of 250 lies between the stroke's height limits of 200 and 300. The base has
    // a fourth word because the start copies 16 bytes, not just three axes.
    const f32 lo[3] = {-1000, 0, -1000}, hi[3] = {1000, 1000, 1000}, base[4] = {10, 250, 20, 1};
    for (u32 i = 0; i < 3; ++i) {
      psp_store_float(PARAMS + AREA_FLAPPING_FLYER_PLACEMENT_BOX_MIN + 4 * i, lo[i]);
      psp_store_float(PARAMS + AREA_FLAPPING_FLYER_PLACEMENT_BOX_MAX + 4 * i, hi[i]);
    }
    for (u32 i = 0; i < 4; ++i) psp_store_float(PARAMS + AREA_FLAPPING_FLYER_PLACEMENT_BASE + 4 * i, base[i]);
    psp_store_u16(PARAMS + AREA_FLAPPING_FLYER_PLACEMENT_FIRST_GROUP, 30);
    // Hands out the scripted rolls from the front. One draw more than the test listed fails here
    // and returns before the empty list is popped. A flight update draws speed, then drift, then
    // the stroke's extra and length if it chooses a stroke, then the bout's length and mode if it
    // chooses a bout: two, four or six rolls.
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      ASSERT_FALSE(rolls.empty());
      reg(R_V0) = rolls.front();
      rolls.pop_front();
    });
    fake_fn(SLOT_24_FN, [] {});
  }
  static f32 fl(u32 offset) { return psp_load_float(RECORD + offset); }
  static void set(u32 offset, f32 v) { psp_store_float(RECORD + offset, v); }
  static u32 half(u32 offset) { return psp_load_u16(RECORD + offset); }
  // The roll is stored in 16 bits but means a signed angle, so 0xD000 reads as -12,288.
  static s32 roll() { return static_cast<s16>(psp_load_u16(RECORD + AREA_FLAPPING_FLYER_ROLL)); }
  // A flyer mid-flight: stroke done, bout straight with far to go, at rest at (0, 500, 0).
  static void cruising() {
    for (u32 i = 0; i < 4; ++i) set(AREA_FLAPPING_FLYER_POSITION + 4 * i, i == 1 ? 500.0f : 0.0f);
    set(AREA_FLAPPING_FLYER_SPEED, 0.0f);
    set(AREA_FLAPPING_FLYER_DRIFT, 0.0f);
    psp_store_u16(RECORD + AREA_FLAPPING_FLYER_ROLL, 0);
    psp_store_u16(RECORD + AREA_FLAPPING_FLYER_YAW, 0);
    // Phase 2 only falls back to 0 in the next update: the roll stays put and no stroke is drawn.
    // With the straight bout below, that update needs just two rolls. A second update without a
    // new setup would choose a stroke and need four.
    psp_store_u8(RECORD + AREA_FLAPPING_FLYER_STROKE_PHASE, 2);
    psp_store_u8(RECORD + AREA_FLAPPING_FLYER_TURN_MODE, 1);
    psp_store_u16(RECORD + AREA_FLAPPING_FLYER_BOUT_LEFT, 1000);
  }
  // Runs a single update; the caller must have filled the rolls first.
  void fly() {
    reg(R_A0) = RECORD;
    run(gs::area_flapping_flyer_fly::address);
  }
  // The sink of a roll of 0: -2.9 x 4096 / 15000.
  static f32 sink0() { return -2.9f * (4096.0f / 15000.0f); }
  std::deque<u32> rolls;
};

// An axis of width 0 draws no roll; the offset is (r mod w) - (w >> 1).
TEST_F(FlappingFlyerTest, InitKeepsTheCreationRecordAndTheStartState) {
  expect_leaf_init(gs::area_flapping_flyer_init::address, RECORD, PARAMS, FLAPPING_FLYER_START_STATE);
}

TEST_F(FlappingFlyerTest, StartOffsetsTheBasePointAndRollsTheRoll) {
  struct Case {
    s32 wx, wy, wz;
    std::vector<u32> rolls;
    f32 x, y, z;
    s32 roll;
  };
  // First case: 130 mod 100 is 30, less 50 gives x = -10; y has no width, so the 10 goes to z,
  // where 10 mod 7 less 3 is 0; the last roll leaves 5 - 12,288. A width of 1 moves nothing yet
  // still uses up a roll. For -9, 20 leaves the remainder 2 and the arithmetic shift gives -5, so
  // x = 17.
  const Case cases[] = {
      {100, 0, 7, {130, 10, 0x6000 + 5}, 10 + 30 - 50, 250, 20 + 3 - 3, 5 - 0x3000},
      {0, 1, 0, {999, 0}, 10, 250, 20, -0x3000},
      {-9, 0, 0, {20, 0x5FFF}, 10 + 2 - (-5), 250, 20, 0x2FFF},  // negative width: signed rules
  };
  for (const Case& c : cases) {
    // Widths are stored as integers, unlike the float base and box, because the start uses them as
    // divisors.
    psp_store_u32(PARAMS + AREA_FLAPPING_FLYER_PLACEMENT_SPREAD, static_cast<u32>(c.wx));
    psp_store_u32(PARAMS + AREA_FLAPPING_FLYER_PLACEMENT_SPREAD + 4, static_cast<u32>(c.wy));
    psp_store_u32(PARAMS + AREA_FLAPPING_FLYER_PLACEMENT_SPREAD + 8, static_cast<u32>(c.wz));
    rolls.assign(c.rolls.begin(), c.rolls.end());
    // Leftovers of an earlier run: the start must clear the phase, mode and speed, but not the
    // yaw.
    psp_store_u16(RECORD + AREA_FLAPPING_FLYER_YAW, 0x1234);
    psp_store_u8(RECORD + AREA_FLAPPING_FLYER_STROKE_PHASE, 1);
    psp_store_u8(RECORD + AREA_FLAPPING_FLYER_TURN_MODE, 2);
    set(AREA_FLAPPING_FLYER_SPEED, 3.0f);
    put_handler(FLAPPING_FLYER_FLY_STATE, 0x0B000000);
    reg(R_A0) = RECORD;
    run(gs::area_flapping_flyer_start::address);
    // An empty list proves that an axis without a width drew nothing.
    EXPECT_TRUE(rolls.empty());
    EXPECT_EQ(fl(AREA_FLAPPING_FLYER_POSITION), c.x) << c.wx;
    EXPECT_EQ(fl(AREA_FLAPPING_FLYER_POSITION + 4), c.y);
    EXPECT_EQ(fl(AREA_FLAPPING_FLYER_POSITION + 8), c.z);
    EXPECT_EQ(fl(AREA_FLAPPING_FLYER_POSITION + 12), 1.0f);
    EXPECT_EQ(roll(), c.roll);
    EXPECT_EQ(fl(AREA_FLAPPING_FLYER_SPEED), 0.0f);
    EXPECT_EQ(fl(AREA_FLAPPING_FLYER_DRIFT), 0.0f);
    EXPECT_EQ(psp_load_u8(RECORD + AREA_FLAPPING_FLYER_STROKE_PHASE), 0u);
    EXPECT_EQ(psp_load_u8(RECORD + AREA_FLAPPING_FLYER_TURN_MODE), 0u);
    EXPECT_EQ(half(AREA_FLAPPING_FLYER_YAW), 0x1234u);  // kept from the last run
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER), 0x0B000000u);
  }
}

TEST_F(FlappingFlyerTest, SpeedAndDriftWanderByTheirRolls) {
  struct Case {
    f32 speed, drift;
    u32 k_speed, k_drift;
    f32 want_speed, want_drift;
  };
  // The limits are checked before the step, not after, so a value just below may pass them once:
  // 3.9 becomes 4.05 or 4.1, and a drift of 0.79 becomes 0.84, while exactly 4.0 or 0.8 stays.
  // Only slowing down is clamped: 0.1 - 0.15 gives 0.
  const Case cases[] = {
      {1.0f, 0.0f, 0, 0, 1.0f, 0.0f},      {3.9f, 0.0f, 1, 1, 4.05f, 0.05f},   {4.0f, 0.79f, 1, 1, 4.0f, 0.84f},
      {0.1f, 0.8f, 2, 1, 0.0f, 0.8f},      {1.0f, -0.79f, 2, 2, 0.85f, -0.84f}, {3.9f, -0.8f, 3, 2, 4.1f, -0.8f},
      {4.0f, 0.0f, 3, 0, 4.0f, 0.0f},      {3.0f, 0.0f, 9, 5, 1.5f, -0.05f},    // 9 mod 5 = 4, 5 mod 3 = 2
  };
  for (const Case& c : cases) {
    cruising();
    set(AREA_FLAPPING_FLYER_SPEED, c.speed);
    set(AREA_FLAPPING_FLYER_DRIFT, c.drift);
    rolls = {c.k_speed, c.k_drift};
    fly();
    EXPECT_FLOAT_EQ(fl(AREA_FLAPPING_FLYER_SPEED), c.want_speed) << c.speed << " " << c.k_speed;
    EXPECT_FLOAT_EQ(fl(AREA_FLAPPING_FLYER_DRIFT), c.want_drift) << c.drift << " " << c.k_drift;
    // Moved by the new speed and drift along the yaw 0: drift on x, speed on z.
    EXPECT_NEAR(fl(AREA_FLAPPING_FLYER_POSITION), c.want_drift, 1e-5);
    EXPECT_NEAR(fl(AREA_FLAPPING_FLYER_POSITION + 8), c.want_speed, 1e-5);
    EXPECT_FLOAT_EQ(fl(AREA_FLAPPING_FLYER_POSITION + 4), 500.0f + sink0());
  }
}

// A stroke: the chosen length by height (2 to 4, one less low, one more high) and target across
// zero; each update moves the roll by the rest over the updates left, lifting while it turns down.
TEST_F(FlappingFlyerTest, AStrokeSwingsTheRollAcrossZeroAndLiftsOnTheWayDown) {
  struct Case {
    f32 y;
    s32 roll;
    u32 extra, length_roll;
    u32 n;
    s32 target;
  };
  // The length is the roll mod 3 plus 2, and both height limits are strict: 199 shortens 2 to 1,
  // 200 does not; 301 lengthens 4 to 5, 300 does not. The target is 8,192 plus the extra, with the
  // sign opposite to the roll's: 100 with 808 aims at -9,000. An extra of 6,151 wraps to 7.
  const Case cases[] = {
      {250, 100, 808, 1, 3, -9000},   {199, 100, 0, 0, 1, -8192},  {200, 100, 0, 0, 2, -8192},
      {300, -5, 6143, 2, 4, 14335},   {301, -5, 6144 + 7, 2, 5, 8199},
  };
  for (const Case& c : cases) {
    cruising();
    set(AREA_FLAPPING_FLYER_POSITION + 4, c.y);
    psp_store_u16(RECORD + AREA_FLAPPING_FLYER_ROLL, static_cast<u32>(c.roll) & 0xFFFF);
    psp_store_u8(RECORD + AREA_FLAPPING_FLYER_STROKE_PHASE, 0);
    // Speed and drift come first, then the extra, then the length.
    rolls = {0, 0, c.extra, c.length_roll};
    fly();
    EXPECT_EQ(psp_load_u8(RECORD + AREA_FLAPPING_FLYER_STROKE_PHASE), 1u);
    EXPECT_EQ(half(AREA_FLAPPING_FLYER_STROKE_LEFT), c.n) << c.y;
    EXPECT_EQ(static_cast<s16>(half(AREA_FLAPPING_FLYER_ROLL_TARGET)), c.target) << c.y;
    // The update that chooses a stroke does not move the roll; the swing begins with the next one.
    EXPECT_EQ(roll(), c.roll);
  }
  // From 100 to -9,000 in 3: -3,033, -3,033, -3,034, each lifting 0.9375 x (768 + |step|) / 1000.
  cruising();
  psp_store_u16(RECORD + AREA_FLAPPING_FLYER_ROLL, 100);
  psp_store_u16(RECORD + AREA_FLAPPING_FLYER_ROLL_TARGET, static_cast<u32>(-9000) & 0xFFFF);
  // This count is the divisor of the stroke's step, so it must not be 0 in phase 1; the choice
  // yields 1 to 5.
  psp_store_u16(RECORD + AREA_FLAPPING_FLYER_STROKE_LEFT, 3);
  psp_store_u8(RECORD + AREA_FLAPPING_FLYER_STROKE_PHASE, 1);
  // Division truncates towards zero: -9,100 / 3 is -3,033, then -6,067 / 2 is -3,033, and the last
  // update divides by 1, so the remaining -3,034 lands exactly on the target.
  const s32 steps[3] = {-3033, -3033, -3034};
  s32 at = 100;
  for (u32 i = 0; i < 3; ++i) {
    const f32 y = fl(AREA_FLAPPING_FLYER_POSITION + 4);
    rolls = {0, 0};
    fly();
    at += steps[i];
    EXPECT_EQ(roll(), at) << i;
    const f32 lift = -(2.5f * (static_cast<f32>(steps[i] - 768) / 1600.0f)) * 0.6f;
    // The sink uses the roll after this update's step, because the stroke runs before the move:
    // -2,933 in the first pass, which sinks about 1.359.
    const f32 sink = -2.9f * (static_cast<f32>(std::abs(at) + 4096) / 15000.0f);
    EXPECT_NEAR(fl(AREA_FLAPPING_FLYER_POSITION + 4), y + lift + sink, 1e-4) << i;
  }
  EXPECT_EQ(psp_load_u8(RECORD + AREA_FLAPPING_FLYER_STROKE_PHASE), 2u);
  // Turning up lifts nothing; the done phase goes back to choosing.
  psp_store_u16(RECORD + AREA_FLAPPING_FLYER_ROLL_TARGET, 9000);
  // The difference is taken as a signed 16-bit value. The 18,000 here fits, as does the widest
  // swing between two chosen targets, 2 x 14,335 = 28,670.
  psp_store_u16(RECORD + AREA_FLAPPING_FLYER_STROKE_LEFT, 2);
  psp_store_u8(RECORD + AREA_FLAPPING_FLYER_STROKE_PHASE, 1);
  const f32 y = fl(AREA_FLAPPING_FLYER_POSITION + 4);
  rolls = {0, 0};
  fly();
  EXPECT_EQ(roll(), 0);  // -9,000 + 18,000 / 2
  EXPECT_NEAR(fl(AREA_FLAPPING_FLYER_POSITION + 4), y - 2.9f * ((std::abs(roll()) + 4096) / 15000.0f), 1e-3);
  // A step of 0 (the roll at its target) lifts nothing either.
  psp_store_u16(RECORD + AREA_FLAPPING_FLYER_ROLL_TARGET, half(AREA_FLAPPING_FLYER_ROLL));
  psp_store_u16(RECORD + AREA_FLAPPING_FLYER_STROKE_LEFT, 2);
  psp_store_u8(RECORD + AREA_FLAPPING_FLYER_STROKE_PHASE, 1);
  // Only a negative step lifts. Without that test, the constant 768 in the lift would raise a
  // level flyer by 0.72 an update.
  const f32 level = fl(AREA_FLAPPING_FLYER_POSITION + 4);
  rolls = {0, 0};
  fly();
  EXPECT_NEAR(fl(AREA_FLAPPING_FLYER_POSITION + 4), level - 2.9f * ((std::abs(roll()) + 4096) / 15000.0f), 1e-4);
  psp_store_u8(RECORD + AREA_FLAPPING_FLYER_STROKE_PHASE, 2);
  rolls = {0, 0};
  fly();
  EXPECT_EQ(psp_load_u8(RECORD + AREA_FLAPPING_FLYER_STROKE_PHASE), 0u);
}

// A bout: 10 to 29 updates counted from its choice; a turn moves the yaw 384 an update and hands
// over to straight flight at 0, which then counts down from 65,535.
TEST_F(FlappingFlyerTest, TurnBoutsCountDownAndTurnTheYaw) {
  cruising();
  // Phase 9 matches none of the stroke branches, so it lasts through all the updates below and
  // each needs only the speed and drift rolls.
  psp_store_u8(RECORD + AREA_FLAPPING_FLYER_STROKE_PHASE, 9);  // no stroke at all
  psp_store_u8(RECORD + AREA_FLAPPING_FLYER_TURN_MODE, 0);
  rolls = {0, 0, 25, 1};  // bout 25 mod 20 + 10 = 15, mode 1 mod 3 + 1 = 2
  fly();
  EXPECT_EQ(psp_load_u8(RECORD + AREA_FLAPPING_FLYER_TURN_MODE), 2u);
  // The choosing update already counts the bout down once, from 15 to 14.
  EXPECT_EQ(half(AREA_FLAPPING_FLYER_BOUT_LEFT), 14u);
  EXPECT_EQ(half(AREA_FLAPPING_FLYER_YAW), 0u);  // the choosing update counts as straight
  for (u32 n = 13; n >= 1; --n) {
    rolls = {0, 0};
    fly();
    EXPECT_EQ(half(AREA_FLAPPING_FLYER_BOUT_LEFT), n);
  }
  // The update that reaches 0 sets straight flight but still turns, since the step works with the
  // mode read before the change. That makes 14 turns in all.
  rolls = {0, 0};
  fly();
  EXPECT_EQ(psp_load_u8(RECORD + AREA_FLAPPING_FLYER_TURN_MODE), 1u);
  EXPECT_EQ(half(AREA_FLAPPING_FLYER_YAW), (0x10000 - 14 * 384) & 0xFFFF);
  // The count is lowered before it is compared with 0, so a straight flight entered at 0 wraps
  // around instead of ending at once.
  rolls = {0, 0};
  fly();
  EXPECT_EQ(half(AREA_FLAPPING_FLYER_BOUT_LEFT), 0xFFFFu);
  EXPECT_EQ(psp_load_u8(RECORD + AREA_FLAPPING_FLYER_TURN_MODE), 1u);
  // Mode 3 turns the other way; a straight bout's end chooses again.
  psp_store_u8(RECORD + AREA_FLAPPING_FLYER_TURN_MODE, 3);
  psp_store_u16(RECORD + AREA_FLAPPING_FLYER_YAW, 100);
  psp_store_u16(RECORD + AREA_FLAPPING_FLYER_BOUT_LEFT, 5);
  rolls = {0, 0};
  fly();
  EXPECT_EQ(half(AREA_FLAPPING_FLYER_YAW), 484u);
  psp_store_u8(RECORD + AREA_FLAPPING_FLYER_TURN_MODE, 1);
  // The last straight update only sets mode 0; the new bout is drawn in the following update, so
  // two rolls are enough here.
  psp_store_u16(RECORD + AREA_FLAPPING_FLYER_BOUT_LEFT, 1);
  rolls = {0, 0};
  fly();
  EXPECT_EQ(psp_load_u8(RECORD + AREA_FLAPPING_FLYER_TURN_MODE), 0u);
  EXPECT_EQ(half(AREA_FLAPPING_FLYER_YAW), 484u);
}

TEST_F(FlappingFlyerTest, LeavingTheBoxInstallsTheOutsideStateAndFliesOn) {
  put_handler(FLAPPING_FLYER_OUTSIDE_STATE, 0x0D000000);
  struct Case {
    f32 x, y, z;
    bool outside;
  };
  // The box includes its faces: the second case sits on three of them and counts as inside. Each
  // outside case crosses a single face.
  for (const Case c : {Case{0, 500, 0, false}, Case{-1000, 0, 1000, false}, Case{-1000.5f, 500, 0, true}, Case{0, 1001, 0, true},
                       Case{0, -1, 0, true}, Case{0, 500, 1000.5f, true}}) {
    cruising();
    // An earlier outside case leaves its state installed, and cruising() does not reset the
    // handler.
    for (u32 i = 0; i < 3; ++i) psp_store_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i, OLD_HANDLER + i);
    set(AREA_FLAPPING_FLYER_POSITION, c.x);
    set(AREA_FLAPPING_FLYER_POSITION + 4, c.y);
    set(AREA_FLAPPING_FLYER_POSITION + 8, c.z);
    set(AREA_FLAPPING_FLYER_SPEED, 2.0f);
    rolls = {0, 0};
    fly();
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER), c.outside ? 0x0D000000u : OLD_HANDLER) << c.x << "," << c.y << "," << c.z;
    // The box test sees the position before the move, so the second case passes although it ends
    // at z = 1,002.
    EXPECT_EQ(fl(AREA_FLAPPING_FLYER_POSITION + 8), c.z + 2.0f);
  }
}

// Both groups at one position and yaw, rolled by +r and -r: rows s x Rz(+-r) x Ry(yaw).
TEST_F(FlappingFlyerTest, DrawsTheTwoGroupsMirrored) {
  psp_store_float(FLAPPING_FLYER_SCALE, 2.0f);
  // A full circle is 0x10000, so this is an eighth of pi, and the yaw below a quarter turn.
  psp_store_u16(RECORD + AREA_FLAPPING_FLYER_ROLL, 0x1000);
  psp_store_u16(RECORD + AREA_FLAPPING_FLYER_YAW, 0x4000);
  for (u32 i = 0; i < 3; ++i) set(AREA_FLAPPING_FLYER_POSITION + 4 * i, 7.0f * static_cast<f32>(i + 1));
  std::vector<std::vector<f32>> matrices;
  std::vector<u32> parts;
  // The matrix is copied during the call because the draw builds both groups' matrices in the same
  // stack space.
  fake_fn(eb::world_matrix_scaled_load::address, [&] {
    EXPECT_EQ(reg(R_A1), MODEL + MODEL_INSTANCE_SCALE);
    std::vector<f32> m;
    for (u32 i = 0; i < 16; ++i) m.push_back(psp_load_float(reg(R_A0) + 4 * i));
    matrices.push_back(m);
  });
  fake_fn(eb::model_draw::address, [&] {
    EXPECT_EQ(reg(R_A0), MODEL);
    EXPECT_EQ(reg(R_A2), MODEL_SET);
    parts.push_back(reg(R_A3));
  });
  reg(R_A0) = RECORD;
  run(gs::area_flapping_flyer_draw::address);
  EXPECT_EQ(parts, (std::vector<u32>{30, 31}));
  ASSERT_EQ(matrices.size(), 2u);
  for (u32 g = 0; g < 2; ++g) {
    // Points are row vectors here: scale first, then roll, then yaw, so the groups mirror each
    // other about the flyer's own heading.
    const double r = (g == 0 ? 1 : -1) * PI / 8, y = PI / 2;
    const double z[3][3] = {{std::cos(r), std::sin(r), 0}, {-std::sin(r), std::cos(r), 0}, {0, 0, 1}};
    const double yr[3][3] = {{std::cos(y), 0, -std::sin(y)}, {0, 1, 0}, {std::sin(y), 0, std::cos(y)}};
    for (u32 i = 0; i < 3; ++i) {
      for (u32 j = 0; j < 3; ++j) {
        double s = 0;
        for (u32 k = 0; k < 3; ++k) s += 2.0 * z[i][k] * yr[k][j];
        EXPECT_NEAR(matrices[g][4 * i + j], s, 1e-5) << g << " " << i << j;
      }
    }
    // The fourth row holds the position, untouched by the scale of 2.
    EXPECT_EQ(matrices[g][12], 7.0f);
    EXPECT_EQ(matrices[g][13], 14.0f);
    EXPECT_EQ(matrices[g][14], 21.0f);
    EXPECT_EQ(matrices[g][15], 1.0f);
  }
  // Submit queues only while the running state is installed, so that state is given the handler
  // value SetUp left in the record.
  put_handler(FLAPPING_FLYER_RUNNING_STATE, OLD_HANDLER);
  fake_queue(RECORD, FLAPPING_FLYER_RUNNING_STATE);
  EXPECT_EQ(queue(gs::area_flapping_flyer_submit::address, RECORD), (std::vector<Queued>{{5, RECORD + AREA_FLAPPING_FLYER_POSITION, 0}}));
  reg(R_A0) = RECORD;
  // Runs last because it rewrites the record's first word.
  run(gs::area_flapping_flyer_destruct::address);
  EXPECT_EQ(psp_load_u32(RECORD), AREA_RECORD_NODE_VTABLE);
}

}  // namespace
