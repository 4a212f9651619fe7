#include "game/game_task/companion/partner_test_fixture.h"

namespace gt = game::game_task;

namespace {

class PartnerSubstateRollsTest : public PartnerTest {
 protected:
  static constexpr u32 ACTORS = 0x08C40000;  // actor k at ACTORS + 0x1000 k
  static constexpr u32 REGION = 6;

  void SetUp() override {
    PartnerTest::SetUp();
    psp_store_u16(PC + 666, REGION);
    psp_store_u8(PC + 4601, 50);
  }
  static u32 actor(u32 k) { return ACTORS + 0x1000 * k; }
  // Actor k in slot i, in the partner's region, in sub-state `sub`.
  void place(u32 i, u32 k, u32 sub) {
    slot(i, actor(k));
    psp_store_u16(actor(k) + 666, REGION);
    psp_store_u8(actor(k) + 975, sub);
  }
  void refresh() {
    log.clear();
    reg(R_A0) = PC;
    run(gt::companion_target_draw_update::address);
  }
  u32 who(u32 i) const { return psp_load_u32(PC + 4644 + 8 * i); }
  u32 latch(u32 i) const { return psp_load_u8(PC + 4648 + 8 * i); }
  u32 roll(u32 i) const { return psp_load_u8(PC + 4649 + 8 * i); }
  void entry(u32 i, u32 actor_word, u32 latch_byte, u32 roll_byte) {
    psp_store_u32(PC + 4644 + 8 * i, actor_word);
    psp_store_u8(PC + 4648 + 8 * i, latch_byte);
    psp_store_u8(PC + 4649 + 8 * i, roll_byte);
  }
  u32 draws() const { return static_cast<u32>(log.size()); }
};

TEST_F(PartnerSubstateRollsTest, ListedOnceAndRolledOncePerStayInSubstate2) {
  entry(0, 0, 1, 7);  // a free entry keeps its roll byte for an actor listed unlatched
  place(3, 1, 0);
  place(8, 2, 2);
  draw = 49;
  refresh();
  EXPECT_EQ(who(0), actor(1));
  EXPECT_EQ(latch(0), 0u);
  EXPECT_EQ(roll(0), 7u);
  EXPECT_EQ(who(1), actor(2));
  EXPECT_EQ(latch(1), 1u);
  EXPECT_EQ(roll(1), 1u);  // 49 < 50
  EXPECT_EQ(log, std::vector<std::string>{"random 0x8d00000 1"});
  // Staying in sub-state 2: no new roll.
  draw = 50;
  refresh();
  EXPECT_EQ(draws(), 0u);
  EXPECT_EQ(roll(1), 1u);
  // Leaving it unlatches; entering again rolls the same entry again.
  place(8, 2, 3);
  refresh();
  EXPECT_EQ(latch(1), 0u);
  EXPECT_EQ(draws(), 0u);
  place(8, 2, 2);
  refresh();
  EXPECT_EQ(draws(), 1u);
  EXPECT_EQ(who(1), actor(2));
  EXPECT_EQ(latch(1), 1u);
  EXPECT_EQ(roll(1), 0u);  // 50 is not below 50
  EXPECT_EQ(who(2), 0u) << "no second entry";
  // Actor 1 entering sub-state 2 rolls its own entry, 16 bits of the draw modulo 100.
  place(3, 1, 2);
  draw = 0x10000 + 149;
  refresh();
  EXPECT_EQ(latch(0), 1u);
  EXPECT_EQ(roll(0), 1u);
}

TEST_F(PartnerSubstateRollsTest, ChanceBytesZeroAndHundred) {
  place(0, 1, 2);
  place(1, 2, 2);
  psp_store_u8(PC + 4601, 0);
  draw = 0;
  refresh();
  EXPECT_EQ(roll(0), 0u);
  EXPECT_EQ(roll(1), 0u);
  EXPECT_EQ(draws(), 2u);
  place(0, 3, 2);
  place(1, 4, 2);
  psp_store_u8(PC + 4601, 100);
  draw = 99;
  refresh();
  // Actors 1 and 2 left the list: purged after the new ones took the next free entries.
  EXPECT_EQ(who(0), 0u);
  EXPECT_EQ(who(1), 0u);
  EXPECT_EQ(who(2), actor(3));
  EXPECT_EQ(who(3), actor(4));
  EXPECT_EQ(roll(2), 1u);
  EXPECT_EQ(roll(3), 1u);
  EXPECT_EQ(latch(0), 1u) << "the purge clears only the actor word";
  EXPECT_EQ(roll(0), 0u);
}

TEST_F(PartnerSubstateRollsTest, OnlyActorsOfTheRegionNotLeaving) {
  place(0, 1, 2);
  psp_store_u16(actor(1) + 666, REGION + 1);
  place(1, 2, 0);
  psp_store_u8(actor(2) + 664, 5);
  place(2, 3, 0);
  psp_store_u8(actor(3) + 664, 4);
  refresh();
  EXPECT_EQ(who(0), actor(3));
  EXPECT_EQ(who(1), 0u);
  EXPECT_EQ(draws(), 0u);
  // Listed actors that leave the region or start leaving are purged in the same frame.
  entry(5, actor(1), 1, 1);
  entry(6, actor(2), 0, 1);
  refresh();
  EXPECT_EQ(who(5), 0u);
  EXPECT_EQ(who(6), 0u);
  EXPECT_EQ(latch(5), 1u);
  EXPECT_EQ(who(0), actor(3));
  // The word after the last slot is not a slot.
  place(20, 4, 2);
  refresh();
  EXPECT_EQ(who(1), 0u);
  EXPECT_EQ(draws(), 0u);
}

TEST_F(PartnerSubstateRollsTest, AFullListTakesNoOneAndDrawsNothing) {
  for (u32 i = 0; i < 20; ++i) place(i, 10 + i, 0);
  refresh();
  for (u32 i = 0; i < 20; ++i) {
    EXPECT_EQ(who(i), actor(10 + i)) << i;
  }
  // A newcomer in the last slot, the others still there: nothing for it.
  place(19, 40, 2);
  refresh();
  EXPECT_EQ(draws(), 0u);
  for (u32 i = 0; i < 19; ++i) {
    EXPECT_EQ(who(i), actor(10 + i)) << i;
  }
  EXPECT_EQ(who(19), 0u) << "the actor that left is purged";
  refresh();
  EXPECT_EQ(who(19), actor(40));
  EXPECT_EQ(latch(19), 1u);
  EXPECT_EQ(draws(), 1u);
}

}  // namespace
