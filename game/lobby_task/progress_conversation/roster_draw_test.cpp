// The roster menu's drawing dispatcher and top page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/roster_menu_state.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;
using Log = std::vector<std::string>;

constexpr u32 MENU = 0x08C00000, MENU_CONTEXT = 0x08B20000, TEXT_SYSTEM = 0x08B30000;
// The guest addresses of the page cases inside roster_menu_draw, in top cursor order. They have to
// match that function's KIT_LABEL addresses, because the table jump lands on them.
const u32 CASES[] = {0x09a6aa1c, 0x09a6aa2c, 0x09a6aa3c, 0x09a6aa4c, 0x09a6aa5c, 0x09a6aa6c};

class RosterDrawTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(lt::kit_register_module);
    psp_store_u32(MENU_CONTEXT_PTR, MENU_CONTEXT);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT_SYSTEM);
    // The dispatcher takes its jump target from guest memory, so the table must be filled before a
    // page is drawn: cursor k reads the word at ROSTER_DRAW_TABLE + 4 * k.
    for (u32 k = 0; k < 6; ++k) psp_store_u32(ROSTER_DRAW_TABLE + 4 * k, CASES[k]);
    fake_fn(eb::text_set_layer::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT_SYSTEM);
      // The draw layer is read while the text call runs, so "text:1/10" also shows that layer 10
      // was stored before that call.
      log.push_back("text:" + std::to_string(reg(R_A1)) + "/" +
                    std::to_string(psp_load_u8(MENU_CONTEXT + MENU_CONTEXT_DRAW_LAYER)));
    });
    fake_fn(eb::ui_emit_2d_state::address, [this] { log.push_back(reg(R_A0) == MENU_CONTEXT ? "2d" : "2d:bad"); });
    note(lt::roster_status_panel_draw::address, "status");
    note(lt::roster_reorder_panel_draw::address, "reorder");
    note(lt::roster_setting_panel_draw::address, "setting");
    note(lt::roster_purchase_panel_draw::address, "purchase");
    note(lt::lobby_menu_page4_draw::address, "handover");
    note(lt::lobby_menu_page5_draw::address, "transfer");
    fake_fn(lt::lobby_menu_top_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      log.push_back("top:" + std::to_string(reg(R_A1)));
    });
    fake_fn(lt::lobby_menu_help_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      log.push_back("hint:" + std::to_string(kit::as_signed(reg(R_A1))) + "," + std::to_string(reg(R_A2)));
    });
  }
  // A wrong a0 turns the logged name into "name:bad", so comparing the log checks the state
  // argument as well.
  void note(u32 address, std::string name) {
    fake_fn(address, [this, name] { log.push_back(reg(R_A0) == MENU ? name : name + ":bad"); });
  }
  void draw(u8 page_flag, u8 cursor) {
    psp_store_u8(MENU + ROSTER_MENU_STATE_PAGE_FLAG, page_flag);
    psp_store_u8(MENU + ROSTER_MENU_STATE_TOP_CURSOR, cursor);
    log.clear();
    reg(R_A0) = MENU;
    call(lt::roster_menu_draw::address);
  }
  Log log;
};

TEST_F(RosterDrawTest, TopPageOrTheCursorsPage) {
  draw(0, 3);
  EXPECT_EQ(log, (Log{"text:1/10", "2d", "top:0", "hint:3,0"}));
  // With page flag 0 the cursor is not range checked; 0xFF reaches the hint line sign-extended, as
  // -1.
  draw(0, 0xFF);
  EXPECT_EQ(log, (Log{"text:1/10", "2d", "top:0", "hint:-1,0"}));
  const char* pages[] = {"status", "reorder", "setting", "purchase", "handover", "transfer"};
  for (u8 k = 0; k < 6; ++k) {
    draw(1, k);
    EXPECT_EQ(log, (Log{"text:1/10", "2d", pages[k]})) << int(k);
  }
}

TEST_F(RosterDrawTest, NothingPastTheLayersOtherwise) {
  // Cursor 6 is one past the last page. 0xFF and 0x80 sign-extend to huge unsigned values and fail
  // the same bound, and the flags 2 and 0xFF are neither 0 nor 1.
  const struct {
    u8 flag, cursor;
  } cases[] = {{1, 6}, {1, 0xFF}, {1, 0x80}, {2, 0}, {0xFF, 0}};
  for (const auto& c : cases) {
    draw(c.flag, c.cursor);
    EXPECT_EQ(log, (Log{"text:1/10", "2d"})) << int(c.flag) << " " << int(c.cursor);
  }
  // The page table decides which case a cursor reaches.
  psp_store_u32(ROSTER_DRAW_TABLE + 4 * 2, CASES[5]);
  // Slot 2 now holds the transfer case, so cursor 2 no longer reaches the setting page.
  draw(1, 2);
  EXPECT_EQ(log, (Log{"text:1/10", "2d", "transfer"}));
}

// Called without the dispatcher, so the log has no text layer or 2D state entries.
TEST_F(RosterDrawTest, TopPageDrawOnItsOwn) {
  psp_store_u8(MENU + ROSTER_MENU_STATE_TOP_CURSOR, 5);
  log.clear();
  reg(R_A0) = MENU;
  call(lt::roster_top_page_draw::address);  // keeps the caller's s0
  EXPECT_EQ(log, (Log{"top:0", "hint:5,0"}));
}

}  // namespace
