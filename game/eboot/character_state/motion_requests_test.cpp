// Layer motion requests: the records and bits stored, the pair request, and starting motions on
// one or all layers.
#include <gtest/gtest.h>

#include <bit>
#include <initializer_list>
#include <vector>

#include "game/kit/call_rows_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;

// Calls the motion request routines on an object in guest memory and checks the halfwords and flag
// word they leave there. The request tests first fill the record area with a marker so that stray
// writes show. The start tests replace the virtual lookup and model_layer_byte296_set with fakes
// that check or record their arguments; SetUp makes the lookup reachable through the object's
// first word.
constexpr u32 OBJECT = 0x08B00000;
constexpr u32 VTABLE = 0x08C00000;
constexpr u32 LAYER_MOTION = 0x08C10000;

class MotionRequestsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    psp_store_u32(OBJECT, VTABLE);
    psp_store_u32(VTABLE + 32, LAYER_MOTION);
  }
  // Motion codes lie at 804, parameters at 812 and half blends at 820, two bytes per layer for
  // four layers.
  static u32 h(u32 o) { return psp_load_u16(OBJECT + o); }
};

TEST_F(MotionRequestsTest, LayerRequestStoresHalfTheBlendAndClearsTheLayerBit) {
  struct Case { u32 entry, layer, blend, half, flags_after; };
  // Layer 0 clears bit 0x80, while layers 1 to 3 share 0x100. 0xFFFFFFF9 is -7 and halves to -3,
  // stored as 0xFFFD; an arithmetic shift would give -4.
  const Case cases[] = {
      {eb::actor_layer_motion_set::address, 0, 8, 4, 0xFFFFFF7F},
      {eb::actor_layer_motion_set::address, 1, 7, 3, 0xFFFFFEFF},
      {eb::psp_func_088D5C2C::address, 2, 0xFFFFFFF9, 0xFFFD, 0xFFFFFEFF},
      {eb::actor_layer_motion_set::address, 3, 0xFFFFFFFF, 0, 0xFFFFFEFF},
      {eb::psp_func_088D5C2C::address, 0, 0x80000001, 0x0001, 0xFFFFFF7F},  // -0x3FFFFFFF
  };
  for (const Case& c : cases) {
    for (u32 o = 804; o < 828; o += 2) psp_store_u16(OBJECT + o, 0xEEEE);
    psp_store_u32(OBJECT + 1556, 0xFFFFFFFF);
    reg(R_A0) = OBJECT;
    reg(R_A1) = 0x10266;
    reg(R_A2) = c.blend;
    reg(R_A3) = 0x20009;
    reg(R_T0) = c.layer;
    call(c.entry);
    EXPECT_EQ(h(804 + 2 * c.layer), 0x0266u);
    EXPECT_EQ(h(820 + 2 * c.layer), c.half) << c.blend;
    EXPECT_EQ(h(812 + 2 * c.layer), 0x0009u);
    EXPECT_EQ(psp_load_u32(OBJECT + 1556), c.flags_after);
    // Of the twelve marked halfwords the request writes three, so nine must still hold 0xEEEE.
    u32 untouched = 0;
    for (u32 o = 804; o < 828; o += 2) untouched += h(o) == 0xEEEE;
    EXPECT_EQ(untouched, 9u);
  }
}

TEST_F(MotionRequestsTest, PairRequestFillsLayersZeroAndOne) {
  for (u32 entry : std::initializer_list<u32>{eb::actor_layer_motion_pair_set::address,
                                              eb::actor_layer_motion_code_set::address}) {
    for (u32 o = 804; o < 828; o += 2) psp_store_u16(OBJECT + o, 0xEEEE);
    // 0x181 holds both layer bits and bit 0, which must survive as 0x1.
    psp_store_u32(OBJECT + 1556, 0x181);
    reg(R_A0) = OBJECT;
    reg(R_A1) = 614;
    reg(R_A2) = 0xFFFFFFF9;
    reg(R_A3) = 8;
    call(entry);
    EXPECT_EQ(h(804), 614u);
    EXPECT_EQ(h(806), 714u);
    EXPECT_EQ(h(820), 0xFFFDu);
    EXPECT_EQ(h(822), 0xFFFDu);
    EXPECT_EQ(h(812), 8u);
    EXPECT_EQ(h(814), 8u);
    EXPECT_EQ(h(808), 0xEEEEu);
    EXPECT_EQ(h(824), 0xEEEEu);
    EXPECT_EQ(psp_load_u32(OBJECT + 1556), 0x1u);
  }
}

