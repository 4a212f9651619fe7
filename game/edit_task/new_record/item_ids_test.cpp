// The carry-over's item-id lookup.
#include "game/edit_task/character_edit/edit_test_fixture.h"

namespace {

using namespace edit_test;

// Checks edit_item_id_convert against a table whose entry i holds 3000 + i, so an answer reveals
// which index was read. The helper convert() puts junk in a0 and the id in a1, then returns v0.
class ItemIdTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    for (u32 i = 0; i < 960; ++i) psp_store_u16(EDIT_ITEM_ID_TABLE + 2 * i, 3000 + i);
    psp_store_u16(EDIT_ITEM_ID_TABLE + 2 * 960, 0x7777);  // what follows the table is not read
  }
  u32 convert(u32 a1) {
    reg(R_A0) = 0xDEADBEEF;  // not read
    reg(R_A1) = a1;
    call(et::edit_item_id_convert::address);
    return reg(R_V0);
  }
};

TEST_F(ItemIdTest, LooksUpIdsBelowTheTablesEnd) {
  // The id is cut to 16 bits before the bound is tested: 0xFFFF03BF becomes 959 and finds 3959,
  // while 0x000103C0 becomes 960 and gives 0.
  const std::pair<u32, u32> cases[] = {{0, 3000},    {1, 3001},      {5, 3005},     {959, 3959},
                                       {960, 0},     {961, 0},       {0xFFFF, 0},   {0x00010005, 3005},
                                       {0xFFFF03BF, 3959}, {0x000103C0, 0}};
  for (const auto& [in, want] : cases) {
    SCOPED_TRACE(in);
    EXPECT_EQ(convert(in), want);
  }
}

TEST_F(ItemIdTest, AnEntryOfZeroMeansNoCounterpart) {
  psp_store_u16(EDIT_ITEM_ID_TABLE + 2 * 12, 0);
  EXPECT_EQ(convert(12), 0u);
  EXPECT_EQ(psp_load_u16(EDIT_ITEM_ID_TABLE + 2 * 13), 3013u);
}

}  // namespace
