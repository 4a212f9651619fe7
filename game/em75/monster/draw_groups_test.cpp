// The em75 mesh-group draw hook (the kind's routine for the group) and the kind-75 routine: the
// base alpha, group 2's scroll, and the pieces each case hides by position, flags and damage.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em75.h"
#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_material.h"
#include "game_records/em75/globals.h"

namespace {

namespace em = game::em75;
namespace eb = game::eboot;

// Guest memory for the parts the routine touches, 0x10000 bytes apart. Nothing is stored at MODEL:
// the two functions that take it are faked, so it only has to come back as the right pointer.
constexpr u32 ACTOR = 0x08C00000, MODEL = 0x08C10000, MATERIALS = 0x08C20000, LIST = 0x08C30000, GE = 0x08C40000,
              STATE = 0x08C50000;

// Runs the real hook and kind-75 routine over a hand-built actor. The fakes supply the position
// count and the index list, so a test sets the actor's fields and the group's case slot, calls
// draw() and reads the outcome from the material alphas. The list-cursor word is set once here and
// not by draw(), so GE words pile up across the draws of one test.
class Em75DrawGroupsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em75::kit_register_module);
    psp_store_u32(ACTOR + GAME_ACTOR_MODEL_DATA, MODEL);
    psp_store_u32(ACTOR + GAME_ACTOR_DRAWN_ENTRIES, MATERIALS);
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 75);
    psp_store_u8(ACTOR + GAME_ACTOR_FADE_LEVEL, 200);
    psp_store_u32(GE_LIST_CURSOR_PTR, GE);
    psp_store_u32(GAME_STATE_PTR, STATE);
    // The group's list: position p names material 2p + 1.
    for (u32 p = 0; p < 12; ++p) psp_store_u8(LIST + p, 2 * p + 1);
    // The routine jumps through one of these seven slots when the group is below 7. The default
    // target is the loop's step to the next position, which leaves the base alpha standing.
    for (u32 g = 0; g < 7; ++g) psp_store_u32(EM75_KIND75_GROUP_CASES + 4 * g, 0x09d3e0b4);  // no case
    // The routine still has the group in a1 at this call, so `groups` records both that the
    // kind-75 routine ran and which group the hook gave it.
    fake_fn(eb::model_record_byte16::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      groups.push_back(reg(R_A1));
      reg(R_V0) = count;
    });
    // Needs the count call first: back() has no element to return before it.
    fake_fn(eb::model_part_slot_ptr::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), MODEL);
      EXPECT_EQ(kit::reg(R_A1), groups.back());  // the same group as the count
      EXPECT_EQ(kit::reg(R_A2), 0u);
      kit::reg(R_V0) = LIST;
    });
  }
  // The filler 7 differs from the base alpha 200 and from the hidden 0, so each alpha read
  // afterwards tells whether its material was untouched, set or hidden. The 32 materials cover the
  // highest index the list names, 2 * 11 + 1 = 23.
  void draw(u32 group) {
    groups.clear();
    for (u32 m = 0; m < 32; ++m) psp_store_u8(MATERIALS + MODEL_MATERIAL_SIZE * m + MODEL_MATERIAL_ALPHA, 7);
    reg(R_A0) = ACTOR;
    reg(R_A1) = group;
    call(em::em75_draw_group_hook::address);
  }
  // The alphas of the group's positions 0 .. count - 1.
  std::vector<u32> alphas() const {
    std::vector<u32> a;
    // Goes through the same mapping as the list: position 3 is read from material 7.
    for (u32 p = 0; p < count; ++p) a.push_back(psp_load_u8(MATERIALS + MODEL_MATERIAL_SIZE * (2 * p + 1) + MODEL_MATERIAL_ALPHA));
    return a;
  }
  std::vector<u32> groups;
  u32 count = 4;
};

