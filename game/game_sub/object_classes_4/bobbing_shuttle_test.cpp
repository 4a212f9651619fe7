// The bobbing shuttle: the initialiser's direction roll, the start's turn of direction, rolls and
// facing yaw, the travel's step, bob and arrival, and the draw.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <vector>

#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_instance.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_test_fixture.h"
#include "game/game_sub/object_classes_4/bobbing_shuttle.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Runs the shuttle's entries one at a time on a record and placement laid out in emulated memory,
// then reads the results back from there. SetUp lays out the record and fakes the random rolls and
// the distance check; a test then sets the fields it needs, puts a handler for the state it
// expects and runs an entry with the record in a0. A test whose entry draws numbers must fill
// rolls first, in call order, while far_point carries back which end the travel checked. The draw
// test adds its own fakes to capture the matrix and the draw's arguments.
constexpr u32 RECORD = 0x08D00000;
constexpr u32 PARAMS = 0x08D10000;
constexpr u32 WORK_AREA = 0x08D20000;
constexpr u32 LEAF_TABLE = 0x08D30000;
constexpr u32 SLOT_24_FN = 0x08D40000;
constexpr u32 MODEL = 0x08D60000;
constexpr u32 MODEL_SET = 0x08D70000;
constexpr u32 OLD_HANDLER = 0x0A000000;
constexpr double PI = 3.14159265358979323846;

class BobbingShuttleTest : public AreaLeafTest {
 protected:
  void SetUp() override {
    AreaLeafTest::SetUp();
    // A marker made from the offset fills the record (offset 16 holds 0x77770010), so a field left
    // unwritten shows as an odd value and not as a plausible zero. It has to come first, as the
    // stores below replace parts of it.
    for (u32 a = RECORD; a < RECORD + 112; a += 4) psp_store_u32(a, 0x77770000 + a - RECORD);
    for (u32 i = 0; i < 3; ++i) psp_store_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i, OLD_HANDLER + i);
    psp_store_u32(RECORD + AREA_SUB_RECORD_VTABLE, LEAF_TABLE);
    psp_store_u32(RECORD + AREA_SUB_RECORD_PLACEMENT, PARAMS);
    psp_store_u32(RECORD + AREA_SUB_RECORD_MODEL, MODEL);
    psp_store_u32(RECORD + AREA_SUB_RECORD_SET_RECORD, MODEL_SET);
    // The record's table points its start slot at SLOT_24_FN, where start() puts an empty fake, so
    // a call through that slot lands on a no-op.
    psp_store_u32(LEAF_TABLE + AREA_SUB_RECORD_VT_START, SLOT_24_FN);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u16(PARAMS + AREA_BOBBING_SHUTTLE_PLACEMENT_FIRST_GROUP, 0xFFFE);  // -2
    points({0, 50, 0, 1}, {1000, 60, 0, 1});
    // Hands out the queued rolls front first, so their order in a test is the order of the calls.
    // One roll too many fails the assertion and leaves v0 as it was.
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      ASSERT_FALSE(rolls.empty());
      reg(R_V0) = rolls.front();
      rolls.pop_front();
    });
    // Stands in for the distance check with a horizontal test: y is ignored and a distance of
    // exactly 100 counts as inside (100 squared is 10000). The two -1 arguments are checked but
    // play no part in the result. The address in a1 is kept so a test can tell which end was asked
    // about.
    fake_fn(gs::point_in_vertical_cylinder::address, [this] {
      EXPECT_EQ(reg(R_A0), RECORD + AREA_BOBBING_SHUTTLE_POSITION);
      EXPECT_EQ(guest_regs.f[12], 100.0f);
      EXPECT_EQ(guest_regs.f[13], -1.0f);
      EXPECT_EQ(guest_regs.f[14], -1.0f);
      const f32 dx = psp_load_float(reg(R_A1)) - psp_load_float(reg(R_A0));
      const f32 dz = psp_load_float(reg(R_A1) + 8) - psp_load_float(reg(R_A0) + 8);
      far_point = reg(R_A1);
      reg(R_V0) = dx * dx + dz * dz <= 10000.0f ? 1 : 0;
    });
  }
  // Writes both end points as four floats each, the second 16 bytes after the first. Both vectors
  // need at least four elements, as the indexing is unchecked.
  static void points(std::vector<f32> p0, std::vector<f32> p1) {
    for (u32 i = 0; i < 4; ++i) {
      psp_store_float(PARAMS + AREA_BOBBING_SHUTTLE_PLACEMENT_POINTS + 4 * i, p0[i]);
      psp_store_float(PARAMS + AREA_BOBBING_SHUTTLE_PLACEMENT_POINTS + 16 + 4 * i, p1[i]);
    }
  }
  static f32 fl(u32 offset) { return psp_load_float(RECORD + offset); }
  // Needs four rolls queued and a travel handler put beforehand.
  void start() {
    fake_fn(SLOT_24_FN, [] {});
    reg(R_A0) = RECORD;
    run(gs::area_bobbing_shuttle_start::address);
  }
  void travel() {
    reg(R_A0) = RECORD;
    run(gs::area_bobbing_shuttle_travel::address);
  }
  std::deque<u32> rolls;
  // Stays 0 until the faked distance check runs, so it also shows whether the check was made.
  u32 far_point = 0;
};

