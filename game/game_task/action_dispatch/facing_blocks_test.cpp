// The facing blocks (66, 105): the angle threshold as the guest rounds it, the folding of the
// bearing, the quarter-turn rule of 105, the request applied before the test, the empty-body
// pass over the else branch and the block mechanics; the script scans are the real ones.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/action_dispatch/two_way_block_test_fixture.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game/game_task/task_core/task_actor_slots.h"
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
constexpr u32 NO_POINT_KIND = 14;  // past the target kinds: no point is written

class FacingBlocksTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    request(1, NO_POINT_KIND, 2);  // the real choice then only copies the request
    fake_fn(gt::yaw_between_points::address, [this] {
      yaw_args = {kit::reg(R_A0), kit::reg(R_A1), kit::reg(R_A2)};
      world = {psp_load_float(kit::reg(R_A2)), psp_load_float(kit::reg(R_A2) + 4), psp_load_float(kit::reg(R_A2) + 8)};
      kit::reg(R_V0) = toward;
    });
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PLAYERS);
      kit::reg(R_V0) = kit::reg(R_A1) == PLAYER_SLOT && player_present ? PLAYER : 0;
    });
    // The area's origin: (1000, 20, 3000) for the player's area only.
    fake_fn(eb::area_point_to_world::address, [] {
      const f32 shift = kit::reg(R_A2) == PLAYER_AREA ? 1.0f : 0.0f;
      psp_store_float(kit::reg(R_A1), psp_load_float(kit::reg(R_A3)) + 1000.0f * shift);
      psp_store_float(kit::reg(R_A1) + 4, psp_load_float(kit::reg(R_A3) + 4) + 20.0f * shift);
      psp_store_float(kit::reg(R_A1) + 8, psp_load_float(kit::reg(R_A3) + 8) + 3000.0f * shift);
    });
    psp_store_u16(PLAYER + 666, PLAYER_AREA);
    for (u32 k = 0; k < 3; ++k) psp_store_float(PLAYER + 512 + 4 * k, 1.0f + k);
  }
  // A player target for command 20.
  static void player_target() { request(PLAYER_SLOT, 1, 0); }
  u32 run_at(u32 handler, const std::vector<u8>& bytes, u32 at) {
    for (u32 i = 0; i < bytes.size(); ++i) psp_store_u8(SCRIPT + i, bytes[i]);
    reg(R_A0) = ACTOR;
    reg(R_A1) = SCRIPT + at + 1;
    run(handler);
    return reg(R_V0) - SCRIPT;
  }
  // Whether the body runs for an angle of `degrees` with the bearing `b` off the facing.
  bool holds(u32 handler, u8 op, u8 degrees, u32 b) {
    const u32 facing = 0x7FFF2000;  // only the low half counts
    psp_store_u32(ACTOR + 500, facing);
    toward = 0xABCD0000 | ((facing + b) & 0xFFFF);
    const u32 next = run_at(handler, {op, 0, degrees, X, op, 1, X, op, 2, X}, 0);
    EXPECT_TRUE(next == 3 || next == 6) << next;  // the body or the else branch
    return next == 3;
  }
  static void request(u32 slot, u32 kind, u32 sub) {
    psp_store_u16(ACTOR + 1284, slot);
    psp_store_u16(ACTOR + 1286, kind);
    psp_store_u16(ACTOR + 1288, sub);
  }
  static std::vector<u32> applied() {
    return {psp_load_u16(ACTOR + 1294), psp_load_u16(ACTOR + 1290), psp_load_u16(ACTOR + 1292)};
  }
  std::vector<u32> yaw_args;
  std::vector<f32> world;
  bool player_present = true;
  u32 toward = 0;
};

const u32 BEYOND = gt::action_if_target_point_beyond_angle::address;
const u32 OUTSIDE = gt::action_if_target_point_outside_facing::address;
const u32 PLAYER_OUTSIDE = gt::action_if_target_outside_facing::address;

TEST_F(FacingBlocksTest, ThresholdsAndFolding) {
  const struct {
    s8 degrees;
    u32 b;
    bool beyond, outside;  // commands 66 and 105
  } cases[] = {
      {0, 0, true, true},
      {45, 8191, false, false},       // T = 8,192
      {45, 8192, true, true},
      {45, 0x10000 - 8191, false, false},
      {45, 0x10000 - 8192, true, true},
      {1, 181, false, false},         // T = 182
      {1, 182, true, true},
      {10, 1819, false, false},       // T = 1,820
      {89, 16201, false, false},      // T = 16,202
      {89, 16202, true, true},
      {90, 16383, false, true},       // T = 16,384: 105 runs always
      {90, 16384, true, true},
      {127, 23119, false, true},      // T = 23,120
      {127, 23120, true, true},
      {-1, 0x8000, false, true},      // T = 65,355: 66 never runs
      {-128, 0x8000, false, true},    // T = 42,235
      {120, 0x8001, true, true},      // D = 0x7FFF
      {1, 0xFFFF, false, false},      // D = 1
      {127, 0x8000, true, true},      // D stays 0x8000
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << int{c.degrees} << " " << c.b);
    EXPECT_EQ(holds(BEYOND, 66, static_cast<u8>(c.degrees), c.b), c.beyond);
    EXPECT_EQ(holds(OUTSIDE, 105, static_cast<u8>(c.degrees), c.b), c.outside);
  }
}

