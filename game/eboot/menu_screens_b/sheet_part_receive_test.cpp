// The reassembly of received record sheets: slots taken and matched, restarts, completion into
// the list entry with the key (gaps kept), held and dropped sheets, a full slot table and parts
// that arrive with an index outside the six.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/call_rows_test_fixture.h"
#include "game/eboot/menu_screens/menu_test_fixture.h"
#include "game/eboot/menu_screens_b/record_sheet_list.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace {

namespace ge = game::eboot;

constexpr u32 GAME_STATE = 0x08B00000;
constexpr u32 VIEW = 0x08A00000;
constexpr u32 SENDER = 0x08A98000;
constexpr u32 KEY = 0x08A98010;
constexpr u32 DATA = 0x08A98100;

u32 slot(u32 i) { return VIEW + 392 + 4240 * i; }
u32 sheet(u32 n) { return GAME_STATE + GAME_STATE_SHEETS + RECORD_SHEET_SIZE * n; }
bool gap(u32 o) { return o == 46 || o == 47 || o == 153 || (o >= 322 && o < 328) || o == 1598 || o == 1599; }

class SheetPartReceiveTest : public MenuTest {
 protected:
  callee_arg_list marked;
  std::vector<u32> dated;

  void SetUp() override {
    MenuTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    for (u32 i = 0; i < 6; ++i) psp_store_u8(SENDER + i, 0x50 + i);
    for (u32 i = 0; i < 8; ++i) psp_store_u8(GAME_STATE + 0x679A0 + i, 0x70 + i);  // the own key
    fake_fn(ge::memcmp::address, [] {
      kit::reg(R_V0) = 0;
      for (u32 i = 0; i < kit::reg(R_A2); ++i) {
        if (psp_load_u8(kit::reg(R_A0) + i) != psp_load_u8(kit::reg(R_A1) + i)) kit::reg(R_V0) = 1;
      }
    });
    fake_fn(ge::memcpy::address, [] {
      for (u32 i = 0; i < kit::reg(R_A2); ++i) psp_store_u8(kit::reg(R_A0) + i, psp_load_u8(kit::reg(R_A1) + i));
      kit::reg(R_V0) = kit::reg(R_A0);
    });
    fake_fn(ge::date_stamp_local_today::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      dated.push_back((reg(R_A1) - GAME_STATE - GAME_STATE_SHEET_TAGS) / RECORD_SHEET_TAG_SIZE);
    });
    fake_logged(ge::record_sheet_peer_marks_apply::address, "", [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
    });
    marked.bind(call_log, ge::record_sheet_peer_marks_apply::address, 1);
  }
  static void key(u32 k) {
    for (u32 i = 0; i < 8; ++i) psp_store_u8(KEY + i, k + i);
  }
  u32 part(u32 k, u32 index, u32 id, u32 drop = 0, u32 fill = 0) {
    key(k);
    for (u32 i = 0; i < 736; ++i) psp_store_u8(DATA + i, fill != 0 ? fill : 0x10 * (index + 1) + (i & 7));
    reg(R_A0) = VIEW;
    reg(R_A1) = SENDER;
    reg(R_A2) = KEY;
    reg(R_A3) = DATA;
    reg(R_T0) = index;
    reg(R_T1) = id;
    reg(R_T2) = drop;
    call(ge::sheet_part_receive::address);
    return reg(R_V0);
  }
  static u32 mask(u32 i) { return psp_load_u16(slot(i) + 16); }
};

