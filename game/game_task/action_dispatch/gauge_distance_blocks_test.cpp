// Blocks on byte +1348 (27), the gauge (33) and the target distance (34), and command 30's
// cleared bytes: thresholds exactly at the limit, NaN distances, heights that never count and
// the block mechanics of each code.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "game/game_task/action_dispatch/two_way_block_test_fixture.h"
#include "game/game_task/task_core/task_core_test_fixture.h"

namespace {

namespace gt = game::game_task;

// Drives the three two-way block handlers and the byte reset on guest memory, with actor fields
// written by raw offset. The block tests lay out a small script, point a1 just past the opcode,
// and read the chosen branch from the offset left in v0. Each test sets the fields its condition
// reads before it asks which branch was taken, since the handlers see only memory and registers.
constexpr u32 ACTOR = 0x08C00000;
constexpr u32 SCRIPT = 0x08D00000;
constexpr u8 X = 147;

class GaugeDistanceBlocksTest : public TaskCoreTest {
 protected:
  // Needs `at` to be the offset of an opcode: a1 gets the byte after it, the sub-code. The result
  // is relative to SCRIPT, so tests compare plain offsets.
  u32 run_at(u32 handler, const std::vector<u8>& bytes, u32 at) {
    for (u32 i = 0; i < bytes.size(); ++i) psp_store_u8(SCRIPT + i, bytes[i]);
    reg(R_A0) = ACTOR;
    reg(R_A1) = SCRIPT + at + 1;
    run(handler);
    return reg(R_V0) - SCRIPT;
  }
  // The opening at 0 with `operand` after its sub-code (none when negative): the then-part's
  // offset when it holds, else the else part's.
  bool holds(u32 handler, u8 op, int operand) {
    // With an operand the script is op 0 n X op 1 X op 2 X: the then-part starts at 3 and the else
    // part at 6. Without one they start at 2 and 5.
    std::vector<u8> s = {op, 0};
    if (operand >= 0) s.push_back(static_cast<u8>(operand));
    const u32 body = s.size();
    s.insert(s.end(), {X, op, 1, X, op, 2, X});
    const u32 next = run_at(handler, s, 0);
    // Any other offset means the handler lost its place in the block; it is reported here, and the
    // caller then sees false.
    EXPECT_TRUE(next == body || next == body + 3) << next;
    return next == body;
  }
  static void place(f32 x, f32 y, f32 z, f32 tx, f32 ty, f32 tz) {
    psp_store_float(ACTOR + 512, x);
    psp_store_float(ACTOR + 516, y);
    psp_store_float(ACTOR + 520, z);
    psp_store_float(ACTOR + 1488, tx);
    psp_store_float(ACTOR + 1492, ty);
    psp_store_float(ACTOR + 1496, tz);
  }
};

TEST_F(GaugeDistanceBlocksTest, StateByteAndItsReset) {
  psp_store_u8(ACTOR + 1348, 6);
  EXPECT_TRUE(holds(gt::action_if_byte_1348_equals::address, 27, 6));
  EXPECT_FALSE(holds(gt::action_if_byte_1348_equals::address, 27, 0));
  // Fills a range wider than the cleared bytes, so a stray write to a neighbour such as 1347 or
  // 1355 shows up as well as a missed clear.
  for (u32 f = 1320; f < 1360; ++f) psp_store_u8(ACTOR + f, 0x5A);
  reg(R_A0) = ACTOR;
  reg(R_A1) = 0x08D01234;
  run(gt::action_clear_state_bytes::address);
  // Command 30 takes no operands: the position in a1 must come back unchanged.
  EXPECT_EQ(reg(R_V0), 0x08D01234u);
  const std::vector<u32> cleared = {1348, 1349, 1341, 1350, 1351, 1352, 1353, 1354, 1324, 1323, 1322};
  for (u32 f = 1320; f < 1360; ++f) {
    const bool gone = std::find(cleared.begin(), cleared.end(), f) != cleared.end();
    EXPECT_EQ(psp_load_u8(ACTOR + f), gone ? 0u : 0x5Au) << f;
  }
  // Ties the two commands together: after the reset, the block on byte 1348 matches 0.
  EXPECT_TRUE(holds(gt::action_if_byte_1348_equals::address, 27, 0));
}

TEST_F(GaugeDistanceBlocksTest, GaugeAtMostThirtyPercentOfItsLimit) {
  // The limit is at 1184 and the gauge at 1176, both signed. For a limit of 10, 3 is exactly 30
  // percent and passes while 4 fails; for -100 the threshold is -30, so -29 is already above it.
  const struct {
    s32 limit, gauge;
    bool low;
  } cases[] = {{100, 30, true}, {100, 31, false}, {10, 3, true}, {10, 4, false}, {3, 0, true},
               {3, 1, false},   {0, 0, true},     {0, -5, true}, {0, 1, false},  {-100, -30, true},
               {-100, -29, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.limit << " " << c.gauge);
    psp_store_u32(ACTOR + 1184, static_cast<u32>(c.limit));
    psp_store_u32(ACTOR + 1176, static_cast<u32>(c.gauge));
    EXPECT_EQ(holds(gt::action_if_gauge_low::address, 33, -1), c.low);
  }
}

TEST_F(GaugeDistanceBlocksTest, NearTheTargetInTheHorizontalPlane) {
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  const struct {
    int d;
    f32 x, z, ty;
    // The operand counts hundreds of units: 5 allows 500, which offsets of 300 and 400 reach
    // exactly, while 400.01 goes just past it. With 0 only the same x and z pass, whatever the
    // height. A NaN distance takes the then-part.
    bool near;
  } cases[] = {{5, 300.0f, 400.0f, 0.0f, true},   {5, 300.0f, 400.01f, 0.0f, false},
               {0, 0.0f, 0.0f, 9000.0f, true},    {0, 0.0f, 0.01f, 0.0f, false},
               {1, nan, 0.0f, 0.0f, true},        {255, 25000.0f, 0.0f, -50.0f, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.d);
    // The actor stands away from the origin, so a handler that ignored its position would measure
    // the wrong distance. The x and z of a case are offsets from it, but ty is an absolute height.
    place(10.0f, 77.0f, -20.0f, 10.0f + c.x, c.ty, -20.0f + c.z);
    EXPECT_EQ(holds(gt::action_if_near_target_point::address, 34, c.d), c.near);
  }
}

TEST_F(GaugeDistanceBlocksTest, BlockMechanicsOfEachCode) {
  psp_store_u32(ACTOR + 1184, 100);
  psp_store_u32(ACTOR + 1176, 100);  // the gauge test fails
  place(0.0f, 0.0f, 0.0f, 1000.0f, 0.0f, 0.0f);
  const struct {
    u32 handler;
    u8 op;
    // The opening bytes of each block, with operands chosen to fail: byte 1348 holds 0, not 9, and
    // the target is 1000 units away where an operand of 1 allows 100.
    std::vector<u8> head;
  } cases[] = {{gt::action_if_byte_1348_equals::address, 27, {27, 0, 9}},
               {gt::action_if_gauge_low::address, 33, {33, 0}},
               {gt::action_if_near_target_point::address, 34, {34, 0, 1}}};
  psp_store_u8(ACTOR + 1348, 0);
  auto run_at = [this](u32 handler, const std::vector<u8>& bytes, u32 at) { return this->run_at(handler, bytes, at); };
  for (const auto& c : cases) expect_two_way_mechanics(run_at, c.handler, c.head);
}

}  // namespace
