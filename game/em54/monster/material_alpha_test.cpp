// The em54 material groups: the form by kind, the actor's alpha on every listed material, and the
// positions each form hides by the counter and the bits of +1908, form b's group 3 through its
// rule table.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em54.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em54/globals.h"

namespace {

namespace em = game::em54;
namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 ACTOR = 0x08C00000, MODEL = 0x08C10000, LIST = 0x08C20000, MATERIALS = 0x08C30000;

class Em54MaterialAlphaTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em54::kit_register_module);
    psp_store_u32(ACTOR + GAME_ACTOR_MODEL_DATA, MODEL);
    psp_store_u32(ACTOR + GAME_ACTOR_DRAWN_ENTRIES, MATERIALS);
    psp_store_u8(ACTOR + GAME_ACTOR_FADE_LEVEL, 128);
    fake_fn(eb::model_record_byte16::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), group);
      reg(R_V0) = length;
    });
    fake_fn(eb::model_record_halfword18::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A2), 0u);
      reg(R_V0) = LIST;
    });
    fake_fn(gt::actor_bit_1908_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      reg(R_V0) = (bits >> reg(R_A1)) & 1;
    });
    // the list names materials 20, 21, ... in order
    for (u32 p = 0; p < 16; ++p) psp_store_u8(LIST + p, 20 + p);
    const u32 rules[7] = {0x09d2e8a4, 0x09d2e8b8, 0x09d2e8dc, 0x09d2e900, 0x09d2e924, 0x09d2e944, 0x09d2e8a4};
    for (u32 k = 0; k < 7; ++k) psp_store_u32(EM54_MATERIAL_RULES + 4 * k, rules[k]);
  }
  // The alphas of the group's positions after a run, 0xEE where nothing was written.
  std::vector<u32> run(u32 kind, u32 g, u32 n, u32 counter, u32 bit_set) {
    for (u32 p = 0; p < 16; ++p) psp_store_u8(MATERIALS + 16 * (20 + p) + 3, 0xEE);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, kind);
    psp_store_u8(ACTOR + GAME_ACTOR_PART_STATE, counter);
    group = g;
    length = n;
    bits = bit_set;
    reg(R_A0) = ACTOR;
    reg(R_A1) = 0x10000 + g;  // the low halfword counts
    call(em::em54_material_group_alpha_set::address);
    std::vector<u32> out;
    for (u32 p = 0; p < n + 1 && p < 16; ++p) out.push_back(psp_load_u8(MATERIALS + 16 * (20 + p) + 3));
    return out;
  }
  u32 group = 0, length = 0, bits = 0;
};

using V = std::vector<u32>;
constexpr u32 A = 128, N = 0xEE;

TEST_F(Em54MaterialAlphaTest, FormAByGroup) {
  for (u32 kind : {54u, 60u}) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(run(kind, 5, 3, 0, 0), (V{A, A, A, N}));
    EXPECT_EQ(run(kind, 1, 3, 0, 0), (V{A, 0, A, N}));
    EXPECT_EQ(run(kind, 1, 3, 0xFF, 0), (V{A, 0, A, N}));
    EXPECT_EQ(run(kind, 1, 3, 1, 0), (V{A, A, A, N}));
    EXPECT_EQ(run(kind, 2, 5, 1, 1), (V{A, A, 0, A, A, N}));
    EXPECT_EQ(run(kind, 2, 5, 1, 0), (V{A, A, A, 0, A, N}));
    EXPECT_EQ(run(kind, 3, 10, 0, 2), (V{A, A, A, A, 0, A, 0, A, 0, A, N}));
    EXPECT_EQ(run(kind, 3, 10, 1, 0), (V{A, A, A, A, A, 0, A, 0, A, A, N}));
    EXPECT_EQ(run(kind, 3, 4, 0, 2), (V{A, A, A, A, N}));
    EXPECT_EQ(run(kind, 3, 0, 0, 2), (V{N}));
  }
}

TEST_F(Em54MaterialAlphaTest, FormBByGroupAndRuleTable) {
  for (u32 kind : {64u, 65u}) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(run(kind, 1, 3, 0, 0), (V{A, 0, A, N}));
    EXPECT_EQ(run(kind, 2, 5, 1, 1), (V{A, A, A, 0, A, N}));
    EXPECT_EQ(run(kind, 2, 5, 1, 0), (V{A, A, A, A, 0, N}));
    EXPECT_EQ(run(kind, 1, 3, 1, 0), (V{A, A, A, N}));
    EXPECT_EQ(run(kind, 2, 5, 0, 1), (V{A, A, A, 0, A, N}));  // group 2 takes no counter rule
    EXPECT_EQ(run(kind, 2, 5, 0, 0), (V{A, A, A, A, 0, N}));
    // positions 4..10 take the table's pieces: counter < 1, bit 1 set, clear, set, clear, none, counter
    EXPECT_EQ(run(kind, 3, 12, 0, 2), (V{A, A, A, A, 0, 0, A, 0, A, A, 0, A, N}));
    EXPECT_EQ(run(kind, 3, 12, 1, 0), (V{A, A, A, A, A, A, 0, A, 0, A, A, A, N}));
    EXPECT_EQ(run(kind, 3, 0, 0, 0), (V{N}));
  }
  EXPECT_EQ(run(12, 1, 3, 0, 0), (V{N, N, N, N}));  // another kind: nothing
}

}  // namespace
