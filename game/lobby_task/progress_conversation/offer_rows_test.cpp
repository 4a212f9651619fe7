// The point shop's offer rows.
#include <gtest/gtest.h>

#include "game/kit/guest_test.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/list_menu_offer_entry.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;

// Calls the three row-filling routines on one row in guest memory and checks the kind, cost and
// status they store. The set-up fills a cost table and fakes the points check, which records the
// cost it was asked about and answers with covered. A test sets covered where it matters, calls
// fill, then reads the row back.
constexpr u32 MENU_STATE = 0x08C00000, ROW = 0x08C10000;

class OfferRowsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(lt::kit_register_module);
    // Costs start at 0x8000, so a sign-extended read would give a wrong 32-bit cost in the row.
    for (u32 k = 0; k < 27; ++k) {
      psp_store_u16(OFFER_COSTS - 2 + 4 * k, 0xEEEE);  // the first halfword is not the cost
      psp_store_u16(OFFER_COSTS + 4 * k, 0x8000 + 100 * k);
    }
    fake_fn(lt::points_at_least::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU_STATE);
      asked = reg(R_A1);
      reg(R_V0) = covered;
    });
  }
  void fill(u32 address, u32 kind) {
    // A status no routine writes, so a row left unmarked cannot pass.
    psp_store_u32(ROW + LIST_MENU_OFFER_ENTRY_STATUS, 0x77);
    reg(R_A0) = MENU_STATE;
    reg(R_A1) = ROW;
    reg(R_A2) = kind;
    call(address);
  }
  static u32 status() { return psp_load_u32(ROW + LIST_MENU_OFFER_ENTRY_STATUS); }
  u32 covered = 1, asked = 0;
};

// Only the answer's low byte decides: 0x100 marks the row unaffordable although it is not zero,
// and 0x101 leaves it on sale. The full answer still comes back in v0.
TEST_F(OfferRowsTest, RowOnSaleIsMarkedByThePoints) {
  const struct {
    u32 covered, status;
  } cases[] = {{1, 0}, {0, 1}, {0x100, 1}, {0x101, 0}, {2, 0}};
  for (const auto& c : cases) {
    covered = c.covered;
    fill(lt::offer_row_fill::address, 0x10005);  // the kind's low 16 bits
    EXPECT_EQ(reg(R_V0), c.covered) << c.covered;
    EXPECT_EQ(status(), c.status) << c.covered;
    EXPECT_EQ(psp_load_u16(ROW + LIST_MENU_OFFER_ENTRY_KIND), 5u);
    EXPECT_EQ(psp_load_u32(ROW + LIST_MENU_OFFER_ENTRY_COST), 0x8000u + 500);  // zero-extended
    EXPECT_EQ(asked, 0x8000u + 500);
  }
}

// Kinds 26 and 0 are the two ends of the table filled above. Both routines store their status
// without asking for the points.
TEST_F(OfferRowsTest, LockedAndOwnedRows) {
  fill(lt::offer_row_fill_locked::address, 26);
  EXPECT_EQ(status(), 2u);
  EXPECT_EQ(psp_load_u16(ROW + LIST_MENU_OFFER_ENTRY_KIND), 26u);
  EXPECT_EQ(psp_load_u32(ROW + LIST_MENU_OFFER_ENTRY_COST), 0x8000u + 2600);
  fill(lt::offer_row_fill_owned::address, 0);
  EXPECT_EQ(status(), 3u);
  EXPECT_EQ(psp_load_u16(ROW + LIST_MENU_OFFER_ENTRY_KIND), 0u);
  EXPECT_EQ(psp_load_u32(ROW + LIST_MENU_OFFER_ENTRY_COST), 0x8000u);
  EXPECT_EQ(calls(lt::points_at_least::address), 0);
}

}  // namespace
