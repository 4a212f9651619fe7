// The launched glider: the start's launch index, point, yaw spread and velocity, a whole flight
// through its five phases, the odd countdowns and phases, and the draw.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <vector>

#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_instance.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_test_fixture.h"
#include "game/game_sub/object_classes_4/launched_glider.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Drives the glider's init, start, fly, draw, submit and destruct functions on one record in guest
// memory and checks the fields they leave. The record points to a creation record with four launch
// points and five yaws, and to a leaf table whose start entry is a fake. Random numbers come from
// a queue that each test fills, which makes launch and rest length predictable and also shows how
// many rolls were taken. The flight test keeps its own copy of the motion and compares it after
// each update, so the order of slowing, dropping and moving matters.
constexpr u32 RECORD = 0x08D00000;
constexpr u32 PARAMS = 0x08D10000;
constexpr u32 WORK_AREA = 0x08D20000;
constexpr u32 LEAF_TABLE = 0x08D30000;
constexpr u32 SLOT_24_FN = 0x08D40000;
constexpr u32 MODEL = 0x08D60000;
constexpr u32 MODEL_SET = 0x08D70000;
constexpr u32 YAWS = 0x08D80000;
constexpr u32 POINTS = 0x08D90000;
constexpr u32 OLD_HANDLER = 0x0A000000;
constexpr double PI = 3.14159265358979323846;

class LaunchedGliderTest : public AreaLeafTest {
 protected:
  void SetUp() override {
    AreaLeafTest::SetUp();
    // Gives each word of the record its own recognisable value, so a field that a function should
    // have written cannot pass by happening to be 0.
    for (u32 a = RECORD; a < RECORD + 112; a += 4) psp_store_u32(a, 0x77770000 + a - RECORD);
    for (u32 i = 0; i < 3; ++i) psp_store_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i, OLD_HANDLER + i);
    psp_store_u32(RECORD + AREA_SUB_RECORD_VTABLE, LEAF_TABLE);
    psp_store_u32(RECORD + AREA_SUB_RECORD_PLACEMENT, PARAMS);
    psp_store_u32(RECORD + AREA_SUB_RECORD_MODEL, MODEL);
    psp_store_u32(RECORD + AREA_SUB_RECORD_SET_RECORD, MODEL_SET);
    // Start calls this entry through the record's table before it installs the flying state, so it
    // must lead to something callable.
    psp_store_u32(LEAF_TABLE + AREA_SUB_RECORD_VT_START, SLOT_24_FN);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u16(PARAMS + AREA_LAUNCHED_GLIDER_PLACEMENT_FIRST_GROUP, 20);
    // Mask 3 keeps the launch index within 0 to 3, matching the four points below.
    psp_store_u16(PARAMS + AREA_LAUNCHED_GLIDER_PLACEMENT_INDEX_MASK, 3);
    psp_store_u32(PARAMS + AREA_LAUNCHED_GLIDER_PLACEMENT_YAWS, YAWS);
    psp_store_u32(PARAMS + AREA_LAUNCHED_GLIDER_PLACEMENT_POINTS, POINTS);
    // Index i uses entries i and i + 1 as the ends of its spread, so four launch points need five
    // yaws. The pairs cover a small rise, a large rise, a small fall and a large fall.
    const u32 yaws[5] = {0x4000, 0x4100, 0x8000, 0x7FF0, 0};
    for (u32 i = 0; i < 5; ++i) psp_store_u16(YAWS + 2 * i, yaws[i]);
    for (u32 p = 0; p < 4; ++p) {
      // Point p holds 1000p, 1000p + 1, 1000p + 2 and 1000p + 3, so a wrong index or a shifted
      // lane shows in the value.
      for (u32 i = 0; i < 4; ++i) psp_store_float(POINTS + 16 * p + 4 * i, 1000.0f * static_cast<f32>(p) + static_cast<f32>(i));
    }
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      // A roll the test did not plan for fails here, so an empty queue also states that no random
      // number may be drawn.
      ASSERT_FALSE(rolls.empty());
      reg(R_V0) = rolls.front();
      rolls.pop_front();
    });
    fake_fn(SLOT_24_FN, [] {});
  }
  static f32 fl(u32 offset) { return psp_load_float(RECORD + offset); }
  static u32 half(u32 offset) { return psp_load_u16(RECORD + offset); }
  void start() {
    reg(R_A0) = RECORD;
    run(gs::area_launched_glider_start::address);
  }
  void fly() {
    reg(R_A0) = RECORD;
    run(gs::area_launched_glider_fly::address);
  }
  std::deque<u32> rolls;
};

