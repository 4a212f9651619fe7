// Selections by byte +975 (51) and by the avoided area +1342 in canonical form (62): values in
// any order, the default branch, alternate forms on both sides, 0xFFFF never accepted, a count
// smaller than the markers, markers reached by running and nested blocks; the scans are real.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/action_dispatch/area_forms.h"
#include "game/game_task/task_core/task_core_test_fixture.h"

namespace {

namespace gt = game::game_task;

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 SCRIPT = 0x08D00000;
constexpr u8 X = 147;

class StateSelectionsTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    for (u32 id = 0; id < 267; ++id) psp_store_u16(AREA_COUNTERPART_TABLE + 2 * id, 0xFFFF);
  }
  u32 run_at(u32 handler, const std::vector<u8>& bytes, u32 at) {
    for (u32 i = 0; i < bytes.size(); ++i) psp_store_u8(SCRIPT + i, bytes[i]);
    reg(R_A0) = ACTOR;
    reg(R_A1) = SCRIPT + at + 1;
    run(handler);
    return reg(R_V0) - SCRIPT;
  }
  // 51/0 3 (51 1 a) X (51 1 b) X (51 1 c) X [51 2 X] 51 3 X: branches at 6, 10, 14; default 17.
  static std::vector<u8> block51(u8 a, u8 b, u8 c, bool with_default) {
    std::vector<u8> s = {51, 0, 3, 51, 1, a, X, 51, 1, b, X, 51, 1, c, X};
    if (with_default) s.insert(s.end(), {51, 2, X});
    s.insert(s.end(), {51, 3, X});
    return s;
  }
  // 62/0 2 (62 1 a a) X (62 1 b b) X [62 2 X] 62 3 X: branches at 7, 12; default 15.
  static std::vector<u8> block62(u32 a, u32 b, bool with_default) {
    std::vector<u8> s = {62, 0, 2, 62, 1, static_cast<u8>(a >> 8), static_cast<u8>(a), X,
                         62, 1, static_cast<u8>(b >> 8), static_cast<u8>(b), X};
    if (with_default) s.insert(s.end(), {62, 2, X});
    s.insert(s.end(), {62, 3, X});
    return s;
  }
};

TEST_F(StateSelectionsTest, ByteValuesInAnyOrder) {
  const u32 h = gt::action_select_by_byte_975::address;
  psp_store_u8(ACTOR + 975, 3);
  EXPECT_EQ(run_at(h, block51(1, 3, 5, true), 0), 10u);
  EXPECT_EQ(run_at(h, block51(5, 1, 3, true), 0), 14u);   // no early stop
  EXPECT_EQ(run_at(h, block51(1, 2, 4, true), 0), 17u);   // the default branch
  EXPECT_EQ(run_at(h, block51(1, 2, 4, false), 0), 17u);  // past the block
  EXPECT_EQ(run_at(h, block51(1, 2, 4, true), 7), 20u);   // a branch meets the next marker
  EXPECT_EQ(run_at(h, block51(1, 2, 4, true), 15), 20u);  // ... the default marker
  EXPECT_EQ(run_at(h, block51(1, 2, 4, true), 18), 20u);  // the end marker
  EXPECT_EQ(run_at(h, {51, 7, X}, 0), 2u);
  EXPECT_EQ(run_at(h, {51, 0, 0, 51, 3, X}, 0), 5u);
  // N = 1 with more markers: only V1 is tested, the choice stops at the next marker's value.
  std::vector<u8> short_count = block51(1, 3, 5, true);
  short_count[2] = 1;
  EXPECT_EQ(run_at(h, short_count, 0), 9u);
  // A nested 51 block in a passed branch is passed over whole.
  const std::vector<u8> nested = {51, 0, 2, 51, 1, 1, 51, 0, 1, 51, 1, 3, X, 51, 3, 51, 1, 3, X, 51, 3, X};
  EXPECT_EQ(run_at(h, nested, 0), 18u);
}

TEST_F(StateSelectionsTest, AreaIdsInCanonicalForm) {
  const u32 h = gt::action_select_by_area_1342::address;
  // 40 is the alternate form of 20.
  psp_store_u16(AREA_SIDE_TABLE + 2 * 40, 1);
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 40, 20);
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 20, 40);
  psp_store_u16(ACTOR + 1342, 40);
  EXPECT_EQ(run_at(h, block62(7, 20, true), 0), 12u);
  EXPECT_EQ(run_at(h, block62(40, 20, true), 0), 7u);
  psp_store_u16(ACTOR + 1342, 20);
  EXPECT_EQ(run_at(h, block62(0x0103, 40, true), 0), 12u);  // high byte first: 0x0103 is 259
  EXPECT_EQ(run_at(h, block62(21, 0xFFFF, true), 0), 15u);
  psp_store_u16(ACTOR + 1342, 0xFFFF);
  EXPECT_EQ(run_at(h, block62(0xFFFF, 20, true), 0), 15u);  // 0xFFFF never accepts
  EXPECT_EQ(run_at(h, block62(0xFFFF, 20, false), 0), 15u);
  EXPECT_EQ(run_at(h, block62(1, 2, true), 8), 18u);   // a branch meets the next marker (after its value)
  EXPECT_EQ(run_at(h, block62(1, 2, true), 13), 18u);  // ... the default marker
  EXPECT_EQ(run_at(h, {62, 4, X}, 0), 2u);
}

}  // namespace