TEST_F(BobbingShuttleTest, InitRollsTheFirstDirection) {
  // One even and one odd roll cover both directions: 6 & 1 is 0 and 7 & 1 is 1.
  for (u32 roll : {6u, 7u}) {
    put_handler(BOBBING_SHUTTLE_START_STATE, 0x0C000000);
    rolls = {roll};
    reg(R_A0) = RECORD;
    reg(R_A1) = PARAMS;
// Clearing the placement pointer that SetUp stored proves that the initialiser takes it from a1.
psp_store_u32(RECORD + AREA_SUB_RECORD_PLACEMENT, 0);
    run(gs::area_bobbing_shuttle_init::address);
    EXPECT_EQ(psp_load_u8(RECORD + AREA_BOBBING_SHUTTLE_FROM), roll & 1);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_PLACEMENT), PARAMS);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER), 0x0C000000u);
  }
}

// The direction turns, the run starts at its near point facing the far one; the rolls give the
// amplitude, phase, drawn height and half period.
TEST_F(BobbingShuttleTest, StartTurnsAroundAndFacesTheFarPoint) {
  // Here from is the direction before the start and want_from the one after it; base_x is the x of
  // the end that want_from selects.
  struct Case {
    u32 from;
    std::vector<f32> p0, p1;
    u32 want_from;
    f32 base_x;
    u32 yaw;
  };
  // Yaw counts 0x10000 to a full turn, with 0 along +z and 0x4000 along +x. In the second case the
  // direction turns from 0 to 1, so the run begins at x 1000 and faces x 0, which is three
  // quarters of a turn, 0xC000.
  const Case cases[] = {
      {1, {0, 50, 0, 1}, {1000, 60, 0, 1}, 0, 0, 0x4000},              // along +x
      {0, {0, 50, 0, 1}, {1000, 60, 0, 1}, 1, 1000, 0xC000},           // back along -x
      {1, {0, 50, 0, 1}, {0, 60, 1000, 1}, 0, 0, 0x0000},              // along +z
      {1, {5, 50, 7, 1}, {5, 60, 7, 1}, 0, 5, 0x4000},                 // no direction: a quarter
  };
  for (const Case& c : cases) {
    points(c.p0, c.p1);
    psp_store_u8(RECORD + AREA_BOBBING_SHUTTLE_FROM, c.from);
    // In call order: 0x3FF is 1023 and gives an amplitude of (1.023 + 0.5) x 25 = 38.075, 0x1234
    // is kept whole as the phase, 0x10 shows as the height of -112 and 0x1F as the half period of
    // 79.
    rolls = {0x3FF, 0x1234, 0x10, 0x1F};
    put_handler(BOBBING_SHUTTLE_TRAVEL_STATE, 0x0B000000);
    start();
    // Together with the assertion in the fake, an empty queue proves that exactly four rolls were
    // drawn.
    EXPECT_TRUE(rolls.empty());
    EXPECT_EQ(psp_load_u8(RECORD + AREA_BOBBING_SHUTTLE_FROM), c.want_from);
    EXPECT_FLOAT_EQ(fl(AREA_BOBBING_SHUTTLE_AMPLITUDE), (1023 * 0.001f + 0.5f) * 25.0f);
    EXPECT_EQ(psp_load_u16(RECORD + AREA_BOBBING_SHUTTLE_PHASE), 0x1234u);
    EXPECT_EQ(fl(AREA_BOBBING_SHUTTLE_POSITION + 4), -112.0f);
    EXPECT_EQ(psp_load_u8(RECORD + AREA_BOBBING_SHUTTLE_HALF_PERIOD), 79u);
    EXPECT_EQ(fl(AREA_BOBBING_SHUTTLE_BASE), c.base_x);
    EXPECT_EQ(fl(AREA_BOBBING_SHUTTLE_BASE + 12), 1.0f);
    // The tolerance of one unit absorbs float rounding but does not wrap: 0xFFFF would fail
    // against an expected 0.
    EXPECT_NEAR(static_cast<double>(psp_load_u16(RECORD + AREA_BOBBING_SHUTTLE_YAW)), c.yaw, 1.0) << c.p1[0] << "," << c.p1[2];
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER), 0x0B000000u);
  }
}

