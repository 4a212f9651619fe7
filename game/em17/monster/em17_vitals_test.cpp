// The vitals reset with its defaults and its second entry, and the kind set-up by kind and area.
#include "game/em17/monster/em17_handler_test_fixture.h"

#include "game_records/em17/em17_monster.h"

namespace {

namespace em = game::em17;
namespace gt = game::game_task;
using namespace em17_test;
using Strings = std::vector<std::string>;

// The fixture puts logging stubs in place of the four game_task functions that the two em17 bodies
// call, so a test checks the order of the calls and the fields that the em17 code stores itself.
class VitalsTest : public Em17Test {
 protected:
  void SetUp() override {
    Em17Test::SetUp();
    logged(gt::actor_part_scale_enable::address, "scale");
    // The value is wider than 16 bits on purpose: the reset masks it with 0xFFFF, so 0x12345 must
    // arrive as 0x2345 in both hit point fields.
    logged(gt::kind_value_scaled::address, "value", [] { guest_regs.r[R_V0] = 0x12345; });
    logged(gt::actor_kind_setup_virtual_calls::address, "kindsetup");
    logged(gt::actor_set_status::address, "status", [] { EXPECT_EQ(guest_regs.r[R_A2], 0u); });
  }
};

TEST_F(VitalsTest, ResetGivesTheKindsHitPointsAndTheDefaults) {
  // The second entry tail-continues into the reset, so both addresses must give the same calls and
  // stores. The fields are seeded again in each pass, because the first pass leaves the defaults
  // behind and they would hide a missing store in the second.
  for (u32 fn : {u32{em::em17_reset_vitals::address}, u32{em::em17_reset_vitals_entry::address}}) {
    SCOPED_TRACE(testing::Message() << std::hex << fn);
    log.clear();
    set_action(4, 9);
    set_step(3);
    psp_store_u8(MONSTER + GAME_ACTOR_ACTION_CHANGED, 0);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
    psp_store_u16(MONSTER + EM17_MONSTER_COUNTDOWN, 40);
    psp_store_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT, 2);
    psp_store_u8(MONSTER + GAME_ACTOR_HOLD_MARK_B, 3);
    psp_store_u8(MONSTER + GAME_ACTOR_MARKER, 4);
    psp_store_u8(MONSTER + GAME_ACTOR_VARIANT_768, 0);
    // With all bits set, the result shows that the reset clears bit 14 alone: 0xFFFFFFFF & ~0x4000
    // is 0xFFFFBFFF.
    psp_store_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS, 0xFFFFFFFF);
    // 0x77 differs from every default of these words (0, 0x2000, 256, 512, 256), so a skipped
    // store shows up.
    for (u32 f : {EM17_MONSTER_WORD_1964, EM17_MONSTER_WORD_1968, EM17_MONSTER_WORD_2016, EM17_MONSTER_TURN_STEP,
                  EM17_MONSTER_WORD_2024}) {
      psp_store_u32(MONSTER + f, 0x77);
    }
    run(fn);
    EXPECT_EQ(log, (std::vector<Call>{{"scale", 3}, {"scale", 4}, {"scale", 8}, {"value", 0}}));
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_SET), 0u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_NUMBER), 0u);
    EXPECT_EQ(step(), 3u);  // no action change
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_ACTION_CHANGED), 0u);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_HIT_POINTS), 0x2345u);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_HIT_POINTS_MAX), 0x2345u);
    // The reset body has no direct store to this field; the zero comes through set_stance.
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(psp_load_u16(MONSTER + EM17_MONSTER_COUNTDOWN), 0u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GAUGE_EVENT), 0u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_HOLD_MARK_B), 0u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_MARKER), 0u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_VARIANT_768), 1u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_MOTION_FLAGS), 0xFFFFBFFFu);
    EXPECT_EQ(psp_load_u16(MONSTER + EM17_MONSTER_STORED_YAW), 0x4000u);
    EXPECT_EQ(psp_load_u32(MONSTER + EM17_MONSTER_WORD_1964), 0u);
    EXPECT_EQ(psp_load_u32(MONSTER + EM17_MONSTER_WORD_1968), 0x2000u);
    EXPECT_EQ(psp_load_u32(MONSTER + EM17_MONSTER_WORD_2016), 256u);
    EXPECT_EQ(psp_load_u32(MONSTER + EM17_MONSTER_TURN_STEP), 512u);
    EXPECT_EQ(psp_load_u32(MONSTER + EM17_MONSTER_WORD_2024), 256u);
  }
}

TEST_F(VitalsTest, KindSetUpByKindAndArea) {
  // Both tables hold 16-bit entries indexed by area, hence the factor 2. Area 60 gets side 0 and
  // so has no mapping to 168.
  psp_store_u16(AREA_SIDE_TABLE + 2 * 50, 1);
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 50, 168);  // 50 counts as 168
  psp_store_u16(AREA_SIDE_TABLE + 2 * 168, 1);
  psp_store_u16(AREA_COUNTERPART_TABLE + 2 * 168, 169);  // 168 counts as 169
  psp_store_u16(AREA_SIDE_TABLE + 2 * 60, 0);
  struct Case { u8 kind; u16 area; Strings calls; bool marks; };
  // Kind 22 is tested before the area, so in area 50 it gets the status but no marks, while kind
  // 17 there gets both. Area 168 itself counts as 169 and therefore gets neither.
  const Case cases[] = {{22, 0xFFFF, {"kindsetup", "status"}, false}, {22, 50, {"kindsetup", "status"}, false},
                        {17, 50, {"kindsetup", "status"}, true},     {47, 168, {"kindsetup"}, false},
                        {17, 0xFFFF, {"kindsetup"}, false},          {17, 60, {"kindsetup"}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.kind) << " area " << c.area);
    log.clear();
    // The marks write these two fields, so they are cleared for each case; otherwise the 1 and 5
    // from the third case would carry over into the later ones.
    psp_store_u8(MONSTER + GAME_ACTOR_FRAME_MARK, 0);
    psp_store_u16(MONSTER + GAME_ACTOR_SCAN_HOLD, 0);
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, c.kind);
    psp_store_u16(MONSTER + GAME_ACTOR_AREA, c.area);
    run(em::em17_kind_setup::address);
    EXPECT_EQ(whats(), c.calls);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_FRAME_MARK), c.marks ? 1u : 0u);
    EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_SCAN_HOLD), c.marks ? 5u : 0u);
  }
}

}  // namespace