TEST_F(SheetPartReceiveTest, PartsCollectInASlot) {
  EXPECT_EQ(part(0x70, 0, 1), 0u);  // the own key: refused
  EXPECT_EQ(mask(0), 0u);
  EXPECT_EQ(part(0x20, 0, 7), 2u);
  EXPECT_EQ(mask(0), 1u);
  EXPECT_EQ(psp_load_u8(slot(0) + 6), 0x20u);
  EXPECT_EQ(psp_load_u8(slot(0) + 5), 0x55u);
  EXPECT_EQ(psp_load_u32(slot(0) + 20), 7u);
  EXPECT_EQ(psp_load_u16(slot(0) + 14), 300u);
  EXPECT_EQ(psp_load_u8(slot(0) + 24), 0x10u);
  EXPECT_EQ(psp_load_u8(VIEW + 0xA728), 0u);  // a new transfer leaves the flag
  psp_store_u16(slot(0) + 14, 5);
  EXPECT_EQ(part(0x20, 3, 7), 2u);
  EXPECT_EQ(mask(0), 9u);
  EXPECT_EQ(psp_load_u8(slot(0) + 24 + 736 * 3), 0x40u);
  EXPECT_EQ(psp_load_u16(slot(0) + 14), 300u);
  EXPECT_EQ(psp_load_u8(VIEW + 0xA728), 1u);
  EXPECT_EQ(part(0x20, 0, 7), 2u);  // part 0 again restarts the transfer
  EXPECT_EQ(mask(0), 1u);
  EXPECT_EQ(part(0x20, 1, 8), 2u);  // another transfer id: a new slot
  EXPECT_EQ(mask(1), 2u);
  EXPECT_EQ(part(0x20, 6, 7), 0u);  // an index outside the six parts: refused
  EXPECT_EQ(part(0x20, 0xFFFFFFFF, 7), 0u);
  EXPECT_EQ(mask(0), 1u);
}

TEST_F(SheetPartReceiveTest, CompleteSheetReplacesItsListEntry) {
  for (u32 o = 0; o < RECORD_SHEET_SIZE; ++o) psp_store_u8(sheet(7) + o, gap(o) ? 0xEE : 0x01);
  for (u32 i = 0; i < 8; ++i) psp_store_u8(sheet(7) + 584 + i, 0x30 + i);  // entry 7 has the key
  psp_store_u8(VIEW + 0xA72C, 1);
  for (u32 p = 0; p < 5; ++p) EXPECT_EQ(part(0x30, p, 9, 0, 0x80 + p), 2u) << p;
  EXPECT_EQ(part(0x30, 5, 9, 0, 0x85), 1u);
  for (u32 o = 0; o < RECORD_SHEET_SIZE; ++o) {
    const u32 expected = gap(o) ? 0xEE : o < 3680 ? 0x80 + o / 736 : 0x85;
    ASSERT_EQ(psp_load_u8(sheet(7) + o), expected) << o;
  }
  EXPECT_EQ(dated, (std::vector<u32>{7}));
  EXPECT_EQ(marked, (std::vector<u32>{7}));
  EXPECT_EQ(mask(0), 0u);
  EXPECT_EQ(psp_load_u8(VIEW + 0xA72C), 0u);
}

TEST_F(SheetPartReceiveTest, UnlistedSheetHeldOrDropped) {
  for (u32 p = 0; p < 5; ++p) part(0x40, p, 1);
  EXPECT_EQ(part(0x40, 5, 1, 1), 0u);  // dropped
  EXPECT_EQ(mask(0), 0u);
  for (u32 p = 0; p < 6; ++p) part(0x40, p, 2);  // held in slot 0 (its key and id matched anew)
  EXPECT_EQ(mask(0) & 63, 63u);
  EXPECT_EQ(part(0x40, 2, 2), 0u);  // a held transfer takes no more parts
  psp_store_u8(VIEW + 0xA728, 0);
  for (u32 p = 0; p < 6; ++p) part(0x40, p, 3);  // a newer one of the same key: the older freed
  EXPECT_EQ(mask(0), 0u);
  EXPECT_EQ(mask(1) & 63, 63u);
  EXPECT_EQ(psp_load_u8(VIEW + 0xA728), 1u);
  EXPECT_TRUE(dated.empty());
}

TEST_F(SheetPartReceiveTest, OnlyTheTenSlotsAreSearched) {
  // The bytes where an eleventh slot's key and id would lie match the transfer: not a slot.
  const u32 beyond = slot(10);
  for (u32 i = 0; i < 8; ++i) psp_store_u8(beyond + 6 + i, 0x60 + i);
  psp_store_u32(beyond + 20, 4);
  EXPECT_EQ(part(0x60, 1, 4), 2u);
  EXPECT_EQ(mask(0), 2u);
  EXPECT_EQ(psp_load_u16(beyond + 16), 0u);
}

TEST_F(SheetPartReceiveTest, NoFreeSlot) {
  for (u32 i = 0; i < 10; ++i) psp_store_u16(slot(i) + 16, i < 5 ? 63 : 1);
  EXPECT_EQ(part(0x60, 0, 1), 3u);
  psp_store_u16(slot(4) + 16, 0x40);  // only high bits: free
  EXPECT_EQ(part(0x60, 0, 1), 2u);
  EXPECT_EQ(mask(4), 1u);
}

}  // namespace
