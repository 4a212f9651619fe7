/*
 * Checks that roster_menu_page runs the one page the top cursor selects, and none when the cursor
 * lies outside the table. The fixture fills the page table and fakes all six pages, each noting
 * its number in `called`.
 */
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/lobby_task.h"

#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/roster_menu_state.h"

namespace lt = game::lobby_task;

namespace {

constexpr u32 MENU = 0x08B00000;

class RosterPagesTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::lobby_task::kit_register_module);
    // The page table as the overlay's data holds it.
    const u32 forwarders[] = {0x09a68934, 0x09a68944, 0x09a68954, 0x09a68964, 0x09a68974, 0x09a68984};
    // The table holds addresses of labels inside roster_menu_page, not of the pages themselves:
    // the routine jumps to a label, and the code there calls the page.
    for (u32 i = 0; i < 6; ++i) psp_store_u32(ROSTER_PAGE_TABLE + 4 * i, forwarders[i]);
    const u32 pages[] = {lt::roster_page_status::address,   lt::roster_page_reorder::address,
                         lt::roster_page_setting::address,  lt::roster_page_purchase::address,
                         lt::roster_page_handover::address, lt::roster_page_transfer::address};
    for (u32 i = 0; i < 6; ++i)
      fake_fn(pages[i], [this, i] {
        EXPECT_EQ(reg(R_A0), MENU);
        called.push_back(i);
      });
  }
  std::vector<u32> called;
};

TEST_F(RosterPagesTest, TheTopCursorPicksThePage) {
  for (u32 cursor = 0; cursor < 6; ++cursor) {
    SCOPED_TRACE(cursor);
    called.clear();
    psp_store_u8(MENU + ROSTER_MENU_STATE_TOP_CURSOR, cursor);
    reg(R_A0) = MENU;
    call(lt::roster_menu_page::address);
    EXPECT_EQ(called, std::vector<u32>{cursor});
  }
}

// 6 is the first value past the table. The cursor is a signed byte, so 0x80 widens to 0xFFFFFF80,
// which the unsigned bound check also turns away.
TEST_F(RosterPagesTest, ACursorOutsideTheTableRunsNoPage) {
  for (const u32 cursor : {6u, 0x7Fu, 0x80u, 0xFFu}) {
    SCOPED_TRACE(cursor);
    psp_store_u8(MENU + ROSTER_MENU_STATE_TOP_CURSOR, cursor);
    reg(R_A0) = MENU;
    call(lt::roster_menu_page::address);
    EXPECT_TRUE(called.empty());
  }
}

}  // namespace