// The index is the roll masked; the yaw adds the low byte of the spread's share (negative
// spreads too); the velocity is (25 sin a, 12, 25 cos a).
TEST_F(LaunchedGliderTest, InitKeepsTheCreationRecordAndTheStartState) {
  // Start and draw reach the mask, points, yaws and first group through the creation record that
  // init stores, so keeping that pointer is a precondition for both.
  expect_leaf_init(gs::area_launched_glider_init::address, RECORD, PARAMS, LAUNCHED_GLIDER_START_STATE);
}

TEST_F(LaunchedGliderTest, StartLaunchesFromATabledPointAlongASpreadYaw) {
  struct Case {
    u32 index_roll, share_roll, index, yaw;
  };
  // The index roll is masked: 0xFFFC & 3 is 0. The share roll is cut to ten bits and taken in
  // thousandths, so 0x3FF means 1.023, slightly past the end of the spread.
  const Case cases[] = {
      {0xFFFC, 500, 0, 0x4000 + 128},     // 256 x 0.5
      {0x0001, 0x3FF, 1, 0x4100 + 0x72},  // 16,128 x 1.023 = 16,498.9: its low byte
      {0x0002, 0x3FF, 2, 0x8000 + 0xF0},  // -16 x 1.023 = -16.4 -> -16: low byte 0xF0
      {0x0003, 1000, 3, 0x7FF0 + 0x10},   // -32,752 = 0x...8010
  };
  for (const Case& c : cases) {
    rolls = {c.index_roll, c.share_roll};
    put_handler(LAUNCHED_GLIDER_FLY_STATE, 0x0B000000);
    // A leftover pitch, to show that each launch starts level.
    psp_store_u16(RECORD + AREA_LAUNCHED_GLIDER_PITCH, 77);
    start();
    // Both rolls must be used: the first for the index, the second for the yaw.
    EXPECT_TRUE(rolls.empty());
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(fl(AREA_LAUNCHED_GLIDER_POSITION + 4 * i), 1000.0f * static_cast<f32>(c.index) + static_cast<f32>(i));
    EXPECT_EQ(half(AREA_LAUNCHED_GLIDER_YAW), c.yaw) << c.index;
    EXPECT_EQ(half(AREA_LAUNCHED_GLIDER_PHASE), 0u);
    EXPECT_EQ(half(AREA_LAUNCHED_GLIDER_COUNTER), 0u);
    EXPECT_EQ(half(AREA_LAUNCHED_GLIDER_COUNTDOWN), 50u);
    EXPECT_EQ(half(AREA_LAUNCHED_GLIDER_PITCH), 0u);
    // 65536 units make a full turn, so a yaw of 0x4000 would give a velocity of (25, 12, 0).
    const double a = half(AREA_LAUNCHED_GLIDER_YAW) * 2 * PI / 65536;
    EXPECT_NEAR(fl(AREA_LAUNCHED_GLIDER_VELOCITY), 25 * std::sin(a), 1e-4);
    EXPECT_EQ(fl(AREA_LAUNCHED_GLIDER_VELOCITY + 4), 12.0f);
    EXPECT_NEAR(fl(AREA_LAUNCHED_GLIDER_VELOCITY + 8), 25 * std::cos(a), 1e-4);
    EXPECT_EQ(fl(AREA_LAUNCHED_GLIDER_VELOCITY + 12), 0.0f);
    // The handler word now comes from the flying state, so start did install it.
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER), 0x0B000000u);
  }
}

