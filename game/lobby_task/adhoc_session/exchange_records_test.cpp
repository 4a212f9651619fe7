// The exchange screen's price check against the money counter.
#include <gtest/gtest.h>

#include "game/kit/guest_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/member_list_menu.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;

// SetUp stores this address in GAME_STATE_PTR. The bodies under test load that pointer for
// themselves, so a test plants its values at GAME_STATE plus a field offset.
constexpr u32 GAME_STATE = 0x08A00000;

class ExchangeRecordTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    register_module(game::lobby_task::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
  }
};

// An equal balance covers the price. The last two cases separate unsigned from signed comparison:
// read as signed, 0x80000000 is negative, so the price would count as covered and the balance of
// that size would fail against 5.
TEST_F(ExchangeRecordTest, CounterCoversAPriceComparedUnsigned) {
  struct Case {
    u32 balance, price, covered;
  };
  const Case cases[] = {{500, 500, 1}, {500, 501, 0}, {501, 500, 1}, {0, 0, 1}, {0, 1, 0},
                        {9999999, 0x80000000u, 0}, {0x80000000u, 5, 1}};
  for (const Case& c : cases) {
    psp_store_u32(GAME_STATE + GAME_STATE_BALANCE, c.balance);
    // A junk a0 shows that the result rests on a1 and the state pointer alone.
    reg(R_A0) = 0xDEAD;
    reg(R_A1) = c.price;
    // 0x77 matches neither possible answer, so a body that left v0 untouched would fail.
    reg(R_V0) = 0x77;
    call(lt::counter_696f0_at_least::address);
    EXPECT_EQ(reg(R_V0), c.covered) << c.balance << " " << c.price;
  }
}

TEST_F(ExchangeRecordTest, RecordCopySkipsTheGapsOnly) {
  constexpr u32 FROM = 0x08B00000, TO = 0x08B01000;
  // The 120 bytes run 8 past the record, which exposes a copy that is too long. Source values go
  // from 0x10 to 0x87 and so never equal the 0xEE filler.
  for (u32 k = 0; k < 120; ++k) {
    psp_store_u8(FROM + k, 0x10 + k);
    psp_store_u8(TO + k, 0xEE);
  }
  reg(R_A0) = TO;
  reg(R_A1) = FROM;
  call(lt::exchange_record_assign::address);
  EXPECT_EQ(reg(R_V0), TO);
  for (u32 k = 0; k < 120; ++k) {
    const bool gap = k == 23 || (k >= 45 && k <= 47) || k >= 112;
    EXPECT_EQ(psp_load_u8(TO + k), gap ? 0xEEu : 0x10u + k) << k;
  }
}

TEST_F(ExchangeRecordTest, SecondCommandByFlagsSourceAndRoster) {
  constexpr u32 SCREEN = 0x09A8D80C;
  u32 flag37 = 0, flag93 = 0;
  // The fake hands back whole words, so 0x100 has to count as clear and 0x101 as 1, because the
  // caller masks the result to its low byte.
  fake_fn(game::eboot::progress_flag_test::address, [&] {
    EXPECT_EQ(reg(R_A0), GAME_STATE);
    EXPECT_TRUE(reg(R_A1) == 37 || reg(R_A1) == 93);
    reg(R_V0) = reg(R_A1) == 37 ? flag37 : flag93;
  });
  struct Case {
    u32 flag37, source, flag93, present_slot, available;
  };
  // present_slot: the roster record that is present, 13 for none.
  const Case cases[] = {
      {0, 1, 0, 0, 0},  {0x100, 1, 0, 0, 0}, {1, 1, 1, 13, 1}, {1, 0, 0, 13, 1}, {1, 0, 2, 13, 1},
      {1, 0, 1, 13, 0}, {1, 0, 0x101, 13, 0}, {1, 0, 1, 0, 1},   {1, 0, 1, 12, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.present_slot);
    SCOPED_TRACE(c.flag93);
    SCOPED_TRACE(c.source);
    SCOPED_TRACE(c.flag37);
    flag37 = c.flag37;
    flag93 = c.flag93;
    // Every byte but the first of each record is 9, so a count that read its state from another
    // offset would find members in an empty roster.
    for (u32 k = 0; k < 13 * 112 + 112; ++k) psp_store_u8(GAME_STATE + GAME_STATE_SAVED_RECORDS + k, k % 112 == 0 ? 0 : 9);
    // 0x80 stands for any non-zero state; slots 0 and 12 test both ends of the scan.
    if (c.present_slot < 13) psp_store_u8(GAME_STATE + GAME_STATE_SAVED_RECORDS + 112 * c.present_slot, 0x80);
    psp_store_u8(GAME_STATE + GAME_STATE_SAVED_RECORDS + 112 * 13, 1);  // past the thirteenth: not looked at
    psp_store_u8(SCREEN + MEMBER_LIST_MENU_SOURCE, c.source);
    reg(R_A0) = SCREEN;
    call(lt::exchange_available::address);
    EXPECT_EQ(reg(R_V0), c.available);
  }
}

}  // namespace
