// The selection by area (21): the first matching case in canonical form, 0xFFFF, the default,
// a count of 0 and markers reached by running; the partner block (60): status, area and no
// partner, and its block mechanics. The scans are the real ones.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/action_dispatch/area_forms.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/action_dispatch/two_way_block_test_fixture.h"
#include "game/game_task/task_core/task_core_test_fixture.h"

namespace {

namespace gt = game::game_task;

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 PARTNER = 0x08C10000;
constexpr u32 SCRIPT = 0x08D00000;
constexpr u8 X = 147;

class AreaSelectionsTest : public TaskCoreTest {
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
  // 21/0 3 (21 1 a) X (21 1 b) X (21 1 c) X [21 2 X] 21 3 X: cases at 7, 12, 17; default 20.
  static std::vector<u8> block(u32 a, u32 b, u32 c, bool with_default) {
    std::vector<u8> s = {21, 0, 3, 21, 1, static_cast<u8>(a >> 8), static_cast<u8>(a), X,
                         21, 1, static_cast<u8>(b >> 8), static_cast<u8>(b), X,
                         21, 1, static_cast<u8>(c >> 8), static_cast<u8>(c), X};
    if (with_default) s.insert(s.end(), {21, 2, X});
    s.insert(s.end(), {21, 3, X});
    return s;
  }
};

TEST_F(AreaSelectionsTest, CaseOfTheActorsArea) {
  const u32 h = gt::action_select_by_area::address;
  psp_store_u16(ACTOR + 666, 5);
  EXPECT_EQ(run_at(h, block(7, 5, 5, true), 0), 12u);
  EXPECT_EQ(run_at(h, block(7, 5, 5, true), 13), 23u);  // the next case marker: after the end
  EXPECT_EQ(run_at(h, block(1, 2, 3, true), 0), 20u);
  EXPECT_EQ(run_at(h, block(1, 2, 3, false), 0), 20u);
  EXPECT_EQ(run_at(h, block(1, 2, 3, true), 18), 23u);  // the default marker
  EXPECT_EQ(run_at(h, {21, 0, 0, 21, 2, X, 21, 3, X}, 0), 5u);
  EXPECT_EQ(run_at(h, {21, 9, X}, 0), 2u);
  // 12 is the alternate form of 4: each selects the other's case.
  psp_store_u16(AREA_SIDE_TABLE + 2 * 12, 1);
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 12, 4);
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 4, 12);
  psp_store_u16(ACTOR + 666, 12);
  EXPECT_EQ(run_at(h, block(1, 4, 3, true), 0), 12u);
  psp_store_u16(ACTOR + 666, 4);
  EXPECT_EQ(run_at(h, block(12, 4, 3, true), 0), 7u);
  psp_store_u16(ACTOR + 666, 0xFFFF);
  EXPECT_EQ(run_at(h, block(1, 0xFFFF, 3, true), 0), 12u);
}

TEST_F(AreaSelectionsTest, PartnerReadyInTheArea) {
  const u32 h = gt::action_if_partner_in_area::address;
  auto holds = [this, h] {
    const u32 next = run_at(h, {60, 0, X, 60, 1, X, 60, 2, X}, 0);
    EXPECT_TRUE(next == 2 || next == 5) << next;
    return next == 2;
  };
  psp_store_u16(ACTOR + 666, 9);
  EXPECT_FALSE(holds());
  psp_store_u32(ACTOR + 1476, PARTNER);
  psp_store_u8(PARTNER + 1209, 1);
  psp_store_u16(PARTNER + 666, 9);
  EXPECT_TRUE(holds());
  psp_store_u8(PARTNER + 1209, 2);
  EXPECT_FALSE(holds());
  psp_store_u8(PARTNER + 1209, 1);
  psp_store_u16(PARTNER + 666, 10);
  EXPECT_FALSE(holds());
  auto run_at = [this](u32 handler, const std::vector<u8>& bytes, u32 at) { return this->run_at(handler, bytes, at); };
  expect_two_way_mechanics(run_at, h, {60, 0});
}

TEST_F(AreaSelectionsTest, TargetAreaInTheKindsRange) {
  const u32 h = gt::action_if_target_area_in_range::address;
  // The kind's range for game mode 0: the list at RANGE (area 30 first).
  constexpr u32 GAME_STATE = 0x08C30000, RANGE_ROOT = 0x08C31000, RANGE = 0x08C32000;
  psp_store_u32(0x089CC438, GAME_STATE);
  psp_store_u32(ACTOR_KIND_PARAMS + 452, RANGE_ROOT);  // kind 0
  psp_store_u32(RANGE_ROOT, RANGE);
  psp_store_u16(RANGE, 30);
  psp_store_u16(RANGE + 2, 0xFFFF);
  auto fill_targets = [] {
    for (u32 f = 1284; f <= 1294; f += 2) psp_store_u16(ACTOR + f, 0x77);
  };
  const std::vector<u8> block = {3, 0, X, 3, 1, X, 3, 2, X};
  psp_store_u16(ACTOR + 666, 20);
  psp_store_u16(ACTOR + 736, 30);
  fill_targets();
  EXPECT_EQ(run_at(h, block, 0), 2u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1286), 0x77u);  // held: the targets stay
  for (u32 target : {30u, 20u, 0xFFFFu}) {  // out of range, the own area, none
    SCOPED_TRACE(target);
    psp_store_u16(RANGE, 31);
    psp_store_u16(ACTOR + 736, target);
    fill_targets();
    EXPECT_EQ(run_at(h, block, 0), 5u);
    for (u32 f = 1284; f <= 1294; f += 2) EXPECT_EQ(psp_load_u16(ACTOR + f), 0u) << f;
  }
  EXPECT_EQ(run_at(h, block, 3), 8u);             // the else marker: past the end
  EXPECT_EQ(run_at(h, {3, 1, 3, 2, X}, 0), 4u);   // ... searched from after its sub-code
  EXPECT_EQ(run_at(h, {3, 2, X}, 0), 2u);
  EXPECT_EQ(run_at(h, {3, 5, X}, 0), 1u);         // its own sub-code byte runs next
  auto run_at = [this](u32 handler, const std::vector<u8>& bytes, u32 at) { return this->run_at(handler, bytes, at); };
  psp_store_u16(ACTOR + 736, 0xFFFF);
  std::vector<u8> nested = {3, 0, 3, 0, X, 3, 1, X, 3, 2, 3, 1, X, 3, 2, X};
  EXPECT_EQ(run_at(h, nested, 0), 12u);
  EXPECT_EQ(run_at(h, {3, 0, X, 3, 1, 3, 2, X}, 0), 7u);
}

}  // namespace
