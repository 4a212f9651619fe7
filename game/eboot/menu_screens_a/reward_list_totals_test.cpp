// The reward item list's worth and count totals: empty entries skipped, signed counts, and sums
// that wrap without a cap.
#include <gtest/gtest.h>

#include "game/eboot/menu_screens/menu_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace {

namespace ge = game::eboot;

constexpr u32 GAME_STATE = 0x08B00000;
constexpr u32 LIST = GAME_STATE + 0x390;

class RewardListTotalsTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
  }
  void entry(u32 i, u32 id, u32 count) {
    psp_store_u16(LIST + 4 * i, id);
    psp_store_u16(LIST + 4 * i + 2, count);
  }
  void worth(u32 id, u32 w) { psp_store_u32(ITEM_DATA_TABLE + 24 * id + 16, w); }
  u32 run(u32 address) {
    for (const int r : {R_V0, R_A0, R_A1, R_A3, R_T0}) reg(r) = 0x5A5A0000u + static_cast<u32>(r);
    call(address);
    return reg(R_V0);
  }
};

TEST_F(RewardListTotalsTest, EmptyEntriesAddNothing) {
  for (u32 i = 0; i < 32; ++i) entry(i, 0, 7);
  worth(0, 1000);
  EXPECT_EQ(run(ge::reward_list_total_value::address), 0u);
  EXPECT_EQ(run(ge::reward_list_total_count::address), 0u);
}

TEST_F(RewardListTotalsTest, SignedCountsTimesWorthOverAllEntries) {
  worth(5, 100);
  worth(1260, 7);
  worth(9, 0xFFFFFFFEu);  // a negative worth
  entry(0, 5, 3);         // 300
  entry(1, 1260, 0);      // a filled entry with no count
  entry(7, 9, 4);         // -8
  entry(31, 5, 0xFFFF);   // the last entry, count -1: -100
  entry(32, 5, 50);       // past the list
  EXPECT_EQ(run(ge::reward_list_total_value::address), 192u);
  EXPECT_EQ(run(ge::reward_list_total_count::address), 6u);
}

TEST_F(RewardListTotalsTest, SumsWrapWithoutCap) {
  worth(1, 0x40000000u);
  for (u32 i = 0; i < 32; ++i) entry(i, 1, 0x7FFF);
  // 32 x 0x7FFF x 2^30 keeps only the low word: 0x7FFF x 2^35 is 0 modulo 2^32
  EXPECT_EQ(run(ge::reward_list_total_value::address), 0u);
  EXPECT_EQ(run(ge::reward_list_total_count::address), 32u * 0x7FFF);
  worth(1, 3);
  entry(0, 1, 0x8000);  // -32768
  EXPECT_EQ(run(ge::reward_list_total_value::address), kit::add(kit::mul(31 * 0x7FFF, 3), kit::mul(0xFFFF8000u, 3)));
  EXPECT_EQ(run(ge::reward_list_total_count::address), 31u * 0x7FFF - 0x8000);
}

}  // namespace
