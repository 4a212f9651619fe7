// The em14 mesh-group material states: the alpha of every listed material, the hiding rules of
// the two variants and the ramp tint.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em14.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em14/em14_monster.h"

namespace {

namespace em = game::em14;

// Runs em14_mesh_group_refresh on a hand-built monster and reads back the alpha byte of the listed
// materials. SetUp points the monster at a model and a material table and fakes the two model
// lookups; alphas() then sets the kind, resets the alphas and makes the call, so a test sets
// count, state, marks or ramp before calling it. Results come back in list order, not in material
// order.
constexpr u32 A = 0x80;  // the monster's alpha
namespace eb = game::eboot;

constexpr u32 MONSTER = 0x08C00000, MODEL = 0x08C80000, MATERIALS = 0x08C90000, LIST = 0x08CA0000;

class Em14MeshGroupsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em14::kit_register_module);
    psp_store_u32(MONSTER + GAME_ACTOR_MODEL_DATA, MODEL);
    psp_store_u32(MONSTER + GAME_ACTOR_DRAWN_ENTRIES, MATERIALS);
    psp_store_u8(MONSTER + GAME_ACTOR_FADE_LEVEL, 0x80);
    fake_fn(eb::model_record_byte16::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), group);
      reg(R_V0) = 0x100 | count;  // only the low byte counts
    });
    fake_fn(eb::model_part_slot_ptr::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), group);
      EXPECT_EQ(reg(R_A2), 0u);
      reg(R_V0) = LIST;
    });
    // The reversed list keeps position and material number apart: position 0 is material 9, so a
    // body that took the position for the material index would write the wrong record.
    for (u32 i = 0; i < 10; ++i) psp_store_u8(LIST + i, 9 - i);  // position i lists material 9 - i
  }

  // Fills the alpha bytes with 0x11 first, so a byte still at 0x11 afterwards was left alone. The
  // high half of a1 carries garbage; the fakes expect the bare group number, so it has to be
  // masked off before the lookups.
  std::vector<u32> alphas(u32 kind, u32 g) {
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, kind);
    for (u32 n = 0; n < 10; ++n) psp_store_u8(MATERIALS + 16 * n + 3, 0x11);
    group = g;
    reg(R_A0) = MONSTER;
    reg(R_A1) = 0xABCD0000u | g;
    call(em::em14_mesh_group_refresh::address);
    std::vector<u32> out;
    for (u32 i = 0; i < 8; ++i) out.push_back(psp_load_u8(MATERIALS + 16 * (9 - i) + 3));
    return out;
  }

  u32 group = 0, count = 8;
};

TEST_F(Em14MeshGroupsTest, OtherKindsChangeNothing) {
  EXPECT_EQ(alphas(15, 0), std::vector<u32>(8, 0x11));
}

TEST_F(Em14MeshGroupsTest, EmptyGroupTouchesNothing) {
  count = 0;
  EXPECT_EQ(alphas(14, 0), std::vector<u32>(8, 0x11));
  count = 1;
  EXPECT_EQ(alphas(26, 3), (std::vector<u32>{A, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11}));
  EXPECT_EQ(alphas(14, 3), (std::vector<u32>{A, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11}));
}

// In the expected lists 0 is a hidden material and A a shown one: kind 14, group 0 hides positions
// 4 and 6 in state 1, and position 3 as well in state 2.
TEST_F(Em14MeshGroupsTest, HidingRules) {
  const struct {
    u32 kind, g, state, marks;
    std::vector<u32> expect;
  } cases[] = {
      {14, 0, 1, 0, {A, A, A, A, 0, A, 0, A}},   {14, 0, 2, 0, {A, A, A, 0, 0, A, 0, A}},
      {43, 0, 0, 0, {A, A, A, A, A, A, 0, A}},   {26, 0, 1, 0, {A, A, A, A, A, A, A, 0}},
      {44, 0, 2, 0, {A, A, A, A, 0, A, A, 0}},   {14, 1, 0, 0, {A, A, 0, A, A, A, A, A}},
      {26, 1, 0, 1, {A, A, A, A, A, A, A, A}},   {43, 2, 0, 1, {A, A, A, A, 0, A, 0, 0}},
      {43, 2, 2, 0, {A, A, A, A, 0, 0, A, A}},   {26, 2, 0, 0, {A, A, A, A, 0, 0, 0, A}},
      {14, 3, 0, 0, {A, A, A, A, A, A, A, A}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " group " << c.g << " state " << c.state);
    psp_store_u8(MONSTER + GAME_ACTOR_BYTE_1458, c.state);
    psp_store_u8(MONSTER + GAME_ACTOR_FINAL_MARKS, c.marks);
    EXPECT_EQ(alphas(c.kind, c.g), c.expect);
  }
}

// The expected colours fall on straight lines, truncated: red is 255 - 44 * ramp / 60 and the
// other two are 255 - 206 * ramp / 60, so ramp 30 gives 233 and 152, and ramp 1 gives 254 and 251.
TEST_F(Em14MeshGroupsTest, RampTintsTheFirstMaterialOfGroupZero) {
  const struct {
    u32 ramp, r, gb;
  } cases[] = {{0, 255, 255}, {30, 233, 152}, {60, 211, 49}, {1, 254, 251}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ramp);
    psp_store_u8(MONSTER + EM14_MONSTER_RAMP, c.ramp);
    alphas(44, 0);
    EXPECT_EQ(psp_load_u8(MATERIALS + 16 * 9 + 0), c.r);
    EXPECT_EQ(psp_load_u8(MATERIALS + 16 * 9 + 1), c.gb);
    EXPECT_EQ(psp_load_u8(MATERIALS + 16 * 9 + 2), c.gb);
    EXPECT_EQ(psp_load_u8(MATERIALS + 16 * 9 + 3), A);
    EXPECT_EQ(psp_load_u8(MATERIALS + 16 * 8 + 0), 0u);  // position 1 untinted
  }
  // Kinds 14/43 never tint.
  psp_store_u8(MATERIALS + 16 * 9 + 0, 7);
  alphas(14, 0);
  EXPECT_EQ(psp_load_u8(MATERIALS + 16 * 9 + 0), 7u);
}

}  // namespace