// A travel step goes 10 along the yaw with the bob on the advanced phase; within 100 of the far
// point the arrived state is installed and nothing moves.
TEST_F(BobbingShuttleTest, TravelStepsBobsAndArrives) {
  psp_store_u8(RECORD + AREA_BOBBING_SHUTTLE_FROM, 0);
  // A quarter turn points along +x, so a step of 10 takes the base from x 800 to 810 and leaves z
  // at 3.
  psp_store_u16(RECORD + AREA_BOBBING_SHUTTLE_YAW, 0x4000);
  psp_store_u16(RECORD + AREA_BOBBING_SHUTTLE_PHASE, 23);
  psp_store_u8(RECORD + AREA_BOBBING_SHUTTLE_HALF_PERIOD, 48);
  // Step 3 is the last of the four, so the travel must wrap it to 0.
  psp_store_u8(RECORD + AREA_BOBBING_SHUTTLE_STEP, 3);
  psp_store_float(RECORD + AREA_BOBBING_SHUTTLE_AMPLITUDE, 20.0f);
  const f32 base[4] = {800, 50, 3, 1};
  for (u32 i = 0; i < 4; ++i) psp_store_float(RECORD + AREA_BOBBING_SHUTTLE_BASE + 4 * i, base[i]);
  // The position starts at the origin, 1000 from the far point, so the first travel moves on.
  for (u32 i = 0; i < 4; ++i) psp_store_float(RECORD + AREA_BOBBING_SHUTTLE_POSITION + 4 * i, 0.0f);
  put_handler(BOBBING_SHUTTLE_ARRIVED_STATE, 0x0D000000);
  travel();
  // Direction 0 runs from the first point to the second, hence the 16-byte offset.
  EXPECT_EQ(far_point, PARAMS + AREA_BOBBING_SHUTTLE_PLACEMENT_POINTS + 16);
  EXPECT_EQ(psp_load_u16(RECORD + AREA_BOBBING_SHUTTLE_PHASE), 24u);
  EXPECT_EQ(psp_load_u8(RECORD + AREA_BOBBING_SHUTTLE_STEP), 0u);
  EXPECT_NEAR(fl(AREA_BOBBING_SHUTTLE_BASE), 810.0f, 1e-3);
  // The bob goes into the position and leaves the base height at 50, so it cannot add up from one
  // update to the next.
  EXPECT_EQ(fl(AREA_BOBBING_SHUTTLE_BASE + 4), 50.0f);
  EXPECT_NEAR(fl(AREA_BOBBING_SHUTTLE_BASE + 8), 3.0f, 1e-3);
  EXPECT_EQ(fl(AREA_BOBBING_SHUTTLE_POSITION), fl(AREA_BOBBING_SHUTTLE_BASE));
  EXPECT_NEAR(fl(AREA_BOBBING_SHUTTLE_POSITION + 4), 50.0 + std::sin(2 * PI * 24 / 96) * 20.0, 1e-4);  // a quarter: +20
  EXPECT_EQ(fl(AREA_BOBBING_SHUTTLE_POSITION + 12), 1.0f);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER), OLD_HANDLER);
  // Drawn within 100 of the far point (1000, 0): arrived, no move.
  psp_store_float(RECORD + AREA_BOBBING_SHUTTLE_POSITION, 905.0f);
  // The position is now 95 from the far point (95 squared is 9025, under 10000) while the base at
  // 810 is still 190 away, so arrival is judged by the position.
  psp_store_float(RECORD + AREA_BOBBING_SHUTTLE_POSITION + 8, 0.0f);
  travel();
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER), 0x0D000000u);
  EXPECT_NEAR(fl(AREA_BOBBING_SHUTTLE_BASE), 810.0f, 1e-3);
  EXPECT_EQ(fl(AREA_BOBBING_SHUTTLE_POSITION), 905.0f);
  // The step moves on from 0 to 1 even in the update that arrives.
  EXPECT_EQ(psp_load_u8(RECORD + AREA_BOBBING_SHUTTLE_STEP), 1u);
}

