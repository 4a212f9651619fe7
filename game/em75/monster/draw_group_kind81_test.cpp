// The em75 kind-81 mesh-group routine: the base alpha, the case blocks by position, mode, damage,
// broken-part bit 3 and the effect bit, and the 30-step fade of the fading pair.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em75.h"
#include "kit_gen/game_task.h"
#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/model_material.h"
#include "game_records/em75/em75_monster.h"
#include "game_records/em75/globals.h"

namespace {

namespace em = game::em75;
namespace eb = game::eboot;
namespace gt = game::game_task;

// Runs the kind-81 routine in guest memory with its three callees faked and checks the alpha left
// at each position, along with the stored fade level. A draw points one group's table entry at the
// chosen case, calls the routine and reads the materials back through the same index mapping as
// the fake list. Mode, counters, flags and fade level persist between draws of a test, so the
// order of its steps matters.
constexpr u32 ACTOR = 0x08C00000, MODEL = 0x08C10000, MATERIALS = 0x08C20000, LIST = 0x08C30000;
constexpr u32 B = 200;

// count and bit3 are what the fakes return; group carries the a1 of the first fake call to the
// check in the second.
class Em75DrawGroupKind81Test : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em75::kit_register_module);
    psp_store_u32(ACTOR + GAME_ACTOR_MODEL_DATA, MODEL);
    psp_store_u32(ACTOR + GAME_ACTOR_DRAWN_ENTRIES, MATERIALS);
    psp_store_u8(ACTOR + GAME_ACTOR_FADE_LEVEL, B);
    // The index bytes start at 2, so position and material index differ; the read-back in draw()
    // adds the same 2.
    for (u32 p = 0; p < 10; ++p) psp_store_u8(LIST + p, p + 2);
    fake_fn(eb::model_record_byte16::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      group = reg(R_A1);
      reg(R_V0) = count;
    });
    fake_fn(eb::model_part_slot_ptr::address, [this] {
      EXPECT_EQ(reg(R_A1), group);
      reg(R_V0) = LIST;
    });
    fake_fn(gt::actor_halfword_1908_get::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // This routine asks for bit 3 alone, so one field is enough to answer it.
      EXPECT_EQ(reg(R_A1), 3u);
      reg(R_V0) = bit3;
    });
  }
  // Resets the alphas to 7, which is neither B nor 0, so a position the loop missed stands out.
  // The fade level is not reset, because its steps from draw to draw are under test.
  std::vector<u32> draw(u32 case_entry, u32 g = 2) {
    psp_store_u32(EM75_KIND81_GROUP_CASES + 4 * g, case_entry);
    for (u32 m = 0; m < 16; ++m) psp_store_u8(MATERIALS + MODEL_MATERIAL_SIZE * m + MODEL_MATERIAL_ALPHA, 7);
    reg(R_A0) = ACTOR;
    reg(R_A1) = g;
    call(em::em75_draw_group_kind81::address);
    std::vector<u32> a;
    for (u32 p = 0; p < count; ++p) a.push_back(psp_load_u8(MATERIALS + MODEL_MATERIAL_SIZE * (p + 2) + MODEL_MATERIAL_ALPHA));
    return a;
  }
  void counter(u32 region, u32 v) { psp_store_u8(ACTOR + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 8 * region, v); }
  // The raw byte, unsigned here, although the routine sign-extends it.
  u32 fade_level() const { return psp_load_u8(ACTOR + EM75_MONSTER_FADE_LEVEL); }
  u32 count = 7, bit3 = 0, group = 0;
};

