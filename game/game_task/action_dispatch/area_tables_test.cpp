// The per-kind area tables: adjacency by mode and key with its defaults, the 267-record cut, the
// canonical forms on both sides, and the range test with the actor's own area.
#include <gtest/gtest.h>

#include "game/game_task/action_dispatch/area_forms.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/eboot/game_actor.h"

namespace {

namespace gt = game::game_task;

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 KIND = 7;
constexpr u32 GAME_STATE = 0x08C10000;
constexpr u32 ROOT = 0x08C20000, KEYS = 0x08C21000, AREAS_A = 0x08C22000, AREAS_DEFAULT = 0x08C23000;
constexpr u32 RANGE_ROOT = 0x08C30000, RANGE = 0x08C31000;
constexpr u32 MODE = 2;

class AreaTablesTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, KIND);
    psp_store_u32(0x089CC438, GAME_STATE);
    psp_store_u8(GAME_STATE + 0x6AF10, MODE);
    kind(348, ROOT);
    psp_store_u32(ROOT + 4 * MODE, KEYS);
    key(0, 3, AREAS_A);
    key(1, 0xFFFFFFFF, AREAS_DEFAULT);
    link(AREAS_A, 0, 10, 0xA10);
    link(AREAS_A, 1, 20, 0xA20);
    link(AREAS_A, 2, 0xFFFF, 0xAFF);
    link(AREAS_DEFAULT, 0, 10, 0xD10);
    link(AREAS_DEFAULT, 1, 0xFFFF, 0);
    for (u32 id = 0; id < 267; ++id) psp_store_u16(AREA_COUNTERPART_TABLE + 2 * id, 0xFFFF);
    psp_store_u8(ACTOR + 1523, 3);
  }
  static void kind(u32 field, u32 value) { psp_store_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND + field, value); }
  static void key(u32 i, u32 k, u32 list) {
    psp_store_u32(KEYS + 8 * i, k);
    psp_store_u32(KEYS + 8 * i + 4, list);
  }
  static void link(u32 list, u32 i, u32 id, u32 value) {
    psp_store_u16(list + 8 * i, id);
    psp_store_u32(list + 8 * i + 4, value);
  }
  static void alternate(u32 id, u32 base) {  // id is the alternate form of base
    psp_store_u16(AREA_SIDE_TABLE + 2 * id, 1);
    psp_store_u16(AREA_COUNTERPART_TABLE + 2 * id, base);
    psp_store_u16(AREA_COUNTERPART_TABLE + 2 * base, id);
  }
  u32 adjacent_own(u32 area) {
    psp_store_u16(ACTOR + GAME_ACTOR_AREA, area);
    reg(R_A0) = ACTOR;
    run(gt::actor_adjacent_areas::address);
    return reg(R_V0);
  }
  u32 adjacent_of(u32 area) {
    reg(R_A0) = ACTOR;
    reg(R_A1) = 0xABCD0000 | area;  // only the low 16 bits
    run(gt::actor_adjacent_areas_of::address);
    return reg(R_V0);
  }
  u32 in_range(u32 area) {
    reg(R_A0) = ACTOR;
    reg(R_A1) = 0x55550000 | area;
    run(gt::actor_area_in_range::address);
    return reg(R_V0);
  }
};

TEST_F(AreaTablesTest, AdjacencyByKeyAndArea) {
  const struct {
    u32 key, area, value;
  } cases[] = {{3, 10, 0xA10}, {3, 20, 0xA20}, {3, 30, 0xAFF}, {3, 0xFFFF, 0xAFF}, {9, 10, 0xD10}, {9, 20, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.key << " " << c.area);
    psp_store_u8(ACTOR + 1523, c.key);
    EXPECT_EQ(adjacent_own(c.area), c.value);
    EXPECT_EQ(adjacent_of(c.area), c.value);
  }
}

TEST_F(AreaTablesTest, AlternateFormsMatchBothWays) {
  alternate(40, 20);  // 40 is the alternate form of 20
  EXPECT_EQ(adjacent_own(40), 0xA20u);
  link(AREAS_A, 1, 40, 0xA40);
  EXPECT_EQ(adjacent_of(20), 0xA40u);
  // A counterpart without the flag is not folded: 50 has one (10) but is a base form itself.
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 50, 10);
  EXPECT_EQ(adjacent_of(50), 0xAFFu);
}

TEST_F(AreaTablesTest, NoTablesAndTheRecordLimit) {
  kind(348, 0);
  psp_store_u32(0x089CC438, 0);  // not read
  EXPECT_EQ(adjacent_own(10), 0u);
  EXPECT_EQ(adjacent_of(10), 0u);
  psp_store_u32(0x089CC438, GAME_STATE);
  kind(348, ROOT);
  psp_store_u32(ROOT + 4 * MODE, 0);  // a mode without a key list
  EXPECT_EQ(adjacent_of(10), 0u);
  psp_store_u32(ROOT + 4 * MODE, KEYS);
  // 267 records without the area or an end: 0, the 268th (the area) is never read.
  for (u32 i = 0; i < 267; ++i) link(AREAS_A, i, 100, 0x1);
  link(AREAS_A, 267, 10, 0xBAD);
  EXPECT_EQ(adjacent_of(10), 0u);
  link(AREAS_A, 266, 10, 0x266);
  EXPECT_EQ(adjacent_of(10), 0x266u);
}

TEST_F(AreaTablesTest, RangeOfTheKind) {
  psp_store_u16(ACTOR + GAME_ACTOR_AREA, 5);
  EXPECT_EQ(in_range(5), 1u);  // the own area, without a range table
  EXPECT_EQ(in_range(6), 0u);
  kind(452, RANGE_ROOT);
  EXPECT_EQ(in_range(6), 0u);  // no list for the mode
  psp_store_u32(RANGE_ROOT + 4 * MODE, RANGE);
  psp_store_u16(RANGE, 0xFFFF);
  EXPECT_EQ(in_range(6), 0u);  // an empty list
  psp_store_u16(RANGE, 8);
  psp_store_u16(RANGE + 2, 6);
  psp_store_u16(RANGE + 4, 0xFFFF);
  EXPECT_EQ(in_range(6), 1u);
  EXPECT_EQ(in_range(8), 1u);
  EXPECT_EQ(in_range(9), 0u);
  alternate(30, 8);
  EXPECT_EQ(in_range(30), 1u);
  // The own area matches only as stored: its alternate form goes through the list.
  alternate(31, 5);
  EXPECT_EQ(in_range(31), 0u);
}

}  // namespace
