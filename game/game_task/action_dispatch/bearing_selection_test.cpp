// Command 32: the branch by the target player's bearing in 256ths of a turn, the default branch
// without a valid target, a count of 0, the markers reached by running and nested blocks of the
// same code; the script scans are the real ones.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 SCRIPT = 0x08D00000;
constexpr u32 PLAYERS = 0x08C10000, PLAYER = 0x08C20000;
constexpr u32 PLAYER_SLOT = 2, PLAYER_AREA = 7;
constexpr u8 X = 147;
constexpr u32 FACING = 0x7FFF2000;  // only the low half counts

// 32/0 with four values, their branches (one command each), a default branch and the end.
const std::vector<u8> BLOCK = {32, 0, 4, 32, 1, 64, X, 32, 1, 128, X, 32, 1, 192, X, 32, 1, 255, X, 32, 2, X, 32, 3, X};
constexpr u32 BRANCH_1 = 6, BRANCH_2 = 10, BRANCH_3 = 14, BRANCH_4 = 18, DEFAULT = 21, AFTER = 24;

class BearingSelectionTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u16(ACTOR + 1284, PLAYER_SLOT);
    psp_store_u16(ACTOR + 1286, 1);
    psp_store_u32(ACTOR + 500, FACING);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    fake_fn(eb::player_table_get::address, [this] {
      kit::reg(R_V0) = kit::reg(R_A1) == PLAYER_SLOT && present ? PLAYER : 0;
    });
    fake_fn(eb::area_point_to_world::address, [] {
      EXPECT_EQ(kit::reg(R_A2), PLAYER_AREA);
      for (u32 k = 0; k < 3; ++k) psp_store_float(kit::reg(R_A1) + 4 * k, psp_load_float(kit::reg(R_A3) + 4 * k) + 100.0f);
    });
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(kit::reg(R_A1), ACTOR + 608);
      EXPECT_EQ(psp_load_float(kit::reg(R_A2)), 101.0f);
      EXPECT_EQ(psp_load_float(kit::reg(R_A2) + 8), 103.0f);
      kit::reg(R_V0) = 0x30000 | ((FACING + bearing) & 0xFFFF);
    });
    psp_store_u16(PLAYER + 666, PLAYER_AREA);
    for (u32 k = 0; k < 3; ++k) psp_store_float(PLAYER + 512 + 4 * k, 1.0f + k);  // read by the real position scan
  }
  u32 run_at(const std::vector<u8>& bytes, u32 at) {
    for (u32 i = 0; i < bytes.size(); ++i) psp_store_u8(SCRIPT + i, bytes[i]);
    reg(R_A0) = ACTOR;
    reg(R_A1) = SCRIPT + at + 1;
    run(gt::action_select_by_target_bearing::address);
    return reg(R_V0) - SCRIPT;
  }
  u32 bearing = 0;
  bool present = true;
};

TEST_F(BearingSelectionTest, BranchBySector) {
  const struct {
    u32 bearing, at;
  } cases[] = {{0, BRANCH_1},          {16384, BRANCH_1},     {16385, BRANCH_2}, {32768, BRANCH_2},
               {32769, BRANCH_3},      {49152, BRANCH_3},     {49153, BRANCH_4}, {65280, BRANCH_4},
               {65281, DEFAULT},       {65535, DEFAULT}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bearing);
    bearing = c.bearing;
    EXPECT_EQ(run_at(BLOCK, 0), c.at);
  }
  std::vector<u8> no_default = BLOCK;
  no_default.erase(no_default.begin() + DEFAULT - 2, no_default.begin() + DEFAULT + 1);
  bearing = 65535;
  EXPECT_EQ(run_at(no_default, 0), AFTER - 3);
}

TEST_F(BearingSelectionTest, WithoutAValidTargetTheDefaultBranch) {
  const struct {
    u32 slot, kind, sub;
    bool present;
  } cases[] = {{PLAYER_SLOT, 2, 0, true}, {PLAYER_SLOT, 1, 1, true}, {255, 1, 0, true}, {PLAYER_SLOT, 1, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.slot << " " << c.kind << " " << c.sub << " " << c.present);
    psp_store_u16(ACTOR + 1284, c.slot);
    psp_store_u16(ACTOR + 1286, c.kind);
    psp_store_u16(ACTOR + 1288, c.sub);
    present = c.present;
    EXPECT_EQ(run_at(BLOCK, 0), DEFAULT);
  }
  EXPECT_EQ(calls(gt::yaw_between_points::address), 0u);
  EXPECT_EQ(calls(eb::player_table_get::address), 1u);
  // Also with a count of 0, the scan from the first branch.
  std::vector<u8> none = BLOCK;
  none[2] = 0;
  EXPECT_EQ(run_at(none, 0), DEFAULT);
}

TEST_F(BearingSelectionTest, CountsAndMarkers) {
  std::vector<u8> none = BLOCK;
  none[2] = 0;
  EXPECT_EQ(run_at(none, 0), 5u);  // after the marker that follows the count
  std::vector<u8> two = BLOCK;
  two[2] = 2;
  bearing = 40000;
  EXPECT_EQ(run_at(two, 0), BRANCH_3 - 1);  // past the count: the value byte of the third marker
  // Markers reached by running: past the end; the end marker itself and other sub-codes do nothing.
  EXPECT_EQ(run_at(BLOCK, BRANCH_2 - 3), AFTER);
  EXPECT_EQ(run_at(BLOCK, DEFAULT - 2), AFTER);
  EXPECT_EQ(run_at(BLOCK, AFTER - 2), AFTER);
  EXPECT_EQ(run_at({32, 4, X}, 0), 2u);
  // The scans past the end start after 32/1's value byte and right after 32/2: a value byte
  // that reads as a command, or a command whose operands read as the end, would mislead them.
  EXPECT_EQ(run_at({32, 1, 26, 32, 3, X, 32, 3, X}, 0), 5u);   // value 26, then the end
  EXPECT_EQ(run_at({32, 2, 26, 32, 3, X, 32, 3, X}, 0), 8u);   // command 26 (3 bytes), X, the end
}

TEST_F(BearingSelectionTest, NestedBlocksArePassedOverWhole) {
  // Branch 1 holds a whole selection of the same code; branch 2 is chosen past it.
  const std::vector<u8> nested = {32, 0, 2, 32, 1, 64,                     // 0: head, branch 1
                                  32, 0, 1, 32, 1, 255, X, 32, 2, X, 32, 3,  // 6: nested block
                                  32, 1, 255, X,                           // 18: branch 2
                                  32, 3, X};                               // 22: end
  bearing = 20000;
  EXPECT_EQ(run_at(nested, 0), 21u);
  EXPECT_EQ(run_at(nested, 18), 24u);  // branch 1 ran into the next marker
}

}  // namespace
