// Command 14: the operand in the current variant's form (unchanged, its counterpart, or without
// one), 0xFFFF, and the block mechanics; the scans are the real ones.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/action_dispatch/two_way_block_test_fixture.h"
#include "game/game_task/actor_core/area_remap.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/area_manager.h"

namespace {

namespace gt = game::game_task;

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 MANAGER = 0x08C10000;
constexpr u32 SCRIPT = 0x08D00000;
constexpr u8 X = 147;
constexpr u32 MAP = 3;

class AreaBlockTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(AREA_MANAGER_PTR, MANAGER);
    psp_store_u32(MANAGER + AREA_MANAGER_ZONE_SET, MAP);
    psp_store_u16(MAP_VARIANT_TABLE + 2 * MAP, 0);  // not 0xFFFF: the current variant is 1
    for (u32 id = 0; id < 267; ++id) {
      psp_store_u16(AREA_SIDE_TABLE + 2 * id, 0);
      psp_store_u16(AREA_COUNTERPART_TABLE + 2 * id, 0xFFFF);
    }
  }
  u32 run_at(u32 handler, const std::vector<u8>& bytes, u32 at) {
    for (u32 i = 0; i < bytes.size(); ++i) psp_store_u8(SCRIPT + i, bytes[i]);
    reg(R_A0) = ACTOR;
    reg(R_A1) = SCRIPT + at + 1;
    run(handler);
    return reg(R_V0) - SCRIPT;
  }
  bool holds(u32 area) {
    const u32 next = run_at(gt::action_if_area_is::address,
                            {14, 0, static_cast<u8>(area >> 8), static_cast<u8>(area), X, 14, 1, X, 14, 2, X}, 0);
    EXPECT_TRUE(next == 4 || next == 7) << next;
    return next == 4;
  }
};

TEST_F(AreaBlockTest, OperandInTheCurrentForm) {
  psp_store_u16(ACTOR + 666, 0x0105);
  psp_store_u16(AREA_SIDE_TABLE + 2 * 0x0105, 1);
  EXPECT_TRUE(holds(0x0105));   // the operand's flag is the current one: unchanged
  EXPECT_FALSE(holds(0x0501));  // high byte first
  // 20's counterpart in the current variant is 40.
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 20, 40);
  psp_store_u16(ACTOR + 666, 40);
  EXPECT_TRUE(holds(20));
  psp_store_u16(ACTOR + 666, 20);
  EXPECT_FALSE(holds(20));
  psp_store_u16(ACTOR + 666, 21);
  EXPECT_TRUE(holds(21));  // no counterpart: unchanged
  EXPECT_FALSE(holds(0xFFFF));
  psp_store_u16(ACTOR + 666, 0xFFFF);
  EXPECT_TRUE(holds(0xFFFF));
}

TEST_F(AreaBlockTest, BlockMechanics) {
  psp_store_u16(ACTOR + 666, 7);
  auto run_at = [this](u32 handler, const std::vector<u8>& bytes, u32 at) { return this->run_at(handler, bytes, at); };
  expect_two_way_mechanics(run_at, gt::action_if_area_is::address, {14, 0, 0, 8});
}

}  // namespace
