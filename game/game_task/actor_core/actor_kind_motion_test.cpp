// Motion start from the kind's own motion table.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/task_core/task_core_test_fixture.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 ACTOR = 0x08C00000;
constexpr u32 VT = 0x08C10000;
constexpr u32 TABLE = 0x08C20000;
constexpr u32 KIND = 14;

class ActorKindMotionTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u32(ACTOR, VT);
    psp_store_u8(ACTOR + 488, KIND);
    psp_store_u32(0x09BD3780 + 4 * KIND, TABLE);
    // Slot +32 of the method table is the motion data method. The fake adds the code to a fixed
    // base, so the data address handed on to the layer start still tells which code was asked for.
    psp_store_u32(VT + 32, 0x08F00000);
    fake_fn(0x08F00000, [this] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
      kit::reg(R_V0) = 0x08E00000 + kit::reg(R_A1);  // the bank of the code
    });
    // The start call must get the animator at +128 and zeros for start and half blend, which the
    // code under test stores in the actor and then reads back.
    fake_logged(eb::anim_layer_motion_start::address, "start", [] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR + 128);
      EXPECT_EQ(kit::reg(R_A2), 0u);
      EXPECT_EQ(kit::reg(R_A3), 0u);
    });
  }
  struct Start {
    u32 layer, code;
    bool operator==(const Start&) const = default;
  };
  // The motions started: the layer (t0) and the code (a1, from its bank), in order.
  std::vector<Start> started() const {
    std::vector<Start> out;
    for (const guest_call& c : calls_of(eb::anim_layer_motion_start::address)) {
      out.push_back({c.arg(4), c.arg(1) - 0x08E00000});
    }
    return out;
  }
};

// A selector of 0 to 2 picks that one layer, and none if the actor has too few: selector 2 with
// two layers starts nothing. Other values, 0xFF among them once sign-extended, pick every layer.
// The code is 1000 + 200 * layer + 37, so layer 1 gets 1237.
TEST_F(ActorKindMotionTest, SelectorPicksTheLayers) {
  const struct { u32 layers; u8 selector; std::vector<Start> starts; } cases[] = {
      {2, 1, {{1, 1237}}},
      {2, 2, {}},
      {3, 0xFF, {{0, 1037}, {1, 1237}, {2, 1437}}},
      {4, 3, {{0, 1037}, {1, 1237}, {2, 1437}, {3, 1637}}},
      {0, 0xFF, {}},
      {3, 0, {{0, 1037}}},
  };
  for (const auto& c : cases) {
    call_log.clear();
    psp_store_u16(ACTOR + 418, c.layers);
    // Marker values, so that a layer the selector passes over can be seen to keep its fields.
    for (u32 i = 0; i < 4; ++i) {
      psp_store_u16(ACTOR + 804 + 2 * i, 77);
      psp_store_u16(ACTOR + 812 + 2 * i, 5);
      psp_store_u16(ACTOR + 820 + 2 * i, 5);
    }
    const u32 record = TABLE + 8 * 3;
    psp_store_u8(record + 0, 37);
    psp_store_u8(record + 1, c.selector);
    // The next blend byte is sign-extended, so 0xFF becomes 0xFFFF. It is stored after the loop,
    // hence even with no layers.
    psp_store_u8(record + 7, 0xFF);
    psp_store_u16(ACTOR + 1596, 9);
    reg(R_A0) = ACTOR;
    reg(R_A1) = 3;
    run(gt::actor_set_motion_from_kind_table::address);
    EXPECT_EQ(started(), c.starts) << c.layers << " " << int(c.selector);
    for (u32 i = 0; i < 4; ++i) {
      bool touched = false;
      for (const auto& s : c.starts) touched |= s.layer == i;
      EXPECT_EQ(psp_load_u16(ACTOR + 804 + 2 * i), touched ? 1037u + 200 * i : 77u) << i;
      EXPECT_EQ(psp_load_u16(ACTOR + 812 + 2 * i), touched ? 0u : 5u) << i;
      EXPECT_EQ(psp_load_u16(ACTOR + 820 + 2 * i), touched ? 0u : 5u) << i;
    }
    EXPECT_EQ(psp_load_u16(ACTOR + 1596), 0xFFFFu);
  }
  // A positive byte keeps its value: 0x12 stays 0x12.
  psp_store_u8(TABLE + 7, 0x12);
  psp_store_u8(TABLE + 1, 9);
  psp_store_u16(ACTOR + 418, 1);
  reg(R_A0) = ACTOR;
  reg(R_A1) = 0;
  run(gt::actor_set_motion_from_kind_table::address);
  EXPECT_EQ(psp_load_u16(ACTOR + 1596), 0x12u);
}

}  // namespace
