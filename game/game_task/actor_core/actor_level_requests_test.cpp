// The actor's level requests and the area remap of its quiet areas.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/actor_core/actor_vitals.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/actor_kind_params.h"

namespace {

namespace gt = game::game_task;

// Runs the level request step on a hand-built actor in emulated memory and checks which request it
// posts. SetUp lays out the kind's parameters, its value record and the map variant; each case
// then sets the level, request bytes and status, and apply() runs the code and turns the outcome
// into the served list. The actor's memory carries over from one case to the next, so a case must
// rewrite the fields an earlier run changed.
constexpr u32 ACTOR = 0x08C00000;
constexpr u32 KIND = 21;
constexpr u32 PARAMS = ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND;
constexpr u32 QUIET = 0x08C20000;
constexpr u32 AREA_MANAGER = 0x08C30000;

class ActorLevelRequestsTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u8(ACTOR + 488, KIND);
    // The index byte is sign-extended, so 0xFF selects the record 8 bytes before the table. Its
    // bytes 0x10 to 0x14 belong, in offset order, to levels 128, 96, 80, 64 and 112, hence 0x14
    // for level 112.
    psp_store_u8(PARAMS + 338, 0xFF);  // record -1
    for (u32 i = 0; i < 5; ++i) psp_store_u8(0x09BCCA88 - 8 + i, 0x10 + i);
    psp_store_u32(0x09A4F060, AREA_MANAGER);
    psp_store_u32(AREA_MANAGER + 644, 3);
    psp_store_u16(MAP_VARIANT_TABLE + 6, 1);  // map 3: variant 1
  }
  // Runs the requests and reads back the request they posted (pending byte, code, priority).
  void apply() {
    psp_store_u8(ACTOR + 1348, 0);
    // A marker no record byte uses, so an unserved run can be told from one that wrote a value.
    psp_store_u8(ACTOR + 1349, 0xEE);
    psp_store_u32(ACTOR + 1592, 0x100);
    reg(R_A0) = ACTOR;
    run(gt::actor_apply_level_requests::address);
    served.clear();
    if (psp_load_u8(ACTOR + 1348) == 1) {
      served.push_back({psp_load_u8(ACTOR + 1349), psp_load_u8(ACTOR + 1341)});
      // Serving adds bit 0x10 and keeps what was there: 0x100 becomes 0x110.
      EXPECT_EQ(psp_load_u32(ACTOR + 1592), 0x110u);
    } else {
      EXPECT_EQ(psp_load_u8(ACTOR + 1349), 0xEEu);
      EXPECT_EQ(psp_load_u32(ACTOR + 1592), 0x100u);
    }
  }
  struct Served {
    u32 value, level;
    bool operator==(const Served&) const = default;
  };
  std::vector<Served> served;
};

TEST_F(ActorLevelRequestsTest, TheHighestRequestAboveTheLevelIsServed) {
  // requests: 128, 112, 96, 80, 64
  const struct { u32 level; u8 requests[5]; u32 status; std::vector<Served> served; u32 level_after; u32 r112_after; } cases[] = {
      {128, {1, 1, 1, 1, 1}, 0, {}, 128, 1},
      {96, {0, 0, 1, 1, 0}, 0, {}, 96, 0},
      {96, {0, 1, 1, 1, 0}, 0, {{0x14, 112}}, 112, 0},
      {0, {1, 0, 0, 0, 1}, 0, {{0x10, 128}}, 128, 0},
      {112, {1, 0, 0, 0, 0}, 0, {{0x10, 128}}, 128, 0},
      {112, {0, 1, 1, 1, 1}, 0, {}, 112, 1},
      {0, {0, 0, 1, 1, 1}, 0, {{0x11, 96}}, 96, 0},
      {0, {0, 0, 0, 1, 1}, 0, {{0x12, 80}}, 80, 0},
      {80, {0, 0, 0, 1, 1}, 0, {}, 80, 0},
      {0, {0, 0, 0, 0, 1}, 0, {{0x13, 64}}, 64, 0},
      {0, {0, 0, 0, 0, 1}, 2, {}, 0, 0},
      {64, {0, 0, 0, 0, 1}, 0, {}, 64, 0},
      {0, {0, 0, 0, 0, 0}, 0, {}, 0, 0},
  };
  for (const auto& c : cases) {
    psp_store_u8(ACTOR + 1341, c.level);
    for (u32 i = 0; i < 5; ++i) psp_store_u8(ACTOR + 1350 + i, c.requests[i]);
    psp_store_u8(ACTOR + 1209, c.status);
    apply();
    EXPECT_EQ(served, c.served) << c.level;
    EXPECT_EQ(psp_load_u8(ACTOR + 1341), c.level_after) << c.level;
    EXPECT_EQ(psp_load_u8(ACTOR + 1351), c.r112_after) << c.level;
    // Index 1, the 112 request, is skipped because serving it clears its byte; the other requests
    // stay set.
    for (u32 i : {0u, 2u, 3u, 4u}) EXPECT_EQ(psp_load_u8(ACTOR + 1350 + i), c.requests[i]) << c.level;
  }
}

// With map variant 1 the list 5, 8 resolves to areas 5 and 9, so area 8 itself still serves.
// Status 0 or a null list bypasses the scan.
TEST_F(ActorLevelRequestsTest, TopFlagAndQuietAreasHoldTheLevel) {
  psp_store_u32(PARAMS + 424, QUIET);
  psp_store_u16(QUIET + 0, 5);
  psp_store_u16(QUIET + 2, 8);
  psp_store_u16(QUIET + 4, 0xFFFF);
  psp_store_u16(0x09CE5008 + 2 * 5, 1);       // area 5 is of variant 1: kept
  psp_store_u16(0x09CE5008 + 2 * 8, 0);       // area 8 is of variant 0: its counterpart 9
  psp_store_u16(0x09CE5220 + 2 * 8, 9);
  const struct { u32 top, status, area; bool list; bool serves; } cases[] = {
      {1, 0, 7, true, false}, {0, 1, 5, true, false}, {0, 1, 9, true, false}, {0, 1, 8, true, true},
      {0, 0, 5, true, true},  {0, 1, 7, true, true},  {0, 1, 5, false, true},
  };
  for (const auto& c : cases) {
    psp_store_u8(ACTOR + 1217, c.top ? 0x80 : 0x7F);  // only the top level bit holds the level
    psp_store_u32(PARAMS + 424, c.list ? QUIET : 0);
    // A served case leaves the level at 128, which would stop the next run at its first check.
    psp_store_u8(ACTOR + 1341, 0);
    psp_store_u8(ACTOR + 1350, 1);
    psp_store_u8(ACTOR + 1209, c.status);
    psp_store_u16(ACTOR + 666, c.area);
    apply();
    EXPECT_EQ(served.size(), c.serves ? 1u : 0u) << c.top << " " << c.status << " " << c.area;
  }
  // An empty list serves the requests.
  psp_store_u16(QUIET, 0xFFFF);
  psp_store_u8(ACTOR + 1217, 0);
  psp_store_u32(PARAMS + 424, QUIET);
  psp_store_u8(ACTOR + 1341, 0);
  psp_store_u8(ACTOR + 1209, 1);
  apply();
  EXPECT_EQ(served.size(), 1u);
}

}  // namespace