TEST_F(Em75DrawGroupsTest, HookCallsTheKindsRoutine) {
  const std::pair<u32, u32> kinds[] = {{88, em::em75_part_alpha_update::address},
                                       {81, em::em75_draw_group_kind81::address},
                                       {76, em::em75_draw_group_kind76::address}};
  for (const auto& k : kinds) {
    u32 seen = 0;
    fake_fn(k.second, [&seen] {
      EXPECT_EQ(kit::reg(R_A0), ACTOR);
      EXPECT_EQ(kit::reg(R_A1), 0xFFFFFFFEu);  // the low halfword, signed
      ++seen;
    });
    psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, k.first);
    // 0x3FFFE keeps its low halfword 0xFFFE, which extends to 0xFFFFFFFE.
    draw(0x3FFFE);
    EXPECT_EQ(seen, 1u);
  }
  // Kind 82 matches no branch, so the hook returns without a call and the filler stays.
  psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 82);
  draw(1);
  EXPECT_TRUE(groups.empty());
  EXPECT_EQ(alphas(), (std::vector<u32>{7, 7, 7, 7}));
  psp_store_u8(ACTOR + GAME_ACTOR_KIND_BYTE, 75);
  draw(0x10005);
  EXPECT_EQ(groups, std::vector<u32>{5});
}

TEST_F(Em75DrawGroupsTest, Kind75ScrollAndBaseAlpha) {
  psp_store_u16(STATE + GAME_STATE_FRAME_COUNTER, 0x1234);  // & 63 = 52
  draw(2);
  EXPECT_EQ(alphas(), (std::vector<u32>{200, 200, 200, 200}));
  // 52 / 64 is 0.8125, or 0x3F500000 as bits. The shift drops the low 8 bits to leave room for the
  // command byte, giving 0x4A3F5000.
  EXPECT_EQ(psp_load_u32(GE), 0x4A000000u | std::bit_cast<u32>(52.0f / 64.0f) >> 8);
  EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), GE + 4);
  // A group of 7 or more: every material at the base alpha, no case, no scroll.
  draw(7);
  EXPECT_EQ(alphas(), (std::vector<u32>{200, 200, 200, 200}));
  EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), GE + 4);
  // A signed comparison would find -1 below 7 and jump through the word before the table.
  draw(0xFFFF);  // -1: unsigned, past the table
  EXPECT_EQ(alphas(), (std::vector<u32>{200, 200, 200, 200}));
  // An empty group touches nothing; group 2 still scrolls.
  count = 0;
  // The scroll word is written before the count is tested. It is the second one in this test,
  // since groups 7 and -1 added none, hence GE + 8.
  draw(2);
  EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), GE + 8);
  EXPECT_EQ(psp_load_u8(MATERIALS + MODEL_MATERIAL_SIZE + MODEL_MATERIAL_ALPHA), 7u);
}

// One case of the group table with the actor state it reads: the low bits of the marks byte, the
// motion flags, and the break counters of regions 0, 4 and 6. `alphas` is the expected result for
// positions 0 to 3.
struct CaseRow {
  u32 entry;
  u32 state_bits, flags, c0, c4, c6;
  std::vector<u32> alphas;
};