TEST_F(MotionRequestsTest, StartOnAllLayersAsksTheVirtualSlotPerLayer) {
  callee_arg_list asked;
  std::vector<std::vector<u32>> started;
  u32 code_at_last_start = 0;
  fake_logged(LAYER_MOTION, "", [&] {
    EXPECT_EQ(guest_regs.r[R_A0], OBJECT);
    // Adding 0x5000 makes the answer differ from the question, so started proves that the lookup's
    // result, not the code asked for, reaches the layer start.
    guest_regs.r[R_V0] = 0x5000 + guest_regs.r[R_A1];
  });
  asked.bind(call_log, LAYER_MOTION, 1);
  fake_fn(eb::model_layer_byte296_set::address, [&] {
    started.push_back({guest_regs.r[R_A0], guest_regs.r[R_A1], guest_regs.r[R_A2],
                       std::bit_cast<u32>(guest_regs.f[12])});
    code_at_last_start = h(804);
  });
  // With no layers neither fake is called, yet the code 40 is still recorded at 804.
  for (u32 layers : {3u, 0u}) {
    asked.clear();
    started.clear();
    psp_store_u16(OBJECT + 418, layers);
    psp_store_u16(OBJECT + 804, 0);
    // A leftover 5.0 shows that the routine sets f12 to 0.0 itself.
    guest_regs.f[12] = 5.0f;
    reg(R_A0) = OBJECT;
    reg(R_A1) = 40;
    reg(R_A2) = 0x777;
    reg(R_A3) = 0xFFFFFFFF;
    call(eb::actor_motion_start_all_layers::address);
    std::vector<u32> want;
    for (u32 i = 0; i < layers; ++i) want.push_back(40 + 100 * i);
    EXPECT_EQ(asked, want);
    ASSERT_EQ(started.size(), layers);
    for (u32 i = 0; i < layers; ++i)
      EXPECT_EQ(started[i], (std::vector<u32>{OBJECT + 128, 0x5000 + 40 + 100 * i, i, 0}));
    if (layers) {
      EXPECT_EQ(code_at_last_start, 0u);  // the code is recorded after the last layer
    }
    EXPECT_EQ(h(804), 40u);
  }
}

// For a named layer a2 already is the motion to start, so the lookup must stay unused and the
// layer count of 4 has no effect. The recorded code comes from a1: 0x777 is started, 41 is stored.
TEST_F(MotionRequestsTest, StartOnOneLayer) {
  std::vector<std::vector<u32>> started;
  fake_fn(LAYER_MOTION, [] { ADD_FAILURE() << "no motion asked for one layer"; });
  fake_fn(eb::model_layer_byte296_set::address, [&] {
    started.push_back({guest_regs.r[R_A0], guest_regs.r[R_A1], guest_regs.r[R_A2],
                       std::bit_cast<u32>(guest_regs.f[12])});
  });
  psp_store_u16(OBJECT + 418, 4);
  guest_regs.f[12] = 5.0f;
  reg(R_A0) = OBJECT;
  reg(R_A1) = 41;
  reg(R_A2) = 0x777;
  reg(R_A3) = 2;
  call(eb::actor_motion_start_all_layers::address);
  EXPECT_EQ(started, (std::vector<std::vector<u32>>{{OBJECT + 128, 0x777, 2, 0}}));
  EXPECT_EQ(h(804), 41u);
}

}  // namespace