TEST_F(BobbingShuttleTest, DrawTurnsByTheYawWithTheStepsGroup) {
  std::vector<f32> m;
  // The matrix is copied while the call runs, since a0 points into guest memory that may be reused
  // later. The vector is not cleared, so a size of 16 also proves a single load.
  fake_fn(eb::world_matrix_scaled_load::address, [&] {
    EXPECT_EQ(reg(R_A1), MODEL + MODEL_INSTANCE_SCALE);
    for (u32 i = 0; i < 16; ++i) m.push_back(psp_load_float(reg(R_A0) + 4 * i));
  });
  fake_fn(eb::model_draw::address, [&] {
    EXPECT_EQ(reg(R_A0), MODEL);
    EXPECT_EQ(reg(R_A2), MODEL_SET);
    EXPECT_EQ(reg(R_A3), 0x01u);  // -2 + 3
  });
  psp_store_u8(RECORD + AREA_BOBBING_SHUTTLE_STEP, 3);
  psp_store_u16(RECORD + AREA_BOBBING_SHUTTLE_YAW, 0x2000);
  for (u32 i = 0; i < 3; ++i) psp_store_float(RECORD + AREA_BOBBING_SHUTTLE_POSITION + 4 * i, 1.0f + static_cast<f32>(i));
  reg(R_A0) = RECORD;
  run(gs::area_bobbing_shuttle_draw::address);
  ASSERT_EQ(m.size(), 16u);
  const double a = PI / 4;
  // The first three rows of a turn about y by 0x2000, an eighth of a turn; the fourth row, checked
  // below, is the position.
  const double want[12] = {std::cos(a), 0, -std::sin(a), 0, 0, 1, 0, 0, std::sin(a), 0, std::cos(a), 0};
  for (u32 i = 0; i < 12; ++i) EXPECT_NEAR(m[i], want[i], 1e-6) << i;
  EXPECT_EQ(m[12], 1.0f);
  EXPECT_EQ(m[13], 2.0f);
  EXPECT_EQ(m[14], 3.0f);
  EXPECT_EQ(m[15], 1.0f);
  EXPECT_EQ(calls(eb::model_draw::address), 1u);
  // The submit compares the record's handler with the running state, so both are given the same
  // value before it can queue.
  put_handler(BOBBING_SHUTTLE_RUNNING_STATE, OLD_HANDLER);
  fake_queue(RECORD, BOBBING_SHUTTLE_RUNNING_STATE);
  EXPECT_EQ(queue(gs::area_bobbing_shuttle_submit::address, RECORD),
            (std::vector<Queued>{{5, RECORD + AREA_BOBBING_SHUTTLE_POSITION, 0}}));
  reg(R_A0) = RECORD;
  run(gs::area_bobbing_shuttle_destruct::address);
  EXPECT_EQ(psp_load_u32(RECORD), AREA_RECORD_NODE_VTABLE);
}

}  // namespace
