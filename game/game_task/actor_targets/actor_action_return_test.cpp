// The motion start with its layer-1 copy and the return to action (0, 1).
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/game_task/task_core/task_core_test_fixture.h"

namespace {

namespace gt = game::game_task;

// Scratch guest memory for one actor, its method table and a fake method. The tests reach actor
// fields by plain byte offsets instead of the named record constants, so a shifted constant shows
// up as a failure.
constexpr u32 ACTOR = 0x08C00000;
constexpr u32 VT = 0x08C7C000;
constexpr u32 CHANGE = 0x08C7D000;  // the class's change-action method, slot +136

struct LayerStart {
  u32 a0, a1, a2, a3, t0;
};

class ActionReturnTest : public TaskCoreTest {};

// Both motion routines are faked: the primary one records its arguments and plants a layer-0 code,
// the layer one records what the routine under test passes on.
TEST_F(ActionReturnTest, LayerOneCopiesOnlyTheMappedMotionNumbers) {
  struct Case {
    u8 copy;
    u16 code;   // what the primary start leaves on layer 0
    u32 layer1; // 0: nothing started on layer 1
  };
  const Case cases[] = {
      {1, 1001, 1201}, {1, 1002, 1202}, {1, 1003, 1203}, {1, 1005, 1205}, {1, 1009, 1209},
      {1, 1010, 1210}, {1, 1011, 1211}, {1, 1000, 0},    {1, 1004, 0},    {1, 1006, 0},
      {1, 1007, 0},    {1, 1008, 0},    {1, 1012, 0},    {1, 1201, 0},    {0, 1009, 0},
      {0xFF, 1005, 1205},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    psp_store_u8(ACTOR + 1048, c.copy);
    std::vector<LayerStart> primary, layer;
    // The routine reads the code at +804 only after the primary start returns, so the fake has to
    // write it. Both fakes are set again on each pass because they capture that pass's vectors by
    // reference.
    fake_fn(gt::actor_set_motion::address, [&, c] {
      primary.push_back({reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), 0});
      psp_store_u16(ACTOR + 804, c.code);
    });
    fake_fn(gt::actor_set_layer_motion::address, [&] {
      layer.push_back({reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)});
    });
    reg(R_A0) = ACTOR;
    reg(R_A1) = 3;  // the record index, not the code, is what the mapping must ignore
    reg(R_A2) = 12;
    reg(R_A3) = 7;
    run(gt::actor_set_motion_with_layer1::address);
    ASSERT_EQ(primary.size(), 1u);
    EXPECT_EQ(primary[0].a0, ACTOR);
    EXPECT_EQ(primary[0].a1, 3u);
    EXPECT_EQ(primary[0].a2, 12u);
    EXPECT_EQ(primary[0].a3, 7u);
    if (c.layer1 == 0) {
      EXPECT_TRUE(layer.empty());
    } else {
      ASSERT_EQ(layer.size(), 1u);
      EXPECT_EQ(layer[0].a0, ACTOR);
      EXPECT_EQ(layer[0].a1, c.layer1);
      EXPECT_EQ(layer[0].a2, 12u);
      EXPECT_EQ(layer[0].a3, 7u);
      EXPECT_EQ(layer[0].t0, 1u);
    }
  }
}

TEST_F(ActionReturnTest, EnterAction01StoresFirstThenChangesActionThroughTheClass) {
  // Only bit 1 may be cleared: 0xFFFFFFFF becomes 0xFFFFFFFD, 0 stays 0 and 2 becomes 0.
  for (u32 word : {0xFFFFFFFFu, 0u, 0x2u}) {
    SCOPED_TRACE(word);
    psp_store_u32(ACTOR, VT);
    psp_store_u32(VT + 136, CHANGE);
    // The starting values differ from the expected ones (0.25 against 1.0, 9 against 0, 0 against
    // 1), so a missing store cannot pass unnoticed.
    psp_store_float(ACTOR + 1200, 0.25f);
    psp_store_u8(ACTOR + 640, 9);
    psp_store_u32(ACTOR + 1040, word);
    psp_store_u8(ACTOR + 1205, 0);
    int ran = 0;
    fake_fn(CHANGE, [&] {
      ++ran;
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 1u);
      EXPECT_EQ(reg(R_A3), 0u);
      // The method sees every store already made.
      EXPECT_EQ(std::bit_cast<u32>(psp_load_float(ACTOR + 1200)), 0x3F800000u);
      EXPECT_EQ(psp_load_u8(ACTOR + 640), 0u);
      EXPECT_EQ(psp_load_u32(ACTOR + 1040), word & 0xFFFFFFFDu);
      EXPECT_EQ(psp_load_u8(ACTOR + 1205), 1u);
      reg(R_V0) = 0x5A5A;
    });
    reg(R_A0) = ACTOR;
    run(gt::actor_enter_action_0_1::address);
    // The checks inside the fake count only if it ran, and it must run exactly once. Its result
    // then reaches the caller unchanged because the routine jumps to the method.
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(reg(R_V0), 0x5A5Au);
    EXPECT_EQ(psp_load_u32(ACTOR + 1040), word & 0xFFFFFFFDu);
  }
}

}  // namespace
