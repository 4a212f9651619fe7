// Command 16: the chosen index by its selection mode (drawn from the seed, taken from the set's
// list, repaired to 0, or left), the kind-2 request it writes, the restart of the action with
// nothing to draw from, and a count past the frame's list.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"

namespace {

namespace gt = game::game_task;

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 OPS = 0x08D00000;
constexpr u32 SET = 0x08D10000, TABLE8 = 0x08D11000, ENTRY = 0x08D12000;

class TargetIndexTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    // The action's reset, as the actor core does it, of the chosen index.
    fake_fn(gt::actor_action_entry_reset::address, [] { psp_store_u8(kit::reg(R_A0) + 1332, 0xFF); });
    psp_store_u32(ACTOR + 1224, SET);
    psp_store_u32(SET + 8, TABLE8);
    psp_store_u32(TABLE8 + 4 * 6, ENTRY);
    psp_store_u8(ENTRY, 9);
  }
  // The chosen index after command 16 in mode m with index i, count n and seed s; the request
  // it writes is checked against it.
  u32 pick(u32 m, s32 i, s32 n, u32 s) {
    psp_store_u8(ACTOR + 1329, m);
    psp_store_u8(ACTOR + 1330, 6);
    psp_store_u8(ACTOR + 1332, static_cast<u32>(i));
    psp_store_u8(ACTOR + 1334, static_cast<u32>(n));
    psp_store_u16(ACTOR + 802, s);
    psp_store_u16(ACTOR + 1284, 0x5555);
    reg(R_A0) = ACTOR;
    reg(R_A1) = OPS;
    run(gt::action_pick_target_index::address);
    EXPECT_EQ(reg(R_V0), OPS);
    const u32 chosen = psp_load_u8(ACTOR + 1332);
    EXPECT_EQ(psp_load_u16(ACTOR + 1284), (chosen < 0x80 ? chosen : 0xFF00 | chosen));
    EXPECT_EQ(psp_load_u16(ACTOR + 1286), 2u);
    EXPECT_EQ(psp_load_u16(ACTOR + 1288), 1u);
    return chosen;
  }
};

TEST_F(TargetIndexTest, ByMode) {
  const struct {
    u32 mode;
    s32 index, count;
    u32 seed, want;
  } cases[] = {
      {0, -1, 5, 12, 2},       // seed mod count
      {0, 3, 5, 12, 3},        // valid: kept
      {0, 5, 5, 12, 2},        // past the count: drawn afresh
      {0, -2, 5, 12, 0xFE},    // other negatives count as valid
      {0, -1, 1, 0xFFFF, 0},
      {0, -1, 9, 0xFFFF, 0xFFFF % 9},   // one pass of eight, then one
      {0, -1, 12, 100, 100 % 12},
      {0, -1, 17, 50, 50 % 17},          // past the frame's twelve places: still seed mod count
      {0, -1, 127, 1000, 1000 % 127},
      {1, -1, 5, 12, 9},       // the first byte of the set's entry
      {1, 4, 5, 12, 4},
      {1, 5, 5, 12, 9},
      {1, -2, 5, 12, 0xFE},
      {2, 7, 5, 12, 0},        // repaired
      {2, 5, 5, 12, 0},
      {2, -1, 5, 12, 0},
      {2, 4, 5, 12, 4},
      {2, -2, 5, 12, 0xFE},
      {3, -1, 5, 12, 0xFF},    // no mode: the request only
      {3, 7, 5, 12, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.index << " " << c.count << " " << c.seed);
    EXPECT_EQ(pick(c.mode, c.index, c.count, c.seed), c.want);
  }
  EXPECT_EQ(calls(gt::actor_action_entry_reset::address), 0u);
}

TEST_F(TargetIndexTest, NothingToDrawFromRestartsTheAction) {
  for (const s32 count : {0, -1, -128}) {
    SCOPED_TRACE(count);
    psp_store_u32(ACTOR + 1592, 0);
    EXPECT_EQ(pick(0, -1, count, 12), 0xFFu);  // set to 0, then reset by the new action
    EXPECT_NE(psp_load_u32(ACTOR + 1592), 0u);
  }
  EXPECT_EQ(calls(gt::actor_action_entry_reset::address), 3u);
}

TEST_F(TargetIndexTest, ListedWithoutATableGivesZero) {
  psp_store_u32(SET + 8, 0);
  EXPECT_EQ(pick(1, -1, 5, 12), 0u);
}

TEST_F(TargetIndexTest, TheListStaysInsideTheFrame) {
  // Whatever lies above the handler's 32 bytes (the caller's frame) is left as it was, for any
  // count; the frame's own twelve places hold the list.
  const u32 top = reg(R_SP);
  for (u32 a = top; a < top + 64; a += 4) psp_store_u32(a, 0xC0FFEE00 + a);
  for (const s32 count : {12, 13, 20, 100, 127}) {
    SCOPED_TRACE(count);
    pick(0, -1, count, 7);
    for (u32 a = top; a < top + 64; a += 4) EXPECT_EQ(psp_load_u32(a), 0xC0FFEE00 + a) << std::hex << a;
    for (u32 k = 0; k < 12; ++k) EXPECT_EQ(psp_load_u8(top - 32 + 20 + k), k);
  }
}

}  // namespace