// Command 20 reads its angle unsigned: 180 degrees runs the body only right behind the actor,
// and above that never.
TEST_F(FacingBlocksTest, PlayerThresholds) {
  player_target();
  const struct {
    u8 degrees;
    u32 b;
    bool runs;
  } cases[] = {{0, 0, true},         {45, 8191, false},   {45, 8192, true},    {45, 0x10000 - 8192, true},
               {180, 0x8000, true},  {180, 0x7FFF, false}, {181, 0x8000, false}, {255, 0x8000, false},
               {1, 0xFFFF, false},   {120, 0x8001, true},  {90, 16384, true},   {90, 16383, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << u32{c.degrees} << " " << c.b);
    EXPECT_EQ(holds(PLAYER_OUTSIDE, 20, c.degrees, c.b), c.runs);
  }
}

TEST_F(FacingBlocksTest, PlayerBearingFromTheWorldPoints) {
  player_target();
  yaw_args.clear();
  EXPECT_TRUE(holds(PLAYER_OUTSIDE, 20, 0, 0));
  ASSERT_EQ(yaw_args.size(), 3u);
  EXPECT_EQ(yaw_args[0], ACTOR);
  EXPECT_EQ(yaw_args[1], ACTOR + 608);
  EXPECT_EQ(world, (std::vector<f32>{1001.0f, 22.0f, 3003.0f}));
  EXPECT_EQ(calls(eb::player_table_get::address), 2u);  // the test's own and the position scan's
  // The scan follows the actor's current target mode: with slot actors it reads the slot's actor.
  constexpr u32 SLOTS = 0x08C30000, SLOT_ACTOR = 0x08C40000;
  psp_store_u32(TASK_ACTOR_SLOTS_PTR, SLOTS);
  psp_store_u32(SLOTS + TASK_ACTOR_SLOTS_ACTORS + 4 * PLAYER_SLOT, SLOT_ACTOR);
  for (u32 k = 0; k < 3; ++k) psp_store_float(SLOT_ACTOR + 512 + 4 * k, 5.0f);
  psp_store_u16(ACTOR + 1290, 13);
  EXPECT_TRUE(holds(PLAYER_OUTSIDE, 20, 0, 0));
  EXPECT_EQ(world, (std::vector<f32>{1005.0f, 25.0f, 3005.0f}));
}

TEST_F(FacingBlocksTest, NoPlayerTargetSkipsTheBody) {
  const struct {
    u32 slot, kind, sub;
    bool present;
    u32 table_calls;
  } cases[] = {{PLAYER_SLOT, 2, 0, true, 0},
               {PLAYER_SLOT, 1, 1, true, 0},
               {255, 1, 0, true, 0},
               {PLAYER_SLOT, 1, 0, false, 1}};
  u32 before = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.slot << " " << c.kind << " " << c.sub << " " << c.present);
    request(c.slot, c.kind, c.sub);
    player_present = c.present;
    yaw_args.clear();
    EXPECT_FALSE(holds(PLAYER_OUTSIDE, 20, 0, 0));
    EXPECT_TRUE(yaw_args.empty());
    EXPECT_EQ(calls(eb::player_table_get::address) - before, c.table_calls);
    before = calls(eb::player_table_get::address);
  }
}

TEST_F(FacingBlocksTest, RequestAppliedBeforeTheTestOnly) {
  for (const auto& [h, op] : {std::pair{BEYOND, u8{66}}, std::pair{OUTSIDE, u8{105}}}) {
    SCOPED_TRACE(u32{op});
    yaw_args.clear();
    request(7, NO_POINT_KIND, 9);
    holds(h, op, 0, 0);
    EXPECT_EQ(applied(), (std::vector<u32>{7, NO_POINT_KIND, 9}));
    EXPECT_EQ(yaw_args, (std::vector<u32>{ACTOR, ACTOR + 512, ACTOR + 1488}));
    request(3, NO_POINT_KIND + 1, 4);  // the markers apply nothing
    run_at(h, {op, 1, X, op, 2, X}, 0);
    run_at(h, {op, 2, X}, 0);
    EXPECT_EQ(applied(), (std::vector<u32>{7, NO_POINT_KIND, 9}));
    request(1, NO_POINT_KIND, 2);
  }
}

TEST_F(FacingBlocksTest, EmptyBodyPassesOverTheElseBranch) {
  for (const auto& [h, op] : {std::pair{BEYOND, u8{66}}, std::pair{OUTSIDE, u8{105}}, std::pair{PLAYER_OUTSIDE, u8{20}}}) {
    SCOPED_TRACE(u32{op});
    if (op == 20) player_target();
    toward = psp_load_u32(ACTOR + 500) & 0xFFFF;
    // A true test: 0 degrees.
    EXPECT_EQ(run_at(h, {op, 0, 0, op, 1, X, X, op, 0, 5, X, op, 2, op, 2, X}, 0), 15u);
    EXPECT_EQ(run_at(h, {op, 0, 0, op, 1, op, 2, X}, 0), 7u);
    EXPECT_EQ(run_at(h, {op, 0, 0, op, 1, op, 0, 5, X, op, 2, op, 2, X}, 0), 13u);  // a nested block first
    EXPECT_EQ(run_at(h, {op, 0, 0, X, op, 1, op, 2, X}, 0), 3u);  // a body runs
  }
}

TEST_F(FacingBlocksTest, BlockMechanics) {
  psp_store_u32(ACTOR + 500, 0);
  toward = 0;  // straight ahead: D = 0 fails a 45-degree test
  auto run_at = [this](u32 handler, const std::vector<u8>& bytes, u32 at) { return this->run_at(handler, bytes, at); };
  expect_two_way_mechanics(run_at, BEYOND, {66, 0, 45});
  expect_two_way_mechanics(run_at, OUTSIDE, {105, 0, 45});
  player_target();
  expect_two_way_mechanics(run_at, PLAYER_OUTSIDE, {20, 0, 45});
}

}  // namespace
