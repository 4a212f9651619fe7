// Target position lookup: the slot array under target mode 13 with selector 0, the player list
// otherwise, no target, out-of-range indices, empty slots, and a target at the origin.
#include <gtest/gtest.h>

#include "game/game_task/task_core/task_actor_slots.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 SLOTS = 0x08C10000;
constexpr u32 PLAYERS = 0x08C20000;
constexpr u32 TARGET = 0x08C30000;
constexpr u32 OUT = 0x08C40000;
// Prefilled into the output before each lookup, so that a word the handler left alone can be told
// from a copied one.
constexpr u32 GUARD = 0x7F7F7F7F;

class TargetPositionTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(TASK_ACTOR_SLOTS_PTR, SLOTS);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    // Entry 19 gets the same TARGET that the faked player list returns for 2, so both routes must
    // yield the same position.
    psp_store_u32(SLOTS + TASK_ACTOR_SLOTS_ACTORS + 4 * 19, TARGET);
    psp_store_float(TARGET + 512, 1.5f);
    psp_store_float(TARGET + 516, -2.0f);
    psp_store_float(TARGET + 520, 3.25f);
    // Player slot 2 is TARGET; the others are empty.
    fake_fn(eb::player_table_get::address, [] {
      EXPECT_EQ(kit::reg(R_A0), PLAYERS);
      kit::reg(R_V0) = kit::reg(R_A1) == 2 ? TARGET : 0;
    });
  }
  // Index and selector go into the registers at full width, so a case can set bits above the low
  // byte: 0x113 with selector 0x100 is read as index 19 with selector 0.
  u32 lookup(u32 index, u32 selector, u32 mode) {
    psp_store_u16(ACTOR + 1290, mode);
    for (u32 k = 0; k < 3; ++k) psp_store_u32(OUT + 4 * k, GUARD);
    reg(R_A0) = ACTOR;
    reg(R_A1) = index;
    reg(R_A2) = OUT;
    reg(R_A3) = selector;
    run(gt::target_slot_position_get::address);
    return reg(R_V0);
  }
};

TEST_F(TargetPositionTest, FindsByListAndCopiesThePosition) {
  // The call count tells whether the player list was asked. Index 255 ends the lookup before that
  // on either route, while 200 under mode 12 reaches the list and gets 0 back. Selector 0x80
  // bypasses the slot array even in mode 13.
  const struct {
    u32 index, selector, mode, found, player_calls;
  } cases[] = {
      {19, 0, 13, 1, 0},   {0x113, 0x100, 13, 1, 0}, {18, 0, 13, 0, 0},  {20, 0, 13, 0, 0}, {254, 0, 13, 0, 0},
      {255, 0, 13, 0, 0},  {2, 0, 1, 1, 1},          {2, 1, 13, 1, 1},   {2, 0x80, 13, 1, 1}, {0x302, 0, 0, 1, 1},
      {3, 0, 0, 0, 1},     {200, 0, 12, 0, 1},       {255, 0, 0, 0, 0},  {255, 5, 13, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "index " << c.index << " selector " << c.selector << " mode " << c.mode);
    const u32 before = calls(eb::player_table_get::address);
    EXPECT_EQ(lookup(c.index, c.selector, c.mode), c.found);
    EXPECT_EQ(calls(eb::player_table_get::address) - before, c.player_calls);
    if (c.found) {
      EXPECT_EQ(psp_load_float(OUT), 1.5f);
      EXPECT_EQ(psp_load_float(OUT + 4), -2.0f);
      EXPECT_EQ(psp_load_float(OUT + 8), 3.25f);
    } else {
      EXPECT_EQ(psp_load_u32(OUT), GUARD);
      EXPECT_EQ(psp_load_u32(OUT + 8), GUARD);
    }
  }
}

// Success depends on the actor pointer being nonzero, not on the coordinates read through it.
TEST_F(TargetPositionTest, TargetAtTheOriginIsFound) {
  for (u32 k = 0; k < 3; ++k) psp_store_u32(TARGET + 512 + 4 * k, 0);
  psp_store_u32(TARGET + 516, 0x80000000);  // -0.0 copied bit for bit
  EXPECT_EQ(lookup(19, 0, 13), 1u);
  EXPECT_EQ(psp_load_u32(OUT), 0u);
  // Compared as bits, because a float comparison takes -0.0 and 0.0 as equal and would miss a lost
  // sign.
  EXPECT_EQ(psp_load_u32(OUT + 4), 0x80000000u);
}

}  // namespace
