// Command 19's player target request and the range switch 131: bands by thresholds (equal,
// negative, NaN), no distance, slot actors for mode 13, N = 0, the stored distance, and the
// markers reached by running; the scans are the real ones.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "game/game_task/action_dispatch/action_targets.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/task_core/task_actor_slots.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 OTHER = 0x08C10000;
constexpr u32 SLOTS = 0x08C20000;
constexpr u32 SCRIPT = 0x08D00000;
constexpr u8 X = 147;

class RangeTargetTest : public TaskCoreTest {
 protected:
  u32 run_at(const std::vector<u8>& bytes, u32 at) {
    for (u32 i = 0; i < bytes.size(); ++i) psp_store_u8(SCRIPT + i, bytes[i]);
    reg(R_A0) = ACTOR;
    reg(R_A1) = SCRIPT + at + 1;
    run(gt::action_select_by_target_range::address);
    return reg(R_V0) - SCRIPT;
  }
  // 131/0 N, then N + 1 branches of one X each, 131/255, X: branch c's X at 5 + 3c.
  static std::vector<u8> block(u8 n) {
    std::vector<u8> s = {131, 0, n};
    for (u32 k = 0; k <= n; ++k) s.insert(s.end(), {131, static_cast<u8>(k + 1), X});
    s.insert(s.end(), {131, 255, X});
    return s;
  }
  static void thresholds(f32 a, f32 b, f32 c = 0.0f, f32 d = 0.0f) {
    const f32 t[] = {a, b, c, d};
    for (u32 i = 0; i < 4; ++i) psp_store_float(ACTOR + 1608 + 4 * i, t[i]);
  }
};

TEST_F(RangeTargetTest, ChosenPlayerBecomesTheRequest) {
  for (u32 slot : {2u, 0x13u, NO_PLAYER_SLOT}) {
    SCOPED_TRACE(slot);
    psp_store_u8(ACTOR + GAME_ACTOR_CHOSEN_PLAYER, slot);
    psp_store_u16(ACTOR + GAME_ACTOR_REQUEST_PARAM, 9);
    reg(R_A0) = ACTOR;
    reg(R_A1) = SCRIPT + 7;
    run(gt::action_target_chosen_player::address);
    EXPECT_EQ(reg(R_V0), SCRIPT + 7);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_MODE), 1u);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_PARAM), 0u);
    EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_INDEX), slot == NO_PLAYER_SLOT ? NO_PLAYER_SLOT : slot & 15);
  }
}

TEST_F(RangeTargetTest, BandsOfTheDistance) {
  psp_store_u8(ACTOR + GAME_ACTOR_CHOSEN_PLAYER, 0x12);  // slot 2
  const f32 nan = std::numeric_limits<f32>::quiet_NaN();
  const struct {
    f32 t0, t1, distance;
    u32 branch;
  } cases[] = {{5.0f, 12.0f, 5.0f, 0}, {5.0f, 12.0f, 7.5f, 1}, {5.0f, 12.0f, 20.0f, 2},
               {-1.0f, 10.0f, 3.0f, 1}, {nan, 10.0f, 3.0f, 1},  {5.0f, 12.0f, nan, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.t0 << " " << c.t1 << " " << c.distance);
    thresholds(c.t0, c.t1);
    psp_store_float(ACTOR + 1624 + 8, c.distance);
    EXPECT_EQ(run_at(block(2), 0), 5 + 3 * c.branch);
  }
  EXPECT_EQ(psp_load_u32(ACTOR + 708), psp_load_u32(ACTOR + 1624 + 8));
  // N = 0: branch 0 for any distance.
  EXPECT_EQ(run_at(block(0), 0), 5u);
}

TEST_F(RangeTargetTest, NoDistanceTakesTheLastBranch) {
  thresholds(100.0f, 200.0f, 300.0f);
  psp_store_float(ACTOR + 708, 42.0f);
  psp_store_u8(ACTOR + GAME_ACTOR_CHOSEN_PLAYER, NO_PLAYER_SLOT);
  EXPECT_EQ(run_at(block(3), 0), 14u);
  psp_store_u8(ACTOR + GAME_ACTOR_CHOSEN_PLAYER, 1);
  psp_store_float(ACTOR + 1624 + 4, -1.0f);
  EXPECT_EQ(run_at(block(3), 0), 14u);
  EXPECT_EQ(psp_load_float(ACTOR + 708), 42.0f);  // left as it was
  // Mode 13: the task's actor of the slot, or none.
  psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_MODE, 13);
  psp_store_u32(TASK_ACTOR_SLOTS_PTR, SLOTS);
  EXPECT_EQ(run_at(block(3), 0), 14u);
  psp_store_u32(SLOTS + TASK_ACTOR_SLOTS_ACTORS + 4, OTHER);
  for (u32 k = 0; k < 3; ++k) psp_store_float(ACTOR + 512 + 4 * k, 1.0f);
  psp_store_float(OTHER + 512, 1.0f + 120.0f);
  psp_store_float(OTHER + 516, 1.0f + 160.0f);  // 200 away
  psp_store_float(OTHER + 520, 1.0f);
  EXPECT_EQ(run_at(block(3), 0), 8u);  // 200 <= 200: branch 1
  EXPECT_NEAR(psp_load_float(ACTOR + 708), 200.0f, 1e-3f);
}

TEST_F(RangeTargetTest, MarkersReachedByRunning) {
  const std::vector<u8> s = block(2);  // markers at 3, 6, 9; end at 12
  EXPECT_EQ(run_at(s, 6), 14u);
  EXPECT_EQ(run_at(s, 9), 14u);
  EXPECT_EQ(run_at(s, 12), 14u);
  EXPECT_EQ(run_at({131, 6, X}, 0), 2u);
  // A nested range switch in a passed branch is passed over whole.
  psp_store_u8(ACTOR + GAME_ACTOR_CHOSEN_PLAYER, NO_PLAYER_SLOT);
  const std::vector<u8> nested = {131, 0, 1, 131, 1, 131, 0, 0, 131, 1, X, 131, 255, 131, 2, X, 131, 255, X};
  EXPECT_EQ(run_at(nested, 0), 15u);
}

}  // namespace
