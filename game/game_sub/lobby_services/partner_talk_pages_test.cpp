// The stored profile of a partner and the front partners' talk pages.
#include <gtest/gtest.h>

#include "game/eboot/menu_screens_b/record_sheet_list.h"
#include "game/game_sub/lobby_services/roster_test_fixture.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

class TalkPagesTest : public RosterTest {
 protected:
  void SetUp() override {
    RosterTest::SetUp();
    fake_fn(eb::memcmp::address, [this] {
      EXPECT_EQ(reg(R_A2), 8u);
      ++compares;
      reg(R_V0) = 0;
      for (u32 k = 0; k < 8; ++k)
        if (psp_load_u8(reg(R_A0) + k) != psp_load_u8(reg(R_A1) + k)) reg(R_V0) = 0xFFFFFFFF;
    });
  }
  static u32 sheet(u32 i) { return GAME_STATE + GAME_STATE_SHEETS + RECORD_SHEET_SIZE * i; }
  static void key(u32 at, u32 seed) {
    for (u32 k = 0; k < 8; ++k) psp_store_u8(at + k, seed + k);
  }
  u32 find(u32 partner) {
    compares = 0;
    reg(R_A1) = visitor(partner);
    call(gs::profile_find_by_key::address);
    return reg(R_V0);
  }
  u32 compares = 0;
};

TEST_F(TalkPagesTest, TheFirstStoredProfileWithThePartnersKey) {
  key(visitor(4) + ROSTER_RECORD_IDENTITY, 0x40);
  psp_store_u8(visitor(4) + ROSTER_RECORD_IDENTITY + 8, 0x99);  // past the key: not compared
  key(sheet(17) + RECORD_SHEET_KEY, 0x40);
  key(sheet(60) + RECORD_SHEET_KEY, 0x40);
  EXPECT_EQ(find(4), sheet(17));
  EXPECT_EQ(compares, 18u);
  key(sheet(17) + RECORD_SHEET_KEY, 0x41);
  EXPECT_EQ(find(4), sheet(60));
  key(sheet(60) + RECORD_SHEET_KEY, 0x41);
  key(sheet(96) + RECORD_SHEET_KEY, 0x40);  // the own profile is not searched
  EXPECT_EQ(find(4), 0u);
  EXPECT_EQ(compares, 96u);
}

TEST_F(TalkPagesTest, OnlyNonEmptyFrontPartnersHoldPages) {
  const struct {
    u32 i, state, page;
    u32 in_use;
  } cases[] = {{0, 1, 300, 1}, {2, 8, 300, 1}, {1, 0, 300, 0}, {3, 1, 300, 0}, {0, 1, 301, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.i);
    for (u32 i = 0; i < 13; ++i) {
      psp_store_u8(visitor(i), 0);
      psp_store_u16(visitor(i) + ROSTER_RECORD_DRAWN_ID, 0);
    }
    psp_store_u8(visitor(c.i), c.state);
    psp_store_u16(visitor(c.i) + ROSTER_RECORD_DRAWN_ID, c.page);
    reg(R_A1) = 0xAB0000 | 300;
    call(gs::partner_talk_page_in_use::address);
    EXPECT_EQ(reg(R_V0), c.in_use);
  }
}

}  // namespace