TEST_F(Em75DrawGroupsTest, Kind75Cases) {
  const u32 B = 200;
  // The rows come in pairs, one on each side of a case's condition. At 0x09d3df3c a region-0
  // counter of 1 hides position 3 and a counter of 2 hides position 2 instead, so one of the two
  // pieces is always shown. The second 0x09d3dfb0 row raises only region 6, to show that the case
  // reads region 4.
  const CaseRow rows[] = {
      {0x09d3def0, 0, 0, 0, 0, 0, {B, 0, B, B}},       {0x09d3def0, 1, 0, 0, 0, 0, {B, B, B, B}},
      {0x09d3df14, 0, 0, 0, 0, 0, {0, B, B, B}},       {0x09d3df14, 0, 0x20, 0, 0, 0, {B, B, B, B}},
      {0x09d3df3c, 0, 0, 1, 0, 0, {B, B, B, 0}},       {0x09d3df3c, 0, 0, 2, 0, 0, {B, B, 0, B}},
      {0x09d3df9c, 0, 0, 0, 0, 1, {0, 0, 0, 0}},       {0x09d3df9c, 0, 0, 0, 0, 0, {B, B, B, B}},
      {0x09d3dfb0, 0, 0, 0, 1, 0, {0, 0, 0, 0}},       {0x09d3dfb0, 0, 0, 0, 0, 2, {B, B, B, B}},
      {0x09d3dfc4, 0, 0, 0, 0, 2, {0, 0, 0, 0}},       {0x09d3dfc4, 0, 0, 0, 0, 1, {B, B, B, B}},
      {0x09d3dfdc, 0, 0, 0, 2, 0, {0, 0, 0, 0}},       {0x09d3dfdc, 0, 0, 0, 1, 0, {B, B, B, B}},
      {0x09d3dff4, 0, 0, 0, 0, 0, {0, 0, 0, 0}},       {0x09d3dff4, 0, 0, 0, 0, 3, {B, B, B, B}},
      {0x09d3e008, 0, 0, 0, 0, 0, {0, 0, 0, 0}},       {0x09d3e008, 0, 0, 0, 1, 0, {B, B, B, B}},
      {0x09d3e01c, 0, 0, 0, 0, 1, {0, 0, 0, 0}},       {0x09d3e01c, 0, 0, 0, 0, 2, {B, B, B, B}},
      {0x09d3e034, 0, 0, 0, 1, 0, {0, 0, 0, 0}},       {0x09d3e034, 0, 0, 0, 2, 0, {B, B, B, B}},
      {0x09d3e04c, 0, 0, 0, 0, 0, {B, B, 0, B}},       {0x09d3e04c, 1, 0, 0, 0, 0, {B, B, B, B}},
      {0x09d3e070, 0, 0x20, 0, 0, 0, {0, B, B, B}},    {0x09d3e070, 0, 0, 0, 0, 0, {B, 0, B, B}},
  };
  for (const CaseRow& r : rows) {
    SCOPED_TRACE(testing::Message() << std::hex << r.entry << std::dec << " " << r.c0 << r.c4 << r.c6);
    psp_store_u32(EM75_KIND75_GROUP_CASES + 4 * 3, r.entry);
    // Bit 7 is set in every row because the cases test bit 0 alone: 0x80 must still count as
    // clear.
    psp_store_u8(ACTOR + GAME_ACTOR_FINAL_MARKS, r.state_bits | 0x80);
    psp_store_u32(ACTOR + GAME_ACTOR_MOTION_FLAGS, r.flags);
    psp_store_u8(ACTOR + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS, r.c0);
    // Gauges are 8 bytes apart, so region 4 is at +32 and region 6 at +48.
    psp_store_u8(ACTOR + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 32, r.c4);
    psp_store_u8(ACTOR + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 48, r.c6);
    draw(3);
    EXPECT_EQ(alphas(), r.alphas);
  }
  // The position table: positions below 10 through their slot, the others untouched.
  count = 12;
  psp_store_u32(EM75_KIND75_GROUP_CASES + 4 * 3, 0x09d3df7c);
  // Odd positions hide while region 6 is below 2, even ones do nothing. Position 11 would be
  // hidden too if it reached such a case, so its base alpha shows that the limit of 10 holds.
  for (u32 p = 0; p < 10; ++p) psp_store_u32(EM75_KIND75_POSITION_CASES + 4 * p, p % 2 ? 0x09d3e01c : 0x09d3e0b4);
  psp_store_u8(ACTOR + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + 48, 1);  // positions 10 and 11 take no case
  draw(3);
  EXPECT_EQ(alphas(), (std::vector<u32>{B, 0, B, 0, B, 0, B, 0, B, 0, B, B}));
  // A base alpha of 0 leaves every material hidden.
  psp_store_u8(ACTOR + GAME_ACTOR_FADE_LEVEL, 0);
  draw(3);
  EXPECT_EQ(alphas(), std::vector<u32>(12, 0));
}

}  // namespace