// Fifty updates each of climb, slowing climb, dive and glide, then a rest of 30 + 5 updates that
// installs the rested state without moving.
TEST_F(LaunchedGliderTest, AWholeFlightThroughItsPhases) {
  rolls = {0, 0};
  start();  // yaw 0x4000: flying along +x
  const f32 x0 = fl(AREA_LAUNCHED_GLIDER_POSITION), y0 = fl(AREA_LAUNCHED_GLIDER_POSITION + 4);
  // The expected motion is kept apart from the record and stepped by the same rules, starting from
  // the velocity that start produced.
  f32 want_x = x0, want_y = y0, vx = fl(AREA_LAUNCHED_GLIDER_VELOCITY), vy = 12.0f;
  u32 pitch = 0;
  for (u32 n = 1; n <= 200; ++n) {
    // Updates 1 to 50 belong to phase 0, 51 to 100 to phase 1 and so on. The countdown starts at
    // 50, so the fiftieth update brings it to 0 and ends the phase.
    const u32 phase = (n - 1) / 50;
    const bool ends = n % 50 == 0;
    // The end of the glide draws the rest's length. The queue is empty in the other updates, so a
    // roll in any of them would fail.
    if (n == 200) rolls = {0x25};  // the rest's length: 30 + 5
    fly();
    // Slowing comes before the move, so the update that ends the phase already travels at the
    // lower speed. The speed goes 25, 20, 16, and the whole flight covers 1250 + 1245 + 996 + 800
    // = 4291 along x.
    if (ends && (phase == 1 || phase == 2)) vx = vx * 0.8f;
    // The drop applies in the ending update too, because fly tests the phase it read before moving
    // on. Fifty drops of 0.25 take the rise from 12 to -0.5.
    if (phase == 1) vy = vy - 0.25f;
    if (phase == 2) {
      vy = vy - 0.2f;
      pitch = (pitch - 96) & 0xFFFF;
    }
    want_x = want_x + vx;
    want_y = want_y + vy;
    ASSERT_EQ(half(AREA_LAUNCHED_GLIDER_PHASE), ends ? phase + 1 : phase) << n;
    ASSERT_EQ(half(AREA_LAUNCHED_GLIDER_COUNTER), n);
    ASSERT_FLOAT_EQ(fl(AREA_LAUNCHED_GLIDER_VELOCITY + 4), vy) << n;
    ASSERT_NEAR(fl(AREA_LAUNCHED_GLIDER_POSITION), want_x, 0.05) << n;
    ASSERT_NEAR(fl(AREA_LAUNCHED_GLIDER_POSITION + 4), want_y, 0.05) << n;
    ASSERT_EQ(half(AREA_LAUNCHED_GLIDER_PITCH), pitch) << n;
  }
  EXPECT_EQ(half(AREA_LAUNCHED_GLIDER_COUNTDOWN), 35u);
  // Fifty steps of 96 make 4800, and 65536 - 4800 = 60736: the pitch is an unsigned half that
  // wraps below 0.
  EXPECT_EQ(pitch, 60736u);
  // The dive takes a further 50 x 0.2 = 10 from -0.5.
  EXPECT_NEAR(vy, -10.5f, 1e-3);
  put_handler(LAUNCHED_GLIDER_RESTED_STATE, 0x0D000000);
  const f32 rest_x = fl(AREA_LAUNCHED_GLIDER_POSITION);
  // The first 34 updates only count down; the 35th reaches 0 and installs the rested state. The
  // rest branch makes no move, so x must match exactly.
  for (u32 n = 1; n <= 35; ++n) {
    fly();
    EXPECT_EQ(fl(AREA_LAUNCHED_GLIDER_POSITION), rest_x);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER), n == 35 ? 0x0D000000u : OLD_HANDLER + 0) << n;
    if (n < 35) put_handler(LAUNCHED_GLIDER_RESTED_STATE, 0x0D000000);
  }
}

// A countdown already 0 wraps to 65,535 and does not end its phase; a phase past 4 only counts.
TEST_F(LaunchedGliderTest, OddCountdownsAndPhases) {
  psp_store_u16(RECORD + AREA_LAUNCHED_GLIDER_PHASE, 0);
  psp_store_u16(RECORD + AREA_LAUNCHED_GLIDER_COUNTDOWN, 0);
  psp_store_u16(RECORD + AREA_LAUNCHED_GLIDER_COUNTER, 9);
  // The fourth velocity lane is set to 1 as well; otherwise its position lane would stay at 0 even
  // if the move included it.
  for (u32 i = 0; i < 4; ++i) psp_store_float(RECORD + AREA_LAUNCHED_GLIDER_VELOCITY + 4 * i, 1.0f);
  for (u32 i = 0; i < 4; ++i) psp_store_float(RECORD + AREA_LAUNCHED_GLIDER_POSITION + 4 * i, 0.0f);
  fly();
  EXPECT_EQ(half(AREA_LAUNCHED_GLIDER_COUNTDOWN), 0xFFFFu);
  EXPECT_EQ(half(AREA_LAUNCHED_GLIDER_PHASE), 0u);
  // The climb still moves the glider in the update whose countdown wrapped.
  EXPECT_EQ(fl(AREA_LAUNCHED_GLIDER_POSITION), 1.0f);
  EXPECT_EQ(fl(AREA_LAUNCHED_GLIDER_POSITION + 12), 0.0f);  // the fourth lane stays
  // Phase 5 lies past the rest, so fly steps the counter and skips everything else. A countdown of
  // 1 would otherwise end the phase at once.
  psp_store_u16(RECORD + AREA_LAUNCHED_GLIDER_PHASE, 5);
  psp_store_u16(RECORD + AREA_LAUNCHED_GLIDER_COUNTDOWN, 1);
  fly();
  EXPECT_EQ(half(AREA_LAUNCHED_GLIDER_COUNTER), 11u);
  EXPECT_EQ(half(AREA_LAUNCHED_GLIDER_COUNTDOWN), 1u);
  EXPECT_EQ(fl(AREA_LAUNCHED_GLIDER_POSITION), 1.0f);
}