TEST_F(Em75DrawGroupKind81Test, CaseBlocks) {
  EXPECT_EQ(draw(0x09d3ec9c), std::vector<u32>(7, 0));
  psp_store_u8(ACTOR + GAME_ACTOR_FINAL_MARKS, 1);
  // With the mode bit set, this case advances the position itself and jumps to the loop test.
  // Seven base alphas show that position and index byte still move together; a doubled step would
  // leave 7s behind.
  EXPECT_EQ(draw(0x09d3ec9c), std::vector<u32>(7, B));
  EXPECT_EQ(draw(0x09d3ecb4), std::vector<u32>(7, 0));
  psp_store_u8(ACTOR + GAME_ACTOR_FINAL_MARKS, 0);
  EXPECT_EQ(draw(0x09d3ecb4), std::vector<u32>(7, B));
  // 0x09d3eccc: positions 0 and 1 by the effect bit, the kept byte and bit 3.
  EXPECT_EQ(draw(0x09d3eccc), (std::vector<u32>{0, 0, B, B, B, B, B}));
  psp_store_u8(ACTOR + EM75_MONSTER_KEEP_PIECES, 1);
  EXPECT_EQ(draw(0x09d3eccc), (std::vector<u32>{B, B, B, B, B, B, B}));
  bit3 = 1;
  // Bit 3 hides position 1 even though the keep byte would show it; position 0 does not depend on
  // the bit.
  EXPECT_EQ(draw(0x09d3eccc), (std::vector<u32>{B, 0, B, B, B, B, B}));
  psp_store_u8(ACTOR + EM75_MONSTER_KEEP_PIECES, 0);
  psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0x20);
  bit3 = 0;
  // The effect bit is enough without the keep byte.
  EXPECT_EQ(draw(0x09d3eccc), (std::vector<u32>{B, B, B, B, B, B, B}));
  psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0);
  // Damage counters.
  counter(0, 1);
  EXPECT_EQ(draw(0x09d3ed50), (std::vector<u32>{0, B, B, B, B, B, B}));
  counter(0, 2);
  EXPECT_EQ(draw(0x09d3ed50), (std::vector<u32>{B, B, B, B, B, B, B}));
  counter(2, 1);
  counter(6, 0);
  // Regions 2 and 6 switch their pieces at the first count, whereas position 6 waits for counter 0
  // to reach 2, the value left from above.
  EXPECT_EQ(draw(0x09d3ed74), (std::vector<u32>{B, B, 0, B, B, 0, 0}));
  counter(2, 0);
  counter(6, 3);
  counter(0, 1);
  // Counter 0 is now 1, still below 2, so position 6 shows again.
  EXPECT_EQ(draw(0x09d3ed74), (std::vector<u32>{B, B, B, 0, 0, B, B}));
  // 0x09d3ee0c: the mode bit at 2, bit 3 at 3 and 4.
  bit3 = 1;
  // The mode bit is clear, so position 2 is hidden; positions 3 and 4 are alternatives, 3 being
  // hidden when bit 3 is set and 4 when it is clear.
  EXPECT_EQ(draw(0x09d3ee0c), (std::vector<u32>{B, B, 0, 0, B, B, B}));
  bit3 = 0;
  psp_store_u8(ACTOR + GAME_ACTOR_FINAL_MARKS, 1);
  EXPECT_EQ(draw(0x09d3ee0c), (std::vector<u32>{B, B, B, B, 0, B, B}));
  // 0x09d3ee88: the effect bit's pair.
  EXPECT_EQ(draw(0x09d3ee88), (std::vector<u32>{B, 0, B, B, B, B, B}));
  psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0x20);
  EXPECT_EQ(draw(0x09d3ee88), (std::vector<u32>{0, B, B, B, B, B, B}));
  // Groups of 9 or more: the base alpha only; an empty group: nothing.
  EXPECT_EQ(draw(0x09d3ec9c, 9), std::vector<u32>(7, B));
  count = 0;
  EXPECT_TRUE(draw(0x09d3ec9c).empty());
}

TEST_F(Em75DrawGroupKind81Test, FadeSteps) {
  count = 2;
  psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0x20);
  psp_store_u8(ACTOR + EM75_MONSTER_FADE_LEVEL, 13);
  // Both positions step the same stored level within one draw: 13 becomes 14 for position 0 and 15
  // for position 1. The expected alphas use the routine's own float expression, so the truncation
  // agrees.
  EXPECT_EQ(draw(0x09d3eed4), (std::vector<u32>{static_cast<u32>(14.0f / 30.0f * 255.0f), static_cast<u32>(15.0f / 30.0f * 255.0f)}));
  EXPECT_EQ(fade_level(), 15u);
  psp_store_u8(ACTOR + EM75_MONSTER_FADE_LEVEL, 29);
  // Position 0 reaches 30, and position 1 finds the level at its limit and does not step again.
  EXPECT_EQ(draw(0x09d3eed4), (std::vector<u32>{255, 255}));
  EXPECT_EQ(fade_level(), 30u);
  psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0);
  psp_store_u8(ACTOR + EM75_MONSTER_FADE_LEVEL, 1);
  // The way down stops likewise: 1 becomes 0 at position 0 and stays there.
  EXPECT_EQ(draw(0x09d3eed4), (std::vector<u32>{0, 0}));
  EXPECT_EQ(fade_level(), 0u);
  // Damaged part 0: position 1 hidden without a step.
  counter(0, 2);
  psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0x20);
  psp_store_u8(ACTOR + EM75_MONSTER_FADE_LEVEL, 10);
  // Position 1 does not touch the level, so it rises by one in this draw instead of two.
  EXPECT_EQ(draw(0x09d3eed4), (std::vector<u32>{static_cast<u32>(11.0f / 30.0f * 255.0f), 0}));
  EXPECT_EQ(fade_level(), 11u);
  // A negative level rises with the bit and is never lowered without it.
  counter(0, 0);
  psp_store_u8(ACTOR + EM75_MONSTER_FADE_LEVEL, 0xF0);  // -16
  psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0);
  draw(0x09d3eed4);
  EXPECT_EQ(fade_level(), 0xF0u);
  // The alpha comes from a negative product near -136, of which the low byte is stored, hence the
  // signed cast before the mask.
  EXPECT_EQ(psp_load_u8(MATERIALS + MODEL_MATERIAL_SIZE * 2 + MODEL_MATERIAL_ALPHA),
            static_cast<u32>(static_cast<s32>(-16.0f / 30.0f * 255.0f)) & 0xFF);
  psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, 0x20);
  draw(0x09d3eed4);
  // Two steps in one draw take -16 to -14, which is 0xF2 as a byte.
  EXPECT_EQ(fade_level(), 0xF2u);
}

}  // namespace