// The rows are Rx(pitch) x Ry(yaw); the group steps every second update.
TEST_F(LaunchedGliderTest, DrawPitchesAndTurnsWithTheCyclingGroup) {
  std::vector<f32> m;
  u32 part = 0;
  fake_fn(eb::world_matrix_scaled_load::address, [&] {
    EXPECT_EQ(reg(R_A1), MODEL + MODEL_INSTANCE_SCALE);
    // Cleared at each load, so after the loop the vector holds the matrix of the last draw alone.
    m.clear();
    for (u32 i = 0; i < 16; ++i) m.push_back(psp_load_float(reg(R_A0) + 4 * i));
  });
  fake_fn(eb::model_draw::address, [&] {
    EXPECT_EQ(reg(R_A0), MODEL);
    EXPECT_EQ(reg(R_A2), MODEL_SET);
    part = reg(R_A3);
  });
  // An eighth of a turn of yaw and a negative sixteenth of pitch. With both angles nonzero,
  // multiplying the two rotations in the wrong order would give a different matrix.
  psp_store_u16(RECORD + AREA_LAUNCHED_GLIDER_YAW, 0x2000);
  psp_store_u16(RECORD + AREA_LAUNCHED_GLIDER_PITCH, 0xF000);
  for (u32 i = 0; i < 3; ++i) psp_store_float(RECORD + AREA_LAUNCHED_GLIDER_POSITION + 4 * i, 5.0f * static_cast<f32>(i + 1));
  // The group is 20 + ((counter >> 1) & 3): counter 7 gives 3 and so 23, while counter 8 gives 4,
  // which wraps to 0 and so 20.
  for (const auto& [counter, want] : {std::pair{0u, 20u}, std::pair{1u, 20u}, std::pair{2u, 21u}, std::pair{7u, 23u}, std::pair{8u, 20u}}) {
    psp_store_u16(RECORD + AREA_LAUNCHED_GLIDER_COUNTER, counter);
    reg(R_A0) = RECORD;
    run(gs::area_launched_glider_draw::address);
    EXPECT_EQ(part, want) << counter;
  }
  const double a = PI / 4, p = -PI / 8;
  const double y[3][3] = {{std::cos(a), 0, -std::sin(a)}, {0, 1, 0}, {std::sin(a), 0, std::cos(a)}};
  const double x[3][3] = {{1, 0, 0}, {0, std::cos(p), std::sin(p)}, {0, -std::sin(p), std::cos(p)}};
  ASSERT_EQ(m.size(), 16u);
  for (u32 k = 0; k < 3; ++k) {
    for (u32 j = 0; j < 3; ++j) {
      double s = 0;
      // Pitch times yaw in row-vector form, so a point is pitched first and then turned.
      for (u32 i = 0; i < 3; ++i) s += x[k][i] * y[i][j];
      EXPECT_NEAR(m[4 * k + j], s, 1e-5) << k << j;
    }
  }
  // The position fills the fourth row unrotated, so it compares exactly.
  EXPECT_EQ(m[12], 5.0f);
  EXPECT_EQ(m[13], 10.0f);
  EXPECT_EQ(m[14], 15.0f);
  EXPECT_EQ(m[15], 1.0f);
  // Submit queues the glider while the record's handler matches the running state, so that state
  // is given the handler the record already holds.
  put_handler(LAUNCHED_GLIDER_RUNNING_STATE, OLD_HANDLER);
  fake_queue(RECORD, LAUNCHED_GLIDER_RUNNING_STATE);
  EXPECT_EQ(queue(gs::area_launched_glider_submit::address, RECORD),
            (std::vector<Queued>{{5, RECORD + AREA_LAUNCHED_GLIDER_POSITION, 0}}));
  reg(R_A0) = RECORD;
  run(gs::area_launched_glider_destruct::address);
  // The record's first word ends as the base node's table, not the glider's own.
  EXPECT_EQ(psp_load_u32(RECORD), AREA_RECORD_NODE_VTABLE);
}

}  // namespace
